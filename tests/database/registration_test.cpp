// Registration from e-mail text: the parse table, the window's comparison with the runner
// found, the copies, and the entry into the found row (followed by identity) or a new row.
#include "Grid1Fixture.h"

#include "app/Befehle.h"
#include "database/Anmeldemail.h"
#include "database/FormAnmeldung.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

using namespace grid1test;

namespace {

// CR LF ends throughout. The event line holds a second colon in "10:30", and its value is expected
// to stop there as "Stadtlauf 10". The course "10 km" with "männlich" is expected as "10/m".
const QString mail = QStringLiteral(
    "Laufveranstaltung: Stadtlauf 10:30 Uhr\r\n"
    "Name: Müller\r\n"
    "Vorname: Hans\r\n"
    "Geburtsdatum: 12.05.1980\r\n"
    "Geschlecht: männlich\r\n"
    "Verein: SV Nord\r\n"
    "Walker: nein\r\n"
    "Strecke: 10 km\r\n"
    "EMail: hans@example.org\r\n");

// One case: the text, whether AnmeldemailLesen returns a value, the Anmeldedaten member to check
// and its expected text.
struct ParseFall {
    const char* name;
    QString text;
    bool gelesen;
    // A pointer to member lets one loop read a different field per case through (*d).*feld.
    QString Anmeldedaten::*feld;
    QString erwartet;
};

} // namespace

TEST(Anmeldemail, ParseTable) {
    using A = Anmeldedaten;
    const QString crlf = QStringLiteral("\r\n");
    // The cases show that keys match exactly after trimming ("Name : Otto" counts, "name:" does
    // not) and the later key wins. Only lower-case "ja" sets the walker and only "männlich" or "m"
    // give "/m", with capitalised "Männlich" giving "/w". Text is read only with a CR LF and a
    // colon: bare LF, one line or no colon give nothing.
    const ParseFall fälle[] = {
        {"Laufveranstaltung bis zum zweiten Doppelpunkt", mail, true, &A::laufveranstaltung, "Stadtlauf 10"},
        {"Name", mail, true, &A::name, "Müller"},
        {"Vorname", mail, true, &A::vorname, "Hans"},
        {"Geburtsdatum", mail, true, &A::geburtsdatum, "12.05.1980"},
        {"Geschlecht", mail, true, &A::geschlecht, "männlich"},
        {"Verein", mail, true, &A::verein, "SV Nord"},
        {"Walker nein", mail, true, &A::walker, "Falsch"},
        {"Strecke mit km", mail, true, &A::strecke, "10/m"},
        {"EMail", mail, true, &A::email, "hans@example.org"},
        {"Walker ja", "Walker: ja" + crlf, true, &A::walker, "Wahr"},
        {"Walker Ja", "Walker: Ja" + crlf, true, &A::walker, "Falsch"},
        {"weiblich", "Geschlecht: weiblich\r\nStrecke: 5km" + crlf, true, &A::strecke, "5/w"},
        {"Männlich groß", "Geschlecht: Männlich\r\nStrecke: 5km" + crlf, true, &A::strecke, "5/w"},
        {"400 m", "Geschlecht: m\r\nStrecke: 400 m" + crlf, true, &A::strecke, "400/m"},
        {"10km", "Geschlecht: männlich\r\nStrecke: 10km" + crlf, true, &A::strecke, "10/m"},
        {"ohne Strecke", "Geschlecht: männlich" + crlf, true, &A::strecke, "/m"},
        {"Schlüssel fehlt", "Name: Meier" + crlf, true, &A::verein, ""},
        {"Schlüssel exakt", "name: Meier\r\nName : Otto" + crlf, true, &A::name, "Otto"},
        {"später gewinnt", "Name: Meier\r\nName: Otto" + crlf, true, &A::name, "Otto"},
        {"Schlüssel ohne Doppelpunkt", "Name\r\nx: y" + crlf, true, &A::name, "Name"},
        {"LF allein: nichts", "Name: Meier\nVorname: Eva\n", false, &A::name, ""},
        {"eine Zeile: nichts", "Name: Meier", false, &A::name, ""},
        {"kein Doppelpunkt: nichts", "Name Meier\r\n", false, &A::name, ""},
        {"LF mit einem CR LF", "Name: Meier\nVorname: Eva\r\n", true, &A::vorname, "Eva"},
        {"CR LF", "Name: Meier\r\nVorname: Eva\r\n", true, &A::vorname, "Eva"},
    };
    for (const ParseFall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        const std::optional<Anmeldedaten> d = AnmeldemailLesen(fall.text);
        // ASSERT ends the case when presence differs, so the member below is read only from a
        // returned value.
        ASSERT_EQ(d.has_value(), fall.gelesen);
        if (d)
            EXPECT_EQ((*d).*(fall.feld), fall.erwartet);
    }
}

