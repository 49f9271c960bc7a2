/*
 * Tests the zLibControl progress widget: its default properties, the clamping of Value to 0..Max,
 * and how the bar is painted horizontally and vertically. It also checks when Click is raised and
 * how adding, compressing and decompressing files set Max and move Value. Every test first calls
 * app() so a QApplication exists before any widget.
 */
#include "modules/zlibcontrol/zLibControl.h"
#include "tests/platform/codec/TempFolder.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QApplication& app()
{
    // argc and argv are static because QApplication keeps referring to them for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "zlib_control_test";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: a QApplication destroyed among static objects crashes.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

}

TEST(zLibControl, DefaultSettings)
{
    app();
    zLibControl control;
    EXPECT_EQ(control.ReadBuf(), 65536);
    EXPECT_EQ(control.BackColor(), control.palette().color(QPalette::Button));
    EXPECT_EQ(control.BarColor(), control.palette().color(QPalette::Highlight));
    EXPECT_FALSE(control.Vertical());
    EXPECT_FALSE(control.Flat());
    EXPECT_EQ(control.Max(), 100);
    EXPECT_EQ(control.Value(), 0);
    // Each setting is readable by name through QObject::property, not only through its getter.
    for (const char* name : {"ReadBuf", "BackColor", "BarColor", "Vertical", "Max", "Value", "Flat"})
        EXPECT_TRUE(control.property(name).isValid()) << name;
}

TEST(zLibControl, ValueIsKeptWithinTheRange)
{
    app();
    zLibControl control;
    // Values are clamped to 0..Max: 150 gives 100, -3 gives 0, and lowering Max to 40 pulls a
    // value of 80 down to 40.
    control.setValue(150);
    EXPECT_EQ(control.Value(), 100);
    control.setValue(-3);
    EXPECT_EQ(control.Value(), 0);
    control.setValue(80);
    control.setMax(40);
    EXPECT_EQ(control.Value(), 40);
}

TEST(zLibControl, BarIsDrawnFromTheLeftOrFromTheBottom)
{
    app();
    const QColor back(Qt::white), bar(Qt::red);
    const struct {
        bool vertical;
        QPoint filled, empty;
    } cases[] = {
        {false, {20, 50}, {80, 50}},
        {true, {50, 80}, {50, 20}},
    };
    for (const auto& c : cases) {
        zLibControl control;
        control.resize(100, 100);
        control.setFlat(true);
        control.setVertical(c.vertical);
        control.setBackColor(back);
        control.setBarColor(bar);
        // A value of 100 out of 200 fills half of the 100 px widget. Horizontally, x 20 is filled
        // and x 80 empty; vertically the bar grows from the bottom, so y 80 is filled and y 20
        // empty.
        control.setMax(200);
        control.setValue(100);
        const QImage image = control.grab().toImage();
        EXPECT_EQ(image.pixelColor(c.filled), bar) << c.vertical;
        EXPECT_EQ(image.pixelColor(c.empty), back) << c.vertical;
    }
}

TEST(zLibControl, ClickIsRaisedByAClickInside)
{
    app();
    zLibControl control;
    control.resize(100, 20);
    control.show();
    QSignalSpy clicks(&control, &zLibControl::Click);
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    // A press inside that is released beyond the 100 px width raises no Click.
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(zLibControl, WorkMovesTheBar)
{
    app();
    TempFolder dir;
    zLibControl control;
    control.setReadBuf(1000);
    // Adding a 5500-byte file sets both Max and Value to its size; reset puts Value back to 0.
    ASSERT_TRUE(control.AddFile(dir.file("a.bin", QByteArray(5500, 'a'))));
    EXPECT_EQ(control.Max(), 5500);
    EXPECT_EQ(control.Value(), 5500);
    control.reset();
    EXPECT_EQ(control.Value(), 0);
    ASSERT_TRUE(control.AddFile(dir.path("a.bin")));
    // Compress returns 0 on success and leaves the bar full.
    ASSERT_EQ(control.Compress(dir.path("c.zlc"), false, 6), 0);
    EXPECT_EQ(control.Value(), control.Max());
    // Decompression sets Max to the archive's size, not the data's, and also ends with the bar
    // full.
    ASSERT_EQ(control.Decompress(dir.path("c.zlc"), dir.path("out"), false, true, false, false, false, true), 0);
    EXPECT_EQ(control.Max(), QFileInfo(dir.path("c.zlc")).size());
    EXPECT_EQ(control.Value(), control.Max());
}
