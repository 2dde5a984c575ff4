// The main window as built: names, captions and the values it starts with before any
// settings are read, the two tool bars, the status bar and the layout on resizing.
#include "frame/FormZarvento.h"
#include "frame/Statuspanel.h"
#include "frame/FormZarventoBusyIndicator.h"
#include "frame/FormZarventoCommandBar.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "support/Werkzeugleiste.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QAccessible>
#include <QHeaderView>
#include <QTableView>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontInfo>
#include <QImage>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Searches all descendants by object name; the result is null when no widget has that name or the
// one found is not of type T.
template <typename T = QWidget>
T* named(const QWidget& w, const QString& name) {
    return w.findChild<T*>(name);
}

// Tries line edit, label, combo box and button in that order, so the first type whose widget
// carries the name decides which text is read; a combo box gives its current text.
QString text(const QWidget& w, const char* name) {
    const QString n = QString::fromUtf8(name);
    if (auto* e = named<QLineEdit>(w, n))
        return e->text();
    if (auto* l = named<QLabel>(w, n))
        return l->text();
    if (auto* c = named<QComboBox>(w, n))
        return c->currentText();
    if (auto* b = named<QAbstractButton>(w, n))
        return b->text();
    // An unknown name is a failure that does not stop the test: the caller gets an empty string
    // and the remaining checks still run.
    ADD_FAILURE() << "no control " << name;
    return QString();
}

// Three passes let events posted while handling earlier events, such as layout requests after a
// show or resize, be handled before the checks read any geometry.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(MainWindow, TabsAndInnerTabs) {
    FormZarvento w;
    // Three outer tabs, with the first one current at start.
    ASSERT_EQ(w.sevTabStrip1->count(), 3);
    EXPECT_EQ(w.sevTabStrip1->tabText(0), QStringLiteral("Zarvento"));
    EXPECT_EQ(w.sevTabStrip1->tabText(1), QStringLiteral("Zeitnahme"));
    EXPECT_EQ(w.sevTabStrip1->tabText(2), QStringLiteral("Voreinstellungen und Info's"));
    EXPECT_EQ(w.sevTabStrip1->tabToolTip(1), QStringLiteral("Zeitnahme und, auf Wunsch, Zuordnung der Läufer"));
    EXPECT_EQ(w.sevTabStrip1->currentIndex(), 0);
    // Three inner tabs on the settings page.
    ASSERT_EQ(w.sevTabStrip3->count(), 3);
    EXPECT_EQ(w.sevTabStrip3->tabText(0), QStringLiteral("Voreinstellungen"));
    EXPECT_EQ(w.sevTabStrip3->tabText(1), QStringLiteral("sonstiges"));
    EXPECT_EQ(w.sevTabStrip3->tabText(2), QStringLiteral("Vornamen"));
    // Designed on the second inner tab; start-up moves it to the first.
    EXPECT_EQ(w.sevTabStrip3->currentIndex(), 1);
    // Each tab shows its frame.
    EXPECT_TRUE(w.sevTabStrip1->widget(0)->isAncestorOf(w.sevFrame1));
    // Each control is checked to sit inside the page of the right tab, not just somewhere in the
    // window.
    EXPECT_TRUE(w.sevTabStrip1->widget(1)->isAncestorOf(w.sevFrame7));
    EXPECT_TRUE(w.sevTabStrip1->widget(2)->isAncestorOf(w.sevFrame13));
    EXPECT_TRUE(w.sevFrame1->isAncestorOf(w.Grid1View));
    EXPECT_TRUE(w.sevFrame1->isAncestorOf(w.xpFrameBitteWarten));
    // The time-capture grid sits inside the frame of the second tab.
    EXPECT_TRUE(w.sevFrame7->isAncestorOf(w.GridZeiteingabeDatenbankView));
    EXPECT_TRUE(w.sevTabStrip3->widget(2)->isAncestorOf(w.sevGridVNView));
}

