// The results list: golden files of every kind from one fixture, the rows each kind writes, the
// head's placeholders, the file and what happens to it.
#include "frame/Pfade.h"
#include "AusgabeFixture.h"

#include "output/Ergebnisliste.h"
#include "output/ErgebnislisteBefehle.h"
#include "output/RtfText.h"

#include <QListWidget>
#include <QMap>

#include <QPushButton>

using namespace ausgabetest;

namespace {

// Each test starts from the fixture's runners, with the placing services swapped for recorders, so
// a test sees which placing steps a list kind asks for and in what order, while the cells keep
// their values.
class Ergebnisliste : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        läuferAnlegen();
        // The placing belongs to the sorted views; here it leaves the cells as they stand and
        // only counts its calls.
        auto zählen = [this](const char* name) {
            return [this, name](FormZarvento&) { aufrufe << QString::fromUtf8(name); };
        };
        Platzierungsdienste& p = Platzierung();
        // Records the entry it is given, for example "Platz Walker" when the walker kind places
        // its view.
        p.AnsichtPlatzieren = [this](FormZarvento&, const QString& eintrag) { aufrufe << eintrag; };
        p.cmdDruckmarkierung_Click = zählen("Druckmarkierung");
        p.cmdPlatzEinBisDrei_Click = zählen("PlatzEinBisDrei");
    }
    // Reads the file back from ErgebnislistePfad, so it always shows the last list written,
    // whichever test step wrote it.
    QString liste() const { return liesText(ErgebnislistePfad()); }
    // Ticks the option button of list kind k; only the ticked kind is read when the list is made.
    void art(int k) { f.OptErgebnisliste[size_t(k)]->setChecked(true); }
    // The fixture's names found in the list's name cells, in the order they stand there.
    QStringList namen() const {
        const QString text = liste();
        QMap<qsizetype, QString> gefunden;
        for (int r = 1; r <= f.Grid1->Rows(); ++r) {
            QString name = f.Grid1->Cell(r, Sp::namevorname);
            for (const QString& n : {name, QString(name).remove(QStringLiteral("(Walker)"))}) {
                const qsizetype i = text.indexOf(QStringLiteral("\\langnp2057  ") + RtfMaskiert(n) + QStringLiteral(" }"));
                if (i >= 0)
                    gefunden.insert(i, n);
            }
        }
        return gefunden.values();
    }
    // Calls to the recording placing services, in the order they came.
    QStringList aufrufe;
};

// One list kind: the suffix of the test name, the index of its option button, its golden file, and
// how many "\row }" table rows the list must hold.
struct Artfall {
    const char* name;
    int art;
    const char* golden;
    int zeilen;
};

// Runs the same checks once for each Artfall given below.
class ErgebnislisteArten : public Ergebnisliste, public ::testing::WithParamInterface<Artfall> {};

// Besides matching the golden bytes, the list must be handed to the configured word processor,
// with the path as the only argument, and must not be queued for printing. Both toolbars must be
// enabled again once the list is made.
TEST_P(ErgebnislisteArten, MatchesItsGoldenFile) {
    const Artfall& fall = GetParam();
    art(fall.art);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    goldenVergleichen(dateiBytes(ErgebnislistePfad()), QString::fromUtf8(fall.golden));
    EXPECT_EQ(liste().count(QStringLiteral("\\row }")), fall.zeilen);
    // Opened for editing in the configured word processor, the file as one argument.
    ASSERT_EQ(aufzeichnendeShell.gestartet.size(), 1);
    EXPECT_EQ(aufzeichnendeShell.gestartet[0].programm, QStringLiteral("/usr/bin/textverarbeitung"));
    EXPECT_EQ(aufzeichnendeShell.gestartet[0].argumente, QStringList{ErgebnislistePfad()});
    EXPECT_TRUE(druck.aufträge.empty());
    EXPECT_TRUE(f.Coolbar1->isEnabled());
    EXPECT_TRUE(f.sevFrame1->isEnabled());
}

