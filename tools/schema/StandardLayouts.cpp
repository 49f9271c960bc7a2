#include "schema/StandardLayouts.h"

#include "schema/StandardData.h"
#include "settings/SettingsFile.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kDestination = 2;
// Twips of a total column: a year's totals of a busy office (up to nine digits and two decimals)
// in the bold total rows.
constexpr int kTotalWidth = 1800;

struct Layout {
    int program;
    QList<int> totals;
};

// 件数, 重量, 体积, 运费, 直送费, 小计, 现金, 欠款, 提付, 回扣
const QList<int> kDailyTotals{4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// 件数, 重量, 运费, 直送费, 欠款
const QList<int> kReceivableTotals{4, 6, 7, 8, 9};

QString column(int col)
{
    return QStringLiteral("VsCol%1").arg(col);
}

bool write(const QDir& folder, const Layout& layout, QString* error)
{
    const QString path = folder.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(layout.program));
    SettingsFile file;
    if (file.Open(path)) {
        file.WriteString(QStringLiteral("VsIsSort"), column(kDestination), QStringLiteral("1"));
        file.WriteString(QStringLiteral("VsIsGroupOn"), column(kDestination), QStringLiteral("1"));
        for (int col : layout.totals) {
            file.WriteString(QStringLiteral("VsIsTotalOn"), column(col), QStringLiteral("1"));
            file.WriteString(QStringLiteral("VsColWidth"), column(col), QString::number(kTotalWidth));
        }
        if (file.Flush())
            return true;
    }
    *error = QStringLiteral("无法写入报表格式文件: ") + path;
    return false;
}

}  // namespace

bool StandardLayouts::Write(const QString& programFolder, QString* error)
{
    const QDir folder(programFolder);
    if (!folder.mkpath(QStringLiteral("selfbb"))) {
        *error = QStringLiteral("无法写入报表格式文件: ") + folder.filePath(QStringLiteral("selfbb"));
        return false;
    }
    const Layout layouts[] = {
        {StandardData::kHandoverReport, kDailyTotals},
        {StandardData::kReceivablesReport, kReceivableTotals},
        {StandardData::kBusinessReport, kDailyTotals},
    };
    return std::all_of(std::begin(layouts), std::end(layouts), [&](const Layout& layout) { return write(folder, layout, error); });
}