TEST(MainWindow, RaceDefinitionStartsWithItsDesignValues) {
    FormZarvento w;
    EXPECT_EQ(text(w, "txtNameLauf"), QStringLiteral("34.Morlinger Parklauf"));
    // The arrays have a slot 0 that is never read, so k indexes them directly; race 4 starts with
    // empty ranges. Example: for k = 2 both start boxes hold "200" and the end box holds "399".
    const char* von[] = {"", "1", "200", "400", ""};
    const char* bis[] = {"", "199", "399", "599", ""};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // The object name carries the index in parentheses, so a name lookup such as the one below
        // finds the same element as the array.
        EXPECT_EQ(w.txtHauptlauf[k]->objectName(), QStringLiteral("txtHauptlauf(%1)").arg(k));
        EXPECT_EQ(w.txtHauptlauf[k]->text(), QString());
        EXPECT_EQ(w.txtHauptlaufFestVonStartnummer[k]->text(), QString::fromUtf8(von[k]));
        EXPECT_EQ(w.txtHauptlaufBisStartnummer[k]->text(), QString::fromUtf8(bis[k]));
        EXPECT_EQ(w.txtHauptlaufVonStartnummer[k]->text(), QString::fromUtf8(von[k]));
        EXPECT_EQ(w.txtHauptlaufStrecke[k]->text(), QString());
        // The distance box starts disabled for each of the four races.
        EXPECT_FALSE(w.txtHauptlaufStrecke[k]->isEnabled());
        EXPECT_EQ(w.lblHauptlaufStrecke[k]->text(), QStringLiteral("km"));
        EXPECT_EQ(named<QLineEdit>(w, QStringLiteral("txtHauptlaufBisStartnummer(%1)").arg(k)),
                  w.txtHauptlaufBisStartnummer[k]);
    }
    // The same 36 built-in age classes in each of the three lists, none ticked.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Indexes 0 to 17 run from M11 to M85 and 18 to 35 from W11 to W85, checked by the samples
        // below.
        QListWidget* list = w.Hauptlauf[k];
        ASSERT_EQ(list->count(), 36);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("M11"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("M12/13"));
        EXPECT_EQ(list->item(5)->text(), QStringLiteral("M20"));
        EXPECT_EQ(list->item(6)->text(), QStringLiteral("M30"));
        EXPECT_EQ(list->item(17)->text(), QStringLiteral("M85"));
        EXPECT_EQ(list->item(18)->text(), QStringLiteral("W11"));
        EXPECT_EQ(list->item(35)->text(), QStringLiteral("W85"));
        for (int i = 0; i < list->count(); ++i) {
            // Every class is checkable and unticked, so the lists offer ticks from the start.
            EXPECT_TRUE(list->item(i)->flags() & Qt::ItemIsUserCheckable);
            EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
        }
    }
    // The standard age-class definition followed by a line break, locked.
    const QString def = w.txtDefGlobalAK->toPlainText();
    EXPECT_TRUE(def.startsWith(QStringLiteral("06-09_06/09; 10-11_10/11; 12-13_12/13")));
    EXPECT_TRUE(def.endsWith(QStringLiteral("85-89_85; 90-99_90\n")));
    // 19 semicolons mean 20 class entries in the definition.
    EXPECT_EQ(def.count(QLatin1Char(';')), 19);
    EXPECT_FALSE(w.txtDefGlobalAK->isEnabled());
    // The age-class table is not shown; the grids get their columns when they are filled.
    EXPECT_TRUE(w.sevGridGlobalAKView->isHidden());
    // The runner grid has no columns until it is filled.
    EXPECT_EQ(w.Grid1->Cols(), 0);
    EXPECT_EQ(w.sevGridVN->Caption(), QStringLiteral("Prüfung Vornamen"));
    EXPECT_EQ(w.sevGridVN->SearchCaption(), QStringLiteral("suche:"));
}

TEST(MainWindow, ChoiceListsShowDotsAndHoldTheirEntries) {
    FormZarvento w;
    // The box shows "..." although that text is not among its 34 items (see the findText check),
    // so the dots can be shown but not chosen.
    EXPECT_EQ(w.LaufSortierungNach->count(), 34);
    EXPECT_EQ(w.LaufSortierungNach->currentText(), QStringLiteral("..."));
    EXPECT_EQ(w.LaufSortierungNach->itemText(0), QStringLiteral("Platz Morlinger Parklauf"));
    EXPECT_EQ(w.LaufSortierungNach->itemText(33), QStringLiteral("Fehler"));
    // Separator rows of 48 dashes sit at the 1-based positions given, so the index is pos - 1.
    for (int pos : {4, 7, 15, 26, 30})
        EXPECT_EQ(w.LaufSortierungNach->itemText(pos - 1), QString(48, QLatin1Char('-'))) << pos;
    EXPECT_EQ(w.LaufSortierungNach->findText(QStringLiteral("...")), -1);

    // Unlike the sort list, here "..." is a real item at index 0 and is the current one.
    EXPECT_EQ(w.LaufDatenEntfernen->count(), 20);
    EXPECT_EQ(w.LaufDatenEntfernen->itemText(0), QStringLiteral("..."));
    EXPECT_EQ(w.LaufDatenEntfernen->itemText(18), QStringLiteral("Zeile ohne Startnummer"));
    EXPECT_EQ(w.LaufDatenEntfernen->currentText(), QStringLiteral("..."));

    // The duathlon choice has five items, shows "...", and starts disabled.
    EXPECT_EQ(w.AuswahlDuatTriatlon->count(), 5);
    EXPECT_EQ(w.AuswahlDuatTriatlon->itemText(3), QStringLiteral("Duathlon Team"));
    EXPECT_EQ(w.AuswahlDuatTriatlon->currentText(), QStringLiteral("..."));
    EXPECT_FALSE(w.AuswahlDuatTriatlon->isEnabled());
}

