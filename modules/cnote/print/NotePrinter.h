#pragma once

#include "WaybillLayout.h"
#include "platform/database/ErrorInfo.h"
#include "platform/print/PrintMode.h"

#include <QString>

class AppSystem;
class QWidget;

// Prints a note's print file as waybill pages with the company header of the session's account
// set (zt_coname, zt_phone) and the copies of the system settings: "waybillcopies" holds the
// captions separated by "/", "waybillcopycount" how many copies print, 1 to MaxCopies (default:
// one per caption; any other value falls back to it with a warning). With "trackbaseurl" and
// "tracksecret" set, each page carries the QR code of the note's tracking address. The page set-up is kept
// per print file under the application caption.
class NotePrinter {
public:
    static constexpr const char* DefaultCopies = "第一联 存根/第二联 托运人/第三联 收货人";
    static constexpr int MaxCopies = 9;

    explicit NotePrinter(AppSystem& system);

    bool Print(const QString& printFile, PrintMode mode, QWidget* parent = nullptr);
    bool SavePdf(const QString& printFile, const QString& pdfFile);
    const ErrorInfo& LastError() const { return m_error; }
    // Why the last print used the default copies instead of the settings; empty when it did not.
    QString LastWarning() const { return m_warning; }

    // The copies, the company header and the tracking address; *warning says why a copy count or
    // the tracking settings were not used.
    static WaybillLayout::Options Options(AppSystem& system, QString* warning = nullptr);

private:
    struct Output {
        PrintMode mode;
        QString pdfFile;  // not empty: write this PDF instead of running the mode
        QWidget* parent;
    };
    bool run(const QString& printFile, const Output& output);

    AppSystem& m_system;
    ErrorInfo m_error;
    QString m_warning;
};
