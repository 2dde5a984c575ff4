/*
 * Prints a finish-line certificate for one arrival. It reads the fixed template, fills in only the
 * time, and writes the result to the shared certificate file. The print job then goes to a printer
 * chosen by whether the arrival number is even. Each failure ends with a message in status field 1
 * and false, and nothing is queued. The overload without values takes them from the global
 * hand-over fields.
 */
#include "output/UrkundeSofort.h"

#include "frame/FileUtil.h"
#include "frame/modDateifunktionen.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "output/Drucker.h"
#include "output/Urkunde.h"
#include "output/UrkundeBefehle.h"
#include "platform/ProgramFolders.h"
#include "platform/TextFile.h"

QString ZieleinlaufVorlagePfad() {
    // Both the folder and the file name are resolved through pathWithCaseVariant under the program
    // folder.
    const QString ordner = ProgramFolders::pathWithCaseVariant(ProgramFolders::programFolder(), QStringLiteral("druckvorlage"));
    return ProgramFolders::pathWithCaseVariant(ordner, QStringLiteral("VorlageUrkunde.rtf"));
}

QString ZieleinlaufDrucker(const QString& einlaufNummer) {
    // The number parity picks the printer: "12" gives 12, even, so DruckerEins; "7" gives
    // DruckerZwei.
    return EvenNumber(qint64(ZahlWert(einlaufNummer))) ? G().DruckerEins : G().DruckerZwei;
}

bool UrkundeSofortDrucken(FormZarvento& f, const QString& startnummer, const QString& zeit,
                          const QString& einlaufNummer) {
    // The bib test comes first, so such an arrival touches neither the template nor the
    // certificate file.
    if (ZahlWert(startnummer) > 9000)
        return false;
    const QString titel = QStringLiteral("Zieleinlauf ") + einlaufNummer + QStringLiteral(" (Nr. ") + startnummer
                        + QLatin1Char(')');
    const QString vorlagenpfad = ZieleinlaufVorlagePfad();
    const QString vorlage = DateiLesen(vorlagenpfad);
    // The template is read anew for every arrival, and an empty read counts as missing.
    if (vorlage.isEmpty()) {
        f.setStatusfeld(1, QStringLiteral("Status: nicht gedruckt: ") + titel + QStringLiteral(": Vorlage \"")
                               + vorlagenpfad + QStringLiteral("\" fehlt"));
        return false;
    }
    const QString pfad = UrkundePfad();
    QString fehler;
    if (!textfile::writeBytes(pfad, ZieleinlaufUrkundeFüllen(vorlage, zeit), &fehler)) {
        f.setStatusfeld(1, QStringLiteral("Status: nicht gedruckt: ") + titel + QStringLiteral(": ") + fehler);
        return false;
    }
    // The job takes its own copy of the file and its printer now: the next arrival may
    // rewrite the file at once.
    DokumentDrucken(f, pfad, ZieleinlaufDrucker(einlaufNummer), titel, {}, Druckmeldung::Statusleiste);
    return true;
}

bool UrkundeSofortDrucken(FormZarvento& f) {
    return UrkundeSofortDrucken(f, G().SofortdruckStartnummer, G().SofortdruckZeit, G().EinlaufNummer);
}
