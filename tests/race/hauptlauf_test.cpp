/*
 * Tests the main-race handlers of the settings tab: turning a race name into a file name and a
 * caption, copying each course name into its box and label, keeping a class ticked in at most one
 * of the three lists, and the tick, cross, edit and reset buttons. Each fixture resets the program
 * state, builds a fresh form and wires the handlers before touching any widget, so the handlers
 * fire from plain setText and setCheckState calls. The button fixture also installs a recording
 * shell and scripted dialogs. The last test checks the shipped age-class list file against the
 * standard definition.
 */
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/modDateifunktionen.h"
#include "platform/grid/DataGrid.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "race/GlobaleAK.h"
#include "race/Hauptlauf.h"
#include "support/AufzeichnendeShell.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

// The expected values show the rules: spaces, slashes, backslashes and colons become underscores,
// control characters are dropped, leading dots are dropped, and umlauts stay. For example,
// "../../etc/passwd" loses its first dot and becomes "/../etc/passwd", then "_.._etc_passwd".
TEST(Laufdateiname, SafeFileNameFromRaceName) {
    const std::pair<QString, QString> faelle[] = {
        {"34.Morlinger Parklauf", "34.Morlinger_Parklauf"},
        {"Lauf  am See ", "Lauf__am_See_"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"C:\\temp\\x", "C__temp_x"},
        {"a\tb\x01" "c", "abc"},
        {".versteckt", "versteckt"},
        {"Großer Lauf Ärzte", "Großer_Lauf_Ärzte"},
        {"", ""},
    };
    // Streaming the input name makes a failing case show which name it came from.
    for (const auto& [name, erwartet] : faelle)
        EXPECT_EQ(LaufdateinameAusName(name), erwartet) << name.toStdString();
}

class HauptlaufHandler : public ::testing::Test {
protected:
    // The reset comes before the form is built, so the form starts from the default global state.
    // The handlers must be wired before any widget is set, or no handler would run.
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        verbindeHauptlaufHandler(*f);
    }
    // Resetting again keeps changes to G(), such as the file name or Duathlonmodus, out of the
    // next test.
    void TearDown() override { ProgrammzustandZurücksetzen(); }

    // Takes the list number as the form uses it, 1 to 3, with no range check. A position past the
    // end gives a null item from QListWidget::item.
    Qt::CheckState tick(int liste, int position) const {
        return f->Hauptlauf[size_t(liste)]->item(position)->checkState();
    }
    void setTick(int liste, int position, bool an) {
        f->Hauptlauf[size_t(liste)]->item(position)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
    // The lists that hold a tick at the position, as "1", "23", ...
    QString tickListen(int position) const {
        QString s;
        // For example, ticks in lists 1 and 3 give "13". An empty string means no list has a tick
        // at that position.
        for (int k = 1; k <= 3; ++k)
            if (tick(k, position) == Qt::Checked)
                s += QString::number(k);
        return s;
    }

    std::unique_ptr<FormZarvento> f;
};

TEST_F(HauptlaufHandler, RaceNameSetsFileNameAndCaption) {
    // The caption starts with old main-race and year parts to show that the name handler rebuilds
    // the whole caption from the name and drops those parts.
    f->Grid1->setCaption(QStringLiteral("Zarvento Alt - Hauptlauf 10km - Bezugsjahr AK 2024"));
    f->txtNameLauf->setText(QStringLiteral("35. Morlinger Parklauf 2025"));
    EXPECT_EQ(G().Laufdateiname, "35._Morlinger_Parklauf_2025");
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento 35. Morlinger Parklauf 2025");

    // The leading dot is dropped and the slash becomes an underscore in the file name, while the
    // caption shows the name unchanged.
    f->txtNameLauf->setText(QStringLiteral("../Lauf"));
    EXPECT_EQ(G().Laufdateiname, "_Lauf");
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento ../Lauf");
}

