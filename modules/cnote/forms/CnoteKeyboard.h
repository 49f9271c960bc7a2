#pragma once

#include <QObject>
#include <QPointer>

class CnoteFormView;
class QKeyEvent;
class QWidget;
class kvTxt_S;

// Keyboard-first entry on the note form. Enter moves to the next control in the order an
// operator fills a note and Shift+Enter back; a box whose text fails its check keeps the focus
// and shows its error text. In the goods grid Enter walks the cells (the last cell of a line goes
// to the next line, a filled last line gets a new one) and Ctrl+Enter leaves the grid for 运费.
// When the form gets the focus it hands it to the control used last.
class CnoteKeyboard : public QObject {
    Q_OBJECT
public:
    CnoteKeyboard(QWidget* form, CnoteFormView& view);

    // The controls Enter walks, in order (boxes, collection check boxes, the grid's body).
    const QList<QWidget*>& Order() const { return m_order; }
    // The control after (or before) the one holding widget; skips disabled and hidden ones.
    QWidget* Next(const QWidget* widget, bool back) const;
    // Focuses control and remembers it as the form's focus.
    void Focus(QWidget* control);
    // The control the form's focus goes to: the one used last, else the waybill number.
    QWidget* FocusTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onKey(QWidget* focus, const QKeyEvent& key);
    bool inGrid(const QWidget* widget) const;
    // Enter in the goods grid: the next cell; false when the walk leaves the grid.
    bool walkGrid();
    // A box the operator leaves: true when its text passes, else its error text is shown.
    bool passes(kvTxt_S* box) const;
    int position(const QWidget* widget) const;

    QWidget* m_form;
    CnoteFormView& m_view;
    QList<QWidget*> m_order;
    QPointer<QWidget> m_last;
};
