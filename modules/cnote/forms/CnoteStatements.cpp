/*
 * Builds the bound statements that read and write a note and its goods lines from one CnoteEntry
 * snapshot and the Database it was made with. headerValues walks kFields and keeps only the fields
 * written by Save. It converts each of them by kind through stored, then adds the collection mode
 * and the two receipt flags. Update and Insert both consume that one list, so they always write
 * the same header columns. Goods lines are tied to a note by its number text, not by its id.
 */
#include "CnoteStatements.h"

#include "platform/controls/BoxFormat.h"
#include "platform/database/Database.h"
#include "platform/grid/NumberFormat.h"

using namespace CnoteFields;

namespace {

// A cell is trimmed before parsing, so padded numbers still parse. A blank or unreadable cell is
// bound as 0, not as null.
QVariant cellNumber(const QString& text)
{
    return NumberFormat::Parse(text.trimmed()).value_or(0);
}

// Makes count question marks joined by commas: 3 gives "?,?,?" and 0 gives an empty string.
QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QLatin1Char(','));
}

}  // namespace

QVariant CnoteStatements::text(int box) const
{
    return m_entry.text(box);
}

QVariant CnoteStatements::number(int box) const
{
    // An amount box binds the number ReadAmount reads from its text, or 0 when it reads none.
    return ReadAmount(m_entry.text(box)).value_or(0);
}

QString CnoteStatements::NoteNumber() const
{
    return m_entry.text(Number);
}

QString CnoteStatements::CollectionMode() const
{
    // SelfCollect is tested first, so with both boxes checked the mode is 自提.
    if (m_entry.checks[SelfCollect])
        return QStringLiteral("自提");
    if (m_entry.checks[Direct])
        return QStringLiteral("直送");
    return {};
}

QDate CnoteStatements::ConsignmentDate() const
{
    if (m_entry.text(NoteDate).trimmed().isEmpty())
        return QDate(1900, 1, 1);
    // A date that does not parse falls back to the same 1900-01-01 as a blank box.
    return BoxFormat::ParseDate(m_entry.text(NoteDate)).value_or(QDate(1900, 1, 1));
}

QVariant CnoteStatements::stored(const Field& field) const
{
    switch (field.kind) {
    case Kind::Date:
        // Only the consignment date gets the 1900-01-01 fallback. Any other date box that fails to
        // parse hands an invalid QDate to DateValue.
        return m_db.DateValue(field.box == NoteDate ? ConsignmentDate() : BoxFormat::ParseDate(m_entry.text(field.box)).value_or(QDate()));
    case Kind::Money:
    case Kind::Subtotal:
    case Kind::Count:
        return number(field.box);
    case Kind::Text:
        // Text fields leave the switch and are bound as typed.
        break;
    }
    return text(field.box);
}

QList<CnoteStatements::Assignment> CnoteStatements::headerValues() const
{
    QList<Assignment> values;
    for (const Field& field : kFields) {
        if (field.writer == Writer::Save)
            values.append({QString::fromLatin1(field.column), stored(field)});
    }
    // These three columns are appended after the kFields loop, so every Update and Insert writes
    // them whatever kFields says.
    values.append({QStringLiteral("consignMode"), CollectionMode()});
    values.append({QStringLiteral("signhd"), m_entry.checks[SignedReceipt] ? 1 : 0});
    values.append({QStringLiteral("signfp"), m_entry.checks[Receipt] ? 1 : 0});
    return values;
}

BoundSql CnoteStatements::DuplicateWhenChanging(qint64 id) const
{
    return {QStringLiteral(" Select  * From cnote Where cnoteID <> ? and cnoteNumber=?"), {id, m_entry.text(Number).trimmed()}};
}

BoundSql CnoteStatements::DuplicateForNew(const QString& number)
{
    return {QStringLiteral(" select  * from  cnote where  cnoteNumber =?"), {number}};
}

BoundSql CnoteStatements::StoredNumber(qint64 id)
{
    return {QStringLiteral(" select cnoteNumber from cnote where cnoteID=?"), {id}};
}

BoundSql CnoteStatements::IdTaken(qint64 id)
{
    return {QStringLiteral("select cnoteID from cnote where cnoteID=?"), {id}};
}

BoundSql CnoteStatements::Update(qint64 id) const
{
    BoundSql update(QStringLiteral(" Update cnote     SET "));
    QStringList sets;
    // Each assignment adds "column=?" and its value in the same order. The id is appended last to
    // match the trailing WHERE placeholder.
    for (const Assignment& a : headerValues()) {
        sets << a.column + QStringLiteral("=?");
        update.Values << a.value;
    }
    update.Text += sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE cnoteID=?");
    update.Values << id;
    return update;
}

BoundSql CnoteStatements::Insert(qint64 id, int program) const
{
    // A new note starts with these four fixed columns and values, and the header assignments
    // follow. placeholders(values.size()) makes one marker per value, so both lists must grow
    // together.
    QStringList columns{"cnoteID", "progid", "smark", "status"};
    QVariantList values{id, program, QStringLiteral("01"), QStringLiteral("填单")};
    for (const Assignment& a : headerValues()) {
        columns << a.column;
        values << a.value;
    }
    return {QStringLiteral(" InSert Into cnote (") + columns.join(QLatin1Char(',')) + QStringLiteral(" ) values (")
                + placeholders(values.size()) + QLatin1Char(')'),
            values};
}

BoundSql CnoteStatements::RemoveGoods() const
{
    // Removes every goods line bound to the shown number, whichever note it was saved with.
    return {QStringLiteral(" delete from cnoteMx where cnoteNumber=?"), {text(Number)}};
}

BoundSql CnoteStatements::InsertGoods(const CnoteEntry::GoodsLine& line) const
{
    // Row index, piece, weight, bulk factor, ward and fee weight (cells 0, 2 and 4 to 7) go
    // through cellNumber. Goods and packaging are bound as text.
    return {QStringLiteral(" InSert Into cnoteMx ( cnoteNumber,rowIndex,goods,piece,packaging,weight,bulkfactor,ward,feeweight ) "
                           "values (?,?,?,?,?,?,?,?,?)"),
            {text(Number), cellNumber(line[0]), line[1], cellNumber(line[2]), line[3], cellNumber(line[4]), cellNumber(line[5]),
             cellNumber(line[6]), cellNumber(line[7])}};
}

BoundSql CnoteStatements::DeleteNote(qint64 id)
{
    return {QStringLiteral("Delete from cnote where cnoteID=?"), {id}};
}

BoundSql CnoteStatements::NumberUsedElsewhere(qint64 id) const
{
    // remove reads this count and drops the goods lines only when it is 0.
    return {QStringLiteral("select count(*) from cnote where cnoteID <> ? and cnoteNumber=?"), {id, text(Number)}};
}

BoundSql CnoteStatements::Goods(const QString& number)
{
    return {QStringLiteral(" SELECT rowIndex, goods, piece, packaging, weight, bulkfactor, ward, feeweight from cnoteMx "
                           " WHERE cnoteNumber=? order by rowIndex"),
            {number}};
}
