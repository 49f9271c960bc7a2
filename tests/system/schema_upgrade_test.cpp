#include "OfficeFixture.h"
#include "changelog/ChangeLog.h"
#include "database/SchemaUpgrade.h"

namespace {

class SchemaUpgradeTest : public OfficeTest {
protected:
    // The rights numbers operator holds on program, in order.
    QList<int> rights(const QString& user, int program)
    {
        QList<int> out;
        const QList<QVariantList> rows =
            db().Execute(QStringLiteral("select rightno from xt_rights where userid=? and progid=? and allowed<>0 order by rightno"),
                         {user, program})
                .Recordset()
                .GetRows();
        for (const QVariantList& row : rows)
            out << row.value(0).toInt();
        return out;
    }

    void upgrade()
    {
        QString error;
        ASSERT_TRUE(SchemaUpgrade::Run(db(), &error)) << error.toStdString();
    }
};

// An office as an older init-db left it: no change log, operators with "may open" only, no step recorded.
TEST_P(SchemaUpgradeTest, AnOlderOfficeGetsTheLogAndItsOperatorsKeepEveryAction)
{
    run(QStringLiteral("delete from xt_schemaupgrade"));
    run(QStringLiteral("drop table xt_changelogline"));
    run(QStringLiteral("drop table xt_changelog"));
    run(QStringLiteral("insert into xt_user (userid, username) values ('0101', 'old'), ('0102', 'new')"));
    run(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0101', 650001, 1, 1), "
                       "('0101', 650009, 1, 1), ('0101', 650010, 1, 0)"));
    // An operator whose actions were set one by one keeps exactly those.
    run(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0102', 650001, 1, 1), "
                       "('0102', 650001, 4, 0), ('0102', 650001, 7, 1)"));

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        upgrade();
        const QList<int> every{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(rights(QStringLiteral("0101"), 650001), every);
        EXPECT_EQ(rights(QStringLiteral("0101"), 650009), every);
        EXPECT_EQ(rights(QStringLiteral("0101"), 650010), QList<int>{});
        EXPECT_EQ(rights(QStringLiteral("0102"), 650001), (QList<int>{1, 7}));
        EXPECT_EQ(value(QStringLiteral("select count(*) from xt_rights where userid in ('0101', '0102')")).toInt(), 20);
    }

    const ChangeAuthor who{QStringLiteral("0101"), QStringLiteral("old"), QStringLiteral("pc")};
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kCheck, 650001, 7, QStringLiteral("W-7"), {{"审核人", "", "old"}}}));
    const QList<ChangeEntry> history = ChangeLog::History(db(), 650001, 7);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].lines, (QList<ChangeLine>{{"审核人", "", "old"}}));
}

TEST_P(SchemaUpgradeTest, ANewOfficeNeedsNoUpgradeAndItsAdministratorMayDoEverything)
{
    const int before = value(QStringLiteral("select count(*) from xt_rights")).toInt();
    upgrade();
    EXPECT_EQ(value(QStringLiteral("select count(*) from xt_rights")).toInt(), before);
    EXPECT_EQ(rights(value(QStringLiteral("select userid from xt_user where username='admin'")).toString(), 650001),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

ORVEL_OFFICE_ENGINES(SchemaUpgradeTest);

}  // namespace
