// The main window of the results program. Its controls are the race definition: every
// control is a public member named as the program's other parts address it, with that name
// as objectName. Control arrays are std::array indexed as the program counts them (from 1
// for the main races, from 0 for the club lists and the context menu); their objectNames
// carry the index in brackets, e.g. "txtHauptlauf(1)".
//
// This file builds the window and lays it out; the handlers live with the parts that own
// them.
#pragma once

#include "frame/WindowLayout.h"
#include "platform/CommonDialog.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>

class BusyIndicator;
class CommandBar;
class DataGrid;
class DataGridView;
class DropDownCombo;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTimer;

class FormZarvento : public QMainWindow {
    Q_OBJECT
public:
    explicit FormZarvento(QWidget* parent = nullptr);
    ~FormZarvento() override;

    // ---- the fixed lists the window offers ---------------------------------------------
    static const QStringList& LaufSortierungNachEinträge();  // 34 sorted views
    static const QStringList& LaufDatenEntfernenEinträge();  // 20 kinds of data to remove
    static const QStringList& AuswahlDuatTriatlonEinträge(); // 5 duathlon views
    static const QStringList& EingebauteAltersklassen();     // 36 built-in age classes
    static const QString& StandardGlobaleAKDefinition();     // the standard age-class text

    // ---- tool bars ---------------------------------------------------------------------
    CommandBar* Coolbar1 = nullptr;  // menu bar: drop-downs and buttons, spacer btnPlaceholder
    CommandBar* Coolbar2 = nullptr;  // button bar of the everyday commands
    // Dispatch entry points of the two bars (the command set fills them).
    void Coolbar1_ButtonClick(int position, const QString& key);
    void Coolbar1_ButtonMenuClick(int parentPosition, const QString& itemKey);
    void Coolbar2_ButtonClick(int position, const QString& key);

    // ---- status bar: five panels, numbered and keyed 1 to 5 ------------------------------
    QStatusBar* xpStatusBar = nullptr;
    QString Statusfeld(int panel) const;
    void setStatusfeld(int panel, const QString& text);
    QLabel* StatusPanel(int panel) const;

    // ---- main tab strip ----------------------------------------------------------------
    QTabWidget* sevTabStrip1 = nullptr;
    QFrame* sevFrame1 = nullptr;   // tab 1 "Zarvento": runner data
    QFrame* sevFrame7 = nullptr;   // tab 2 "Zeitnahme"
    QFrame* sevFrame13 = nullptr;  // tab 3 "Voreinstellungen und Info's"

    CommonDialog CommonDialogDatei;
    QTimer* TimerPrüfeSnLauf = nullptr;    // 500 ms, off at design
    QTimer* Timer1 = nullptr;              // clock of the timing tab, no interval at design
    QTimer* TimerZwischenablage = nullptr; // 300 ms, off at design
    QMenu* MenuPopUp = nullptr;            // context menu of Grid1 and sevGridVN
    std::array<QAction*, 6> mnuPopUp{};    // 0..5; 4 is a separator

    // ---- tab 1: runner data --------------------------------------------------------------
    DataGrid* Grid1 = nullptr;
    DataGridView* Grid1View = nullptr;
    QComboBox* AuswahlDuatTriatlon = nullptr;
    QComboBox* LaufDatenEntfernen = nullptr;
    QComboBox* LaufSortierungNach = nullptr;
    QCheckBox* CheckFarbeDatenzeile = nullptr;
    QCheckBox* CheckNoHighlight = nullptr;
    QCheckBox* CheckAutoStartnummer = nullptr;
    QCheckBox* CheckAutoHinzufuegen = nullptr;

    QGroupBox* sevFrame4 = nullptr;  // "Daten allgemein"
    QLineEdit* txtSucheName = nullptr;
    QPushButton* cmdNächsterDatensatzName = nullptr;
    QLineEdit* txtSucheStartnummer = nullptr;
    QPushButton* cmdNächsterDatensatzSNr = nullptr;
    QPushButton* cmdVorherDatensatzSNr = nullptr;
    QPushButton* cmdDatensatzHinzufügen = nullptr;
    QPushButton* cmdDatensatzLöschen = nullptr;
    QPushButton* cmdAnmeldungEntfernen = nullptr;
    QPushButton* cmdWalker = nullptr;
    QPushButton* cmdLäufer = nullptr;
    QPushButton* cmdDruckmarkierung = nullptr;
    QPushButton* cmdPlatzEinBisDrei = nullptr;
    QCheckBox* chkClipboard = nullptr;

