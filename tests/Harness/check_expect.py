#!/usr/bin/env python3
"""Checks one scripted run against its expectation file.

usage: check_expect.py EXPECT_FILE RUN_FOLDER DATA_FOLDER EXIT_CODE

An expectation file sits beside its play script (NAME.expect for NAME.script) and holds one
check per line; blank lines and lines starting with '#' are skipped:

  script FILE                       the script to run, when it is not NAME.script (lets
                                    one script be checked differently in a later run)
  exit N                            the program's exit code (default 0)
  log TEXT                          some line of the game's log contains TEXT
  output TEXT                       the program's console output contains TEXT
  file NAME TEXT                    the file NAME the run wrote in its folder contains TEXT
  dump FILE [OBJECT] .FIELD = JSON  in the state dump FILE, the object at path OBJECT has
                                    FIELD (its own, or a field of one of its components;
                                    .Type.FIELD names the component) equal to the JSON
                                    value; without OBJECT the dump's own field (activeScene)
  prefs KEY = JSON                  the stored preference KEY holds the value after the run

Prints one line per failed check and exits 1 when any failed.
"""

import json
import os
import re
import sys

DUMP = re.compile(r"^(\S+)\s+(?:(.+?)\s+)?\.([\w.]+)\s*=\s*(.+)$")
PREF = re.compile(r"^(.+?)\s*=\s*(.+)$")


def same(got, want):
    if isinstance(got, bool) or isinstance(want, bool):
        return got is want
    if isinstance(got, (int, float)) and isinstance(want, (int, float)):
        return abs(got - want) <= 1e-4 * max(1.0, abs(want))
    if isinstance(got, list) and isinstance(want, list):
        return len(got) == len(want) and all(same(g, w) for g, w in zip(got, want))
    return got == want


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return None


def load_json(path, cache):
    if path not in cache:
        text = read_text(path)
        try:
            cache[path] = json.loads(text) if text is not None else None
        except ValueError:
            cache[path] = None
    return cache[path]


def expectations(expect_file):
    """The script to run and the checks, as (line number, kind, rest)."""
    script = os.path.splitext(expect_file)[0] + ".script"
    checks = []
    with open(expect_file, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            kind, _, rest = line.partition(" ")
            rest = rest.strip()
            if kind == "script":
                script = os.path.join(os.path.dirname(expect_file), rest)
            else:
                checks.append((number, kind, rest))
    return script, checks


def expected_exit(expect_file):
    for _, kind, rest in expectations(expect_file)[1]:
        if kind == "exit":
            return int(rest)
    return 0


def field_values(entry, field):
    """Every value of FIELD on a dump entry: its own key, then each component's."""
    component_type, _, name = field.rpartition(".")
    if not component_type and name in entry:
        yield entry[name]
    for component in entry.get("components", []):
        if component_type and component.get("type") != component_type:
            continue
        if name in component:
            yield component[name]


def check_dump(run, rest, cache):
    m = DUMP.match(rest)
    if not m:
        return "cannot read: dump " + rest
    file, path, field, want_text = m.groups()
    try:
        want = json.loads(want_text)
    except ValueError:
        return "not a JSON value: " + want_text
    dump = load_json(os.path.join(run, file), cache)
    if dump is None:
        return file + ": missing or not JSON"
    if path is None:
        if field not in dump:
            return file + ": no field " + field
        got = [dump[field]]
    else:
        entries = [o for o in dump.get("objects", []) if o.get("path") == path]
        if not entries:
            return file + ": no object " + path
        got = [v for e in entries for v in field_values(e, field)]
        if not got:
            return file + ": object " + path + " has no field " + field
    if not any(same(g, want) for g in got):
        where = file + (" object " + path if path else "")
        shown = ", ".join(json.dumps(g, ensure_ascii=False) for g in got)
        return where + ": " + field + " is " + shown + ", expected " + want_text
    return None


def check(kind, rest, run, data, code, cache):
    if kind == "exit":
        return None if code == int(rest) else "exit code %d, expected %s" % (code, rest)
    if kind == "log":
        log = read_text(os.path.join(run, "log.txt")) or ""
        return None if rest in log else "log lacks: " + rest
    if kind == "output":
        out = read_text(os.path.join(run, "stdout.txt")) or ""
        return None if rest in out else "output lacks: " + rest
    if kind == "file":
        name, _, text = rest.partition(" ")
        content = read_text(os.path.join(run, name))
        if content is None:
            return "no file " + name
        return None if text in content else name + " lacks: " + text
    if kind == "dump":
        return check_dump(run, rest, cache)
    if kind == "prefs":
        m = PREF.match(rest)
        if not m:
            return "cannot read: prefs " + rest
        key, want_text = m.groups()
        prefs = load_json(os.path.join(data, "prefs.json"), cache)
        values = (prefs or {}).get("values", {})
        if key not in values:
            return "prefs.json has no " + key
        if not same(values[key], json.loads(want_text)):
            return "prefs.json: %s is %s, expected %s" % (key, json.dumps(values[key]), want_text)
        return None
    return "unknown check: " + kind


def main(argv):
    if len(argv) == 3 and argv[1] == "--script":
        print(expectations(argv[2])[0])
        return 0
    if len(argv) == 3 and argv[1] == "--exit":
        print(expected_exit(argv[2]))
        return 0
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    expect_file, run, data, code = argv[1], argv[2], argv[3], int(argv[4])
    _, checks = expectations(expect_file)
    failed = 0
    cache = {}
    if not any(kind == "exit" for _, kind, _ in checks):
        checks.insert(0, (0, "exit", "0"))
    for number, kind, rest in checks:
        problem = check(kind, rest, run, data, code, cache)
        if problem:
            failed += 1
            print("%s:%d: %s" % (os.path.basename(expect_file), number, problem))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
