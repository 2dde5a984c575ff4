/*
 * Colours menu backgrounds through widget palettes. MenüFarbeSetzen picks its target from a
 * MenuHost by mode and number, and the FormZarvento overload builds that host with MenüHandle
 * first. Each coloured widget keeps its colour as a dynamic property, which MenüHintergrund reads
 * back.
 */
#include "frame/MenuColour.h"

#include "frame/FormZarvento.h"
#include "platform/WinColour.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QPalette>
#include <QVariant>

namespace {

const char* const HintergrundEigenschaft = "zarventoMenueHintergrund";

void färben(QWidget* w, const QColor& farbe) {
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::Base, farbe);
    p.setColor(QPalette::Button, farbe);
    w->setPalette(p);
    // Without auto-fill, the palette's Window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
    w->setProperty(HintergrundEigenschaft, farbe);
    w->update();
}

// The menu and, when asked, every submenu below it (each menu only once).
void menüFärben(QMenu* menü, const QColor& farbe, bool mitUntermenüs, QList<QMenu*>& erledigt) {
    if (!menü || erledigt.contains(menü))
        return;
    // Recording a menu before recursing stops a menu that is reached twice, or that sits below its
    // own submenu, from being coloured again or looping.
    erledigt.append(menü);
    färben(menü, farbe);
    if (!mitUntermenüs)
        return;
    for (QAction* a : menü->actions())
        if (QMenu* unter = a->menu())
            menüFärben(unter, farbe, true, erledigt);
}

} // namespace

MenuHost MenüHandle(FormZarvento& f) {
    MenuHost host;
    host.hatMenüleiste = true;
    host.menüs.append(f.MenuPopUp);
    return host;
}

qint32 MenüAnzahl(const MenuHost& fenster) {
    return fenster.hatMenüleiste ? qint32(fenster.menüs.size()) : -1;
}

qint32 FarbeUmsetzen(qint32 farbe) {
    const QColor c = wincolour::toQColor(farbe);
    if (!c.isValid())
        return 0;
    return wincolour::fromQColor(c);
}

bool MenüFarbeSetzen(qint32 modus, MenuHost& fenster, qint32 farbe, qint16 nummer, bool mitUntermenüs) {
    // The number passes through FarbeUmsetzen, so a number that names no colour paints black (0).
    const QColor c = wincolour::toQColor(FarbeUmsetzen(farbe));
    switch (modus) {
    case 1:
        // The bar's own background only, not its drop-downs.
        if (fenster.hatMenüleiste)
            färben(fenster.leiste, c);
        return true;
    case 2: {
        if (nummer == 0)
            return MenüFarbeSetzen(1, fenster, farbe, 0, false);
        // MenüAnzahl is -1 without a bar, so every number from 1 fails. With MenüHandle's single
        // drop-down, only 1 passes and 2 returns false.
        if (nummer < 1 || nummer > MenüAnzahl(fenster))
            return false;
        QList<QMenu*> erledigt;
        menüFärben(fenster.menüs.at(nummer - 1), c, mitUntermenüs, erledigt);
        return true;
    }
    case 3:
        // The system menu is drawn by the window manager; there is nothing of ours to colour.
        return true;
    default:
        return true;
    }
}

bool MenüFarbeSetzen(qint32 modus, FormZarvento& f, qint32 farbe, qint16 nummer, bool mitUntermenüs) {
    MenuHost host = MenüHandle(f);
    return MenüFarbeSetzen(modus, host, farbe, nummer, mitUntermenüs);
}

QColor MenüHintergrund(const QWidget* menüOderLeiste) {
    if (!menüOderLeiste)
        return {};
    return menüOderLeiste->property(HintergrundEigenschaft).value<QColor>();
}