    QGroupBox* sevFrame5 = nullptr;  // "Protokoll oder Liste zum Lauf"
    std::array<QRadioButton*, 9> OptErgebnisliste{};  // 1..5, 7, 8 (no 6)
    QPushButton* cmdErzeugenErgebnisliste = nullptr;
    QPushButton* cmdDruckenErgebnisliste = nullptr;
    QPushButton* cmdErzeugeAnmeldeliste = nullptr;

    QGroupBox* sevFrame6 = nullptr;  // "Urkunde Lauf"
    std::array<QRadioButton*, 4> OptUrkunde{};  // 1..3
    QLineEdit* txtStartnummerDrucken = nullptr;
    QPushButton* cmdDruckenNächste = nullptr;
    QPushButton* cmdDruckenVorherige = nullptr;
    QCheckBox* chkVorlageGesamtSieger = nullptr;
    QPushButton* cmdErzeugenUrkunde = nullptr;
    QPushButton* cmdSofortDruckenUrkunde = nullptr;

    QFrame* xpFrameBitteWarten = nullptr;  // "Bitte Warten!", hidden except while busy
    BusyIndicator* AniGif1 = nullptr;

    // ---- tab 2: timing ------------------------------------------------------------------
    QFrame* sevFrame14 = nullptr;
    DataGrid* GridZeiteingabeDatenbank = nullptr;
    DataGridView* GridZeiteingabeDatenbankView = nullptr;
    QPushButton* GridZeiteingabeDatenbank1Startzeit = nullptr;
    QPushButton* GridZeiteingabeDatenbank2Startzeit = nullptr;
    QPushButton* GridZeiteingabeDatenbankZeileEinfügen = nullptr;
    QPushButton* GridZeiteingabeDatenbankZeileLöschen = nullptr;
    QFrame* sevFrame15 = nullptr;
    QLabel* Uhrzeit = nullptr;
    QLabel* Laufzeit = nullptr;
    QLabel* StartUhrzeit = nullptr;
    QLineEdit* StartUhrzeitH = nullptr;
    QLineEdit* StartUhrzeitMin = nullptr;
    QLineEdit* StartUhrzeitSec = nullptr;
    QPushButton* ErsteZeitÜbernehmen = nullptr;
    QLineEdit* StartUhrzeitSNvon = nullptr;
    QLineEdit* StartUhrzeitSNbis = nullptr;
    QCheckBox* chkZweiteStartUhrzeit = nullptr;
    QLabel* ZweiteStartUhrzeit = nullptr;
    QLineEdit* ZweiteStartUhrzeitH = nullptr;
    QLineEdit* ZweiteStartUhrzeitMin = nullptr;
    QLineEdit* ZweiteStartUhrzeitSec = nullptr;
    QPushButton* ZweiteZeitÜbernehmen = nullptr;
    QPushButton* ZweiteZeitVonUhrzeit = nullptr;
    QLineEdit* ZweiteStartUhrzeitSNvon = nullptr;
    QLineEdit* ZweiteStartUhrzeitSNbis = nullptr;
    QRadioButton* ZeitmessungZehntel = nullptr;
    QRadioButton* ZeitmessungSekunde = nullptr;
    QCheckBox* CheckZeitPlus1Einheit = nullptr;
    QCheckBox* CheckZeitDatenbank = nullptr;
    QCheckBox* chkZeitnahmeSofortdruckInUrkunde = nullptr;
    QLineEdit* ZeiteingabeEingabeStartnummer = nullptr;
    QLabel* ZeiteingabeZeit = nullptr;
    QLineEdit* ZeiteingabeEinlauf = nullptr;
    QLineEdit* ZeiteingabeStartnummer = nullptr;
    QLineEdit* ZeiteingabeEinlaufDoppelt = nullptr;
    QLineEdit* ZeiteingabeEinlaufDoppeltneu = nullptr;
    QLineEdit* txtLäuferdaten = nullptr;
    QPushButton* ZeiteingabeUhrzeitStart = nullptr;
    QPushButton* ZeiteingabeEnde = nullptr;
    QPushButton* ZeiteingabeSpeichernA = nullptr;
    QPushButton* ZeitmessungForsetzen = nullptr;
    QLabel* labelZeitSpeichernNach = nullptr;
    QLineEdit* ZeiteingabeLaufwerk = nullptr;
    DropDownCombo* Drive1 = nullptr;
    // A failure during the capture (file not written, backup failed), shown without stopping
    // the entry; empty and hidden while all is well.
    QLabel* lblZeitnahmeMeldung = nullptr;

