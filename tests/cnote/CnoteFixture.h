/*
 * Sets up a test fixture that runs on the office database for each engine parameter. It fills in
 * the operator, date and application folder, then opens a CNOTE_S form for kProgram. The helpers
 * insert notes, goods rows and failing triggers through bound, and read the form's boxes, grid and
 * record label.
 */
#pragma once

#include "modules/cnote/forms/CNOTE_S.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "tests/support/GuiApplication.h"
#include "tests/system/OfficeFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

inline constexpr int kProgram = 650001;
// A program id distinct from kProgram.
inline constexpr int kOtherProgram = 650009;

// The standard office database with a CNOTE_S form on it for the standard note program.
class CnoteTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // These values are set before openForm, so Init sees them.
        m_system.AppInfo().UserName = QStringLiteral("admin");
        m_system.AppInfo().OperationDate = QDate(2026, 3, 15);
        // The temporary folder is removed when the fixture is destroyed.
        m_system.AppInfo().AppPath = m_appDir.path();
        m_form = openForm(kProgram, 0);
    }

    std::unique_ptr<CNOTE_S> openForm(int program, int id)
    {
        auto form = std::make_unique<CNOTE_S>();
        form->Init(&m_system, program, id);
        return form;
    }

    // A note with the given id, program and number; fields not named keep their defaults.
    void addNote(int id, int program, const QString& number, const QString& fromName = QStringLiteral("华联商贸"),
                 const QString& date = QStringLiteral("2026-03-01"), const QString& smark = QStringLiteral("01"))
    {
        // The fees are fixed at 0, consignMode is empty and signhd is 1. The date is passed
        // through DateValue, so each engine gets its own date form.
        bound(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, yuanfee, hejiyunfee, "
                             "consignMode, signhd) values (?, ?, ?, ?, ?, ?, 0, 0, '', 1)"),
              {id, program, smark, db().DateValue(QDate::fromString(date, Qt::ISODate)), number, fromName});
    }

    void addGoods(const QString& number, int rowIndex, const QString& goods)
    {
        // Each goods row always has 2 pieces and a weight of 10.5.
        bound(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, weight) values (?, ?, ?, 2, 10.5)"),
              {number, rowIndex, goods});
    }

    // A trigger that makes every event ("insert", "delete") on table fail with message.
    void addRefusal(const QString& name, const QString& event, const QString& table, const QString& message)
    {
        const QString before = QStringLiteral(" before ") + event + QStringLiteral(" on ") + table;
        // SQLite raises the abort inside the trigger body. The other engine needs a plpgsql
        // function that the row trigger then calls, with both named name.
        if (GetParam() == TestEngine::Sqlite) {
            // The message is placed inside a quoted SQL literal, so it must not contain a single
            // quote.
            run(QStringLiteral("create trigger ") + name + before + QStringLiteral(" begin select raise(abort, '") + message
                + QStringLiteral("'); end"));
            return;
        }
        run(QStringLiteral("create function ") + name + QStringLiteral("() returns trigger as $$ begin raise exception '") + message
            + QStringLiteral("'; end $$ language plpgsql"));
        run(QStringLiteral("create trigger ") + name + before + QStringLiteral(" for each row execute function ") + name + QStringLiteral("()"));
    }

    void bound(const QString& sql, const QVariantList& values)
    {
        // A failure stops only this helper and reports the statement and the database error.
        ASSERT_TRUE(db().Execute(sql, values).Run()) << sql.toStdString() << ": " << db().TakeError().Message.toStdString();
    }

    // The index is a CnoteFields value, such as CnoteFields::Number used by number.
    kvTxt_S* box(int index) const { return m_form->View().Box(index); }
    GridModel& grid() const { return m_form->View().Grid()->Grid(); }
    QString record() const { return m_form->View().Record()->text(); }
    QString number() const { return box(CnoteFields::Number)->Text(); }

    QTemporaryDir m_appDir;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<CNOTE_S> m_form;
};
