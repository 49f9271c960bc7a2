#pragma once

#include "platform/PlatformExport.h"
#include "platform/database/BoundSql.h"

#include <QString>

namespace SqlTemplate {

// The statement to run with the typed text bound: a bare "@" becomes a "?" bound to the text,
// a quoted literal that holds "@" becomes one "?" bound to the literal's content with the
// text in place of each "@" ("'%@%'" -> "?" bound to "%text%"). Other literals stay as written.
ORVEL_PLATFORM_EXPORT BoundSql BindTypedText(const QString& sql, const QString& text);

}  // namespace SqlTemplate
