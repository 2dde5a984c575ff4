/*
 * Turns RTF bytes in one pass into what a word processor would make of them: the group depth, each
 * control word in a set, and the visible text. A fault marks the result unbalanced or incomplete,
 * and reading goes on. Only a backslash as the very last byte ends the pass. NurTextSteuerwörter
 * then judges the collected set of control words alone.
 */
#include "support/RtfZerlegung.h"

#include "platform/Cp1252.h"

namespace fuzz {

namespace {

bool buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool hexziffer(char c) { return ziffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters of the 256 bytes, decoded once.
QChar zeichen(char byte) {
    // Built once by decoding the 256 byte values in order, so a byte's character is looked up by
    // its unsigned value instead of being decoded again.
    static const QString tabelle = [] {
        QByteArray alle(256, '\0');
        for (int b = 0; b < 256; ++b)
            alle[b] = char(b);
        return cp1252::decode(alle);
    }();
    return tabelle.at(static_cast<unsigned char>(byte));
}

} // namespace

RtfZerlegung RtfZerlegen(const QByteArray& rtf) {
    RtfZerlegung z;
    z.text.reserve(rtf.size());
    int tiefe = 0;
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    // After "\uN" the next character is the stand-in of readers without Unicode.
    bool ersatzÜberspringen = false;
    while (i < n) {
        const char c = rtf.at(i);
        // A stray "}" marks the result unbalanced and resets the depth to 0, so "}{}" still ends
        // unbalanced although its final depth is 0.
        if (c == '{' || c == '}') {
            ersatzÜberspringen = false;
            if (c == '{') {
                ++tiefe;
            } else if (--tiefe < 0) {
                z.ausgeglichen = false;
                tiefe = 0;
            }
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (!ersatzÜberspringen)
                z.text += zeichen(c);
            ersatzÜberspringen = false;
            ++i;
            continue;
        }
        if (i + 1 >= n) {
            z.vollständig = false;
            break;
        }
        const char d = rtf.at(i + 1);
        if (d == '\'') {
            // Without two hex digits only "\'" is consumed, and the bytes after it are read again
            // as plain text: "\'4z" adds "4z".
            if (i + 3 >= n || !hexziffer(rtf.at(i + 2)) || !hexziffer(rtf.at(i + 3))) {
                z.vollständig = false;
                i += 2;
                continue;
            }
            z.steuerwörter.insert("'");
            if (!ersatzÜberspringen)
                z.text += zeichen(char(rtf.mid(i + 2, 2).toInt(nullptr, 16)));
            ersatzÜberspringen = false;
            i += 4;
            continue;
        }
        if (!buchstabe(d)) {
            // A control symbol: "\\", "\{" and "\}" are text, the others are not.
            z.steuerwörter.insert(QByteArray(1, d));
            if (d == '\\' || d == '{' || d == '}') {
                if (!ersatzÜberspringen)
                    z.text += QLatin1Char(d);
            }
            ersatzÜberspringen = false;
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && buchstabe(rtf.at(j)))
            ++j;
        const qsizetype namenLänge = j - i - 1;
        // The sign is taken even when no digit follows. "\b-x" gives the word "b-" with a number
        // length of 1, which is why "u-" is excluded below.
        if (j < n && rtf.at(j) == '-')
            ++j;
        const qsizetype zahlAnfang = i + 1 + namenLänge;
        while (j < n && ziffer(rtf.at(j)))
            ++j;
        const QByteArray wort(rtf.constData() + i + 1, j - i - 1);
        const qsizetype zahlLänge = j - zahlAnfang;
        if (j < n && rtf.at(j) == ' ')
            ++j;  // the delimiter belongs to the control word
        ersatzÜberspringen = false;
        if (namenLänge == 1 && wort.at(0) == 'u' && zahlLänge > 0 && wort != "u-") {
            z.steuerwörter.insert("u");
            z.text += QChar(char16_t(qint16(wort.mid(1).toInt())));
            ersatzÜberspringen = true;
        } else {
            z.steuerwörter.insert(wort);
        }
        i = j;
    }
    if (tiefe != 0)
        z.ausgeglichen = false;
    return z;
}

bool NurTextSteuerwörter(const RtfZerlegung& z) {
    static const QSet<QByteArray> erlaubt = {"'", "u", "\\", "{", "}"};
    // An input without any control words passes.
    for (const QByteArray& w : z.steuerwörter)
        if (!erlaubt.contains(w))
            return false;
    return true;
}

} // namespace fuzz
