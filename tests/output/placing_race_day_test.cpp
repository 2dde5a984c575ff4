// Placing as a results team meets it on race day: a database read from its file, late runners
// typed into the new-row line of the runner grid, the views chosen from the list
// "Sortierung manuell:", and the results lists "nur Platz 1-3" and "nur Walker" written with the
// program's own placing.
#include "AusgabeFixture.h"

#include "database/Grid1Ereignisse.h"
#include "database/DatenbankEinlesen.h"
#include "output/ErgebnislisteBefehle.h"
#include "output/Platzierung.h"
#include "output/RtfText.h"
#include "output/SortierteAnsichten.h"
#include "platform/grid/DataGridView.h"
#include "platform/grid/GridDelegates.h"
#include "race/GlobaleAK.h"

#include <QComboBox>
#include <QListWidget>

#include <map>
#include <stdexcept>

using namespace ausgabetest;

namespace {

// One runner of the database file.
struct Läufer {
    const char* bib;
    const char* strecke;
    const char* name;
    const char* jahr;
    const char* zeit;
};

class Rennbetrieb : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        GlobaleAKSpaltenAnlegen(f);
        GlobaleAKTabelleAufbauen(f);
        G().Bezugsjahr = 2031;
        const char* läufe[][3] = {{"10km", "1", "199"}, {"5km", "200", "399"}};
        for (size_t k = 1; k <= 4; ++k) {
            const bool belegt = k <= 2;
            f.txtHauptlauf[k]->setText(belegt ? QString::fromLatin1(läufe[k - 1][0]) : QString());
            f.txtHauptlaufStrecke[k]->setText(f.txtHauptlauf[k]->text());
            f.txtHauptlaufFestVonStartnummer[k]->setText(belegt ? QString::fromLatin1(läufe[k - 1][1]) : QString());
            f.txtHauptlaufBisStartnummer[k]->setText(belegt ? QString::fromLatin1(läufe[k - 1][2]) : QString());
        }
        f.CheckPrüfungAK->setChecked(true);
        f.CheckPrüfungMWzuordnen->setChecked(true);
        f.CheckAutomSpeichernDatenbank->setChecked(false);
        f.CheckAddNewSpeichern->setChecked(false);
        f.CheckUpdateSpeichern->setChecked(false);
        verbindeGrid1Handler(f);
        verbindeSortierteAnsichten(f);
    }

    // Writes the runners as a database file and reads it as the open command does.
    void einlesen(std::initializer_list<Läufer> läufer) {
        QByteArray bytes;
        for (const Läufer& l : läufer) {
            QStringList zellen(LäuferSpaltenAnzahl);
            zellen[Sp::checkdruck - 1] = QStringLiteral("Falsch");
            zellen[Sp::startnummer - 1] = QString::fromUtf8(l.bib);
            zellen[Sp::strecke - 1] = QString::fromUtf8(l.strecke);
            zellen[Sp::namevorname - 1] = QString::fromUtf8(l.name);
            zellen[Sp::jahr - 1] = QString::fromUtf8(l.jahr);
            zellen[Sp::vereinort - 1] = QStringLiteral("LG Nord");
            zellen[Sp::zeit - 1] = QString::fromUtf8(l.zeit);
            zellen[Sp::gedruckt - 1] = QStringLiteral("Falsch");
            zellen[Sp::walker - 1] = QStringLiteral("Falsch");
            bytes += zellen.join(u'\t').toLatin1() + "\r\n";
        }
        schreiben(QStringLiteral("lauf.txt"), bytes);
        G().GewählteDatei = pfad(QStringLiteral("lauf.txt"));
        ASSERT_TRUE(DatenbankEinlesen(f));
    }

    // Types a late runner into the new-row line and takes the line over, as Enter does.
    void eintippen(const Läufer& l) {
        DataGrid& g = *f.Grid1;
        g.BeginNewRow(QStringLiteral("strecke"));
        auto* strecke = dynamic_cast<DropDownCombo*>(f.Grid1View->newRowEditor(Sp::strecke));
        ASSERT_NE(strecke, nullptr);
        strecke->setText(QString::fromUtf8(l.strecke));
        const std::pair<int, const char*> felder[] = {
            {Sp::startnummer, l.bib}, {Sp::namevorname, l.name}, {Sp::jahr, l.jahr}, {Sp::zeit, l.zeit}};
        for (const auto& [spalte, text] : felder) {
            auto* feld = qobject_cast<QLineEdit*>(f.Grid1View->newRowEditor(spalte));
            ASSERT_NE(feld, nullptr) << spalte;
            feld->setText(QString::fromUtf8(text));
        }
        const int vorher = g.Rows();
        ASSERT_EQ(f.Grid1View->commitNewRow(), 0);
        ASSERT_EQ(g.Rows(), vorher + 1);
    }

    // Chooses an entry of "Sortierung manuell:" as the user does.
    void wählen(const char* eintrag) {
        const int i = f.LaufSortierungNach->findText(QString::fromUtf8(eintrag));
        ASSERT_GE(i, 0) << eintrag;
        f.LaufSortierungNach->setCurrentIndex(i);
        emit f.LaufSortierungNach->activated(i);
        ASSERT_EQ(f.LaufSortierungNach->currentText(), "...");
    }

    int zeileVon(const char* name) const {
        for (int r = 1; r <= f.Grid1->Rows(); ++r)
            if (f.Grid1->Cell(r, Sp::namevorname) == QString::fromUtf8(name))
                return r;
        ADD_FAILURE() << "nicht im Grid: " << name;
        return 0;
    }
    // "platz/platzmw/platztotal", "*" when highlighted.
    QString platzText(const char* name) const {
        const int r = zeileVon(name);
        const DataGrid& g = *f.Grid1;
        return g.Cell(r, Sp::platz) + '/' + g.Cell(r, Sp::platzmw) + '/' + g.Cell(r, Sp::platztotal) +
               (g.BackColor(r) == FarbeHervorgehoben ? "*" : "");
    }
    std::string plätze(const char* name) const { return platzText(name).toStdString(); }
    // The names in grid order, by surname.
    std::string reihenfolge() const {
        QStringList namen;
        for (int r = 1; r <= f.Grid1->Rows(); ++r)
            namen << f.Grid1->Cell(r, Sp::namevorname).section(',', 0, 0);
        return namen.join(' ').toStdString();
    }

    // The list written last: the names of its rows in their order, "(Walker)" removed as the
    // walker list writes them.
    QStringList listenNamen() const {
        const QString text = liesText(ErgebnislistePfad());
        std::map<qsizetype, QString> gefunden;
        for (int r = 1; r <= f.Grid1->Rows(); ++r) {
            const QString name = f.Grid1->Cell(r, Sp::namevorname);
            for (const QString& n : {name, QString(name).remove(QStringLiteral("(Walker)"))}) {
                const qsizetype i = text.indexOf(QStringLiteral("\\langnp2057  ") + RtfMaskiert(n) + QStringLiteral(" }"));
                if (i >= 0)
                    gefunden[i] = n.trimmed();
            }
        }
        QStringList namen;
        for (const auto& [pos, n] : gefunden)
            namen << n;
        return namen;
    }
    void listeSchreiben(int art) {
        f.OptErgebnisliste[size_t(art)]->setChecked(true);
        ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    }
};

