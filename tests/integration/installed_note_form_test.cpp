// The consignment-note form as the program runs it: the host and the form created by identifier
// from the registered program folder, driven by the host's toolbar commands.
#include "InstalledFormHostTest.h"
#include "platform/component/ComponentSystem.h"
#include "platform/contracts/PickerHost.h"
#include "platform/contracts/ReportComponent.h"
#include "platform/controls/kvTxt_S.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/hosts/EmbeddedHost.h"
#include "platform/system/AppSystem.h"
#include "shell/config/clsConfig.h"
#include "shell/workbench/WorkArea.h"
#include "shell/workbench/frmMain.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/OfficeDatabases.h"
#include "tests/support/TestDatabases.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTemporaryDir>
#include <QAction>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each entry holds name, address, telephone and contact, in the order addShippers inserts them;
// the names begin with A, B and C for the name-start lookup.
const QStringList kShippers[] = {
    {QStringLiteral("A 甲公司"), QStringLiteral("北京市东城区"), QStringLiteral("010-1"), QStringLiteral("张三")},
    {QStringLiteral("B 乙公司"), QStringLiteral("上海市徐汇区"), QStringLiteral("021-2"), QStringLiteral("李四")},
    {QStringLiteral("C 丙公司"), QStringLiteral("杭州市西湖区"), QStringLiteral("0571-3"), QStringLiteral("王五")},
};

// Picks the second row of the picker's list by keys.
int PickSecondShipper(QDialog& dialog)
{
    // Without the list the dialog counts as rejected; otherwise Down moves from the first row to
    // the second, Return chooses it, and the dialog's result is handed back to the picker.
    FlexGrid* list = dialog.findChild<FlexGrid*>(QStringLiteral("Vs"));
    if (!list)
        return int(QDialog::Rejected);
    QTest::keyClick(list->Body(), Qt::Key_Down);
    QTest::keyPress(list->Body(), Qt::Key_Return);
    QTest::keyRelease(list->Body(), Qt::Key_Return);
    return dialog.result();
}

class InstalledNoteFormTest : public InstalledFormHostTest {
protected:
    void SetUp() override { openNoteForm(false); }

