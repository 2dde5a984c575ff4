// The settings file: its exact bytes, the round trip through the window's controls, the
// refusal of foreign files, and the protection of files that were never loaded.
#include "frame/Vorgabendatei.h"
#include "platform/grid/DataGrid.h"
#include "vorgaben_testhilfe.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>

using namespace vorgabentest;

namespace {

// Returns the first exact match or null; callers dereference the result directly, so the entry
// must exist.
QListWidgetItem* eintrag(QListWidget* liste, const QString& text) {
    const auto gefunden = liste->findItems(text, Qt::MatchExactly);
    return gefunden.isEmpty() ? nullptr : gefunden.first();
}

// Each age-class list with the two entries M20 and W20, unticked.
void kurzeListen(FormZarvento& f) {
    // Only lists 1 to 3 exist; the fourth main race has no age-class list, as the reader test also
    // shows.
    for (int k = 1; k <= 3; ++k) {
        QListWidget* l = f.Hauptlauf[size_t(k)];
        l->clear();
        for (const char* t : {"M20", "W20"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(t), l);
            // The user-checkable flag lets each item carry the tick state that the file stores and
            // restores.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

// The values the fixture tests/fixtures/settings/vorgaben_beispiel.ini was written from.
void beispielwerte(FormZarvento& f) {
    // These values must produce the fixture byte for byte, so changing any of them means the
    // fixture no longer matches.
    f.txtNameLauf->setText(QStringLiteral("34.Läuferfest am See"));
    f.txtLaufAm->setText(QStringLiteral("12.09.2026"));
    f.txtVerein->setText(QStringLiteral("TSV Morlingen"));
    f.txtVereinEmail->setText(QStringLiteral("lauf@example.org"));
    f.txtVereinInternet->setText(QStringLiteral("www.example.org"));
    f.txtCup->setText(QStringLiteral("Kreiscup"));
    f.txtVorlageErgebnisliste->setText(QStringLiteral("/opt/zarvento/druckvorlage/VorlageErgebnisliste.rtf"));
    f.txtVorlageUrkunde->setText(QStringLiteral("/opt/zarvento/druckvorlage/VorlageUrkunde.rtf"));
    f.txtVorlageUrkundeGesamtsieger->setText(QStringLiteral("/opt/zarvento/druckvorlage/VorlageUrkundeGesamtSieger.rtf"));
    f.txtOptionen->setText(QStringLiteral("/home/lauf/Zarvento.ini"));
    f.txtWinWord->setText(QStringLiteral("/usr/bin/soffice"));
    f.txtTextpad->setText(QStringLiteral("/usr/bin/gedit"));
    f.txtZeitnahmeDatei->setText(QStringLiteral("/home/lauf/temp/lauf.erg"));
    f.txtZeitnahmeLWSicherung->setText(QStringLiteral("/media/stick"));
    // Partially checked is the third state, which the file stores as 2.
    f.CheckUpdateSpeichern->setCheckState(Qt::PartiallyChecked);
    f.CheckAddNewSpeichern->setChecked(false);
    f.CheckNoHighlight->setChecked(true);
    f.CheckLöscheTextfeldSucheNamen->setChecked(true);
    f.CheckDateiGeladenÜberschreiben->setChecked(false);
    f.CheckAutomSpeichernDatenbank->setChecked(true);
    f.CheckFarbeDatenzeile->setChecked(false);
    f.CheckUrkundeDrucken->setChecked(false);
    f.CheckUrkundeDruckenPrüfung->setChecked(true);
    f.CheckPrüfungAK->setChecked(true);
    f.CheckPrüfungMWzuordnen->setChecked(false);
    // The fourth race gets empty texts, so its keys are written with nothing after the equals
    // sign.
    const QStringList strecke = {"5km", "10km", "Walking", ""};
    const QStringList von = {"1", "200", "400", ""};
    const QStringList bis = {"199", "399", "499", ""};
    for (int k = 1; k <= 4; ++k) {
        f.txtHauptlauf[size_t(k)]->setText(strecke[k - 1]);
        f.txtHauptlaufFestVonStartnummer[size_t(k)]->setText(von[k - 1]);
        f.txtHauptlaufBisStartnummer[size_t(k)]->setText(bis[k - 1]);
        f.txtHauptlaufVonStartnummer[size_t(k)]->setText(von[k - 1]);
    }
    kurzeListen(f);
    // One tick in list 1 and another in list 2, while list 3 keeps none, so each list's state can
    // be told apart.
    eintrag(f.Hauptlauf[1], "M20")->setCheckState(Qt::Checked);
    eintrag(f.Hauptlauf[2], "W20")->setCheckState(Qt::Checked);
    // A line break in the definition separates entries and must not break the file.
    f.txtDefGlobalAK->setPlainText(QStringLiteral("0-19_J\n20-29_20;30-99_30"));
}

// Everything the settings file restores, as text, for comparing two windows.
QStringList zustand(const FormZarvento& f) {
    // txtTextpad is skipped because every read replaces it with testEditor(), so it never
    // round-trips through the file.
    QStringList s;
    for (const Vorgabenfeld& feld : Vorgabenfelder(f)) {
        if (feld.schlüssel == QLatin1String("txtTextpad")) continue;
        s << feld.schlüssel + "=" +
                 (feld.text ? feld.text->text() : QString::number(int(feld.häkchen->checkState())));
    }
    for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < f.Hauptlauf[size_t(k)]->count(); ++i) {
            const auto* item = f.Hauptlauf[size_t(k)]->item(i);
            // Each list item is recorded as list:text=state, so both the order and the ticks are
            // compared.
            s << QStringLiteral("%1:%2=%3").arg(k).arg(item->text()).arg(int(item->checkState()));
        }
    // The age-class definition comes last, which lets the round-trip test replace just that
    // element.
    s << f.txtDefGlobalAK->toPlainText();
    return s;
}

class SettingsFileTest : public VorgabenTest {};

// Pins the 41 keys in file order at their boundaries: 14 text keys, then 11 check boxes, then four
// blocks of four numbered course fields.
TEST(SettingsFileFormat, KeysInFileOrderAndTheirControls) {
    const QStringList& k = Vorgabendatei::Werteschlüssel();
    ASSERT_EQ(k.size(), 41);
    EXPECT_EQ(k.at(0), "txtNameLauf");
    EXPECT_EQ(k.at(13), "txtZeitnahmeLWSicherung");
    EXPECT_EQ(k.at(14), "CheckUpdateSpeichern");
    EXPECT_EQ(k.at(24), "CheckPrüfungMWzuordnen");
    EXPECT_EQ(k.at(25), "txtHauptlauf(1).Text");
    EXPECT_EQ(k.at(29), "txtHauptlaufFestVonStartnummer(1).Text");
    EXPECT_EQ(k.at(36), "txtHauptlaufBisStartnummer(4).Text");
    EXPECT_EQ(k.at(40), "txtHauptlaufVonStartnummer(4).Text");
    EXPECT_TRUE(Vorgabendatei::IstHäkchenschlüssel("CheckFarbeDatenzeile"));
    EXPECT_FALSE(Vorgabendatei::IstHäkchenschlüssel("txtZeitnahmeLWSicherung"));
    EXPECT_FALSE(Vorgabendatei::IstHäkchenschlüssel("txtHauptlauf(1).Text"));

    // Every key is held by the control of that name.
    FormZarvento f;
    const QList<Vorgabenfeld> felder = Vorgabenfelder(f);
    ASSERT_EQ(felder.size(), 41);
    // Each field's control name must equal its key. Names ending in ')' belong to indexed
    // controls, whose key adds .Text.
    for (int i = 0; i < felder.size(); ++i) {
        const Vorgabenfeld& feld = felder.at(i);
        EXPECT_EQ(feld.schlüssel, k.at(i));
        // A field holds either a text box or a check box; the cast lets both be handled through
        // QObject.
        const QObject* control = feld.text ? static_cast<QObject*>(feld.text) : feld.häkchen;
        ASSERT_NE(control, nullptr) << feld.schlüssel.toStdString();
        EXPECT_EQ(bool(feld.häkchen), Vorgabendatei::IstHäkchenschlüssel(feld.schlüssel));
        QString name = control->objectName();
        if (name.endsWith(')')) name += ".Text";
        EXPECT_EQ(name, feld.schlüssel);
    }
}

TEST(SettingsFileFormat, ReadingTakesLinesApartAtEquals) {
    QList<Vorgabendatei::Zeile> z;
    // Six lines are counted and four are kept, because the marker line and the line without '='
    // are dropped. The name value is cut at its second '=' and trimmed to "Lauf". A bare LF ending
    // is accepted. Hauptlauf 4 and Hauptlauf 12 get list 0 because no such list exists.
    const QString text = "#Vorgaben Zarvento#aus#x\r\n"
                         "  txtNameLauf  =  Lauf = zwei  \r\n"
                         "ohne Gleichheitszeichen\r\n"
                         "Hauptlauf 2=10km=M30=Wahr\n"
                         "Hauptlauf 4=Duathlon=\r\n"
                         "Hauptlauf 12=x=M30=Wahr\r\n";
    int anzahl = 0;
    ASSERT_EQ(Vorgabendatei::ZeilenLesen(text, z, &anzahl), Vorgabendatei::Leseergebnis::Gelesen);
    EXPECT_EQ(anzahl, 6);
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0].schlüssel, "txtNameLauf");
    EXPECT_EQ(z[0].wert, "Lauf");
    EXPECT_EQ(z[0].liste, 0);
    EXPECT_EQ(z[1].liste, 2);
    EXPECT_EQ(z[1].eintrag, "M30");
    EXPECT_EQ(z[1].auswahl, "Wahr");
    EXPECT_EQ(z[2].liste, 0);  // the fourth main race has no list
    EXPECT_EQ(z[3].liste, 0);

    // Empty text is still a successful read with no lines, and the output list loses the previous
    // result.
    EXPECT_EQ(Vorgabendatei::ZeilenLesen(QString(), z), Vorgabendatei::Leseergebnis::Gelesen);
    EXPECT_TRUE(z.isEmpty());
}

TEST_F(SettingsFileTest, WrittenBytesMatchTheFormat) {
    beispielwerte(*f);
    const QString ziel = imOrdner("lauf.ini");
    // The empty fourth argument means no first-name list is written, so only the settings file is
    // compared.
    ASSERT_TRUE(VorgabenSpeichern(*f, ziel, "/opt/zarvento/34.Läuferfest am See.ini", QString()));
    const QByteArray erwartet = dateiBytes(QStringLiteral(ZARVENTO_FIXTURES "/settings/vorgaben_beispiel.ini"));
    ASSERT_FALSE(erwartet.isEmpty());
    const QByteArray geschrieben = dateiBytes(ziel);
    EXPECT_EQ(geschrieben, erwartet);
    // Windows-1252 and CR LF after every line, the last one too.
    EXPECT_TRUE(geschrieben.contains("34.L\xE4uferfest"));
    EXPECT_TRUE(geschrieben.contains("CheckL\xF6scheTextfeldSucheNamen=1\r\n"));
    EXPECT_TRUE(geschrieben.endsWith("30-99_30\r\n"));
    // Equal counts mean there is no bare LF, so the line break inside the age-class text was not
    // written as is.
    EXPECT_EQ(geschrieben.count("\r\n"), geschrieben.count('\n'));
}

// Saves, reads into a fresh window and compares everything zustand collects, then checks
// separately the grey box, the editor path and the list rows.
TEST_F(SettingsFileTest, RoundTripRestoresEveryControlButTheEditor) {
    beispielwerte(*f);
    const QString ziel = imOrdner("Zarvento.ini");
    f->txtOptionen->setText(ziel);
    ASSERT_TRUE(VorgabenSpeichern(*f, ziel, "m", QString()));
    QStringList vorher = zustand(*f);
    vorher.last() = "0-19_J; 20-29_20;30-99_30";  // the line break is written as "; "

    FormZarvento zweites;
    kurzeListen(zweites);
    // Moving the current row first shows that a read sets every list back to row 0.
    zweites.Hauptlauf[1]->setCurrentRow(1);
    // Reading as Programmvorgaben lets txtOptionen and txtWinWord come back too, so the whole
    // saved state can be compared.
    const auto ergebnis = VorgabenLesen(zweites, ziel, Vorgabenart::Programmvorgaben);
    EXPECT_EQ(ergebnis.status, VorgabenLeseergebnis::Gelesen);
    EXPECT_EQ(zustand(zweites), vorher);
    EXPECT_EQ(zweites.CheckUpdateSpeichern->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(zweites.txtTextpad->text(), testEditor());
    // The recording shell shows that the read asked for a Vorname.txt path.
    ASSERT_FALSE(shell.gesucht.isEmpty());
    EXPECT_TRUE(shell.gesucht.last().endsWith("/Vorname.txt")) << shell.gesucht.last().toStdString();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(zweites.Hauptlauf[size_t(k)]->currentRow(), 0);
}

// The later duplicate key wins and unknown keys are ignored. "Hauptlauf 1=5=km=M20=Wahr" splits
// into course 5, entry km and choice M20, so M20 in list 1 stays unticked. M99 names no entry in
// list 3 and changes nothing.
TEST_F(SettingsFileTest, ValuesAreTrimmedAndCutAtEquals) {
    const QString pfad = imOrdner("lauf.ini");
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#aus#x", "txtNameLauf=  Lauf = mit Gleich  ", "txtCup=  Cup  ",
                          "txtCup=Zweiter Cup", "unbekannt=1", "Hauptlauf 1=5=km=M20=Wahr",
                          "Hauptlauf 2=10km=W20=Wahr", "Hauptlauf 3=10km=M99=Wahr"});
    EXPECT_EQ(VorgabenLesen(*f, pfad).status, VorgabenLeseergebnis::Gelesen);
    EXPECT_EQ(f->txtNameLauf->text(), "Lauf");
    EXPECT_EQ(f->txtCup->text(), "Zweiter Cup");  // the later line wins
    // A course name with "=" shifts the fields: the tick of that list is not restored.
    EXPECT_EQ(eintrag(f->Hauptlauf[1], "M20")->checkState(), Qt::Unchecked);
    EXPECT_EQ(eintrag(f->Hauptlauf[2], "W20")->checkState(), Qt::Checked);
}

