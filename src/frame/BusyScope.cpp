#include "frame/BusyScope.h"

#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Progress.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace {

struct Idle {
    QPointer<QObject> context;
    std::function<void()> callback;
};

// What runs in one window: the depth of nested operations, the parts taken by any of them (the
// outermost one gives them back), and who waits for its end.
struct OperationState {
    int depth = 0;
    int parts = OperationScope::None;
    QList<Idle> idle;
    bool watched = false;
};

QHash<const QObject*, OperationState>& states() {
    static QHash<const QObject*, OperationState> s;
    return s;
}

OperationState& stateOf(FormZarvento& window) {
    OperationState& s = states()[&window];
    if (!s.watched) {
        s.watched = true;
        const QObject* key = &window;
        QObject::connect(&window, &QObject::destroyed, [key] { states().remove(key); });
    }
    return s;
}

// Takes the parts from the user (taken) or gives them back.
void setParts(FormZarvento& w, int parts, bool taken) {
    if ((parts & OperationScope::Toolbars) != 0) {
        if (w.Coolbar1) w.Coolbar1->setEnabled(!taken);
        if (w.Coolbar2) w.Coolbar2->setEnabled(!taken);
    }
    if ((parts & OperationScope::DataFrame) != 0 && w.sevFrame1) w.sevFrame1->setEnabled(!taken);
    if ((parts & OperationScope::TabStrip) != 0 && w.sevTabStrip1) w.sevTabStrip1->setEnabled(!taken);
    if ((parts & OperationScope::WaitFrame) != 0 && w.xpFrameBitteWarten) {
        w.xpFrameBitteWarten->setVisible(taken);
        if (taken) w.xpFrameBitteWarten->raise();
    }
}

void take(FormZarvento& w, int parts) { setParts(w, parts, true); }
void giveBack(FormZarvento& w, int parts) { setParts(w, parts, false); }

void schedule(Idle idle) {
    if (!idle.context) return;
    QTimer::singleShot(0, idle.context.data(), std::move(idle.callback));
}

} // namespace

OperationScope::OperationScope(FormZarvento& window, int parts) : window_(&window) {
    OperationState& s = stateOf(window);
    ++s.depth;
    s.parts |= parts;
    take(window, parts);
}

OperationScope::~OperationScope() { end(); }

void OperationScope::end() {
    if (ended_) return;
    ended_ = true;
    if (!window_) return;
    OperationState& s = stateOf(*window_);
    if (--s.depth > 0) return;
    s.depth = 0;
    const int parts = std::exchange(s.parts, int(None));
    const QList<Idle> waiting = std::exchange(s.idle, {});
    giveBack(*window_, parts);
    for (const Idle& idle : waiting) schedule(idle);
}

bool OperationScope::running(const FormZarvento& window) { return depth(window) > 0; }

int OperationScope::depth(const FormZarvento& window) {
    const auto it = states().constFind(&window);
    return it == states().cend() ? 0 : it->depth;
}

void OperationScope::release(FormZarvento& window, int parts) {
    OperationState& s = stateOf(window);
    // What a running operation holds stays with it; the rest goes back at once.
    giveBack(window, s.depth > 0 ? parts & ~s.parts : parts);
}

void OperationScope::whenIdle(FormZarvento& window, QObject* context, std::function<void()> callback) {
    OperationState& s = stateOf(window);
    Idle idle{context, std::move(callback)};
    if (s.depth > 0)
        s.idle.append(std::move(idle));
    else
        schedule(std::move(idle));
}

namespace {

int partsOf(BusyScope::Form form) {
    switch (form) {
    case BusyScope::Form::Full: return OperationScope::Toolbars | OperationScope::DataFrame | OperationScope::WaitFrame;
    case BusyScope::Form::Short: return OperationScope::DataFrame | OperationScope::WaitFrame;
    case BusyScope::Form::Quick: return OperationScope::DataFrame;
    }
    return OperationScope::DataFrame;
}

} // namespace

BusyScope::BusyScope(FormZarvento& window, Form form)
    : window_(window), form_(form), operation_(window, partsOf(form)) {
    if (form_ == Form::Full)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // The turn of the event loop lets the wait frame appear; the quick form shows none.
    if (form_ != Form::Quick)
        pumpEventsNow();
    window_.Grid1->LockUpdate(true);
}

BusyScope::~BusyScope() {
    // The outermost operation gives the controls back first, so that the grid can take the
    // focus; a nested one leaves them to it.
    operation_.end();
    window_.Grid1->LockUpdate(false);
    window_.Grid1->Refresh();
    if (form_ == Form::Full) {
        if (window_.Grid1->Rows() >= 1)
            window_.Grid1->setCurrentRow(1);
        window_.Grid1View->setFocus();
    }
    if (form_ == Form::Full)
        QApplication::restoreOverrideCursor();
}

void BusyScope::progress(long long i, long long n, const QString& verb, const QString& prefix) {
    if (const auto p = Progress::wholeTen(i, n))
        window_.setStatusfeld(3, Progress::text(*p, verb, prefix));
    pumpEvents();
}

Sanduhr::Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }
