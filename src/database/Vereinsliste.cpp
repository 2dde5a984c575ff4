/*
 * Keeps the main window's two club combo boxes sorted by German fold, then by exact text. The raw
 * list collects every club it is given, duplicates included, through RohlisteErgänzen.
 * VereinsdatenKomprimieren merges the raw list's distinct, non-blank entries into the club list
 * and sorts it again. VereinHinzufügen puts a single club in place by binary search. Whole lists
 * are replaced through VereinslisteSetzen, which sets a fresh string model instead of adding items
 * one at a time.
 */
#include "database/Vereinsliste.h"

#include "frame/FormZarvento.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
#include "platform/EventPump.h"
#include "platform/grid/GridSort.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QStringListModel>
#include <algorithm>
#include <numeric>
#include <vector>

void VereineSortieren(QStringList& vereine) {
    // A database names a few hundred clubs in tens of thousands of rows: sort each name once.
    QHash<QString, qsizetype> anzahl;
    QStringList namen;
    for (const QString& v : vereine) {
        auto it = anzahl.find(v);
        if (it == anzahl.end()) {
            anzahl.insert(v, 1);
            namen << v;
        } else {
            ++*it;
        }
    }
    // Pairs sort by fold first, then by exact text. For example "Bär", "bar", "Bär" share a fold,
    // and "B" sorts before "b" by code unit, which gives "Bär", "Bär", "bar".
    std::vector<std::pair<QString, QString>> sortiert;  // fold, name
    sortiert.reserve(size_t(namen.size()));
    for (const QString& n : namen)
        sortiert.emplace_back(gridsort::germanFold(n), n);
    std::sort(sortiert.begin(), sortiert.end());
    QStringList ergebnis;
    ergebnis.reserve(vereine.size());
    // Each distinct name is written back as often as it occurred, so the result is as long as the
    // input.
    for (const auto& [falte, name] : sortiert)
        for (qsizetype i = anzahl.value(name); i > 0; --i)
            ergebnis << name;
    vereine = std::move(ergebnis);
}

QStringList VereinsdatenAusRohliste(const QStringList& roh) {
    QStringList liste;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const QString& eintrag = roh[i];
        // An entry is taken only when the next one differs, so a run of equal entries gives its
        // last member. This holds only when the input is sorted.
        const bool gleichDemNächsten = i + 1 < roh.size() && roh[i + 1] == eintrag;
        if (!gleichDemNächsten && !BlanksEntfernt(eintrag).isEmpty())
            liste << eintrag;
    }
    return liste;
}

void VereinslisteSetzen(QComboBox* liste, const QStringList& einträge) {
    // The QPointer turns null if the old model is destroyed elsewhere. Only a model parented by
    // the box is deleted, and deleteLater leaves that deletion to the event loop.
    const QPointer<QAbstractItemModel> alt = liste->model();
    liste->setModel(new QStringListModel(einträge, liste));
    // The model replaced here was the box's own or an earlier one of ours.
    if (alt && alt->parent() == liste)
        alt->deleteLater();
}

void RohlisteErgänzen(FormZarvento& f, const QStringList& vereine) {
    QComboBox* roh = f.ComboVereinsdaten[0];
    QStringList alle;
    alle.reserve(roh->count() + vereine.size());
    for (int i = 0; i < roh->count(); ++i)
        alle << roh->itemText(i);
    alle << vereine;
    VereineSortieren(alle);
    VereinslisteSetzen(roh, alle);
}

void VereinslistenLeeren(FormZarvento& f) {
    for (QComboBox* liste : f.ComboVereinsdaten)
        if (liste)
            liste->clear();
}

void VereinsdatenKomprimieren(FormZarvento& f) {
    QComboBox* roh = f.ComboVereinsdaten[0];
    QComboBox* vereine = f.ComboVereinsdaten[1];
    const int n = roh->count();
    if (n == 0)
        return;

    QStringList rohliste;
    rohliste.reserve(n);
    for (int i = 0; i < n; ++i)
        rohliste << roh->itemText(i);

    // Progress over the entries 0 .. n, written only when its whole ten changes.
    int letzter = -1;
    // This loop only reports progress and lets events run; the merge itself happens after it.
    for (int i = 0; i <= n; ++i) {
        if (const auto p = Progress::wholeTen(i, n); p && *p != letzter) {
            letzter = *p;
            f.setStatusfeld(3, Progress::text(*p, QStringLiteral("Vereinsdaten komprimieren")));
        }
        pumpEvents();
    }

    QStringList liste;
    liste.reserve(vereine->count() + n);
    for (int i = 0; i < vereine->count(); ++i)
        liste << vereine->itemText(i);
    liste << VereinsdatenAusRohliste(rohliste);
    VereineSortieren(liste);
    VereinslisteSetzen(vereine, liste);
}

void VereinHinzufügen(FormZarvento& f, const QString& verein) {
    QComboBox* liste = f.ComboVereinsdaten[1];
    if (!liste)
        return;
    // The list is sorted by fold, then exact text: the new entry goes after its equals.
    const QString falte = gridsort::germanFold(verein);
    int unten = 0;
    int oben = liste->count();
    // Upper-bound search: unten ends at the first entry ordered after verein. For example,
    // inserting "adler" into "Adler", "Bär" first checks "Bär" (its fold comes after, so oben=1),
    // then "Adler" (same fold, "Adler" <= "adler", so unten=1), and the new entry lands at index
    // 1.
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        const QString eintrag = liste->itemText(mitte);
        const QString eintragFalte = gridsort::germanFold(eintrag);
        const bool davor = eintragFalte < falte || (eintragFalte == falte && eintrag <= verein);
        if (davor)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    liste->insertItem(unten, verein);
}
