#!/usr/bin/python3
"""One race day in the real Zarvento window, driven through the accessibility tree.

Runs inside the private display and session bus that run_e2e.py sets up. Every control is found
by the caption a user sees. Each step prints its name; a failing step prints what the window
showed and leaves a screenshot and the tree in E2E_OUT. Everything is printed to standard
output: standard error carries the session bus's own chatter into E2E_OUT/bus.log.
"""

import glob
import os
import shutil
import signal
import subprocess
import sys
import time
import traceback
import unicodedata

import combo_values
import time_file_editor

from atspi_driver import (GUARD, Driver, StepFailed, ask, dump, is_checked, is_showing, name_of, role_name,
                          text_of, wait_until, walk)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
BUILD = os.environ["E2E_BUILD"]
OUT = os.environ["E2E_OUT"]
SCRATCH = os.environ["E2E_SCRATCH"]
DISPLAY = os.environ["DISPLAY"]

PROGRAM_FOLDER = os.path.join(SCRATCH, "programm")
DATA_FOLDER = os.path.join(SCRATCH, "daten")
SAVED_DATABASE = os.path.join(DATA_FOLDER, "Parklauf-Ergebnis.csv")

RACE_NAME = "35.Morlinger Parklauf"
RACE_DATE = "13.09.2026"
CLUB = "TSV Morlingen"

# The runner registered from the e-mail (fixtures/anmeldung.txt).
REGISTERED = "Lehmann, Jürgen"

# Bibs typed at the finish, in arrival order: 777 belongs to nobody, 203 is typed twice, and 208
# is not typed at all (see CORRECTION). 209 is the bib the registered runner gets.
ARRIVALS = ["201", "3", "200", "1", "209", "777", "2", "202", "203", "7", "203",
            "4", "204", "5", "206", "6", "205", "207", "8", "9"]
FINISHERS = sorted(set(ARRIVALS) - {"777"}, key=int)
DID_NOT_FINISH = "208"
# The second "203" is recorded under the first provisional bib.
PROVISIONAL = {10: "9001"}
# After the first import the results office finds in the time-file editor that arrival 4, typed
# as 1, was 208: Lukas Brandt (1) did not finish after all. The editor hands the corrected
# arrivals over with "Zeiten überschreiben", so from then on 208 has that time and 1 none.
CORRECTION = (4, "1", "208")
# The year the age classes are reckoned from: the race's year.
REFERENCE_YEAR = int(RACE_DATE[-4:])
# Slack of a recorded time against the wall clock around its key press: rounding to tenths and
# the tenth added to an equal time.
TIME_SLACK = 0.25
# Certificates printed at once: the first man on 10 km, the registered runner, a 5 km runner.
CERTIFICATES = ["200", "209", "3"]
PDF_OUT = os.environ.get("ZARVENTO_PDF_OUT", "")


