#pragma once

#include "modules/reports/framework/NoteReport.h"
#include "platform/database/ErrorInfo.h"

#include <QCommandLineParser>
#include <QMap>

#include <functional>
#include <memory>

// The reports that export-report and print-report run without a screen, named by code or title,
// with the boxes their options fill.
namespace ReportCatalog {

struct Entry {
    const char* code;       // JLQD
    const char* title;      // 货物交接清单
    int program;            // of the standard installation
    const char* className;  // CNOTE.RPT_JLQD
    std::function<std::unique_ptr<NoteReport>()> make;
    int dateBox;  // one day; -1: a date range in the boxes fromBox and toBox
    int fromBox;
    int toBox;
    int stateBox;  // -1: the report has no state
};

// The report of that code (any case) or title; nullptr for another name.
const Entry* Find(const QString& name);
// "JLQD 货物交接清单, YSKQD 应收款清单, ..." for help and errors.
QString Names();
// --date, --from, --to and --state.
void AddOptions(QCommandLineParser& parser);
// The box texts the options give, by box index; false with the reason when they do not fit the report.
bool BoxTexts(const QCommandLineParser& parser, const Entry& report, QMap<int, QString>* boxes, ErrorInfo* error);

}  // namespace ReportCatalog
