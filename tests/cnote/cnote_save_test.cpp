/*
 * Drives the waybill note form the fixture opens through new, edit, save, delete, reuse and
 * filter, then reads the stored rows back with SQL to check what reached the cnote and cnoteMx
 * tables and what the form shows afterwards. enterGoods types goods lines through the grid's edit
 * role as an operator would, and column collects a query's first field. All tests share the
 * fixture's database and the dialog recorder m_dialogs, whose recorded requests and scripted
 * answers let a test check the exact refusal shown. CnoteSave runs on every engine
 * ORVEL_OFFICE_ENGINES lists, while CnoteIdTaken needs two concurrent writers and runs only on
 * Postgres.
 */
#include "CnoteFixture.h"

#include "platform/contracts/PvData.h"
#include "platform/database/DbTransaction.h"
#include "tests/support/HostileTexts.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace CnoteFields;
using CnoteSave = CnoteTest;

// One goods line as the operator types it, in UTF-8. An empty string is typed as empty text rather
// than skipped.
struct Goods {
    const char* name;
    const char* piece;
    const char* weight;
};

// Typed into the editable grid as the operator does; a new empty line follows each used one.
void enterGoods(GridModel& grid, std::initializer_list<Goods> lines)
{
    // Row 1 is the first row below the fixed header, so a call with three lines fills rows 1 to 3.
    int row = grid.FixedRows();
    for (const Goods& g : lines) {
        // Only the name, piece and weight columns are typed; column 0 and the packaging column 3
        // keep whatever the grid puts there.
        const std::pair<int, const char*> cells[] = {{1, g.name}, {2, g.piece}, {4, g.weight}};
        // A failing ASSERT here returns from this helper only, not from the calling test; the
        // streamed text names the cell value that was refused.
        for (const auto& [col, text] : cells)
            ASSERT_TRUE(grid.setData(grid.index(row, col), QString::fromUtf8(text), Qt::EditRole)) << text;
        ++row;
    }
}

// Collects field 0 of every row in the order the query returns them, so an empty result gives an
// empty list.
QStringList column(Database& db, const QString& sql)
{
    QStringList values;
    for (DbRecordset rs = db.Execute(sql, 1).Recordset(); !rs.Eof(); rs.MoveNext())
        values << rs.Field(0).toString();
    return values;
}

TEST_P(CnoteSave, ANewNoteIsStoredWithItsGoodsLinesAndShownAgain)
{
    QSignalSpy messages(m_form.get(), &FormComponent::Message);
    ASSERT_TRUE(m_form->FileNew());
    // The number FileNew proposes before anything is stored; the test later checks that the save
    // keeps it.
    const QString proposed = number();
    EXPECT_FALSE(proposed.isEmpty());
    EXPECT_EQ(box(NoteDate)->Text(), QStringLiteral("2026-03-15"));
    EXPECT_EQ(box(Maker)->Text(), QStringLiteral("admin"));
    // The record label reads as a new-record marker until the note is saved, then as a position
    // such as 1/1.
    EXPECT_EQ(record(), QStringLiteral("新建记录..."));
    EXPECT_FALSE(box(Maker)->isEnabled());
    EXPECT_FALSE(m_form->View().ReuseData()->isEnabled());

    box(FromName)->SetText(QStringLiteral("华联商贸"));
    box(Freight)->SetText(QStringLiteral("1200"));
    box(InsuranceFee)->SetText(QStringLiteral("12.5"));
    // The subtotal recomputes as fees are typed: 1200 freight plus 12.5 insurance gives 1212.5.
    EXPECT_EQ(box(Subtotal)->Text(), QStringLiteral("1212.5"));
    m_form->View().Collection(SelfCollect)->setChecked(true);
    // The third line has a name but no piece or weight and is still stored; only a nameless row is
    // dropped.
    enterGoods(grid(), {{"布匹", "3", "10.5"}, {"钢材", "1", "1250.5"}, {"纸箱", "", ""}});
    // A fourth row with values but no goods name is not stored.
    grid().SetTextMatrix(4, 2, QStringLiteral("9"));

    // On failure the last dialog text is printed so the reason for the refused save shows in the
    // test output.
    ASSERT_TRUE(m_form->FileSave()) << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("保存单据成功！"));
    EXPECT_GT(m_form->GetID(), 0);
    // Nobody took the proposed number meanwhile, so the save stores exactly that number.
    EXPECT_EQ(number(), proposed);
    EXPECT_EQ(record(), QStringLiteral("记录：1/1"));
    EXPECT_FALSE(m_form->IsDirty());
    // After a successful save the form leaves edit mode and locks its boxes.
    EXPECT_TRUE(box(FromName)->Locked());

    const QString where = QStringLiteral(" where cnoteID=%1").arg(m_form->GetID());
    EXPECT_EQ(column(db(), "select progid from cnote" + where), QStringList{"650001"});
    EXPECT_EQ(value("select yuanfee from cnote" + where).toDouble(), 1200);
    EXPECT_EQ(value("select hejiyunfee from cnote" + where).toDouble(), 1212.5);
    EXPECT_EQ(value("select consignMode from cnote" + where).toString(), QStringLiteral("自提"));
    EXPECT_EQ(value("select smark from cnote" + where).toString(), QStringLiteral("01"));
    // Goods lines are found by note number and ordered by rowIndex; the nameless fourth row is
    // absent.
    EXPECT_EQ(column(db(), "select goods from cnoteMx where cnoteNumber=" + db().Quote(proposed) + " order by rowIndex"),
              (QStringList{"布匹", "钢材", "纸箱"}));
    EXPECT_EQ(value("select weight from cnoteMx where goods='钢材'").toDouble(), 1250.5);
    // The reloaded grid holds the fixed row plus the three stored lines, so the nameless row is
    // gone from the view too.
    EXPECT_EQ(grid().Rows(), 4);
}

