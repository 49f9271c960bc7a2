/*
 * Tests browsing and editing in the cnote form against a seeded database. CnoteBrowse adds five
 * notes, three in kProgram and two in kOtherProgram, to check several things. It checks record
 * moves and the "记录：n/m" label, filling the form from a note, how decimals are shown, the subtotal
 * sum and the goods-line keys. It also checks Find and Filter through PvData definitions,
 * including hostile texts, as well as small contract operations and grid widths kept in the layout
 * file. CnoteLayout checks at two screen sizes that every control fits inside its parent.
 */
#include "CnoteFixture.h"

#include "tests/support/HostileTexts.h"

#include "platform/contracts/PvData.h"
#include "platform/layout/mPub.h"
#include "platform/settings/SettingsFile.h"

#include <QTableView>
#include <QTest>

namespace {

using namespace CnoteFields;
// Notes 1, 3, 5 of the program and 2, 4 of another program.
class CnoteBrowse : public CnoteTest {
protected:
    void SetUp() override
    {
        CnoteTest::SetUp();
        addNote(1, kProgram, QStringLiteral("N-1"), QStringLiteral("华联商贸"), QStringLiteral("2026-03-01"));
        addNote(2, kOtherProgram, QStringLiteral("N-2"), QStringLiteral("华联商贸"), QStringLiteral("2026-03-01"));
        addNote(3, kProgram, QStringLiteral("N-3"), QStringLiteral("O'Neil 贸易"), QStringLiteral("2026-03-02"), QStringLiteral("02"));
        addNote(4, kOtherProgram, QStringLiteral("N-4"), QStringLiteral("华联商贸"), QStringLiteral("2026-03-02"));
        addNote(5, kProgram, QStringLiteral("N-5"), QStringLiteral("华联物流"), QStringLiteral("2026-03-02"));
    }

    // An id of 0 means an empty form with no number. Otherwise the number is N-<id>, as SetUp
    // seeded it. `position` is the "current/count" part of the record label.
    void expectShown(qint64 id, const char* position)
    {
        EXPECT_EQ(m_form->GetID(), id);
        EXPECT_EQ(number(), id ? QStringLiteral("N-%1").arg(id) : QString());
        EXPECT_EQ(record(), QStringLiteral("记录：") + QString::fromUtf8(position));
    }

