/*
 * Draws the three tab icons with QPainter onto a 16-pixel transparent pixmap; TabBild picks one
 * drawing function by tab index and wraps the finished pixmap in an icon.
 */
#include "frame/TabBilder.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int Größe = 16;

// Runner data: a sheet with lines of entries.
void liste(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(255, 255, 240));
    p.drawRect(2, 1, 11, 13);
    p.setPen(QPen(QColor(0, 70, 160), 1.5));
    // Three entry lines at y 4.5, 7.5 and 10.5; the next step, 13, passes 11 and ends the loop.
    for (int y = 4; y <= 11; y += 3) p.drawLine(QPointF(4.5, y + 0.5), QPointF(11, y + 0.5));
}

// Timing: a stopwatch with its button and one hand.
void stoppuhr(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QRectF(2, 3.5, 11.5, 11.5));
    p.setBrush(QColor(60, 60, 60));
    // The filled button sits above the dial, which starts at y 3.5.
    p.drawRect(QRectF(6.5, 0.5, 2.5, 2));
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.drawLine(QPointF(7.75, 9.25), QPointF(10.5, 6));
}

// Settings: two sliders with their knobs.
void regler(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(2, 5), QPointF(14, 5));
    p.drawLine(QPointF(2, 11), QPointF(14, 11));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(0, 130, 60));
    p.drawRect(QRectF(9, 2.5, 3, 5));
    p.drawRect(QRectF(4, 8.5, 3, 5));
}

} // namespace

QIcon TabBild(int tab) {
    void (*zeichnen)(QPainter&) = nullptr;
    switch (tab) {
    case 0: zeichnen = liste; break;
    case 1: zeichnen = stoppuhr; break;
    case 2: zeichnen = regler; break;
    default: return {};
    }
    QPixmap bild(Größe, Größe);
    // A new pixmap's contents are undefined; filling it transparent lets the tab background show
    // around the drawing.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    zeichnen(p);
    p.end();
    return QIcon(bild);
}
