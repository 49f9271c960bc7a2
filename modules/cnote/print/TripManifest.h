#pragma once

#include "platform/database/ErrorInfo.h"
#include "platform/grid/GridModel.h"
#include "platform/print/PrintMode.h"

#include <QString>

class AppSystem;
class Database;
class QWidget;

// The 发车单 of a trip (cnote_trip): title, the vehicle (plate, driver, telephone, departure), a
// table of the trip's notes (运单号, 到站, 收货人, 件数, 重量, 体积, 代收货款, 到付运费) in waybill-number
// order with a total row, and places to sign for 发车人, 司机 and 收货站. Printed through the report
// print engine with the company header; the print file is selfPrn/Trip.prn. A failure leaves its
// text in LastError() and prints nothing.
class TripManifest {
public:
    struct Vehicle {
        QString plate;
        QString driver;
        QString phone;
        QString departure;
    };

    explicit TripManifest(AppSystem& system);

    // Reads the trip and its notes; false for a trip that does not exist or a failed statement.
    bool Load(qint64 trip);
    bool Print(qint64 trip, PrintMode mode, QWidget* parent = nullptr);
    bool SavePdf(qint64 trip, const QString& pdfFile);

    const Vehicle& TripVehicle() const { return m_vehicle; }
    // Heading row, a row per note, the total row.
    const GridModel& Notes() const { return m_notes; }
    const ErrorInfo& LastError() const { return m_error; }

    // The trip's vehicle as the subtitle prints it.
    static QString Subtitle(qint64 trip, const Vehicle& vehicle);

private:
    bool run(qint64 trip, PrintMode mode, const QString& pdfFile, QWidget* parent);
    bool fail(Database& db, const QString& text);

    AppSystem& m_system;
    Vehicle m_vehicle;
    GridModel m_notes;
    ErrorInfo m_error;
};
