/*
 * Tests ComponentSystem, which reads component metadata from shared libraries, records class
 * identifiers in a registry and creates objects either straight from a library file or through a
 * registered identifier. Each test points ORVEL_REGISTRY_DIR at a fresh temporary folder and
 * passes the fixture library folder to the constructor as the program folder. Failures come back
 * as nullptr or false, with the reason in LastError, whose wording several tests check. The last
 * test loads the platform's own library to create its Database component.
 */
#include "platform/component/ComponentSystem.h"
#include "platform/database/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// ORVEL_TEST_COMPONENTS_DIR is a compile-time string macro naming the folder of the fixture
// libraries.
const QString kFixtures = QStringLiteral(ORVEL_TEST_COMPONENTS_DIR);

// Builds a fixture path from a base name, e.g. "TestGood" gives <fixtures>/TestGood.so; the file
// need not exist, as the "Missing" case uses.
QString fixture(const char* name)
{
    return QDir(kFixtures).filePath(QString::fromUtf8(name) + QStringLiteral(".so"));
}

// Each test has its own registry folder and uses the fixture folder as program folder.
class ComponentSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT here stops the test when the temporary folder could not be made, so no test body
        // runs with the variable pointing nowhere.
        ASSERT_TRUE(m_registry.isValid());
        qputenv("ORVEL_REGISTRY_DIR", m_registry.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("ORVEL_REGISTRY_DIR"); }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed, after
    // TearDown has unset the variable.
    QTemporaryDir m_registry;
};

TEST_F(ComponentSystemTest, ReadsClassesAndInterfacesWithoutRunningTheLibrary)
{
    ComponentSystem components(kFixtures);
    ComponentLibraryInfo info;
    ASSERT_TRUE(components.ReadLibrary(QStringLiteral("TestGood.so"), &info)) << components.LastError().Message.toStdString();
    // Only TestGood's static initializer sets this variable, so its absence shows ReadLibrary got
    // the metadata without running the library's code.
    EXPECT_FALSE(qEnvironmentVariableIsSet("ORVEL_TEST_GOOD_LOADED"));
    EXPECT_EQ(info.typeLib, "TestLib");
    EXPECT_EQ(info.version, "2.5");
    // Three classes are listed although DllGetClassObject makes only Widget and Gadget; the third
    // is Phantom, as Register reports below.
    ASSERT_EQ(info.classes.size(), 3);
    EXPECT_EQ(info.classes[0].name, "Widget");
    EXPECT_EQ(info.classes[0].interfaces, QStringList({"_Widget", "_IExtPluginUI"}));
    EXPECT_EQ(info.classes[1].name, "Gadget");
    EXPECT_TRUE(info.classes[1].interfaces.isEmpty());
    // Identifier joins the type library name and the class name with a dot.
    EXPECT_EQ(info.Identifier(info.classes[1]), "TestLib.Gadget");
}

