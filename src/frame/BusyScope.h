// The busy pattern of long operations as a scope: the constructor locks the window (tool
// bars, data frame, hourglass, "Bitte Warten!" frame, grid redraw) and the destructor
// unlocks it, also when the operation stops early by return or exception, so that no
// operation can leave the window locked.
//
// Full form: begin disables both tool bars and the data frame, sets the hourglass, shows the
// wait frame, lets the event loop run once and suspends the grid's redraw; end enables the
// bars and the frame, resumes and redraws the grid, makes row 1 current with the focus on
// the grid, hides the wait frame and restores the pointer.
// Short form (operations on one column): only the data frame, the wait frame and the redraw.
// A scope opened while another one is open only suspends the redraw: the outermost scope alone
// locks and unlocks the window, so a nested step never unlocks it early.
#pragma once

#include <QString>

class FormZarvento;

class BusyScope {
public:
    enum class Form { Full, Short };

    explicit BusyScope(FormZarvento& window, Form form = Form::Full);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Per row i of n: writes status panel 3 at every whole 10 % (prefix, number, "% ",
    // verb, two blanks), then lets the event loop run (at most about every 50 ms).
    void progress(long long i, long long n, const QString& verb, const QString& prefix = QString());

    Form form() const { return form_; }

private:
    FormZarvento& window_;
    Form form_;
    bool outermost_;
};
