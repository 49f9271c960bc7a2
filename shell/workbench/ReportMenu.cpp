/*
 * Fills the report area with one button for each active major report entry whose menu code starts
 * with a given code. The constructor makes the hidden template at index 0. LoadReportMenu deletes
 * the buttons above the template and queries xt_menu, using the code as an escaped LIKE prefix.
 * addButton stacks each new button below the previous one and copies its size, style, font and
 * icon. Clicking a button passes its menu code to the Open callback.
 */
#include "ReportMenu.h"

#include "platform/Twips.h"
#include "platform/database/Database.h"
#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

namespace {

// Geometry of the template ImgRpt(0), twips.
constexpr int kLeft = 120;
constexpr int kTop = 120;
constexpr int kWidth = 3000;
constexpr int kHeight = 360;
constexpr int kGap = 50;

// A LIKE pattern that matches every text starting with prefix; the prefix's own wildcards match
// only themselves (escape character "\").
QString prefixPattern(QString prefix)
{
    // Backslashes are doubled first, so the escapes added by the next two lines are not doubled
    // again; for example "A_1" becomes "A\_1%", which matches "A_10" but not "AX1".
    prefix.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    prefix.replace(QLatin1Char('%'), QLatin1String("\\%"));
    prefix.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return prefix + QLatin1Char('%');
}

}  // namespace

ReportMenu::ReportMenu(Database& db, QWidget* reportArea, Open open) : m_db(db), m_open(std::move(open))
{
    auto* button = new QToolButton(reportArea);
    button->setObjectName(QStringLiteral("ImgRpt"));
    button->setProperty("index", 0);
    button->setText(QStringLiteral("报表"));
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(Twips::ToPixels(kLeft), Twips::ToPixels(kTop), Twips::ToPixels(kWidth), Twips::ToPixels(kHeight));
    button->hide();
    m_buttons.append(button);
}

void ReportMenu::clearButtons()
{
    while (m_buttons.size() > 1)
        delete m_buttons.takeLast();
}

bool ReportMenu::LoadReportMenu(const QString& code)
{
    clearButtons();
    m_db.ClearError();
    DbRecordset rs = m_db.Execute(QStringLiteral("SELECT menucode ,menuname FROM xt_menu A"
                                                 " WHERE inActive <> 1 and menuismx=1 and menuIsMajor=1 and MenuType='报表'"
                                                 " and menucode like ? ESCAPE '\\' ORDER BY parent,menuorder"),
                                  {prefixPattern(code)})
                          .Recordset();
    if (!m_db.LastError().IsEmpty()) {
        const QString reason = m_db.TakeError().Message;
        DialogService::Current().Show(DialogIcon::Critical, QStringLiteral("错误"), QStringLiteral("加载报表菜单，原因：") + reason);
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        addButton(rs.Field(QStringLiteral("menucode")).toString(), rs.Field(QStringLiteral("menuname")).toString());
    rs.Close();
    // A query with no matching rows is not an error, but it still gives false.
    return Count() > 0;
}

void ReportMenu::addButton(const QString& code, const QString& name)
{
    const QToolButton* above = m_buttons.last();
    const int index = static_cast<int>(m_buttons.size());
    auto* button = new QToolButton(above->parentWidget());
    button->setObjectName(QStringLiteral("ImgRpt"));
    button->setProperty("index", index);
    button->setText(name + QStringLiteral("  "));
    // Buttons stack by index: top = 120 + index × (360 + 50) twips, so button 1 sits at 530 and
    // button 2 at 940. Width and height are copied from the button above, so every button ends up
    // with the template's size.
    button->setGeometry(Twips::ToPixels(kLeft), Twips::ToPixels(kTop + index * (kHeight + kGap)), above->width(), above->height());
    button->raise();
    button->setToolButtonStyle(above->toolButtonStyle());
    button->setAutoRaise(above->autoRaise());
    button->setCursor(above->cursor());
    button->setFont(above->font());
    button->setProperty("tag", code);
    button->setIcon(above->icon());
    button->show();
    // The code is captured by value, so each button opens its own entry; with the button as
    // context, the connection goes away when clearButtons deletes the button.
    QObject::connect(button, &QToolButton::clicked, button, [this, code] { m_open(code); });
    m_buttons.append(button);
}
