// Whether a tool bar shows one of its buttons to the user: on the bar itself, inside its
// contents, not moved into the overflow ("»", whose button then shows), at the bar's right end
// when it is the last one.
#pragma once

#include <QLayout>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace werkzeugleiste {

// The overflow button Qt adds to a tool bar whose items do not all fit.
inline QToolButton* überlaufKnopf(const QToolBar& leiste) {
    for (QToolButton* b : leiste.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->objectName() == QLatin1String("qt_toolbar_ext_button")) return b;
    return nullptr;
}

inline ::testing::AssertionResult aufDerLeiste(const QToolBar& leiste, const QWidget* knopf) {
    if (!leiste.isVisible()) return ::testing::AssertionFailure() << "die Leiste ist nicht sichtbar";
    if (!knopf->isVisible())
        return ::testing::AssertionFailure() << knopf->objectName().toStdString() << " ist nicht zu sehen";
    const QRect innen = leiste.contentsRect();
    if (!innen.contains(knopf->geometry()))
        return ::testing::AssertionFailure()
               << knopf->objectName().toStdString() << " liegt nicht in der Leiste: " << knopf->geometry().left() << ".."
               << knopf->geometry().right() << " in " << innen.left() << ".." << innen.right();
    if (const QToolButton* ü = überlaufKnopf(leiste); ü && ü->isVisible())
        return ::testing::AssertionFailure() << "der Überlauf » ist zu sehen";
    return ::testing::AssertionSuccess();
}

// The last button stands at the bar's right end: after it only the bar's own margin is left.
inline ::testing::AssertionResult amRechtenEnde(const QToolBar& leiste, const QWidget* knopf) {
    const int rand = leiste.layout()->contentsMargins().right();
    const int rest = leiste.width() - 1 - knopf->geometry().right();
    if (rest < 0 || rest > rand)
        return ::testing::AssertionFailure() << knopf->objectName().toStdString() << " endet " << rest
                                             << " Pixel vor dem rechten Ende der Leiste (Rand " << rand << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace werkzeugleiste
