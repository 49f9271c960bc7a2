/*
 * Load reads a theme folder's style sheet into memory, and Apply joins it onto a window's own
 * style sheet.
 */
#include "AppTheme.h"

#include <QDir>
#include <QFile>
#include <QWidget>

bool AppTheme::Load(const QString& name, const QString& folder, ErrorInfo* error)
{
    // All three are cleared first, so a failed load leaves no theme and Apply does nothing.
    m_name.clear();
    m_folder.clear();
    m_styleSheet.clear();
    const QString reason = [&]() -> QString {
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists())
            return QStringLiteral("主题文件夹不存在: %1").arg(folder);
        QFile sheet(dir.filePath(QLatin1String(kStyleSheetFile)));
        if (!sheet.open(QIODevice::ReadOnly))
            return QStringLiteral("无法读取主题样式表: %1").arg(sheet.fileName());
        m_styleSheet = QString::fromUtf8(sheet.readAll());
        return {};
    }();
    if (!reason.isEmpty())
        return Fail(error, reason);
    m_name = name;
    m_folder = QDir(folder).absolutePath();
    return true;
}

void AppTheme::Apply(QWidget* window) const
{
    if (!window || m_folder.isEmpty())
        return;
    // The theme's rules come after the window's own, so that they win without dropping the rest;
    // applying again replaces the theme's part only.
    const char* const own = "orvelOwnStyleSheet";
    // The window's own sheet is saved in a dynamic property on the first Apply only. Later changes
    // to the window's sheet are replaced by that saved sheet plus the theme.
    if (!window->property(own).isValid())
        window->setProperty(own, window->styleSheet());
    window->setStyleSheet(window->property(own).toString() + QLatin1Char('\n') + m_styleSheet);
}
