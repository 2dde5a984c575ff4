#include "app/Startup.h"

#include "database/DatenbankSpeichern.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/MenuColour.h"
#include "frame/ProgramState.h"
#include "frame/Tabwechsel.h"
#include "frame/TextUtil.h"
#include "frame/Vorgaben.h"
#include "frame/WindowLayout.h"
#include "frame/modDateifunktionen.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/ProgramFolders.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "race/Hauptlauf.h"
#include "race/StartnummernTimer.h"
#include "race/Vornamen.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#ifndef ZARVENTO_VERSION_MAJOR
#error "ZARVENTO_VERSION_MAJOR/MINOR/PATCH come from the build"
#endif

namespace {

// An error of a start-up step, with the description the message shows.
class StartFehler : public std::runtime_error {
public:
    explicit StartFehler(const QString& beschreibung) : std::runtime_error(beschreibung.toStdString()) {}
};

constexpr int Weiß = 0xFFFFFF;
constexpr int Zeilenfarbe = 0xC0E0FF;

// Empties a choice box, fills it with the entries and leaves none chosen, keeping the text it showed.
void auswahlFüllen(QComboBox* box, const QStringList& einträge) {
    const QString text = box->currentText();
    box->clear();
    box->addItems(einträge);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void druckerZeigen(QComboBox* box, const QString& drucker) {
    const int i = box->findText(drucker, Qt::MatchExactly);
    box->setCurrentIndex(i);
    if (box->isEditable())
        box->setEditText(drucker);
}

// A program settings file refused as damaged would otherwise stay protected for the whole run,
// and every setting the user makes would be lost. Its content is kept in a dated copy beside
// it; then the file may be written again. When no copy can be made it stays protected.
void AbgelehnteProgrammvorgabenSichern(FormZarvento& f) {
    const QString pfad = f.txtOptionen->text();
    const QString kopie = DatierteKopieName(pfad, Clock::instance().Now());
    QString fehler;
    if (!textfile::copyFile(pfad, kopie, &fehler)) {
        MsgBox(QStringLiteral("Die beschädigte Datei ") + pfad + QStringLiteral(" konnte nicht gesichert werden: ")
                   + fehler + QStringLiteral("\r\nSie wird in dieser Sitzung nicht überschrieben; Änderungen an den "
                                             "Einstellungen werden nicht gespeichert.   "),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        return;
    }
    setProgrammvorgabenGeladen(f, true);
    MsgBox(QStringLiteral("Die beschädigte Datei wurde als ") + kopie + QStringLiteral(" gesichert.\r\n")
               + QStringLiteral("Die Einstellungen werden beim nächsten Speichern neu in ") + pfad
               + QStringLiteral(" geschrieben.   "),
           MsgStyle::OkOnly + MsgStyle::Information, QStringLiteral("Zarvento"));
}

void startSchritte(FormZarvento& f) {
    // The work folder holds the capture file, so it lives beside the program's files.
    G().Arbeitsordner = ProgramFolders::Arbeitsordner();
    const QString programmordner = ProgramFolders::programFolder();
    if (G().Arbeitsordner.isEmpty())
        throw StartFehler(QStringLiteral("Der Arbeitsordner ") + programmordner
                          + QStringLiteral("/temp/ kann nicht angelegt werden"));
    G().ZeitdateiAusBearbeitung = false;

    f.setEnabled(false);

    f.txtOptionen->setText(ProgramFolders::pathWithCaseVariant(programmordner, QStringLiteral("Zarvento.ini")));

    MenüFarbeSetzen(2, f, Weiß, 1, false);
    MenüFarbeSetzen(1, f, Weiß, 0, false);
    MenüFarbeSetzen(3, f, Weiß, 0, false);

    const int jahr = Clock::instance().Date().year();
    f.txtBezugsjahrAK->setText(QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0')));
    G().Bezugsjahr = jahr;

    f.setWindowTitle(ProgrammTitel());

    {
        // The tab switch writes the settings file; it must not run before they are read.
        const QSignalBlocker sperre1(f.sevTabStrip1);
        const QSignalBlocker sperre3(f.sevTabStrip3);
        f.sevTabStrip1->setCurrentIndex(0);
        f.sevTabStrip3->setCurrentIndex(0);
    }

    f.sevFrame1->setEnabled(false);
    G().ZeitenEingelesen = false;
    G().Laufdateiname = LaufdateinameAusName(f.txtNameLauf->text());
    G().AnzahlenZurücksetzen();

    G().Fehleranzahl = 0;
    f.setStatusfeld(1, QStringLiteral("Status: "));
    for (int k = 2; k <= 5; ++k)
        f.setStatusfeld(k, QString());

    const QString altersklassen = ProgramFolders::pathWithCaseVariant(programmordner, QStringLiteral("Altersklassen.ini"));
    if (DateiVorhanden(altersklassen)) {
        for (int k = 1; k <= 3; ++k)
            ListeLaden(altersklassen, f.Hauptlauf[size_t(k)], 1, QStringLiteral("="));
    }

    f.xpStatusBar->setFixedHeight(WindowLayout::toPixels(360));

    auswahlFüllen(f.LaufSortierungNach, FormZarvento::LaufSortierungNachEinträge());
    auswahlFüllen(f.LaufDatenEntfernen, FormZarvento::LaufDatenEntfernenEinträge());
    auswahlFüllen(f.AuswahlDuatTriatlon, FormZarvento::AuswahlDuatTriatlonEinträge());

    Printers& drucker = Printers::instance();
    for (const QString& name : drucker.names()) {
        f.ComboPrinterEins->addItem(name);
        f.ComboPrinterZwei->addItem(name);
    }
    const QString standard = drucker.defaultPrinter();
    druckerZeigen(f.ComboPrinterEins, standard);
    druckerZeigen(f.ComboPrinterZwei, standard);
    G().DruckerEins = standard;
    G().DruckerZwei = standard;
    f.DruckerStandard->setText(standard);

    // A missing file changes nothing; a file without the marker is refused with the reader's
    // own message. Only a file that exists but cannot be read ends the start-up.
    const VorgabenLeseergebnis vorgaben = VorgabenLesen(f, f.txtOptionen->text(), Vorgabenart::Programmvorgaben);
    if (vorgaben.status == VorgabenLeseergebnis::Unlesbar)
        throw StartFehler(vorgaben.fehler);
    if (vorgaben.status == VorgabenLeseergebnis::Abgelehnt)
        AbgelehnteProgrammvorgabenSichern(f);

    f.Grid1->setCaption(QStringLiteral("Zarvento ") + f.txtNameLauf->text() + BezugsjahrTitelmarke()
                        + BlanksEntfernt(f.txtBezugsjahrAK->text()));
    f.Grid1->setHighlightColor(Zeilenfarbe);

    if (f.txtHauptlauf[1]->text() == QStringLiteral("Duathlon")) {
        f.AuswahlDuatTriatlon->setEditText(QStringLiteral("..."));
        f.AuswahlDuatTriatlon->setEnabled(true);
        G().Duathlonmodus = true;
        f.sevFrame6->setVisible(false);
        f.sevFrame5->setVisible(false);
    }

    VornamenLaden(f, ProgrammVornamendatei());

    f.setEnabled(true);
    TimerPrüfeSnLaufEinschalten(f);

    GlobaleAKSpaltenAnlegen(f);
    GlobaleAKTabelleAufbauen(f);
}

} // namespace

QString ProgrammTitel() {
    return QStringLiteral("Zarvento V%1.%2(%3)")
        .arg(ZARVENTO_VERSION_MAJOR)
        .arg(ZARVENTO_VERSION_MINOR)
        .arg(ZARVENTO_VERSION_PATCH);
}

void Form_Load(FormZarvento& f) {
    QString beschreibung;
    try {
        startSchritte(f);
        return;
    } catch (const std::exception& e) {
        beschreibung = QString::fromStdString(e.what());
    } catch (...) {
        beschreibung = QStringLiteral("Unbekannter Fehler");
    }
    // The steps after the failing one are skipped; the window is usable again so that the
    // settings can be corrected.
    MsgBox(QStringLiteral("Fehler: ") + beschreibung
               + QStringLiteral(" - Fehler wird übersprungen! Bitte prüfen Sie Ihre Voreinstellungen!   "),
           MsgStyle::OkOnly, QStringLiteral("Fehler"));
    f.setEnabled(true);
}

bool FensterbildSpeichern(QWidget& fenster, const QString& pngDatei) {
    const QPixmap bild = fenster.grab();
    return !bild.isNull() && bild.save(pngDatei, "PNG");
}
