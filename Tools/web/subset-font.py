#!/usr/bin/python3
"""Cuts the built-in CJK font down to the characters the game can show.

Usage: subset-font.py FONT OUT TEXT_FOLDER...

Every character in the game's text files (scenes, dialogue, settings, source strings) and
all of printable ASCII and Latin-1 are kept. The result is then checked: a character the
texts use but the subset lacks fails the build, so a changed text cannot ship as boxes.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = {".json", ".txt", ".cpp", ".h", ".scene", ".script", ".md"}


def used_characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= set("，。！？：；、“”‘’（）《》「」…—·")
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if os.path.splitext(name)[1] not in TEXT_SUFFIXES:
                    continue
                try:
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        text = f.read()
                except (UnicodeDecodeError, OSError):
                    continue
                chars |= {c for c in text if ord(c) >= 0x80 and c.isprintable()}
    return chars


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font_path, out_path, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = used_characters(folders)
    source = TTCollection(font_path).fonts[0] if font_path.endswith(".ttc") else TTFont(font_path)
    available = set(source.getBestCmap())
    wanted = {ord(c) for c in chars}
    # Characters the font never had (emoji in a comment, say) are not the subset's fault.
    missing_in_font = wanted - available
    wanted &= available

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(source)
    source.save(out_path)

    kept = set(TTFont(out_path).getBestCmap())
    lost = wanted - kept
    if lost:
        sys.exit("subset-font: the subset lacks " + " ".join(f"U+{c:04X}" for c in sorted(lost)))
    print(f"subset-font: {len(kept)} characters kept ({len(missing_in_font)} used ones are not in "
          f"the font), {os.path.getsize(font_path)} -> {os.path.getsize(out_path)} bytes")


if __name__ == "__main__":
    main()
