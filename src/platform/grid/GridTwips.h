#pragma once
#include <QFont>

// Column widths are given in twips for the small 8-point system font the grids were laid out
// for: 15 twips a pixel at 96 dpi, with letters about 6 pixels wide on average. A wider font
// would cut a date or a time at those widths, so a width is converted with the font it is
// shown in: the twips a pixel shrink as the font's letters grow. A font no wider than that one
// keeps 15 twips a pixel (the cell margins do not shrink with the font).
namespace gridtwips {

double twipsPerPixel(const QFont& font);
int toPixels(int twips, const QFont& font);
int toTwips(int pixels, const QFont& font);

} // namespace gridtwips
