#include "app/Shutdown.h"

#include "database/DatenbankSpeichern.h"
#include "frame/AppExit.h"
#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Vorgaben.h"
#include "output/Ausgabesperre.h"
#include "output/Drucker.h"
#include "platform/Dialogs.h"
#include "platform/DocumentPrinter.h"
#include "platform/Signalende.h"
#include "platform/grid/DataGrid.h"
#include "timing/FormZeitDateiBearbeiten.h"
#include "timing/Zeitnahme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QPointer>
#include <QTimer>

namespace {

// While closing waits for the print queue, another close request is the same one.
bool druckWarten = false;

// Longest wait for the queue: each job is bounded by the queue's own time limits.
constexpr int druckWartenMs = 15 * 60 * 1000;

int speicherFrage() {
    return MsgBox(QStringLiteral("Soll die vorhandene Datenbank vor dem Beenden gesichert werden?   "),
                  MsgStyle::YesNoCancel + MsgStyle::Question + MsgStyle::DefaultButton1, QStringLiteral("Zarvento"));
}

int beendenFrage() {
    return MsgBox(QStringLiteral("Soll die Zarvento wirklich beendet werden?   "),
                  MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton1, QStringLiteral("Zarvento"));
}

// Closing the window goes on after a failing step.
template <class Schritt>
void trotzFehler(Schritt&& schritt) {
    try {
        schritt();
    } catch (...) {
    }
}

// Every other window of the program that is open gets its own close request; a window that
// refuses stays open, and the program runs on with it.
void andereFensterSchließen(FormZarvento& f) {
    const QWidgetList fenster = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> offen;
    for (QWidget* w : fenster) {
        if (w == &f || !w->isVisible())
            continue;
        const Qt::WindowType typ = w->windowType();
        if (typ == Qt::Window || typ == Qt::Dialog)
            offen.append(w);
    }
    for (const QPointer<QWidget>& w : offen)
        if (w)
            w->close();
}

class BeendenFilter : public QObject {
public:
    explicit BeendenFilter(FormZarvento& f) : QObject(&f), fenster_(f), bitteWarten_(f.xpFrameBitteWarten) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == &fenster_ && ereignis->type() == QEvent::Close)
            return schließen(static_cast<QCloseEvent*>(ereignis));
        // The frame is compared through a pointer taken when the filter was made: while the
        // window is being destroyed its children still send events here.
        if (wartet_ && bitteWarten_ && objekt == bitteWarten_
            && (ereignis->type() == QEvent::HideToParent || ereignis->type() == QEvent::Hide))
            nachWarten();
        return false;
    }

private:
    // A long operation runs: one of the busy pattern (nested ones count until the outermost
    // has ended), or one that shows the wait frame by itself.
    bool beschäftigt() const { return OperationScope::running(fenster_) || fenster_.BitteWartenSichtbar(); }

    bool schließen(QCloseEvent* ereignis) {
        if (druckWarten) {
            ereignis->ignore();
            return true;
        }
        if (beschäftigt()) {
            // Saving now could write a half-read grid over the database being read.
            wartet_ = true;
            aufEndeWarten();
            ereignis->ignore();
            return true;
        }
        bool abbrechen = false;
        Form_Unload(fenster_, abbrechen);
        if (abbrechen) {
            ereignis->ignore();
            return true;
        }
        return false;
    }

    void aufEndeWarten() {
        if (angemeldet_ || !OperationScope::running(fenster_))
            return;
        angemeldet_ = true;
        // Called from the event loop: the request can be handled at once.
        OperationScope::whenIdle(fenster_, this, [this] {
            angemeldet_ = false;
            nachWarten(true);
        });
    }

    // The wait frame hid or the outermost operation ended: the close request is handled as
    // usual once nothing runs any more; from inside an event of the frame only after it.
    void nachWarten(bool ausDerEreignisschleife = false) {
        if (!wartet_)
            return;
        if (beschäftigt()) {
            aufEndeWarten();
            return;
        }
        wartet_ = false;
        if (ausDerEreignisschleife) {
            fenster_.close();
            return;
        }
        QPointer<FormZarvento> f(&fenster_);
        QTimer::singleShot(0, &fenster_, [f] {
            if (f)
                f->close();
        });
    }

    FormZarvento& fenster_;
    QPointer<QObject> bitteWarten_;
    bool wartet_ = false;
    bool angemeldet_ = false;
};

} // namespace

