// The time-file editor's window: its controls, the enabling of its options, the one-shot raise,
// the tool-bar spacer and the closing question. The commands are in ZeitdateiBearbeiten.cpp.
#include "timing/FormZeitDateiBearbeiten.h"

#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "race/Zeilenprüfung.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {

// Used as both the window title and its accessible name.
const QString Titel = QStringLiteral("Zeitmessung bearbeiten");

// Each factory sets the object name so the control can be found by name, sets a tooltip only when
// one is given, and leaves ownership with the Qt parent.
QPushButton* knopf(QWidget* eltern, const char* name, const QString& caption, const QString& tipp = QString()) {
    auto* k = new QPushButton(caption, eltern);
    k->setObjectName(QString::fromUtf8(name));
    if (!tipp.isEmpty()) k->setToolTip(tipp);
    return k;
}

QRadioButton* option(QWidget* eltern, const char* name, const QString& caption, const QString& tipp = QString()) {
    auto* o = new QRadioButton(caption, eltern);
    o->setObjectName(QString::fromUtf8(name));
    if (!tipp.isEmpty()) o->setToolTip(tipp);
    return o;
}

QLabel* label(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

}  // namespace

// The main window is the parent, and the Qt::Window flag makes this a separate top-level window.
// Because it stays a direct child, ZeitdateiEditorGeladen can find it. bauen must run before
// verbinden, which connects the widgets it creates.
FormZeitDateiBearbeiten::FormZeitDateiBearbeiten(FormZarvento& hauptfenster)
    : QWidget(&hauptfenster, Qt::Window), hauptfenster_(&hauptfenster) {
    setObjectName(QStringLiteral("FormZeitDateiBearbeiten"));
    setWindowTitle(Titel);
    setAccessibleName(Titel);
    bauen();
    verbinden();

    // Load: the grid's six columns, Einlauf locked.
    DataGrid& g = *sevZeitdateiBearbeiten;
    // The grid is cleared before the columns are added, so each new editor starts with exactly
    // these six columns.
    g.ClearRows(true);
    // Alignment 2 centres the cell and the header, as in the runner columns.
    const int mitte = 2;
    // The unkeyed first column "i.O." stands beside the row check boxes. So Einlauf is column 2,
    // and the five arrival fields are columns 2 to 6.
    g.AddColumn(QString(), QStringLiteral("i.O."), 400, mitte, true, GridColumn::Text, mitte);
    g.AddColumn(QStringLiteral("Einlauf"), QStringLiteral("Einlauf"), 900, mitte, true, GridColumn::Text, mitte);
    g.AddColumn(QStringLiteral("Startnummer"), QStringLiteral("Startnummer"), 1000, mitte, true, GridColumn::Text, mitte);
    g.AddColumn(QStringLiteral("Zeit"), QStringLiteral("Zeit"), 1000, mitte, true, GridColumn::Text, mitte);
    g.AddColumn(QStringLiteral("Fehler"), QStringLiteral("Fehler"), 1000, mitte, true, GridColumn::Text, mitte);
    g.AddColumn(QStringLiteral("Startzeit"), QStringLiteral("Startzeit"), 1000, mitte, true, GridColumn::Text, mitte);
    // Locks column 2, Einlauf, which keeps the arrival number fixed as the explanation text says.
    g.setColumnLocked(2, true);

    // The options by the duathlon mode; "Standard: Lauf" stays selected even where it is off.
    const bool duathlon = G().Duathlonmodus;
    // In duathlon mode "Standard: Lauf" is disabled and Bike and Run are enabled. Otherwise it is
    // the other way round. Swim is never enabled here.
    ZeitzuordnungAlle->setEnabled(!duathlon);
    ZeitzuordnungA->setEnabled(duathlon);
    ZeitzuordnungB->setEnabled(duathlon);
    ZeitzuordnungC->setEnabled(false);
    // The delete option and the Run = Run - Bike box start in the same state as Bike and Run.
    // zielGewählt sets them again on each change of target.
    OptionZeitLöschen->setEnabled(duathlon);
    chkDuathlonEndzeitRunTime->setEnabled(duathlon);

    // The import and the row check read the options of this window while it is loaded.
    QPointer<FormZeitDateiBearbeiten> selbst(this);
    setZeitimportOptionenAbfrage([selbst] { return selbst ? selbst->Optionen() : Zeitimportoptionen{}; });
    setZeitzuordnungAlleAbfrage([selbst] { return selbst ? selbst->ZeitzuordnungAlle->isChecked() : true; });

    // The single-shot timer fires once, 500 ms after construction, and Timer1_Timer then brings
    // the window to the front.
    Timer1->start();
}

