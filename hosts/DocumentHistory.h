#pragma once

#include "platform/contracts/DocumentKey.h"

#include <QHash>

#include <memory>
#include <optional>

class AppSystem;
class ChangeHistoryView;
class QWidget;

// The 修改记录 command of the hosts: the change log of one document in a view the host owns,
// shown without blocking and reused from one showing to the next. Reading the history of a
// document needs the right to open its program.
class DocumentHistory {
public:
    explicit DocumentHistory(QWidget* host);
    ~DocumentHistory();

    // Whether the command is offered: there is a document and the operator may read its history.
    bool Offered(AppSystem* system, const std::optional<DocumentKey>& document);
    // Shows the history of document; false without a document or database, and refused (the
    // operator is told why) without the right.
    bool Show(AppSystem* system, const std::optional<DocumentKey>& document);
    // The view Show showed last; nullptr before.
    ChangeHistoryView* View() const { return m_view.get(); }
    // Closes the view and forgets the rights asked (another operator or office may follow).
    void Reset();

private:
    // Whether the operator may open program; asked once per program.
    bool allowed(AppSystem& system, int program);

    QWidget* m_host;
    QHash<int, bool> m_allowed;
    std::unique_ptr<ChangeHistoryView> m_view;
};
