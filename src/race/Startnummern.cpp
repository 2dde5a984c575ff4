#include "race/Startnummern.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "race/Zeilenprüfung.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QStringView>

// ---- the computation without a window ----------------------------------------------------------

namespace {

// Field 1 of a course value at "/" with the blanks at both ends removed, as Feld gives it, but
// without copying: the whole value when it holds no "/".
QStringView streckenteil(QStringView strecke) {
    const qsizetype schnitt = strecke.indexOf(u'/');
    QStringView teil = schnitt < 0 ? strecke : strecke.left(schnitt);
    while (!teil.isEmpty() && teil.front() == u' ')
        teil = teil.mid(1);
    while (!teil.isEmpty() && teil.back() == u' ')
        teil.chop(1);
    return teil;
}

// The course key of a main race: its course text with every "km" removed.
QString streckenschlüssel(const QString& hauptlaufStrecke) {
    return QString(hauptlaufStrecke).remove(QStringLiteral("km"));
}

// ZahlWert of a cell. Bibs are plain digits as a rule; up to 15 of them are exact in a double
// and are read here without allocating, anything else goes the general way.
double zahlWert(const QString& text) {
    if (text.isEmpty())
        return 0;
    if (text.size() > 15)
        return ZahlWert(text);
    double wert = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return ZahlWert(text);
        wert = wert * 10 + (c.unicode() - u'0');
    }
    return wert;
}

} // namespace

Startnummernrechnung::Startnummernrechnung(const std::array<Startnummernbereich, 4>& bereiche)
    : bereiche_(bereiche) {
    for (size_t k = 0; k < 4; ++k) {
        schlüssel_[k] = streckenschlüssel(bereiche_[k].strecke);
        von_[k] = GanzzahlGerade(ZahlWert(bereiche_[k].von));
        bis_[k] = GanzzahlGerade(ZahlWert(bereiche_[k].bis));
    }
}

bool Startnummernrechnung::gehörtZu(const QString& strecke, const QString& hauptlaufStrecke) {
    return streckenteil(strecke) == QStringView(streckenschlüssel(hauptlaufStrecke));
}

void Startnummernrechnung::zeile(const QString& startnummer, const QString& strecke, const QString& namevorname) {
    for (int n = prüfen(startnummer, strecke); n > 0; --n)
        problemZeile(startnummer, strecke, namevorname);
}

int Startnummernrechnung::prüfen(const QString& startnummer, const QString& strecke) {
    const double bib = zahlWert(startnummer);
    if (bib == 0)
        return 0;
    const QStringView teil = streckenteil(strecke);
    int probleme = 0;
    for (size_t k = 0; k < 4; ++k) {
        if (teil != QStringView(schlüssel_[k]))
            continue;
        if (von_[k] == 0)
            break;
        if (von_[k] > bib || bis_[k] < bib)
            ++probleme;
        else if (bib > 0 && bib >= höchste_[k])
            höchste_[k] = bib;
    }
    return probleme;
}

void Startnummernrechnung::problemZeile(const QString& startnummer, const QString& strecke,
                                        const QString& namevorname) {
    probleme_ << QStringLiteral("Strecke: ") + strecke + QStringLiteral(", SN prüfen: ") + startnummer
                     + QStringLiteral(", Name: ") + namevorname;
}

QString Startnummernrechnung::freiAb(int k) const {
    if (k < 1 || k > 4)
        return QString();
    const size_t i = size_t(k - 1);
    if (höchste_[i] > 0)
        return ZahlAlsText(höchste_[i] + 1);
    return bereiche_[i].von;
}

QString Startnummernrechnung::freieStartnummernText() const {
    QStringList gruppen;
    for (int k = 1; k <= 4; ++k) {
        const Startnummernbereich& b = bereiche_[size_t(k - 1)];
        gruppen << b.strecke + QStringLiteral(" von ") + freiAb(k) + QStringLiteral(" bis ") + b.bis;
    }
    return QStringLiteral("freie Startnummern: ") + gruppen.join(QStringLiteral("; "));
}

std::array<Startnummernbereich, 4> StartnummernbereicheAus(const FormZarvento& f) {
    std::array<Startnummernbereich, 4> bereiche;
    for (size_t k = 1; k <= 4; ++k) {
        bereiche[k - 1].strecke = f.txtHauptlaufStrecke[k]->text();
        bereiche[k - 1].von = f.txtHauptlaufFestVonStartnummer[k]->text();
        bereiche[k - 1].bis = f.txtHauptlaufBisStartnummer[k]->text();
    }
    return bereiche;
}

// ---- the bib computation -------------------------------------------------------------------------

