#include "frame/FormZarvento.h"

#include "frame/BusyScope.h"
#include "frame/FormZarventoBuild.h"
#include "frame/FormZarventoBusyIndicator.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Statuspanel.h"
#include "frame/TabBilder.h"
#include "platform/AccessibleComboBox.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

using WindowLayout::toPixels;
using WindowLayout::toTwips;

namespace {

// The bars are 435 twips high each; the tab strip's top is given within the client area.
constexpr int BarHeightTwips = 435;

QRect pixels(const WindowLayout::Rect& r) {
    return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
}

} // namespace

FormZarvento::FormZarvento(QWidget* parent)
    : QMainWindow(parent), geometry_(WindowLayout::designGeometry()) {
    setObjectName(QStringLiteral("FormZarvento"));
    setWindowTitle(QStringLiteral("Zarvento"));
    // Readers tell the window's combo boxes apart by their captions, not by their values.
    installAccessibleComboBoxNames();

    Grid1 = new DataGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1Model"));
    GridZeiteingabeDatenbank = new DataGrid(this);
    GridZeiteingabeDatenbank->setObjectName(QStringLiteral("GridZeiteingabeDatenbankModel"));
    sevGridGlobalAK = new DataGrid(this);
    sevGridGlobalAK->setObjectName(QStringLiteral("sevGridGlobalAKModel"));
    sevGridVN = new DataGrid(this);
    sevGridVN->setObjectName(QStringLiteral("sevGridVNModel"));

    buildToolbars();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("FormZarventoClient"));
    setCentralWidget(client);

    sevTabStrip1 = new QTabWidget(client);
    sevTabStrip1->setObjectName(QStringLiteral("sevTabStrip1"));
    sevTabStrip1->setAccessibleName(QStringLiteral("sevTabStrip1"));
    const struct {
        QFrame** frame;
        const char* name;
        QString caption;
        QString description;
    } tabs[] = {
        {&sevFrame1, "sevFrame1", QStringLiteral("Zarvento"),
         QStringLiteral("Eingabe aller läuferbezogenen Daten")},
        {&sevFrame7, "sevFrame7", QStringLiteral("Zeitnahme"),
         QStringLiteral("Zeitnahme und, auf Wunsch, Zuordnung der Läufer")},
        {&sevFrame13, "sevFrame13", QStringLiteral("Voreinstellungen und Info's"),
         QStringLiteral("globale Einstellungen für die Zarvento")},
    };
    for (const auto& t : tabs) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(t.name) + QStringLiteral("Page"));
        *t.frame = zbuild::plainFrame(page, QString::fromLatin1(t.name));
        const int index = sevTabStrip1->addTab(page, TabBild(sevTabStrip1->count()), t.caption);
        sevTabStrip1->setTabToolTip(index, t.description);
        sevTabStrip1->setTabWhatsThis(index, t.description);
    }

    buildRunnerTab(sevFrame1);
    buildTimingTab(sevFrame7);
    buildSettingsTab(sevFrame13);
    buildStatusBar();
    buildTimersAndMenu();

    resize(toPixels(18255), toPixels(10845));
    applyGeometry();
}

FormZarvento::~FormZarvento() {
    // The grid views go before the grids they show (the grids are children of the window
    // and would otherwise be deleted first, being created first).
    delete takeCentralWidget();
}

// ---- status bar ------------------------------------------------------------------------

void FormZarvento::buildStatusBar() {
    xpStatusBar = new QStatusBar(this);
    xpStatusBar->setObjectName(QStringLiteral("xpStatusBar"));
    xpStatusBar->setSizeGripEnabled(true);
    xpStatusBar->setFixedHeight(toPixels(360));
    setStatusBar(xpStatusBar);
    // Panel 1 holds only its label; panels 2 to 4 are as wide as the texts they hold, and the
    // counts of panel 5, the longest texts, take the rest. A text wider than its panel shows in
    // a smaller font or on two lines; one that cannot fit even so is in the panel's tool tip.
    for (int k = 1; k <= 5; ++k) {
        auto* panel = new Statuspanel(xpStatusBar);
        panel->setObjectName(QStringLiteral("Statusfeld%1").arg(k));
        panel->setProperty("key", QString::number(k));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        panel->setContentsMargins(2, 0, 2, 0);
        panel->setAccessibleName(QStringLiteral("Statusfeld %1").arg(k));
        if (k > 1 && k < 5) {
            panel->setNachInhaltBreit(true);
        } else if (k == 5) {
            // Long texts are cut at the panel's edge instead of widening the window.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            panel->setMinimumWidth(40);
        }
        xpStatusBar->addWidget(panel, k == 5 ? 1 : 0);
        statusPanels_[k] = panel;
    }
    statusPanels_[1]->setText(QStringLiteral("Status: "));
}

QLabel* FormZarvento::StatusPanel(int panel) const {
    if (panel < 1 || panel > 5)
        return nullptr;
    return statusPanels_[panel];
}

QString FormZarvento::Statusfeld(int panel) const {
    const QLabel* l = StatusPanel(panel);
    return l ? l->text() : QString();
}

void FormZarvento::setStatusfeld(int panel, const QString& text) {
    if (QLabel* l = StatusPanel(panel))
        static_cast<Statuspanel*>(l)->setStatustext(text);
}

// ---- timers and the grids' context menu -------------------------------------------------

