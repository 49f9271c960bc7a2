#pragma once

#include <QStringList>

// orvel-admin export-report: runs one of the three note reports without a screen and writes its
// rows to a CSV or XLSX file. Needs a QApplication (offscreen will do).
int runExportReportCommand(const QStringList& args);