TEST(MainWindow, CheckBoxesOptionsAndButtonsStartAsDesigned) {
    FormZarvento w;
    const struct {
        QAbstractButton* box;
        bool checked;
        bool enabled;
    } cases[] = {
        {w.CheckFarbeDatenzeile, true, true},     {w.CheckNoHighlight, true, true},
        {w.CheckAutoHinzufuegen, false, true},    {w.CheckAutoStartnummer, false, false},
        {w.chkClipboard, false, true},            {w.CheckAutomSpeichernDatenbank, true, true},
        {w.chkPrüfePfadNamen, true, true},        {w.ZeitmessungZehntel, true, true},
        {w.ZeitmessungSekunde, false, true},      {w.CheckZeitPlus1Einheit, true, true},
        {w.CheckZeitDatenbank, false, false},     {w.chkZweiteStartUhrzeit, false, true},
        {w.chkZeitnahmeSofortdruckInUrkunde, false, true},
    };
    for (const auto& c : cases) {
        // Names the failing box in the output, since the table rows have no other label.
        SCOPED_TRACE(c.box->objectName().toStdString());
        EXPECT_EQ(c.box->isChecked(), c.checked);
        EXPECT_EQ(c.box->isEnabled(), c.enabled);
    }
    // The greyed value 2 of a settings file is kept.
    w.CheckUpdateSpeichern->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(w.CheckUpdateSpeichern->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(w.CheckNoHighlight->text(), QStringLiteral("Datenzeile farbig markieren"));
    EXPECT_EQ(w.CheckNoHighlight->toolTip(), QStringLiteral("soll die aktuelle Datenzeile sichtbar selektiert werden?"));
    EXPECT_EQ(w.CheckLöscheTextfeldSucheNamen->text(),
              QStringLiteral("lösche Textfeld \"suche Namen\", springe an 1.Position im Datensatz"));
    // No list kind or certificate choice is ticked; list kind 6 does not exist.
    for (int k : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_FALSE(w.OptErgebnisliste[k]->isChecked()) << k;
    // Slot 6 is left null so the remaining indexes keep matching the names "OptErgebnisliste(k)".
    EXPECT_EQ(w.OptErgebnisliste[6], nullptr);
    EXPECT_EQ(w.OptErgebnisliste[7]->text(), QStringLiteral("nur Strecke"));
    EXPECT_EQ(w.OptErgebnisliste[4]->objectName(), QStringLiteral("OptErgebnisliste(4)"));
    EXPECT_EQ(w.OptUrkunde[3]->text(), QStringLiteral("Startnummer"));
    // The capture is prepared, not running.
    EXPECT_TRUE(w.ZeiteingabeUhrzeitStart->isEnabled());
    EXPECT_FALSE(w.ZeiteingabeEnde->isEnabled());
    EXPECT_FALSE(w.ZeiteingabeSpeichernA->isEnabled());
    EXPECT_FALSE(w.ZeiteingabeEingabeStartnummer->isEnabled());
    EXPECT_FALSE(w.ZweiteZeitVonUhrzeit->isEnabled());
    EXPECT_FALSE(w.StartUhrzeitSNvon->isEnabled());
    EXPECT_EQ(text(w, "StartUhrzeit"), QStringLiteral("00:00:00"));
    EXPECT_EQ(text(w, "ZweiteStartUhrzeit"), QStringLiteral("00:00:00"));
    EXPECT_EQ(text(w, "ZeiteingabeZeit"), QStringLiteral("00:00:00.0"));
    EXPECT_EQ(text(w, "labelZeitSpeichernNach"), QStringLiteral("Sicherung nach ..."));
    // Captions and tool tips of a sample of buttons.
    EXPECT_EQ(text(w, "cmdNächsterDatensatzName"), QStringLiteral("nächste Datensatz"));
    EXPECT_EQ(text(w, "cmdDatensatzHinzufügen"), QStringLiteral("Anmeldung hinzufügen"));
    EXPECT_EQ(w.cmdDatensatzHinzufügen->toolTip(), QStringLiteral("Datensatz hinzufügen"));
    EXPECT_EQ(text(w, "ZuweisenStandards"), QStringLiteral("setzt alle aktuelle Standards"));
    EXPECT_EQ(text(w, "cmdDruckenNächste"), QStringLiteral("Startnummer +1"));
    // An element of a control array is found by its indexed name "cmdP(2)", like the arrays
    // checked above.
    EXPECT_EQ(text(w, "cmdP(2)"), QStringLiteral("+"));
    EXPECT_EQ(w.cmdM[3]->toolTip(), QStringLiteral("alles löschen"));
    EXPECT_EQ(w.txtVorlageUrkunde->toolTip(), QStringLiteral("ändere Dateiname"));
}

TEST(MainWindow, PathBoxesStartWithTheLinuxDefaults) {
    FormZarvento w;
    // The test needs ZARVENTO_HOME; the assertion stops it when the variable is missing, rather
    // than letting it compare against an empty path.
    const QString home = QString::fromLocal8Bit(qgetenv("ZARVENTO_HOME"));
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(QFileInfo(w.txtZeitnahmeDatei->text()).fileName(), QStringLiteral("lauf.erg"));
    // Either the resolved home folder or the raw one is accepted as prefix, so a home reached
    // through a symbolic link passes as well.
    EXPECT_TRUE(QFileInfo(w.txtZeitnahmeDatei->text()).absolutePath().startsWith(QDir(home).canonicalPath())
                || w.txtZeitnahmeDatei->text().startsWith(home))
        << w.txtZeitnahmeDatei->text().toStdString();
    // The backup folder must be absolute and must already exist as a folder.
    const QFileInfo backup(w.txtZeitnahmeLWSicherung->text());
    EXPECT_TRUE(backup.isAbsolute());
    EXPECT_TRUE(backup.isDir());
    EXPECT_TRUE(w.txtOptionen->text().isEmpty());  // set at every start
    EXPECT_TRUE(w.txtVorlageErgebnisliste->text().isEmpty());
}

TEST(MainWindow, EveryNamedControlIsUniqueAndNamedForReaders) {
    FormZarvento w;
    const char* sample[] = {
        "Grid1", "sevTabStrip1", "sevTabStrip3", "sevFrame1", "sevFrame4", "sevFrame5", "sevFrame6", "sevFrame7",
        "sevFrame13", "sevFrame14", "sevFrame15", "sevFrame2", "sevFrame3", "sevFrame8", "sevFrame12", "sevFrame16",
        "sevFrame17", "sevFrame18", "sevFrame20", "sevFrame21", "sevFrame22", "sevFrame23", "sevFrame24",
        "sevFrame26", "xpFrameBitteWarten", "AniGif1", "xpStatusBar", "Coolbar1", "Coolbar2", "txtSucheName",
        "txtSucheStartnummer", "GridZeiteingabeDatenbank", "sevGridVN", "sevGridGlobalAK", "txtBezugsjahrAK",
        "txtDefGlobalAK", "Hauptlauf(1)", "Hauptlauf(3)", "ComboVereinsdaten(0)", "ComboVereinsdaten(1)",
        "ComboPrinterEins", "ComboPrinterZwei", "DruckerStandard", "Drive1", "Drive2", "LäuferSumme", "Typ4W",
        "SummeTyp3", "txtLäuferdaten", "GridZeiteingabeDatenbankZeileLöschen", "CmdAKNeuberechnung",
        "OptHauptlaufPyramidenlauf", "Command1", "Command5", "chkProtokollInSek", "CheckPrüfungMWzuordnen",
    };
    // Each sampled name must occur exactly once among all descendants, so a name lookup can never
    // pick the wrong widget.
    for (const char* name : sample) {
        const QString n = QString::fromUtf8(name);
        EXPECT_EQ(w.findChildren<QWidget*>(n).size(), 1) << name;
    }
    // Every input control of the window can be found by its caption or its label's caption.
    int inputs = 0;
    // Walks every descendant widget, skipping unnamed ones and Qt's own internal "qt_" helpers.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const QString n = c->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
            continue;
        // Any ancestor that is a grid view, combo box or tool button marks the widget as part of a
        // composite, which names itself, so it is left out.
        bool inside = false;  // parts of composite widgets name themselves
        for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<DataGridView*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QToolButton*>(p))
                inside = true;
        if (inside)
            continue;
        // Line edits, combo boxes, buttons, lists and text areas count as inputs here; each must
        // have a non-empty accessible name.
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractButton*>(c)
            || qobject_cast<QListWidget*>(c) || qobject_cast<QPlainTextEdit*>(c)) {
            ++inputs;
            EXPECT_FALSE(c->accessibleName().isEmpty()) << n.toStdString();
        }
    }
    // The lower bound guards against the loop silently checking almost nothing, for example after
    // a rename of the controls.
    EXPECT_GT(inputs, 150);
    EXPECT_EQ(w.txtSucheName->accessibleName(), QStringLiteral("Name ?"));
    EXPECT_EQ(w.txtWinWord->accessibleName(), QStringLiteral("Pfad zur WinWord-RTF-Applikation:"));
    EXPECT_EQ(w.LaufSortierungNach->accessibleName(), QStringLiteral("Sortierung manuell:"));
}

