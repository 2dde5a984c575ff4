// A race clock window on a set clock, shown on the headless screen, for the window tests.
#pragma once

#include "clock/FormZeitanzeige.h"
#include "clock/GestellteUhr.h"

#include <QCoreApplication>

struct UhrFenster {
    explicit UhrFenster(QTime uhrzeit = QTime(10, 0)) : quelle(uhrzeit), form(quelle) {
        form.show();
        QCoreApplication::processEvents();
    }
    // Resizes the window and lets the resize reach it.
    void größe(int breite, int höhe) {
        form.resize(breite, höhe);
        QCoreApplication::processEvents();
    }

    GestellteUhr quelle;
    FormZeitanzeige form;
};
