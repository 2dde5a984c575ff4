// A shell for tests: it records what it was asked to open, look up and start, and touches
// nothing on the desktop. Every lookup finds gefundenesProgramm; every start gives startGelingt.
#pragma once

#include "platform/Shell.h"

#include <QList>
#include <QString>
#include <QStringList>

class AufzeichnendeShell : public Shell {
public:
    struct Start {
        QString programm;
        QStringList argumente;
    };
    void openDocument(const QString& pfad) override { geöffnet << pfad; }
    QString findProgram(const QString& dokument) override {
        gesucht << dokument;
        return gefundenesProgramm;
    }
    bool startProgram(const QString& programm, const QStringList& argumente, qint64* pid) override {
        gestartet.append({programm, argumente});
        if (pid) *pid = 4711;
        return startGelingt;
    }

    QStringList geöffnet;
    QStringList gesucht;
    QList<Start> gestartet;
    QString gefundenesProgramm = QStringLiteral("/usr/bin/editor-der-tests");
    bool startGelingt = true;
};