TEST(MainWindow, EveryInputIsNamedForReadersByItsCaptionNotByItsValue) {
    FormZarvento w;
    w.show();
    settle();
    QStringList ohneNamen;
    int eingaben = 0;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // The line edit inside a combo box or spin box belongs to that box, a table's headers
        // to the table; a combo box's list lives in its own popup window.
        if (qobject_cast<QComboBox*>(c->parentWidget()) || qobject_cast<QAbstractSpinBox*>(c->parentWidget())
            || qobject_cast<QHeaderView*>(c) || c->window() != &w)
            continue;
        // Unlike the test above, spin boxes and every item view, grids included, count as inputs
        // here.
        const bool eingabe = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)
                             || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c)
                             || qobject_cast<QAbstractItemView*>(c);
        if (!eingabe)
            continue;
        ++eingaben;
        // Asks the accessibility layer itself, so the name a screen reader would get is checked,
        // not just a widget property.
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(c);
        ASSERT_NE(zugang, nullptr);
        // A combo box too is named by its caption (its accessible name or its label), never by
        // the value it shows.
        const QString name = zugang->text(QAccessible::Name);
        QString wert;
        if (auto* e = qobject_cast<QLineEdit*>(c))
            wert = e->text();
        else if (auto* b = qobject_cast<QComboBox*>(c))
            wert = b->currentText();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(c))
            wert = t->toPlainText();
        // Unnamed widgets are reported by their class name, so every entry in the failure list can
        // be traced.
        const QString wer = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                       : c->objectName();
        // A control fails when its name is blank or equals the value it shows; an empty value
        // never counts as a match.
        if (name.trimmed().isEmpty() || (!wert.isEmpty() && name == wert))
            ohneNamen << wer + QStringLiteral(" (") + name + QStringLiteral(")");
    }
    // The lower bound makes sure the filter above did not drop nearly all inputs.
    EXPECT_GT(eingaben, 80);
    EXPECT_TRUE(ohneNamen.isEmpty()) << ohneNamen.join(QStringLiteral(", ")).toStdString();
    // The combo boxes that once were named by their values.
    const struct {
        QComboBox* box;
        const char* caption;
    } boxen[] = {
        {w.ComboPrinterEins, "Drucker für Ergebnisliste (eventuell farbig)"},
        {w.ComboPrinterZwei, "Drucker für Urkunde (eventuell nur schwarz)"},
        {w.AuswahlDuatTriatlon, "Definition Duathlon:"},
        {w.LaufSortierungNach, "Sortierung manuell:"},
        {w.LaufDatenEntfernen, "Daten entfernen:"},
    };
    // Each listed box must give its caption as Name, its shown text as Value and the combo box
    // role, so name and value stay apart.
    for (const auto& b : boxen) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(b.box);
        EXPECT_EQ(zugang->text(QAccessible::Name), QString::fromUtf8(b.caption));
        EXPECT_EQ(zugang->text(QAccessible::Value), b.box->currentText());
        EXPECT_EQ(zugang->role(), QAccessible::ComboBox);
    }
    // The runner grid keeps its name when its caption carries the race and the year.
    w.Grid1->setCaption("Zarvento Stadtlauf - Bezugsjahr AK 2026");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Grid1View->table())->text(QAccessible::Name), "Grid1");
}

