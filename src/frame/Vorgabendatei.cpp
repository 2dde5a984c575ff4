/*
 * Writes and parses the text of a settings file. Zeilen emits a marker line and one «key=value»
 * line per Werteschlüssel entry. It then writes one «Hauptlauf k=race=entry=Wahr/Falsch» line per
 * entry of lists 1 to 3, a «Hauptlauf 4=race=» line and the definition line. ZeilenLesen checks
 * the marker on the first line, then splits each later line at "=" through Feld into key, value
 * and, for the list keys, entry and choice. Line breaks are stripped from every written value, so
 * each value stays on its own line.
 */
#include "frame/Vorgabendatei.h"

#include "frame/TextUtil.h"
#include "platform/TextFile.h"

// A definition without line breaks comes back untouched. Otherwise the lines are trimmed, empty
// ones are dropped, and the rest are joined with "; ", or with one blank where a ";" already
// stands: «M20;\nW20\n\nM30» gives «M20; W20; M30».
QString GlobaleAKDefinitionEinzeilig(const QString& definition) {
    if (!definition.contains(QLatin1Char('\n')) && !definition.contains(QLatin1Char('\r')))
        return definition;
    QString ergebnis;
    for (const QString& roh : textfile::splitLines(definition)) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty())
            continue;
        if (!ergebnis.isEmpty()) {
            const bool getrennt = ergebnis.endsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char(';'));
            ergebnis += getrennt ? QStringLiteral(" ") : QStringLiteral("; ");
        }
        ergebnis += zeile;
    }
    return ergebnis;
}