TEST(Anmeldemail, NamesOfTheRow) {
    EXPECT_EQ(NameTeileAus(QStringLiteral("Müller, Hans (Walker)")).vorname, QStringLiteral("Hans"));
    EXPECT_EQ(NameTeileAus(QStringLiteral("Müller, Hans")).name, QStringLiteral("Müller"));
    EXPECT_EQ(NamevornameAus("Müller", "Hans", "Wahr"), QStringLiteral("Müller, Hans (Walker)"));
    EXPECT_EQ(NamevornameAus("Müller", "Hans", "wahr"), QStringLiteral("Müller, Hans"));
}

TEST(Anmeldemail, AMegabyteOfJunkIsReadQuicklyAndFindsNothing) {
    QRandomGenerator zufall(99);
    QString müll;
    müll.reserve(1 << 20);
    while (müll.size() < (1 << 20)) {
        // Each step draws 0 to 19: one in twenty adds CR LF, one a colon, one a bare LF, and the
        // rest a character from 0x20 to 0x201F.
        const int art = zufall.bounded(20);
        if (art == 0) müll += QStringLiteral("\r\n");
        else if (art == 1) müll += QLatin1Char(':');
        else if (art == 2) müll += QLatin1Char('\n');
        else müll += QChar(char16_t(0x20 + zufall.bounded(0x2000)));
    }
    QElapsedTimer uhr;
    uhr.start();
    const std::optional<Anmeldedaten> d = AnmeldemailLesen(müll);
    // A mebibyte of such text must parse in under 2 s; it still returns a value, but with zero
    // keys and no name.
    EXPECT_LT(uhr.elapsed(), 2000);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->schlüssel, 0);
    EXPECT_EQ(d->name, QString());
}

namespace {

// Three rows with bibs 3 to 5: row 2, "Müller, Hans (Walker)", is what the sample mail should
// find, and row 3, "Müller, Hansjörg", starts with the same letters. Quick entry is on and
// automatic bibs are off unless a test turns them on.
class Anmeldung : public Grid1Fixture {
protected:
    void SetUp() override {
        Grid1Fixture::SetUp();
        zeile({{"startnummer", "3"}, {"strecke", "10/m"}, {"namevorname", "Arndt, Ida"}, {"jahr", "1975"}});
        zeile({{"startnummer", "4"}, {"strecke", "5/m"}, {"namevorname", "Müller, Hans (Walker)"}, {"jahr", "1980"},
               {"vereinort", "SV Nord"}, {"walker", "Wahr"}, {"zeit", "0:25:00"}, {"checkdruck", "Wahr"}});
        zeile({{"startnummer", "5"}, {"strecke", "10/w"}, {"namevorname", "Müller, Hansjörg"}, {"jahr", "1970"}});
        fenster = new FormAnmeldung(f);
        f.CheckAutoHinzufuegen->setChecked(true);
        f.CheckAutoStartnummer->setChecked(false);
    }
    void TearDown() override {
        // The window is deleted before the base teardown; a test that deletes it itself must set
        // fenster to nullptr.
        delete fenster;
        Grid1Fixture::TearDown();
    }
    // Setting the text alone starts parsing and the search, so tests read results right after this
    // call.
    void einfügen(const QString& text) { fenster->Anmldg_EingabeMailText->setPlainText(text); }
    FormAnmeldung* fenster = nullptr;
};

} // namespace

