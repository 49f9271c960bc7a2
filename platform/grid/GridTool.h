#pragma once

#include "platform/PlatformExport.h"

#include <QString>

#include <functional>

class FlexGrid;

// Find, find next and filter over the data rows of a grid, and the standard grid look.
// Rows hidden by a filter are not searched; cells match when their shown text contains the
// search text, without regard to case.
class ORVEL_PLATFORM_EXPORT GridTool {
public:
    // Asks the operator for the search text; text comes in as the last one. False: cancelled.
    using TextAsker = std::function<bool(QString& text)>;

    // ask: by default a small input dialog titled "查找".
    explicit GridTool(TextAsker ask = {});

    void SetTextAsker(TextAsker ask);

    // The standard look: whole rows selected, cells read-only.
    static void Setup(FlexGrid& grid);

    // Asks for the text (kept in text), then looks from startRow on in column col (-1: every
    // shown column). The row found becomes the current row and foundRow; false when nothing
    // was found (the operator is told) or the operator cancelled.
    bool Find(FlexGrid& grid, int col, int startRow, QString& text, int& foundRow);
    // The next match after foundRow; false without a search text or a further match.
    bool FindNext(FlexGrid& grid, int col, const QString& text, int& foundRow);
    // Shows only the data rows whose cell in col equals that of the current row; on a header row
    // (or without a current data row) every row is shown again. Subtotal rows hide while filtered.
    bool Filter(FlexGrid& grid, int col);

private:
    static int findRow(const FlexGrid& grid, int col, int startRow, const QString& text);
    static bool matches(const FlexGrid& grid, int row, int col, const QString& text);

    TextAsker m_ask;
};
