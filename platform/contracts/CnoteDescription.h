#pragma once

#include <QString>

#include <iterator>
#include <string_view>

// The description of a consignment note: every field of the table cnote that the note form
// shows in an entry box, with the box, the captions and how the value is kept. The note form
// (loading, saving, captions, change log, print file), the waybill layout, the quick search
// and the alert list read it. A new field is one row here plus its schema upgrade step.
namespace CnoteFields {

// The entry boxes kvtxt(0..), by index.
enum Box {
    FromName = 0, ToName = 1, NoteDate = 2, FromAddr = 3, StartWay = 4, MidWay2 = 5, FromLxr = 6,
    MidWay1 = 7, FromPhone = 8, ToAddr = 9, ToLxr = 10, MakeDate = 11, Maker = 12, AuditDate = 13,
    Auditor = 14, ToPhone = 15, Freight = 16, DirectFee = 17, InsuranceFee = 18, OtherFee = 19,
    Subtotal = 20, Number = 21, EndWay = 22, Cash = 23, Owed = 24, OnCollection = 25, Rebate = 26,
    RebatePaid = 27, CollectFreight = 28, CollectGoods = 29, DeliveryCopies = 30, InvoiceCopies = 31,
    Signer = 32, SignerId = 33, Warehouse = 34, Acceptor = 35, Cashier = 36, Comments = 37,
};

// How a value is kept and shown.
enum class Kind {
    Text,      // as typed
    Date,      // a date, shown yyyy-mm-dd
    Money,     // plain decimal text, empty at 0
    Subtotal,  // plain decimal text, also 0
    Count,     // a whole number, empty at 0
};

// How the quick search finds a note by the field.
enum class Search {
    None,
    Number,  // the whole text, or its last 3 or 4 characters and more
    Equal,   // the whole text
    Prefix,  // the start of the text
};

// Who writes the field: saving the form, or auditing the note.
enum class Writer { Save, Audit };

struct Field {
    const char* key;      // stable ASCII name for print layouts
    const char* column;   // column of cnote
    int box;              // entry box kvtxt(box)
    Kind kind;
    const char* caption;  // caption of the box; the field's name in the print file
    const char* title;    // name in the change log (the party spelled out)
    const char* heading;  // heading in note lists
    Search search = Search::None;
    Writer writer = Writer::Save;
};

// In the order the change log lists them.
inline constexpr Field kFields[] = {
    {"number", "cnoteNumber", Number, Kind::Text, "运单号", "运单号", "运单号", Search::Number},
    {"noteDate", "cnoteDate", NoteDate, Kind::Date, "托运日期", "托运日期", "托运日期"},
    {"startWay", "startway", StartWay, Kind::Text, "发站", "发站", "发站"},
    {"endWay", "endway", EndWay, Kind::Text, "到站", "到站", "到站"},
    {"midWay1", "midway1", MidWay1, Kind::Text, "由经", "由经", "由经"},
    {"midWay2", "midway2", MidWay2, Kind::Text, "中转至", "中转至", "中转至"},
    {"fromName", "fromName", FromName, Kind::Text, "单位", "托运人单位", "托运人", Search::Prefix},
    {"fromAddr", "fromAddr", FromAddr, Kind::Text, "地址", "托运人地址", "托运人地址"},
    {"fromPhone", "fromPhone", FromPhone, Kind::Text, "电话", "托运人电话", "托运人电话", Search::Equal},
    {"fromContact", "fromLxr", FromLxr, Kind::Text, "联系人", "托运人联系人", "托运人联系人"},
    {"toName", "toName", ToName, Kind::Text, "单位", "收货人单位", "收货人", Search::Prefix},
    {"toAddr", "toAddr", ToAddr, Kind::Text, "地址", "收货人地址", "收货人地址"},
    {"toPhone", "toPhone", ToPhone, Kind::Text, "电话", "收货人电话", "收货人电话", Search::Equal},
    {"toContact", "toLxr", ToLxr, Kind::Text, "联系人", "收货人联系人", "收货人联系人"},
    {"freight", "yuanfee", Freight, Kind::Money, "运费", "运费", "运费"},
    {"directFee", "zhisongfee", DirectFee, Kind::Money, "直送费", "直送费", "直送费"},
    {"insuranceFee", "biaofee", InsuranceFee, Kind::Money, "保险费", "保险费", "保险费"},
    {"otherFee", "qitafee", OtherFee, Kind::Money, "其他", "其他", "其他"},
    {"subtotal", "hejiyunfee", Subtotal, Kind::Subtotal, "小计", "小计", "小计"},
    {"cash", "xianjin", Cash, Kind::Money, "现金", "现金", "现金"},
    {"owed", "quankuan", Owed, Kind::Money, "欠款", "欠款", "欠款"},
    {"onCollection", "tihuofukuan", OnCollection, Kind::Money, "提付", "提付", "提付"},
    {"rebate", "huikou", Rebate, Kind::Money, "回扣", "回扣", "回扣"},
    {"rebatePaid", "yifuhuikou", RebatePaid, Kind::Money, "已付回扣", "已付回扣", "已付回扣"},
    {"collectFreight", "toyunfee", CollectFreight, Kind::Money, "向收货人代收运费", "代收运费", "代收运费"},
    {"collectGoods", "tohuokuan", CollectGoods, Kind::Money, "向收货人代收货款", "代收货款", "代收货款"},
    {"deliveryCopies", "songhuodan", DeliveryCopies, Kind::Count, "附送货单份数", "附送货单份数", "附送货单份数"},
    {"invoiceCopies", "fapiao", InvoiceCopies, Kind::Count, "发票份数", "发票份数", "发票份数"},
    {"signer", "qianshou", Signer, Kind::Text, "签收人姓名", "签收人姓名", "签收人姓名"},
    {"signerId", "qianID", SignerId, Kind::Text, "签收人证件号", "签收人证件号", "签收人证件号"},
    {"warehouse", "rk", Warehouse, Kind::Text, "入库员", "入库员", "入库员"},
    {"acceptor", "sl", Acceptor, Kind::Text, "受理员", "受理员", "受理员"},
    {"cashier", "sk", Cashier, Kind::Text, "收款人", "收款人", "收款人"},
    {"comments", "comments", Comments, Kind::Text, "备注", "备注", "备注"},
    {"maker", "zdr", Maker, Kind::Text, "制单人", "制单人", "制单人"},
    {"makeDate", "zdDate", MakeDate, Kind::Date, "制单日期", "制单日期", "制单日期"},
    {"auditor", "shr", Auditor, Kind::Text, "审核人", "审核人", "审核人", Search::None, Writer::Audit},
    {"auditDate", "shDate", AuditDate, Kind::Date, "审核日期", "审核日期", "审核日期", Search::None, Writer::Audit},
};
inline constexpr int kBoxCount = int(std::size(kFields));

// The check boxes chkTH(0..3) of 提货方式 and the receipts: the first two are the column
// consignMode ("自提", "直送" or empty), the other two a 0/1 column each.
enum Check { SelfCollect = 0, Direct = 1, SignedReceipt = 2, Receipt = 3 };

struct CheckField {
    const char* key;      // stable ASCII name for print layouts
    int check;            // chkTH(check)
    const char* caption;  // caption of the check box; the field's name in the print file
};

inline constexpr CheckField kChecks[] = {
    {"selfCollect", SelfCollect, "自提"},
    {"direct", Direct, "直送"},
    {"signedReceipt", SignedReceipt, "签回单"},
    {"receipt", Receipt, "打收条"},
};
inline constexpr int kCheckCount = int(std::size(kChecks));

// Each box 0..kBoxCount-1 is described exactly once.
constexpr bool EveryBoxOnce()
{
    for (int box = 0; box < kBoxCount; ++box) {
        int rows = 0;
        for (const Field& field : kFields)
            rows += field.box == box ? 1 : 0;
        if (rows != 1)
            return false;
    }
    return true;
}
static_assert(EveryBoxOnce(), "a new field takes the next box index");

// The field of a box.
constexpr const Field& OfBox(int box)
{
    for (const Field& field : kFields) {
        if (field.box == box)
            return field;
    }
    return kFields[0];  // not reached: every box is described
}

// A field of the print file: its name, and which of the fields of that name it is (the
// shipper's 单位 comes before the consignee's).
struct PrintName {
    QString name;
    int occurrence = -1;  // -1: no field has the key
};

// The print-file name of the box or check box whose key is key.
inline PrintName PrintNameOf(std::string_view key)
{
    for (const Field& field : kFields) {
        if (key != field.key)
            continue;
        int before = 0;
        for (const Field* other = kFields; other != &field; ++other)
            before += std::string_view(other->caption) == field.caption ? 1 : 0;
        return {QString::fromUtf8(field.caption), before};
    }
    for (const CheckField& check : kChecks) {
        if (key == check.key)
            return {QString::fromUtf8(check.caption), 0};
    }
    return {};
}

}  // namespace CnoteFields
