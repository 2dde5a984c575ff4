/*
 * Writes and reads the semicolon-separated lines of a time-capture file, and moves arrivals
 * between those lines and a grid. On writing, every field goes through ZeitdateiFeld, so no text
 * can add a separator or break the line. On reading, fields are split by position, and
 * IstKopfzeile and IstEinlaufzeile sort the lines into header and arrivals. Arrival numbers are
 * written zero-padded by EinlaufNummerText and read back strictly, as digits only, by
 * EinlaufNummerWert.
 */
#include "timing/Einlaufzeile.h"

#include "frame/Numbers.h"
#include "platform/grid/DataGrid.h"

#include <QStringList>

#include <algorithm>

// A field width of 4 with '0' as fill pads 7 to "0007". Longer numbers are not cut.
QString EinlaufNummerText(qint64 nummer) { return QStringLiteral("%1").arg(nummer, 4, 10, QLatin1Char('0')); }

qint64 EinlaufNummerWert(QStringView feld) {
    // The check runs after each digit. Once wert is at most 10^15, the next step reaches at most
    // 10^16 + 9, far below the qint64 maximum, so the loop cannot overflow.
    constexpr qint64 grenze = 1'000'000'000'000'000;
    feld = feld.trimmed();
    if (feld.isEmpty()) return 0;
    qint64 wert = 0;
    for (QChar c : feld) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        wert = wert * 10 + (c.unicode() - '0');
        if (wert > grenze) return 0;
    }
    return wert;
}

QString ZeitdateiKopfzeileText() { return QStringLiteral("Einlauf;Startnummer;Zeit;Fehler;StartZeit"); }

bool IstKopfzeile(const QString& zeile) {
    // The captions are split once, on the first call.
    static const QStringList namen = ZeitdateiKopfzeileText().split(ZeitdateiTrenner);
    const QList<QStringView> felder = QStringView(zeile).split(ZeitdateiTrenner);
    // A line with fewer fields than the header is no header. Extra fields after the fifth are
    // allowed.
    if (felder.size() < namen.size()) return false;
    for (qsizetype i = 0; i < namen.size(); ++i)
        if (felder[i].trimmed().compare(namen[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

QString ZeitdateiFeld(const QString& text) {
    QString feld = text;
    for (QChar& c : feld) {
        if (c == QLatin1Char(';'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return feld;
}

QString EinlaufzeileText(const Einlaufzeile& z) {
    QString zeile;
    // The total length of the fields plus the four separators. The length can change only when a
    // character is replaced, so this reservation fits.
    zeile.reserve(z.Einlauf.size() + z.StartNr.size() + z.Zeit.size() + z.Fehler.size() + z.StartZeit.size() + 4);
    zeile += ZeitdateiFeld(z.Einlauf);
    zeile += ZeitdateiTrenner;
    zeile += ZeitdateiFeld(z.StartNr);
    zeile += ZeitdateiTrenner;
    zeile += ZeitdateiFeld(z.Zeit);
    zeile += ZeitdateiTrenner;
    zeile += ZeitdateiFeld(z.Fehler);
    zeile += ZeitdateiTrenner;
    zeile += ZeitdateiFeld(z.StartZeit);
    return zeile;
}

bool IstEinlaufzeile(const QString& zeile) {
    const qsizetype ende = zeile.indexOf(ZeitdateiTrenner);
    // A line with no separator is taken whole as its first field.
    const QStringView erstes = QStringView(zeile).left(ende < 0 ? zeile.size() : ende).trimmed();
    if (erstes.isEmpty()) return false;
    for (QChar c : erstes)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

Einlaufzeile EinlaufzeileAusText(const QString& zeile) {
    Einlaufzeile z;
    QString* const felder[] = {&z.Einlauf, &z.StartNr, &z.Zeit, &z.Fehler, &z.StartZeit};
    qsizetype anfang = 0;
    for (QString* feld : felder) {
        // After the last field, anfang goes one past the end, so the remaining fields stay empty.
        // "0001;12" fills Einlauf and StartNr, and Zeit, Fehler and StartZeit stay empty.
        if (anfang > zeile.size()) break;
        qsizetype ende = zeile.indexOf(ZeitdateiTrenner, anfang);
        if (ende < 0) ende = zeile.size();
        *feld = QStringView(zeile).mid(anfang, ende - anfang).trimmed().toString();
        anfang = ende + 1;
    }
    return z;
}

QString ZeitdateiBakName(const QString& pfad) { return pfad + QStringLiteral(".bak"); }

// "9001" gives 9001, which is above 9000, so it is provisional. Text that ZahlWert reads as 0 is
// not.
bool IstVorläufigeStartnummer(const QString& startNr) { return ZahlWert(startNr) > LetzteEchteStartnummer; }

QString EinlaufGridText(const Einlaufzeile& z) {
    return QStringList{z.Einlauf, z.StartNr, z.Zeit, z.Fehler, z.StartZeit}.join(QLatin1Char('\t'));
}

Einlaufzeile EinlaufzeileAusGrid(const DataGrid& grid, int r, int s) {
    // The five columns from s on are read in struct order: Einlauf, StartNr, Zeit, Fehler,
    // StartZeit.
    return {grid.Cell(r, s), grid.Cell(r, s + 1), grid.Cell(r, s + 2), grid.Cell(r, s + 3), grid.Cell(r, s + 4)};
}

QList<Einlaufzeile> EinlaufzeilenAusGrid(const DataGrid& grid, int ersteSpalte) {
    QList<Einlaufzeile> zeilen;
    zeilen.reserve(grid.Rows());
    for (int r = 1; r <= grid.Rows(); ++r) zeilen.append(EinlaufzeileAusGrid(grid, r, ersteSpalte));
    return zeilen;
}

void EinlaufNummernSetzen(DataGrid& grid, int spalte) {
    // Every row gets the number of its row, whatever it held before. Row 3 becomes "0003".
    for (int r = 1; r <= grid.Rows(); ++r) grid.setCell(r, spalte, EinlaufNummerText(r));
}

qint64 HöchsteEinlaufnummer(const DataGrid& grid, int spalte) {
    qint64 höchste = 0;
    // Cells that are not pure digits count as 0, so they never raise the maximum.
    for (int r = 1; r <= grid.Rows(); ++r) höchste = std::max(höchste, EinlaufNummerWert(grid.Cell(r, spalte)));
    return höchste;
}