    // The shippers of kShippers, on notes of another program.
    void addShippers()
    {
        // Ids 901 to 903 and numbers P-901 to P-903; program 650009 keeps these rows out of the
        // counts of program 650001 notes.
        int id = 900;
        for (const QStringList& s : kShippers)
            ASSERT_TRUE(m_test->db()
                            .Execute(QStringLiteral("insert into cnote (cnoteID, progid, cnoteNumber, fromName, fromAddr, fromPhone, fromLxr) "
                                                    "values (?, 650009, ?, ?, ?, ?, ?)"),
                                     {++id, QStringLiteral("P-%1").arg(id), s.at(0), s.at(1), s.at(2), s.at(3)})
                            .Run());
    }
    // The record label reads "记录：current/total".
    QString record() const { return m_host->findChild<QLabel*>(QStringLiteral("lblRecord"))->text(); }
    QVariant value(const QString& sql) { return m_test->db().Execute(sql, 1).Value(); }
    // The stored goods lines of a note as "rowIndex:goods:piece;" each, then "|" signhd, "|" 运费
    // and "|" 备注.
    QString storedNote(const QString& number)
    {
        // The number is quoted because it is joined into the SQL text.
        const QString quoted = m_test->db().Quote(number);
        QString text;
        for (const QVariantList& line :
             m_test->db().Execute(QStringLiteral("select rowIndex, goods, piece from cnoteMx where cnoteNumber=") + quoted + QStringLiteral(" order by rowIndex"), 1)
                 .Recordset()
                 .GetRows())
            text += line.value(0).toString() + u':' + line.value(1).toString() + u':' + line.value(2).toString() + u';';
        const QVariantList header = m_test->db()
                                        .Execute(QStringLiteral("select signhd, yuanfee, comments from cnote where cnoteNumber=") + quoted, 1)
                                        .Recordset()
                                        .GetRows()
                                        .value(0);
        // The fee goes through QString::number, so 0 and 5 read "0" and "5"; a note with one line
        // of 2 pieces of 布匹 and nothing else gives "1:布匹:2;|0|0|".
        return text + u'|' + header.value(0).toString() + u'|' + QString::number(header.value(1).toDouble()) + u'|'
               + header.value(2).toString();
    }
    // Runs a toolbar command of the host as the operator's click does.
    void command(const QString& text)
    {
        // Matches the action by its text. A disabled command fails the test instead of doing
        // nothing; a missing one adds a failure without stopping the test.
        for (QAction* action : m_host->findChildren<QAction*>()) {
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no command " << text.toStdString();
    }

    ScriptedDialogs m_dialogs;
};

TEST_P(InstalledNoteFormTest, CreatesSavesChangesBrowsesAndDeletesNotes)
{
    // A freshly opened form shows no records.
    EXPECT_EQ(record(), QStringLiteral("记录：0/0"));
    QStringList numbers;
    // The second shipper holds a single quote, which must be stored unchanged.
    for (const char* shipper : {"华联商贸", "东方电器'厂"}) {
        command(QStringLiteral("新增"));
        ASSERT_NE(box(21), nullptr);
        EXPECT_FALSE(box(21)->Text().isEmpty());  // the proposed number
        box(0)->SetText(QString::fromUtf8(shipper));
        box(4)->SetText(QStringLiteral("北京"));
        box(22)->SetText(QStringLiteral("上海"));
        box(16)->SetText(QStringLiteral("100"));
        command(QStringLiteral("保存"));
        EXPECT_FALSE(m_host->IsDirty());
        // Read after saving, as the stored number.
        numbers << box(21)->Text();
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where progid=650001")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select fromName from cnote where cnoteNumber=") + m_test->db().Quote(numbers.at(1))).toString(),
              QStringLiteral("东方电器'厂"));
    EXPECT_EQ(record(), QStringLiteral("记录：2/2"));

    // Moves back from record 2 of 2 to record 1.
    command(QStringLiteral("上张"));
    EXPECT_EQ(box(21)->Text(), numbers.at(0));
    EXPECT_EQ(record(), QStringLiteral("记录：1/2"));

    // Audited through the toolbar: marked in the database and labelled; then the mark goes again.
    QLabel* audited = m_host->findChild<QLabel*>(QStringLiteral("Lab_Succeed"));
    ASSERT_NE(audited, nullptr);
    // Auditing sets smark to 02 and shows the label; unauditing sets 01 and hides it again.
    command(QStringLiteral("审核"));
    EXPECT_EQ(value(QStringLiteral("select smark from cnote where cnoteNumber=") + m_test->db().Quote(numbers.at(0))).toString(),
              QStringLiteral("02"));
    EXPECT_FALSE(audited->isHidden());
    command(QStringLiteral("弃审"));
    EXPECT_EQ(value(QStringLiteral("select smark from cnote where cnoteNumber=") + m_test->db().Quote(numbers.at(0))).toString(),
              QStringLiteral("01"));
    EXPECT_TRUE(audited->isHidden());

    // Queued before the delete asks its question.
    m_dialogs.Answer(DialogAnswer::Yes);  // delete it? yes
    command(QStringLiteral("删除"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where progid=650001")).toInt(), 1);
    // Only the first note is deleted; the second remains.
    EXPECT_EQ(value(QStringLiteral("select count(*) from cnote where cnoteNumber=") + m_test->db().Quote(numbers.at(0))).toInt(), 0);
}

// Every kind of edit of a shown note: leaving it asks; No keeps the stored note, Yes stores the edit.
TEST_P(InstalledNoteFormTest, LeavingAnEditedNoteAsksAndKeepsOrDropsEveryKindOfEdit)
{
    FlexGrid* grid = m_host->findChild<FlexGrid*>(QStringLiteral("kvGrid"));
    ASSERT_NE(grid, nullptr);
    QCheckBox* signedReceipt = nullptr;
    // Several check boxes share the name chkTH, so the signed-receipt box is found by its text.
    for (QCheckBox* check : m_host->findChildren<QCheckBox*>(QStringLiteral("chkTH"))) {
        if (check->text() == QStringLiteral("签回单"))
            signedReceipt = check;
    }
    ASSERT_NE(signedReceipt, nullptr);
    QCheckBox* reuse = nullptr;
    for (QCheckBox* check : m_host->findChildren<QCheckBox*>()) {
        if (check->text() == QStringLiteral("引用数据(&H)"))
            reuse = check;
    }
    ASSERT_NE(reuse, nullptr);
    // Selects the first line below the fixed rows and presses the key on the grid body.
    const auto pressOnFirstLine = [grid](Qt::Key key) {
        grid->SetRow(grid->Grid().FixedRows());
        QTest::keyClick(grid->Body(), key);
    };
    const struct {
        const char* name;
        std::function<void()> edit;
        const char* stored;  // storedNote after saving
    } cases[] = {
        {"goods cell", [grid] { grid->Grid().setData(grid->Grid().index(1, 2), QStringLiteral("7"), Qt::EditRole); }, "1:布匹:7;|0|0|"},
        {"line added", [&] { pressOnFirstLine(Qt::Key_Insert); }, "2:布匹:2;|0|0|"},
        {"line removed", [&] { pressOnFirstLine(Qt::Key_Delete); }, "|0|0|"},
        // Typed as keys; the same amount in 现金 keeps the payment split even, so nothing else asks.
        {"fee typed", [this] { QTest::keyClicks(box(16)->Editor(), QStringLiteral("5")); QTest::keyClicks(box(23)->Editor(), QStringLiteral("5")); }, "1:布匹:2;|0|5|"},
        {"备注 typed", [this] { QTest::keyClicks(box(37)->Editor(), QStringLiteral("A-1")); }, "1:布匹:2;|0|0|A-1"},
        // Last: a new note keeps the ticks of the check boxes.
        {"check box", [signedReceipt] { signedReceipt->click(); }, "1:布匹:2;|1|0|"},
    };
    const QString original = QStringLiteral("1:布匹:2;|0|0|");
    for (const auto& c : cases) {
        // Unticked so the new note starts empty instead of copying the previous note.
        reuse->setChecked(false);  // each case starts from the same note, not from the one before
        command(QStringLiteral("新增"));
        box(0)->SetText(QStringLiteral("华联商贸"));
        grid->Grid().setData(grid->Grid().index(1, 1), QStringLiteral("布匹"), Qt::EditRole);
        grid->Grid().setData(grid->Grid().index(1, 2), QStringLiteral("2"), Qt::EditRole);
        command(QStringLiteral("保存"));
        const QString number = box(21)->Text();
        ASSERT_EQ(storedNote(number), original) << c.name;

        // No runs first and leaves the stored note as it was, so the Yes pass starts from the same
        // stored note.
        for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
            // Entering edit mode alone must not mark the note as changed.
            command(QStringLiteral("修改"));
            EXPECT_FALSE(m_host->IsDirty()) << c.name;
            c.edit();
            EXPECT_TRUE(m_host->IsDirty()) << c.name;
            m_dialogs.Clear();
            m_dialogs.Answer(answer);
            // Moving to the next note is what asks; exactly one question is expected for every
            // kind of edit.
            command(QStringLiteral("下张"));
            ASSERT_EQ(m_dialogs.Requests().size(), 1) << c.name;
            EXPECT_EQ(m_dialogs.Requests().first().text, QStringLiteral("当前单据已修改，是否保存？")) << c.name;
            EXPECT_EQ(storedNote(number), answer == DialogAnswer::No ? original : QString::fromUtf8(c.stored)) << c.name;
            // Either answer leaves the form unchanged in the host's view.
            EXPECT_FALSE(m_host->IsDirty()) << c.name;
        }
    }
}

