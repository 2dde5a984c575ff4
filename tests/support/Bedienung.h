// Every control a user clicks in a window, found in its widget tree, and a click on it as the
// user gives it: push buttons, the buttons of its tool bars and the items of their drop-downs,
// the commands of a menu bar. A control added to a window is found without naming it.
//
// Whether a click reached a handler is judged by what the user can see: Zustand() writes down
// every control's text, value, state and the rows of every grid in the given windows, so that
// a click that changed nothing shows as an equal text.
#pragma once

#include "support/Fenstersystem.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace bedienung {

struct Steuerelement {
    enum class Art {
        Knopf,        // a push button
        Leistenknopf, // a plain button of a tool bar, or a command of a menu bar
        Eintrag,      // an item of a tool bar's drop-down or of a menu bar's menu
    };
    Art art = Art::Knopf;
    QString name;   // objectName of the button or the item
    QString text;   // its caption, for the messages
    QString leiste; // the tool bar or menu bar, and the drop-down, it sits on
    int nummer = 0; // how many controls before it have the same schlüssel()

    // What finds it again in a window built anew, whose widgets may stand in another order
    // (a raised widget moves to the end of its parent's list).
    QString schlüssel() const {
        return QString::number(int(art)) + QLatin1Char('|') + leiste + QLatin1Char('|') + (name.isEmpty() ? text : name);
    }

    std::string beschreibung() const {
        const char* art_ = art == Art::Knopf ? "Knopf" : art == Art::Leistenknopf ? "Leistenknopf" : "Eintrag";
        return (QString::fromUtf8(art_) + QLatin1Char(' ') + (leiste.isEmpty() ? QString() : leiste + QLatin1Char('/')) +
                name + QStringLiteral(" \"") + text + QLatin1Char('"'))
            .toStdString();
    }
};

// Qt's own buttons (the overflow "»" of a tool bar, the scroll arrows of a tab bar) belong to
// no command of the program.
inline bool vonQt(const QObject* o) { return o->objectName().startsWith(QLatin1String("qt_")); }

// A control with the widget the user clicks for it (the button, the drop-down button, the
// menu bar) and, for an item or a menu-bar command, its action.
struct Fund {
    Steuerelement steuerelement;
    QWidget* widget = nullptr;
    QAction* aktion = nullptr;
};

// Every control of the window (not of windows that belong to it), in the order of the widget
// tree: the same order in every window built the same way.
inline QList<Fund> finden(QWidget* fenster) {
    QList<Fund> liste;
    const auto hinzu = [&](Steuerelement::Art art, QWidget* w, QAction* a, const QString& name, const QString& text,
                           const QString& leiste) {
        Fund f{{art, name, text, leiste, 0}, w, a};
        for (const Fund& früher : liste)
            if (früher.steuerelement.schlüssel() == f.steuerelement.schlüssel()) ++f.steuerelement.nummer;
        liste.append(f);
    };
    const auto menüEinträge = [&](QWidget* w, QMenu* menü, const QString& leiste) {
        for (QAction* a : menü->actions())
            if (!a->isSeparator() && !a->menu()) hinzu(Steuerelement::Art::Eintrag, w, a, a->objectName(), a->text(), leiste);
    };
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->window() != fenster || vonQt(w)) continue;
        if (auto* knopf = qobject_cast<QPushButton*>(w)) {
            hinzu(Steuerelement::Art::Knopf, w, nullptr, knopf->objectName(), knopf->text(), QString());
        } else if (auto* knopf = qobject_cast<QToolButton*>(w); knopf && qobject_cast<QToolBar*>(w->parentWidget())) {
            const QString leiste = w->parentWidget()->objectName();
            if (knopf->menu())
                menüEinträge(w, knopf->menu(), leiste + QLatin1Char('/') + knopf->objectName());
            else
                hinzu(Steuerelement::Art::Leistenknopf, w, nullptr, knopf->objectName(), knopf->text(), leiste);
        } else if (auto* leiste = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : leiste->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu())
                    menüEinträge(w, a->menu(), leiste->objectName() + QLatin1Char('/') + a->text());
                else
                    hinzu(Steuerelement::Art::Leistenknopf, w, a, a->objectName(), a->text(), leiste->objectName());
            }
        }
    }
    return liste;
}

inline QList<Steuerelement> Steuerelemente(QWidget* fenster) {
    QList<Steuerelement> liste;
    for (const Fund& f : finden(fenster)) liste.append(f.steuerelement);
    return liste;
}

