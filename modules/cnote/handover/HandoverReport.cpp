/*
 * Adds the 发车, 到货 and 发车单 commands to the handover list report and runs them through CnoteJourney.
 * Dispatch and Arrive go through runStep. runStep takes the step notes, uses journeyFor to find
 * the single program they share and a journey holding the right there, runs the step and refreshes
 * on success. updateCommands enables the buttons by the same program and rights, and it runs again
 * after Init, Clear and Refresh. m_system and m_reportRights are set by Init and reset by Clear,
 * and they gate every command and all printing.
 */
#include "HandoverReport.h"

#include "VehicleForm.h"
#include "modules/cnote/print/TripManifest.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

#include <QPushButton>
#include <QSet>

namespace {

const QString kTitle = QStringLiteral("提示：");

// Turns the listed notes into id and version pairs, so the journey claims each note at the version
// the list showed.
QList<CnoteJourney::NoteRef> refs(const QList<NoteReport::ListedNote>& notes)
{
    QList<CnoteJourney::NoteRef> list;
    for (const NoteReport::ListedNote& note : notes)
        list.append({note.key.id, note.version});
    return list;
}

}  // namespace

HandoverReport::HandoverReport(QWidget* parent)
    : RPT_JLQD(parent),
      m_dispatch(AddCommand(QStringLiteral("发车"))),
      m_arrive(AddCommand(QStringLiteral("到货"))),
      m_trip(AddCommand(QStringLiteral("发车单")))
{
    connect(m_dispatch, &QPushButton::clicked, this, &HandoverReport::Dispatch);
    connect(m_arrive, &QPushButton::clicked, this, &HandoverReport::Arrive);
    connect(m_trip, &QPushButton::clicked, this, [this] { PrintTrip(); });
    // Only the 发车单 command depends on the current row, so only it is updated when the row changes.
    connect(this, &ReportComponent::CurrentDocumentChanged, this, [this] { m_trip->setEnabled(mayPrint() && CurrentDocument()); });
    // Before Init, m_system is null, so all three commands start disabled.
    updateCommands();
}

HandoverReport::~HandoverReport() = default;

bool HandoverReport::Init(AppSystem* pcSystem, int plCzID)
{
    m_system = pcSystem;
    // These are the rights on the report's own program. Without a system they are empty, so
    // printing stays refused.
    m_reportRights = pcSystem ? pcSystem->Rights(plCzID) : RightsRecord();
    const bool done = RPT_JLQD::Init(pcSystem, plCzID);
    // This runs after the base has loaded, so the commands follow the new list.
    updateCommands();
    return done;
}

bool HandoverReport::Clear()
{
    m_system = nullptr;
    m_reportRights = {};
    // With m_system null, updateCommands disables all three commands.
    updateCommands();
    return RPT_JLQD::Clear();
}

bool HandoverReport::Refresh()
{
    const bool done = RPT_JLQD::Refresh();
    updateCommands();
    return done;
}

int HandoverReport::notesProgram(const QList<ListedNote>& notes) const
{
    QSet<int> programs;
    for (const ListedNote& note : notes)
        programs.insert(note.key.program);
    // Exactly one distinct program is the answer, and none or several give 0. For example,
    // programs 5 and 5 give 5, while 5 and 7 give 0.
    return programs.size() == 1 ? *programs.begin() : 0;
}

std::unique_ptr<CnoteJourney> HandoverReport::journeyFor(int right, const QList<ListedNote>& notes, const QString& verb) const
{
    // Without a system nothing is shown.
    if (!m_system)
        return nullptr;
    if (notes.isEmpty()) {
        tell(QStringLiteral("没有选择要%1的运单。").arg(verb));
        return nullptr;
    }
    const int program = notesProgram(notes);
    if (program == 0) {
        tell(QStringLiteral("所选运单属于不同的单据，请分别%1。").arg(verb));
        return nullptr;
    }
    auto journey = std::make_unique<CnoteJourney>(*m_system, program);
    // The right is checked on the notes' program, not on the report's.
    if (!journey->May(right)) {
        tell(ActionRights::kRefused);
        return nullptr;
    }
    return journey;
}

