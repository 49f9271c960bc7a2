#include "HostFixture.h"
#include "hosts/AlertHost.h"
#include "hosts/AlertListModel.h"
#include "hosts/AlertSections.h"
#include "hosts/ChangeHistoryModel.h"
#include "hosts/ChangeHistoryView.h"
#include "hosts/HostToolBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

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

    // An empty date stands for a note without one; journey is the note's state.
    void addNote(int id, const QString& number, const QString& date, const QString& mark, int program = kNotes,
                 const QString& journey = QStringLiteral("开单"))
    {
        run(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, startway, endway, fromName, toName, journey) "
                           "values (%1, %2, '%3', %4, '%5', '上海', '广州', '甲公司', '乙公司', '%6')")
                .arg(id)
                .arg(program)
                .arg(mark, date.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + date + QLatin1Char('\''), number, journey));
    }

    static constexpr int kNotes = 650001;
    inline static const QString kUnaudited = QStringLiteral("未审核");
    inline static const QString kToDispatch = QStringLiteral("今日待发车");

    // Column c of the notes of a section, in the order shown.
    static QStringList sectionColumn(const AlertHost& host, const QString& caption, int c = 0)
    {
        QStringList texts;
        for (const AlertListModel::SectionRows& section : host.List()->Sections()) {
            if (section.caption != caption)
                continue;
            for (int r = section.heading + 1; r <= section.heading + section.rows; ++r)
                texts.append(host.List()->index(r, c).data().toString());
        }
        return texts;
    }

    // The count of a section; 0 when it is not listed.
    static int sectionCount(const AlertHost& host, const QString& caption)
    {
        for (const AlertListModel::SectionRows& section : host.List()->Sections()) {
            if (section.caption == caption)
                return section.count;
        }
        return 0;
    }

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
    addNote(4, "D-4", "2024-04-29", "02", kNotes, QStringLiteral("已发车"));
    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    const QTableView* table = host.Table();
    // Headings span the table and head their notes.
    EXPECT_EQ(column(table, 0), QStringList({"今日待发车：3 张", "C-3", "A-1", "B-2", "未审核：2 张", "A-1", "B-2"}));
    EXPECT_EQ(table->columnSpan(0, 0), table->model()->columnCount());
    EXPECT_EQ(table->columnSpan(1, 0), 1);
    EXPECT_EQ(host.Count()->text(), QStringLiteral("今日工作：5 项"));
    EXPECT_EQ(sectionColumn(host, kUnaudited, 1), QStringList({"2024-05-01", "2024-05-02"}));
    EXPECT_EQ(sectionColumn(host, kUnaudited, 4), QStringList({"甲公司", "甲公司"}));
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);

    run("update cnote set smark='02' where cnoteID=2");
    EXPECT_TRUE(host.Run(HostCommand::Refresh));
    EXPECT_EQ(sectionColumn(host, kUnaudited), QStringList({"B-2"}));
    EXPECT_EQ(table->columnSpan(4, 0), table->model()->columnCount());

    host.Clear();
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_FALSE(host.Run(HostCommand::Refresh));
}

// The export holds every note of every section, also those beyond the rows the list shows.
TEST_F(AlertHostTest, ExportWritesTheWholeList)
{
    const int notes = AlertListModel::kPageSize + 50;
    for (int id = 1; id <= notes; ++id)
        addNote(id, QStringLiteral("N%1").arg(id, 4, 10, QLatin1Char('0')), QStringLiteral("2024-05-01"), QStringLiteral("01"));
    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    ASSERT_LT(host.List()->Sections().value(0).rows, notes);
    QTemporaryDir out;
    const QString file = QDir(out.path()).filePath(QStringLiteral("alerts.csv"));
    m_dialogs.AnswerFile(file);
    ASSERT_TRUE(host.Run(HostCommand::Export));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // header, each of the two sections (to dispatch, unaudited) with its heading and its notes,
    // the empty rest after the last line break
    ASSERT_EQ(lines.size(), 2 * (notes + 1) + 2);
    EXPECT_EQ(lines[0], QByteArray("\xEF\xBB\xBF运单号,托运日期,发站,到站,托运人,收货人,状态"));
    for (int heading : {1, notes + 2}) {
        SCOPED_TRACE(heading);
        EXPECT_TRUE(lines[heading].startsWith((heading == 1 ? kToDispatch : kUnaudited).toUtf8() + "：250 张"));
        EXPECT_TRUE(lines[heading + 1].startsWith("N0001,2024-05-01,上海,广州,甲公司,乙公司,"));
        EXPECT_TRUE(lines[heading + notes].startsWith("N0250,"));
    }
}

