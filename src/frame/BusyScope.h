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
// Quick form (steps too short for a wait frame): only the data frame and the redraw, without
// a turn of the event loop.
//
// Operations nest (a race file loaded by the database reader, the bib computation at the end
// of a reading): only the outermost one gives the window back. Every operation, full or
// short, counts as running, so the command dispatch starts no command while one runs.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class FormZarvento;
class QObject;

// "A long operation is running" for one window, nested. The outermost operation owns what any
// operation inside it took from the user (tool bars, data frame, tab strip, wait frame) until
// it ends; nothing inside it can hand them back early, since events run during long loops and
// a command started then could save or replace a half-read grid.
class OperationScope {
public:
    enum Part {
        None = 0,
        Toolbars = 1,   // both tool bars disabled
        DataFrame = 2,  // the data frame sevFrame1 disabled
        TabStrip = 4,   // the main tab strip disabled
        WaitFrame = 8,  // the "Bitte Warten!" frame shown
        AllControls = Toolbars | DataFrame | TabStrip,
    };

    // Takes the parts from the user (disables or shows them) and counts the operation.
    OperationScope(FormZarvento& window, int parts);
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

    // Ends the operation before the scope does (idempotent). Ending the outermost operation
    // gives back every part taken or released during it and runs the idle callbacks.
    void end();

    // True while an operation of the window runs.
    static bool running(const FormZarvento& window);
    static int depth(const FormZarvento& window);

    // Gives parts back to the user: at once, except those a running operation (or one nested
    // in it that has ended) has taken; those the outermost operation gives back when it ends.
    static void release(FormZarvento& window, int parts);

    // Runs callback once from the event loop after the window's outermost operation has ended
    // (at the next turn of the event loop when none runs). Dropped when context is destroyed.
    static void whenIdle(FormZarvento& window, QObject* context, std::function<void()> callback);

private:
    QPointer<FormZarvento> window_;
    bool ended_ = false;
};

class BusyScope {
public:
    enum class Form { Full, Short, Quick };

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
    OperationScope operation_;
};

// The hourglass for the time of a short step, back to the previous pointer on every way out.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
