// Tab 2 "Zeitnahme" of the main window: the time-entry grid with its corrections, and the
// capture controls (clock, start times and groups, bib entry, capture commands, backup).
#include "frame/FormZarvento.h"

#include "frame/FormZarventoBuild.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "platform/grid/GridDelegates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <initializer_list>

using namespace zbuild;

namespace {

// Bold caption whose point size is the font's size times scale, so 1.6 turns a 10 pt font into 16
// pt; name serves as both the object name and the accessible name.
QLabel* timeLabel(QWidget* parent, const QString& name, const QString& text, double scale) {
    QLabel* l = label(parent, text, name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * scale);
    l->setFont(f);
    l->setAccessibleName(name);
    return l;
}

QLineEdit* timeField(QWidget* parent, const QString& name, const QString& accessible) {
    QLineEdit* e = lineEdit(parent, name);
    e->setAccessibleName(accessible);
    // Two characters per box, one box each for the hours, minutes and seconds of a start time.
    e->setMaxLength(2);
    e->setFixedWidth(30);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// Bib range box with a fixed width of 60 pixels.
QLineEdit* bibField(QWidget* parent, const QString& name) {
    QLineEdit* e = lineEdit(parent, name);
    e->setFixedWidth(60);
    return e;
}

} // namespace

void FormZarvento::buildTimingTab(QWidget* page) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(8, 8, 8, 8);
    // sevFrame14 holds both halves side by side and is the only widget in the page layout until
    // the notice label is added at the end.
    sevFrame14 = plainFrame(page, QStringLiteral("sevFrame14"));
    sevFrame14->setFrameShape(QFrame::StyledPanel);
    pageLayout->addWidget(sevFrame14);
    auto* split = new QHBoxLayout(sevFrame14);

    // Left: the time-entry grid and its four corrections of the clicked arrival.
    auto* left = new QVBoxLayout;
    // The view shows the model GridZeiteingabeDatenbank and takes all the extra height of the left
    // column.
    GridZeiteingabeDatenbankView = new DataGridView(GridZeiteingabeDatenbank, sevFrame14);
    GridZeiteingabeDatenbankView->setObjectName(QStringLiteral("GridZeiteingabeDatenbank"));
    // The rows are the arrivals in the order they came in: the capture file, its numbering and
    // the corrections rely on that order, so no header click may sort them.
    GridZeiteingabeDatenbankView->setUserSortEnabled(false);
    left->addWidget(GridZeiteingabeDatenbankView, 1);
    auto* corrections = new QHBoxLayout;
    GridZeiteingabeDatenbank1Startzeit = button(sevFrame14, QStringLiteral("GridZeiteingabeDatenbank1Startzeit"),
                                                QStringLiteral("in 1.Startzeit"),
                                                QStringLiteral("1.Startzeit zuordnen"));
    GridZeiteingabeDatenbank2Startzeit = button(sevFrame14, QStringLiteral("GridZeiteingabeDatenbank2Startzeit"),
                                                QStringLiteral("in 2.Startzeit"),
                                                QStringLiteral("2.Startzeit zuordnen"));
    GridZeiteingabeDatenbankZeileEinfügen = button(
        sevFrame14, QStringLiteral("GridZeiteingabeDatenbankZeileEinfügen"), QStringLiteral("Einlauf einfügen"));
    GridZeiteingabeDatenbankZeileLöschen = button(
        sevFrame14, QStringLiteral("GridZeiteingabeDatenbankZeileLöschen"), QStringLiteral("Einlauf löschen"),
        QStringLiteral("markierte Zeile löschen"));
    for (QPushButton* b : {GridZeiteingabeDatenbank1Startzeit, GridZeiteingabeDatenbank2Startzeit,
                           GridZeiteingabeDatenbankZeileEinfügen, GridZeiteingabeDatenbankZeileLöschen})
        corrections->addWidget(b);
    // The stretch keeps the four correction buttons packed to the left.
    corrections->addStretch(1);
    left->addLayout(corrections);
    // The left half takes all the extra width; the capture frame on the right gets only the width
    // it needs.
    split->addLayout(left, 1);

