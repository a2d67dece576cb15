"""The in-level HUD canvas, the dialogue canvas and the drying bar template."""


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


def round_button(name, pos, anchor, icon, method, size=130, shortcut=None, label=None):
    comps = [image("Sprites/UI/button_round", raycast=True), button("HUD", "UILevelMain." + method)]
    if shortcut:
        comps.append(shortcut)
    kids = []
    if icon:
        kids.append(ui("Icon", rt(size=(size * 0.62, size * 0.62)), [image(icon)]))
    if label:
        kids.append(ui("Label", rt(size=(size, size)), [text(label, 34)]))
    if shortcut:
        kids.append(key_hint(shortcut))
    return ui(name, rt(pos, (size, size), anchor), comps, kids)


def elf_slot(i, x):
    path = "HUD/ElvesList/Slot%d" % i
    return ui("Slot%d" % i, rt((x, 0), (140, 140)), [
        image("Sprites/UI/button_round", raycast=True, color="#FFFFFFE0"),
        button(path, "UIElvesItem.ChangeCurElves"),
        {"type": "UIElvesItem", "parent": "HUD/ElvesList", "Icon": path + "/Icon",
         "restPossessNum": path + "/Possess/Count", "restSklillNum": path + "/Skill/Count"},
        key(str(i + 1)),
    ], [
        ui("Icon", rt((0, -6), (128, 128)), [{"type": "SkeletonGraphic", "raycastTarget": False}]),
        ui("Possess", rt((-50, -58), (54, 54)), [image("Sprites/UI/panel_dark", color="#FFFFFFF0")], [
            ui("Count", stretch(), [text("-", 30, color="#FFF4DC")])]),
        ui("Skill", rt((50, -58), (54, 54)), [image("Sprites/UI/sun_icon")], [
            ui("Count", stretch(), [text("-", 30, color="#5B3A1E")])]),
        key_hint(key(str(i + 1)), at=(0.85, 0.92)),
    ])


def hud(title, slots):
    """The HUD canvas "HUD" with UILevelMain; `slots` portrait slots in the elf list."""
    xs = [-(slots - 1) * 90 + 180 * i for i in range(slots)]
    return ui("HUD", {"type": "RectTransform"}, [
        {"type": "Canvas", "sortingOrder": 1},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"type": "CanvasGroup"},
        {"type": "UILevelMain", "global": False, "SkillBtn": "HUD/SkillButton",
         "PossessBtn": "HUD/PossessButton"},
        {"type": "UIPlayerHints", "chooseHint": "HUD/ChooseHint", "targetMark": "HUD/TargetMark"},
    ], [
        # Over the piece the possess button would enter (placed by UIPlayerHints); first,
        # so every button draws over it.
        ui("TargetMark", rt(size=(96, 96), rot=-90), [
            image("Sprites/UI/icon_next", color="#FFD54A")], active=False),
        ui("TitlePlate", rt((0, -58), (760, 92), (0.5, 1)), [
            image("Sprites/UI/panel", sliced=True, color="#FFFFFFE8")], [
            ui("Title", stretch(), [text(title, 40)])]),
        ui("ElvesList", rt((70 + 90 * slots, -120), (180 * slots, 180), (0, 1)), [
            {"type": "UIElvesList", "expandScale": 1.35,
             "Items": ["HUD/ElvesList/Slot%d" % i for i in range(slots)]}],
           [elf_slot(i, xs[i]) for i in range(slots)]),
        # Until an elf is chosen nothing moves: say so next to the portraits.
        ui("ChooseHint", rt((40, -262), (430, 64), (0, 1), (0, 0.5)), [
            image("Sprites/UI/panel", sliced=True, color="#FFF8E8F2")], [
            ui("Arrow", rt((36, 0), (44, 44), (0, 0.5), rot=90), [
                image("Sprites/UI/icon_next", color="#E08A2E")]),
            ui("Text", rt((28, 0), (360, 56)), [text("点头像，选一个精灵", 32)])], active=False),
        ui("Joystick", rt((250, 250), (300, 300), (0, 0)), [
            image("Sprites/UI/joystick_bg", raycast=True), {"type": "FixedJoystick"}], [
            ui("Handle", rt(size=(140, 140)), [image("Sprites/UI/joystick_handle")], [
                ui("Face", rt(size=(100, 100)), [image("Sprites/UI/joystick_face"),
                                                 {"type": "UIFace", "Handle": "HUD/Joystick/Handle"}])])]),
        ui("PossessButton", rt((-210, 210), (210, 210), (1, 0)), [
            image("Sprites/UI/possess_button", raycast=True),
            button("HUD", "UILevelMain.PossessClothes"), key("E", "Space")], [
            label_plate(-128),
            ui("Label", rt((0, -128), (240, 50)), [text("附身", 34, color="#FFF4DC")]),
            key_hint(key("E"), at=(0.85, 0.85))], active=False),
        ui("SkillButton", rt((-480, 150), (180, 180), (1, 0)), [
            image("Sprites/UI/skill_button_frame", raycast=True),
            button("HUD", "UILevelMain.DoSkill"), key("Q"),
            {"type": "UISkillButton", "SkillBtnImage": "HUD/SkillButton/Face",
             "SkillEnergy": "HUD/SkillButton/Gauge", "waveFrequency": 1.5, "waveAmplitude": 0.04,
             "waveSpeed": 0.8}], [
            ui("Gauge", rt(size=(138, 138)), [image("Sprites/UI/gauge_circle",
                                                    material="Materials/SkillGauge")]),
            ui("Face", rt(size=(112, 112)), [image("Sprites/Skills/skill_none")]),
            label_plate(-110),
            ui("Label", rt((0, -110), (240, 50)), [text("技能", 34, color="#FFF4DC")]),
            key_hint(key("Q"), at=(0.85, 0.85))]),
        round_button("FocusButton", (-720, 110), (1, 0), None, "FocusCamera", 120,
                     key("F"), label="镜头"),
        round_button("PauseButton", (-90, -90), (1, 1), "Sprites/UI/icon_pause", "PauseGame",
                     shortcut=key("Escape", "P")),
        round_button("RestartButton", (-240, -90), (1, 1), "Sprites/UI/icon_restart",
                     "RestartGame", shortcut=key("R")),
        round_button("SkipButton", (-390, -90), (1, 1), "Sprites/UI/icon_skip", "Skip"),
    ])


