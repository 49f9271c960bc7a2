#pragma once

#include "modules/reports/framework/NoteReport.h"

// The goods handover list (货物交接清单): the notes of one day, by start station and destination. Created by the identifier "CNOTE.RPT_JLQD".
class RPT_JLQD : public NoteReport {
    Q_OBJECT
public:
    explicit RPT_JLQD(QWidget* parent = nullptr);

    static ReportDescription Description();
};
