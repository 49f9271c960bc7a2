#pragma once

#include "PlatformExport.h"
#include "database/BoundSql.h"

#include <QString>

class Database;

namespace SqlTemplate {

// Puts the typed text in place of every "@" of a lookup statement. Inside a quoted literal the
// text goes in with its quotes doubled; elsewhere it goes in as a quoted literal. Either way the
// text stays one value and can never end or extend the statement.
ORVEL_PLATFORM_EXPORT QString FillTypedText(const QString& sql, const QString& text, const Database& db);
// The same with a plain quoted literal for a bare "@" (no database at hand).
ORVEL_PLATFORM_EXPORT QString FillTypedText(const QString& sql, const QString& text);
// The same with the literal given for a bare "@".
ORVEL_PLATFORM_EXPORT QString FillTypedText(const QString& sql, const QString& text, const QString& literal);
// The statement to run with the typed text bound: a bare "@" becomes a "?" bound to the text,
// a quoted literal that holds "@" becomes one "?" bound to the literal's content with the
// text in place of each "@" ("'%@%'" -> "?" bound to "%text%"). Other literals stay as written.
ORVEL_PLATFORM_EXPORT BoundSql BindTypedText(const QString& sql, const QString& text);

}  // namespace SqlTemplate
