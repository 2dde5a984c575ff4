"""The time-file editor on race day, as the results office uses it after the capture.

"Zeitmessung bearbeiten" on the main window's tool bar, "Öffnen" on the editor's own tool bar
and the capture file typed into the file dialog; in the editor's grid one arrival's bib is
corrected (its row must be ticked "i.O." first: an unticked row takes no edit); "Zeiten
überschreiben", then "OK" (named by the label beside it) hands every arrival to the time import;
at last "Ende", which must stand visibly on the tool bar, writes a dated copy and asks before
the window closes. Called once from the race day (correct_bib(day, arrival, wrong, right)) after
the capture has been imported; it sets day.times and day.finishers to what the runner grid holds
after the correction, which the later steps (places, printed list, restart) check against.
"""

import glob
import os
import shutil

import pyatspi

from atspi_driver import (GUARD, StepFailed, ask, dump, is_checked, is_selected, is_showing, name_of, role_name, text_of,
                          wait_until)

EDITOR = "Zeitmessung bearbeiten"
HAND_OVER = "der Veranstaltung die \"geprüften Daten\" zuordnen"
END_QUESTION = "Soll die Zeitbearbeitung wirklich beendet werden?"
# The columns of the editor's grid after the mark "i.O.": the five fields of a capture line.
FIELDS = ["Einlauf", "Startnummer", "Zeit", "Fehler", "Startzeit"]


def capture_lines(path):
    """The arrival lines of a capture file (after its header), each as its five fields."""
    with open(path, encoding="cp1252") as capture:
        return [line.split(";") for line in capture.read().splitlines()[1:] if line]


def editor_window(d):
    """The editor's window (not one of the message boxes that bear the same title)."""
    def look():
        for w in d.top_levels():
            if name_of(w) == EDITOR and role_name(w) not in ("alert", "dialog") and is_showing(w):
                return w
        return None
    return wait_until(look, GUARD, f"das Fenster \"{EDITOR}\" erscheint")


def editor_table(d, window):
    """The editor's grid: the table whose first column is the mark "i.O."."""
    def arrivals(table):
        t = table.queryTable()
        return t.nColumns == 1 + len(FIELDS) and [t.getColumnDescription(c) for c in range(t.nColumns)] == ["i.O."] + FIELDS
    return wait_until(lambda: d.find_in(window, role="table", predicate=arrivals), GUARD,
                      "die Tabelle des Editors (i.O., Einlauf, Startnummer, Zeit, Fehler, Startzeit) erscheint")


def cell(table, row, column):
    """The cell of a row (from 0) and a column caption; read anew each time, since the grid's
    cells are rebuilt when its rows change."""
    def read():
        t = table.queryTable()
        captions = [t.getColumnDescription(c) for c in range(t.nColumns)]
        return t.getAccessibleAt(row, captions.index(column))
    return ask(read, f"Zelle {column} in Zeile {row + 1} des Editors")


def cell_text(table, row, column):
    found = cell(table, row, column)
    return (text_of(found) or name_of(found)) if found is not None else ""


def click_cell(d, table, row, column, from_left=None):
    """A mouse click into a cell that the table shows (at its middle, or from_left pixels right
    of its left edge)."""
    def shown():
        found = cell(table, row, column)
        return found if inside(extents(found), extents(table)) else None
    d.click_middle(wait_until(shown, GUARD, f"Zelle {column} in Zeile {row + 1} des Editors ist zu sehen"),
                   from_left=from_left)


def editor_rows(table):
    """Every row of the editor's grid: whether it is ticked "i.O.", and its five fields."""
    def read():
        t = table.queryTable()
        captions = [t.getColumnDescription(c) for c in range(t.nColumns)]
        rows = []
        for r in range(t.nRows):
            mark = t.getAccessibleAt(r, captions.index("i.O."))
            fields = []
            for field in FIELDS:
                found = t.getAccessibleAt(r, captions.index(field))
                fields.append((text_of(found) or name_of(found)) if found is not None else "")
            rows.append((is_checked(mark), fields))
        return rows
    return ask(read, "die Tabelle des Editors")


