/*
 * Tests audit and unaudit of a note, run per engine through ORVEL_OFFICE_ENGINES. Check and
 * UnCheck rewrite smark, status, shr and shDate of the note in the form from the session's user
 * name and operation date. The tests also check that both leave no transaction open and show a
 * dialog only when the database fails.
 */
#include "CnoteFixture.h"

#include "modules/cnote/forms/CnoteAudit.h"
#include "tests/support/HostileTexts.h"

namespace {

using CnoteAuditTest = CnoteTest;

TEST_P(CnoteAuditTest, CheckThenUnCheckWritesTheMarkAuditorAndDate)
{
    addNote(7, kProgram, QStringLiteral("N-7"));
    addNote(8, kProgram, QStringLiteral("N-8"));
    // RecordTop must bring note 7 into the form, as the later GetID check confirms, while note 8
    // must keep its 01 mark.
    ASSERT_TRUE(m_form->RecordTop());
    // Joining the three columns lets one query check mark, status and auditor together, e.g.
    // 02|审核|admin after Check.
    const QString mark = QStringLiteral("select smark || '|' || status || '|' || shr from cnote where cnoteID=7");

    EXPECT_TRUE(m_form->Check());
    EXPECT_EQ(value(mark).toString(), QStringLiteral("02|审核|admin"));
    // The second half sets the operation date to 2026-04-02, which shows that the date is read
    // again on each call.
    EXPECT_EQ(value(QStringLiteral("select shDate from cnote where cnoteID=7")).toDate(), QDate(2026, 3, 15));
    // The host shows the label and loads again; the audited note stays in view.
    EXPECT_TRUE(m_form->DoSetStatus(QStringLiteral("check"), true));
    EXPECT_EQ(m_form->GetID(), 7);
    EXPECT_TRUE(m_form->CheckStatus(QStringLiteral("check")));
    EXPECT_EQ(value(QStringLiteral("select smark from cnote where cnoteID=8")).toString(), QStringLiteral("01"));
    EXPECT_EQ(box(CnoteFields::Auditor)->Text(), QStringLiteral("admin"));

    // Another operator on another day takes the mark away; quotes and "%1" in the name are stored
    // as typed.
    m_system.AppInfo().UserName = QStringLiteral("O'Brien %1");
    m_system.AppInfo().OperationDate = QDate(2026, 4, 2);
    EXPECT_TRUE(m_form->UnCheck());
    EXPECT_EQ(value(mark).toString(), QStringLiteral("01|填单|O'Brien %1"));
    EXPECT_EQ(value(QStringLiteral("select shDate from cnote where cnoteID=7")).toDate(), QDate(2026, 4, 2));
    EXPECT_TRUE(m_form->DoSetStatus(QStringLiteral("check"), false));
    EXPECT_FALSE(m_form->CheckStatus(QStringLiteral("check")));
    EXPECT_FALSE(db().InTransaction());
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_P(CnoteAuditTest, WithoutANoteNothingChangesAndTheAnswerIsTrue)
{
    addNote(7, kProgram, QStringLiteral("N-7"));
    // Without RecordTop the form holds id 0; Check must still return true and leave note 7 at 01.
    ASSERT_EQ(m_form->GetID(), 0);
    EXPECT_TRUE(m_form->Check());
    EXPECT_EQ(value(QStringLiteral("select smark from cnote where cnoteID=7")).toString(), QStringLiteral("01"));
}

TEST_P(CnoteAuditTest, TheAuditorIsStoredAsTyped)
{
    addNote(7, kProgram, QStringLiteral("N-7"));
    ASSERT_TRUE(m_form->RecordTop());
    // Each of fifty texts from HostileTexts is set as the user name and audited, and must read
    // back unchanged from shr, with no dialog for any of them.
    for (const QString& name : HostileTexts(50)) {
        m_system.AppInfo().UserName = name;
        EXPECT_TRUE(m_form->Check());
        EXPECT_EQ(value(QStringLiteral("select shr from cnote where cnoteID=7")).toString(), name);
    }
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
}

TEST_P(CnoteAuditTest, ADatabaseFailureIsShownAndRolledBack)
{
    addNote(7, kProgram, QStringLiteral("N-7"));
    ASSERT_TRUE(m_form->RecordTop());
    // Renaming the table makes every statement on cnote fail, so both calls must return false and
    // raise one dialog each.
    run(QStringLiteral("alter table cnote rename to cnote_away"));
    EXPECT_FALSE(m_form->Check());
    EXPECT_FALSE(m_form->UnCheck());
    ASSERT_EQ(m_dialogs.Requests().size(), 2);
    // What failed, then the database's reason.
    EXPECT_TRUE(m_dialogs.Requests().at(0).text.startsWith(QStringLiteral("审核单据失败：Check Error::")));
    EXPECT_TRUE(m_dialogs.Requests().at(1).text.startsWith(QStringLiteral("取消审核失败：UnCheck::")));
    for (const auto& request : m_dialogs.Requests())
        EXPECT_TRUE(request.text.contains(QStringLiteral("cnote"), Qt::CaseInsensitive)) << request.text.toStdString();
    EXPECT_TRUE(m_dialogs.Requests().at(0).title.isEmpty());
    EXPECT_FALSE(db().InTransaction());
    // Once the failures are shown, no error is left pending on the database, so a later call
    // cannot pick up a stale one.
    EXPECT_TRUE(db().LastError().IsEmpty());
}

ORVEL_OFFICE_ENGINES(CnoteAuditTest);

}  // namespace
