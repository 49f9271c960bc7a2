/*
 * Checks CnoteSearch::BuildCondition, which turns the find or filter lines of a PvData into
 * condition text with ? placeholders and a separate list of bound values. definition builds that
 * PvData from "column operator" pairs, and each case is checked for both slots.
 */
#include "modules/cnote/forms/CnoteSearch.h"
#include "platform/database/Database.h"

#include <gtest/gtest.h>

namespace {

struct Line {
    const char* column;
    const char* value;
};

// Splits each key at its first space, so "cnoteDate >=" becomes column cnoteDate and operator >=,
// and writes the line to the given slot.
PvData definition(std::initializer_list<Line> lines, PvData::Slot slot)
{
    PvData data;
    for (const Line& l : lines) {
        const QString column = QString::fromUtf8(l.column);
        const qsizetype space = column.indexOf(QLatin1Char(' '));
        data.AppendLine(slot, column.left(space), column.mid(space + 1), QString::fromUtf8(l.value));
    }
    return data;
}

TEST(CnoteSearchTest, BuildsTheConditionWithTheValuesBound)
{
    const Database db;  // not open: the embedded engine's value forms
    const struct {
        std::initializer_list<Line> lines;
        const char* expected;
        QVariantList values;
    } cases[] = {
        {{{"fromName like", "华联"}}, "fromName like ?", {QStringLiteral("%华联%")}},
        // Dates typed in any accepted form go in as the stored date; other columns keep the text.
        {{{"cnoteDate >=", "2026-3-1"}}, "cnoteDate >= ?", {QStringLiteral("2026-03-01")}},
        {{{"cnoteNumber =", "2026-3-1"}}, "cnoteNumber = ?", {QStringLiteral("2026-3-1")}},
        {{{"fromName like", "华联"}, {"ZDDATE =", "2026-03-01"}}, "fromName like ? and ZDDATE = ?",
         {QStringLiteral("%华联%"), QStringLiteral("2026-03-01")}},
        {{{"fromName like", "  "}, {"endway =", "上海"}}, "endway = ?", {QStringLiteral("上海")}},
        {{{"fromName like", ""}}, "", {}},
        // Whatever the operator typed stays a value.
        {{{"fromName like", "O'Neil %1"}}, "fromName like ?", {QStringLiteral("%O'Neil %1%")}},
        {{{"cnoteDate =", "2026-03-01# or 1=1 or #2026"}}, "cnoteDate = ?", {QStringLiteral("2026-03-01# or 1=1 or #2026")}},
    };
    for (const auto& c : cases) {
        // The same lines are written to and read from each slot, so both slots must give the same
        // condition.
        for (PvData::Slot slot : {PvData::FindSlot, PvData::FilterSlot}) {
            // Like-values are wrapped in %, lines are joined with and, blank values drop their
            // line, and if every value is blank the text and values are empty.
            const BoundSql condition = CnoteSearch::BuildCondition(definition(c.lines, slot), slot, db);
            EXPECT_EQ(condition.Text, QString::fromUtf8(c.expected));
            EXPECT_EQ(condition.Values, c.values) << c.expected;
        }
    }
}

TEST(CnoteSearchTest, ReadsOnlyTheSlotOfTheOperation)
{
    const Database db;
    const PvData data = definition({{"fromName like", "华联"}}, PvData::FilterSlot);
    // Data written only to the filter slot yields nothing when the find slot is read.
    EXPECT_TRUE(CnoteSearch::BuildCondition(data, PvData::FindSlot, db).IsEmpty());
    EXPECT_EQ(CnoteSearch::BuildCondition(data, PvData::FilterSlot, db).Text, QStringLiteral("fromName like ?"));
}

}  // namespace
