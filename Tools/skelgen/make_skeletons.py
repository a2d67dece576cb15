#!/usr/bin/env python3
"""Writes the elves' skeleton data under Assets/Resources/Skeletons/<Kind>/.

    Tools/skelgen/make_skeletons.py            # rewrites the files
    Tools/skelgen/make_skeletons.py --check    # fails when a file is out of date

Props/AirCon.json is the rooftop air conditioner: "Idle", "Idle_Rotate" (its fan turns)
and "Wink" (the elf living in it peeks out over the top and winks), on the parts drawn by
Tools/artgen (Sprites/World/AirCon/...).

For each kind (Fei, Feng, Cheng):
  <Kind>.json            the in-world rig: every state animation the elf plays
  <Kind>_Portrait.json   the elf list's normal look ("Idle", "Start")
  <Kind>_Portrait_2.json the elf list's second look, drawn 1/0.3 as large because the
                         list shows it at 0.3 of its size
  <Kind>_Dialogue.json   Feng and Cheng only: the tutorial dialogue's character, a UI
                         skeleton standing on its feet ("Start", "Idle", "Wink", "Smile"
                         and the cell-8 animations "Nod", "Wave", "Jump", "Think")

The rig follows the joints of the body-part sprites (Sprites/Elves/<Kind>/...): each part's
pivot sits on its joint, so every attachment sits at its bone's origin. World units; the
elf's origin is the middle of its 1-unit-high body box, its feet 0.5 below.
"""

import json
import math
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "Assets" / "Resources" / "Skeletons"
KINDS = ["Fei", "Feng", "Cheng"]

# Joints in sprite pixels (100 per unit) measured from the feet, y up.
FEET = -0.5
BONES = [
    # name, parent, x, y (relative to the parent)
    ("root", None, 0, 0),
    ("base", "root", 0, FEET),  # the feet: squash and stretch scale from here
    ("leg_l", "base", -0.07, 0.23),
    ("leg_r", "base", 0.07, 0.23),
    ("body", "base", 0, 0.22),
    ("arm_l", "body", -0.12, 0.21),
    ("arm_r", "body", 0.12, 0.21),
    ("head", "body", 0, 0.25),
    ("eye_l", "head", -0.095, 0.20),
    ("eye_r", "head", 0.095, 0.20),
    ("hat", "head", 0, 0.37),
]
# Draw order, first drawn first: slot name, bone, part sprite.
SLOTS = [
    ("leg_l", "leg_l", "leg_l"),
    ("leg_r", "leg_r", "leg_r"),
    ("body", "body", "body"),
    ("arm_l", "arm_l", "arm_l"),
    ("arm_r", "arm_r", "arm_r"),
    ("head", "head", "head"),
    ("eye_l", "eye_l", "eye_open"),
    ("eye_r", "eye_r", "eye_open"),
    ("hat", "hat", "hat"),
]
EYES = ("eye_l", "eye_r")


def r3(v):
    v = round(v, 4)
    return 0 if v == 0 else v


