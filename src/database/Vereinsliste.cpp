#include "database/Vereinsliste.h"

#include "frame/FormZarvento.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
#include "platform/EventPump.h"
#include "platform/grid/GridSort.h"

#include <QComboBox>
#include <algorithm>
#include <numeric>
#include <vector>

void VereineSortieren(QStringList& vereine) {
    std::vector<QString> falten;
    falten.reserve(size_t(vereine.size()));
    for (const QString& v : vereine)
        falten.push_back(gridsort::germanFold(v));
    std::vector<qsizetype> ordnung(size_t(vereine.size()));
    std::iota(ordnung.begin(), ordnung.end(), qsizetype(0));
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](qsizetype a, qsizetype b) {
        const int c = falten[size_t(a)].compare(falten[size_t(b)]);
        if (c != 0)
            return c < 0;
        return vereine[a] < vereine[b];
    });
    QStringList sortiert;
    sortiert.reserve(vereine.size());
    for (qsizetype i : ordnung)
        sortiert << vereine[i];
    vereine = std::move(sortiert);
}

QStringList VereinsdatenAusRohliste(const QStringList& roh) {
    QStringList liste;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const QString& eintrag = roh[i];
        const bool gleichDemNächsten = i + 1 < roh.size() && roh[i + 1] == eintrag;
        if (!gleichDemNächsten && !BlanksEntfernt(eintrag).isEmpty())
            liste << eintrag;
    }
    return liste;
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
    vereine->clear();
    vereine->addItems(liste);
}
