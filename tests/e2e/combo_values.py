"""Combo boxes tell a screen reader which entry they show.

Over AT-SPI a combo box is named by its caption; the entry it shows must be readable as its own
text, and the entry must be the selected child of its list. Checked on one of the program's own
lists (the certificate printer, chosen just before) and on the file dialog's file-type box.
Called once from the race day (check(day)), between two of its steps; it leaves the window as
it found it.
"""

import pyatspi

from atspi_driver import GUARD, StepFailed, children, dump, name_of, role_name, wait_until, walk

PRINTER_BOX = "Drucker für Urkunde (eventuell nur schwarz)"


def shown_entry(combo):
    """The text of the combo box itself (not of its edit part)."""
    try:
        text = combo.queryText()
        return text.getText(0, text.characterCount)
    except Exception as error:
        raise StepFailed(f"\"{name_of(combo)}\" bietet keinen Text an: {error}")


def selected_entries(combo):
    found = []
    for part in children(combo):
        if role_name(part) != "list":
            continue
        for item in children(part):
            try:
                if item.getState().contains(pyatspi.STATE_SELECTED):
                    found.append(name_of(item))
            except Exception:
                pass
    return found


def expect_entry(combo, entry=None):
    """Waits until the box reads as entry (any entry when None) and its list selects it alone."""
    def reads():
        shown = shown_entry(combo)
        return shown and (entry is None or shown == entry) and selected_entries(combo) == [shown]
    try:
        wait_until(reads, GUARD, f"\"{name_of(combo)}\" sagt, welcher Eintrag gewählt ist")
    except StepFailed:
        raise StepFailed(f"\"{name_of(combo)}\": Text {shown_entry(combo)!r}, gewählt {selected_entries(combo)}, "
                         f"erwartet {entry!r}\n" + dump(combo, 40))
    return shown_entry(combo)


def check(day):
    day.step("Auswahllisten sagen über AT-SPI, welcher Eintrag gewählt ist")
    d = day.d
    expect_entry(d.control(PRINTER_BOX, "combo box"), "ZarventoPDF2")

    d.select_tab("Zarvento")
    day.press_nowait("Daten laden")
    dialog = d.window("dialog", lambda w: name_of(w) == "Datenbank öffnen", GUARD,
                      "Dateidialog \"Datenbank öffnen\" erscheint")
    # Qt's German dialog labels the file-type box "Dateien des Typs:".
    boxes = [n for n in walk(dialog) if role_name(n) == "combo box" and "Typ" in name_of(n)]
    if not boxes:
        raise StepFailed("Dateidialog ohne benannte Auswahl des Dateityps\n" + dump(dialog))
    shown = expect_entry(boxes[0])
    if not shown.startswith("CSV-Läuferdatei"):
        raise StepFailed(f"\"Dateityp\" zeigt {shown!r}, erwartet die erste Art \"CSV-Läuferdatei\"")
    cancel = [n for n in walk(dialog) if role_name(n) == "push button" and name_of(n) in ("Abbrechen", "&Abbrechen")]
    if not cancel:
        raise StepFailed("Dateidialog ohne Knopf \"Abbrechen\"\n" + dump(dialog))
    d.press_nowait(cancel[0])
    d.wait_gone(dialog, what="Dateidialog schließt sich")
    day.no_alert()
