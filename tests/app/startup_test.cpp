/*
 * Tests the window start-up, Form_Load, in a program folder the StartFixture provides. The tests
 * cover what a first start in an empty folder shows, and how Altersklassen.ini, Zarvento.ini and
 * the first-name file feed the window. They also cover the exact-name Duathlon rule and how a
 * failing step is reported once while the later steps are skipped. Einstellungsdatei produces
 * valid settings text from a window with its design values, so tests can prepare settings without
 * writing the format by hand. Fake dialogs record every question, and the fixture's printer stub
 * can fail or run a callback while the printers are queried.
 */
#include "frame/StartFixture.h"

#include "frame/FormZarvento.h"
#include "app/Startup.h"
#include "frame/Vorgaben.h"
#include "frame/Vorgabendatei.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

using namespace starttest;

namespace {

// Entry texts in list order, so the tests can compare contents and order at once.
QStringList einträge(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

QStringList einträge(const QComboBox* c) {
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}

// A program settings file holding the values of a window built with the design values, changed by `ändern`.
template <class Ändern>
QString Einstellungsdatei(Ändern ändern) {
    // A window that was never loaded holds its design values; `ändern` changes only what a test
    // needs before the text is built.
    FormZarvento vorlage;
    ändern(vorlage);
    return Vorgabendatei::Text(QStringLiteral("test"), VorgabenInhalt(vorlage));
}

using StartTest = StartFixture;

} // namespace

// QString::number adds no blanks or leading zeros. For example, version 3.2.1 gives "Zarvento
// V3.2(1)".
TEST(StartTitle, VersionFromTheBuildWithoutBlanksOrLeadingZeros) {
    const QString erwartet = QStringLiteral("Zarvento V") + QString::number(ZARVENTO_VERSION_MAJOR) + QLatin1Char('.')
                             + QString::number(ZARVENTO_VERSION_MINOR) + QLatin1Char('(')
                             + QString::number(ZARVENTO_VERSION_PATCH) + QLatin1Char(')');
    EXPECT_EQ(ProgrammTitel(), erwartet);
}

TEST_F(StartTest, FirstStartWithAnEmptyProgramFolder) {
    FormZarvento f;
    const QMap<QString, QString> design = Steuerelemente(f.sevFrame13);
    f.sevTabStrip3->setCurrentIndex(1);
    bool aktivBeimLaden = true;
    // Runs during the printer query and records whether the window was enabled then. Start-up
    // disables the window while loading and enables it again at the end.
    drucker.beimAbfragen = [&] { aktivBeimLaden = f.isEnabled(); };
    Form_Load(f);
    EXPECT_FALSE(aktivBeimLaden);

    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.windowTitle(), ProgrammTitel());
    EXPECT_EQ(G().Arbeitsordner, home.path() + QStringLiteral("/temp/"));
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("temp"))).isDir());
    EXPECT_EQ(f.txtOptionen->text(), pfad(QStringLiteral("Zarvento.ini")));

    // The current year, whatever any settings say.
    EXPECT_EQ(f.txtBezugsjahrAK->text(), QStringLiteral("2031"));
    EXPECT_EQ(G().Bezugsjahr, 2031);
    // The caption combines the run name and the reference year.
    EXPECT_EQ(f.Grid1->Caption(), QStringLiteral("Zarvento ") + f.txtNameLauf->text()
                                      + QStringLiteral(" - Bezugsjahr AK 2031"));
    EXPECT_EQ(f.Grid1->HighlightColor(), 0xC0E0FF);

    EXPECT_EQ(f.Statusfeld(1), QStringLiteral("Status: "));
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(f.Statusfeld(k), QString()) << k;

    EXPECT_EQ(f.sevTabStrip1->currentIndex(), 0);
    EXPECT_EQ(f.sevTabStrip3->currentIndex(), 0);
    EXPECT_FALSE(f.sevFrame1->isEnabled());
    // The run file name is the run name with blanks turned into underscores, e.g. "Stadt Lauf"
    // becomes "Stadt_Lauf".
    EXPECT_EQ(G().Laufdateiname, QString(f.txtNameLauf->text()).replace(QLatin1Char(' '), QLatin1Char('_')));

    // The three choice lists: every entry in order, none chosen, the text "..." kept.
    const struct {
        QComboBox* box;
        const QStringList& liste;
    } auswahl[] = {{f.LaufSortierungNach, FormZarvento::LaufSortierungNachEinträge()},
                   {f.LaufDatenEntfernen, FormZarvento::LaufDatenEntfernenEinträge()},
                   {f.AuswahlDuatTriatlon, FormZarvento::AuswahlDuatTriatlonEinträge()}};
    for (const auto& a : auswahl) {
        EXPECT_EQ(einträge(a.box), a.liste) << a.box->objectName().toStdString();
        EXPECT_EQ(a.box->currentIndex(), -1);
        EXPECT_EQ(a.box->currentText(), QStringLiteral("..."));
    }
    EXPECT_EQ(FormZarvento::LaufSortierungNachEinträge().size(), 34);
    EXPECT_EQ(FormZarvento::LaufDatenEntfernenEinträge().size(), 20);
    EXPECT_EQ(FormZarvento::AuswahlDuatTriatlonEinträge().size(), 5);

    // Both printers in both lists, in order; the default shown everywhere.
    const QStringList beide{QStringLiteral("Laser Büro"), QStringLiteral("Etiketten")};
    EXPECT_EQ(einträge(f.ComboPrinterEins), beide);
    EXPECT_EQ(einträge(f.ComboPrinterZwei), beide);
    EXPECT_EQ(f.ComboPrinterEins->currentText(), QStringLiteral("Etiketten"));
    EXPECT_EQ(f.ComboPrinterZwei->currentText(), QStringLiteral("Etiketten"));
    EXPECT_EQ(f.DruckerStandard->text(), QStringLiteral("Etiketten"));
    EXPECT_EQ(G().DruckerEins, QStringLiteral("Etiketten"));
    EXPECT_EQ(G().DruckerZwei, QStringLiteral("Etiketten"));

    // No Altersklassen.ini: the 36 built-in classes stay.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(einträge(f.Hauptlauf[size_t(k)]), FormZarvento::EingebauteAltersklassen()) << k;

    EXPECT_FALSE(G().Duathlonmodus);
    // isEnabledTo checks the box relative to sevFrame1, which is itself disabled, so only the
    // box's own state counts.
    EXPECT_FALSE(f.AuswahlDuatTriatlon->isEnabledTo(f.sevFrame1));
    EXPECT_TRUE(f.TimerPrüfeSnLauf->isActive());
    ASSERT_EQ(f.sevGridGlobalAK->Cols(), 2);
    EXPECT_EQ(f.sevGridGlobalAK->Column(1).key, QStringLiteral("AK"));
    EXPECT_EQ(f.sevGridGlobalAK->Column(1).caption, QStringLiteral("Alter"));
    EXPECT_EQ(f.sevGridGlobalAK->Column(2).key, QStringLiteral("Text"));
    EXPECT_EQ(f.sevGridGlobalAK->Column(2).caption, QStringLiteral("AK"));
    EXPECT_GT(f.sevGridGlobalAK->Rows(), 0);

    // The settings tab shows the values the window was designed with, apart from the paths
    // start-up sets and the year.
    QMap<QString, QString> nachStart = Steuerelemente(f.sevFrame13);
    // These controls differ from design by intent: start-up fills paths, the year and the
    // printers.
    for (const char* anders : {"txtOptionen", "txtBezugsjahrAK", "txtTextpad", "ComboPrinterEins", "ComboPrinterZwei",
                               "DruckerStandard"}) {
        nachStart.remove(QString::fromUtf8(anders));
    }
    QMap<QString, QString> erwartet = design;
    // The definition of the age classes is kept on one line once the table is built.
    erwartet[QStringLiteral("txtDefGlobalAK")] = GlobaleAKDefinitionEinzeilig(erwartet.value(QStringLiteral("txtDefGlobalAK")));
    for (auto it = nachStart.cbegin(); it != nachStart.cend(); ++it)
        EXPECT_EQ(it.value(), erwartet.value(it.key())) << it.key().toStdString();
}

