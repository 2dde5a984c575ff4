"""Finding, waiting for and acting on the controls of a running Qt program through the
accessibility tree (AT-SPI), the way a screen reader sees the window.

Controls are found by the caption a user sees: the accessible name, which Qt takes from the
widget's own text, its buddy label or its accessible name. Every wait waits for its condition;
its time limit (GUARD) only catches a program that hangs, and is no speed limit: on a busy
machine each step simply takes longer. A step that cannot go on raises StepFailed with what the
tree showed.

A program that answers late is not a fault: a read that gets no answer in time is asked again,
and an action is never sent twice (see press).
"""

import os
import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

# How long any one wait may take before the program counts as hung, in seconds. Generous on
# purpose: it must never fire for a program that is merely slow on a loaded machine.
GUARD = 120

# How long one call over the accessibility bus waits for the program's answer. libatspi's own
# default is 0.8 s (15 s in the program's first seconds on the bus): on a loaded machine a
# program that is merely slow seems not to answer, and the call fails with "Did not receive a
# reply". The program answers each call once its event loop gets to it.
CALL_TIMEOUT_MS = 10000
Atspi.set_timeout(CALL_TIMEOUT_MS, 30000)


class StepFailed(Exception):
    """A step of the run could not be done; the message says which and why."""


def no_answer(error, seconds):
    """Whether a call that failed after that many seconds failed only because the program did
    not answer in time (D-Bus NoReply), not because the node is gone or the call is wrong.
    pyatspi reports a query for an interface (queryText, queryAction, ...) that got no answer as
    NotImplementedError, as for a node without that interface: such a failure is told apart by
    the call having waited out the whole call timeout."""
    text = str(error)
    if "Did not receive a reply" in text or "NoReply" in text:
        return True
    return isinstance(error, NotImplementedError) and seconds >= 0.9 * CALL_TIMEOUT_MS / 1000


def ask(read, what):
    """Runs read, an idempotent call (a name, a state, a cell, a lookup), and repeats it while
    the program does not answer, until the hang guard; any other error passes through."""
    end = time.monotonic() + GUARD
    while True:
        began = time.monotonic()
        try:
            return read()
        except Exception as error:
            if not no_answer(error, time.monotonic() - began) or time.monotonic() >= end:
                raise
            print(f"e2e:   (keine Antwort, frage noch einmal: {what})", flush=True)


def wait_until(condition, timeout, what, interval=0.1):
    """Polls condition until it returns something true; that value is returned.
    Raises StepFailed naming what was awaited after timeout seconds."""
    start = time.monotonic()
    end = start + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                waited = time.monotonic() - start
                if waited > 2:
                    print(f"e2e:   ({waited:.1f} s gewartet: {what})", flush=True)
                return value
        except Exception as error:  # a node that vanished while it was read
            last_error = error
        if time.monotonic() >= end:
            detail = f" (zuletzt: {last_error})" if last_error else ""
            raise StepFailed(f"Zeitlimit {timeout:.0f} s: {what}{detail}")
        time.sleep(interval)


def _state(acc, state):
    # When the call for the states gets no answer, libatspi gives the states of a node that is
    # gone (DEFUNCT only); they are read again, a few times: a node really gone reads the same.
    try:
        for _ in range(3):
            states = acc.getState()
            if not states.contains(pyatspi.STATE_DEFUNCT):
                break
        return states.contains(state)
    except Exception:
        return False


def is_showing(acc):
    return _state(acc, pyatspi.STATE_SHOWING)


def is_enabled(acc):
    return _state(acc, pyatspi.STATE_ENABLED)


def is_checked(acc):
    return _state(acc, pyatspi.STATE_CHECKED)


def is_focused(acc):
    return _state(acc, pyatspi.STATE_FOCUSED)


def is_selected(acc):
    return _state(acc, pyatspi.STATE_SELECTED)


def children(acc):
    try:
        return ask(lambda: [c for c in acc if c is not None], "Kinder eines Knotens")
    except Exception:
        return []


