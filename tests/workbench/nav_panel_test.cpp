/*
 * Checks that NavPanel's button column scrolls only when its buttons overflow a 240×420 panel.
 * With 3 buttons nothing scrolls; with 40 the last button stays hidden until the wheel or the
 * scroll bar moves the view. After ClearButtons, one new button is shown at the top without a
 * scroll bar.
 */
#include "shell/workbench/NavPanel.h"
#include "tests/support/GuiApplication.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Whether the button lies wholly inside the visible part of the scroller.
bool inView(const NavPanel& panel, const QToolButton* button)
{
    const QWidget* viewport = panel.ButtonScroller()->viewport();
    // Maps the button's top-left corner into viewport coordinates and keeps its size, so a partly
    // hidden button counts as out of view.
    const QRect shown(button->mapTo(viewport, QPoint(0, 0)), button->size());
    return viewport->rect().contains(shown);
}

void scrollDownByWheel(QWidget* viewport)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle delta of -120 per notch for 40 notches scrolls downward far beyond a single step.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * 40), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

TEST(NavPanelTest, ButtonsBeyondThePanelHeightAreReachedByWheelAndScrollBar)
{
    GuiApplication();
    const struct {
        int buttons;
        bool scrolls;
    } cases[] = {{3, false}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        NavPanel panel;
        panel.resize(240, 420);
        panel.show();
        for (int i = 1; i <= c.buttons; ++i)
            panel.AddButton(QStringLiteral("  按钮%1").arg(i), QStringLiteral("%1").arg(i), QIcon());
        // Lets the layout and the scroll bar settle before they are measured.
        QApplication::processEvents();
        QScrollBar* bar = panel.ButtonScroller()->verticalScrollBar();
        // Buttons are counted from 1, so this is the last one added.
        QToolButton* last = panel.Button(c.buttons);
        EXPECT_EQ(bar->isVisible(), c.scrolls);
        EXPECT_EQ(inView(panel, last), !c.scrolls);

        scrollDownByWheel(panel.ButtonScroller()->viewport());
        QApplication::processEvents();
        EXPECT_EQ(bar->value() > 0, c.scrolls);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_TRUE(inView(panel, last));
        // Scrolling to the end must not shift the button left out of the panel.
        EXPECT_GE(last->x(), 0);

        // A group with fewer buttons starts at the top again without a scroll bar.
        panel.ClearButtons();
        panel.AddButton(QStringLiteral("  一"), QStringLiteral("1"), QIcon());
        QApplication::processEvents();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(inView(panel, panel.Button(1)));
    }
}

}  // namespace
