/*
 * Tests the office code handling of init-db and of the office command. The admin tool runs on a
 * database file in a temporary folder, and the tests then read that file directly through
 * Database. run() appends --sqlite with the file path. open() connects m_db to the same file and
 * is called only after a command has created it. The cases cover which codes init-db accepts, the
 * code prefixing proposed and demo note numbers, numbering when no code is set, and set-code on an
 * existing office.
 */
#include "tests/support/AdminProcess.h"

#include "platform/database/Database.h"
#include "platform/system/AppSystem.h"
#include "platform/system/OfficeCode.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OfficeCommandTest : public ::testing::Test {
protected:
    AdminResult run(QStringList args) { return RunAdmin(args << QStringLiteral("--sqlite") << m_file); }
    Database& open()
    {
        ConnectionSettings where;
        where.driver = QStringLiteral("jet");
        where.file = m_file;
        EXPECT_TRUE(m_db.OpenConnection(where));
        return m_db;
    }

    QTemporaryDir m_dir;
    // Built from m_dir, so m_dir has to stay declared before m_file.
    QString m_file = m_dir.filePath(QStringLiteral("office.db"));
    Database m_db;
};

TEST_F(OfficeCommandTest, InitDbTakesOnlyLettersAndDigits)
{
    struct Case {
        const char* code;
        int exitCode;
    };
    // ABCDEFGHIJ, ten characters, passes and ABCDEFGHIJK, eleven, fails; the empty code and codes
    // with a dash, Chinese characters, a space or a quote must fail too.
    const Case cases[] = {{"BJ01", 0}, {"x", 0}, {"ABCDEFGHIJ", 0}, {"ABCDEFGHIJK", 1}, {"", 1}, {"B-J", 1}, {"北京", 1}, {"B J", 1}, {"B'J", 1}};
    for (const Case& c : cases) {
        const AdminResult r = run({QStringLiteral("init-db"), QStringLiteral("--force"), QStringLiteral("--office"), QString::fromUtf8(c.code)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.code << ' ' << r.err.toStdString();
        if (c.exitCode != 0)
            EXPECT_TRUE(r.err.contains(QStringLiteral("--office takes"))) << r.err.toStdString();
    }
}

// The code begins every number of the note program: proposed, taken and of the demo notes.
TEST_F(OfficeCommandTest, TheCodeBeginsTheNumbersOfNewAndDemoNotes)
{
    const AdminResult r = run({QStringLiteral("init-db"), QStringLiteral("--office"), QStringLiteral("SH2"), QStringLiteral("--demo-notes"), QStringLiteral("20")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    Database& db = open();
    EXPECT_EQ(OfficeCode::Read(db), QStringLiteral("SH2"));
    EXPECT_EQ(db.Execute(QStringLiteral("select count(*) from cnote where cnoteNumber like 'SH2-%'")).Value().toInt(), 20);
    AppSystem system;
    // With the opened database, NextNumber proposes the next number. For 2026-03-01 that is the
    // code, a dash, the date and counter 0001.
    ASSERT_TRUE(system.Init(&db, 0));
    QString number;
    ASSERT_TRUE(system.NextNumber(OfficeCode::kNoteProgram, QDate(2026, 3, 1), &number, false));
    EXPECT_EQ(number, QStringLiteral("SH2-202603010001"));
}

TEST_F(OfficeCommandTest, WithoutACodeNumbersStayAsForASingleOffice)
{
    ASSERT_EQ(run({QStringLiteral("init-db"), QStringLiteral("--demo-notes"), QStringLiteral("5")}).exitCode, 0);
    Database& db = open();
    EXPECT_EQ(OfficeCode::Read(db), QString());
    // With no code, all five demo numbers are 12 characters long and start with 2.
    EXPECT_EQ(db.Execute(QStringLiteral("select count(*) from cnote where cnoteNumber like '2%' and length(cnoteNumber)=12")).Value().toInt(), 5);
    const AdminResult shown = run({QStringLiteral("office"), QStringLiteral("show")});
    EXPECT_EQ(shown.exitCode, 0);
    // show prints an empty line when no code is set.
    EXPECT_EQ(shown.out, QStringLiteral("\n"));
}

TEST_F(OfficeCommandTest, SetCodeGivesAnExistingOfficeItsCode)
{
    ASSERT_EQ(run({QStringLiteral("init-db")}).exitCode, 0);
    AdminResult r = run({QStringLiteral("office"), QStringLiteral("set-code"), QStringLiteral("GZ")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("GZ\n"));
    // A code containing a space is refused, and GZ must remain in place.
    r = run({QStringLiteral("office"), QStringLiteral("set-code"), QStringLiteral("G Z")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("网点代码只能由"))) << r.err.toStdString();
    Database& db = open();
    EXPECT_EQ(OfficeCode::Read(db), QStringLiteral("GZ"));
    // set-code also stores the code plus a dash as the numbering prefix of progid 650001.
    EXPECT_EQ(db.Execute(QStringLiteral("select prefix from xt_numbering where progid=650001")).Value().toString(), QStringLiteral("GZ-"));
}

}  // namespace
