#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>

// The size of a form designed for a 640 × 480 screen: on a screen wider than 9600 twips (640
// pixels) it is enlarged by the screen's width ÷ 640 and height ÷ 480.
inline QSize EnlargedDesignSize(const QSize& design)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->size().width() <= 640)
        return design;
    return QSize(design.width() * screen->size().width() / 640, design.height() * screen->size().height() / 480);
}