TEST_P(CnoteSave, AnAmountWithAGroupingCommaIsRefusedNotStoredAsAnotherAmount)
{
    m_form->FileNew();
    // A grouping comma must neither be read as 1 nor stripped to 1200; the save is refused
    // instead.
    box(Freight)->SetText(QStringLiteral("1,200"));
    box(OtherFee)->SetText(QStringLiteral("12.5"));
    EXPECT_FALSE(m_form->FileSave());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    // The refusal names the fee field and repeats the text exactly as typed, so the operator can
    // find and correct it.
    EXPECT_TRUE(m_dialogs.Requests()[0].text.contains(QStringLiteral("运费"))) << m_dialogs.Requests()[0].text.toStdString();
    EXPECT_TRUE(m_dialogs.Requests()[0].text.contains(QStringLiteral("1,200")));
    // The refusal comes before any write, so the table stays empty.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 0);
    // The box keeps the refused text for correction rather than being cleared or reformatted.
    EXPECT_EQ(box(Freight)->Text(), QStringLiteral("1,200"));

    // Letters in a fee count 0 in the subtotal, as does the unreadable amount.
    box(Freight)->SetText(QStringLiteral("12.5"));
    box(OtherFee)->SetText(QStringLiteral("abc"));
    // 12.5 plus 0 for the letters gives 12.5.
    EXPECT_EQ(box(Subtotal)->Text(), QStringLiteral("12.5"));
}

// A waybill number is the office's, whatever program issued it: goods lines belong to their
// note by number only.
TEST_P(CnoteSave, ADuplicateNumberIsRefusedInEveryProgram)
{
    // An existing note W-100 with one goods line, both of which must survive the refused saves
    // below.
    addNote(7, kProgram, QStringLiteral("W-100"));
    addGoods(QStringLiteral("W-100"), 1, QStringLiteral("旧货"));
    // The same number is refused both in the note's own program and in another one.
    for (const int program : {kProgram, kOtherProgram}) {
        SCOPED_TRACE(program);
        // Cleared per program so that each pass counts only its own dialogs.
        m_dialogs.Clear();
        auto form = openForm(program, 0);
        form->FileNew();
        form->View().Box(Number)->SetText(QStringLiteral("W-100"));
        form->View().Box(FromName)->SetText(QStringLiteral("新托运人"));
        enterGoods(form->View().Grid()->Grid(), {{"新货", "1", "1"}});
        EXPECT_FALSE(form->FileSave());
        ASSERT_EQ(m_dialogs.Requests().size(), 1);
        EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("运单号重复,请检查!"));
        // The refused form keeps what was typed, and an id of 0 shows that nothing was stored.
        EXPECT_EQ(form->View().Box(FromName)->Text(), QStringLiteral("新托运人"));
        EXPECT_EQ(form->GetID(), 0);
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where cnoteNumber='W-100'")).toInt(), 1);
    // The old note's goods line is untouched, so the refused save wrote no goods lines under the
    // shared number.
    EXPECT_EQ(value(QStringLiteral("select goods from cnoteMx where cnoteNumber='W-100'")).toString(), QStringLiteral("旧货"));
}

