#include "output/UrkundeBefehle.h"

#include "frame/FileUtil.h"
#include "frame/modDateifunktionen.h"
#include "frame/FormZarvento.h"
#include "frame/ModulGlobal.h"
#include "frame/ProgramState.h"
#include "output/Ausgabesperre.h"
#include "output/Drucker.h"
#include "output/Urkunde.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

int angekreuzteUrkundenauswahl(const FormZarvento& f) {
    for (int k = 1; k <= 3; ++k)
        if (f.OptUrkunde[size_t(k)] && f.OptUrkunde[size_t(k)]->isChecked())
            return k;
    return 0;
}

// The row of the bib in the bib box, looked up now: a sort since the box was typed must not
// print another runner's certificate. Exact match only.
int startnummerZeile(const FormZarvento& f) {
    const QString text = f.txtStartnummerDrucken->text().trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('*')))
        return 0;
    return f.Grid1->FindRow(text, int(Sp::startnummer));
}

// Rows whose certificate is queued and has not reached the printer yet, with the number of
// such jobs: the check "schon gedruckt" counts them as printed, so a second Enter on the same
// bib while the first job still converts prints no second certificate. A run of marked rows
// that skipped such a row leaves its mark to the job: the mark goes only if the job prints.
struct WartendeUrkunde {
    int aufträge = 0;
    bool markeVerbrauchen = false;
};

QHash<quint64, WartendeUrkunde>& wartendeUrkunden() {
    static QHash<quint64, WartendeUrkunde> wartend;
    return wartend;
}

// Ends one job of the row; says whether a skipped run left the row's mark to its jobs.
bool wartendeUrkundeEnde(quint64 id) {
    auto it = wartendeUrkunden().find(id);
    if (it == wartendeUrkunden().end())
        return false;
    const bool markeVerbrauchen = it->markeVerbrauchen;
    if (--it->aufträge <= 0)
        wartendeUrkunden().erase(it);
    return markeVerbrauchen;
}

void zurückschalten(const FormZarvento& f) { SetDefaultPrinter(f.DruckerStandard->text()); }

QString vorlagenpfad(const FormZarvento& f) {
    return f.chkVorlageGesamtSieger->isChecked() ? f.txtVorlageUrkundeGesamtsieger->text() : f.txtVorlageUrkunde->text();
}

void boxFarbe(QLineEdit* box, bool gefunden) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, gefunden ? QApplication::palette().color(QPalette::Base) : QColor(0xFF, 0xE0, 0xC0));
    box->setPalette(p);
}

// "Getting the focus" of the bib box: only a real focus change by the user, not the return
// from a message box or a menu.
class FokusFilter : public QObject {
public:
    FokusFilter(FormZarvento& f) : QObject(f.txtStartnummerDrucken), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::MouseFocusReason || grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason
                || grund == Qt::ShortcutFocusReason)
                txtStartnummerDrucken_GotFocus(f_);
        }
        return false;
    }

private:
    FormZarvento& f_;
};

} // namespace

QString UrkundePfad() {
    return AktuellerArbeitsordner() + QStringLiteral("WinWordUrkunde#.rtf");
}

