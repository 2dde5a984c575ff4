#include "clock/FormZeitanzeige.h"

#include "clock/Zeitfelder.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double twipsProZoll = 1440.0;

// The inner area when the window opens, in twips.
constexpr double anfangsBreiteTwips = 11865;
constexpr double anfangsHöheTwips = 5565;

// The display's place in the window, in twips: its left edge, and what the window's width and
// height keep free around it.
constexpr double anzeigeLinks = 100;
constexpr double randBreite = 360;
constexpr double randHöhe = 1100;

QAction* befehl(QMenuBar* leiste, const QString& name, const QString& text) {
    QAction* action = leiste->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace

FormZeitanzeige::FormZeitanzeige(Clock& uhr, QWidget* parent)
    : QMainWindow(parent), uhr_(uhr), beenden_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("FormZeitanzeige"));
    setWindowTitle(QStringLiteral("Zeitanzeige"));

    // The menu commands stand on the bar itself; none has sub-items. A menu bar entry is found in
    // the accessibility tree by its text.
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("Menüleiste"));
    leiste->setAccessibleName(QStringLiteral("Menü"));
    Start = befehl(leiste, QStringLiteral("Start"), QStringLiteral("Start"));
    StartIn = befehl(leiste, QStringLiteral("StartIn"), QStringLiteral("Countdown"));
    Zeitvorgabe = befehl(leiste, QStringLiteral("Zeitvorgabe"), QStringLiteral("Zeitvorgabe"));
    AnzeigeUhrzeit = befehl(leiste, QStringLiteral("AnzeigeUhrzeit"), QStringLiteral("Uhrzeit"));
    EndeProg = befehl(leiste, QStringLiteral("EndeProg"), QStringLiteral("Ende"));

    auto* fläche = new QWidget(this);
    fläche->setObjectName(QStringLiteral("Anzeigefläche"));
    // The background is the system's window colour, the one of text boxes and lists.
    QPalette farben = fläche->palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Base));
    farben.setColor(QPalette::WindowText, farben.color(QPalette::Text));
    fläche->setPalette(farben);
    fläche->setAutoFillBackground(true);
    setCentralWidget(fläche);

    // The display first, so that the small controls lie above it and keep their clicks.
    Text1 = new QLabel(QStringLiteral("0:00:00"), fläche);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    // Its accessible name is the time it shows; the description says what it is.
    Text1->setAccessibleDescription(QStringLiteral("Zeitanzeige"));
    QFont groß;
    // Arial Narrow, or a narrow sans serif of the same measures, so the digits fit the width.
    groß.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow")});
    groß.setBold(true);
    Text1->setFont(groß);

    LabelOriZeit = new QLabel(QStringLiteral("00:00:00"), fläche);
    LabelOriZeit->setObjectName(QStringLiteral("LabelOriZeit"));
    LabelOriZeit->setAccessibleDescription(QStringLiteral("Uhrzeit"));
    LabelOriZeit->setFrameShape(QFrame::StyledPanel);
    LabelOriZeit->setFrameShadow(QFrame::Sunken);
    LabelOriZeit->setMinimumWidth(LabelOriZeit->fontMetrics().horizontalAdvance(QStringLiteral("Uhrzeit: 00:00:00")) + 12);

    chkAnzeigeInMinuten = new QCheckBox(QStringLiteral("Anzeige in Minuten"), fläche);
    chkAnzeigeInMinuten->setObjectName(QStringLiteral("chkAnzeigeInMinuten"));
    chkAnzeigeInMinuten->setAccessibleName(QStringLiteral("Anzeige in Minuten"));

    // The small controls in the corners; the display is placed by Form_Resize, outside the layout.
    auto* ecken = new QVBoxLayout(fläche);
    ecken->setContentsMargins(6, 4, 6, 4);
    auto* oben = new QHBoxLayout;
    oben->addWidget(LabelOriZeit);
    oben->addStretch();
    ecken->addLayout(oben);
    ecken->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(chkAnzeigeInMinuten);
    unten->addStretch();
    ecken->addLayout(unten);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer3.setObjectName(QStringLiteral("Timer3"));
    for (QTimer* timer : {&Timer1, &Timer2, &Timer3})
        timer->setTimerType(Qt::PreciseTimer);

    connect(Start, &QAction::triggered, this, &FormZeitanzeige::Start_Click);
    connect(StartIn, &QAction::triggered, this, &FormZeitanzeige::StartIn_Click);
    connect(Zeitvorgabe, &QAction::triggered, this, &FormZeitanzeige::Zeitvorgabe_Click);
    connect(AnzeigeUhrzeit, &QAction::triggered, this, &FormZeitanzeige::AnzeigeUhrzeit_Click);
    connect(EndeProg, &QAction::triggered, this, &FormZeitanzeige::EndeProg_Click);
    connect(chkAnzeigeInMinuten, &QCheckBox::toggled, this, &FormZeitanzeige::chkAnzeigeInMinuten_Click);
    connect(&Timer1, &QTimer::timeout, this, &FormZeitanzeige::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &FormZeitanzeige::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &FormZeitanzeige::Timer3_Timer);

    // The inner area below the menu as the window opens.
    resize(int(std::lround(twipsZuPixel(anfangsBreiteTwips, true))),
           int(std::lround(twipsZuPixel(anfangsHöheTwips, false))) + leiste->sizeHint().height());
    Form_Load();
    Form_Resize();
}