// The number's own unique index refuses a second note of the number under a free id, in the
// same or another program; a free id with a free number passes, so the refusal is the index's.
TEST_P(CnoteSave, TheUniqueIndexKeepsOneNoteANumber)
{
    // The rows below are inserted directly, bypassing the form, so only the database index
    // decides.
    addNote(7, kProgram, QStringLiteral("W-1"));
    const struct {
        int id;
        int program;
        const char* number;
        bool stored;
    } cases[] = {
        {8, kProgram, "W-1", false},
        {9, kOtherProgram, "W-1", false},
        {10, kOtherProgram, "W-2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        db().Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber) values (?, ?, ?)"),
                     {c.id, c.program, QString::fromLatin1(c.number)})
            .Run();
        // An empty error means the insert went through: id 8 (same program, same number) and id 9
        // (other program, same number) are refused, while id 10 with the free number W-2 is
        // stored.
        EXPECT_EQ(db().TakeError().IsEmpty(), c.stored);
    }
}

TEST_P(CnoteSave, ANumberTakenMeanwhileIsReplacedByTheOneHandedBack)
{
    // Two forms of one program, neither yet saved, so both propose the same free number.
    auto second = openForm(kProgram, 0);
    m_form->FileNew();
    second->FileNew();
    const QString proposed = number();
    ASSERT_EQ(second->View().Box(Number)->Text(), proposed);
    // The first save takes the proposed number, leaving the second form with a number that is
    // already stored.
    ASSERT_TRUE(m_form->FileSave());
    second->View().Box(FromName)->SetText(QStringLiteral("第二个工作站"));
    ASSERT_TRUE(second->FileSave());
    const QString taken = second->View().Box(Number)->Text();
    // The second save replaces the taken number with another one and stores its note under it.
    EXPECT_NE(taken, proposed);
    EXPECT_EQ(value("select fromName from cnote where cnoteNumber=" + db().Quote(taken)).toString(), QStringLiteral("第二个工作站"));
    EXPECT_NE(m_form->GetID(), second->GetID());
}

TEST_P(CnoteSave, AChangedNumberIsRefusedWithTheOldNumber)
{
    addNote(7, kProgram, QStringLiteral("W-7"));
    m_form->RecordTop();
    ASSERT_TRUE(m_form->FileEdit());
    box(Number)->SetText(QStringLiteral("W-8"));
    box(FromName)->SetText(QStringLiteral("改过"));
    // Changing the number of a stored note is refused, and the message names the old number.
    EXPECT_FALSE(m_form->FileSave());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("运单号与原先保存的不一致，原运单号为：W-7"));
    EXPECT_EQ(m_dialogs.Requests()[0].title, QStringLiteral("提示："));
    // The refused save wrote nothing, so the stored shipper is still the original.
    EXPECT_EQ(value(QStringLiteral("select fromName from cnote where cnoteID=7")).toString(), QStringLiteral("华联商贸"));

    // Its own number passes the duplicate check.
    box(Number)->SetText(QStringLiteral("W-7"));
    EXPECT_TRUE(m_form->FileSave());
    EXPECT_EQ(value(QStringLiteral("select fromName from cnote where cnoteID=7")).toString(), QStringLiteral("改过"));
}

