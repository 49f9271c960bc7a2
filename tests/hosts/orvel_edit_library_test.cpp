/*
 * Reads the built host library into a ComponentSystem, checks it names the type library OrvelEdit
 * with exactly the five listed classes, and creates each class from the file as an EmbeddedHost. A
 * second test checks that the build registered the same classes under "OrvelEdit." in the
 * components of ORVEL_BIN_DIR.
 */
#include "platform/component/ComponentSystem.h"
#include "platform/hosts/EmbeddedHost.h"
#include "tests/support/GuiApplication.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kHostClasses[] = {"oedit", "oReport", "oeditrpt", "oquery", "oalert"};

TEST(OrvelEditLibraryTest, CreatesEveryHostFromTheLibraryFile)
{
    GuiApplication();
    QTemporaryDir registry;
    // ORVEL_REGISTRY_DIR points at an empty temporary directory during this test and is unset at
    // its end.
    qputenv("ORVEL_REGISTRY_DIR", registry.path().toLocal8Bit());
    ComponentSystem components;
    ComponentLibraryInfo info;
    ASSERT_TRUE(components.ReadLibrary(QStringLiteral(ORVEL_EDIT_LIBRARY), &info)) << components.LastError().Message.toStdString();
    EXPECT_EQ(info.typeLib, "OrvelEdit");
    ASSERT_EQ(info.classes.size(), int(std::size(kHostClasses)));
    for (const char* name : kHostClasses) {
        SCOPED_TRACE(name);
        std::unique_ptr<QObject> object = components.CreateFromFile(QStringLiteral(ORVEL_EDIT_LIBRARY), QString::fromLatin1(name));
        auto* host = qobject_cast<EmbeddedHost*>(object.get());
        ASSERT_NE(host, nullptr) << components.LastError().Message.toStdString();
        // Each created host is cleared before it is destroyed.
        host->Clear();
    }
    qunsetenv("ORVEL_REGISTRY_DIR");
}

TEST(OrvelEditLibraryTest, TheBuildRegistersTheHostsInTheProgramFolder)
{
    // The variable from the first test must be gone before the program folder's registrations are
    // read.
    ASSERT_FALSE(qEnvironmentVariableIsSet("ORVEL_REGISTRY_DIR"));
    ComponentSystem components(QStringLiteral(ORVEL_BIN_DIR));
    for (const char* name : kHostClasses)
        EXPECT_TRUE(components.IsRegistered(QStringLiteral("OrvelEdit.") + QString::fromLatin1(name))) << name;
}

}  // namespace