// Only 0, 1 and 2 are taken, after trimming: "x" and 5 leave their boxes as they were, " 1 " ticks
// and 2 greys.
TEST_F(SettingsFileTest, CheckBoxesTakeOnlyZeroOneTwo) {
    const QString pfad = imOrdner("lauf.ini");
    f->CheckNoHighlight->setChecked(true);
    f->CheckFarbeDatenzeile->setChecked(true);
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#", "CheckNoHighlight=x", "CheckFarbeDatenzeile=5",
                          "CheckPrüfungAK=0", "CheckUrkundeDrucken= 1 ", "CheckAddNewSpeichern=2"});
    VorgabenLesen(*f, pfad);
    EXPECT_TRUE(f->CheckNoHighlight->isChecked());
    EXPECT_TRUE(f->CheckFarbeDatenzeile->isChecked());
    EXPECT_FALSE(f->CheckPrüfungAK->isChecked());
    EXPECT_TRUE(f->CheckUrkundeDrucken->isChecked());
    EXPECT_EQ(f->CheckAddNewSpeichern->checkState(), Qt::PartiallyChecked);
}

// After a read of 2 the box is grey. Clicks then only switch between checked and unchecked, and
// the value to save is 1 for checked and 0 otherwise.
TEST_F(SettingsFileTest, GreyedCheckBoxNeverReturnsToGreyByClicks) {
    const QString pfad = imOrdner("lauf.ini");
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#", "CheckAddNewSpeichern=2"});
    VorgabenLesen(*f, pfad);
    QCheckBox* box = f->CheckAddNewSpeichern;
    ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);

    const Qt::CheckState erwartet[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    for (const Qt::CheckState zustand : erwartet) {
        box->click();
        EXPECT_EQ(box->checkState(), zustand);
        // VorgabenInhalt gives the key and value pairs for the file without writing one, so each
        // click's saved value can be checked directly.
        const auto& werte = VorgabenInhalt(*f).werte;
        const auto wert = std::find_if(werte.begin(), werte.end(),
                                       [](const auto& w) { return w.first == "CheckAddNewSpeichern"; });
        ASSERT_NE(wert, werte.end());
        EXPECT_EQ(wert->second, zustand == Qt::Checked ? "1" : "0");
    }

    // A later read may grey it again; a read of 0 or 1 leaves a two-state box.
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#", "CheckAddNewSpeichern=2"});
    VorgabenLesen(*f, pfad);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // A read of 0 after grey makes the box two-state again: two clicks go checked and then
    // unchecked, never back to grey.
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#", "CheckAddNewSpeichern=0"});
    VorgabenLesen(*f, pfad);
    box->click();
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

// QObject::receivers is protected; a pointer to it taken inside a derived class reads it on any object.
struct EmpfängerZähler : QObject {
    static int anzahl(const QObject* o, const char* signal) { return (o->*&EmpfängerZähler::receivers)(signal); }
};

// If each grey read added another connection, the receiver count on clicked would grow with every
// read. It must stay at its one-read value after five more reads, and the box must still move one
// state per click.
TEST_F(SettingsFileTest, RepeatedGreyReadsDoNotPileUpConnections) {
    const QString pfad = imOrdner("lauf.ini");
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#", "CheckAddNewSpeichern=2"});
    QCheckBox* box = f->CheckAddNewSpeichern;
    VorgabenLesen(*f, pfad);
    const int nachEinemLesen = EmpfängerZähler::anzahl(box, SIGNAL(clicked(bool)));
    for (int i = 0; i < 5; ++i) VorgabenLesen(*f, pfad);
    EXPECT_EQ(EmpfängerZähler::anzahl(box, SIGNAL(clicked(bool))), nachEinemLesen);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

TEST_F(SettingsFileTest, FileWithoutMarkerIsRefusedAndNothingApplied) {
    const QString gut = imOrdner("gut.ini");
    schreibeZeilen(gut, {"#Vorgaben Zarvento#aus#x", "txtNameLauf=Guter Lauf"});
    ASSERT_EQ(VorgabenLesen(*f, gut).status, VorgabenLeseergebnis::Gelesen);

    // Four first lines are each refused: an empty line, another name, a leading space and lower
    // case.
    const QStringList ersteZeilen = {"", "#Vorgaben Andere#aus#x", " #Vorgaben Zarvento#", "#vorgaben zarvento#"};
    for (const QString& erste : ersteZeilen) {
        SCOPED_TRACE(erste.toStdString());
        const QString pfad = imOrdner("fremd.ini");
        schreibeZeilen(pfad, {erste, "txtNameLauf=Fremder Lauf", "CheckPrüfungAK=0", "Hauptlauf 1=5km=M20=Wahr"});
        f->txtTextpad->setText("editor vorher");
        // The row and the editor are set before the read so the test can see that a refused read
        // leaves them alone, unlike a missing or empty file.
        f->Hauptlauf[1]->setCurrentRow(3);
        const bool ak = f->CheckPrüfungAK->isChecked();
        dialoge->expectMsgBox(MsgAnswer::OK);
        const auto ergebnis = VorgabenLesen(*f, pfad, Vorgabenart::Programmvorgaben);
        EXPECT_EQ(ergebnis.status, VorgabenLeseergebnis::Abgelehnt);
        ASSERT_FALSE(dialoge->calls().isEmpty());
        const auto& box = dialoge->lastCall();
        EXPECT_EQ(box.prompt, "Die Datei " + pfad + " ist beschädigt!   ");
        EXPECT_EQ(box.style, MsgStyle::OkOnly + MsgStyle::Exclamation);
        EXPECT_EQ(box.title, "Zarvento");
        EXPECT_EQ(f->txtNameLauf->text(), "Guter Lauf");
        EXPECT_EQ(f->CheckPrüfungAK->isChecked(), ak);
        EXPECT_EQ(eintrag(f->Hauptlauf[1], "M20")->checkState(), Qt::Unchecked);
        EXPECT_EQ(f->txtTextpad->text(), "editor vorher");
        EXPECT_EQ(f->Hauptlauf[1]->currentRow(), 3);
    }
}

// A missing file returns Fehlt and an empty one Gelesen, yet both leave every saved value as it
// was. Only the editor path and the list rows, set back to 0, change.
TEST_F(SettingsFileTest, MissingOrEmptyFileChangesOnlyEditorAndListPositions) {
    const QString leer = imOrdner("leer.ini");
    schreibeZeilen(leer, {});
    for (const QString& pfad : {imOrdner("fehlt.ini"), leer}) {
        SCOPED_TRACE(pfad.toStdString());
        f->txtNameLauf->setText("Bleibt");
        f->txtTextpad->setText("alt");
        for (int k = 1; k <= 3; ++k) f->Hauptlauf[size_t(k)]->setCurrentRow(5);
        const QStringList vorher = zustand(*f);
        const auto ergebnis = VorgabenLesen(*f, pfad);
        EXPECT_EQ(ergebnis.status, pfad == leer ? VorgabenLeseergebnis::Gelesen : VorgabenLeseergebnis::Fehlt);
        EXPECT_EQ(zustand(*f), vorher);
        EXPECT_EQ(f->txtTextpad->text(), testEditor());
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(f->Hauptlauf[size_t(k)]->currentRow(), 0);
    }
}

// Under Laufvorgaben the file's txtOptionen and txtWinWord are skipped while the race name is
// applied; under Programmvorgaben the same file sets them.
TEST_F(SettingsFileTest, ProgramPathsComeOnlyFromTheProgramSettings) {
    const QString pfad = imOrdner("fremd.ini");
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#aus#x", "txtOptionen=/tmp/irgendwo/ueberschreibe.ini",
                          "txtWinWord=/tmp/irgendwo/programm", "txtNameLauf=Fremder Lauf"});
    f->txtOptionen->setText(imOrdner("Zarvento.ini"));
    f->txtWinWord->setText("/usr/bin/soffice");
    VorgabenLesen(*f, pfad, Vorgabenart::Laufvorgaben);
    EXPECT_EQ(f->txtNameLauf->text(), "Fremder Lauf");
    EXPECT_EQ(f->txtOptionen->text(), imOrdner("Zarvento.ini"));
    EXPECT_EQ(f->txtWinWord->text(), "/usr/bin/soffice");

    VorgabenLesen(*f, pfad, Vorgabenart::Programmvorgaben);
    EXPECT_EQ(f->txtOptionen->text(), "/tmp/irgendwo/ueberschreibe.ini");
    EXPECT_EQ(f->txtWinWord->text(), "/tmp/irgendwo/programm");
}