namespace Vorgabendatei {

namespace {

// A value with a break would start a new line that reads back as a key of its own.
QString ohneZeilenumbruch(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString listenSchlüssel(int k) {
    return QStringLiteral("Hauptlauf %1").arg(k);
}

}  // namespace

QString Kennung() {
    return QStringLiteral("#Vorgaben Zarvento#");
}

QString Markerzeile(const QString& markerText) {
    return Kennung() + QStringLiteral("aus#") + markerText;
}

// Only the prefix is compared, so the marker text after it does not matter when reading.
bool HatKennung(const QString& ersteZeile) {
    return ersteZeile.startsWith(Kennung(), Qt::CaseSensitive);
}

// Built once: 14 text keys, 11 check keys at indices 14 to 24, then 16 keys from
// «txtHauptlauf(1).Text» to «txtHauptlaufVonStartnummer(4).Text» at indices 25 to 40.
const QStringList& Werteschlüssel() {
    static const QStringList schlüssel = [] {
        QStringList s = {
            QStringLiteral("txtNameLauf"),
            QStringLiteral("txtLaufAm"),
            QStringLiteral("txtVerein"),
            QStringLiteral("txtVereinEmail"),
            QStringLiteral("txtVereinInternet"),
            QStringLiteral("txtCup"),
            QStringLiteral("txtVorlageErgebnisliste"),
            QStringLiteral("txtVorlageUrkunde"),
            QStringLiteral("txtVorlageUrkundeGesamtsieger"),
            QStringLiteral("txtOptionen"),
            QStringLiteral("txtWinWord"),
            QStringLiteral("txtTextpad"),
            QStringLiteral("txtZeitnahmeDatei"),
            QStringLiteral("txtZeitnahmeLWSicherung"),
            QStringLiteral("CheckUpdateSpeichern"),
            QStringLiteral("CheckAddNewSpeichern"),
            QStringLiteral("CheckNoHighlight"),
            QStringLiteral("CheckLöscheTextfeldSucheNamen"),
            QStringLiteral("CheckDateiGeladenÜberschreiben"),
            QStringLiteral("CheckAutomSpeichernDatenbank"),
            QStringLiteral("CheckFarbeDatenzeile"),
            QStringLiteral("CheckUrkundeDrucken"),
            QStringLiteral("CheckUrkundeDruckenPrüfung"),
            QStringLiteral("CheckPrüfungAK"),
            QStringLiteral("CheckPrüfungMWzuordnen"),
        };
        for (const char* box : {"txtHauptlauf", "txtHauptlaufFestVonStartnummer", "txtHauptlaufBisStartnummer",
                                "txtHauptlaufVonStartnummer"})
            for (int k = 1; k <= 4; ++k)
                s.append(QStringLiteral("%1(%2).Text").arg(QString::fromUtf8(box)).arg(k));
        return s;
    }();
    return schlüssel;
}

bool IstHäkchenschlüssel(const QString& schlüssel) {
    const int i = Werteschlüssel().indexOf(schlüssel);
    return i >= 14 && i <= 24;
}

QString DefinitionSchlüssel() {
    return QStringLiteral("Definition globale AK");
}

QStringList Zeilen(const QString& markerText, const Inhalt& inhalt) {
    QStringList zeilen;
    zeilen.append(ohneZeilenumbruch(Markerzeile(markerText)));
    for (const auto& [schlüssel, wert] : inhalt.werte)
        zeilen.append(schlüssel + QLatin1Char('=') + ohneZeilenumbruch(wert));
    // A list without entries writes no line for its k; its race text is still stored in its
    // txtHauptlauf(k).Text value line.
    for (int k = 1; k <= 3; ++k) {
        const QString anfang = listenSchlüssel(k) + QLatin1Char('=') +
                               ohneZeilenumbruch(inhalt.strecke[size_t(k)]) + QLatin1Char('=');
        for (const Listeneintrag& e : inhalt.listen[size_t(k)])
            zeilen.append(anfang + ohneZeilenumbruch(e.text) + QLatin1Char('=') + WahrFalschText(e.häkchen));
    }
    zeilen.append(listenSchlüssel(4) + QLatin1Char('=') + ohneZeilenumbruch(inhalt.strecke[4]) +
                  QLatin1Char('='));
    // A line break in the definition separates entries like ";", so it must not just vanish.
    zeilen.append(DefinitionSchlüssel() + QLatin1Char('=') +
                  ohneZeilenumbruch(GlobaleAKDefinitionEinzeilig(inhalt.definitionGlobaleAK)));
    return zeilen;
}

QString Text(const QString& markerText, const Inhalt& inhalt) {
    return textfile::joinLines(Zeilen(markerText, inhalt));
}

Leseergebnis ZeilenLesen(const QString& text, QList<Zeile>& zeilen, int* zeilenAnzahl) {
    zeilen.clear();
    const QStringList gelesen = textfile::splitLines(text);
    if (zeilenAnzahl) *zeilenAnzahl = int(gelesen.size());
    // Empty text has no marker line to check, so it gives Gelesen with no lines.
    if (gelesen.isEmpty()) return Leseergebnis::Gelesen;
    if (!HatKennung(gelesen.first())) return Leseergebnis::OhneKennung;

    const QString eq = QStringLiteral("=");
    for (qsizetype i = 1; i < gelesen.size(); ++i) {
        const QString& z = gelesen.at(i);
        // Lines without "=" are skipped. Feld trims key and value of blanks, and fields past the
        // last give empty text.
        if (!z.contains(QLatin1Char('='))) continue;
        Zeile zeile;
        zeile.schlüssel = Feld(z, 1, eq);
        zeile.wert = Feld(z, 2, eq);
        // «Hauptlauf 2=10 km=M40=Wahr» gives key «Hauptlauf 2», value «10 km», list 2, entry «M40»
        // and choice «Wahr». «txtHauptlauf(2).Text» contains the word but matches no list key, and
        // «Hauptlauf 4» keeps list 0, so both stay value lines.
        if (z.contains(QLatin1String("Hauptlauf"))) {
            for (int k = 1; k <= 3; ++k) {
                if (zeile.schlüssel == listenSchlüssel(k)) {
                    zeile.liste = k;
                    zeile.eintrag = Feld(z, 3, eq);
                    zeile.auswahl = Feld(z, 4, eq);
                }
            }
        }
        zeilen.append(zeile);
    }
    return Leseergebnis::Gelesen;
}

}  // namespace Vorgabendatei
