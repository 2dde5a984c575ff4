#include "frame/TextUtil.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The fields of the text; the empty text has none, an empty delimiter gives the text whole.
QStringList Felder(const QString& text, const QString& trennzeichen) {
    if (text.isEmpty()) return {};
    if (trennzeichen.isEmpty()) return {text};
    return text.split(trennzeichen, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace

QString BlanksEntfernt(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == QLatin1Char(' ')) ++anfang;
    while (ende > anfang && text.at(ende - 1) == QLatin1Char(' ')) --ende;
    return text.mid(anfang, ende - anfang);
}

QString Feld(const QString& text, qint32 n, const QString& trennzeichen) {
    QString ergebnis;
    if (trennzeichen.isEmpty() || !text.contains(trennzeichen, Qt::CaseSensitive)) {
        // Only a text that is not cut at all comes back whole for a field that does not exist.
        if (!trennzeichen.isEmpty()) ergebnis = text;
    }
    const QStringList felder = Felder(text, trennzeichen);
    if (n >= 1 && n <= felder.size()) ergebnis = BlanksEntfernt(felder.at(n - 1));
    return ergebnis;
}

QString LetztesFeld(const QString& text, const QString& trennzeichen) {
    const QStringList felder = Felder(text, trennzeichen);
    if (felder.isEmpty()) return {};
    return BlanksEntfernt(felder.last());
}

QString OhneLetztesFeld(const QString& text, const QString& trennzeichen) {
    QStringList felder = Felder(text, trennzeichen);
    if (felder.size() <= 1) return {};
    felder.removeLast();
    return BlanksEntfernt(felder.join(trennzeichen));
}

QString WahrFalschText(bool wert) {
    return wert ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

bool TextAlsWahrheitswert(const QString& text, bool* ok) {
    const QString t = BlanksEntfernt(text);
    auto gelesen = [ok](bool wert) {
        if (ok) *ok = true;
        return wert;
    };
    if (t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return gelesen(true);
    if (t.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return gelesen(false);
    // A number text in either decimal form; "12a", "1e5" or "" is no number.
    static const QRegularExpression zahlMuster(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (zahlMuster.match(t).hasMatch()) {
        QString zahl = t;
        zahl.replace(QLatin1Char(','), QLatin1Char('.'));
        return gelesen(zahl.toDouble() != 0.0);
    }
    if (ok) *ok = false;
    return false;
}