    QVariant search(PvData::Slot slot, const QString& column, const QString& comparison, const QString& value)
    {
        // Wraps one search line in PvData and turns it into the QVariant that Find and Filter
        // take.
        PvData data;
        data.AppendLine(slot, column, comparison, value);
        return data.ToVariant();
    }
};

// Only notes 1, 3 and 5 count, so positions run 1/3 to 3/3. RecordPrevious at the first note and
// RecordNext at the last stay put, and Refresh shows the newest note, 5.
TEST_P(CnoteBrowse, MovesOverTheNotesOfItsOwnProgramOnly)
{
    QSignalSpy refreshed(m_form.get(), &FormComponent::FormRefreshed);
    const struct {
        bool (CNOTE_S::*step)();
        qint64 id;
        const char* position;
    } steps[] = {
        {&CNOTE_S::RecordTop, 1, "1/3"},      {&CNOTE_S::RecordPrevious, 1, "1/3"}, {&CNOTE_S::RecordNext, 3, "2/3"},
        {&CNOTE_S::RecordNext, 5, "3/3"},     {&CNOTE_S::RecordNext, 5, "3/3"},     {&CNOTE_S::RecordPrevious, 3, "2/3"},
        {&CNOTE_S::RecordBottom, 5, "3/3"},   {&CNOTE_S::RecordTop, 1, "1/3"},      {&CNOTE_S::Refresh, 5, "3/3"},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE((m_form.get()->*s.step)());
        expectShown(s.id, s.position);
    }
    // FormRefreshed is emitted once per step, even for the steps that did not move.
    EXPECT_EQ(refreshed.count(), int(std::size(steps)));
}

TEST_P(CnoteBrowse, AnInitialNoteIsShownFirstAndThenBrowsingCoversTheProgram)
{
    // Opened with note 3 as its initial note, the form first knows only that note (1/1).
    // RecordNext then covers the whole program and lands on note 5 at 3/3.
    m_form = openForm(kProgram, 3);
    EXPECT_TRUE(m_form->RecordTop());
    expectShown(3, "1/1");
    EXPECT_TRUE(m_form->RecordNext());
    expectShown(5, "3/3");
}

TEST_P(CnoteBrowse, AProgramWithoutNotesShowsAnEmptyForm)
{
    // Program 650077 has no seeded notes, so both steps show the empty form at 0/0.
    m_form = openForm(650077, 0);
    for (auto step : {&CNOTE_S::RecordTop, &CNOTE_S::Refresh}) {
        EXPECT_TRUE((m_form.get()->*step)());
        expectShown(0, "0/0");
    }
}

TEST_P(CnoteBrowse, FillsTheFormFromTheNote)
{
    // A zero fee or invoice count shows as an empty box, while the subtotal shows "0".
    // songhuodan=2 shows as 2 delivery copies and ticks SignedReceipt. consignMode '直送' ticks only
    // Direct.
    run(QStringLiteral("update cnote set yuanfee=12.5, zhisongfee=0, hejiyunfee=0, songhuodan=2, fapiao=0, consignMode='直送' where cnoteID=1"));
    addGoods(QStringLiteral("N-1"), 2, QStringLiteral("钢材"));
    addGoods(QStringLiteral("N-1"), 1, QStringLiteral("布匹"));
    m_form->RecordTop();
    EXPECT_EQ(box(Freight)->Text(), QStringLiteral("12.5"));
    EXPECT_EQ(box(DirectFee)->Text(), QString());
    EXPECT_EQ(box(Subtotal)->Text(), QStringLiteral("0"));
    EXPECT_EQ(box(DeliveryCopies)->Text(), QStringLiteral("2"));
    EXPECT_EQ(box(InvoiceCopies)->Text(), QString());
    EXPECT_EQ(box(NoteDate)->Text(), QStringLiteral("2026-03-01"));
    EXPECT_FALSE(m_form->View().Collection(SelfCollect)->isChecked());
    EXPECT_TRUE(m_form->View().Collection(Direct)->isChecked());
    EXPECT_TRUE(m_form->View().Collection(SignedReceipt)->isChecked());
    EXPECT_FALSE(m_form->CheckStatus(QString()));
    ASSERT_EQ(grid().Rows(), 3);
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("布匹"));
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("钢材"));
    EXPECT_EQ(grid().TextMatrix(2, 4), QStringLiteral("10.5"));

    // The next note has an empty collection mode, is audited and has no goods lines.
    m_form->RecordNext();
    EXPECT_FALSE(m_form->View().Collection(Direct)->isChecked());
    EXPECT_FALSE(m_form->View().Collection(SelfCollect)->isChecked());
    EXPECT_TRUE(m_form->CheckStatus(QString()));
    EXPECT_EQ(box(FromName)->Text(), QStringLiteral("O'Neil 贸易"));
    EXPECT_EQ(grid().Rows(), 1);
}

// A stored value is shown with its own decimals, however many. Binary noise such as
// 0.30000000000000004 or 1734.1299999999999 is shown as 0.3 and 1734.13. The grid amount columns 4
// and 7 follow the same rule.
TEST_P(CnoteBrowse, AmountsShowTheDecimalsTheDatabaseHolds)
{
    addGoods(QStringLiteral("N-1"), 1, QStringLiteral("布匹"));
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"1734.13", "1734.13"},     {"1971.31", "1971.31"}, {"0.0000001", "0.0000001"}, {"123456789012.34", "123456789012.34"},
        {"-12.5", "-12.5"},         {"0.30000000000000004", "0.3"}, {"1734.1299999999999", "1734.13"},
        {"1971.3100000000002", "1971.31"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromLatin1(c.stored);
        run(QStringLiteral("update cnote set yuanfee=%1, xianjin=%1, hejiyunfee=%1 where cnoteID=1").arg(value));
        run(QStringLiteral("update cnoteMx set weight=%1, feeweight=%1 where cnoteNumber='N-1'").arg(value));
        m_form->RecordTop();
        for (int index : {Freight, Cash, Subtotal})
            EXPECT_EQ(box(index)->Text(), QString::fromLatin1(c.shown)) << c.stored << " box " << index;
        for (int col : {4, 7})
            EXPECT_EQ(grid().TextMatrix(1, col), QString::fromLatin1(c.shown)) << c.stored << " column " << col;
    }
}

