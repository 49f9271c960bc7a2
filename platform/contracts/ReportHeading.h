#pragma once

#include "ContractsExport.h"
#include "platform/grid/export/ExportHeading.h"

class QWidget;

namespace ReportHeading {

// The heading of a report's export: the text of its title label "lbl" as title, its filled
// parameter boxes ("caption：text", in their order) as subtitle, the texts of its date boxes as dates.
ORVEL_CONTRACTS_EXPORT ExportHeading Of(const QWidget& report);

}  // namespace ReportHeading
