#!/usr/bin/env python3
"""Writes the derby game scene and the derby templates it names, then checks them.

    tools/make_derby_scene.py          # write everything, then check
    tools/make_derby_scene.py --check  # check the committed files only

Written, from the tables below (run from the repository root):
  content/scenes/HRD_GameScene.json        the derby scene (build index 2)
  content/derby/HRD_Field_Kitchen.json      the kitchen field (the scene's first field)
  content/derby/HRD_Message.json            the hint message
  content/derby/p_*.json                    the fruit and effect templates of the effects pool
  content/derby/materials/*.mat.json        the field's and the effects' materials

The checks: every template, picture, atlas animation and clip a written file names exists.
The values chosen here are listed in content/derby/README.md. Standard library only.
"""
import json
import os
import sys

ROOT = os.getcwd()
CONTENT = os.path.join(ROOT, "content")
DERBY = os.path.join(CONTENT, "derby")
RES = "resources/derby"

GUI = 8          # the interface layer ("GUI" in content/build.json)
GUI_MASK = 1 << GUI
CANVAS = 5
PITCHED = 10     # pitched fruit
BAT = 11
ALL_BUT_GUI = 0xFFFFFFFF & ~GUI_MASK

FRUITS = ["Apple", "Banana", "Cantaloupe", "Pineapple", "Strawberry", "Tomato", "Rapberry", "Stitchy"]
FRUIT_KEYS = ["Scream", "Survived", "Death_Evis", "Death_Slice", "Death_Bruise", "Death_Burn", "Pitch",
              "Death_Explosion"]
ZESTLE_KEYS = ["Ready", "CommentsBruised", "CommentsBurned", "CommentsSliced", "CommentsEvicerated",
               "CommentsElectrocuted", "CommentsNormal", "HitOutfield", "Strike", "Idle", "VeryHighHit"]
SFX_KEYS = ["MenuClick", "CanOpen", "BalloonPop", "BatHit_HighPowerGoodAngle", "BatHit_HighPowerBadAngle",
            "BatHit_LowPowerGoodAngle", "BatHit_LowPowerBadAngle", "Blend", "Explosion", "FanChop", "Fire",
            "Freeze", "IceCrack", "KnifeChop", "Zap"]
# group -> (keys, looping keys)
SOUND_GROUPS = [("Zestle", ZESTLE_KEYS, [])] + [(f, FRUIT_KEYS, []) for f in FRUITS] + [
    ("Crowd", ["HomeRun", "Belch"], []),
    ("Zip", ["Gain", "Miss", "Used"], []),
    ("Zoom", ["Gain", "Miss", "Used"], []),
    ("SFX", SFX_KEYS, []),
    ("Swing", ["Swing"], []),
    ("Collide", ["Bruise", "Normal", "SmallBruise"], []),
    ("Fan", ["Whir"], ["Whir"]),
    ("GamePlay", ["Music1", "GameOver"], ["Music1"]),
]

# The effects pool: (template, count). Fruit templates come first, one per fruit.
EFFECTS = (
    [("p_Ball_Pitched_" + f, 2) for f in FRUITS]
    + [("p_Ball_Hit_" + f, 2) for f in FRUITS]
    + [("p_Slice_" + f, 1) for f in FRUITS]
    + [("p_Effect_Text", 10), ("p_Effect_Text_NoLifetime", 4)]
    + [("p_Effect_Impact_Normal", 2), ("p_Effect_Impact_Zip", 2), ("p_Effect_Impact_Zoom", 2)]
    + [("p_Effect_PopUp_Homerun", 2), ("p_Effect_PopUp_Out", 2), ("p_Effect_PopUp_Zip", 1),
       ("p_Effect_PopUp_Zoom", 1)]
    + [("p_Effect_Fireworks_Explosion", 1), ("p_Effect_Electrocution", 1), ("p_Knife", 1),
       ("p_Effect_Flame_Burst", 1), ("p_Effect_Flame", 1)]
    + [("p_Effect_Smoke", 2), ("p_Effect_Freeze", 2), ("p_Effect_IceBreak", 2), ("p_Effect_Slice_Fan", 2),
       ("p_Effect_Slice", 2)]
    + [("p_Effect_Vertical_Splat", 3), ("p_Effect_Bruise_Splat", 4), ("p_Effect_Counter_Splat", 4)]
    + [("p_Effect_Collectible_Zip", 2), ("p_Effect_Collectible_Zoom", 2)]
)

INDICATORS = ["Cantaloupe", "Raspberry", "Banana", "Apple", "Pineapple", "Strawberry", "Tomato", "Stitchy"]

# Tuning (content/derby/README.md says why).
DERBY_VALUES = {
    "delayBetweenPitches": 0.5,
    "numEndGameStrikes": 3,
    "MaxIdleTime": 10,
    "Difficulty": 0,
    "DifficultyStep": 3,
    "minSwipeSpeedForHR": 4500,
    "maxSwipeSpeed": 9000,
    "testSwingForce": 8000,
    "HorizontalForce": 0.05,
    "maxBallHeightForCamera": 40,
    "maxCameraHeight": 30,
}
FENCE_X = 300
BACKWALL_X = 400
GROUND_TOP = -2.5
PITCH_CAMERA = [4, 1.5, -20]


def have(path):
    """Templates other parts of the game bring along: used once they are there."""
    return os.path.exists(os.path.join(CONTENT, path + ".json"))


# Numbers on a light ground (the results and slugger cards, the kitchen wall) are dark.
RESULT_VALUE = [0.3, 0.18, 0.1, 1]

# What the purchase buttons answer to: the object with the scene's InAppPurchaseManager.
PURCHASES = "storePopup"


def write(path, doc):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def ref(i):
    return {"ref": i}


def obj(name, *, layer=None, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, id=None,
        active=None):
    o = {"name": name}
    if id is not None:
        o["id"] = id
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def sprite(atlas, frame=None, w=None, h=None, **extra):
    c = {"type": "PackedSprite", "atlas": f"{RES}/atlases/{atlas}"}
    if frame:
        c["staticFrame"] = frame
    if w is not None:
        c["width"] = w
        c["height"] = h
    c.update(extra)
    return c


def kit_button(id=None, **extra):
    c = {"type": "KitButton"}
    if id:
        c["id"] = id
    c.update(extra)
    return c


