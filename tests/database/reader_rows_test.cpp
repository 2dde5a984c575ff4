// The reader's handling of single lines, without a window.
#include "database/DatenbankEinlesen.h"
#include "frame/FormZarvento.h"
#include "race/GlobaleAK.h"

#include <gtest/gtest.h>

namespace {

// Builds the reader's settings for one case: reference year 2031 and an age-class lookup from the
// program's standard class definition. The cases below expect a year of 1980 on a men's course to
// come out as M50.
Einlesevorgaben vorgaben(bool zeitenEingelesen = false) {
    // Static, so the table is built once and shared by every call; a lambda can use a variable
    // with static storage duration without capturing it.
    static const GlobaleAKTabelle tabelle = tabelleAusDefinition(FormZarvento::StandardGlobaleAKDefinition());
    Einlesevorgaben v;
    // Only this flag changes between cases: with it set, a row with a bib but no time counts as
    // faulty.
    v.zeitenEingelesen = zeitenEingelesen;
    v.bezugsjahr = 2031;
    v.altersklasse = [](qint32 alter) { return GlobaleAKAusTabelle(tabelle, alter); };
    return v;
}

// A line from its cells by key; the rest empty.
QString zeile(std::initializer_list<std::pair<int, const char*>> zellen) {
    // Twenty empty strings, one per column, so an unnamed cell stays empty and the joined line
    // always has 19 TABs.
    QStringList felder(20);
    // Keys are 1-based column numbers from Sp, so key 5 fills felder[4].
    for (const auto& [nummer, text] : zellen)
        felder[nummer - 1] = QString::fromUtf8(text);
    // TAB is the field separator the reader splits on, as the test of a line without TAB shows.
    return felder.join(QLatin1Char('\t'));
}

// One row of the table: the input line, whether times were already imported, the cells to check,
// and the expected text colour and remark count.
struct Fall {
    const char* name;
    QString zeile;
    bool zeitenEingelesen;
    // Expected cells (only those named) and colour and remark count.
    std::vector<std::pair<int, const char*>> zellen;
    // In these cases a sound row has colour 0 and a faulty row 255.
    int farbe;
    // Counts remarks even when a later step empties the remark cell, as in the "no class for the
    // age" case.
    int bemerkungen;
};

} // namespace