// Removes both queries so that no outside reader is left holding callbacks into this window.
FormZeitDateiBearbeiten::~FormZeitDateiBearbeiten() { abfragenEntfernen(); }

void FormZeitDateiBearbeiten::abfragenEntfernen() {
    setZeitimportOptionenAbfrage({});
    setZeitzuordnungAlleAbfrage({});
}

// Builds the window from top to bottom in one vertical layout: tool bar, explanation, grid, option
// frames, the OK row, then the status bar. The timer is created here but started only in the
// constructor.
void FormZeitDateiBearbeiten::bauen() {
    auto* layout = new QVBoxLayout(this);

    // The button keys are what Coolbar2_ButtonClick compares. btnPlaceholder is the spacer that
    // Form_Resize fits.
    Coolbar2 = new CommandBar(QStringLiteral("Coolbar2"), this);
    Coolbar2->addButton(QStringLiteral("btnZÖffnen"), QStringLiteral("Öffnen"), QStringLiteral("Datenbank öffnen"));
    Coolbar2->addButton(QStringLiteral("btnZSpeichern"), QStringLiteral("speichern"), QStringLiteral("Datenbank speichern"));
    Coolbar2->addSpacer(QStringLiteral("btnPlaceholder"));
    Coolbar2->addButton(QStringLiteral("btnZEnde"), QStringLiteral("Ende"));
    layout->addWidget(Coolbar2);

    Label3 = label(this, "Label3",
                   QStringLiteral("Alle mit [i.O.] markierten Zeilen sind \"geprüfte Einläufe\" und werden beim erneuten "
                                  "Einlesen der Zeitdatei NICHT mit originären Daten überschrieben. Die laufende Nummer "
                                  "des Einlaufs KANN im Gegensatz zur Startnummer und Zeit NICHT geändert werden. "
                                  "Indikator für das Anhängen von weiteren Einläufen ist die LETZTE markierte ZEIT. "
                                  "Einläufe mit kleineren Zeiten werden ignoriert, mit größeren Zeiten werden angehängt."));
    Label3->setWordWrap(true);
    layout->addWidget(Label3);

    sevZeitdateiBearbeiten = new DataGrid(this);
    sevZeitdateiBearbeiten->setObjectName(QStringLiteral("sevZeitdateiBearbeiten"));
    sevZeitdateiBearbeiten->setCaption(QStringLiteral("Zeitdatei bearbeiten"));
    sevZeitdateiBearbeiten->setSearchCaption(QStringLiteral("Suche:"));
    // The row check boxes are the "i.O." marks that BeforeEdit tests with CheckState.
    sevZeitdateiBearbeiten->setRowCheckBoxes(true);
    sevZeitdateiBearbeitenView = new DataGridView(sevZeitdateiBearbeiten, this);
    sevZeitdateiBearbeitenView->setObjectName(QStringLiteral("sevZeitdateiBearbeitenView"));
    sevZeitdateiBearbeitenView->setAccessibleName(QStringLiteral("Zeitdatei bearbeiten"));
    // Arrival order is what the merge relies on (its last row holds the latest confirmed time)
    // and what the copies write: no header click may sort the rows.
    sevZeitdateiBearbeitenView->setUserSortEnabled(false);
    // Stretch factor 1 gives the grid all the height the other rows do not need.
    layout->addWidget(sevZeitdateiBearbeitenView, 1);

    auto* unten = new QHBoxLayout;
    layout->addLayout(unten);

    // Import options: the transfer group and the target group in the frame "Zeitzuordnung für".
    FrameZeitzuordnung = new QGroupBox(QStringLiteral("Zeitzuordnung für"), this);
    FrameZeitzuordnung->setObjectName(QStringLiteral("FrameZeitzuordnung"));
    auto* zuordnung = new QHBoxLayout(FrameZeitzuordnung);
    auto* übernahme = new QWidget(FrameZeitzuordnung);
    auto* übernahmeLayout = new QVBoxLayout(übernahme);
    übernahmeLayout->addWidget(label(übernahme, "LabelZeitübernahme", QStringLiteral("Zeitübernahme:")));
    OptionZeitErgänzen = option(übernahme, "OptionZeitErgänzen", QStringLiteral("Standard: Zeiten ergänzen "),
                                QStringLiteral("eränze fehlende Zeiten für Auswahl: Standard, Bike oder Run"));
    OptionZeitÜberschreiben = option(übernahme, "OptionZeitÜberschreiben", QStringLiteral("Zeiten überschreiben"),
                                     QStringLiteral("überschreibe Zeiten für Auswahl: Standard, Bike oder Run"));
    OptionZeitLöschen = option(übernahme, "OptionZeitLöschen", QStringLiteral("alle Zeiten löschen, neu zuordnen"),
                               QStringLiteral("nur für Duathlon"));
    for (QRadioButton* o : {OptionZeitErgänzen, OptionZeitÜberschreiben, OptionZeitLöschen}) übernahmeLayout->addWidget(o);
    // "Zeiten ergänzen" is the default, and Optionen has no branch for it, so it keeps the default
    // transfer of Zeitimportoptionen.
    OptionZeitErgänzen->setChecked(true);
    zuordnung->addWidget(übernahme);

    FrameLauf = new QGroupBox(QStringLiteral("Lauf:"), FrameZeitzuordnung);
    FrameLauf->setObjectName(QStringLiteral("FrameLauf"));
    auto* laufLayout = new QVBoxLayout(FrameLauf);
    ZeitzuordnungAlle = option(FrameLauf, "ZeitzuordnungAlle", QStringLiteral("Standard: Lauf"));
    laufLayout->addWidget(ZeitzuordnungAlle);
    laufLayout->addWidget(label(FrameLauf, "LabelDuathlon", QStringLiteral("Duathlon:")));
    ZeitzuordnungA = option(FrameLauf, "ZeitzuordnungA", QStringLiteral("Bike"));
    ZeitzuordnungB = option(FrameLauf, "ZeitzuordnungB", QStringLiteral("Run"));
    ZeitzuordnungC = option(FrameLauf, "ZeitzuordnungC", QStringLiteral("Swim"));
    for (QRadioButton* o : {ZeitzuordnungA, ZeitzuordnungB, ZeitzuordnungC}) laufLayout->addWidget(o);
    ZeitzuordnungAlle->setChecked(true);
    zuordnung->addWidget(FrameLauf);
    // The two groups are independent of each other.
    auto* gruppeÜbernahme = new QButtonGroup(this);
    for (QRadioButton* o : {OptionZeitErgänzen, OptionZeitÜberschreiben, OptionZeitLöschen}) gruppeÜbernahme->addButton(o);
    auto* gruppeZiel = new QButtonGroup(this);
    for (QRadioButton* o : {ZeitzuordnungAlle, ZeitzuordnungA, ZeitzuordnungB, ZeitzuordnungC}) gruppeZiel->addButton(o);

    chkDuathlonEndzeitRunTime = new QCheckBox(QStringLiteral("Zeit/Run = Run - Bike"), FrameZeitzuordnung);
    chkDuathlonEndzeitRunTime->setObjectName(QStringLiteral("chkDuathlonEndzeitRunTime"));
    chkDuathlonEndzeitRunTime->setToolTip(QStringLiteral("ansonsten Endzeit = Run + Bike"));
    // Checked by default, and passed on by Optionen as runGleichRunMinusBike.
    chkDuathlonEndzeitRunTime->setChecked(true);
    zuordnung->addWidget(chkDuathlonEndzeitRunTime);
    unten->addWidget(FrameZeitzuordnung);

    FrameMarkierung = new QGroupBox(QStringLiteral("Markierung geprüfter Daten"), this);
    FrameMarkierung->setObjectName(QStringLiteral("FrameMarkierung"));
    auto* markierung = new QGridLayout(FrameMarkierung);
    // The two buttons are indexed 0 and 1, like the pop-up actions, and each passes its index to
    // its click handler.
    GridZeitdateiBearbeiten[0] = knopf(FrameMarkierung, "GridZeitdateiBearbeiten(0)", QStringLiteral("Einlauf einfügen"));
    GridZeitdateiBearbeiten[1] = knopf(FrameMarkierung, "GridZeitdateiBearbeiten(1)", QStringLiteral("Einlauf löschen"));
    ZeitdateiAlleMarkieren = knopf(FrameMarkierung, "ZeitdateiAlleMarkieren", QStringLiteral("markiere alle Zeilen "),
                                   QStringLiteral("alle Zeilen markieren"));
    ZeitdatenDeMarkieren = knopf(FrameMarkierung, "ZeitdatenDeMarkieren", QStringLiteral("alle Markierungen löschen"),
                                 QStringLiteral("alle Markierungen entfernen"));
    ZeitdatenBisMarkieren =
        knopf(FrameMarkierung, "ZeitdatenBisMarkieren", QStringLiteral("markiere alle Zeilen bis zur Auswahl"));
    markierung->addWidget(label(FrameMarkierung, "LabelSonstiges", QStringLiteral("sonstiges:")), 0, 0);
    markierung->addWidget(GridZeitdateiBearbeiten[0], 0, 1);
    markierung->addWidget(GridZeitdateiBearbeiten[1], 0, 2);
    markierung->addWidget(label(FrameMarkierung, "LabelStandard", QStringLiteral("Standard:")), 1, 0);
    markierung->addWidget(ZeitdateiAlleMarkieren, 1, 1);
    markierung->addWidget(ZeitdatenDeMarkieren, 1, 2);
    markierung->addWidget(ZeitdatenBisMarkieren, 2, 1, 1, 2);
    unten->addWidget(FrameMarkierung);

    auto* übergabe = new QHBoxLayout;
    Label5 = label(this, "Label5", QStringLiteral("der Veranstaltung die \"geprüften Daten\" zuordnen"));
    ZeitdatenEinlesenNach = knopf(this, "ZeitdatenEinlesenNach", QStringLiteral("OK"));
    // The caption "OK" says nothing by itself, so the button takes the label's text as its
    // accessible name.
    ZeitdatenEinlesenNach->setAccessibleName(Label5->text());
    übergabe->addWidget(Label5, 1);
    übergabe->addWidget(ZeitdatenEinlesenNach);
    layout->addLayout(übergabe);

    // Opened at the cursor on a right-button release over the grid; see MouseUp in verbinden.
    MenuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    MenuPopUp->setObjectName(QStringLiteral("MenuPopUp"));
    mnuPopUp[0] = MenuPopUp->addAction(QStringLiteral("Einlauf einfügen"));
    mnuPopUp[0]->setObjectName(QStringLiteral("mnuPopUp(0)"));
    mnuPopUp[1] = MenuPopUp->addAction(QStringLiteral("Einlauf löschen"));
    mnuPopUp[1]->setObjectName(QStringLiteral("mnuPopUp(1)"));

    xpStatusBar = new QStatusBar(this);
    xpStatusBar->setObjectName(QStringLiteral("xpStatusBar"));
    xpStatusBar->setSizeGripEnabled(false);
    Statuspanel1 = label(xpStatusBar, "Statuspanel(1)", QStringLiteral("Status: "));
    Statuspanel1->setAccessibleName(QStringLiteral("Status"));
    xpStatusBar->addWidget(Statuspanel1, 1);
    // A fixed height of 24 pixels.
    xpStatusBar->setFixedHeight(24);  // 360 twips
    layout->addWidget(xpStatusBar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);

    resize(760, 620);
}