TEST_P(CnoteSave, AFailureOnTheThirdGoodsLineLeavesTheNoteAsItWas)
{
    addNote(7, kProgram, QStringLiteral("W-7"));
    addGoods(QStringLiteral("W-7"), 1, QStringLiteral("旧一"));
    addGoods(QStringLiteral("W-7"), 2, QStringLiteral("旧二"));
    // SQLite takes the raise inside the trigger body; Postgres needs a plpgsql trigger function
    // first.
    if (GetParam() == TestEngine::Sqlite) {
        run(QStringLiteral("create trigger fail_third before insert on cnoteMx when new.rowIndex = 3 "
                           "begin select raise(abort, 'third line refused'); end"));
    } else {
        run(QStringLiteral("create function fail_third() returns trigger as $$ begin if new.rowIndex = 3 then "
                           "raise exception 'third line refused'; end if; return new; end $$ language plpgsql"));
        run(QStringLiteral("create trigger fail_third before insert on cnoteMx for each row execute function fail_third()"));
    }
    QSignalSpy errors(m_form.get(), &FormComponent::ErrMessage);
    m_form->RecordTop();
    m_form->FileEdit();
    box(FromName)->SetText(QStringLiteral("改过"));
    // Four new lines replace the two stored ones, so the save must first remove the old lines and
    // then insert the new ones.
    enterGoods(grid(), {{"新一", "1", "1"}, {"新二", "1", "1"}, {"新三", "1", "1"}, {"新四", "1", "1"}});
    // Puts 3 into the row-index cell of the third line, the value the trigger refuses.
    grid().SetTextMatrix(3, 0, QStringLiteral("3"));
    // The third goods insert fails and the whole save is rolled back.
    EXPECT_FALSE(m_form->FileSave());
    // A single ErrMessage carries the database's reason.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().contains(QStringLiteral("third line refused"))) << errors[0][0].toString().toStdString();
    EXPECT_EQ(errors[0][1].toInt(), 8);
    // No transaction is left open after the failure.
    EXPECT_FALSE(db().InTransaction());
    // Both the note head and the two old lines are as before, so the head update and the line
    // replacement happen in one transaction.
    EXPECT_EQ(value(QStringLiteral("select fromName from cnote where cnoteID=7")).toString(), QStringLiteral("华联商贸"));
    EXPECT_EQ(column(db(), QStringLiteral("select goods from cnoteMx order by rowIndex")), (QStringList{"旧一", "旧二"}));
    // The form stays in edit mode with the typed text, so the operator can retry.
    EXPECT_EQ(box(FromName)->Text(), QStringLiteral("改过"));
    EXPECT_FALSE(box(FromName)->Locked());
}

TEST_P(CnoteSave, DeletingAnsweredNoChangesNothingAndYesRemovesTheNote)
{
    addNote(7, kProgram, QStringLiteral("W-7"));
    addNote(9, kProgram, QStringLiteral("W-9"));
    addGoods(QStringLiteral("W-7"), 1, QStringLiteral("货"));
    m_form->RecordTop();
    // The scripted No answers the confirmation question, so nothing is deleted.
    m_dialogs.Answer(DialogAnswer::No);
    EXPECT_FALSE(m_form->FileDelete());
    EXPECT_EQ(m_dialogs.Requests().last().text, QStringLiteral("是否删除当前记录:"));
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnoteMx")).toInt(), 1);

    m_dialogs.Answer(DialogAnswer::Yes);
    EXPECT_TRUE(m_form->FileDelete());
    EXPECT_FALSE(db().InTransaction());
    // Deleting note 7 also removes its goods line and moves the form to the remaining note 9.
    EXPECT_EQ(column(db(), QStringLiteral("select cnoteID from cnote")), QStringList{"9"});
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnoteMx")).toInt(), 0);
    EXPECT_EQ(m_form->GetID(), 9);
    EXPECT_EQ(record(), QStringLiteral("记录：1/1"));

    // A fresh form that has shown no record refuses the delete with a message that there is
    // nothing to delete.
    auto empty = openForm(kProgram, 0);
    EXPECT_FALSE(empty->FileDelete());
    EXPECT_EQ(m_dialogs.Requests().last().text, QStringLiteral("没有可删除的记录!"));
}