def gui(name, atlas, frame, pos, w, h, *, button=None, id=None, active=None, children=None, extra=None):
    comps = [sprite(atlas, frame, w, h)]
    if button is not None:
        comps.append(button)
    comps += extra or []
    return obj(name, layer=GUI, pos=pos, comps=comps, id=id, active=active, children=children)


def text(name, pos, size, value="", *, id=None, color=None, anchor="MiddleCenter"):
    c = {"type": "SpriteText", "text": value, "characterSize": size, "anchor": anchor, "alignment": "Center"}
    if id:
        c["id"] = id
    if color:
        c["color"] = color
    return obj(name, layer=GUI, pos=pos, comps=[c])


# ---- materials --------------------------------------------------------------------------------------

def materials():
    mats = {
        "Floor": {"shader": "Unlit/Color", "color": [0.82, 0.62, 0.38, 1]},
        "Wall": {"shader": "Transparent", "color": [1, 1, 1, 1], "texture": f"{RES}/field/Wall"},
        "BackWall": {"shader": "Transparent", "color": [1, 1, 1, 1], "texture": f"{RES}/field/BackWall"},
        "Fence": {"shader": "Transparent", "color": [1, 1, 1, 1], "texture": f"{RES}/field/Fence"},
        "Plate": {"shader": "Transparent", "color": [1, 1, 1, 1], "texture": f"{RES}/field/Plate"},
        "Cheer": {"shader": "Transparent", "color": [1, 1, 1, 1], "texture": f"{RES}/effects/Confetti"},
    }
    for name, m in mats.items():
        write(f"derby/materials/{name}.mat.json", m)


# ---- pool templates ------------------------------------------------------------------------------------

def atlas_animations(name):
    """The atlas's animations as a sprite's own list (the sprite looks in its own list first)."""
    doc = json.load(open(os.path.join(CONTENT, f"{RES}/atlases/{name}.json")))
    return [{"name": n, "frames": a["frames"], "fps": a.get("fps", 1), "loop": a.get("loop", False)}
            for n, a in doc.get("animations", {}).items()]


