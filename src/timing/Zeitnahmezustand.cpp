#include "timing/Zeitnahmezustand.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Clock.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitregeln.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

Zeitnahmezustand& ZN() {
    static Zeitnahmezustand z;
    return z;
}

void StartbezugSetzen(double startSekunde) {
    Clock& uhr = Clock::instance();
    const double monotonisch = uhr.Monotonic();
    const double seitStart = Tagesdifferenz(uhr.Timer(), startSekunde);
    ZN().monotonStart = monotonisch - seitStart;
    ZN().bezugGesetzt = true;
}

void StartbezugVerschieben(double alteStartSekunde, double neueStartSekunde) {
    if (!ZN().bezugGesetzt) {
        StartbezugSetzen(neueStartSekunde);
        return;
    }
    ZN().monotonStart += Tagesdifferenz(neueStartSekunde, alteStartSekunde);
}

void StartbezugVergessen() { ZN().bezugGesetzt = false; }

double SekundenSeitStart(double monotonisch) {
    if (!ZN().bezugGesetzt) return Tagesdifferenz(Clock::instance().Timer(), G().StartSekunde);
    return monotonisch - ZN().monotonStart;
}

double JetztTagessekunde() {
    Clock& uhr = Clock::instance();
    if (!G().ZeitmessungLäuft || !ZN().bezugGesetzt) return uhr.Timer();
    const double jetzt = std::fmod(G().StartSekunde + SekundenSeitStart(uhr.Monotonic()), SekundenProTag);
    return jetzt < 0 ? jetzt + SekundenProTag : jetzt;
}

namespace {
void meldungAnzeigen(FormZarvento& f) {
    QStringList texte;
    for (const QString& t : {ZN().zeitdateiMeldung, ZN().sicherungsMeldung})
        if (!t.isEmpty()) texte << t;
    const QString text = texte.join(QLatin1Char('\n'));
    if (f.lblZeitnahmeMeldung) {
        if (f.lblZeitnahmeMeldung->text() == text) return;
        f.lblZeitnahmeMeldung->setText(text);
        f.lblZeitnahmeMeldung->setVisible(!text.isEmpty());
    }
    f.setStatusfeld(2, texte.join(QStringLiteral("  ")));
}
QString& meldung(Meldungsart art) {
    return art == Meldungsart::Zeitdatei ? ZN().zeitdateiMeldung : ZN().sicherungsMeldung;
}
}  // namespace

void ZeitnahmeMeldungZeigen(FormZarvento& f, Meldungsart art, const QString& text) {
    meldung(art) = text;
    meldungAnzeigen(f);
}

void ZeitnahmeMeldungLöschen(FormZarvento& f, Meldungsart art) {
    if (meldung(art).isEmpty()) return;
    meldung(art).clear();
    meldungAnzeigen(f);
}

void ZeitnahmeMeldungenLöschen(FormZarvento& f) {
    ZeitnahmeMeldungLöschen(f, Meldungsart::Zeitdatei);
    ZeitnahmeMeldungLöschen(f, Meldungsart::Sicherung);
}

void ZeitdateiGeschrieben(FormZarvento& f) {
    Zeitnahmezustand& z = ZN();
    z.dateiRückstand = false;
    z.nurImGrid = 0;
    if (!z.notfalldatei.isEmpty()) {
        QFile::remove(z.notfalldatei);
        z.notfalldatei.clear();
    }
    ZeitnahmeMeldungLöschen(f, Meldungsart::Zeitdatei);
}

void ZeitdateiNichtGeschrieben(FormZarvento& f, const QString& fehler, const Einlaufzeile* neu) {
    Zeitnahmezustand& z = ZN();
    z.dateiRückstand = true;
    QString text = fehler;
    if (neu) {
        const QString notfall = NotfalldateiName(f.txtZeitnahmeDatei->text(), f.txtZeitnahmeLWSicherung->text());
        QString notfallFehler;
        if (NotfallAnhängen(notfall, *neu, &notfallFehler)) {
            z.notfalldatei = notfall;
        } else {
            z.nurImGrid += 1;
            text += QLatin1Char('\n') + notfallFehler;
        }
    }
    if (!z.notfalldatei.isEmpty())
        text += QStringLiteral("\nDie Einläufe werden in der Notfalldatei \"%1\" gesichert.").arg(z.notfalldatei);
    if (z.nurImGrid > 0)
        text += QStringLiteral("\n%1 Einläufe stehen auf keinem Datenträger! Zeitmessung nicht beenden, bevor die "
                               "Zeitdatei wieder geschrieben werden kann.")
                    .arg(z.nurImGrid);
    ZeitnahmeMeldungZeigen(f, Meldungsart::Zeitdatei, text);
}
