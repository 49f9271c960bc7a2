/*
 * Builds the shared fixture for the note report tests. SetUp fills the cnote and cnoteMx tables
 * through bound inserts and points the application path at a temporary directory, so layout files
 * written by writeLayout land where the reports read them. Tests get reports either from a
 * ReportFactory, which can be stored in case tables, or from open<Report>, which also initialises
 * them with kNoteProgram. After a refresh, VisibleCsv flattens the shown grid to text and
 * GoldenCsv loads the expected text to compare with it.
 */
#pragma once

#include "modules/reports/framework/NoteReport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/settings/SettingsFile.h"
#include "tests/support/GuiApplication.h"
#include "tests/system/OfficeFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using ReportFactory = std::function<std::unique_ptr<NoteReport>()>;

// Makes a new report of that class (after the application exists).
template <typename Report>
ReportFactory factory()
{
    // The lambda captures nothing, so one factory can be called once per case to get a fresh
    // report. Report must derive from NoteReport for the pointer conversion to compile.
    return [] {
        GuiApplication();
        return std::unique_ptr<NoteReport>(new Report);
    };
}

// Reports are initialised with kNoteProgram, and only note 4 is stored under kOtherProgram. A
// DocumentKey pairs a program with a note id.
inline constexpr int kNoteProgram = 650001;
inline constexpr int kOtherProgram = 650009;

// A dozen notes around the operation date 2026-03-15: two destinations, notes without goods
// lines (one of them of another program), 回单 0 / 1 / null, a shipper with a quote, notes on the
// edges of a date range.
class ReportTest : public OfficeTest {
protected:
    // One cnote row. receipt is a QVariant so that a default-constructed value binds as SQL null,
    // as note 3 uses.
    struct Note {
        int id;
        int program;
        const char* number;
        const char* date;
        const char* fromName;
        const char* startway;
        const char* endway;
        double freight;
        double owed;
        QVariant receipt;  // signhd
    };

    void SetUp() override
    {
        OfficeTest::SetUp();
        m_system.AppInfo().UserName = QStringLiteral("admin");
        // The base SetUp runs first. The operation date set here is the default for empty date
        // boxes, and six notes fall on it: 1, 2, 3, 4, 9 and 11.
        m_system.AppInfo().OperationDate = QDate(2026, 3, 15);
        // Pointing the application path at the temporary directory makes StandardLayouts::Write
        // and layoutFile both work inside it, so nothing outlives the test.
        m_system.AppInfo().AppPath = m_appDir.path();
        const Note notes[] = {
            {1, kNoteProgram, "A001", "2026-03-15", "华联商贸", "北京", "上海", 100.1, 0, 1},
            {2, kNoteProgram, "A002", "2026-03-15", "O'Brien 贸易", "北京", "上海", 80, 80, 0},
            {3, kNoteProgram, "A003", "2026-03-15", "华联商贸", "天津", "广州", 35.5, 0, QVariant()},
            {4, kOtherProgram, "A004", "2026-03-15", "远东物流", "北京", "广州", 60, 60, 1},
            {5, kNoteProgram, "A005", "2026-03-14", "华联商贸", "北京", "广州", 12, 0, 1},
            {6, kNoteProgram, "A006", "2026-03-01", "O'Brien 贸易", "北京", "上海", 7.3, 7.3, 0},
            {7, kNoteProgram, "A007", "2026-02-28", "华联商贸", "北京", "上海", 9, 0, 1},
            {8, kNoteProgram, "A008", "2026-03-16", "华联商贸", "北京", "上海", 11, 0, 1},
            {9, kNoteProgram, "A009", "2026-03-15", "华联商贸", "北京", "广州", 0.1, 0.2, 1},
            {10, kNoteProgram, "A010", "2026-03-31", "远东物流", "天津", "上海", 1734.13, 0, 0},
            {11, kNoteProgram, "A011", "2026-03-15", "远东物流", "北京", "上海", 0.2, 0.1, 1},
            {12, kNoteProgram, "A012", "2026-04-01", "远东物流", "北京", "上海", 5, 5, 1},
        };
        for (const Note& note : notes)
            addNote(note);
        // Goods lines are keyed by note number, not by id. Notes 2, 4, 7, 8, 10 and 12 get none.
        addGoods("A001", 1, "布匹", 3, "箱", 10.5, 0.2);
        addGoods("A001", 2, "机械", 1, "木箱", 20.25, 0.35);
        // Stored out of line order: shown in line order.
        addGoods("A003", 2, "茶具", 2, "盒", 0.2, 0.2);
        addGoods("A003", 1, "茶叶", 5, "袋", 0.1, 0.1);
        addGoods("A005", 1, "瓷器", 4, "纸箱", 8, 0.5);
        addGoods("A006", 1, "纸张", 10, "捆", 100, 1);
        addGoods("A009", 1, "电器", 2, "纸箱", 1734.13, 0.3);
        addGoods("A011", 1, "衣服", 6, "包", 12.5, 0.6);
    }