bool HandoverReport::runStep(int right, const QString& verb, const Step& step)
{
    const QList<ListedNote> notes = StepNotes();
    const std::unique_ptr<CnoteJourney> journey = journeyFor(right, notes, verb);
    if (!journey)
        return false;
    // A failure with an empty LastError ends silently, as when the vehicle form is cancelled.
    if (!step(*journey, refs(notes))) {
        if (!journey->LastError().IsEmpty())
            tell(journey->LastError().Message);
        return false;
    }
    // Refresh also reruns updateCommands for the changed list.
    Refresh();
    return true;
}

bool HandoverReport::Dispatch()
{
    qint64 trip = 0;
    qsizetype count = 0;
    const bool done = runStep(ActionRights::Dispatch, QStringLiteral("发车"), [&](CnoteJourney& journey, const QList<CnoteJourney::NoteRef>& notes) {
        // The vehicle is asked only after journeyFor has accepted the notes and rights, so a
        // refused dispatch shows no form.
        const std::optional<CnoteJourney::Vehicle> vehicle = VehicleForm::Ask(DialogService::Current(), QDateTime::currentDateTime());
        if (!vehicle || !journey.Dispatch(notes, *vehicle))
            return false;
        // Record holds the trip id only after a successful Dispatch. It is copied out here for the
        // message and the print.
        trip = journey.Record();
        count = notes.size();
        return true;
    });
    if (!done)
        return false;
    const QString dispatched = QStringLiteral("已发车%1票，车次%2。").arg(count).arg(trip);
    // Without print rights only the message is shown. Otherwise the operator may preview the new
    // trip's 发车单.
    if (!mayPrint())
        tell(dispatched);
    else if (DialogService::Current().Show(DialogIcon::Question, kTitle, dispatched + QStringLiteral("是否打印发车单？"),
                                           DialogButtons::YesNo)
             == DialogAnswer::Yes)
        printTrip(trip, {});
    return true;
}

bool HandoverReport::Arrive()
{
    qsizetype count = 0;
    const bool done = runStep(ActionRights::Arrive, QStringLiteral("到货"), [&](CnoteJourney& journey, const QList<CnoteJourney::NoteRef>& notes) {
        count = notes.size();
        return journey.Arrive(notes);
    });
    if (done)
        tell(QStringLiteral("已到货%1票。").arg(count));
    return done;
}

// Printing the 发车单 needs 打印 on the report's program, as the report's own printing does.
bool HandoverReport::mayPrint() const
{
    return m_system && m_reportRights.Allowed(ActionRights::Print);
}

qint64 HandoverReport::currentTrip() const
{
    const std::optional<DocumentKey> note = CurrentDocument();
    if (!m_system || !note)
        return 0;
    Database& db = *m_system->Database();
    // A note without a trip yields null, which reads as 0, and PrintTrip treats 0 as not yet
    // dispatched.
    const qint64 trip = db.Execute(QStringLiteral("select tripid from cnote where cnoteID=?"), {note->id}).Value().toLongLong();
    // The lookup's error is cleared so it does not remain on the shared database.
    db.ClearError();
    return trip;
}

bool HandoverReport::PrintTrip(const QString& pdfFile)
{
    if (!m_system)
        return false;
    if (!mayPrint()) {
        tell(ActionRights::kRefused);
        return false;
    }
    const qint64 trip = currentTrip();
    if (trip <= 0) {
        tell(QStringLiteral("当前运单还没有发车。"));
        return false;
    }
    return printTrip(trip, pdfFile);
}

bool HandoverReport::printTrip(qint64 trip, const QString& pdfFile)
{
    TripManifest manifest(*m_system);
    // An empty pdfFile means a preview; otherwise the manifest is saved to that file.
    const bool done = pdfFile.isEmpty() ? manifest.Print(trip, PrintMode::Preview, this) : manifest.SavePdf(trip, pdfFile);
    if (!done)
        DialogService::Current().Show(DialogIcon::Critical, kTitle, manifest.LastError().Message);
    return done;
}

void HandoverReport::updateCommands()
{
    const int program = m_system ? notesProgram(StepNotes()) : 0;
    // A journey is built here only to ask its rights, and no note is touched.
    const std::unique_ptr<CnoteJourney> journey = program ? std::make_unique<CnoteJourney>(*m_system, program) : nullptr;
    m_dispatch->setEnabled(journey && journey->May(ActionRights::Dispatch));
    m_arrive->setEnabled(journey && journey->May(ActionRights::Arrive));
    m_trip->setEnabled(mayPrint() && CurrentDocument());
}

void HandoverReport::tell(const QString& text) const
{
    DialogService::Current().Show(DialogIcon::Information, kTitle, text);
}
