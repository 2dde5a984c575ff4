/*
 * Fills the program's single shared set of placing procedures. A list entry runs its sorted view's
 * steps, and an entry the table does not know does nothing. Numbering calls PlätzeBerechnen, and
 * the two buttons call their global handlers.
 */
#include "output/Platzierungsdienste.h"

#include "output/Druckmarkierung.h"
#include "output/SortierteAnsichten.h"

Platzierungsdienste::Platzierungsdienste()
    : AnsichtPlatzieren([](FormZarvento& f, const QString& eintrag) {
          if (const SortierteAnsicht* ansicht = SortierteAnsichtZu(eintrag))
              AnsichtSchritteAusführen(f, *ansicht);
      }),
      Nummerieren([](FormZarvento& f, PlatzArt art, bool walkerGetrennt) { PlätzeBerechnen(f, art, walkerGetrennt); }),
      cmdDruckmarkierung_Click(::cmdDruckmarkierung_Click),
      cmdPlatzEinBisDrei_Click(::cmdPlatzEinBisDrei_Click) {}

Platzierungsdienste& Platzierung() {
    static Platzierungsdienste dienste;
    return dienste;
}