def fruit_templates():
    for f in FRUITS:
        atlas = f"{RES}/atlases/{f}"
        looks = atlas_animations(f)
        # Shown once a voice's animation is cleared: without it the fruit would vanish mid-flight.
        rest = f"{f}_Pitch_0"
        write(f"derby/fruit/p_Ball_Pitched_{f}.json", obj(
            f"p_Ball_Pitched_{f}", tag="HRD_Ball_Pitch", layer=PITCHED, comps=[
                {"type": "Rigidbody", "mass": 0.145, "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "radius": 0.3},
                {"type": "PackedSprite", "atlas": atlas, "staticFrame": rest, "width": 1, "height": 1, "animations": looks},
                {"type": "CollisionCorrector", "layerMask": 1 << BAT},
                {"type": "VellPathAnimator", "deleteOnComplete": False},
                {"type": "Ball_Pitched", "maxLife": 0},
            ]))
        write(f"derby/fruit/p_Ball_Hit_{f}.json", obj(
            f"p_Ball_Hit_{f}", tag="HRD_Ball_Hit", comps=[
                {"type": "Rigidbody", "mass": 0.145, "drag": 0.02, "angularDrag": 0.5, "maxAngularVelocity": 7},
                {"type": "SphereCollider", "radius": 0.3},
                {"type": "PackedSprite", "atlas": atlas, "staticFrame": rest, "width": 1, "height": 1, "animations": looks},
                {"type": "Ball_Hit", "maxLife": 0, "delayAfterBallStops": 3.25, "maxFlightTime": 20},
            ], children=[
                obj("Trail", comps=[{"type": "TrailRenderer", "time": 0.5, "startWidth": 0.4, "endWidth": 0,
                                     "startColor": [1, 1, 1, 0.7], "endColor": [1, 1, 1, 0]}]),
                obj("ConsumableEffect", pos=[0, 0, 0.05], comps=[
                    {"type": "PackedSprite", "atlas": f"{RES}/atlases/Aura", "width": 1.6, "height": 1.6,
                     "animations": atlas_animations("Aura")},
                    {"type": "ZOB_RotatingMovement", "rotationVelocity": [0, 0, 360], "rotationAxis": [0, 0, 1]},
                ]),
            ]))


def burst(name, material, *, life=1.0, speed=4.0, size=0.6, rate=80, duration=0.3, gravity=0.0, loop=False):
    return obj(name, comps=[
        {"type": "SpriteRenderer", "texture": json.load(open(os.path.join(CONTENT, f"derby/materials/{material}.mat.json")))["texture"],
         "pixelsPerUnit": 64, "materials": [f"derby/materials/{material}"]},
        {"type": "ParticleSystem", "playOnAwake": True, "loop": loop, "duration": duration, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "emissionRate": rate, "maxParticles": 60,
         "gravityModifier": gravity}])


def effect_templates():
    # The score manager spawns texts and pop-ups at interface positions (pixels of the GUI camera).
    text_size = 36
    write("derby/p_Effect_Text.json", obj("p_Effect_Text", layer=GUI, comps=[
        {"type": "SpriteText", "text": "", "characterSize": text_size, "anchor": "MiddleCenter",
         "alignment": "Center"},
        {"type": "VellPathAnimator", "deleteOnComplete": False},
        {"type": "Effect_Text", "maxLife": 2}]))
    write("derby/p_Effect_Text_NoLifetime.json", obj("p_Effect_Text_NoLifetime", layer=GUI, comps=[
        {"type": "SpriteText", "text": "", "characterSize": text_size, "anchor": "MiddleCenter",
         "alignment": "Center"},
        {"type": "VellPathAnimator", "deleteOnComplete": False},
        {"type": "Effect_Text", "maxLife": 0}]))
    write("derby/p_Effect_PopUp_Homerun.json", obj("p_Effect_PopUp_Homerun", layer=GUI, comps=[
        sprite("Messages", "Word_HomeRun", 480, 120), {"type": "ZOB_SpecialEffect", "maxLife": 1.5}]))
    write("derby/p_Effect_PopUp_Out.json", obj("p_Effect_PopUp_Out", layer=GUI, comps=[
        sprite("Messages", "Word_Out", 240, 120), {"type": "ZOB_SpecialEffect", "maxLife": 1.5}]))
    # The pick-ups', the toasters' and the power-ups' effects come with them (fireworks,
    # electrocution, smoke, the cans and their pop-ups).


# ---- the field ------------------------------------------------------------------------------------------

def target(template, name, pos, **over):
    o = {"template": f"derby/targets/{template}", "name": name, "position": pos}
    o.update(over)
    return o


def quad(name, material, pos, scale, rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[
        {"type": "MeshFilter", "mesh": "Quad"}, {"type": "MeshRenderer", "materials": [f"derby/materials/{material}"]}])


def field():
    # The crowd's cheer: made where it stands, over the fence, for each home run.
    cheer = burst("p_Crowd_Cheer", "Cheer", life=2, speed=10, size=1.2, rate=150, duration=0.5, gravity=0.5)
    cheer["position"] = [FENCE_X + 15, GROUND_TOP + 4, -2]
    cheer["components"][1]["playOnAwake"] = False
    write("derby/p_Crowd_Cheer.json", cheer)
    ground_len = BACKWALL_X + 100
    children = [
        # The floor target: a box whose top is the floor, its quad lying on that top.
        obj("Ground", tag="Ground", pos=[ground_len / 2 - 40, GROUND_TOP - 0.5, 0], comps=[
            {"type": "BoxCollider", "size": [ground_len, 1, 20]},
            {"type": "HRD_Gizmo_BonusPointTarget_Ground", "gizmoColor": [0.5, 0.3, 0.1, 0.4], "PointValue": 0,
             "minForceForTrigger": 8, "minForceAdd": 0, "maxForceAdd": 0}]),
        # The floor reaches far towards the camera, which pulls back to follow a high fruit.
        quad("Floor", "Floor", [ground_len / 2 - 40, GROUND_TOP, -290], [ground_len + 400, 640, 1], rot=[90, 0, 0]),
        # The kitchen wall behind the field, in tiles of its seamless texture.
        obj("WallBackdrop", children=[
            quad(f"WallTile{row}_{col}", "Wall", [-200 + 30 + 60 * col, GROUND_TOP + 30 + 60 * row, 12], [60, 60, 1])
            for row in range(3) for col in range(int((ground_len + 160) // 60) + 2)]),
        quad("PlateMark", "Plate", [0, GROUND_TOP + 0.02, 0], [2, 2, 1], rot=[90, 0, 0]),
        obj("Fence", tag="Fence", pos=[FENCE_X, GROUND_TOP + 2, 0], comps=[
            {"type": "BoxCollider", "size": [1, 4, 20]},
            {"type": "SpriteRenderer", "texture": f"{RES}/field/Fence", "pixelsPerUnit": 16}]),
        # Tall enough that nothing clears it: the field ends here.
        obj("BackWall", tag="BackWall", pos=[BACKWALL_X, 95, 0], comps=[
            {"type": "BoxCollider", "size": [1, 200, 20]},
            {"type": "SpriteRenderer", "texture": f"{RES}/field/BackWall", "pixelsPerUnit": 6}]),
        target("HRD_BallStopper", "BallStopper", [BACKWALL_X - 3, GROUND_TOP + 3, 0]),
        obj("HomeRunDetector", pos=[(FENCE_X + BACKWALL_X) / 2, 20, 0], comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [BACKWALL_X - FENCE_X - 2, 46, 20]},
            {"type": "HomeRunDetector", "_particleSystem": "derby/p_Crowd_Cheer"}]),
        obj("VeryHighHitDetector", pos=[FENCE_X / 2, 75, 0], comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [FENCE_X + 100, 20, 20]},
            {"type": "VeryHighHitDetector"}]),
        # One of each target, downfield.
        target("HRD_Puffnell", "Puffnell", [60, 14, 0]),
        target("HRD_Wall", "VerticalBruise", [250, GROUND_TOP + 5, 0]),
        target("HRD_Counter", "Counter", [120, 4, 0]),
        target("HRD_ACVent", "ACVent", [170, 30, 0]),
        target("HRD_CeilingFan", "CeilingFan", [100, 36, 0]),
        target("HRD_CuttingBoard", "CuttingBoard", [200, GROUND_TOP + 0.25, 0]),
        target("HRD_Pan", "Pan", [150, GROUND_TOP + 0.25, 0]),
        *([target("HRD_SquashBox", "SquashBox", [230, GROUND_TOP + 1, 0])] if have("derby/targets/HRD_SquashBox") else []),
        *([target("HRD_Toaster_Smoke", "ToasterSmoke", [90, GROUND_TOP + 1, 0])] if have("derby/targets/HRD_Toaster_Smoke") else []),
        *([target("HRD_Toaster_Explosion", "ToasterExplosion", [270, GROUND_TOP + 1, 0])]
          if have("derby/targets/HRD_Toaster_Explosion") else []),
        *([target("HRD_Blender", "Blender", [180, GROUND_TOP + 1.5, 0])] if have("derby/targets/HRD_Blender") else []),
    ]
    # Ten pick-up spots over the field.
    spots = [(40, 6), (80, 20), (110, 10), (140, 28), (180, 12), (210, 24), (230, 6), (260, 18), (280, 32),
             (320, 14)]
    for i, (x, y) in enumerate(spots):
        children.append(obj(f"CollectibleSpot{i + 1}", tag="Collectible", pos=[x, y, 0]))
    write("derby/HRD_Field_Kitchen.json", {"name": "HRD_Field_Kitchen", "components": [], "children": children})


def message():
    write("derby/HRD_Message.json", obj("HRD_Message", layer=GUI, pos=[0, 0, -20], comps=[
        sprite("Messages", "MessagePanel", 480, 168)], children=[
        text("Text", [0, 30, -1], 22),
        obj("PowerHelpSprite", layer=GUI, pos=[-190, 0, -1], comps=[sprite("Messages", "PowerHelpSprite", 96, 96, enabled=False)]),
        obj("AngleHelpSprite", layer=GUI, pos=[-190, 0, -1], comps=[sprite("Messages", "AngleHelpSprite", 96, 96, enabled=False)]),
        gui("OkButton", "Messages", "MessageButton", [0, -50, -2], 112, 44, button=kit_button()),
    ]))


# ---- the scene --------------------------------------------------------------------------------------------

def sound_manager():
    pools = []
    for group, keys, looping in SOUND_GROUPS:
        slugs, events = [], []
        for k in keys:
            clips = [f"{RES}/sounds/{group}_{k}"]
            if os.path.exists(os.path.join(CONTENT, clips[0] + "_2.ogg")):
                clips.append(clips[0] + "_2")
            slugs.append(f"{group} {k}")
            events.append({"soundEvents": [{"audioClip": c, "percent": 1.0 / len(clips)} for c in clips],
                           "volume": 0.6 if k == "Music1" else 1, "loop": k in looping})
        pools.append({"groupName": group, "maxAllowedClips": 4, "preallocatedClips": 1, "slugs": slugs,
                      "eventList": events})
    return obj("SoundManager", comps=[{"type": "Vell_SoundManager", "pools": pools}])


def derby_manager():
    c = {"type": "HRD_Manager_HomeRunDerby", "id": "derby"}
    c.update(DERBY_VALUES)
    c.update({
        "Fields": ["derby/HRD_Field_Kitchen"],
        "Button_Pause": ref("pauseButton"), "Button_PitchBall": ref("pitchButton"),
        "Button_BatPower": ref("zoomButton"), "Button_ContactRating": ref("zipButton"),
        "Button_Skip": ref("skipButton"), "Button_Stitchy": ref("stitchyButton"),
        "NumBatPowerConsumables": ref("zoomCount"), "NumContactRatingConsumables": ref("zipCount"),
        "Text_BatSpeed": ref("textBatSpeed"), "Text_HitAngle": ref("textHitAngle"),
        "Text_BatForce": ref("textBatForce"), "Text_BatPower": ref("textBatPower"),
        "Text_ContactRating": ref("textContact"), "Text_PitchPath": ref("textPitchPath"),
        "Text_PitchBehavior": ref("textPitchBehavior"), "Text_PitchSpeed": ref("textPitchSpeed"),
        "Text_Difficulty": ref("textDifficulty"), "PracticeHittingLine": ref("practiceLine"),
        "Sprite_Zestle_Commentator": ref("zestle"), "NextFruitSprite": ref("nextFruit"),
        "TopRightGuiParent": ref("topRight"), "TutorialGradient": ref("tutorialGradient"),
        "starfruitDialogueObject": ref("offer"), "starfruitCancelSplat": ref("splat"),
        "starfruitGroup": ref("lives"), "instBtnBlk": ref("instBlock"),
        "pMessageTemplate": "derby/HRD_Message",
        "starfruitIcons": [ref("noLivesIcon"), ref("livesIcon")],
        "activeStarfruitCountText": ref("livesText"),
        "splatSource": ref("splatSource"), "starfruitSource": ref("starfruitSource"),
        "hitBallSpawnLocation": ref("hitSpawn"), "pitchBallSpawnLocation": ref("pitchSpawn"),
        "testSwingLocation": ref("testSwing"), "groundBottomEdge": ref("groundEdge"),
        "pitchCameraTransform": ref("pitchCamera"),
        "inputManager": ref("input"), "collectibleManager": ref("collectibles"),
        "tutorialManager": ref("tutorial"), "cameraManager": ref("camera"), "hitZone": ref("hitZone"),
        "bat": ref("bat"), "SwipeTrailRenderer": ref("trail"), "pResultsPopup": ref("results"),
        "pPauseMenu": ref("pauseMenu"), "pManagerPitches": ref("pitches"),
        "ZipUseEffect": ref("zipUse"), "ZoomUseEffect": ref("zoomUse"),
    })
    return c


def EffectPath(name):
    # The fruit's own templates are under fruit/ (the ones beside them serve the tests' scene).
    return ("derby/fruit/" if name.startswith(("p_Ball_Pitched_", "p_Ball_Hit_")) else "derby/") + name


def managers():
    return obj("Managers", comps=[{"type": "Managers"}], children=[
        obj("HRD_Manager_HomeRunDerby", comps=[derby_manager()]),
        obj("ScoreManager", comps=[{
            "type": "ScoreManager", "id": "score", "longDistanceMarker": ref("scoreMarker"),
            "text_Strikes": ref("strikesText"), "text_Score_GamePlay": ref("scoreText"),
            "Sprite_ScoreBackdrop": ref("scoreBackdrop"), "colorDistance": [1, 0.95, 0.4, 1],
            "strikesGUIContainer": ref("strikes"), "HomeRunEffectLocation": ref("homeRunEffect"),
            "MainCamera": ref("mainCamera"), "GUICamera": ref("guiCamera"),
            "Lives": [ref("strike1"), ref("strike2"), ref("strike3")], "hitResultDisplayTime": 2}]),
        obj("HRD_InputManager", comps=[
            {"type": "HRD_InputManager", "id": "input", "swipeRight": ref("swipeRight"), "swipeUp": ref("swipeUp")}]),
        obj("CollectibleManager", comps=[dict({"type": "CollectibleManager", "id": "collectibles"}, **(
            {"pScoreCollectible": "derby/pScoreCollectible", "pStarfruitCollectible": "derby/pStarfruitCollectible",
             "pConsumableCollectible": "derby/pConsumableCollectible"} if have("derby/pConsumableCollectible") else {}))]),
        obj("HRD_EffectsManager", comps=[{
            "type": "HRD_EffectsManager",
            "specialEffectsLibrary": [EffectPath(t) for t, _ in EFFECTS],
            "numEachEffect": [n for _, n in EFFECTS]}]),
        {"template": "derby/PitchLibrary", "name": "ManagerPitches", "id": "pitches"},
        obj("AdsManager", id="ads", comps=[
            {"type": "AudioSource", "id": "adsZip", "playOnAwake": False, "clip": f"{RES}/sounds/Zip_Gain"},
            {"type": "AudioSource", "id": "adsZoom", "playOnAwake": False, "clip": f"{RES}/sounds/Zoom_Gain"},
            {"type": "AdsManager", "zipSource": ref("adsZip"), "zoomSource": ref("adsZoom")}]),
        # The store pop-up's root carries the scene's one purchase manager; a scene without the
        # pop-up keeps its own here, under the same id.
        *([] if have("templates/StorePopUp") else [obj("InAppPurchaseManager", id=PURCHASES, comps=[
            {"type": "AudioSource", "id": "buyZip", "playOnAwake": False, "clip": f"{RES}/sounds/Zip_Gain"},
            {"type": "AudioSource", "id": "buyZoom", "playOnAwake": False, "clip": f"{RES}/sounds/Zoom_Gain"},
            {"type": "InAppPurchaseManager", "zipSource": ref("buyZip"), "zoomSource": ref("buyZoom")}])]),
        obj("GameCenterOptions", comps=[{"type": "GameCenterOptions"}]),
    ])


def plate():
    return [
        obj("HitBallSpawn", id="hitSpawn", pos=[0, 0, 0]),
        obj("PitchBallSpawn", id="pitchSpawn", pos=[18.4, 1.7, 0], comps=[{"type": "HRD_Gizmo_PitchBallSpawnPoint"}]),
        obj("TestSwingLocation", id="testSwing", pos=[0, 0.5, 0], comps=[{"type": "HRD_Gizmo_TestSwingLocation"}]),
        obj("PitchCamera", id="pitchCamera", pos=PITCH_CAMERA),
        obj("GroundBottomEdge", id="groundEdge", pos=[0, GROUND_TOP, -5]),
        obj("HitZone", pos=[1.5, 1, 0], comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2, 4, 4]},
            {"type": "HRD_Gizmo_HitZone", "id": "hitZone", "gizmoColor": [1, 0, 0, 0.3]}]),
        obj("Bat", id="bat", layer=BAT, pos=[-50, -6.2, 0], comps=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [0.3, 3, 1]},
            {"type": "CollisionCorrector", "layerMask": 1 << PITCHED},
            {"type": "Bat"}]),
        # The longest hit's marker: moved by the score manager, so it is the scene's, not the field's.
        obj("ScoreMarker", id="scoreMarker", pos=[-50, GROUND_TOP + 3, -0.5], comps=[
            {"type": "SpriteRenderer", "texture": f"{RES}/field/ScoreMarker", "pixelsPerUnit": 16}]),
        obj("HomeRunEffectLocation", id="homeRunEffect", pos=[FENCE_X + 20, 15, -2]),
        obj("SwipeTrail", comps=[{"type": "TrailRenderer", "id": "trail", "time": 0.3, "startWidth": 0.3,
                                  "endWidth": 0, "startColor": [1, 1, 1, 0.8], "endColor": [1, 1, 1, 0]}]),
    ]


