#include "frame/Statuspanel.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

Statuspanel::Statuspanel(QWidget* parent) : QLabel(parent) {}

QFont Statuspanel::grundschrift() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void Statuspanel::setStatustext(const QString& text) {
    // Long work writes its progress often and mostly the same text: fitting it again (which
    // measures the text in several fonts) would cost more than the work. A new size fits anew.
    if (text == this->text())
        return;
    setText(text);
    if (nachInhalt_)
        updateGeometry();
    einpassen();
}

int Statuspanel::breiteFür(const QStringList& texte) const {
    const QFontMetrics fm(grundschrift());
    int breiteste = 0;
    for (const QString& t : texte)
        breiteste = std::max(breiteste, fm.horizontalAdvance(t));
    // The frame and the margins lie outside the contents.
    const QMargins rand = contentsMargins();
    return breiteste + 2 * frameWidth() + rand.left() + rand.right() + 2;
}

void Statuspanel::setNachInhaltBreit(bool nachInhalt) {
    nachInhalt_ = nachInhalt;
    updateGeometry();
}

QSize Statuspanel::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    if (!nachInhalt_)
        return hint;
    // Measured in the bar's font, not in the smaller one a squeezed text may have got.
    return QSize(text().isEmpty() ? breiteFür({QStringLiteral(" ")}) : breiteFür({text()}), hint.height());
}

QSize Statuspanel::minimumSizeHint() const {
    return QSize(nachInhalt_ ? 8 : 40, QLabel::minimumSizeHint().height());
}

void Statuspanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    einpassen();
}

namespace {

// The break at a blank that makes the longer of the two lines shortest; empty when the text
// holds no blank.
QStringList zweiZeilenAus(const QString& text, const QFontMetrics& fm) {
    QStringList beste;
    int besteBreite = 0;
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const QString erste = text.left(i + 1);
        const QString zweite = text.mid(i + 1);
        const int breite = std::max(fm.horizontalAdvance(erste), fm.horizontalAdvance(zweite));
        if (beste.isEmpty() || breite < besteBreite) {
            beste = {erste, zweite};
            besteBreite = breite;
        }
    }
    return beste;
}

} // namespace

// Tries the bar's font and then smaller ones down to KleinsteSchrift, each first on one line,
// then on two lines, which share the panel's height (their glyphs keep clear of each other
// when each line has its font's height less one pixel).
void Statuspanel::einpassen() {
    if (einpassend_)
        return;
    einpassend_ = true;
    QFont schrift = grundschrift();
    const int grösste = QFontInfo(schrift).pixelSize();
    const QRect platz = contentsRect();
    const QString t = text();
    bool passt = t.isEmpty();
    QStringList zeilen;
    for (int pixel = grösste; !passt && pixel >= std::min(grösste, KleinsteSchrift); --pixel) {
        schrift.setPixelSize(pixel);
        const QFontMetrics fm(schrift);
        if (fm.horizontalAdvance(t) <= platz.width()) {
            passt = true;
        } else if (2 * (fm.height() - 1) <= platz.height()) {
            zeilen = zweiZeilenAus(t, fm);
            passt = !zeilen.isEmpty() && fm.horizontalAdvance(zeilen[0]) <= platz.width() &&
                    fm.horizontalAdvance(zeilen[1]) <= platz.width();
            if (!passt)
                zeilen.clear();
        }
    }
    if (!passt)
        schrift = grundschrift();
    zeilen_ = zeilen;
    if (font() != schrift)
        setFont(schrift);
    passt_ = passt;
    const QString tipp = passt ? QString() : t;
    if (toolTip() != tipp)
        setToolTip(tipp);
    update();
    einpassend_ = false;
}

void Statuspanel::paintEvent(QPaintEvent* event) {
    if (zeilen_.size() != 2) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect platz = contentsRect();
    const QFontMetrics fm(font());
    const double höhe = platz.height() / 2.0;
    for (int k = 0; k < 2; ++k) {
        const double oben = platz.top() + k * höhe + (höhe - (fm.height() - 1)) / 2.0;
        p.drawText(QPointF(platz.left(), oben + fm.ascent()), zeilen_[k]);
    }
}
