#pragma once

#include <QStringList>

// Subcommands of orvel-admin that print to PDF without a screen (they need a QApplication).
int runPrintCommand(const QStringList& args);
int runPrintReportCommand(const QStringList& args);
int runPrintTripCommand(const QStringList& args);
