// How the database reader takes a file's text: its encoding, its line ends and the comma rule.
#include "LeseFixture.h"

#include "platform/Cp1252.h"

using namespace lesetest;

namespace {

const QStringList Läufer{
    QStringLiteral("Falsch\t2\t205\t10/m\tBäcker, Jörg\t1986\tTSV Süd\t0:41:07\tM45\t1\t\t1\t10\tFalsch\tFalsch\t\t\t\t\t"),
    QStringLiteral("Wahr\t1\t12\t5/m\tMeier, Hans\t1980\tSV Nord\t0:25:30,5\tM50\t1\t\t1\t5\tWahr\tFalsch\t\t\t\t\t"),
    QStringLiteral("Falsch\t\t230\t10/w\tSchmidt, Anna\t2001\t\t0:48:00\tW30\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t"),
};

QString mitZeilenende(const QStringList& zeilen, const QString& ende) {
    QString text;
    for (const QString& z : zeilen)
        text += z + ende;
    return text;
}

class Dateitext : public LeseFixture {};

} // namespace

// A file saved with CR alone (old Mac-style editors) or with mixed ends holds every runner.
TEST_F(Dateitext, EveryLineEndSeparatesTheRunners) {
    const struct {
        const char* name;
        QString ende;
    } fälle[] = {{"CR LF", QStringLiteral("\r\n")}, {"LF", QStringLiteral("\n")}, {"CR", QStringLiteral("\r")}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(liesBytes(QStringLiteral("enden.csv"),
                              cp1252::encode(mitZeilenende(Läufer, fall.ende) + QStringLiteral("#enden.ini#") + fall.ende)));
        EXPECT_EQ(zeilentexte(), Läufer);
        EXPECT_EQ(dialoge->calls().size(), 0);
    }
    // Mixed ends in one file.
    ASSERT_TRUE(liesBytes(QStringLiteral("gemischt.csv"),
                          cp1252::encode(Läufer[0] + "\r" + Läufer[1] + "\n" + Läufer[2] + "\r\n")));
    EXPECT_EQ(zeilentexte(), Läufer);
}

// The closing line ends the reading also when the lines end in CR alone.
TEST_F(Dateitext, ClosingLineAfterCrAloneEndsTheReading) {
    ASSERT_TRUE(liesBytes(QStringLiteral("schluss.csv"),
                          cp1252::encode(Läufer[1] + "\r#schluss.ini#\r" + Läufer[0] + "\r")));
    EXPECT_EQ(zeilentexte(), QStringList{Läufer[1]});
}

// "CSV UTF-8" of a spreadsheet, with and without the byte-order mark: the names keep their
// letters and the mark does not land in the first cell.
TEST_F(Dateitext, Utf8FilesAreReadAsUtf8) {
    const QByteArray utf8 = mitZeilenende(Läufer, QStringLiteral("\r\n")).toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
    } fälle[] = {{"with mark", "\xEF\xBB\xBF" + utf8}, {"without mark", utf8}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(liesBytes(QStringLiteral("utf8.csv"), fall.bytes));
        EXPECT_EQ(zeilentexte(), Läufer);
        EXPECT_EQ(f.Grid1->Cell(1, Sp::namevorname), QStringLiteral("Bäcker, Jörg"));
        EXPECT_EQ(dialoge->calls().size(), 0);
    }
}

TEST_F(Dateitext, Windows1252FilesStayWindows1252) {
    ASSERT_TRUE(liesBytes(QStringLiteral("ansi.csv"), cp1252::encode(mitZeilenende(Läufer, QStringLiteral("\r\n")))));
    EXPECT_EQ(zeilentexte(), Läufer);
    // The mark in front of text without multi-byte sequences is dropped all the same.
    ASSERT_TRUE(liesBytes(QStringLiteral("mark.csv"), "\xEF\xBB\xBF" + cp1252::encode(Läufer[1] + "\r\n")));
    EXPECT_EQ(zeilentexte(), QStringList{Läufer[1]});
}

// The comma rule gives ", " for every "," of a line without ", ", also in a long cell full of
// commas, at its ends and in runs.
TEST(DatenbankzeileKommaregel, EveryCommaGetsItsBlank) {
    const struct {
        const char* name;
        QString zelle;
        QString erwartet;
    } fälle[] = {
        {"between words", QStringLiteral("Meier,Eva"), QStringLiteral("Meier, Eva")},
        {"at both ends", QStringLiteral(",Kiel,"), QStringLiteral(", Kiel, ")},
        {"a run", QStringLiteral("a,,,b"), QStringLiteral("a, , , b")},
        {"only commas", QString(100000, u','), QStringLiteral(", ").repeated(100000)},
        {"no comma", QStringLiteral("Kiel"), QStringLiteral("Kiel")},
    };
    Einlesevorgaben vorgaben;
    for (const auto& fall : fälle) {
        const QString zeile = QStringLiteral("\t\t\t\t") + fall.zelle + QStringLiteral("\t\t") + fall.zelle;
        const EingeleseneZeile z = DatenbankzeileNormalisieren(zeile, vorgaben);
        EXPECT_EQ(z.zellen[Sp::namevorname - 1], fall.erwartet) << fall.name;
        EXPECT_EQ(z.zellen[Sp::vereinort - 1], fall.erwartet) << fall.name;
    }
}