TEST_F(StartTest, AgeClassFileFillsAllThreeLists) {
    // Each line gives the text before its first '=', trimmed. "M20=20-29" gives M20, "  W30  "
    // gives W30, and the blank line gives an empty entry. "M40 = a=b" gives M40, and the byte 0xFC
    // is read as ü. A line ending with LF alone is accepted too.
    schreiben(QStringLiteral("Altersklassen.ini"), "M20=20-29\r\n  W30  \r\n\r\nM40 = a=b\r\nW\xfc" "50\n");
    FormZarvento f;
    Form_Load(f);
    const QStringList erwartet{QStringLiteral("M20"), QStringLiteral("W30"), QString(), QStringLiteral("M40"),
                               QStringLiteral("Wü50")};
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(einträge(f.Hauptlauf[size_t(k)]), erwartet) << k;
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

// Only the exact text "Duathlon" switches the mode on. Case, leading or trailing blanks and extra
// words all fail, as does an empty name.
TEST_F(StartTest, DuathlonModeOnlyForTheExactCourseName) {
    const struct {
        const char* strecke;
        bool duathlon;
    } fälle[] = {{"Duathlon", true}, {"duathlon", false}, {"Duathlon ", false}, {" Duathlon", false},
                 {"DUATHLON", false}, {"Duathlon Lauf", false}, {"", false}};
    for (const auto& fall : fälle) {
        ProgrammzustandZurücksetzen();
        FormZarvento f;
        // No settings file: the course name stays as the box holds it.
        f.txtHauptlauf[1]->setText(QString::fromUtf8(fall.strecke));
        // The edit text "x" shows whether start-up reset the box: only in Duathlon mode does it
        // return to "...".
        f.AuswahlDuatTriatlon->setEditText(QStringLiteral("x"));
        Form_Load(f);
        EXPECT_EQ(G().Duathlonmodus, fall.duathlon) << fall.strecke;
        EXPECT_EQ(f.AuswahlDuatTriatlon->isEnabledTo(f.sevFrame1), fall.duathlon) << fall.strecke;
        EXPECT_EQ(f.sevFrame5->isHidden(), fall.duathlon) << fall.strecke;
        EXPECT_EQ(f.sevFrame6->isHidden(), fall.duathlon) << fall.strecke;
        EXPECT_EQ(f.AuswahlDuatTriatlon->currentText(), fall.duathlon ? QStringLiteral("...") : QStringLiteral("x"))
            << fall.strecke;
    }
}

TEST_F(StartTest, SettingsAreReadBeforeTheGridTitleAndTheDuathlonRule) {
    // The settings set the run name, Duathlon and the year 1999. The caption and the Duathlon mode
    // follow the loaded values, while the year is replaced by the current one.
    ASSERT_TRUE(textfile::writeText(pfad(QStringLiteral("Zarvento.ini")), Einstellungsdatei([](FormZarvento& v) {
        v.txtNameLauf->setText(QStringLiteral("Stadtlauf Nord"));
        v.txtHauptlauf[1]->setText(QStringLiteral("Duathlon"));
        v.CheckAutomSpeichernDatenbank->setChecked(true);
        v.txtBezugsjahrAK->setText(QStringLiteral("1999"));
    })));
    FormZarvento f;
    Form_Load(f);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_EQ(f.txtNameLauf->text(), QStringLiteral("Stadtlauf Nord"));
    EXPECT_TRUE(f.CheckAutomSpeichernDatenbank->isChecked());
    EXPECT_EQ(f.txtBezugsjahrAK->text(), QStringLiteral("2031"));
    EXPECT_EQ(f.Grid1->Caption(), QStringLiteral("Zarvento Stadtlauf Nord - Bezugsjahr AK 2031"));
    EXPECT_TRUE(G().Duathlonmodus);
    EXPECT_TRUE(f.sevFrame6->isHidden());
}

TEST_F(StartTest, AnErrorShowsOneMessageSkipsTheRestAndLeavesAUsableWindow) {
    // Files of an earlier run that a failed start must not let anyone overwrite.
    ASSERT_TRUE(textfile::writeText(pfad(QStringLiteral("Zarvento.ini")), Einstellungsdatei([](FormZarvento&) {})));
    schreiben(QStringLiteral("Vorname.txt"), "m;Hans;\r\nw;Anna;\r\n");
    const QByteArray einstellungen = lesen(QStringLiteral("Zarvento.ini"));

    // Makes the printer query fail. Start-up then shows one OK message and skips every later step
    // while leaving the window enabled.
    drucker.fehler = true;
    dialoge->expectMsgBox(MsgAnswer::OK);
    FormZarvento f;
    Form_Load(f);

    ASSERT_EQ(dialoge->calls().size(), 1);
    const auto& box = dialoge->calls().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Fehler: Druckerliste nicht lesbar - Fehler wird übersprungen! "
                                         "Bitte prüfen Sie Ihre Voreinstellungen!   "));
    EXPECT_EQ(box.style, MsgStyle::OkOnly);
    EXPECT_EQ(box.title, QStringLiteral("Fehler"));
    EXPECT_TRUE(f.isEnabled());

    // The steps before stay done, the ones after did not run.
    EXPECT_EQ(f.Statusfeld(1), QStringLiteral("Status: "));
    EXPECT_EQ(f.windowTitle(), ProgrammTitel());
    EXPECT_FALSE(f.Grid1->Caption().endsWith(QStringLiteral("2031")));
    EXPECT_FALSE(f.TimerPrüfeSnLauf->isActive());
    EXPECT_EQ(f.sevGridGlobalAK->Cols(), 0);
    EXPECT_EQ(f.sevGridVN->Rows(), 0);

    // Neither the settings nor the first names were loaded, so storing them replaces nothing.
    QString fehler;
    // Saving after the failed start must leave the files of the earlier run as they were, since
    // nothing was loaded from them.
    EXPECT_TRUE(ProgrammvorgabenSpeichern(f, &fehler)) << fehler.toStdString();
    EXPECT_EQ(lesen(QStringLiteral("Zarvento.ini")), einstellungen);
    EXPECT_EQ(lesen(QStringLiteral("Vorname.txt")), QByteArray("m;Hans;\r\nw;Anna;\r\n"));
}