class Anim:
    """Collects the keys of one animation."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _bone(self, bone, channel):
        return self.bones.setdefault(bone, {}).setdefault(channel, [])

    def rotate(self, bone, keys, curve=None):
        out = self._bone(bone, "rotate")
        for t, a in keys:
            k = {"time": r3(t), "angle": r3(a)}
            if curve:
                k["curve"] = curve
            out.append(k)
        return self

    def translate(self, bone, keys):
        out = self._bone(bone, "translate")
        for t, x, y in keys:
            out.append({"time": r3(t), "x": r3(x), "y": r3(y)})
        return self

    def scale(self, bone, keys):
        out = self._bone(bone, "scale")
        for t, x, y in keys:
            out.append({"time": r3(t), "x": r3(x), "y": r3(y)})
        return self

    def attachment(self, slot, keys):
        out = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            out.append({"time": r3(t), "name": name})
        return self

    def color(self, slot, keys):
        out = self.slots.setdefault(slot, {}).setdefault("color", [])
        for t, c in keys:
            out.append({"time": r3(t), "color": c})
        return self

    def to_json(self):
        out = {"duration": r3(self.duration)}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        return out


def wave(duration, steps, fn):
    """Keys of fn(phase 0..1) at steps + 1 evenly spaced times (the last equals the first
    for a seamless loop when fn is periodic)."""
    return [(duration * i / steps, fn(i / steps)) for i in range(steps + 1)]


def sine(amplitude, cycles=1, phase=0.0, offset=0.0):
    return lambda p: offset + amplitude * math.sin(2 * math.pi * (cycles * p + phase))


def blink(a, at, length=0.12):
    for eye in EYES:
        a.attachment(eye, [(0, "eye_open"), (at, "eye_closed"), (at + length, "eye_open")])


def eyes_closed(a):
    for eye in EYES:
        a.attachment(eye, [(0, "eye_closed")])


# ---------------------------------------------------------------- state animations


def idle(kind):
    d = 1.6
    a = Anim(d)
    # Breathing from the feet, a small bob of the body, the head and hat a beat behind.
    a.scale("base", [(t, 1 + v * -0.35, 1 + v) for t, v in wave(d, 8, sine(0.025))])
    a.translate("body", [(t, 0, v) for t, v in wave(d, 8, sine(0.012, phase=0.1))])
    a.rotate("head", wave(d, 8, sine(2.0, phase=0.2)))
    a.rotate("hat", wave(d, 8, sine(4.0, phase=0.35)))
    a.rotate("arm_l", wave(d, 8, sine(-4.0, phase=0.1)))
    a.rotate("arm_r", wave(d, 8, sine(4.0, phase=0.1)))
    blink(a, 1.18)
    return a


def run(kind):
    d = 0.5
    a = Anim(d)
    stride = 30 if kind != "Feng" else 34
    a.rotate("leg_l", wave(d, 8, sine(stride)))
    a.rotate("leg_r", wave(d, 8, sine(-stride)))
    a.rotate("arm_l", wave(d, 8, sine(-36)))
    a.rotate("arm_r", wave(d, 8, sine(36)))
    # Two bounces a stride, leaning into the walk (the elf faces +x).
    a.translate("body", [(t, 0, 0.045 * abs(math.sin(2 * math.pi * p))) for t, p in
                         wave(d, 8, lambda p: p)])
    a.rotate("body", [(0, -7), (d, -7)])
    a.rotate("head", wave(d, 8, sine(3, cycles=2, offset=4)))
    a.rotate("hat", wave(d, 8, sine(7, cycles=2, phase=0.15, offset=6)))
    a.scale("base", [(t, 1 + v * -0.5, 1 + v) for t, v in
                     wave(d, 8, lambda p: 0.03 * math.cos(4 * math.pi * p))])
    return a


def jump_start(kind):
    d = 0.15
    a = Anim(d)
    deep = 0.75 if kind == "Feng" else 0.8
    a.scale("base", [(0, 1, 1), (0.07, 1.18, deep), (d, 0.9, 1.15)])
    a.rotate("arm_l", [(0, 0), (0.07, 25), (d, -110)])
    a.rotate("arm_r", [(0, 0), (0.07, -25), (d, 110)])
    a.rotate("hat", [(0, 0), (0.07, 8), (d, -10)])
    return a


def jump_air(kind):
    d = 0.4
    a = Anim(d)
    a.scale("base", [(0, 0.9, 1.15), (0.2, 0.97, 1.04), (d, 1, 1)])
    a.rotate("arm_l", [(0, -110), (0.2, -130), (d, -120)])
    a.rotate("arm_r", [(0, 110), (0.2, 130), (d, 120)])
    a.rotate("leg_l", [(0, 0), (d, 22)])
    a.rotate("leg_r", [(0, 0), (d, -22)])
    a.rotate("hat", [(0, -10), (d, -4)])
    if kind == "Feng":  # the jumper tucks into a little spin of the head
        a.rotate("head", [(0, 0), (0.2, -8), (d, 0)])
    return a


def skill(kind):
    d = 1.0
    a = Anim(d)
    # Arms up holding the light, swaying; the body glows warm for the sun elf.
    # Raised outward: straight up they would hide behind the head.
    a.rotate("arm_l", wave(d, 8, sine(12, offset=-122)))
    a.rotate("arm_r", wave(d, 8, sine(-12, offset=122)))
    a.rotate("head", [(0, 6), (d, 6)])
    a.translate("body", [(t, 0, v) for t, v in wave(d, 8, sine(0.02, cycles=2, offset=0.02))])
    a.scale("base", [(t, 1 - v * 0.4, 1 + v) for t, v in wave(d, 8, sine(0.03, cycles=2))])
    a.rotate("hat", wave(d, 8, sine(5, cycles=2, phase=0.25)))
    if kind == "Cheng":
        glow = ["#FFFFFFFF", "#FFF0B8FF", "#FFFFFFFF"]
        for slot in ("body", "head", "hat"):
            a.color(slot, [(0, glow[0]), (0.5, glow[1]), (d, glow[2])])
    blink(a, 0.62, 0.1)
    return a


def jump_drop_1(kind):
    d = 0.3
    a = Anim(d)
    a.rotate("arm_l", [(0, 0), (0.15, -70), (d, -60)])
    a.rotate("arm_r", [(0, 0), (0.15, 70), (d, 60)])
    a.rotate("leg_l", [(0, 0), (d, 14)])
    a.rotate("leg_r", [(0, 0), (d, -14)])
    a.scale("base", [(0, 1, 1), (d, 0.97, 1.05)])
    a.rotate("hat", [(0, 0), (d, -8)])
    return a


def jump_drop_2(kind):
    d = 0.4
    a = Anim(d)
    # Arms flutter overhead while falling; the pose is held until landing.
    a.rotate("arm_l", [(0, -60), (0.1, -105), (0.2, -85), (0.3, -110), (d, -100)])
    a.rotate("arm_r", [(0, 60), (0.1, 105), (0.2, 85), (0.3, 110), (d, 100)])
    a.rotate("leg_l", [(0, 14), (d, 24)])
    a.rotate("leg_r", [(0, -14), (d, -24)])
    a.scale("base", [(0, 0.97, 1.05), (d, 0.94, 1.09)])
    a.rotate("hat", [(0, -8), (d, -16)])
    return a


def fade(a, keys):
    for slot, _, _ in SLOTS:
        a.color(slot, keys)


def possess(kind):
    d = 0.6
    a = Anim(d)
    # Crouch, hop up and shrink into the clothing while fading out.
    a.scale("base", [(0, 1, 1), (0.15, 1.15, 0.82), (0.3, 0.85, 1.2), (d, 0.2, 0.2)])
    a.translate("base", [(0, 0, 0), (0.15, 0, 0), (0.4, 0, 0.35), (d, 0, 0.45)])
    a.rotate("arm_l", [(0, 0), (0.15, 20), (0.3, -140), (d, -160)])
    a.rotate("arm_r", [(0, 0), (0.15, -20), (0.3, 140), (d, 160)])
    fade(a, [(0, "#FFFFFFFF"), (0.35, "#FFFFFFFF"), (d, "#FFFFFF00")])
    for eye in EYES:
        a.attachment(eye, [(0, "eye_open"), (0.3, "eye_closed")])
    return a


def unpossess(kind):
    d = 0.6
    a = Anim(d)
    # Pop out of the clothing, overshoot, settle.
    a.scale("base", [(0, 0.2, 0.2), (0.3, 1.12, 1.12), (0.45, 0.95, 1.05), (d, 1, 1)])
    a.translate("base", [(0, 0, 0.45), (0.3, 0, 0.2), (d, 0, 0)])
    a.rotate("arm_l", [(0, -160), (0.3, -120), (d, 0)])
    a.rotate("arm_r", [(0, 160), (0.3, 120), (d, 0)])
    a.rotate("hat", [(0, -15), (0.45, 10), (d, 0)])
    fade(a, [(0, "#FFFFFF00"), (0.25, "#FFFFFFFF"), (d, "#FFFFFFFF")])
    blink(a, 0.4, 0.1)
    return a


def jump_land(kind):
    d = 0.25
    a = Anim(d)
    a.scale("base", [(0, 0.95, 1.06), (0.07, 1.22, 0.76), (0.16, 0.95, 1.06), (d, 1, 1)])
    a.rotate("arm_l", [(0, -60), (0.07, -30), (d, 0)])
    a.rotate("arm_r", [(0, 60), (0.07, 30), (d, 0)])
    a.rotate("hat", [(0, -10), (0.07, 12), (0.16, -4), (d, 0)])
    return a


def sleep(kind):
    d = 2.4
    a = Anim(d)
    # Slow deep breaths, head nodded to one side, the hat drooping with each breath.
    breath = sine(0.02, phase=-0.25, offset=0.02)
    a.scale("base", [(t, 1 + v * -0.3, 1 + v) for t, v in wave(d, 8, breath)])
    a.rotate("head", wave(d, 8, sine(2, phase=-0.25, offset=-12)))
    a.rotate("hat", wave(d, 8, sine(5, phase=-0.15, offset=-18)))
    a.rotate("body", [(0, -4), (d, -4)])
    a.rotate("arm_l", [(0, 8), (d, 8)])
    a.rotate("arm_r", [(0, -4), (d, -4)])
    a.translate("body", [(t, 0, v) for t, v in wave(d, 8, sine(0.01, phase=-0.25, offset=-0.02))])
    eyes_closed(a)
    return a


STATE_ANIMATIONS = {
    "Idle": idle,
    "Run": run,
    "Jump_Start": jump_start,
    "Jump_Air": jump_air,
    "Skill": skill,
    "Jump_Drop_1": jump_drop_1,
    "Jump_Drop_2": jump_drop_2,
    "Possess": possess,
    "UnPossess": unpossess,
    "Jump_Land": jump_land,
    "Sleep": sleep,
}


def bone_json(name, parent, x, y):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if x:
        b["x"] = x
    if y:
        b["y"] = y
    return b


def world_rig(kind):
    part = lambda sprite: {"sprite": f"Sprites/Elves/{kind}/{sprite}"}
    slots = []
    for slot, bone, sprite in SLOTS:
        attachments = {sprite: part(sprite)}
        if slot in EYES:
            attachments["eye_closed"] = part("eye_closed")
        slots.append({"name": slot, "bone": bone, "attachment": sprite,
                      "attachments": attachments})
    return {
        "version": 1,
        "bones": [bone_json(*b) for b in BONES],
        "slots": slots,
        "animations": {name: make(kind).to_json() for name, make in STATE_ANIMATIONS.items()},
    }


# ---------------------------------------------------------------- portraits

# Portrait sprites are 256 px at 100 px a unit; under a UI skeleton one unit is 100 canvas
# units, so at 0.5 the normal look is 128 canvas units across.
PORTRAIT_SCALE = 0.5
SECOND_LOOK_ICON_SCALE = 0.3


def portrait(kind, second):
    scale = PORTRAIT_SCALE / SECOND_LOOK_ICON_SCALE if second else PORTRAIT_SCALE
    sprite = f"Sprites/Elves/{kind}/portrait_2" if second else f"Sprites/Elves/{kind}/portrait"
    u = scale * 0.0256  # one percent of the picture's size, in skeleton units
    # "Start" keys the outer bone and "Idle" the inner one: the list plays "Start" on track
    # 1 over "Idle" on track 0, and a finished "Start" holds its last (neutral) pose there.
    idle = Anim(2.4 if not second else 1.6)
    d = idle.duration
    idle.translate("face", [(t, 0, v * u) for t, v in wave(d, 8, sine(2.0))])
    idle.scale("face", [(t, 1 + v, 1 + v) for t, v in wave(d, 8, sine(0.015, phase=0.25))])
    if second:
        idle.rotate("face", wave(d, 8, sine(3.0, cycles=1)))
    start = Anim(0.5)
    start.scale("pop", [(0, 0.55, 0.55), (0.22, 1.14, 1.14), (0.36, 0.96, 0.96), (0.5, 1, 1)])
    start.rotate("pop", [(0, -10), (0.22, 5), (0.5, 0)])
    return {
        "version": 1,
        "bones": [{"name": "root"}, {"name": "pop", "parent": "root"},
                  {"name": "face", "parent": "pop"}],
        "slots": [{"name": "portrait", "bone": "face", "attachment": "portrait",
                   "attachments": {"portrait": {"sprite": sprite, "scaleX": r3(scale),
                                                "scaleY": r3(scale)}}}],
        "animations": {"Idle": idle.to_json(), "Start": start.to_json()},
    }


# ---------------------------------------------------------------- the air conditioner

# Joints in world units from the unit's feet (the body sprite's pivot), y up: the fan sits
# in the round opening, the elf hides behind the top edge (1.6 up) until it peeks.
AIRCON_FAN = (0.46, 0.87)
AIRCON_ELF = (-0.42, 0.62)
AIRCON_PEEK = 0.95


def air_con():
    part = lambda name: {"sprite": f"Sprites/World/AirCon/{name}"}
    slots = [
        {"name": "elf", "bone": "elf", "attachment": "elf",
         "attachments": {"elf": part("elf"), "elf_wink": part("elf_wink")}},
        {"name": "body", "bone": "body", "attachment": "body", "attachments": {"body": part("body")}},
        {"name": "fan", "bone": "fan", "attachment": "fan", "attachments": {"fan": part("fan")}},
    ]
    bones = [bone_json("root", None, 0, 0), bone_json("body", "root", 0, 0),
             bone_json("fan", "body", *AIRCON_FAN), bone_json("elf", "root", *AIRCON_ELF)]
    hum = [{"time": round(t * 0.15, 3), "x": 0, "y": 0.004 if t % 2 else 0} for t in range(5)]
    turn = [{"time": round(0.6 * k / 4, 3), "angle": -90 * k} for k in range(5)]
    peek = [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": AIRCON_PEEK},
            {"time": 1.2, "x": 0, "y": AIRCON_PEEK}, {"time": 1.6, "x": 0, "y": 0}]
    return {
        "version": 1,
        "bones": bones,
        "slots": slots,
        "animations": {
            "Idle": {"duration": 1.2, "bones": {"fan": {"rotate": [{"time": 0, "angle": 0}]}}},
            "Idle_Rotate": {"duration": 0.6, "bones": {
                "fan": {"rotate": turn}, "body": {"translate": hum[:5]}}},
            "Wink": {"duration": 1.6, "bones": {"elf": {"translate": peek}},
                     "slots": {"elf": {"attachment": [{"time": 0, "name": "elf"},
                                                      {"time": 0.6, "name": "elf_wink"},
                                                      {"time": 0.85, "name": "elf"}]}}},
        },
    }


# ---------------------------------------------------------------- dialogue characters

# The talk parts (Sprites/Elves/<Kind>/talk/...) are the rig parts drawn 2.5 times as
# large; under a UI skeleton one unit is 100 canvas units, so the character stands about
# 330 canvas units tall beside the dialogue box.
TALK = 2.5
DIALOGUE_KINDS = ["Feng", "Cheng"]


def talk_scaled(a):
    """The same animation with its moves (world units) scaled to the talk rig."""
    for channels in a.bones.values():
        for k in channels.get("translate", []):
            k["x"], k["y"] = r3(k["x"] * TALK), r3(k["y"] * TALK)
    return a


def talk_start(kind):
    d = 0.6
    a = Anim(d)
    a.scale("base", [(0, 0.3, 0.3), (0.22, 1.12, 1.12), (0.38, 0.95, 1.05), (d, 1, 1)])
    a.translate("base", [(0, 0, 0), (0.2, 0, 0.25 * TALK), (0.38, 0, 0), (d, 0, 0)])
    a.rotate("arm_r", [(0, 0), (0.25, 120), (0.45, 90), (d, 0)])
    a.rotate("hat", [(0, -12), (0.3, 10), (d, 0)])
    return a


def talk_wink(kind):
    a = Anim(0.32)
    a.attachment("eye_r", [(0, "eye_open"), (0.04, "eye_closed"), (0.26, "eye_open")])
    a.rotate("head", [(0, 0), (0.12, -4), (0.32, 0)])
    return a


def talk_smile(kind):
    d = 0.9
    a = Anim(d)
    for eye in EYES:
        a.attachment(eye, [(0, "eye_closed"), (0.65, "eye_open")])
    a.rotate("head", [(0, 0), (0.2, 7), (0.6, 5), (d, 0)])
    a.scale("base", [(0, 1, 1), (0.12, 1.06, 0.94), (0.3, 0.97, 1.04), (0.5, 1, 1)])
    return a


def talk_nod(kind):
    d = 0.7
    a = Anim(d)
    a.rotate("head", [(0, 0), (0.15, -12), (0.35, 5), (0.5, -6), (d, 0)])
    a.rotate("hat", [(0, 0), (0.2, -10), (0.45, 6), (d, 0)])
    return a


def talk_wave(kind):
    d = 1.2
    a = Anim(d)
    a.rotate("arm_r", [(0, 0), (0.2, 135), (0.4, 105), (0.6, 140), (0.8, 105), (1.0, 130),
                       (d, 0)])
    a.rotate("head", [(0, 0), (0.3, 5), (0.9, 5), (d, 0)])
    return a


def talk_jump(kind):
    d = 0.7
    a = Anim(d)
    a.scale("base", [(0, 1, 1), (0.1, 1.15, 0.82), (0.22, 0.9, 1.12), (0.5, 1.1, 0.88),
                     (0.6, 0.97, 1.03), (d, 1, 1)])
    a.translate("base", [(0, 0, 0), (0.12, 0, 0), (0.32, 0, 0.3 * TALK), (0.5, 0, 0), (d, 0, 0)])
    a.rotate("arm_l", [(0, 0), (0.25, -140), (0.5, -20), (d, 0)])
    a.rotate("arm_r", [(0, 0), (0.25, 140), (0.5, 20), (d, 0)])
    return a


def talk_think(kind):
    d = 1.4
    a = Anim(d)
    a.rotate("head", [(0, 0), (0.3, 12), (1.1, 12), (d, 0)])
    a.rotate("arm_l", [(0, 0), (0.3, -105), (1.1, -100), (d, 0)])
    for eye in EYES:
        a.attachment(eye, [(0, "eye_open"), (0.5, "eye_closed"), (0.62, "eye_open")])
    return a


DIALOGUE_ANIMATIONS = {
    "Start": talk_start,
    "Idle": lambda kind: talk_scaled(idle(kind)),
    "Wink": talk_wink,
    "Smile": talk_smile,
    "Nod": talk_nod,
    "Wave": talk_wave,
    "Jump": talk_jump,
    "Think": talk_think,
}


def dialogue_rig(kind):
    part = lambda sprite: {"sprite": f"Sprites/Elves/{kind}/talk/{sprite}"}
    bones = []
    for name, parent, x, y in BONES:
        if name == "base":
            y = 0  # the character stands on its origin
        bones.append(bone_json(name, parent, r3(x * TALK), r3(y * TALK)))
    slots = []
    for slot, bone, sprite in SLOTS:
        attachments = {sprite: part(sprite)}
        if slot in EYES:
            attachments["eye_closed"] = part("eye_closed")
        slots.append({"name": slot, "bone": bone, "attachment": sprite,
                      "attachments": attachments})
    return {
        "version": 1,
        "bones": bones,
        "slots": slots,
        "animations": {name: make(kind).to_json() for name, make in DIALOGUE_ANIMATIONS.items()},
    }


# ---------------------------------------------------------------- output


def files():
    for kind in KINDS:
        yield OUT / kind / f"{kind}.json", world_rig(kind)
        yield OUT / kind / f"{kind}_Portrait.json", portrait(kind, False)
        yield OUT / kind / f"{kind}_Portrait_2.json", portrait(kind, True)
        if kind in DIALOGUE_KINDS:
            yield OUT / kind / f"{kind}_Dialogue.json", dialogue_rig(kind)
    yield OUT / "Props" / "AirCon.json", air_con()


def text_of(doc):
    text = json.dumps(doc, indent=1, ensure_ascii=False)
    # One line for each innermost object (a key, a bone, an attachment).
    flat = re.compile(r"\{\n[^{}\[\]]*?\}")
    text = flat.sub(lambda m: " ".join(m.group(0).split()).replace("{ ", "{").replace(" }", "}"),
                    text)
    return text + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, doc in files():
        text = text_of(doc)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        print(path.relative_to(ROOT))
    if stale:
        for p in stale:
            print(f"out of date: {p.relative_to(ROOT)}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