TEST(MainWindow, StatusPanelsShowTheirTextsAtTheDesignSize) {
    FormZarvento w;
    w.show();
    settle();
    // At the design width, converted from twips to pixels, every panel must fit its sample texts.
    ASSERT_EQ(w.width(), WindowLayout::toPixels(18255));
    // The reader's last line: the free bibs and the counts of four races.
    const char* leseende = "[freie Startnummern: 5km von 120 bis 199; 10km von 450 bis 599; Halbmarathon von 800 bis "
                           "999; Staffel von 1020 bis 1099][Läufer 5/m=60, w=58; 10/m=230, w=190; Halbmarathon/m=120, "
                           "w=80; Staffel/m=10, w=12; Summe Läufer=760 davon 3 Walker  ]";
    const struct {
        const char* name;
        // Index i holds the text for panel i + 2, so k - 2 below picks panel k's text.
        const char* texte[4];  // panels 2 to 5, as the program leaves them together
    } fälle[] = {
        {"after reading", {"Datei Stadtlauf 2026.csv geladen  ", "", "sortiert nach Name  ", leseende}},
        {"after reading a file with errors", {"Datei Stadtlauf 2026.csv geladen  ", "", "sortiert nach Fehler  ", leseende}},
        {"walker button after a view",
         {"Datei Stadtlauf 2026.csv gespeichert  ", "Zeile 60000 von 60000 angewählt  ",
          "sortiert nach Platz Strecke(m/w)/Jahr/Zeit  ",
          "Läufer 5km/m=2345, w=1987; 10km/m=3456, w=2876; Halbmarathon/m=1234, w=987; Staffel/m=120, w=98; "
          "Summe Läufer=13103 davon 312 Walker  "}},
        {"free bibs after their computation",
         {"Datei Stadtlauf 2026.csv geladen  ", "  ", "sortiert nach Strecke(m/w)/AK/Zeit  ",
          "freie Startnummern: 5km von 120 bis 199; 10km von 450 bis 599; Halbmarathon von 800 bis 999; Staffel "
          "von 1020 bis 1099"}},
        {"progress of a clearing", {"Bitte warten!  ", "Laufdaten: 100% gelöscht  ", "AK neu berechnet  ", ""}},
        {"club list", {"Datei Stadtlauf 2026.csv geladen  ", "100% Vereinsdaten komprimieren  ",
                       "sortiert nach Platz Strecke(m/w)/Jahr/Zeit  ", ""}},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // All four panels are set before one settle, as the program leaves them together, so they
        // share the width.
        for (int k = 2; k <= 5; ++k)
            w.setStatusfeld(k, QString::fromUtf8(fall.texte[k - 2]));
        settle();
        for (int k = 2; k <= 5; ++k) {
            SCOPED_TRACE(k);
            auto* panel = static_cast<Statuspanel*>(w.StatusPanel(k));
            EXPECT_EQ(panel->text(), QString::fromUtf8(fall.texte[k - 2]));
            // On failure the panel width and text length are printed to show how short of space it
            // was.
            EXPECT_TRUE(panel->textPasst()) << panel->width() << " px for " << panel->text().size() << " characters";
            // A text that fits leaves the tool tip empty.
            EXPECT_TRUE(panel->toolTip().isEmpty());
            // Shrinking the font to fit may not go below KleinsteSchrift.
            EXPECT_GE(QFontInfo(panel->font()).pixelSize(), Statuspanel::KleinsteSchrift);
            // No panel may reach past the status bar, whatever text it holds.
            EXPECT_TRUE(w.xpStatusBar->rect().contains(panel->geometry()));
        }
    }
    // The reader's line takes two lines of the panel: both halves of the panel show writing.
    for (int k = 2; k <= 5; ++k)
        w.setStatusfeld(k, QString::fromUtf8(fälle[0].texte[k - 2]));
    settle();
    auto* fünf = static_cast<Statuspanel*>(w.StatusPanel(5));
    // The long line must be laid out on exactly two lines of the panel.
    ASSERT_EQ(fünf->zeilen(), 2);
    const QImage bild = fünf->grab().toImage();
    const QRect innen = fünf->contentsRect();
    // Counts pixels with a grey level below 100 in the rows from von up to, but not including,
    // bis, across the full content width.
    auto dunkel = [&](int von, int bis) {
        int n = 0;
        for (int y = von; y < bis; ++y)
            for (int x = innen.left(); x <= innen.right(); ++x)
                n += qGray(bild.pixel(x, y)) < 100;
        return n;
    };
    // The upper half and the lower half (from the row below the centre to the bottom inclusive)
    // each need over 200 dark pixels, so both lines are really drawn.
    EXPECT_GT(dunkel(innen.top(), innen.center().y()), 200);
    EXPECT_GT(dunkel(innen.center().y() + 1, innen.bottom() + 1), 200);
    // A text that cannot fit even in the smallest font on two lines is in the tool tip whole.
    const QString lang = QString(600, QLatin1Char('x'));
    w.setStatusfeld(5, lang);
    settle();
    // When the text cannot fit, the whole text goes into the tool tip.
    EXPECT_FALSE(static_cast<Statuspanel*>(w.StatusPanel(5))->textPasst());
    EXPECT_EQ(w.StatusPanel(5)->toolTip(), lang);
    // Clearing the panel also clears the tool tip.
    w.setStatusfeld(5, QString());
    settle();
    EXPECT_TRUE(w.StatusPanel(5)->toolTip().isEmpty());
}

