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

namespace ablauf {

QList<QStringList> dateiZeilen(const QString& pfad, bool* vorhanden) {
    QFile datei(pfad);
    *vorhanden = datei.open(QIODevice::ReadOnly);
    QList<QStringList> zeilen;
    if (!*vorhanden) return zeilen;
    const QString text = cp1252::decode(datei.readAll());
    QStringList linien = text.split(QStringLiteral("\r\n"));
    if (!linien.isEmpty() && linien.last().isEmpty()) linien.removeLast();
    const qsizetype kopf = linien.indexOf(QStringLiteral("Einlauf;Startnummer;Zeit;Fehler;StartZeit"));
    for (qsizetype i = std::max<qsizetype>(kopf, 0) + 1; i < linien.size(); ++i) zeilen << linien[i].split(QLatin1Char(';'));
    return zeilen;
}

QStringList startnummern(const QList<QStringList>& zeilen) {
    QStringList l;
    for (const QStringList& z : zeilen) l << z.value(1);
    return l;
}

}  // namespace ablauf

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

// The capture file where the race keeps it (a start that finds the work folder unusable names
// no other). While the work folder cannot be written, the file written before is still on its
// disk: here, in the folder moved aside.
QString Fahrer::zeitdateiAufPlatte() const {
    return arbeitsordner() + (platteVoll_ ? QStringLiteral("_weg") : QString()) + QStringLiteral("/lauf.erg");
}

// The arrivals can be read back: the capture file the program can reach, or the emergency
// file, holds them.
bool Fahrer::einläufeErreichbar() const {
    bool vorhanden = false;
    if (!platteVoll_ && startnummern(dateiZeilen(zeitdateiAufPlatte(), &vorhanden)) == einläufe_ && vorhanden)
        return true;
    return startnummern(dateiZeilen(notfallDatei(), &vorhanden)) == einläufe_ && vorhanden;
}

void Fahrer::zeitnahmePrüfen(QStringList& verletzt) {
    const DataGrid& zeit = *f_->GridZeiteingabeDatenbank;
    const bool läuft = zeitnahmeLäuft();
    QStringList imGrid;
    for (int r = 1; r <= zeit.Rows(); ++r) imGrid << zeit.Cell(r, 2);
    if (läuft && imGrid != einläufe_)
        verletzt << QStringLiteral("Zeitnahme: das Grid zeigt die Startnummern %1, eingelaufen sind %2 (in dieser Reihenfolge)")
                        .arg(liste(imGrid), liste(einläufe_));
    // Every confirmed arrival is on disk as the capture's latest state: in the capture file, or,
    // while that could not be written, whole in the emergency file of the backup folder.
    bool vorhanden = false, notfallVorhanden = false;
    const QList<QStringList> datei = dateiZeilen(zeitdateiAufPlatte(), &vorhanden);
    const QList<QStringList> notfall = dateiZeilen(notfallDatei(), &notfallVorhanden);
    // The grid's rows, which the file of the latest state holds while the capture runs.
    QList<QStringList> imGridZeilen;
    for (int r = 1; läuft && r <= zeit.Rows(); ++r) {
        QStringList zellen;
        for (int s = 1; s <= 5; ++s) zellen << zeit.Cell(r, s);
        imGridZeilen << zellen;
    }
    const auto hältStand = [&](bool da, const QList<QStringList>& zeilen) {
        return da && startnummern(zeilen) == einläufe_ && (!läuft || zeilen == imGridZeilen);
    };
    if (hältStand(vorhanden, datei) || hältStand(notfallVorhanden, notfall)) return;
    if (einläufe_.isEmpty() && (!vorhanden || startnummern(datei) == nichtBeiseite_)) return;
    for (const QList<QStringList>* stand : {&datei, &notfall}) {
        if (startnummern(*stand) != einläufe_ || (stand == &datei ? !vorhanden : !notfallVorhanden)) continue;
        for (int r = 1; r <= std::min<int>(int(imGridZeilen.size()), int(stand->size())); ++r)
            if ((*stand)[r - 1] != imGridZeilen[r - 1]) {
                verletzt << QStringLiteral("Zeitnahme: Zeile %1 der %2 \"%3\", im Grid \"%4\"")
                                .arg(r)
                                .arg(stand == &datei ? QStringLiteral("Zeitdatei") : QStringLiteral("Notfalldatei"),
                                     (*stand)[r - 1].join(QLatin1Char(';')), imGridZeilen[r - 1].join(QLatin1Char(';')));
                return;
            }
    }
    verletzt << QStringLiteral("Zeitnahme: eingelaufen sind %1; die Zeitdatei hält %2, die Notfalldatei %3")
                    .arg(liste(einläufe_),
                         vorhanden ? liste(startnummern(datei)) : QStringLiteral("fehlt"),
                         notfallVorhanden ? liste(startnummern(notfall)) : QStringLiteral("fehlt"));
}

