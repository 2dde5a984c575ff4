/*
 * LäuferZählen reads Grid1 and returns the counts without touching any state.
 * LäuferAnzahlErmitteln zeroes the program-wide counters, clears the boxes of both windows and
 * runs that count with a callback that updates status panel 3 and lets events run. It then stores
 * the result in the counters, fills the main window's boxes and copies them to the count window
 * through LäuferanzahlFensterFüllen. The walker buttons change one row and adjust the walker
 * counter by one. typfelder and zähler share the index order 1M..4W, so index t names the same
 * race and gender in every loop.
 */
#include "database/Läuferanzahl.h"


#include "database/FormLäuferanzahl.h"
#include "record/Läuferdatensatz.h"
#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Index k-1 holds txtHauptlaufStrecke[k]; slot 0 of that array is not read.
std::array<QString, 4> kursnamenAus(const FormZarvento& f) {
    std::array<QString, 4> namen;
    for (int k = 1; k <= 4; ++k)
        namen[size_t(k - 1)] = f.txtHauptlaufStrecke[size_t(k)]->text();
    return namen;
}

// The eight boxes of a window in the order 1M, 1W, ... 4W.
template <typename Fenster>
std::array<QLineEdit*, 8> typfelder(Fenster& w) {
    return {w.Typ1M, w.Typ1W, w.Typ2M, w.Typ2W, w.Typ3M, w.Typ3W, w.Typ4M, w.Typ4W};
}
template <typename Fenster>
std::array<QLineEdit*, 4> summenfelder(Fenster& w) {
    return {w.SummeTyp1, w.SummeTyp2, w.SummeTyp3, w.SummeTyp4};
}

std::array<qint32*, 8> zähler(ModulGlobalState& g) {
    return {&g.AnzahlTyp1M, &g.AnzahlTyp1W, &g.AnzahlTyp2M, &g.AnzahlTyp2W,
            &g.AnzahlTyp3M, &g.AnzahlTyp3W, &g.AnzahlTyp4M, &g.AnzahlTyp4W};
}

// With 'g' and 15 digits a whole sum is written without a decimal point: 20.0 gives "20".
QString zahlText(double wert) { return QString::number(wert, 'g', 15); }

} // namespace

QString Streckenwert(const QString& kursname, const QString& geschlecht) {
    QString wert = kursname;
    wert.remove(QStringLiteral("km"));
    return wert + QLatin1Char('/') + geschlecht;
}

Läuferzahlen LäuferZählen(const DataGrid& grid, const std::array<QString, 4>& kursnamen,
                         const std::function<void(int zeile, int zeilen)>& fortschritt) {
    // Even indices hold the men's value and odd ones the women's, matching Läuferzahlen::typ: if
    // race 2 is named "10km", index 2 is "10/m" and index 3 is "10/w".
    std::array<QString, 8> werte;
    for (int k = 0; k < 4; ++k) {
        werte[size_t(2 * k)] = Streckenwert(kursnamen[size_t(k)], QStringLiteral("m"));
        werte[size_t(2 * k + 1)] = Streckenwert(kursnamen[size_t(k)], QStringLiteral("w"));
    }
    Läuferzahlen z;
    const int zeilen = grid.Rows();
    for (int i = 1; i <= zeilen; ++i) {
        // A row whose bib is not above 0 is skipped completely: no progress call, no course count,
        // no walker count.
        if (!(Zellenzahl(grid.Cell(i, int(Sp::startnummer))) > 0))
            continue;
        if (fortschritt)
            fortschritt(i, zeilen);
        const QString strecke = grid.Cell(i, int(Sp::strecke));
        // All eight values are compared, so if two races share a course name, a matching row
        // counts for both of them and twice in the total.
        for (size_t t = 0; t < werte.size(); ++t) {
            if (strecke == werte[t]) {
                ++z.typ[t];
                ++z.läufer;
            }
        }
        // Independent of the course match: a walker whose course matches none of the eight is
        // counted in walker but not in läufer.
        if (grid.Cell(i, int(Sp::namevorname)).contains(QLatin1String("(Walker)")))
            ++z.walker;
    }
    return z;
}