namespace {

// Undoes the busy state of the computation however it ends.
class Rechnungsrahmen {
public:
    explicit Rechnungsrahmen(FormZarvento& f, bool& läuft)
        : vorgang_(f, OperationScope::Toolbars | OperationScope::WaitFrame), knopf_(f.cmdStartnummerBerechnen),
          läuft_(läuft) {
        läuft_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pumpEventsNow();
        if (knopf_)
            knopf_->setEnabled(false);
    }
    ~Rechnungsrahmen() {
        if (knopf_)
            knopf_->setEnabled(true);
        QApplication::restoreOverrideCursor();
        läuft_ = false;
        pumpEventsNow();
    }
    Rechnungsrahmen(const Rechnungsrahmen&) = delete;
    Rechnungsrahmen& operator=(const Rechnungsrahmen&) = delete;

private:
    // Ends last, after the final turn of the event loop; inside a reading the wait frame and
    // the tool bars stay with the reading.
    OperationScope vorgang_;
    QPointer<QPushButton> knopf_;
    bool& läuft_;
};

} // namespace

void cmdStartnummerBerechnen_Click(FormZarvento& f) {
    static bool läuft = false;
    if (läuft)
        return;
    QPointer<FormZarvento> fenster(&f);
    {
        Rechnungsrahmen rahmen(f, läuft);

        const std::array<Startnummernbereich, 4> bereiche = StartnummernbereicheAus(f);
        for (size_t k = 1; k <= 4; ++k)
            f.txtHauptlaufVonStartnummer[k]->clear();
        G().Fehlermeldungen.clear();

        Startnummernrechnung rechnung(bereiche);
        DataGrid& grid = *f.Grid1;
        // The columns are looked up once: a reading started meanwhile builds the same columns
        // in the same places, and a cell of a column that is gone reads empty.
        const int spalteStartnummer = grid.ColumnNumber(QStringLiteral("startnummer"));
        const int spalteStrecke = grid.ColumnNumber(QStringLiteral("strecke"));
        const int spalteName = grid.ColumnNumber(QStringLiteral("namevorname"));
        const QString verb = QStringLiteral("suche letzte Startnummer");
        int prozentDesTexts = -1;
        QString fortschritt;
        const int anzahl = grid.Rows();
        for (int i = 1; i <= anzahl && i <= grid.Rows(); ++i) {
            if (zahlWert(grid.Cell(i, spalteStartnummer)) == 0)
                continue;
            if (const auto prozent = Progress::wholeTen(i, grid.Rows())) {
                // The text is built once per whole ten, the panel written only when it differs.
                if (*prozent != prozentDesTexts) {
                    fortschritt = Progress::text(*prozent, verb);
                    prozentDesTexts = *prozent;
                }
                if (f.Statusfeld(3) != fortschritt)
                    f.setStatusfeld(3, fortschritt);
            }
            pumpEvents();
            if (!fenster)
                return;
            if (i > grid.Rows())
                break;  // rows were removed meanwhile
            // Read anew: the events may have changed the row.
            const QString startnummer = grid.Cell(i, spalteStartnummer);
            const QString strecke = grid.Cell(i, spalteStrecke);
            const int probleme = rechnung.prüfen(startnummer, strecke);
            if (probleme > 0) {
                const QString name = grid.Cell(i, spalteName);
                for (int n = 0; n < probleme; ++n)
                    rechnung.problemZeile(startnummer, strecke, name);
            }
        }

        for (int k = 1; k <= 4; ++k)
            f.txtHauptlaufVonStartnummer[size_t(k)]->setText(rechnung.freiAb(k));
        f.setStatusfeld(5, rechnung.freieStartnummernText());
        f.setStatusfeld(3, QStringLiteral("  "));

        if (!rechnung.probleme().isEmpty()) {
            G().Fehlermeldungen = rechnung.probleme().join(QStringLiteral("\r\n"));
            FehlerfensterZeigen(f, true);
        }
    }
}

// ---- the range check -------------------------------------------------------------------------------

QString StartnummernbereichMeldung(int k) {
    return QStringLiteral("Prüfe bitte Startnummer zu Veranstaltung Typ ") + QString::number(k)
           + QStringLiteral(" !   ");
}

bool StartnummernbereichFehlerhaft(const Startnummernbereich& b) {
    const bool von = ZahlWert(b.von) > 0;
    const bool bis = ZahlWert(b.bis) > 0;
    if (!b.strecke.isEmpty())
        return !(von && bis) && b.strecke != QLatin1String("km") && b.strecke != QLatin1String("Duathlon");
    return von || bis;
}

void PrüfungStartnummernbereiche(FormZarvento& f) {
    QPointer<FormZarvento> fenster(&f);
    for (int k = 1; k <= 4; ++k) {
        // Read anew for every race: the users may have corrected the boxes meanwhile.
        if (!StartnummernbereichFehlerhaft(StartnummernbereicheAus(f)[size_t(k - 1)]))
            continue;
        MsgBox(StartnummernbereichMeldung(k), MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        if (!fenster)
            return;
        f.sevTabStrip1->setCurrentIndex(2);
        f.sevTabStrip3->setCurrentIndex(0);
    }
}

void verbindeStartnummernHandler(FormZarvento& f) {
    QObject::connect(f.cmdStartnummerBerechnen, &QPushButton::clicked, &f, [&f] { cmdStartnummerBerechnen_Click(f); });
}
