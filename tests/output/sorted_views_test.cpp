// The sorted views of the runner grid on one fixture of 18 runners: the order, the three place
// columns, the winner highlight and the caption each view leaves, worked out by hand.
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "output/SortierteAnsichten.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Two courses (10 and 5 km), both genders, several age classes, four walkers, a runner with
// "ohne" and one with no time, a tie (Abel and Bauer, 0:40:00 on 10/m) and Jung without course
// in the middle, who holds old places 7/7/7. Each runner is named by the first letter of the
// surname in the tables below.
struct Läufer {
    const char* name;
    const char* bib;
    const char* strecke;
    const char* jahr;
    const char* zeit;
    const char* ak;
    bool walker;
    const char* verein;
};

const Läufer fixture[] = {
    {"Abel, Anton", "201", "10/m", "1980", "0:40:00", "M40", false, "LG Nord"},
    {"Bauer, Bernd", "202", "10/m", "1975", "0:40:00", "M45", false, "TV Süd"},
    {"Clausen, Carl", "203", "10/m", "1982", "0:38:30", "M40", false, "LG Nord"},
    {"Dorn, Doris", "204", "10/w", "1985", "0:45:10", "W35", false, "TV Süd"},
    {"Ernst, Eva", "205", "10/w", "1979", "0:44:00", "W45", false, "SC Ost"},
    {"Fink, Felix", "206", "10/m", "1990", "ohne", "M30", false, "LG Nord"},
    {"Graf, Gerd", "1", "5/m", "1970", "0:22:00", "M50", false, "TV Süd"},
    {"Hahn, Hanna", "2", "5/w", "2000", "0:25:00", "W20", false, "SC Ost"},
    {"Iske, Ina", "3", "5/w", "2001", "0:24:30", "W20", false, "LG Nord"},
    {"Jung, Jan", "", "", "1988", "", "", false, "SC Ost"},
    {"Kern, Karl", "4", "5/m", "1971", "0:21:00", "M50", false, "TV Süd"},
    {"Lang, Lars", "5", "5/m", "1995", "0:23:00", "M20", false, "LG Nord"},
    {"Mohr, Maria (Walker)", "6", "5/w", "1960", "0:40:00", "W60", true, "SC Ost"},
    {"Nagel, Nina (Walker)", "7", "5/w", "1962", "0:38:00", "W60", true, "TV Süd"},
    {"Ott, Otto (Walker)", "8", "5/m", "1958", "0:39:00", "M65", true, "LG Nord"},
    {"Pohl, Paula", "207", "10/w", "1985", "0:50:00", "W35", false, "SC Ost"},
    {"Quast, Quirin", "9", "5/m", "1970", "", "M50", false, "TV Süd"},
    {"Roth, Rita (Walker)", "208", "10/w", "1961", "1:05:00", "W60", true, "LG Nord"},
};

class SortierteAnsichtenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        DataGrid& g = *f->Grid1;
        Grid1SpaltenAnlegen(*f);
        for (const Läufer& l : fixture) {
            const int r = g.AddRow();
            g.setCell(r, "namevorname", QString::fromUtf8(l.name));
            g.setCell(r, "startnummer", l.bib);
            g.setCell(r, "strecke", l.strecke);
            g.setCell(r, "nurstrecke", NurStreckeAus(l.strecke));
            g.setCell(r, "jahr", l.jahr);
            g.setCell(r, "zeit", l.zeit);
            g.setCell(r, "ak", l.ak);
            g.setCell(r, "walker", BoolText(l.walker));
            g.setCell(r, "vereinort", QString::fromUtf8(l.verein));
            g.setCell(r, "checkdruck", BoolText(false));
        }
        const auto zeile = [&](char buchstabe) { return int(buchstabe - 'A') + 1; };
        g.setCell(zeile('J'), "platz", "7");
        g.setCell(zeile('J'), "platzmw", "7");
        g.setCell(zeile('J'), "platztotal", "7");
        g.setBackColor(zeile('J'), FarbeHervorgehoben);
        g.setBackColor(zeile('P'), FarbeHervorgehoben);
        g.setCell(zeile('A'), "checkdruck", BoolText(true));
        g.setCell(zeile('J'), "checkdruck", BoolText(true));
        g.setCell(zeile('A'), "end_time", "1:10:00");
        g.setCell(zeile('C'), "end_time", "1:05:00");
        g.setCell(zeile('K'), "end_time", "0:50:00");
        g.setCell(zeile('G'), "end_time", "0:48:00");
        g.setCell(zeile('I'), "bike_time", "0:12:00");
        g.setCell(zeile('H'), "bike_time", "0:14:00");
        g.setCell(zeile('B'), "run_time", "0:20:00");
        g.setCell(zeile('D'), "fehler", "?Zeit");
        g.setCell(zeile('Q'), "fehler", "?Laufdaten");
        G().SortiertNach = QStringLiteral("Zeit");
    }

    // Chooses list entry `position` (from 1) as the user does.
    void wählen(int position) {
        f->LaufSortierungNach->setCurrentIndex(position - 1);
        LaufSortierungNach_Click(*f);
    }

    // Every row in grid order: letter, platz/platzmw/platztotal, "*" when highlighted.
    QString plätze() const {
        const DataGrid& g = *f->Grid1;
        QStringList teile;
        for (int r = 1; r <= g.Rows(); ++r)
            teile << g.Cell(r, "namevorname").left(1) + ' ' + g.Cell(r, "platz") + '/' + g.Cell(r, "platzmw") + '/' +
                         g.Cell(r, "platztotal") + (g.BackColor(r) == FarbeHervorgehoben ? "*" : "");
        return teile.join(", ");
    }
    QString reihenfolge() const {
        QString s;
        for (int r = 1; r <= f->Grid1->Rows(); ++r)
            s += f->Grid1->Cell(r, "namevorname").left(1);
        return s;
    }
    QString marken() const {
        QString s;
        for (int r = 1; r <= f->Grid1->Rows(); ++r)
            s += f->Grid1->Cell(r, "checkdruck") == "Wahr" ? 'x' : '.';
        return s;
    }
    // The whole grid with colours, for comparing two views.
    QString alles() const {
        QString s;
        for (int r = 1; r <= f->Grid1->Rows(); ++r)
            s += f->Grid1->RowText(r) + QString::number(f->Grid1->BackColor(r)) + '\n';
        return s;
    }

    std::unique_ptr<FormZarvento> f;
};

// Views that number places: the entry's position, the caption and every row after the view.
struct Platzfall {
    const char* name;
    int position;
    const char* beschriftung;
    const char* plätze;
};