def pause_menu():
    if have("derby/PauseMenu"):
        return {"template": "derby/PauseMenu", "id": "pauseMenu"}
    return (
        obj("PauseMenu", layer=GUI, pos=[-3000, 0, -40], comps=[{"type": "ManagerPauseMenu", "id": "pauseMenu"}],
            children=[
                gui("PausePanel", "PauseMenu", "PausePanel", [0, 0, 0], 336, 432),
                gui("ResumeButton", "PauseMenu", "ResumeButton", [0, 120, -1], 192, 48, button=kit_button()),
                gui("ReplayButton", "PauseMenu", "ReplayButton", [0, 50, -1], 192, 48, button=kit_button()),
                gui("TutorialButton", "PauseMenu", "TutorialButton", [0, -20, -1], 192, 48, button=kit_button()),
                gui("MenuButton", "PauseMenu", "MenuButton", [0, -90, -1], 192, 48, button=kit_button()),
                gui("ConfirmBox", "PauseMenu", "ConfirmBox", [0, -3000, -5], 256, 128, children=[
                    gui("ConfirmButton", "PauseMenu", "ConfirmButton", [-60, -30, -1], 112, 44, button=kit_button()),
                    gui("CancelButton", "PauseMenu", "CancelButton", [60, -30, -1], 112, 44, button=kit_button()),
                ]),
            ]))


