// The sequence tester: replays the kept findings, then runs random sequences of user actions
// in the real main window and checks the invariants after every action (Fahrer.h). A sequence
// that breaks one is shrunk to a short one that breaks the same invariant at the same kind of
// action, and written as a regression file to keep in tests/sequence/regressions/.
//
//   zarvento_sequenz --wiederholen [DATEI|ORDNER ...]  replays regression files (default: the kept ones)
//   zarvento_sequenz --zufall [--sekunden 60] [--anzahl N] [--seed 1] [--laenge 60]
//                    [--befunde ORDNER] [--alle]      random sequences from seed on, for a time or a count
//   zarvento_sequenz --verkleinern DATEI [SEKUNDEN]    shrinks a file's sequence further (default 600 s)
//   -v                                                 every action, dialog and finding as it happens
#include "Ablauf.h"
#include "Fahrer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

bool gesprächig = false;

// The offscreen platform says for every window shown that it cannot raise or size it; that
// says nothing about the program and would bury what does.
QtMessageHandler qtAusgabe = nullptr;
void meldung(QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    qtAusgabe(typ, ort, text);
}

void sag(const QString& text) {
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

struct Befund {
    int schritt = -1;       // index of the action after which an invariant broke
    QString art;            // that action's kind
    QString verletzung;     // the first broken invariant
    QStringList dialoge;    // dialogs no action foresaw
};

// The invariant's name: the text before the first ":".
QString invariante(const QString& verletzung) { return verletzung.section(QLatin1Char(':'), 0, 0); }

// Runs the sequence in a fresh program folder and window until the first broken invariant.
Befund laufen(const Ablauf& ablauf) {
    Befund befund;
    Fahrer fahrer(ablauf.seed);
    for (int i = 0; i < ablauf.aktionen.size(); ++i) {
        const Aktion& a = ablauf.aktionen[i];
        const int dialogeVorher = int(fahrer.unerwarteteDialoge().size());
        const int gezeigtVorher = int(fahrer.gezeigteDialoge().size());
        const QStringList verletzt = fahrer.ausführen(a);
        if (gesprächig) {
            sag(QStringLiteral("  %1 %2").arg(i + 1, 3).arg(AktionText(a)));
            for (int k = gezeigtVorher; k < fahrer.gezeigteDialoge().size(); ++k)
                sag(QStringLiteral("      Dialog: ") + fahrer.gezeigteDialoge()[k]);
            if (!fahrer.zustand().isEmpty()) sag(QStringLiteral("      ") + fahrer.zustand());
            for (int k = dialogeVorher; k < fahrer.unerwarteteDialoge().size(); ++k)
                sag(QStringLiteral("      unvorhergesehen: ") + fahrer.unerwarteteDialoge()[k]);
            for (const QString& v : verletzt) sag(QStringLiteral("      VERLETZT ") + v);
        }
        if (!verletzt.isEmpty()) {
            befund.schritt = i;
            befund.art = a.art;
            befund.verletzung = verletzt.first();
            break;
        }
    }
    befund.dialoge = fahrer.unerwarteteDialoge();
    return befund;
}

bool gleicherBefund(const Befund& a, const Befund& b) {
    return a.schritt >= 0 && b.schritt >= 0 && a.art == b.art && invariante(a.verletzung) == invariante(b.verletzung);
}

// Delta debugging over the action list: drops chunks, then single actions, as long as the
// sequence still breaks the same invariant at the same kind of action. Stops at the time limit
// with the shortest sequence found so far.
Ablauf verkleinern(Ablauf ablauf, const Befund& ziel, qint64 grenzeMs) {
    QElapsedTimer uhr;
    uhr.start();
    ablauf.aktionen = ablauf.aktionen.mid(0, ziel.schritt + 1);
    const auto scheitert = [&](const QList<Aktion>& aktionen) {
        Ablauf versuch{ablauf.seed, aktionen};
        return gleicherBefund(laufen(versuch), ziel);
    };
    int n = 2;
    while (ablauf.aktionen.size() >= 2 && uhr.elapsed() < grenzeMs) {
        const qsizetype größe = ablauf.aktionen.size();
        const qsizetype stück = (größe + n - 1) / n;
        bool kleiner = false;
        for (qsizetype beginn = 0; beginn < größe && !kleiner && uhr.elapsed() < grenzeMs; beginn += stück) {
            QList<Aktion> ohne = ablauf.aktionen;
            ohne.remove(beginn, std::min(stück, größe - beginn));
            if (!ohne.isEmpty() && scheitert(ohne)) {
                ablauf.aktionen = ohne;
                n = std::max(n - 1, 2);
                kleiner = true;
            }
        }
        if (kleiner) continue;
        if (n >= größe) break;
        n = int(std::min<qsizetype>(2 * n, größe));
    }
    return ablauf;
}

std::optional<Ablauf> dateiLesen(const QString& pfad) {
    QFile datei(pfad);
    QString fehler = datei.errorString();
    std::optional<Ablauf> ablauf;
    if (datei.open(QIODevice::ReadOnly)) ablauf = AblaufLesen(QString::fromUtf8(datei.readAll()), &fehler);
    if (!ablauf) sag(QStringLiteral("FEHLER %1: %2").arg(pfad, fehler));
    return ablauf;
}

QStringList regressionsdateien(const QStringList& angaben) {
    QStringList dateien;
    const QStringList orte = angaben.isEmpty() ? QStringList{QStringLiteral(ZARVENTO_SEQUENZ_REGRESSIONEN)} : angaben;
    for (const QString& ort : orte) {
        if (QFileInfo(ort).isDir()) {
            for (const QString& name : QDir(ort).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
                dateien << QDir(ort).filePath(name);
        } else {
            dateien << ort;
        }
    }
    return dateien;
}

int wiederholen(const QStringList& angaben) {
    int fehler = 0;
    const QStringList dateien = regressionsdateien(angaben);
    // No file to replay is a failure: a moved or emptied folder would otherwise pass unseen.
    if (dateien.isEmpty()) {
        sag(QStringLiteral("FEHLER: keine Regressionsdateien (*.txt) in %1")
                .arg(angaben.isEmpty() ? QStringLiteral(ZARVENTO_SEQUENZ_REGRESSIONEN) : angaben.join(QLatin1Char(' '))));
        return 1;
    }
    for (const QString& pfad : dateien) {
        const std::optional<Ablauf> ablauf = dateiLesen(pfad);
        if (!ablauf) {
            ++fehler;
            continue;
        }
        QElapsedTimer uhr;
        uhr.start();
        const Befund befund = laufen(*ablauf);
        if (befund.schritt >= 0) {
            ++fehler;
            sag(QStringLiteral("FEHLER %1: nach Aktion %2 (%3): %4")
                    .arg(QFileInfo(pfad).fileName()).arg(befund.schritt + 1)
                    .arg(AktionText(ablauf->aktionen[befund.schritt]), befund.verletzung));
        } else {
            sag(QStringLiteral("ok     %1 (%2 Aktionen, %3 ms)").arg(QFileInfo(pfad).fileName())
                    .arg(ablauf->aktionen.size()).arg(uhr.elapsed()));
        }
        for (const QString& d : befund.dialoge) sag(QStringLiteral("       unvorhergesehener Dialog: ") + d);
    }
    sag(QStringLiteral("%1 Regressionsdateien, %2 fehlgeschlagen").arg(dateien.size()).arg(fehler));
    return fehler == 0 ? 0 : 1;
}

// Shrinks the sequence of a file further (by hand, with more time than a run allows) and
// prints the shorter one.
int nachVerkleinern(const QString& pfad, qint64 sekunden) {
    const std::optional<Ablauf> ablauf = dateiLesen(pfad);
    if (!ablauf) return 2;
    const Befund befund = laufen(*ablauf);
    if (befund.schritt < 0) {
        sag(QStringLiteral("%1 bricht keine Invariante").arg(pfad));
        return 1;
    }
    const Ablauf klein = verkleinern(*ablauf, befund, sekunden * 1000);
    sag(AblaufText(klein, {QStringLiteral("Befund: ") + befund.verletzung,
                           QStringLiteral("bei der Aktion \"%1\"; verkleinert von %2 auf %3 Aktionen")
                               .arg(befund.art).arg(ablauf->aktionen.size()).arg(klein.aktionen.size())}));
    return 0;
}

int zufall(const QStringList& args) {
    const auto wert = [&](const QString& name, qint64 vorgabe) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toLongLong() : vorgabe;
    };
    const qint64 sekunden = wert(QStringLiteral("--sekunden"), 60);
    const qint64 anzahl = wert(QStringLiteral("--anzahl"), 0);
    const quint32 seed = quint32(wert(QStringLiteral("--seed"), 1));
    const int länge = int(wert(QStringLiteral("--laenge"), 60));
    const qint64 verkleinernSekunden = wert(QStringLiteral("--verkleinern-sekunden"), 120);
    const bool alle = args.contains(QStringLiteral("--alle"));
    const qsizetype b = args.indexOf(QStringLiteral("--befunde"));
    const QString befundOrdner = b >= 0 && b + 1 < args.size() ? args[b + 1] : QStringLiteral("sequenz-befunde");

    QElapsedTimer uhr;
    uhr.start();
    int läufe = 0, befunde = 0, aktionen = 0;
    for (quint32 s = seed;; ++s) {
        if (anzahl > 0 ? läufe >= anzahl : uhr.elapsed() >= sekunden * 1000) break;
        const Ablauf ablauf = ZufallsAblauf(s, länge);
        if (gesprächig) sag(QStringLiteral("seed %1").arg(s));
        const Befund befund = laufen(ablauf);
        ++läufe;
        aktionen += befund.schritt >= 0 ? befund.schritt + 1 : int(ablauf.aktionen.size());
        if (befund.schritt < 0) continue;
        ++befunde;
        sag(QStringLiteral("BEFUND seed %1 nach Aktion %2 (%3): %4")
                .arg(s).arg(befund.schritt + 1).arg(AktionText(ablauf.aktionen[befund.schritt]), befund.verletzung));
        const bool warGesprächig = gesprächig;
        gesprächig = false;
        const Ablauf klein = verkleinern(ablauf, befund, verkleinernSekunden * 1000);
        gesprächig = warGesprächig;
        QDir().mkpath(befundOrdner);
        const QString pfad = QDir(befundOrdner).filePath(QStringLiteral("seed%1.txt").arg(s));
        const QString text = AblaufText(klein, {QStringLiteral("Befund: ") + befund.verletzung,
                                                QStringLiteral("bei der Aktion \"%1\"; Seed %2, Länge %3, verkleinert von %4 auf %5 Aktionen")
                                                    .arg(befund.art).arg(s).arg(länge)
                                                    .arg(befund.schritt + 1).arg(klein.aktionen.size())});
        QFile datei(pfad);
        if (datei.open(QIODevice::WriteOnly)) datei.write(text.toUtf8());
        sag(QStringLiteral("verkleinert auf %1 Aktionen: %2\n%3").arg(klein.aktionen.size()).arg(pfad, text));
        if (!alle) break;
    }
    sag(QStringLiteral("%1 Abläufe (Seeds ab %2), %3 Aktionen in %4 s, %5 Befunde")
            .arg(läufe).arg(seed).arg(aktionen).arg(uhr.elapsed() / 1000).arg(befunde));
    return befunde == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtAusgabe = qInstallMessageHandler(meldung);
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    gesprächig = args.removeAll(QStringLiteral("-v")) > 0;
    if (!args.isEmpty() && args[0] == QStringLiteral("--wiederholen")) return wiederholen(args.mid(1));
    if (!args.isEmpty() && args[0] == QStringLiteral("--zufall")) return zufall(args.mid(1));
    if (args.size() >= 2 && args[0] == QStringLiteral("--verkleinern"))
        return nachVerkleinern(args[1], args.size() >= 3 ? args[2].toLongLong() : 600);
    std::fprintf(stderr, "Aufruf: zarvento_sequenz --wiederholen [DATEI|ORDNER ...] | --zufall [--sekunden S] "
                         "[--anzahl N] [--seed K] [--laenge L] [--befunde ORDNER] [--alle] | --verkleinern DATEI "
                         "[SEKUNDEN] [-v]\n");
    return 2;
}
