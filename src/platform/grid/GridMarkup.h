#pragma once
// Escaping of cell texts for the grid's XML and HTML exports.
#include <QString>

namespace gridmarkup {

// Appends the text with & < > " ' escaped. Characters that XML forbids (C0 controls other
// than TAB, CR and LF, lone surrogates, U+FFFE/U+FFFF) become a blank or U+FFFD, so the
// output is always well-formed whatever a cell holds.
inline void appendEscaped(QString& out, QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        switch (u) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        case u'"': out += QLatin1String("&quot;"); continue;
        case u'\'': out += QLatin1String("&#39;"); continue;
        default: break;
        }
        if (u < 0x20) {
            out += (u == u'\t' || u == u'\n' || u == u'\r') ? c : QChar(u' ');
        } else if (c.isHighSurrogate()) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            } else {
                out += QChar(0xFFFD);
            }
        } else if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF) {
            out += QChar(0xFFFD);
        } else {
            out += c;
        }
    }
}

inline QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    appendEscaped(out, text);
    return out;
}

} // namespace gridmarkup
