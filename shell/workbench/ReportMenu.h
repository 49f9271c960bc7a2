#pragma once

#include <QList>
#include <QString>

#include <functional>

class Database;
class QToolButton;
class QWidget;

// The report list PicRpt: report buttons ImgRpt(1..n) built from the report entries below a
// menu code, below the invisible template ImgRpt(0). A click opens the button's entry.
class ReportMenu {
public:
    using Open = std::function<void(const QString& code)>;

    ReportMenu(Database& db, QWidget* reportArea, Open open);

    // True when at least one button was built; false when there is no report entry or after a
    // failure ("加载报表菜单，原因：" + cause).
    bool LoadReportMenu(const QString& code);
    // ImgRpt(index); index 0 is the template. nullptr for an index that does not exist.
    QToolButton* Button(int index) const { return m_buttons.value(index); }
    int Count() const { return static_cast<int>(m_buttons.size()) - 1; }

private:
    void clearButtons();
    void addButton(const QString& code, const QString& name);

    Database& m_db;
    Open m_open;
    QList<QToolButton*> m_buttons;
};
