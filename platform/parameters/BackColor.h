#pragma once

#include "platform/PlatformExport.h"

class ParameterList;
class QWidget;

// Sets the widget's background to the entry "backcolor" (a 32-bit colour 0x00BBGGRR) when the
// list has it; false when it has none.
ORVEL_PLATFORM_EXPORT bool ApplyBackColor(QWidget& widget, const ParameterList& parameters);