TEST_F(StartTest, ARefusedSettingsFileIsKeptInADatedCopyAndThenReplacedBySaving) {
    // The header names another program instead of Zarvento, so the file is refused with two
    // messages. The second message names the dated copy, whose name is the file name followed by
    // _dd.MM.yyyy_hh.mm.ss.ini.
    const QByteArray beschädigt("#Vorgaben Andere#\r\ntxtNameLauf=Alter Lauf\r\n");
    schreiben(QStringLiteral("Zarvento.ini"), beschädigt);
    dialoge->expectMsgBox(MsgAnswer::OK);
    dialoge->expectMsgBox(MsgAnswer::OK);
    FormZarvento f;
    Form_Load(f);

    const QString kopie = QStringLiteral("Zarvento.ini_15.03.2031_09.30.05.ini");
    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_EQ(dialoge->calls().at(0).prompt,
              QStringLiteral("Die Datei ") + pfad(QStringLiteral("Zarvento.ini")) + QStringLiteral(" ist beschädigt!   "));
    EXPECT_TRUE(dialoge->calls().at(1).prompt.contains(pfad(kopie)));
    EXPECT_EQ(lesen(kopie), beschädigt);

    // The settings the user makes in this run are saved.
    f.txtNameLauf->setText(QStringLiteral("Neuer Lauf"));
    QString fehler;
    EXPECT_TRUE(ProgrammvorgabenSpeichern(f, &fehler)) << fehler.toStdString();
    EXPECT_TRUE(lesen(QStringLiteral("Zarvento.ini")).startsWith("#Vorgaben Zarvento#"));
    EXPECT_TRUE(lesen(QStringLiteral("Zarvento.ini")).contains("txtNameLauf=Neuer Lauf\r\n"));
    EXPECT_EQ(lesen(kopie), beschädigt);
}

