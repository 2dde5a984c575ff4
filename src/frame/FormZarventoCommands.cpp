// Dispatch of the two tool bars. The bars deliver every click here (position and key, or the
// parent's position and the item key); the command set fills these entry points.
#include "frame/FormZarvento.h"

void FormZarvento::Coolbar1_ButtonClick(int, const QString&) {
    // Filled by the command set: the plain buttons of the menu bar.
}

void FormZarvento::Coolbar1_ButtonMenuClick(int, const QString&) {
    // Filled by the command set: the drop-down items, matched under their own parent.
}

void FormZarvento::Coolbar2_ButtonClick(int, const QString&) {
    // Filled by the command set: the buttons of the button bar.
}