// Sums are exact decimals: 0.1 + 0.2 gives 0.3, and 0.7 + 0.1 + 0.1 + 0.1 gives 1 with no
// decimals. A non-numeric fee adds nothing, and a twelve-digit amount keeps its cents.
TEST_P(CnoteBrowse, TheSubtotalAddsTheFeesAsDecimals)
{
    m_form->FileNew();
    const struct {
        const char* fees[4];  // 运费, 直送费, 保险费, 其他
        const char* subtotal;
    } cases[] = {
        {{"0.1", "0.2", "", ""}, "0.3"},
        {{"1734.13", "0.01", "", ""}, "1734.14"},
        {{"0.7", "0.1", "0.1", "0.1"}, "1"},
        {{"-0.1", "0.3", "", ""}, "0.2"},
        {{"12.5", "", "", "abc"}, "12.5"},
        {{"123456789012.34", "0.01", "", ""}, "123456789012.35"},
    };
    for (const auto& c : cases) {
        const int fees[] = {Freight, DirectFee, InsuranceFee, OtherFee};
        for (int i = 0; i < 4; ++i)
            box(fees[i])->SetText(QString::fromLatin1(c.fees[i]));
        EXPECT_EQ(box(Subtotal)->Text(), QString::fromLatin1(c.subtotal)) << c.subtotal;
    }
}

// Filling the last line always adds an empty one, with no limit on the count. Insert adds a line
// above the current one, Delete removes the current line, and both renumber the lines.
TEST_P(CnoteBrowse, GoodsLinesGrowWithoutLimitAndFollowTheInsertAndDeleteKeys)
{
    m_form->FileNew();
    FlexGrid* goods = m_form->View().Grid();
    const int first = grid().FixedRows();
    auto lines = [&] {
        QStringList out;
        for (int row = first; row < grid().Rows(); ++row)
            out << grid().TextMatrix(row, 0) + u':' + grid().TextMatrix(row, 1);
        return out;
    };
    auto press = [&](int row, Qt::Key key) {
        goods->SetRow(row);
        // SetRow first, so the key acts on the chosen line.
        QTest::keyClick(goods->Body(), key);
    };
    ASSERT_EQ(lines(), QStringList{QStringLiteral("1:")});
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(grid().setData(grid().index(first + i, 1), QStringLiteral("货%1").arg(i + 1), Qt::EditRole));
    EXPECT_EQ(grid().Rows(), first + 9);  // eight lines and the empty one after them
    EXPECT_EQ(lines().last(), QStringLiteral("9:"));
    // A number with a comma is refused by setData and the cell stays empty.
    EXPECT_FALSE(grid().setData(grid().index(first, 2), QStringLiteral("1,5"), Qt::EditRole));
    EXPECT_TRUE(grid().TextMatrix(first, 2).isEmpty());

    press(first + 1, Qt::Key_Insert);
    EXPECT_EQ(lines().mid(0, 4), (QStringList{QStringLiteral("1:货1"), QStringLiteral("2:"), QStringLiteral("3:货2"), QStringLiteral("4:货3")}));
    press(first, Qt::Key_Delete);
    press(first, Qt::Key_Delete);
    EXPECT_EQ(lines().mid(0, 2), (QStringList{QStringLiteral("1:货2"), QStringLiteral("2:货3")}));
    // Nine lines, plus one inserted and minus two deleted, leaves eight.
    EXPECT_EQ(lines().size(), 8);
    press(grid().Rows() - 1, Qt::Key_Delete);  // the empty last line stays
    EXPECT_EQ(lines().size(), 8);

    // After FileCancel the note is no longer being edited, so Insert and Delete must leave the
    // lines as they are.
    m_form->FileCancel();
    const QStringList shown = lines();
    press(first, Qt::Key_Insert);
    press(first, Qt::Key_Delete);
    EXPECT_EQ(lines(), shown);  // locked: the keys change nothing
}

