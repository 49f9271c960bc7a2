#pragma once

#include "modules/reports/framework/NoteReport.h"

// The receivables list (应收款清单): the notes of a date range, by shipper. Created by the identifier "CNOTE.RPT_YSKQD".
class RPT_YSKQD : public NoteReport {
    Q_OBJECT
public:
    explicit RPT_YSKQD(QWidget* parent = nullptr);

    static ReportDescription Description();
};
