"""The tutorials: the guide canvas added to the levels that teach something, the dialogue box
and answer templates, the mask materials and the scripts' layout checks.

A level's tutorial is a list of steps in the order their triggers come (the level start for
a level whose row has StartGuide, then the possess, sun-gain and sun-carrying elf triggers);
each step names the event that opens it, so a level played again in the same run (where the
one-shot gameplay events do not come again) still opens each step at its own event.
Each step names its dialogue script (Assets/Resources/Guide/*.txt) and the HUD elements it
highlights, by path; an element written "PATH>CHILD" is the child CHILD of PATH (the guide's
"mother" entries), so the steps do not depend on where the HUD puts its buttons.
"""

from hud import SCALER, image, key, key_hint, rt, stretch, text, ui

TUTORIALS = {
    (0, 1): [
        {"script": "Guide/Level_0_1_Start", "trigger": "LevelStart",
         "buttons": ["HUD/ElvesList/Slot0", "HUD/Joystick", "HUD/PossessButton"]},
        {"script": "Guide/Level_0_1_Possess", "trigger": "Possess",
         "buttons": ["HUD/PossessButton", "HUD/ElvesList/Slot0>Possess"]},
        {"script": "Guide/Level_0_1_SunGain", "trigger": "SunGain", "buttons": []},
    ],
    (2, 1): [
        {"script": "Guide/Level_2_1_Cheng", "trigger": "Cheng", "buttons": ["HUD/SkillButton"]},
    ],
}

BOX = "UI/Guide/GuideDialogue"
OPTION = "UI/Guide/GuideOption"
BOX_SIZE = (900, 250)


def find(objects, path):
    """The object at `path` ("HUD/ElvesList/Slot0") in a list of root objects."""
    names = path.split("/")
    found = None
    for name in names:
        pool = objects if found is None else found.get("children", [])
        found = next((o for o in pool if o["name"] == name), None)
        if found is None:
            raise KeyError("no object " + path)
    return found


def guide_step(objects, step):
    entries, mother = [], []
    for b in step["buttons"]:
        path, _, child = b.partition(">")
        entries.append(path)
        if child:
            kids = [k["name"] for k in find(objects, path).get("children", [])]
            mother.append(kids.index(child) + 1)
        else:
            mother.append(0)
    return {"buttonGuide": entries, "mother": mother, "trigger": step["trigger"]}


def add(objects, chapter, level):
    """Adds the tutorial of level (chapter, level), if it has one, to its root objects."""
    steps = TUTORIALS.get((chapter, level))
    if not steps:
        return
    # The highlighted elements must take a press; the joystick's is the end of a drag on it.
    for step in steps:
        for b in step["buttons"]:
            o = find(objects, b.partition(">")[0])
            if not any(c["type"] == "Button" for c in o["components"]) and ">" not in b:
                o["components"].append({"type": "Button", "transition": "None"})
    # The top bar (pause, restart, skip) stays above the dimmed screen: a tutorial teaches
    # the play controls but never locks the player in.
    for b in ("HUD/PauseButton", "HUD/RestartButton", "HUD/SkipButton"):
        find(objects, b)["components"].append(
            {"type": "Canvas", "overrideSorting": True, "sortingOrder": 6})
    base = "GuideCanvas/Guide"
    objects.append(ui("GuideCanvas", {"type": "RectTransform"}, [
        {"type": "Canvas", "sortingOrder": 4},
        # The scaler of every screen canvas: the box beside a button keeps to the screen at
        # any shape, portrait too.
        SCALER,
    ], [
        ui("Guide", stretch(), [
            image(None, raycast=False, color="#00000000", material="Materials/GuideRect"),
            {"type": "Button", "transition": "None", "enabled": False,
             "onClick": [{"target": base, "method": "GuideManager.NextGuideDialogueButton"}]},
            {"type": "KeyShortcut", "key": "Space", "alternateKey": "Return"},
            {"type": "GuideController", "rectMat": "Materials/GuideRect",
             "circleMat": "Materials/GuideCircle"},
            {"type": "RectGuide"},
            {"type": "CircleGuide"},
            {"type": "GuideManager", "defaultRect": base + "/DefaultRect",
             "guideTextPrefab": BOX,
             "dialogueDataFiles": [s["script"] for s in steps],
             "buttonGuides": [guide_step(objects, s) for s in steps]},
        ], [ui("DefaultRect", rt(size=(100, 100)))]),
    ]))


