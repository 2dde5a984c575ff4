// Removing chosen data from every row, deleting the rows without bib, and the whole-column
// clearings: one small fixture, one table of what each entry leaves.
#include "Grid1Fixture.h"

#include "database/Ausdünnen.h"
#include "frame/FormZarventoCommandBar.h"

#include <QComboBox>

#include <QTimer>

using namespace grid1test;

namespace {

// Two rows with every cell set, red text and a highlight; one duathlon team row.
class Entfernen : public Grid1Fixture {
protected:
    // Three rows in which each cell holds "v" plus its column number. The check, printed and
    // walker cells hold "Wahr". The courses are "10/m", "Duathlon Team/Mix" and "10". Each row has
    // red text and a highlight, and the snapshot taken afterwards is what every case starts from.
    void SetUp() override {
        Grid1Fixture::SetUp();
        for (const char* strecke : {"10/m", "Duathlon Team/Mix", "10"}) {
            QStringList zellen;
            for (int c = 1; c <= LäuferSpaltenAnzahl; ++c)
                zellen << QStringLiteral("v%1").arg(c);
            zellen[Sp::checkdruck - 1] = zellen[Sp::gedruckt - 1] = zellen[Sp::walker - 1] = QStringLiteral("Wahr");
            zellen[Sp::strecke - 1] = QString::fromUtf8(strecke);
            const int r = f.Grid1->AddRow(zellen.join(QLatin1Char('\t')));
            f.Grid1->setForeColor(r, FarbeFehler);
            f.Grid1->setBackColor(r, FarbeHervorgehoben);
        }
        vorher = alle();
    }
    // Each row's text with its text and background colour appended after "|". One comparison thus
    // covers cells and colours, and splitting on "|" works because no fixture cell holds one.
    QStringList alle() const {
        QStringList z;
        for (int r = 1; r <= f.Grid1->Rows(); ++r)
            z << f.Grid1->RowText(r) + QStringLiteral("|%1|%2").arg(f.Grid1->ForeColor(r)).arg(f.Grid1->BackColor(r));
        return z;
    }
    // Chooses an entry the way the combo box does: sets its edit text, then runs its click
    // handler.
    void wählen(const QString& eintrag) {
        f.LaufDatenEntfernen->setEditText(eintrag);
        LaufDatenEntfernen_Click(f);
    }
    QStringList vorher;
};

// leer: columns expected empty afterwards; falsch: columns expected "Falsch". textSchwarz: the
// text colour becomes black instead of staying red. ohneHintergrund: the highlight is removed.
struct Fall {
    const char* eintrag;
    std::vector<int> leer;
    std::vector<int> falsch;
    bool textSchwarz;
    bool ohneHintergrund;
};

} // namespace

