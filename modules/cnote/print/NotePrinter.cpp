/*
 * Builds the waybill layout options from system and session settings, then runs the print engine
 * on a note's print file, either in a print mode or to a PDF. Each run first resets the last error
 * and warning, then reloads the document and the settings, so setting changes apply to the next
 * print.
 */
#include "NotePrinter.h"

#include "platform/print/PrintEngine.h"
#include "platform/security/TrackKey.h"
#include "platform/system/AppSystem.h"

NotePrinter::NotePrinter(AppSystem& system)
    : m_system(system)
{
}

WaybillLayout::Options NotePrinter::Options(AppSystem& system, QString* warning)
{
    QString captions = system.SystemSetting(12, QStringLiteral("waybillcopies")).Value.trimmed();
    if (captions.isEmpty())
        captions = QString::fromUtf8(DefaultCopies);
    QStringList copies = captions.split(QLatin1Char('/'));
    for (QString& copy : copies)
        copy = copy.trimmed();
    const QString setting = system.SystemSetting(12, QStringLiteral("waybillcopycount")).Value.trimmed();
    bool ok = false;
    const int count = setting.toInt(&ok);
    // Example: captions "A/B/C" with a count of 2 print A and B, and a count of 5 adds two copies
    // with empty captions. A count of "12" or "x" keeps all three and sets the warning.
    if (ok && count >= 1 && count <= MaxCopies)
        copies.resize(count);
    else if (!setting.isEmpty() && warning)
        *warning = QStringLiteral("系统设置 waybillcopycount 的值“%1”不在 1 到 %2 之间，按默认份数 %3 打印")
                       .arg(setting.left(20))
                       .arg(MaxCopies)
                       .arg(copies.size());
    WaybillLayout::Options options{system.UserInfo().Value(QStringLiteral("zt_coname")), system.UserInfo().Value(QStringLiteral("zt_phone")), copies};
    const QString base = system.SystemSetting(12, TrackKey::kBaseUrlSetting).Value;
    ErrorInfo trackError;
    if (TrackKey::FromSettings(base, system.SystemSetting(12, TrackKey::kSecretSetting).Value, &options.trackSecret, &trackError))
        options.trackBase = base.trimmed();
    else if (warning)
        *warning = (warning->isEmpty() ? QString() : *warning + QLatin1Char('\n')) + trackError.Message + QStringLiteral("，运单不印二维码");
    return options;
}

bool NotePrinter::Print(const QString& printFile, PrintMode mode, QWidget* parent)
{
    return run(printFile, {mode, {}, parent});
}

bool NotePrinter::SavePdf(const QString& printFile, const QString& pdfFile)
{
    return run(printFile, {PrintMode::Preview, pdfFile, nullptr});
}

bool NotePrinter::run(const QString& printFile, const Output& output)
{
    m_error = {};
    m_warning.clear();
    PrintDocument document;
    if (!document.Load(printFile, &m_error))
        return false;
    WaybillLayout layout(document, Options(m_system, &m_warning));
    PrintEngine engine(layout, m_system.AppInfo().Caption, printFile);
    // A non-empty PDF name overrides the mode; SavePdf passes Preview only to fill the field.
    return output.pdfFile.isEmpty() ? engine.Run(output.mode, output.parent, &m_error)
                                    : engine.WritePdf(output.pdfFile, &m_error);
}
