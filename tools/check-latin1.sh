#!/usr/bin/env bash
# Fails when C++ code under src/ or tests/ holds non-ASCII text in a Latin-1 literal or compares
# it as Latin-1 bytes. The sources are UTF-8, so QLatin1String("btnZÖffnen") holds "btnZÃ\x96ffnen"
# and never equals the key it is compared with; a character literal 'ä' is a multi-byte number;
# s.toLatin1() == "ä" compares one Latin-1 byte with two UTF-8 bytes. Non-ASCII text is written
# as QStringLiteral, u"" or a plain literal that Qt reads as UTF-8; escapes such as
# QLatin1Char('\xe4') say what they mean and pass.
# Every file below src/ and tests/ is read; C++ sources must be UTF-8. Each finding is printed
# as file:line.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'EOF'
import os
import re
import sys

CPP = (".cpp", ".cc", ".cxx", ".c", ".h", ".hpp", ".hh", ".hxx", ".inc", ".ipp")
# Makers of Latin-1 text from a literal.
LATIN1 = {"QLatin1String", "QLatin1StringView", "QLatin1Char", "QLatin1Literal", "fromLatin1"}
# Calls that give Latin-1 bytes of a text.
TO_LATIN1 = {"toLatin1", "latin1"}
PREFIXES = {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"}
IDENT = re.compile(r"[A-Za-z_\u0080-\U0010FFFF][A-Za-z0-9_\u0080-\U0010FFFF]*")
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*")


class Literal:
    def __init__(self, line, prefix, body, suffix, char):
        self.line, self.prefix, self.body, self.suffix, self.char = line, prefix, body, suffix, char

    def non_ascii(self):
        return any(ord(c) > 127 for c in self.body)


def literal_prefix(text, i):
    """The encoding or raw prefix of a literal that starts at i (u8"", R"()"), else ""."""
    m = IDENT.match(text, i)
    if m and m.group() in PREFIXES and m.end() < len(text) and text[m.end()] in "\"'":
        return m.group()
    return ""


def tokens(text):
    """Identifiers, literals and punctuation with their line numbers; comments are dropped."""
    i, line, n = 0, 1, len(text)
    out = []
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c in "\"'" or literal_prefix(text, i):
            prefix = literal_prefix(text, i)
            i += len(prefix)
            quote = text[i]
            start_line = line
            if prefix.endswith("R") and quote == '"':
                open_paren = text.find("(", i)
                delimiter = ")" + text[i + 1:open_paren] + '"'
                end = text.find(delimiter, open_paren)
                end = n if end < 0 else end
                body = text[open_paren + 1:end]
                i = min(n, end + len(delimiter))
            else:
                j = i + 1
                while j < n and text[j] != quote and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                body = text[i + 1:j]
                i = j + 1
            line += body.count("\n")
            suffix = ""
            m = IDENT.match(text, i)
            if m:
                suffix = m.group()
                i = m.end()
            out.append(Literal(start_line, prefix, body, suffix, quote == "'"))
        elif c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            i = NUMBER.match(text, i).end()
        elif IDENT.match(text, i):
            m = IDENT.match(text, i)
            out.append((line, m.group()))
            i = m.end()
        else:
            out.append((line, c))
            i += 1
    return out


def findings(text):
    toks = tokens(text)
    found = []
    for k, t in enumerate(toks):
        if isinstance(t, Literal):
            if not t.non_ascii() or t.prefix:
                continue
            if t.suffix == "_L1":
                found.append((t.line, "Latin-1-Literal mit Nicht-ASCII-Zeichen"))
            elif t.char:
                found.append((t.line, "Zeichenliteral mit Nicht-ASCII-Zeichen (mehrere Bytes)"))
            continue
        if t[1] not in LATIN1:
            continue
        # The literals of its argument: QLatin1String("a" "b"), QLatin1Char{'x'}.
        j = k + 1
        if j < len(toks) and not isinstance(toks[j], Literal) and toks[j][1] in "({":
            j += 1
        while j < len(toks) and isinstance(toks[j], Literal):
            if toks[j].non_ascii():
                found.append((toks[j].line, f"{t[1]} mit Nicht-ASCII-Zeichen"))
            j += 1
    # Latin-1 bytes of a text and a non-ASCII byte string in one statement.
    statement = []
    for t in toks + [(0, ";")]:
        if not isinstance(t, Literal) and t[1] in ";{}":
            names = {s[1] for s in statement if not isinstance(s, Literal)}
            if names & TO_LATIN1:
                for s in statement:
                    if isinstance(s, Literal) and not s.prefix and not s.char and s.suffix != "_L1" and s.non_ascii():
                        found.append((s.line, "Latin-1-Bytes mit Nicht-ASCII-Text verglichen"))
            statement = []
        else:
            statement.append(t)
    return sorted(set(found))


status = 0
roots = sys.argv[1:] or ["src", "tests"]
for root in roots:
    if not os.path.isdir(root):
        print(f"Ordner fehlt: {root}")
        status = 1
        continue
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for file in sorted(files):
            path = os.path.join(folder, file)
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError as error:
                print(f"Nicht lesbar: {path}: {error}")
                status = 1
                continue
            if not file.endswith(CPP):
                continue
            try:
                text = data.decode("utf-8")
            except UnicodeDecodeError as error:
                line = data[:error.start].count(b"\n") + 1
                print(f"Keine UTF-8-Datei: {path}:{line}")
                status = 1
                continue
            lines = text.split("\n")
            for number, message in findings(text):
                print(f"{message}: {path}:{number}: {lines[number - 1].strip()}")
                status = 1
sys.exit(status)
EOF