TEST_F(HauptlaufHandler, CourseNameRefreshesAllFourCopies) {
    f->txtHauptlauf[1]->setText(QStringLiteral("5km"));
    // A copy that is out of date for another main race is refreshed by any change.
    f->txtHauptlaufStrecke[1]->setText(QStringLiteral("alt"));
    f->lblHauptlaufStrecke[4]->setText(QStringLiteral("alt"));
    f->txtHauptlauf[2]->setText(QStringLiteral("10km"));
    // Index 0 is never read, because the loop runs over races 1 to 4.
    const QString erwartet[] = {"", "5km", "10km", "", ""};
    for (size_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(f->txtHauptlaufStrecke[k]->text(), erwartet[k]) << k;
        EXPECT_EQ(f->lblHauptlaufStrecke[k]->text(), erwartet[k]) << k;
    }
    f->txtHauptlauf[4]->setText(QStringLiteral("km"));
    EXPECT_EQ(f->txtHauptlaufStrecke[4]->text(), "km");
    EXPECT_EQ(f->lblHauptlaufStrecke[4]->text(), "km");
}

TEST_F(HauptlaufHandler, TickInOneListUnticksTheOtherTwo) {
    // Ticking list 3 after list 2 at position 5 unticks list 2, and ticking list 1 then unticks
    // list 3, so the latest tick wins.
    setTick(2, 5, true);
    setTick(3, 5, true);
    EXPECT_EQ(tickListen(5), "3");
    setTick(1, 5, true);
    EXPECT_EQ(tickListen(5), "1");
    // Unticking changes nothing elsewhere.
    setTick(1, 5, false);
    EXPECT_EQ(tickListen(5), "");
    // Other positions are not touched.
    setTick(1, 4, true);
    setTick(2, 6, true);
    setTick(3, 5, true);
    EXPECT_EQ(tickListen(4), "1");
    EXPECT_EQ(tickListen(5), "3");
    EXPECT_EQ(tickListen(6), "2");
}

TEST_F(HauptlaufHandler, TicksSetAsTheSettingsReaderDoes) {
    // A settings file that ticks the same class in two lists: the later list keeps it.
    ListeneintragSetzen(f->Hauptlauf[1], QStringLiteral("M30"), QStringLiteral("Wahr"));
    ListeneintragSetzen(f->Hauptlauf[2], QStringLiteral("M30"), QStringLiteral("Wahr"));
    ListeneintragSetzen(f->Hauptlauf[3], QStringLiteral("M30"), QStringLiteral("Falsch"));
    // The position is looked up by label in the built-in list. The ASSERT stops the test if M30 is
    // missing, which would otherwise index -1.
    const int m30 = FormZarvento::EingebauteAltersklassen().indexOf(QStringLiteral("M30"));
    ASSERT_GE(m30, 0);
    EXPECT_EQ(tickListen(m30), "2");
}

TEST_F(HauptlaufHandler, TickingAWholeListClearsTheOthers) {
    const int n = f->Hauptlauf[1]->count();
    // At each position list 2 wins over list 1, and the third loop then leaves only list 3 at
    // every position.
    for (int i = 0; i < n; ++i) {
        setTick(1, i, true);
        setTick(2, i, true);
    }
    for (int i = 0; i < n; ++i)
        setTick(3, i, true);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(tickListen(i), "3") << i;
}

TEST_F(HauptlaufHandler, ListsRefilledFromAFileKeepTheRule) {
    // Start-up refills the lists from the age-class list file; the handlers still apply.
    for (int k = 1; k <= 3; ++k) {
        f->Hauptlauf[size_t(k)]->clear();
        for (const char* ak : {"M10", "W10"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(ak));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            f->Hauptlauf[size_t(k)]->addItem(item);
        }
    }
    setTick(1, 1, true);
    setTick(3, 1, true);
    EXPECT_EQ(tickListen(1), "3");
    EXPECT_EQ(tickListen(0), "");
}

// ---- the buttons of the age-class lists and the reset ------------------------------------------

class HauptlaufKnöpfe : public HauptlaufHandler {
protected:
    void SetUp() override {
        HauptlaufHandler::SetUp();
        // install returns the shell that was active before, and TearDown puts it back before the
        // base teardown runs.
        vorherigeShell = Shell::install(&shell);
    }
    void TearDown() override {
        Shell::install(vorherigeShell);
        // Every answer queued with expectMsgBox must have been used by a dialog.
        EXPECT_EQ(dialoge->pending(), 0);
        HauptlaufHandler::TearDown();
    }
    int häkchen(int liste) const {
        int n = 0;
        for (int i = 0; i < f->Hauptlauf[size_t(liste)]->count(); ++i)
            n += tick(liste, i) == Qt::Checked;
        return n;
    }

