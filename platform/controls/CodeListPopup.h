#pragma once

#include "platform/PlatformExport.h"
#include "platform/system/SystemRecords.h"

#include <QFrame>

class QLineEdit;
class QTreeWidget;

// The help list that drops down below a code box: codes and names of a help code, narrowed to
// the lines containing the typed text; Enter or a double click picks the current line. It is a
// popup, so nothing waits for it.
class ORVEL_PLATFORM_EXPORT CodeListPopup : public QFrame {
    Q_OBJECT
public:
    explicit CodeListPopup(QWidget* parent = nullptr);

    // Opens below anchor with the list's lines; filter is the text to narrow them to first.
    void ShowBelow(QWidget* anchor, const CodeHelpList& list, const QString& filter);

    QLineEdit* Filter() const { return m_filter; }
    QTreeWidget* Lines() const { return m_lines; }
    // The lines shown now, as "code=name".
    QStringList ShownLines() const;

signals:
    void Picked(const QString& code, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(const QString& text);
    void pickCurrent();

    QLineEdit* m_filter;
    QTreeWidget* m_lines;
};
