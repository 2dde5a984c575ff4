/*
 * Reader and writer share one check. SchlusszeileFür builds "#name#" and keeps it only when
 * LaufdateiAusSchlusszeile reads back the same name and the line survives a Windows-1252 round
 * trip.
 */
#include "database/Schlusszeile.h"

#include "platform/Cp1252.h"

namespace {

bool schlichterIniName(const QString& name) {
    // The length test refuses a name that is just ".ini".
    if (name.size() <= 4 || !name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return false;
    if (name.startsWith(u'.'))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace

bool IstSchlusszeile(QStringView zeile) {
    return !zeile.isEmpty() && zeile.front() == u'#' && zeile.back() == u'#' && !zeile.contains(u'\t');
}

QString LaufdateiAusSchlusszeile(const QString& zeile) {
    // A single "#" counts as a closing line but has no text between two marks; the size test stops
    // it before mid.
    if (!IstSchlusszeile(zeile) || zeile.size() < 2)
        return QString();
    const QString name = zeile.mid(1, zeile.size() - 2);
    return schlichterIniName(name) ? name : QString();
}

QString SchlusszeileFür(const QString& laufdatei) {
    const QString zeile = QLatin1Char('#') + laufdatei + QLatin1Char('#');
    if (LaufdateiAusSchlusszeile(zeile) != laufdatei)
        return QString();
    if (cp1252::decode(cp1252::encode(zeile)) != zeile)
        return QString();
    return zeile;
}
