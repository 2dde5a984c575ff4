#include "frame/Pfade.h"

#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoDefaults.h"
#include "frame/ModulGlobal.h"
#include "frame/ProgramState.h"
#include "frame/TimeUtil.h"
#include "frame/Vorgaben.h"
#include "frame/modDateifunktionen.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The inner tab "sonstiges" of the settings tab, where the path boxes are.
constexpr int SonstigesTab = 1;
// The main tab "Voreinstellungen und Info's".
constexpr int EinstellungenTab = 2;

// A check shows message boxes and may select the settings tab, which runs the tab handler and
// moves the focus; none of that may start the check a second time while it runs.
bool prüfungLäuft = false;

void pfadFehler(FormZarvento& f, const QString& meldung) {
    MsgBox(meldung, MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
    f.sevTabStrip3->setCurrentIndex(SonstigesTab);
}

// The template box's file picked in the open dialog. The dialog starts in the box's folder
// with the file name preset; a cancel leaves the box as it was.
void vorlageWählen(FormZarvento& f, QLineEdit* box) {
    const QString text = box->text();
    CommonDialog& dialog = f.CommonDialogDatei;
    dialog.InitDir = text.contains(QLatin1Char('/')) ? OhneLetztesFeld(text, QStringLiteral("/")) : text;
    if (text.startsWith(QLatin1Char('/')) && dialog.InitDir.isEmpty()) dialog.InitDir = QStringLiteral("/");
    dialog.FileName = LetztesFeld(text, QStringLiteral("/"));
    dialog.DialogTitle = QStringLiteral("Datenbank öffnen");
    dialog.Filter = QStringLiteral("Urkunde (*.rtf)|*.rtf|");
    dialog.FilterIndex = 1;
    if (dialog.ShowOpen()) box->setText(dialog.FileName);
}

}  // namespace

QString PfadMeldungErgebnisliste() {
    return QStringLiteral("Ergebnisliste unter angegebenen Pfad nicht vorgefunden!");
}
QString PfadMeldungUrkunde() { return QStringLiteral("Urkunde unter angegebenen Pfad nicht vorgefunden!"); }
QString PfadMeldungUrkundeGesamtsieger() {
    return QStringLiteral("Urkunde Gesamtsieger unter angegebenen Pfad nicht vorgefunden!");
}
QString PfadMeldungWinWord() { return QStringLiteral("WinWord unter angegebenen Pfad nicht vorgefunden!"); }
QString PfadMeldungZeitnahmeDatei() {
    return QStringLiteral("Laufwerksname \"Pfad für Zeitnahme-Datei <lauf.erg>\" nicht korrekt angegeben!");
}
QString PfadMeldungSicherung() {
    return QStringLiteral("Laufwerksname \"Laufwerk für Sicherungsdatei\" nicht korrekt angegeben!");
}

bool ZeitnahmeDateiPfadGültig(const QString& pfad) { return pfad.startsWith(QLatin1Char('/')); }

bool SicherungsordnerGültig(const QString& pfad) {
    return pfad.startsWith(QLatin1Char('/')) && OrdnerVorhanden(pfad);
}

bool BezugsjahrGültig(const QString& jahrText) {
    const double jahr = ZahlWert(jahrText);
    return jahr >= 1900 && jahr <= 2100;
}

void PfadePrüfen(FormZarvento& f, bool mitDialog, QLineEdit* box) {
    if (prüfungLäuft) return;
    if (f.chkPrüfePfadNamen->checkState() != Qt::Checked) return;
    prüfungLäuft = true;
    struct Ende {
        ~Ende() { prüfungLäuft = false; }
    } ende;

    if (mitDialog && box) vorlageWählen(f, box);

    // An empty box names no file yet: nothing to report (a first start has empty template
    // boxes until the standards are set, and must not greet every tab change with messages).
    const std::pair<QLineEdit*, QString> dateien[] = {
        {f.txtVorlageErgebnisliste, PfadMeldungErgebnisliste()},
        {f.txtVorlageUrkunde, PfadMeldungUrkunde()},
        {f.txtVorlageUrkundeGesamtsieger, PfadMeldungUrkundeGesamtsieger()},
        {f.txtWinWord, PfadMeldungWinWord()},
    };
    for (const auto& [feld, meldung] : dateien)
        if (!feld->text().trimmed().isEmpty() && !DateiVorhanden(feld->text())) pfadFehler(f, meldung);

    if (!ZeitnahmeDateiPfadGültig(f.txtZeitnahmeDatei->text())) pfadFehler(f, PfadMeldungZeitnahmeDatei());
    if (!SicherungsordnerGültig(f.txtZeitnahmeLWSicherung->text())) pfadFehler(f, PfadMeldungSicherung());

    // A year out of range is emptied without a message; Bezugsjahr keeps its value.
    const QString jahrText = f.txtBezugsjahrAK->text();
    if (!BezugsjahrGültig(jahrText)) {
        f.sevTabStrip1->setCurrentIndex(EinstellungenTab);
        f.txtBezugsjahrAK->clear();
        f.txtBezugsjahrAK->setFocus();
    } else {
        G().Bezugsjahr = GanzzahlGerade(ZahlWert(jahrText));
    }
}