TEST(MainWindow, MenuBarPositionsKeysAndDropDowns) {
    FormZarvento w;
    CommandBar& b = *w.Coolbar1;
    // Positions start at 1 and count separators and the spacer as items.
    ASSERT_EQ(b.Count(), 15);
    // An empty key marks a separator; "btnPlaceholder" is the spacer, which has a key but no
    // button.
    const char* keys[] = {"btnDatenbank", "", "btnZeitdatei", "", "btnFehlermanager", "", "",
                          "btnPlaceholder", "btnTools", "", "btnInfo", "", "btnHilfe", "", "btnEnde"};
    for (int pos = 1; pos <= 15; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(b.Key(pos), QString::fromUtf8(keys[pos - 1]));
        // A position is a separator exactly when its key is empty.
        EXPECT_EQ(b.IsSeparator(pos), keys[pos - 1][0] == '\0');
    }
    EXPECT_EQ(b.Button(QStringLiteral("btnFehlermanager"))->text(), QStringLiteral("Fehlermanager"));
    EXPECT_EQ(b.Button(QStringLiteral("btnPlaceholder")), nullptr);  // a spacer, not a button
    // The spacer is still an item at position 8 even though it is not a button.
    EXPECT_NE(b.Item(8), nullptr);
    // Drop-down entries come back in the order they were added.
    EXPECT_EQ(b.MenuKeys(QStringLiteral("btnDatenbank")),
              (QStringList{"btnDbNeu", "btnDbÖffnen", "btnDbSpeichern", "btnDbSpeichernUnter"}));
    EXPECT_EQ(b.MenuKeys(QStringLiteral("btnZeitdatei")),
              (QStringList{"btnZtZuordnen", "btnZtÖffnen", "btnZtBearbeiten"}));
    EXPECT_EQ(b.MenuKeys(QStringLiteral("btnTools")), QStringList{"btnEntsperren"});
    EXPECT_EQ(b.MenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtÖffnen"))->text(),
              QStringLiteral("mit Editor öffnen"));
    // A menu item is found only under the drop-down that holds it.
    EXPECT_EQ(b.MenuItem(QStringLiteral("btnDatenbank"), QStringLiteral("btnZtÖffnen")), nullptr);
    EXPECT_EQ(b.MenuItem(QStringLiteral("btnTools"), QStringLiteral("btnEntsperren"))->text(),
              QStringLiteral("entsperren"));
}

TEST(MainWindow, ButtonBarKeysCaptionsTipsAndTheHiddenButton) {
    FormZarvento w;
    CommandBar& b = *w.Coolbar2;
    // The button bar has 18 positions; the table samples its buttons and the loop below its
    // separators.
    ASSERT_EQ(b.Count(), 18);
    const struct {
        int pos;
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {1, "btnDbNeu", "neu", "neue Datenbank"},
        {3, "btnDbÖffnen", "Daten laden", "Datenbank öffnen"},
        {4, "btnLaufÖffnen", "Lauf laden (*.ini)", ""},
        {6, "btnAnmeldung", "Anmeldung", ""},
        {8, "btnZtÖffnen", "Zeitdatei laden", "Zeitdatei öffnen"},
        {9, "btnZtBearbeiten", "Zeitmessung bearbeiten", ""},
        {11, "btnDbSpeichern", "speichern", "Datenbank speichern"},
        {12, "btnDbSpeichernUnter", "speichern unter", "Datenbank speichern unter"},
        {13, "btnDBHTMLReport", "Anzeige", "Anzeige markierter Zeilen im Explorer"},
        {15, "btnLäuferanzahl", "Läuferanzahl", "Läuferanzahl"},
        {16, "btnStartnummer", "aktuelle Startnummer", "aktuelle Startnummer"},
        {17, "btnDatenPrüfen", "Daten prüfen", "Daten prüfen"},
        {18, "btnDatenAusdünnen", "Daten ausdünnen", "Bearbeitung optimieren, Läufer ohne Anmeldung löschen"},
    };
    for (const auto& e : buttons) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(b.Key(e.pos), QString::fromUtf8(e.key));
        QToolButton* button = b.Button(QString::fromUtf8(e.key));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(e.tip));
    }
    for (int pos : {2, 5, 7, 10, 14})
        EXPECT_TRUE(b.IsSeparator(pos)) << pos;
    // The same key stands on both bars; only the button bar's is hidden.
    EXPECT_FALSE(b.ButtonVisible(QStringLiteral("btnZtÖffnen")));
    EXPECT_TRUE(b.ButtonVisible(QStringLiteral("btnZtBearbeiten")));
    EXPECT_NE(w.Coolbar1->MenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtÖffnen")), nullptr);
    EXPECT_EQ(w.Coolbar1->Button(QStringLiteral("btnZtÖffnen")), nullptr);
}

