#include "schema/StandardLayouts.h"

#include "schema/StandardData.h"
#include "settings/SettingsFile.h"

#include <QDir>

namespace {

constexpr int kDestination = 2;
// 件数, 重量, 体积, 运费, 直送费, 小计, 现金, 欠款, 提付, 回扣
constexpr int kTotals[] = {4, 6, 7, 8, 9, 10, 11, 12, 13, 14};

QString column(int col)
{
    return QStringLiteral("VsCol%1").arg(col);
}

}  // namespace

bool StandardLayouts::Write(const QString& programFolder, QString* error)
{
    QDir folder(programFolder);
    const QString path = folder.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(StandardData::kHandoverReport));
    SettingsFile file;
    if (folder.mkpath(QStringLiteral("selfbb")) && file.Open(path)) {
        file.WriteString(QStringLiteral("VsIsSort"), column(kDestination), QStringLiteral("1"));
        file.WriteString(QStringLiteral("VsIsGroupOn"), column(kDestination), QStringLiteral("1"));
        for (int col : kTotals)
            file.WriteString(QStringLiteral("VsIsTotalOn"), column(col), QStringLiteral("1"));
        if (file.Flush())
            return true;
    }
    *error = QStringLiteral("无法写入报表格式文件: ") + path;
    return false;
}
