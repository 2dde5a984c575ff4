// Escaping runner data for RTF, the template's font and shading codes, whole-second times.
#include "output/Ergebnisliste.h"
#include "output/RtfText.h"

#include <gtest/gtest.h>

namespace {

// One escaping case: name becomes the test name, text is the UTF-8 input and rtf is the expected
// output.
struct Maskierfall {
    const char* name;
    const char* text;
    const char* rtf;
};

class Maskieren : public ::testing::TestWithParam<Maskierfall> {};

TEST_P(Maskieren, GivesPlainAsciiRtf) {
    EXPECT_EQ(RtfMaskiert(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Texte, Maskieren,
    ::testing::Values(Maskierfall{"Plain", "Meier, Hans", "Meier, Hans"},
                      Maskierfall{"Braces", "LG {Team}", "LG \\{Team\\}"},
                      Maskierfall{"Backslash", "a\\par b", "a\\\\par b"},
                      Maskierfall{"FieldInjection", "{\\field{\\*\\fldinst INCLUDEPICTURE}}",
                                  "\\{\\\\field\\{\\\\*\\\\fldinst INCLUDEPICTURE\\}\\}"},
                      Maskierfall{"Umlauts", "Jürgen Öß", "J\\'fcrgen \\'d6\\'df"},
                      Maskierfall{"Cp1252High", "5 €", "5 \\'80"},
                      Maskierfall{"NotInCp1252", "Şeyma", "\\u350?eyma"},
                      Maskierfall{"ControlCharacter", "a\tb", "a b"}),
    [](const auto& info) { return std::string(info.param.name); });

// CR LF, a lone CR and a lone LF each end one line. An empty line between two CR LF stays, and a
// final terminator adds no empty line.
TEST(Vorlagenzeilen, EndAtCrLfCrOrLf) {
    EXPECT_EQ(RtfVorlagenzeilen(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(RtfVorlagenzeilen(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
}

// The Arial Narrow entry wins even though \f0 stands first in the table.
TEST(Schriftcode, IsTheArialNarrowEntryOfTheFontTable) {
    EXPECT_EQ(RtfSchriftCodeAus(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f39\\fswiss\\fcharset0 Arial Narrow;}}")),
              QStringLiteral("\\f39"));
}

// A template whose font table lacks "Arial Narrow" (the list's font changed in the word
// processor) or names it oddly: the code is a font number or nothing, never the text after
// "{\f", which would put braces and words into every cell of every row.
struct Schriftfall {
    const char* name;
    const char* vorlage;
    const char* code;
};

class Schriftcode : public ::testing::TestWithParam<Schriftfall> {};

TEST_P(Schriftcode, IsAFontNumberOrNothing) {
    EXPECT_EQ(RtfSchriftCodeAus(QString::fromUtf8(GetParam().vorlage)).toStdString(), GetParam().code);
}

// Without Arial Narrow, the last "{\f" group decides: "{\f2 Text}" gives \f2, but a last "{\field"
// gives nothing rather than \f1. Only digits after "{\f" make a code.
INSTANTIATE_TEST_SUITE_P(
    Vorlagen, Schriftcode,
    ::testing::Values(Schriftfall{"NameWithoutFamily", "{\\fonttbl{\\f7 Arial Narrow;}}", "\\f7"},
                      Schriftfall{"WithoutArialNarrowLastGroupWithText", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\f2 Text}}",
                                  "\\f2"},
                      Schriftfall{"WithoutArialNarrowLastGroupAField", "{\\rtf1{\\f1 x}{\\field{\\*\\fldinst PAGE}}}", ""},
                      Schriftfall{"BraceAfterTheEntry", "{\\rtf1{\\f{ Arial Narrow;}}", ""},
                      Schriftfall{"NoFontGroupAtAll", "12 Arial Narrow", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry 0 is the empty one before the first ';', so black is 1 and grey is 2; a template that
// already holds the grey stays unchanged.
TEST(Zellfarbe, FindsTheGreyOfTheColourTable) {
    QString v = QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red230\\green230\\blue230;\\red255\\green0\\blue0;}x");
    const QString vorher = v;
    EXPECT_EQ(RtfZellfarbeCodeAus(v), QStringLiteral("\\clcbpat2"));
    EXPECT_EQ(v, vorher);
}

TEST(Zellfarbe, AddsTheGreyInsideTheColourTable) {
    // The last colour also stands earlier in the template: the grey must still go into the
    // colour table, not after that earlier text.
    QString v = QStringLiteral("{\\rtf1 \\red0\\green0\\blue255 {\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\\par }");
    // Auto, black and blue take entries 0 to 2, so the appended grey is 3. It goes before the
    // table's closing brace, not after the earlier "\red0\green0\blue255".
    EXPECT_EQ(RtfZellfarbeCodeAus(v), QStringLiteral("\\clcbpat3"));
    EXPECT_EQ(v, QStringLiteral("{\\rtf1 \\red0\\green0\\blue255 {\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
                                "\\red230\\green230\\blue230;}\\par }"));
}

// A new table holding only the grey is inserted right after the font table group, so the grey is
// entry 1.
TEST(Zellfarbe, ATemplateWithoutColourTableGetsOne) {
    QString v = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\par }");
    EXPECT_EQ(RtfZellfarbeCodeAus(v), QStringLiteral("\\clcbpat1"));
    EXPECT_EQ(v, QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red230\\green230\\blue230;}\\par }"));
    // Without a font table either: inside the document, after "{\rtf1".
    QString ohneTabellen = QStringLiteral("{\\rtf1\\ansi \\par }");
    EXPECT_EQ(RtfZellfarbeCodeAus(ohneTabellen), QStringLiteral("\\clcbpat1"));
    EXPECT_EQ(ohneTabellen, QStringLiteral("{\\rtf1{\\colortbl;\\red230\\green230\\blue230;}\\ansi \\par }"));
}

// One rounding case: the input time and the expected whole-second time.
struct Zeitfall {
    const char* name;
    const char* zeit;
    const char* sekunden;
};

class GanzeSekunden : public ::testing::TestWithParam<Zeitfall> {};

TEST_P(GanzeSekunden, RoundHalvesUpAndCarry) {
    EXPECT_EQ(ZeitGanzeSekunden(QString::fromUtf8(GetParam().zeit)).toStdString(), GetParam().sekunden);
}

// Both comma and dot start the fraction, and .5 rounds up. The carry runs into minutes and hours,
// so "0:59:59,7" gives "1:00:00". Two-digit hours stay two digits, and whole times, "ohne" and
// empty text come back as given.
INSTANTIATE_TEST_SUITE_P(
    Zeiten, GanzeSekunden,
    ::testing::Values(Zeitfall{"Up", "0:41:12,6", "0:41:13"}, Zeitfall{"Down", "0:41:12,4", "0:41:12"},
                      Zeitfall{"Half", "0:41:12.5", "0:41:13"},
                      Zeitfall{"CarryIntoMinutes", "0:41:59,5", "0:42:00"},
                      Zeitfall{"CarryIntoHours", "0:59:59,7", "1:00:00"},
                      Zeitfall{"TwoDigitHours", "09:59:59,9", "10:00:00"},
                      Zeitfall{"WholeAlready", "00:25:07", "00:25:07"}, Zeitfall{"Ohne", "ohne", "ohne"},
                      Zeitfall{"Empty", "", ""},
                      // Fields too large for whole numbers: no rounding, the text as it stands.
                      Zeitfall{"HugeSeconds", "0:41:99999999999999999999,5", "0:41:99999999999999999999,5"},
                      Zeitfall{"HugeMinutes", "0:99999999999999999999:59,5", "0:99999999999999999999:59,5"},
                      Zeitfall{"HugeHours", "99999999999999999999:59:59,5", "99999999999999999999:59:59,5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
