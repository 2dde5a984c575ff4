// A line of a capture file may be odd in more than one way at once: every oddity is named, so the
// operator learns of the fields after the fifth (which are lost when the file is written again)
// also when the line's arrival number is unreadable or a field holds a control character.
#include "timing/Zeitdatei.h"
#include "support/Dateien.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ZeitdateiHinweise, EveryOddityOfALineIsNamed) {
    const struct {
        const char* name;
        QByteArray zeile;
        QStringList hinweise;
    } fälle[] = {
        {"nicht lesbare Nummer und ein sechstes Feld", "x;2;0:22:02,2;;09:30:00;Zusatz",
         {QStringLiteral("Einlauf 2: Einlaufnummer \"x\" nicht lesbar, als 0002 übernommen."),
          QStringLiteral("Einlauf 2: 6 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";Zusatz\"")}},
        {"Steuerzeichen in der Startnummer und ein sechstes Feld", "0002;2\x01;0:22:02,2;;09:30:00;Zusatz",
         {QStringLiteral("Einlauf 2: Steuerzeichen durch Leerzeichen ersetzt."),
          QStringLiteral("Einlauf 2: 6 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";Zusatz\"")}},
        {"Steuerzeichen im sechsten Feld", "0002;2;0:22:02,2;;09:30:00;Zu\x02satz",
         {QStringLiteral("Einlauf 2: Steuerzeichen durch Leerzeichen ersetzt."),
          QStringLiteral("Einlauf 2: 6 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";Zu satz\"")}},
        {"nicht lesbare Nummer und sieben Felder", "2a;2;0:22:02,2;;09:30:00;a;b",
         {QStringLiteral("Einlauf 2: Einlaufnummer \"2a\" nicht lesbar, als 0002 übernommen."),
          QStringLiteral("Einlauf 2: 7 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";a;b\"")}},
        // One oddity alone is named alone; a lone ";" at the end loses nothing.
        {"nur ein sechstes Feld", "0002;2;0:22:02,2;;09:30:00;Zusatz",
         {QStringLiteral("Einlauf 2: 6 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";Zusatz\"")}},
        {"nicht lesbare Nummer, Semikolon am Ende", "x;2;0:22:02,2;;09:30:00;",
         {QStringLiteral("Einlauf 2: Einlaufnummer \"x\" nicht lesbar, als 0002 übernommen.")}},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("lauf.erg"));
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(dateiSchreiben(pfad, "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n0001;1;0:22:01,0;;09:30:00\r\n" + fall.zeile + "\r\n"));
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
        EXPECT_EQ(inhalt.hinweise.join(QLatin1Char('\n')).toStdString(), fall.hinweise.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(inhalt.anzahl, 2);
    }
}

} // namespace