    // Answers are queued on dialoge before each click, and shell records each file it is asked to
    // open in geöffnet.
    ScopedScriptedDialogs dialoge;
    AufzeichnendeShell shell;
    Shell* vorherigeShell = nullptr;
};

TEST_F(HauptlaufKnöpfe, PlusTicksTheWholeListAndClearsTheOthers) {
    const int n = f->Hauptlauf[1]->count();
    setTick(1, 0, true);
    setTick(2, 1, true);
    // The tick at n - 1 checks that the "+" button and the clearing of the other lists reach the
    // last position.
    setTick(2, n - 1, true);
    f->cmdP[3]->click();
    EXPECT_EQ(häkchen(3), n);
    EXPECT_EQ(häkchen(1), 0);
    EXPECT_EQ(häkchen(2), 0);
    // "x" under list 3 afterwards leaves no tick anywhere.
    f->cmdM[3]->click();
    EXPECT_EQ(häkchen(1) + häkchen(2) + häkchen(3), 0);
}

TEST_F(HauptlaufKnöpfe, CrossLeavesTheOtherListsAlone) {
    setTick(1, 0, true);
    setTick(2, 1, true);
    setTick(3, 2, true);
    // The cross under list 2 unticks only its own list. The ticks in lists 1 and 3 at other
    // positions stay.
    f->cmdM[2]->click();
    EXPECT_EQ(tickListen(0), "1");
    EXPECT_EQ(tickListen(1), "");
    EXPECT_EQ(tickListen(2), "3");
}

TEST_F(HauptlaufKnöpfe, EditShowsTheNoticeAndOpensAnExistingFile) {
    QTemporaryDir home;
    const QByteArray alt = qgetenv("ZARVENTO_HOME");
    // ZARVENTO_HOME points to an empty temporary directory, so the first click finds no list file
    // there.
    qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());

    dialoge->expectMsgBox(MsgAnswer::OK);
    f->cmdEditAK->click();
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().title, "Edit Altersklassen.ini");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Information);
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Für die Übernahme der Änderungen muß das Programm neu gestartet werden! Unter Win10 muss für die "
              "Datei 'Altersklassen.ini' im Programmverzeichnis der Vollzugriff unter "
              "Eigenschaft/Sicherheit/Bearbeiten/Vollzugriff zugelassen sein!    ");
    // Without the file, only the notice is shown and nothing is opened.
    EXPECT_TRUE(shell.geöffnet.isEmpty());  // no file: only the notice

    ASSERT_TRUE(textfile::writeBytes(home.filePath("altersklassen.ini"), "M30\r\n"));
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->cmdEditAK->click();
    // Once the file exists, the second click hands exactly that path to the shell, after the
    // notice.
    EXPECT_EQ(shell.geöffnet, QStringList({home.filePath("altersklassen.ini")}));
    // The lists are not reloaded.
    EXPECT_EQ(f->Hauptlauf[1]->item(0)->text(), FormZarvento::EingebauteAltersklassen().at(0));

    qputenv("ZARVENTO_HOME", alt);
}

// Answering No keeps the course name, the tick and the definition box. The box is compared after
// trimming, so whitespace around the text does not matter.
TEST_F(HauptlaufKnöpfe, ResetAnsweredNoChangesNothing) {
    f->txtHauptlauf[1]->setText(QStringLiteral("5km"));
    setTick(2, 3, true);
    dialoge->expectMsgBox(MsgAnswer::No);
    f->CmdHauptlauf->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Sollen alle Voreingaben zum Hauptlauf entfernt werden?   ");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton1);
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento");
    EXPECT_EQ(f->txtHauptlauf[1]->text(), "5km");
    EXPECT_EQ(tickListen(3), "2");
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText().trimmed(), FormZarvento::StandardGlobaleAKDefinition());
}

