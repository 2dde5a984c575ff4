// The sequence tester's driver: the actions of the finish line (start, arrivals, end of a
// capture) and their checks against the arrivals the driver keeps beside the window.
#include "Fahrer.h"
#include "Hilfen.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/grid/DataGrid.h"
#include "timing/Zeitnahmezustand.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace ablauf;

void Fahrer::zeitnahmeStart(const Aktion& a, QStringList& verletzt) {
    const bool einlesen = a.a % 3 != 0;
    vorgefundeneDatei(einlesen);
    const bool warVorhanden = QFileInfo::exists(zeitdateiAufPlatte()) || QFileInfo::exists(notfallDatei());
    const bool tabGewechselt = f_->sevTabStrip1->currentIndex() != zeitnahmeTab();
    const bool liefSchon = zeitnahmeLäuft();
    // What a read-back of the capture file would bring, and the emergency files set aside so far.
    bool zeitdateiDa = false;
    const QStringList zeitdateiStand = startnummern(dateiZeilen(zeitdateiAufPlatte(), &zeitdateiDa));
    const QStringList beiseiteVorher = beiseitegelegteNotfalldateien();
    const qsizetype gezeigtVorher = antworten_.gezeigt.size();
    tabWählen(zeitnahmeTab());
    if (zeitnahmeLäuft()) {
        // Read back: the capture goes on with the arrivals on disk.
        if (!liefSchon) zurückgelesen();
        return;
    }
    // Arrivals on disk that the user wants back must come back: the capture file or, while it
    // could not be written, the emergency file holds them. (A capture file in a work folder that
    // is gone, as the failure here leaves it, cannot be read; a full disk would still read it.)
    if (einlesen && tabGewechselt && !einläufe_.isEmpty() && einläufeErreichbar())
        verletzt << QStringLiteral("Zurücklesen: %1 Einläufe %2 stehen auf der Platte, Einlesen gewählt, die Zeitnahme "
                                   "läuft ohne sie")
                        .arg(einläufe_.size()).arg(liste(einläufe_));
    // The emergency files this start set aside under their dated names, as the bibs they hold.
    QList<QStringList> beiseite;
    for (const QString& pfad : beiseitegelegteNotfalldateien()) {
        if (beiseiteVorher.contains(pfad)) continue;
        bool da = false;
        beiseite << startnummern(dateiZeilen(pfad, &da));
    }
    // The emergency file offered and declined: it goes under its dated name, with every arrival
    // of the capture, which it held whole.
    bool notfallAbgelehnt = false;
    for (qsizetype i = gezeigtVorher; i < antworten_.gezeigt.size() && !einlesen; ++i)
        if (antworten_.gezeigt[i].startsWith(QStringLiteral("MsgBox: Die Notfalldatei")) &&
            antworten_.gezeigt[i].contains(QStringLiteral("wurde vorgefunden")))
            notfallAbgelehnt = true;
    if (notfallAbgelehnt && !einläufe_.isEmpty() && !beiseite.contains(einläufe_)) {
        QStringList stände;
        for (const QStringList& stand : beiseite) stände << liste(stand);
        verletzt << QStringLiteral("Zeitnahme: Notfalldatei abgelehnt, eingelaufen sind %1; unter ihrem datierten Namen "
                                   "steht %2")
                        .arg(liste(einläufe_), stände.isEmpty() ? QStringLiteral("keine Datei") : stände.join(QLatin1Char(' ')));
    }
    // Declined, or a read-back that refused the file: it is kept aside, a new capture begins.
    if (tabGewechselt && warVorhanden) {
        // A declined file is set aside; a capture file in a folder moved away (the failure here)
        // cannot be, and stays where it is, with every arrival. Unless the emergency file held
        // the capture's latest state and went aside: declined (with every arrival), or unasked
        // with no arrival left (all deleted); then the capture file holds what it held before
        // the failure, what its read-back gives.
        if (platteVoll_ && (notfallAbgelehnt || (einläufe_.isEmpty() && !beiseite.isEmpty())))
            nichtBeiseite_ = zeitdateiStand;
        else if (platteVoll_ && !einläufe_.isEmpty())
            nichtBeiseite_ = einläufe_;
        einläufe_.clear();
    }
    if (f_->sevTabStrip1->currentIndex() != zeitnahmeTab()) return;
    QPushButton* start = f_->ZeiteingabeUhrzeitStart;
    if (!start->isVisible() || !start->isEnabled()) return;
    klicken(start);
    if (zeitnahmeLäuft()) {
        einläufe_.clear();
        letzteVorläufige_ = 9000;
    }
}

