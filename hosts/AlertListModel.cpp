/*
 * Builds the alert list from SQL. kColumns fixes the fields read and the columns shown,
 * kNotePrograms finds the programs that have notes, and per section ofPrograms narrows the
 * condition to those programs, countQuery bounds the count and notesQuery reads undated then dated
 * notes. Reload fills local lists and swaps them in with one model reset at the end, so a view
 * never sees a half-built list. Queries returns the same statements without running them.
 */
#include "AlertListModel.h"

#include "platform/contracts/CnoteDescription.h"
#include "platform/database/Database.h"

#include <QFont>
#include <QPalette>

#include <iterator>

namespace {

struct AlertColumn {
    const char* field;
    const char* caption;
};

// Takes a column's field and heading from the CnoteFields description of a box. It is constexpr so
// kColumns is built at compile time.
constexpr AlertColumn described(int box)
{
    return {CnoteFields::OfBox(box).column, CnoteFields::OfBox(box).heading};
}

using namespace CnoteFields;
// This order sets the cell index, the header section and the view column at once; the status
// column has no box description.
constexpr AlertColumn kColumns[] = {
    described(Number), described(NoteDate), described(StartWay), described(EndWay),
    described(FromName), described(ToName), {"status", "状态"},
};

// Each program that has notes, found by one step on ix_cnote_prog_id per program instead of
// reading every note.
const QString kNotePrograms = QStringLiteral(
    "with recursive p(id) as (select min(progid) from cnote union all "
    "select (select min(progid) from cnote where progid>p.id) from p where p.id is not null) "
    "select id from p where id is not null");

QString cellText(const QVariant& value)
{
    // Dates and date-times show as yyyy-MM-dd with the time dropped; any other value shows as its
    // string.
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime
               ? value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
               : value.toString();
}

// The section's notes of the programs. progid+0: the section stays on its own index, never the
// programs' one.
BoundSql ofPrograms(const BoundSql& section, const QList<int>& programs)
{
    // The parentheses keep an "or" inside the section from escaping the added "and". For example,
    // section "a or b" with programs {3, 7} becomes "(a or b) and progid+0 in (?,?)", with the
    // section's values followed by 3 and 7.
    BoundSql condition(QStringLiteral("(") + section.Text + QStringLiteral(") and progid+0 in ("), section.Values);
    for (int i = 0; i < programs.size(); ++i) {
        condition.Text += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        condition.Values << programs.at(i);
    }
    condition.Text += QLatin1Char(')');
    return condition;
}

QString top(int limit)
{
    // A limit of 0 or below adds no top clause, so every row is read.
    return limit > 0 ? QStringLiteral("top ") + QString::number(limit) + QLatin1Char(' ') : QString();
}

// The undated or the dated notes of condition, in the list's order.
BoundSql notesQuery(const BoundSql& condition, bool dated, int limit)
{
    // cnoteID and progid are read for the row's key and are not shown as columns.
    QStringList fields{QStringLiteral("cnoteID"), QStringLiteral("progid")};
    for (const AlertColumn& column : kColumns)
        fields << QString::fromLatin1(column.field);
    // Undated notes are ordered by cnoteID; dated notes by date and then by cnoteID.
    return {QStringLiteral("select ") + top(limit) + fields.join(QLatin1Char(',')) + QStringLiteral(" from cnote where ")
                + condition.Text
                + (dated ? QStringLiteral(" and cnoteDate is not null order by cnoteDate, cnoteID")
                         : QStringLiteral(" and cnoteDate is null order by cnoteID")),
            condition.Values};
}

BoundSql countQuery(const BoundSql& condition)
{
    // Counts at most kCountLimit + 1 ids, so a result of 10001 means more than the limit; Reload
    // clamps it to 10000 and sets more.
    return {QStringLiteral("select count(*) from (select ") + top(AlertListModel::kCountLimit + 1)
                + QStringLiteral("cnoteID from cnote where ") + condition.Text + QStringLiteral(") c"),
            condition.Values};
}

}  // namespace

AlertListModel::AlertListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString AlertListModel::ProgramsQuery()
{
    return kNotePrograms;
}

QList<BoundSql> AlertListModel::Queries(const BoundSql& section, const QList<int>& programs, int limit)
{
    const BoundSql condition = ofPrograms(section, programs);
    return {countQuery(condition), notesQuery(condition, false, limit), notesQuery(condition, true, limit)};
}