def tutorial():
    if have("derby/TutorialPages"):
        return {"template": "derby/TutorialPages", "id": "tutorial"}
    return obj("TutorialManager", layer=GUI, pos=[-3000, 0, -40], comps=[{"type": "TutorialManager", "id": "tutorial"}], children=[
        gui("Page" + str(i), "Tutorial", "Page" + str(i), [0, 0, 0], 448, 288) for i in range(1, 6)] + [
        gui("NextButton", "Results", "NextButton", [150, -170, -1], 128, 48, button=kit_button("tutorialNext")),
        gui("ExitButton", "Store", "CloseButton", [210, 130, -1], 48, 48, button=kit_button("tutorialExit")),
        gui("Halo", "Tutorial", "Halo", [0, -20, -1], 96, 96),
        gui("AppleFace0", "Tutorial", "AppleFace0", [0, -20, -2], 64, 64),
        gui("AppleFace1", "Tutorial", "AppleFace1", [0, -20, -2], 64, 64),
        gui("TouchRing", "Tutorial", "TouchRing", [-40, -60, -3], 64, 64),
        gui("Hand", "Tutorial", "Hand", [-40, -80, -4], 64, 80),
    ])


def results_popup():
    def splat(name, pos, size=96):
        return gui(name, "Results", "ResultsSplat", pos, size, size, id=name[0].lower() + name[1:], active=False)

    def button(name, frame, pos, w, h, method, splat_name):
        return gui(name, "Results", frame, pos, w, h, button=kit_button(target=ref("results"), method=method),
                   children=[splat(splat_name, [0, 0, 1])])

    return obj("ResultsPopup", layer=GUI, pos=[-3000, 0, -50], comps=[{
        "type": "ResultsPopupManager", "id": "results", "CurrentPoints": ref("resultScore"),
        "BestHitGame": ref("resultBestGame"), "BestHitEver": ref("resultBestEver"), "NewRecordSprite": ref("newRecord"),
        "FacebookSplat": ref("facebookSplat"), "TwitterSplat": ref("twitterSplat"), "NextSplat": ref("nextSplat"),
        "GameCenterSplat": ref("gameCenterSplat"), "GameSprite": ref("gameSprite"), "OverSprite": ref("overSprite"),
        "Splat1": ref("splat1"), "Splat2": ref("splat2")}], children=[
        gui("ResultsPanel", "Results", "ResultsPanel", [0, 0, 0], 512, 384),
        gui("GameSprite", "Results", "GameSprite", [-80, 150, -1], 160, 64, id="gameSprite"),
        gui("OverSprite", "Results", "OverSprite", [80, 150, -1], 160, 64, id="overSprite"),
        gui("NewRecord", "Results", "NewRecord", [180, 60, -1], 128, 64, id="newRecord", active=False),
        splat("Splat1", [-200, -120, -1], 128),
        splat("Splat2", [200, 110, -1], 128),
        gui("LabelScore", "Results", "Label_Score", [-100, 70, -1], 128, 32),
        gui("LabelBestHitGame", "Results", "Label_BestHitGame", [-100, 20, -1], 128, 32),
        gui("LabelBestHitEver", "Results", "Label_BestHitEver", [-100, -30, -1], 128, 32),
        text("ScoreValue", [80, 70, -1], 24, "0", id="resultScore", color=RESULT_VALUE),
        text("BestHitGameValue", [80, 20, -1], 24, "0", id="resultBestGame", color=RESULT_VALUE),
        text("BestHitEverValue", [80, -30, -1], 24, "0", id="resultBestEver", color=RESULT_VALUE),
        button("NextButton", "NextButton", [150, -140, -1], 128, 48, "Button_Next", "NextSplat"),
        button("GameCenterButton", "GameCenterButton", [0, -140, -1], 64, 64, "Button_GameCenter", "GameCenterSplat"),
        button("FacebookButton", "ShareButton1", [-150, -140, -1], 64, 64, "Button_Facebook", "FacebookSplat"),
        button("TwitterButton", "ShareButton2", [-80, -140, -1], 64, 64, "Button_Twitter", "TwitterSplat"),
    ])


