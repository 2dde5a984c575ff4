#include "output/Platzierung.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

namespace {

const char* zielSpalte(PlatzArt art) {
    switch (art) {
    case PlatzArt::MW:
        return "platzmw";
    case PlatzArt::AK:
        return "platz";
    default:
        return "platztotal";
    }
}

const char* schlüsselSpalte(PlatzArt art) {
    switch (art) {
    case PlatzArt::Total:
        return "nurstrecke";
    case PlatzArt::AK:
        return "ak";
    default:
        return "strecke";
    }
}

void spalteLeeren(DataGrid& grid, const char* key) {
    const int spalte = grid.ColumnNumber(QString::fromLatin1(key));
    if (spalte == 0)
        return;
    const int zeilen = grid.Rows();
    for (int i = 1; i <= zeilen; ++i)
        grid.setCell(i, spalte, QString());
}

}  // namespace

bool OhneRichtigeStrecke(const DataGrid& grid, int zeile) {
    const QStringView nur = grid.CellRef(zeile, Sp::nurstrecke);
    if (nur.count(u' ') == nur.size())
        return true;
    // "/w" or "5-M" ("000" is left after removing the course).
    return OhneDistanz(grid.CellRef(zeile, Sp::strecke));
}

bool WalkerJa(QStringView walkerZelle) { return walkerZelle == gridTrueText(); }

void PlätzeNummerieren(DataGrid& grid, PlatzArt art, bool walkerGetrennt,
                       const std::function<void(int, int)>& jeZeile) {
    const int ziel = grid.ColumnNumber(QString::fromLatin1(zielSpalte(art)));
    const int schlüssel = grid.ColumnNumber(QString::fromLatin1(schlüsselSpalte(art)));
    const int kurs = grid.ColumnNumber(QStringLiteral("nurstrecke"));
    const int walker = walkerGetrennt ? grid.ColumnNumber(QStringLiteral("walker")) : 0;
    const int platz = grid.ColumnNumber(QStringLiteral("platz"));
    if (ziel == 0 || schlüssel == 0 || kurs == 0)
        return;
    const bool nurKöpfeMarkiert = art == PlatzArt::TotalJeStrecke || art == PlatzArt::TotalJeDistanz;
    const bool distanz = art == PlatzArt::TotalJeDistanz;

    // Cells are read in place: a copy of every key cell would cost more than the numbering.
    // The walker state is yes or no: a row typed in without it is no walker, as a read one.
    const auto walkerVon = [&](int zeile) { return walker && WalkerJa(grid.CellRef(zeile, walker)); };
    const QString eins = QStringLiteral("1");
    const int zeilen = grid.Rows();
    int vorige = 0;          // the row numbered last
    QString vorigeDistanz;   // the distance key of the row numbered last
    int laufend = 0;
    for (int i = 1; i <= zeilen; ++i) {
        if (jeZeile)
            jeZeile(i, zeilen);
        // A row without a proper course is no runner of any course: it is left out and keeps
        // what it holds, and the rows after it are placed all the same.
        if (OhneRichtigeStrecke(grid, i))
            continue;
        bool neuerLauf = vorige == 0 || walkerVon(i) != walkerVon(vorige);
        if (distanz) {
            QString wert = Feld(grid.CellRef(i, schlüssel).toString(), 1, QStringLiteral("/"));
            neuerLauf = neuerLauf || wert != vorigeDistanz;
            vorigeDistanz = std::move(wert);
        } else {
            neuerLauf = neuerLauf || grid.CellRef(i, schlüssel) != grid.CellRef(vorige, schlüssel);
        }
        if (neuerLauf) {
            laufend = 1;
            grid.setCell(i, ziel, eins);
            grid.setBackColor(i, FarbeHervorgehoben);
        } else {
            ++laufend;
            grid.setCell(i, ziel, QString::number(laufend));
            if (nurKöpfeMarkiert)
                grid.setBackColor(i, FarbeKeine);
        }
        if (nurKöpfeMarkiert && platz)
            grid.setCell(i, platz, QString());
        vorige = i;
    }
}

QString PlatzFortschrittText(int zeile, int zeilen) {
    if (zeile % 100 != 0)
        return QString();
    return QString::number(Progress::percent(zeile, zeilen)) + QStringLiteral("% bearbeitet  ");
}

void PlätzeBerechnen(FormZarvento& f, PlatzArt art, bool walkerGetrennt) {
    DataGrid& grid = *f.Grid1;
    PlätzeNummerieren(grid, art, walkerGetrennt, [&](int i, int) {
        const bool hundertste = i % 100 == 0;
        if (hundertste)
            f.setStatusfeld(3, PlatzFortschrittText(i, grid.Rows()));
        // The age-class numbering lets events run only with its progress; the others at every
        // row (the pump itself keeps that to about every 50 ms).
        if (hundertste || art != PlatzArt::AK)
            pumpEvents();
    });
}

void PlatzTotalBerechnen(FormZarvento& f) { PlätzeBerechnen(f, PlatzArt::Total); }
void PlatzMWBerechnen(FormZarvento& f) { PlätzeBerechnen(f, PlatzArt::MW); }
void PlatzAKBerechnen(FormZarvento& f) { PlätzeBerechnen(f, PlatzArt::AK); }
void PlatzTotalJeStreckeBerechnen(FormZarvento& f) { PlätzeBerechnen(f, PlatzArt::TotalJeStrecke); }
void PlatzTotalJeDistanzBerechnen(FormZarvento& f) { PlätzeBerechnen(f, PlatzArt::TotalJeDistanz); }

void PlatzLöschen(FormZarvento& f) { spalteLeeren(*f.Grid1, "platz"); }
void PlatzMWLöschen(FormZarvento& f) { spalteLeeren(*f.Grid1, "platzmw"); }

bool BleibtSieger(QStringView platzmw, QStringView platztotal, const QString& sortiertNach) {
    if (ZahlWert(platzmw) > 1)
        return false;
    if (platzmw.isEmpty())
        return !(ZahlWert(platztotal) > 1);
    // A gender winner keeps the highlight, except in the view that ranks by course alone.
    return !(ZahlWert(platztotal) > 1 && sortiertNach == QLatin1String("Strecke-Zeit"));
}

void ZeilenfarbeZurücksetzen(FormZarvento& f) {
    try {
        BusyScope busy(f, BusyScope::Form::Short);
        DataGrid& grid = *f.Grid1;
        const int zeilen = grid.Rows();
        for (int i = 1; i <= zeilen; ++i)
            grid.setBackColor(i, FarbeKeine);
    } catch (...) {
        // A failing step is skipped; the busy display is undone by its scope.
    }
}

void MarkierungNichtSiegerEntfernen(FormZarvento& f) {
    try {
        BusyScope busy(f, BusyScope::Form::Short);
        DataGrid& grid = *f.Grid1;
        const int mw = grid.ColumnNumber(QStringLiteral("platzmw"));
        const int total = grid.ColumnNumber(QStringLiteral("platztotal"));
        const QString sortiertNach = G().SortiertNach;
        const int zeilen = grid.Rows();
        for (int i = 1; i <= zeilen; ++i)
            if (!BleibtSieger(grid.CellRef(i, mw), grid.CellRef(i, total), sortiertNach))
                grid.setBackColor(i, FarbeKeine);
    } catch (...) {
        // As above.
    }
}
