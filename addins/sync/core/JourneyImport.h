#pragma once

#include "JourneyPass.h"

// Brings the journey of notes from the central database into the office: for each central note
// of a condition that has journal records and that the office holds (its own or one received),
// the records the office lacks, marked with the office that wrote them (never sent back, never
// undone here), and the centre's states, forward only (JourneyMerge); a note whose state moves
// takes a new version. Runs within the caller's transaction of the office database.
class JourneyImport : public JourneyPass {
public:
    JourneyImport(Database& central, Database& local) : m_central(central), m_local(local) {}

    // The central notes that condition (on the centre's cnote, with its bound values) selects.
    bool Run(const QString& condition, const QVariantList& values);

private:
    struct Page;
    bool read(Page& page);
    bool apply(const Page& page);

    Database& m_central;
    Database& m_local;
};
