#include "output/RtfText.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace {

const char hexZiffern[] = "0123456789abcdef";

// The Windows-1252 byte of a character beyond ASCII, or -1 when the code page lacks it.
// Above 0x9F the code page is Latin-1; the 32 bytes below come from the code page itself,
// once, so that a list of many rows does not encode each umlaut anew.
int cp1252Byte(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    static const QString untere = [] {
        QByteArray bytes;
        for (int b = 0x80; b < 0xA0; ++b)
            bytes += char(b);
        return cp1252::decode(bytes);
    }();
    const qsizetype i = untere.indexOf(c);
    return i < 0 ? -1 : int(0x80 + i);
}

// One escaping rule for both kinds of output; put appends one ASCII character.
template <typename Put>
void maskieren(const QString& text, Put put) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            if (u == '\\' || u == '{' || u == '}')
                put('\\');
            put(char(u));
            continue;
        }
        if (u < 0x20 || u == 0x7F) {
            put(' ');
            continue;
        }
        const int byte = cp1252Byte(c);
        if (byte >= 0x80) {
            put('\\');
            put('\'');
            put(hexZiffern[(byte >> 4) & 0xF]);
            put(hexZiffern[byte & 0xF]);
        } else {
            // \uN takes a signed 16-bit number; the "?" is skipped by readers that know \u.
            for (const char z : "\\u" + QByteArray::number(int(qint16(u))) + "?")
                put(z);
        }
    }
}

} // namespace

void RtfMaskiertAnhängen(QString& out, const QString& text) {
    maskieren(text, [&out](char z) { out += QLatin1Char(z); });
}

void RtfMaskiertAnhängen(QByteArray& out, const QString& text) {
    maskieren(text, [&out](char z) { out += z; });
}

QString RtfMaskiert(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    RtfMaskiertAnhängen(out, text);
    return out;
}

QStringList RtfVorlagenzeilen(const QString& text) {
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            zeilen << text.mid(anfang, i - anfang);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            anfang = i + 1;
        }
    }
    if (anfang < n)
        zeilen << text.mid(anfang);
    return zeilen;
}

QString PlatzhalterEinsetzen(const QString& text, std::span<const RtfErsetzung> ersetzungen) {
    QString out;
    out.reserve(text.size() + 256);
    qsizetype i = 0;
    while (i < text.size()) {
        const QStringView rest = QStringView(text).mid(i);
        const auto treffer = std::find_if(ersetzungen.begin(), ersetzungen.end(),
                                          [rest](const RtfErsetzung& e) { return rest.startsWith(e.first); });
        if (treffer != ersetzungen.end()) {
            out += treffer->second;
            i += treffer->first.size();
        } else {
            out += text.at(i);
            ++i;
        }
    }
    return out;
}
