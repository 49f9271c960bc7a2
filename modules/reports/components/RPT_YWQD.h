#pragma once

#include "modules/reports/framework/NoteReport.h"

// The business report (营业报表): the notes of one day. Created by the identifier "CNOTE.RPT_YWQD".
class RPT_YWQD : public NoteReport {
    Q_OBJECT
public:
    explicit RPT_YWQD(QWidget* parent = nullptr);

    static ReportDescription Description();
};
