/*
 * Stores the two printer names in G(), switches the default printer, and hands documents to
 * DocumentPrinter, whose callback reports the result later. Failures meant for a dialog are
 * collected in offeneFehler. The first failure of a batch schedules fehlerZeigen with a zero-delay
 * timer, and OffeneDruckfehlerZeigen shows the batch at once. verbindeDruckerHandler connects the
 * combos, a check box that warms the printer up, and tool tip filters that rebuild the frames'
 * tips from the current printer names.
 */
#include "output/Drucker.h"

#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/DocumentPrinter.h"
#include "platform/Printers.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <exception>

namespace {

// Failures that arrive together (a run of certificates when LibreOffice is missing) are shown
// in one message once the event loop is free.
QStringList offeneFehler;

void fehlerZeigen() {
    if (offeneFehler.isEmpty())
        return;
    // The list is emptied before the box appears, so a failure reported afterwards starts a new
    // batch and schedules its own message.
    QStringList zeilen = offeneFehler;
    offeneFehler.clear();
    zeilen.removeDuplicates();
    // With 15 distinct lines, the first 10 are shown followed by "… und 5 weitere"; 12 or fewer
    // are all shown.
    if (zeilen.size() > 12) {
        const qsizetype rest = zeilen.size() - 10;
        zeilen = zeilen.mid(0, 10);
        zeilen << QStringLiteral("… und %1 weitere").arg(rest);
    }
    MsgBox(QStringLiteral("Drucken fehlgeschlagen!\n\n") + zeilen.join(QLatin1Char('\n')) + QStringLiteral("   "),
           MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
}

// Refreshes a frame's tool tip just before it shows.
class TooltipFilter : public QObject {
public:
    TooltipFilter(QObject* parent, std::function<QString()> text) : QObject(parent), text_(std::move(text)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The tip is rebuilt on Enter and on ToolTip, so it names the printer chosen at that
        // moment. Returning false lets the event go on as usual.
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::Enter)
            if (auto* w = qobject_cast<QWidget*>(watched))
                w->setToolTip(text_());
        return false;
    }

private:
    std::function<QString()> text_;
};

} // namespace

bool SetDefaultPrinter(const QString& sPrinterName) {
    try {
        // An exception from the printer switch gives false, just like a refused switch.
        return Printers::instance().setDefaultPrinter(sPrinterName);
    } catch (const std::exception&) {
        return false;
    }
}

// Only bit 0 counts, so negative numbers work the same way: -3 & 1 is 1, so -3 is odd.
bool EvenNumber(qint64 zahl) { return (zahl & 1) == 0; }

void ComboPrinterEins_Click(FormZarvento& f) { G().DruckerEins = f.ComboPrinterEins->currentText(); }
void ComboPrinterZwei_Click(FormZarvento& f) { G().DruckerZwei = f.ComboPrinterZwei->currentText(); }

QString ListenrahmenTooltip() { return QStringLiteral("Liste drucken mit ") + G().DruckerEins; }
QString UrkundenrahmenTooltip() { return QStringLiteral("Urkunde drucken mit ") + G().DruckerZwei; }

void DokumentDrucken(FormZarvento& f, const QString& pfad, const QString& drucker, const QString& titel,
                     std::function<void(bool)> danach, Druckmeldung meldung) {
    // The window may be gone when the job finishes, so the status field is written only while the
    // QPointer still holds it.
    QPointer<FormZarvento> fenster(&f);
    DocumentPrinter::instance().print(
        pfad, drucker, titel, [fenster, titel, meldung, danach = std::move(danach)](const DocumentPrinter::Result& r) {
            if (!r.ok) {
                const QString text = titel + QStringLiteral(" (Drucker »") + r.printer + QStringLiteral("«): ") + r.error;
                if (fenster)
                    fenster->setStatusfeld(1, QStringLiteral("Status: nicht gedruckt: ") + text);
                if (meldung == Druckmeldung::Dialog) {
                    // Only the first failure of a batch starts the timer; later failures join the
                    // list before the timer fires.
                    if (offeneFehler.isEmpty())
                        QTimer::singleShot(0, [] { fehlerZeigen(); });
                    offeneFehler << text;
                }
            }
            // danach runs on success and on failure alike.
            if (danach)
                danach(r.ok);
        });
}

void OffeneDruckfehlerZeigen() { fehlerZeigen(); }

void InTextverarbeitungÖffnen(FormZarvento& f, const QString& pfad) {
    if (!DateiVorhanden(pfad))
        return;
    const QString programm = f.txtWinWord->text().trimmed();
    // An empty program field, or a program that does not start, falls back to DateiÖffnen.
    if (programm.isEmpty() || !Shell::instance().startProgram(programm, {pfad}))
        DateiÖffnen(pfad);
}

void verbindeDruckerHandler(FormZarvento& f) {
    QObject::connect(f.ComboPrinterEins, &QComboBox::textActivated, &f, [&f] { ComboPrinterEins_Click(f); });
    QObject::connect(f.ComboPrinterZwei, &QComboBox::textActivated, &f, [&f] { ComboPrinterZwei_Click(f); });
    // The finish line's certificates should not wait for LibreOffice to start.
    QObject::connect(f.chkZeitnahmeSofortdruckInUrkunde, &QCheckBox::toggled, &f, [](bool an) {
        if (an)
            DocumentPrinter::instance().warmUp();
    });
    // Each filter has its frame as parent, so it is deleted along with the frame.
    f.sevFrame5->installEventFilter(new TooltipFilter(f.sevFrame5, ListenrahmenTooltip));
    f.sevFrame6->installEventFilter(new TooltipFilter(f.sevFrame6, UrkundenrahmenTooltip));
}
