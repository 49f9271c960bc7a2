/*
 * Writes the standard rows of a new office database. These are the mode, the menu tree with an
 * icon per menu, two map documents, the program classes, the company, settings, period, numbering,
 * code help, picker and texts, and last the first operator with all rights. writeRows chains
 * inserts through ok, so no insert runs after the first failure, and that failure's message is
 * returned. Fill runs it all through RunInTransaction.
 */
#include "StandardData.h"
#include "StandardMap.h"

#include "MenuIcons.h"
#include "Operators.h"
#include "Transaction.h"
#include "platform/database/Database.h"
#include "platform/security/OperatorAccounts.h"

#include <QDate>
#include <QStringList>

namespace {

// One xt_menu row. isLeaf goes to menuismx, program to progID (0 for groups and for the alert
// entry), catalog to menucatalog, and sign picks the icon.
struct MenuRow {
    const char* code;
    const char* name;
    const char* parent;
    int level;
    int order;
    int isLeaf;
    const char* type;
    int program;
    int catalog;
    MenuIcons::Sign sign;
};

// One group "运输管理": the note entry, the three reports, the two data-exchange add-ins and the
// lists of collected goods money and receipts as buttons, a system entry holding the add-in manager, the alert list and operator management, and the area entry
// "运输管理" whose map and report list show the flow of work.
const MenuRow kMenus[] = {
    {"01", "托运单", "", 1, 1, 1, "", StandardData::kNoteProgram, 100, MenuIcons::Sign::Document},
    {"02", "货物交接清单", "", 1, 2, 1, "报表", StandardData::kHandoverReport, 101, MenuIcons::Sign::List},
    {"03", "应收款清单", "", 1, 3, 1, "报表", StandardData::kReceivablesReport, 101, MenuIcons::Sign::Money},
    {"04", "营业报表", "", 1, 4, 1, "报表", StandardData::kBusinessReport, 101, MenuIcons::Sign::Chart},
    {"08", "代收货款清单", "", 1, 5, 1, "报表", StandardData::kMoneyList, 101, MenuIcons::Sign::Money},
    {"09", "回单清单", "", 1, 6, 1, "报表", StandardData::kReceiptList, 101, MenuIcons::Sign::List},
    {"05", "数据导入", "", 1, 7, 1, "", StandardData::kImportAddin, 230, MenuIcons::Sign::Import},
    {"06", "数据上传", "", 1, 8, 1, "", StandardData::kUploadAddin, 230, MenuIcons::Sign::Upload},
    {"07", "系统工具", "", 1, 9, 0, "", 0, 0, MenuIcons::Sign::Tools},
    {"0701", "外接程序管理器", "07", 2, 1, 1, "", StandardData::kAddinManager, 50, MenuIcons::Sign::Addins},
    {"0702", "预警", "07", 2, 2, 1, "", 0, 220, MenuIcons::Sign::Alert},
    {"0703", "操作员管理", "07", 2, 3, 1, "", OperatorAccounts::kProgram, 100, MenuIcons::Sign::Operators},
    {StandardMap::kCode, "运输管理", "", 1, 10, 0, "", 0, 0, MenuIcons::Sign::Chart},
};

// Maps a program number to its class name; the add-in manager has an empty one.
struct ObjectRow {
    int program;
    const char* className;
};

const ObjectRow kObjects[] = {
    {StandardData::kNoteProgram, "CNOTE.CNOTE_S"},       {StandardData::kHandoverReport, "CNOTE.RPT_JLQD"},
    {StandardData::kReceivablesReport, "CNOTE.RPT_YSKQD"}, {StandardData::kBusinessReport, "CNOTE.RPT_YWQD"},
    {StandardData::kImportAddin, "SyncPlugin.clsDRData"}, {StandardData::kUploadAddin, "SyncPlugin.clsSCData"},
    {StandardData::kAddinManager, ""},          {OperatorAccounts::kProgram, "SYSTOOLS.OperatorScreen"},
    {StandardData::kMoneyList, "CNOTE.RPT_DSHKQD"}, {StandardData::kReceiptList, "CNOTE.RPT_HDQD"},
};

// run reports success by reading the database's last error after the statement. An error left
// uncleared would therefore make every later run report failure.
class Writer {
public:
    explicit Writer(Database& db) : m_db(db) {}

