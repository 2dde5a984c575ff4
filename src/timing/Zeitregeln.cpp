/*
 * Pure functions of the finish-line rules over texts and seconds. Times are compared in whole
 * tenths. Only EinlaufBewerten carries state, through the caller's EinlaufGedächtnis, which must
 * go through the arrivals in order because each call is judged against the time left by the
 * previous one.
 */
#include "timing/Zeitregeln.h"

#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "frame/TimeUtil.h"
#include "timing/Einlaufzeile.h"

#include <algorithm>
#include <cmath>

namespace {

const QString Zehntelformat = QStringLiteral("h:nn:ss.s");
const QString Sekundenformat = QStringLiteral("hh:nn:ss");

// Times are compared in whole tenths, so that binary noise of a sum cannot tell them apart.
long long zehntel(double sekunden) { return std::llround(sekunden * 10.0); }

// Rounded by GanzzahlGerade, padded to at least two digits: 7 becomes "07". The width is a
// minimum, so 123 stays "123".
QString zweistellig(double wert) { return QStringLiteral("%1").arg(GanzzahlGerade(wert), 2, 10, QLatin1Char('0')); }

}  // namespace

int StartgruppeFür(const QString& eingabe, const Startgruppen& g) {
    // With the second group off, the entry is not read at all.
    if (!g.zweiteAn) return 1;
    const double b = ZahlWert(eingabe);
    if (ZahlWert(g.von2) <= b && b <= ZahlWert(g.bis2)) return 2;
    return 1;
}

// Example: jetzt 10 with start 86390 gives −86380, below −43200, so one day is added: 20 s. jetzt
// 36000 with start 36060 stays at −60.
double Tagesdifferenz(double jetzt, double start) {
    double d = jetzt - start;
    if (d < -SekundenProTag / 2) d += SekundenProTag;
    return d;
}

QString ZeitDiffText(double differenz) {
    const double gerundet = RundenGeradeZehntel(differenz);
    const long long zehntel = std::llround(gerundet * 10.0);
    // Integer division truncates toward zero, so a difference of −0.3 gives whole part "0" and
    // loses its sign. The sign is put back below.
    QString zahl = QString::number(zehntel / 10);
    // Example: −3 tenths gives remainder −3; llabs makes it "0,3", and the line after adds the
    // sign: "-0,3". 25 tenths gives "2,5".
    if (zehntel % 10 != 0) zahl += QLatin1Char(',') + QString::number(std::llabs(zehntel % 10));
    if (zehntel < 0 && zehntel / 10 == 0) zahl.prepend(QLatin1Char('-'));
    return QStringLiteral("ZeitDiff ") + zahl + QLatin1Char('s');
}