// Runners read from the file; on 10 km a winner at 0:40 and a slower walker at 0:50.
const std::initializer_list<Läufer> zehnKilometer = {
    {"1", "10/m", "Sieger, Sam", "1980", "0:40:00"},
    {"2", "10/m", "Zweiter, Zeno", "1981", "0:43:00"},
    {"3", "10/m", "Langsam, Lutz (Walker)", "1950", "0:50:00"},
};
// Typed in after the read: a late runner at 0:41 and a late walker at 0:45.
const Läufer späterLäufer = {"4", "10/m", "Spaet, Paul", "1982", "0:41:00"};
const Läufer späterWalker = {"5", "10/m", "Spaet, Walter (Walker)", "1955", "0:45:00"};

// Typed-in rows are runners and walkers like read ones: one block each, placed by time.
TEST_F(Rennbetrieb, TypedInRowsArePlacedBesideReadRowsInEveryWalkerView) {
    for (const char* eintrag : {"Platz Walker", "Platz Walker (second entry)"}) {
        einlesen(zehnKilometer);
        eintippen(späterLäufer);
        eintippen(späterWalker);
        EXPECT_EQ(f.Grid1->Cell(zeileVon("Spaet, Paul"), Sp::walker), "Falsch");
        EXPECT_EQ(f.Grid1->Cell(zeileVon("Spaet, Walter (Walker)"), Sp::walker), "Wahr");
        if (QString::fromUtf8(eintrag).contains("second")) {
            // The list holds "Platz Walker" twice, at the end of each of its first two blocks.
            const int zweiter = f.LaufSortierungNach->findText("Platz Walker", Qt::MatchExactly) + 3;
            ASSERT_EQ(f.LaufSortierungNach->itemText(zweiter), "Platz Walker");
            f.LaufSortierungNach->setCurrentIndex(zweiter);
            emit f.LaufSortierungNach->activated(zweiter);
        } else {
            wählen(eintrag);
        }
        EXPECT_EQ(reihenfolge(), "Sieger Spaet Zweiter Spaet Langsam") << eintrag;
        EXPECT_EQ(plätze("Sieger, Sam"), "/1/1*") << eintrag;
        EXPECT_EQ(plätze("Spaet, Paul"), "/2/2") << eintrag;
        EXPECT_EQ(plätze("Zweiter, Zeno"), "/3/3") << eintrag;
        EXPECT_EQ(plätze("Spaet, Walter (Walker)"), "/1/1*") << eintrag;
        EXPECT_EQ(plätze("Langsam, Lutz (Walker)"), "/2/2") << eintrag;
    }
}

