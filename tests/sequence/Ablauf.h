// A sequence of user actions as the sequence tester replays it: each action is a kind and two
// numbers that pick what it works on (a row, a runner, an answer) relative to the state the
// window is in when the action runs, so that any part of a sequence can be replayed alone.
// An action that does not fit the state (an arrival while no capture runs) does nothing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Aktion {
    QString art;
    int a = 0;
    int b = 0;
    bool operator==(const Aktion&) const = default;
};

struct Ablauf {
    quint32 seed = 0;   // also makes the runner database the sequence starts with
    QList<Aktion> aktionen;
};

// Every kind of action the tester knows.
const QStringList& Aktionsarten();

// "art a b", and back; nullopt for a line that is no action of a known kind.
QString AktionText(const Aktion& aktion);
std::optional<Aktion> AktionLesen(const QString& zeile);

// A random sequence of `länge` actions from a seed.
Ablauf ZufallsAblauf(quint32 seed, int länge);

// The text of a regression file: comment lines ("# ..."), "seed N", one action a line; and back.
QString AblaufText(const Ablauf& ablauf, const QStringList& kommentar);
std::optional<Ablauf> AblaufLesen(const QString& text, QString* fehler);