    // ---- tab 3: settings -----------------------------------------------------------------
    QTabWidget* sevTabStrip3 = nullptr;
    std::array<QComboBox*, 2> ComboVereinsdaten{};  // 0 raw club list, 1 club list

    // sub-tab 1 "Voreinstellungen"
    QGroupBox* sevFrame2 = nullptr;   // age classes of the main races
    std::array<QListWidget*, 4> Hauptlauf{};  // 1..3
    std::array<QPushButton*, 4> cmdP{};       // 1..3 "+"
    std::array<QPushButton*, 4> cmdM{};       // 1..3 "x"
    QPushButton* cmdEditAK = nullptr;
    QGroupBox* sevFrame23 = nullptr;  // reference year
    QLineEdit* txtBezugsjahrAK = nullptr;
    QPushButton* CmdAKNeuberechnung = nullptr;
    QGroupBox* sevFrame16 = nullptr;  // "Startnummervorgabe"
    std::array<QLineEdit*, 5> txtHauptlaufStrecke{};             // 1..4
    std::array<QLineEdit*, 5> txtHauptlaufFestVonStartnummer{};  // 1..4 "von"
    std::array<QLineEdit*, 5> txtHauptlaufBisStartnummer{};      // 1..4 "bis"
    std::array<QLineEdit*, 5> txtHauptlaufVonStartnummer{};      // 1..4 "frei ab"
    QPushButton* cmdStartnummerBerechnen = nullptr;
    QGroupBox* sevFrame20 = nullptr;  // "Definition Veranstaltung"
    QRadioButton* OptHauptlauf10km = nullptr;
    QRadioButton* OptHauptlaufeigene = nullptr;
    QRadioButton* OptHauptlaufDuo = nullptr;
    QRadioButton* OptHauptlaufPyramidenlauf = nullptr;
    std::array<QLineEdit*, 5> txtHauptlauf{};  // 1..4
    QPushButton* CmdHauptlauf = nullptr;
    QPushButton* cmdGlobalAK = nullptr;
    QPlainTextEdit* txtDefGlobalAK = nullptr;
    DataGrid* sevGridGlobalAK = nullptr;
    DataGridView* sevGridGlobalAKView = nullptr;  // hidden
    QGroupBox* sevFrame3 = nullptr;   // "Laufoptionen"
    QLineEdit* txtNameLauf = nullptr;
    QLineEdit* txtLaufAm = nullptr;
    QLineEdit* txtVerein = nullptr;
    QLineEdit* txtVereinEmail = nullptr;
    QLineEdit* txtVereinInternet = nullptr;
    QLineEdit* txtCup = nullptr;
    QFrame* sevFrame22 = nullptr;
    QGroupBox* sevFrame21 = nullptr;  // "Anzahl Läufer"
    std::array<QLabel*, 5> lblHauptlaufStrecke{};  // 1..4
    QLineEdit* Typ1M = nullptr;
    QLineEdit* Typ1W = nullptr;
    QLineEdit* Typ2M = nullptr;
    QLineEdit* Typ2W = nullptr;
    QLineEdit* Typ3M = nullptr;
    QLineEdit* Typ3W = nullptr;
    QLineEdit* Typ4M = nullptr;
    QLineEdit* Typ4W = nullptr;
    QLineEdit* SummeTyp1 = nullptr;
    QLineEdit* SummeTyp2 = nullptr;
    QLineEdit* SummeTyp3 = nullptr;
    QLineEdit* SummeTyp4 = nullptr;
    QLineEdit* LäuferWalker = nullptr;
    QLineEdit* LäuferSumme = nullptr;
    QPushButton* cmdLäuferSumme = nullptr;