TEST_F(Rennbetrieb, TypedInWalkerIsPlacedInTheWalkerList) {
    einlesen(zehnKilometer);
    eintippen(späterLäufer);
    eintippen(späterWalker);
    listeSchreiben(8);
    EXPECT_EQ(listenNamen(), (QStringList{"Spaet, Walter", "Langsam, Lutz"}));
    EXPECT_EQ(plätze("Spaet, Walter (Walker)"), "/1/1*");
    EXPECT_EQ(plätze("Langsam, Lutz (Walker)"), "/2/2");
    EXPECT_EQ(G().SortiertNach, "Walker");
}

// Twenty runners on two courses with distinct times, two of them walkers, and one row whose
// course has no distance. Each place is worked out from the times alone: one more than the
// number of faster runners of the same course, course and gender, or course, gender and class.
class OhneStrecke : public Rennbetrieb, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Rennbetrieb::SetUp();
        einlesen({
            {"1", "10/m", "Adler, Anton", "1985", "0:41:00"},   {"2", "10/m", "Bach, Bernd", "1984", "0:39:30"},
            {"3", "10/m", "Cordes, Carl", "1970", "0:44:10"},   {"4", "10/m", "Dietz, Dirk", "1969", "0:47:00"},
            {"5", "10/m", "Eck, Emil", "1990", "0:38:00"},      {"6", "10/w", "Frey, Frida", "1985", "0:46:00"},
            {"7", "10/w", "Gross, Gabi", "1986", "0:43:30"},    {"8", "10/w", "Hein, Hanna", "1971", "0:52:00"},
            {"9", "10/w", "Iske, Ina", "1972", "0:49:00"},      {"10", "10/w", "Jahn, Jule", "1990", "0:45:10"},
            {"200", "5/m", "Kern, Karl", "1960", "0:22:00"},    {"201", "5/m", "Lang, Lars", "1961", "0:21:10"},
            {"202", "5/m", "Mohr, Max", "2000", "0:19:00"},     {"203", "5/m", "Nagel, Nils", "2001", "0:20:30"},
            {"204", "5/m", "Ott, Otto (Walker)", "1950", "0:35:00"}, {"205", "5/w", "Pohl, Paula", "1960", "0:24:00"},
            {"206", "5/w", "Quast, Quinn", "1961", "0:23:20"},  {"207", "5/w", "Roth, Rita", "2000", "0:26:00"},
            {"208", "5/w", "Sauer, Sina", "2001", "0:25:15"},   {"209", "5/w", "Tamm, Tina (Walker)", "1951", "0:36:00"},
            // Faster than everyone, but without a distance: placed nowhere.
            {"99", GetParam(), "Ohne, Olga (Walker)", "1980", "0:18:00"},
        });
        for (int k = 1; k <= 2; ++k)
            for (int i = 0; i < f.Hauptlauf[size_t(k)]->count(); ++i)
                f.Hauptlauf[size_t(k)]->item(i)->setCheckState(Qt::Checked);
    }
    bool ohne(int r) const { return f.Grid1->Cell(r, Sp::namevorname).startsWith("Ohne"); }
    double sekunden(int r) const { return f.Grid1->Cell(r, Sp::zeit).remove(':').toDouble(); }
    // The places of row r as worked out from the times of the placed rows.
    QString erwartet(int r, bool mitAK) const {
        const DataGrid& g = *f.Grid1;
        int total = 1, mw = 1, ak = 1;
        for (int o = 1; o <= g.Rows(); ++o) {
            if (ohne(o) || sekunden(o) >= sekunden(r))
                continue;
            const bool strecke = g.Cell(o, Sp::nurstrecke) == g.Cell(r, Sp::nurstrecke);
            const bool geschlecht = strecke && g.Cell(o, Sp::strecke) == g.Cell(r, Sp::strecke);
            total += strecke;
            mw += geschlecht;
            ak += geschlecht && g.Cell(o, Sp::ak) == g.Cell(r, Sp::ak);
        }
        return (mitAK ? QString::number(ak) : QString()) + '/' + QString::number(mw) + '/' + QString::number(total);
    }
};

