/*
 * Reads a trip's vehicle and its notes, with each note's detail lines summed, into a grid, then
 * prints that grid as the trip's sheet or saves it as a PDF. Print and SavePdf go through run,
 * which calls Load again first, so the sheet shows the database as it is at that moment. Errors
 * reach m_error through fail, which prefers the database's own error text.
 */
#include "TripManifest.h"

#include "platform/database/Database.h"
#include "platform/grid/GridCodes.h"
#include "platform/grid/NumberText.h"
#include "platform/print/ReportPrinter.h"
#include "platform/system/AppSystem.h"

#include <QDir>
#include <QHash>

namespace {

const QString kHeadings = QStringLiteral("运单号      |到站    |收货人          |件数  |重量    |体积    |代收货款  |到付运费  ");
constexpr int kFirstNumber = 3;  // 件数 and every column after it are totalled

// Per-note sums of the detail lines, already formatted as text for the grid.
struct Goods {
    QString pieces;
    QString weight;
    QString volume;
};

QString amount(const QVariant& value)
{
    return NumberText::Plain(value.toDouble());
}

}  // namespace

TripManifest::TripManifest(AppSystem& system)
    : m_system(system)
{
}

bool TripManifest::fail(Database& db, const QString& text)
{
    // The database's error wins over the given text, and it is cleared so the next statements
    // start without it.
    m_error = db.LastError().IsEmpty() ? ErrorInfo{text, {}} : db.LastError();
    db.ClearError();
    return false;
}

bool TripManifest::Load(qint64 trip)
{
    m_error = {};
    Database& db = *m_system.Database();
    const QList<QVariantList> trips =
        db.Execute(QStringLiteral("select plate, driver, driverphone, departtime from cnote_trip where tripid=?"), {trip})
            .Recordset()
            .GetRows();
    // A failed statement also yields no rows; in that case fail reports the database error instead
    // of the missing-trip text.
    if (trips.isEmpty())
        return fail(db, QStringLiteral("没有车次%1的发车记录。").arg(trip));
    m_vehicle = {trips[0].value(0).toString(), trips[0].value(1).toString(), trips[0].value(2).toString(), trips[0].value(3).toString()};

    QHash<QString, Goods> goods;
    // Goods are summed per note in one statement and matched to the notes by waybill number below.
    const QList<QVariantList> lines =
        db.Execute(QStringLiteral("select cnoteNumber, sum(piece), sum(weight), sum(bulkfactor) from cnoteMx where cnoteNumber in "
                                  "(select cnoteNumber from cnote where tripid=?) group by cnoteNumber"),
                   {trip})
            .Recordset()
            .GetRows();
    for (const QVariantList& line : lines)
        goods.insert(line.value(0).toString(), {amount(line.value(1)), amount(line.value(2)), amount(line.value(3))});
    const QList<QVariantList> notes =
        db.Execute(QStringLiteral("select cnoteNumber, endway, toName, tohuokuan, tihuofukuan from cnote where tripid=? "
                                  "order by cnoteNumber, cnoteID"),
                   {trip})
            .Recordset()
            .GetRows();
    // One error check covers the last two statements; the empty text here relies on the database's
    // error being set.
    if (!db.LastError().IsEmpty())
        return fail(db, {});

    // The grid is rebuilt from scratch on each Load: one heading row from kHeadings, then one row
    // per note.
    m_notes.SetFixedCols(0);
    m_notes.SetFixedRows(1);
    m_notes.SetRows(1);
    m_notes.SetFormatString(kHeadings);
    for (int col = 0; col < kFirstNumber; ++col)
        m_notes.SetColAlignment(col, GridCodes::LeftCenter);
    m_notes.SetRows(1 + int(notes.size()));
    const QString zero = QStringLiteral("0");
    for (int i = 0; i < notes.size(); ++i) {
        const QVariantList& note = notes[i];
        // A note without detail lines shows 0 for pieces, weight and volume instead of blank
        // cells.
        const Goods lineTotals = goods.value(note.value(0).toString(), {zero, zero, zero});
        const QStringList cells{note.value(0).toString(), note.value(1).toString(), note.value(2).toString(), lineTotals.pieces,
                                lineTotals.weight,        lineTotals.volume,        amount(note.value(3)),    amount(note.value(4))};
        for (int col = 0; col < cells.size(); ++col)
            m_notes.SetTextMatrix(1 + i, col, cells[col]);
    }
    // Totals run over the number columns only, after all rows are filled, adding a row labelled 合计
    // under the notes.
    for (int col = kFirstNumber; col < m_notes.Cols(); ++col)
        m_notes.Subtotal(GridCodes::SubtotalSum, -1, col, {}, {}, {}, true, QStringLiteral("合计"));
    return true;
}

QString TripManifest::Subtitle(qint64 trip, const Vehicle& vehicle)
{
    return QStringLiteral("\r车次：%1\t车牌号：%2\t司机：%3\t司机电话：%4\t发车时间：%5")
        .arg(QString::number(trip), vehicle.plate, vehicle.driver, vehicle.phone, vehicle.departure);
}

bool TripManifest::Print(qint64 trip, PrintMode mode, QWidget* parent)
{
    return run(trip, mode, {}, parent);
}

bool TripManifest::SavePdf(qint64 trip, const QString& pdfFile)
{
    return run(trip, PrintMode::Preview, pdfFile, nullptr);
}

bool TripManifest::run(qint64 trip, PrintMode mode, const QString& pdfFile, QWidget* parent)
{
    // A failed Load keeps its error, and nothing is printed.
    if (!Load(trip))
        return false;
    const QString folder = QDir::cleanPath(m_system.AppInfo().AppPath + QStringLiteral("/selfPrn"));
    // The folder is created on each run, and the same print file is used for every trip.
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/Trip.prn");
    ReportPrinter printer(m_system.AppInfo().Caption);
    printer.SetHeader(m_system.UserInfo().Value(QStringLiteral("zt_coname")), m_system.UserInfo().Value(QStringLiteral("zt_phone")));
    printer.SetSignatures({QStringLiteral("发车人"), QStringLiteral("司机"), QStringLiteral("收货站")});
    const QString title = QStringLiteral("发车单");
    const QString subtitle = Subtitle(trip, m_vehicle);
    // A PDF name wins over the mode. Setup opens the set-up, and any other mode prints the grid,
    // passing true only for PrintMode::Print.
    const bool done = !pdfFile.isEmpty()        ? printer.SavePdf(file, title, subtitle, m_notes, {}, pdfFile)
                      : mode == PrintMode::Setup ? printer.SetupPrint(file, title, subtitle, m_notes, {}, parent)
                                                 : printer.PrintGrid(file, title, subtitle, m_notes, {}, mode == PrintMode::Print, parent);
    // Only a failed print overwrites m_error, with the printer's error.
    if (!done)
        m_error = printer.LastError();
    return done;
}
