/*
 * Checks that SqlTemplate::BindTypedText turns each @ in a template into a bound ? whose value is
 * the typed text, and that a quoted literal around @ becomes one value. Quotes, %1, ? and @ in the
 * typed text therefore stay values and never become SQL.
 */
#include "platform/system/SqlTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlTemplateTest, TypedTextIsBoundNeverWritten)
{
    const struct {
        const char* sql;
        const char* typed;
        const char* text;
        QStringList values;
    } cases[] = {
        {"where a='@'", "x' or '1'='1", "where a=?", {"x' or '1'='1"}},
        {"where a=@ and b=@", "%1", "where a=? and b=?", {"%1", "%1"}},
        {"where a like '%@%' and c='k'", "?", "where a like ? and c='k'", {"%?%"}},
        {"where a='it''s @'", "q", "where a=?", {"it's q"}},
        {"where a='@'", "a@b", "where a=?", {"a@b"}},
        {"select 'x''y', 1", "t", "select 'x''y', 1", {}},
    };
    // For example, '%@%' with "?" gives one ? and the value "%?%" while 'k' stays as written, the
    // doubled quote in 'it''s @' is unescaped to "it's q", and a template without @ keeps its text
    // and binds nothing.
    for (const auto& c : cases) {
        const BoundSql bound = SqlTemplate::BindTypedText(QString::fromUtf8(c.sql), QString::fromUtf8(c.typed));
        EXPECT_EQ(bound.Text, QString::fromUtf8(c.text)) << c.sql;
        QStringList values;
        for (const QVariant& v : bound.Values)
            values << v.toString();
        EXPECT_EQ(values, c.values) << c.sql;
    }
}

}  // namespace
