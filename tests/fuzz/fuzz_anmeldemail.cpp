// The registration text (an e-mail pasted into the window "Anmeldung"): read into the window's
// left column, the runner it names looked up in the runner grid of the started main window,
// every value taken across (">>>") and entered into the runner grid with the row check. The
// grid holds the same small database for every input.
#include "support/FuzzUmgebung.h"

#include "database/Anmeldemail.h"
#include "database/DatenbankEinlesen.h"
#include "database/FormAnmeldung.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

FormAnmeldung* anmeldung = nullptr;
QString datenbank;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    FormZarvento& f = fuzz::Fenster();
    f.CheckAutoHinzufuegen->setChecked(true);
    datenbank = fuzz::DateiSchreiben(
        QStringLiteral("Anmeldungen.csv"),
        QByteArrayLiteral("Falsch\t1\t12\t5/m\tMeier, Hans\t1980\tSV Nord\t\tM50\t\t\t\t5\tFalsch\tFalsch\t\t\t\t\t\r\n"
                          "Falsch\t1\t17\t5/w\tM\xfcller, Eva (Walker)\t1990\tSV Nord\t\tW40\t\t\t\t5\tFalsch\tWahr\t\t\t\t\t\r\n"));
    anmeldung = new FormAnmeldung(f);
    fuzz::Ruhe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    FormZarvento& f = fuzz::Fenster();
    G().GewählteDatei = datenbank;
    fuzz::Prüfen(DatenbankEinlesen(f), "die Datenbank der Anmeldungen wird gelesen");
    const int vorher = f.Grid1->Rows();

    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    // The helpers on the text alone, as the window's reading uses them.
    if (const std::optional<Anmeldedaten> d = AnmeldemailLesen(text)) {
        StreckeAusAnmeldung(d->strecke, GeschlechtsEndung(d->geschlecht));
        NameTeileAus(NamevornameAus(d->name, d->vorname, d->walker));
    }

    anmeldung->Anmldg_EingabeMailText->setPlainText(text);
    anmeldung->cmdAllesÜbernehmen_Click();
    anmeldung->cmdAnmeldung_Click();
    fuzz::Prüfen(f.Grid1->Rows() >= vorher && f.Grid1->Rows() <= vorher + 1, "höchstens ein neuer Läufer");
    anmeldung->cmdDatenLöschen_Click();
    return 0;
}