void txtVorlageErgebnisliste_LostFocus(FormZarvento& f) { PfadePrüfen(f); }
void txtVorlageUrkunde_LostFocus(FormZarvento& f) { PfadePrüfen(f); }
void txtVorlageUrkundeGesamtsieger_LostFocus(FormZarvento& f) { PfadePrüfen(f); }
void txtWinWord_LostFocus(FormZarvento& f) { PfadePrüfen(f); }
void txtTextpad_LostFocus(FormZarvento& f) { PfadePrüfen(f); }
void txtZeitnahmeDatei_LostFocus(FormZarvento& f) { PfadePrüfen(f); }
void txtZeitnahmeLWSicherung_LostFocus(FormZarvento& f) { PfadePrüfen(f); }

void txtVorlageErgebnisliste_DblClick(FormZarvento& f) { PfadePrüfen(f, true, f.txtVorlageErgebnisliste); }
void txtVorlageUrkunde_DblClick(FormZarvento& f) { PfadePrüfen(f, true, f.txtVorlageUrkunde); }
void txtVorlageUrkundeGesamtsieger_DblClick(FormZarvento& f) {
    PfadePrüfen(f, true, f.txtVorlageUrkundeGesamtsieger);
}

void Command1_Click(FormZarvento& f) {
    f.txtZeitnahmeDatei->setText(G().Arbeitsordner + QStringLiteral("lauf.erg"));
}

void Command2_Click(FormZarvento& f) { f.txtZeitnahmeLWSicherung->setText(FormZarventoDefaults::sicherungsOrdner()); }

void Command3_Click(FormZarvento& f) { f.txtWinWord->setText(FormZarventoDefaults::textverarbeitung()); }

void Command4_Click(FormZarvento& f) { f.txtTextpad->setText(ProgrammFinden(ProgrammVornamendatei())); }

namespace {

// Opens a template in the word processor; the template path is one argument, blanks and all.
// Nothing is shown when the program cannot be started.
void VorlageBearbeiten(FormZarvento& f, const QLineEdit* vorlage) {
    Shell::instance().startProgram(f.txtWinWord->text(), {vorlage->text()});
}

}  // namespace

void Command5_Click(FormZarvento& f) { VorlageBearbeiten(f, f.txtVorlageUrkundeGesamtsieger); }
void cmdEditErgebnisliste_Click(FormZarvento& f) { VorlageBearbeiten(f, f.txtVorlageErgebnisliste); }
void cmdEditUrkunde_Click(FormZarvento& f) { VorlageBearbeiten(f, f.txtVorlageUrkunde); }

QString SchreibrechtPrüfdatei() { return QStringLiteral("#prüfe_schreibrecht#.dat"); }

QString SchreibrechtVerweigertText(const QString& programmordner, const QString& fehler) {
    QStringList zeilen;
    if (!fehler.isEmpty()) zeilen << QStringLiteral("Fehler: ") + fehler;
    zeilen << QStringLiteral("Es liegen keine Schreibrechte für Änderungen an den Systemdateien im Programmverzeichnis     ")
           << programmordner + QStringLiteral("/... vor!   ") << QString()
           << QStringLiteral("Bitte informieren Sie bei Bedarf Ihren Systemadministrator!   ");
    return zeilen.join(QLatin1Char('\n'));
}

