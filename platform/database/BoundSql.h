#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QVariant>

// SQL text (a statement or a condition) with "?" placeholders and the values bound to them,
// in order. A plain text converts to one without values.
struct ORVEL_PLATFORM_EXPORT BoundSql {
    BoundSql() = default;
    BoundSql(QString text, QVariantList values = {}) : Text(std::move(text)), Values(std::move(values)) {}
    BoundSql(const char* text) : Text(QString::fromUtf8(text)) {}

    bool IsEmpty() const { return Text.trimmed().isEmpty(); }
    // Both conditions, each in parentheses; either alone when the other is empty.
    static BoundSql Both(const BoundSql& a, const BoundSql& b);
    // " where (text)", or nothing for an empty condition.
    QString Where() const;

    QString Text;
    QVariantList Values;
};
