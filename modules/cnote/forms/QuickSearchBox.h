#pragma once

#include "QuickSearch.h"

#include <QLineEdit>

#include <functional>

class QTreeWidget;

// The quick search box of the note form, for the host's toolbar: every change of the text lists
// the matching notes below it (number, date, route, shipper, consignee, 小计); Up and Down choose
// a line, Enter opens it (Chosen with the column "cnoteID" and the note's id), Escape closes the list.
class QuickSearchBox : public QLineEdit {
    Q_OBJECT
public:
    using Search = std::function<QList<QuickSearchHit>(const QString&)>;

    explicit QuickSearchBox(Search search, QWidget* parent = nullptr);
    ~QuickSearchBox() override;

    // The list of the last search; hidden while empty.
    QTreeWidget* List() const { return m_list; }

signals:
    void Chosen(const QString& column, const QVariant& value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh(const QString& text);
    void choose();

    Search m_search;
    QTreeWidget* m_list;
};