// Each SearchColumns entry reads "column=caption". Each offered column must find note 3 by its own
// value, using "like" for text and "=" for the date. The offered set must match the map's keys
// exactly.
TEST_P(CnoteBrowse, FindOffersTheColumnsOfTheNote)
{
    run(QStringLiteral("update cnote set startway='武汉', endway='成都', midway1='郑州', midway2='西安', fromLxr='张三', "
                       "fromPhone='13500', toName='收货甲', toLxr='李四', toPhone='13800', comments='易碎', zdr='王五', "
                       "shr='赵六' where cnoteID=3"));
    const QMap<QString, QString> values{
        {QStringLiteral("cnoteNumber"), QStringLiteral("N-3")}, {QStringLiteral("cnoteDate"), QStringLiteral("2026-03-02")},
        {QStringLiteral("startway"), QStringLiteral("武汉")},    {QStringLiteral("endway"), QStringLiteral("成都")},
        {QStringLiteral("midway1"), QStringLiteral("郑州")},     {QStringLiteral("midway2"), QStringLiteral("西安")},
        {QStringLiteral("fromName"), QStringLiteral("O'Neil")},  {QStringLiteral("fromLxr"), QStringLiteral("张三")},
        {QStringLiteral("fromPhone"), QStringLiteral("13500")},  {QStringLiteral("toName"), QStringLiteral("收货甲")},
        {QStringLiteral("toLxr"), QStringLiteral("李四")},       {QStringLiteral("toPhone"), QStringLiteral("13800")},
        {QStringLiteral("comments"), QStringLiteral("易碎")},    {QStringLiteral("zdr"), QStringLiteral("王五")},
        {QStringLiteral("shr"), QStringLiteral("赵六")},
    };
    QStringList offered;
    for (const QString& entry : m_form->SearchColumns()) {
        const QString column = entry.section(u'=', 0, 0);
        EXPECT_FALSE(entry.section(u'=', 1).isEmpty()) << column.toStdString();  // a caption for the operator
        offered << column;
        // Moving to the last note first means that landing on note 3 shows that Find moved the
        // form.
        m_form->RecordBottom();
        const bool date = column == QLatin1String("cnoteDate");
        m_form->Find(search(PvData::FindSlot, column, date ? QStringLiteral("=") : QStringLiteral("like"), values.value(column)));
        EXPECT_EQ(m_form->GetID(), 3) << column.toStdString();
    }
    offered.sort();
    QStringList expected = values.keys();
    expected.sort();
    EXPECT_EQ(offered, expected);
}

TEST_P(CnoteBrowse, FindsAndFindsNextWithinTheProgram)
{
    m_form->RecordTop();
    EXPECT_FALSE(m_form->Find(search(PvData::FindSlot, QStringLiteral("fromName"), QStringLiteral("like"), QStringLiteral("华联"))));
    expectShown(1, "1/3");
    // FindNext goes from note 1 to the next match in the program, note 5, skipping note 3 whose
    // name does not match.
    m_form->FindNext();
    expectShown(5, "3/3");
    m_form->FindNext();  // the last match stays
    expectShown(5, "3/3");

    m_form->Find(search(PvData::FindSlot, QStringLiteral("fromName"), QStringLiteral("like"), QStringLiteral("O'Neil")));
    expectShown(3, "2/3");
    // A quote cannot widen the search: nothing matches, the form is cleared.
    m_form->Find(search(PvData::FindSlot, QStringLiteral("fromName"), QStringLiteral("like"), QStringLiteral("x' or 'a'='a")));
    expectShown(0, "0/0");
    m_form->Find(QVariant());  // no definition: nothing happens
    expectShown(0, "0/0");
}

