// The sorted views of the runner grid (the list "Sortierung manuell:"): each puts Grid1 into a
// named order, and the placing views number the places between their sorts. One table holds
// every view: its entries in the list, its steps and its caption.
#pragma once

#include "output/Platzierung.h"

#include <QString>
#include <QStringList>

#include <vector>

class FormZarvento;

struct SortierteAnsicht {
    enum class Art {
        Sortieren,               // sort Grid1 ascending by `schlüssel`
        Nummerieren,             // the numbering of `platz` (PlatzTotalBerechnen …)
        PlatzLeeren,             // PlatzLöschen
        PlatzMWLeeren,           // PlatzMWLöschen
        FarbeZurücksetzen,       // ZeilenfarbeZurücksetzen
        NichtSiegerEntfernen,    // MarkierungNichtSiegerEntfernen
        BeschriftungSetzen,      // SortiertNach takes the caption here (else after the last step)
        NummerierteMarkieren,    // checkdruck "Wahr" in every row with a bib above 0
        NummerierteEntmarkieren, // checkdruck "Falsch" in the same rows
    };
    struct Schritt {
        Art art;
        QString schlüssel;  // the key list of a sort
        PlatzArt platz = PlatzArt::Total;
    };

    QStringList einträge;  // the list entries that choose this view
    std::vector<Schritt> schritte;
    QString beschriftung;  // caption stored in SortiertNach
    bool walkerGetrennt = false;  // the numbering places walkers apart from runners
};

// Every view, each once.
const std::vector<SortierteAnsicht>& SortierteAnsichten();

// The view of a list entry (exact, case-sensitive), nullptr for a separator or any other text.
const SortierteAnsicht* SortierteAnsichtZu(const QString& eintrag);

// Runs the steps of a view on Grid1 and stores its caption, without the frame of the list's
// handler (the results list uses the placing sequences this way).
void AnsichtSchritteAusführen(FormZarvento& f, const SortierteAnsicht& ansicht);

// The handler of the list: bars locked, old highlights removed, the busy pattern around the
// view's steps, panel 4 "sortiert nach <caption>  ", the list back to "...". A separator or an
// unknown text runs no step but still removes the highlights and rewrites panel 4. A choice
// while another operation holds the window is not run.
void LaufSortierungNach_Click(FormZarvento& f);

// Connects the list's choice (a user's choice only).
void verbindeSortierteAnsichten(FormZarvento& f);