class RaceDay:
    def __init__(self):
        self.d = Driver("Zarvento", DISPLAY)
        self.process = None
        self.log = None
        self.step_name = ""
        self.started = time.monotonic()

    # ---- the program ---------------------------------------------------------------------

    def environment(self):
        env = dict(os.environ)
        env.update({
            "HOME": os.path.join(SCRATCH, "home"),
            "XDG_CONFIG_HOME": os.path.join(SCRATCH, "config"),
            "XDG_CACHE_HOME": os.path.join(SCRATCH, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(SCRATCH, "runtime"),
            "XDG_DATA_HOME": os.path.join(SCRATCH, "data"),
            "ZARVENTO_HOME": PROGRAM_FOLDER,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            # Each message is marked with its kind, so that the log check sees Qt's warnings.
            "QT_MESSAGE_PATTERN": "%{type}: %{message}",
        })
        return env

    def start_program(self, run):
        self.log = open(os.path.join(OUT, f"zarvento-{run}.log"), "w")
        self.process = subprocess.Popen([os.path.join(BUILD, "Zarvento")], env=self.environment(),
                                        stdout=self.log, stderr=subprocess.STDOUT, cwd=SCRATCH)
        self.d.forget_app()
        self.d.app(timeout=GUARD)
        self.d.listen_for_menus()
        self.d.control("Daten laden", "push button", timeout=GUARD)

    def program_ended(self, timeout):
        """Waits for the program to end by itself: with status 0 and a clean log."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"Zarvento endet nicht binnen {timeout} s")
        self.log.close()
        if status != 0:
            raise StepFailed(f"Zarvento endete mit Status {status} (erwartet 0); Protokoll {self.log.name}")
        with open(self.log.name, encoding="utf-8", errors="replace") as log:
            reports = log_problems(log.read())
        if reports:
            raise StepFailed(f"das Protokoll {self.log.name} enthält Warnungen oder Befunde:\n" + "\n".join(reports[:20]))

    def stop_program(self):
        if self.process is not None and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()

    # ---- small helpers -------------------------------------------------------------------

    def step(self, name):
        self.step_name = name
        print(f"e2e: [{time.monotonic() - self.started:5.1f} s] {name}", flush=True)

    def no_alert(self):
        """A step that should raise no message box raised none."""
        alerts = self.d.open_alerts()
        if alerts:
            raise StepFailed("unerwartete Meldung: " + " | ".join(self.d.alert_texts(alerts[0])))

    def answer(self, contains, button, timeout=GUARD):
        """Waits for the message box with that text and presses the given button."""
        alert = self.d.alert(contains, timeout)
        self.d.press_nowait(self.d.control(button, "push button", root=alert))
        self.d.wait_gone(alert, what=f"Meldung \"{contains}\" schließt sich")

    def text_box(self, caption, text):
        self.d.set_text(self.d.control(caption, "text"), text)

    def press(self, caption, root=None):
        self.d.press(self.d.control(caption, "push button", root=root))

    def press_nowait(self, caption, root=None):
        self.d.press_nowait(self.d.control(caption, "push button", root=root))

    def tick(self, caption, checked=True):
        box = self.d.control(caption, "check box")
        if is_checked(box) != checked:
            self.d.press(box)
        wait_until(lambda: is_checked(box) == checked, GUARD, f"\"{caption}\" ist {'an' if checked else 'aus'}")

    def choose_radio(self, caption, root=None):
        radio = self.d.control(caption, "radio button", root=root)
        self.d.press(radio)
        wait_until(lambda: is_checked(radio), GUARD, f"\"{caption}\" ist gewählt")

    def status_texts(self):
        """The texts of the status bar's five panels, left to right."""
        def read():
            bar = self.d.find_in(self.d.main_window(), role="status bar")
            return [n.description for n in walk(bar) if role_name(n) == "label"]
        return ask(read, "die Statusleiste")

    def panel(self, caption):
        return self.d.control(caption, "panel")

    def grid(self):
        """The runner table: the one under the caption "Zarvento <race> - Bezugsjahr AK <year>"."""
        def runner_table(table):
            return table.description.startswith("Zarvento ")
        return wait_until(lambda: self.d.find_in(self.d.main_window(), role="table", predicate=runner_table), GUARD,
                          "die Läufertabelle unter der Überschrift \"Zarvento …\" erscheint")

    def grid_rows(self):
        """The runner grid as a list of dicts, keyed by the column captions."""
        def read():
            table = self.grid().queryTable()
            captions = [table.getColumnDescription(c) for c in range(table.nColumns)]
            rows = []
            for r in range(table.nRows):
                row = {}
                for c in range(table.nColumns):
                    cell = table.getAccessibleAt(r, c)
                    row[captions[c]] = text_of(cell) or name_of(cell) if cell is not None else ""
                rows.append(row)
            return rows
        return ask(read, "die Läufertabelle")

    def runners_by_bib(self):
        return {r.get("Start-Nr", ""): r for r in self.grid_rows()}

    def comparable_rows(self):
        """Every column of every runner but the remark, which reading a database works out anew
        (the import's "?" for a runner without a time is not kept in the file)."""
        rows = self.runners_by_bib()
        for row in rows.values():
            row.pop("Fehlerbeschreibung", None)
        return rows

    # ---- the race day --------------------------------------------------------------------

    def prepare_folders(self):
        self.step("Programmordner ohne Einstellungen, Datenordner mit der Läuferdatenbank")
        if not PDF_OUT or not os.path.isdir(PDF_OUT):
            raise StepFailed("kein privater CUPS-Server mit PDF-Warteschlangen (tools/cups-test-env.sh setzt "
                             "ZARVENTO_PDF_OUT)")
        for sub in ("home", "config", "cache", "data", "daten"):
            os.makedirs(os.path.join(SCRATCH, sub), exist_ok=True)
        os.makedirs(os.path.join(SCRATCH, "runtime"), mode=0o700, exist_ok=True)
        # A fresh program folder holds only what the program ships with.
        shutil.copytree(os.path.join(SOURCE, "resources"), PROGRAM_FOLDER)
        if os.path.exists(os.path.join(PROGRAM_FOLDER, "Zarvento.ini")):
            raise StepFailed("der neue Programmordner enthält schon Einstellungen")
        shutil.copy(os.path.join(HERE, "fixtures", "Parklauf.csv"), DATA_FOLDER)

    def first_start(self):
        self.step("erster Start ohne Einstellungen")
        self.start_program("1")
        # Without settings the three main races have bib ranges but no course: the program
        # asks for each and then shows the settings.
        for k in (1, 2, 3):
            self.answer(f"Prüfe bitte Startnummer zu Veranstaltung Typ {k} !", "OK")
        wait_until(lambda: self.d.find_in(self.d.main_window(), "Lauf Name:", "text"), GUARD,
                   "die Voreinstellungen werden gezeigt")
        self.no_alert()

    def set_up_race(self):
        self.step("Lauf auf den Voreinstellungen anlegen")
        self.d.select_tab("Voreinstellungen und Info's")
        self.d.select_tab("Voreinstellungen")
        self.text_box("Lauf Name:", RACE_NAME)
        self.text_box("Lauf am:", RACE_DATE)
        self.text_box("Verein:", CLUB)
        self.text_box("Typ 1:", "5km")
        self.text_box("Typ 2:", "10km")
        # The third main race is not held: no course, no bibs.
        self.text_box("Typ 3:", "")
        for box in ("Typ 3 von", "Typ 3 bis", "Typ 3 frei ab"):
            self.text_box(box, "")
        # Templates, word processor and settings file in the program folder.
        self.d.select_tab("sonstiges")
        template = self.d.control("Druckvorlage Urkunde:", "text")
        self.press("setzt alle aktuelle Standards")
        wait_until(lambda: text_of(template) == os.path.join(PROGRAM_FOLDER, "druckvorlage", "VorlageUrkunde.rtf"),
                   GUARD, "die Standards setzen die Urkundenvorlage des Programmordners")
        self.no_alert()
        self.choose_printer("Drucker für Ergebnisliste (eventuell farbig)", "ZarventoPDF1")
        self.choose_printer("Drucker für Urkunde (eventuell nur schwarz)", "ZarventoPDF2")
        self.no_alert()

    def choose_printer(self, caption, printer):
        combo = self.d.control(caption, "combo box")
        if printer not in self.d.combo_items(combo):
            raise StepFailed(f"\"{caption}\" bietet {printer} nicht an: {self.d.combo_items(combo)}")
        self.d.raise_window(self.d.main_window().name)
        self.d.choose_in_combo(combo, printer)
        wait_until(lambda: any(role_name(c) == "text" and text_of(c) == printer for c in walk(combo)), GUARD,
                   f"\"{caption}\" zeigt {printer}")

    def load_database(self):
        self.step("Läuferdatenbank über \"Daten laden\" und den Dateidialog öffnen")
        self.d.select_tab("Zarvento")
        self.press_nowait("Daten laden")
        dialog = self.d.window("dialog", lambda w: name_of(w) == "Datenbank öffnen", GUARD,
                               "Dateidialog \"Datenbank öffnen\" erscheint")
        self.file_dialog_choose(dialog, os.path.join(DATA_FOLDER, "Parklauf.csv"))
        wait_until(lambda: self.grid().queryTable().nRows == 18, GUARD, "18 Läufer stehen in der Tabelle")
        self.no_alert()

    def register_from_mail(self):
        self.step("Läufer aus eingefügtem E-Mail-Text anmelden")
        # Registrations are entered in the quick-entry view; it gives new runners the next bib.
        self.tick("vereinfachte Dateneingabe")
        self.tick("Startnummer automatisch")
        self.press("Anmeldung")
        window = self.d.window("dialog", lambda w: name_of(w) == "Anmeldung", GUARD, "Fenster \"Anmeldung\" erscheint")
        mail = self.d.control("Anmeldung einfügen", "text", root=window)
        self.d.set_clipboard(os.path.join(HERE, "fixtures", "anmeldung.txt"))
        self.d.raise_window("Anmeldung")
        self.d.focus(mail)
        self.d.keys("ctrl+v")
        wait_until(lambda: text_of(self.d.control("Name", "text", root=window)) == "Lehmann", GUARD,
                   "das Anmeldefenster zeigt den Namen aus der E-Mail")
        for caption, expected in (("Vorname", "Jürgen"), ("Verein", CLUB), ("Strecke", "10/m"), ("Walker", "Falsch")):
            value = text_of(self.d.control(caption, "text", root=window))
            if value != expected:
                raise StepFailed(f"Anmeldung: \"{caption}\" zeigt {value!r}, erwartet {expected!r}")
        self.press(">>>", root=window)
        wait_until(lambda: text_of(self.d.control("Name (Datenbank)", "text", root=window)) == "Lehmann", GUARD,
                   "\">>>\" übernimmt die Daten der E-Mail")
        self.press_nowait("Daten in Datenbank übernehmen", root=window)
        wait_until(lambda: self.grid().queryTable().nRows == 19, GUARD, "der angemeldete Läufer steht in der Tabelle")
        self.no_alert()
        runner = [r for r in self.grid_rows() if REGISTERED in " ".join(r.values())]
        if not runner:
            raise StepFailed(f"{REGISTERED} fehlt in der Tabelle: {self.grid_rows()}")
        if runner[0]["Start-Nr"] != "209":
            raise StepFailed(f"{REGISTERED} bekam nicht die nächste freie Startnummer 209 auf 10 km: {runner[0]}")
        # The window shows itself again a moment after an entry, for the next registration;
        # a close request that comes before that is repeated.
        def closed():
            if window not in self.d.top_levels() or not is_showing(window):
                return True
            self.d.close_window("Anmeldung")
            return False
        wait_until(closed, GUARD, "Fenster \"Anmeldung\" schließt sich", interval=1.0)

    def capture_arrivals(self):
        self.step("Zeitnahme starten, 20 Startnummern mit Enter erfassen, beenden")
        self.d.select_tab("Zeitnahme")
        before_start = seconds_of_day()
        self.press("Zeitmessung starten")
        # The start is the wall clock's second at the click, which the button's press action
        # gives a moment later: the start boxes are read until they show a second between the
        # press and the wall clock of that reading.
        self.start_text = ""
        self.start_read_at = before_start

        def start_shown():
            text = ":".join(text_of(self.d.control(f"1.Startzeit {unit}", "text"))
                            for unit in ("Stunden", "Minuten", "Sekunden"))
            self.start_read_at = seconds_of_day()
            seconds = clock_seconds(text)
            self.start_text = text
            return seconds if seconds is not None and int(before_start) <= seconds <= int(self.start_read_at) else None
        try:
            start = wait_until(start_shown, GUARD, "die Startzeit erscheint")
        except StepFailed:
            raise StepFailed(f"Startzeit {self.start_text!r} liegt nicht zwischen der Uhrzeit vor dem Start und der "
                             f"beim Lesen ({before_start:.1f} s, {self.start_read_at:.1f} s nach Mitternacht)")
        start_text = self.start_text
        entry = self.d.control("Eingabe Startnummer mit Zeitnahme", "text", timeout=GUARD)
        arrivals = self.d.control("Einlauf", "text")
        table = self.capture_table()
        self.d.raise_window(self.d.main_window().name)
        self.d.focus(entry)
        self.arrival_times = {}
        for n, bib in enumerate(ARRIVALS, start=1):
            self.d.type_text(bib)
            pressed = seconds_of_day()
            self.d.keys("Return")
            wait_until(lambda: text_of(arrivals).strip() == str(n), GUARD,
                       f"Einlauf {n} (Startnummer {bib}) ist gezählt; Zähler zeigt {text_of(arrivals)!r}")
            shown = seconds_of_day()
            row = wait_until(lambda: self.capture_row(table, n), GUARD, f"Einlauf {n} steht in der Zeiterfassung")
            expected_bib = PROVISIONAL.get(n - 1, bib)
            if row.get("Startnummer") != expected_bib:
                raise StepFailed(f"Einlauf {n}: die Zeiterfassung zeigt Startnummer {row.get('Startnummer')!r}, "
                                 f"getippt {bib!r}, erwartet {expected_bib!r}: {row}")
            recorded = net_seconds(row.get("Zeit", ""))
            low, high = pressed - start - TIME_SLACK, shown - start + TIME_SLACK
            if recorded is None or not low <= recorded <= high:
                raise StepFailed(f"Einlauf {n} (Startnummer {bib}): Zeit {row.get('Zeit')!r} liegt nicht zwischen "
                                 f"{low:.1f} s und {high:.1f} s nach dem Start um {start_text} (Wanduhr um den Tastendruck)")
            self.arrival_times.setdefault(expected_bib, row["Zeit"])
        self.no_alert()
        self.press_nowait("Zeitmessung beenden")
        self.answer("Soll die Zeitnahme beendet werden?", "Ja")
        # The capture is copied to the backup folder (the home folder on a first start), as
        # onto the stick that goes to the results office.
        self.answer("sichern?", "Ja")
        # The program then offers the ended capture for read-back into a new capture; the race
        # is over, so it keeps the file under its ".bak" name.
        self.answer("wurde vorgefunden!", "Nein")
        self.d.control("Zeitmessung starten", "push button", timeout=GUARD)
        self.no_alert()
        self.backup_capture = os.path.join(SCRATCH, "home", "lauf.erg")
        for path in (self.backup_capture, os.path.join(PROGRAM_FOLDER, "temp", "lauf.erg.bak")):
            if not os.path.exists(path):
                raise StepFailed(f"die Zeitnahme-Datei {path} fehlt")

    def capture_table(self):
        """The time-entry grid: the shown table whose columns start with "Einlauf", "Startnummer"."""
        def captures(table):
            t = table.queryTable()
            return t.nColumns >= 3 and [t.getColumnDescription(c) for c in range(3)] == ["Einlauf", "Startnummer", "Zeit"]
        return wait_until(lambda: self.d.find_in(self.d.main_window(), role="table", predicate=captures), GUARD,
                          "die Zeiterfassung (Einlauf, Startnummer, Zeit) erscheint")

    def capture_row(self, table, n):
        """The time-entry grid's row of arrival n, keyed by the column captions, or None."""
        t = table.queryTable()
        captions = [t.getColumnDescription(c) for c in range(t.nColumns)]
        for r in range(t.nRows):
            cells = [t.getAccessibleAt(r, c) for c in range(t.nColumns)]
            values = [(text_of(cell) or name_of(cell)) if cell is not None else "" for cell in cells]
            if values and values[0].strip() == f"{n:04d}":
                return dict(zip(captions, values))
        return None

    def import_capture(self):
        self.step("Zeitnahme-Datei über \"laden und zuordnen\" einlesen")
        self.d.select_tab("Zarvento")
        self.d.raise_window(self.d.main_window().name)
        self.d.click_middle(self.d.control("Zeitdatei", "push button"))
        self.d.press_nowait(self.d.menu_item("laden und zuordnen"))
        dialog = self.d.window("dialog", lambda w: name_of(w) == "Zeitdatei öffnen", GUARD,
                               "Dateidialog \"Zeitdatei öffnen\" erscheint")
        self.file_dialog_choose(dialog, self.backup_capture)
        self.answer("Sollen die Laufzeiten wirklich eingelesen und zugeordnet werden?", "Ja")
        def timed():
            rows = self.runners_by_bib()
            return (all(":" in rows.get(b, {}).get("Zeit", "") for b in FINISHERS)
                    and rows.get("208", {}).get("Zeit") == "ohne")
        wait_until(timed, GUARD, "jeder Läufer im Ziel hat eine Zeit, Startnummer 208 (nicht im Ziel) \"ohne\"")
        shutil.copy(self.backup_capture, os.path.join(OUT, "lauf.erg"))
        self.problem_report(("SNr: 777", "fehlt in der Anmeldung", "1 Startnummern wurden keine Zeiten zugeordnet"))
        # Each runner has the time of the first arrival with the bib; the second arrival of a
        # bib was captured under a provisional number and gives nobody a time.
        first_time = {}
        with open(self.backup_capture, encoding="cp1252") as capture:
            for line in capture.read().splitlines()[1:]:
                fields = line.split(";")
                first_time.setdefault(fields[1], fields[2])
        rows = self.runners_by_bib()
        wrong = {b: (rows[b]["Zeit"], first_time[b]) for b in FINISHERS if rows[b]["Zeit"] != first_time[b]}
        if wrong:
            raise StepFailed(f"Zeiten in der Tabelle weichen von der Zeitnahme ab (Tabelle, Datei): {wrong}")
        # ... and the time each runner's first arrival showed at the finish line.
        wrong = {b: (rows[b]["Zeit"], self.arrival_times[b]) for b in FINISHERS if rows[b]["Zeit"] != self.arrival_times[b]}
        if wrong:
            raise StepFailed(f"Zeiten in der Tabelle weichen von der Zeiterfassung im Ziel ab (Tabelle, Ziel): {wrong}")
        # What the later steps check against, until a correction changes it.
        self.times = dict(self.arrival_times)
        self.finishers = FINISHERS

    def problem_report(self, expected):
        """Waits for the problem list that ends an import, checks that it names each of the
        expected texts, and closes it with "weiter"."""
        problems = self.d.window("filler", lambda w: name_of(w) == "Fehlermanager", GUARD, "Problemliste erscheint")
        report = text_of(self.d.control(None, "text", root=problems))
        for text in expected:
            if text not in report:
                raise StepFailed(f"die Problemliste nennt \"{text}\" nicht:\n{report}")
        self.press("weiter", root=problems)
        self.d.wait_gone(problems, what="die Problemliste schließt sich")

    def choose_placing_view(self):
        self.step("Platzierung über die Auswahl \"Sortierung manuell:\" wählen")
        view = "Platz Strecke(m/w)/AK/Zeit"
        combo = self.d.control("Sortierung manuell:", "combo box")
        self.d.raise_window(self.d.main_window().name)
        self.d.choose_in_combo(combo, view)
        wait_until(lambda: "sortiert nach Strecke(m/w)-AK-Zeit" in self.status_texts()[3], GUARD,
                   "die Statusleiste meldet die Sortierung nach Strecke(m/w)-AK-Zeit")
        rows = self.runners_by_bib()
        columns = ("Platz total", "Platz m/w", "Platz AK")
        unplaced = [b for b in self.finishers if not all(rows[b].get(c) for c in columns)]
        if unplaced:
            raise StepFailed(f"ohne Platz: {[rows[b] for b in unplaced]}")
        self.expected = expected_results(self.fixture_runners(), self.times)
        wrong = {}
        for bib, want in self.expected.items():
            got = {"AK": rows[bib].get("AK"), "Zeit": rows[bib].get("Zeit"), "total": rows[bib].get("Platz total"),
                   "m/w": rows[bib].get("Platz m/w"), "AK-Platz": rows[bib].get("Platz AK")}
            if not matches(got, want):
                wrong[bib] = (got, want)
        if wrong:
            raise StepFailed(f"Altersklasse, Zeit oder Plätze in der Tabelle anders als aus den Läufern und Zeiten "
                             f"errechnet (Tabelle, erwartet): {wrong}")
        # First over the line: Maria Fischer on 10 km (201), Jonas Krüger on 5 km (3); Paul
        # Becker (200) the first man on 10 km.
        for bib, column in (("201", "Platz total"), ("3", "Platz total"), ("200", "Platz m/w"), ("201", "Platz m/w")):
            if rows[bib][column] != "1":
                raise StepFailed(f"Startnummer {bib} hat \"{column}\" {rows[bib][column]!r}, erwartet 1: {rows[bib]}")
        self.no_alert()

    def fixture_runners(self):
        """Course, gender and year of every runner as the fixture and the registration give them."""
        runners = {}
        with open(os.path.join(HERE, "fixtures", "Parklauf.csv"), encoding="cp1252") as fixture:
            for line in fixture.read().splitlines():
                fields = line.split("\t")
                course, gender = fields[3].split("/")
                runners[fields[2]] = (course, gender, int(fields[5]), fields[4])
        runners["209"] = ("10", "m", 1984, REGISTERED)
        return runners

    def new_pdfs(self, before, queue, count, what):
        def look():
            found = sorted(set(glob.glob(os.path.join(PDF_OUT, f"{queue}-*.pdf"))) - before)
            return found if len(found) >= count else None
        return wait_until(look, GUARD, f"{count} PDF-Dateien ({what}) kommen in der Druckwarteschlange {queue} an",
                          interval=0.25)

    def pdf_text(self, path):
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, timeout=GUARD,
                              check=True).stdout
        # Ligatures of the font ("ff" in "Hoffmann") back to their letters.
        return unicodedata.normalize("NFKC", text)

    def print_results(self):
        self.step("Ergebnisliste und drei Urkunden über CUPS als PDF drucken, Text prüfen")
        before = set(glob.glob(os.path.join(PDF_OUT, "*.pdf")))
        lists = self.panel("Protokoll oder Liste zum Lauf")
        self.choose_radio("alle", root=lists)
        # Printing runs in the background: the command returns once the job is queued.
        self.press("Sofortdruck", root=lists)
        certificates = self.panel("Urkunde Lauf")
        self.choose_radio("Startnummer", root=certificates)
        bib_box = self.d.control("Startnummer", "text", root=certificates)
        rows = self.runners_by_bib()
        for n, bib in enumerate(CERTIFICATES, start=1):
            self.d.set_text(bib_box, bib)
            # The button clicks a moment after the press: the next bib may be typed only once
            # this certificate has reached the printer.
            self.press("Sofortdruck", root=certificates)
            self.new_pdfs(before, "ZarventoPDF2", n, f"Urkunde für Startnummer {bib}")
        results = self.new_pdfs(before, "ZarventoPDF1", 1, "Ergebnisliste")
        text = self.pdf_text(results[0])
        shutil.copy(results[0], os.path.join(OUT, "ergebnisliste.pdf"))
        missing = [rows[b]["Name, Vorname"] for b in self.finishers if rows[b]["Name, Vorname"] not in text]
        if RACE_NAME not in text or missing:
            raise StepFailed(f"die Ergebnisliste nennt nicht den Lauf oder diese Läufer: {missing}\n{text}")
        listed = results_list_lines(text)
        wrong = {}
        for bib, want in self.expected.items():
            if not matches(listed.get(bib), want):
                wrong[bib] = (listed.get(bib), want)
        if wrong:
            raise StepFailed(f"die Ergebnisliste zeigt Altersklasse, Zeit oder Plätze anders als errechnet "
                             f"(Liste, erwartet): {wrong}\n{text}")
        printed = self.new_pdfs(before, "ZarventoPDF2", len(CERTIFICATES), "Urkunden")
        texts = [self.pdf_text(p) for p in printed]
        for n, p in enumerate(printed, start=1):
            shutil.copy(p, os.path.join(OUT, f"urkunde-{n}.pdf"))
        for bib in CERTIFICATES:
            surname = rows[bib]["Name, Vorname"].split(",")[0]
            seconds = rows[bib]["Zeit"].split(":")[-1]
            if not any(surname in t and seconds in t for t in texts):
                raise StepFailed(f"keine Urkunde nennt {surname} mit der Zeit {rows[bib]['Zeit']}:\n" + "\n---\n".join(texts))
        self.no_alert()

    def close_and_save(self):
        self.step("Fenster schließen, Frage nach dem Sichern mit Ja beantworten, speichern")
        # Every column of every runner, to compare after the restart.
        self.results_before_close = self.comparable_rows()
        self.close_main_window()
        self.answer("Soll die vorhandene Datenbank vor dem Beenden gesichert werden?", "Ja")
        dialog = self.d.window("dialog", lambda w: name_of(w) == "Datenbank speichern", GUARD,
                               "Dateidialog \"Datenbank speichern\" erscheint")
        self.file_dialog_choose(dialog, SAVED_DATABASE)
        self.program_ended(GUARD)
        if not os.path.exists(SAVED_DATABASE):
            raise StepFailed(f"{SAVED_DATABASE} wurde nicht geschrieben")
        if not os.path.exists(os.path.join(PROGRAM_FOLDER, "Zarvento.ini")):
            raise StepFailed("die Einstellungen wurden nicht in den Programmordner geschrieben")

    def close_main_window(self):
        """Asks the main window to close and waits, within the hang guard, until its save
        question is shown. Right after the test has read the whole table over the accessibility
        bus, the window now and then misses a close request (2 of 8 tries, none of 8 without the
        reading). So while no message box is open the request is sent again every few seconds,
        as a user would click again, and each repeat is printed. A repeat never asks twice: a
        request that comes while the program is busy is handled once when it is done, and the
        window refuses requests while a message box is open."""
        question = "Soll die vorhandene Datenbank vor dem Beenden gesichert werden?"
        title = self.d.main_window().name
        self.d.close_window(title)
        sent = [time.monotonic()]

        def asked():
            if any(question in t for a in self.d.open_alerts() for t in self.d.alert_texts(a)):
                return True
            if not self.d.open_alerts() and time.monotonic() - sent[-1] > 5:
                windows = [f"{role_name(w)} {name_of(w)!r}{'' if is_showing(w) else ' (verborgen)'}"
                           for w in self.d.top_levels()]
                print(f"e2e:   (noch keine Frage nach {time.monotonic() - sent[0]:.0f} s; Schließen-Anfrage "
                      f"{len(sent) + 1}; Fenster {windows}; Statusleiste {self.status_texts()})", flush=True)
                self.d.close_window(title)
                sent.append(time.monotonic())
            return False
        wait_until(asked, GUARD, f"die Frage \"{question}\" erscheint", interval=0.25)

    def second_start(self):
        self.step("zweiter Start: Lauf, Läufer und Zeiten sind wie zuvor")
        self.start_program("2")
        self.d.select_tab("Voreinstellungen und Info's")
        self.d.select_tab("Voreinstellungen")
        for caption, expected in (("Lauf Name:", RACE_NAME), ("Lauf am:", RACE_DATE), ("Verein:", CLUB),
                                  ("Typ 1:", "5km"), ("Typ 2:", "10km")):
            value = text_of(self.d.control(caption, "text"))
            if value != expected:
                raise StepFailed(f"nach dem Neustart zeigt \"{caption}\" {value!r}, erwartet {expected!r}")
        self.no_alert()
        self.d.select_tab("Zarvento")
        self.press_nowait("Daten laden")
        dialog = self.d.window("dialog", lambda w: name_of(w) == "Datenbank öffnen", GUARD,
                               "Dateidialog \"Datenbank öffnen\" erscheint")
        self.file_dialog_choose(dialog, SAVED_DATABASE)
        wait_until(lambda: self.grid().queryTable().nRows == 19, GUARD, "19 Läufer stehen wieder in der Tabelle")
        now = self.comparable_rows()
        if now != self.results_before_close:
            changed = {}
            for b in sorted(set(now) | set(self.results_before_close), key=lambda b: int(b or 0)):
                old, new = self.results_before_close.get(b) or {}, now.get(b) or {}
                diff = {c: (old.get(c), new.get(c)) for c in sorted(set(old) | set(new)) if old.get(c) != new.get(c)}
                if diff:
                    changed[b] = diff
            raise StepFailed(f"nach dem Neustart anders (Spalte: vorher, jetzt): {changed}")
        self.no_alert()
        self.close_main_window()
        self.answer("Soll die vorhandene Datenbank vor dem Beenden gesichert werden?", "Nein")
        self.program_ended(GUARD)

    def file_dialog_choose(self, dialog, path):
        box = self.d.control("Dateiname:", "text", root=dialog)
        self.d.set_text(box, path)
        buttons = [n for n in walk(dialog) if name_of(n) in ("Öffnen", "Speichern", "&Öffnen", "&Speichern")]
        if not buttons:
            raise StepFailed("Dateidialog ohne Knopf \"Öffnen\"/\"Speichern\"\n" + dump(dialog))
        self.d.press_nowait(buttons[0])
        self.d.wait_gone(dialog, what="Dateidialog schließt sich")