TEST(MainWindow, BarsReportPositionAndKey) {
    // A bar built by hand: "a" is at position 1, the separator at 2, the drop-down "d" at 3 and
    // "b" at 4.
    CommandBar bar(QStringLiteral("Probe"));
    bar.addButton(QStringLiteral("a"), QStringLiteral("A"));
    bar.addSeparatorItem();
    bar.addDropDown(QStringLiteral("d"), QStringLiteral("D"));
    bar.addMenuItem(QStringLiteral("d"), QStringLiteral("x"), QStringLiteral("X"));
    bar.addButton(QStringLiteral("b"), QStringLiteral("B"));
    QList<QPair<int, QString>> clicks, items;
    // Clicks report the 1-based position and the key of the button.
    bar.ButtonClick = [&](int pos, const QString& key) { clicks.append({pos, key}); };
    // A menu entry reports the position of its drop-down (3) together with its own key "x".
    bar.ButtonMenuClick = [&](int pos, const QString& key) { items.append({pos, key}); };
    bar.Button(QStringLiteral("b"))->click();
    bar.Button(QStringLiteral("a"))->click();
    bar.MenuItem(QStringLiteral("d"), QStringLiteral("x"))->trigger();
    // The callbacks are called in the order of the clicks, not in bar order.
    EXPECT_EQ(clicks, (QList<QPair<int, QString>>{{4, "b"}, {1, "a"}}));
    EXPECT_EQ(items, (QList<QPair<int, QString>>{{3, "x"}}));
    // An unknown key gives position 0, and positions 0 and 99 give an empty key.
    EXPECT_EQ(bar.Position(QStringLiteral("zz")), 0);
    EXPECT_EQ(bar.Key(0), QString());
    EXPECT_EQ(bar.Key(99), QString());
}

TEST(MainWindow, StatusBarHasFiveKeyedPanels) {
    FormZarvento w;
    // Panels 1 to 5 are found by number; each carries its number as the "key" property and sits in
    // the status bar.
    for (int k = 1; k <= 5; ++k) {
        QLabel* panel = w.StatusPanel(k);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->objectName(), QStringLiteral("Statusfeld%1").arg(k));
        EXPECT_EQ(panel->property("key").toString(), QString::number(k));
        EXPECT_TRUE(w.xpStatusBar->isAncestorOf(panel));
    }
    // Only panel 1 starts with text.
    EXPECT_EQ(w.Statusfeld(1), QStringLiteral("Status: "));
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(w.Statusfeld(k), QString());
    w.setStatusfeld(3, QStringLiteral("40% berechnet  "));
    EXPECT_EQ(w.Statusfeld(3), QStringLiteral("40% berechnet  "));
    // Numbers outside 1 to 5 are ignored when set and read back as empty.
    w.setStatusfeld(0, QStringLiteral("x"));
    w.setStatusfeld(6, QStringLiteral("x"));
    EXPECT_EQ(w.Statusfeld(0), QString());
    EXPECT_EQ(w.Statusfeld(6), QString());
    // 24 pixels for 360 twips means 15 twips per pixel.
    EXPECT_EQ(w.xpStatusBar->height(), 24);  // 360 twips
    // A long count line does not widen the window.
    const int before = w.minimumSizeHint().width();
    w.setStatusfeld(5, QString(400, QLatin1Char('x')));
    EXPECT_EQ(w.minimumSizeHint().width(), before);
}

TEST(MainWindow, TimersAndContextMenu) {
    FormZarvento w;
    // Intervals are in milliseconds; no timer is running at start.
    EXPECT_EQ(w.TimerPrüfeSnLauf->interval(), 500);
    EXPECT_EQ(w.TimerZwischenablage->interval(), 300);
    EXPECT_FALSE(w.TimerPrüfeSnLauf->isActive());
    EXPECT_FALSE(w.TimerZwischenablage->isActive());
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.MenuPopUp->title(), QStringLiteral("PopUp"));
    // Six actions, including the separator at index 4; mnuPopUp holds them at indexes 0 to 5.
    EXPECT_EQ(w.MenuPopUp->actions().size(), 6);
    EXPECT_EQ(w.mnuPopUp[0]->text(), QStringLiteral("Zelle bearbeiten"));
    EXPECT_TRUE(w.mnuPopUp[4]->isSeparator());
    EXPECT_EQ(w.mnuPopUp[5]->text(), QStringLiteral("Neue Datenzeile hinzufügen"));
    EXPECT_EQ(w.mnuPopUp[5]->objectName(), QStringLiteral("mnuPopUp(5)"));
}

TEST(MainWindow, WaitFrameIsHiddenAndItsAnimationRunsOnlyWhenShown) {
    FormZarvento w;
    w.show();
    settle();
    EXPECT_TRUE(w.xpFrameBitteWarten->isHidden());
    EXPECT_FALSE(w.BitteWartenSichtbar());
    // The animation runs only while the wait frame is shown, and BitteWartenSichtbar follows the
    // frame.
    EXPECT_FALSE(w.AniGif1->running());
    w.xpFrameBitteWarten->show();
    EXPECT_TRUE(w.BitteWartenSichtbar());
    EXPECT_TRUE(w.AniGif1->running());
    w.xpFrameBitteWarten->hide();
    EXPECT_FALSE(w.AniGif1->running());
}

