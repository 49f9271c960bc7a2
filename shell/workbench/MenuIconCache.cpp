/*
 * Gives a menu entry's icon as a pixmap from a file cache in an "icon" folder under the temporary
 * path. The xt_menuPilot row for the type and menu code names the file; a file missing from the
 * folder is first written from the row's contents, unpacked when iscompress is 1. A missing row,
 * an empty name or a failed write gives a null pixmap.
 */
#include "MenuIconCache.h"

#include "platform/codec/StoredContainer.h"
#include "platform/codec/ZResult.h"
#include "platform/database/Database.h"
#include "shell/common/bCommon.h"
#include "shell/log/Logger.h"

#include <QDir>
#include <QFileInfo>

QString MenuIconCache::IconFolder() const
{
    return QDir(m_temporaryPath).filePath(QStringLiteral("icon"));
}

QPixmap MenuIconCache::LoadMenuIcon(const QString& code, int type)
{
    DbRecordset rs =
        m_db.Execute(QStringLiteral("SELECT filename,iscompress,contents FROM xt_menuPilot WHERE type=? and menuCode=?"), {type, code}).Recordset();
    // Any query error is cleared without being logged.
    m_db.ClearError();
    if (rs.Eof()) {
        rs.Close();
        return {};
    }
    // The stored name may come from a Windows system; only its last element names the file.
    const QString fileName = bCommon::FileTitle(rs.Field(QStringLiteral("filename")).toString().trimmed(), false);
    const bool compressed = bCommon::NumericValue(rs.Field(QStringLiteral("iscompress")).toString()) == 1;
    const QVariant contents = rs.Field(QStringLiteral("contents"));
    rs.Close();
    if (fileName.isEmpty())
        return {};
    const QString path = QDir(IconFolder()).filePath(fileName);
    // A cached file is reused without comparing it to the row's contents.
    if (!QFileInfo::exists(path) && !writeFile(path, contents, compressed))
        return {};
    return QPixmap(path);
}

bool MenuIconCache::writeFile(const QString& path, const QVariant& contents, bool compressed)
{
    if (!QFileInfo::exists(IconFolder()) && !bCommon::MakePath(IconFolder()))
        return false;
    if (!compressed)
        return bCommon::SaveFieldToFile(path, contents, true);
    ZUnpackOptions options;
    options.saveCorrupted = true;
    // The container unpacks into the whole icon folder, so success is judged by whether the named
    // file now exists; a non-Ok result is only logged.
    const int result = UnpackStoredContainer(contents.toByteArray(), IconFolder(), options);
    if (result != ZResult::Ok)
        WriteLog(QStringLiteral("解压菜单图标时出错:") + QString::fromLatin1(ZResult::describe(result)), LogKind::Progress);
    return QFileInfo::exists(path);
}