EinlaufErgebnis EinlaufBewerten(const EinlaufEingabe& e, EinlaufGedächtnis& g) {
    EinlaufErgebnis r;
    double t = RundenGeradeZehntel(e.netto);
    // In whole-second mode, the time already rounded to tenths is rounded a second time, to whole
    // seconds.
    if (!e.zehntel) t = RundenGerade(t);
    const QString& format = e.zehntel ? Zehntelformat : Sekundenformat;
    r.anzeige = SekundenInZeit(std::fabs(t), format);
    r.zeitText = r.anzeige;

    // An entry of blanks only counts as empty and uses up the next provisional bib: the first one
    // is 9001.
    if (BlanksEntfernt(e.eingabe).isEmpty()) {
        g.letzteVorläufigeStartnummer += 1;
        r.startNr = QString::number(g.letzteVorläufigeStartnummer);
    } else {
        r.startNr = e.eingabe;
    }

    // Compares with the previous arrival whatever its start. Example in tenths: previous 12.3 and
    // now 12.3. The rule on raises the time to 12.4 with remark "+0.1s", while anzeige keeps 12.3.
    // The rule off leaves 12.3 with remark "Zeit".
    if (zehntel(t) == zehntel(g.vorherigeZeit)) {
        if (e.plusEinheit) {
            t += e.zehntel ? 0.1 : 1.0;
            t = RundenGeradeZehntel(t);
            r.zeitText = SekundenInZeit(std::fabs(t), format);
            r.bemerkung = e.zehntel ? QStringLiteral("+0.1s") : QStringLiteral("+1s");
        } else {
            r.bemerkung = QStringLiteral("Zeit");
        }
    }
    // Applies to a provisional bib whether it was handed out here or typed in.
    if (IstVorläufigeStartnummer(r.startNr)) r.bemerkung = BlanksEntfernt(r.bemerkung + QStringLiteral(" SN"));
    // A smaller time than the previous one replaces any remark set above, the SN mark included. It
    // becomes a ZeitDiff from the same start, or empty from another start.
    if (zehntel(g.vorherigeZeit) > zehntel(t)) {
        r.bemerkung = g.vorherigeStartZeit == e.startZeit ? ZeitDiffText(g.vorherigeZeit - t) : QString();
    }
    // The raised time is remembered. A third arrival at 12.3 after 12.4 is then not equal but
    // smaller, and gets "ZeitDiff 0,1s" from the same start.
    g.vorherigeZeit = t;
    g.vorherigeStartZeit = e.startZeit;
    r.zeit = t;
    return r;
}

qint64 VorläufigeStartnummerNach(qint64 zähler, const QString& startNr) {
    const double nummer = std::floor(ZahlWert(startNr));
    // Example: counter 9005 with bib "9012" gives 9012; bib "17" keeps 9005. A NaN fails the
    // comparison and also keeps the counter.
    if (!(nummer > double(zähler)) || nummer > 1e15) return zähler;
    return qint64(nummer);
}

QString StartzeitAusFeldern(QString& stunden, QString& minuten, QString& sekunden) {
    const double h = ZahlWert(stunden);
    const double m = ZahlWert(minuten);
    const double s = ZahlWert(sekunden);
    double hh = h, mm = m, ss = s;
    // 24 itself passes. Example: "25", "30", "7" become hours "0" and the caption "00:30:07".
    if (h > 24 || h < 0) {
        stunden = QStringLiteral("0");
        hh = 0;
    }
    if (m > 59 || m < 0) {
        minuten = QStringLiteral("0");
        mm = 0;
    }
    if (s > 59 || s < 0) {
        sekunden = QStringLiteral("0");
        ss = 0;
    }
    return zweistellig(hh) + QLatin1Char(':') + zweistellig(mm) + QLatin1Char(':') + zweistellig(ss);
}

void StartzeitInFelder(const QString& caption, QString& stunden, QString& minuten, QString& sekunden) {
    const QString doppelpunkt = QStringLiteral(":");
    stunden = zweistellig(ZahlWert(Feld(caption, 1, doppelpunkt)));
    minuten = zweistellig(ZahlWert(Feld(caption, 2, doppelpunkt)));
    sekunden = zweistellig(ZahlWert(Feld(caption, 3, doppelpunkt)));
}

QString ZeitFürAndereStartzeit(const QString& zeit, const QString& eigeneStartZeit, const QString& zielStartZeit) {
    const QString doppelpunkt = QStringLiteral(":");
    // Example: own start 10:00:00 and time 0:05:00 give time of day 36300. A target of 10:02:00
    // leaves 180 s; a target of 10:10:00 gives −300 and so the empty text.
    const double tageszeit = ZeitInSekunden(eigeneStartZeit, doppelpunkt) + ZeitInSekunden(zeit, doppelpunkt);
    const double netto = Tagesdifferenz(std::fmod(tageszeit, SekundenProTag), ZeitInSekunden(zielStartZeit, doppelpunkt));
    // The check is on tenths, so a tiny negative that rounds to zero tenths is kept, and the max
    // below clamps it to 0.
    if (zehntel(netto) < 0) return QString();
    return SekundenInZeit(std::max(netto, 0.0), Zehntelformat);
}
