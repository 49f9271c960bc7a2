/*
 * Builds change-log lines by comparing two CnoteEntry states, and only pairs that differ make a
 * line. The comparison covers each described field, then the collection mode, then the two receipt
 * check boxes, then the goods lines matched by the row index in column 0. Write reads the note as
 * it is stored now, or nothing for a deletion. It builds the record from those lines and passes it
 * to ChangeLog::Write with the operator's id, name and station.
 */
#include "CnoteChangeLog.h"

#include "CnoteRecord.h"
#include "platform/database/Database.h"
#include "platform/system/AppSystem.h"

using namespace CnoteFields;

namespace {

QString collectionMode(const CnoteEntry& entry)
{
    // Self-collect wins when both checks are set; with neither set the mode is empty.
    return entry.checks[SelfCollect] ? QStringLiteral("自提") : entry.checks[Direct] ? QStringLiteral("直送") : QString();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

QString goodsText(const CnoteEntry::GoodsLine* line)
{
    if (!line)
        return {};
    QStringList cells;
    // Column 0 is the row index used for matching, so only columns 1..7 are shown.
    for (std::size_t col = 1; col < line->size(); ++col)
        cells << (*line)[col];
    return cells.join(QStringLiteral(" / "));
}

const CnoteEntry::GoodsLine* lineAt(const CnoteEntry& entry, const QString& rowIndex)
{
    for (const CnoteEntry::GoodsLine& line : entry.goods) {
        if (line[0] == rowIndex)
            return &line;
    }
    return nullptr;
}

void add(QList<ChangeLine>& lines, const QString& caption, const QString& before, const QString& after)
{
    if (before != after)
        lines.append({caption, before, after});
}

void addGoods(QList<ChangeLine>& lines, const CnoteEntry& before, const CnoteEntry& after)
{
    // Row indexes from both states are collected without duplicates.
    QStringList rows;
    for (const CnoteEntry* entry : {&before, &after}) {
        for (const CnoteEntry::GoodsLine& line : entry->goods) {
            if (!rows.contains(line[0]))
                rows << line[0];
        }
    }
    // Sorted numerically, so rows "2", "10", "3" come out as 2, 3, 10 and not in text order.
    std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    for (const QString& row : rows)
        add(lines, QStringLiteral("货物第%1行").arg(row), goodsText(lineAt(before, row)), goodsText(lineAt(after, row)));
}

}  // namespace

QList<ChangeLine> CnoteChangeLog::Lines(const CnoteEntry& before, const CnoteEntry& after)
{
    QList<ChangeLine> lines;
    for (const Field& field : kFields)
        add(lines, QString::fromUtf8(field.title), before.text(field.box), after.text(field.box));
    add(lines, QStringLiteral("提货方式"), collectionMode(before), collectionMode(after));
    add(lines, QString::fromUtf8(kChecks[SignedReceipt].caption), yesNo(before.checks[SignedReceipt]), yesNo(after.checks[SignedReceipt]));
    add(lines, QString::fromUtf8(kChecks[Receipt].caption), yesNo(before.checks[Receipt]), yesNo(after.checks[Receipt]));
    addGoods(lines, before, after);
    return lines;
}

bool CnoteChangeLog::Write(AppSystem& system, const QString& action, int program, qint64 id, const CnoteEntry& before)
{
    Database& db = *system.Database();
    CnoteEntry after;
    if (action != ChangeLog::kDelete) {
        // An unreadable note gives false only when the read left a database error.
        const std::optional<CnoteEntry> stored = CnoteRecord::Read(db, id);
        if (!stored)
            return db.LastError().IsEmpty();  // no such note: nothing changed
        after = *stored;
    }
    // The document number is taken from the stored note, except on deletion, where after is empty
    // and before's number is used.
    ChangeRecord record{action, program, id, after.text(Number), Lines(before, after)};
    if (action == ChangeLog::kDelete)
        record.documentNumber = before.text(Number);
    // A change that altered nothing writes nothing and succeeds; other actions write a record even
    // with no lines.
    if (record.lines.isEmpty() && action == ChangeLog::kChange)
        return true;
    const AppInfoData& info = system.AppInfo();
    return ChangeLog::Write(db, {info.UserID, info.UserName, info.Station}, record);
}
