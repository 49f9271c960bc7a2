/*
 * Defines the note fields that stay the office's own: the list never sent on upload, and the
 * import table giving each kept field's central default and the value a new imported note takes.
 * IsReal treats null, blank and the central default as no value.
 */
#include "OfficeFields.h"

#include "NoteImport.h"
#include "platform/upgrade/NoteJourneySchema.h"

namespace {

QVariant program()
{
    return NoteImport::kProgram;
}

QVariant notAudited()
{
    return QStringLiteral("01");
}

QVariant filling()
{
    return QStringLiteral("填单");
}

QVariant none()
{
    return {};
}

// A central progid of 0, smark of 01 or status of 填单 counts as unset; the remaining fields have no
// default, so only blank counts.
const OfficeFields::Kept kKept[] = {
    {"progid", "0", program}, {"smark", "01", notAudited}, {"status", "填单", filling}, {"shr", nullptr, none}, {"shDate", nullptr, none},
    // Written by the sign-off of the office that signed; an empty signer at the centre takes none away.
    {"qianshou", nullptr, none}, {"qianID", nullptr, none},
};

}  // namespace

const QStringList& OfficeFields::NotSent()
{
    // Built on the first call, with the journey columns appended.
    static const QStringList fields = QStringList{QStringLiteral("progid"), QStringLiteral("smark"), QStringLiteral("status"),
                                                  QStringLiteral("zdr"), QStringLiteral("zdDate"), QStringLiteral("shr"),
                                                  QStringLiteral("shDate"), QStringLiteral("version")}
                                      + NoteJourneySchema::NoteColumns();
    return fields;
}

std::span<const OfficeFields::Kept> OfficeFields::KeptOnImport()
{
    return kKept;
}

bool OfficeFields::IsReal(const Kept& field, const QVariant& value)
{
    if (value.isNull())
        return false;
    const QString text = value.toString().trimmed();
    // Example: a central status of " 填单 " trims to the default, so the office keeps its own
    // status.
    return !text.isEmpty() && (!field.centralDefault || text != QString::fromUtf8(field.centralDefault));
}
