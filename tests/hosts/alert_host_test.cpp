#include "HostFixture.h"
#include "hosts/AlertHost.h"
#include "hosts/AlertListModel.h"
#include "hosts/ChangeHistoryModel.h"
#include "hosts/ChangeHistoryView.h"
#include "hosts/HostToolBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

namespace {

class AlertHostTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // u01 may open and export the notes of the note program.
        grant(QStringLiteral("u01"), kNotes, 1);
        grant(QStringLiteral("u01"), kNotes, 8);
    }

    // An empty date stands for a note without one.
    void addNote(int id, const QString& number, const QString& date, const QString& mark, int program = kNotes)
    {
        run(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, startway, endway, fromName, toName) "
                           "values (%1, %2, '%3', %4, '%5', '上海', '广州', '甲公司', '乙公司')")
                .arg(id)
                .arg(program)
                .arg(mark, date.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + date + QLatin1Char('\''), number));
    }

    static constexpr int kNotes = 650001;

    QStringList column(const QTableView* table, int c)
    {
        QStringList texts;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            texts.append(table->model()->index(r, c).data().toString());
        return texts;
    }
};

TEST_F(AlertHostTest, ListsTheNotesNotYetAuditedReadOnly)
{
    addNote(1, "B-2", "2024-05-02", "01");
    addNote(2, "A-1", "2024-05-01", "01");
    addNote(3, "C-3", "2024-04-30", "02");
    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    const QTableView* table = host.Table();
    EXPECT_EQ(host.Count()->text(), QStringLiteral("未审核托运单：2 张"));
    EXPECT_EQ(column(table, 0), QStringList({"A-1", "B-2"}));
    EXPECT_EQ(column(table, 1), QStringList({"2024-05-01", "2024-05-02"}));
    EXPECT_EQ(column(table, 4), QStringList({"甲公司", "甲公司"}));
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);

    run("update cnote set smark='02' where cnoteID=2");
    EXPECT_TRUE(host.Run(HostCommand::Refresh));
    EXPECT_EQ(column(table, 0), QStringList({"B-2"}));

    host.Clear();
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_FALSE(host.Run(HostCommand::Refresh));
}

// The export holds every note of the list, also those of pages the view has not read yet.
TEST_F(AlertHostTest, ExportWritesTheWholeList)
{
    const int notes = AlertListModel::kPageSize + 50;
    for (int id = 1; id <= notes; ++id)
        addNote(id, QStringLiteral("N%1").arg(id, 4, 10, QLatin1Char('0')), QStringLiteral("2024-05-01"), QStringLiteral("01"));
    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    ASSERT_LT(host.List()->rowCount(), notes);
    QTemporaryDir out;
    const QString file = QDir(out.path()).filePath(QStringLiteral("alerts.csv"));
    m_dialogs.AnswerFile(file);
    ASSERT_TRUE(host.Run(HostCommand::Export));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), notes + 2);  // header, notes, the empty rest after the last line break
    EXPECT_EQ(lines[0], QByteArray("\xEF\xBB\xBF运单号,托运日期,发站,到站,托运人,收货人,状态"));
    EXPECT_TRUE(lines[1].startsWith("N0001,2024-05-01,上海,广州,甲公司,乙公司,"));
    EXPECT_TRUE(lines[notes].startsWith("N0250,"));
}

// Pages follow each other without gaps or repeats: undated notes first, then by date and entry
// order, also across notes that share a date at a page boundary.
TEST_F(AlertHostTest, TheListIsReadAPageAtATimeInItsOrder)
{
    const int page = AlertListModel::kPageSize;
    QStringList expected;
    for (int id = 1; id <= 3; ++id) {
        addNote(5000 + id, QStringLiteral("N-%1").arg(id), QString(), "01");
        expected << QStringLiteral("N-%1").arg(id);
    }
    // 2.5 pages, dates running backwards against the ids, ten notes per date.
    const int dated = page * 5 / 2;
    QMap<QString, QStringList> byDate;
    for (int i = 0; i < dated; ++i) {
        const QString date = QDate(2024, 1, 1).addDays(dated / 10 - i / 10).toString(Qt::ISODate);
        addNote(i + 1, QStringLiteral("D-%1").arg(i + 1), date, "01");
        byDate[date] << QStringLiteral("D-%1").arg(i + 1);
        if (i % 7 == 0)
            addNote(10000 + i, QStringLiteral("X-%1").arg(i), date, "02");
    }
    for (const QStringList& numbers : std::as_const(byDate))
        expected << numbers;

    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    AlertListModel* list = host.List();
    EXPECT_EQ(list->Total(), dated + 3);
    EXPECT_EQ(host.Count()->text(), QStringLiteral("未审核托运单：%1 张").arg(dated + 3));
    EXPECT_EQ(list->rowCount(), page);
    int fetches = 0;
    while (list->canFetchMore()) {
        list->fetchMore();
        ++fetches;
    }
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(column(host.Table(), 0), expected);

    // The view asks for the next page when the operator scrolls to the end.
    ASSERT_TRUE(host.Run(HostCommand::Refresh));
    host.resize(600, 400);
    host.show();
    host.Table()->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(list->rowCount(), page);
}

