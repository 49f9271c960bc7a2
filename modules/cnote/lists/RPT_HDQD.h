#pragma once

#include "modules/reports/framework/NoteReport.h"

// The receipt list (回单清单): the notes with 签回单 of a date range, in one receipt state or in
// any, with their sign-off time and the dates their receipt came back and went to the customer.
// Created by the identifier "CNOTE.RPT_HDQD".
class RPT_HDQD : public NoteReport {
    Q_OBJECT
public:
    explicit RPT_HDQD(QWidget* parent = nullptr);

    static ReportDescription Description();
};