// What the user sees of one widget (not of its children).
inline void zustandVon(const QWidget* w, QString& text) {
    text += QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
            (w->isVisible() ? QStringLiteral(" sichtbar") : QStringLiteral(" verborgen")) +
            (w->isEnabled() ? QString() : QStringLiteral(" gesperrt"));
    if (!w->isVisible()) {
        text += QLatin1Char('\n');
        return;
    }
    if (w->isWindow()) text += QStringLiteral(" Titel=") + w->windowTitle();
    if (auto* l = qobject_cast<const QLabel*>(w)) text += QStringLiteral(" Text=") + l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) text += QStringLiteral(" Text=") + e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text += QStringLiteral(" Text=") + b->text() + (b->isChecked() ? QStringLiteral(" an") : QString());
    if (auto* c = qobject_cast<const QComboBox*>(w))
        text += QStringLiteral(" Wahl=") + c->currentText() + QStringLiteral(" Einträge=") + QString::number(c->count());
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) text += QStringLiteral(" Text=") + t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) text += QStringLiteral(" Text=") + t->toPlainText();
    if (auto* t = qobject_cast<const QTabWidget*>(w)) text += QStringLiteral(" Seite=") + QString::number(t->currentIndex());
    if (auto* s = qobject_cast<const QStatusBar*>(w)) text += QStringLiteral(" Meldung=") + s->currentMessage();
    if (auto* p = qobject_cast<const QProgressBar*>(w)) text += QStringLiteral(" Wert=") + QString::number(p->value());
    if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
        const QAbstractItemModel& m = *v->model();
        text += QStringLiteral(" Zeilen=") + QString::number(m.rowCount()) + QStringLiteral(" Aktuell=") +
                QString::number(v->currentIndex().row()) + QLatin1Char(',') + QString::number(v->currentIndex().column());
        if (v->selectionModel())
            for (const QModelIndex& i : v->selectionModel()->selectedRows()) text += QLatin1Char('+') + QString::number(i.row());
        for (int c = 0; c < m.columnCount(); ++c) text += QLatin1Char('|') + m.headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < std::min(m.rowCount(), 500); ++r) {
            text += QStringLiteral("\n  ");
            for (int c = 0; c < m.columnCount(); ++c) {
                const QModelIndex i = m.index(r, c);
                text += QLatin1Char('|') + i.data(Qt::DisplayRole).toString();
                for (int rolle : {int(Qt::CheckStateRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole)})
                    if (const QVariant wert = i.data(rolle); wert.isValid()) text += QLatin1Char('~') + wert.toString();
            }
        }
    }
    text += QLatin1Char('\n');
}

// What the user sees of the given windows, each with every widget in it, but for `ausser`
// (the control just clicked: its pressed or checked look is the click, not the handler).
inline QString Zustand(const QList<QWidget*>& fenster, const QWidget* ausser = nullptr) {
    QString text;
    for (QWidget* f : fenster) {
        if (!f) continue;
        zustandVon(f, text);
        if (!f->isVisible()) continue;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (w != ausser && w->window() == f && !vonQt(w)) zustandVon(w, text);
    }
    return text;
}

// The lines where two states differ, for the message of a test.
inline QString Unterschied(const QString& vorher, const QString& nachher) {
    const QStringList a = vorher.split(QLatin1Char('\n')), b = nachher.split(QLatin1Char('\n'));
    QStringList zeilen;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && zeilen.size() < 8; ++i)
        if (a.value(i) != b.value(i)) zeilen << QStringLiteral("- ") + a.value(i) << QStringLiteral("+ ") + b.value(i);
    return zeilen.join(QLatin1Char('\n'));
}

