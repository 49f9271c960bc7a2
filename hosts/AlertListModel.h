#pragma once

#include "AlertSections.h"
#include "platform/contracts/DocumentKey.h"
#include "platform/database/ErrorInfo.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class Database;

// Today's work: the consignment notes of each section (AlertSections) of the programs the
// operator may open, each section a heading row with its count followed by its notes, oldest
// first (notes without a date, then by date, each in entry order). Every section is read with
// bounded queries on its index: its first rows and a count that stops at kCountLimit, so the list
// opens in the same time whatever the size of the office. Empty sections are left out. Read-only.
class AlertListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;      // rows read of a section
    static constexpr int kCountLimit = 10000;  // notes counted of a section at most

    explicit AlertListModel(QObject* parent = nullptr);

    // Whether the operator may see the notes of a program.
    using ProgramFilter = std::function<bool(int program)>;

    struct SectionRows {
        QString caption;
        int count = 0;      // notes of the section, at most kCountLimit
        bool more = false;  // more than kCountLimit
        int heading = 0;    // the row of its heading
        int rows = 0;       // notes read
    };

    // Reads the sections' counts and up to limit notes of each (every note when limit is 0);
    // false with the database's text in *error, the list then empty.
    bool Reload(Database* db, const QList<AlertSections::Section>& sections, const ProgramFilter& shown, int limit,
                ErrorInfo* error);
    // The programs whose notes the last Reload listed.
    const QList<int>& Programs() const { return m_programs; }
    // The sections listed, in order.
    const QList<SectionRows>& Sections() const { return m_sections; }
    void Clear();
    // The notes counted by the last Reload over all sections (a note may be in several).
    int Total() const;
    // The note shown in row; none on a heading.
    std::optional<DocumentKey> NoteAt(int row) const;
    bool IsHeading(int row) const;

    // The statement that finds the programs that have notes.
    static QString ProgramsQuery();
    // The statements a section is read with, on the programs given: its count, its undated notes,
    // its dated notes.
    static QList<BoundSql> Queries(const BoundSql& section, const QList<int>& programs, int limit = kPageSize);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QStringList cells;
        std::optional<DocumentKey> note;  // none on a heading
    };

    // The programs that have notes, one index step each.
    bool readPrograms(const ProgramFilter& shown, ErrorInfo* error);
    // Appends the notes query reads; false on a database failure.
    bool readNotes(const BoundSql& query, QList<Row>& rows, ErrorInfo* error);

    Database* m_db = nullptr;
    QList<int> m_programs;
    QList<SectionRows> m_sections;
    QList<Row> m_rows;
};
