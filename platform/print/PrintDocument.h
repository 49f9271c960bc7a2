#pragma once

#include "PrintSection.h"
#include "platform/PlatformExport.h"
#include "platform/database/ErrorInfo.h"

#include <QList>
#include <QString>

// A print file: numbered sections (from 1) of fields and tables, saved as UTF-8 JSON:
//
//   {"format": "orvel-print", "version": 1,
//    "sections": [{"fields": [{"name": "发站", "value": "上海"}, ...],
//                  "tables": [{"name": "kvGrid", "columns": 8, "rows": 4,
//                              "cells": [["行号", "货物名称", ...], ...]}]}]}
//
// "cells" holds the rows in order, each a list of the row's column texts. A reader ignores keys
// it does not know, so later versions may add keys; a file whose version is newer than Version
// is refused.
class ORVEL_PLATFORM_EXPORT PrintDocument {
public:
    static constexpr int Version = 1;
    static constexpr const char* Format = "orvel-print";

    // Section number n (from 1), created with the sections before it when missing.
    PrintSection& Section(int number);
    int SectionCount() const { return int(m_sections.size()); }
    const QList<PrintSection>& Sections() const { return m_sections; }

    // Written to a temporary file and renamed, so a failure leaves no partial or mixed file.
    bool Save(const QString& fileName, ErrorInfo* error = nullptr) const;
    // Replaces the content; on failure the document is left empty and *error says why.
    bool Load(const QString& fileName, ErrorInfo* error = nullptr);

    QByteArray ToJson() const;
    bool FromJson(const QByteArray& json, ErrorInfo* error = nullptr);

    bool operator==(const PrintDocument&) const = default;

private:
    QList<PrintSection> m_sections;
};
