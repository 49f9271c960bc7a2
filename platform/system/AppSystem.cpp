/*
 * Init checks the database and then builds the statement helper and the document numbering on it.
 * Every later operation first calls ready, which clears the last error and refuses when Init has
 * not succeeded. Single values come through value and row sets through DbAccess::Rows. Any failure
 * message, from the helpers or from the numbering, is copied into m_error by fail, while the
 * operation answers with its empty value.
 */
#include "AppSystem.h"

#include "DbAccess.h"
#include "DocumentNumbering.h"
#include "SqlTemplate.h"
#include "platform/database/Database.h"

namespace {

// The tables Init checks; the operations read nothing else.
const char* const kSystemTables[] = {"xt_settings", "xt_accinformation", "xt_rights", "xt_period", "xt_texts",
                                     "xt_numbering", "xt_numberstate", "xt_codehelp", "xt_pickers"};

}  // namespace

AppSystem::AppSystem(QObject* parent) : QObject(parent) {}

AppSystem::~AppSystem() = default;

bool AppSystem::Init(::Database* db, int /*mode*/)
{
    // Everything from an earlier Init is dropped first, so a failed Init leaves the object not
    // ready rather than working on an old database.
    m_error = {};
    m_db = nullptr;
    m_access.reset();
    m_numbering.reset();
    if (!db || !db->IsOpen()) {
        fail(QStringLiteral("系统初始化失败：数据库没有打开"));
        return false;
    }
    auto access = std::make_unique<DbAccess>(db);
    for (const char* table : kSystemTables) {
        // The "where 1=0" query returns no rows but still fails on a missing table, so each table
        // is checked without reading it.
        if (!access->Run(QStringLiteral("select count(*) from ") + QLatin1String(table) + QStringLiteral(" where 1=0"))) {
            fail(QStringLiteral("系统初始化失败：数据库缺少系统表 %1 (%2)").arg(QLatin1String(table), access->LastError().Message));
            return false;
        }
    }
    // The members are set only after every table has passed.
    m_db = db;
    m_access = std::move(access);
    m_numbering = std::make_unique<DocumentNumbering>(db);
    return true;
}

SettingRecord AppSystem::Setting(int group, const QString& key)
{
    if (!ready())
        return {};
    return {value(QStringLiteral("select svalue from xt_settings where grp=? and skey=?"), {group, key}).toString()};
}

SettingRecord AppSystem::SystemSetting(int group, const QString& key)
{
    if (!ready())
        return {};
    // Group 12 reads system_code "system", while group 3 reads system_code "3".
    const QString code = group == 12 ? QString::fromLatin1(kSystemGroupCode) : QString::number(group);
    return {value(QStringLiteral("select item_value from xt_accinformation where system_code=? and item_code=?"), {code, key}).toString()};
}

QString AppSystem::SystemCode(int group)
{
    return SystemSetting(group, QStringLiteral("systemcode")).Value.trimmed();
}

PeriodRecord AppSystem::Period(const QString& systemCode, int kind)
{
    if (!ready())
        return {};
    if (kind != 0) {
        fail(QStringLiteral("未知的会计期间类型: %1").arg(kind));
        return {};
    }
    return {value(QStringLiteral("select period from xt_period where systemcode=?"), {systemCode.trimmed()}).toInt()};
}

RightsRecord AppSystem::Rights(int functionCode)
{
    // Without a logged-in operator the answer is an empty record with no error message, since
    // ready has just cleared it.
    if (!ready() || m_appInfo.UserID.isEmpty())
        return {};
    bool ok = false;
    DbRecordset rs = m_access->Rows(QStringLiteral("select rightno from xt_rights where userid=? and progid=? and allowed<>0"),
                                    {m_appInfo.UserID, functionCode}, &ok);
    if (!ok) {
        fail(m_access->LastError().Message);
        return {};
    }
    QSet<int> allowed;
    for (; !rs.Eof(); rs.MoveNext())
        allowed.insert(rs.Field(0).toInt());
    rs.Close();
    return RightsRecord(std::move(allowed));
}

QString AppSystem::Text(const QString& section, const QString& path, const QString& defaultText)
{
    if (!ready())
        return defaultText;
    const QVariant text = value(QStringLiteral("select ttext from xt_texts where section=? and tpath=?"), {section, path});
    // A missing row, a null text or a failed statement gives the default. An empty text is
    // answered as it is.
    return text.isNull() ? defaultText : text.toString();
}

