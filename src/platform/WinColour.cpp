#include "platform/WinColour.h"

#include <QGuiApplication>
#include <QPalette>

namespace wincolour {

namespace {

// The desktop colours by their index in the low byte of &H800000xx, mapped to the palette
// role that plays the same part here.
bool systemRole(int index, QPalette::ColorGroup& group, QPalette::ColorRole& role)
{
    group = QPalette::Active;
    switch (index) {
    case 0:  role = QPalette::Mid; return true;              // scroll bar
    case 1:  role = QPalette::Window; return true;           // desktop
    case 2:  role = QPalette::Highlight; return true;        // active caption
    case 3:  group = QPalette::Inactive; role = QPalette::Highlight; return true;
    case 4:  role = QPalette::Window; return true;           // menu
    case 5:  role = QPalette::Base; return true;             // window background
    case 6:  role = QPalette::Shadow; return true;           // window frame
    case 7:  role = QPalette::WindowText; return true;       // menu text
    case 8:  role = QPalette::Text; return true;             // window text
    case 9:  role = QPalette::HighlightedText; return true;  // caption text
    case 10: role = QPalette::Midlight; return true;         // active border
    case 11: role = QPalette::Midlight; return true;         // inactive border
    case 12: role = QPalette::Dark; return true;             // application workspace
    case 13: role = QPalette::Highlight; return true;        // highlight
    case 14: role = QPalette::HighlightedText; return true;  // highlighted text
    case 15: role = QPalette::Button; return true;           // button face
    case 16: role = QPalette::Dark; return true;             // button shadow
    case 17: group = QPalette::Disabled; role = QPalette::Text; return true;  // grey text
    case 18: role = QPalette::ButtonText; return true;       // button text
    case 19: group = QPalette::Inactive; role = QPalette::HighlightedText; return true;
    case 20: role = QPalette::Light; return true;            // button highlight
    case 21: role = QPalette::Shadow; return true;           // 3D dark shadow
    case 22: role = QPalette::Midlight; return true;         // 3D light
    case 23: role = QPalette::ToolTipText; return true;      // info text
    case 24: role = QPalette::ToolTipBase; return true;      // info background
    case 26: role = QPalette::Link; return true;             // hot-tracked item
    case 27: role = QPalette::Highlight; return true;        // gradient of the active caption
    case 28: group = QPalette::Inactive; role = QPalette::Highlight; return true;
    case 29: role = QPalette::Highlight; return true;        // menu highlight
    case 30: role = QPalette::Window; return true;           // menu bar
    default: return false;
    }
}

} // namespace

bool isSystemColour(int colour)
{
    return (quint32(colour) & 0xFFFFFF00u) == 0x80000000u;
}

QColor toQColor(int colour)
{
    if (isSystemColour(colour)) {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        if (!systemRole(colour & 0xFF, group, role))
            return {};
        return QGuiApplication::palette().color(group, role);
    }
    if (colour < 0 || colour > 0xFFFFFF)
        return {};
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int fromQColor(const QColor& colour)
{
    if (!colour.isValid())
        return -1;
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace wincolour
