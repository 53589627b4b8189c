#!/usr/bin/env python3
"""entry_read.py -- one value of a desktop entry as a desktop reads it.

    entry_read.py ENTRY KEY

The escapes of a string value are undone (only \\s \\n \\t \\r and \\\\ are
known); for Exec, the arguments are unquoted (inside double quotes only
\\" \\` \\$ and \\\\ are known) and %% made %, printed one a line. Anything the
Desktop Entry Specification does not allow ends it with status 1 and a line
saying what.
"""
import sys

STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
RESERVED = " \t\n\"'\\><~|&;$*?#()`"


def fail(what):
    print(what, file=sys.stderr)
    sys.exit(1)


def unescape(raw):
    text, i = "", 0
    while i < len(raw):
        if raw[i] == "\\":
            escape = raw[i + 1:i + 2]
            if escape not in STRING_ESCAPES:
                fail(f"an unknown escape \\{escape}")
            text += STRING_ESCAPES[escape]
            i += 2
        else:
            text += raw[i]
            i += 1
    return text


def arguments(text):
    args, word, quoted, i = [], None, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == "\\":
            if text[i + 1:i + 2] not in ('"', "`", "$", "\\"):
                fail("a backslash in quotes before a character it may not escape")
            word += text[i + 1]
            i += 1
        elif c == '"':
            quoted = not quoted
            word = word or ""
        elif c == " " and not quoted:
            if word is not None:
                args.append(word)
            word = None
        elif c == "%":
            if text[i + 1:i + 2] != "%":
                fail("a field code")
            word = (word or "") + "%"
            i += 1
        elif c in RESERVED and not quoted:
            fail(f"the reserved character {c!r} outside quotes")
        else:
            word = (word or "") + c
        i += 1
    if quoted:
        fail("a quote left open")
    if word is not None:
        args.append(word)
    return args


def main():
    entry, key = sys.argv[1], sys.argv[2]
    with open(entry, encoding="utf-8") as f:
        raw = [line.rstrip("\n")[len(key) + 1:] for line in f if line.startswith(key + "=")]
    if len(raw) != 1:
        fail(f"{key} stands {len(raw)} times")
    text = unescape(raw[0])
    print("\n".join(arguments(text)) if key == "Exec" else text)


main()