void FormZeitDateiBearbeiten::verbinden() {
    // The bar reports clicks through a callback. Its int argument is ignored, and dispatch goes by
    // key.
    Coolbar2->ButtonClick = [this](int, const QString& key) { Coolbar2_ButtonClick(key); };
    connect(GridZeitdateiBearbeiten[0], &QPushButton::clicked, this, [this] { GridZeitdateiBearbeiten_Click(0); });
    connect(GridZeitdateiBearbeiten[1], &QPushButton::clicked, this, [this] { GridZeitdateiBearbeiten_Click(1); });
    connect(mnuPopUp[0], &QAction::triggered, this, [this] { mnuPopUp_Click(0); });
    connect(mnuPopUp[1], &QAction::triggered, this, [this] { mnuPopUp_Click(1); });
    connect(ZeitdateiAlleMarkieren, &QPushButton::clicked, this, [this] { ZeitdateiAlleMarkieren_Click(); });
    connect(ZeitdatenDeMarkieren, &QPushButton::clicked, this, [this] { ZeitdatenDeMarkieren_Click(); });
    connect(ZeitdatenBisMarkieren, &QPushButton::clicked, this, [this] { ZeitdatenBisMarkieren_Click(); });
    connect(ZeitdatenEinlesenNach, &QPushButton::clicked, this, [this] { ZeitdatenEinlesenNach_Click(); });
    // Swim is not connected; it is disabled when built. Only toggled(true) calls zielGewählt, so
    // each change of target runs it once rather than also for the button that was unchecked.
    for (QRadioButton* o : {ZeitzuordnungAlle, ZeitzuordnungA, ZeitzuordnungB})
        connect(o, &QRadioButton::toggled, this, [this](bool an) {
            if (an) zielGewählt();
        });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    DataGrid& g = *sevZeitdateiBearbeiten;
    // Only a confirmed arrival can be edited.
    g.BeforeEdit = [this](int zeile, int, bool& abbrechen) {
        // Editing a row that is not marked "i.O." is cancelled, so the user must confirm a row
        // before changing it.
        if (!sevZeitdateiBearbeiten->CheckState(zeile)) abbrechen = true;
    };
    g.MouseUp = [this](int, int, int taste) {
        // Button code 2 opens the pop-up menu at the current cursor position.
        if (taste == 2) MenuPopUp->popup(QCursor::pos());
    };
}

