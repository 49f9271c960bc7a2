/*
 * Tests the print file the cnote form writes before printing. PrintPreview, DoPrint and PrintSetup
 * each write selfPrint/<kProgram>.txt under the application folder and report its path through
 * ReturnPrintName. readBack() loads that file with PrintDocument and returns its first section,
 * whose fields, check-box ticks and goods table the tests compare with the form. A further test
 * blocks the folder to check that a failed write is reported through ErrMessage and leaves no
 * file. The last test reads the waybill copy captions, copy count and company name through
 * NotePrinter::Options.
 */
#include "CnoteFixture.h"

#include "modules/cnote/print/NotePrinter.h"
#include "platform/print/PrintDocument.h"

#include <QFile>

namespace {

using namespace CnoteFields;

class CnotePrintFileTest : public CnoteTest {
protected:
    // The file is named after kProgram and kept in the selfPrint folder under the application
    // folder.
    QString printFile() const { return m_appDir.filePath(QStringLiteral("selfPrint/%1.txt").arg(kProgram)); }

    PrintSection readBack() const
    {
        PrintDocument doc;
        ErrorInfo error;
        // EXPECT and not ASSERT, because gtest ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(doc.Load(m_form->ReturnPrintName(), &error)) << error.Message.toStdString();
        // An empty section when nothing was read makes the caller's field checks fail rather than
        // read past the end.
        return doc.SectionCount() ? doc.Sections().first() : PrintSection();
    }
};

TEST_P(CnotePrintFileTest, GoodsTableEndsAtTheFirstRowWithoutGoods)
{
    addNote(1, kProgram, QStringLiteral("N-1"), QStringLiteral("华联商贸"));
    for (int line = 1; line <= 3; ++line)
        addGoods(QStringLiteral("N-1"), line, QStringLiteral("货物%1").arg(line));
    ASSERT_TRUE(m_form->RecordTop());
    // FixedRows + 4 gives four body rows: the three goods lines and one empty line, where the
    // goods table must stop.
    grid().SetRows(grid().FixedRows() + 4);
    // Column 2 is made not printable, so its body cells must come out as *** while its heading is
    // kept.
    grid().SetColPrintable(2, false);
    m_form->View().Collection(1)->setChecked(true);
    // Ticking collections 1 and 2 must turn up as √ for 直送 and 签回单, with the other two fields
    // empty.
    m_form->View().Collection(2)->setChecked(true);

    // No file has been written yet, so no path is reported.
    EXPECT_EQ(m_form->ReturnPrintName(), QString());
    ASSERT_TRUE(m_form->PrintPreview());
    EXPECT_EQ(m_form->ReturnPrintName(), printFile());
    const PrintSection note = readBack();
    EXPECT_EQ(note.FieldValue(QStringLiteral("运单号")), QStringLiteral("N-1"));
    EXPECT_EQ(note.FieldValue(QStringLiteral("单位"), 0), QStringLiteral("华联商贸"));
    EXPECT_EQ(note.Fields().size(), kBoxCount + 4);  // the boxes and the four 提货方式 check boxes
    const char* ticks[][2] = {{"自提", ""}, {"直送", "√"}, {"签回单", "√"}, {"打收条", ""}};
    for (const auto& t : ticks)
        EXPECT_EQ(note.FieldValue(QString::fromUtf8(t[0])).toStdString(), t[1]) << t[0];
    const PrintTable* goods = note.Table(QStringLiteral("kvGrid"));
    ASSERT_NE(goods, nullptr);
    // Four rows: the heading and the three goods lines. The empty fourth grid line ends the table.
    EXPECT_EQ(goods->RowCount(), 4);
    EXPECT_EQ(goods->ColumnCount(), grid().Cols());
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {1, 0, grid().TextMatrix(0, 1)}, {2, 0, grid().TextMatrix(0, 2)}, {1, 3, QStringLiteral("货物3")},
        {2, 1, QStringLiteral("***")},   {3, 2, grid().TextMatrix(2, 3)},
    };
    for (const auto& c : cells)
        EXPECT_EQ(goods->Cell(c.col, c.row), c.text) << c.col << "," << c.row;
}

