/*
 * Gives the note program's journey tests an office whose administrator is logged in at station 站1
 * on a fixed operation date, with a CnoteJourney built over that system for program 650001.
 * OfficeTest::SetUp runs first, and the login and journey are made only when it raised no fatal
 * failure. The tests then plant data straight into the database: notes with chosen states, a clerk
 * with one right withheld, or a trigger that makes inserts fail. They read results back through
 * the same connection: a note's current version as a NoteRef, its state triple and its journal.
 * PrintTo prints QVariant values as text, or as null, in assertion messages.
 */
#pragma once

#include "tests/system/OfficeFixture.h"
#include "modules/cnote/journey/CnoteJourney.h"
#include "tests/support/QStringPrinter.h"

#include <QStringList>

#include <memory>
#include <ostream>

// Readable values in GoogleTest messages.
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << (value.isNull() ? std::string("null") : value.toString().toStdString());
}

// Program id of the note program, used for the journey and for every planted note and rights row.
inline constexpr int kNoteProgram = 650001;
// The same refusal text the stations test expects when a save meets a note changed at another
// station.
inline const QString kChangedMeanwhile = QStringLiteral("单据已被其他用户修改，请刷新后重新操作");
inline const QString kNoRight = QStringLiteral("当前操作没有权限！");

// A standard office with its administrator logged in at station "站1" and the journey of the
// note program on it; notes are added row by row.
class JourneyTest : public OfficeTest {
protected:
    using NoteRef = CnoteJourney::NoteRef;

    // m_system and the login are set only after OfficeTest::SetUp succeeded; a fatal failure there
    // leaves m_journey null.
    void SetUp() override
    {
        OfficeTest::SetUp();
        if (HasFatalFailure())
            return;
        AppInfoData& info = m_system.AppInfo();
        // The administrator's userid is read from xt_user, not written here, so it follows
        // whatever the office was created with.
        info.UserID = value(QStringLiteral("select userid from xt_user where username='admin'")).toString();
        info.UserName = QStringLiteral("admin");
        info.Station = QStringLiteral("站1");
        info.OperationDate = QDate(2026, 3, 15);
        // The journey is built last, after user, station and date are in place.
        m_journey = std::make_unique<CnoteJourney>(m_system, kNoteProgram);
    }

    // A note with 签回单 (signedReceipt) and 代收货款 goodsMoney, in the states given.
    void addNote(qint64 id, const QString& number, bool signedReceipt = true, double goodsMoney = 100,
                 const QString& journey = QStringLiteral("开单"), const QString& receipt = QStringLiteral("未回"),
                 const QString& money = QStringLiteral("待收"), const QVariant& collected = {})
    {
        // Defaults give a signed receipt, 100 of goods money, states 开单/未回/待收 and a null collected
        // value. For example, addNote(1, "A1", false) stores signhd 0 with those same states.
        ASSERT_TRUE(db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, cnoteDate, signhd, tohuokuan, qianshou, "
                                                "journey, receiptstate, moneystate, collected) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {id, kNoteProgram, number, db().DateValue(QDate(2026, 3, 1)), signedReceipt ? 1 : 0, goodsMoney,
                                  QStringLiteral("原签收人"), journey, receipt, money, collected})
                        .Run())
            << db().TakeError().Message.toStdString();
    }

    // The version is read at call time, so a ref taken before a change carries the older version.
    NoteRef ref(qint64 id) { return {id, value(QStringLiteral("select version from cnote where cnoteID=?"), {id}).toInt()}; }

    // journey / receipt / money of the note.
    QString states(qint64 id)
    {
        // Joins the three states with '/', e.g. "开单/未回/待收" for a note added with the defaults;
        // returns an empty string when no note has that id.
        const QList<QVariantList> rows =
            db().Execute(QStringLiteral("select journey, receiptstate, moneystate from cnote where cnoteID=?"), {id}).Recordset().GetRows();
        return rows.isEmpty() ? QString() : rows[0].value(0).toString() + u'/' + rows[0].value(1).toString() + u'/' + rows[0].value(2).toString();
    }

    // The note's journal, oldest first: "chain old→new action".
    QStringList journal(qint64 id)
    {
        QStringList lines;
        // Rows come in eventid order. A row with chain c, old state a, new state b and action x
        // reads "c a→b x".
        for (const QVariantList& row : db().Execute(QStringLiteral("select chain, oldstate, newstate, action from cnote_journal "
                                                                   "where cnoteID=? order by eventid"),
                                                    {id})
                                           .Recordset()
                                           .GetRows())
            lines << QStringLiteral("%1 %2→%3 %4").arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                                       row.value(3).toString());
        return lines;
    }

    // An operator "clerk" holding on the note program every right but the one withheld, logged in.
    void logInClerkWithout(int withheld)
    {
        // Adds clerk 0900 and 16 rights rows on the note program: for withheld 3, rows 1 to 16 are
        // inserted with row 3 not allowed. Only UserID is switched, so UserName stays admin.
        run(QStringLiteral("insert into xt_user (userid, username) values ('0900', 'clerk')"));
        for (int right = 1; right <= 16; ++right) {
            ASSERT_TRUE(db().Execute(QStringLiteral("insert into xt_rights (userid, progid, rightno, allowed) values ('0900', ?, ?, ?)"),
                                     {kNoteProgram, right, right == withheld ? 0 : 1})
                            .Run());
        }
        m_system.AppInfo().UserID = QStringLiteral("0900");
    }

    // A trigger that makes an insert into table fail for the rows matching condition (on new).
    void addRefusal(const QString& name, const QString& table, const QString& condition)
    {
        // SQLite takes the condition in the trigger's WHEN clause. PostgreSQL needs a plpgsql
        // function of the same name that raises when the condition holds, called by a row trigger.
        // In both, the condition is SQL over new, such as new.cnoteNumber='X'.
        if (GetParam() == TestEngine::Sqlite) {
            run(QStringLiteral("create trigger %1 before insert on %2 when %3 begin select raise(abort, 'planted failure'); end")
                    .arg(name, table, condition));
            return;
        }
        run(QStringLiteral("create function %1() returns trigger as $$ begin if %2 then raise exception 'planted failure'; end if; "
                           "return new; end $$ language plpgsql")
                .arg(name, condition));
        run(QStringLiteral("create trigger %1 before insert on %2 for each row execute function %1()").arg(name, table));
    }

    // Built in SetUp for the note program and the office's system.
    std::unique_ptr<CnoteJourney> m_journey;
};
