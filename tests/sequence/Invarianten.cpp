// The invariants the sequence tester checks after every action (see Fahrer.h).
#include "Fahrer.h"
#include "Hilfen.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Cp1252.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QFile>
#include <QLineEdit>

#include <algorithm>

using namespace ablauf;

namespace {

// The capture file as its lines say, read independently of the program's reader: every line
// after the first (the header), split at ";".
QList<QStringList> dateiZeilen(const QString& pfad, bool* vorhanden) {
    QFile datei(pfad);
    *vorhanden = datei.open(QIODevice::ReadOnly);
    QList<QStringList> zeilen;
    if (!*vorhanden) return zeilen;
    const QString text = cp1252::decode(datei.readAll());
    QStringList linien = text.split(QStringLiteral("\r\n"));
    if (!linien.isEmpty() && linien.last().isEmpty()) linien.removeLast();
    for (int i = 1; i < linien.size(); ++i) zeilen << linien[i].split(QLatin1Char(';'));
    return zeilen;
}

}  // namespace

void Fahrer::läuferPrüfen(const Erlaubt& erlaubt, QStringList& verletzt) {
    const DataGrid& grid = *f_->Grid1;
    QHash<QString, int> anzahl;
    QHash<QString, QString> nummer;
    for (int r = 1; r <= grid.Rows(); ++r) {
        const QString name = ohneWalker(grid.Cell(r, Sp::namevorname));
        anzahl[name] += 1;
        nummer[name] = grid.Cell(r, Sp::startnummer);
    }
    bool geschehen = false;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > 1) verletzt << QStringLiteral("Läufer: \"%1\" steht %2-mal im Grid").arg(it.key()).arg(it.value());
    for (auto it = läufer_.begin(); it != läufer_.end();) {
        if (!anzahl.contains(it.key())) {
            if (erlaubt.verschwinden.contains(it.key()))
                geschehen = true;
            else
                verletzt << QStringLiteral("Läufer: \"%1\" (Startnummer %2) ist verschwunden").arg(it.key(), it->startnummer);
            it = läufer_.erase(it);
            continue;
        }
        // A runner without a bib may get one (the automatic bib); a bib never changes.
        if (nummer.value(it.key()) != it->startnummer && !it->startnummer.trimmed().isEmpty())
            verletzt << QStringLiteral("Läufer: \"%1\" hat Startnummer \"%2\" statt \"%3\"")
                            .arg(it.key(), nummer.value(it.key()), it->startnummer);
        it->startnummer = nummer.value(it.key());
        ++it;
    }
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
        if (läufer_.contains(it.key())) continue;
        if (erlaubt.erscheinen.contains(it.key()))
            geschehen = true;
        else
            verletzt << QStringLiteral("Läufer: \"%1\" ist erschienen").arg(it.key());
        läufer_.insert(it.key(), {nummer.value(it.key()), false});
    }
    if (erlaubt.müssen && !geschehen)
        verletzt << QStringLiteral("Läufer: die Aktion hat %1 nicht %2")
                        .arg(liste(erlaubt.erscheinen + erlaubt.verschwinden),
                             erlaubt.erscheinen.isEmpty() ? QStringLiteral("gelöscht") : QStringLiteral("hinzugefügt"));
}