    // For note 2 (freight 80, owed 80) the columns come out as yuanfee 80, hejiyunfee 81, xianjin
    // 1 and quankuan 80. The date goes through db().DateValue so each engine gets its own date
    // form. The twelve values follow the twelve placeholders in order.
    void addNote(const Note& n)
    {
        // Subtotal, cash and collection follow from freight and owed so every money column differs.
        bound(QStringLiteral("insert into cnote (cnoteID, progid, smark, cnoteDate, cnoteNumber, fromName, startway, endway, "
                             "yuanfee, zhisongfee, hejiyunfee, xianjin, quankuan, tihuofukuan, huikou, signhd, consignMode, "
                             "toPhone, toAddr, toLxr) values (?, ?, '01', ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, 0.5, ?, '自提', "
                             "'138', '路1号', '张三')"),
              {n.id, n.program, db().DateValue(QDate::fromString(QString::fromLatin1(n.date), Qt::ISODate)),
               QString::fromUtf8(n.number), QString::fromUtf8(n.fromName), QString::fromUtf8(n.startway),
               QString::fromUtf8(n.endway), n.freight, n.freight + 1, n.freight + 1 - n.owed, n.owed, n.receipt});
    }

    void addGoods(const char* number, int row, const char* goods, int pieces, const char* packaging, double weight, double volume)
    {
        // row is stored as rowIndex and volume as bulkfactor.
        bound(QStringLiteral("insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, packaging, weight, bulkfactor) "
                             "values (?, ?, ?, ?, ?, ?, ?)"),
              {QString::fromUtf8(number), row, QString::fromUtf8(goods), pieces, QString::fromUtf8(packaging), weight, volume});
    }

    void bound(const QString& sql, const QVariantList& values)
    {
        // ASSERT_TRUE inside a void helper ends only this helper on failure and the calling test
        // goes on. The failure message carries the SQL and the database's error text.
        ASSERT_TRUE(db().Execute(sql, values).Run()) << sql.toStdString() << ": " << db().TakeError().Message.toStdString();
    }

    template <typename Report>
    std::unique_ptr<Report> open()
    {
        // The application is created before the widget is constructed. The result keeps its
        // concrete type, unlike openReport in the test file.
        GuiApplication();
        auto report = std::make_unique<Report>();
        report->Init(&m_system, kNoteProgram);
        return report;
    }

    QString layoutFile() const { return m_appDir.filePath(QStringLiteral("layout.txt")); }

    // A layout sorting and grouping by column group and totalling the columns totals.
    void writeLayout(int group, const QList<int>& totals)
    {
        // Each setting is keyed VsCol<n> under one section per option, with the value 1. For
        // example, group 2 with totals {4, 6} writes VsCol2 under VsIsSort and VsIsGroupOn, and
        // VsCol4 and VsCol6 under VsIsTotalOn. Flush writes the file before a report reads it.
        SettingsFile file;
        file.Open(layoutFile());
        file.WriteString(QStringLiteral("VsIsSort"), QStringLiteral("VsCol%1").arg(group), QStringLiteral("1"));
        file.WriteString(QStringLiteral("VsIsGroupOn"), QStringLiteral("VsCol%1").arg(group), QStringLiteral("1"));
        for (int col : totals)
            file.WriteString(QStringLiteral("VsIsTotalOn"), QStringLiteral("VsCol%1").arg(col), QStringLiteral("1"));
        file.Flush();
    }

    // The directory is removed with its contents when the fixture is destroyed, so each test
    // starts without layouts.
    QTemporaryDir m_appDir;
    ScriptedDialogs m_dialogs;
};

// The visible cells of the grid, header rows included, as CSV; a column for the screen only (the
// tick column) is left out, as printing and export leave it out.
inline QString VisibleCsv(const GridModel& grid)
{
    // Columns of zero width count as hidden too. Quoting doubles inner quotes, so a"b becomes
    // "a""b". A cell holding only a line break is not quoted. Every row ends with a newline, so
    // the line count equals the number of shown rows.
    QString csv;
    for (int row = 0; row < grid.Rows(); ++row) {
        if (grid.RowHidden(row))
            continue;
        QStringList cells;
        for (int col = 0; col < grid.Cols(); ++col) {
            if (grid.ColHidden(col) || grid.ColWidth(col) == 0 || !grid.ColPrintable(col))
                continue;
            QString text = grid.DisplayText(row, col);
            if (text.contains(u',') || text.contains(u'"'))
                text = u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            cells << text;
        }
        csv += cells.join(u',') + u'\n';
    }
    return csv;
}

inline QString GoldenCsv(const QString& name)
{
    // ORVEL_REPORT_GOLDEN_DIR is joined to "/" by literal concatenation, so it must be a string
    // literal. A missing file yields a text naming it, so the comparison fails with that name
    // instead of matching an empty grid.
    QFile file(QStringLiteral(ORVEL_REPORT_GOLDEN_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing golden file %1>").arg(name);
}
