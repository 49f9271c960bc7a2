#pragma once

#include "CnoteEntry.h"
#include "platform/database/BoundSql.h"

#include <QDate>
#include <QString>

class Database;

// The statements that read and write a note, with every value bound: texts as typed, dates in
// the stored form of the engine, amounts as the number the box shows.
class CnoteStatements {
public:
    CnoteStatements(const Database& db, const CnoteEntry& entry) : m_db(db), m_entry(entry) {}

    // Another note of any program with the number: goods lines belong to a note by number only.
    BoundSql DuplicateWhenChanging(qint64 id) const;
    static BoundSql DuplicateForNew(const QString& number);
    static BoundSql StoredNumber(qint64 id);
    static BoundSql IdTaken(qint64 id);
    BoundSql Update(qint64 id) const;
    BoundSql Insert(qint64 id, int program) const;
    BoundSql RemoveGoods() const;
    BoundSql InsertGoods(const CnoteEntry::GoodsLine& line) const;
    static BoundSql DeleteNote(qint64 id);
    // A note of any program other than id that holds the shown number.
    BoundSql NumberUsedElsewhere(qint64 id) const;
    // The goods lines of a note, in their order.
    static BoundSql Goods(const QString& number);

    const CnoteEntry& Entry() const { return m_entry; }
    QString NoteNumber() const;

    // "自提", "直送" or empty, by the collection check boxes.
    QString CollectionMode() const;
    // The consignment date, 1900-01-01 when the box is empty.
    QDate ConsignmentDate() const;

private:
    struct Assignment {
        QString column;
        QVariant value;
    };
    QList<Assignment> headerValues() const;
    QVariant text(int box) const;
    QVariant number(int box) const;
    // The value a save writes into the field's column.
    QVariant stored(const CnoteFields::Field& field) const;

    const Database& m_db;
    const CnoteEntry& m_entry;
};
