/*
 * Lets the user edit a PageSetup in a form: combo boxes for paper and orientation, spin boxes for
 * four margins and two offsets, and OK and Cancel buttons. The constructor loads the given setup
 * into the widgets; Result builds a new setup from the widgets whenever it is called. A combo
 * entry whose data is -1 stands for an unset value.
 */
#include "PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

// Only these papers are offered; a setup with another paper opens on the default entry, and Result
// then leaves the paper unset.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter};

}  // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& setup, QWidget* parent)
    : QDialog(parent),
      m_paper(new QComboBox(this)),
      m_orientation(new QComboBox(this)),
      m_form(new QFormLayout(this))
{
    setWindowTitle(QStringLiteral("打印设置"));
    m_paper->addItem(QStringLiteral("默认"), -1);
    for (QPageSize::PageSizeId id : kPapers)
        m_paper->addItem(QPageSize::name(id), int(id));
    // findData answers -1 for a value not in the list, and std::max turns that into index 0, the
    // default entry.
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(setup.paper ? int(*setup.paper) : -1)));
    m_orientation->addItem(QStringLiteral("默认"), -1);
    m_orientation->addItem(QStringLiteral("纵向"), int(QPageLayout::Portrait));
    m_orientation->addItem(QStringLiteral("横向"), int(QPageLayout::Landscape));
    // Portrait and Landscape have non-negative values, so they never clash with the -1 of the
    // default entry.
    m_orientation->setCurrentIndex(std::max(0, m_orientation->findData(setup.orientation ? int(*setup.orientation) : -1)));
    m_form->addRow(QStringLiteral("纸张"), m_paper);
    m_form->addRow(QStringLiteral("方向"), m_orientation);
    const QString sides[] = {QStringLiteral("左边距(毫米)"), QStringLiteral("上边距(毫米)"), QStringLiteral("右边距(毫米)"),
                             QStringLiteral("下边距(毫米)")};
    const double margins[] = {setup.margins.left(), setup.margins.top(), setup.margins.right(), setup.margins.bottom()};
    for (int i = 0; i < 4; ++i)
        m_margins[i] = addLength(sides[i], margins[i], 0);
    m_offsetX = addLength(QStringLiteral("水平偏移(毫米)"), setup.offsetX, -50);
    m_offsetY = addLength(QStringLiteral("垂直偏移(毫米)"), setup.offsetY, -50);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_form->addRow(buttons);
}

QDoubleSpinBox* PageSetupDialog::addLength(const QString& caption, double value, double minimum)
{
    auto* box = new QDoubleSpinBox(this);
    // The range is set before the value, because a spin box clamps setValue to its current range
    // and a negative offset would otherwise become 0; a saved value above 50 still shows as 50.
    box->setRange(minimum, 50);
    box->setDecimals(1);
    box->setValue(value);
    // Rows appear in the order they are added, so the constructor's call order sets the order of
    // the form.
    m_form->addRow(caption, box);
    return box;
}

PageSetup PageSetupDialog::Result() const
{
    PageSetup setup;
    // A negative item data means the default entry, and the paper is then left unset.
    if (const int paper = m_paper->currentData().toInt(); paper >= 0)
        setup.paper = QPageSize::PageSizeId(paper);
    if (const int orientation = m_orientation->currentData().toInt(); orientation >= 0)
        setup.orientation = QPageLayout::Orientation(orientation);
    // QMarginsF takes left, top, right, bottom, the order m_margins was filled in.
    setup.margins = QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    setup.offsetX = m_offsetX->value();
    setup.offsetY = m_offsetY->value();
    return setup;
}
