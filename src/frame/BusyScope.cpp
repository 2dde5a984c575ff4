#include "frame/BusyScope.h"

#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Progress.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QApplication>
#include <QFrame>

namespace {
// Busy scopes open at this moment. Only the outermost one owns the window's controls: an inner
// one (a placing step inside a sorted view) must not hand the tool bars, the data frame or the
// wait frame back while the outer operation still runs.
int offeneScopes = 0;
}  // namespace

BusyScope::BusyScope(FormZarvento& window, Form form)
    : window_(window), form_(form), outermost_(offeneScopes == 0) {
    ++offeneScopes;
    if (!outermost_) {
        window_.Grid1->LockUpdate(true);
        return;
    }
    if (form_ == Form::Full) {
        window_.Coolbar1->setEnabled(false);
        window_.Coolbar2->setEnabled(false);
    }
    window_.sevFrame1->setEnabled(false);
    if (form_ == Form::Full)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    window_.xpFrameBitteWarten->show();
    window_.xpFrameBitteWarten->raise();
    pumpEventsNow();
    window_.Grid1->LockUpdate(true);
}

BusyScope::~BusyScope() {
    --offeneScopes;
    if (!outermost_) {
        window_.Grid1->LockUpdate(false);
        return;
    }
    if (form_ == Form::Full) {
        window_.Coolbar1->setEnabled(true);
        window_.Coolbar2->setEnabled(true);
    }
    window_.sevFrame1->setEnabled(true);
    window_.Grid1->LockUpdate(false);
    window_.Grid1->Refresh();
    if (form_ == Form::Full) {
        if (window_.Grid1->Rows() >= 1)
            window_.Grid1->setCurrentRow(1);
        window_.Grid1View->setFocus();
    }
    window_.xpFrameBitteWarten->hide();
    if (form_ == Form::Full)
        QApplication::restoreOverrideCursor();
}

void BusyScope::progress(long long i, long long n, const QString& verb, const QString& prefix) {
    if (const auto p = Progress::wholeTen(i, n))
        window_.setStatusfeld(3, Progress::text(*p, verb, prefix));
    pumpEvents();
}
