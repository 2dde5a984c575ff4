// While a list or certificates are made, both tool bars and the runner data frame are locked
// and the pointer is the hourglass; the scope gives each back as it found it, so a command run
// inside another (the registration list runs the list generator) never unlocks early.
#pragma once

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
};