PORTRAITS = [{"character": "小飞", "sprite": "Sprites/Elves/Fei/portrait"},
             {"character": "小风", "sprite": "Sprites/Elves/Feng/portrait"},
             {"character": "小橙", "sprite": "Sprites/Elves/Cheng/portrait"}]


def dialogue():
    base = "DialogueCanvas/UIDialogue"
    return ui("DialogueCanvas", {"type": "RectTransform"}, [
        {"type": "Canvas", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
    ], [
        ui("UIDialogue", stretch(), [
            image("Sprites/UI/dim", raycast=True, color="#FFFFFF70"),
            {"type": "SayDialog", "nameText": base + "/Box/NamePlate/Name",
             "storyText": base + "/Box/Line", "portrait": base + "/Portrait",
             "continueMark": base + "/Box/Next", "portraits": PORTRAITS,
             "charactersPerSecond": 28},
            key("Space", "Return")], [
            ui("Portrait", rt((300, 330), (330, 330), (0, 0)), [image(None)]),
            ui("Box", rt((120, 180), (1420, 300), (0.5, 0)), [
                image("Sprites/UI/panel", sliced=True)], [
                ui("NamePlate", rt((110, -8), (250, 80), (0, 1), (0, 0.5)), [
                    image("Sprites/UI/panel_dark", sliced=True)], [
                    ui("Name", stretch(), [text("", 38, color="#FFF4DC")])]),
                ui("Line", rt((0, -16), (1260, 190)), [
                    text("", 44, align="UpperLeft", bold=False, lineSpacing=1.15)]),
                ui("Next", rt((-70, 50), (60, 60), (1, 0)), [image("Sprites/UI/icon_play")], [],
                   active=False),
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
            ui("Bar", rt((0, 118), (170, 40)), [image("Sprites/UI/fill_bar_bg", sliced=True)], [
                ui("Fill", rt(size=(162, 32)), [image("Sprites/UI/fill_bar_fill", imageType="Filled",
                                                      fillMethod="Horizontal", fillOrigin=0,
                                                      fillAmount=0)]),
                ui("Sun", rt((-92, 2), (48, 48)), [image("Sprites/UI/sun_icon")]),
                ui("Percent", rt((6, 0), (150, 40)), [text("0%", 26)]),
            ]),
        ]}]}