    // Right: the capture itself.
    sevFrame15 = plainFrame(sevFrame14, QStringLiteral("sevFrame15"));
    sevFrame15->setFrameShape(QFrame::StyledPanel);
    split->addWidget(sevFrame15);
    auto* g = new QGridLayout(sevFrame15);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    QWidget* f = sevFrame15;
    // row counts the grid rows of the capture frame, and the two lambdas below capture it by
    // reference and advance it, so the order of the blocks decides the rows. Traced: clock 0,
    // first start 1, its range 2, second start 3, its range 4, options 5 to 8, bib entry 9, time
    // 10, arrival 11, duplicate 12, runner data 13, commands 14 and 15, backup 16 to 18.
    int row = 0;

    // Clock and elapsed time.
    Uhrzeit = timeLabel(f, QStringLiteral("Uhrzeit"), QStringLiteral("00:00:00"), 1.6);
    Laufzeit = timeLabel(f, QStringLiteral("Laufzeit"), QStringLiteral("00:00:00"), 1.6);
    g->addWidget(label(f, QStringLiteral("PC-Uhrzeit")), row, 0);
    g->addWidget(Uhrzeit, row, 1, 1, 2);
    g->addWidget(label(f, QStringLiteral("Laufzeit")), row, 3);
    g->addWidget(Laufzeit, row, 4, 1, 3);
    ++row;

    // A start group's manual fields h:m:s with its buttons, ending the row.
    const auto zeitZeile = [&](QLineEdit* h, QLineEdit* min, QLineEdit* sec,
                               std::initializer_list<QPushButton*> knöpfe) {
        // The caller must first put the caption in column 0 and the time label in columns 1 and 2
        // of the current row, because this row layout fills columns 3 to 6 and then moves row on.
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(2);
        zeile->addWidget(h);
        zeile->addWidget(label(f, QStringLiteral(":")));
        zeile->addWidget(min);
        zeile->addWidget(label(f, QStringLiteral(":")));
        zeile->addWidget(sec);
        for (QPushButton* knopf : knöpfe) zeile->addWidget(knopf);
        zeile->addStretch(1);
        g->addLayout(zeile, row, 3, 1, 4);
        ++row;
    };
    // A start group's bib range on a row of its own.
    const auto bereichZeile = [&](QLineEdit* von, QLineEdit* bis) {
        // Caption over columns 1 and 2, von in column 3, "bis" in 4 and bis in 5; column 0 stays
        // empty, so the range sits indented under its start group.
        g->addWidget(labelFor(f, QStringLiteral("bei Startnr. von"), von), row, 1, 1, 2);
        g->addWidget(von, row, 3);
        g->addWidget(labelFor(f, QStringLiteral("bis"), bis), row, 4);
        g->addWidget(bis, row, 5);
        ++row;
    };

    // First start: caption, manual fields, "i.O.", bib range of the first group.
    StartUhrzeit = timeLabel(f, QStringLiteral("StartUhrzeit"), QStringLiteral("00:00:00"), 1.0);
    StartUhrzeitH = timeField(f, QStringLiteral("StartUhrzeitH"), QStringLiteral("1.Startzeit Stunden"));
    StartUhrzeitMin = timeField(f, QStringLiteral("StartUhrzeitMin"), QStringLiteral("1.Startzeit Minuten"));
    StartUhrzeitSec = timeField(f, QStringLiteral("StartUhrzeitSec"), QStringLiteral("1.Startzeit Sekunden"));
    ErsteZeitÜbernehmen = button(f, QStringLiteral("ErsteZeitÜbernehmen"), QStringLiteral("i.O."),
                                 QStringLiteral("1.Startzeit manuell übernehmen"));
    // Manual take-over of the first start time starts disabled.
    ErsteZeitÜbernehmen->setEnabled(false);
    g->addWidget(label(f, QStringLiteral("1.Startzeit")), row, 0);
    g->addWidget(StartUhrzeit, row, 1, 1, 2);
    // Called after the caption and the time label were added on the same row, as zeitZeile
    // requires.
    zeitZeile(StartUhrzeitH, StartUhrzeitMin, StartUhrzeitSec, {ErsteZeitÜbernehmen});
    StartUhrzeitSNvon = bibField(f, QStringLiteral("StartUhrzeitSNvon"));
    StartUhrzeitSNbis = bibField(f, QStringLiteral("StartUhrzeitSNbis"));
    bereichZeile(StartUhrzeitSNvon, StartUhrzeitSNbis);