// Each entry is confirmed with Yes, and the question quotes it. Afterwards, status field 4 is
// reset to two spaces while the stored sort "Name" is kept. The box returns to "...", and the
// toolbar and frame are enabled again.
TEST_F(Entfernen, EachEntryOnEveryRow) {
    using namespace Sp;
    const Fall fälle[] = {
        {"AK, Platzierung", {ak, platz, platzmw, platztotal}, {}, false, false},
        {"Bike-Zeit", {bike_time, end_time, fehler}, {}, true, true},
        {"Endzeit", {end_time, fehler}, {}, true, true},
        {"Fehler", {fehler}, {}, true, false},
        {"Jahr", {jahr, ak}, {}, false, false},
        {"Lauf", {ak, platz, platzmw, platztotal, startnummer, strecke, zeit, fehler}, {gedruckt, checkdruck}, true, true},
        {"Markierung Hintergrund 1.Platz", {}, {}, false, true},
        {"Markierung für drucken", {}, {checkdruck}, false, false},
        {"Markierung schon gedruckt", {}, {gedruckt}, false, false},
        {"Name", {namevorname}, {}, false, false},
        {"ohne Startnummer", {}, {}, false, false},
        {"Platz", {platz, platzmw, platztotal, fehler}, {}, true, true},
        {"Run-Zeit", {run_time, end_time, fehler}, {}, true, true},
        {"Startnummer", {startnummer}, {}, false, false},
        {"Strecke", {strecke}, {}, false, false},
        {"Verein", {vereinort}, {}, false, false},
        {"Zeit", {zeit, run_time, bike_time, end_time, fehler}, {}, true, true},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.eintrag);
        // Every case starts from the fixture.
        f.Grid1->ClearRows();
        // Rebuilds the rows from the snapshot: part 0 is the row text, parts 1 and 2 the colours.
        for (const QString& z : vorher) {
            const QStringList teile = z.split(QLatin1Char('|'));
            const int r = f.Grid1->AddRow(teile[0]);
            f.Grid1->setForeColor(r, teile[1].toInt());
            f.Grid1->setBackColor(r, teile[2].toInt());
        }
        f.setStatusfeld(4, QStringLiteral("sortiert nach Name  "));
        G().SortiertNach = QStringLiteral("Name");
        dialoge->expectMsgBox(MsgAnswer::Yes);
        wählen(QString::fromUtf8(fall.eintrag));
        EXPECT_EQ(dialoge->lastCall().prompt,
                  QStringLiteral("Spalte(n) \"") + QString::fromUtf8(fall.eintrag) + QStringLiteral("\" löschen! Wirklich?   "));
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= LäuferSpaltenAnzahl; ++c) {
                // Columns are numbered from 1, so column c is cell c-1 of the snapshot's TAB-split
                // row text.
                QString erwartet = vorher[r - 1].section(QLatin1Char('|'), 0, 0).split(QLatin1Char('\t'))[c - 1];
                if (std::find(fall.leer.begin(), fall.leer.end(), c) != fall.leer.end())
                    erwartet.clear();
                if (std::find(fall.falsch.begin(), fall.falsch.end(), c) != fall.falsch.end())
                    erwartet = QStringLiteral("Falsch");
                EXPECT_EQ(zelle(r, c), erwartet) << "row " << r << " column " << c;
            }
            EXPECT_EQ(f.Grid1->ForeColor(r), fall.textSchwarz ? FarbeSchwarz : FarbeFehler);
            EXPECT_EQ(f.Grid1->BackColor(r), fall.ohneHintergrund ? FarbeKeine : FarbeHervorgehoben);
        }
        EXPECT_EQ(f.Statusfeld(4), QStringLiteral("  "));
        EXPECT_EQ(G().SortiertNach, QStringLiteral("Name"));
        EXPECT_EQ(f.LaufDatenEntfernen->currentText(), QStringLiteral("..."));
        EXPECT_TRUE(f.Coolbar1->isEnabled());
        EXPECT_TRUE(f.sevFrame1->isEnabled());
    }
}

TEST_F(Entfernen, OnlyTheGenderOfTheCourseStays) {
    dialoge->expectMsgBox(MsgAnswer::Yes);
    // Only the part from "/" onward stays: "10/m" keeps "/m", and its course-number cell becomes
    // "000". A course without "/" ("10") is emptied along with its course-number cell.
    wählen(QStringLiteral("nur Strecke, m/w bleibt"));
    EXPECT_EQ(zelle(1, Sp::strecke), QStringLiteral("/m"));
    EXPECT_EQ(zelle(1, Sp::nurstrecke), QStringLiteral("000"));
    EXPECT_EQ(zelle(2, Sp::strecke), QStringLiteral("/Mix"));
    EXPECT_EQ(zelle(3, Sp::strecke), QString());
    EXPECT_EQ(zelle(3, Sp::nurstrecke), QString());
}

TEST_F(Entfernen, RunDataShowsItsProgress) {
    dialoge->expectMsgBox(MsgAnswer::Yes);
    wählen(QStringLiteral("Lauf"));
    EXPECT_EQ(f.Statusfeld(3), QStringLiteral("Laufdaten: 100% gelöscht  "));
}

// After No, every cell and colour is kept and the box keeps showing "Name". "..." is handled
// without any question, so no answer is scripted for it.
TEST_F(Entfernen, NoOrThreeDotsChangeNothing) {
    dialoge->expectMsgBox(MsgAnswer::No);
    wählen(QStringLiteral("Name"));
    EXPECT_EQ(alle(), vorher);
    EXPECT_EQ(f.LaufDatenEntfernen->currentText(), QStringLiteral("Name"));
    wählen(QStringLiteral("..."));  // asks nothing
    EXPECT_EQ(alle(), vorher);
}