// Runs each case through the reader and checks only the named cells, so a case states just what it
// is about.
TEST(DatenbankzeileNormalisieren, RowTable) {
    using namespace Sp;
    // The walker cases show the rule: "(Walker)" marks in front move behind the name, a trailing
    // "(W)" becomes "(Walker)", and a leading "(W)" stays and does not set the walker cell.
    const Fall fälle[] = {
        {"sound row", zeile({{startnummer, "12"}, {strecke, "10/m"}, {namevorname, "Meier, Hans"}, {jahr, "1980"},
                             {zeit, "0:45:12"}, {fehler, "?alt"}}),
         false,
         {{ak, "M50"}, {fehler, ""}, {nurstrecke, "10"}, {walker, "Falsch"}},
         0, 0},
        {"bib 0 emptied", zeile({{startnummer, " 0 "}, {namevorname, "Meier, Hans"}}), false,
         {{startnummer, ""}, {fehler, ""}}, 0, 0},
        {"bib 00 stays", zeile({{startnummer, "00"}, {namevorname, "Meier, Hans"}}), false, {{startnummer, "00"}}, 0, 0},
        {"birth date kept, year used", zeile({{startnummer, "12"}, {strecke, "5/w"}, {jahr, "12.05.1980"},
                                              {zeit, "0:30:00"}, {namevorname, "Meier, Eva"}}),
         false,
         {{jahr, "12.05.1980"}, {ak, "W50"}, {fehler, ""}},
         0, 0},
        {"comma rule", zeile({{namevorname, "Meier,Eva"}, {vereinort, "SV Nord,Kiel"}}), false,
         {{namevorname, "Meier, Eva"}, {vereinort, "SV Nord, Kiel"}}, 0, 0},
        {"comma rule leaves the time cells alone",
         zeile({{startnummer, "12"}, {strecke, "10/m"}, {namevorname, "Meier,Hans"}, {jahr, "1980"}, {zeit, "0:25:30,5"},
                {bike_time, "0:10:00,5"}, {run_time, "0:15:30,0"}, {end_time, "0:25:30,5"}}),
         false,
         {{namevorname, "Meier, Hans"}, {zeit, "0:25:30,5"}, {bike_time, "0:10:00,5"}, {run_time, "0:15:30,0"},
          {end_time, "0:25:30,5"}, {fehler, ""}},
         0, 0},
        {"a line holding \", \" keeps its commas", zeile({{namevorname, "Meier,Eva"}, {vereinort, "Kiel, Nord"}}), false,
         {{namevorname, "Meier,Eva"}}, 0, 0},
        {"walker mark in front", zeile({{namevorname, "(Walker) Meier, Eva"}}), false,
         {{namevorname, "Meier, Eva (Walker)"}, {walker, "Wahr"}}, 0, 0},
        {"every walker mark in front goes behind", zeile({{namevorname, "(Walker) (Walker) Meier, Eva"}}), false,
         {{namevorname, "Meier, Eva (Walker) (Walker)"}, {walker, "Wahr"}}, 0, 0},
        {"short walker mark", zeile({{namevorname, "Meier, Eva (W)"}}), false,
         {{namevorname, "Meier, Eva (Walker)"}, {walker, "Wahr"}}, 0, 0},
        {"short walker mark at the start stays", zeile({{namevorname, "(W) Meier, Eva"}}), false,
         {{namevorname, "(W) Meier, Eva"}, {walker, "Falsch"}}, 0, 0},
        {"minutes over 59", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}, {zeit, "0:61:10"},
                                   {namevorname, "Meier, Hans"}}),
         false,
         {{fehler, "Zeit"}, {ak, "M50"}},
         255, 1},
        {"seconds over 59", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}, {zeit, "0:45:75"}}), false,
         {{fehler, "Zeit"}}, 255, 1},
        {"exactly 60 minutes", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}, {zeit, "0:60:00"}}), false,
         {{fehler, "Zeit"}}, 255, 1},
        {"exactly 60 seconds", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}, {zeit, "0:45:60"}}), false,
         {{fehler, "Zeit"}}, 255, 1},
        {"two-digit hour read by fields", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}, {zeit, "12:30:15"}}),
         false, {{fehler, ""}}, 0, 0},
        {"bib without time is sound before an import", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}}),
         false, {{fehler, ""}, {ak, "M50"}}, 0, 0},
        {"bib without time after an import", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "1980"}}), true,
         {{fehler, "Zeit"}}, 255, 1},
        {"course without bib", zeile({{strecke, "10/m"}, {jahr, "1980"}}), false, {{fehler, "Daten"}, {ak, "M50"}}, 255, 1},
        {"bib without course or year", zeile({{startnummer, "12"}}), false, {{fehler, "Daten"}, {ak, ""}}, 255, 1},
        {"bib without course, with year", zeile({{startnummer, "12"}, {jahr, "1980"}}), false,
         {{fehler, "M/W"}, {ak, ""}}, 255, 2},
        {"no class for the age", zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "2029"}, {zeit, "0:45:00"}}), false,
         // The remark is counted, but the sound-row step clears it: ak holds the gender letter.
         {{fehler, ""}, {ak, "M"}}, 0, 1},
        {"year that does not fit counts as 0",
         zeile({{startnummer, "12"}, {strecke, "10/m"}, {jahr, "99999999999"}, {zeit, "0:45:00"}}), false,
         {{fehler, "?AK"}, {ak, ""}, {jahr, "99999999999"}}, 255, 1},
        {"no gender letter", zeile({{startnummer, "12"}, {strecke, "10"}, {jahr, "1980"}, {zeit, "0:45:00"}}), false,
         {{fehler, "M/W"}, {ak, ""}, {nurstrecke, ""}}, 255, 1},
        {"no gender letter, no bib keeps the label", zeile({{strecke, "10"}, {jahr, "1980"}}), false,
         {{fehler, "Daten"}, {ak, "50"}}, 255, 1},
        {"course /m", zeile({{startnummer, "3"}, {strecke, "/m"}, {jahr, "1980"}, {zeit, "0:45:00"}}), false,
         {{nurstrecke, ""}, {ak, "M50"}}, 0, 0},
    };
    // Each case gets its own settings, so the zeitenEingelesen flag of one case cannot leak into
    // the next.
    for (const Fall& fall : fälle) {
        const EingeleseneZeile z = DatenbankzeileNormalisieren(fall.zeile, vorgaben(fall.zeitenEingelesen));
        // zellen is 0-based while the keys are column numbers, hence nummer - 1.
        for (const auto& [nummer, text] : fall.zellen)
            EXPECT_EQ(z.zellen[size_t(nummer - 1)], QString::fromUtf8(text)) << fall.name << ", cell " << nummer;
        // The case name goes into each failure message, since all cases share this one loop.
        EXPECT_EQ(z.textfarbe, fall.farbe) << fall.name;
        EXPECT_EQ(z.bemerkungen, fall.bemerkungen) << fall.name;
    }
}

