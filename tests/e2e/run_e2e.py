#!/usr/bin/python3
"""Starts a private X display (Xvfb) and a private session bus, and runs the race day in them.

    run_e2e.py BUILD_DIR [RUN_NAME]

Exit status: 0 passed, 1 failed, 77 could not run here (no X server, session bus, pyatspi or
accessibility bus; the reason is printed; tests/e2e/run.sh counts that as a failure unless told
otherwise). Everything the run leaves (program log, screenshots, tree dumps) lands in
BUILD_DIR/e2e/RUN_NAME. Whatever the run started (the program, the word processor it starts for
printing, the bus daemons, the clipboard helper) is ended when the run ends, passed or not.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))


def skip(reason):
    print(f"e2e: kann nicht laufen - {reason}", file=sys.stderr)
    return SKIP


def start_xvfb():
    """Xvfb on the first free display number; returns (process, display)."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        process.kill()
        return None, None
    return process, f":{number}"


def become_subreaper():
    """Processes the run starts and that leave their parent (a word processor started in the
    background) become children of this script, so that none outlives the run."""
    PR_SET_CHILD_SUBREAPER = 36
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except Exception as error:
        print(f"e2e: WARNUNG: Unterprozesse werden nicht gesammelt ({error})", file=sys.stderr)


def descendants():
    """(pid, name) of every living process below this one."""
    parent_of, name_of = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                text = stat.read()
        except OSError:
            continue
        # "pid (name) state ppid ...": the name may hold blanks and brackets.
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        if fields[0] == "Z":
            continue
        parent_of[int(entry)], name_of[int(entry)] = int(fields[1]), name
    found, frontier = [], [os.getpid()]
    while frontier:
        below = [p for p, pp in parent_of.items() if pp in frontier]
        found += below
        frontier = below
    return [(p, name_of[p]) for p in found]


def end_descendants():
    """Ends every process the run left behind: TERM, then KILL after five seconds. Returns the
    names of those it found and whether some of them would not end."""
    left = descendants()
    for sig, wait in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 5.0)):
        for pid, _ in descendants():
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        end = time.monotonic() + wait
        while time.monotonic() < end:
            try:
                while os.waitpid(-1, os.WNOHANG)[0] > 0:
                    pass
            except ChildProcessError:
                pass
            if not descendants():
                return [name for _, name in left], False
            time.sleep(0.1)
    still = descendants()
    if still:
        print(f"e2e: FEHLER: diese Prozesse enden nicht: {still}", file=sys.stderr)
    return [name for _, name in left], bool(still)


def main():
    become_subreaper()
    status = 1
    try:
        status = run()
    finally:
        left, stuck = end_descendants()
        if left:
            print(f"e2e: beendet, was der Lauf hinterließ: {', '.join(sorted(left))}")
    # A process that outlives the run may hold the display, the bus or the files of the next.
    return 1 if stuck else status


def run():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    run_name = sys.argv[2] if len(sys.argv) > 2 else "lauf"
    program = os.path.join(build, "Zarvento")
    if not os.access(program, os.X_OK):
        print(f"e2e: {program} fehlt - erst bauen", file=sys.stderr)
        return 1
    # Without an X server or a session bus the window cannot be driven here at all; the other
    # tools are part of the test set-up, and a missing one is a failure.
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            return skip(f"{tool} fehlt (tools/install-deps.sh installiert es)")
    for tool in ("xdotool", "xclip", "xwd", "pdftotext"):
        if shutil.which(tool) is None:
            print(f"e2e: FEHLER: {tool} fehlt (tools/install-deps.sh installiert es)", file=sys.stderr)
            return 1
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401
    except Exception as error:
        return skip(f"python3-pyatspi/gir1.2-atspi-2.0 fehlen ({error})")

    out = os.path.join(build, "e2e", run_name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    scratch = tempfile.mkdtemp(prefix="zarvento-e2e.")
    xvfb, display = start_xvfb()
    if xvfb is None:
        shutil.rmtree(scratch, ignore_errors=True)
        return skip("Xvfb startet nicht")
    try:
        env = dict(os.environ)
        # Only the private display and bus; the program's settings, history and caches stay in
        # the scratch folder.
        for key in ("WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME",
                    "DBUS_SESSION_BUS_ADDRESS", "XDG_DATA_HOME", "ZARVENTO_HOME"):
            env.pop(key, None)
        env.update({
            "DISPLAY": display,
            "E2E_BUILD": build,
            "E2E_OUT": out,
            "E2E_SCRATCH": scratch,
            "LC_ALL": "C.UTF-8",
        })
        # The bus daemons write their start-up notes to standard error; they go into a file.
        # The race day has no time limit as a whole: each of its steps has its own hang guard.
        with open(os.path.join(out, "bus.log"), "w") as bus_log:
            result = subprocess.run(
                ["dbus-run-session", "--", "/usr/bin/python3", os.path.join(HERE, "race_day.py")],
                env=env, stderr=bus_log)
        if result.returncode not in (0, SKIP):
            print(f"e2e: Meldungen von Bus und Skript: {os.path.join(out, 'bus.log')}")
        return result.returncode
    finally:
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
