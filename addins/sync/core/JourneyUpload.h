#pragma once

#include "JourneyPass.h"

// Sends the journey of notes to the central database: for each note that has journal records
// this office wrote and has not sent yet (new ones, and ones undone since they were sent), the
// note's states and those records, a page of notes in one central transaction (JourneyMerge),
// then marks them sent. That covers the office's own notes and the steps it made on notes
// received from another office (arrival and sign-off at the destination). A note goes only
// where the centre holds the same number from the same origin; its records wait otherwise.
class JourneyUpload : public JourneyPass {
public:
    // office: this office's code, which the centre keeps with every record sent.
    JourneyUpload(Database& local, Database& central, const QString& office) : m_local(local), m_central(central), m_office(office) {}

    // The notes that condition (on cnote, with its bound values) selects.
    bool Run(const QString& condition, const QVariantList& values);

private:
    struct Page;
    bool read(Page& page);
    bool send(Page& page);
    bool markSent(const Page& page);

    Database& m_local;
    Database& m_central;
    QString m_office;
};
