// While a list or certificates are made, both tool bars and the runner data frame are locked
// and the pointer is the hourglass; the scope gives each back as it found it, so a command run
// inside another (the registration list runs the list generator) never unlocks early.
// It counts as a running operation of the window: events run while certificates are made one
// by one, and no command may start then or sort the rows under the loop; a close request waits.
#pragma once

#include "frame/BusyScope.h"

#include <QPointer>
#include <QWidget>

class FormZarvento;

class Ausgabesperre {
public:
    explicit Ausgabesperre(FormZarvento& f, bool sanduhr = true, bool bitteWarten = false);
    ~Ausgabesperre();
    Ausgabesperre(const Ausgabesperre&) = delete;
    Ausgabesperre& operator=(const Ausgabesperre&) = delete;

private:
    struct Gesperrt {
        QPointer<QWidget> w;
        bool vorher = true;
    };
    Gesperrt teile_[3];
    QPointer<QWidget> bitteWarten_;
    bool warteVorher_ = false;
    bool sanduhr_;
    OperationScope operation_;
};