// The shipper boxes from the picker: chosen by keys in the list, or found from a typed telephone.
TEST_P(InstalledNoteFormTest, TheShipperPickerFillsTheShipperBoxes)
{
    const auto& shippers = kShippers;
    addShippers();
    if (HasFatalFailure())
        return;
    int shown = 0;
    // The returned runner is put back at the end, so later tests see the picker's usual dialog.
    const PickerHost::DialogRunner previous = PickerHost::InstallDialogRunner([&shown](QDialog& dialog) {
        ++shown;
        FlexGrid* list = dialog.findChild<FlexGrid*>(QStringLiteral("Vs"));
        if (!list)
            return int(QDialog::Rejected);
        // Room for the list: the dialog opens at the picker's designed size at least.
        EXPECT_GE(dialog.width(), 500);
        EXPECT_GE(dialog.height(), 300);
        // Picks shipper B.
        return PickSecondShipper(dialog);
    });
    // Boxes 0, 3, 8 and 6 follow the order of a kShippers entry.
    const auto shipperBoxes = [this] { return QStringList{box(0)->Text(), box(3)->Text(), box(8)->Text(), box(6)->Text()}; };

    command(QStringLiteral("新增"));
    // Help on the shipper box opens the picker once and fills all four boxes from B.
    box(0)->RequestHelp();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shipperBoxes(), shippers[1]);
    box(4)->SetText(QStringLiteral("北京"));
    box(22)->SetText(QStringLiteral("上海"));
    command(QStringLiteral("保存"));
    const QString number = m_test->db().Quote(box(21)->Text());
    // Joins the four stored columns so they can be compared with the entry in one step.
    EXPECT_EQ(value(QStringLiteral("select fromName || '|' || fromAddr || '|' || fromPhone || '|' || fromLxr from cnote "
                                   "where progid=650001 and cnoteNumber=") + number).toString(),
              shippers[1].join(u'|'));

    command(QStringLiteral("新增"));
    // A typed telephone is resolved by Validate, which fills the boxes from shipper C.
    box(0)->SetText(QStringLiteral("0571-3"));
    EXPECT_TRUE(box(0)->Validate());
    EXPECT_EQ(shipperBoxes(), shippers[2]);
    PickerHost::InstallDialogRunner(previous);
}

