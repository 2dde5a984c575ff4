#include "platform/grid/GridTwips.h"

#include <QFontMetricsF>
#include <QString>
#include <QtGlobal>

#include <cmath>

namespace gridtwips {

namespace {

constexpr double TwipsPerPixelAt96Dpi = 15.0;
// The average letter of the font the widths were chosen for, in pixels at 96 dpi.
constexpr double DesignLetterWidth = 6.0;

// The average width of the 52 letters, as dialog units measure a font.
double averageLetterWidth(const QFont& font) {
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(letters) / double(letters.size());
}

} // namespace

double twipsPerPixel(const QFont& font) {
    const double scale = averageLetterWidth(font) / DesignLetterWidth;
    return TwipsPerPixelAt96Dpi / qMax(1.0, scale);
}

int toPixels(int twips, const QFont& font) { return int(std::lround(twips / twipsPerPixel(font))); }

int toTwips(int pixels, const QFont& font) { return int(std::lround(pixels * twipsPerPixel(font))); }

} // namespace gridtwips
