#pragma once

#include "addins/AddinContext.h"

// Runs the add-in of a menu entry of catalog 230: checks the program's right and the login
// session, fills the add-in's parameters, then Init, Action and Clear. Every failure is written
// to the run log; none reaches the caller.
void RunMenuAddin(const AddinContext& context, int functionCode, const QString& systemCode, const QString& menuName);
