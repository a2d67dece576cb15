#!/usr/bin/env python3
"""Peak memory of the real program as a player meets it, each figure beside its target.

Usage: bench/peak_memory.py [--build build/release] [--menu-seconds 600] [--levels Level_0_1,...]

- Each shipped level in a process of its own, opened as a player opens it: the boot, the
  main menu, the level select (chapter, then level), the story passed, the start button
  pressed, then 10 s of play with the elf walking. The figure is the process's peak
  resident size (the kernel's high-water mark), target <= 64 MiB.
- The main menu left idle (`--scene GameStart`, headless): the peak after 60 s and after
  --menu-seconds; the growth between them, target <= 2 MiB.
Headless runs step a fixed frame time, so game seconds pass faster than wall seconds.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "Soak"))
from soak import level_route  # noqa: E402  (the player's way into a level, shared)

MIB = 1024 * 1024
LEVEL_TARGET_MIB = 64
MENU_GROWTH_TARGET_MIB = 2


def level_names(assets):
    return sorted(f[:-5] for f in os.listdir(os.path.join(assets, "Scenes"))
                  if re.fullmatch(r"Level_\d+_\d+\.json", f))


def level_script(level):
    lines = level_route(level) + ["tap HUD/ElvesList/Slot0", "wait 0.5"]
    for i in range(10):
        lines += [f"joystick {0.6 if i % 2 == 0 else -0.6}", "wait 1"]
    lines += ["wait_for HUD/PauseButton 1", "quit"]
    return "\n".join(lines) + "\n"


def peak_of(cmd):
    """Runs `cmd`; returns (exit code, peak resident bytes, output)."""
    with tempfile.TemporaryFile("w+") as out:
        proc = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return proc.returncode, usage.ru_maxrss * 1024, out.read()


def data_folder(work, name):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump({"version": 1, "values": {"UnLockedChapter": 2, "UnLockedLevel": 3}}, f)
    return folder


def measure_level(elves, level, work):
    data = data_folder(work, level)
    script = os.path.join(data, "run.script")
    with open(script, "w") as f:
        f.write(level_script(level))
    return peak_of([elves, "--headless", "--seed", "1", "--data-dir", data, "--script", script])


def measure_menu(elves, seconds, work):
    data = data_folder(work, f"menu{seconds}-{len(os.listdir(work))}")
    return peak_of([elves, "--headless", "--seed", "1", "--data-dir", data, "--scene", "GameStart",
                    "--seconds", str(seconds)])


def rows(build, menu_seconds, levels):
    """(name, figure, value in MiB, target text, ok or None on failure, detail) per figure."""
    elves = os.path.join(build, "bin", "elves")
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets")
    out = []
    with tempfile.TemporaryDirectory(prefix="elves-memory-") as work:
        for level in levels or level_names(assets):
            code, peak, text = measure_level(elves, level, work)
            if code != 0:
                out.append((f"memory/{level}", "peak", None, "", None, text.splitlines()[-3:]))
                continue
            mib = peak / MIB
            out.append((f"memory/{level}", "peak", mib, f"<={LEVEL_TARGET_MIB}",
                        mib <= LEVEL_TARGET_MIB, None))
        c1, first, t1 = measure_menu(elves, 60, work)
        c2, last, t2 = measure_menu(elves, menu_seconds, work)
        if c1 or c2:
            out.append(("memory/menu idle", "growth", None, "", None, (t1 + t2).splitlines()[-3:]))
        else:
            out.append(("memory/menu idle 60 s", "peak", first / MIB, "", True, None))
            out.append((f"memory/menu idle {menu_seconds} s", "peak", last / MIB, "", True, None))
            growth = (last - first) / MIB
            out.append((f"memory/menu idle 60->{menu_seconds} s", "growth", growth,
                        f"<={MENU_GROWTH_TARGET_MIB}", growth <= MENU_GROWTH_TARGET_MIB, None))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--menu-seconds", type=int, default=600)
    ap.add_argument("--levels", default="")
    a = ap.parse_args()
    failures = 0
    print(f"{'benchmark':<44} {'figure':<14} {'value':>12} {'target':>10}  ok")
    for name, figure, value, target, ok, detail in rows(
            a.build, a.menu_seconds, a.levels.split(",") if a.levels else []):
        if value is None:
            print(f"{name:<44} {'ERROR':<14} " + " / ".join(detail or []))
            failures += 1
            continue
        mark = "" if not target else ("yes" if ok else "NO")
        failures += mark == "NO"
        print(f"{name:<44} {figure:<14} {value:>9.1f}MiB {target:>10}  {mark}")
    print(f"\n{failures} figure(s) over target")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