bool SchließenUndSpeichern(FormZarvento& f) {
    // Every file is read and written whole, so no file of the program is open here. The
    // settings go to the path in txtOptionen, naming the race's settings file in the program
    // folder after the marker; the first names to the program folder's Vorname.txt.
    QString fehler;
    if (ProgrammvorgabenSpeichern(f, &fehler))
        return true;
    SpeicherfehlerMelden(fehler);
    return false;
}

void DruckaufträgeAbwarten(FormZarvento& f) {
    DocumentPrinter& warteschlange = DocumentPrinter::instance();
    if (druckWarten)
        return;
    if (warteschlange.pendingJobs() > 0) {
        druckWarten = true;
        {
            Ausgabesperre sperre(f, true, true);
            f.setStatusfeld(1, QStringLiteral("Status: Druckaufträge werden noch gedruckt ..."));
            warteschlange.waitForIdle(druckWartenMs);
        }
        // A job that failed is reported before the program ends, not after.
        OffeneDruckfehlerZeigen();
        const int übrig = warteschlange.pendingJobs();
        if (übrig > 0)
            MsgBox(QString::number(übrig) + QStringLiteral(" Druckaufträge konnten nicht mehr gedruckt werden!   "),
                   MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        druckWarten = false;
    }
    // The LibreOffice kept ready for the queue runs in a process group of its own: it would
    // outlive the program and hold the queue's profile for the next start.
    warteschlange.setKeepWarm(false);
    warteschlange.coolDown();
}

void Form_Unload(FormZarvento& f, bool& cancel) {
    cancel = false;
    // Arrivals of a capture that no file holds yet: written now, or the user decides.
    if (!ZeitnahmeVorDemEndeSichern(f)) {
        cancel = true;
        return;
    }
    bool hatZeilen = true;
    trotzFehler([&] { hatZeilen = f.Grid1->Rows() >= 1; });
    if (hatZeilen) {
        const int antwort = speicherFrage();
        if (antwort == MsgAnswer::Yes) {
            trotzFehler([&] { DatenbankSpeichernUnter(f); });
            trotzFehler([&] { SchließenUndSpeichern(f); });
        } else if (antwort == MsgAnswer::No) {
            trotzFehler([&] { SchließenUndSpeichern(f); });
        } else {
            cancel = true;
            return;
        }
    } else {
        if (beendenFrage() != MsgAnswer::Yes) {
            cancel = true;
            return;
        }
        trotzFehler([&] { DatenbankSpeichernUnter(f, true); });
        trotzFehler([&] { SchließenUndSpeichern(f); });
    }
    trotzFehler([&] { DruckaufträgeAbwarten(f); });

    if (f.BitteWartenSichtbar() || OperationScope::running(f)) {
        // A long operation waits in the event loop: it must never resume.
        AppExit::SofortBeenden(0);
        return;
    }
    trotzFehler([&] { andereFensterSchließen(f); });
}

void ProgrammBeenden(FormZarvento& f) {
    // An open time-file editor's corrections exist nowhere else: they go into its dated copy
    // first, without a question. A copy that fails is reported, and the questions below still
    // let the user stay.
    ZeitdateiEditorVorDemEndeSichern(f);
    if (!ZeitnahmeVorDemEndeSichern(f))
        return;
    if (f.Grid1->Rows() < 1) {
        if (beendenFrage() != MsgAnswer::Yes)
            return;
        DatenbankSpeichernUnter(f, true);
        SchließenUndSpeichern(f);
        DruckaufträgeAbwarten(f);
        AppExit::SofortBeenden(0);
        return;
    }
    const int antwort = speicherFrage();
    if (antwort == MsgAnswer::Yes) {
        DatenbankSpeichernUnter(f);
    } else if (antwort != MsgAnswer::No) {
        return;
    }
    SchließenUndSpeichern(f);
    DruckaufträgeAbwarten(f);
    AppExit::SofortBeenden(0);
}

void verbindeBeendenHandler(FormZarvento& f) {
    auto* filter = new BeendenFilter(f);
    f.installEventFilter(filter);
    f.xpFrameBitteWarten->installEventFilter(filter);
}

void BeiSignalBeenden(FormZarvento* f) {
    Signalende::install([f](int signal) {
        if (f) ZeitdateiEditorVorDemEndeSichern(*f);
        DocumentPrinter::instance().endOffices();
        AppExit::SofortBeenden(128 + signal);
    });
}