// Goods lines belong to their note by number only. An office from before numbers were unique
// across programs may hold one number in two programs: deleting one note keeps the lines the other
// shows.
TEST_P(CnoteSave, DeletingANoteKeepsTheGoodsLinesOfAnotherNoteOfItsNumber)
{
    // Without the unique index two notes can share W-7, as in an office with older data.
    run(QStringLiteral("drop index if exists ux_cnote_number"));
    addNote(7, kOtherProgram, QStringLiteral("W-7"));
    addNote(8, kProgram, QStringLiteral("W-7"));
    addGoods(QStringLiteral("W-7"), 1, QStringLiteral("货"));
    // The form of kProgram shows only its own note, id 8.
    ASSERT_TRUE(m_form->RecordTop());
    ASSERT_EQ(m_form->GetID(), 8);
    m_dialogs.Answer(DialogAnswer::Yes);
    m_form->FileDelete();
    EXPECT_EQ(column(db(), QStringLiteral("select cnoteID from cnote")), QStringList{"7"});
    // The shared line stays because note 7 of the other program still has the number W-7.
    EXPECT_EQ(column(db(), QStringLiteral("select goods from cnoteMx where cnoteNumber='W-7'")), QStringList{"货"});
}

// The number of a deleted note is handed out again when no later number was taken.
TEST_P(CnoteSave, DeletingTheNoteOfTheLastNumberTakenGivesTheNumberBack)
{
    // The highest lastno across the numbering rows, or 0 when there are none.
    const QString counter = QStringLiteral("select coalesce(max(lastno), 0) from xt_numberstate");
    const int before = value(counter).toInt();
    ASSERT_TRUE(m_form->FileNew());
    const QString taken = number();
    ASSERT_TRUE(m_form->FileSave());
    // One saved note advances the counter by exactly one.
    ASSERT_EQ(value(counter).toInt(), before + 1);
    m_dialogs.Answer(DialogAnswer::Yes);
    m_form->FileDelete();
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 0);
    // Deleting the note that holds the newest number winds the counter back.
    EXPECT_EQ(value(counter).toInt(), before);
    ASSERT_TRUE(m_form->FileNew());
    // The next new note is proposed the number that was just given back.
    EXPECT_EQ(number(), taken);
}

// A note saved with the consignment date emptied is stored on 1900-01-01.
TEST_P(CnoteSave, AnEmptyConsignmentDateIsStoredAs1900)
{
    ASSERT_TRUE(m_form->FileNew());
    // Emptying the date box does not refuse the save; the stored date is the fallback named in the
    // test.
    box(NoteDate)->SetText(QString());
    ASSERT_TRUE(m_form->FileSave()) << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());
    EXPECT_EQ(value(QStringLiteral("select cnoteDate from cnote where cnoteID=?"), {m_form->GetID()}).toDate(), QDate(1900, 1, 1));
}

TEST_P(CnoteSave, QuotesInEveryTextBoxRoundTrip)
{
    m_form->FileNew();
    m_form->View().ReuseData()->setChecked(false);
    QHash<int, QString> typed;
    for (const ColumnBox& c : TextColumns()) {
        // Maker and Auditor are left to the form, so only the boxes an operator types into are
        // checked.
        if (c.box == Maker || c.box == Auditor)
            continue;
        // Quotes, "#" and "%1" placeholders stay text in every statement.
        typed[c.box] = QStringLiteral("O'Brien \"%1\" #1 '' %2 ") + QString::number(c.box);
        box(c.box)->SetText(typed[c.box]);
    }
    enterGoods(grid(), {{"it's \"布\"", "1", "1"}});
    // Packaging, column 3, gets a quote as well, since enterGoods leaves it empty.
    grid().SetTextMatrix(1, 3, QStringLiteral("a'b"));
    ASSERT_TRUE(m_form->FileSave()) << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());
    const int id = m_form->GetID();
    // A new form opened on the saved id reads the note from the database, not from the first
    // form's memory.
    auto reread = openForm(kProgram, id);
    reread->RecordTop();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        EXPECT_EQ(reread->View().Box(it.key())->Text(), it.value()) << it.key();
    EXPECT_EQ(reread->View().Grid()->Grid().TextMatrix(1, 1), QStringLiteral("it's \"布\""));
    EXPECT_EQ(reread->View().Grid()->Grid().TextMatrix(1, 3), QStringLiteral("a'b"));
}