// A section shows its first rows in the list's order (undated notes first, then by date and
// entry order, across notes that share a date), and counts all of its notes.
TEST_F(AlertHostTest, ASectionShowsItsFirstRowsInOrderAndCountsAll)
{
    const int page = AlertListModel::kPageSize;
    QStringList undated;
    for (int id = 1; id <= 3; ++id) {
        addNote(5000 + id, QStringLiteral("N-%1").arg(id), QString(), "01");
        undated << QStringLiteral("N-%1").arg(id);
    }
    // 2.5 pages, dates running backwards against the ids, ten notes per date; signed notes
    // already audited between them belong to no section.
    const int dated = page * 5 / 2;
    QMap<QString, QStringList> byDate;
    for (int i = 0; i < dated; ++i) {
        const QString date = QDate(2024, 1, 1).addDays(dated / 10 - i / 10).toString(Qt::ISODate);
        addNote(i + 1, QStringLiteral("D-%1").arg(i + 1), date, "01");
        byDate[date] << QStringLiteral("D-%1").arg(i + 1);
        if (i % 7 == 0)
            addNote(10000 + i, QStringLiteral("X-%1").arg(i), date, "02", kNotes, QStringLiteral("已签收"));
    }
    QStringList inDateOrder;
    for (const QStringList& numbers : std::as_const(byDate))
        inDateOrder << numbers;

    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    EXPECT_EQ(sectionCount(host, kUnaudited), dated + 3);
    EXPECT_EQ(sectionColumn(host, kUnaudited), (undated + inDateOrder).mid(0, page));
    // Undated notes are not to be dispatched today.
    EXPECT_EQ(sectionCount(host, kToDispatch), dated);
    EXPECT_EQ(sectionColumn(host, kToDispatch), inDateOrder.mid(0, page));
    EXPECT_EQ(host.List()->Total(), 2 * dated + 3);
    EXPECT_EQ(host.Count()->text(), QStringLiteral("今日工作：%1 项").arg(2 * dated + 3));
}

// A section's count stops past kCountLimit notes, shown as "以上".
TEST_F(AlertHostTest, ASectionsCountStopsAtItsLimit)
{
    const int over = AlertListModel::kCountLimit + 1;
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                       "insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, journey) "
                       "select i, %2, '01', '2024-05-01', 'N' || i, '已签收' from n")
            .arg(over)
            .arg(kNotes));
    AlertHost host;
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    ASSERT_EQ(host.List()->Sections().size(), 1);
    const AlertListModel::SectionRows& unaudited = host.List()->Sections()[0];
    EXPECT_EQ(unaudited.count, AlertListModel::kCountLimit);
    EXPECT_TRUE(unaudited.more);
    EXPECT_EQ(unaudited.rows, AlertListModel::kPageSize);
    EXPECT_EQ(host.List()->index(0, 0).data().toString(), QStringLiteral("未审核：%1 张以上").arg(AlertListModel::kCountLimit));
}

