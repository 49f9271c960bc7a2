/*
 * Joins conditions and renders a where clause, keeping each text's values in the order its
 * placeholders appear.
 */
#include "BoundSql.h"

BoundSql BoundSql::Both(const BoundSql& a, const BoundSql& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {QLatin1Char('(') + a.Text + QStringLiteral(") and (") + b.Text + QLatin1Char(')'), a.Values + b.Values};
}

QString BoundSql::Where() const
{
    return IsEmpty() ? QString() : QStringLiteral(" where (") + Text + QLatin1Char(')');
}
