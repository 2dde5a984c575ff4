/*
 * Converts between Windows-1252 bytes and QString. Decoding maps each byte to one UTF-16 unit
 * through the 0x80–0x9F table. Encoding writes one byte per character and folds any character
 * outside the code page to a table byte, a decomposed base letter, a few chosen letters, or '?'.
 */
#include "platform/Cp1252.h"

#include <array>

namespace cp1252 {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the table is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Searches the 32-entry table in order and returns the byte whose code point is c, or -1 when none
// is.
int reverseHigh(char16_t c) {
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

char foldToByte(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    const int high = reverseHigh(u);
    if (high >= 0) return static_cast<char>(high);
    // Decompose ("č" = "c" + caron) and keep the base letter when the code page has it.
    const QString decomposed = QString(ch).normalized(QString::NormalizationForm_KD);
    if (!decomposed.isEmpty()) {
        const char16_t base = decomposed.at(0).unicode();
        // Only the first unit of the decomposition is checked; a base outside Latin-1 falls
        // through to the switch.
        if (base != u && (base < 0x80 || (base >= 0xA0 && base <= 0xFF)))
            return static_cast<char>(base);
    }
    switch (u) {
    case 0x0142: return 'l';  // ł
    case 0x0141: return 'L';
    case 0x0111: return 'd';  // đ
    case 0x0110: return 'D';
    case 0x2212: return '-';
    default: return '?';
    }
}

} // namespace

QString decode(const char* data, qsizetype size) {
    // The output has exactly one unit per byte, so it is written in place without growing.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

void encodeAppend(QStringView text, QByteArray& out) {
    const qsizetype start = out.size();
    // Sized for one byte per UTF-16 unit, the most it can need; a surrogate pair writes one byte
    // for two units, so the array is shrunk to n afterwards.
    out.resize(start + text.size());
    char* dst = out.data() + start;
    qsizetype n = 0;
    const QChar* src = text.data();
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar ch = src[i];
        if (ch.isHighSurrogate() && i + 1 < len && src[i + 1].isLowSurrogate()) {
            dst[n++] = '?';  // outside the Basic Multilingual Plane: nothing to fold to
            ++i;
            continue;
        }
        const char16_t u = ch.unicode();
        dst[n++] = (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) ? static_cast<char>(u) : foldToByte(ch);
    }
    out.resize(start + n);
}

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    encodeAppend(text, out);
    return out;
}

} // namespace cp1252