def walk(root, skip_tables=True, shown_only=False):
    """Every node below root, breadth first. The cells of tables are not walked: they are
    read through the table interface. With shown_only, what lies on hidden tabs and in closed
    windows is left out, which makes a search much faster."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        if shown_only and node is not root and not is_showing(node):
            continue
        yield node
        try:
            role = ask(node.getRole, "Rolle eines Knotens")
        except Exception:
            continue
        if skip_tables and role in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
            continue
        if role == pyatspi.ROLE_LIST and node.childCount > 200:
            continue
        queue.extend(children(node))


def role_name(acc):
    try:
        return ask(acc.getRoleName, "Rolle eines Knotens")
    except Exception:
        return "?"


def name_of(acc):
    try:
        return ask(lambda: acc.name or "", "Name eines Knotens")
    except Exception:
        return ""


def text_of(acc):
    """The text a text box, label or the edit part of a combo box holds."""
    def read():
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    try:
        return ask(read, "Text eines Knotens")
    except Exception:
        return ""


def dump(root, max_lines=400):
    """The tree below root as indented lines: role, name, states and text."""
    lines = []

    def visit(node, depth):
        if len(lines) >= max_lines:
            return
        flags = [n for s, n in ((pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_ENABLED, "enabled"),
                                (pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_CHECKED, "checked"))
                 if _state(node, s)]
        text = text_of(node)
        extra = f" text={text[:80]!r}" if text else ""
        lines.append(f"{'  ' * depth}{role_name(node)} {name_of(node)!r} [{','.join(flags)}]{extra}")
        if role_name(node) in ("table", "tree table"):
            try:
                lines.append(f"{'  ' * depth}  ({node.queryTable().nRows} Zeilen)")
            except Exception:
                pass
            return
        if role_name(node) == "list" and not is_showing(node):
            return
        for c in children(node):
            visit(c, depth + 1)

    visit(root, 0)
    return "\n".join(lines)


class Driver:
    """One program on the accessibility bus, with its X display."""

    def __init__(self, app_name, display):
        self.app_name = app_name
        self.display = display
        self._app = None
        self._bus = None

    # ---- finding -------------------------------------------------------------------------

    def app(self, timeout=GUARD):
        """The program's application node, once it has registered on the bus."""
        def look():
            desktop = pyatspi.Registry.getDesktop(0)
            for a in children(desktop):
                if name_of(a) == self.app_name and a.childCount > 0:
                    return a
            return None
        self._app = wait_until(look, timeout, f"Programm {self.app_name} erscheint im Zugänglichkeitsbaum")
        return self._app

    def listen_for_menus(self):
        """Popup menus are not children of the application: they are seen through the event
        that they became visible. Call once the program is on the bus."""
        self._menus = []

        def on_showing(event):
            try:
                if event.detail1 and role_name(event.source) in ("menu", "popup menu", "window"):
                    self._menus.append(event.source)
            except Exception:
                pass
        self._menu_listener = on_showing
        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    def _pump_events(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def menu_item(self, caption, timeout=GUARD):
        """Waits for a shown popup menu with an entry of that caption and returns the entry."""
        def look():
            self._pump_events()
            for menu in reversed(self._menus):
                item = self.find_in(menu, caption, "menu item", showing=False)
                if item is not None and is_showing(menu):
                    return item
            return None
        return wait_until(look, timeout, f"Menüeintrag \"{caption}\" erscheint")

    def forget_app(self):
        self._app = None

    def top_levels(self):
        return children(self._app) if self._app is not None else []

    def main_window(self):
        for w in self.top_levels():
            if role_name(w) == "frame" and name_of(w).startswith(self.app_name):
                return w
        raise StepFailed("Hauptfenster nicht gefunden")

    def find_in(self, root, name=None, role=None, showing=True, predicate=None):
        """The first node below root with that accessible name (exact) and role name."""
        for node in walk(root, shown_only=showing):
            if name is not None and name_of(node) != name:
                continue
            if role is not None and role_name(node) != role:
                continue
            if showing and not is_showing(node):
                continue
            if predicate is not None and not predicate(node):
                continue
            return node
        return None

    def control(self, name, role=None, root=None, timeout=GUARD, showing=True, enabled=True):
        """Waits until the control captioned name is there (and shown and enabled)."""
        def look():
            where = root if root is not None else self.main_window()
            node = self.find_in(where, name, role, showing)
            if node is not None and enabled and not is_enabled(node):
                return None
            return node
        kind = f" ({role})" if role else ""
        return wait_until(look, timeout, f"Bedienelement \"{name}\"{kind} erscheint")

    def window(self, role, predicate=lambda w: True, timeout=GUARD, what="Fenster"):
        """Waits for a top-level window of the program: role "alert" for message boxes,
        "dialog" for file dialogs and other dialogs."""
        def look():
            for w in self.top_levels():
                if role_name(w) == role and is_showing(w) and predicate(w):
                    return w
            return None
        return wait_until(look, timeout, what)

    def alert_texts(self, alert):
        return [name_of(n) for n in walk(alert) if role_name(n) == "label" and name_of(n)]

    def alert(self, contains, timeout=GUARD):
        """Waits for a message box whose text contains the given text."""
        def matches(w):
            return any(contains in t for t in self.alert_texts(w))
        return self.window("alert", matches, timeout, f"Meldung mit \"{contains}\" erscheint")

    def open_alerts(self):
        return [w for w in self.top_levels() if role_name(w) == "alert" and is_showing(w)]

    def wait_gone(self, node, timeout=GUARD, what="Fenster schließt sich"):
        wait_until(lambda: node not in self.top_levels() or not is_showing(node), timeout, what)

    # ---- acting --------------------------------------------------------------------------

    def _action_index(self, acc, names=("Press", "press", "Toggle", "toggle", "click", "SetFocus")):
        def read():
            action = acc.queryAction()
            available = [action.getName(i) for i in range(action.nActions)]
            if not available:
                # No actions is also what a call that got no answer gives (see no_answer).
                raise NotImplementedError("keine Aktion")
            return available
        try:
            available = ask(read, f"Aktionen von \"{name_of(acc)}\"")
        except NotImplementedError:
            # libatspi keeps what it learnt of a node (its interfaces among it) under the node's
            # path, and Qt 6.4 gives the next object it exposes the path of the one it exposed
            # last when that one is gone (a closed window's control, then a control first asked
            # for): what is kept is dropped and asked for anew, once. A read, not an action.
            ask(lambda: acc.clear_cache(), f"\"{name_of(acc)}\" neu lesen")
            print(f"e2e:   (\"{name_of(acc)}\" ohne Aktion; neu gelesen)", flush=True)
            try:
                available = ask(read, f"Aktionen von \"{name_of(acc)}\"")
            except NotImplementedError:
                interfaces = ask(lambda: acc.get_interfaces(), f"Schnittstellen von \"{name_of(acc)}\"")
                raise StepFailed(f"\"{name_of(acc)}\" ({role_name(acc)}, {acc.path}) bietet keine Aktion an; "
                                 f"Schnittstellen {interfaces}")
        for wanted in names:
            if wanted in available:
                return available.index(wanted)
        return 0

    def press(self, acc):
        """Presses a button and waits until the program has handled it. A press that gets no
        answer in time is not sent again: the bus has delivered it, and a second one could act
        twice (toggle a box back, enter a runner twice). The program handles the calls of one
        caller in order, so its answer to the next call shows that it has taken the press up;
        the step then waits for the press's effect as always."""
        index = self._action_index(acc)
        began = time.monotonic()
        try:
            acc.queryAction().doAction(index)
        except Exception as error:
            if not no_answer(error, time.monotonic() - began):
                raise
            print(f"e2e:   (keine Antwort auf Drücken von \"{name_of(acc)}\"; nicht wiederholt)", flush=True)
            ask(lambda: acc.queryAction().nActions, f"\"{name_of(acc)}\" nach dem Drücken")

    def press_nowait(self, acc):
        """Presses a button that opens a modal window: the program answers only when the
        window closes, so the request goes out without waiting for an answer."""
        index = self._action_index(acc)
        message = Gio.DBusMessage.new_method_call(acc.app.bus_name, acc.path, "org.a11y.atspi.Action", "DoAction")
        message.set_body(GLib.Variant("(i)", (index,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        bus = self._a11y_bus()
        bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
        bus.flush_sync(None)

    def _a11y_bus(self):
        if self._bus is None:
            session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
            address = reply.unpack()[0]
            self._bus = Gio.DBusConnection.new_for_address_sync(
                address,
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                None, None)
        return self._bus

    def set_text(self, acc, text):
        """Replaces the text of a text box, as typing would (the program's change handlers run).
        A change that got no answer is sent again only while the box does not show the text."""
        def change():
            if text_of(acc) != text:
                acc.queryEditableText().setTextContents(text)
        ask(change, f"Text von \"{name_of(acc)}\" setzen")
        wait_until(lambda: text_of(acc) == text, GUARD, f"\"{name_of(acc)}\" zeigt \"{text}\"")

    def focus(self, acc):
        ask(lambda: acc.queryComponent().grabFocus(), f"\"{name_of(acc)}\" den Fokus geben")
        wait_until(lambda: is_focused(acc), GUARD, f"\"{name_of(acc)}\" bekommt den Fokus")

    def select_tab(self, name):
        tab = self.control(name, "page tab")
        self.press(tab)
        wait_until(lambda: is_focused(tab) or _state(tab, pyatspi.STATE_SELECTED), GUARD,
                   f"Karteireiter \"{name}\" ist gewählt")

    def choose_in_combo(self, combo, caption):
        """Opens the combo box's list with the mouse and clicks the entry of that caption, as a
        user does; the program's choice handler runs as after a real choice."""
        popup = next((c for c in children(combo) if role_name(c) == "list"), None)
        if popup is None:
            raise StepFailed(f"Auswahl \"{name_of(combo)}\" hat keine Liste")
        item = next((i for i in children(popup) if name_of(i) == caption), None)
        if item is None:
            raise StepFailed(f"Auswahl \"{name_of(combo)}\" bietet \"{caption}\" nicht an: "
                             f"{[name_of(i) for i in children(popup)]}")
        # An editable box opens its list from the arrow at its right end only.
        editable = any(role_name(c) == "text" for c in children(combo))
        self.click_middle(combo, from_right=8 if editable else None)
        wait_until(lambda: is_showing(popup), GUARD, f"die Liste von \"{name_of(combo)}\" öffnet sich")
        # The entry is clicked where the open list shows it.
        def visible():
            x, y, w, h = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            px, py, pw, ph = popup.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return w > 0 and h > 0 and py <= y and y + h <= py + ph
        wait_until(visible, GUARD, f"\"{caption}\" ist in der offenen Liste sichtbar")
        self.click_middle(item)
        wait_until(lambda: not is_showing(popup), GUARD, f"die Liste von \"{name_of(combo)}\" schließt sich")

    def combo_items(self, combo):
        for c in children(combo):
            if role_name(c) == "list":
                return [name_of(i) for i in children(c)]
        return []

    # ---- X display: keys, mouse, pictures -----------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=self.display),
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=GUARD)

    def window_ids(self, title):
        """The X windows shown with exactly that title; fails the step when there is none."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                                env=dict(os.environ, DISPLAY=self.display), capture_output=True, text=True,
                                timeout=GUARD)
        ids = result.stdout.split()
        if not ids:
            raise StepFailed(f"X-Fenster \"{title}\" nicht gefunden")
        return ids

    def raise_window(self, title):
        """Brings the window of that title to the front and gives it the keyboard: there is no
        window manager to do it."""
        ids = self.window_ids(title)
        for wid in ids:
            self.xdotool("windowraise", wid)
        self.xdotool("windowfocus", "--sync", ids[-1])

    def keys(self, *names):
        """Key presses sent to the window that has the keyboard (X key names: Return, Tab)."""
        self.xdotool("key", "--delay", "30", *names)

    def type_text(self, text):
        self.xdotool("type", "--delay", "20", text)

    def click_middle(self, acc, from_right=None, from_left=None):
        """A mouse click at the middle of the control (or from_right pixels left of its right
        edge, or from_left pixels right of its left edge), for what has no usable action (a
        tool button's drop-down menu, a combo box list, the check box of a table cell)."""
        x, y, w, h = ask(lambda: acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS),
                         f"Fläche von \"{name_of(acc)}\"")
        if w <= 0 or h <= 0:
            raise StepFailed(f"\"{name_of(acc)}\" hat keine Fläche auf dem Bildschirm")
        if from_right is not None:
            cx = x + w - from_right
        elif from_left is not None:
            cx = x + from_left
        else:
            cx = x + w // 2
        cy = y + h // 2
        # "mousemove --sync" waits for the pointer to move; one that is there already (a second
        # click on the same button) would make xdotool wait out its own limit of 15 s first.
        if self.pointer() == (cx, cy):
            self.xdotool("click", "1")
        else:
            self.xdotool("mousemove", "--sync", str(cx), str(cy), "click", "1")

    def pointer(self):
        """Where the mouse pointer is on the display."""
        result = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=dict(os.environ, DISPLAY=self.display),
                                capture_output=True, text=True, check=True, timeout=GUARD)
        where = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return int(where["X"]), int(where["Y"])

    def close_window(self, title):
        """Asks the window of that title to close, as its title bar's close button would
        (WM_DELETE_WINDOW); there is no window manager to send it."""
        from Xlib import X, display as xdisplay
        from Xlib.protocol import event
        ids = self.window_ids(title)
        connection = xdisplay.Display(self.display)
        try:
            protocols = connection.intern_atom("WM_PROTOCOLS")
            delete = connection.intern_atom("WM_DELETE_WINDOW")
            for wid in ids:
                window = connection.create_resource_object("window", int(wid))
                message = event.ClientMessage(window=window, client_type=protocols,
                                              data=(32, [delete, X.CurrentTime, 0, 0, 0]))
                window.send_event(message, event_mask=X.NoEventMask)
            connection.flush()
        finally:
            connection.close()

    def set_clipboard(self, path):
        """Puts the text of a file on the clipboard, as copying it in a mail program would.
        xclip stays in the background and serves the clipboard until something else owns it."""
        subprocess.run(["xclip", "-selection", "clipboard", "-i", path], check=True,
                       env=dict(os.environ, DISPLAY=self.display), timeout=GUARD,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def screenshot(self, path):
        """A picture of the whole display, for diagnosis (xwd format)."""
        try:
            subprocess.run(["xwd", "-root", "-silent", "-display", self.display, "-out", path],
                           timeout=20, check=False)
        except Exception:
            pass
