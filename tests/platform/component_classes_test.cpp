/*
 * Checks CreateComponentClass against a two-entry table: each exact name yields an object from its
 * factory, whether the generic MakeComponent or a hand-written function, while a lower-case name,
 * an unknown, empty or null name, or an empty table yields nullptr.
 */
#include "platform/component/ComponentClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Alpha : public QObject {};
class Beta : public QObject {};

QObject* makeNamedBeta()
{
    auto* object = new Beta;
    object->setObjectName(QStringLiteral("made"));
    return object;
}

const ComponentClass kClasses[] = {
    {"Alpha", MakeComponent<Alpha>},
    {"Beta", makeNamedBeta},
};

}  // namespace

TEST(ComponentClasses, MakesTheNamedClassOnlyByItsExactName)
{
    // The test takes ownership of each returned object through unique_ptr.
    std::unique_ptr<QObject> alpha(CreateComponentClass(kClasses, "Alpha"));
    EXPECT_NE(dynamic_cast<Alpha*>(alpha.get()), nullptr);
    std::unique_ptr<QObject> beta(CreateComponentClass(kClasses, "Beta"));
    ASSERT_NE(dynamic_cast<Beta*>(beta.get()), nullptr);
    EXPECT_EQ(beta->objectName(), QStringLiteral("made"));
    for (const char* name : {"alpha", "Gamma", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(CreateComponentClass(kClasses, name), nullptr) << (name ? name : "null");
    EXPECT_EQ(CreateComponentClass({}, "Alpha"), nullptr);
}