// The count and every page read the index of the list, not the whole table nor the index of the
// notes' program.
TEST_F(AlertHostTest, TheListIsReadThroughItsIndex)
{
    const QString queries[] = {
        QStringLiteral("select count(*) from cnote where smark='01' and progid+0 in (650001)"),
        QStringLiteral("select cnoteNumber from cnote where smark='01' and progid+0 in (650001) and cnoteDate is not null and "
                       "(cnoteDate>'2024-01-01' or (cnoteDate='2024-01-01' and cnoteID>5)) order by cnoteDate, cnoteID limit 200"),
    };
    for (const QString& sql : queries) {
        QSqlQuery plan(QSqlDatabase::database(db().ConnectionName()));
        ASSERT_TRUE(plan.exec(QStringLiteral("explain query plan ") + sql)) << plan.lastError().text().toStdString();
        QString steps;
        while (plan.next())
            steps += plan.value(3).toString() + QLatin1Char(';');
        EXPECT_TRUE(steps.contains(QStringLiteral("ix_cnote_alert"))) << steps.toStdString();
        EXPECT_FALSE(steps.contains(QStringLiteral("TEMP B-TREE"))) << steps.toStdString();
    }
}

// 修改记录 on a row shows the log of that row's note (program 650001 and its id), newest first.
TEST_F(AlertHostTest, HistoryShowsTheChangeLogOfTheCurrentNoteNewestFirst)
{
    addNote(1, "A-1", "2024-05-01", "01");
    addNote(2, "B-2", "2024-05-02", "01");
    const ChangeAuthor who{QStringLiteral("u01"), QStringLiteral("张三"), QStringLiteral("前台")};
    const QDateTime monday(QDate(2024, 5, 6), QTime(9, 0));
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kNew, 650001, 2, "B-2", {{"运费", "", "100"}}}, monday));
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kChange, 650001, 2, "B-2", {{"运费", "100", "120"}, {"到站", "广州", "深圳"}}},
                                 monday.addSecs(60)));
    ASSERT_TRUE(ChangeLog::Write(db(), who, {ChangeLog::kChange, 650001, 1, "A-1", {{"运费", "1", "2"}}}, monday.addSecs(120)));

    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    QAction* history = host.ToolBar()->Action(HostCommand::History);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->shortcut(), QKeySequence(Qt::Key_F8));
    host.Table()->setCurrentIndex(host.List()->index(1, 0));
    ASSERT_EQ(host.List()->index(1, 0).data().toString(), "B-2");
    ASSERT_TRUE(history->isEnabled());
    history->trigger();

    ASSERT_NE(host.HistoryView(), nullptr);
    EXPECT_TRUE(host.HistoryView()->isVisible());
    EXPECT_EQ(host.HistoryView()->Summary(), "共2条记录");
    const ChangeHistoryModel& model = host.HistoryView()->Model();
    QList<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int col : {0, 3, 4, 5, 6})
            cells << model.index(r, col).data().toString();
        rows << cells;
    }
    EXPECT_EQ(rows, QList<QStringList>({{"2024-05-06 09:01:00", "修改", "运费", "100", "120"},
                                        {"2024-05-06 09:01:00", "修改", "到站", "广州", "深圳"},
                                        {"2024-05-06 09:00:00", "新增", "运费", "", "100"}}));
}