// What the reader made of a line, saved and read again, stays as it was: each load of a saved
// database must not move a name's marks once more.
TEST(DatenbankzeileNormalisieren, ARowReadAgainStaysAsItWas) {
    using namespace Sp;
    // Names with one or several front marks, a front and a trailing mark together, and a missing
    // blank after the comma: each is changed on the first pass and must stay unchanged on the
    // second.
    for (const char* name : {"(Walker) Meier, Eva", "(Walker) (Walker) Meier, Eva", "(Walker) (Walker) (Walker) ",
                             "(Walker) Meier (W)", "(Walker) (W) Meier", "Meier,Eva (W)"}) {
        // The first pass turns the raw name into the form a saved database holds.
        const EingeleseneZeile einmal = DatenbankzeileNormalisieren(
            zeile({{startnummer, "12"}, {strecke, "10/w"}, {namevorname, name}, {jahr, "1980"}}), vorgaben());
        // The cells are rebuilt into a TAB line exactly as they would be saved.
        QStringList zellen(einmal.zellen.begin(), einmal.zellen.end());
        const EingeleseneZeile wieder = DatenbankzeileNormalisieren(zellen.join(QLatin1Char('\t')), vorgaben());
        // Whole rows are compared, so any cell that moves on the second pass fails, not just the
        // name.
        EXPECT_EQ(QStringList(wieder.zellen.begin(), wieder.zellen.end()), zellen) << name;
    }
}

// Checks how the reader splits a line into its 20 cells, whatever number of fields it holds.
TEST(DatenbankzeileNormalisieren, FieldsAndLineBreaks) {
    const Einlesevorgaben v = vorgaben();
    // An empty line: every cell empty except walker.
    EingeleseneZeile z = DatenbankzeileNormalisieren(QString(), v);
    // The walker cell is "Falsch" even for an empty line; every other cell stays empty.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(z.zellen[size_t(n - 1)], n == Sp::walker ? QStringLiteral("Falsch") : QString()) << n;
    EXPECT_EQ(z.textfarbe, 0);

    // An old five-field line holds no TAB: it lands whole in the first cell.
    z = DatenbankzeileNormalisieren(QStringLiteral("12;5/m;Meier, Hans;1980;SV Nord"), v);
    EXPECT_EQ(z.zellen[0], QStringLiteral("12;5/m;Meier, Hans;1980;SV Nord"));
    EXPECT_EQ(z.zellen[Sp::startnummer - 1], QString());

    // Forty fields: the first twenty are taken.
    QStringList vierzig;
    // Fields are numbered 1 to 40, so each cell shows which field landed in it.
    for (int i = 1; i <= 40; ++i)
        vierzig << QString::number(i);
    z = DatenbankzeileNormalisieren(vierzig.join(QLatin1Char('\t')), v);
    // end_time is column 20 and receives field "20"; startnummer is column 3 and receives "3".
    // Fields map to columns by position, and fields 21 to 40 are dropped.
    EXPECT_EQ(z.zellen[Sp::end_time - 1], QStringLiteral("20"));
    EXPECT_EQ(z.zellen[Sp::startnummer - 1], QStringLiteral("3"));

    // A CR left inside a line becomes a blank, as in every cell.
    z = DatenbankzeileNormalisieren(QStringLiteral("\t\t\t\tMeier,\rHans"), v);
    // There are two blanks: the comma rule adds one after "Meier," and the CR becomes the other.
    EXPECT_EQ(z.zellen[Sp::namevorname - 1], QStringLiteral("Meier,  Hans"));
}

// A closing line starts and ends with "#" and holds no TAB. The name between the first and last
// "#" is kept only if it is a plain .ini file name (any case) with no path part and no leading
// dot; otherwise the result is an empty name.
TEST(Schlusszeile, NamesOnlyAPlainIniFile) {
    const struct {
        const char* zeile;
        bool schluss;
        const char* name;
    } fälle[] = {
        {"#Stadtlauf.ini#", true, "Stadtlauf.ini"},
        {"#Stadt lauf.INI#", true, "Stadt lauf.INI"},
        {"##Stadtlauf.ini##", true, ""},  // the name lies between the first and the last "#"
        {"#Lauf#1.ini#", true, "Lauf#1.ini"},
        {"#", true, ""},
        {"##", true, ""},
        {"#Stadtlauf.txt#", true, ""},
        {"#../Stadtlauf.ini#", true, ""},
        {"#/etc/x.ini#", true, ""},
        {"#..\\x.ini#", true, ""},
        {"#c:x.ini#", true, "c:x.ini"},  // a plain file name here, beside the database
        {"#Lauf 10:00.ini#", true, "Lauf 10:00.ini"},
        {"#Stadtlauf.ini\t#", false, ""},  // a TAB: a runner line
        {"#.ini#", true, ""},
        {"#.versteckt.ini#", true, ""},
        {"#Stadtlauf.ini", false, ""},
        {"Stadtlauf.ini#", false, ""},
        {"", false, ""},
    };
    // Both functions are checked on each line: a line can be a closing line and still give an
    // empty name, as "#Stadtlauf.txt#" does.
    for (const auto& fall : fälle) {
        const QString zeile = QString::fromUtf8(fall.zeile);
        EXPECT_EQ(IstSchlusszeile(zeile), fall.schluss) << fall.zeile;
        EXPECT_EQ(LaufdateiAusSchlusszeile(zeile), QString::fromUtf8(fall.name)) << fall.zeile;
    }
}
