#pragma once

#include "platform/PlatformExport.h"

class GridModel;
class QAbstractItemModel;

// A table model as a grid, for exporting views that are no grid: one fixed row with the
// horizontal headings, then every row of the model (rows not yet fetched are fetched first),
// each cell its display text.
namespace ItemModelGrid {

ORVEL_PLATFORM_EXPORT void Copy(QAbstractItemModel& model, GridModel& grid);

}  // namespace ItemModelGrid