void FormZeitDateiBearbeiten::zielGewählt() {
    // The delete option and the Run = Run - Bike box apply only to a Bike or Run target. Choosing
    // "Standard: Lauf" disables both again.
    const bool split = ZeitzuordnungA->isChecked() || ZeitzuordnungB->isChecked();
    OptionZeitLöschen->setEnabled(split);
    chkDuathlonEndzeitRunTime->setEnabled(split);
}

// Options the user did not pick keep the defaults of Zeitimportoptionen. Löschen is tested before
// Überschreiben, but the button group allows only one of them anyway.
Zeitimportoptionen FormZeitDateiBearbeiten::Optionen() const {
    Zeitimportoptionen o;
    if (OptionZeitLöschen->isChecked())
        o.übernahme = Zeitübernahme::Löschen;
    else if (OptionZeitÜberschreiben->isChecked())
        o.übernahme = Zeitübernahme::Überschreiben;
    if (ZeitzuordnungA->isChecked())
        o.ziel = Zeitziel::Bike;
    else if (ZeitzuordnungB->isChecked())
        o.ziel = Zeitziel::Run;
    o.runGleichRunMinusBike = chkDuathlonEndzeitRunTime->isChecked();
    return o;
}

void FormZeitDateiBearbeiten::ladenSperren(bool sperren) {
    // lädt_ is what Coolbar2_ButtonClick and closeEvent read to put off commands and closing while
    // a file is being read in.
    lädt_ = sperren;
    if (sperren) {
        gesperrt_.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{Coolbar2, FrameMarkierung, ZeitdatenEinlesenNach,
                                                          sevZeitdateiBearbeitenView}) {
            // Each widget's enabled state is saved before it is disabled, so unlocking restores a
            // control that was already off to off rather than to on.
            gesperrt_.append({w, w->isEnabled()});
            w->setEnabled(false);
        }
    } else {
        for (const auto& [w, vorher] : std::as_const(gesperrt_)) w->setEnabled(vorher);
        gesperrt_.clear();
    }
}

