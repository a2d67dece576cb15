"""The in-level HUD canvas, the dialogue canvas and the drying bar template."""


# Every screen canvas scales the same way: by the screen's height, but never so far that
# the canvas is narrower than 1440 units (4:3). Layouts are made for a canvas 1080 units
# high and 1440 to 2560 wide, anchored to its edges.
SCALER = {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
          "referenceResolution": [1440, 1080], "screenMatchMode": "Expand"}


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), scale=None, rot=None):
    t = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        t["localScale"] = list(scale)
    if rot is not None:
        t["localRotation"] = rot
    return t


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def ui(name, transform, components=(), children=(), active=True):
    o = {"name": name, "layer": "UI", "transform": transform, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite, raycast=False, sliced=False, color=None, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color="#5B3A1E", align="MiddleCenter", bold=True, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    c.update(extra)
    return c


def button(target, method):
    return {"type": "Button", "onClick": [{"target": target, "method": method}]}


def key(k, alt=None):
    c = {"type": "KeyShortcut", "key": k}
    if alt:
        c["alternateKey"] = alt
    return c


KEY_LABELS = {"Escape": "Esc", "Space": "空格", "Return": "回车"}


def key_hint(shortcut, at=(0.8, 0.86)):
    """A badge naming a button's key; UIPlayerHints shows these after a key press."""
    label = KEY_LABELS.get(shortcut["key"], shortcut["key"])
    return ui("KeyHint", rt(size=(58 if len(label) < 3 else 84, 46), anchor=at), [
        image("Sprites/UI/panel_dark", sliced=True, color="#3A2614F0")], [
        ui("Key", stretch(), [text(label, 28, color="#FFF4DC")])], active=False)


def label_plate(y):
    """A dark plate under a light label, so it reads on bright grass and pale sky alike."""
    return ui("LabelPlate", rt((0, y), (150, 52)), [
        image("Sprites/UI/panel_dark", sliced=True, color="#3A2614D8")])


def round_button(name, pos, anchor, icon, method, size=112, shortcut=None, label=None):
    comps = [image("Sprites/UI/button_round", raycast=True), button("HUD", "UILevelMain." + method)]
    if shortcut:
        comps.append(shortcut)
    kids = []
    if icon:
        kids.append(ui("Icon", rt(size=(size * 0.62, size * 0.62)), [image(icon)]))
    if label:
        kids.append(ui("Label", rt(size=(size, size)), [text(label, 30)]))
    if shortcut:
        kids.append(key_hint(shortcut))
    return ui(name, rt(pos, (size, size), anchor), comps, kids)


# The HUD sits in the screen's corners, EDGE units in from its edges, leaving the middle band
# (the play area the camera frames the level into) clear at every width from 1440 (4:3) up.
EDGE = 24
SLOT = 120          # a portrait; the chosen one grows to SLOT * EXPAND
EXPAND = 1.3
SLOT_STEP = 160     # at least SLOT * EXPAND, so a grown portrait never meets its neighbours
LIST_HEIGHT = 184   # the grown portrait with its counters hanging below it


def elf_slot(i, x):
    path = "HUD/ElvesList/Slot%d" % i
    return ui("Slot%d" % i, rt((x, 14), (SLOT, SLOT)), [
        image("Sprites/UI/button_round", raycast=True, color="#FFFFFFE0"),
        button(path, "UIElvesItem.ChangeCurElves"),
        {"type": "UIElvesItem", "parent": "HUD/ElvesList", "Icon": path + "/Icon",
         "restPossessNum": path + "/Possess/Count", "restSklillNum": path + "/Skill/Count"},
        key(str(i + 1)),
    ], [
        ui("Icon", rt((0, -5), (110, 110)), [{"type": "SkeletonGraphic", "raycastTarget": False}]),
        ui("Possess", rt((-44, -48), (48, 48)), [image("Sprites/UI/panel_dark", color="#FFFFFFF0")], [
            ui("Count", stretch(), [text("-", 28, color="#FFF4DC")])]),
        ui("Skill", rt((44, -48), (48, 48)), [image("Sprites/UI/sun_icon")], [
            ui("Count", stretch(), [text("-", 28, color="#2E1A0C")])]),
        key_hint(key(str(i + 1)), at=(0.85, 0.92)),
    ])


def hud(title, slots):
    """The HUD canvas "HUD" with UILevelMain; `slots` portrait slots in the elf list."""
    xs = [-(slots - 1) * SLOT_STEP / 2 + SLOT_STEP * i for i in range(slots)]
    list_width = SLOT_STEP * slots
    return ui("HUD", {"type": "RectTransform"}, [
        # Its corners are the safe area's: no button under a phone's notch.
        {"type": "Canvas", "sortingOrder": 1, "fitSafeArea": True},
        SCALER,
        {"type": "CanvasGroup"},
        {"type": "UILevelMain", "global": False, "SkillBtn": "HUD/SkillButton",
         "PossessBtn": "HUD/PossessButton"},
        {"type": "UIPlayerHints", "chooseHint": "HUD/ChooseHint", "targetMark": "HUD/TargetMark"},
        # The mark follows a piece in the world by design, so it does not bound the play area.
        {"type": "PlayArea", "margin": 12, "exclude": ["HUD/TargetMark"]},
    ], [
        # Over the piece the possess button would enter (placed by UIPlayerHints); first,
        # so every button draws over it.
        ui("TargetMark", rt(size=(96, 96), rot=-90), [
            image("Sprites/UI/icon_next", color="#FFD54A")], active=False),
        # Between the elf list (three portraits at most) and the three top-right buttons.
        ui("TitlePlate", rt((0, -EDGE), (400, 88), (0.5, 1), (0.5, 1)), [
            image("Sprites/UI/panel", sliced=True, color="#FFFFFFE8")], [
            ui("Title", stretch(14), [text(title, 34, resizeTextForBestFit=True,
                                          resizeTextMinSize=26, resizeTextMaxSize=34)])]),
        ui("ElvesList", rt((EDGE, -EDGE), (list_width, LIST_HEIGHT), (0, 1), (0, 1)), [
            {"type": "UIElvesList", "expandScale": EXPAND,
             "Items": ["HUD/ElvesList/Slot%d" % i for i in range(slots)]}],
           [elf_slot(i, xs[i]) for i in range(slots)]),
        # Until an elf is chosen nothing moves: say so under the portraits, in the room the
        # chosen portrait grows into later (it shows only before the first choice).
        ui("ChooseHint", rt((EDGE, -178), (400, 52), (0, 1), (0, 1)), [
            image("Sprites/UI/panel", sliced=True, color="#FFF8E8F2")], [
            ui("Arrow", rt((30, 0), (38, 38), (0, 0.5), rot=90), [
                image("Sprites/UI/icon_next", color="#E08A2E")]),
            ui("Text", rt((24, 0), (330, 48)), [text("点头像，选一个精灵", 28)])], active=False),
        ui("Joystick", rt((EDGE + 120, EDGE + 120), (240, 240), (0, 0)), [
            image("Sprites/UI/joystick_bg", raycast=True), {"type": "FixedJoystick"}], [
            ui("Handle", rt(size=(112, 112)), [image("Sprites/UI/joystick_handle")], [
                ui("Face", rt(size=(80, 80)), [image("Sprites/UI/joystick_face"),
                                               {"type": "UIFace", "Handle": "HUD/Joystick/Handle"}])])]),
        ui("PossessButton", rt((-EDGE - 90, 150), (180, 180), (1, 0)), [
            image("Sprites/UI/possess_button", raycast=True),
            button("HUD", "UILevelMain.PossessClothes"), key("E", "Space")], [
            label_plate(-108),
            ui("Label", rt((0, -108), (200, 40)), [text("附身", 30, color="#FFF4DC")]),
            key_hint(key("E"), at=(0.85, 0.85))], active=False),
        ui("SkillButton", rt((-EDGE - 180 - 24 - 75, 130), (150, 150), (1, 0)), [
            image("Sprites/UI/skill_button_frame", raycast=True),
            button("HUD", "UILevelMain.DoSkill"), key("Q"),
            {"type": "UISkillButton", "SkillBtnImage": "HUD/SkillButton/Face",
             "SkillEnergy": "HUD/SkillButton/Gauge", "waveFrequency": 1.5, "waveAmplitude": 0.04,
             "waveSpeed": 0.8}], [
            ui("Gauge", rt(size=(115, 115)), [image("Sprites/UI/gauge_circle",
                                                    material="Materials/SkillGauge")]),
            ui("Face", rt(size=(94, 94)), [image("Sprites/Skills/skill_none")]),
            label_plate(-93),
            ui("Label", rt((0, -93), (200, 40)), [text("技能", 30, color="#FFF4DC")]),
            key_hint(key("Q"), at=(0.85, 0.85))]),
        round_button("FocusButton", (-EDGE - 180 - 24 - 150 - 24 - 56, 100), (1, 0), None,
                     "FocusCamera", 112, key("F"), label="镜头"),
        round_button("PauseButton", (-EDGE - 56, -EDGE - 56), (1, 1), "Sprites/UI/icon_pause",
                     "PauseGame", shortcut=key("Escape", "P")),
        round_button("RestartButton", (-EDGE - 56 - 128, -EDGE - 56), (1, 1),
                     "Sprites/UI/icon_restart", "RestartGame", shortcut=key("R")),
        round_button("SkipButton", (-EDGE - 56 - 256, -EDGE - 56), (1, 1), "Sprites/UI/icon_skip",
                     "Skip"),
    ])


PORTRAITS = [{"character": "小飞", "sprite": "Sprites/Elves/Fei/portrait"},
             {"character": "小风", "sprite": "Sprites/Elves/Feng/portrait"},
             {"character": "小橙", "sprite": "Sprites/Elves/Cheng/portrait"}]


def dialogue():
    base = "DialogueCanvas/UIDialogue"
    return ui("DialogueCanvas", {"type": "RectTransform"}, [
        {"type": "Canvas", "sortingOrder": 5},
        SCALER,
    ], [
        ui("UIDialogue", stretch(), [
            image("Sprites/UI/dim", raycast=True, color="#FFFFFF70"),
            {"type": "SayDialog", "nameText": base + "/Stage/Box/NamePlate/Name",
             "storyText": base + "/Stage/Box/Line", "portrait": base + "/Stage/Portrait",
             "continueMark": base + "/Stage/Box/Next", "portraits": PORTRAITS,
             "charactersPerSecond": 28},
            key("Space", "Return")], [
            # The speaker beside the box, never under it: both in one row at the bottom,
            # as wide as the narrowest screen allows and centred on wider ones.
            ui("Stage", rt((0, EDGE), (1392, 330), (0.5, 0), (0.5, 0)), [], [
                ui("Portrait", rt((0, 0), (310, 310), (0, 0), (0, 0)), [image(None)]),
                ui("Box", rt((0, 0), (1062, 290), (1, 0), (1, 0)), [
                    image("Sprites/UI/panel", sliced=True)], [
                    ui("NamePlate", rt((90, -6), (240, 76), (0, 1), (0, 0.5)), [
                        image("Sprites/UI/panel_dark", sliced=True)], [
                        ui("Name", stretch(), [text("", 36, color="#FFF4DC")])]),
                    ui("Line", rt((0, -20), (940, 180)), [
                        text("", 40, align="UpperLeft", bold=False, lineSpacing=1.15)]),
                    ui("Next", rt((-60, 44), (56, 56), (1, 0)), [image("Sprites/UI/icon_play")], [],
                       active=False),
                ]),
            ]),
        ], active=False),
    ])


def clothes_bar():
    """Template "UI/UIClothesBar": a world-space canvas at 100 canvas units per world unit."""
    return {"format": 1, "objects": [{
        "name": "UIClothesBar", "layer": "UI",
        "transform": {"type": "RectTransform", "sizeDelta": [200, 60],
                      "localScale": [0.01, 0.01, 1]},
        "components": [
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingLayerName": "UI",
             "sortingOrder": 0},
            {"type": "UIClothesBar", "TextBar": "UIClothesBar/Bar/Percent",
             "FillImage": "UIClothesBar/Bar/Fill"}],
        "children": [
            ui("Bar", rt((0, 118), (176, 48)), [image("Sprites/UI/fill_bar_bg", sliced=True)], [
                ui("Fill", rt(size=(166, 38)), [image("Sprites/UI/fill_bar_fill", imageType="Filled",
                                                      fillMethod="Horizontal", fillOrigin=0,
                                                      fillAmount=0)]),
                ui("Sun", rt((-96, 2), (54, 54)), [image("Sprites/UI/sun_icon")]),
                ui("Percent", rt((8, 0), (150, 48)), [text("0%", 38)]),
            ]),
        ]}]}