// Lets what the last input started run: timers due now, posted events, deferred deletions.
inline void abwarten() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Brings the control before the user, as the state that shows it would: its tab pages
// selected, hidden frames and the control shown, disabled ones enabled (a control that the
// window shows only at times must still reach its handler). Returns the widget to click (the
// button, the drop-down button or the menu bar) or nullptr with the reason.
inline QWidget* bereitstellen(QWidget* fenster, const Steuerelement& s, QAction** eintrag, QString& grund) {
    QWidget* ziel = nullptr;
    QAction* aktion = nullptr;
    for (const Fund& f : finden(fenster))
        if (f.steuerelement.schlüssel() == s.schlüssel() && f.steuerelement.nummer == s.nummer) {
            ziel = f.widget;
            aktion = f.aktion;
        }
    if (!ziel) {
        grund = QStringLiteral("im neu gebauten Fenster nicht gefunden");
        return nullptr;
    }
    *eintrag = aktion;

    // A button of a tool bar is shown through the bar's action for it.
    if (auto* leiste = qobject_cast<QToolBar*>(ziel->parentWidget()))
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == ziel && !a->isVisible()) a->setVisible(true);
    if (aktion && !aktion->isVisible()) aktion->setVisible(true);
    if (aktion && !aktion->isEnabled()) aktion->setEnabled(true);
    QList<QWidget*> kette;  // from the window's child down to the control
    for (QWidget* w = ziel; w && w != fenster; w = w->parentWidget()) kette.prepend(w);
    // Its tab pages first, from the outside in: selecting a tab runs its handler, which may
    // enable or disable controls on it.
    for (QWidget* w : kette) {
        auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* reiter = stapel ? qobject_cast<QTabWidget*>(stapel->parentWidget()) : nullptr) {
            const int seite = reiter->indexOf(w);
            if (!reiter->isTabEnabled(seite)) reiter->setTabEnabled(seite, true);
            if (reiter->currentIndex() != seite) reiter->setCurrentIndex(seite);
            abwarten();
        }
    }
    for (QWidget* w : kette) {
        // The layout of a tool bar hides what does not fit: that stays as the user sees it.
        if (w->isHidden() && !qobject_cast<QToolBar*>(w->parentWidget())) w->show();
        if (!w->isEnabledTo(w->parentWidget())) w->setEnabled(true);
    }
    fenster->raise();
    abwarten();
    if (!ziel->isVisible()) {
        grund = qobject_cast<QToolBar*>(ziel->parentWidget())
                    ? QStringLiteral("nicht auf der Leiste zu sehen (im Überlauf »)")
                    : QStringLiteral("nicht zu sehen");
        return nullptr;
    }
    if (!ziel->isEnabled()) {
        grund = QStringLiteral("gesperrt");
        return nullptr;
    }
    return ziel;
}

// Clicks the control as the user does, through the window system: a button at its centre; a
// drop-down item by opening the drop-down with a click and clicking the item in the menu that
// opens; a command of a menu bar at its place on the bar. False with the reason when the
// menu did not open or took no click.
inline bool klicken(QWidget* ziel, QAction* eintrag, QString& grund) {
    // A window that waits modally for an answer would block the test: it is closed and said.
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&grund] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            grund = QStringLiteral("ein modales Fenster wartete: ") + modal->windowTitle();
            modal->close();
        }
    });
    wache.start(500);
    auto* menüleiste = qobject_cast<QMenuBar*>(ziel);
    QMenu* menü = nullptr;
    if (auto* knopf = qobject_cast<QToolButton*>(ziel); knopf && eintrag) menü = knopf->menu();
    if (menüleiste && eintrag) {
        for (QAction* a : menüleiste->actions())
            if (a->menu() && a->menu()->actions().contains(eintrag)) menü = a->menu();
    }
    if (!menü) {
        const QPoint punkt = menüleiste ? menüleiste->actionGeometry(eintrag).center() : ziel->rect().center();
        if (!fenstersystem::klicken(ziel, punkt)) grund = QStringLiteral("Eingabe blieb in der Warteschlange");
        return grund.isEmpty();
    }
    // The menu runs a loop of its own while it is open: the item is clicked from inside it.
    bool geklickt = false;
    QElapsedTimer seit;
    seit.start();
    QPointer<QMenu> offen = menü;
    QTimer wächter;
    wächter.setInterval(10);
    QObject::connect(&wächter, &QTimer::timeout, [&] {
        if (!offen || !offen->isVisible()) {
            if (seit.elapsed() > 3000) {
                wächter.stop();
                grund = QStringLiteral("das Menü ging nicht auf");
            }
            return;
        }
        wächter.stop();
        geklickt = true;
        fenstersystem::klicken(offen, offen->actionGeometry(eintrag).center());
        if (offen && offen->isVisible()) {
            grund = QStringLiteral("der Klick auf den Eintrag schloss das Menü nicht");
            offen->close();
        }
    });
    wächter.start();
    const QPoint punkt = menüleiste ? menüleiste->actionGeometry(menü->menuAction()).center() : ziel->rect().center();
    fenstersystem::klicken(ziel, punkt);
    while (!geklickt && grund.isEmpty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    wächter.stop();
    return grund.isEmpty();
}

}  // namespace bedienung