void FormZeitDateiBearbeiten::Coolbar2_ButtonClick(const QString& key) {
    // A click queued before the bar was disabled starts nothing while a file is read in.
    if (lädt_) return;
    // This key holds "Ö", so it is compared as a QStringLiteral. QLatin1String would read the
    // UTF-8 bytes of the source as separate Latin-1 characters.
    if (key == QStringLiteral("btnZÖffnen"))
        ZeitdateiÖffnen();
    else if (key == QLatin1String("btnZSpeichern"))
        ZeitdateiSpeichern();
    else if (key == QLatin1String("btnZEnde"))
        ZeitdateiBearbeitenBeenden();
}

void FormZeitDateiBearbeiten::Timer1_Timer() {
    // Raise and activate run once, after the window is shown, so the editor ends up in front of
    // the main window.
    Timer1->stop();
    raise();
    activateWindow();
}

void FormZeitDateiBearbeiten::Form_Resize() {
    // The spacer takes what the bar has left, so "Ende" stands at its right end and never in
    // the overflow. The bar has its new width here: the window's layout sets it before the
    // window's own resize handler runs.
    Coolbar2->fitSpacer(QStringLiteral("btnPlaceholder"));
}

void FormZeitDateiBearbeiten::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, and the spacer is fitted to the width that results.
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FormZeitDateiBearbeiten::closeEvent(QCloseEvent* event) {
    // While a file is read in the rows are those of before and the new ones not yet in: the
    // request is handled as usual once the file is in (ZeitdateiÖffnen asks then).
    if (lädt_) {
        // closeEvent can run again later: schließenNachDemLaden_ records the request so it is
        // handled once the file is in.
        schließenNachDemLaden_ = true;
        event->ignore();
        return;
    }
    // An empty grid closes with no question and no copy.
    if (sevZeitdateiBearbeiten->Rows() >= 1) {
        // The name is taken before the question, also when the answer keeps the window open.
        G().ZeitdateiKopie = ZeitdateiKopieName(G().BearbeiteteZeitdatei, Clock::instance().Now());
        if (MsgBox(QStringLiteral("Soll die Zeitbearbeitung wirklich beendet werden?   "),
                   MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"))
            == MsgAnswer::No) {
            event->ignore();
            return;
        }
        // A copy that cannot be written keeps the window open: the rows exist nowhere else.
        if (!kopieSchreiben(G().ZeitdateiKopie)) {
            event->ignore();
            return;
        }
    }
    // deleteLater deletes the window only in a later pass of the event loop. Until then
    // findChildren still finds it, and entladen_ makes ZeitdateiEditorGeladen skip it, so a new
    // editor is created in its place.
    entladen_ = true;
    abfragenEntfernen();
    event->accept();
    hide();
    deleteLater();
}

// ---- outside the window ---------------------------------------------------------------------------

FormZeitDateiBearbeiten* ZeitdateiEditorGeladen(FormZarvento& f) {
    // Only direct children are searched, and the first window not marked as unloaded is returned.
    for (FormZeitDateiBearbeiten* w : f.findChildren<FormZeitDateiBearbeiten*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->entladen()) return w;
    return nullptr;
}

void ZeitdateiBearbeitenAnzeigen(FormZarvento& f) {
    FormZeitDateiBearbeiten* w = ZeitdateiEditorGeladen(f);
    // A loaded editor is reused, so opening the editor again does not create a second window.
    if (!w) w = new FormZeitDateiBearbeiten(f);
    w->show();
    w->raise();
}

bool ZeitdateiEditorVorDemEndeSichern(FormZarvento& f) {
    FormZeitDateiBearbeiten* w = ZeitdateiEditorGeladen(f);
    // With no loaded editor, or an empty grid, there is nothing to save, so the result is true.
    // Otherwise the caller gets the result of ZeitdateiSpeichern.
    if (!w || w->sevZeitdateiBearbeiten->Rows() < 1) return true;
    return w->ZeitdateiSpeichern();
}