TEST_F(Anmeldung, FoundRunnerIsShownWithRedDifferences) {
    einfügen(mail);
    ASSERT_TRUE(G().AnmeldungGefunden);
    EXPECT_EQ(G().AnmeldungZeile, 2);
    EXPECT_EQ(f.Grid1->CurrentRow(), 2);
    EXPECT_EQ(fenster->DB_Name->text(), QStringLiteral("Müller"));
    EXPECT_EQ(fenster->DB_Vorname->text(), QStringLiteral("Hans"));
    EXPECT_EQ(fenster->DB_Laufveranstaltung->text(), QStringLiteral("Stadtlauf 10"));
    EXPECT_EQ(fenster->DB_Strecke->text(), QStringLiteral("5/m"));
    EXPECT_EQ(fenster->DB_Walker->text(), QStringLiteral("Wahr"));
    EXPECT_EQ(fenster->Anmldg_Mail->text(), QStringLiteral("hans@example.org"));
    const int weiß = 0xFFFFFF, rot = 0xFF;
    // Name, first name, sex and club agree with row 2 and stay white; birth date (1980 against
    // 12.05.1980), walker (Wahr against nein) and course (5/m against 10/m) differ and turn red.
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Name), weiß);
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Vorname), weiß);
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Geschlecht), weiß);
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Verein), weiß);
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Geburtsdatum), rot);
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Walker), rot);
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Strecke), rot);

    // ">" copies one value and leaves the red; ">>>" copies all.
    fenster->cmd_Strecke->click();
    EXPECT_EQ(fenster->DB_Strecke->text(), QStringLiteral("10/m"));
    // A single copy fills the field yet leaves it red.
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Strecke), rot);
    EXPECT_EQ(fenster->DB_Walker->text(), QStringLiteral("Wahr"));
    fenster->cmdAllesÜbernehmen->click();
    EXPECT_EQ(fenster->DB_Walker->text(), QStringLiteral("Falsch"));
    EXPECT_EQ(fenster->DB_Geburtsdatum->text(), QStringLiteral("12.05.1980"));
}

TEST_F(Anmeldung, EntryUpdatesTheFoundRunnerEvenAfterSortingAndNewRows) {
    einfügen(mail);
    fenster->cmdAllesÜbernehmen->click();
    // Meanwhile the grid is sorted and gets rows: the found runner now stands elsewhere.
    zeile({{"namevorname", "Aaron, Anton"}});
    // Sorting by name and inserting an empty row 1 move Müller away from the stored
    // AnmeldungZeile, which the ASSERT below confirms.
    f.Grid1->Sort(QStringLiteral("namevorname"));
    f.Grid1->AddRow(QString(), 1);
    const int jetzt = f.Grid1->FindRow(QStringLiteral("Müller, Hans (Walker)"), Sp::namevorname);
    ASSERT_NE(jetzt, G().AnmeldungZeile);
    const QStringList andere = {f.Grid1->RowText(G().AnmeldungZeile)};

    fenster->cmdAnmeldung->click();
    // The entry reaches the row now holding Müller; with walker "Falsch" the name loses its
    // "(Walker)" mark.
    EXPECT_EQ(zelle(jetzt, Sp::namevorname), QStringLiteral("Müller, Hans"));
    EXPECT_EQ(zelle(jetzt, Sp::jahr), QStringLiteral("12.05.1980"));
    EXPECT_EQ(zelle(jetzt, Sp::walker), QStringLiteral("Falsch"));
    EXPECT_EQ(zelle(jetzt, Sp::strecke), QStringLiteral("10/m"));
    EXPECT_EQ(zelle(jetzt, Sp::nurstrecke), QStringLiteral("10"));  // the row check ran
    // Bib, time and print mark stay.
    EXPECT_EQ(zelle(jetzt, Sp::startnummer), QStringLiteral("4"));
    EXPECT_EQ(zelle(jetzt, Sp::zeit), QStringLiteral("0:25:00"));
    EXPECT_EQ(zelle(jetzt, Sp::checkdruck), QStringLiteral("Wahr"));
    // Three rows, Aaron and the empty inserted row make five, so updating a found runner adds no
    // row.
    EXPECT_EQ(f.Grid1->Rows(), 5);
    // The window is cleared and comes to the front again 250 ms later.
    EXPECT_EQ(fenster->DB_Name->text(), QString());
    EXPECT_TRUE(fenster->Timer->isActive());
    // Calling the handler directly stands in for waiting 250 ms; it stops the timer and shows the
    // window.
    fenster->Timer_Timer();
    EXPECT_FALSE(fenster->Timer->isActive());
    EXPECT_TRUE(fenster->isVisible());

    dialoge->expectMsgBox(MsgAnswer::OK);
    // The cleared window has nothing to enter, so a second click only brings the message.
    fenster->cmdAnmeldung->click();
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Keine Daten ausgewählt!   "));
}

