#pragma once

#include "platform/contracts/DocumentKey.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

#include <optional>

class Database;
struct BoundSql;

// The consignment notes not yet audited, of the programs the operator may open, oldest first
// (notes without a date, then by date, each in entry order), read a page at a time as a view
// scrolls to them: the list opens in the same time whatever the size of the office. Read-only.
class AlertListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;

    explicit AlertListModel(QObject* parent = nullptr);

    // Whether the operator may see the notes of a program.
    using ProgramFilter = std::function<bool(int program)>;

    // Counts the notes of the programs shown passes and reads the first page; false with the
    // database's text in *error.
    bool Reload(Database* db, const ProgramFilter& shown, QString* error);
    // The programs whose notes the last Reload listed.
    const QList<int>& Programs() const { return m_programs; }
    void Clear();
    // The number of notes counted by the last Reload.
    int Total() const { return m_total; }
    // The note shown in row; none outside the rows read.
    std::optional<DocumentKey> NoteAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    // A page the view asked for could not be read; the list ends where it is.
    void readFailed(const QString& error);

private:
    // Appends up to kPageSize rows after the last one read; false on a database failure.
    bool readPage(QString* error);
    // Appends the rows of one part (undated or dated) after the cursor; the number read, -1 on failure.
    int readPart(int limit, QString* error);
    // The next page after the cursor; the cursor's date and id travel as bound values.
    BoundSql pageQuery(int limit) const;
    // The notes of the list: not yet audited, of m_programs.
    BoundSql listed() const;

    Database* m_db = nullptr;
    QList<int> m_programs;
    QList<QStringList> m_rows;
    QList<DocumentKey> m_notes;  // the note of each row
    int m_total = 0;
    bool m_exhausted = true;
    // The cursor: the part being read, and the date and id of the last row read in it.
    bool m_dated = false;
    bool m_hasCursor = false;
    QDate m_lastDate;
    qint64 m_lastId = 0;
};
