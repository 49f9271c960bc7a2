/*
 * Builds and runs the workbench's xt_menu queries over the shared Database. The group query yields
 * one navigation group per module category, the button query the major entries of one category,
 * and Entry reads a single menu row into a MenuEntry with the code bound as a parameter. Groups
 * and Buttons clear the error before querying and, through failed, log and clear one afterwards;
 * Entry and the xt_objects lookups only clear what their query left.
 */
#include "MenuModel.h"

#include "platform/database/Database.h"
#include "shell/common/bCommon.h"
#include "shell/log/Logger.h"

int MenuModel::TopLevelLength(const QString& menubm)
{
    // Example: "3,2,2" gives 3; a blank scheme becomes "22222" and gives 2.
    const QString scheme = menubm.trimmed().isEmpty() ? QStringLiteral("22222") : menubm.trimmed();
    return static_cast<int>(bCommon::NumericValue(scheme.left(1)));
}

QString MenuModel::GroupQuery(int topLevelLength)
{
    // Each parent is cut to its top-level prefix: with length 2, a parent "0103" makes "01" a
    // group; root entries marked menuismx=1 count too. Sorting by menuorder fixes the order in
    // which categories first appear.
    return QStringLiteral(" SELECT menucode,systemcatalog,xt_menu.systemcode")
        + QStringLiteral(" FROM xt_menu INNER JOIN xt_mode ON xt_menu.systemcode=xt_mode.systemcode ")
        + QStringLiteral(" WHERE (menucode in (select left(parent,") + QString::number(topLevelLength) + QStringLiteral(") from xt_menu)")
        + QStringLiteral(" or menucode in(select menucode from xt_menu where parent='' and menuismx=1))")
        + QStringLiteral(" ORDER BY menuorder");
}

QString MenuModel::ButtonQuery()
{
    // Branch entries (some row's parent, with menuismx 0) or first-level entries, limited to major
    // ones whose system belongs to the bound category.
    return QStringLiteral(" SELECT menucode ,menuname,systemcode,menuIsMajor,parent,menuorder")
        + QStringLiteral(" FROM xt_menu")
        + QStringLiteral(" WHERE ((menucode in (select parent from xt_menu) and menuismx=0) or menulevel=1)")
        + QStringLiteral(" and menuIsMajor=1 and systemcode in(select systemcode from xt_mode where systemcatalog=?)")
        + QStringLiteral(" ORDER BY parent,menuorder");
}

bool MenuModel::failed()
{
    if (m_db.LastError().IsEmpty())
        return false;
    WriteLog(m_db.LastError().Message, LogKind::Failure);
    m_db.ClearError();
    return true;
}

QList<NavGroupRow> MenuModel::Groups(int topLevelLength)
{
    m_db.ClearError();
    DbRecordset rs = m_db.Execute(GroupQuery(topLevelLength), 1).Recordset();
    QList<NavGroupRow> groups;
    if (failed())
        return groups;
    // seen collects bracketed markers such as "[A][B]"; the brackets stop "[Sales]" from matching
    // inside "[Sales Ledger]". Example: categories A, B, A give groups A and B, each keeping its
    // first row's systemcode and menucode.
    QString seen;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString category = rs.Field(QStringLiteral("systemcatalog")).toString().trimmed();
        const QString marker = QStringLiteral("[") + category + QStringLiteral("]");
        if (seen.contains(marker))
            continue;
        seen += marker;
        groups.append({category, rs.Field(QStringLiteral("systemcode")).toString().trimmed(),
                       rs.Field(QStringLiteral("menucode")).toString().trimmed()});
    }
    rs.Close();
    return groups;
}

QList<NavButtonRow> MenuModel::Buttons(const QString& category)
{
    m_db.ClearError();
    DbRecordset rs = m_db.Execute(ButtonQuery(), {category}).Recordset();
    QList<NavButtonRow> buttons;
    if (failed())
        return buttons;
    for (; !rs.Eof(); rs.MoveNext())
        buttons.append({rs.Field(QStringLiteral("menucode")).toString(), rs.Field(QStringLiteral("menuname")).toString()});
    rs.Close();
    return buttons;
}

MenuEntry MenuModel::Entry(const QString& code, const QString& sql)
{
    // The error is cleared whether or not the query failed; with no row, found stays false.
    DbRecordset rs = m_db.Execute(sql + QLatin1Char('?'), {code}).Recordset();
    m_db.ClearError();
    MenuEntry entry;
    if (rs.Eof()) {
        rs.Close();
        return entry;
    }
    entry.found = true;
    entry.program = static_cast<int>(bCommon::NumericValue(rs.Field(QStringLiteral("progID")).toString()));
    // The number is cast to MenuKind without checking it against the enumerators.
    entry.kind = static_cast<MenuKind>(static_cast<int>(bCommon::NumericValue(rs.Field(QStringLiteral("menucatalog")).toString())));
    entry.name = rs.Field(QStringLiteral("menuname")).toString();
    entry.systemCode = rs.Field(QStringLiteral("systemcode")).toString();
    // Only a select that includes menucode (the report-button one) supplies it; otherwise the
    // requested code is used.
    entry.menuCode = rs.FieldIndex(QStringLiteral("menucode")) >= 0 ? rs.Field(QStringLiteral("menucode")).toString() : code;
    rs.Close();
    return entry;
}

QString MenuModel::SystemCodeOf(int program)
{
    // An invalid result converts to an empty string.
    const QVariant value = m_db.Execute(QStringLiteral("select systemcode from xt_objects where progID=?"), {program}).Value();
    m_db.ClearError();
    return value.toString().trimmed();
}

QString MenuModel::CommandLineOf(int program)
{
    const QVariant value = m_db.Execute(QStringLiteral("SELECT progCommandLine From xt_objects Where ProgID=?"), {program}).Value();
    m_db.ClearError();
    return value.toString().trimmed();
}