// Kind 5 is tested on its own further down, and kind 6 is not in this list. The name generator
// uses Artfall::name, so each case reports under its kind, such as NurWalker.
INSTANTIATE_TEST_SUITE_P(
    Arten, ErgebnislisteArten,
    ::testing::Values(Artfall{"NurZeit", 1, "liste_art1_nur_zeit.rtf", 4},
                      Artfall{"NurStartnummer", 2, "liste_art2_nur_startnummer.rtf", 4},
                      Artfall{"Alle", 3, "liste_art3_alle.rtf", 5},
                      Artfall{"ZumDruckMarkiert", 4, "liste_art4_markiert.rtf", 2},
                      Artfall{"NurStrecke", 7, "liste_art7_nur_strecke.rtf", 4},
                      Artfall{"NurWalker", 8, "liste_art8_walker.rtf", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The registration list is written in bib order, yet afterwards the grid is sorted by name and the
// registration mode is off again. The heading shows the registration stand date in place of the
// race date.
TEST_F(Ergebnisliste, RegistrationListMatchesItsGoldenFileAndLeavesTheGridSortedByName) {
    art(3);
    cmdErzeugeAnmeldeliste_Click(f);
    goldenVergleichen(dateiBytes(ErgebnislistePfad()), QStringLiteral("anmeldeliste.rtf"));
    const QString text = liste();
    EXPECT_TRUE(text.contains(QStringLiteral("Online-Anmeldung Stand 15.03.2031")));
    EXPECT_FALSE(text.contains(QStringLiteral("Sonntag, 16.03.2031")));
    EXPECT_TRUE(text.contains(QStringLiteral("sortiert nach: Startnummer")));
    // Written in bib order.
    EXPECT_EQ(namen().first(), QStringLiteral("Leer, Lena"));
    EXPECT_EQ(G().SortiertNach, QStringLiteral("Name"));
    EXPECT_FALSE(G().AnmeldelisteModus);
    QStringList reihenfolge;
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        reihenfolge << f.Grid1->Cell(r, Sp::namevorname);
    // Both names come from the grid after the command, so they show the order it left behind, not
    // the order of the file.
    EXPECT_EQ(reihenfolge.first(), QStringLiteral("Back\\slash {Björn}, Öskar"));
    EXPECT_EQ(reihenfolge.last(), QStringLiteral("Öztürk, Şeyma"));
}

// Kind 8 would give a walker title for a results list; the registration title must win.
TEST_F(Ergebnisliste, RegistrationListOfTheWalkerKindKeepsTheRegistrationTitle) {
    art(8);
    cmdErzeugeAnmeldeliste_Click(f);
    EXPECT_TRUE(liste().contains(QStringLiteral("Online-Anmeldung Stand 15.03.2031")));
    EXPECT_FALSE(liste().contains(QStringLiteral("Walker-Ergebnisliste")));
}

// The walker kind places its view once, through AnsichtPlatzieren with "Platz Walker", and lists
// only the walker.
TEST_F(Ergebnisliste, WalkerListTitleAndSortCaption) {
    art(8);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(liste().contains(QStringLiteral("Walker-Ergebnisliste vom Sonntag, 16.03.2031")));
    EXPECT_TRUE(liste().contains(QStringLiteral("sortiert nach: Walker")));
    EXPECT_EQ(aufrufe, (QStringList{"Platz Walker"}));
    // The walker's name without "(Walker)"; the blank before it stays.
    EXPECT_EQ(namen(), QStringList{QStringLiteral("Kurz, Udo ")});
}

// The caption printed is the sort that held before the command ("Name"), while the sort left
// behind is Strecke-AK-Zeit. The two placing steps must come in this order.
TEST_F(Ergebnisliste, PlacesOneToThreePrintTheCaptionOfBeforeTheCommand) {
    G().SortiertNach = QStringLiteral("Name");
    art(5);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(liste().contains(QStringLiteral("sortiert nach: Name")));
    EXPECT_EQ(G().SortiertNach, QStringLiteral("Strecke-AK-Zeit"));
    EXPECT_EQ(aufrufe, (QStringList{"Platz Strecke(m/w)/AK/Zeit", "PlatzEinBisDrei"}));
}

// Kind 5 with the program's own placing: the rows are renumbered by course, gender and age
// class, and only places 1 to 3 of the classes ticked for a main race are listed.
TEST_F(Ergebnisliste, PlacesOneToThreeWithTheRealPlacingMatchGoldenFile) {
    // A default-constructed Platzierungsdienste drops the recorders, so the program's own placing
    // runs; the empty aufrufe below confirms no recorder was reached.
    Platzierung() = Platzierungsdienste{};
    läufer("Falsch", "", "103", "10/m", "Dreier, Dieter", "1975", "LG Süd {Team}", "0:47:00,0", "M50", "", "");
    läufer("Wahr", "", "104", "10/m", "Vierer, Volker", "1976", "TV Nord", "0:48:00,0", "M50", "", "");
    // Places 1 and 2 of M50 as the fixture has them, swapped: the placing must renumber them.
    f.Grid1->setCell(1, Sp::platz, QStringLiteral("2"));
    f.Grid1->setCell(2, Sp::platz, QStringLiteral("1"));
    // Sets the course text of main race lauf and adds its age classes to that race's list, each
    // ticked or not. Each item gets the list widget as parent, which then owns it.
    const auto klassen = [&](int lauf, const char* strecke, std::initializer_list<std::pair<const char*, bool>> ak) {
        f.txtHauptlauf[size_t(lauf)]->setText(QString::fromLatin1(strecke));
        for (const auto& [name, angekreuzt] : ak) {
            auto* eintrag = new QListWidgetItem(QString::fromLatin1(name), f.Hauptlauf[size_t(lauf)]);
            eintrag->setCheckState(angekreuzt ? Qt::Checked : Qt::Unchecked);
        }
    };
    // Only M50 of the 10km race and M80 of the 5km race are ticked; W30 stays unticked.
    klassen(1, "10km", {{"M50", true}});
    klassen(2, "5km", {{"W30", false}, {"M80", true}});
    art(5);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    goldenVergleichen(dateiBytes(ErgebnislistePfad()), QStringLiteral("liste_art5_platz1bis3.rtf"));
    EXPECT_TRUE(aufrufe.isEmpty());
    // Müller, Back\slash and Dreier in time order with places 1 to 3; Vierer (4) and the
    // unticked W30 winner are not listed.
    const QStringList gelistet = namen();
    EXPECT_EQ(gelistet.mid(0, 3), (QStringList{"Müller, Jürgen", "Back\\slash {Björn}, Öskar", "Dreier, Dieter"}));
    EXPECT_FALSE(gelistet.contains(QStringLiteral("Vierer, Volker")));
    EXPECT_FALSE(gelistet.contains(QStringLiteral("Öztürk, Şeyma")));
    const int müller = f.Grid1->FindRow(QStringLiteral("Müller, Jürgen"), Sp::namevorname);
    EXPECT_EQ(f.Grid1->Cell(müller, Sp::platz), QStringLiteral("1"));
    // Kind 5 must not come out the same as the marked list of kind 4.
    EXPECT_NE(liesText(ErgebnislistePfad()), liesText(golden(QStringLiteral("liste_art4_markiert.rtf"))));
}

// With at most one selected row the marks set by hand are kept and no placing step runs. With
// three rows selected, the print marking is run exactly once.
TEST_F(Ergebnisliste, MarkedKindKeepsHandMadeMarksWhenAtMostOneRowIsSelected) {
    art(4);
    f.Grid1->setCurrentRow(3);  // one selected row: the marks set by hand stay
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_EQ(namen(), (QStringList{"Back\\slash {Björn}, Öskar", "Kurz, Udo (Walker)"}));

    aufrufe.clear();
    f.Grid1->setSelection({1, 2, 3});
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_EQ(aufrufe, QStringList{"Druckmarkierung"});
}

TEST_F(Ergebnisliste, WithoutStandInsTheWalkerListPlacesTheWalkersItself) {
    Platzierung() = Platzierungsdienste{};
    // Row 4 gets a stale place of 7 before the list is made. The walker row must end with place 1,
    // which shows the walker list placed the walkers itself.
    f.Grid1->setCell(4, Sp::platzmw, QStringLiteral("7"));
    art(8);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_EQ(G().SortiertNach, QStringLiteral("Walker"));
    const int walker = f.Grid1->FindRow(QStringLiteral("Kurz, Udo (Walker)"), Sp::namevorname);
    ASSERT_GT(walker, 0);
    EXPECT_EQ(f.Grid1->Cell(walker, Sp::platzmw), QStringLiteral("1"));
    // The list file is still written after the list placed the walkers itself.
    EXPECT_TRUE(DateiVorhanden(ErgebnislistePfad()));
}

// With no kind ticked, the command still succeeds and writes a list with no table rows. The head
// placeholders are still filled.
TEST_F(Ergebnisliste, NoKindTickedSinceStartWritesTheTemplateAlone) {
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_EQ(liste().count(QStringLiteral("\\row }")), 0);
    EXPECT_TRUE(liste().contains(QStringLiteral("Ergebnisliste vom Sonntag, 16.03.2031")));
}

// With whole seconds ticked, tenths are rounded and not cut off: 0:45:59,5 becomes 0:46:00.
TEST_F(Ergebnisliste, WholeSecondsWhenTicked) {
    art(3);
    f.chkProtokollInSek->setChecked(true);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(liste().contains(QStringLiteral(" 0:45:12 }")));
    EXPECT_TRUE(liste().contains(QStringLiteral(" 0:46:00 }")));  // 0:45:59,5 carries
    EXPECT_TRUE(liste().contains(QStringLiteral(" ohne }")));
}

// With no rows the command fails without writing a file, and the second toolbar is enabled again.
TEST_F(Ergebnisliste, EmptyGridWritesNothing) {
    f.Grid1->ClearRows();
    art(3);
    EXPECT_FALSE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_FALSE(DateiVorhanden(ErgebnislistePfad()));
    EXPECT_TRUE(f.Coolbar2->isEnabled());
}

// The message must name the missing template, and the frame must be enabled again afterwards.
TEST_F(Ergebnisliste, MissingTemplateIsReported) {
    art(3);
    f.txtVorlageErgebnisliste->setText(pfad(QStringLiteral("fehlt.rtf")));
    dialoge->expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("fehlt.rtf")));
    EXPECT_TRUE(f.sevFrame1->isEnabled());
}

// A walker list refused for its template leaves the grid as it stood: the walker view neither
// re-sorts nor re-places it first.
TEST_F(Ergebnisliste, WalkerListWithABadTemplateLeavesTheGridAlone) {
    schreiben(QStringLiteral("ohne Stelle.rtf"), "{\\rtf1\\ansi Nur Text}");
    art(8);
    G().SortiertNach = QStringLiteral("Name");
    // Two bad templates are tried: one that does not exist and one that holds only text. Each must
    // be refused with a message naming it, no placing step, and the sort left at "Name".
    for (const char* vorlage : {"fehlt.rtf", "ohne Stelle.rtf"}) {
        SCOPED_TRACE(vorlage);
        f.txtVorlageErgebnisliste->setText(pfad(QString::fromUtf8(vorlage)));
        dialoge->expectMsgBox(MsgAnswer::OK);
        EXPECT_FALSE(cmdErzeugenErgebnisliste_Click(f));
        EXPECT_TRUE(dialoge->lastCall().prompt.contains(QString::fromUtf8(vorlage)));
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_EQ(G().SortiertNach, QStringLiteral("Name"));
    }
}

TEST_F(Ergebnisliste, FailedWriteIsReportedAndNothingOpens) {
    art(3);
    // The hook returns true for every path, so every write through textfile fails.
    textfile::setWriteFailureHook([](const QString&) { return true; });
    dialoge->expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(cmdErzeugenErgebnisliste_Click(f));
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_TRUE(aufzeichnendeShell.gestartet.isEmpty());
}

// Whatever path parts the race name holds, the file stays directly inside temp, as the first
// expected value shows. An empty name falls back to Ergebnisliste.rtf.
TEST_F(Ergebnisliste, FileNameIsSafeWhateverTheRaceName) {
    G().Laufdateiname = QStringLiteral("../../etc/x");
    EXPECT_EQ(ErgebnislistePfad(), pfad(QStringLiteral("temp/_.._etc_x.rtf")));
    G().Laufdateiname.clear();
    EXPECT_EQ(ErgebnislistePfad(), pfad(QStringLiteral("temp/Ergebnisliste.rtf")));
}

// Printing directly queues one job for printer one, "Laser Büro". The document, decoded from
// cp1252, must equal the list file. The printer is switched to Laser Büro and back to Etiketten,
// no editor opens, the direct-print flag is reset and the wait frame is hidden.
TEST_F(Ergebnisliste, SofortdruckQueuesTheListForPrinterOneAndSwitchesBack) {
    art(3);
    cmdDruckenErgebnisliste_Click(f);
    ASSERT_EQ(druck.aufträge.size(), 1u);
    EXPECT_EQ(druck.aufträge[0].drucker, QStringLiteral("Laser Büro"));
    EXPECT_EQ(cp1252::decode(druck.aufträge[0].dokument), liste());
    EXPECT_EQ(aufzeichnendeDrucker.umgeschaltet, (QStringList{"Laser Büro", "Etiketten"}));
    EXPECT_TRUE(aufzeichnendeShell.gestartet.isEmpty());
    EXPECT_FALSE(G().ErgebnislisteDirektDrucken);
    EXPECT_FALSE(f.xpFrameBitteWarten->isVisible());

    // A failed job is reported once the event loop runs.
    dialoge->expectMsgBox(MsgAnswer::OK);
    // Ends job 0 as failed with this reason; the message only appears after the event loop runs,
    // so it is delivered as a queued event.
    druck.beenden(0, false, QStringLiteral("Der Drucker »Laser Büro« ist nicht eingerichtet"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("nicht eingerichtet")));
}

// The template path from the text field is opened as the only argument.
TEST_F(Ergebnisliste, EditOpensTheTemplate) {
    cmdEditErgebnisliste_Click(f);
    ASSERT_EQ(aufzeichnendeShell.gestartet.size(), 1);
    EXPECT_EQ(aufzeichnendeShell.gestartet[0].argumente, QStringList{f.txtVorlageErgebnisliste->text()});
}

// Each placeholder gets its head value, RTF-escaped: braces and backslashes are escaped and ü
// becomes \'fc. For kind 3 the title reads "Ergebnisliste vom" followed by the race date.
TEST(ErgebnislisteText, HeadValuesAreEscapedAndEveryPlaceholderFilled) {
    Listenkopf k{QStringLiteral("Lauf {1}"), QStringLiteral("Verein\\Süd"), QStringLiteral("1.5."), QStringLiteral("Cup"),
                 QStringLiteral("www"), QStringLiteral("mail"), QStringLiteral("Zeit")};
    const QString t = ListenkopfEinsetzen(QStringLiteral("RTFtxtNameLauf|RTFtxtVerein|Ergebnisliste vom RTFtxtLaufAm|"
                                                         "RTFtxtCup|RTFtxtInternet|RTFtxtEmail|RTFtxtSortiertnach"),
                                          k, 3, false, QStringLiteral("15.03.2031"));
    EXPECT_EQ(t, QStringLiteral("Lauf \\{1\\}|Verein\\\\S\\'fcd|Ergebnisliste vom 1.5.|Cup|www|mail|Zeit"));
}

// Values that contain placeholder names or title text are not scanned again. With kind 8 and true,
// the title becomes the registration stand with the passed date. With kind 8 and false, it becomes
// the walker title with the race date.
TEST(ErgebnislisteText, AHeadValueIsNeverReadAsAPlaceholderOrTheTitle) {
    // Values that hold what the template is searched for stay as they are.
    Listenkopf k{QStringLiteral("RTFtxtEmail Ergebnisliste vom Mai"), QStringLiteral("RTFtxtLaufAm"),
                 QStringLiteral("1.5."),  QStringLiteral("RTFtxtSortiertnach"),
                 QStringLiteral("www"),   QStringLiteral("mail"), QStringLiteral("Zeit")};
    const QString vorlage = QStringLiteral("RTFtxtNameLauf|RTFtxtVerein|Ergebnisliste vom RTFtxtLaufAm|RTFtxtCup|RTFtxtEmail");
    EXPECT_EQ(ListenkopfEinsetzen(vorlage, k, 3, false, QStringLiteral("15.03.2031")),
              QStringLiteral("RTFtxtEmail Ergebnisliste vom Mai|RTFtxtLaufAm|Ergebnisliste vom 1.5.|RTFtxtSortiertnach|mail"));
    EXPECT_EQ(ListenkopfEinsetzen(vorlage, k, 8, true, QStringLiteral("15.03.2031")),
              QStringLiteral("RTFtxtEmail Ergebnisliste vom Mai|RTFtxtLaufAm|Online-Anmeldung Stand 15.03.2031|"
                             "RTFtxtSortiertnach|mail"));
    EXPECT_EQ(ListenkopfEinsetzen(vorlage, k, 8, false, QStringLiteral("15.03.2031")),
              QStringLiteral("RTFtxtEmail Ergebnisliste vom Mai|RTFtxtLaufAm|Walker-Ergebnisliste vom 1.5.|"
                             "RTFtxtSortiertnach|mail"));
}

// On a plain row with place 2, the course and class stay empty and only the year is kept from a
// full date. Highlighted, the course drops its gender part ("10/m" gives "10") and the class
// shows. A plain place 1 gives " 10" with a leading blank. The last argument "Walker" empties the
// course, and a course without a number, like "Run", leaves just the blank.
TEST(ErgebnislisteZeilen, CourseAndClassOnPlainAndHighlightedRows) {
    DataGrid g;
    SpaltenAnlegen(g);
    const int r = g.AddRow();
    g.setCell(r, Sp::strecke, QStringLiteral("10/m"));
    g.setCell(r, Sp::ak, QStringLiteral("M40"));
    g.setCell(r, Sp::platz, QStringLiteral("2"));
    g.setCell(r, Sp::jahr, QStringLiteral("01.02.1980"));
    Listenzeile z = ListenzeileAus(g, r, 3, false, QString());
    EXPECT_EQ(z.strecke, QString());
    EXPECT_EQ(z.ak, QString());
    EXPECT_EQ(z.jahr, QStringLiteral("1980"));
    g.setBackColor(r, FarbeHervorgehoben);
    z = ListenzeileAus(g, r, 3, false, QString());
    EXPECT_EQ(z.strecke, QStringLiteral("10"));
    EXPECT_EQ(z.ak, QStringLiteral("M40"));
    g.setBackColor(r, FarbeKeine);
    g.setCell(r, Sp::platz, QStringLiteral("1"));
    EXPECT_EQ(ListenzeileAus(g, r, 3, false, QString()).strecke, QStringLiteral(" 10"));
    EXPECT_EQ(ListenzeileAus(g, r, 3, false, QStringLiteral("Walker")).strecke, QString());
    g.setCell(r, Sp::strecke, QStringLiteral("Run"));
    EXPECT_EQ(ListenzeileAus(g, r, 3, false, QString()).strecke, QStringLiteral(" "));
}

// An age class "30" is written as plain text in font 1 at size 20, as the expected fragment shows.
TEST(ErgebnislisteZeilen, AnAgeClassThatBeginsWithADigitStaysText) {
    DataGrid g;
    SpaltenAnlegen(g);
    g.AddRow();
    g.setCell(1, Sp::ak, QStringLiteral("30"));
    Listenauftrag a;
    a.art = 3;
    const QByteArray out = ErgebnislisteErzeugen(QStringLiteral("{\\rtf1{\\fonttbl{\\f1 Arial Narrow;}}{\\colortbl;;}\\par x}"),
                                                 Listenkopf{}, g, a);
    EXPECT_TRUE(out.contains("{\\f1\\fs20 30 }"));
}

} // namespace

