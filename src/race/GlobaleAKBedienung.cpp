/*
 * Connects the settings-tab controls for the global age classes to their handlers. A confirmed
 * button click unlocks the definition box, and leaving that box locks it again and rebuilds the
 * class table. Leaving the year box, or pressing the recompute button, checks the reference year
 * and, after Yes, gives every runner row its class anew. Focus loss is caught by an event filter
 * that hands the handler to the event loop. A file-wide flag keeps the recomputation from running
 * inside itself, because its message box and event pumping let further clicks and focus changes
 * arrive.
 */
#include "race/GlobaleAKBedienung.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "race/AKZuordnung.h"
#include "race/GlobaleAK.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

constexpr int EinstellungenTab = 2;  // third tab of the main strip

// True while CmdAKNeuberechnung_Click runs, so a click or a year-box focus loss that arrives
// through its message box or event pumping becomes a call that returns at once.
bool neuberechnungLäuft = false;

// Adds marks to the error count without running over its range.
void fehlerZählen(int anzahl) {
    // The sum is taken as int, so a count near the qint16 limit cannot wrap: 32760 + 20 = 32780 is
    // capped to 32767.
    const int summe = int(G().Fehleranzahl) + anzahl;
    G().Fehleranzahl = qint16(std::min(summe, int(std::numeric_limits<qint16>::max())));
}

// Runs a box's focus-loss handler when the focus leaves it for another control of the window.
// The handler runs once the focus has moved, from the event loop: a window that is being
// destroyed also moves its focus, and then the handler never runs (it would ask its question
// on a window half torn down).
class VerlassenFilter : public QObject {
public:
    VerlassenFilter(FormZarvento& f, void (*verlassen)(FormZarvento&), QObject* eltern)
        : QObject(eltern), f_(f), verlassen_(verlassen) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            // Only a leaving by Tab, click or another ordinary reason schedules the handler.
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason &&
                grund != Qt::MenuBarFocusReason) {
                FormZarvento* fenster = &f_;
                // The window is the context object of the zero-delay call, so Qt drops the call
                // when the window is destroyed before the event loop reaches it.
                QTimer::singleShot(0, fenster, [fenster, verlassen = verlassen_] { verlassen(*fenster); });
            }
        }
        // The event is never consumed, so the box still gets its own FocusOut.
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    FormZarvento& f_;
    void (*verlassen_)(FormZarvento&);
};

void beobachten(FormZarvento& f, QWidget* box, void (*verlassen)(FormZarvento&)) {
    // The filter's parent is the box, so the filter is deleted together with it.
    auto* filter = new VerlassenFilter(f, verlassen, box);
    filter->setObjectName(box->objectName() + QStringLiteral("_Verlassen"));
    box->installEventFilter(filter);
}

}  // namespace

void cmdGlobalAK_Click(FormZarvento& f) {
    const QString frage =
        QStringLiteral("Achtung!\r\nWollen Sie wirklich die AK-Definitionen verändern?   \r\n\r\n"
                       "Änderungen der globalen AK-Definitionen können sich auf die Ergebnisse der "
                       "Laufsortierungen bzw. Lauferauswertungen auswirken und zu fehlerhaften Ergebnisse "
                       "führen!   ");
    const int antwort = MsgBox(frage, MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("AK-Definition"));
    // Only Yes unlocks the box; No or a closed dialog locks it again.
    f.txtDefGlobalAK->setEnabled(antwort == MsgAnswer::Yes);
}

void txtDefGlobalAK_LostFocus(FormZarvento& f) {
    // The box is locked before the rebuild, so its text cannot change while the table is built
    // from it.
    f.txtDefGlobalAK->setEnabled(false);
    GlobaleAKTabelleAufbauen(f);
}

void txtBezugsjahrAK_LostFocus(FormZarvento& f) {
    CmdAKNeuberechnung_Click(f);
}

QString AKNeuberechnungFrage(const QString& jahrText) {
    return QStringLiteral("Das Bezugsjahr wurde geändert? Alle AK zum Jahr ") + BlanksEntfernt(jahrText) +
           QStringLiteral(" neu berechnen? Alle Platzierungen werden gelöscht!");
}

void CmdAKNeuberechnung_Click(FormZarvento& f) {
    if (neuberechnungLäuft)
        return;
    neuberechnungLäuft = true;
    // Ende's destructor clears the flag on every way out, including the early return for a bad
    // year.
    struct Ende {
        ~Ende() { neuberechnungLäuft = false; }
    } ende;
    const Sanduhr sanduhr;

    const double jahr = ZahlWert(f.txtBezugsjahrAK->text());
    // A year such as 1899 or 2101 lands here, and Bezugsjahr keeps its previous value.
    if (jahr < 1900 || jahr > 2100) {
        f.sevTabStrip1->setCurrentIndex(EinstellungenTab);
        f.txtBezugsjahrAK->clear();
        f.txtBezugsjahrAK->setFocus();
        return;
    }
    // The year is stored before the question, so Bezugsjahr holds the new year even when the
    // answer is No.
    G().Bezugsjahr = GanzzahlGerade(jahr);

    const int antwort =
        MsgBox(AKNeuberechnungFrage(f.txtBezugsjahrAK->text()), MsgStyle::YesNo + MsgStyle::Question);
    pumpEventsNow();
    if (antwort == MsgAnswer::Yes) {
        {
            BusyScope busy(f);
            DataGrid& grid = *f.Grid1;
            // The lookup is built once from the global age-class grid and used for every row.
            const AKNachschlag nachschlag(*f.sevGridGlobalAK);
            // The returned count of marks is added to the error count, and the callback reports
            // progress for each row.
            const int marken = AlleAKNeuBerechnen(grid, nachschlag, G().Bezugsjahr, [&](int zeile, int anzahl) {
                busy.progress(zeile, anzahl, QStringLiteral("neu berechnet"), QStringLiteral("AK: "));
            });
            fehlerZählen(marken);
            // ColumnNumber gives 0 when the column is missing; the sort is then skipped, but
            // SortiertNach still becomes "Zeit".
            if (grid.ColumnNumber(QStringLiteral("zeit")) > 0)
                grid.Sort(QStringLiteral("zeit"));
            G().SortiertNach = QStringLiteral("Zeit");
        }
        // The busy scope has already ended at this point, so the status text is written after the
        // busy state is undone.
        f.setStatusfeld(4, QStringLiteral("AK neu berechnet  "));
    }
    pumpEventsNow();
}

void verbindeGlobaleAKHandler(FormZarvento& f) {
    FormZarvento* fenster = &f;
    QObject::connect(f.cmdGlobalAK, &QPushButton::clicked, &f, [fenster] { cmdGlobalAK_Click(*fenster); });
    QObject::connect(f.CmdAKNeuberechnung, &QPushButton::clicked, &f,
                     [fenster] { CmdAKNeuberechnung_Click(*fenster); });
    beobachten(f, f.txtDefGlobalAK, txtDefGlobalAK_LostFocus);
    beobachten(f, f.txtBezugsjahrAK, txtBezugsjahrAK_LostFocus);
}
