/*
 * Connects the timing tab's widgets, timer and grid to the free handler functions that take the
 * form. Each Qt connection uses the form as its context object, so Qt drops the connection when
 * the form is destroyed. Each lambda captures only a pointer to the form, throws away the signal's
 * arguments (the grid's mouse-up row and search column are the exceptions) and calls the handler
 * with the form.
 */
#include "timing/Zeitnahme.h"

#include "frame/FormZarvento.h"
#include "frame/Tabwechsel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void ZeitnahmeVerbinden(FormZarvento& f) {
    setZeitmessungVorbereiten(&ZeitmessungVorbereiten);
    FormZarvento* w = &f;
    // Drops the clicked signal's checked flag, so any handler of the form `void(FormZarvento&)`
    // fits.
    const auto klick = [w](QPushButton* knopf, void (*handler)(FormZarvento&)) {
        QObject::connect(knopf, &QPushButton::clicked, w, [w, handler] { handler(*w); });
    };
    // The new text is discarded; the handler gets only the form, on every change, including
    // changes made by code.
    const auto änderung = [w](QLineEdit* feld, void (*handler)(FormZarvento&)) {
        QObject::connect(feld, &QLineEdit::textChanged, w, [w, handler](const QString&) { handler(*w); });
    };

    QObject::connect(f.Timer1, &QTimer::timeout, w, [w] { Timer1_Timer(*w); });
    klick(f.ZeiteingabeUhrzeitStart, ZeiteingabeUhrzeitStart_Click);
    klick(f.ZeiteingabeEnde, ZeiteingabeEnde_Click);
    klick(f.ZeiteingabeSpeichernA, ZeiteingabeSpeichernA_Click);
    klick(f.ZeitmessungForsetzen, ZeitmessungForsetzen_Click);
    änderung(f.ZeiteingabeLaufwerk, ZeiteingabeLaufwerk_Change);
    // activated is emitted only on a user's choice, so the drive handlers do not run for changes
    // the code makes to the lists.
    QObject::connect(f.Drive1, &QComboBox::activated, w, [w](int) { Drive1_Change(*w); });
    QObject::connect(f.Drive2, &QComboBox::activated, w, [w](int) { Drive2_Change(*w); });
    LaufwerkslisteFüllen(f);

    // Return and each text change go to separate handlers; the text handler also runs for each
    // keystroke before Return.
    QObject::connect(f.ZeiteingabeEingabeStartnummer, &QLineEdit::returnPressed, w,
                     [w] { ZeiteingabeEingabeStartnummer_Enter(*w); });
    änderung(f.ZeiteingabeEingabeStartnummer, ZeiteingabeEingabeStartnummer_Change);

    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    // Plain callback members: each assignment replaces whatever callback the grid held before. Of
    // the arguments, only the row (mouse-up) and the column (search) are passed on.
    grid.AfterEdit = [w](int, int, const QString&) { GridZeiteingabeDatenbank_AfterEdit(*w); };
    grid.MouseUp = [w](int zeile, int, int) { GridZeiteingabeDatenbank_MouseUp(*w, zeile); };
    grid.SearchChange = [w](int spalte) { GridZeiteingabeDatenbank_SearchChange(*w, spalte); };
    klick(f.GridZeiteingabeDatenbank1Startzeit, GridZeiteingabeDatenbank1Startzeit_Click);
    klick(f.GridZeiteingabeDatenbank2Startzeit, GridZeiteingabeDatenbank2Startzeit_Click);
    klick(f.GridZeiteingabeDatenbankZeileEinfügen, GridZeiteingabeDatenbankZeileEinfügen_Click);
    klick(f.GridZeiteingabeDatenbankZeileLöschen, GridZeiteingabeDatenbankZeileLöschen_Click);

    klick(f.ErsteZeitÜbernehmen, ErsteZeitÜbernehmen_Click);
    // toggled also fires when code calls setChecked, unlike clicked, so the handler runs on every
    // change of the tick.
    QObject::connect(f.chkZweiteStartUhrzeit, &QCheckBox::toggled, w, [w](bool) { chkZweiteStartUhrzeit_Click(*w); });
    // All three start-time fields share one handler, which runs on a change in any of them.
    änderung(f.ZweiteStartUhrzeitH, ZweiteStartUhrzeit_Change);
    änderung(f.ZweiteStartUhrzeitMin, ZweiteStartUhrzeit_Change);
    änderung(f.ZweiteStartUhrzeitSec, ZweiteStartUhrzeit_Change);
    klick(f.ZweiteZeitÜbernehmen, ZweiteZeitÜbernehmen_Click);
    klick(f.ZweiteZeitVonUhrzeit, ZweiteZeitVonUhrzeit_Click);
}
