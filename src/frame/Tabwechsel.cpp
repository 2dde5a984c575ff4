#include "frame/Tabwechsel.h"

#include "frame/FormZarvento.h"
#include "frame/ModulGlobal.h"
#include "frame/Pfade.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/WinColour.h"
#include "platform/grid/DataGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr int Läuferdaten = 1;
constexpr int Zeitnahme = 2;
constexpr int Voreinstellungen = 3;

// The handler selects a tab itself (the year check): that change is not handled again.
bool tabwechselLäuft = false;

int gewählterTab(const FormZarvento& f) { return f.sevTabStrip1->currentIndex() + 1; }

// The capture preparation of the timing tab (arrival counter, provisional bibs, the time-entry
// grid, the clock timer, reading back an earlier capture file) belongs to the finish timing.
void (*zeitmessungVorbereiten)(FormZarvento&) = nullptr;

void zeitnahmeTabVorbereiten(FormZarvento& f) {
    f.StartUhrzeit->setText(QStringLiteral("00:00:00"));
    // Each box takes its field of the start caption as two digits; the change handlers of the
    // boxes enable the button that takes the time over.
    QLineEdit* const felder[] = {f.StartUhrzeitH, f.StartUhrzeitMin, f.StartUhrzeitSec};
    for (int k = 0; k < 3; ++k) {
        const int wert = GanzzahlGerade(ZahlWert(Feld(f.StartUhrzeit->text(), k + 1, QStringLiteral(":"))));
        felder[k]->setText(QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0')));
    }
    // The capture always goes to the work folder's file, whatever the settings hold.
    f.txtZeitnahmeDatei->setText(G().Arbeitsordner + QStringLiteral("lauf.erg"));
    f.ZeiteingabeLaufwerk->setText(f.txtZeitnahmeLWSicherung->text());
    const QColor rahmenInaktiv = wincolour::toQColor(static_cast<int>(0x8000000Bu));
    for (QLineEdit* feld : {f.ZeiteingabeEinlaufDoppelt, f.ZeiteingabeEinlaufDoppeltneu}) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, rahmenInaktiv);
        p.setColor(QPalette::Text, wincolour::toQColor(0));
        feld->setPalette(p);
    }
    f.ErsteZeitÜbernehmen->setEnabled(false);
    G().ZeiteingabeZeile = 0;
    if (zeitmessungVorbereiten) zeitmessungVorbereiten(f);
}

}  // namespace

QString BezugsjahrTitelmarke() { return QStringLiteral(" - Bezugsjahr AK "); }

QString TitelMitBezugsjahr(const QString& titel, const QString& jahrText) {
    const QString marke = BezugsjahrTitelmarke();
    const qsizetype stelle = titel.indexOf(marke);
    const QString vorn = stelle >= 1 ? titel.left(stelle) : titel;
    return vorn + marke + BlanksEntfernt(jahrText);
}

void sevTabStrip1_TabClick(FormZarvento& f) {
    // The strip's own Enabled state counts, as a long operation or a capture sets it.
    if (!f.sevTabStrip1->isEnabledTo(f.sevTabStrip1->parentWidget())) return;
    if (tabwechselLäuft) return;
    tabwechselLäuft = true;
    struct Ende {
        ~Ende() { tabwechselLäuft = false; }
    } ende;

    QString fehler;
    if (!ProgrammvorgabenSpeichern(f, &fehler)) SpeicherfehlerMelden(fehler);

    for (QLineEdit* anzahl : {f.Typ1M, f.Typ1W, f.Typ2M, f.Typ2W, f.Typ3M, f.Typ3W, f.Typ4M, f.Typ4W, f.LäuferWalker,
                              f.LäuferSumme, f.SummeTyp1, f.SummeTyp2, f.SummeTyp3, f.SummeTyp4})
        anzahl->clear();

    G().Bezugsjahr = GanzzahlGerade(ZahlWert(f.txtBezugsjahrAK->text()));
    f.Grid1->setCaption(TitelMitBezugsjahr(f.Grid1->Caption(), f.txtBezugsjahrAK->text()));

    const int tab = gewählterTab(f);
    if (tab != Läuferdaten && tab != Zeitnahme && tab != Voreinstellungen) return;
    PfadePrüfen(f);
    // The tab chosen is prepared even when the year check has just moved the user to the
    // settings tab: the capture file, the start-time boxes and the capture preparation must
    // not depend on whether the reference year was valid. The settings tab's own change is
    // not handled again (see above), so it does not stop the clock either.
    if (tab == Zeitnahme)
        zeitnahmeTabVorbereiten(f);
    else
        f.Timer1->stop();
}

void setZeitmessungVorbereiten(void (*vorbereiten)(FormZarvento&)) { zeitmessungVorbereiten = vorbereiten; }

void StartUhrzeitH_Change(FormZarvento& f) { f.ErsteZeitÜbernehmen->setEnabled(true); }
void StartUhrzeitMin_Change(FormZarvento& f) { f.ErsteZeitÜbernehmen->setEnabled(true); }
void StartUhrzeitSec_Change(FormZarvento& f) { f.ErsteZeitÜbernehmen->setEnabled(true); }

void verbindeTabwechsel(FormZarvento& f) {
    FormZarvento* fenster = &f;
    QObject::connect(f.sevTabStrip1, &QTabWidget::currentChanged, &f,
                     [fenster](int) { sevTabStrip1_TabClick(*fenster); });
    QObject::connect(f.StartUhrzeitH, &QLineEdit::textChanged, &f,
                     [fenster](const QString&) { StartUhrzeitH_Change(*fenster); });
    QObject::connect(f.StartUhrzeitMin, &QLineEdit::textChanged, &f,
                     [fenster](const QString&) { StartUhrzeitMin_Change(*fenster); });
    QObject::connect(f.StartUhrzeitSec, &QLineEdit::textChanged, &f,
                     [fenster](const QString&) { StartUhrzeitSec_Change(*fenster); });
}
