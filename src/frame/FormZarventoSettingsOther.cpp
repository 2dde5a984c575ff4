// Tab 3 of the main window, inner tabs "sonstiges" (paths, capture file and backup, option
// check boxes, printers) and "Vornamen" (the first-name list).
#include "frame/FormZarvento.h"

#include "frame/FormZarventoBuild.h"
#include "frame/FormZarventoDefaults.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "platform/grid/GridDelegates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace zbuild;

void FormZarvento::buildSettingsOther(QWidget* page) {
    // A 2×2 grid: paths and capture on the left, options and printers on the right (see the end of
    // this method).
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);

    // Paths of the templates and programs. The settings file path is set at every start.
    sevFrame8 = frame(page, QStringLiteral("sevFrame8"), QStringLiteral("Pfade"));
    {
        auto* g = new QGridLayout(sevFrame8);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        // One tip is shared by the three template boxes, and one placeholder list is shared by the
        // two certificate edit buttons.
        const QString templateTip = QStringLiteral("ändere Dateiname");
        const QString certificatePlaceholders = QStringLiteral(
            "Platzhalter: PlatzAK#, PlatzMW#, PlatzTotal#, Strecke#, AK#, Zeit#, StartNummer#, NameVorname#, Verein#");
        txtVorlageErgebnisliste = lineEdit(sevFrame8, QStringLiteral("txtVorlageErgebnisliste"), QString(), templateTip);
        cmdEditErgebnisliste = button(sevFrame8, QStringLiteral("cmdEditErgebnisliste"), QStringLiteral("edit"),
                                      QStringLiteral("Platzhalter: RTFtxtLaufAm, RTFtxtCup"));
        txtVorlageUrkunde = lineEdit(sevFrame8, QStringLiteral("txtVorlageUrkunde"), QString(), templateTip);
        cmdEditUrkunde = button(sevFrame8, QStringLiteral("cmdEditUrkunde"), QStringLiteral("edit"),
                                certificatePlaceholders);
        txtVorlageUrkundeGesamtsieger =
            lineEdit(sevFrame8, QStringLiteral("txtVorlageUrkundeGesamtsieger"), QString(), templateTip);
        Command5 = button(sevFrame8, QStringLiteral("Command5"), QStringLiteral("edit"), certificatePlaceholders);
        // The start value comes from FormZarventoDefaults::textverarbeitung and is empty when no
        // LibreOffice program is on PATH.
        txtWinWord = lineEdit(sevFrame8, QStringLiteral("txtWinWord"), FormZarventoDefaults::textverarbeitung());
        Command3 = button(sevFrame8, QStringLiteral("Command3"), QStringLiteral("Standard"));
        txtTextpad = lineEdit(sevFrame8, QStringLiteral("txtTextpad"));
        Command4 = button(sevFrame8, QStringLiteral("Command4"), QStringLiteral("Standard"));
        txtOptionen = lineEdit(sevFrame8, QStringLiteral("txtOptionen"));
        cmdIniLokalSichern = button(sevFrame8, QStringLiteral("cmdIniLokalSichern"), QStringLiteral("sichern"),
                                    QStringLiteral("ini-Daten extra in der automatisch vorgegebenen Datei sichern"));
        // Each entry gives one grid row: label, box and optional button, with the accessible name
        // used to tell equally captioned buttons apart.
        const struct {
            const char* caption;
            QLineEdit* box;
            QPushButton* button;
            const char* buttonName;
        } rows[] = {
            {"Druckvorlage Ergebnisliste:", txtVorlageErgebnisliste, cmdEditErgebnisliste, "edit Ergebnisliste"},
            {"Druckvorlage Urkunde:", txtVorlageUrkunde, cmdEditUrkunde, "edit Urkunde"},
            {"Druckvorlage Urkunde Gesamtsieger:", txtVorlageUrkundeGesamtsieger, Command5,
             "edit Urkunde Gesamtsieger"},
            {"Pfad zur WinWord-RTF-Applikation:", txtWinWord, Command3, "Standard WinWord-RTF-Applikation"},
            {"Pfad zum Text-Editor:", txtTextpad, Command4, "Standard Text-Editor"},
            {"Optionen gespeichert unter:", txtOptionen, cmdIniLokalSichern, "sichern"},
        };
        int row = 0;
        for (const auto& r : rows) {
            g->addWidget(labelFor(sevFrame8, QString::fromUtf8(r.caption), r.box), row, 0);
            g->addWidget(r.box, row, 1);
            // Each shown row has a button, but the check lets a row with only a label and box be
            // added to the table.
            if (r.button) {
                // Several buttons share a caption; their accessible names tell them apart.
                r.button->setAccessibleName(QString::fromUtf8(r.buttonName));
                g->addWidget(r.button, row, 2);
            }
            ++row;
        }
        // After the loop row equals 6, the number of table rows, so this button goes on the row
        // below the table.
        ZuweisenStandards = button(sevFrame8, QStringLiteral("ZuweisenStandards"),
                                   QStringLiteral("setzt alle aktuelle Standards"),
                                   QStringLiteral("setzt Standards: Programme und Dateinnamen"));
        // The button spans columns 1–2, aligned right, and the stretch on row 7 keeps the rows
        // above packed at the top.
        g->addWidget(ZuweisenStandards, row, 1, 1, 2, Qt::AlignRight);
        g->setColumnStretch(1, 1);
        g->setRowStretch(row + 1, 1);
    }

    // The time-capture file and the backup folder.
    sevFrame17 = frame(page, QStringLiteral("sevFrame17"), QStringLiteral("Zeitnahme"));
    {
        auto* g = new QGridLayout(sevFrame17);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        // The start value may be empty when FormZarventoDefaults::zeitnahmeDatei cannot get a work
        // folder.
        txtZeitnahmeDatei = lineEdit(sevFrame17, QStringLiteral("txtZeitnahmeDatei"),
                                     FormZarventoDefaults::zeitnahmeDatei());
        Command1 = button(sevFrame17, QStringLiteral("Command1"), QStringLiteral("Standard"));
        Command1->setAccessibleName(QStringLiteral("Standard Zeitnahme-Datei"));
        // The start value is the first writable volume under /media, /run/media or /mnt, else the
        // home folder.
        txtZeitnahmeLWSicherung = lineEdit(sevFrame17, QStringLiteral("txtZeitnahmeLWSicherung"),
                                           FormZarventoDefaults::sicherungsOrdner());
        Command2 = button(sevFrame17, QStringLiteral("Command2"), QStringLiteral("Standard"));
        Command2->setAccessibleName(QStringLiteral("Standard Sicherungsdatei"));
        Drive2 = new DropDownCombo(sevFrame17);  // its list is built anew each time it opens
        Drive2->setObjectName(QStringLiteral("Drive2"));
        Drive2->setAccessibleName(QStringLiteral("Laufwerk für Sicherungsdatei: Auswahl"));
        g->addWidget(labelFor(sevFrame17, QStringLiteral("Pfad für Zeitnahme-Datei <lauf.erg>:"), txtZeitnahmeDatei),
                     0, 0);
        g->addWidget(txtZeitnahmeDatei, 0, 1);
        g->addWidget(Command1, 0, 2);
        g->addWidget(labelFor(sevFrame17, QStringLiteral("Laufwerk für Sicherungsdatei:"), txtZeitnahmeLWSicherung),
                     1, 0);
        g->addWidget(txtZeitnahmeLWSicherung, 1, 1);
        g->addWidget(Command2, 1, 2);
        // The drive choice sits under the backup box, in the same column, with no label of its
        // own.
        g->addWidget(Drive2, 2, 1);
        g->setColumnStretch(1, 1);
        g->setRowStretch(3, 1);
    }

    // Options of the program; all but chkPrüfePfadNamen are kept in the settings file. A
    // check box takes the greyed value 2 only from the program (setCheckState), as before:
    // a click toggles between ticked and unticked.
    sevFrame18 = frame(page, QStringLiteral("sevFrame18"), QString());
    {
        auto* v = new QVBoxLayout(sevFrame18);
        v->setSpacing(2);
        // The third argument of check is the start value; boxes passed true start ticked.
        CheckUpdateSpeichern = check(sevFrame18, QStringLiteral("CheckUpdateSpeichern"),
                                     QStringLiteral("Nachfrage ob Änderung der Zelle gespeichert werden soll?"), false);
        CheckAddNewSpeichern = check(sevFrame18, QStringLiteral("CheckAddNewSpeichern"),
                                     QStringLiteral("Nachfrage ob neuer Datensatz übernommen werden soll?"), false);
        CheckLöscheTextfeldSucheNamen =
            check(sevFrame18, QStringLiteral("CheckLöscheTextfeldSucheNamen"),
                  QStringLiteral("lösche Textfeld \"suche Namen\", springe an 1.Position im Datensatz"), false);
        CheckDateiGeladenÜberschreiben = check(sevFrame18, QStringLiteral("CheckDateiGeladenÜberschreiben"),
                                               QStringLiteral("geladene Datenbank darf überschrieben werden"), false);
        CheckAutomSpeichernDatenbank =
            check(sevFrame18, QStringLiteral("CheckAutomSpeichernDatenbank"),
                  QStringLiteral("automatisches Speichern der Datenbank nach Dateneingabe"), true);
        CheckUrkundeDrucken =
            check(sevFrame18, QStringLiteral("CheckUrkundeDrucken"),
                  QStringLiteral("Urkunde nach Startnummereingabe und ENTER gleich ausdrucken"), false);
        CheckUrkundeDruckenPrüfung =
            check(sevFrame18, QStringLiteral("CheckUrkundeDruckenPrüfung"),
                  QStringLiteral("Information, wenn Urkunde schon ausgedruckt wurde"), true);
        CheckPrüfungAK = check(sevFrame18, QStringLiteral("CheckPrüfungAK"),
                               QStringLiteral("Altersklasse automatisch zuordnen"), true);
        CheckPrüfungMWzuordnen = check(sevFrame18, QStringLiteral("CheckPrüfungMWzuordnen"),
                                       QStringLiteral("M/W automatisch bei Startnummer > 0 zuordnen "), true);
        chkPrüfePfadNamen = check(sevFrame18, QStringLiteral("chkPrüfePfadNamen"),
                                  QStringLiteral("Pfadnamen automatisch prüfen"), true);
        chkProtokollInSek = check(sevFrame18, QStringLiteral("chkProtokollInSek"),
                                  QStringLiteral("Zeiten im Protokoll nicht in Millisekunden, sondern Sekunden"), false,
                                  QStringLiteral("Zeiten im Protokoll generell gerundet in Sekunden"));
        // The order of this list sets the top-to-bottom order of the boxes in the panel.
        for (QCheckBox* c : {CheckUpdateSpeichern, CheckAddNewSpeichern, CheckLöscheTextfeldSucheNamen,
                             CheckDateiGeladenÜberschreiben, CheckAutomSpeichernDatenbank, CheckUrkundeDrucken,
                             CheckUrkundeDruckenPrüfung, CheckPrüfungAK, CheckPrüfungMWzuordnen, chkPrüfePfadNamen,
                             chkProtokollInSek})
            v->addWidget(c);
        v->addStretch(1);
    }

    // Printers for lists and certificates; filled at start-up.
    sevFrame24 = plainFrame(page, QStringLiteral("sevFrame24"));
    {
        // The plain wrapper has zero margins, so the titled printer frame fills it exactly.
        auto* outer = new QVBoxLayout(sevFrame24);
        outer->setContentsMargins(0, 0, 0, 0);
        sevFrame12 = frame(sevFrame24, QStringLiteral("sevFrame12"), QStringLiteral("Drucker - Drucker Zeitnahme"));
        outer->addWidget(sevFrame12);
        auto* v = new QVBoxLayout(sevFrame12);
        v->setSpacing(2);
        // The lambda captures this to reach sevFrame12 as the parent. An editable combo with
        // NoInsert lets a printer name be typed without Qt adding it to the list on Enter.
        const auto printerCombo = [this](const char* name) {
            auto* c = new QComboBox(sevFrame12);
            c->setObjectName(QString::fromUtf8(name));
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            return c;
        };
        ComboPrinterEins = printerCombo("ComboPrinterEins");
        ComboPrinterZwei = printerCombo("ComboPrinterZwei");
        DruckerStandard = lineEdit(sevFrame12, QStringLiteral("DruckerStandard"));
        v->addWidget(labelFor(sevFrame12, QStringLiteral("Drucker für Ergebnisliste (eventuell farbig)"), ComboPrinterEins));
        v->addWidget(ComboPrinterEins);
        v->addWidget(labelFor(sevFrame12, QStringLiteral("Drucker für Urkunde (eventuell nur schwarz)"), ComboPrinterZwei));
        v->addWidget(ComboPrinterZwei);
        v->addWidget(labelFor(sevFrame12, QStringLiteral("voreingestellter Standarddrucker"), DruckerStandard));
        v->addWidget(DruckerStandard);
        v->addStretch(1);
    }

    // Paths are top-left, capture is bottom-left, options are top-right and printers are
    // bottom-right. Columns share spare width 3:2, and only row 0 takes spare height.
    grid->addWidget(sevFrame8, 0, 0);
    grid->addWidget(sevFrame17, 1, 0);
    grid->addWidget(sevFrame18, 0, 1);
    grid->addWidget(sevFrame24, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 1);
}

void FormZarvento::buildFirstNames(QWidget* page) {
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(6, 6, 6, 6);
    // The captions go to the data grid before the view is made on it, so sevGridVN has to exist
    // before buildFirstNames runs.
    sevGridVN->setCaption(QStringLiteral("Prüfung Vornamen"));
    sevGridVN->setSearchCaption(QStringLiteral("suche:"));
    sevGridVNView = new DataGridView(sevGridVN, page);
    sevGridVNView->setObjectName(QStringLiteral("sevGridVN"));
    // Stretch 1 gives the first-name list all the width, since the only other widget on the page
    // is hidden.
    h->addWidget(sevGridVNView, 1);
    // The frame beside the list holds nothing the program reads or writes.
    sevFrame26 = plainFrame(page, QStringLiteral("sevFrame26"));
    sevFrame26->hide();
}