TEST_P(OhneStrecke, EveryOtherRunnerGetsAllPlacesInTheViews) {
    const DataGrid& g = *f.Grid1;
    for (const char* eintrag : {"Platz Strecke(m/w)/AK/Zeit", "Platz Strecke(m/w)/Zeit", "Platz Gesamtsieger",
                                "Strecke(m/w)/Startnummer"}) {
        // The old places of the row without distance stay as they were.
        f.Grid1->setCell(zeileVon("Ohne, Olga (Walker)"), Sp::platzmw, "9");
        wählen(eintrag);
        const bool mitAK = QString::fromUtf8(eintrag).contains("AK") || QString::fromUtf8(eintrag).contains("Startnummer");
        for (int r = 1; r <= g.Rows(); ++r) {
            QString ist = g.Cell(r, Sp::platz) + '/' + g.Cell(r, Sp::platzmw) + '/' + g.Cell(r, Sp::platztotal);
            if (ohne(r)) {
                EXPECT_EQ(g.Cell(r, Sp::platzmw), mitAK ? "9" : "") << eintrag;
                continue;
            }
            EXPECT_EQ(ist, erwartet(r, mitAK)) << eintrag << ' ' << g.Cell(r, Sp::namevorname).toStdString();
        }
        // Sorted after every runner it places.
        if (QString::fromUtf8(eintrag).startsWith("Platz")) {
            EXPECT_TRUE(ohne(g.Rows())) << eintrag << ": " << reihenfolge();
        }
    }
    // The course view numbers overall places only.
    wählen("Platz Strecke/Zeit");
    for (int r = 1; r <= g.Rows(); ++r) {
        if (!ohne(r))
            EXPECT_EQ("//" + g.Cell(r, Sp::platztotal), "//" + erwartet(r, false).section('/', 2));
    }
}

TEST_P(OhneStrecke, PlacesOneToThreeListHasTheFirstThreeOfEveryClass) {
    listeSchreiben(5);
    // Main race 1 is 10 km, race 2 is 5 km; every class of their lists is ticked.
    const auto angeboten = [this](const QString& nurstrecke, const QString& ak) {
        const size_t k = nurstrecke == "10" ? 1 : 2;
        return !f.Hauptlauf[k]->findItems(ak, Qt::MatchExactly).isEmpty();
    };
    QStringList erwartetNamen;
    const DataGrid& g = *f.Grid1;
    for (int r = 1; r <= g.Rows(); ++r)
        if (!ohne(r) && erwartet(r, true).section('/', 0, 0).toInt() <= 3 &&
            angeboten(g.Cell(r, Sp::nurstrecke), g.Cell(r, Sp::ak)))
            erwartetNamen << g.Cell(r, Sp::namevorname);
    ASSERT_GE(erwartetNamen.size(), 10);
    QStringList namen = listenNamen();
    namen.sort();
    erwartetNamen.sort();
    EXPECT_EQ(namen, erwartetNamen);
}

