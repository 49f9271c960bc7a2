/*
 * Checks the translation of statements written in one SQL style into text each engine accepts,
 * driven by a table of cases. Each case gives the input, the target engine and either the expected
 * output or nullptr for a statement that must be refused. A refusal must come back as an error
 * whose message contains '#'. A second table checks the count of '?' placeholders, which must not
 * depend on the engine.
 */
#include "platform/database/SqlDialect.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* sql;
    SqlEngine engine;
    const char* expected;  // nullptr: the statement is refused
};

// Date literals between '#' become zero-padded, quoted text for every engine, and a time gets a
// padded hour and seconds. In slash form the first number is the month and the year must have four
// digits. An impossible day, hour 25, and empty or unterminated literals are refused, while text
// in quotes is never touched. TOP n becomes a trailing limit, even in a subquery, except on SQL
// Server. left() becomes substr only for SQLite, nested calls included. getdate() maps per engine,
// and bracketed names become lower-cased double-quoted names only for PostgreSQL.
const Case kCases[] = {
    {"select * from cnote where d=#2026-1-5#", SqlEngine::Sqlite, "select * from cnote where d='2026-01-05'"},
    {"select * from cnote where d=#1/5/2026#", SqlEngine::Postgres, "select * from cnote where d='2026-01-05'"},
    {"select * from t where d>=#2026/12/31 8:05#", SqlEngine::SqlServer, "select * from t where d>='2026-12-31 08:05:00'"},
    {"select * from t where d=#2026-2-30#", SqlEngine::Sqlite, nullptr},
    {"select * from t where d=#abc#", SqlEngine::Sqlite, nullptr},
    {"select * from t where d=#1/5/26#", SqlEngine::Sqlite, nullptr},
    {"select * from t where d=#2026-1-5 25:00#", SqlEngine::Sqlite, nullptr},
    {"select * from t where d=##", SqlEngine::Sqlite, nullptr},
    {"select * from t where d between #2026-1-5 9:30:15# and # 2026-01-06 #", SqlEngine::Sqlite,
     "select * from t where d between '2026-01-05 09:30:15' and '2026-01-06'"},
    {"select * from t where d=#2026-01-05", SqlEngine::Sqlite, nullptr},
    {"select 'a#b#c', '#2026-1-5#' from t", SqlEngine::Sqlite, "select 'a#b#c', '#2026-1-5#' from t"},
    {"select 'it''s #x#' from t where a='left(b,1)'", SqlEngine::Sqlite, "select 'it''s #x#' from t where a='left(b,1)'"},
    {"select top 1 * from sysdatabase order by zt_code", SqlEngine::Sqlite,
     "select * from sysdatabase order by zt_code limit 1"},
    {"SELECT DISTINCT TOP 5 a FROM t;", SqlEngine::Postgres, "SELECT DISTINCT a FROM t limit 5"},
    {"select top 5 a from t", SqlEngine::SqlServer, "select top 5 a from t"},
    {"select a from t where a in (select top 2 b from u order by b) order by a", SqlEngine::Sqlite,
     "select a from t where a in (select b from u order by b limit 2) order by a"},
    {"select a from t where top=1", SqlEngine::Sqlite, "select a from t where top=1"},
    {"select left(parent,4) from xt_menu", SqlEngine::Sqlite, "select substr(parent, 1,4) from xt_menu"},
    {"select left(left(a,3), 2) from t", SqlEngine::Sqlite, "select substr(substr(a, 1,3), 1, 2) from t"},
    {"select left(parent,4) from xt_menu", SqlEngine::Postgres, "select left(parent,4) from xt_menu"},
    {"select a from t left join u on t.a=u.a", SqlEngine::Sqlite, "select a from t left join u on t.a=u.a"},
    {"select getdate()", SqlEngine::Sqlite, "select datetime('now','localtime')"},
    {"select GETDATE( )", SqlEngine::Postgres, "select localtimestamp(0)"},
    {"select getdate()", SqlEngine::SqlServer, "select getdate()"},
    {"select [WayBill No] from [cnoteMx]", SqlEngine::Postgres, "select \"waybill no\" from \"cnotemx\""},
    {"select [WayBill] from cnoteMx", SqlEngine::Sqlite, "select [WayBill] from cnoteMx"},
};

TEST(SqlDialectTest, TranslatesComponentTextForEachEngine)
{
    for (const Case& c : kCases) {
        ErrorInfo error;
        // nullptr for the count, since this test does not ask for placeholders.
        const QString out = SqlDialect::Translate(QString::fromUtf8(c.sql), c.engine, nullptr, &error);
        if (c.expected) {
            EXPECT_TRUE(error.IsEmpty()) << c.sql << ": " << error.Message.toStdString();
            EXPECT_EQ(out.toStdString(), c.expected) << c.sql;
        } else {
            EXPECT_FALSE(error.IsEmpty()) << c.sql << " should be refused";
            // Every refused case holds a '#' literal, and the message must quote it.
            EXPECT_TRUE(error.Message.contains(QLatin1Char('#'))) << error.Message.toStdString();
        }
    }
}

TEST(SqlDialectTest, CountsThePlaceholdersOutsideQuotesAndNames)
{
    const struct {
        const char* sql;
        int placeholders;
    } cases[] = {
        {"select a from t where b=? and c=?", 2},
        {"select '?', \"?\" from t where b='a?''?'", 0},
        {"select [a?] from t where b=? and d=#2026-1-5#", 1},
        {"select top 3 left(a, ?) from t where b in (?, ?)", 3},
        {"select a from t where b='?", 0},
    };
    // A '?' counts only outside single quotes, double quotes and brackets, and an unterminated
    // quote hides the rest of the text. The count must stay the same across engines and through
    // TOP, left() and date rewrites.
    for (const auto& c : cases) {
        for (SqlEngine engine : {SqlEngine::Sqlite, SqlEngine::Postgres, SqlEngine::SqlServer}) {
            ErrorInfo error;
            // Starts at -1 so a call that never writes the count fails the check.
            int placeholders = -1;
            SqlDialect::Translate(QString::fromUtf8(c.sql), engine, &placeholders, &error);
            EXPECT_EQ(placeholders, c.placeholders) << c.sql;
        }
    }
}

}  // namespace