PickerEntry AppSystem::Pickers(const QString& name)
{
    if (!ready())
        return {name, {}};
    return {name, value(QStringLiteral("select classname from xt_pickers where pickername=?"), {name}).toString().trimmed()};
}

bool AppSystem::NextNumber(int functionCode, const QDate& date, QString* number, bool preview)
{
    if (!ready())
        return false;
    if (m_numbering->Next(functionCode, date, number, preview))
        return true;
    fail(m_numbering->LastError().Message);
    return false;
}

bool AppSystem::ReleaseNumber(int functionCode, const QDate& date, const QString& number)
{
    if (!ready())
        return false;
    if (m_numbering->Release(functionCode, date, number))
        return true;
    fail(m_numbering->LastError().Message);
    return false;
}

CodeHelpList AppSystem::CodeHelp(const QString& helpCode, int a, int b, int c, bool show)
{
    CodeHelpList list;
    // The trimmed help code is in the answer even when nothing is found.
    list.HelpCode = helpCode.trimmed();
    if (!ready())
        return list;
    bool ok = false;
    DbRecordset def = m_access->Rows(QStringLiteral("select title, listsql, codefield, namefield from xt_codehelp where helpcode=?"),
                                     {list.HelpCode}, &ok);
    // An unknown help code is not an error: the list comes back with Found false and LastError
    // empty.
    if (!ok || def.Eof()) {
        if (!ok)
            fail(m_access->LastError().Message);
        return list;
    }
    list.Title = def.Field(QStringLiteral("title")).toString();
    const QString listSql = def.Field(QStringLiteral("listsql")).toString();
    const QString codeField = def.Field(QStringLiteral("codefield")).toString();
    const QString nameField = def.Field(QStringLiteral("namefield")).toString();
    def.Close();
    // The list statement is the text stored in xt_codehelp, run with no bound values.
    DbRecordset rows = m_access->Rows(listSql, {}, &ok);
    if (!ok) {
        fail(m_access->LastError().Message);
        return list;
    }
    for (; !rows.Eof(); rows.MoveNext())
        list.Items.append({field(rows, codeField, 0), field(rows, nameField, 1)});
    rows.Close();
    list.Found = true;
    // The signal goes out only for a found list, because a failed list statement has already
    // returned above.
    if (show)
        emit codeHelpRequested(list, a, b, c);
    return list;
}

bool AppSystem::CodeLookup(const QString& sql, const QString& codeField, const QString& nameField, const QString& text,
                           QString* code, QString* name)
{
    QString foundCode;
    QString foundName;
    bool found = false;
    if (ready() && !sql.trimmed().isEmpty()) {
        bool ok = false;
        const BoundSql lookup = SqlTemplate::BindTypedText(sql, text);
        DbRecordset rs = m_access->Rows(lookup.Text, lookup.Values, &ok);
        if (!ok)
            fail(m_access->LastError().Message);
        found = ok && !rs.Eof();
        if (found) {
            foundCode = field(rs, codeField, 0);
            foundName = field(rs, nameField, 1);
        }
        rs.Close();
    }
    // The out values are written on every path, so a failed lookup leaves them empty rather than
    // holding the caller's old text.
    if (code)
        *code = foundCode;
    if (name)
        *name = foundName;
    return found;
}

bool AppSystem::ready()
{
    // Clearing here is what gives every operation an empty LastError to start with.
    m_error = {};
    if (m_db)
        return true;
    fail(QStringLiteral("系统对象没有初始化"));
    return false;
}

QVariant AppSystem::value(const QString& sql, const QVariantList& values)
{
    bool ok = false;
    const QVariant v = m_access->Value(sql, values, &ok);
    if (!ok)
        fail(m_access->LastError().Message);
    return v;
}

void AppSystem::fail(const QString& message)
{
    m_error.Message = message;
}

QString AppSystem::field(const DbRecordset& rs, const QString& name, int fallbackColumn)
{
    // A name that is not a column falls back to the column at that position, or to empty text when
    // there are fewer columns. For example, CodeLookup with an unknown code field reads column 0.
    const int index = rs.FieldIndex(name);
    if (index >= 0)
        return rs.Field(index).toString();
    return fallbackColumn < rs.FieldCount() ? rs.Field(fallbackColumn).toString() : QString();
}
