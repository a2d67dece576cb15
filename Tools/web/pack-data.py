#!/usr/bin/env python3
"""Makes the browser build's data from the desktop's asset roots.

Usage: pack-data.py OUT SRC=NAME [SRC=NAME ...] [-j N]

Each asset root SRC is mirrored to OUT/NAME with the same resource paths: PNG pictures
become lossy WebP with alpha (the biggest ones, shown behind everything or on small cards,
at half their size as NAME.half.webp), WAV clips become Ogg Vorbis (music at a lower rate),
JSON loses its indentation, and everything else is copied. The engine's loaders take either
form under the same name (a half-size picture is enlarged again as it loads), so no scene
or game code knows. PNG and WAV stay the desktop's formats: they are what the generators
write and what the desktop reads.

A file is converted again only when its source is newer or the settings changed; files
whose source is gone are removed. Prints what each kind weighs before and after.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

# Settings of the packed forms. Changing one repacks every file of that kind.
WEBP_ARGS = ["-q", "65", "-alpha_q", "50", "-m", "6", "-quiet", "-metadata", "none"]
# Pictures stored at half their size: the biggest ones, which a phone shows at well under
# their size (the full-screen backdrops at about 0.7 of it on a 390-point-high screen, the
# tips pictures likewise, the level pictures on small level cards). Soft painted art and
# large captions; they stay sharp enough where they are seen.
HALF_SIZE_PREFIXES = ("Resources/Sprites/UI/menu_background",
                      "Resources/Sprites/UI/levelselect_background",
                      "Resources/Sprites/UI/ending_background",
                      "Resources/Sprites/UI/loading_background",
                      "Resources/Sprites/Tips/", "Resources/LevelShots/")
# Vorbis at its lowest quality setting is still clean for the game's synthesised sounds,
# at 22.05 kHz (what is above 11 kHz a phone speaker hardly plays); the music, soft tones
# under the play, at 16 kHz, which keeps the page clear of its budget.
SOUND_ARGS = ["-Q", "-q", "-1", "--resample", "22050"]
MUSIC_ARGS = ["-Q", "-q", "-1", "--resample", "16000"]
SETTINGS = {"webp": WEBP_ARGS, "half": HALF_SIZE_PREFIXES, "sound": SOUND_ARGS,
            "music": MUSIC_ARGS, "json": "compact", "version": 2}
SKIPPED_SUFFIXES = (".stamp",)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def kind_of(rel, src):
    lower = rel.lower()
    if lower.endswith(".png"):
        size = png_size(src)
        # Halved only when it doubles back to exactly its size.
        if rel.startswith(HALF_SIZE_PREFIXES) and size and size[0] % 2 == 0 and size[1] % 2 == 0:
            return "half"
        return "webp"
    if lower.endswith(".wav"):
        return "music" if "/Music/" in "/" + rel else "sound"
    if lower.endswith(".json"):
        return "json"
    return "copy"


def packed_name(rel, kind):
    stem = rel[:-4]
    return {"webp": stem + ".webp", "half": stem + ".half.webp", "music": stem + ".ogg",
            "sound": stem + ".ogg"}.get(kind, rel)


def no_duplicate_keys(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("duplicate key")
    return dict(pairs)


def compact_json(src, tmp):
    """The same JSON without indentation; kept as it is when it does not read back the same
    way (duplicate keys, not JSON at all), so the game reports what it would report."""
    with open(src, "rb") as f:
        raw = f.read()
    try:
        doc = json.loads(raw.decode("utf-8"), object_pairs_hook=no_duplicate_keys)
        out = json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    except ValueError:
        out = raw
    with open(tmp, "wb") as f:
        f.write(out)


def convert(src, dst, kind):
    tmp = dst + ".part"
    cmd = None
    if kind == "webp":
        cmd = ["cwebp", *WEBP_ARGS, src, "-o", tmp]
    elif kind == "half":
        width, height = png_size(src)
        cmd = ["cwebp", *WEBP_ARGS, "-resize", str(width // 2), str(height // 2), src, "-o", tmp]
    elif kind in ("sound", "music"):
        cmd = ["oggenc", *(MUSIC_ARGS if kind == "music" else SOUND_ARGS), src, "-o", tmp]
    elif kind == "json":
        compact_json(src, tmp)
    else:
        shutil.copyfile(src, tmp)
    if cmd is not None:
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.isfile(tmp):
            raise RuntimeError(f"{cmd[0]} failed on {src}: {done.stderr.strip()}")
    os.replace(tmp, dst)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("roots", nargs="+", metavar="SRC=NAME")
    parser.add_argument("-j", type=int, default=3, dest="jobs")
    args = parser.parse_args()
    for tool in ("cwebp", "oggenc"):
        if shutil.which(tool) is None:
            sys.exit(f"pack-data: {tool} is missing (Debian packages webp, vorbis-tools)")

    os.makedirs(args.out, exist_ok=True)
    settings_file = os.path.join(args.out, "pack-settings.json")
    try:
        with open(settings_file, encoding="utf-8") as f:
            old_settings = json.load(f)
    except (OSError, ValueError):
        old_settings = {}
    kinds = ("webp", "half", "sound", "music", "json")
    changed = {k for k in kinds if old_settings.get(k) != json.loads(json.dumps(SETTINGS[k]))}
    if old_settings.get("version") != SETTINGS["version"]:
        changed = set(kinds)
    if "webp" in changed or "half" in changed:
        changed |= {"webp", "half"}  # a picture may move from one to the other

    jobs, expected = [], set()
    weights = {}  # kind -> [files, source bytes, packed path list]
    for spec in args.roots:
        src_root, _, name = spec.rpartition("=")
        if not src_root or not name or "/" in name:
            sys.exit(f"pack-data: expected SRC=NAME, got {spec}")
        if not os.path.isdir(src_root):
            sys.exit(f"pack-data: no asset root {src_root}")
        for folder, dirs, files in os.walk(src_root):
            dirs.sort()
            for file in sorted(files):
                if file.endswith(SKIPPED_SUFFIXES):
                    continue
                src = os.path.join(folder, file)
                rel = os.path.relpath(src, src_root).replace(os.sep, "/")
                kind = kind_of(rel, src)
                dst = os.path.join(args.out, name, packed_name(rel, kind))
                expected.add(os.path.normpath(dst))
                entry = weights.setdefault(kind, [0, 0, []])
                entry[0] += 1
                entry[1] += os.path.getsize(src)
                entry[2].append(dst)
                stale = (not os.path.exists(dst) or kind in changed or
                         os.path.getmtime(dst) < os.path.getmtime(src))
                if stale:
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    jobs.append((src, dst, kind))

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for future in [pool.submit(convert, *job) for job in jobs]:
            future.result()

    # Whatever is left from sources that are gone would be shipped too.
    for folder, _, files in os.walk(args.out):
        for file in files:
            path = os.path.normpath(os.path.join(folder, file))
            if path != os.path.normpath(settings_file) and path not in expected:
                os.remove(path)
    with open(settings_file, "w", encoding="utf-8") as f:
        json.dump(SETTINGS, f)

    print(f"  packed {len(jobs)} changed files of {len(expected)}")
    for kind, (count, before, paths) in sorted(weights.items()):
        after = sum(os.path.getsize(p) for p in paths)
        print(f"  {kind:6} {count:4} files {before:10d} -> {after:9d} bytes")


if __name__ == "__main__":
    main()
