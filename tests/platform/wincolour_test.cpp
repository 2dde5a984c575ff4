/*
 * Checks the conversion between Windows colour numbers and QColor. A plain number holds red in its
 * low byte, then green, then blue. -1 means no colour in both directions. Numbers with the high
 * bit set name system colours, which take their value from the application palette.
 */
#include "platform/WinColour.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(WinColour, NumbersAreBlueGreenRed)
{
    EXPECT_EQ(wincolour::toQColor(255), QColor(255, 0, 0));
    // 0x80FFFF: the low byte FF is red, the next FF is green and 80 is blue.
    EXPECT_EQ(wincolour::toQColor(0x80FFFF), QColor(255, 255, 128));
    EXPECT_EQ(wincolour::toQColor(0xC0E0FF), QColor(255, 224, 192));
    EXPECT_EQ(wincolour::fromQColor(QColor(255, 224, 192)), 0xC0E0FF);
    EXPECT_FALSE(wincolour::toQColor(-1).isValid());
    EXPECT_EQ(wincolour::fromQColor(QColor()), -1);
}

TEST(WinColour, SystemColoursFollowThePalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_TRUE(wincolour::isSystemColour(int(0x80000005)));
    EXPECT_EQ(wincolour::toQColor(int(0x80000005)), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(wincolour::toQColor(int(0x8000000D)), palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(wincolour::toQColor(int(0x80000008)), palette.color(QPalette::Active, QPalette::Text));
    EXPECT_FALSE(wincolour::toQColor(int(0x800000FF)).isValid());
}