TEST_P(CnotePrintFileTest, EveryPrintCommandWritesTheSameFileAgain)
{
    addNote(1, kProgram, QStringLiteral("N-1"));
    addNote(3, kProgram, QStringLiteral("N-3"));
    const struct {
        // Member pointers let one loop run each command. A null `show` runs the print command on
        // the new, empty note, whose number prints as an empty string.
        bool (CNOTE_S::*show)();
        bool (CNOTE_S::*print)();
        const char* number;
    } steps[] = {
        {nullptr, &CNOTE_S::DoPrint, ""},
        {&CNOTE_S::RecordTop, &CNOTE_S::PrintPreview, "N-1"},
        {&CNOTE_S::RecordBottom, &CNOTE_S::PrintSetup, "N-3"},
    };
    for (const auto& s : steps) {
        if (s.show)
            ASSERT_TRUE((m_form.get()->*s.show)());
        ASSERT_TRUE((m_form.get()->*s.print)());
        EXPECT_EQ(m_form->ReturnPrintName(), printFile());
        const PrintSection note = readBack();
        EXPECT_EQ(note.FieldValue(QStringLiteral("运单号")), QString::fromUtf8(s.number));
        EXPECT_EQ(note.Fields().size(), kBoxCount + 4);  // the boxes and the four 提货方式 check boxes
    }
}

TEST_P(CnotePrintFileTest, AFileThatCannotBeWrittenIsReportedAndLeftAlone)
{
    // A plain file named selfPrint stands where the folder must go, so the print file cannot be
    // written there.
    QFile blocker(m_appDir.filePath(QStringLiteral("selfPrint")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy errors(m_form.get(), &ComponentBase::ErrMessage);
    EXPECT_FALSE(m_form->DoPrint());
    ASSERT_EQ(errors.count(), 1);
    // One ErrMessage is expected, whose text starts with the method and the failing path and whose
    // second argument is 8.
    EXPECT_TRUE(errors[0][0].toString().startsWith(QStringLiteral("CNOTE_S->sfSetToPrintFile:cannot write ")));
    EXPECT_EQ(errors[0][1].toInt(), 8);
    EXPECT_FALSE(QFile::exists(printFile()));
}

// Cases: with no settings there are three default copies. Captions split on '/' with the spaces
// around them dropped. A count of 1 keeps the first caption, and a count of 3 adds an empty third
// caption. A count that is not a number is ignored.
TEST_P(CnotePrintFileTest, WaybillCopiesComeFromTheSystemSettings)
{
    // The company name comes from zt_coname in the user info, and it must stay the same in every
    // case.
    m_system.UserInfo().SetValue(QStringLiteral("zt_coname"), QStringLiteral("顺达货运"));
    const struct {
        const char* captions;  // nullptr: not set
        const char* count;
        QStringList copies;
    } cases[] = {
        {nullptr, nullptr, {QStringLiteral("第一联 存根"), QStringLiteral("第二联 托运人"), QStringLiteral("第三联 收货人")}},
        {"存根 / 客户", nullptr, {QStringLiteral("存根"), QStringLiteral("客户")}},
        {"存根/客户", "1", {QStringLiteral("存根")}},
        {"存根/客户", "3", {QStringLiteral("存根"), QStringLiteral("客户"), QString()}},
        {"存根/客户", "x", {QStringLiteral("存根"), QStringLiteral("客户")}},
    };
    for (const auto& c : cases) {
        // Both keys are deleted each round, so a case that leaves one unset really has it unset.
        run(QStringLiteral("delete from xt_accinformation where item_code in ('waybillcopies', 'waybillcopycount')"));
        for (const auto& [key, value] : {std::pair{"waybillcopies", c.captions}, std::pair{"waybillcopycount", c.count}}) {
            // A null pointer means the key is not inserted at all, which is not the same as
            // storing an empty value.
            if (value)
                bound(QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', ?, ?)"),
                      {QString::fromLatin1(key), QString::fromUtf8(value)});
        }
        const WaybillLayout::Options options = NotePrinter::Options(m_system);
        EXPECT_EQ(options.copies, c.copies) << (c.captions ? c.captions : "-") << " " << (c.count ? c.count : "-");
        EXPECT_EQ(options.company, QStringLiteral("顺达货运"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CnotePrintFileTest, ::testing::Values(TestEngine::Sqlite),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
