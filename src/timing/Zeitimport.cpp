// The plain rules of the time import: options, question, time form, problem lines and the
// arrival lines of a file.
#include "timing/Zeitimport.h"

#include "frame/Numbers.h"
#include "frame/TimeUtil.h"
#include "platform/CommonDialog.h"
#include "platform/TextFile.h"

namespace {

std::function<Zeitimportoptionen()>& optionenAbfrage() {
    static std::function<Zeitimportoptionen()> abfrage;
    return abfrage;
}

const QString Doppelpunkt = QStringLiteral(":");

bool nurZiffern(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Digits, optionally followed by one "," or "." and more digits.
bool istSekundenfeld(QStringView text) {
    qsizetype marke = text.indexOf(QLatin1Char(','));
    if (marke < 0) marke = text.indexOf(QLatin1Char('.'));
    if (marke < 0) return nurZiffern(text);
    return nurZiffern(text.left(marke)) && nurZiffern(text.mid(marke + 1));
}

// Field n (from 1) at ":", by position: a missing field is empty.
QStringView zeitfeld(QStringView zeit, int n) {
    qsizetype anfang = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype p = zeit.indexOf(QLatin1Char(':'), anfang);
        if (p < 0) return {};
        anfang = p + 1;
    }
    const qsizetype ende = zeit.indexOf(QLatin1Char(':'), anfang);
    return zeit.mid(anfang, ende < 0 ? zeit.size() - anfang : ende - anfang);
}

// ZahlWert of a field, with "," read as decimal mark, without allocating for the usual plain
// digits with at most one decimal mark; anything else goes through ZahlWert itself.
double feldwert(QStringView feld) {
    double wert = 0, teiler = 0;
    for (QChar c : feld) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int ziffer = c.unicode() - '0';
            if (teiler == 0) {
                wert = wert * 10 + ziffer;
            } else {
                wert += ziffer / teiler;
                teiler *= 10;
            }
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && teiler == 0) {
            teiler = 10;
        } else {
            return ZahlWert(feld.toString().replace(QLatin1Char(','), QLatin1Char('.')));
        }
    }
    return wert;
}

// ZeitInSekunden with ":" as delimiter; the fields of a time are read in place.
double sekundenVon(const QString& zeit) {
    if (!zeit.contains(QLatin1Char(':'))) return ZeitInSekunden(zeit, Doppelpunkt);
    return feldwert(zeitfeld(zeit, 1).trimmed()) * 3600.0 + feldwert(zeitfeld(zeit, 2).trimmed()) * 60.0
           + feldwert(zeitfeld(zeit, 3).trimmed());
}

QString ohneBlanks(QStringView zeile) {
    if (!zeile.contains(QLatin1Char(' '))) return zeile.toString();
    QString text;
    text.reserve(zeile.size());
    for (QChar c : zeile)
        if (c != QLatin1Char(' ')) text += c;
    return text;
}

}  // namespace

Zeitimportoptionen ZeitimportOptionen() {
    const auto& abfrage = optionenAbfrage();
    return abfrage ? abfrage() : Zeitimportoptionen{};
}

void setZeitimportOptionenAbfrage(std::function<Zeitimportoptionen()> abfrage) { optionenAbfrage() = std::move(abfrage); }

QString ZielSpalte(Zeitziel ziel) {
    switch (ziel) {
    case Zeitziel::Bike: return QStringLiteral("bike_time");
    case Zeitziel::Run: return QStringLiteral("run_time");
    case Zeitziel::Lauf: break;
    }
    return QStringLiteral("zeit");
}

QString ZeitimportFrage() {
    // One wording in every mode: the mode itself is chosen, and shown, in the editor's options.
    return QStringLiteral("Sollen die Laufzeiten wirklich eingelesen und zugeordnet werden? "
                          "Vorhandenen Zeiten werden nicht überschrieben!   ");
}

QString ImportierteZeit(const QString& zeit) {
    if (zeit.count(QLatin1Char(':')) != 2) return QString();
    const QStringView stunden = zeitfeld(zeit, 1), minuten = zeitfeld(zeit, 2), sekunden = zeitfeld(zeit, 3);
    if (!nurZiffern(stunden) || !nurZiffern(minuten) || !istSekundenfeld(sekunden)) return QString();
    // Leading zeros go; the digits themselves stay, however many there are.
    qsizetype null = 0;
    while (null + 1 < stunden.size() && stunden.at(null) == QLatin1Char('0')) ++null;
    qsizetype mnull = 0;
    while (mnull + 2 < minuten.size() && minuten.at(mnull) == QLatin1Char('0')) ++mnull;
    const QStringView m = minuten.mid(mnull);
    // A time already in this form (the usual case) is taken as it is, without a new text.
    if (null == 0 && mnull == 0 && m.size() >= 2 && zeit.size() == stunden.size() + minuten.size() + sekunden.size() + 2)
        return zeit;
    QString text;
    text.reserve(zeit.size() + 1);
    text += stunden.mid(null);
    text += Doppelpunkt;
    if (m.size() < 2) text += QLatin1Char('0');
    text += m;
    text += Doppelpunkt;
    text += sekunden;
    return text;
}

QString HinweisFeld(const QString& feld) {
    constexpr qsizetype grenze = 60;
    if (feld.size() <= grenze) return feld;
    return feld.left(grenze) + QStringLiteral("...");
}

