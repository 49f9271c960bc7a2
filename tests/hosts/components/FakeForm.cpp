/*
 * Implements the fake entry form as a recorder: every contract method goes through call, which
 * appends the call name to "calls" and refuses the call when the name's first colon-separated part
 * is listed in "failing". Navigation commands go through load, which sets the shown id and emits
 * FormRefreshed only when the call succeeds. Print commands go through writePrintFile, which
 * builds its file path from the program path that Init captures. Init also sets the title used in
 * refusal messages, so it should run first.
 */
#include "FakeForm.h"

#include "platform/print/PrintDocument.h"
#include "platform/system/AppSystem.h"

#include <QDir>
#include <QFile>

FakeForm::FakeForm(QWidget* parent)
    : FormComponent(parent)
{
}

bool FakeForm::call(const QString& name)
{
    m_calls.append(name);
    // Only the text before the first colon counts, so "Init:3:5" is refused when "Init" is in
    // failing, and DoSetStatus and Action calls are matched by their command name alone.
    const QString operation = name.section(QLatin1Char(':'), 0, 0);
    if (!m_failing.contains(operation))
        return true;
    // The title is empty until Init has run.
    emit ErrMessage(QStringLiteral("FakeForm-->%1::refused").arg(operation), 8, m_title);
    return false;
}

// A navigation: shows document id and tells the host.
bool FakeForm::load(const QString& name, int id)
{
    if (!call(name))
        return false;
    m_id = id;
    emit FormRefreshed();
    return true;
}

bool FakeForm::Init(AppSystem* pcSystem, int plCzID, int plID)
{
    // A null system leaves the path empty, so print files then go to a selfPrint folder relative
    // to the working directory.
    m_appPath = pcSystem ? pcSystem->AppInfo().AppPath : QString();
    m_title = QStringLiteral("Fake%1").arg(plCzID);
    m_id = plID;
    // The arguments are part of the recorded name: plCzID 3 and plID 5 give "Init:3:5". The title
    // and id are set even if the call is refused.
    return call(QStringLiteral("Init:%1:%2").arg(plCzID).arg(plID));
}

// The record goes away with the form: Clear publishes it as the property event "calls".
bool FakeForm::Clear()
{
    const bool done = call(QStringLiteral("Clear"));
    emit Property(QStringLiteral("calls"), m_calls, false);
    return done;
}

bool FakeForm::FileNew()
{
    if (!call(QStringLiteral("FileNew")))
        return false;
    emit Message(QStringLiteral("正在新增单据..."));
    return true;
}

bool FakeForm::FileNewNext()
{
    // FileNewNext and Help record the call and then return false whatever failing holds.
    call(QStringLiteral("FileNewNext"));
    return false;
}

bool FakeForm::FileEdit()
{
    if (!call(QStringLiteral("FileEdit")))
        return false;
    emit Message(QStringLiteral("正在修改单据中..."));
    return true;
}

bool FakeForm::FileDelete() { return call(QStringLiteral("FileDelete")); }

bool FakeForm::FileSave()
{
    if (!call(QStringLiteral("FileSave")))
        return false;
    // Only a successful save or cancel clears the dirty flag, and nothing here sets it, so tests
    // set the dirty property themselves.
    m_dirty = false;
    emit Message(QStringLiteral("保存单据成功！"));
    return true;
}

bool FakeForm::FileCancel()
{
    if (!call(QStringLiteral("FileCancel")))
        return false;
    m_dirty = false;
    emit Message(QString());
    return true;
}

bool FakeForm::Find(const QVariant& pvData)
{
    m_lastPvData = pvData;
    return load(QStringLiteral("Find"), 7);
}

bool FakeForm::FindNext() { return load(QStringLiteral("FindNext"), 8); }

bool FakeForm::Filter(const QVariant& pvData)
{
    m_lastPvData = pvData;
    return load(QStringLiteral("Filter"), 1);
}

bool FakeForm::Refresh() { return load(QStringLiteral("Refresh"), m_id); }
bool FakeForm::RecordTop() { return load(QStringLiteral("RecordTop"), 1); }
// RecordPrevious never goes below 1: from id 1 it stays at 1, and from id 5 it goes to 4.
// RecordNext has no upper bound.
bool FakeForm::RecordPrevious() { return load(QStringLiteral("RecordPrevious"), qMax(1, m_id - 1)); }
bool FakeForm::RecordNext() { return load(QStringLiteral("RecordNext"), m_id + 1); }
bool FakeForm::RecordBottom() { return load(QStringLiteral("RecordBottom"), 9); }
bool FakeForm::Check() { return call(QStringLiteral("Check")); }
bool FakeForm::UnCheck() { return call(QStringLiteral("UnCheck")); }

// The print commands write <program folder>/selfPrint/note<id>.txt with the waybill number
// "note<id>"; a failing command writes nothing.
bool FakeForm::writePrintFile(const QString& name)
{
    // The print name is computed before the call is checked, so even a refused print command
    // changes what ReturnPrintName answers.
    m_printName = QDir(m_appPath).filePath(QStringLiteral("selfPrint/note%1.txt").arg(m_id));
    if (!call(name))
        return false;
    QDir(m_appPath).mkpath(QStringLiteral("selfPrint"));
    // Bytes supplied by the test are written unchanged, and success requires the whole buffer to
    // be written. Otherwise a one-field PrintDocument is saved.
    if (!m_printFileBytes.isEmpty()) {
        QFile file(m_printName);
        return file.open(QIODevice::WriteOnly) && file.write(m_printFileBytes) == m_printFileBytes.size();
    }
    PrintDocument document;
    document.Section(1).AddField(QStringLiteral("运单号"), QStringLiteral("note%1").arg(m_id));
    return document.Save(m_printName);
}

bool FakeForm::PrintPreview() { return writePrintFile(QStringLiteral("PrintPreview")); }
bool FakeForm::DoPrint() { return writePrintFile(QStringLiteral("DoPrint")); }
bool FakeForm::PrintSetup() { return writePrintFile(QStringLiteral("PrintSetup")); }
bool FakeForm::Help()
{
    call(QStringLiteral("Help"));
    return false;
}

bool FakeForm::DoSetStatus(const QString& psStatusName, bool pbStatus)
{
    // The audit mark changes before the call is checked, so a refused DoSetStatus still changes
    // CheckStatus, which ignores the status name.
    m_audited = pbStatus;
    return call(QStringLiteral("DoSetStatus:%1:%2").arg(psStatusName, pbStatus ? "true" : "false"));
}

bool FakeForm::CheckStatus(const QString& /*psStatusName*/) const { return m_audited; }
void FakeForm::DoGetFormStatus() { call(QStringLiteral("DoGetFormStatus")); }
void FakeForm::DoSaveFormStatus() { call(QStringLiteral("DoSaveFormStatus")); }

QString FakeForm::Attributes(const QString& psName) const
{
    // Only a name that parses to 98, such as "98" or "98.0", gets "check". Non-numeric names parse
    // to 0 and get the empty text.
    return psName.toDouble() == 98 ? QStringLiteral("check") : QString();
}

bool FakeForm::Action(const QString& psKey)
{
    // The key is appended to the recorded name, so key "x" gives "Action:x", and the result is
    // false even when the call is not refused.
    call(QStringLiteral("Action:") + psKey);
    return false;
}
void FakeForm::SetDesignParameters(const ParameterList& /*parameters*/) { call(QStringLiteral("SetDesignParameters")); }
