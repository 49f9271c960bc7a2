#pragma once

#include <QFont>

// The font of printed pages: a CJK sans face, size in tenths of a millimetre (the unit of
// PrintLayout painting). Without shaping, digits that follow Latin letters keep the glyphs of the
// font's character map, so the text of a PDF reads back as printed.
inline QFont PrintFont(int size, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