TEST_F(StartTest, ARefusedSettingsFileThatCannotBeCopiedStaysProtected) {
    const QByteArray beschädigt("#Vorgaben Andere#\r\ntxtNameLauf=Alter Lauf\r\n");
    schreiben(QStringLiteral("Zarvento.ini"), beschädigt);
    // Makes every write to a dated copy fail. The refused file then stays untouched even when this
    // run's settings are saved.
    textfile::setWriteFailureHook([](const QString& ziel) { return ziel.contains(QStringLiteral("Zarvento.ini_")); });
    dialoge->expectMsgBox(MsgAnswer::OK);
    dialoge->expectMsgBox(MsgAnswer::OK);
    FormZarvento f;
    Form_Load(f);
    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_TRUE(dialoge->calls().at(1).prompt.contains(QStringLiteral("nicht gesichert")));
    textfile::setWriteFailureHook(nullptr);

    f.txtNameLauf->setText(QStringLiteral("Neuer Lauf"));
    EXPECT_TRUE(ProgrammvorgabenSpeichern(f));
    EXPECT_EQ(lesen(QStringLiteral("Zarvento.ini")), beschädigt);
}

TEST_F(StartTest, AWorkFolderThatCannotBeCreatedIsReportedBeforeTheWindowIsDisabled) {
    // A file named temp blocks the work folder. The message comes while the window is still
    // enabled, and the title has not yet become ProgrammTitel.
    schreiben(QStringLiteral("temp"), "kein Ordner");
    dialoge->expectMsgBox(MsgAnswer::OK);
    FormZarvento f;
    Form_Load(f);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_TRUE(dialoge->calls().first().prompt.startsWith(QStringLiteral("Fehler: Der Arbeitsordner ")));
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zarvento"));
}

TEST_F(StartTest, FirstNamesAreLoadedFromAnyCaseOfTheFileName) {
    // A lower-case file name still loads both rows.
    schreiben(QStringLiteral("vorname.txt"), "m;Hans;\r\nw;Anna;\r\n");
    FormZarvento f;
    Form_Load(f);
    EXPECT_EQ(f.sevGridVN->Rows(), 2);
}

TEST_F(StartTest, TheStartedWindowCanBeDrawnToAPicture) {
    FormZarvento f;
    Form_Load(f);
    f.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The picture is saved next to the test program. It must match the size of a grab of the
    // window and be wider than 800 pixels.
    const QString bild = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_window.png");
    QFile::remove(bild);
    ASSERT_TRUE(FensterbildSpeichern(f, bild));
    const QImage gelesen(bild);
    EXPECT_EQ(gelesen.size(), f.grab().size());
    EXPECT_GT(gelesen.width(), 800);
    f.hide();
    f.TimerPrüfeSnLauf->stop();
}