void ZuweisenStandards_Click(FormZarvento& f) {
    const QString programmordner = ProgramFolders::programFolder();
    const QString vorlagen = ProgramFolders::pathWithCaseVariant(programmordner, QStringLiteral("druckvorlage"));
    f.txtVorlageErgebnisliste->setText(vorlagen + QStringLiteral("/VorlageErgebnisliste.rtf"));
    f.txtVorlageUrkunde->setText(vorlagen + QStringLiteral("/VorlageUrkunde.rtf"));
    f.txtVorlageUrkundeGesamtsieger->setText(vorlagen + QStringLiteral("/VorlageUrkundeGesamtSieger.rtf"));
    f.txtOptionen->setText(ProgramFolders::pathWithCaseVariant(programmordner, QStringLiteral("Zarvento.ini")));
    f.txtWinWord->setText(FormZarventoDefaults::textverarbeitung());
    f.txtTextpad->setText(ProgrammFinden(ProgrammVornamendatei()));

    // The probe only reports; the new values stay in the boxes whatever it finds.
    const QString probe = programmordner + QLatin1Char('/') + SchreibrechtPrüfdatei();
    QString fehler;
    bool beschreibbar = false;
    if (DateiSchreiben(probe, Zeitstempel(), &fehler)) {
        beschreibbar = DateiVorhanden(probe);
        if (beschreibbar) QFile::remove(probe);
    } else if (fehler.isEmpty()) {
        fehler = QStringLiteral("Schreibfehler");
    }
    if (beschreibbar) return;
    MsgBox(SchreibrechtVerweigertText(programmordner, fehler), MsgStyle::OkOnly + MsgStyle::Critical,
           QStringLiteral("Änderungen an den Systemdateien nicht möglich!"));
}

// ---- connections ---------------------------------------------------------------------------

namespace {

// Runs a box's focus-loss and double-click handlers. Focus that goes to a popup, a menu, a
// message box or another window is no leaving of the box: the box gets it back afterwards.
// The focus-loss check runs once the focus has moved, from the event loop: a window that is
// being destroyed also moves its focus, and its check then never runs.
class PfadFeldFilter : public QObject {
public:
    PfadFeldFilter(FormZarvento& f, std::function<void(FormZarvento&)> verlassen,
                   std::function<void(FormZarvento&)> doppelklick, QObject* eltern)
        : QObject(eltern), f_(f), verlassen_(std::move(verlassen)), doppelklick_(std::move(doppelklick)) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusOut && verlassen_) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason &&
                grund != Qt::MenuBarFocusReason) {
                FormZarvento* fenster = &f_;
                QTimer::singleShot(0, fenster, [fenster, verlassen = verlassen_] { verlassen(*fenster); });
            }
        } else if (ereignis->type() == QEvent::MouseButtonDblClick && doppelklick_) {
            doppelklick_(f_);
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    FormZarvento& f_;
    std::function<void(FormZarvento&)> verlassen_;
    std::function<void(FormZarvento&)> doppelklick_;
};

void beobachten(FormZarvento& f, QLineEdit* box, void (*verlassen)(FormZarvento&),
                void (*doppelklick)(FormZarvento&)) {
    auto* filter = new PfadFeldFilter(f, verlassen, doppelklick, box);
    filter->setObjectName(box->objectName() + QStringLiteral("_Pfadfilter"));
    box->installEventFilter(filter);
}

}  // namespace

void verbindePfade(FormZarvento& f) {
    beobachten(f, f.txtVorlageErgebnisliste, txtVorlageErgebnisliste_LostFocus, txtVorlageErgebnisliste_DblClick);
    beobachten(f, f.txtVorlageUrkunde, txtVorlageUrkunde_LostFocus, txtVorlageUrkunde_DblClick);
    beobachten(f, f.txtVorlageUrkundeGesamtsieger, txtVorlageUrkundeGesamtsieger_LostFocus,
               txtVorlageUrkundeGesamtsieger_DblClick);
    beobachten(f, f.txtWinWord, txtWinWord_LostFocus, nullptr);
    beobachten(f, f.txtTextpad, txtTextpad_LostFocus, nullptr);
    beobachten(f, f.txtZeitnahmeDatei, txtZeitnahmeDatei_LostFocus, nullptr);
    beobachten(f, f.txtZeitnahmeLWSicherung, txtZeitnahmeLWSicherung_LostFocus, nullptr);

    FormZarvento* fenster = &f;
    QObject::connect(f.Command1, &QPushButton::clicked, &f, [fenster] { Command1_Click(*fenster); });
    QObject::connect(f.Command2, &QPushButton::clicked, &f, [fenster] { Command2_Click(*fenster); });
    QObject::connect(f.Command3, &QPushButton::clicked, &f, [fenster] { Command3_Click(*fenster); });
    QObject::connect(f.Command4, &QPushButton::clicked, &f, [fenster] { Command4_Click(*fenster); });
    QObject::connect(f.Command5, &QPushButton::clicked, &f, [fenster] { Command5_Click(*fenster); });
    QObject::connect(f.cmdEditErgebnisliste, &QPushButton::clicked, &f,
                     [fenster] { cmdEditErgebnisliste_Click(*fenster); });
    QObject::connect(f.cmdEditUrkunde, &QPushButton::clicked, &f, [fenster] { cmdEditUrkunde_Click(*fenster); });
    QObject::connect(f.ZuweisenStandards, &QPushButton::clicked, &f,
                     [fenster] { ZuweisenStandards_Click(*fenster); });
}