def character(kind):
    return ui(kind, rt((110, 22), (240, 330), (0, 0), (0.5, 0)), [
        {"type": "SkeletonGraphic", "skeletonDataAsset": "Skeletons/%s/%s_Dialogue" % (kind, kind),
         "raycastTarget": False}], active=False)


def dialogue_box():
    """Template "UI/Guide/GuideDialogue": the box beside the highlighted button."""
    root = "GuideDialogue"
    w, h = BOX_SIZE
    return {"format": 1, "objects": [ui(root, rt(size=(w, h), pivot=(0, 1)), [
        {"type": "CanvasGroup"},
        {"type": "GuideDialogueManager", "nameText": root + "/Text/NamePanel/Name",
         "dialogueText": root + "/Text/DialoguePanel/Line", "namePanel": root + "/Text/NamePanel",
         "dialoguePanel": root + "/Text/DialoguePanel",
         "sAnim": [root + "/Feng", root + "/Cheng"], "backRectMask": root + "/Back",
         "text": root + "/Text", "YouButton": OPTION, "YoubuttonGroup": root + "/Options",
         "continueMark": root + "/Text/Next"},
    ], [
        # Opens sideways from its left edge (x scale 0 to 1), behind the character.
        ui("Back", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "pivot": [0, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
                    "localScale": [0, 1, 1]},
           [image("Sprites/UI/panel", sliced=True, color="#FFFFFFF4")]),
        character("Feng"),
        character("Cheng"),
        ui("Text", stretch(), [{"type": "CanvasGroup", "alpha": 0}], [
            ui("NamePanel", rt((250, -6), (220, 70), (0, 1), (0, 0.5)), [
                image("Sprites/UI/panel_dark", sliced=True)], [
                ui("Name", stretch(), [text("", 34, color="#FFF4DC")])]),
            ui("DialoguePanel", {"type": "RectTransform", "anchorMin": [0, 0],
                                 "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                 "anchoredPosition": [110, -18], "sizeDelta": [-300, -96]}, [], [
                ui("Line", stretch(), [text("", 36, align="UpperLeft", bold=False,
                                            lineSpacing=1.1)])]),
            # "Tap to go on", pulsing; shown by the guide while a tap continues the script.
            ui("Next", rt((-46, 40), (52, 52), (1, 0)), [
                image("Sprites/UI/icon_play"),
                {"type": "SelfScaler", "minScale": [0.85, 0.85, 1], "maxScale": [1.05, 1.05, 1],
                 "frequency": 1.6}], active=False),
        ]),
        ui("Options", rt((110, 6), (620, 80), (0.5, 0), (0.5, 0.5)), [
            {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter",
             "childForceExpandWidth": False, "childForceExpandHeight": False}]),
    ])]}


def option_button():
    """Template "UI/Guide/GuideOption": one answer of an option group. The box gives each
    answer the number key of its place, on the shortcut and on the badge (last, so the
    label is the answer's first text)."""
    return {"format": 1, "objects": [ui("GuideOption", rt(size=(260, 76)), [
        image("Sprites/UI/button", raycast=True, sliced=True),
        {"type": "Button"},
        {"type": "LayoutElement", "preferredWidth": 260, "preferredHeight": 76},
        {"type": "KeyShortcut"},
    ], [ui("Label", stretch(), [text("", 32)]),
        key_hint(key("1"), at=(0.96, 0.9))])]}


def materials():
    """The mask's two hole materials: the dim colour is the mask image's, tinted dark here."""
    tint = "#1B120CFF"
    return {
        "Assets/Resources/Materials/GuideRect.json": {
            "shader": "RectHole", "properties": {"_Color": tint, "_Softness": 10}},
        "Assets/Resources/Materials/GuideCircle.json": {
            "shader": "CircleHole", "properties": {"_Color": tint, "_Softness": 10}},
    }