TEST_P(CnoteSave, NewWithReuseKeepsTheShownNoteButTheNumber)
{
    addNote(7, kProgram, QStringLiteral("W-7"), QStringLiteral("模板托运人"));
    addGoods(QStringLiteral("W-7"), 1, QStringLiteral("模板货"));
    m_form->RecordTop();
    // Reuse is checked before FileNew, so the new note copies the shown note's boxes, lines and
    // checks.
    m_form->View().ReuseData()->setChecked(true);
    m_form->FileNew();
    EXPECT_EQ(box(FromName)->Text(), QStringLiteral("模板托运人"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("模板货"));
    EXPECT_TRUE(m_form->View().Collection(SignedReceipt)->isChecked());
    // The number, date and id are not copied: a new number is proposed, the operation date is set
    // and the id stays 0 until saved.
    EXPECT_NE(number(), QStringLiteral("W-7"));
    EXPECT_EQ(box(NoteDate)->Text(), QStringLiteral("2026-03-15"));
    EXPECT_EQ(m_form->GetID(), 0);

    // Cancel returns to the note shown before.
    EXPECT_TRUE(m_form->FileCancel());
    EXPECT_EQ(m_form->GetID(), 7);
    EXPECT_TRUE(box(FromName)->Locked());
}

// Types text into every text box (the number box too, for a new note) and into the goods
// name and packaging of the first line.
void typeEverywhere(CNOTE_S& form, const QString& text, bool number)
{
    for (const ColumnBox& c : TextColumns()) {
        if (c.box != Maker && c.box != Auditor && (number || c.box != Number))
            form.View().Box(c.box)->SetText(c.box == Number ? text.left(30) : text);
    }
    GridModel& grid = form.View().Grid()->Grid();
    // Ensures row 1 exists below the fixed row before its cells are written.
    if (grid.Rows() < 2)
        grid.SetRows(2);
    grid.SetTextMatrix(1, 1, text);
    // The piece count is the plain number 1 so the line's only hostile values are its name and
    // packaging.
    grid.SetTextMatrix(1, 2, QStringLiteral("1"));
    grid.SetTextMatrix(1, 3, text);
}

// Each text is saved as a new note, and the next text, wrapping to the first at the end, then
// edits that same note. With texts A, B and C, the notes end as B, C and A.
TEST_P(CnoteSave, HostileTextsAreStoredAsTypedInANewAndInAnEditedNote)
{
    const QStringList texts = HostileTexts(50);
    m_form->View().ReuseData()->setChecked(false);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& created = texts.at(i);
        const QString& edited = texts.at((i + 1) % texts.size());
        for (const bool isNew : {true, false}) {
            const QString& text = isNew ? created : edited;
            SCOPED_TRACE(text.toStdString() + (isNew ? " new" : " edited"));
            ASSERT_TRUE(isNew ? m_form->FileNew() : m_form->FileEdit());
            // An edit does not retype the number, so after an edit the number box still holds the
            // created text cut to 30 characters.
            typeEverywhere(*m_form, text, isNew);
            ASSERT_TRUE(m_form->FileSave()) << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());

            auto reread = openForm(kProgram, m_form->GetID());
            ASSERT_TRUE(reread->RecordTop());
            for (const ColumnBox& c : TextColumns()) {
                if (c.box != Maker && c.box != Auditor)
                    EXPECT_EQ(reread->View().Box(c.box)->Text(), c.box == Number ? created.left(30) : text) << c.column;
            }
            EXPECT_EQ(reread->View().Grid()->Grid().TextMatrix(1, 1), text);
            EXPECT_EQ(reread->View().Grid()->Grid().TextMatrix(1, 3), text);
        }
    }
    // Edits reuse the note created just before, so there is one note per text.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), texts.size());
}