def interface():
    debug_texts = [("TextBatSpeed", "textBatSpeed"), ("TextHitAngle", "textHitAngle"), ("TextBatForce", "textBatForce"),
                   ("TextBatPower", "textBatPower"), ("TextContact", "textContact"),
                   ("TextPitchPath", "textPitchPath"), ("TextPitchBehavior", "textPitchBehavior"),
                   ("TextPitchSpeed", "textPitchSpeed"), ("TextDifficulty", "textDifficulty")]
    hud = [
        gui("PauseButton", "Interface", "Pause", [-420, 270, 0], 64, 64, button=kit_button("pauseButton")),
        obj("PitchButtonAnchor", layer=GUI, pos=[380, -220, 0], children=[
            gui("PitchButton", "Interface", "PitchButton", [0, 0, 0], 96, 96, button=kit_button("pitchButton"))]),
        # The derby moves the button to (45, -45) on its anchor to show it and to (45, 90) to hide
        # it: the anchor sits by the top edge so that the hidden place is above the screen.
        obj("SkipButtonAnchor", layer=GUI, pos=[60, 310, 0], children=[
            gui("SkipButton", "Interface", "Skip", [45, 90, -1], 112, 48,
                button=kit_button("skipButton", target=ref("derby"), method="SkipToNextPitch"))]),
        gui("ZoomButton", "Interface", "ZoomButton", [-420, -250, 0], 80, 80, button=kit_button("zoomButton"), children=[
            obj("ZoomUseEffect", layer=GUI, pos=[0, 0, 1], active=False, comps=[
                sprite("Aura", None, 110, 110, playOnStart="BatPowerEffect"),
                {"type": "ZOB_RotatingMovement", "id": "zoomUse", "rotationVelocity": [0, 0, 180],
                 "rotationAxis": [0, 0, 1]}])]),
        gui("ZipButton", "Interface", "ZipButton", [-320, -250, 0], 80, 80, button=kit_button("zipButton"), children=[
            obj("ZipUseEffect", layer=GUI, pos=[0, 0, 1], active=False, comps=[
                sprite("Aura", None, 110, 110, playOnStart="ContactEffect"),
                {"type": "ZOB_RotatingMovement", "id": "zipUse", "rotationVelocity": [0, 0, 180],
                 "rotationAxis": [0, 0, 1]}])]),
        text("ZoomCount", [-420, -300, -1], 20, id="zoomCount"),
        text("ZipCount", [-320, -300, -1], 20, id="zipCount"),
        obj("NextFruitParent", layer=GUI, pos=[-40, 230, 0], comps=[sprite("Interface", "NextFruitBubble", 80, 80)],
            children=[obj("NextFruit", layer=GUI, pos=[0, 0, -1], comps=[
                sprite("PitchIndicator", None, 64, 64, id="nextFruit")])]),
        obj("Commentator", layer=GUI, pos=[-380, 150, 0], comps=[
            sprite("Zestle", "Zestle_Talk_0", 120, 120, id="zestle")]),
        obj("TopRightGuiParent", id="topRight", layer=GUI, pos=[300, 270, 0], children=[
            obj("ScoreIncrease", layer=GUI, comps=[sprite("Interface", "ScoreBackdrop_0", 224, 64, id="scoreBackdrop")]),
            text("ScoreText", [0, 0, -1], 26, "0", id="scoreText"),
            obj("Strikes", id="strikes", layer=GUI, pos=[0, -56, 0], children=[
                text("StrikesText", [0, 0, -1], 18, "", id="strikesText", color=RESULT_VALUE)] + [
                obj(f"Strike{i}", layer=GUI, pos=[-40 + 40 * (i - 1), -30, 0], comps=[
                    sprite("Interface", "Starfruit_Off", 32, 32),
                    {"type": "KitToggleButton", "id": f"strike{i}", "states": ["On", "Off"]}]) for i in (1, 2, 3)]),
        ]),
        obj("DebugTexts", layer=GUI, pos=[-3000, 0, 0], children=[
            text(n, [0, -24 * i, 0], 14, id=i_) for i, (n, i_) in enumerate(debug_texts)] + [
            text("PracticeHittingLine", [0, 60, 0], 18, id="practiceLine")]),
        obj("TutorialGradient", id="tutorialGradient", layer=GUI, active=False, pos=[0, 0, 5]),
        gui("StarfruitOffer", "StarfruitOffer", "StarfruitOffer", [0, 0, -30], 384, 288, id="offer", active=False,
            children=[
                obj("StarfruitPurchase", id="buyStarfruit", layer=GUI, pos=[-80, -90, -1], comps=[
                    sprite("StarfruitOffer", "BuyButton", 128, 48),
                    kit_button(calls=[{"target": ref("buyStarfruit"), "method": "Press"}]),
                    {"type": "PurchaseButton", "productId": "QXBLFR_IAP_STARFRUIT",
                     "completeCalls": [{"target": ref(PURCHASES), "method": "StarfruitPurchaseCompleted"}],
                     "failureCalls": [{"target": ref(PURCHASES), "method": "StarfruitPurchaseCanceled"}]}]),
                gui("DeclineButton", "StarfruitOffer", "NoThanksButton", [80, -90, -1], 128, 48,
                    button=kit_button("declineButton", target=ref("derby"), method="CancelStarfruitDialogue")),
            ]),
        gui("StarfruitSplat", "StarfruitOffer", "CancelSplat", [0, 0, -31], 256, 256, id="splat", active=False),
        obj("InstructionBlock", id="instBlock", layer=GUI, active=False),
        obj("TutorialParent", layer=GUI, children=[tutorial()]),
        pause_menu(),
        *([{"template": "templates/StorePopUp", "id": PURCHASES}] if have("templates/StorePopUp") else []),
        results_popup(),
    ]
    return obj("GUI", layer=GUI, children=hud)


