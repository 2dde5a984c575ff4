// Dispatch of the two tool bars. The bars deliver every click here (position and key, or the
// parent's position and the item key); the command set runs it inside its frame.
#include "frame/FormZarvento.h"

#include "app/Befehle.h"

void FormZarvento::Coolbar1_ButtonClick(int, const QString& key) {
    Coolbar1Befehl(*this, key);
}

void FormZarvento::Coolbar1_ButtonMenuClick(int parentPosition, const QString& itemKey) {
    Coolbar1Menübefehl(*this, parentPosition, itemKey);
}

void FormZarvento::Coolbar2_ButtonClick(int, const QString& key) {
    Coolbar2Befehl(*this, key);
}