def extents(acc):
    return ask(lambda: tuple(acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)), f"Fläche von \"{name_of(acc)}\"")


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def end_button(d, window):
    """ "Ende" of the editor, once it shows on its tool bar, within the bar and the window: a
    button the bar has no room for goes into the bar's overflow menu, out of the user's sight."""
    seen = {}

    def shown():
        bar = d.find_in(window, "Coolbar2", "tool bar", showing=False)
        button = d.find_in(bar, "Ende", "push button", showing=False) if bar is not None else None
        if button is None:
            seen.clear()
            return None
        seen.update(bar=extents(bar), button=extents(button), window=extents(window), showing=is_showing(button))
        if seen["showing"] and inside(seen["button"], seen["bar"]) and inside(seen["bar"], seen["window"]):
            return button
        return None
    try:
        return wait_until(shown, GUARD, "\"Ende\" steht sichtbar in der Werkzeugleiste des Editors")
    except StepFailed as error:
        raise StepFailed(f"{error}; zuletzt gesehen (x, y, Breite, Höhe): {seen or 'kein Knopf Ende'}\n"
                         + dump(window, 60))


def correct_bib(day, arrival, wrong_bib, right_bib):
    """Drives the editor as described above: arrival (numbered from 1) was captured under
    wrong_bib and belongs to right_bib. Checks what the runner grid holds afterwards."""
    d = day.d

    day.step(f"\"{EDITOR}\": die Zeitnahme-Datei über \"Öffnen\" und den Dateidialog laden")
    before_editor = day.runners_by_bib()
    d.raise_window(d.main_window().name)
    day.press(EDITOR)
    window = editor_window(d)
    # No dated copy lies beside the capture yet: the copies counted below are the editor's.
    copies_pattern = glob.escape(day.backup_capture) + "_*.erg"
    if glob.glob(copies_pattern):
        raise StepFailed(f"schon vor dem Editor liegen Kopien neben der Zeitnahme-Datei: {glob.glob(copies_pattern)}")
    d.press_nowait(d.control("Öffnen", "push button", root=window))
    dialog = d.window("dialog", lambda w: name_of(w) == "Zeitdatei öffnen", GUARD,
                      "Dateidialog \"Zeitdatei öffnen\" erscheint (nach \"Öffnen\" im Editor)")
    day.file_dialog_choose(dialog, day.backup_capture)
    table = editor_table(d, window)
    lines = capture_lines(day.backup_capture)
    wait_until(lambda: table.queryTable().nRows == len(lines), GUARD,
               f"die {len(lines)} Einläufe der Zeitnahme-Datei stehen im Editor")
    day.no_alert()
    rows = editor_rows(table)
    if rows != [(False, fields) for fields in lines]:
        raise StepFailed(f"der Editor zeigt die Zeitnahme-Datei anders (Editor, Datei): {list(zip(rows, lines))}")
    row = arrival - 1
    if lines[row][1] != wrong_bib:
        raise StepFailed(f"Einlauf {arrival} hat in der Datei die Startnummer {lines[row][1]!r}, erwartet {wrong_bib!r}")

    day.step(f"Einlauf {arrival}: Startnummer {wrong_bib} ist erst nach \"i.O.\" änderbar, wird {right_bib}")
    d.raise_window(EDITOR)
    # Unticked, the row takes no edit: F2 opens no editor, and what is typed changes nothing.
    click_cell(d, table, row, "Startnummer")
    wait_until(lambda: is_selected(cell(table, row, "Startnummer")), GUARD, f"Einlauf {arrival} ist gewählt")
    d.keys("F2")
    d.type_text(right_bib)
    d.keys("Return")
    # The box of the mark sits at the left of its cell, as in any item view. The program
    # handles clicks and keys in the order they came: once the tick shows, the keys above
    # have been handled.
    click_cell(d, table, row, "i.O.", from_left=10)
    wait_until(lambda: is_checked(cell(table, row, "i.O.")), GUARD, f"Einlauf {arrival} ist \"i.O.\" markiert")
    if cell_text(table, row, "Startnummer") != wrong_bib:
        raise StepFailed(f"eine nicht markierte Zeile nahm eine Eingabe an: Einlauf {arrival} zeigt "
                         f"{cell_text(table, row, 'Startnummer')!r}, erwartet unverändert {wrong_bib!r}")
    # Ticked, the row takes the correction: F2 opens the cell's editor, which takes the keys.
    click_cell(d, table, row, "Startnummer")
    wait_until(lambda: is_selected(cell(table, row, "Startnummer")), GUARD, f"Einlauf {arrival} ist gewählt")
    d.keys("F2")
    d.keys("ctrl+a")
    d.type_text(right_bib)
    d.keys("Return")
    wait_until(lambda: cell_text(table, row, "Startnummer") == right_bib, GUARD,
               f"Einlauf {arrival} zeigt die Startnummer {right_bib}")
    corrected = [fields[:] for fields in lines]
    corrected[row][1] = right_bib
    rows = editor_rows(table)
    expected = [(n == row, fields) for n, fields in enumerate(corrected)]
    if rows != expected:
        raise StepFailed(f"der Editor zeigt nach der Korrektur (Editor, erwartet): "
                         f"{[(r, e) for r, e in zip(rows, expected) if r != e]}")
    day.no_alert()

    day.step(f"\"Zeiten überschreiben\", \"OK\" ({HAND_OVER}): die Zeit von Einlauf {arrival} hat {right_bib}")
    # Overwriting: every time comes from the corrected arrivals, so the bib typed by mistake
    # loses the time it had from the first import.
    day.choose_radio("Zeiten überschreiben", root=window)
    d.press_nowait(d.control(HAND_OVER, "push button", root=window))
    day.answer("Sollen die Laufzeiten wirklich eingelesen und zugeordnet werden?", "Ja")
    day.problem_report(("SNr: 777", "SNr: 9001", "fehlt in der Anmeldung",
                        "1 Startnummern wurden keine Zeiten zugeordnet"))
    times = dict(day.arrival_times)
    times[right_bib] = times.pop(wrong_bib)
    now = day.runners_by_bib()
    if set(now) != set(before_editor):
        raise StepFailed(f"nach der Übergabe aus dem Editor: Läufer {sorted(now)}, vorher {sorted(before_editor)}")
    wrong = {b: (now[b]["Zeit"], times.get(b, "ohne")) for b in now if now[b]["Zeit"] != times.get(b, "ohne")}
    if wrong:
        raise StepFailed(f"nach der Übergabe aus dem Editor: Zeiten in der Tabelle (Tabelle, erwartet): {wrong}")
    # The copy handed to the import is gone once read.
    if glob.glob(copies_pattern):
        raise StepFailed(f"die an den Import übergebene Kopie blieb liegen: {glob.glob(copies_pattern)}")
    day.times = times
    day.finishers = sorted((b for b in now if b in times), key=int)

    day.step("\"Ende\" des Editors steht sichtbar in der Werkzeugleiste und fragt vor dem Schließen")
    d.raise_window(EDITOR)
    # The editor keeps its rows and marks after the hand-over.
    rows = editor_rows(table)
    if rows != expected:
        raise StepFailed(f"der Editor zeigt nach der Übergabe (Editor, erwartet): "
                         f"{[(r, e) for r, e in zip(rows, expected) if r != e]}")
    # Clicked where the user sees it. "Nein" keeps the window open: its second "Ende" asks again.
    d.click_middle(end_button(d, window))
    day.answer(END_QUESTION, "Nein")
    d.raise_window(EDITOR)
    d.click_middle(end_button(d, window))
    day.answer(END_QUESTION, "Ja")
    d.wait_gone(window, what=f"das Fenster \"{EDITOR}\" schließt sich")
    day.no_alert()
    # Each "Ende" wrote a dated copy beside the opened file before it asked, and "Ja" one more:
    # three copies, each with every arrival as corrected.
    copies = sorted(glob.glob(copies_pattern))
    if len(copies) != 3:
        raise StepFailed(f"erwartet drei datierte Kopien neben {day.backup_capture}, gefunden: {copies}")
    for copy in copies:
        if capture_lines(copy) != corrected:
            raise StepFailed(f"die Kopie {copy} hält nicht die korrigierten Einläufe: {capture_lines(copy)}")
    for copy in copies:
        shutil.copy(copy, os.environ["E2E_OUT"])