TEST_F(Entfernen, RowsWithoutBibGoAloneEvenWithAnEarlierSelection) {
    f.Grid1->ClearRows();
    zeile({{"startnummer", "5"}, {"namevorname", "A"}});
    zeile({{"namevorname", "B"}});
    zeile({{"startnummer", "2"}, {"namevorname", "C"}});
    zeile({{"namevorname", "D"}});
    zeile({{"startnummer", "9"}, {"namevorname", "E"}});
    // The user had rows with bibs selected before choosing the entry.
    f.Grid1->setSelection({1, 3});
    // Two answers: the first for the entry's question, the second for the deletion prompt that
    // counts the rows.
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::Yes);
    wählen(QStringLiteral("Zeile ohne Startnummer"));
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Achtung!\nEs sind 2 Datensätze selektiert.\n\nAlle selektierten Datenzeilen löschen?   "));
    ASSERT_EQ(f.Grid1->Rows(), 3);
    // What is left is sorted by bib: 2, 5, 9.
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("C"));  // sorted by bib
    EXPECT_EQ(zelle(2, Sp::namevorname), QStringLiteral("A"));
    EXPECT_EQ(zelle(3, Sp::namevorname), QStringLiteral("E"));

    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    wählen(QStringLiteral("Zeile ohne Startnummer"));
    // A second run finds no rows without a bib and reports that with an OK box.
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Daten ohne Startnummer nicht vorgefunden!   "));
    EXPECT_EQ(f.Grid1->Rows(), 3);
}

TEST_F(Entfernen, DeletingTheRowsWithoutBibAsksAllAndSaysWhenThereAreNone) {
    f.Grid1->ClearRows();
    zeile({{"startnummer", "5"}, {"namevorname", "A"}});
    zeile({{"namevorname", "B"}});
    zeile({{"startnummer", "2"}, {"namevorname", "C"}});
    zeile({{"namevorname", "D"}});
    f.Grid1->setBackColor(3, FarbeHervorgehoben);
    f.setStatusfeld(4, QStringLiteral("sortiert nach Name"));

    dialoge->expectMsgBox(MsgAnswer::No);
    DatenOhneStartnummerLöschen(f);
    EXPECT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Statusfeld(4), QStringLiteral("sortiert nach Name"));

    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::Yes);
    DatenOhneStartnummerLöschen(f);
    // calls() keeps the first run's question at index 0, so index 1 is this run's first question.
    EXPECT_EQ(dialoge->calls()[1].prompt, QStringLiteral("Alles löschen?"));
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Achtung!\nEs sind 2 Datensätze selektiert.\n\nAlle selektierten Datenzeilen löschen?   "));
    ASSERT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("C"));
    EXPECT_EQ(zelle(2, Sp::namevorname), QStringLiteral("A"));
    // C held the highlight as row 3 before the deletion. It is now row 1 and has lost it.
    EXPECT_EQ(f.Grid1->BackColor(1), FarbeKeine);
    EXPECT_EQ(f.Statusfeld(4), QString());
    EXPECT_EQ(f.Grid1->CurrentRow(), 1);
    EXPECT_TRUE(f.sevFrame1->isEnabled());

    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    DatenOhneStartnummerLöschen(f);
    // Called directly, the none-found message is worded differently from the one for the menu
    // entry.
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Keine Daten ohne Startnummer vorgefunden!"));
    EXPECT_EQ(f.Grid1->Rows(), 2);
}