const Platzfall platzfälle[] = {
    {"AkView", 8, "Strecke(m/w)-AK-Zeit",
     "F 1/4/8*, C 1/1/1*, A 2/2/2, B 1/3/3*, D 1/2/5*, P 2/3/6, E 1/1/4*, R 1/4/7*, L 1/3/3*, K 1/1/1*, "
     "G 2/2/2, Q 3/5/9, O 1/4/7*, I 1/1/4*, H 2/2/5, N 1/3/6*, M 2/4/8, J 7/7/7"},
    {"GenderView", 9, "Strecke(m/w)-Zeit",
     "C /1/1*, A /2/2, B /3/3, F /4/8, E /1/4*, D /2/5, P /3/6, R /4/7, K /1/1*, G /2/2, L /3/3, O /4/7, "
     "Q /5/9, I /1/4*, H /2/5, N /3/6, M /4/8, J //7"},
    // Walkers are placed apart from the runners of their course; Jung without course is left
    // out and stands last.
    {"WalkerView", 3, "Walker",
     "C /1/1*, A /2/2, B /3/3, F /4/7, E /1/4*, D /2/5, P /3/6, K /1/1*, G /2/2, L /3/3, Q /4/6, I /1/4*, "
     "H /2/5, R /1/1*, O /1/2*, N /1/1*, M /2/3, J //7"},
    {"CourseView", 10, "Strecke-Zeit",
     "C //1*, A //2, B //3, E //4, D //5, P //6, R //7, F //8, K //1*, G //2, L //3, I //4, H //5, N //6, "
     "O //7, M //8, Q //9, J //7"},
    {"GenderYearView", 11, "Strecke(m/w)-Jahr-Zeit",
     "B /3/1*, A /2/2, C /1/3, F /4/4, R /4/1*, E /1/2, D /2/3, P /3/4, O /4/1*, G /2/2, Q /5/3, K /1/4, "
     "L /3/5, M /4/1*, N /3/2, H /2/3, I /1/4, J 7/7/7"},
    {"CourseYearView", 12, "Strecke-Jahr-Zeit",
     "R //1*, B //2, E //3, A //4, C //5, D //6, P //7, F //8, O //1*, M //2, N //3, G //4, Q //5, K //6, "
     "L //7, H //8, I //9, J 7//7"},
    {"EndTimeView", 13, "Strecke-Endzeit",
     "C //1*, A //2, B //3, D //4, E //5, F //6, P //7, R //8, G //1*, K //2, H //3, I //4, L //5, M //6, "
     "N //7, O //8, Q //9, J 7/7/7"},
    {"GenderEndTimeView", 14, "Strecke(m/w)-Endzeit",
     "C /1/1*, A /2/2, B /3/3, F /4/6, D /1/4*, E /2/5, P /3/7, R /4/8, G /1/1*, K /2/2, L /3/5, O /4/8, "
     "Q /5/9, H /1/3*, I /2/4, M /3/6, N /4/7, J 7/7/7"},
    {"CourseBibView", 20, "Strecke-Startnr.",
     "A 2/2/2, B 1/3/3, C 1/1/1, F 1/4/8, D 1/2/5, E 1/1/4, P 2/3/6, R 1/4/7, G 2/2/2, K 1/1/1, L 1/3/3, "
     "O 1/4/7, Q 3/5/9, H 2/2/5, I 1/1/4, M 2/4/8, N 1/3/6, J 7/7/7"},
};

void PrintTo(const Platzfall& fall, std::ostream* os) { *os << fall.name; }

class PlatzAnsichten : public SortierteAnsichtenTest, public ::testing::WithParamInterface<Platzfall> {};

TEST_P(PlatzAnsichten, PlacesHighlightsAndCaption) {
    const Platzfall& fall = GetParam();
    wählen(fall.position);
    EXPECT_EQ(plätze().toStdString(), fall.plätze);
    EXPECT_EQ(G().SortiertNach, QString::fromUtf8(fall.beschriftung));
    EXPECT_EQ(f->Statusfeld(4), "sortiert nach " + QString::fromUtf8(fall.beschriftung) + "  ");
    EXPECT_EQ(f->LaufSortierungNach->currentText(), "...");
}

INSTANTIATE_TEST_SUITE_P(Fixture, PlatzAnsichten, ::testing::ValuesIn(platzfälle),
                         [](const auto& info) { return std::string(info.param.name); });

// Views that only sort: the order, the caption; no row keeps a highlight, places stay.
struct Sortierfall {
    const char* name;
    int position;
    const char* beschriftung;
    const char* reihenfolge;
};

const Sortierfall sortierfälle[] = {
    {"Name", 16, "Name", "ABCDEFGHIJKLMNOPQR"},
    {"NameBib", 17, "Name-Startnummer", "ABCDEFGHIJKLMNOPQR"},
    {"CourseName", 18, "Strecke-Name", "ABCDEFPRGHIKLMNOQJ"},
    {"YearTime", 19, "Jahr-Zeit", "OMRNGQKBEACDPJFLHI"},
    {"GenderAgeName", 21, "Strecke(m/w)-AK-Name", "FACBDPERLGKQOHIMNJ"},
    {"CourseBib", 22, "Strecke-Startnummer", "ABCDEFPRGHIKLMNOQJ"},
    {"ClubName", 23, "Verein-Name", "ACFILOREHJMPBDGKNQ"},
    {"ClubBib", 24, "Verein-Startnummer", "ILOACFRHMEPJGKNQBD"},
    {"ClubTime", 25, "Verein-Zeit", "LICOARFHMEPJKGNBDQ"},
    {"Bike", 27, "Bike", "ABCDEFPRIHGKLMNOQJ"},
    {"Run", 28, "Run", "BACDEFPRGHIKLMNOQJ"},
    {"EndTime", 29, "Endzeit", "CABDEFPRGKHILMNOQJ"},
    {"Bib", 31, "Startnummer", "GHIKLMNOQABCDEFPRJ"},
    // Equal times by bib: Mohr (6) before Abel (201) and Bauer (202), Quast before Jung.
    {"Time", 32, "Zeit", "KGLIHNCOMABEDPRFQJ"},
    {"PrintMark", 33, "drucken", "GHIKLMNOQBCDEFPRAJ"},
    {"Error", 34, "Fehler", "QDGHIKLMNOABCEFPRJ"},
};