QString Zählzeile(const std::array<QString, 4>& kursnamen, const std::array<int, 8>& typ, int läufer,
                  int walker) {
    QString zeile = QStringLiteral("Läufer ");
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            zeile += QStringLiteral("; ");
        // Course "5km" with counts 12 and 8 gives "5km/m=12, w=8".
        zeile += kursnamen[size_t(k)] + QStringLiteral("/m=") + QString::number(typ[size_t(2 * k)]) +
                 QStringLiteral(", w=") + QString::number(typ[size_t(2 * k + 1)]);
    }
    zeile += QStringLiteral("; Summe Läufer=") + QString::number(läufer) + QStringLiteral(" davon ") +
             QString::number(walker) + QStringLiteral(" Walker  ");
    return zeile;
}

QString ZählzeileAusZählern(const FormZarvento& f) {
    ModulGlobalState& g = G();
    std::array<int, 8> typ{};
    const auto z = zähler(g);
    for (size_t t = 0; t < 8; ++t)
        typ[t] = *z[t];
    return Zählzeile(kursnamenAus(f), typ, g.AnzahlLäufer, g.AnzahlWalker);
}

void LäuferAnzahlErmitteln(FormZarvento& f) {
    ModulGlobalState& g = G();
    Sanduhr sanduhr;
    f.cmdLäuferSumme->setEnabled(false);
    // The count lets events run: the runner data stay with it until the data frame is enabled
    // again below (or, inside a reading, until the reading ends).
    OperationScope vorgang(f, OperationScope::Toolbars | OperationScope::DataFrame);

    // The counters are reset to 0 first and receive the new counts only after the whole grid has
    // been read.
    for (qint32* z : zähler(g))
        *z = 0;
    g.AnzahlLäufer = 0;
    g.AnzahlWalker = 0;

    // Both windows show empty boxes while the count runs; the count window comes into being
    // here, unseen, when it is not loaded.
    FormLäuferanzahl& fenster = FormLäuferanzahlLaden();
    for (QLineEdit* e : typfelder(f))
        e->clear();
    f.LäuferWalker->clear();
    f.LäuferSumme->clear();
    for (QLineEdit* e : typfelder(fenster))
        e->clear();
    fenster.LäuferWalker->clear();
    fenster.LäuferSumme->clear();
    for (QLineEdit* e : summenfelder(fenster))
        e->setText(QStringLiteral("0"));
    // Panel 5 stays empty until the new count line is written at the end.
    f.setStatusfeld(5, QString());

    // Holds the last percentage shown, so panel 3 is rewritten only when wholeTen yields a new
    // value; -1 lets the first value show.
    int letzter = -1;
    const Läuferzahlen zahlen = LäuferZählen(*f.Grid1, kursnamenAus(f), [&](int i, int n) {
        if (const auto p = Progress::wholeTen(i, n); p && *p != letzter) {
            letzter = *p;
            f.setStatusfeld(3, Progress::text(*p, QStringLiteral("berechnet")));
        }
        // Events run for every counted row, not only when the percentage changes.
        pumpEvents();
    });
    const auto z = zähler(g);
    for (size_t t = 0; t < 8; ++t)
        *z[t] = zahlen.typ[t];
    g.AnzahlLäufer = zahlen.läufer;
    g.AnzahlWalker = zahlen.walker;
    // Toolbars and data frame are released here, before the boxes are filled.
    vorgang.end();

    // Main window: the counts, then each sum read back from its two boxes.
    const auto felder = typfelder(f);
    for (size_t t = 0; t < 8; ++t)
        felder[t]->setText(QString::number(*z[t]));
    f.LäuferWalker->setText(QString::number(g.AnzahlWalker));
    f.LäuferSumme->setText(QString::number(g.AnzahlLäufer));
    const auto summen = summenfelder(f);
    // Each sum reads its two boxes back as numbers: 12 and 8 give "20".
    for (size_t k = 0; k < 4; ++k)
        summen[k]->setText(zahlText(ZahlWert(felder[2 * k]->text()) + ZahlWert(felder[2 * k + 1]->text())));

    // Must come after the main window's boxes are filled, since the count window copies their
    // texts.
    LäuferanzahlFensterFüllen(fenster, f);

    f.setStatusfeld(5, ZählzeileAusZählern(f));
    f.cmdLäuferSumme->setEnabled(true);
}

