#include "CnoteChangeLog.h"

#include "CnoteRecord.h"
#include "platform/database/Database.h"
#include "platform/system/AppSystem.h"

using namespace CnoteFields;

namespace {

struct BoxCaption {
    int box;
    const char* caption;
};

// The boxes in the order the form reads, with their captions.
constexpr BoxCaption kBoxes[] = {
    {Number, "运单号"}, {NoteDate, "托运日期"}, {StartWay, "发站"}, {EndWay, "到站"}, {MidWay1, "由经"},
    {MidWay2, "中转至"}, {FromName, "托运人单位"}, {FromAddr, "托运人地址"}, {FromPhone, "托运人电话"},
    {FromLxr, "托运人联系人"}, {ToName, "收货人单位"}, {ToAddr, "收货人地址"}, {ToPhone, "收货人电话"},
    {ToLxr, "收货人联系人"}, {Freight, "运费"}, {DirectFee, "直送费"}, {InsuranceFee, "保险费"}, {OtherFee, "其他"},
    {Subtotal, "小计"}, {Cash, "现金"}, {Owed, "欠款"}, {OnCollection, "提付"}, {Rebate, "回扣"}, {RebatePaid, "已付回扣"},
    {CollectFreight, "代收运费"}, {CollectGoods, "代收货款"}, {DeliveryCopies, "附送货单份数"}, {InvoiceCopies, "发票份数"},
    {Signer, "签收人姓名"}, {SignerId, "签收人证件号"}, {Warehouse, "入库员"}, {Acceptor, "受理员"}, {Cashier, "收款人"},
    {Comments, "备注"}, {Maker, "制单人"}, {MakeDate, "制单日期"}, {Auditor, "审核人"}, {AuditDate, "审核日期"},
};
static_assert(std::size(kBoxes) == kBoxCount, "every box has a caption");

QString collectionMode(const CnoteEntry& entry)
{
    return entry.checks[SelfCollect] ? QStringLiteral("自提") : entry.checks[Direct] ? QStringLiteral("直送") : QString();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

QString goodsText(const CnoteEntry::GoodsLine* line)
{
    if (!line)
        return {};
    QStringList cells;
    for (std::size_t col = 1; col < line->size(); ++col)
        cells << (*line)[col];
    return cells.join(QStringLiteral(" / "));
}

const CnoteEntry::GoodsLine* lineAt(const CnoteEntry& entry, const QString& rowIndex)
{
    for (const CnoteEntry::GoodsLine& line : entry.goods) {
        if (line[0] == rowIndex)
            return &line;
    }
    return nullptr;
}

void add(QList<ChangeLine>& lines, const QString& caption, const QString& before, const QString& after)
{
    if (before != after)
        lines.append({caption, before, after});
}

void addGoods(QList<ChangeLine>& lines, const CnoteEntry& before, const CnoteEntry& after)
{
    QStringList rows;
    for (const CnoteEntry* entry : {&before, &after}) {
        for (const CnoteEntry::GoodsLine& line : entry->goods) {
            if (!rows.contains(line[0]))
                rows << line[0];
        }
    }
    std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    for (const QString& row : rows)
        add(lines, QStringLiteral("货物第%1行").arg(row), goodsText(lineAt(before, row)), goodsText(lineAt(after, row)));
}

}  // namespace

QList<ChangeLine> CnoteChangeLog::Lines(const CnoteEntry& before, const CnoteEntry& after)
{
    QList<ChangeLine> lines;
    for (const BoxCaption& b : kBoxes)
        add(lines, QString::fromUtf8(b.caption), before.text(b.box), after.text(b.box));
    add(lines, QStringLiteral("提货方式"), collectionMode(before), collectionMode(after));
    add(lines, QStringLiteral("签回单"), yesNo(before.checks[SignedReceipt]), yesNo(after.checks[SignedReceipt]));
    add(lines, QStringLiteral("打收条"), yesNo(before.checks[Receipt]), yesNo(after.checks[Receipt]));
    addGoods(lines, before, after);
    return lines;
}

bool CnoteChangeLog::Write(AppSystem& system, const QString& action, int program, qint64 id, const CnoteEntry& before)
{
    Database& db = *system.Database();
    CnoteEntry after;
    if (action != ChangeLog::kDelete) {
        const std::optional<CnoteEntry> stored = CnoteRecord::Read(db, id);
        if (!stored)
            return db.LastError().IsEmpty();  // no such note: nothing changed
        after = *stored;
    }
    ChangeRecord record{action, program, id, after.text(Number), Lines(before, after)};
    if (action == ChangeLog::kDelete)
        record.documentNumber = before.text(Number);
    if (record.lines.isEmpty() && action == ChangeLog::kChange)
        return true;
    const AppInfoData& info = system.AppInfo();
    return ChangeLog::Write(db, {info.UserID, info.UserName, info.Station}, record);
}
