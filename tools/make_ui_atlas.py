#!/usr/bin/env python3
"""Writes the interface toolkit's texture atlases from lists of named pictures.

For each atlas in ATLASES it packs the pictures into one PNG, content/resources/ui/<Atlas>.png,
and writes the atlas description beside it, content/resources/ui/<Atlas>.json:

    {"textures": [{"assetName": "Panel", "w": 32, "h": 32, "l": 0.0, "r": 0.25, "t": 1.0, "b": 0.75}, ...]}

with each picture's size in pixels and its edges in UV space (0 is the left and the bottom of
the texture). Every picture is surrounded by a copy of its own edge pixels, so that a filtered
texture read at a picture's edge does not pick up its neighbour.

Run from the repository root: `tools/make_ui_atlas.py [atlas ...]` (all atlases without names).
The outputs are committed, so builds never need Python. Only the standard library is used.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_boot_texture import png  # noqa: E402  (one PNG writer for every picture tool)

OUT_DIR = "content/resources/ui"
GUTTER = 2  # pixels of extruded edge around each picture


# ---- pictures: pixel(x, y) with y growing upwards, RGBA 0..255 --------------------------------

def solid(colour):
    return lambda x, y, w, h: colour


def framed(border, edge, fill):
    """A fill inside a frame `border` pixels wide: what a nine-slice picture looks like."""
    def pixel(x, y, w, h):
        inside = border <= x < w - border and border <= y < h - border
        return fill if inside else edge
    return pixel


def disc(colour, rim):
    """A filled circle with a one-pixel soft edge and a darker rim, clear outside."""
    def pixel(x, y, w, h):
        r = (min(w, h) / 2) - 1
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        if d > r:
            return (0, 0, 0, 0)
        alpha = int(255 * min(1.0, r - d + 0.5))
        c = rim if d > r - 3 else colour
        return (c[0], c[1], c[2], alpha)
    return pixel


def gem(colour, rim):
    """A diamond standing on its point, a lighter facet at its top left, clear outside."""
    def pixel(x, y, w, h):
        dx = abs(x + 0.5 - w / 2) / (w / 2)
        dy = abs(y + 0.5 - h / 2) / (h / 2)
        d = dx + dy
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.8:
            return rim
        if x < w / 2 and y >= h / 2:
            return tuple(min(255, c + 60) for c in colour[:3]) + (255,)
        return colour
    return pixel


# ---- atlases: name -> list of (assetName, width, height, picture) ------------------------------

ATLASES = {
    "ToolkitDemo": [
        ("Quad", 32, 32, framed(3, (150, 20, 20, 255), (220, 40, 40, 255))),
        ("Panel", 32, 32, framed(8, (40, 80, 220, 255), (230, 230, 240, 255))),
        ("Disc", 64, 64, disc((250, 200, 40, 255), (200, 140, 20, 255))),
        ("BarBack", 32, 16, framed(2, (70, 70, 80, 255), (110, 110, 120, 255))),
        ("BarFill", 32, 16, framed(2, (30, 120, 50, 255), (60, 200, 80, 255))),
        ("ButtonNormal", 32, 32, framed(4, (200, 120, 30, 255), (250, 200, 90, 255))),
        ("ButtonPressed", 32, 32, framed(4, (160, 80, 20, 255), (220, 150, 50, 255))),
        ("ButtonDisabled", 32, 32, framed(4, (120, 120, 120, 255), (170, 170, 170, 255))),
        ("LabelBack", 32, 32, framed(3, (60, 60, 70, 255), (200, 220, 230, 255))),
        ("ToggleOff", 32, 32, framed(4, (120, 30, 30, 255), (200, 60, 60, 255))),
        ("ToggleOn", 32, 32, framed(4, (30, 120, 40, 255), (70, 210, 90, 255))),
        ("SliderTrack", 32, 12, framed(2, (70, 70, 80, 255), (110, 110, 120, 255))),
        ("SliderFill", 32, 12, framed(2, (30, 80, 160, 255), (60, 140, 240, 255))),
        ("SliderThumb", 20, 20, disc((240, 240, 250, 255), (150, 150, 160, 255))),
        ("StickBack", 64, 64, disc((80, 90, 110, 255), (50, 60, 80, 255))),
        ("StickThumb", 32, 32, disc((230, 90, 140, 255), (170, 50, 100, 255))),
        ("FieldBack", 32, 32, framed(3, (90, 90, 100, 255), (245, 245, 250, 255))),
        ("ListBack", 32, 32, framed(3, (70, 70, 90, 255), (30, 30, 45, 255))),
        ("ListButton", 32, 32, framed(4, (20, 110, 110, 255), (40, 170, 170, 255))),
        ("ListButtonPressed", 32, 32, framed(4, (10, 70, 70, 255), (20, 120, 120, 255))),
        ("RadioLabel", 32, 32, framed(3, (120, 90, 170, 255), (190, 160, 230, 255))),
    ],
    # The demo scenes' pictures, under the names their testers use.
    "Glowthread": [
        ("Gem_Blue_Unlit", 32, 32, gem((50, 110, 230, 255), (20, 50, 130, 255))),
        ("Gem_Green_Unlit", 32, 32, gem((50, 190, 90, 255), (20, 100, 40, 255))),
    ],
    "VellRadioBtnTest": [
        ("white", 160, 32, framed(2, (200, 200, 210, 255), (255, 255, 255, 255))),
    ],
    "Tutorial": [
        ("btn_generic@2x", 240, 48, framed(5, (180, 90, 20, 255), (245, 170, 60, 255))),
        ("btn_generic_selected@2x", 240, 48, framed(5, (130, 60, 10, 255), (200, 120, 30, 255))),
        ("HorSliderMin", 32, 32, framed(5, (20, 110, 40, 255), (70, 200, 90, 255))),
        ("HorSliderMax", 32, 32, framed(5, (60, 60, 70, 255), (120, 120, 130, 255))),
    ],
}


def pack(pictures):
    """Shelves, tallest pictures first, in the smallest power-of-two square that holds them."""
    order = sorted(pictures, key=lambda p: (-p[2], p[0]))
    size = 32
    while True:
        places, x, y, shelf = {}, 0, 0, 0
        for name, w, h, _ in order:
            cw, ch = w + 2 * GUTTER, h + 2 * GUTTER
            if x + cw > size:
                x, y, shelf = 0, y + shelf, 0
            if cw > size or y + ch > size:
                break
            places[name] = (x + GUTTER, y + GUTTER)  # from the top-left corner of the texture
            x, shelf = x + cw, max(shelf, ch)
        else:
            return size, places
        size *= 2


def build(atlas, pictures):
    size, places = pack(pictures)
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]  # rows[0] is the top of the picture file
    entries = []
    for name, w, h, picture in pictures:
        left, top = places[name]
        for row in range(-GUTTER, h + GUTTER):
            for col in range(-GUTTER, w + GUTTER):
                # The gutter repeats the nearest edge pixel; y counts up from the picture's bottom.
                x = min(max(col, 0), w - 1)
                y = h - 1 - min(max(row, 0), h - 1)
                rows[top + row][left + col] = tuple(picture(x, y, w, h))
        entries.append({
            "assetName": name, "w": w, "h": h,
            "l": left / size, "r": (left + w) / size,
            "t": 1 - top / size, "b": 1 - (top + h) / size,
        })
    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, atlas + ".png"), "wb") as f:
        f.write(png(size, size, rows))
    with open(os.path.join(OUT_DIR, atlas + ".json"), "w") as f:
        f.write('{\n  "textures": [\n')
        f.write(",\n".join("    " + json.dumps(e) for e in entries))
        f.write("\n  ]\n}\n")


def main():
    names = sys.argv[1:] or list(ATLASES)
    for atlas in names:
        if atlas not in ATLASES:
            sys.exit("no atlas named " + atlas + " (have: " + ", ".join(ATLASES) + ")")
        build(atlas, ATLASES[atlas])


if __name__ == "__main__":
    main()