void Fahrer::zeitnahmePrüfen(QStringList& verletzt) {
    const DataGrid& zeit = *f_->GridZeiteingabeDatenbank;
    const bool läuft = zeitnahmeLäuft();
    QStringList imGrid;
    for (int r = 1; r <= zeit.Rows(); ++r) imGrid << zeit.Cell(r, 2);
    if (läuft && imGrid != einläufe_)
        verletzt << QStringLiteral("Zeitnahme: das Grid zeigt die Startnummern %1, eingelaufen sind %2 (in dieser Reihenfolge)")
                        .arg(liste(imGrid), liste(einläufe_));
    bool vorhanden = false;
    const QList<QStringList> datei = dateiZeilen(f_->txtZeitnahmeDatei->text(), &vorhanden);
    if (!vorhanden) {
        if (!einläufe_.isEmpty())
            verletzt << QStringLiteral("Zeitnahme: die Datei fehlt, %1 Einläufe sind nirgends").arg(einläufe_.size());
        return;
    }
    QStringList inDatei;
    for (const QStringList& z : datei) inDatei << z.value(1);
    if (inDatei != einläufe_)
        verletzt << QStringLiteral("Zeitnahme: die Datei hält die Startnummern %1, eingelaufen sind %2")
                        .arg(liste(inDatei), liste(einläufe_));
    if (!läuft) return;
    for (int r = 1; r <= std::min<int>(zeit.Rows(), int(datei.size())); ++r) {
        QStringList zellen;
        for (int s = 1; s <= 5; ++s) zellen << zeit.Cell(r, s);
        if (datei[r - 1] != zellen) {
            verletzt << QStringLiteral("Zeitnahme: Zeile %1 der Datei \"%2\", im Grid \"%3\"")
                            .arg(r).arg(datei[r - 1].join(QLatin1Char(';')), zellen.join(QLatin1Char(';')));
            break;
        }
    }
}

void Fahrer::plätzePrüfen(QStringList& verletzt) {
    const DataGrid& grid = *f_->Grid1;
    struct Platz {
        int platz;
        double zeit;
        QString name;
    };
    QHash<QString, QList<Platz>> gruppen;
    for (int r = 1; r <= grid.Rows(); ++r) {
        const int platz = zahl(grid.Cell(r, Sp::platzmw));
        const double s = sekunden(grid.Cell(r, Sp::zeit));
        if (platz < 1 || s < 0) continue;
        gruppen[grid.Cell(r, Sp::strecke) + QLatin1Char('|') + grid.Cell(r, Sp::walker)].append(
            {platz, s, grid.Cell(r, Sp::namevorname)});
    }
    for (auto it = gruppen.begin(); it != gruppen.end(); ++it) {
        QList<Platz>& l = it.value();
        std::stable_sort(l.begin(), l.end(), [](const Platz& x, const Platz& y) { return x.platz < y.platz; });
        for (int i = 1; i < l.size(); ++i)
            if (l[i].zeit < l[i - 1].zeit || l[i].platz == l[i - 1].platz)
                verletzt << QStringLiteral("Plätze: in %1 %2 (Platz %3, %4 s) vor %5 (Platz %6, %7 s)")
                                .arg(it.key(), l[i - 1].name).arg(l[i - 1].platz).arg(l[i - 1].zeit)
                                .arg(l[i].name).arg(l[i].platz).arg(l[i].zeit);
    }
}

void Fahrer::druckPrüfen(QStringList& verletzt) {
    const DataGrid& grid = *f_->Grid1;
    for (int r = 1; r <= grid.Rows(); ++r) {
        if (grid.Cell(r, Sp::gedruckt) != QStringLiteral("Wahr")) continue;
        const QString name = ohneWalker(grid.Cell(r, Sp::namevorname));
        if (!läufer_.value(name).gedrucktErlaubt)
            verletzt << QStringLiteral("Druck: \"%1\" ist als gedruckt markiert, kein Auftrag erreichte den Drucker").arg(name);
    }
}

QString Fahrer::zustand() const {
    const DataGrid& grid = *f_->Grid1;
    QStringList läufer;
    for (int r = 1; r <= grid.Rows(); ++r)
        läufer << grid.Cell(r, Sp::startnummer) + QLatin1Char(' ') + grid.Cell(r, Sp::namevorname);
    QString text = QStringLiteral("Grid: ") + läufer.join(QStringLiteral(" | "));
    if (zeitnahmeLäuft() || !einläufe_.isEmpty()) text += QStringLiteral("\n      Einläufe: ") + liste(einläufe_);
    return text;
}