TEST_F(Anmeldung, EntryForARunnerDeletedMeanwhileChangesNoOtherRow) {
    einfügen(mail);
    const int gefunden = G().AnmeldungZeile;
    // Removing the found row leaves AnmeldungZeile naming a row that now belongs to another runner
    // or to none.
    f.Grid1->DeleteRow(gefunden);
    QStringList vorher;
    for (int r = 1; r <= f.Grid1->Rows(); ++r) vorher << f.Grid1->RowText(r);
    dialoge->expectMsgBox(MsgAnswer::OK);
    fenster->cmdAnmeldung->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith(QStringLiteral("Der gefundene Datensatz ist nicht mehr vorhanden!")));
    QStringList nachher;
    for (int r = 1; r <= f.Grid1->Rows(); ++r) nachher << f.Grid1->RowText(r);
    // Only the message appears and every row text stays as it was.
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(fenster->DB_Name->text(), QStringLiteral("Müller"));  // the window keeps its values
}

TEST_F(Anmeldung, UnknownRunnerBecomesANewRowWithTheRowCheck) {
    // With automatic bibs on, the new runner is expected to get bib 201.
    f.CheckAutoStartnummer->setChecked(true);
    einfügen(QStringLiteral("Name: Neu\r\nVorname: Nina\r\nGeschlecht: weiblich\r\nStrecke: 5 km\r\n"
                            "Geburtsdatum: 1990\r\nVerein: LG\tSüd\r\nWalker: ja\r\n"));
    EXPECT_FALSE(G().AnmeldungGefunden);
    EXPECT_EQ(fenster->DB_Name->text(), QString());
    fenster->cmdAllesÜbernehmen->click();
    fenster->cmdAnmeldung->click();
    ASSERT_EQ(f.Grid1->Rows(), 4);
    // The new row is committed and no half-typed row stays open.
    EXPECT_FALSE(f.Grid1->NewRowOpen());
    EXPECT_EQ(zelle(4, Sp::namevorname), QStringLiteral("Neu, Nina (Walker)"));
    EXPECT_EQ(zelle(4, Sp::strecke), QStringLiteral("5/w"));
    EXPECT_EQ(zelle(4, Sp::walker), QStringLiteral("Wahr"));
    EXPECT_EQ(zelle(4, Sp::vereinort), QStringLiteral("LG Süd"));  // a TAB cannot reach a cell
    EXPECT_EQ(zelle(4, Sp::startnummer), QStringLiteral("201"));
    EXPECT_EQ(zelle(4, Sp::nurstrecke), QStringLiteral("5"));
}

TEST_F(Anmeldung, WithoutQuickEntryOnlyItsMessage) {
    // With quick entry off, entering gives only its message, and the grid and window keep their
    // values.
    f.CheckAutoHinzufuegen->setChecked(false);
    einfügen(mail);
    QStringList vorher;
    for (int r = 1; r <= f.Grid1->Rows(); ++r) vorher << f.Grid1->RowText(r);
    dialoge->expectMsgBox(MsgAnswer::OK);
    fenster->cmdAnmeldung->click();
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Nur bei der Auswahl der 'vereinfachten Dateneingabe' kann die Anmeldung durchgeführt werden!   "));
    EXPECT_EQ(fenster->DB_Name->text(), QStringLiteral("Müller"));
    QStringList nachher;
    for (int r = 1; r <= f.Grid1->Rows(); ++r) nachher << f.Grid1->RowText(r);
    EXPECT_EQ(nachher, vorher);
}

