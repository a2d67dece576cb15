#!/usr/bin/env python3
"""Peak memory of the real program as a player meets it, each figure beside its target.

Usage: bench/peak_memory.py [--build build/release] [--menu-seconds 600] [--levels Level_0_1,...]

- Each shipped level in a process of its own, opened as a player opens it: the boot, the
  main menu, the level select (chapter, then level), the story passed, the start button
  pressed, then 10 s of play with the elf walking. The figure is the process's peak
  resident size (the kernel's high-water mark), target <= 64 MiB.
- The main menu left idle (`--scene GameStart`, headless, --menu-seconds of game time):
  its peak, and its resident size sampled through the run: the growth from the end of the
  first minute to the end, target <= 2 MiB.
Headless runs step a fixed frame time, so game seconds pass faster than wall seconds.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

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


def peak_of(cmd, samples=None, marker=None):
    """Runs `cmd`; returns (exit code, peak resident bytes, output). With `samples`, the
    resident size is also sampled every 10 ms into it as (seconds since start, bytes,
    whether the file `marker` exists yet)."""
    with tempfile.TemporaryFile("w+") as out:
        start = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT)
        done = threading.Event()

        def sample():
            while not done.is_set():
                try:
                    with open(f"/proc/{proc.pid}/status") as f:
                        for line in f:
                            if line.startswith("VmRSS:"):
                                samples.append((time.monotonic() - start,
                                                int(line.split()[1]) * 1024,
                                                bool(marker) and os.path.exists(marker)))
                except OSError:
                    pass
                done.wait(0.01)

        sampler = threading.Thread(target=sample) if samples is not None else None
        if sampler:
            sampler.start()
        _, status, usage = os.wait4(proc.pid, 0)
        done.set()
        if sampler:
            sampler.join()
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
    """(exit code, peak, resident size when the first minute of game time has passed, most
    resident size in the last tenth of the run, output). The minute is marked by a state
    dump the script writes then."""
    data = data_folder(work, f"menu{seconds}")
    minute_dump = os.path.join(data, "minute.json")
    script = os.path.join(data, "idle.script")
    with open(script, "w") as f:
        f.write(f"wait 60\ndump {minute_dump}\nwait {seconds - 60}\nquit\n")
    samples = []
    code, peak, text = peak_of([elves, "--headless", "--seed", "1", "--data-dir", data,
                                "--scene", "GameStart", "--script", script], samples,
                               marker=minute_dump)
    marked = [b for t, b, m in samples if m]
    if not samples or not marked:
        return 1, 0, 0, 0, text + "\nno memory samples"
    total = samples[-1][0]
    # The last samples may fall in the shutdown; the end is the most of the last tenth.
    late = max(b for t, b, m in samples if t >= total * 0.9)
    return code, peak, marked[0], late, text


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
        code, peak, minute, late, text = measure_menu(elves, menu_seconds, work)
        if code:
            out.append(("memory/menu idle", "growth", None, "", None, text.splitlines()[-3:]))
        else:
            out.append((f"memory/menu idle {menu_seconds} s", "peak", peak / MIB, "", True, None))
            out.append(("memory/menu idle at 60 s", "resident", minute / MIB, "", True, None))
            out.append((f"memory/menu idle at {menu_seconds} s", "resident", late / MIB, "", True,
                        None))
            growth = (late - minute) / MIB
            out.append((f"memory/menu idle 60->{menu_seconds} s", "growth", growth,
                        f"<={MENU_GROWTH_TARGET_MIB}", growth <= MENU_GROWTH_TARGET_MIB, None))
    return out


def print_rows(found):
    """Prints rows as bench/run does; returns how many are over target or failed."""
    failures = 0
    for name, figure, value, target, ok, detail in found:
        if value is None:
            print(f"{name:<44} {'ERROR':<14} " + " / ".join(detail or []))
            failures += 1
            continue
        mark = "" if not target else ("yes" if ok else "NO")
        failures += mark == "NO"
        print(f"{name:<44} {figure:<14} {value:>9.1f}MiB {target:>10}  {mark}")
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--menu-seconds", type=int, default=600)
    ap.add_argument("--levels", default="")
    a = ap.parse_args()
    print(f"{'benchmark':<44} {'figure':<14} {'value':>12} {'target':>10}  ok")
    failures = print_rows(rows(a.build, a.menu_seconds, a.levels.split(",") if a.levels else []))
    print(f"\n{failures} figure(s) over target")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
