#!/usr/bin/env python3
"""Fails when C++ code outside strings and comments holds a non-ASCII character.

Cyrillic belongs in the name strings and the comments; an identifier with a Cyrillic letter
that looks Latin (U+0421 for C) passes review unseen and stops static analysers.
Usage: ascii_identifiers.py DIR... (every .h and .cpp under them); --self-test runs its cases.
"""
import pathlib
import re
import sys


def code_only(text):
    """The text with comments, string and character literals blanked (newlines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == '"' or c == "'":
            m = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 20]) if i > 0 and text[i - 1] == "R" and c == '"' else None
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                j = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j += 1
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def problems(text):
    found = []
    for line_no, line in enumerate(code_only(text).split("\n"), 1):
        for ch in line:
            if ord(ch) > 127:
                found.append((line_no, ch))
                break
    return found


def self_test():
    cases = [
        ("enum class E { Q\u0421 = 1 };", True),
        ("int \u0421ancel = 0;", True),
        ('const char* n = "Q\u0421";', False),
        ("// Q\u0421 as authored\nint QC = 1;", False),
        ("/* \u0421\n \u0421 */ int a;", False),
        ("char c = '\u0421';", False),
        ('auto r = R"x(")\u0421)x"; int b;', False),
        ('auto r = R"x(a)x"; int \u0421b;', True),
        ('const char* s = "a\\"\u0421"; int ok;', False),
    ]
    bad = [src for src, expect in cases if bool(problems(src)) != expect]
    for src in bad:
        print(f"self-test: wrong verdict on {src!r}")
    return not bad


def main(argv):
    if argv == ["--self-test"]:
        return 0 if self_test() else 1
    if not self_test():
        return 1
    failed = False
    for root in argv:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for line_no, ch in problems(path.read_text(encoding="utf-8")):
                print(f"{path}:{line_no}: U+{ord(ch):04X} ({ch}) outside a string or comment")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
