#pragma once

#include "ReportTitles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ReportCondition;

// A parameter box of a report: its index in the box array, caption and kind.
struct ReportBox {
    // Choice: one of a fixed list of texts, or nothing.
    enum class Kind { Date, Lookup, Picker, Choice };

    int index = 0;
    QString caption;
    Kind kind = Kind::Date;
    QString lookupSql;  // Lookup boxes: "@" stands for the typed text
    QString helpCode;
    QString field;      // Lookup boxes: the column that is both code and name of a found row
    QStringList choices;  // Choice boxes
};

// What tells one note report from another; the algorithm is NoteReport's.
struct ReportDescription {
    QString title;  // caption of the title label
    QList<ReportBox> boxes;
    // The SELECT up to and including FROM; the condition and the ordering follow.
    QString select;
    // Appends the report's conditions; may fill empty date boxes or refuse a box.
    std::function<void(ReportCondition&)> condition;
    // Two header rows: row 0 from this format string, row 1 the field names at every refresh.
    // Empty: one header row holding the field names.
    QString headerFormat;
    int flagColumn = -1;    // "是" for 1, nothing otherwise; -1: none
    int goodsColumns = 0;   // from column 3: names, pieces, packagings, weight (5: and volume); 0: none
    // The last fields are hidden keys: program and note id (2), with the note's version before them (3).
    int keyColumns = 2;
    int firstUnmergedColumn = -1;  // two-header reports: columns of spanning headings
    int lastUnmergedColumn = -1;
    bool mergeFieldRow = false;  // the field-name row merges equal neighbours too
    // The query's column in which the operator ticks the rows a step of the report works on; -1: none.
    int tickColumn = -1;
    ReportTitleRule printTitles;

    bool TwoHeaderRows() const { return !headerFormat.isEmpty(); }
};