bool AlertListModel::Reload(Database* db, const QList<AlertSections::Section>& sections, const ProgramFilter& shown,
                            int limit, ErrorInfo* error)
{
    // Clearing first means any failure below leaves an empty list; m_db is kept for readPrograms
    // and readNotes.
    Clear();
    m_db = db;
    if (!readPrograms(shown, error))
        return false;
    QList<SectionRows> listed;
    QList<Row> rows;
    for (const AlertSections::Section& section : sections) {
        // With no openable program that has notes, no section is read and Reload returns true with
        // an empty list.
        if (m_programs.isEmpty())
            break;
        const BoundSql condition = ofPrograms(section.condition, m_programs);
        const BoundSql count = countQuery(condition);
        // Each statement is preceded by ClearError and followed by TakeError, so a failure is
        // found by a non-empty message rather than by the value returned.
        m_db->ClearError();
        const int counted = m_db->Execute(count.Text, count.Values).Value().toInt();
        if (const QString failure = m_db->TakeError().Message; !failure.isEmpty()) {
            m_programs.clear();
            return Fail(error, failure);
        }
        // A section counting zero gets no heading row.
        if (counted == 0)
            continue;
        // The heading is the index of the placeholder row appended next; its text is filled in
        // once the notes are read.
        SectionRows part{section.caption, std::min(counted, kCountLimit), counted > kCountLimit, int(rows.size()), 0};
        rows << Row{{}, std::nullopt};
        for (bool dated : {false, true}) {
            if (!dated && section.datedOnly)
                continue;
            // With limit 200, undated notes returning 150 leave 50 for the dated query; 200
            // undated notes leave 0, and the loop stops. With limit 0, both queries read
            // everything.
            const int wanted = limit > 0 ? limit - part.rows : 0;
            if (limit > 0 && wanted <= 0)
                break;
            const qsizetype before = rows.size();
            if (!readNotes(notesQuery(condition, dated, wanted), rows, error)) {
                m_programs.clear();
                return false;
            }
            part.rows += int(rows.size() - before);
        }
        // For example, caption 未审核 counting 10001 gives "未审核：10000 张以上".
        rows[part.heading].cells << part.caption + QStringLiteral("：")
                                        + (part.more ? QStringLiteral("%1 张以上") : QStringLiteral("%1 张")).arg(part.count);
        listed << part;
    }
    // One reset replaces sections and rows together.
    beginResetModel();
    m_sections = listed;
    m_rows = rows;
    endResetModel();
    return true;
}

bool AlertListModel::readPrograms(const ProgramFilter& shown, ErrorInfo* error)
{
    m_db->ClearError();
    const QList<QVariantList> programs = m_db->Execute(ProgramsQuery(), 1).Recordset().GetRows();
    if (const QString failure = m_db->TakeError().Message; !failure.isEmpty())
        return Fail(error, failure);
    // Program ids keep the statement's ascending order; only those passing shown are kept.
    for (const QVariantList& row : programs) {
        if (shown(row.value(0).toInt()))
            m_programs << row.value(0).toInt();
    }
    return true;
}

bool AlertListModel::readNotes(const BoundSql& query, QList<Row>& rows, ErrorInfo* error)
{
    m_db->ClearError();
    DbRecordset rs = m_db->Execute(query.Text, query.Values).Recordset();
    if (const QString failure = m_db->TakeError().Message; !failure.isEmpty())
        return Fail(error, failure);
    // Each row's cells follow kColumns order, and its key comes from progid and cnoteID.
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        for (const AlertColumn& column : kColumns)
            row.cells << cellText(rs.Field(QString::fromLatin1(column.field)));
        row.note = DocumentKey{rs.Field(QStringLiteral("progid")).toInt(), rs.Field(QStringLiteral("cnoteID")).toLongLong()};
        rows << row;
    }
    rs.Close();
    return true;
}

void AlertListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_sections.clear();
    m_programs.clear();
    endResetModel();
}

int AlertListModel::Total() const
{
    // Sums the clamped counts, so a note in two sections counts twice and a section over the limit
    // adds 10000.
    int total = 0;
    for (const SectionRows& section : m_sections)
        total += section.count;
    return total;
}

std::optional<DocumentKey> AlertListModel::NoteAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row).note;
}

bool AlertListModel::IsHeading(int row) const
{
    // A heading is any row in range without a note; out-of-range rows are not headings.
    return row >= 0 && row < m_rows.size() && !m_rows.at(row).note;
}

int AlertListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AlertListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(kColumns));
}

QVariant AlertListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const bool heading = IsHeading(index.row());
    // Headings are bold on the palette's alternate base; other roles besides display give nothing.
    if (role == Qt::FontRole && heading) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::BackgroundRole && heading)
        return QPalette().alternateBase();
    if (role != Qt::DisplayRole)
        return {};
    // A heading row holds one cell, so its other columns give an empty value, which the view's
    // span covers.
    return m_rows.at(index.row()).cells.value(index.column());
}

QVariant AlertListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kColumns[section].caption);
}
