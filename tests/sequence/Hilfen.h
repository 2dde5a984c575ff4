// Small readings of cell texts and capture files that the actions and the invariants share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ablauf {

// A runner's name without the walker mark the row check appends.
inline QString ohneWalker(QString name) {
    if (name.endsWith(QStringLiteral(" (Walker)"))) name.chop(9);
    return name;
}

// Seconds of a time text ("0:25:30,5", "00:20:00"); -1 when it is no time.
inline double sekunden(const QString& zeit) {
    const QStringList teile = QString(zeit).replace(QLatin1Char(','), QLatin1Char('.')).split(QLatin1Char(':'));
    double s = 0;
    for (const QString& t : teile) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) return -1;
        s = s * 60 + v;
    }
    return s;
}

// The number a cell holds; -1 when it holds none.
inline int zahl(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// A bib's number as the finish line compares bibs: blanks skipped, the leading digits; 0 when
// there are none ("12a" is 12, "" is 0).
inline int zahlwert(const QString& text) {
    int n = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) continue;
        if (!c.isDigit() || n > 100000000) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// A capture file as its lines say, read independently of the program's reader: the lines after
// the header (the emergency file may carry a line naming its capture before it), split at ";".
// `vorhanden` says whether the file could be opened.
QList<QStringList> dateiZeilen(const QString& pfad, bool* vorhanden);
// The bibs of those lines, in their order.
QStringList startnummern(const QList<QStringList>& zeilen);

// A list for a message: "[a,b,c]".
inline QString liste(const QStringList& l) { return QLatin1Char('[') + l.join(QLatin1Char(',')) + QLatin1Char(']'); }

}  // namespace ablauf