QString EinlaufKennung(const Einlaufzeile& z) {
    return QStringLiteral("Einlauf: ") + HinweisFeld(z.Einlauf) + QStringLiteral(", SNr: ") + HinweisFeld(z.StartNr);
}

namespace {

// ZahlWert, without allocating for plain digits ("," is no decimal mark here).
double ganzzahl(QStringView feld) {
    if (nurZiffern(feld)) {
        double wert = 0;
        for (QChar c : feld) wert = wert * 10 + (c.unicode() - '0');
        return wert;
    }
    return ZahlWert(feld.toString());
}

bool istNull(const QString& feld) { return ganzzahl(feld) == 0; }

constexpr double GrößteStunden = 99;

}  // namespace

Zeitbezug ZeitbezugVon(const Einlaufzeile& z) {
    return {z.Zeit, sekundenVon(z.Zeit), sekundenVon(z.StartZeit)};
}

QStringList ZeilenHinweise(const Einlaufzeile& z, const Zeitbezug& jetzt, const Zeitbezug& vorher) {
    QStringList hinweise;
    const auto kennung = [&z] { return EinlaufKennung(z); };
    const int keineZahl = (istNull(z.Einlauf) ? 1 : 0) + (istNull(z.StartNr) ? 1 : 0);
    for (int k = 0; k < keineZahl; ++k) hinweise << kennung() + QStringLiteral(" ist keine Zahl!");
    if (ganzzahl(zeitfeld(z.Zeit, 2)) > 59 || ganzzahl(zeitfeld(z.Zeit, 3)) > 59.9)
        hinweise << kennung() + QStringLiteral(", Zeitmessung min/sek > 60 ") + HinweisFeld(z.Zeit) + QStringLiteral(" falsch!");
    // Hours beyond two digits (more than four days) are a broken line, not a race time.
    if (ganzzahl(zeitfeld(z.Zeit, 1)) > GrößteStunden)
        hinweise << kennung() + QStringLiteral(", Zeitmessung Stunden > 99 ") + HinweisFeld(z.Zeit) + QStringLiteral(" falsch!");
    if (vorher.zeitSekunden >= jetzt.zeitSekunden && vorher.startSekunden == jetzt.startSekunden)
        hinweise << kennung() + QStringLiteral(", Zeit: ") + HinweisFeld(z.Zeit) + QStringLiteral(" kleiner/gleich vorherige Zeit ")
                        + HinweisFeld(vorher.zeit) + QStringLiteral("!");
    return hinweise;
}

void Importzeilenleser::zeile(QStringView text, qint64 ende) {
    switch (stand_) {
    case Stand::Erste:
        if (IstEinlaufzeile(text.toString())) {
            stand_ = Stand::Einläufe;
            break;
        }
        // The header of an old capture program takes one line more.
        stand_ = text.contains(QStringLiteral("Morlinger")) ? Stand::ZweiterKopf : Stand::Einläufe;
        return;
    case Stand::ZweiterKopf:
        stand_ = Stand::Einläufe;
        return;
    case Stand::Einläufe:
        break;
    }
    Einlaufzeile z = EinlaufzeileAusText(ohneBlanks(text));
    // Lines mostly repeat their start time and remark: they share the text of the line
    // before, so a file of a whole race does not keep that many copies of one text.
    if (!zeilen_.isEmpty()) {
        const Einlaufzeile& davor = zeilen_.constLast().felder;
        if (z.StartZeit == davor.StartZeit) z.StartZeit = davor.StartZeit;
        if (z.Fehler == davor.Fehler) z.Fehler = davor.Fehler;
    }
    zeilen_.append({std::move(z), ende});
}

QList<Importzeile> ImportzeilenAusText(const QString& text) {
    Importzeilenleser zeilen;
    textfile::LineReader leser(text);
    QStringView zeile;
    while (leser.next(zeile)) zeilen.zeile(zeile, leser.position());
    return zeilen.nehmen();
}

bool ImportzeilenAusDatei(const QString& pfad, Importdatei& datei, QString* fehler,
                          const std::function<void(qint64, qint64)>& fortschritt) {
    textfile::LineFile leser(pfad);
    // While the file is checked no line is read yet.
    const auto stück = [&fortschritt](qint64, qint64 größe) {
        if (fortschritt) fortschritt(0, größe);
    };
    if (!leser.open(fehler, stück)) return false;
    Importzeilenleser zeilen;
    QString zeile;
    while (leser.next(zeile)) {
        zeilen.zeile(zeile, leser.position());
        if (fortschritt) fortschritt(leser.position(), leser.size());
    }
    if (!leser.error().isEmpty()) {
        if (fehler) *fehler = leser.error();
        return false;
    }
    datei.zeilen = zeilen.nehmen();
    datei.größe = leser.size();
    return true;
}

QString ZeitdateiWählen(CommonDialog& dialog) {
    dialog.DialogTitle = QStringLiteral("Zeitdatei öffnen");
    dialog.FileName.clear();
    dialog.Filter = QStringLiteral("Zeitdatei (*.erg)|*.erg|");
    dialog.FilterIndex = 1;
    if (!dialog.ShowOpen()) return QString();
    return dialog.FileName;
}
