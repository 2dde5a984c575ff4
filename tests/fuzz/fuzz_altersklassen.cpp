// The age-class lists file (Altersklassen.ini): read into a tick list as the start-up fills
// the three main races' lists, then every entry ticked by its text as a settings file does.
#include "support/FuzzUmgebung.h"

#include "frame/modDateifunktionen.h"
#include "platform/TextFile.h"

#include <QListWidget>

namespace {
QListWidget* liste = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    liste = new QListWidget();
    fuzz::Ruhe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("Altersklassen.ini"), bytes);
    // The list is filled anew, as the start-up does with the lists of the main races.
    ListeLaden(pfad, liste, 1, QStringLiteral("="));
    // One entry per line, none lost and none made up.
    fuzz::Prüfen(liste->count() == fuzz::ZeilenAnzahl(bytes), "ein Eintrag je Zeile");

    const Listenindex index(liste);
    for (int i = 0; i < liste->count(); ++i) {
        fuzz::Prüfen(!liste->item(i)->text().contains(QLatin1Char('\t')), "kein Tabulator im Eintrag");
        index.setzen(liste->item(i)->text(), QStringLiteral("Wahr"));
    }
    return 0;
}
