#include "StandardLayouts.h"

#include "StandardData.h"
#include "platform/settings/SettingsFile.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kDestination = 2;
constexpr int kShipper = 0;

// Twips of a column that shows cjk Chinese characters and digits other characters (digits, "-", "."),
// with the grid's cell padding.
constexpr int width(int cjk, int digits)
{
    return cjk * 225 + digits * 130 + 150;
}

// A total column: a year's totals of a busy office (up to nine digits and two decimals) in the
// bold total rows.
constexpr int kTotalWidth = 1800;

struct Layout {
    int program;
    int group;  // sorted and grouped by this column
    QList<int> totals;
    QList<int> widths;  // twips of every shown column, from column 0
};

// 件数, 重量, 体积, 运费, 直送费, 小计, 现金, 欠款, 提付, 回扣
const QList<int> kDailyTotals{4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// 托运单位 (8 characters), 运单号 (12 digits), 到站, 货物名称 (8), 件数 (a year's pieces), 包装 (6),
// the totals, 回单, 提货方式, 收货人电话, 收货地址 (10), 收货联系人.
const QList<int> kDailyWidths{width(8, 0),  width(0, 12), width(4, 0),  width(8, 0),  width(0, 7),  width(6, 0),
                              kTotalWidth,  kTotalWidth,  kTotalWidth,  kTotalWidth,  kTotalWidth,  kTotalWidth,
                              kTotalWidth,  kTotalWidth,  kTotalWidth,  width(2, 0),  width(4, 0),  width(0, 13),
                              width(10, 0), width(5, 0)};
// 件数, 重量, 运费, 直送费, 欠款
const QList<int> kReceivableTotals{4, 6, 7, 8, 9};
// 托运日期, 运单号, 到站, 货物名称, 件数, 包装, the totals, 回单.
const QList<int> kReceivableWidths{width(0, 10), width(0, 12), width(4, 0),  width(8, 0),  width(0, 7), width(6, 0),
                                   kTotalWidth,  kTotalWidth,  kTotalWidth,  kTotalWidth,  width(2, 0)};

// 代收货款, 实收货款, 手续费, 实付金额
const QList<int> kMoneyTotals{5, 6, 10, 11};
// 托运人 (and 小计 after it), 运单号, 日期, 到站, 收货人, the two amounts, 状态, 汇回批号, 汇回日期, the fee and the amount paid.
const QList<int> kMoneyWidths{width(10, 0), width(0, 12), width(0, 10), width(4, 0), width(8, 0),  kTotalWidth,
                              kTotalWidth,  width(3, 0),  width(0, 6),  width(0, 10), kTotalWidth, kTotalWidth};
// 票数
const QList<int> kReceiptTotals{8};
// 托运人, 运单号, 日期, 收货人, 签收时间, 回单状态, 回单日期, 交客户日期, 票数.
const QList<int> kReceiptWidths{width(10, 0), width(0, 12), width(0, 10), width(8, 0), width(0, 19),
                                width(4, 0), width(0, 10), width(0, 10), width(0, 7)};

QString column(int col)
{
    return QStringLiteral("VsCol%1").arg(col);
}

bool write(const QDir& folder, const Layout& layout, ErrorInfo* error)
{
    const QString path = folder.filePath(QStringLiteral("selfbb/RPT%1.txt").arg(layout.program));
    SettingsFile file;
    if (file.Open(path)) {
        file.WriteString(QStringLiteral("VsIsSort"), column(layout.group), QStringLiteral("1"));
        file.WriteString(QStringLiteral("VsIsGroupOn"), column(layout.group), QStringLiteral("1"));
        for (int col : layout.totals)
            file.WriteString(QStringLiteral("VsIsTotalOn"), column(col), QStringLiteral("1"));
        for (int col = 0; col < layout.widths.size(); ++col)
            file.WriteString(QStringLiteral("VsColWidth"), column(col), QString::number(layout.widths[col]));
        if (file.Flush())
            return true;
    }
    return Fail(error, QStringLiteral("无法写入报表格式文件: ") + path);
}

}  // namespace

bool StandardLayouts::Write(const QString& programFolder, ErrorInfo* error)
{
    const QDir folder(programFolder);
    if (!folder.mkpath(QStringLiteral("selfbb")))
        return Fail(error, QStringLiteral("无法写入报表格式文件: ") + folder.filePath(QStringLiteral("selfbb")));
    const Layout layouts[] = {
        {StandardData::kHandoverReport, kDestination, kDailyTotals, kDailyWidths},
        {StandardData::kReceivablesReport, kDestination, kReceivableTotals, kReceivableWidths},
        {StandardData::kBusinessReport, kDestination, kDailyTotals, kDailyWidths},
        {StandardData::kMoneyList, kShipper, kMoneyTotals, kMoneyWidths},
        {StandardData::kReceiptList, kShipper, kReceiptTotals, kReceiptWidths},
    };
    return std::all_of(std::begin(layouts), std::end(layouts), [&](const Layout& layout) { return write(folder, layout, error); });
}
