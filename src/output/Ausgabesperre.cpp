/*
 * The constructor records each part's enabled state and the wait frame's visibility before
 * changing them, and the destructor ends the operation and then writes the recorded states back.
 * An inner lock therefore restores what the outer lock had set. QPointer lets a part deleted in
 * the meantime be skipped.
 */
#include "output/Ausgabesperre.h"

#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QFrame>

Ausgabesperre::Ausgabesperre(FormZarvento& f, bool sanduhr, bool bitteWarten)
    : sanduhr_(sanduhr), operation_(f, OperationScope::None) {
    QWidget* teile[3] = {f.Coolbar1, f.Coolbar2, f.sevFrame1};
    for (int i = 0; i < 3; ++i) {
        teile_[i].w = teile[i];
        if (teile[i]) {
            teile_[i].vorher = teile[i]->isEnabled();
            teile[i]->setEnabled(false);
        }
    }
    if (bitteWarten && f.xpFrameBitteWarten) {
        bitteWarten_ = f.xpFrameBitteWarten;
        warteVorher_ = f.xpFrameBitteWarten->isVisible();
        f.xpFrameBitteWarten->show();
        f.xpFrameBitteWarten->raise();
    }
    if (sanduhr_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (bitteWarten)
        pumpEventsNow();
}

Ausgabesperre::~Ausgabesperre() {
    // A step inside may have taken parts that the end of the operation gives back; what this
    // lock found comes last.
    operation_.end();
    for (Gesperrt& t : teile_)
        if (t.w)
            t.w->setEnabled(t.vorher);
    if (bitteWarten_)
        bitteWarten_->setVisible(warteVorher_);
    if (sanduhr_)
        QApplication::restoreOverrideCursor();
}