TEST_P(CnoteSave, ASaveThatFailsAfterTheNumberWasTakenLeavesTheCounterAsItWas)
{
    const QString counter = QStringLiteral("select coalesce(max(lastno), 0) from xt_numberstate");
    const int before = value(counter).toInt();
    // A trigger refuses every insert into cnoteMx, so the save fails after the note number has
    // already been taken.
    addRefusal(QStringLiteral("refuse_goods"), QStringLiteral("insert"), QStringLiteral("cnoteMx"), QStringLiteral("goods refused"));
    QSignalSpy errors(m_form.get(), &FormComponent::ErrMessage);
    m_form->FileNew();
    const QString proposed = number();
    enterGoods(grid(), {{"布匹", "1", "1"}});
    EXPECT_FALSE(m_form->FileSave());
    ASSERT_EQ(errors.count(), 1);
    const QString error = errors[0][0].toString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("保存单据失败：")) && error.contains(QStringLiteral("goods refused"))) << error.toStdString();
    // Taking the number was rolled back with the save, so the counter is unchanged.
    EXPECT_EQ(value(counter).toInt(), before);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 0);

    // Postgres needs the table named in drop trigger; SQLite does not.
    run(QStringLiteral("drop trigger refuse_goods") + (GetParam() == TestEngine::Sqlite ? QString() : QStringLiteral(" on cnoteMx")));
    ASSERT_TRUE(m_form->FileSave());
    // The retry stores the number first proposed and advances the counter only once.
    EXPECT_EQ(number(), proposed);
    EXPECT_EQ(value(counter).toInt(), before + 1);
}

TEST_P(CnoteSave, FailuresSayWhatFailedBeforeTheDatabasesReason)
{
    addNote(7, kProgram, QStringLiteral("W-7"));
    ASSERT_TRUE(m_form->RecordTop());
    // A trigger refuses deletes from cnote, so the confirmed delete fails.
    addRefusal(QStringLiteral("keep_notes"), QStringLiteral("delete"), QStringLiteral("cnote"), QStringLiteral("delete refused"));
    QSignalSpy errors(m_form.get(), &FormComponent::ErrMessage);
    m_dialogs.Answer(DialogAnswer::Yes);
    EXPECT_FALSE(m_form->FileDelete());
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote")).toInt(), 1);

    // With the table renamed, reading the note fails, which gives the second error.
    run(QStringLiteral("alter table cnote rename to cnote_away"));
    m_form->RecordTop();
    const struct {
        const char* prefix;
        const char* reason;
    } expected[] = {{"删除单据失败：", "delete refused"}, {"读取单据失败：", "cnote"}};
    ASSERT_EQ(errors.count(), int(std::size(expected)));
    for (int i = 0; i < errors.count(); ++i) {
        const QString error = errors[i][0].toString();
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(expected[i].prefix))) << error.toStdString();
        // The match ignores case because the engines word their messages differently.
        EXPECT_TRUE(error.contains(QString::fromUtf8(expected[i].reason), Qt::CaseInsensitive)) << error.toStdString();
    }
}