    bool run(const QString& sql, const QVariantList& values = {})
    {
        m_db.Execute(sql, values).Run();
        return m_db.LastError().IsEmpty();
    }

    // A plain icon row of xt_menuPilot (type 1).
    bool icon(const QString& code, const QByteArray& png)
    {
        // The file name is built from the code, so menu 0701 gets "menu0701.png"; filesize is the
        // PNG's byte count.
        return run(QStringLiteral("insert into xt_menuPilot (menuCode, type, filename, iscompress, contents, filesize) values (?, 1, ?, 0, ?, ?)"),
                   {code, QStringLiteral("menu") + code + QStringLiteral(".png"), png, int(png.size())});
    }
    QString error() const { return m_db.LastError().Message; }

private:
    Database& m_db;
};

// Texts of the installation whose built-in defaults are not Chinese.
const struct {
    const char* path;
    const char* text;
} kTexts[] = {
    {"/mdimain/statusbar/wait", "就绪"},
};

// The char tables hold UTF-8 text, including the Chinese names.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

bool writeRows(Database& db, const QString& adminName, const QString& adminPassword, ErrorInfo* error)
{
    Writer w(db);
    // The one system code written into the mode, menu, object, period and information rows.
    const QString system = QStringLiteral("YS");
    bool ok = w.run(QStringLiteral("insert into xt_mode (systemcode, systemcatalog) values (?, ?)"), {system, QStringLiteral("运输管理")});
    // menuorder, not the code, sets the place: 08 and 09 have orders 5 and 6 and so come before 05
    // at 7.
    for (const MenuRow& m : kMenus) {
        ok = ok && w.run(QStringLiteral("insert into xt_menu (menucode, menuname, parent, menulevel, menuorder, menuismx, "
                                        "menuIsMajor, inActive, MenuType, systemcode, progID, menucatalog) "
                                        "values (?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?, ?)"),
                         {utf8(m.code), utf8(m.name), utf8(m.parent), m.level, m.order, m.isLeaf, utf8(m.type), system, m.program,
                          m.catalog});
        // Every menu, groups included, gets an icon row under its own code.
        ok = ok && w.icon(utf8(m.code), MenuIcons::Png(m.sign));
    }
    const QByteArray map = StandardMap::Document();
    const QByteArray packed = StandardMap::Container(map);
    // The area map is stored packed (iscompress 1) while filesize records the unpacked size of
    // map. An empty container stops the chain.
    ok = ok && !packed.isEmpty() &&
         w.run(QStringLiteral("insert into xt_menuPilot (menuCode, type, filename, iscompress, contents, filesize) values (?, 0, ?, 1, ?, ?)"),
               {QString::fromLatin1(StandardMap::kCode), QString::fromLatin1(StandardMap::kFileName), packed, int(map.size())});
    const QByteArray tools = StandardMap::ToolsDocument();
    // The tools map is stored as it is, with filesize equal to its own length.
    ok = ok && w.run(QStringLiteral("insert into xt_menuPilot (menuCode, type, filename, iscompress, contents, filesize) values (?, 0, ?, 0, ?, ?)"),
                     {QString::fromLatin1(StandardMap::kToolsCode), QString::fromLatin1(StandardMap::kToolsFileName), tools, int(tools.size())});
    for (const ObjectRow& o : kObjects) {
        ok = ok && w.run(QStringLiteral("insert into xt_objects (ProgID, systemcode, progCommandLine, ClassName) values (?, ?, '', ?)"),
                         {o.program, system, utf8(o.className)});
    }
    ok = ok && w.run(QStringLiteral("insert into sysdatabase (zt_code, zt_name, zt_coname, zt_phone, zt_addrr) values ('001', ?, ?, ?, ?)"),
                     {QStringLiteral("默认账套"), QStringLiteral("示范货运有限公司"), QStringLiteral("010-88886666"),
                      QStringLiteral("北京市朝阳区示范路1号")});

    // The period number is year*100 + month, a yyyymm value, while the caption writes the month
    // without padding.
    const QDate today = QDate::currentDate();
    const QString periodCaption = QString::number(today.year()) + QStringLiteral("年") + QString::number(today.month()) + QStringLiteral("月");
    const struct {
        int group;
        const char* key;
        const char* value;
    } settings[] = {
        {12, "menubm", "22222"}, {12, "loginuserstyle", "2"}, {38, "loginusercount", "5"},
        {12, "7", "2"}, {12, "8", "2"}, {12, "9", "2"}, {12, "10", "2"},
        {12, "11", "2"}, {12, "12", "2"}, {12, "13", "2"}, {12, "14", "2"},
    };
    for (const auto& s : settings)
        ok = ok && w.run(QStringLiteral("insert into xt_settings (grp, skey, svalue) values (?, ?, ?)"), {s.group, utf8(s.key), utf8(s.value)});
    const QString information = QStringLiteral("insert into xt_accinformation (system_code, item_code, item_value) values ('system', ?, ?)");
    ok = ok && w.run(information, {QStringLiteral("mouseeventscrollrate"), QStringLiteral("5")});
    ok = ok && w.run(information, {QStringLiteral("paymentsplitrule"), QStringLiteral("ask")});
    ok = ok && w.run(information, {QStringLiteral("1"), periodCaption});
    ok = ok && w.run(information, {QStringLiteral("systemcode"), system});
    ok = ok && w.run(QStringLiteral("insert into xt_period (systemcode, period, caption) values (?, ?, ?)"),
                     {system, today.year() * 100 + today.month(), periodCaption});
    ok = ok && w.run(QStringLiteral("insert into xt_numbering (progid, prefix, dateformat, width) values (?, '', 'yyyyMMdd', 4)"),
                     {StandardData::kNoteProgram});
    const QString help = QStringLiteral("insert into xt_codehelp (helpcode, title, listsql, codefield, namefield) values (?, ?, ?, ?, 'name')");
    ok = ok && w.run(help, {QStringLiteral("gy_cnote_fz"), QStringLiteral("发站"),
                            QStringLiteral("select distinct startway, startway as name from cnote order by startway"), QStringLiteral("startway")});
    ok = ok && w.run(help, {QStringLiteral("gy_cnote_dz"), QStringLiteral("到站"),
                            QStringLiteral("select distinct endway, endway as name from cnote order by endway"), QStringLiteral("endway")});
    ok = ok && w.run(QStringLiteral("insert into xt_pickers (pickername, classname) values ('selFrom', 'CNOTE.sel_From')"));
    for (const auto& t : kTexts)
        ok = ok && w.run(QStringLiteral("insert into xt_texts (section, tpath, ttext) values ('main', ?, ?)"), {utf8(t.path), utf8(t.text)});

    // The message comes from the database's last error. The operator is added only after all rows,
    // so its rights inserts find xt_objects and xt_menu filled.
    if (!ok) {
        error->Message = w.error();
        return false;
    }
    return Operators::Add(db, adminName, adminPassword, true, error);
}

}  // namespace

// writeRows receives the transaction's ErrorInfo, so its message, or one from Operators::Add,
// reaches the caller through RunInTransaction.
bool StandardData::Fill(Database& db, const QString& adminName, const QString& adminPassword, ErrorInfo* error)
{
    return RunInTransaction(db, [&](ErrorInfo* failure) { return writeRows(db, adminName, adminPassword, failure); }, error);
}