TEST_P(OhneStrecke, WalkerListPlacesEveryWalkerWithACourse) {
    listeSchreiben(8);
    EXPECT_EQ(plätze("Ott, Otto (Walker)"), "/1/1*");
    EXPECT_EQ(plätze("Tamm, Tina (Walker)"), "/1/2*");
    EXPECT_EQ(platzText("Adler, Anton").section('/', 1).toStdString(), "3/3");
    EXPECT_TRUE(listenNamen().contains("Ott, Otto"));
    EXPECT_TRUE(listenNamen().contains("Tamm, Tina"));
}

INSTANTIATE_TEST_SUITE_P(Kurse, OhneStrecke, ::testing::Values("/w", "5-M"),
                         [](const auto& info) { return std::string(info.param[0] == '/' ? "OnlyGender" : "DuathlonValue"); });

// Two men of 5 km with the same time, the one with the lower bib in the older class: whichever
// view came before, and however often the view is chosen, the lower bib is ahead in both the
// overall and the gender places.
TEST_F(Rennbetrieb, TiedRunnersKeepTheirPlacesWhenAViewIsChosenAgain) {
    einlesen({
        {"200", "5/m", "Alt, Albert", "1970", "0:20:00"},
        {"201", "5/m", "Berg, Ben", "1975", "0:22:00"},
        {"202", "5/w", "Christ, Clara", "1990", "0:21:00"},
        {"203", "5/m", "Dorn, Dieter", "1972", "0:25:00"},
        {"210", "5/m", "Gleich, Georg", "1980", "0:30:00"},  // M50
        {"211", "5/m", "Gleich, Gustav", "2000", "0:30:00"}, // M30: first by class
    });
    for (int wahl = 1; wahl <= 3; ++wahl) {
        for (const char* eintrag : {"Platz Strecke(m/w)/Zeit", "Platz Strecke(m/w)/AK/Zeit"}) {
            wählen(eintrag);
            EXPECT_EQ(platzText("Gleich, Georg").section('/', 1, 2).remove('*').toStdString(), "4/5") << eintrag << ' ' << wahl;
            EXPECT_EQ(platzText("Gleich, Gustav").section('/', 1, 2).remove('*').toStdString(), "5/6") << eintrag << ' ' << wahl;
        }
        wählen("Name,Vorname");
    }
}

// A step of a view that fails is skipped: the steps after it run, and the view ends with its
// caption as usual.
TEST_F(Rennbetrieb, AFailingStepIsSkippedAndTheNextStepRuns) {
    einlesen(zehnKilometer);
    Platzierung().Nummerieren = [](FormZarvento& fenster, PlatzArt art, bool walkerGetrennt) {
        if (art == PlatzArt::MW)
            throw std::runtime_error("Schritt misslungen");
        PlätzeBerechnen(fenster, art, walkerGetrennt);
    };
    wählen("Platz Strecke(m/w)/AK/Zeit");
    // Overall places and the age-class places after the failing gender step are there.
    for (const char* name : {"Sieger, Sam", "Zweiter, Zeno", "Langsam, Lutz (Walker)"}) {
        const int r = zeileVon(name);
        EXPECT_FALSE(f.Grid1->Cell(r, Sp::platz).isEmpty()) << name;
        EXPECT_EQ(f.Grid1->Cell(r, Sp::platzmw), "") << name;
    }
    EXPECT_EQ(platzText("Sieger, Sam").section('/', 2).toStdString(), "1*");
    EXPECT_EQ(platzText("Zweiter, Zeno").section('/', 2).remove('*').toStdString(), "2");
    EXPECT_EQ(platzText("Langsam, Lutz (Walker)").section('/', 2).remove('*').toStdString(), "3");
    EXPECT_EQ(G().SortiertNach, "Strecke(m/w)-AK-Zeit");
    EXPECT_EQ(f.Statusfeld(4), "sortiert nach Strecke(m/w)-AK-Zeit  ");
    EXPECT_TRUE(f.Coolbar1->isEnabled());
    EXPECT_TRUE(f.sevFrame1->isEnabled());
    EXPECT_FALSE(f.Grid1->UpdatesLocked());
}

}  // namespace