// A filter limits browsing to its matches and shows the last one first. Two notes of the program
// hold the text, so the form shows note 5 at 2/2 and the filtering indicator appears.
TEST_P(CnoteBrowse, FiltersByLikeAndByDateUntilTheFilterIsEmptied)
{
    m_form->Filter(search(PvData::FilterSlot, QStringLiteral("fromName"), QStringLiteral("like"), QStringLiteral("华联")));
    expectShown(5, "2/2");
    EXPECT_FALSE(m_form->View().Filtering()->isHidden());
    m_form->RecordPrevious();
    expectShown(1, "1/2");

    // A date in the syntax of the driver ("#" on jet, quotes otherwise).
    m_form->Filter(search(PvData::FilterSlot, QStringLiteral("cnoteDate"), QStringLiteral("="), QStringLiteral("2026-03-02")));
    expectShown(5, "2/2");
    m_form->RecordTop();
    expectShown(3, "1/2");

    // A blank value empties the filter. The indicator hides, and browsing covers all three notes
    // again from the newest.
    m_form->Filter(search(PvData::FilterSlot, QStringLiteral("cnoteDate"), QStringLiteral("="), QStringLiteral(" ")));
    EXPECT_TRUE(m_form->View().Filtering()->isHidden());
    expectShown(5, "3/3");
}

TEST_P(CnoteBrowse, HostileTextsAreFoundAndFilteredAsTyped)
{
    // One hundred extra notes, ids 10 to 109, each with one hostile text as its sender name.
    const QStringList texts = HostileTexts(100);
    for (int i = 0; i < texts.size(); ++i)
        addNote(10 + i, kProgram, QStringLiteral("H-") + QString::number(i), texts.at(i));
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts.at(i).toStdString());
        // An exact filter on each text must find only its own note, and the box must show the text
        // unchanged.
        m_form->Filter(search(PvData::FilterSlot, QStringLiteral("fromName"), QStringLiteral("="), texts.at(i)));
        EXPECT_EQ(m_form->GetID(), 10 + i);
        EXPECT_EQ(record(), QStringLiteral("记录：1/1"));
        EXPECT_EQ(box(FromName)->Text(), texts.at(i));
        // Find looks within the filter, which the next search replaces.
        m_form->Find(search(PvData::FindSlot, QStringLiteral("fromName"), QStringLiteral("="), texts.at(i)));
        EXPECT_EQ(m_form->GetID(), 10 + i);
    }
    // A like looks for the typed text itself: a quote matches only the names that hold one.
    m_form->Filter(search(PvData::FilterSlot, QStringLiteral("fromName"), QStringLiteral("like"), QStringLiteral("'")));
    EXPECT_EQ(record(), QStringLiteral("记录：5/5"));
}

TEST_P(CnoteBrowse, SmallOperationsAnswerAsTheContractSays)
{
    // "98" and "98.0" answer alike, so the argument is read as a number; "97" has no attribute.
    EXPECT_EQ(m_form->Attributes(QStringLiteral("98")), QStringLiteral("check"));
    EXPECT_EQ(m_form->Attributes(QStringLiteral("98.0")), QStringLiteral("check"));
    EXPECT_EQ(m_form->Attributes(QStringLiteral("97")), QString());
    EXPECT_FALSE(m_form->FileNewNext());
    EXPECT_FALSE(m_form->Help());
    EXPECT_FALSE(m_form->Action(QStringLiteral("x")));
    EXPECT_TRUE(m_form->Tools().isEmpty());
    // The caption is the menu name stored for program 650001 in xt_menu.
    EXPECT_EQ(m_form->View().Caption()->text(), value(QStringLiteral("select menuname from xt_menu where progID=650001")).toString());

    // Editing without a note is refused; cancelling right after Init leaves an empty form.
    EXPECT_FALSE(m_form->FileEdit());
    ASSERT_EQ(m_dialogs.Requests().size(), 1);
    EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("没有选择单据"));
    EXPECT_EQ(m_dialogs.Requests()[0].title, QStringLiteral("请注意！"));
    EXPECT_TRUE(m_form->FileCancel());
    expectShown(0, "0/0");

    // "change" reads the shown note again; another name sets the audit mark and reloads.
    m_form->RecordTop();
    run(QStringLiteral("update cnote set fromName='改过' where cnoteID=1"));
    // "change" reads the shown note from the database again, so the name changed outside the form
    // appears in the box.
    EXPECT_TRUE(m_form->DoSetStatus(QStringLiteral("change"), false));
    EXPECT_EQ(box(FromName)->Text(), QStringLiteral("改过"));
}

