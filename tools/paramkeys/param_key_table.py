#!/usr/bin/env python3
"""Writes the type and range columns of data/param/README.md's table of every key the
program reads.

  param_key_table.py BINDINGS [--check]

BINDINGS is the listing of qv_param_keys (key, type, default, view; TAB-separated), which
the views give when they are made. A key's type is taken, first found, from its default
record (InitParam7.qvd, InitParamProc7.qvd; a text record that a view binds or a pane edits as
a date and time is a date and time), a view's binding that is not a text, the
engine's reading of it (engine/), the documented table (documented-keys.tsv beside this
script), a view's text binding. Its range, first found: the default record's bounds, the
bounds of its COMBO row, its choice list's first and last position, the documented range,
the range of its type. The other columns stay as they are. --check writes nothing and
exits 1 when the README differs from what it would write. A key with no type is an error.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
README = os.path.join(ROOT, "data", "param", "README.md")
JPN = os.path.join(ROOT, "data", "param", "Jpn")
SECTION = "## Every key the program reads"

RECORD_TYPES = {"I": "whole number", "D": "real number", "S": "text"}
TYPE_RANGES = {
    "whole number": "any",
    "real number": "any",
    "RGB colour": "0..16777215",
    "date and time": "yyyy/mm/dd hh:mm:ss",
    "text": "up to 128 bytes",
}
ENGINE_TYPES = {
    "GetInt": "whole number", "IntOr": "whole number", "GetDouble": "real number",
    "DoubleOr": "real number", "GetString": "text", "GetTimeValue": "date and time",
    "ParamInt": "whole number", "ParamNumber": "real number",
}


def default_records():
    """NAME -> (DATATYPE, DATAMIN, DATAMAX) of both defaults files; the first line wins."""
    records = {}
    for name, field in (("InitParam7.qvd", 1), ("InitParamProc7.qvd", 1)):
        with open(os.path.join(JPN, name), encoding="cp932") as f:
            for line in f:
                cells = line.rstrip("\r\n").split(",")
                if len(cells) < 6 or not cells[field]:
                    continue
                key = cells[field].split("$")[-1]
                try:
                    lo, hi = int(cells[4] or 0), int(cells[5] or 0)
                except ValueError:
                    lo = hi = 0
                records.setdefault(key, (cells[3].strip(), min(lo, hi), max(lo, hi)))
    return records


def bindings(path):
    """key -> (set of types the views bind it with, the views that read it in order)."""
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) >= 4 and cells[0]:
                types, views = out.setdefault(cells[0], (set(), []))
                types.add(cells[1])
                views.extend(v for v in cells[3].split(",") if v and v not in views)
    return out


def choice_lists(choice_types=None):
    """key -> its choices cell: "list N: first..last" with "(texts only)" when the list
    stores no values (params/tests/golden/param-choices.txt, the program's choice table).
    A key whose list stores whole numbers only goes into choice_types as a whole number."""
    out, spans, numeric = {}, {}, {}
    path = os.path.join(ROOT, "params", "tests", "golden", "param-choices.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) < 6:
                continue
            key, pos = cells[0], int(cells[2])
            lo, hi, number, stored = spans.get(key, (pos, pos, cells[1][1:], False))
            spans[key] = (min(lo, pos), max(hi, pos), number, stored or cells[5] != "-")
            if cells[5] != "-":
                numeric[key] = numeric.get(key, True) and re.match(r"^-?\d+$", cells[5]) is not None
    for key, (lo, hi, number, stored) in spans.items():
        out[key] = "list %s: %d..%d%s" % (number, lo, hi, "" if stored else " (texts only)")
    if choice_types is not None:
        choice_types.update((k, "whole number") for k, v in numeric.items() if v)
    return out


def definition_rows():
    """key -> (definition file, kind, low, high) of its row in a pane's file."""
    out = {}
    for name in ("ParamSched7", "ParamGantt7", "ParamGraph7", "ParamProc7"):
        with open(os.path.join(JPN, name + ".qvd"), encoding="cp932") as f:
            for line in f:
                cells = re.split(r"[,=\t]", line.rstrip("\r\n"))
                if cells[0] == "R" and len(cells) >= 4 and cells[2]:
                    out.setdefault(cells[2], (name, cells[3], cells[4] if len(cells) > 4 else "",
                                              cells[5] if len(cells) > 5 else ""))
    return out


def call_arguments(text, at):
    """The arguments after the first one of the call whose first argument ends at 'at'."""
    args, depth, start = [], 0, at
    for i in range(at, min(len(text), at + 400)):
        c = text[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            if depth == 0:
                args.append(text[start:i])
                break
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[start:i])
            start = i + 1
    return [a.strip() for a in args[1:]]


def engine_readings(keys):
    """key -> type of the engine's reading: a literal key, a key with an index argument
    (the key's stem followed by digits) or a key formatted from "<stem>%d"."""
    exact, stems = {}, {}
    call = re.compile(r'\b(GetInt|IntOr|GetDouble|DoubleOr|GetString|GetTimeValue|ParamInt|ParamNumber)\(\s*"((?:KP|GT|GR|PP)_[A-Z0-9_]+)"')
    fmt = re.compile(r'"((?:KP|GT|GR|PP)_[A-Z0-9_]+)%d"[^;]*;\s*(GetInt|GetDouble|GetString)\(\s*key\b')
    for base, _, files in os.walk(os.path.join(ROOT, "engine")):
        if os.sep + "tests" in base or os.sep + "bench" in base:
            continue
        for name in files:
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in call.finditer(text):
                args = call_arguments(text, m.end())
                index = args[1] if len(args) == 2 and m.group(1) in ("GetInt", "GetDouble") else ""
                target = stems if index and index != "-1" else exact
                target.setdefault(m.group(2), ENGINE_TYPES[m.group(1)])
            for m in fmt.finditer(text):
                stems.setdefault(m.group(1), ENGINE_TYPES[m.group(2)])
    out = dict(exact)
    for key in keys:
        if key in out:
            continue
        m = re.match(r"^(.*?)(\d+)$", key)
        if m and m.group(1) in stems:
            out[key] = stems[m.group(1)]
    return out


def documented():
    """key -> (type, range) of documented-keys.tsv ("-" for a range it does not give)."""
    out = {}
    with open(os.path.join(HERE, "documented-keys.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            out[cells[0]] = (cells[1], cells[2] if len(cells) > 2 else "-")
    return out


def choice_range(choices):
    """The bounds of the key's COMBO row, else its choice list's positions; None without."""
    m = re.search(r"row (-?\d+)\.\.(-?\d+)", choices)
    if m:
        return "%s..%s" % m.groups()
    m = re.search(r"list \d+: (-?\d+)\.\.(-?\d+)", choices)
    if m and "texts only" not in choices:
        return "%s..%s" % m.groups()
    return None


def key_type(key, records, bound, engine, docs, choice_types, defs):
    if key in records and records[key][0] in RECORD_TYPES:
        # A date and time is stored as a text: the view's binding or the pane's editor says so.
        dated = "date and time" in bound.get(key, (set(), []))[0] or defs.get(key, ("", ""))[1] == "DATETIME"
        return "date and time" if records[key][0] == "S" and dated else RECORD_TYPES[records[key][0]]
    typed = sorted(t for t in bound.get(key, (set(), []))[0] if t != "text")
    if typed:
        return typed[0]
    if key in engine:
        return engine[key]
    if key in choice_types:
        return choice_types[key]
    if key in docs:
        return docs[key][0]
    if key in bound:
        return "text"
    return None


def key_range(key, typ, records, choices, docs):
    if key in records and records[key][0] == "I" and typ == "whole number":
        return "%d..%d" % records[key][1:]
    if typ == "whole number":
        r = choice_range(choices)
        if r:
            return r
    if key in docs and docs[key][1] not in ("", "-"):
        return docs[key][1]
    return TYPE_RANGES[typ]


def new_row(key, header, bound, records, defs, choices):
    """The cells of a row for a key a view reads that the table lacks."""
    views = list(bound[key][1])
    if key in choices:
        views.insert(0, "choice lists")
    choice = choices.get(key, "-")
    if key in defs and defs[key][1] == "COMBO" and choice != "-":
        choice += "; row %s..%s" % (defs[key][2], defs[key][3])
    row = {"key": "`%s`" % key, "read by": ", ".join(views), "file": defs[key][0] if key in defs else "-",
           "default": "yes" if key in records else "-", "choices": choice}
    return [row.get(c, "-") for c in header]


def rewrite(lines, records, bound, engine, docs, problems):
    choice_types = {}
    defs, choices = definition_rows(), choice_lists(choice_types)
    out, in_section, header, rows = [], False, None, {}
    for line in lines + ["## end\n"]:
        if line.startswith("## ") and in_section:
            listed = set(rows)
            for key in bound:
                if key not in listed:
                    rows[key] = new_row(key, header, bound, records, defs, choices)
            for key in sorted(rows):
                cells = dict(zip(header, rows[key]))
                typ = key_type(key, records, bound, engine, docs, choice_types, defs)
                if typ is None:
                    problems.append("%s: no type (no default record, binding, engine reading or documented type)" % key)
                    typ = "text"
                cells["type"], cells["range"] = typ, key_range(key, typ, records, cells.get("choices", ""), docs)
                out.append("| " + " | ".join(cells[c] for c in header) + " |\n")
            if line == "## end\n":
                break
        if line.startswith("## "):
            in_section = line.rstrip("\n") == SECTION
        if not in_section or not line.startswith("|"):
            out.append(line)
            continue
        cells = [c.strip() for c in line.rstrip("\n").strip("|").split("|")]
        if cells[0] == "key":
            header = [c for c in cells if c not in ("type", "range")]
            at = header.index("default") + 1
            header[at:at] = ["type", "range"]
            out.append("| " + " | ".join(header) + " |\n")
            continue
        if set(cells[0]) <= set("-"):
            out.append("|" + "---|" * len(header) + "\n")
            continue
        names = header if len(cells) == len(header) else [c for c in header if c not in ("type", "range")]
        row = dict(zip(names, cells))
        rows[row["key"].strip("`")] = [row.get(c, "") for c in header]
    return out


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    with open(README, encoding="utf-8") as f:
        lines = f.readlines()
    keys = [l.split("`")[1] for l in lines if l.startswith("| `")]
    records, bound, docs = default_records(), bindings(argv[1]), documented()
    engine = engine_readings(keys)
    problems = []
    out = rewrite(lines, records, bound, engine, docs, problems)
    for p in problems:
        sys.stderr.write(p + "\n")
    if "--check" in argv:
        if out != lines:
            sys.stderr.write("data/param/README.md differs from the generated table\n")
            return 1
        return 1 if problems else 0
    with open(README, "w", encoding="utf-8", newline="\n") as f:
        f.writelines(out)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
