#include "AlertListModel.h"

#include "platform/contracts/CnoteDescription.h"
#include "platform/database/BoundSql.h"
#include "platform/database/Database.h"

#include <iterator>

namespace {

struct AlertColumn {
    const char* field;
    const char* caption;
};

constexpr AlertColumn described(int box)
{
    return {CnoteFields::OfBox(box).column, CnoteFields::OfBox(box).heading};
}

using namespace CnoteFields;
constexpr AlertColumn kColumns[] = {
    described(Number), described(NoteDate), described(StartWay), described(EndWay),
    described(FromName), described(ToName), {"status", "状态"},
};

const QString kUnaudited = QStringLiteral("smark='01'");

QString cellText(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime
               ? value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
               : value.toString();
}

}  // namespace

AlertListModel::AlertListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool AlertListModel::Reload(Database* db, const ProgramFilter& shown, QString* error)
{
    Clear();
    m_db = db;
    m_db->ClearError();
    const QList<QVariantList> programs =
        m_db->Execute(QStringLiteral("select distinct progid from cnote where ") + kUnaudited, 1).Recordset().GetRows();
    if (const QString failure = m_db->TakeError().Message; !failure.isEmpty()) {
        *error = failure;
        return false;
    }
    for (const QVariantList& row : programs) {
        if (shown(row.value(0).toInt()))
            m_programs << row.value(0).toInt();
    }
    if (m_programs.isEmpty())
        return true;
    const BoundSql count = listed();
    const int total = m_db->Execute(QStringLiteral("select count(*) from cnote where ") + count.Text, count.Values).Value().toInt();
    if (const QString failure = m_db->TakeError().Message; !failure.isEmpty()) {
        *error = failure;
        return false;
    }
    m_total = total;
    m_exhausted = false;
    return readPage(error);
}

BoundSql AlertListModel::listed() const
{
    // progid+0: the list stays on the index ix_cnote_alert, never the program's own index.
    BoundSql condition(kUnaudited + QStringLiteral(" and progid+0 in ("));
    for (int program : m_programs) {
        condition.Text += condition.Values.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        condition.Values << program;
    }
    condition.Text += QLatin1Char(')');
    return condition;
}

void AlertListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_notes.clear();
    m_programs.clear();
    m_total = 0;
    m_exhausted = true;
    m_dated = false;
    m_hasCursor = false;
    endResetModel();
}

bool AlertListModel::readPage(QString* error)
{
    int wanted = kPageSize;
    while (wanted > 0 && !m_exhausted) {
        const int read = readPart(wanted, error);
        if (read < 0) {
            m_exhausted = true;
            return false;
        }
        wanted -= read;
        if (wanted == 0)
            break;
        // A part that ends before the page is full is read to its end.
        if (m_dated) {
            m_exhausted = true;
        } else {
            m_dated = true;
            m_hasCursor = false;
        }
    }
    return true;
}

int AlertListModel::readPart(int limit, QString* error)
{
    m_db->ClearError();
    const BoundSql query = pageQuery(limit);
    DbRecordset rs = m_db->Execute(query.Text, query.Values).Recordset();
    if (const QString failure = m_db->TakeError().Message; !failure.isEmpty()) {
        *error = failure;
        return -1;
    }
    QList<QStringList> page;
    QList<DocumentKey> notes;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (const AlertColumn& column : kColumns)
            cells << cellText(rs.Field(QString::fromLatin1(column.field)));
        page << cells;
        m_lastId = rs.Field(QStringLiteral("cnoteID")).toLongLong();
        notes << DocumentKey{rs.Field(QStringLiteral("progid")).toInt(), m_lastId};
        m_lastDate = rs.Field(QStringLiteral("cnoteDate")).toDate();
        m_hasCursor = true;
    }
    rs.Close();
    if (!page.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
        m_rows << page;
        m_notes << notes;
        endInsertRows();
    }
    return int(page.size());
}

BoundSql AlertListModel::pageQuery(int limit) const
{
    QStringList fields{QStringLiteral("cnoteID"), QStringLiteral("progid")};
    for (const AlertColumn& column : kColumns)
        fields << QString::fromLatin1(column.field);
    BoundSql query = listed();
    query.Text.prepend(QStringLiteral("select top ") + QString::number(limit) + QLatin1Char(' ') + fields.join(QLatin1Char(','))
                       + QStringLiteral(" from cnote where "));
    query.Text += m_dated ? QStringLiteral(" and cnoteDate is not null") : QStringLiteral(" and cnoteDate is null");
    if (m_hasCursor && m_dated) {
        const QVariant date = m_db->DateValue(m_lastDate);
        query.Text += QStringLiteral(" and (cnoteDate>? or (cnoteDate=? and cnoteID>?))");
        query.Values << date << date << m_lastId;
    } else if (m_hasCursor) {
        query.Text += QStringLiteral(" and cnoteID>?");
        query.Values << m_lastId;
    }
    query.Text += m_dated ? QStringLiteral(" order by cnoteDate, cnoteID") : QStringLiteral(" order by cnoteID");
    return query;
}

std::optional<DocumentKey> AlertListModel::NoteAt(int row) const
{
    if (row < 0 || row >= m_notes.size())
        return std::nullopt;
    return m_notes.at(row);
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
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    return m_rows.at(index.row()).value(index.column());
}

QVariant AlertListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kColumns[section].caption);
}

bool AlertListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_exhausted;
}

void AlertListModel::fetchMore(const QModelIndex& parent)
{
    QString error;
    if (canFetchMore(parent) && !readPage(&error))
        emit readFailed(error);
}
