#include "race/Startnummern.h"

#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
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
#include <algorithm>

// ---- the computation without a window ----------------------------------------------------------

Startnummernrechnung::Startnummernrechnung(const std::array<Startnummernbereich, 4>& bereiche)
    : bereiche_(bereiche) {}

bool Startnummernrechnung::gehörtZu(const QString& strecke, const QString& hauptlaufStrecke) {
    return Feld(strecke, 1, QStringLiteral("/")) == QString(hauptlaufStrecke).remove(QStringLiteral("km"));
}

void Startnummernrechnung::zeile(const QString& startnummer, const QString& strecke, const QString& namevorname) {
    const double bib = ZahlWert(startnummer);
    if (bib == 0)
        return;
    for (size_t k = 0; k < 4; ++k) {
        const Startnummernbereich& b = bereiche_[k];
        if (!gehörtZu(strecke, b.strecke))
            continue;
        const qint32 von = GanzzahlGerade(ZahlWert(b.von));
        if (von == 0)
            return;
        const qint32 bis = GanzzahlGerade(ZahlWert(b.bis));
        if (von > bib || bis < bib) {
            probleme_ << QStringLiteral("Strecke: ") + strecke + QStringLiteral(", SN prüfen: ") + startnummer
                             + QStringLiteral(", Name: ") + namevorname;
        } else if (bib > 0 && bib >= höchste_[k]) {
            höchste_[k] = bib;
        }
    }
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
        : knopf_(f.cmdStartnummerBerechnen), rahmen_(f.xpFrameBitteWarten), läuft_(läuft) {
        läuft_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        rahmen_->show();
        pumpEventsNow();
        if (knopf_)
            knopf_->setEnabled(false);
    }
    ~Rechnungsrahmen() {
        if (knopf_)
            knopf_->setEnabled(true);
        if (rahmen_)
            rahmen_->hide();
        QApplication::restoreOverrideCursor();
        läuft_ = false;
        pumpEventsNow();
    }
    Rechnungsrahmen(const Rechnungsrahmen&) = delete;
    Rechnungsrahmen& operator=(const Rechnungsrahmen&) = delete;

private:
    QPointer<QPushButton> knopf_;
    QPointer<QFrame> rahmen_;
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
        const QString verb = QStringLiteral("suche letzte Startnummer");
        const int anzahl = grid.Rows();
        for (int i = 1; i <= anzahl && i <= grid.Rows(); ++i) {
            if (ZahlWert(grid.Cell(i, QStringLiteral("startnummer"))) == 0)
                continue;
            if (const auto prozent = Progress::wholeTen(i, grid.Rows())) {
                const QString text = Progress::text(*prozent, verb);
                if (f.Statusfeld(3) != text)
                    f.setStatusfeld(3, text);
            }
            pumpEvents();
            if (!fenster)
                return;
            if (i > grid.Rows())
                break;  // rows were removed meanwhile
            rechnung.zeile(grid.Cell(i, QStringLiteral("startnummer")), grid.Cell(i, QStringLiteral("strecke")),
                           grid.Cell(i, QStringLiteral("namevorname")));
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