void PrintTo(const Sortierfall& fall, std::ostream* os) { *os << fall.name; }

class SortierAnsichten : public SortierteAnsichtenTest, public ::testing::WithParamInterface<Sortierfall> {};

TEST_P(SortierAnsichten, OrderCaptionNoHighlight) {
    const Sortierfall& fall = GetParam();
    wählen(fall.position);
    EXPECT_EQ(reihenfolge().toStdString(), fall.reihenfolge);
    EXPECT_EQ(G().SortiertNach, QString::fromUtf8(fall.beschriftung));
    EXPECT_EQ(f->Statusfeld(4), "sortiert nach " + QString::fromUtf8(fall.beschriftung) + "  ");
    EXPECT_EQ(f->LaufSortierungNach->currentText(), "...");
    for (int r = 1; r <= f->Grid1->Rows(); ++r) {
        EXPECT_EQ(f->Grid1->BackColor(r), FarbeKeine) << r;
        const bool jung = f->Grid1->Cell(r, "namevorname").startsWith("Jung");
        EXPECT_EQ(f->Grid1->Cell(r, "platz"), jung ? "7" : "") << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, SortierAnsichten, ::testing::ValuesIn(sortierfälle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(SortierteAnsichtenTest, PrintMarkViewsUnmarkNumberedRowsAndKeepTheMarkOfARowWithoutBib) {
    for (int position : {17, 24}) {
        SetUp();
        wählen(position);
        // Only Jung, who has no bib, is still marked; Abel's mark went with the view.
        QString erwartet(18, '.');
        erwartet[reihenfolge().indexOf('J')] = 'x';
        EXPECT_EQ(marken(), erwartet) << position;
    }
}

TEST_F(SortierteAnsichtenTest, DuplicateEntriesGiveIdenticalGrids) {
    const std::vector<std::vector<int>> gruppen = {{1, 8}, {2, 5, 9}, {3, 6}};
    for (const auto& gruppe : gruppen) {
        QString erstes;
        for (int position : gruppe) {
            SetUp();
            wählen(position);
            const QString ergebnis = alles() + G().SortiertNach;
            if (erstes.isEmpty())
                erstes = ergebnis;
            else
                EXPECT_EQ(ergebnis, erstes) << position;
        }
    }
}

TEST_F(SortierteAnsichtenTest, SeparatorKeepsOrderPlacesAndCaptionButRemovesHighlights) {
    ASSERT_EQ(FormZarvento::LaufSortierungNachEinträge().size(), 34);
    for (int position : {4, 7, 15, 26, 30}) {
        SetUp();
        ASSERT_EQ(FormZarvento::LaufSortierungNachEinträge().at(position - 1), QString(48, '-'));
        const QString vorher = plätze();
        wählen(position);
        EXPECT_EQ(reihenfolge(), "ABCDEFGHIJKLMNOPQR");
        QString ohneMarkierung = vorher;
        EXPECT_EQ(plätze(), ohneMarkierung.remove('*'));
        EXPECT_EQ(G().SortiertNach, "Zeit");
        EXPECT_EQ(f->Statusfeld(4), "sortiert nach Zeit  ");
        EXPECT_EQ(f->LaufSortierungNach->currentText(), "...");
    }
}

TEST_F(SortierteAnsichtenTest, EveryEntryOfTheListRunsAViewAndTheFrameIsRestored) {
    for (int position = 1; position <= 34; ++position) {
        const QString eintrag = FormZarvento::LaufSortierungNachEinträge().at(position - 1);
        EXPECT_EQ(SortierteAnsichtZu(eintrag) == nullptr, eintrag.startsWith("---")) << position;
        wählen(position);
        EXPECT_TRUE(f->Coolbar1->isEnabled());
        EXPECT_TRUE(f->Coolbar2->isEnabled());
        EXPECT_TRUE(f->sevFrame1->isEnabled());
        EXPECT_FALSE(f->BitteWartenSichtbar());
        EXPECT_EQ(f->Grid1->CurrentRow(), 1);
        EXPECT_FALSE(f->Grid1->UpdatesLocked());
    }
    EXPECT_EQ(SortierteAnsichten().size(), 25u);
}

TEST_F(SortierteAnsichtenTest, SelectionTextIsRedWhenTheFirstRowHoldsAQuestionMark) {
    wählen(34);  // "Fehler": Quast with "?Laufdaten" comes first
    EXPECT_EQ(f->Grid1->SelForeColor(), 255);
    wählen(31);  // "Startnummer": Graf, without remark
    EXPECT_EQ(f->Grid1->SelForeColor(), 0);
}

TEST_F(SortierteAnsichtenTest, ChoiceWhileAnotherOperationHoldsTheWindowIsNotRun) {
    f->Coolbar2->setEnabled(false);
    wählen(31);
    EXPECT_EQ(reihenfolge(), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(f->LaufSortierungNach->currentText(), "...");
    EXPECT_EQ(G().SortiertNach, "Zeit");
}

TEST_F(SortierteAnsichtenTest, UsersChoiceInTheListRunsTheView) {
    verbindeSortierteAnsichten(*f);
    f->LaufSortierungNach->setCurrentIndex(30);  // "Startnummer"
    emit f->LaufSortierungNach->activated(30);
    EXPECT_EQ(reihenfolge(), "GHIKLMNOQABCDEFPRJ");
    EXPECT_EQ(f->LaufSortierungNach->currentText(), "...");
    // The same entry a second time runs again and shows "..." again.
    f->LaufSortierungNach->setCurrentIndex(30);
    emit f->LaufSortierungNach->activated(30);
    EXPECT_EQ(f->LaufSortierungNach->currentText(), "...");
}

TEST_F(SortierteAnsichtenTest, EmptyGridRunsTheFrameOnly) {
    f->Grid1->ClearRows();
    wählen(8);
    EXPECT_EQ(f->Grid1->Rows(), 0);
    EXPECT_EQ(f->Statusfeld(4), "sortiert nach Strecke(m/w)-AK-Zeit  ");
}

// The gender view keeps the highlight of every gender winner whatever view came before: its
// caption is stored before the non-winners lose theirs, so the rule of the course view that
// ran before ("Strecke-Zeit") never applies. Eva, the fastest woman on 10 km, is 4th overall.
TEST_F(SortierteAnsichtenTest, GenderViewAfterTheCourseViewKeepsEveryGenderWinner) {
    wählen(9);
    const QString alleinGewählt = plätze();
    SetUp();
    wählen(10);
    wählen(9);
    EXPECT_EQ(plätze().toStdString(), alleinGewählt.toStdString());
    EXPECT_TRUE(plätze().contains("E /1/4*"));
    EXPECT_EQ(G().SortiertNach, "Strecke(m/w)-Zeit");
}

// Every placing view, chosen after any other view or twice in a row, leaves the same grid:
// its sorts break ties by bib and row, never by the order an earlier view left.
TEST_F(SortierteAnsichtenTest, AViewGivesTheSameGridWhateverViewCameBefore) {
    // Jung, without course, keeps whatever the views before him left in his place cells.
    const auto platzierte = [this] {
        QStringList zeilen = alles().split('\n');
        zeilen.removeIf([](const QString& z) { return z.contains("Jung, Jan"); });
        return zeilen.join('\n');
    };
    // The views that set or clear all three place columns (the end-time views keep the
    // columns they do not number).
    for (int position : {1, 3, 8, 9, 10, 11, 12, 20}) {
        SetUp();
        wählen(position);
        const QString erstes = platzierte();
        for (int vorher : {31, 16, 34, 9, 10, position}) {
            wählen(vorher);
            wählen(position);
            EXPECT_EQ(platzierte().toStdString(), erstes.toStdString()) << position << " after " << vorher;
        }
    }
}
