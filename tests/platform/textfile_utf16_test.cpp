// Which files the readers refuse as UTF-16, which for a NUL byte, and which they read as text,
// at the edges of the rule: a byte-order mark of either order with no NUL byte after it, and
// files at and below three one-sided pairs (a NUL beside a non-NUL byte) in four. The verdicts
// are written out by hand.
#include "platform/TextFile.h"
#include "support/Dateien.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Urteil { Utf16, Nullzeichen, Text };

struct Fall {
    const char* name;
    QByteArray bytes;
    Urteil urteil;
    QStringList zeilen;  // of a text
};

QString utf16Meldung(const QString& pfad) {
    return QStringLiteral("Die Datei \"%1\" ist als UTF-16 (Unicode-Text) gespeichert und kann so nicht gelesen "
                          "werden. Bitte speichern Sie sie mit denselben Trennzeichen als Text in UTF-8 (z. B. "
                          "\"CSV UTF-8\") oder in Windows-1252 (ANSI) und öffnen Sie sie dann erneut.")
        .arg(pfad);
}

QString nulMeldung(const QString& pfad) {
    return QStringLiteral("Die Datei \"%1\" enthält in Zeile 1 ein Nullzeichen und ist keine Textdatei.").arg(pfad);
}

TEST(LineFileUtf16, MarksAndTheShareOfOneSidedPairsDecide) {
    const Fall fälle[] = {
        // "€€€" with its mark: no byte is NUL, the mark alone tells.
        {"little-endian, Marke, kein NUL", QByteArray::fromHex("FFFEAC20AC20AC20"), Urteil::Utf16, {}},
        {"big-endian, Marke, kein NUL", QByteArray::fromHex("FEFF20AC20AC20AC"), Urteil::Utf16, {}},
        {"nur die Marke, little-endian", QByteArray::fromHex("FFFE"), Urteil::Utf16, {}},
        {"nur die Marke, big-endian", QByteArray::fromHex("FEFF"), Urteil::Utf16, {}},
        // "12€3" without a mark: three of four pairs one-sided, exactly the share that counts.
        {"3 von 4, little-endian", QByteArray::fromHex("31003200AC203300"), Urteil::Utf16, {}},
        {"3 von 4, big-endian", QByteArray::fromHex("0031003220AC0033"), Urteil::Utf16, {}},
        // Two of four: a text file with NUL bytes, refused for them.
        {"2 von 4, little-endian", QByteArray::fromHex("31003200AC20AC20"), Urteil::Nullzeichen, {}},
        {"2 von 4, big-endian", QByteArray::fromHex("0031003220AC20AC"), Urteil::Nullzeichen, {}},
        // Four one-sided pairs, but two of each order: neither order has its share.
        {"2 und 2 gemischt", QByteArray::fromHex("3100003233000034"), Urteil::Nullzeichen, {}},
        // Marks that are none: Windows-1252 text.
        {"FE FE", QByteArray::fromHex("FEFE20AC"), Urteil::Text, {QStringLiteral("\u00fe\u00fe \u00ac")}},
        {"FF FF", QByteArray::fromHex("FFFF20AC"), Urteil::Text, {QStringLiteral("\u00ff\u00ff \u00ac")}},
        {"FE allein", QByteArray::fromHex("FE0D0A"), Urteil::Text, {QStringLiteral("\u00fe")}},
        {"12€3 in Windows-1252", QByteArray::fromHex("31328033"), Urteil::Text, {QStringLiteral("12\u20ac3")}},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("daten.csv"));
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(dateiSchreiben(pfad, fall.bytes));
        for (qint64 stück : {1, 4096}) {
            SCOPED_TRACE(stück);
            textfile::LineFile leser(pfad, stück);
            QString fehler;
            const bool offen = leser.open(&fehler);
            switch (fall.urteil) {
            case Urteil::Utf16:
                EXPECT_FALSE(offen);
                EXPECT_EQ(fehler.toStdString(), utf16Meldung(pfad).toStdString());
                break;
            case Urteil::Nullzeichen:
                EXPECT_FALSE(offen);
                EXPECT_EQ(fehler.toStdString(), nulMeldung(pfad).toStdString());
                break;
            case Urteil::Text: {
                ASSERT_TRUE(offen) << fehler.toStdString();
                QStringList zeilen;
                QString zeile;
                while (leser.next(zeile))
                    zeilen << zeile;
                EXPECT_EQ(zeilen.join(QLatin1Char('|')).toStdString(), fall.zeilen.join(QLatin1Char('|')).toStdString());
                EXPECT_EQ(leser.error().toStdString(), "");
                break;
            }
            }
        }
    }
}

} // namespace