TEST_F(HauptlaufKnöpfe, ResetKeepsRangesAndNameAndEmptiesTheDefinitionWithoutRebuild) {
    // The table is built from the default definition first and has 94 rows, so the test can show
    // that the reset does not rebuild it.
    GlobaleAKSpaltenAnlegen(*f);
    GlobaleAKTabelleAufbauen(*f);
    f->txtNameLauf->setText(QStringLiteral("Herbstlauf"));
    f->txtHauptlauf[1]->setText(QStringLiteral("5km"));
    f->txtHauptlauf[2]->setText(QStringLiteral("10km"));
    f->txtHauptlaufFestVonStartnummer[2]->setText(QStringLiteral("250"));
    f->txtHauptlaufVonStartnummer[2]->setText(QStringLiteral("261"));
    setTick(1, 0, true);
    setTick(2, 5, true);
    setTick(3, 7, true);
    for (int k = 1; k <= 3; ++k)
        f->Hauptlauf[size_t(k)]->setCurrentRow(4);
    G().Duathlonmodus = true;

    // Answering Yes sets every course box, copy and label to "km", clears the ticks, sets each
    // current row to 0 and empties the definition. It leaves the bib ranges, the race name and
    // Duathlonmodus as they are. Race 1 keeps 1 to 199, the values it has without being set.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->CmdHauptlauf->click();

    for (size_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(f->txtHauptlauf[k]->text(), "km") << k;
        EXPECT_EQ(f->txtHauptlaufStrecke[k]->text(), "km") << k;
        EXPECT_EQ(f->lblHauptlaufStrecke[k]->text(), "km") << k;
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(häkchen(k), 0) << k;
        EXPECT_EQ(f->Hauptlauf[size_t(k)]->currentRow(), 0) << k;
    }
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), "");
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 94);  // the old classes stay until the next rebuild
    EXPECT_EQ(f->txtHauptlaufFestVonStartnummer[1]->text(), "1");
    EXPECT_EQ(f->txtHauptlaufBisStartnummer[1]->text(), "199");
    EXPECT_EQ(f->txtHauptlaufFestVonStartnummer[2]->text(), "250");
    EXPECT_EQ(f->txtHauptlaufVonStartnummer[2]->text(), "261");
    EXPECT_EQ(f->txtNameLauf->text(), "Herbstlauf");
    EXPECT_TRUE(G().Duathlonmodus);
}

// ---- the age-class list file the program ships ---------------------------------------------------

TEST(AltersklassenDatei, FortyClassesOfTheStandardDefinition) {
    QListWidget liste;
    // Loads the shipped file into a list, using column 1 with "=" as the separator.
    ListeLaden(QStringLiteral(ZARVENTO_SOURCE_DIR "/resources/Altersklassen.ini"), &liste, 1, QStringLiteral("="));
    QStringList labels;
    // The standard table has one row per age with runs of the same label, so only a change of text
    // starts a new label. This collapses the 94 rows into 20 labels.
    for (const GlobaleAKZeile& z : tabelleAusDefinition(FormZarvento::StandardGlobaleAKDefinition()))
        if (labels.isEmpty() || labels.back() != z.text)
            labels << z.text;
    ASSERT_EQ(labels.size(), 20);
    // The expected list is the 20 labels with "M" in front, then the same 20 with "W" in front, 40
    // entries in all, each unticked.
    QStringList erwartet;
    for (const char* g : {"M", "W"})
        for (const QString& l : labels)
            erwartet << QString::fromLatin1(g) + l;
    QStringList einträge;
    for (int i = 0; i < liste.count(); ++i) {
        einträge << liste.item(i)->text();
        EXPECT_EQ(liste.item(i)->checkState(), Qt::Unchecked);
    }
    EXPECT_EQ(einträge, erwartet);
    // The positions the 5/10km preset ticks give main race 1 the men's classes 06/09 to 14/15
    // and 75 to 90 and every women's class, main race 2 the men's classes 16/17 to 70.
    EXPECT_EQ(einträge.mid(0, 4), QStringList({"M06/09", "M10/11", "M12/13", "M14/15"}));
    // mid(4, 12) covers positions 4 to 15, the block that the 5/10km preset ticks in list 2.
    EXPECT_EQ(einträge.mid(4, 12).first(), "M16/17");
    EXPECT_EQ(einträge.mid(4, 12).last(), "M70");
    EXPECT_EQ(einträge.mid(16, 4), QStringList({"M75", "M80", "M85", "M90"}));
    EXPECT_EQ(einträge.mid(20).first(), "W06/09");
}