    // sub-tab 2 "sonstiges"
    QGroupBox* sevFrame8 = nullptr;   // "Pfade"
    QLineEdit* txtVorlageErgebnisliste = nullptr;
    QPushButton* cmdEditErgebnisliste = nullptr;
    QLineEdit* txtVorlageUrkunde = nullptr;
    QPushButton* cmdEditUrkunde = nullptr;
    QLineEdit* txtVorlageUrkundeGesamtsieger = nullptr;
    QPushButton* Command5 = nullptr;
    QLineEdit* txtWinWord = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* txtTextpad = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdIniLokalSichern = nullptr;  // "sichern": race settings into the pending race file
    QLineEdit* txtOptionen = nullptr;
    QPushButton* ZuweisenStandards = nullptr;
    QGroupBox* sevFrame17 = nullptr;  // "Zeitnahme"
    QLineEdit* txtZeitnahmeDatei = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* txtZeitnahmeLWSicherung = nullptr;
    QPushButton* Command2 = nullptr;
    DropDownCombo* Drive2 = nullptr;
    QGroupBox* sevFrame18 = nullptr;  // option check boxes
    QCheckBox* CheckUpdateSpeichern = nullptr;
    QCheckBox* CheckAddNewSpeichern = nullptr;
    QCheckBox* CheckLöscheTextfeldSucheNamen = nullptr;
    QCheckBox* CheckDateiGeladenÜberschreiben = nullptr;
    QCheckBox* CheckAutomSpeichernDatenbank = nullptr;
    QCheckBox* CheckUrkundeDrucken = nullptr;
    QCheckBox* CheckUrkundeDruckenPrüfung = nullptr;
    QCheckBox* CheckPrüfungAK = nullptr;
    QCheckBox* CheckPrüfungMWzuordnen = nullptr;
    QCheckBox* chkPrüfePfadNamen = nullptr;
    QCheckBox* chkProtokollInSek = nullptr;
    QFrame* sevFrame24 = nullptr;
    QGroupBox* sevFrame12 = nullptr;  // "Drucker - Drucker Zeitnahme"
    QComboBox* ComboPrinterEins = nullptr;
    QComboBox* ComboPrinterZwei = nullptr;
    QLineEdit* DruckerStandard = nullptr;

    // sub-tab 3 "Vornamen"
    DataGrid* sevGridVN = nullptr;
    DataGridView* sevGridVNView = nullptr;
    QFrame* sevFrame26 = nullptr;

    // ---- layout and busy pattern ---------------------------------------------------------
    // The resize rule, run at the first showing and at every change of size.
    void Form_Resize();
    const WindowLayout::Controls& layoutGeometry() const { return geometry_; }
    // Fits the menu bar's spacer so that Tools, Info, Hilfe and Ende sit at the right edge.
    void fitPlaceholder();
    // End steps 1 to 4 of the busy pattern in one call: bars and data frame enabled (inside a
    // running operation only when it ends), grid redrawn with row 1 current and the focus.
    void BedienungFreigeben();
    // The wait frame is shown (a long operation is running).
    bool BitteWartenSichtbar() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildToolbars();
    void buildStatusBar();
    void buildRunnerTab(QWidget* page);
    void buildRunnerFrames();
    void buildTimingTab(QWidget* page);
    void buildSettingsTab(QWidget* page);
    void buildSettingsPresets(QWidget* page);
    void buildSettingsOther(QWidget* page);
    void buildFirstNames(QWidget* page);
    void buildTimersAndMenu();
    void applyGeometry();

    std::array<QLabel*, 6> statusPanels_{};  // 1..5
    WindowLayout::Controls geometry_;
    QWidget* runnerTopStrip_ = nullptr;    // the three combo boxes above Grid1
    QWidget* runnerViewOptions_ = nullptr; // the four view check boxes beside the output frames
    bool placeholderPending_ = false;
};
