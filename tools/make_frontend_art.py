#!/usr/bin/env python3
"""Writes the front end's pictures under content/resources/frontend/:

    heads/Head0.png .. Head4.png   the loading screens' spinning head, five faces (4 is the last)
    FrontendKit.png, .json         the menus' sprite-kit atlas: buttons, splats, On/Off toggles,
                                   Selected/Unselected tabs, panels, the ball and the commentator's
                                   "Down", "Left", "Up", "Right" and "Go" looks, with those names
                                   as the atlas's animations; the four parks of park selection, the
                                   padlock, the carousel's arrows and its opaque panel, the stats
                                   panel's + button and the Zip and Zoom cans
    FrontendBar.png, .json         the loading bar and the stats panel's experience bar (a toolkit
                                   atlas: BarBack, BarFill)
    canvas/*.png                   the canvas stats screen's pictures: the sound switches' on and
                                   off looks and the Zip and Zoom cans

Run from the repository root: `tools/make_frontend_art.py`. The outputs are committed, so builds
never need Python. Only the standard library is used; the PNG writer and the toolkit atlas packer
are the other picture tools' own.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_ui_atlas  # noqa: E402  (the toolkit atlas writer)
from make_boot_texture import png  # noqa: E402  (one PNG writer for every picture tool)

OUT_DIR = "content/resources/frontend"
CLEAR = (0, 0, 0, 0)


# ---- drawing: pictures are functions pixel(x, y, w, h) -> RGBA, y growing upwards -------------

def over(top, bottom):
    """`top` composited over `bottom` (straight alpha)."""
    ta, ba = top[3] / 255, bottom[3] / 255
    a = ta + ba * (1 - ta)
    if a <= 0:
        return CLEAR
    rgb = [(top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)]
    return (int(rgb[0] + 0.5), int(rgb[1] + 0.5), int(rgb[2] + 0.5), int(a * 255 + 0.5))


def coverage(d):
    """Signed distance (negative inside) to a one-pixel soft edge."""
    return max(0.0, min(1.0, 0.5 - d))


def with_alpha(colour, cover):
    return (colour[0], colour[1], colour[2], int(colour[3] * cover + 0.5))


def layers(*shapes):
    """Shapes drawn in order, each a function (px, py, w, h) -> RGBA or None, px/py pixel centres."""
    def pixel(x, y, w, h):
        out = CLEAR
        for shape in shapes:
            c = shape(x + 0.5, y + 0.5, w, h)
            if c:
                out = over(c, out)
        return out
    return pixel


def disc(cx, cy, r, colour, rim=None, rim_width=0):
    """Centre and radius as fractions of the picture (of its smaller side for r)."""
    def shape(px, py, w, h):
        s = min(w, h)
        d = math.hypot(px - cx * w, py - cy * h) - r * s
        if d > 1:
            return None
        c = rim if rim and d > -rim_width * s else colour
        return with_alpha(c, coverage(d))
    return shape


def ellipse(cx, cy, rx, ry, colour):
    def shape(px, py, w, h):
        u, v = (px - cx * w) / (rx * w), (py - cy * h) / (ry * h)
        k = math.hypot(u, v)
        if k > 1.2:
            return None
        d = (k - 1) * min(rx * w, ry * h)
        return with_alpha(colour, coverage(d))
    return shape


def rounded(colour, radius, edge=None, edge_width=0, inset=1):
    """A rounded rectangle filling the picture but `inset` pixels, with an optional border."""
    def shape(px, py, w, h):
        qx = abs(px - w / 2) - (w / 2 - inset - radius)
        qy = abs(py - h / 2) - (h / 2 - inset - radius)
        d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        if d > 1:
            return None
        c = edge if edge and d > -edge_width else colour
        # A soft highlight on the upper half.
        if py > h * 0.55 and d < -edge_width:
            c = tuple(min(255, int(v * 1.12)) for v in c[:3]) + (c[3],)
        return with_alpha(c, coverage(d))
    return shape


def arc(cx, cy, r, width, start, end, colour):
    """A stroke along a circle from angle `start` to `end` (degrees, counter-clockwise)."""
    def shape(px, py, w, h):
        s = min(w, h)
        dx, dy = px - cx * w, py - cy * h
        angle = math.degrees(math.atan2(dy, dx)) % 360
        lo, hi = start % 360, end % 360
        inside = lo <= angle <= hi if lo <= hi else angle >= lo or angle <= hi
        if not inside:
            return None
        d = abs(math.hypot(dx, dy) - r * s) - width * s / 2
        return with_alpha(colour, coverage(d)) if d < 1 else None
    return shape


def line(x0, y0, x1, y1, width, colour):
    def shape(px, py, w, h):
        ax, ay, bx, by = x0 * w, y0 * h, x1 * w, y1 * h
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        d = math.hypot(px - ax - t * vx, py - ay - t * vy) - width * min(w, h) / 2
        return with_alpha(colour, coverage(d)) if d < 1 else None
    return shape


def polygon(points, colour):
    """A filled polygon; points are fractions of the picture, in order around it."""
    def shape(px, py, w, h):
        pts = [(x * w, y * h) for x, y in points]
        inside = False
        d = float("inf")
        for i, (ax, ay) in enumerate(pts):
            bx, by = pts[i - 1]
            if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                inside = not inside
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
            d = min(d, math.hypot(px - ax - t * vx, py - ay - t * vy))
        signed = -d if inside else d
        return with_alpha(colour, coverage(signed)) if signed < 1 else None
    return shape


def box(x0, y0, x1, y1, colour):
    """An axis-aligned rectangle, corners as fractions of the picture."""
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)


def splat(colour, seed):
    """A paint splat: a blob with a wobbly edge and a few drops around it."""
    lobes = [(seed * 7 + i * 13) % 11 / 11.0 for i in range(7)]

    def shape(px, py, w, h):
        u, v = (px - w / 2) / (w * 0.42), (py - h / 2) / (h * 0.40)
        angle = math.atan2(v, u)
        wobble = 1 + 0.12 * sum(math.sin((i + 2) * angle + lobes[i] * 6.28) for i in range(3))
        d = (math.hypot(u, v) - wobble) * min(w, h) * 0.4
        for i in range(4):
            a = lobes[i + 3] * 6.28
            dx, dy = px - w / 2 - math.cos(a) * w * 0.46, py - h / 2 - math.sin(a) * h * 0.44
            d = min(d, math.hypot(dx, dy) - min(w, h) * 0.06)
        return with_alpha(colour, coverage(d)) if d < 1 else None
    return shape


def gradient(top, bottom):
    def shape(px, py, w, h):
        t = py / h
        return tuple(int(bottom[i] + (top[i] - bottom[i]) * t) for i in range(3)) + (255,)
    return shape


def inside_disc(cx, cy, r, shape):
    """`shape` cut to a circle (the ball's seams stay on the ball)."""
    def clipped(px, py, w, h):
        if math.hypot(px - cx * w, py - cy * h) > r * min(w, h):
            return None
        return shape(px, py, w, h)
    return clipped


def check_mark(colour):
    return layers(line(0.25, 0.5, 0.43, 0.3, 0.12, colour), line(0.43, 0.3, 0.75, 0.72, 0.12, colour))


def cross(colour):
    return layers(line(0.28, 0.28, 0.72, 0.72, 0.12, colour), line(0.28, 0.72, 0.72, 0.28, 0.12, colour))


# ---- the commentator and the heads -------------------------------------------------------------

def face(skin, rim, look=(0.0, 0.0), mouth="smile", leaf=(70, 160, 60, 255)):
    """A round fruit face; `look` moves the pupils (fractions of the eye)."""
    lx, ly = look
    white, dark = (255, 255, 255, 255), (30, 30, 40, 255)
    eyes = []
    for ex in (0.36, 0.64):
        eyes.append(ellipse(ex, 0.58, 0.09, 0.11, white))
        eyes.append(disc(ex + lx * 0.05, 0.58 + ly * 0.06, 0.045, dark))
    if mouth == "smile":
        mouths = [arc(0.5, 0.47, 0.18, 0.05, 200, 340, dark)]
    elif mouth == "open":
        mouths = [ellipse(0.5, 0.32, 0.12, 0.08, dark), ellipse(0.5, 0.29, 0.07, 0.035, (220, 70, 80, 255))]
    elif mouth == "grin":
        mouths = [ellipse(0.5, 0.33, 0.2, 0.1, dark), ellipse(0.5, 0.36, 0.16, 0.04, white)]
    else:  # "o"
        mouths = [disc(0.5, 0.3, 0.06, dark)]
    return layers(
        ellipse(0.5, 0.9, 0.1, 0.07, leaf),
        disc(0.5, 0.47, 0.42, skin, rim, 0.03),
        ellipse(0.38, 0.66, 0.08, 0.05, (255, 255, 255, 70)),
        *eyes,
        *mouths,
    )


HEADS = [
    # index: skin, rim, look, mouth (entry 4 is the final head shown before the switch)
    ((250, 170, 40, 255), (200, 110, 20, 255), (-1.0, 0.0), "smile"),
    ((240, 90, 70, 255), (180, 50, 40, 255), (0.0, 1.0), "o"),
    ((130, 200, 70, 255), (80, 140, 40, 255), (1.0, 0.0), "smile"),
    ((250, 220, 60, 255), (200, 160, 30, 255), (0.0, -1.0), "open"),
    ((255, 140, 190, 255), (200, 80, 130, 255), (0.0, 0.0), "grin"),
]

ZESTLE_SKIN, ZESTLE_RIM = (250, 230, 70, 255), (210, 170, 30, 255)


# ---- the sprite-kit atlas: name -> (width, height, picture) ------------------------------------

ORANGE, ORANGE_EDGE = (245, 150, 40, 255), (170, 80, 20, 255)
BLUE, BLUE_EDGE = (60, 130, 220, 255), (30, 70, 140, 255)
GREEN, GREEN_EDGE = (70, 190, 80, 255), (30, 110, 40, 255)
RED, RED_EDGE = (220, 70, 60, 255), (130, 30, 30, 255)
GREY, GREY_EDGE = (150, 150, 160, 255), (90, 90, 100, 255)


# ---- the parks, the padlock, the arrows and the cans ------------------------------------------

def park(sky_top, sky_bottom, grass, dirt, light, extras=()):
    """A ballpark seen from behind home plate: sky, stands, outfield fence, grass and the diamond."""
    return layers(
        gradient(sky_top, sky_bottom),
        *extras,
        disc(light[0], light[1], light[2], light[3]),
        box(0.0, 0.0, 1.0, 0.5, (70, 70, 90, 255)),              # the stands
        box(0.0, 0.0, 1.0, 0.44, (40, 90, 60, 255)),             # the outfield fence
        box(0.0, 0.0, 1.0, 0.4, grass),
        polygon([(0.5, 0.04), (0.8, 0.2), (0.5, 0.36), (0.2, 0.2)], dirt),
        polygon([(0.5, 0.08), (0.73, 0.2), (0.5, 0.32), (0.27, 0.2)], grass),
        *[disc(x, y, 0.018, (250, 250, 250, 255)) for x, y in ((0.5, 0.06), (0.77, 0.2), (0.5, 0.34), (0.23, 0.2))],
        rounded(CLEAR, 18, (255, 255, 255, 255), 6),
    )


STARS = tuple(disc(((i * 37) % 97) / 97.0, 0.6 + ((i * 53) % 41) / 110.0, 0.008, (255, 255, 230, 255))
              for i in range(14))
PARKS = [
    # park 1 by day, 2 at sunset, 3 at night under the lights, 4 in the snow
    ("Park1", park((90, 170, 240), (180, 220, 250), (80, 170, 70, 255), (200, 150, 90, 255),
                   (0.8, 0.8, 0.09, (255, 230, 90, 255)))),
    ("Park2", park((120, 60, 140), (250, 150, 70), (70, 140, 60, 255), (190, 130, 80, 255),
                   (0.2, 0.55, 0.12, (255, 120, 50, 255)))),
    ("Park3", park((10, 15, 50), (40, 50, 110), (50, 120, 60, 255), (160, 120, 80, 255),
                   (0.85, 0.85, 0.06, (240, 240, 220, 255)), STARS)),
    ("Park4", park((150, 170, 200), (230, 235, 245), (235, 240, 250, 255), (170, 160, 170, 255),
                   (0.25, 0.82, 0.07, (255, 250, 210, 255)))),
]

PADLOCK = layers(
    arc(0.5, 0.62, 0.24, 0.1, 0, 180, (180, 180, 190, 255)),
    box(0.26, 0.62, 0.34, 0.66, (180, 180, 190, 255)),
    box(0.66, 0.62, 0.74, 0.66, (180, 180, 190, 255)),
    polygon([(0.12, 0.06), (0.88, 0.06), (0.88, 0.6), (0.12, 0.6)], (230, 180, 40, 255)),
    polygon([(0.17, 0.11), (0.83, 0.11), (0.83, 0.55), (0.17, 0.55)], (250, 205, 70, 255)),
    disc(0.5, 0.38, 0.09, (60, 40, 20, 255)),
    polygon([(0.46, 0.38), (0.54, 0.38), (0.57, 0.18), (0.43, 0.18)], (60, 40, 20, 255)),
)


def arrow(pointing_right):
    """A white-rimmed orange triangle pointing right, or its mirror image."""
    def side(points):
        return [(x if pointing_right else 1 - x, y) for x, y in points]
    return layers(polygon(side([(0.12, 0.08), (0.88, 0.5), (0.12, 0.92)]), (255, 255, 255, 255)),
                  polygon(side([(0.24, 0.24), (0.72, 0.5), (0.24, 0.76)]), ORANGE))


PLUS = layers(disc(0.5, 0.5, 0.46, GREEN, GREEN_EDGE, 0.06),
              box(0.22, 0.42, 0.78, 0.58, (255, 255, 255, 255)),
              box(0.42, 0.22, 0.58, 0.78, (255, 255, 255, 255)))


def can(colour, edge):
    """A power-up can: body, lid and a white band."""
    return layers(ellipse(0.5, 0.12, 0.3, 0.08, edge),
                  box(0.2, 0.12, 0.8, 0.86, colour),
                  ellipse(0.5, 0.86, 0.3, 0.08, (210, 210, 220, 255)),
                  box(0.2, 0.42, 0.8, 0.58, (255, 255, 255, 255)),
                  line(0.3, 0.5, 0.7, 0.5, 0.06, edge))


KIT = [
    ("Button", 240, 72, layers(rounded(ORANGE, 20, ORANGE_EDGE, 4))),
    ("ButtonBlue", 240, 72, layers(rounded(BLUE, 20, BLUE_EDGE, 4))),
    ("ButtonSmall", 160, 48, layers(rounded(GREEN, 14, GREEN_EDGE, 3))),
    ("Splat", 300, 110, layers(splat((255, 255, 255, 230), 1))),
    ("SplatSmall", 200, 80, layers(splat((255, 255, 255, 230), 4))),
    ("Toggle_On", 96, 56, layers(rounded(GREEN, 26, GREEN_EDGE, 3), check_mark((255, 255, 255, 255)))),
    ("Toggle_Off", 96, 56, layers(rounded(RED, 26, RED_EDGE, 3), cross((255, 255, 255, 255)))),
    ("Tab_Selected", 200, 56, layers(rounded(ORANGE, 16, (255, 240, 200, 255), 4))),
    ("Tab_Unselected", 200, 56, layers(rounded(GREY, 16, GREY_EDGE, 3))),
    ("Panel", 320, 240, layers(rounded((30, 40, 70, 215), 40, (200, 210, 240, 255), 8))),
    ("PanelSolid", 320, 240, layers(rounded((30, 40, 70, 255), 40, (200, 210, 240, 255), 8))),
    ("Backdrop", 32, 64, layers(gradient((90, 170, 240), (40, 130, 60)))),
    ("Ball", 96, 96, layers(disc(0.5, 0.5, 0.46, (245, 245, 235, 255), (190, 190, 180, 255), 0.03),
                             inside_disc(0.5, 0.5, 0.43, arc(-0.2, 0.5, 0.62, 0.03, 300, 60, (200, 30, 40, 255))),
                             inside_disc(0.5, 0.5, 0.43, arc(1.2, 0.5, 0.62, 0.03, 120, 240, (200, 30, 40, 255))))),
    ("Zestle_Down", 128, 128, face(ZESTLE_SKIN, ZESTLE_RIM, (0.0, -1.0), "smile")),
    ("Zestle_Left", 128, 128, face(ZESTLE_SKIN, ZESTLE_RIM, (-1.0, 0.0), "smile")),
    ("Zestle_Up", 128, 128, face(ZESTLE_SKIN, ZESTLE_RIM, (0.0, 1.0), "o")),
    ("Zestle_Right", 128, 128, face(ZESTLE_SKIN, ZESTLE_RIM, (1.0, 0.0), "smile")),
    ("Zestle_Go_0", 128, 128, face(ZESTLE_SKIN, ZESTLE_RIM, (0.0, 0.0), "grin")),
    ("Zestle_Go_1", 128, 128, face(ZESTLE_SKIN, ZESTLE_RIM, (0.0, 0.3), "open")),
    *[(name, 360, 220, picture) for name, picture in PARKS],
    ("Padlock", 96, 112, PADLOCK),
    ("ArrowLeft", 80, 96, arrow(False)),
    ("ArrowRight", 80, 96, arrow(True)),
    ("Plus", 64, 64, PLUS),
    ("CanZip", 64, 64, can(BLUE, BLUE_EDGE)),
    ("CanZoom", 64, 64, can(RED, RED_EDGE)),
]

# The canvas screen's pictures, one file each: name -> (width, height, picture).
CANVAS = [
    ("SwitchOn", 96, 56, layers(rounded(GREEN, 26, GREEN_EDGE, 3), check_mark((255, 255, 255, 255)))),
    ("SwitchOff", 96, 56, layers(rounded(RED, 26, RED_EDGE, 3), cross((255, 255, 255, 255)))),
    ("Zip", 64, 64, can(BLUE, BLUE_EDGE)),
    ("Zoom", 64, 64, can(RED, RED_EDGE)),
]

KIT_ANIMATIONS = {
    "On": {"frames": ["Toggle_On"], "fps": 1, "loop": False},
    "Off": {"frames": ["Toggle_Off"], "fps": 1, "loop": False},
    "Selected": {"frames": ["Tab_Selected"], "fps": 1, "loop": False},
    "Unselected": {"frames": ["Tab_Unselected"], "fps": 1, "loop": False},
    "Down": {"frames": ["Zestle_Down"], "fps": 1, "loop": False},
    "Left": {"frames": ["Zestle_Left"], "fps": 1, "loop": False},
    "Up": {"frames": ["Zestle_Up"], "fps": 1, "loop": False},
    "Right": {"frames": ["Zestle_Right"], "fps": 1, "loop": False},
    "Go": {"frames": ["Zestle_Go_0", "Zestle_Go_1"], "fps": 6, "loop": True},
}

BAR = [
    ("BarBack", 32, 16, make_ui_atlas.framed(2, (40, 40, 50, 255), (90, 90, 100, 255))),
    ("BarFill", 32, 16, make_ui_atlas.framed(2, (200, 120, 20, 255), (250, 190, 60, 255))),
]


def render(picture, w, h):
    """Rows from the top of the file, as the PNG writer takes them."""
    return [[picture(x, h - 1 - row, w, h) for x in range(w)] for row in range(h)]


def write_heads():
    os.makedirs(os.path.join(OUT_DIR, "heads"), exist_ok=True)
    for i, (skin, rim, look, mouth) in enumerate(HEADS):
        with open(os.path.join(OUT_DIR, "heads", "Head%d.png" % i), "wb") as f:
            f.write(png(128, 128, render(face(skin, rim, look, mouth), 128, 128)))


def write_canvas_pictures():
    os.makedirs(os.path.join(OUT_DIR, "canvas"), exist_ok=True)
    for name, w, h, picture in CANVAS:
        with open(os.path.join(OUT_DIR, "canvas", name + ".png"), "wb") as f:
            f.write(png(w, h, render(picture, w, h)))


def write_kit_atlas():
    # The toolkit packer's shelves; the sprite kit's description counts frames from the top-left.
    size, places = make_ui_atlas.pack(KIT)
    rows = [[CLEAR] * size for _ in range(size)]
    frames = {}
    for name, w, h, picture in KIT:
        left, top = places[name]
        pixels = render(picture, w, h)
        for row in range(h):
            rows[top + row][left:left + w] = pixels[row]
        frames[name] = [left, top, w, h]
    with open(os.path.join(OUT_DIR, "FrontendKit.png"), "wb") as f:
        f.write(png(size, size, rows))
    with open(os.path.join(OUT_DIR, "FrontendKit.json"), "w") as f:
        f.write('{\n  "texture": "FrontendKit.png",\n  "frames": {\n')
        f.write(",\n".join('    "%s": %s' % (n, json.dumps(frames[n])) for n, _, _, _ in KIT))
        f.write('\n  },\n  "animations": {\n')
        f.write(",\n".join('    "%s": %s' % (n, json.dumps(a)) for n, a in KIT_ANIMATIONS.items()))
        f.write("\n  }\n}\n")


def write_bar_atlas():
    make_ui_atlas.OUT_DIR = OUT_DIR
    make_ui_atlas.build("FrontendBar", BAR)


def check():
    """Every frame an animation names exists; fail loudly otherwise."""
    names = {n for n, _, _, _ in KIT}
    for anim, look in KIT_ANIMATIONS.items():
        for frame in look["frames"]:
            if frame not in names:
                sys.exit("animation %s names the missing frame %s" % (anim, frame))
    if len({(h[0], h[2], h[3]) for h in HEADS}) != len(HEADS):
        sys.exit("the heads are not all different")


def main():
    check()
    os.makedirs(OUT_DIR, exist_ok=True)
    write_heads()
    write_kit_atlas()
    write_bar_atlas()
    write_canvas_pictures()


if __name__ == "__main__":
    main()