def canvas():
    def image(name, sprite_name, size, pos, *, id=None, active=None, calls=None, extra=None, children=None):
        comps = [{"type": "RectTransform", "id": f"{id}Rect" if id else None, "sizeDelta": size},
                 {"type": "CanvasImage", "sprite": f"{RES}/canvas/{sprite_name}"}]
        if comps[0]["id"] is None:
            del comps[0]["id"]
        if calls is not None:
            comps.append({"type": "CanvasButton", "id": f"{id}Button" if id else None, "calls": calls})
            if comps[-1]["id"] is None:
                del comps[-1]["id"]
        comps += extra or []
        return obj(name, layer=CANVAS, pos=pos, comps=comps, id=id, active=active, children=children)

    def call(target, method):
        return {"target": ref(target), "method": method}

    def label(name, pos, id, value="0", size=24, color=None):
        text = {"type": "CanvasText", "id": id, "text": value, "fontSize": size, "alignment": "MiddleCenter"}
        if color:
            text["color"] = color
        return obj(name, layer=CANVAS, pos=pos, comps=[{"type": "RectTransform", "sizeDelta": [80, 32]}, text])

    def softball(name, picture, product, pos):
        return image(name, picture, [110, 110], pos, id=name[0].lower() + name[1:],
                     calls=[call(name[0].lower() + name[1:], "Press")],
                     extra=[{"type": "PurchaseButton", "productId": product,
                             "completeCalls": [call(PURCHASES, "StitchyPurchaseCompleted")],
                             "failureCalls": [call(PURCHASES, "PurchaseFailed")]}])

    return obj("Canvas", layer=CANVAS, comps=[{"type": "Canvas", "referenceResolution": [960, 640]}], children=[
        # A canvas element of its own: without a rectangle its place would not count in the layout.
        obj("StarfruitGroup", id="lives", layer=CANVAS, pos=[-380, 60, 0],
            comps=[{"type": "RectTransform", "sizeDelta": [110, 48]}], children=[
            image("NoLivesIcon", "StarfruitIcon_Off", [48, 48], [0, 0, 0], id="noLivesIcon"),
            image("LivesIcon", "StarfruitIcon_On", [48, 48], [0, 0, 0], id="livesIcon", active=False),
            obj("LivesText", layer=CANVAS, pos=[50, 0, 0], comps=[
                {"type": "RectTransform", "sizeDelta": [60, 40]},
                {"type": "CanvasText", "id": "livesText", "text": "0", "fontSize": 28, "color": RESULT_VALUE}]),
        ]),
        obj("StitchySpecial", id="stitchy", layer=CANVAS, comps=[
            {"type": "AudioSource", "id": "stitchySource", "playOnAwake": False,
             "clip": f"{RES}/sounds/sources/StitchyUsed"},
            {"type": "StitchySpecial", "stitchyCelebration": ref("stitchyCelebration"),
             "stitchyPurchaseWindow": ref("stitchyWindow"), "stitchySource": ref("stitchySource"),
             "stitchyButton": ref("stitchyButtonButton"),
             "activeSprite": f"{RES}/canvas/StitchyButton_Active", "inactiveSprite": f"{RES}/canvas/StitchyButton_Inactive",
             "allStitchieCount": ref("stitchiesOwned"), "maxStitchieCount": ref("stitchiesLeft"), "animTime": 2}],
            children=[
            image("StitchyButton", "StitchyButton_Active", [96, 96], [-400, -140, 0], id="stitchyButton",
                  calls=[call("stitchy", "PlayStitchy")], children=[
                      label("Owned", [30, -36, 0], "stitchiesOwned", size=20),
                      label("Left", [-30, -36, 0], "stitchiesLeft", size=20)]),
            image("StitchyCelebration", "StitchyCelebration", [320, 320], [0, 0, 0], id="stitchyCelebration",
                  active=False),
            image("StitchyWindow", "StitchyWindow", [480, 320], [0, 0, 0], id="stitchyWindow", active=False, children=[
                softball("SoftballBox", "SoftballBox", "QXBLFR_IAP_SOFTBALL_BOX", [-150, 0, 0]),
                softball("SoftballBucket", "SoftballBucket", "QXBLFR_IAP_SOFTBALL_BUCKET", [0, 0, 0]),
                softball("SoftballPile", "SoftballPile", "QXBLFR_IAP_SOFTBALL_PILE", [150, 0, 0]),
                image("AdButton", "AdButton", [120, 48], [0, -110, 0], calls=[call("ads", "ShowRewardedAdStitchy")]),
                image("CloseButton", "CloseButton", [40, 40], [210, 130, 0], calls=[call("stitchy", "CloseBuyWindow")]),
            ]),
        ]),
        obj("SluggerSpecial", id="slugger", layer=CANVAS, comps=[
            {"type": "AudioSource", "id": "sluggerSource", "playOnAwake": False},
            {"type": "SluggerSpecial", "sluggerWindow": ref("sluggerWindowRect"), "sluggerSprite": ref("sluggerButtonRect"),
             "mySource": ref("sluggerSource"), "myClip": f"{RES}/sounds/sources/SluggerReward",
             "sluggerCurve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1.15}, {"time": 1, "value": 1}]},
             "minStarfruit": 0, "maxStarfruit": 2, "minStitchy": 0, "maxStitchy": 2, "minZoom": 0, "maxZoom": 2,
             "minZip": 0, "maxZip": 2, "stitchyNumText": ref("sluggerStitchy"), "starfruitNumText": ref("sluggerStarfruit"),
             "zoomNumText": ref("sluggerZoom"), "zipNumText": ref("sluggerZip")}], children=[
            image("SluggerButton", "SluggerButton", [96, 96], [400, 60, 0], id="sluggerButton",
                  calls=[call("slugger", "OpenSlugger")]),
            image("SluggerWindow", "SluggerWindow", [480, 320], [0, 0, 0], id="sluggerWindow", active=False, children=[
                image("RewardStarfruit", "Reward_Starfruit", [64, 64], [-150, 30, 0]),
                image("RewardStitchy", "Reward_Stitchy", [64, 64], [-50, 30, 0]),
                image("RewardZoom", "Reward_Zoom", [64, 64], [50, 30, 0]),
                image("RewardZip", "Reward_Zip", [64, 64], [150, 30, 0]),
                label("StarfruitCount", [-150, -20, 0], "sluggerStarfruit", color=RESULT_VALUE),
                label("StitchyCount", [-50, -20, 0], "sluggerStitchy", color=RESULT_VALUE),
                label("ZoomCount", [50, -20, 0], "sluggerZoom", color=RESULT_VALUE),
                label("ZipCount", [150, -20, 0], "sluggerZip", color=RESULT_VALUE),
                image("ClaimButton", "ClaimButton", [128, 48], [0, -110, 0], calls=[call("slugger", "SubmitSlugger")]),
                image("CloseButton", "CloseButton", [40, 40], [210, 130, 0], calls=[call("slugger", "CloseSlugger")]),
            ]),
        ]),
    ])