// Places of one course and gender: 1, 2, 3 ... by time, rows without a time after those with
// one, equal times by bib (a row without a bib after); walkers apart in the walker view (in the
// others they run in their course). A row without a proper course (no distance) gets no place.
void Fahrer::plätzePrüfen(bool walkerGetrennt, QStringList& verletzt) {
    const DataGrid& grid = *f_->Grid1;
    struct Platz {
        int platz;
        double zeit;  // -1: none
        int startnummer;  // 0: none
        QString name;
    };
    QHash<QString, QList<Platz>> gruppen;
    for (int r = 1; r <= grid.Rows(); ++r) {
        const QString strecke = grid.Cell(r, Sp::strecke);
        const QString platzText = grid.Cell(r, Sp::platzmw);
        if (!strecke.contains(QLatin1Char('/')) || strecke.section(QLatin1Char('/'), 0, 0).trimmed().isEmpty()) {
            if (!platzText.isEmpty())
                verletzt << QStringLiteral("Plätze: \"%1\" ohne Strecke mit Distanz (\"%2\") hat Platz %3")
                                .arg(grid.Cell(r, Sp::namevorname), strecke, platzText);
            continue;
        }
        const bool walker = grid.Cell(r, Sp::walker) == QStringLiteral("Wahr");
        gruppen[strecke + (walkerGetrennt && walker ? QStringLiteral(" Walker") : QString())].append(
            {zahl(platzText), sekunden(grid.Cell(r, Sp::zeit)), std::max(zahl(grid.Cell(r, Sp::startnummer)), 0),
             grid.Cell(r, Sp::namevorname)});
    }
    for (auto it = gruppen.begin(); it != gruppen.end(); ++it) {
        QList<Platz>& l = it.value();
        std::stable_sort(l.begin(), l.end(), [](const Platz& x, const Platz& y) { return x.platz < y.platz; });
        for (int i = 0; i < l.size(); ++i) {
            const auto zeigen = [&](const Platz& p) {
                return QStringLiteral("%1 (Platz %2, Zeit %3, Startnummer %4)").arg(p.name).arg(p.platz).arg(p.zeit).arg(p.startnummer);
            };
            if (l[i].platz != i + 1) {
                verletzt << QStringLiteral("Plätze: in %1 hat %2 nicht Platz %3").arg(it.key(), zeigen(l[i])).arg(i + 1);
                break;
            }
            if (i == 0) continue;
            const Platz& v = l[i - 1];
            const bool zeitFolgt = v.zeit < 0 ? l[i].zeit < 0 : (l[i].zeit < 0 || v.zeit <= l[i].zeit);
            const bool nummerFolgt = v.zeit != l[i].zeit || l[i].startnummer == 0 ||
                                     (v.startnummer != 0 && v.startnummer < l[i].startnummer);
            if (!zeitFolgt || !nummerFolgt) {
                verletzt << QStringLiteral("Plätze: in %1 %2 vor %3").arg(it.key(), zeigen(v), zeigen(l[i]));
                break;
            }
        }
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