TEST_F(Anmeldung, PastedJunkChangesNothingAndSaysSo) {
    QStringList vorher;
    for (int r = 1; r <= f.Grid1->Rows(); ++r) vorher << f.Grid1->RowText(r);
    QString müll;
    QRandomGenerator zufall(5);
    while (müll.size() < (1 << 20))
        müll += zufall.bounded(40) == 0 ? QStringLiteral("\r\n:") : QString(QChar(char16_t(0x21 + zufall.bounded(0x5E))));
    QElapsedTimer uhr;
    uhr.start();
    einfügen(müll);
    // Pasting through the window must stay under 5 s, find nobody, fill the hint label and leave
    // every row unchanged.
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_FALSE(G().AnmeldungGefunden);
    EXPECT_FALSE(fenster->lblHinweis->text().isEmpty());
    QStringList nachher;
    for (int r = 1; r <= f.Grid1->Rows(); ++r) nachher << f.Grid1->RowText(r);
    EXPECT_EQ(nachher, vorher);
    dialoge->expectMsgBox(MsgAnswer::OK);
    fenster->cmdAnmeldung->click();
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Keine Daten ausgewählt!   "));
}

TEST_F(Anmeldung, ClearingEmptiesEverything) {
    einfügen(mail);
    fenster->cmdDatenLöschen->click();
    EXPECT_TRUE(fenster->Anmldg_EingabeMailText->toPlainText().isEmpty());
    EXPECT_EQ(fenster->Anmldg_Name->text(), QString());
    EXPECT_EQ(fenster->DB_Laufveranstaltung->text(), QString());
    // Clearing empties the pasted text and both sets of fields and turns the red backgrounds white
    // again.
    EXPECT_EQ(FormAnmeldung::Hintergrund(fenster->DB_Strecke), 0xFFFFFF);
}

TEST_F(Anmeldung, ToolBarCommandShowsTheWindow) {
    EXPECT_TRUE(BefehlVerfügbar(Befehlsleiste::Coolbar2, {}, QStringLiteral("btnAnmeldung")));
    // Deleting here and setting nullptr keeps TearDown from deleting the window twice; the new
    // window is handed back to fenster below so TearDown deletes that one.
    delete fenster;
    fenster = nullptr;
    ASSERT_EQ(FormAnmeldungGeladen(), nullptr);
    btnAnmeldung_Click(f);
    ASSERT_NE(FormAnmeldungGeladen(), nullptr);
    EXPECT_TRUE(FormAnmeldungGeladen()->isVisible());
    fenster = FormAnmeldungGeladen();
}

TEST_F(Anmeldung, ANewRowTypedInTheGridIsTakenOverBeforeTheRegistration) {
    // The half-typed row is committed as row 4 before the registration adds the new runner as row
    // 5.
    f.Grid1->BeginNewRow(QStringLiteral("strecke"));
    f.Grid1->setNewRowCell(Sp::namevorname, QStringLiteral("Halb, Getippt"));
    einfügen(QStringLiteral("Name: Neu\r\nVorname: Nina\r\nGeschlecht: weiblich\r\nStrecke: 5 km\r\n"));
    fenster->cmdAllesÜbernehmen->click();
    fenster->cmdAnmeldung->click();
    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(zelle(4, Sp::namevorname), QStringLiteral("Halb, Getippt"));
    EXPECT_EQ(zelle(5, Sp::namevorname), QStringLiteral("Neu, Nina"));
}

