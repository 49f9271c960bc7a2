#pragma once

#include "modules/cnote/journey/CnoteJourney.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

class DialogService;

// The vehicle of a dispatch as the operator gives it: 车牌号, 司机, 司机电话 and 发车时间.
namespace VehicleForm {

// Asks through dialogs, the departure proposed as now, until plate and driver are filled and the
// departure reads as a time (each refusal shown, the lines kept); none when the operator cancels.
std::optional<CnoteJourney::Vehicle> Ask(DialogService& dialogs, const QDateTime& now);
// The vehicle of the lines in the form's order; *refusal says why they are none.
std::optional<CnoteJourney::Vehicle> Read(const QStringList& lines, QString* refusal);

}  // namespace VehicleForm