void FormZarvento::buildTimersAndMenu() {
    TimerPrüfeSnLauf = new QTimer(this);
    TimerPrüfeSnLauf->setObjectName(QStringLiteral("TimerPrüfeSnLauf"));
    TimerPrüfeSnLauf->setInterval(500);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    TimerZwischenablage = new QTimer(this);
    TimerZwischenablage->setObjectName(QStringLiteral("TimerZwischenablage"));
    TimerZwischenablage->setInterval(300);

    MenuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    MenuPopUp->setObjectName(QStringLiteral("MenuPopUp"));
    const QString captions[] = {
        QStringLiteral("Zelle bearbeiten"), QStringLiteral("Zeile löschen"),
        QStringLiteral("Zeile markieren"), QStringLiteral("Markierung löschen"),
        QStringLiteral("-"), QStringLiteral("Neue Datenzeile hinzufügen")};
    for (int i = 0; i < 6; ++i) {
        // The separator's "-" only makes it a line; a separator with a text would show the
        // text as a heading of its own.
        auto* a = new QAction(i == 4 ? QString() : captions[i], MenuPopUp);
        a->setObjectName(zbuild::indexed("mnuPopUp", i));
        if (i == 4)
            a->setSeparator(true);
        MenuPopUp->addAction(a);
        mnuPopUp[size_t(i)] = a;
    }
}

// ---- layout ------------------------------------------------------------------------------

void FormZarvento::applyGeometry() {
    const WindowLayout::Controls& g = geometry_;
    QRect strip = pixels(g.sevTabStrip1);
    strip.moveTop(toPixels(g.sevTabStrip1.top - 2 * BarHeightTwips));
    sevTabStrip1->setGeometry(strip);
    // Each tab frame fills its page from the page's corner.
    sevFrame1->setGeometry(0, 0, toPixels(g.sevFrame1.width), toPixels(g.sevFrame1.height));
    sevFrame7->setGeometry(0, 0, toPixels(g.sevFrame7.width), toPixels(g.sevFrame7.height));
    sevFrame13->setGeometry(0, 0, toPixels(g.sevFrame13.width), toPixels(g.sevFrame13.height));

    // The inner tab strip of the settings fills its frame, so that the settings stay whole
    // at every size the frame takes.
    const int inset = toPixels(120);
    sevTabStrip3->setGeometry(inset, inset, qMax(0, sevFrame13->width() - 2 * inset),
                              qMax(0, sevFrame13->height() - 2 * inset));

    Grid1View->setGeometry(pixels(g.Grid1));
    sevFrame4->setGeometry(pixels(g.sevFrame4));
    sevFrame5->setGeometry(pixels(g.sevFrame5));
    sevFrame6->setGeometry(pixels(g.sevFrame6));
    xpFrameBitteWarten->setGeometry(pixels(g.xpFrameBitteWarten));
    xpFrameBitteWarten->raise();

    // The choice lists run above the grid and follow its width; the view options stand in
    // the room to the right of the output frames and follow their top.
    runnerTopStrip_->setGeometry(toPixels(g.Grid1.left), toPixels(60), toPixels(g.Grid1.width),
                                 toPixels(g.Grid1.top - 120));
    const int optionsLeft = g.sevFrame6.left + g.sevFrame6.width + 120;
    runnerViewOptions_->setGeometry(toPixels(optionsLeft), toPixels(g.sevFrame6.top),
                                    qMax(0, toPixels(g.sevFrame1.width - optionsLeft - 120)),
                                    toPixels(g.sevFrame6.height));
}

void FormZarvento::Form_Resize() {
    const QRect outer = frameGeometry();
    geometry_ = WindowLayout::fitToWindow(geometry_, toTwips(outer.width()), toTwips(outer.height()));
    applyGeometry();

    const WindowLayout::Rect outerTwips{toTwips(outer.left()), toTwips(outer.top()),
                                        toTwips(outer.width()), toTwips(outer.height())};
    if (const auto fix = WindowLayout::topEdgeCorrection(outerTwips)) {
        const int frameWidth = outer.width() - width();
        const int frameHeight = outer.height() - height();
        move(toPixels(fix->left), toPixels(fix->top));
        resize(toPixels(fix->width) - frameWidth, toPixels(fix->height) - frameHeight);
    }

    // The grid is redrawn and the spacer fitted once the event loop has run, when the bars
    // have taken their new width.
    if (!placeholderPending_) {
        placeholderPending_ = true;
        QTimer::singleShot(0, this, [this] {
            placeholderPending_ = false;
            Grid1->Refresh();
            fitPlaceholder();
        });
    }
}

void FormZarvento::fitPlaceholder() {
    // A minimised window keeps the spacer as it is.
    if (isMinimized())
        return;
    Coolbar1->fitSpacer(QStringLiteral("btnPlaceholder"));
}

void FormZarvento::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void FormZarvento::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// ---- busy pattern -------------------------------------------------------------------------

void FormZarvento::BedienungFreigeben() {
    // Inside a running operation the bars and the frame stay with it until it ends.
    OperationScope::release(*this, OperationScope::Toolbars | OperationScope::DataFrame);
    if (Grid1->UpdatesLocked())
        Grid1->LockUpdate(false);
    Grid1->Refresh();
    if (Grid1->Rows() >= 1)
        Grid1->setCurrentRow(1);
    Grid1View->setFocus();
}

bool FormZarvento::BitteWartenSichtbar() const { return !xpFrameBitteWarten->isHidden(); }
