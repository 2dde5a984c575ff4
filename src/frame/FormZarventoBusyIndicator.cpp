/*
 * Paints a wheel of twelve rounded spokes around the widget's centre in the palette's highlight
 * colour and turns it by advancing frame_ on each timer tick. The timer runs only from a show
 * event to a hide event.
 */
#include "frame/FormZarventoBusyIndicator.h"

#include <QPainter>
#include <QtMath>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    setFixedSize(SizePixels, SizePixels);
    timer_.setInterval(FrameMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % Frames;
        update();
    });
}

QSize BusyIndicator::sizeHint() const { return {SizePixels, SizePixels}; }

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const QColor base = palette().color(QPalette::Highlight);
    // Twelve spokes; the one at the current frame is darkest and the others fade behind it.
    for (int i = 0; i < Frames; ++i) {
        // Adding Frames keeps the age between 0 and 11 when i passes frame_. With frame_ 3, spoke
        // 3 gets alpha 1.0, while spoke 4 gets age 11 and alpha about 0.22.
        const int age = (frame_ - i + Frames) % Frames;
        QColor c = base;
        c.setAlphaF(1.0 - age * (0.85 / Frames));
        p.save();
        p.rotate(i * 360.0 / Frames);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(-2.0, -SizePixels / 2.0 + 2.0, 4.0, 9.0), 2.0, 2.0);
        p.restore();
    }
}

void BusyIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}