// Each program path is tried first in a Windows form, which leaves the box unchanged, then as a
// Unix path, which is applied. Drive letters in either case and a share path starting with two
// backslashes all count as Windows.
TEST_F(SettingsFileTest, WindowsPathsFromOldFilesCountAsUnset) {
    struct Fall {
        const char* schlüssel;
        QLineEdit* FormZarvento::*box;
        const char* windows;
        const char* unixPfad;
    };
    const Fall fälle[] = {
        {"txtZeitnahmeDatei", &FormZarvento::txtZeitnahmeDatei, "c:\\lauf.erg", "/home/lauf/lauf.erg"},
        {"txtZeitnahmeLWSicherung", &FormZarvento::txtZeitnahmeLWSicherung, "a:\\", "/media/stick"},
        {"txtWinWord", &FormZarvento::txtWinWord, "c:\\programme\\microsoft office\\office\\winword.exe",
         "/usr/bin/soffice"},
        {"txtVorlageUrkunde", &FormZarvento::txtVorlageUrkunde, "C:\\Zarvento\\druckvorlage\\VorlageUrkunde.rtf",
         "/opt/z/VorlageUrkunde.rtf"},
        {"txtVorlageErgebnisliste", &FormZarvento::txtVorlageErgebnisliste, "\\\\server\\vorlagen\\x.rtf",
         "/opt/z/x.rtf"},
        {"txtOptionen", &FormZarvento::txtOptionen, "c:\\programme\\zarvento\\Zarvento.ini", "/opt/z/Zarvento.ini"},
    };
    const QString pfad = imOrdner("alt.ini");
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.schlüssel);
        // The pointer to member picks this case's box out of the window.
        QLineEdit* box = (*f).*(fall.box);
        box->setText("Entwurfswert");
        schreibeZeilen(pfad, {"#Vorgaben Zarvento#", QString::fromUtf8(fall.schlüssel) + "=" + fall.windows});
        VorgabenLesen(*f, pfad, Vorgabenart::Programmvorgaben);
        EXPECT_EQ(box->text(), "Entwurfswert");
        schreibeZeilen(pfad, {"#Vorgaben Zarvento#", QString::fromUtf8(fall.schlüssel) + "=" + fall.unixPfad});
        VorgabenLesen(*f, pfad, Vorgabenart::Programmvorgaben);
        EXPECT_EQ(box->text(), QString::fromUtf8(fall.unixPfad));
    }
    // A program settings file without a path of its own keeps the current one.
    f->txtOptionen->setText(imOrdner("Zarvento.ini"));
    schreibeZeilen(pfad, {"#Vorgaben Zarvento#", "txtOptionen="});
    VorgabenLesen(*f, pfad, Vorgabenart::Programmvorgaben);
    EXPECT_EQ(f->txtOptionen->text(), imOrdner("Zarvento.ini"));
}

