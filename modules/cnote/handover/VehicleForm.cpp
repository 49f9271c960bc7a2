/*
 * Collects a dispatch's vehicle from a four-line form. Ask shows the form through DialogService
 * and loops until Read turns the lines into a CnoteJourney::Vehicle, or the operator cancels.
 */
#include "VehicleForm.h"

#include "platform/dialogs/DialogService.h"

namespace VehicleForm {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

QDateTime readTime(const QString& text)
{
    // The formats are tried in order: the form's own, the same with seconds, then one that accepts
    // one-digit month, day, hour and minute.
    for (const QString& format : {kTimeFormat, QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-M-d H:m")}) {
        const QDateTime time = QDateTime::fromString(text.trimmed(), format);
        if (time.isValid())
            return time;
    }
    return {};
}

}  // namespace

std::optional<CnoteJourney::Vehicle> Read(const QStringList& lines, QString* refusal)
{
    // Missing lines read as empty strings.
    const CnoteJourney::Vehicle vehicle{lines.value(0).trimmed(), lines.value(1).trimmed(), lines.value(2).trimmed(),
                                        readTime(lines.value(3))};
    *refusal = CnoteJourney::VehicleRefusal(vehicle);
    // The core's plate and driver checks come first, so a bad time is reported only when they
    // pass.
    if (refusal->isEmpty() && !vehicle.departure.isValid())
        *refusal = QStringLiteral("发车时间输入有误，请按“年-月-日 时:分”输入！");
    return refusal->isEmpty() ? std::optional(vehicle) : std::nullopt;
}

std::optional<CnoteJourney::Vehicle> Ask(DialogService& dialogs, const QDateTime& now)
{
    FormRequest request{QStringLiteral("发车"),
                        {QStringLiteral("车牌号"), QStringLiteral("司机"), QStringLiteral("司机电话"), QStringLiteral("发车时间")},
                        {{}, {}, {}, now.toString(kTimeFormat)}};
    while (const std::optional<QStringList> lines = dialogs.AskForm(request)) {
        QString refusal;
        if (std::optional<CnoteJourney::Vehicle> vehicle = Read(*lines, &refusal))
            return vehicle;
        dialogs.Show(DialogIcon::Warning, QStringLiteral("提示："), refusal);
        // The typed lines replace the defaults, so the operator corrects them rather than
        // retyping.
        request.values = *lines;
    }
    return std::nullopt;
}

}  // namespace VehicleForm