// The command needs a current row and the right to open the note's program; run without that
// right it is refused.
TEST_F(AlertHostTest, HistoryNeedsACurrentNoteAndTheRightToOpenItsProgram)
{
    addNote(1, "A-1", "2024-05-01", "01");
    const struct {
        const char* name;
        bool rowChosen;
        QList<int> rights;  // of u02 on 650001
        bool enabled;
    } cases[] = {
        {"no current row", false, {1}, false},
        {"a row, may open the note form", true, {1}, true},
        // The list shows no note of a program the operator may not open: no row to choose.
        {"may only print notes", true, {7}, false},
    };
    m_system.AppInfo().UserID = QStringLiteral("u02");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        for (int right : c.rights)
            grant(QStringLiteral("u02"), 650001, right);
        AlertHost host;
        ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
        if (c.rowChosen)
            host.Table()->setCurrentIndex(host.List()->index(0, 0));
        EXPECT_EQ(host.ToolBar()->Action(HostCommand::History)->isEnabled(), c.enabled);
        m_dialogs.Clear();
        EXPECT_EQ(host.Run(HostCommand::History), c.enabled);
        EXPECT_EQ(host.HistoryView() != nullptr, c.enabled);
        if (host.HistoryView())
            EXPECT_EQ(host.HistoryView()->Summary(), "没有修改记录");
        EXPECT_TRUE(m_dialogs.Requests().isEmpty());
    }
}

// The list holds only the notes of programs the operator may open; export needs the export right
// on the program of every note listed, else it is disabled, refused and writes nothing.
TEST_F(AlertHostTest, ListAndExportFollowTheRightsOnTheNotesPrograms)
{
    constexpr int kOther = 650007;  // a second note program
    addNote(1, "A-1", "2024-05-01", "01");
    addNote(2, "B-2", "2024-05-02", "01");
    addNote(3, "Z-3", "2024-05-03", "01", kOther);
    const struct {
        const char* name;
        QMap<int, QList<int>> rights;  // of u02, by program
        QStringList listed;
        bool exports;
    } cases[] = {
        {"no right", {}, {}, false},
        {"open notes only", {{kNotes, {1}}}, {"A-1", "B-2"}, false},
        {"export without open", {{kNotes, {8}}}, {}, false},
        {"open and export notes", {{kNotes, {1, 8}}}, {"A-1", "B-2"}, true},
        {"open both, export one", {{kNotes, {1, 8}}, {kOther, {1}}}, {"A-1", "B-2", "Z-3"}, false},
        {"open and export both", {{kNotes, {1, 8}}, {kOther, {1, 8}}}, {"A-1", "B-2", "Z-3"}, true},
    };
    m_system.AppInfo().UserID = QStringLiteral("u02");
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        for (auto it = c.rights.cbegin(); it != c.rights.cend(); ++it) {
            for (int right : it.value())
                grant(QStringLiteral("u02"), it.key(), right);
        }
        AlertHost host;
        ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
        EXPECT_EQ(column(host.Table(), 0), c.listed);
        EXPECT_EQ(host.Count()->text(), QStringLiteral("未审核托运单：%1 张").arg(c.listed.size()));
        EXPECT_EQ(host.ToolBar()->Action(HostCommand::Export)->isEnabled(), c.exports);

        const QString file = QDir(out.path()).filePath(QString::fromUtf8(c.name) + QStringLiteral(".csv"));
        m_dialogs.Clear();
        m_dialogs.AnswerFile(file);
        EXPECT_EQ(host.Run(HostCommand::Export), c.exports);
        EXPECT_EQ(QFile::exists(file), c.exports);
        if (!c.exports) {
            ASSERT_EQ(m_dialogs.Requests().size(), 1);
            EXPECT_EQ(m_dialogs.Requests()[0].text, QStringLiteral("当前操作没有权限！"));
        }
    }
}

TEST_F(AlertHostTest, AnUnreadableListMakesPyInitFalse)
{
    run("drop table cnote");
    AlertHost host;
    watch(host);
    EXPECT_FALSE(host.Py_Init(&m_system, nullptr, 0, {}));
    EXPECT_FALSE(host.LastError().isEmpty());
    const QList<RecordedEvent> events = takeEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, "errmessage");
    EXPECT_EQ(events[0].values.value(1), 1);
}

}  // namespace
