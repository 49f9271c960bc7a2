#pragma once

#include "AddinContext.h"

// Runs the add-in of a menu entry of catalog 230 through RunAddin (the program's right, the
// login session, Init, Action, Error, Clear). Every failure is written to the run log; none
// reaches the caller.
void RunMenuAddin(const AddinContext& context, int functionCode, const QString& systemCode, const QString& menuName);