// The hook fails only this path. The save returns false, puts the path in the error text and
// leaves the old bytes, while the first-name export, a different file, still happens.
TEST_F(SettingsFileTest, FailedWriteIsReportedAndLeavesTheOldFile) {
    const QString ziel = imOrdner("lauf.ini");
    schreibeZeilen(ziel, {"#Vorgaben Zarvento#aus#alt", "txtNameLauf=Alter Lauf"});
    const QByteArray alt = dateiBytes(ziel);
    setVornamenlisteGeladen(*f, true);
    textfile::setWriteFailureHook([&](const QString& p) { return p == ziel; });
    f->txtNameLauf->setText("Neuer Lauf");
    QString fehler;
    EXPECT_FALSE(VorgabenSpeichern(*f, ziel, "m", imOrdner("Vorname.txt"), &fehler));
    EXPECT_TRUE(fehler.contains(ziel)) << fehler.toStdString();
    EXPECT_EQ(dateiBytes(ziel), alt);
    // The first-name export is still done.
    EXPECT_TRUE(QFile::exists(imOrdner("Vorname.txt")));

    // A target whose folder is a file.
    fehler.clear();
    // ziel is a file, so a target below it cannot be created, and an error text must still be
    // given.
    EXPECT_FALSE(VorgabenSpeichern(*f, ziel + "/x.ini", "m", QString(), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

// The first-name list is written as type;name;error lines with CR LF, taken from the grid's
// tab-separated rows. An existing list in another letter case is the file that gets written. When
// the list was not loaded, an existing file is kept, but a missing one is created.
TEST_F(SettingsFileTest, FirstNameExportAndItsProtection) {
    f->sevGridVN->AddColumn("Typ", "Typ");
    f->sevGridVN->AddColumn("Vorname", "Vorname");
    f->sevGridVN->AddColumn("Fehler", "Fehler");
    f->sevGridVN->AddRow("w\tJürgen\t");
    f->sevGridVN->AddRow("m\tAnna\tfalsch?");
    // The list exists in another spelling: that file is the one written.
    const QString klein = imOrdner("vorname.txt");
    schreibeZeilen(klein, {"m;Alt"});
    const QByteArray alt = dateiBytes(klein);

    // Not loaded: the existing list is kept.
    EXPECT_TRUE(VorgabenSpeichern(*f, QString(), "m", imOrdner("Vorname.txt")));
    EXPECT_EQ(dateiBytes(klein), alt);

    setVornamenlisteGeladen(*f, true);
    EXPECT_TRUE(VorgabenSpeichern(*f, QString(), "m", imOrdner("Vorname.txt")));
    // Two grid rows give two lines, each ending in ';' even when the error field is empty.
    EXPECT_EQ(dateiBytes(klein), QByteArray("w;J\xFCrgen;\r\nm;Anna;falsch?\r\n"));
    EXPECT_FALSE(QDir(home.path()).entryList(QDir::Files).contains("Vorname.txt"));
    // Only the names were asked for: no settings file appeared.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"vorname.txt"});

    // Not loaded, and no file there: nothing can be lost, so it is written.
    setVornamenlisteGeladen(*f, false);
    // This name had no file yet, so it is written although the list is not loaded.
    EXPECT_TRUE(VorgabenSpeichern(*f, QString(), "m", imOrdner("Namen.vorname")));
    EXPECT_TRUE(QFile::exists(imOrdner("Namen.vorname")));

    // Without a first-name file the list file is left alone.
    const QByteArray jetzt = dateiBytes(klein);
    setVornamenlisteGeladen(*f, true);
    f->sevGridVN->AddRow("m\tOtto\t");
    // Adding a row and saving with an empty first-name path shows that the list file is left alone
    // when no path is given.
    EXPECT_TRUE(VorgabenSpeichern(*f, imOrdner("lauf.ini"), "m", QString()));
    EXPECT_EQ(dateiBytes(klein), jetzt);
}

// The program settings file is written only after a successful read of it as Programmvorgaben.
// Without a read, after a refused read, or after a read of a race file, the call returns true but
// the old bytes stay.
TEST_F(SettingsFileTest, ProgramSettingsAreNotOverwrittenBeforeTheyWereRead) {
    const QString ini = imOrdner("Zarvento.ini");
    f->txtOptionen->setText(ini);
    // The first line "x" also makes this file fail the marker check when it is read below.
    schreibeZeilen(ini, {"x", "txtNameLauf=Meine Einstellungen"});
    const QByteArray alt = dateiBytes(ini);
    f->txtNameLauf->setText("Entwurf");

    EXPECT_TRUE(ProgrammvorgabenSpeichern(*f));
    EXPECT_EQ(dateiBytes(ini), alt);

    // A refused program settings file was not read either.
    dialoge->expectMsgBox(MsgAnswer::OK);
    EXPECT_EQ(VorgabenLesen(*f, ini, Vorgabenart::Programmvorgaben).status, VorgabenLeseergebnis::Abgelehnt);
    EXPECT_TRUE(ProgrammvorgabenSpeichern(*f));
    EXPECT_EQ(dateiBytes(ini), alt);

    // A race file does not count as the program settings.
    schreibeZeilen(imOrdner("lauf.ini"), {"#Vorgaben Zarvento#", "txtNameLauf=Lauf"});
    // A successful race-file read does not count as having read the program settings.
    VorgabenLesen(*f, imOrdner("lauf.ini"), Vorgabenart::Laufvorgaben);
    EXPECT_TRUE(ProgrammvorgabenSpeichern(*f));
    EXPECT_EQ(dateiBytes(ini), alt);

    schreibeZeilen(ini, {"#Vorgaben Zarvento#aus#x", "txtNameLauf=Meine Einstellungen"});
    EXPECT_EQ(VorgabenLesen(*f, ini, Vorgabenart::Programmvorgaben).status, VorgabenLeseergebnis::Gelesen);
    f->txtNameLauf->setText("Geändert");
    EXPECT_TRUE(ProgrammvorgabenSpeichern(*f));
    EXPECT_TRUE(dateiBytes(ini).contains("txtNameLauf=Ge\xE4ndert\r\n"));
    // After a good read, the saved first line names a file in the program folder made from the
    // current race name plus .ini.
    EXPECT_TRUE(dateiBytes(ini).startsWith("#Vorgaben Zarvento#aus#" + home.path().toLocal8Bit() +
                                           "/Ge\xE4ndert.ini\r\n"));
}

// A missing program settings file is reported as Fehlt but still allows the first save to create
// it. The race name written is the one the fresh window already held, since nothing was read.
TEST_F(SettingsFileTest, MissingProgramSettingsAreWrittenAtTheFirstSave) {
    const QString ini = imOrdner("Zarvento.ini");
    f->txtOptionen->setText(ini);
    EXPECT_EQ(VorgabenLesen(*f, ini, Vorgabenart::Programmvorgaben).status, VorgabenLeseergebnis::Fehlt);
    EXPECT_TRUE(ProgrammvorgabenSpeichern(*f));
    QList<Vorgabendatei::Zeile> zeilen;
    QString text;
    ASSERT_TRUE(textfile::readText(ini, text));
    // Reading the saved file back through ZeilenLesen shows that it passes the marker check and
    // that its first kept line is the race name.
    EXPECT_EQ(Vorgabendatei::ZeilenLesen(text, zeilen), Vorgabendatei::Leseergebnis::Gelesen);
    EXPECT_EQ(zeilen.first().wert, "34.Morlinger Parklauf");
}

}  // namespace
