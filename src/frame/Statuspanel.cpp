#include "frame/Statuspanel.h"

#include "frame/FormZarvento.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>

Statuspanel::Statuspanel(QWidget* parent) : QLabel(parent) {}

void Statuspanel::setStatustext(const QString& text) {
    setText(text);
    toolTipErneuern();
}

bool Statuspanel::textPasst() const {
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

int Statuspanel::breiteFür(const QStringList& texte) const {
    int breiteste = 0;
    for (const QString& t : texte)
        breiteste = std::max(breiteste, fontMetrics().horizontalAdvance(t));
    // The frame and the margins lie outside the contents.
    const QMargins rand = contentsMargins();
    return breiteste + 2 * frameWidth() + rand.left() + rand.right() + 2;
}

void Statuspanel::setWunschbreite(int pixel) {
    wunschbreite_ = pixel;
    updateGeometry();
}

QSize Statuspanel::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    return wunschbreite_ > 0 ? QSize(wunschbreite_, hint.height()) : hint;
}

QSize Statuspanel::minimumSizeHint() const {
    return QSize(40, QLabel::minimumSizeHint().height());
}

void Statuspanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    toolTipErneuern();
}

void Statuspanel::toolTipErneuern() {
    const QString tipp = text().isEmpty() || textPasst() ? QString() : text();
    if (toolTip() != tipp)
        setToolTip(tipp);
}

QStringList StatuspanelMustertexte(int panel) {
    switch (panel) {
    case 2:
        // A file name of everyday length; longer names show whole in the tool tip.
        return {QStringLiteral("Bitte warten!  "), QStringLiteral("Datei Stadtlauf 2026.csv gespeichert  ")};
    case 3:
        return {QStringLiteral("Zeile 60000 von 60000 angewählt  "), QStringLiteral("100% Vereinsdaten komprimieren  "),
                QStringLiteral("Laufdaten: 100% gelöscht  "), QStringLiteral("AK: 100% neu berechnet  "),
                QStringLiteral("100% eingelesen  ")};
    case 4: {
        QStringList texte = {QStringLiteral("AK neu berechnet  ")};
        for (const QString& ansicht : FormZarvento::LaufSortierungNachEinträge())
            if (!ansicht.startsWith(QLatin1Char('-')))
                texte << QStringLiteral("sortiert nach ") + ansicht + QStringLiteral("  ");
        return texte;
    }
    default:
        return {};
    }
}