// Each clearing runs first with No, which must leave everything, then with Yes. Text colours and
// the walker cell always stay. Only the Laufdaten clearing removes the highlight, and it resets
// the check cell but not the printed cell.
TEST_F(Entfernen, WholeColumnClearings) {
    struct Spaltenfall {
        void (*prozedur)(FormZarvento&);
        const char* frage;
        std::vector<int> leer;
        std::vector<int> falsch;
        bool ohneHintergrund;
        bool warteRahmen;  // only the two longer clearings show "Bitte Warten!"
    };
    using namespace Sp;
    const Spaltenfall fälle[] = {
        {AKundJahrLöschen, "Alle AK und Geburtsjahre löschen?", {jahr, ak}, {}, false, false},
        {LaufdatenLöschen, "Alle Laufdaten (Platz, Startnummer, AK, Strecke und Zeit) löschen?",
         {ak, platz, platzmw, platztotal, startnummer, strecke, zeit, fehler}, {checkdruck}, true, true},
        {NamenLöschen, "Alle Namen löschen?", {namevorname}, {}, false, false},
        {GedrucktZurücksetzen, "Alles löschen?", {}, {gedruckt}, false, true},
        {VereinOrtLöschen, "Alle Vereins- und Ortsangaben löschen?", {vereinort}, {}, false, false},
        {StartnummernLöschen, "Alle Startnummern löschen?", {startnummer}, {}, false, false},
        {StreckenLöschen, "Alle Strecken löschen?", {strecke}, {}, false, false},
        {ZeitenLöschen, "Alle Zeiten löschen?", {zeit}, {}, false, false},
    };
    for (const Spaltenfall& fall : fälle) {
        SCOPED_TRACE(fall.frage);
        dialoge->expectMsgBox(MsgAnswer::No);
        fall.prozedur(f);
        EXPECT_EQ(alle(), vorher);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        // Whatever runs the event loop while the clearing works sees whether the frame shows.
        bool rahmenGesehen = false;
        // The zero-delay timer fires only if the clearing runs the event loop. Otherwise it fires
        // during the processEvents below, after the check, and rahmenGesehen stays false.
        QTimer::singleShot(0, &f, [&] { rahmenGesehen = !f.xpFrameBitteWarten->isHidden(); });
        fall.prozedur(f);
        EXPECT_EQ(dialoge->lastCall().prompt, QString::fromUtf8(fall.frage));
        EXPECT_EQ(rahmenGesehen, fall.warteRahmen);
        QApplication::processEvents();
        // Once events are processed, the wait frame is hidden again in every case.
        EXPECT_TRUE(f.xpFrameBitteWarten->isHidden());
        for (int r = 1; r <= 3; ++r) {
            for (int c : fall.leer) EXPECT_EQ(zelle(r, c), QString());
            for (int c : fall.falsch) EXPECT_EQ(zelle(r, c), QStringLiteral("Falsch"));
            EXPECT_EQ(f.Grid1->ForeColor(r), FarbeFehler);  // text colours stay, even red ones
            EXPECT_EQ(f.Grid1->BackColor(r), fall.ohneHintergrund ? FarbeKeine : FarbeHervorgehoben);
            EXPECT_EQ(zelle(r, Sp::walker), QStringLiteral("Wahr"));
        }
        EXPECT_TRUE(f.sevFrame1->isEnabled());
        // Back to the fixture.
        f.Grid1->ClearRows();
        for (const QString& z : vorher) {
            const QStringList teile = z.split(QLatin1Char('|'));
            const int r = f.Grid1->AddRow(teile[0]);
            f.Grid1->setForeColor(r, teile[1].toInt());
            f.Grid1->setBackColor(r, teile[2].toInt());
        }
    }
}

// The course keeps only its part from "/" onward, or becomes empty without a "/". Entries are
// looked up by exact text, so "..." and a lowercase "zeit" find no removal kind.
TEST(Entfernungsarten, CourseGenderRule) {
    EXPECT_EQ(NurGeschlechtDerStrecke(QStringLiteral("10/m")).strecke, QStringLiteral("/m"));
    EXPECT_EQ(NurGeschlechtDerStrecke(QStringLiteral("Duathlon Team/Mix")).strecke, QStringLiteral("/Mix"));
    EXPECT_EQ(NurGeschlechtDerStrecke(QStringLiteral("10")).strecke, QString());
    EXPECT_EQ(EntfernungsartFür(QStringLiteral("...")), nullptr);
    EXPECT_EQ(EntfernungsartFür(QStringLiteral("zeit")), nullptr);  // exact
}
