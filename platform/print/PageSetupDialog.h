#pragma once

#include "PageSetup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;

// Edits a page set-up: paper, orientation, margins and the offset of pre-printed forms.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const PageSetup& setup, QWidget* parent = nullptr);

    PageSetup Result() const;

private:
    QDoubleSpinBox* addLength(const QString& caption, double value, double minimum);

    QComboBox* m_paper;
    QComboBox* m_orientation;
    QDoubleSpinBox* m_margins[4];
    QDoubleSpinBox* m_offsetX;
    QDoubleSpinBox* m_offsetY;
    QFormLayout* m_form;
};
