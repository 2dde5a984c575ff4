#include "output/RtfText.h"

#include "platform/Cp1252.h"

namespace {

const char hexZiffern[] = "0123456789abcdef";

// The Windows-1252 byte of a character beyond ASCII, or -1 when the code page lacks it.
int cp1252Byte(QChar c) {
    const QByteArray b = cp1252::encode(QString(c));
    if (b.size() != 1)
        return -1;
    // encode folds unknown characters ("č" → "c", else "?"): only a byte that decodes back to
    // the same character is the character itself.
    if (cp1252::decode(b) != QString(c))
        return -1;
    return static_cast<unsigned char>(b.at(0));
}

} // namespace

void RtfMaskiertAnhängen(QString& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            if (u == '\\' || u == '{' || u == '}')
                out += QLatin1Char('\\');
            out += c;
            continue;
        }
        if (u < 0x20 || u == 0x7F) {
            out += QLatin1Char(' ');
            continue;
        }
        const int byte = cp1252Byte(c);
        if (byte >= 0x80) {
            out += QLatin1String("\\'");
            out += QLatin1Char(hexZiffern[(byte >> 4) & 0xF]);
            out += QLatin1Char(hexZiffern[byte & 0xF]);
        } else {
            // \uN takes a signed 16-bit number; the "?" is skipped by readers that know \u.
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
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