bool UrkundeErzeugen(FormZarvento& f, int r, const QString& vorlage, bool markeVerbrauchen) {
    DataGrid& grid = *f.Grid1;
    const QString pfad = UrkundePfad();
    if (DateiVorhanden(pfad))
        QFile::remove(pfad);
    const quint64 id = grid.RowId(r);
    const bool schonGedruckt = grid.Cell(r, int(Sp::gedruckt)) == BoolText(true) || wartendeUrkunden().contains(id);
    if (f.CheckUrkundeDruckenPrüfung->isChecked() && schonGedruckt) {
        MsgBox(grid.Cell(r, int(Sp::namevorname)) + QStringLiteral(" (Nr. ") + grid.Cell(r, int(Sp::startnummer))
                   + QStringLiteral(") schon gedruckt! Druckausgabe wird übersprungen!"),
               MsgStyle::OkOnly + MsgStyle::Information, QStringLiteral("Zarvento-Info"));
        // A mark for printing is consumed by a row skipped as printed, too; a row whose job is
        // only queued keeps it until the printer took the job, since that job may still fail.
        if (markeVerbrauchen) {
            if (grid.Cell(r, int(Sp::gedruckt)) == BoolText(true))
                grid.setCell(r, int(Sp::checkdruck), BoolText(false));
            else
                wartendeUrkunden()[id].markeVerbrauchen = true;
        }
        return false;
    }
    const Urkundendaten daten = UrkundendatenAus(grid, r);
    QString fehler;
    if (!textfile::writeBytes(pfad, UrkundeFüllen(vorlage, daten, f.chkVorlageGesamtSieger->isChecked()), &fehler)) {
        MsgBox(QStringLiteral("Die Urkunde \"") + pfad + QStringLiteral("\" konnte nicht geschrieben werden!\n") + fehler,
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        return false;
    }
    if (!G().Urkundenmodus) {
        // Marked printed, and its mark for printing cleared, only when the printer took the
        // job: a job that fails leaves the row to be printed again. The row is found again by
        // its identity, since the grid may be sorted meanwhile.
        ++wartendeUrkunden()[id].aufträge;
        QPointer<DataGrid> g(&grid);
        DokumentDrucken(f, pfad, G().DruckerZwei,
                        QStringLiteral("Urkunde ") + daten.startnummer + QLatin1Char(' ') + VornameName(daten.namevorname),
                        [g, id, markeVerbrauchen](bool ok) {
                            const bool markeÜberlassen = wartendeUrkundeEnde(id);
                            if (!ok || !g)
                                return;
                            if (const int zeile = g->RowOfId(id)) {
                                g->setCell(zeile, int(Sp::gedruckt), BoolText(true));
                                if (markeVerbrauchen || markeÜberlassen)
                                    g->setCell(zeile, int(Sp::checkdruck), BoolText(false));
                            }
                        });
    } else {
        InTextverarbeitungÖffnen(f, pfad);
        grid.setCell(r, int(Sp::gedruckt), BoolText(true));
        if (markeVerbrauchen)
            grid.setCell(r, int(Sp::checkdruck), BoolText(false));
    }
    pumpEventsNow();
    return true;
}

void UrkundenDrucken(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const QString titel = QStringLiteral("Zarvento");
    if (grid.Rows() == 0) {
        MsgBox(QStringLiteral("Die Datenbank ist leer!   "), MsgStyle::OkOnly + MsgStyle::Question, titel);
        return;
    }
    const int angekreuzt = angekreuzteUrkundenauswahl(f);
    int bibZeile = 0;
    if (angekreuzt == 3) {
        bibZeile = startnummerZeile(f);
        G().DruckStartnummerGefunden = bibZeile > 0;
        if (!G().DruckStartnummerGefunden) {
            MsgBox(QStringLiteral("Ohne Startnummer?!   "), MsgStyle::OkOnly + MsgStyle::Question, titel);
            return;
        }
        if (ZahlWert(f.txtStartnummerDrucken->text()) < 1) {
            MsgBox(QStringLiteral("Startnummer = 0!   "), MsgStyle::OkOnly + MsgStyle::Question, titel);
            return;
        }
    }
    if (f.chkVorlageGesamtSieger->isChecked()
        && MsgBox(QStringLiteral("ACHTUNG! Gesamtsieger-Urkunden drucken? ACHTUNG!   "),
                  MsgStyle::YesNo + MsgStyle::Question, titel) != MsgAnswer::Yes)
        return;

    Ausgabesperre sperre(f);
    SetDefaultPrinter(G().DruckerZwei);
    if (angekreuzt)
        G().Urkundenauswahl = angekreuzt;

    // The template is read once for the run; without it no certificate can be made.
    const QString pfad = vorlagenpfad(f);
    const QString vorlage = DateiLesen(pfad);
    const auto vorlageDa = [&] {
        if (!vorlage.isEmpty())
            return true;
        MsgBox(QStringLiteral("Die Urkundenvorlage \"") + pfad + QStringLiteral("\" wurde nicht gefunden oder ist leer! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, titel);
        return false;
    };
    // A run of n rows is asked for first ("selektierten" or "markierten"), then needs the template.
    const auto laufBestätigt = [&](int n, const QString& welche) {
        G().UrkundenAnzahl = n;
        return MsgBox(QString::number(n) + QLatin1Char(' ') + welche + QStringLiteral(" Zeilen als Urkunden drucken?   "),
                      MsgStyle::YesNo + MsgStyle::Question, titel)
                == MsgAnswer::Yes
            && vorlageDa();
    };

    switch (G().Urkundenauswahl) {
    case 1: {
        const int n = grid.SelCount();
        if (n > 0) {
            if (!laufBestätigt(n, QStringLiteral("selektierten")))
                break;
            std::vector<quint64> ids;
            for (int k = 0; k < n; ++k)
                ids.push_back(grid.RowId(grid.SelRow(k)));
            for (quint64 id : ids)
                if (const int r = grid.RowOfId(id)) {
                    G().Zeilenzähler = r;
                    UrkundeErzeugen(f, r, vorlage);
                }
        }
        break;
    }
    case 2: {
        const QString wahr = BoolText(true);
        int n = 0;
        for (int r = 1; r <= grid.Rows(); ++r)
            if (grid.Cell(r, int(Sp::checkdruck)) == wahr)
                ++n;
        if (n == 0) {
            MsgBox(QStringLiteral("Es ist keine Zeile markiert!   "), MsgStyle::OkOnly + MsgStyle::Information, titel);
            break;
        }
        if (!laufBestätigt(n, QStringLiteral("markierten")))
            break;
        for (int r = 1; r <= grid.Rows(); ++r) {
            if (grid.Cell(r, int(Sp::checkdruck)) != wahr)
                continue;
            G().Zeilenzähler = r;
            UrkundeErzeugen(f, r, vorlage, true);
        }
        break;
    }
    case 3:
        if (!vorlageDa())
            break;
        G().Zeilenzähler = bibZeile;
        UrkundeErzeugen(f, bibZeile, vorlage);
        break;
    default: break;
    }
    zurückschalten(f);
}

void cmdErzeugenUrkunde_Click(FormZarvento& f) {
    G().Urkundenmodus = true;
    UrkundenDrucken(f);
}

void cmdSofortDruckenUrkunde_Click(FormZarvento& f) {
    Ausgabesperre sperre(f, true, true);
    f.setStatusfeld(4, QString());
    G().Urkundenmodus = false;
    UrkundenDrucken(f);
}

void txtStartnummerDrucken_GotFocus(FormZarvento& f) {
    f.OptUrkunde[3]->setChecked(true);
    f.txtStartnummerDrucken->clear();
}

void txtStartnummerDrucken_Change(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const int r = startnummerZeile(f);
    G().Zeilenzähler = r;
    G().DruckStartnummerGefunden = r >= 1;
    const int zeile = r >= 1 ? r : 1;
    if (zeile <= grid.Rows()) {
        grid.setTopRow(zeile);
        grid.setCurrentRow(zeile);
    }
    boxFarbe(f.txtStartnummerDrucken, r >= 1);
}

void txtStartnummerDrucken_KeyPress(FormZarvento& f, int key) {
    if (key != 13 || !f.CheckUrkundeDrucken->isChecked())
        return;
    // The next bib may be typed while this one prints: its keys must not arrive before the
    // box is emptied below.
    const InputOrderScope inOrder;
    G().Urkundenmodus = false;
    UrkundenDrucken(f);
    G().GemerkteZeile = G().Zeilenzähler;
    f.txtStartnummerDrucken->clear();
    f.txtStartnummerDrucken->setFocus();
    const int gemerkt = int(G().GemerkteZeile);
    if (gemerkt >= 1 && gemerkt <= f.Grid1->Rows()) {
        f.Grid1->setTopRow(gemerkt);
        f.Grid1->setCurrentRow(gemerkt);
    }
}

void cmdDruckenNächste_Click(FormZarvento& f) {
    f.OptUrkunde[3]->setChecked(true);
    f.txtStartnummerDrucken->setText(QString::number(qint64(ZahlWert(f.txtStartnummerDrucken->text())) + 1));
    pumpEventsNow();
}

void cmdDruckenVorherige_Click(FormZarvento& f) {
    f.OptUrkunde[3]->setChecked(true);
    const qint64 n = qint64(ZahlWert(f.txtStartnummerDrucken->text()));
    if (n > 1)
        f.txtStartnummerDrucken->setText(QString::number(n - 1));
    pumpEventsNow();
}

void verbindeUrkundenHandler(FormZarvento& f) {
    QObject::connect(f.cmdErzeugenUrkunde, &QPushButton::clicked, &f, [&f] { cmdErzeugenUrkunde_Click(f); });
    QObject::connect(f.cmdSofortDruckenUrkunde, &QPushButton::clicked, &f, [&f] { cmdSofortDruckenUrkunde_Click(f); });
    QObject::connect(f.cmdDruckenNächste, &QPushButton::clicked, &f, [&f] { cmdDruckenNächste_Click(f); });
    QObject::connect(f.cmdDruckenVorherige, &QPushButton::clicked, &f, [&f] { cmdDruckenVorherige_Click(f); });
    QObject::connect(f.txtStartnummerDrucken, &QLineEdit::textChanged, &f, [&f] { txtStartnummerDrucken_Change(f); });
    QObject::connect(f.txtStartnummerDrucken, &QLineEdit::returnPressed, &f, [&f] { txtStartnummerDrucken_KeyPress(f, 13); });
    f.txtStartnummerDrucken->installEventFilter(new FokusFilter(f));
}