// A time of ten hours and more is written smaller so that it stays on one line in its cell, on
// plain and highlighted rows; a shorter time keeps the list's size.
TEST(ErgebnislisteZeilen, ALongTimeIsWrittenSmaller) {
    // The font and the cell pattern given here appear in each row that zeile appends. Either
    // expected form is accepted, with or without the language codes. RTF sizes are half points:
    // \fs16 is 8 pt for 10:12:34,5, while 9:59:59,9 keeps \fs20, which is 10 pt.
    const RtfListenschreiber schreiber(QStringLiteral("\\f39"), QStringLiteral("\\clcbpat4"));
    for (const bool hervorgehoben : {false, true}) {
        SCOPED_TRACE(hervorgehoben);
        Listenzeile z;
        z.hervorgehoben = hervorgehoben;
        z.zeit = QStringLiteral("10:12:34,5");
        QByteArray lang;
        schreiber.zeile(lang, z);
        EXPECT_TRUE(lang.contains("\\f39\\fs16 10:12:34,5 }") || lang.contains("\\f39\\fs16\\lang2057\\langfe1031\\langnp2057 10:12:34,5 }"))
            << lang.toStdString();
        z.zeit = QStringLiteral("9:59:59,9");
        QByteArray kurz;
        schreiber.zeile(kurz, z);
        EXPECT_TRUE(kurz.contains("\\f39\\fs20 9:59:59,9 }") || kurz.contains("\\f39\\fs20\\lang2057\\langfe1031\\langnp2057 9:59:59,9 }"))
            << kurz.toStdString();
        EXPECT_FALSE(kurz.contains("\\fs16"));
    }
}
