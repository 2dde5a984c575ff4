/*
 * Builds the emergency file's name and its header line, reads the capture back out of such a
 * header, and decides whether an emergency file is offered for read-back. NotfallKopfzeileText
 * writes the capture's day and start, and NotfallKennung reads them back with the same date form,
 * so the two must change together. NotfalldateiPrüfen reads the files only to count arrivals.
 */
#include "timing/Notfalldatei.h"

#include "database/DatenbankSpeichern.h"
#include "platform/Clock.h"
#include "timing/Zeitdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString Datumsform = QStringLiteral("dd.MM.yyyy");

}  // namespace

QString NotfalldateiName(const QString& zeitdatei, const QString& sicherungsordner) {
    // A blank or whitespace-only backup folder gives an empty name; the folder is made absolute,
    // so a relative one is resolved against the current directory.
    if (sicherungsordner.trimmed().isEmpty()) return QString();
    return QDir(QFileInfo(sicherungsordner).absoluteFilePath())
        .filePath(QStringLiteral("notfall_") + QFileInfo(zeitdatei).fileName());
}

QString ErfassungText(const Erfassungskennung& k) {
    return QStringLiteral("Zeitmessung vom %1, Start %2").arg(k.datum.toString(Datumsform), k.start);
}

QString NotfallKopfzeileText(const Erfassungskennung& k) {
    return ZeitdateiKopfzeileText() + ZeitdateiTrenner + QStringLiteral("Notfalldatei der ") + ErfassungText(k);
}

Erfassungskennung NotfallKennung(const QString& kopfzeile) {
    static const QRegularExpression muster(
        QStringLiteral(";Notfalldatei der Zeitmessung vom (\\d\\d\\.\\d\\d\\.\\d{4}), Start (\\d\\d:\\d\\d:\\d\\d)\\s*$"));
    const QRegularExpressionMatch treffer = muster.match(kopfzeile);
    if (!treffer.hasMatch()) return {};
    return {QDate::fromString(treffer.captured(1), Datumsform), treffer.captured(2)};
}

QString MitEinläufenText(qsizetype anzahl) {
    return anzahl == 1 ? QStringLiteral("1 Einlauf") : QStringLiteral("%1 Einläufen").arg(anzahl);
}

Notfallbefund NotfalldateiPrüfen(const QString& notfall, const QString& zeitdatei) {
    Notfallbefund b;
    // Only the count is needed: the arrivals are not kept.
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(notfall, [](Einlaufzeile&&) {});
    b.kennung = NotfallKennung(inhalt.kopfzeile);
    b.einläufe = inhalt.anzahl;
    // Stays -1 when no capture file is named.
    if (!zeitdatei.isEmpty()) b.zeitdateiEinläufe = ZeitdateiLesen(zeitdatei, [](Einlaufzeile&&) {}).anzahl;
    const QString name = QStringLiteral("Die Notfalldatei \"%1\"").arg(notfall);
    // The checks run in order and only the first failing one sets the reason; a read failure keeps
    // the reader's own message.
    if (!inhalt.gelesen) {
        b.grund = inhalt.fehler;
    } else if (!b.kennung.gültig()) {
        b.grund = name + QStringLiteral(" nennt in ihrer Kopfzeile keine Zeitmessung (sie hält nicht die ganze "
                                        "Zeitmessung) und wird nicht eingelesen.");
    } else if (b.einläufe == 0) {
        b.grund = name + QStringLiteral(" (%1) enthält keinen Einlauf und wird nicht eingelesen.").arg(ErfassungText(b.kennung));
    } else if (!zeitdatei.isEmpty() &&
               QFileInfo(notfall).lastModified().addMSecs(2000) < QFileInfo(zeitdatei).lastModified()) {
        // Reached when the emergency file's time plus two seconds is still before the capture
        // file's: 10:00:00 against 10:00:01.5 passes, against 10:00:03 it lands here.
        b.grund = name + QStringLiteral(" (%1, mit %2) ist älter als die Zeitmessungsdatei \"%3\" und wird nicht "
                                        "eingelesen.")
                             .arg(ErfassungText(b.kennung), MitEinläufenText(b.einläufe), zeitdatei);
    }
    return b;
}

bool DatiertUmbenennen(const QString& pfad, QString* neu) {
    *neu = DatierteKopieName(pfad, Clock::instance().Now());
    // The name is set before the rename, so the caller can report it when the rename fails.
    return QFile::rename(pfad, *neu);
}