TEST_F(ComponentSystemTest, EachBrokenLibraryHasItsOwnError)
{
    QTemporaryDir folder;
    const QString notALibrary = folder.filePath(QStringLiteral("text.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();

    struct Case {
        QString file;
        QString className;
        QString error;
    };
    // The cases cover, in turn, a missing file, a file that is not a library, a library without
    // metadata, malformed metadata, no DllGetClassObject export, an unknown class, and a listed
    // class for which the library returns nullptr.
    const Case cases[] = {
        {fixture("Missing"), "Thing", fixture("Missing") + ": no such file"},
        {notALibrary, "Thing", notALibrary + ": no component metadata"},
        {fixture("TestPlain"), "Thing", fixture("TestPlain") + ": no component metadata"},
        {fixture("TestBadMetaData"), "Thing", fixture("TestBadMetaData") + ": \"Classes\" must be an array"},
        {fixture("TestNoEntry"), "Thing", fixture("TestNoEntry") + " does not export DllGetClassObject"},
        {fixture("TestGood"), "Nothing", fixture("TestGood") + " has no class Nothing"},
        {fixture("TestGood"), "Phantom", fixture("TestGood") + " made no object of class Phantom"},
    };
    for (const Case& c : cases) {
        // A new ComponentSystem for each case, so each LastError comes from that case's call
        // alone; startsWith allows detail after the expected text.
        ComponentSystem components(kFixtures);
        EXPECT_EQ(components.CreateFromFile(c.file, c.className), nullptr) << c.file.toStdString();
        EXPECT_TRUE(components.LastError().Message.startsWith(c.error))
            << c.file.toStdString() << ": " << components.LastError().Message.toStdString();
    }
}

TEST_F(ComponentSystemTest, CreatesFromFileIgnoringTheCaseOfTheClassName)
{
    ComponentSystem components(kFixtures);
    // The class name matches without regard to case, yet the object is named "Widget", so the
    // library got its own spelling, which its exact strcmp needs.
    const std::unique_ptr<QObject> object = components.CreateFromFile(fixture("TestGood"), QStringLiteral("wIDGET"));
    ASSERT_NE(object, nullptr) << components.LastError().Message.toStdString();
    EXPECT_EQ(object->objectName(), "Widget");
}

TEST_F(ComponentSystemTest, RegisteredIdentifiersCreateTheirClass)
{
    ComponentSystem components(kFixtures);
    // Before Register, neither IsRegistered nor CreateObject knows the identifier.
    EXPECT_FALSE(components.IsRegistered(QStringLiteral("TestLib.Gadget")));
    EXPECT_EQ(components.CreateObject(QStringLiteral("TestLib.Gadget")), nullptr);
    EXPECT_EQ(components.LastError().Message, "component TestLib.Gadget is not registered");

    QStringList identifiers;
    ASSERT_TRUE(components.Register(fixture("TestGood"), &identifiers)) << components.LastError().Message.toStdString();
    // Register reports identifiers in metadata order, Phantom included though the library never
    // makes it.
    EXPECT_EQ(identifiers, QStringList({"TestLib.Widget", "TestLib.Gadget", "TestLib.Phantom"}));

    const RegistryStore classes(RegistryRoot::ClassesRoot);
    // The Library value is the bare file name, not the full path passed to Register; the
    // lower-case key on the next line finds the same entry.
    EXPECT_EQ(classes.Value(QStringLiteral("TestLib.Gadget"), QStringLiteral("Library"))->data, "TestGood.so");
    EXPECT_EQ(classes.Value(QStringLiteral("testlib.gadget"), QStringLiteral("Class"))->data, "Gadget");

    // A second ComponentSystem finds the registration through the registry folder alone, and the
    // identifier is still found with surrounding spaces.
    ComponentSystem another(kFixtures);
    EXPECT_TRUE(another.IsRegistered(QStringLiteral("testlib.gadget")));
    const std::unique_ptr<QObject> gadget = another.CreateObject(QStringLiteral(" TestLib.Gadget "));
    ASSERT_NE(gadget, nullptr) << another.LastError().Message.toStdString();
    EXPECT_EQ(gadget->objectName(), "Gadget");
}

TEST_F(ComponentSystemTest, CreatesAComponentAsTheTypeItsCallerNeeds)
{
    ComponentSystem components(kFixtures);
    ASSERT_TRUE(components.Register(fixture("TestGood"))) << components.LastError().Message.toStdString();
    // CreateAs gives both the owning object and a pointer of the asked type; the second argument
    // becomes the error when the made object is of another type.
    const TypedObject<QObject> gadget = components.CreateAs<QObject>(QStringLiteral("TestLib.Gadget"), QStringLiteral("no object"));
    ASSERT_TRUE(gadget) << components.LastError().Message.toStdString();
    // For QObject the typed pointer is the object itself.
    EXPECT_EQ(gadget.object.get(), gadget.typed);
    EXPECT_EQ(gadget->objectName(), "Gadget");

    struct Case {
        QString identifier;
        QString error;
    };
    // The fresh systems below still see Gadget and Phantom, registered above into the shared
    // registry folder; each refusal leaves object empty, whether the cast failed, the library made
    // nothing or the identifier is unknown.
    const Case refused[] = {
        {"TestLib.Gadget", "TestLib.Gadget is no widget"},  // made, but of another type
        {"TestLib.Phantom", "made no object of class Phantom"},
        {"TestLib.Nothing", "component TestLib.Nothing is not registered"},
    };
    for (const Case& c : refused) {
        ComponentSystem fresh(kFixtures);
        // The caller's message is used only for a wrong type; other failures keep their own
        // message, hence contains rather than equality.
        const TypedObject<QWidget> widget = fresh.CreateAs<QWidget>(c.identifier, c.identifier + QStringLiteral(" is no widget"));
        EXPECT_FALSE(widget) << c.identifier.toStdString();
        EXPECT_EQ(widget.object, nullptr) << c.identifier.toStdString();
        EXPECT_TRUE(fresh.LastError().Message.contains(c.error)) << c.identifier.toStdString() << ": " << fresh.LastError().Message.toStdString();
    }
    // CreateFromFileAs refuses the same way: Widget is a plain QObject, so LastError is exactly
    // the caller's message.
    const TypedObject<QWidget> fromFile = components.CreateFromFileAs<QWidget>(fixture("TestGood"), QStringLiteral("Widget"), QStringLiteral("Widget is no widget"));
    EXPECT_FALSE(fromFile);
    EXPECT_EQ(components.LastError().Message, "Widget is no widget");
}

TEST_F(ComponentSystemTest, ListsTheLibrariesOfAFolderInNameOrder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
    // Each QFile creates an empty file on open; notes.txt and sub/c.so exist only to be left out.
    for (const char* name : {"b.so", "a.so", "notes.txt", "sub/c.so"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    // Only .so files directly in the folder count, sorted by name although b.so was made first.
    EXPECT_EQ(ComponentLibraryInfo::LibraryFiles(folder.path()),
              QStringList({folder.filePath(QStringLiteral("a.so")), folder.filePath(QStringLiteral("b.so"))}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(ComponentLibraryInfo::LibraryFiles(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(ComponentSystemTest, ARegistrationWithoutLibraryIsAnError)
{
    // A key with neither Library nor Class value counts as registered but cannot create an object.
    RegistryStore classes(RegistryRoot::ClassesRoot);
    ASSERT_TRUE(classes.CreateKey(QStringLiteral("TestLib.Widget")));
    ComponentSystem components(kFixtures);
    EXPECT_TRUE(components.IsRegistered(QStringLiteral("TestLib.Widget")));
    EXPECT_EQ(components.CreateObject(QStringLiteral("TestLib.Widget")), nullptr);
    EXPECT_EQ(components.LastError().Message, "the registration of TestLib.Widget names no library or class");
}

TEST_F(ComponentSystemTest, DatabaseIsCreatedByItsIdentifier)
{
    // ORVEL_PLATFORM_DIR and ORVEL_PLATFORM_FILE name the built platform library; its Database
    // component comes out created but not open.
    ComponentSystem components(QStringLiteral(ORVEL_PLATFORM_DIR));
    ASSERT_TRUE(components.Register(QStringLiteral(ORVEL_PLATFORM_FILE))) << components.LastError().Message.toStdString();
    const std::unique_ptr<QObject> object = components.CreateObject(QStringLiteral("zuZiduDarereDadoda.Database"));
    ASSERT_NE(object, nullptr) << components.LastError().Message.toStdString();
    auto* database = qobject_cast<Database*>(object.get());
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->IsOpen());
}

}  // namespace
