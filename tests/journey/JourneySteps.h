/*
 * Maps each Op to the matching CnoteJourney call on one note, with a fixed vehicle, signer,
 * receipt date and remittance batch. A test can then drive any step by name and read back whether
 * the journey accepted it.
 */
#pragma once

#include "JourneyFixture.h"

// The steps a test can take on one note, by name.
enum class Op { Dispatch, Arrive, Sign, Void, ReceiptBack, ReceiptHandOver, Remit, PayOut, Undo };

// Op::Dispatch uses this vehicle, and the dispatch tests expect a trip row that repeats these four
// values.
inline const CnoteJourney::Vehicle kVehicle{QStringLiteral("京A12345"), QStringLiteral("张师傅"), QStringLiteral("13800000000"),
                                            QDateTime(QDate(2026, 3, 15), QTime(8, 30))};

inline bool Perform(CnoteJourney& journey, Op op, const CnoteJourney::NoteRef& note)
{
    switch (op) {
    case Op::Dispatch: return journey.Dispatch({note}, kVehicle);
    case Op::Arrive: return journey.Arrive({note});
    case Op::Sign: return journey.Sign(note, {QStringLiteral("李四"), QStringLiteral("110101199001011234"), {}, {}, {}});
    case Op::Void: return journey.Void(note);
    case Op::ReceiptBack: return journey.ReceiptBack(note, QDate(2026, 3, 20));
    case Op::ReceiptHandOver: return journey.ReceiptHandOver(note);
    case Op::Remit: return journey.Remit({note}, QStringLiteral("三月第一批"));
    case Op::PayOut: return journey.PayOut({note});
    case Op::Undo: return journey.Undo(note);
    }
    // This line is reached only for a value outside the enumerators, and it reports that as a
    // refused step.
    return false;
}
