/*
 * Turns stored cnote rows into CnoteEntry values that hold the text the form shows. FromRow maps
 * the header columns through the kFields table, and GoodsFromRow maps goods columns by position.
 * Read runs both queries for one note id and combines the results.
 */
#include "CnoteRecord.h"

#include "CnoteStatements.h"
#include "platform/database/Database.h"
#include "platform/navigation/ValueReader.h"

using namespace CnoteFields;
using namespace ValueReader;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-mm-dd");

QString amountText(double value, bool showZero)
{
    // A value of 0 without showZero gives empty text; for example, 12.5 gives SqlNumber's text for
    // 12.5.
    return value == 0 && !showZero ? QString() : SqlNumber(value);
}

QString shown(const Field& f, const QVariant& value)
{
    // Subtotal differs from Money only in showing a zero. Count reads its value as a whole number
    // before formatting.
    switch (f.kind) {
    case Kind::Date:
        return ToDate(value, kDateFormat);
    case Kind::Money:
        return amountText(ToDouble(value), false);
    case Kind::Subtotal:
        return amountText(ToDouble(value), true);
    case Kind::Count:
        return amountText(double(ToLong(value)), false);
    case Kind::Text:
        break;
    }
    return ToText(value);
}

}  // namespace

CnoteEntry CnoteRecord::FromRow(const std::function<QVariant(const char*)>& field)
{
    CnoteEntry entry;
    for (const Field& f : kFields)
        entry.texts[f.box] = shown(f, field(f.column));

    // Each consign mode ticks at most one of the two checks; any other mode leaves both unticked.
    const QString mode = ToText(field("consignMode"));
    entry.checks[SelfCollect] = mode == QStringLiteral("自提");
    entry.checks[Direct] = mode == QStringLiteral("直送");
    entry.checks[SignedReceipt] = ToLong(field("signhd")) != 0;
    entry.checks[Receipt] = ToLong(field("signfp")) != 0;
    return entry;
}

CnoteEntry::GoodsLine CnoteRecord::GoodsFromRow(const QVariantList& row)
{
    CnoteEntry::GoodsLine line;
    // Columns 0 and 2 are whole numbers, 1 and 3 are text, and 4 to 7 are amounts. A missing
    // column reads as an empty QVariant because QList::value returns a default.
    line[0] = QString::number(ToLong(row.value(0)));
    line[1] = ToText(row.value(1));
    line[2] = QString::number(ToLong(row.value(2)));
    line[3] = ToText(row.value(3));
    for (int col = 4; col <= 7; ++col)
        line[col] = SqlNumber(ToDouble(row.value(col)));
    return line;
}

std::optional<CnoteEntry> CnoteRecord::Read(Database& db, qint64 id)
{
    DbRecordset header = db.Execute(QStringLiteral(" SELECT * from cnote where cnoteID=?"), {id}).Recordset();
    // A failed query, or no note with this id, gives nullopt.
    if (!db.LastError().IsEmpty() || header.Eof())
        return std::nullopt;
    CnoteEntry entry = FromRow([&header](const char* name) { return header.Field(QString::fromLatin1(name)); });
    // The header recordset is closed before the goods query runs on the same database.
    header.Close();
    const BoundSql goods = CnoteStatements::Goods(entry.text(Number));
    for (const QVariantList& row : db.Execute(goods.Text, goods.Values).Recordset().GetRows())
        entry.goods.append(GoodsFromRow(row));
    // A failed goods query discards the whole entry, including the header that was already read.
    if (!db.LastError().IsEmpty())
        return std::nullopt;
    return entry;
}