def scene():
    objects = [
        obj("Main Camera", tag="MainCamera", pos=PITCH_CAMERA, comps=[
            {"type": "Camera", "id": "mainCamera", "fieldOfView": 60, "cullingMask": ALL_BUT_GUI,
             "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.85, 1], "nearClipPlane": 0.3,
             "farClipPlane": 1000},
            {"type": "CameraManager", "id": "camera", "origScreenWidth": 960, "origScreenHeight": 640,
             "GUICamera": ref("guiCamera")},
            {"type": "AudioListener"}]),
        obj("GUICamera", layer=GUI, pos=[0, 0, -100], comps=[
            {"type": "Camera", "id": "guiCamera", "orthographic": True, "orthographicSize": 320,
             "cullingMask": GUI_MASK, "clearFlags": "Depth", "depth": 1, "nearClipPlane": 1, "farClipPlane": 1000}]),
        sound_manager(),
        obj("GestureManager", comps=[
            {"type": "Vell_SwipeGestureRecognizer", "id": "swipeRight", "direction": "Right"},
            {"type": "Vell_SwipeGestureRecognizer", "id": "swipeUp", "direction": "Up"},
            {"type": "Vell_GestureManager", "raycastCameras": [ref("guiCamera")], "layerMasks": [GUI_MASK],
             "recognizers": [ref("swipeRight"), ref("swipeUp")]}]),
        obj("KitManager", layer=GUI, comps=[{"type": "KitManager", "camera": ref("guiCamera")}]),
        managers(),
        *plate(),
        interface(),
        canvas(),
        obj("StarfruitSounds", comps=[
            {"type": "AudioSource", "id": "splatSource", "playOnAwake": False,
             "clip": f"{RES}/sounds/sources/Splat"},
            {"type": "AudioSource", "id": "starfruitSource", "playOnAwake": False,
             "clip": f"{RES}/sounds/sources/StarfruitBought"}]),
    ]
    write("scenes/HRD_GameScene.json", {"objects": objects})


# ---- checks -------------------------------------------------------------------------------------------------

def check():
    problems = []

    def exists(path, what):
        if not os.path.exists(os.path.join(CONTENT, path)):
            problems.append(f"{what}: {path} is missing")

    def walk(node, where):
        if isinstance(node, dict):
            for k, v in node.items():
                if k == "template":
                    exists(v + ".json", where)
                elif k in ("texture", "sprite", "audioClip", "clip") and isinstance(v, str) and v.startswith("resources/"):
                    exists(v + (".ogg" if "sounds" in v else ".png"), where)
                elif k == "atlas":
                    exists(v + ".json", where)
                elif k == "materials":
                    for m in v:
                        exists(m + ".mat.json", where)
                walk(v, where)
        elif isinstance(node, list):
            for v in node:
                if isinstance(v, str) and v.startswith("derby/") and where.endswith("HRD_GameScene.json"):
                    exists(v + ".json", where)
                walk(v, where)

    files = ["scenes/HRD_GameScene.json", "derby/HRD_Field_Kitchen.json", "derby/HRD_Message.json",
             "derby/p_Crowd_Cheer.json"] + [
        EffectPath(t) + ".json" for t, _ in EFFECTS]
    for f in files:
        exists(f, "written file")
        full = os.path.join(CONTENT, f)
        if os.path.exists(full):
            walk(json.load(open(full)), f)
    for group, keys, _ in SOUND_GROUPS:
        for k in keys:
            exists(f"{RES}/sounds/{group}_{k}.ogg", f"sound event {group} {k}")
    for f in INDICATORS:
        atlas = json.load(open(os.path.join(CONTENT, f"{RES}/atlases/PitchIndicator.json")))
        if f not in atlas.get("animations", {}):
            problems.append(f"PitchIndicator has no animation {f}")
    if problems:
        for p in problems:
            print("make_derby_scene:", p, file=sys.stderr)
        sys.exit(1)
    print(f"make_derby_scene: {len(files)} files checked")


def main():
    if not os.path.isdir(CONTENT):
        sys.exit("make_derby_scene: run from the repository root")
    if "--check" not in sys.argv[1:]:
        materials()
        fruit_templates()
        effect_templates()
        field()
        message()
        scene()
    check()


if __name__ == "__main__":
    main()
