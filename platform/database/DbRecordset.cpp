/*
 * Wraps a QSqlQuery in a cursor whose state sits in one shared State, so copies of a record set
 * move together. The query constructor moves to the first row at once, MoveNext advances until
 * next() sets eof, and Field and GetRows read the current row only while eof is false.
 */
#include "DbRecordset.h"

#include <QSqlError>

DbRecordset::DbRecordset() : m_state(std::make_shared<State>()) {}

DbRecordset::DbRecordset(QSqlQuery&& query) : m_state(std::make_shared<State>())
{
    m_state->query = std::move(query);
    m_state->record = m_state->query.record();
    m_state->open = true;
    next();
    // An empty result leaves eof true after the first fetch, so Bof and Eof both hold.
    m_state->bof = m_state->eof;
}

void DbRecordset::next()
{
    m_state->eof = !m_state->query.next();
    // A false next() also marks the normal end; only a valid lastError records a failed fetch.
    if (m_state->eof && m_state->query.lastError().isValid())
        m_state->fetchError = m_state->query.lastError().text();
}

bool DbRecordset::Bof() const { return m_state->bof; }
bool DbRecordset::Eof() const { return m_state->eof; }
bool DbRecordset::IsOpen() const { return m_state->open; }

void DbRecordset::MoveNext()
{
    if (m_state->eof)
        return;
    m_state->bof = false;
    next();
}

void DbRecordset::Close()
{
    m_state->query.finish();
    m_state->open = false;
    // Setting eof makes Field return null and GetRows return an empty list after Close.
    m_state->eof = true;
}

int DbRecordset::FieldCount() const { return m_state->record.count(); }
QString DbRecordset::FieldName(int index) const { return m_state->record.fieldName(index); }
int DbRecordset::FieldIndex(const QString& name) const { return m_state->record.indexOf(name); }

QVariant DbRecordset::Field(int index) const
{
    if (m_state->eof || index < 0 || index >= m_state->record.count())
        return {};
    return m_state->query.value(index);
}

QVariant DbRecordset::Field(const QString& name) const
{
    return Field(m_state->record.indexOf(name));
}

QList<QVariantList> DbRecordset::GetRows()
{
    QList<QVariantList> rows;
    const int columns = m_state->record.count();
    while (!m_state->eof) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(m_state->query.value(i));
        rows.append(std::move(row));
        MoveNext();
    }
    return rows;
}
