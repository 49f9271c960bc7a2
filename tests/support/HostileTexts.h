#pragma once

#include <QString>
#include <QStringList>

// Texts that break statements built by substitution or concatenation: "%n" markers, quotes,
// backslashes, a placeholder mark, Chinese and characters outside the basic plane. The long
// text is cut to longLength so that it fits the column it is typed into.
inline QStringList HostileTexts(int longLength = 10000)
{
    QString longText;
    while (longText.size() < longLength)
        longText += QStringLiteral("长%1'\\?");
    longText.truncate(longLength);
    return {
        QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%%"), QStringLiteral("'"), QStringLiteral("\\"),
        QStringLiteral("?"), QStringLiteral("back %2 it's"), QStringLiteral("北京市朝阳区"), QStringLiteral("货😀🚚"),
        QStringLiteral("a' or '1'='1"), longText,
    };
}
