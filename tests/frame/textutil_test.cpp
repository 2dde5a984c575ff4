/*
 * Table-driven tests of Feld, LetztesFeld, OhneLetztesFeld, TextAlsWahrheitswert and
 * WahrFalschText. Each table is a struct of inputs plus the expected result, fed to a
 * parameterised suite by INSTANTIATE_TEST_SUITE_P. A PrintTo overload lets gtest show a failing
 * case readably, and the last argument gives Fallname the case index and a text made of the inputs
 * to name each case. The texts are UTF-8 literals turned into QString before each call, so the
 * umlaut cases reach the functions as real characters.
 */
#include "frame/TextUtil.h"

#include <gtest/gtest.h>

#include "support/Fallname.h"

namespace {

// One case of Feld, where n counts fields from 1. The cases show that 0, negative and past-the-end
// n give an empty text when the delimiter occurs.
struct FeldFall {
    const char* text;
    int n;
    const char* trennzeichen;
    const char* erwartet;
};

class FeldTabelle : public ::testing::TestWithParam<FeldFall> {};

TEST_P(FeldTabelle, GibtDasFeld) {
    const FeldFall& f = GetParam();
    // Feld cuts at every occurrence of the delimiter and trims the chosen field, so field 2 of "a;
    // b ;c" is " b ", which becomes "b". The streamed text names the call when the comparison
    // fails.
    EXPECT_EQ(Feld(QString::fromUtf8(f.text), f.n, QString::fromUtf8(f.trennzeichen)), QString::fromUtf8(f.erwartet))
        << "Feld(«" << f.text << "», " << f.n << ", «" << f.trennzeichen << "»)";
}

// gtest finds this overload by argument-dependent lookup in the namespace of FeldFall; without it
// a failing case would be printed as raw bytes.
void PrintTo(const FeldFall& f, std::ostream* os) {
    *os << "Feld(«" << f.text << "», " << f.n << ", «" << f.trennzeichen << "») = «" << f.erwartet << "»";
}

// The name generator joins text, n and delimiter and passes the case index along with them to
// Fallname.
INSTANTIATE_TEST_SUITE_P(Faelle, FeldTabelle, ::testing::Values(
    FeldFall{"a; b ;c", 2, ";", "b"},
    FeldFall{"a; b ;c", 1, ";", "a"},
    FeldFall{"a; b ;c", 3, ";", "c"},
    FeldFall{"a; b ;c", 4, ";", ""},
    FeldFall{"a; b ;c", 0, ";", ""},
    FeldFall{"a; b ;c", -1, ";", ""},
    // Without the delimiter: field 1 trimmed, every other field the whole text untrimmed.
    FeldFall{" abc ", 1, ";", "abc"},
    FeldFall{" abc ", 2, ";", " abc "},
    FeldFall{" abc ", 0, ";", " abc "},
    FeldFall{"", 1, ";", ""},
    FeldFall{"", 2, ";", ""},
    FeldFall{"", 0, ";", ""},
    // The delimiter is compared exactly: "KM" is not "km".
    FeldFall{"10KM", 1, "km", "10KM"},
    FeldFall{"10KM", 2, "km", "10KM"},
    FeldFall{"10km lauf", 1, "km", "10"},
    FeldFall{"10km lauf", 2, "km", "lauf"},
    // Empty fields: two delimiters in a row, a delimiter at the end.
    FeldFall{"a;;c", 2, ";", ""},
    FeldFall{"a;;c", 3, ";", "c"},
    FeldFall{"a;b;", 3, ";", ""},
    FeldFall{";", 1, ";", ""},
    // Only blanks are trimmed; tabs stay.
    FeldFall{"x=\tWert\t ", 2, "=", "\tWert\t"},
    // Settings lines: an "=" inside the value cuts it.
    FeldFall{"txtNameLauf=34.Morlinger Parklauf", 2, "=", "34.Morlinger Parklauf"},
    FeldFall{"Hauptlauf 1=10 km=M20=Wahr", 4, "=", "Wahr"},
    FeldFall{"12.05.1975", 3, ".", "1975"},
    // Multi-character delimiter.
    FeldFall{"a<>b<>c", 2, "<>", "b"},
    FeldFall{"Umlaute: Jörg Müller ", 2, ":", "Jörg Müller"}),
    [](const ::testing::TestParamInfo<FeldFall>& info) { const FeldFall& f = info.param; return Fallname(info.index, std::string(f.text) + "_" + std::to_string(f.n) + "_" + f.trennzeichen); });

// LetztesFeld and OhneLetztesFeld split at the same place, so one table serves both.
struct ZweiFall {
    // Used only in messages and case names; teilen is the function actually called.
    const char* funktion;
    // LetztesFeld and OhneLetztesFeld both fit this signature, so each case carries its own
    // function and one test body serves both.
    QString (*teilen)(const QString&, const QString&);
    const char* text;
    const char* trennzeichen;
    const char* erwartet;
};

// These builders set funktion and teilen together, so a case cannot name one function and call the
// other.
ZweiFall Letztes(const char* text, const char* trennzeichen, const char* erwartet) {
    return {"LetztesFeld", &LetztesFeld, text, trennzeichen, erwartet};
}

ZweiFall OhneLetztes(const char* text, const char* trennzeichen, const char* erwartet) {
    return {"OhneLetztesFeld", &OhneLetztesFeld, text, trennzeichen, erwartet};
}

class LetztesFeldTabelle : public ::testing::TestWithParam<ZweiFall> {};

// Both functions split at the last delimiter: "lauf.2019.csv" with "." gives "csv" for one and
// "lauf.2019" for the other. Without a delimiter, LetztesFeld gives the trimmed whole text and
// OhneLetztesFeld gives an empty text.
TEST_P(LetztesFeldTabelle, TeiltAmLetztenTrennzeichen) {
    const ZweiFall& f = GetParam();
    EXPECT_EQ(f.teilen(QString::fromUtf8(f.text), QString::fromUtf8(f.trennzeichen)), QString::fromUtf8(f.erwartet))
        << f.funktion << "(«" << f.text << "»)";
}

void PrintTo(const ZweiFall& f, std::ostream* os) {
    *os << f.funktion << "(«" << f.text << "», «" << f.trennzeichen << "») = «" << f.erwartet << "»";
}

INSTANTIATE_TEST_SUITE_P(Faelle, LetztesFeldTabelle, ::testing::Values(
    Letztes("C:\\Daten\\lauf.csv", "\\", "lauf.csv"),
    Letztes("C:\\Daten\\", "\\", ""),
    Letztes("/home/lauf/lauf.csv", "/", "lauf.csv"),
    Letztes("lauf.2019.csv", ".", "csv"),
    Letztes(" lauf ", ".", "lauf"),
    Letztes("", ".", ""),
    Letztes("a. b ", ".", "b"),
    OhneLetztes("D:\\Lauf\\lauf.2019.csv", ".", "D:\\Lauf\\lauf.2019"),
    OhneLetztes("/home/lauf/lauf.2019.csv", ".", "/home/lauf/lauf.2019"),
    OhneLetztes("lauf", ".", ""),
    OhneLetztes("", ".", ""),
    OhneLetztes("lauf.", ".", "lauf"),
    // Trimmed once as a whole: blanks inside stay.
    OhneLetztes(" a . b . c", ".", "a . b"),
    OhneLetztes("a..b", ".", "a.")),
    [](const ::testing::TestParamInfo<ZweiFall>& info) { const ZweiFall& f = info.param; return Fallname(info.index, std::string(f.funktion) + "_" + f.text + "_" + f.trennzeichen); });

// ok tells whether the text is a readable truth value; wert is checked only when ok is true.
struct WahrFall {
    const char* text;
    bool ok;
    bool wert;
};

class WahrheitswertTabelle : public ::testing::TestWithParam<WahrFall> {};

TEST_P(WahrheitswertTabelle, LiestBoolescheTexte) {
    const WahrFall& f = GetParam();
    // ok starts as the opposite of the expected flag, so the test fails if TextAlsWahrheitswert
    // never writes it.
    bool ok = !f.ok;
    const bool wert = TextAlsWahrheitswert(QString::fromUtf8(f.text), &ok);
    EXPECT_EQ(ok, f.ok) << "«" << f.text << "»";
    // A refused text has no defined value, so wert is not compared then.
    if (f.ok) {
        EXPECT_EQ(wert, f.wert) << "«" << f.text << "»";
    }
}

void PrintTo(const WahrFall& f, std::ostream* os) { *os << "«" << f.text << "»"; }

// The cases accept German and English words in any letter case and with surrounding blanks. They
// also accept numbers with either decimal separator, where zero is false and every other number
// true. "nan", "1e5", "12a" and "ja" are refused.
INSTANTIATE_TEST_SUITE_P(Faelle, WahrheitswertTabelle, ::testing::Values(
    WahrFall{"Wahr", true, true}, WahrFall{"Falsch", true, false},
    WahrFall{"True", true, true}, WahrFall{"False", true, false},
    WahrFall{"wahr", true, true}, WahrFall{"FALSCH", true, false},
    WahrFall{" Wahr ", true, true},
    WahrFall{"1", true, true}, WahrFall{"0", true, false}, WahrFall{"-1", true, true},
    WahrFall{"0,0", true, false}, WahrFall{"2.5", true, true},
    WahrFall{"", false, false}, WahrFall{"ja", false, false}, WahrFall{"12a", false, false},
    WahrFall{"nan", false, false}, WahrFall{"1e5", false, false}),
    [](const ::testing::TestParamInfo<WahrFall>& info) { const WahrFall& f = info.param; return Fallname(info.index, std::string(f.text)); });

// Writing uses only the German words, even though reading also accepts the English ones.
TEST(WahrFalschText, SchreibtDieDeutschenWoerter) {
    EXPECT_EQ(WahrFalschText(true), QStringLiteral("Wahr"));
    EXPECT_EQ(WahrFalschText(false), QStringLiteral("Falsch"));
}

} // namespace