// The emergency files set aside under their dated names, beside the emergency file.
QStringList Fahrer::beiseitegelegteNotfalldateien() const {
    const QFileInfo notfall(notfallDatei());
    QStringList pfade;
    for (const QString& name : notfall.dir().entryList({notfall.fileName() + QStringLiteral("_*")}, QDir::Files, QDir::Name))
        pfade << notfall.dir().filePath(name);
    return pfade;
}

// A read-back hands out provisional bibs above the highest one it read.
void Fahrer::zurückgelesen() {
    letzteVorläufige_ = 9000;
    const DataGrid& zeit = *f_->GridZeiteingabeDatenbank;
    // The file that could not be set aside is the one on disk: read back, its arrivals are the
    // capture's.
    QStringList gelesen;
    for (int r = 1; r <= zeit.Rows(); ++r) gelesen << zeit.Cell(r, 2);
    if (einläufe_.isEmpty() && !nichtBeiseite_.isEmpty() && gelesen == nichtBeiseite_) {
        einläufe_ = nichtBeiseite_;
        nichtBeiseite_.clear();
    }
    for (int r = 1; r <= zeit.Rows(); ++r) letzteVorläufige_ = std::max(letzteVorläufige_, zahlwert(zeit.Cell(r, 2)));
}

void Fahrer::einlaufAufnehmen(const Aktion& a, bool nachKorrektur, QStringList& verletzt) {
    if (!zeitnahmeLäuft()) return;
    FormZarvento& f = *f_;
    QLineEdit* box = f.ZeiteingabeEingabeStartnummer;
    if (!box->isVisible() || !box->isEnabled()) return;
    DataGrid& zeit = *f.GridZeiteingabeDatenbank;
    QString bib;
    switch (a.b % 10) {
    case 0: bib.clear(); break;
    case 1: bib = QStringLiteral("777"); break;
    case 2: bib = einläufe_.isEmpty() ? QStringLiteral("5") : einläufe_[a.a % einläufe_.size()]; break;
    default: bib = läufer_.value(läufer(a.a)).startnummer; break;
    }
    // Runners come a few seconds apart, now and then two in the same tenth.
    uhr_.advanceMs(a.a % 7 == 0 ? 0 : 500 + (a.a * 37) % 20000);
    const int vorher = zeit.Rows();
    // An empty bib, or one that has arrived already (the same number), gets the next
    // provisional bib.
    bool angekommen = false;
    for (int r = 1; r <= vorher && !bib.trimmed().isEmpty(); ++r)
        if (zahlwert(zeit.Cell(r, 2)) == zahlwert(bib)) angekommen = true;
    const QString erwartet = bib.trimmed().isEmpty() || angekommen ? QString::number(letzteVorläufige_ + 1) : bib.trimmed();
    const qint64 uhrzeitMs = uhr_.Now().time().msecsSinceStartOfDay();
    // After a correction the operator types on; the keys go wherever the focus is.
    QWidget* ziel = nachKorrektur ? QApplication::focusWidget() : box;
    if (!nachKorrektur) box->setFocus();
    if (!ziel) ziel = f_.get();
    stoß(ziel, bib + QLatin1Char('\r'));
    warten();
    if (!box->text().isEmpty()) return;  // not taken: the box still holds the bib
    if (zeit.Rows() != vorher + 1) {
        verletzt << QStringLiteral("Einlauf: Startnummer \"%1\" und Enter getippt%2, das Grid hat %3 statt %4 Zeilen")
                        .arg(bib, nachKorrektur ? QStringLiteral(" (nach einer Korrektur, Fokus auf %1)")
                                                      .arg(ziel->objectName().isEmpty() ? QString::fromLatin1(ziel->metaObject()->className())
                                                                                        : ziel->objectName())
                                                : QString())
                        .arg(zeit.Rows()).arg(vorher + 1);
        return;
    }
    // No arrival number is given twice: the new one follows every number the grid holds, also
    // after a read-back whose file has a gap and after numbers typed into the grid.
    const qint64 neu = zeit.Cell(zeit.Rows(), 1).toLongLong();
    for (int r = 1; r < zeit.Rows(); ++r) {
        bool zahl = false;
        const qint64 früher = zeit.Cell(r, 1).trimmed().toLongLong(&zahl);
        if (zahl && früher >= neu) {
            verletzt << QStringLiteral("Einlauf: Einlaufnummer \"%1\" vergeben, Zeile %2 hält schon \"%3\"")
                            .arg(zeit.Cell(zeit.Rows(), 1)).arg(r).arg(zeit.Cell(r, 1));
            break;
        }
    }
    const QString gezeigt = zeit.Cell(zeit.Rows(), 2);
    if (gezeigt != erwartet)
        verletzt << QStringLiteral("Einlauf: Startnummer \"%1\" getippt, \"%2\" aufgenommen statt \"%3\"").arg(bib, gezeigt, erwartet);
    if (zahlwert(gezeigt) > 9000) letzteVorläufige_ = std::max(letzteVorläufige_, zahlwert(gezeigt));
    einläufe_ << gezeigt;
    // The net time is the clock's time since the start the row names, in tenths (halves to
    // the even tenth); an arrival in the same tenth as the one before gets a tenth more.
    const double start = sekunden(zeit.Cell(zeit.Rows(), 5));
    const double aufgenommen = sekunden(zeit.Cell(zeit.Rows(), 3));
    if (start < 0) return;
    const qint64 seitStartMs = uhrzeitMs - qint64(std::llround(start * 1000));
    qint64 zehntel = seitStartMs / 100;
    const qint64 rest = seitStartMs % 100;
    if (rest > 50 || (rest == 50 && zehntel % 2 == 1)) ++zehntel;
    const qint64 ist = std::llround(aufgenommen * 10);
    const bool gleichzeitig = zeit.Cell(zeit.Rows(), 4).startsWith(QStringLiteral("+0.1s"));
    if (aufgenommen < 0 || (ist != zehntel && !(gleichzeitig && ist == zehntel + 1)))
        verletzt << QStringLiteral("Einlauf: Zeit \"%1\" aufgenommen, die Uhr zeigt %2,%3 s seit dem Start %4")
                        .arg(zeit.Cell(zeit.Rows(), 3)).arg(zehntel / 10).arg(zehntel % 10).arg(zeit.Cell(zeit.Rows(), 5));
}

void Fahrer::zeitnahmeEnde(const Aktion& a, QStringList&) {
    if (!zeitnahmeLäuft()) return;
    QPushButton* ende = f_->ZeiteingabeEnde;
    if (!ende->isVisible() || !ende->isEnabled()) return;
    const bool einlesen = a.a % 3 != 0;
    antworten_.regel(QStringLiteral("beendet werden"), MsgAnswer::Yes);
    antworten_.regel(QStringLiteral("sichern?"), a.b % 2 == 0 ? MsgAnswer::Yes : MsgAnswer::No);
    vorgefundeneDatei(einlesen);
    const int gefragt = int(antworten_.gezeigt.size());
    klicken(ende);
    bool angeboten = false;
    for (int i = gefragt; i < antworten_.gezeigt.size(); ++i)
        if (antworten_.gezeigt[i].contains(QStringLiteral("wurde vorgefunden"))) angeboten = true;
    // Read back, the capture goes on with every arrival of the file; otherwise the file was
    // kept aside and the next capture starts empty.
    if (angeboten && !zeitnahmeLäuft()) einläufe_.clear();
    if (angeboten && zeitnahmeLäuft()) zurückgelesen();
}