// Every statement of the list reads an index: the programs one step per program, each section's
// count and rows the index of its state, in the list's order; none reads the whole table.
TEST_F(AlertHostTest, TheListIsReadThroughItsIndexes)
{
    const auto plan = [this](const BoundSql& query) {
        DbRecordset rs = db().Execute(QStringLiteral("explain query plan ") + query.Text, query.Values).Recordset();
        EXPECT_TRUE(db().LastError().IsEmpty()) << db().TakeError().Message.toStdString();
        QString steps;
        for (; !rs.Eof(); rs.MoveNext())
            steps += rs.Field(QStringLiteral("detail")).toString() + QLatin1Char(';');
        return steps;
    };
    const QRegularExpression fullScan(QStringLiteral("SCAN cnote\\b"));
    const QString programs = plan(AlertListModel::ProgramsQuery());
    EXPECT_TRUE(programs.contains(QStringLiteral("INDEX ix_cnote_prog_id"))) << programs.toStdString();
    EXPECT_FALSE(programs.contains(fullScan)) << programs.toStdString();

    const QMap<QString, QString> indexes{
        {QStringLiteral("今日待发车"), QStringLiteral("ix_cnote_journey_prog")},
        {QStringLiteral("发车超过3天未到达"), QStringLiteral("ix_cnote_journey_prog")},
        {QStringLiteral("已到达未签收"), QStringLiteral("ix_cnote_journey_prog")},
        {QStringLiteral("回单超过7天未回"), QStringLiteral("ix_cnote_receipt_prog")},
        {QStringLiteral("代收货款已收未汇回"), QStringLiteral("ix_cnote_money_prog")},
        {QStringLiteral("代收货款已汇回未付"), QStringLiteral("ix_cnote_money_prog")},
        {QStringLiteral("未审核"), QStringLiteral("ix_cnote_alert_prog")},
    };
    const QList<AlertSections::Section> sections = AlertSections::Today(db(), QDate(2026, 3, 15));
    ASSERT_EQ(sections.size(), indexes.size());
    for (const AlertSections::Section& section : sections) {
        const QList<BoundSql> queries = AlertListModel::Queries(section.condition, {kNotes, 650007});
        for (int q = 0; q < queries.size(); ++q) {
            SCOPED_TRACE(section.caption.toStdString() + " #" + std::to_string(q));
            const QString steps = plan(queries[q]);
            EXPECT_TRUE(steps.contains(QStringLiteral("INDEX ") + indexes.value(section.caption))) << steps.toStdString();
            EXPECT_FALSE(steps.contains(fullScan)) << steps.toStdString();
            if (q == 2)  // the dated rows come in the index's order (the undated are few)
                EXPECT_FALSE(steps.contains(QStringLiteral("TEMP B-TREE"))) << steps.toStdString();
        }
    }
}

// A note row opens its note (Enter or double-click raise detaile with its program and id); a
// heading opens nothing.
TEST_F(AlertHostTest, ANoteRowOpensItsNote)
{
    addNote(7, "A-1", "2024-05-01", "02");
    AlertHost host;
    watch(host);
    ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
    host.show();
    const struct {
        int row;
        QList<RecordedEvent> events;
    } cases[] = {
        {0, {}},
        {1, {{"detaile", {kNotes, qint64(7)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        host.Table()->setCurrentIndex(host.List()->index(c.row, 0));
        QTest::keyClick(host.Table(), Qt::Key_Return);
        EXPECT_EQ(takeEvents(), c.events);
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
    host.Table()->setCurrentIndex(host.List()->index(2, 0));
    ASSERT_EQ(host.List()->index(2, 0).data().toString(), "B-2");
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

// The command needs a current note row (not a heading) and the right to open the note's program;
// run without that right it is refused.
TEST_F(AlertHostTest, HistoryNeedsACurrentNoteAndTheRightToOpenItsProgram)
{
    addNote(1, "A-1", "2024-05-01", "01");
    const struct {
        const char* name;
        int row;            // the current row; -1 none
        QList<int> rights;  // of u02 on 650001
        bool enabled;
    } cases[] = {
        {"no current row", -1, {1}, false},
        {"a heading", 0, {1}, false},
        {"a note row, may open the note form", 1, {1}, true},
        // The list shows no note of a program the operator may not open: no row to choose.
        {"may only print notes", 1, {7}, false},
    };
    m_system.AppInfo().UserID = QStringLiteral("u02");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from xt_rights where userid='u02'"));
        for (int right : c.rights)
            grant(QStringLiteral("u02"), 650001, right);
        AlertHost host;
        ASSERT_TRUE(host.Py_Init(&m_system, nullptr, 0, {}));
        if (c.row >= 0)
            host.Table()->setCurrentIndex(host.List()->index(c.row, 0));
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
        EXPECT_EQ(sectionColumn(host, kUnaudited), c.listed);
        EXPECT_EQ(sectionCount(host, kUnaudited), c.listed.size());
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
    EXPECT_FALSE(host.LastError().IsEmpty());
    const QList<RecordedEvent> events = takeEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, "errmessage");
    EXPECT_EQ(events[0].values.value(1), 1);
}

}  // namespace
