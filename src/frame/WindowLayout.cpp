/*
 * Converts between twips and pixels and holds the main window's layout rules as plain arithmetic
 * on Controls values, with no state shared between calls. designGeometry gives the design places.
 * fitToWindow takes the current Controls and the outer window size and returns a copy in which
 * sizes and places grow by how far the window exceeds 13230 x 9500. topEdgeCorrection decides
 * whether a window lying above the screen is put back.
 */
#include "frame/WindowLayout.h"

#include <cfenv>
#include <cmath>

namespace WindowLayout {

namespace {

// Nearest whole number, a half going to the even neighbour (the default rounding mode).
int roundHalfEven(double value) {
    // The caller's rounding mode is saved and restored, so only this call rounds to nearest: 2.5
    // gives 2 and 3.5 gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(r);
}

} // namespace

// Example: 22.5 twips / 15 = 1.5 pixels, which rounds to 2, while 7.5 twips gives 0.5 and rounds
// to 0.
int toPixels(double twips) { return roundHalfEven(twips / TwipsPerPixel); }
int toTwips(double pixels) { return roundHalfEven(pixels * TwipsPerPixel); }

Controls designGeometry() {
    Controls c;
    c.sevTabStrip1 = {120, 960, 17415, 9195};
    c.sevFrame1 = {30, 375, 17235, 8205};
    // The other two tab frames share the first one's place; the design gives only that one.
    c.sevFrame7 = c.sevFrame1;
    c.sevFrame13 = c.sevFrame1;
    c.Grid1 = {240, 720, 12375, 5295};
    c.sevFrame4 = {240, 6120, 6495, 2055};
    c.sevFrame5 = {6840, 6120, 3735, 2055};
    c.sevFrame6 = {10680, 6120, 3135, 2055};
    c.xpFrameBitteWarten = {5880, 3120, 3495, 975};
    return c;
}

Controls fitToWindow(const Controls& current, int outerWidth, int outerHeight) {
    Controls c = current;
    if (!(outerHeight > 9500 && outerWidth > 13230))
        return c;
    // dh and dw are the excess over the thresholds: an outer size of 15480 x 11190 gives dh = 1690
    // and dw = 2250, so Grid1 becomes 5785 high and 14610 wide.
    const int dh = outerHeight - 9500;
    const int dw = outerWidth - 13230;
    c.Grid1.height = 5295 + dh - 1200;
    c.Grid1.width = 12360 + dw;
    c.sevTabStrip1.height = 8055 + dh - 460;
    c.sevTabStrip1.width = 12885 + dw;
    c.sevFrame1.height = 7605 + dh - 460;
    c.sevFrame1.width = 12805 + dw;
    c.sevFrame7.height = 7605 + dh - 460;
    c.sevFrame7.width = 12800 + dw;
    c.sevFrame13.height = 7605 + dh - 460;
    c.sevFrame13.width = 12800 + dw;
    // The three output frames only move down with dh; their sizes stay.
    c.sevFrame4.top = 5640 + dh - 660;
    c.sevFrame5.top = 5640 + dh - 660;
    c.sevFrame6.top = 5640 + dh - 660;
    c.xpFrameBitteWarten.top = 3120;
    // Centred on half the outer width: 15480 / 2 - 3495 / 2 = 5992.5, which rounds to 5992.
    c.xpFrameBitteWarten.left =
        roundHalfEven(outerWidth / 2.0 - c.xpFrameBitteWarten.width / 2.0);
    return c;
}

std::optional<Rect> topEdgeCorrection(const Rect& outerWindow) {
    // A top of -61 or less triggers the reset; -60 itself does not.
    if (outerWindow.top < -60)
        return Rect{-60, -60, 15480, 11190};
    return std::nullopt;
}

} // namespace WindowLayout