TEST_F(Anmeldung, ANameSearchBetweenParsingAndEnteringDoesNotRedirectTheEntry) {
    zeigen();
    einfügen(mail);  // finds "Müller, Hans (Walker)", bib 4
    fenster->cmdAllesÜbernehmen->click();
    // The user looks somebody else up in the main window before entering.
    QTest::mouseClick(f.txtSucheName, Qt::LeftButton);
    tippen(f.txtSucheName, QStringLiteral("Arndt"));
    // The search has moved AnmeldungGefunden and AnmeldungZeile to Arndt in row 1.
    ASSERT_TRUE(G().AnmeldungGefunden);
    ASSERT_EQ(G().AnmeldungZeile, 1);
    QTest::mouseClick(fenster->cmdAnmeldung, Qt::LeftButton);
    QApplication::processEvents();

    // The entry still goes to Müller in row 2, the runner found when the mail was parsed, and
    // Arndt's row stays as it was.
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("Arndt, Ida"));
    EXPECT_EQ(zelle(1, Sp::jahr), QStringLiteral("1975"));
    EXPECT_EQ(zelle(1, Sp::startnummer), QStringLiteral("3"));
    EXPECT_EQ(zelle(2, Sp::namevorname), QStringLiteral("Müller, Hans"));
    EXPECT_EQ(zelle(2, Sp::jahr), QStringLiteral("12.05.1980"));
    EXPECT_EQ(zelle(2, Sp::startnummer), QStringLiteral("4"));
}

TEST_F(Anmeldung, AClipboardCopyBetweenParsingAndEnteringStillAddsTheNewRunner) {
    zeigen();
    einfügen(QStringLiteral("Name: Neu\r\nVorname: Nina\r\nGeschlecht: weiblich\r\nStrecke: 5 km\r\n"
                            "Geburtsdatum: 1990\r\n"));
    ASSERT_FALSE(G().AnmeldungGefunden);
    fenster->cmdAllesÜbernehmen->click();
    // The clipboard watch picks a copied name up and searches it: it finds a runner.
    QGuiApplication::clipboard()->setText(QStringLiteral("Müller, Hansjörg"));
    f.chkClipboard->setChecked(true);
    // qWaitFor keeps processing events for up to 3000 ms until the clipboard watch has put the
    // name into the search field; the watch is switched off right after.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtSucheName->text() == QStringLiteral("Müller, Hansjörg"); }, 3000));
    f.chkClipboard->setChecked(false);
    ASSERT_TRUE(G().AnmeldungGefunden);
    QTest::mouseClick(fenster->cmdAnmeldung, Qt::LeftButton);
    QApplication::processEvents();

    // Although the search found Hansjörg, row 3 is unchanged and Nina, unknown when parsed, is
    // added as row 4.
    ASSERT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(zelle(3, Sp::namevorname), QStringLiteral("Müller, Hansjörg"));
    EXPECT_EQ(zelle(3, Sp::jahr), QStringLiteral("1970"));
    EXPECT_EQ(zelle(3, Sp::strecke), QStringLiteral("10/w"));
    EXPECT_EQ(zelle(4, Sp::namevorname), QStringLiteral("Neu, Nina"));
    EXPECT_EQ(zelle(4, Sp::strecke), QStringLiteral("5/w"));
}

TEST_F(Anmeldung, TextWithBareLineFeedsIsReadByTheWindow) {
    // Text pasted on Linux holds LF alone; the window reads it all the same.
    einfügen(QStringLiteral("Name: Müller\nVorname: Hans\nGeschlecht: männlich\nStrecke: 5 km\n"));
    EXPECT_EQ(fenster->Anmldg_Name->text(), QStringLiteral("Müller"));
    EXPECT_EQ(fenster->Anmldg_Strecke->text(), QStringLiteral("5/m"));
    EXPECT_EQ(fenster->DB_Vorname->text(), QStringLiteral("Hans"));
    EXPECT_TRUE(G().AnmeldungGefunden);
}

TEST_F(Anmeldung, TheWindowBelongsToTheMainWindowAndKeepsItsSize) {
    EXPECT_EQ(fenster->parentWidget(), &f);
    EXPECT_TRUE(fenster->isWindow());
    // Equal minimum and maximum sizes fix the size; the lower bounds work out to 610 by 466
    // pixels.
    EXPECT_EQ(fenster->minimumSize(), fenster->maximumSize());
    EXPECT_GE(fenster->width(), 9150 / 15);
    EXPECT_GE(fenster->height(), 6990 / 15);
}
