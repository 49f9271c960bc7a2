#pragma once

#include "platform/database/ErrorInfo.h"

#include <QString>
#include <QVariant>

class Database;

// Brings the journey of notes from the central database into the office: for each central note
// of a condition that has journal records and that the office holds (its own or one received),
// the records the office lacks, marked with the office that wrote them (never sent back, never
// undone here), and the centre's states, forward only (JourneyMerge); a note whose state moves
// takes a new version. Runs within the caller's transaction of the office database.
class JourneyImport {
public:
    JourneyImport(Database& central, Database& local) : m_central(central), m_local(local) {}
    void SetPageSize(int notes) { m_pageSize = notes; }

    // The central notes that condition (on the centre's cnote, with its bound values) selects.
    bool Run(const QString& condition, const QVariantList& values);
    // Journal records the office took (added or marked undone).
    int Records() const { return m_records; }
    const ErrorInfo& LastError() const { return m_error; }

private:
    struct Page;
    bool apply(const Page& page);
    bool fail(const QString& message);

    Database& m_central;
    Database& m_local;
    int m_pageSize = 500;
    int m_records = 0;
    ErrorInfo m_error;
};