TEST(MainWindow, ResizingFollowsTheRuleAndKeepsTheEndButtonsRight) {
    FormZarvento w;
    w.show();
    // 1100 x 720 pixels must go past the 13230 x 9500 twip threshold, which the assertions below
    // make sure of.
    w.resize(1100, 720);
    settle();
    // The rule on the outer size W x H in twips (the window frame included): the grid, the tab
    // strip and its frames grow with W - 13230 and H - 9500, the output frames move down.
    const int W = WindowLayout::toTwips(w.frameGeometry().width());
    const int H = WindowLayout::toTwips(w.frameGeometry().height());
    // Below these sizes the growth formulas would not be tested, so the test stops instead of
    // comparing the wrong thing.
    ASSERT_GE(W, 16500);
    ASSERT_GE(H, 10800);
    const WindowLayout::Controls jetzt = w.layoutGeometry();
    // Example: with W = 16500, Grid1 is 12360 + 3270 = 15630 twips wide.
    EXPECT_EQ(jetzt.Grid1.width, 12360 + (W - 13230));
    EXPECT_EQ(jetzt.Grid1.height, 5295 + (H - 9500) - 1200);
    EXPECT_EQ(jetzt.sevTabStrip1.width, 12885 + (W - 13230));
    EXPECT_EQ(jetzt.sevFrame1.height, 7605 + (H - 9500) - 460);
    EXPECT_EQ(jetzt.sevFrame4.top, 5640 + (H - 9500) - 660);
    // The wait frame is centred: its left edge is half of W minus half of its 3495 width, and 0.5
    // absorbs rounding for odd values.
    EXPECT_NEAR(jetzt.xpFrameBitteWarten.left, W / 2.0 - 3495 / 2.0, 0.5);
    // The twip sizes must match the pixels the widgets really have after conversion.
    EXPECT_EQ(w.Grid1View->width(), WindowLayout::toPixels(12360 + (W - 13230)));
    EXPECT_EQ(w.Grid1View->height(), WindowLayout::toPixels(5295 + (H - 9500) - 1200));
    EXPECT_EQ(w.sevFrame4->y(), WindowLayout::toPixels(5640 + (H - 9500) - 660));

    // The spacer pushes Tools, Info, Hilfe and Ende to the right end of the menu bar.
    CommandBar& b = *w.Coolbar1;
    QToolButton* ende = b.Button(QStringLiteral("btnEnde"));
    ASSERT_TRUE(ende->isVisible());
    const int spacer = b.Position(QStringLiteral("btnPlaceholder"));
    // At this width the spacer takes up the free room.
    EXPECT_GT(b.ButtonWidth(spacer), 0);
    // The end button's right edge must sit within the last 60 pixels of the window, without
    // passing its edge.
    EXPECT_GT(ende->geometry().right(), w.width() - 60);
    EXPECT_LE(ende->geometry().right(), w.width());

    // Too narrow: the spacer shrinks to nothing, never below.
    w.resize(300, 400);
    settle();
    // When the window is too narrow, the spacer width is exactly 0, never negative.
    EXPECT_EQ(b.ButtonWidth(spacer), 0);
    // A window of at most 13230 x 9500 twips keeps the sizes it had.
    EXPECT_EQ(w.layoutGeometry(), jetzt);
}

TEST(MainWindow, TheMenuBarsRightButtonsStayOnTheBarAtEverySize) {
    using namespace werkzeugleiste;
    FormZarvento w;
    w.show();
    settle();
    CommandBar& b = *w.Coolbar1;
    const auto prüfen = [&](const char* wann) {
        // Each of the four right-hand buttons must stay on the bar, and "btnEnde" must sit at its
        // right end.
        for (const char* key : {"btnTools", "btnInfo", "btnHilfe", "btnEnde"})
            EXPECT_TRUE(aufDerLeiste(b, b.Button(QString::fromUtf8(key)))) << wann << ", Breite " << w.width();
        EXPECT_TRUE(amRechtenEnde(b, b.Button(QStringLiteral("btnEnde")))) << wann << ", Breite " << w.width();
    };
    prüfen("beim Öffnen");
    // The narrowest window that holds every item with no room for the spacer.
    const QWidget* spacer = b.Item(b.Position(QStringLiteral("btnPlaceholder")));
    // The bar's preferred width, less the spacer's minimum width, plus the window's width beyond
    // the bar, gives the window width at which the bar just holds every item with no room for the
    // spacer. Example: 900 - 40 + 20 = 880.
    const int knapp = b.sizeHint().width() - spacer->minimumWidth() + (w.width() - b.width());
    // The widths shrink, hit the tightest fit, then grow again, so the layout is checked in both
    // directions.
    for (const int breite : {1600, 1000, 800, knapp, 2200, 1100}) {
        w.resize(breite, w.height());
        settle();
        prüfen("nach dem Ändern der Größe");
    }
}

TEST(MainWindow, PicturesOfTheTabs) {
    FormZarvento w;
    w.show();
    settle();
    // Pictures are saved next to the test program; the test checks only that each one could be
    // written.
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/FormZarvento.png")));
    w.sevTabStrip1->setCurrentIndex(1);
    settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/FormZarvento_Zeitnahme.png")));
    w.sevTabStrip1->setCurrentIndex(2);
    // The three inner settings tabs are saved as pictures numbered 1 to 3.
    for (int i = 0; i < 3; ++i) {
        w.sevTabStrip3->setCurrentIndex(i);
        settle();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/FormZarvento_Voreinstellungen%1.png").arg(i + 1)));
    }
    w.sevTabStrip1->setCurrentIndex(0);
    // The wait frame is shown over the first tab for the last picture.
    w.xpFrameBitteWarten->show();
    settle();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/FormZarvento_BitteWarten.png")));
}