TEST_P(CnoteBrowse, GoodsGridWidthsGoToTheLayoutFile)
{
    grid().SetColWidth(1, 3000);
    m_form->DoSaveFormStatus();
    // The layout file is named from "CNOTE_S650001" and stores each grid width under Form as
    // KVGRID_kvGrid_Col<n>.
    const QString file = mPub::LayoutFilePath(QStringLiteral("CNOTE_S650001"), m_appDir.path());
    SettingsFile settings;
    settings.Open(file);
    EXPECT_EQ(settings.ReadString(QStringLiteral("Form"), QStringLiteral("KVGRID_kvGrid_Col1"), {}), QStringLiteral("3000"));
    grid().SetColWidth(1, 900);
    m_form->DoGetFormStatus();
    EXPECT_EQ(grid().ColWidth(1), 3000);

    // A stored width too narrow for its heading is widened to show the heading whole.
    const int last = grid().Cols() - 1;
    // The width set for the last column while the form was built, used as the smallest width that
    // shows its heading whole.
    const int fitting = grid().ColWidth(last);
    grid().SetColWidth(last, 300);
    m_form->DoSaveFormStatus();
    m_form->DoGetFormStatus();
    EXPECT_EQ(grid().ColWidth(last), fitting);

    // On a large screen the font grows and the widths with it; the file keeps the designed
    // widths, so that saving and loading again gives the same grid.
    m_form->resize(1920, 1010);
    m_form->show();
    QCoreApplication::processEvents();
    const int scaled = grid().ColWidth(1);
    ASSERT_GT(scaled, 3000);
    m_form->DoSaveFormStatus();
    EXPECT_EQ(grid().ColWidth(1), scaled);
    settings.Open(file);
    EXPECT_EQ(settings.ReadString(QStringLiteral("Form"), QStringLiteral("KVGRID_kvGrid_Col1"), {}), QStringLiteral("3000"));
    // Repeated load and save rounds must not drift away from the scaled width by more than 2, so
    // rounding does not build up.
    for (int round = 0; round < 3; ++round) {
        m_form->DoGetFormStatus();
        m_form->DoSaveFormStatus();
    }
    EXPECT_NEAR(grid().ColWidth(1), scaled, 2);
}

ORVEL_OFFICE_ENGINES(CnoteBrowse);

}  // namespace

namespace {

using CnoteLayout = CnoteTest;

// At today's screen sizes every control lies inside its parent and gets at least the size its
// content needs. With CNOTE_SCREENSHOTS set, the form is also written as a PNG to that folder.
TEST_P(CnoteLayout, NothingIsClippedOnTodaysScreens)
{
    addNote(1, kProgram, QStringLiteral("N-1"));
    m_form->RecordTop();
    for (const QSize size : {QSize(1366, 700), QSize(1920, 1010)}) {
        m_form->resize(size);
        m_form->show();
        // Lets the pending resize and layout events run, so the geometries read below belong to
        // the new size.
        QCoreApplication::processEvents();
        for (QWidget* control : m_form->Controls()) {
            // geometry() is in the parent's coordinates, so it is compared with the parent's own
            // rect.
            const QRect inside = control->parentWidget()->rect();
            EXPECT_TRUE(inside.contains(control->geometry())) << control->objectName().toStdString() << " at " << size.width();
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << control->objectName().toStdString();
        }
        if (qEnvironmentVariableIsSet("CNOTE_SCREENSHOTS"))
            m_form->grab().save(QStringLiteral("%1/cnote_%2.png").arg(qEnvironmentVariable("CNOTE_SCREENSHOTS")).arg(size.width()));
    }
}

// This suite also runs only with the Sqlite engine, named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, CnoteLayout, ::testing::Values(TestEngine::Sqlite),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