void LäuferanzahlFensterFüllen(FormLäuferanzahl& fenster, const FormZarvento& f) {
    const auto felder = typfelder(f);
    const auto fensterfelder = typfelder(fenster);
    for (size_t t = 0; t < 8; ++t)
        fensterfelder[t]->setText(felder[t]->text());
    fenster.LäuferWalker->setText(f.LäuferWalker->text());
    fenster.LäuferSumme->setText(f.LäuferSumme->text());
    const auto fenstersummen = summenfelder(fenster);
    for (size_t k = 0; k < 4; ++k)
        fenstersummen[k]->setText(
            zahlText(ZahlWert(felder[2 * k]->text()) + ZahlWert(felder[2 * k + 1]->text())));
    // Labels 1..4 take the course names; index 0 is not used.
    for (int k = 1; k <= 4; ++k)
        fenster.lblHauptlaufStrecke[size_t(k)]->setText(f.txtHauptlaufStrecke[size_t(k)]->text());
}

void LäuferZählenMitHinweis(FormZarvento& f) {
    // Inside a reading the wait frame stays until the reading ends.
    const OperationScope vorgang(f, OperationScope::WaitFrame);
    // Lets the wait frame paint before the count starts.
    pumpEventsNow();
    LäuferAnzahlErmitteln(f);
}

void cmdLäuferSumme_Click(FormZarvento& f) { LäuferAnzahlErmitteln(f); }

void cmdWalker_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const int zeile = grid.CurrentRow();
    // A current row below 1 means there is no row to change.
    if (zeile < 1)
        return;
    const QString name = grid.Cell(zeile, int(Sp::namevorname));
    // Only an unmarked name is changed, so a second click neither adds the suffix twice nor counts
    // twice; the grid is refreshed either way.
    if (!name.contains(QLatin1String("(Walker)"))) {
        grid.setCell(zeile, int(Sp::namevorname), name + QStringLiteral(" (Walker)"));
        // Adjusted by one instead of a recount, so panel 5 updates at once; the main window's
        // count boxes are not rewritten here.
        ++G().AnzahlWalker;
        f.setStatusfeld(5, ZählzeileAusZählern(f));
        grid.setCell(zeile, int(Sp::walker), BoolText(true));
    }
    grid.Refresh();
    pumpEventsNow();
}

void cmdLäufer_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const int zeile = grid.CurrentRow();
    if (zeile < 1)
        return;
    QString name = grid.Cell(zeile, int(Sp::namevorname));
    if (name.contains(QLatin1String("(Walker)"))) {
        // Removes the suffix in the form cmdWalker_Click writes it, with its leading space.
        name.remove(QStringLiteral(" (Walker)"));
        grid.setCell(zeile, int(Sp::namevorname), name);
        --G().AnzahlWalker;
        f.setStatusfeld(5, ZählzeileAusZählern(f));
        grid.setCell(zeile, int(Sp::walker), BoolText(false));
    }
    grid.Refresh();
    pumpEventsNow();
}

void verbindeLäuferanzahlHandler(FormZarvento& f) {
    // The connections use f as context, so they end when the window is destroyed.
    QObject::connect(f.cmdLäuferSumme, &QPushButton::clicked, &f, [&f] { cmdLäuferSumme_Click(f); });
    QObject::connect(f.cmdWalker, &QPushButton::clicked, &f, [&f] { cmdWalker_Click(f); });
    QObject::connect(f.cmdLäufer, &QPushButton::clicked, &f, [&f] { cmdLäufer_Click(f); });
}
