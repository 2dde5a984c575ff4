// The race clock's one window: the time in very large digits that fill the window, a small box
// with the time of day in the corner, the minutes check box and the menu commands. Every control
// is a public member with its name as objectName; the handlers are plain member functions named
// after their control and event, so tests call them as the events would.
#pragma once

#include "clock/Rennuhr.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;

class FormZeitanzeige : public QMainWindow {
public:
    // How often the three timers tick: often enough that the shown second never lags the clock
    // by more than a few hundredths, since every tick rebuilds the text from the clock.
    static constexpr int Taktintervall = 20;

    explicit FormZeitanzeige(Clock& uhr, QWidget* parent = nullptr);

    QLabel* Text1 = nullptr;                // the big display
    QCheckBox* chkAnzeigeInMinuten = nullptr;
    QLabel* LabelOriZeit = nullptr;         // "Uhrzeit: " and the time of day
    QTimer Timer1;                          // elapsed step
    QTimer Timer2;                          // time-of-day box
    QTimer Timer3;                          // countdown step
    QAction* Start = nullptr;
    QAction* StartIn = nullptr;
    QAction* Zeitvorgabe = nullptr;
    QAction* AnzeigeUhrzeit = nullptr;
    QAction* EndeProg = nullptr;

    // Clock mode: the big display shows the time of day.
    bool bolAnzeigeUhrzeit = false;

    void Form_Load();
    void Form_Resize();
    void Start_Click();
    void StartIn_Click();
    void Zeitvorgabe_Click();
    void AnzeigeUhrzeit_Click();
    void chkAnzeigeInMinuten_Click();
    void EndeProg_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    // What "Ende" does; ends the program unless replaced (tests).
    void setBeenden(std::function<void()> beenden) { beenden_ = std::move(beenden); }

    // The display's width in twips, the unit the font-size rule is written in.
    double Text1BreiteTwips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double twipsZuPixel(double twips, bool waagrecht) const;
    void schriftgrößeSetzen(double punkte);
    void anzeigeSetzen(const QString& text);

    Rennuhr uhr_;
    std::function<void()> beenden_;
};