double FormZeitanzeige::twipsZuPixel(double twips, bool waagrecht) const {
    return twips * (waagrecht ? logicalDpiX() : logicalDpiY()) / twipsProZoll;
}

double FormZeitanzeige::Text1BreiteTwips() const { return Text1->width() * twipsProZoll / logicalDpiX(); }

void FormZeitanzeige::schriftgrößeSetzen(double punkte) {
    // A window too small for the display gives no size; the display keeps the one it has.
    if (!(punkte > 0))
        return;
    QFont schrift = Text1->font();
    schrift.setPointSizeF(punkte);
    Text1->setFont(schrift);
}

void FormZeitanzeige::anzeigeSetzen(const QString& text) {
    if (Text1->text() != text)
        Text1->setText(text);
}

void FormZeitanzeige::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void FormZeitanzeige::Form_Load() {
    for (QTimer* timer : {&Timer1, &Timer2, &Timer3})
        timer->setInterval(Taktintervall);
    Timer1.stop();
    Timer3.stop();
    Timer2.start();
    LabelOriZeit->setVisible(true);
}

void FormZeitanzeige::Form_Resize() {
    if (!Text1 || !chkAnzeigeInMinuten)
        return;
    // The window's own size stands for its outer size: Qt's window holds the menu bar, not the
    // frame. A window too small gives no size; that step keeps what it had and the next one runs.
    QRect ort = Text1->geometry();
    ort.moveLeft(int(std::lround(twipsZuPixel(anzeigeLinks, true))));
    const int breite = int(std::lround(width() - twipsZuPixel(randBreite, true)));
    if (breite > 0)
        ort.setWidth(breite);
    const int höhe = int(std::lround(height() - twipsZuPixel(randHöhe, false)));
    if (höhe > 0)
        ort.setHeight(höhe);
    // Centred on the window's height, in the coordinates of the area below the menu.
    ort.moveTop(height() / 2 - ort.height() / 2 - centralWidget()->y());
    Text1->setGeometry(ort);
    const int faktor = FaktorBeimAnpassen(chkAnzeigeInMinuten->isChecked(), bolAnzeigeUhrzeit);
    schriftgrößeSetzen(double(RundeGerade(Schriftgröße(Text1BreiteTwips(), faktor))));
}

void FormZeitanzeige::Start_Click() {
    schriftgrößeSetzen(Schriftgröße(Text1BreiteTwips(), FaktorStundenMinutenSekunden));
    LabelOriZeit->setVisible(true);
    bolAnzeigeUhrzeit = false;
    Timer1.start();
    Timer3.stop();
    uhr_.Start();
}

void FormZeitanzeige::StartIn_Click() {
    schriftgrößeSetzen(Schriftgröße(Text1BreiteTwips(), FaktorStundenMinutenSekunden));
    const QString antwort =
        Dialogs::instance().InputBox(QStringLiteral("Start um 0:00:00"), QStringLiteral("Startzeit"), uhr_.Uhrzeit());
    LabelOriZeit->setVisible(true);
    Timer1.stop();
    Timer3.start();
    bolAnzeigeUhrzeit = false;
    // An answer that is not a time leaves the target as it was.
    uhr_.Countdown(antwort);
}

void FormZeitanzeige::Zeitvorgabe_Click() {
    schriftgrößeSetzen(Schriftgröße(Text1BreiteTwips(), FaktorStundenMinutenSekunden));
    bolAnzeigeUhrzeit = false;
    const QString antwort = Dialogs::instance().InputBox(QStringLiteral("Zeitvorgabe im Format 0:00:00"),
                                                         QStringLiteral("Zeitvorgabe"), QStringLiteral("0:00:00"));
    // The timers stay as they are: the preset shows while the elapsed step runs.
    uhr_.Zeitvorgabe(antwort);
}

void FormZeitanzeige::AnzeigeUhrzeit_Click() {
    const int faktor = chkAnzeigeInMinuten->isChecked() ? FaktorMinutenSekunden : FaktorUhrzeitMitSekunden;
    schriftgrößeSetzen(Schriftgröße(Text1BreiteTwips(), faktor));
    LabelOriZeit->setVisible(true);
    bolAnzeigeUhrzeit = true;
    Timer1.start();
    Timer3.stop();
}

void FormZeitanzeige::chkAnzeigeInMinuten_Click() {
    if (chkAnzeigeInMinuten->isChecked()) {
        schriftgrößeSetzen(Schriftgröße(Text1BreiteTwips(), FaktorMinutenSekunden));
        anzeigeSetzen(QStringLiteral("0:00"));
    } else {
        schriftgrößeSetzen(Schriftgröße(Text1BreiteTwips(), FaktorStundenMinutenSekunden));
        anzeigeSetzen(QStringLiteral("0:00:00"));
    }
    Form_Resize();
}

void FormZeitanzeige::EndeProg_Click() { beenden_(); }

void FormZeitanzeige::Timer1_Timer() {
    if (const auto text = uhr_.ZeitAnzeigen(chkAnzeigeInMinuten->isChecked(), bolAnzeigeUhrzeit))
        anzeigeSetzen(*text);
}

void FormZeitanzeige::Timer2_Timer() {
    const QString text = QStringLiteral("Uhrzeit: ") + uhr_.Uhrzeit();
    if (LabelOriZeit->text() != text)
        LabelOriZeit->setText(text);
}

void FormZeitanzeige::Timer3_Timer() {
    if (const auto text = uhr_.CountdownAnzeigen(chkAnzeigeInMinuten->isChecked()))
        anzeigeSetzen(*text);
}
