#pragma once

#include "modules/cnote/journey/JourneyRules.h"
#include "platform/database/BoundSql.h"

#include <QString>

// Working state of the consignment-note form.
struct CnoteState {
    int program = 0;          // plCzID
    qint64 initialId = 0;     // plID; while above 0 loading is limited to this note
    qint64 currentId = 0;     // the shown note, 0 when none
    int version = 0;          // the shown note's version as loaded; a write claims it (CnoteClaim)
    qint64 previousId = 0;    // the note shown before the last clearing
    BoundSql baseCondition;
    BoundSql findCondition;
    BoundSql filterCondition;
    QString title;            // program title of messages
    bool dirty = false;
    JourneyRules::NoteStates journey;  // the shown note's journey as loaded
};