def seconds_of_day():
    """The wall clock as seconds since local midnight, as the program's clock reads it."""
    now = time.time()
    t = time.localtime(now)
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + now % 1


def clock_seconds(text):
    """"10:00:00" as seconds since midnight, None for anything else."""
    parts = text.strip().split(":")
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        return None
    return int(parts[0]) * 3600 + int(parts[1]) * 60 + int(parts[2])


def net_seconds(text):
    """A recorded time "0:01:23,4" as seconds, None when it is no time."""
    parts = text.strip().replace(",", ".").split(":")
    try:
        return int(parts[0]) * 3600 + int(parts[1]) * 60 + float(parts[2]) if len(parts) == 3 else None
    except ValueError:
        return None


def age_class(gender, year):
    """The age class as the club reckons it: under 30 in one class, then five-year classes."""
    age = REFERENCE_YEAR - year
    return ("M" if gender == "m" else "W") + str(20 if age < 30 else age // 5 * 5)


def expected_results(runners, times):
    """Age class, time and the three places of every runner, worked out from the runners and the
    times of their first arrivals (as corrected): places count within the course, within course and gender, and
    within course, gender and age class, fastest first. A runner without a time is listed with
    "ohne" and, if placed at all, behind everybody of the group with a time."""
    expected = {}
    for bib, (course, gender, year, _) in runners.items():
        expected[bib] = {"AK": age_class(gender, year), "Zeit": times.get(bib, "ohne")}

    def rank(key, name):
        groups = {}
        for bib, (course, gender, _, _) in runners.items():
            groups.setdefault(key(bib, course, gender), []).append(bib)
        for members in groups.values():
            timed = sorted((b for b in members if b in times), key=lambda b: net_seconds(times[b]))
            for place, bib in enumerate(timed, start=1):
                expected[bib][name] = str(place)
            for bib in members:
                if bib not in times:
                    expected[bib][name] = ("behind", len(timed))

    rank(lambda b, c, g: c, "total")
    rank(lambda b, c, g: (c, g), "m/w")
    rank(lambda b, c, g: (c, g, expected[b]["AK"]), "AK-Platz")
    return expected


def matches(got, want):
    if got is None:
        return False
    for key, value in want.items():
        if isinstance(value, tuple):
            shown = got.get(key) or ""
            if shown and not (shown.isdigit() and int(shown) > value[1]):
                return False
        elif got.get(key) != value:
            return False
    return True


def results_list_lines(text):
    """The runners' lines of the printed results list, by bib: age class, time and places. A line
    reads "course  class  place-in-class  time  place-m/w  place-total  name  year  club  bib"; a
    line that continues a class leaves course and class out."""
    found = {}
    age_class_now = None
    for line in text.splitlines():
        tokens = line.split()
        times = [i for i, t in enumerate(tokens) if t == "ohne" or net_seconds(t) is not None]
        if not times or not tokens[-1].isdigit() or len(tokens) < times[0] + 3:
            continue
        i = times[0]
        if i >= 2 and tokens[i - 2][:1] in "MW" and tokens[i - 2][1:].isdigit():
            age_class_now = tokens[i - 2]
        found[tokens[-1]] = {"AK": age_class_now, "Zeit": tokens[i], "AK-Platz": tokens[i - 1] if i >= 1 else "",
                             "m/w": tokens[i + 1], "total": tokens[i + 2]}
    return found


def log_problems(log):
    """Qt's warnings and the sanitizers' reports in a program log. Two warnings of Qt 6.4's
    accessibility bridge are the test's doing, not the program's: a screen reader asked for a
    cell of a table that was emptied meanwhile; and the accessibility registry did not answer in
    time when the bridge offered it a key (a busy machine), after which the bridge delivers the
    key as usual."""
    problems = []
    for line in log.splitlines():
        if line.startswith("warning: QAccessibleTable::child: Invalid index"):
            continue
        if line.startswith("warning: QSpiApplication::keyEventError") and "org.freedesktop.DBus.Error.NoReply" in line:
            continue
        if (line.startswith(("warning:", "critical:", "fatal:"))
                or any(m in line for m in ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                                           "ThreadSanitizer", "runtime error:"))):
            problems.append(line)
    return problems


