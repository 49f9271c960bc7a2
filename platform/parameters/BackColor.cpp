/*
 * Reads the "backcolor" entry and sets it as the widget's Window palette colour.
 */
#include "BackColor.h"

#include "ParameterList.h"

#include <QWidget>

bool ApplyBackColor(QWidget& widget, const ParameterList& parameters)
{
    if (!parameters.Exists(QStringLiteral("backcolor")))
        return false;
    const quint32 bgr = parameters.Item(QStringLiteral("backcolor")).Value.toUInt();
    QPalette palette = widget.palette();
    // The low byte is red, the next green, the third blue, so 0x0000FF gives pure red.
    palette.setColor(QPalette::Window, QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff));
    widget.setPalette(palette);
    return true;
}
