// How the main window fits its controls to its size. Pure arithmetic on twips (15 twips per
// pixel at 96 dpi), so that the rules can be checked without a window.
#pragma once

#include <optional>

namespace WindowLayout {

inline constexpr int TwipsPerPixel = 15;

// Pixels from twips and back, rounded to the nearest whole number (halves to even).
int toPixels(double twips);
int toTwips(double pixels);

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// The controls whose place or size follows the window, each within its container, in twips.
struct Controls {
    Rect Grid1;               // in sevFrame1
    Rect sevTabStrip1;        // in the window's client area
    Rect sevFrame1;           // in sevTabStrip1
    Rect sevFrame7;           // in sevTabStrip1
    Rect sevFrame13;          // in sevTabStrip1
    Rect sevFrame4;           // in sevFrame1
    Rect sevFrame5;           // in sevFrame1
    Rect sevFrame6;           // in sevFrame1
    Rect xpFrameBitteWarten;  // in sevFrame1
    bool operator==(const Controls&) const = default;
};

// The places and sizes the window is designed with (client area 18255 x 10845).
Controls designGeometry();

// The resize rule for an outer window size W x H in twips: only when H > 9500 and W > 13230
// (both strictly) do the grid, the main tab strip, its three frames, the three output frames
// and the wait frame follow the size; otherwise every control keeps what it had.
Controls fitToWindow(const Controls& current, int outerWidth, int outerHeight);

// A window whose top edge lies more than 60 twips above the screen is put back to left -60,
// top -60 with an outer size of 15480 x 11190; any other window stays as it is.
std::optional<Rect> topEdgeCorrection(const Rect& outerWindow);

} // namespace WindowLayout