// Box 1 of the receivables list is the shipper picker's box: help picks a shipper and typed text
// is checked by the picker; the box then shows the shipper's name with state 101. A cancelled
// list and a shipper the picker does not know keep the text as it was typed.
TEST_P(InstalledNoteFormTest, TheShipperBoxOfTheReceivablesListUsesTheShipperPicker)
{
    addShippers();
    if (HasFatalFailure())
        return;
    // The receivables list is created by identifier and started for program 650003.
    std::unique_ptr<QObject> object = m_components.CreateObject(QStringLiteral("CNOTE.RPT_YSKQD"));
    auto* report = qobject_cast<ReportComponent*>(object.get());
    ASSERT_NE(report, nullptr) << m_components.LastError().Message.toStdString();
    ASSERT_TRUE(report->Init(&m_system, 650003));
    kvTxt_S* shipper = nullptr;
    for (kvTxt_S* b : report->findChildren<kvTxt_S*>()) {
        if (b->Index() == 1)
            shipper = b;
    }
    ASSERT_NE(shipper, nullptr);
    bool choose = true;
    // choose switches the runner between picking the second row and rejecting the list.
    const PickerHost::DialogRunner previous = PickerHost::InstallDialogRunner([&choose](QDialog& dialog) {
        return choose ? PickSecondShipper(dialog) : int(QDialog::Rejected);
    });

    const struct {
        const char* name;
        bool help;  // help, else a typed text checked
        bool choose;
        QString typed;
        QString shown;
        int state;
    } cases[] = {
        {"picked", true, true, QString(), kShippers[1].at(0), 101},
        {"cancelled", true, false, QStringLiteral("自填"), QStringLiteral("自填"), 0},
        {"telephone", false, true, QStringLiteral("0571-3"), kShippers[2].at(0), 101},
        {"name start", false, true, QStringLiteral("A 甲"), kShippers[0].at(0), 101},
        {"unknown", false, true, QStringLiteral("无名'氏"), QStringLiteral("无名'氏"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and state are reset each case, so a 101 from the previous case cannot carry over.
        shipper->SetText(c.typed);
        shipper->SetState(0);
        choose = c.choose;
        if (c.help)
            shipper->RequestHelp();
        else
            EXPECT_TRUE(shipper->Validate());
        EXPECT_EQ(shipper->Text(), c.shown);
        EXPECT_EQ(shipper->State(), c.state);
    }
    PickerHost::InstallDialogRunner(previous);
    // The report is cleared before its object is destroyed at the end of scope.
    report->Clear();
}

TEST_P(InstalledNoteFormTest, TheWorkbenchOpensTheNoteFormInATab)
{
    // The workbench's temporary files go under the test's own folder.
    m_system.AppInfo().TemporaryPath = m_test->folder() + QStringLiteral("/temp");
    clsConfig config;
    HostContext context;
    context.system = &m_system;
    context.config = &config;
    context.createHost = [this](const QString& type) -> EmbeddedHost* {
        std::unique_ptr<QObject> object = m_components.CreateObject(type);
        auto* host = qobject_cast<EmbeddedHost*>(object.get());
        // Ownership is released only for a real host, which the workbench then keeps; any other
        // object is deleted here and nullptr is returned.
        if (host)
            object.release();
        return host;
    };
    frmMain workbench(context);
    workbench.resize(1366, 768);
    workbench.Load();  // chooses the first button: 托运单
    EmbeddedHost* host = workbench.Area()->CurrentHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->objectName(), QStringLiteral("edit1"));
    // The note form is fully loaded into the tab, with all 38 of its entry boxes.
    EXPECT_EQ(host->findChildren<kvTxt_S*>().size(), 38);  // the note form's boxes
    // Opening the tab raises no dialog.
    EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    // The hosts are cleared while the workbench still exists.
    workbench.ClearHosts();
}

// Every note-form test runs on both SQLite and Postgres.
INSTANTIATE_TEST_SUITE_P(Engines, InstalledNoteFormTest, ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

}  // namespace