// Two ways of showing note 7, through a filter on the shipper and as a single-note form, must both
// let a new note be saved.
TEST_P(CnoteSave, TheSavedNoteIsShownUnderAFilterAndFromASingleNoteForm)
{
    addNote(7, kProgram, QStringLiteral("W-7"), QStringLiteral("筛选托运人"));
    PvData filter;
    filter.AppendLine(PvData::FilterSlot, QStringLiteral("fromName"), QStringLiteral("like"), QStringLiteral("筛选"));
    const struct {
        const char* name;
        std::function<std::unique_ptr<CNOTE_S>()> open;
    } cases[] = {
        {"filter", [&] {
             auto form = openForm(kProgram, 0);
             // The filter line sits in FilterSlot, the slot Filter reads.
             form->Filter(filter.ToVariant());
             return form;
         }},
        {"single note", [&] {
             auto form = openForm(kProgram, 7);
             form->RecordTop();
             return form;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.open();
        ASSERT_EQ(form->GetID(), 7);
        form->FileNew();
        form->View().ReuseData()->setChecked(false);
        form->View().Box(FromName)->SetText(QStringLiteral("另一个托运人"));
        ASSERT_TRUE(form->FileSave());
        // The new note takes an id above 7 and stays shown after the save.
        EXPECT_GT(form->GetID(), 7);
        EXPECT_EQ(form->View().Box(FromName)->Text(), QStringLiteral("另一个托运人"));
        // The shown note is no longer in edit: reloading it does not count as an edit.
        EXPECT_TRUE(form->DoSetStatus(QStringLiteral("change"), false));
        EXPECT_FALSE(form->IsDirty());
        // Removes the new note so the next case again finds only note 7.
        run(QStringLiteral("delete from cnote where cnoteID<>7"));
    }
}

TEST_P(CnoteSave, GoodsLinesAreReadByColumnNameInAnyColumnOrder)
{
    // The table is recreated with its columns shuffled, so reading by position would put values in
    // the wrong grid cells.
    run(QStringLiteral("drop table cnoteMx"));
    run(QStringLiteral("create table cnoteMx (feeweight float, goods varchar(100), weight float, piece int, packaging varchar(50), "
                       "rowIndex int, ward float, cnoteNumber varchar(30), bulkfactor float)"));
    addNote(7, kProgram, QStringLiteral("W-7"));
    run(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, packaging, weight, bulkfactor, ward, feeweight) "
                       "values ('W-7', 1, '布匹', 3, '木箱', 10.5, 1.5, 20, 11)"));
    ASSERT_TRUE(m_form->RecordTop());
    // The grid order is row index, goods, piece, packaging, weight, bulk factor, ward and fee
    // weight, whatever the table's order.
    const QStringList expected{"1", "布匹", "3", "木箱", "10.5", "1.5", "20", "11"};
    for (int col = 0; col < expected.size(); ++col)
        EXPECT_EQ(grid().TextMatrix(1, col), expected.at(col)) << col;
}

// Instantiates every CnoteSave test once per office engine.
ORVEL_OFFICE_ENGINES(CnoteSave);

// Another station of a server office saves a note with the id a new note has just taken: the
// station's insert waits uncommitted, so the form's insert of the same id waits for it and then
// fails; the save takes the next id and stores the note.
using CnoteIdTaken = CnoteTest;

// With note 7 stored, the new note's save would take id 8, the id the station below holds
// uncommitted.
TEST_P(CnoteIdTaken, TheSaveTakesTheNextIdAndStoresTheNote)
{
    addNote(7, kProgram, QStringLiteral("W-7"));
    ASSERT_TRUE(m_form->FileNew());
    std::promise<bool> inserted;
    // The station inserts id 8 inside its own transaction, reports, holds the row for 500 ms and
    // then commits.
    std::thread station([this, &inserted] {
        Database other;
        bool ok = other.OpenConnection(m_test->settings());
        {
            DbTransaction transaction(other);
            ok = ok && other.Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber) values (8, ?, 'S-8')"), {kProgram}).Run();
            // Set before the commit, so the main thread saves while the row is still uncommitted;
            // a failed connect still sets false, so the wait below cannot hang.
            inserted.set_value(ok);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            transaction.Commit();
        }
        other.Close();
    });
    // Waiting here ensures the form's insert meets the station's uncommitted row.
    const bool stationReady = inserted.get_future().get();
    // The form's insert of id 8 blocks until the station commits, fails as a duplicate, and the
    // save retries with the next id.
    const bool saved = m_form->FileSave();
    // Joined before any ASSERT can return, so the thread never outlives the promise and the
    // fixture it captures.
    station.join();
    ASSERT_TRUE(stationReady);
    ASSERT_TRUE(saved) << (m_dialogs.Requests().isEmpty() ? "" : m_dialogs.Requests().last().text.toStdString());
    // 9 is the id after the station's 8.
    EXPECT_EQ(m_form->GetID(), 9);
    EXPECT_EQ(column(db(), QStringLiteral("select cnoteNumber from cnote order by cnoteID")),
              (QStringList{QStringLiteral("W-7"), QStringLiteral("S-8"), number()}));
}

// SQLite lets one writer at a time, so only a server office has stations that race for an id.
INSTANTIATE_TEST_SUITE_P(Postgres, CnoteIdTaken, ::testing::Values(TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
