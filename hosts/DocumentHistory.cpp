/*
 * Gates the change-log command on the program's Open right, caching each program's answer in
 * m_allowed until Reset, and creates the ChangeHistoryView on the first Show, refilling that same
 * view on each later Show.
 */
#include "DocumentHistory.h"

#include "ChangeHistoryView.h"
#include "platform/dialogs/DialogService.h"
#include "platform/security/ActionRights.h"
#include "platform/system/AppSystem.h"

DocumentHistory::DocumentHistory(QWidget* host) : m_host(host) {}

DocumentHistory::~DocumentHistory() = default;

bool DocumentHistory::Offered(AppSystem* system, const std::optional<DocumentKey>& document)
{
    return system && document && allowed(*system, document->program);
}

bool DocumentHistory::allowed(AppSystem& system, int program)
{
    // Once cached, a changed right is seen only after Reset.
    auto known = m_allowed.constFind(program);
    if (known == m_allowed.constEnd())
        known = m_allowed.insert(program, system.Rights(program).Allowed(ActionRights::Open));
    return *known;
}

bool DocumentHistory::Show(AppSystem* system, const std::optional<DocumentKey>& document)
{
    if (!system || !system->Database() || !document)
        return false;
    if (!allowed(*system, document->program)) {
        DialogService::Current().Show(DialogIcon::Information, QStringLiteral("提示："), ActionRights::kRefused);
        return false;
    }
    if (!m_view)
        m_view = std::make_unique<ChangeHistoryView>(m_host);
    // The history is read again on every Show, so a reopened view shows changes made since.
    m_view->SetEntries(ChangeLog::History(*system->Database(), document->program, document->id));
    m_view->show();
    // show does not block; raise brings an already open view to the front.
    m_view->raise();
    return true;
}

void DocumentHistory::Reset()
{
    m_view.reset();
    m_allowed.clear();
}