    // Second start group: off in the design, its fields disabled until it is ticked.
    chkZweiteStartUhrzeit = check(f, QStringLiteral("chkZweiteStartUhrzeit"), QStringLiteral("2.Startzeit"), false);
    ZweiteStartUhrzeit = timeLabel(f, QStringLiteral("ZweiteStartUhrzeit"), QStringLiteral("00:00:00"), 1.0);
    ZweiteStartUhrzeitH = timeField(f, QStringLiteral("ZweiteStartUhrzeitH"), QStringLiteral("2.Startzeit Stunden"));
    ZweiteStartUhrzeitMin =
        timeField(f, QStringLiteral("ZweiteStartUhrzeitMin"), QStringLiteral("2.Startzeit Minuten"));
    ZweiteStartUhrzeitSec =
        timeField(f, QStringLiteral("ZweiteStartUhrzeitSec"), QStringLiteral("2.Startzeit Sekunden"));
    ZweiteZeitÜbernehmen = button(f, QStringLiteral("ZweiteZeitÜbernehmen"), QStringLiteral("i.O."),
                                  QStringLiteral("2.Startzeit manuell übernehmen"));
    ZweiteZeitVonUhrzeit = button(f, QStringLiteral("ZweiteZeitVonUhrzeit"), QStringLiteral("von Zeit"),
                                  QStringLiteral("2.Startzeit von Uhrzeit übernehmen"));
    // The checkbox itself stays enabled; it is the only control of the second group that the loop
    // below leaves enabled.
    g->addWidget(chkZweiteStartUhrzeit, row, 0);
    g->addWidget(ZweiteStartUhrzeit, row, 1, 1, 2);
    zeitZeile(ZweiteStartUhrzeitH, ZweiteStartUhrzeitMin, ZweiteStartUhrzeitSec,
              {ZweiteZeitÜbernehmen, ZweiteZeitVonUhrzeit});
    ZweiteStartUhrzeitSNvon = bibField(f, QStringLiteral("ZweiteStartUhrzeitSNvon"));
    ZweiteStartUhrzeitSNbis = bibField(f, QStringLiteral("ZweiteStartUhrzeitSNbis"));
    bereichZeile(ZweiteStartUhrzeitSNvon, ZweiteStartUhrzeitSNbis);
    // The range boxes name their group in the accessibility tree.
    StartUhrzeitSNvon->setAccessibleName(QStringLiteral("1.Startzeit bei Startnr. von"));
    StartUhrzeitSNbis->setAccessibleName(QStringLiteral("1.Startzeit bis"));
    ZweiteStartUhrzeitSNvon->setAccessibleName(QStringLiteral("2.Startzeit bei Startnr. von"));
    ZweiteStartUhrzeitSNbis->setAccessibleName(QStringLiteral("2.Startzeit bis"));
    // Besides the second group's time fields and buttons, this loop also disables the range boxes
    // of both start groups, the first group's included.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ZweiteStartUhrzeitH, ZweiteStartUhrzeitMin, ZweiteStartUhrzeitSec, ZweiteZeitÜbernehmen,
             ZweiteZeitVonUhrzeit, StartUhrzeitSNvon, StartUhrzeitSNbis, ZweiteStartUhrzeitSNvon,
             ZweiteStartUhrzeitSNbis})
        w->setEnabled(false);

    // Time resolution and the capture options. The two resolution buttons sit in a box of
    // their own, so that they exclude only each other.
    auto* resolution = new QWidget(f);
    resolution->setObjectName(QStringLiteral("ZeitmessungAufloesung"));
    auto* rl = new QHBoxLayout(resolution);
    rl->setContentsMargins(0, 0, 0, 0);
    // Both buttons are children of resolution, not of f.
    ZeitmessungZehntel = radio(resolution, QStringLiteral("ZeitmessungZehntel"), QStringLiteral("in 1/10 Sekunden"));
    ZeitmessungSekunde = radio(resolution, QStringLiteral("ZeitmessungSekunde"), QStringLiteral("in Sekunden"));
    // Tenths of a second are selected at start.
    ZeitmessungZehntel->setChecked(true);
    rl->addWidget(ZeitmessungZehntel);
    rl->addWidget(ZeitmessungSekunde);
    rl->addStretch(1);
    g->addWidget(resolution, row++, 0, 1, 7);
    // The tie option starts checked; the database option below starts unchecked and is disabled.
    CheckZeitPlus1Einheit = check(f, QStringLiteral("CheckZeitPlus1Einheit"),
                                  QStringLiteral("bei Zeitgleichheit nachfolgender Einlauf +1/10 oder +1 Sekunde"),
                                  true);
    g->addWidget(CheckZeitPlus1Einheit, row++, 0, 1, 7);
    CheckZeitDatenbank = check(f, QStringLiteral("CheckZeitDatenbank"),
                               QStringLiteral("Zeiten den Läufern in der Datenbank zuordnen?"), false);
    CheckZeitDatenbank->setEnabled(false);
    g->addWidget(CheckZeitDatenbank, row++, 0, 1, 7);
    chkZeitnahmeSofortdruckInUrkunde = check(
        f, QStringLiteral("chkZeitnahmeSofortdruckInUrkunde"), QStringLiteral("Zeitnahme in Urkunde drucken"), false,
        QStringLiteral("Ausdruck der Startnummer und Zeit sofort in Urkunde. Ausdruck bei zwei definierten "
                       "Druckern wechselseitig."));
    g->addWidget(chkZeitnahmeSofortdruckInUrkunde, row++, 0, 1, 7);

    // The bib entry and what the last arrival gave.
    ZeiteingabeEingabeStartnummer = lineEdit(f, QStringLiteral("ZeiteingabeEingabeStartnummer"));
    {
        // The bib entry gets a bold font 1.6 times as large, like the clocks, and is disabled
        // until enabled elsewhere.
        QFont big = ZeiteingabeEingabeStartnummer->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        big.setBold(true);
        ZeiteingabeEingabeStartnummer->setFont(big);
    }
    ZeiteingabeEingabeStartnummer->setEnabled(false);
    g->addWidget(labelFor(f, QStringLiteral("Eingabe Startnummer mit Zeitnahme"), ZeiteingabeEingabeStartnummer),
                 row, 0, 1, 3);
    g->addWidget(ZeiteingabeEingabeStartnummer, row++, 3, 1, 4);
    // Arrival time shown with one digit for tenths, 00:00:00.0, at 1.3 times the font size.
    ZeiteingabeZeit = timeLabel(f, QStringLiteral("ZeiteingabeZeit"), QStringLiteral("00:00:00.0"), 1.3);
    g->addWidget(label(f, QStringLiteral("Zeit")), row, 0);
    g->addWidget(ZeiteingabeZeit, row++, 1, 1, 3);
    // Read-only display fields; f is captured by value as a plain pointer.
    const auto display = [f](const char* name) {
        QLineEdit* e = lineEdit(f, QString::fromUtf8(name));
        e->setReadOnly(true);
        return e;
    };
    ZeiteingabeEinlauf = display("ZeiteingabeEinlauf");
    ZeiteingabeStartnummer = display("ZeiteingabeStartnummer");
    ZeiteingabeEinlaufDoppelt = display("ZeiteingabeEinlaufDoppelt");
    ZeiteingabeEinlaufDoppeltneu = display("ZeiteingabeEinlaufDoppeltneu");
    txtLäuferdaten = display("txtLäuferdaten");
    txtLäuferdaten->setAccessibleName(QStringLiteral("Läuferdaten"));
    // Two caption-field pairs per row: caption in column 0 with its field in 1 and 2, caption in 3
    // with its field in 4 to 6.
    g->addWidget(labelFor(f, QStringLiteral("Einlauf"), ZeiteingabeEinlauf), row, 0);
    g->addWidget(ZeiteingabeEinlauf, row, 1, 1, 2);
    g->addWidget(labelFor(f, QStringLiteral("mit Startnummer"), ZeiteingabeStartnummer), row, 3);
    g->addWidget(ZeiteingabeStartnummer, row++, 4, 1, 3);
    g->addWidget(labelFor(f, QStringLiteral("doppelt"), ZeiteingabeEinlaufDoppelt), row, 0);
    g->addWidget(ZeiteingabeEinlaufDoppelt, row, 1, 1, 2);
    g->addWidget(labelFor(f, QStringLiteral("vorläufige Nr."), ZeiteingabeEinlaufDoppeltneu), row, 3);
    g->addWidget(ZeiteingabeEinlaufDoppeltneu, row++, 4, 1, 3);
    // The runner data spans all seven columns on a row of its own.
    g->addWidget(txtLäuferdaten, row++, 0, 1, 7);

    // Capture commands: only "starten" is ready before a capture runs.
    ZeiteingabeUhrzeitStart = button(f, QStringLiteral("ZeiteingabeUhrzeitStart"), QStringLiteral("Zeitmessung starten"));
    ZeiteingabeEnde = button(f, QStringLiteral("ZeiteingabeEnde"), QStringLiteral("Zeitmessung beenden"));
    ZeiteingabeSpeichernA = button(f, QStringLiteral("ZeiteingabeSpeichernA"), QStringLiteral("Zeitmessung speichern"));
    ZeitmessungForsetzen = button(
        f, QStringLiteral("ZeitmessungForsetzen"), QStringLiteral("Zeitmessung einlesen"),
        QStringLiteral("bei Auswahl wird zB. alte abgebrochende Zeitmessung eingelesen und Zeitmessung wieder neu "
                       "mit alten Daten gestartet"));
    // Of the four commands, end and save are disabled here, while start and read-in are left
    // enabled.
    ZeiteingabeEnde->setEnabled(false);
    ZeiteingabeSpeichernA->setEnabled(false);
    g->addWidget(ZeiteingabeUhrzeitStart, row, 0, 1, 3);
    g->addWidget(ZeiteingabeEnde, row++, 3, 1, 4);
    g->addWidget(ZeiteingabeSpeichernA, row, 0, 1, 3);
    g->addWidget(ZeitmessungForsetzen, row++, 3, 1, 4);

    // Backup of the capture file.
    labelZeitSpeichernNach = label(f, QStringLiteral("Sicherung nach ..."), QStringLiteral("labelZeitSpeichernNach"));
    labelZeitSpeichernNach->setWordWrap(true);
    labelZeitSpeichernNach->setAccessibleName(QStringLiteral("labelZeitSpeichernNach"));
    g->addWidget(labelZeitSpeichernNach, row++, 0, 1, 7);
    ZeiteingabeLaufwerk = lineEdit(f, QStringLiteral("ZeiteingabeLaufwerk"));
    g->addWidget(labelFor(f, QStringLiteral("Sicherungslaufwerk:"), ZeiteingabeLaufwerk), row, 0, 1, 2);
    g->addWidget(ZeiteingabeLaufwerk, row++, 2, 1, 5);
    // Its list is built anew each time it opens (a stick plugged in later appears there).
    Drive1 = new DropDownCombo(f);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    g->addWidget(labelFor(f, QStringLiteral("Sicherungslaufwerk ändern in:"), Drive1), row, 0, 1, 2);
    g->addWidget(Drive1, row++, 2, 1, 5);
    // Empty, hidden notice in white on dark red; it is created under f, but adding it to
    // pageLayout below reparents it to page, outside the capture grid.
    lblZeitnahmeMeldung = label(f, QString(), QStringLiteral("lblZeitnahmeMeldung"));
    lblZeitnahmeMeldung->setWordWrap(true);
    lblZeitnahmeMeldung->setAccessibleName(QStringLiteral("Meldung Zeitnahme"));
    lblZeitnahmeMeldung->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c00000; padding: 4px; }"));
    lblZeitnahmeMeldung->hide();
    // Across the whole tab below the frames, so that a notice with long paths is never cut off
    // by the height of the capture column: the grid above gives way.
    pageLayout->addWidget(lblZeitnahmeMeldung);
    // Row 19, one below the last used row 18, takes all extra height so the controls stay packed
    // at the top; column 6, the last, takes the extra width.
    g->setRowStretch(row, 1);
    g->setColumnStretch(6, 1);
}