def accessibility_bus_answers():
    """Whether the accessibility bus and its registry start in this session."""
    try:
        from gi.repository import Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, GUARD * 1000, None)
        import pyatspi
        pyatspi.Registry.getDesktop(0).childCount
        return True
    except Exception as error:
        print(f"e2e: kann nicht laufen - der Zugänglichkeitsbus (AT-SPI) startet nicht: {error}")
        return False


def main():
    if not accessibility_bus_answers():
        return 77
    day = RaceDay()
    try:
        day.prepare_folders()
        day.first_start()
        day.set_up_race()
        combo_values.check(day)
        day.load_database()
        day.register_from_mail()
        day.capture_arrivals()
        day.import_capture()
        time_file_editor.correct_bib(day, *CORRECTION)
        day.choose_placing_view()
        day.print_results()
        day.close_and_save()
        day.second_start()
    except Exception as error:
        print(f"e2e: FEHLER im Schritt \"{day.step_name}\": {error}")
        if not isinstance(error, StepFailed):
            traceback.print_exc(file=sys.stdout)
        picture = os.path.join(OUT, "fehler.xwd")
        day.d.screenshot(picture)
        try:
            tree = "\n\n".join(dump(w) for w in day.d.top_levels())
        except Exception as dump_error:
            tree = f"(Baum nicht lesbar: {dump_error})"
        with open(os.path.join(OUT, "baum.txt"), "w") as f:
            f.write(tree)
        print("e2e: der Baum beim Fehler (gekürzt; ganz in " + os.path.join(OUT, "baum.txt") + "):")
        print("\n".join(line for line in tree.splitlines() if "filler ''" not in line)[:6000])
        if PDF_OUT:
            print(f"e2e: gedruckt: {sorted(os.listdir(PDF_OUT))}")
        try:
            print(f"e2e: Statusleiste: {day.status_texts()}")
        except Exception:
            pass
        print(f"e2e: Bildschirmfoto: {picture}")
        day.stop_program()
        return 1
    day.stop_program()
    print("e2e: Renntag bestanden")
    return 0


if __name__ == "__main__":
    sys.exit(main())
