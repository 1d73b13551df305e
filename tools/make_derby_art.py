#!/usr/bin/env python3
"""Draws the derby's pictures into content/resources/derby/ and checks what it wrote.

Everything is drawn from code: flat cartoon shapes (circles, ellipses, rounded boxes, polygons and
thick strokes, each a signed distance so edges come out smooth) with dark outlines, and a small
stroke font for the words on buttons and panels. Outputs:

    atlases/<Name>.png + .json   sprite-kit atlases: {"texture", "frames", "animations"}
    canvas/<Name>.png            whole pictures for the canvas interface
    field/<Name>.png             textures of the kitchen field and its targets
    effects/<Name>.png           particle and effect pictures (white ones are tinted in the scene)
    anims/fan_rock.anim.json     the ceiling fan's rock after a hit
    anims/Blend.anim.json        the blender's judder while it blends (looping)

Run from the repository root: `tools/make_derby_art.py` (all) or `tools/make_derby_art.py --check`
(only read back and check what is committed). The outputs are committed, so builds never need
Python. Only the standard library is used.
"""
import json
import math
import os
import random
import shutil
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # importing the other tools leaves no cache in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_boot_texture import png  # noqa: E402  (one PNG writer for every picture tool)
from make_ui_atlas import GUTTER, pack  # noqa: E402  (and one packer for every atlas)

OUT_DIR = "content/resources/derby"
PICTURE_BUDGET = 4 * 1024 * 1024  # bytes of every picture together
MIN_SIDE, MAX_SIDE = 64, 512


# ==== raster core ==============================================================================
# A shape is (distance, box): distance(x, y) is negative inside and grows by one per pixel
# outside; box = (x0, y0, x1, y1) bounds where it can be inside (None: anywhere). y grows down.

INF_BOX = None


def _grow(box, by):
    if box is None:
        return None
    return (box[0] - by, box[1] - by, box[2] + by, box[3] + by)


def circle(cx, cy, r):
    def d(x, y):
        return math.hypot(x - cx, y - cy) - r
    return d, (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    rx2, ry2 = rx * rx, ry * ry

    def d(x, y):
        u = (x - cx) * ca + (y - cy) * sa
        v = -(x - cx) * sa + (y - cy) * ca
        k0 = math.hypot(u / rx, v / ry)
        k1 = math.hypot(u / rx2, v / ry2)
        if k1 == 0:
            return -min(rx, ry)
        return k0 * (k0 - 1) / k1
    r = max(rx, ry)
    return d, (cx - r, cy - r, cx + r, cy + r)


def rbox(cx, cy, hw, hh, r=0.0, angle=0.0):
    """A box of half sizes hw, hh with corners rounded by r."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    bx, by = hw - r, hh - r

    def d(x, y):
        u = abs((x - cx) * ca + (y - cy) * sa) - bx
        v = abs(-(x - cx) * sa + (y - cy) * ca) - by
        return math.hypot(max(u, 0), max(v, 0)) + min(max(u, v), 0) - r
    e = math.hypot(hw, hh) if angle else max(hw, hh)
    if angle:
        return d, (cx - e, cy - e, cx + e, cy + e)
    return d, (cx - hw, cy - hh, cx + hw, cy + hh)


def _segments(points):
    segs = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        segs.append((ax, ay, dx, dy, 0.0 if ll == 0 else 1.0 / ll))
    return segs


def _nearest2(x, y, segs):
    """Squared distance from (x, y) to the nearest segment."""
    best = float("inf")
    for ax, ay, dx, dy, inv in segs:
        px, py = x - ax, y - ay
        t = (px * dx + py * dy) * inv
        if t < 0.0:
            t = 0.0
        elif t > 1.0:
            t = 1.0
        ex, ey = px - t * dx, py - t * dy
        q = ex * ex + ey * ey
        if q < best:
            best = q
    return best


def stroke(points, r):
    """A thick line through the points with round ends and joins, r half its width."""
    segs = _segments(points if len(points) > 1 else [points[0], points[0]])
    sqrt = math.sqrt

    def d(x, y):
        return sqrt(_nearest2(x, y, segs)) - r
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)


def polygon(points):
    segs = _segments(list(points) + [points[0]])
    n = len(points)
    sqrt = math.sqrt

    def d(x, y):
        inside = False
        j = n - 1
        for i in range(n):
            ax, ay = points[j]
            bx, by = points[i]
            if (by > y) != (ay > y) and x < (ax - bx) * (y - by) / (ay - by) + bx:
                inside = not inside
            j = i
        dist = sqrt(_nearest2(x, y, segs))
        return -dist if inside else dist
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs), min(ys), max(xs), max(ys))


def star_points(cx, cy, r_out, r_in, n, angle=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(angle + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_points(cx, cy, rx, ry, a0, a1, steps=12):
    """Points along an elliptical arc, angles in degrees (0 is +x, 90 is down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def halfplane(px, py, nx, ny):
    """Inside where (p - point) . n < 0; n need not be unit."""
    ln = math.hypot(nx, ny)
    nx, ny = nx / ln, ny / ln

    def d(x, y):
        return (x - px) * nx + (y - py) * ny
    return d, INF_BOX


def union(*shapes):
    ds = [s[0] for s in shapes]
    boxes = [s[1] for s in shapes]

    def d(x, y):
        return min(f(x, y) for f in ds)
    if any(b is None for b in boxes):
        return d, None
    return d, (min(b[0] for b in boxes), min(b[1] for b in boxes),
               max(b[2] for b in boxes), max(b[3] for b in boxes))


def smooth_union(shapes, k):
    """Blends the shapes into one blob; k is how far (pixels) the blend reaches."""
    ds = [s[0] for s in shapes]

    def d(x, y):
        res = ds[0](x, y)
        for f in ds[1:]:
            b = f(x, y)
            h = max(0.0, min(1.0, 0.5 + 0.5 * (b - res) / k))
            res = b + (res - b) * h - k * h * (1 - h)
        return res
    return d, _grow(union(*shapes)[1], k)


def intersect(a, b):
    da, db = a[0], b[0]

    def d(x, y):
        return max(da(x, y), db(x, y))
    if a[1] is None:
        return d, b[1]
    if b[1] is None:
        return d, a[1]
    box = (max(a[1][0], b[1][0]), max(a[1][1], b[1][1]), min(a[1][2], b[1][2]), min(a[1][3], b[1][3]))
    return d, box


def subtract(a, b):
    da, db = a[0], b[0]

    def d(x, y):
        return max(da(x, y), -db(x, y))
    return d, a[1]


def grow(a, by):
    """The shape's edge moved out by `by` pixels (in by a negative amount)."""
    da = a[0]

    def d(x, y):
        return da(x, y) - by
    return d, _grow(a[1], by)


def moved(a, dx, dy):
    da = a[0]

    def d(x, y):
        return da(x - dx, y - dy)
    box = None if a[1] is None else (a[1][0] + dx, a[1][1] + dy, a[1][2] + dx, a[1][3] + dy)
    return d, box


def bake(shape, w, h, margin=8.0):
    """The shape's distances sampled once per pixel of its box (and a margin) on a w x h canvas, read
    back bilinearly: a complex shape that is filled, outlined and clipped against many times."""
    d, box = shape
    x0, y0 = max(0, int(box[0] - margin)), max(0, int(box[1] - margin))
    x1, y1 = min(w, int(box[2] + margin) + 1), min(h, int(box[3] + margin) + 1)
    gw, gh = x1 - x0, y1 - y0
    grid = [d(x + 0.5, y + 0.5) for y in range(y0, y1) for x in range(x0, x1)]

    def f(x, y):
        u, t = x - 0.5 - x0, y - 0.5 - y0
        i, j = int(u), int(t)
        if 0 <= u and 0 <= t and i < gw - 1 and j < gh - 1:
            fu, ft = u - i, t - j
            n = j * gw + i
            a = grid[n] + (grid[n + 1] - grid[n]) * fu
            b = grid[n + gw] + (grid[n + gw + 1] - grid[n + gw]) * fu
            return a + (b - a) * ft
        return d(x, y)
    return f, box


class Canvas:
    """Premultiplied RGBA floats, 0..1; (0, 0) is the top-left pixel."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def fill(self, shape, colour, alpha=1.0):
        """Paints the shape over what is there; colour is (r, g, b) 0..255 or a function of (x, y)."""
        d, box = shape
        if box is None:
            x0, y0, x1, y1 = 0, 0, self.w, self.h
        else:
            x0, y0 = max(0, int(math.floor(box[0])) - 1), max(0, int(math.floor(box[1])) - 1)
            x1, y1 = min(self.w, int(math.ceil(box[2])) + 2), min(self.h, int(math.ceil(box[3])) + 2)
        R, G, B, A, w = self.r, self.g, self.b, self.a, self.w
        pick = colour if callable(colour) else None
        if pick is None:
            cr, cg, cb = colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0
        for y in range(y0, y1):
            py = y + 0.5
            row = y * w
            for x in range(x0, x1):
                v = 0.5 - d(x + 0.5, py)
                if v <= 0:
                    continue
                cov = alpha if v >= 1 else v * alpha
                if pick is not None:
                    c = pick(x + 0.5, py)
                    cr, cg, cb = c[0] / 255.0, c[1] / 255.0, c[2] / 255.0
                i = row + x
                inv = 1.0 - cov
                R[i] = cr * cov + R[i] * inv
                G[i] = cg * cov + G[i] * inv
                B[i] = cb * cov + B[i] * inv
                A[i] = cov + A[i] * inv

    def draw(self, shape, colour, outline=None, width=0.0, alpha=1.0):
        """The shape with a dark edge `width` pixels wide around it."""
        if outline is not None and width > 0:
            self.fill(grow(shape, width), outline, alpha)
        self.fill(shape, colour, alpha)

    def paste(self, other, ox, oy, keep=None):
        """Lays `other` over this canvas with its top-left at (ox, oy); keep(x, y) picks pixels of other."""
        for y in range(other.h):
            ty = y + oy
            if not 0 <= ty < self.h:
                continue
            for x in range(other.w):
                tx = x + ox
                if not 0 <= tx < self.w:
                    continue
                j = y * other.w + x
                a = other.a[j]
                if a <= 0 or (keep is not None and not keep(x + 0.5, y + 0.5)):
                    continue
                i = ty * self.w + tx
                inv = 1.0 - a
                self.r[i] = other.r[j] + self.r[i] * inv
                self.g[i] = other.g[j] + self.g[i] * inv
                self.b[i] = other.b[j] + self.b[i] * inv
                self.a[i] = a + self.a[i] * inv

    def pixel(self, x, y):
        """Straight RGBA 0..255 of one pixel."""
        i = y * self.w + x
        a = self.a[i]
        if a <= 0.002:
            return (0, 0, 0, 0)
        return (min(255, int(self.r[i] / a * 255 + 0.5)), min(255, int(self.g[i] / a * 255 + 0.5)),
                min(255, int(self.b[i] / a * 255 + 0.5)), min(255, int(a * 255 + 0.5)))

    def rows(self):
        return [[self.pixel(x, y) for x in range(self.w)] for y in range(self.h)]


class View:
    """Draws in design units on a canvas: unit (x, y) lands on pixel (ox + x k, oy + y k)."""

    def __init__(self, canvas, k=1.0, ox=0.0, oy=0.0):
        self.c, self.k, self.ox, self.oy = canvas, k, ox, oy

    def pt(self, x, y):
        return (self.ox + x * self.k, self.oy + y * self.k)

    def pts(self, points):
        return [self.pt(x, y) for x, y in points]

    def circle(self, cx, cy, r):
        return circle(*self.pt(cx, cy), r * self.k)

    def ellipse(self, cx, cy, rx, ry, angle=0.0):
        return ellipse(*self.pt(cx, cy), rx * self.k, ry * self.k, angle)

    def rbox(self, cx, cy, hw, hh, r=0.0, angle=0.0):
        return rbox(*self.pt(cx, cy), hw * self.k, hh * self.k, r * self.k, angle)

    def stroke(self, points, r):
        return stroke(self.pts(points), r * self.k)

    def polygon(self, points):
        return polygon(self.pts(points))

    def halfplane(self, px, py, nx, ny):
        return halfplane(*self.pt(px, py), nx, ny)

    def grow(self, shape, by):
        return grow(shape, by * self.k)

    def fill(self, shape, colour, alpha=1.0):
        self.c.fill(shape, colour, alpha)

    def draw(self, shape, colour, width=3.0, outline=None, alpha=1.0):
        self.c.draw(shape, colour, INK if outline is None else outline, width * self.k, alpha)


# ==== palette ==================================================================================

INK = (34, 24, 32)          # every outline
WHITE = (255, 255, 255)
PUPIL = (28, 20, 28)
MOUTH = (112, 22, 38)
TONGUE = (238, 104, 122)
BRUISE = (112, 62, 168)
BRUISE_CORE = (78, 36, 120)
BURN = (56, 32, 20)
SOOT = (22, 16, 14)
SMOKE = (120, 118, 124)
SPARK = (255, 240, 80)
SPARK_HOT = (255, 255, 220)
LEAF = (82, 176, 60)
LEAF_DARK = (48, 120, 40)
STEM = (120, 74, 40)
ZIP_BLUE = (52, 132, 236)
ZIP_LIGHT = (140, 200, 255)
ZOOM_GREEN = (60, 190, 70)
ZOOM_LIGHT = (170, 240, 140)
GOLD = (255, 204, 40)
PANEL = (255, 244, 214)
PANEL_EDGE = (236, 140, 40)
RED = (226, 52, 48)


def shade(colour, f):
    """Darker below 1, lighter above (towards white)."""
    if f <= 1:
        return tuple(int(c * f) for c in colour)
    return tuple(int(c + (255 - c) * (f - 1)) for c in colour)


# ==== stroke font ==============================================================================
# Capitals, digits and a few signs as polylines on a grid 4 wide and 6 tall (y down).

_O = [(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]
_P = [(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]],
    "B": [[(0, 3), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.5, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.8)], [(1.4, 2.6), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [_O],
    "P": [_P],
    "Q": [_O, [(2.5, 4.5), (4, 6.2)]],
    "R": [_P, [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [_O],
    "1": [[(1, 1.2), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    "3": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)], [(1.5, 3), (3, 3)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 3), (3, 3), (4, 4), (4, 5), (3, 6), (0, 6)]],
    "6": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)]],
    "7": [[(0, 0), (4, 0), (1.5, 6)]],
    "8": [[(1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1, 3), (0, 4), (0, 5), (1, 6),
           (3, 6), (4, 5), (4, 4), (3, 3)]],
    "9": [[(4, 3), (1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "!": [[(2, 0), (2, 4)], [(2, 6), (2, 6)]],
    "?": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (2, 3.5), (2, 4.2)], [(2, 6), (2, 6)]],
    "+": [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    "-": [[(0.5, 3), (3.5, 3)]],
    "=": [[(0.5, 2), (3.5, 2)], [(0.5, 4), (3.5, 4)]],
    ".": [[(2, 6), (2, 6)]],
    "'": [[(2, 0), (2, 1.6)]],
    "x": [[(0.5, 2), (3.5, 6)], [(3.5, 2), (0.5, 6)]],
    ">": [[(0.5, 0.5), (3.5, 3), (0.5, 5.5)]],
    "<": [[(3.5, 0.5), (0.5, 3), (3.5, 5.5)]],
    " ": [],
}
ADVANCE = 5.6  # grid units from one letter to the next


def text_width(s, h):
    return (len(s) * ADVANCE - (ADVANCE - 4)) * h / 6 if s else 0.0


def text(canvas, s, cx, cy, h, colour=WHITE, outline=INK, weight=0.17, edge=None, italic=0.0, max_w=None):
    """Draws s centred on (cx, cy), letters h pixels tall (less when wider than max_w), with a dark
    edge around the strokes."""
    if max_w and text_width(s, h) > max_w:
        h = h * max_w / text_width(s, h)
    k = h / 6
    r = max(0.8, h * weight / 2)
    edge = max(1.0, r * 0.9) if edge is None else edge
    x0 = cx - text_width(s, h) / 2
    y0 = cy - h / 2
    glyphs = []
    for i, ch in enumerate(s):
        for line in GLYPHS[ch]:
            pts = [(x0 + (i * ADVANCE + gx + (6 - gy) * italic) * k, y0 + gy * k) for gx, gy in line]
            glyphs.append(stroke(pts, r))
    if outline is not None:
        for g in glyphs:
            canvas.fill(grow(g, edge), outline)
    for g in glyphs:
        canvas.fill(g, colour)


# ==== fruit characters =========================================================================
# Each fruit is drawn in a 100 x 100 unit box: a body (one shape, filled, shaded and outlined),
# markings clipped to the body, parts behind it (stems, crowns) and parts over it (leaves), and a
# face at its own place. Looks add bruises, burns, slices and sparks over the same drawing.


class Fruit:
    def __init__(self, name, colour, flesh, body, face, behind=None, markings=None, front=None,
                 seed=None, extras=None):
        self.name, self.colour, self.flesh = name, colour, flesh
        self.body = body            # body(view) -> shape
        self.face = face            # (x, eye y, eye spacing, eye size, mouth y, mouth width)
        self.behind = behind        # behind(view): drawn before the body
        self.markings = markings    # markings(view, body): drawn inside the body
        self.front = front          # front(view): drawn over the body, before the face
        self.seed = seed            # seed(view): the cut face of a half fruit
        self.extras = extras        # extras(view, look): drawn over the face (Zestle's headset)


def _apple_body(v):
    return smooth_union([v.circle(37, 58, 29), v.circle(63, 58, 29), v.circle(50, 68, 27)], 8 * v.k)


def _apple_behind(v):
    v.draw(v.stroke([(50, 36), (52, 24), (56, 16)], 3.2), STEM)


def _apple_front(v):
    leaf = v.ellipse(66, 22, 12, 6, -28)
    v.draw(leaf, LEAF)
    v.fill(v.stroke([(57, 26), (74, 18)], 0.9), LEAF_DARK)


def _banana_points():
    return [(50 + 52 * math.cos(math.radians(a)), 4 + 52 * math.sin(math.radians(a)))
            for a in range(28, 153, 8)]


def _banana_body(v):
    pts = _banana_points()
    n = len(pts) - 1
    blobs = [v.circle(x, y, 4 + 20 * math.sin(math.pi * i / n) ** 0.7) for i, (x, y) in enumerate(pts)]
    return smooth_union(blobs, 5 * v.k)


def _banana_front(v):
    pts = _banana_points()
    for x, y in (pts[0], pts[-1]):
        v.draw(v.circle(x, y - 1, 4.2), STEM, width=2)


def _banana_markings(v, body):
    pts = _banana_points()
    v.fill(intersect(body, v.stroke([(x, y + 14) for x, y in pts[3:-3]], 1.3)), (204, 160, 40))


def _cantaloupe_body(v):
    return v.circle(50, 54, 40)


def _cantaloupe_markings(v, body):
    rng = random.Random(3)
    net = (246, 226, 170)
    for i in range(-3, 4):
        x = 50 + i * 12
        pts = [(x + rng.uniform(-3, 3), y) for y in range(12, 100, 11)]
        v.fill(intersect(body, v.stroke(pts, 1.1)), net, 0.85)
        y = 54 + i * 12
        pts = [(xx, y + rng.uniform(-3, 3)) for xx in range(8, 100, 11)]
        v.fill(intersect(body, v.stroke(pts, 1.1)), net, 0.85)


def _cantaloupe_behind(v):
    v.draw(v.stroke([(50, 16), (47, 8)], 3), (120, 140, 60))


def _pineapple_body(v):
    return v.ellipse(50, 62, 30, 34)


def _pineapple_behind(v):
    for angle, length in ((-40, 30), (-15, 36), (0, 40), (15, 36), (40, 30)):
        a = math.radians(angle - 90)
        tip = (50 + length * math.cos(a), 34 + length * math.sin(a))
        side = (math.cos(a + math.pi / 2) * 6, math.sin(a + math.pi / 2) * 6)
        leaf = v.polygon([(50 - side[0], 34 - side[1]), tip, (50 + side[0], 34 + side[1])])
        v.draw(leaf, LEAF if angle % 30 else LEAF_DARK)


def _pineapple_markings(v, body):
    dark = (196, 140, 20)
    for i in range(-5, 6):
        o = i * 10
        v.fill(intersect(body, v.stroke([(20 + o, 28), (80 + o, 96)], 1.1)), dark)
        v.fill(intersect(body, v.stroke([(80 + o, 28), (20 + o, 96)], 1.1)), dark)


def _strawberry_body(v):
    tri = v.polygon([(22, 40), (78, 40), (50, 84)])
    return smooth_union([v.grow(tri, 10), v.ellipse(50, 42, 36, 18)], 8 * v.k)


def _strawberry_markings(v, body):
    for row in range(6):
        for col in range(-4, 5):
            x, y = 50 + col * 11 + (row % 2) * 5.5, 36 + row * 9
            v.fill(intersect(body, v.ellipse(x, y, 1.4, 2.4)), (255, 224, 96))


def _strawberry_front(v):
    v.draw(v.polygon(star_points(50, 28, 20, 7, 6)), LEAF, width=2.5)
    v.draw(v.stroke([(50, 26), (52, 12)], 2.4), LEAF_DARK, width=2)


def _tomato_body(v):
    return v.ellipse(50, 58, 42, 34)


def _tomato_front(v):
    v.draw(v.polygon(star_points(50, 28, 17, 6, 5)), LEAF, width=2.5)
    v.draw(v.stroke([(50, 26), (50, 16)], 2.4), LEAF_DARK, width=2)


def _drupelets():
    pts = []
    for row in range(7):
        y = 28 + row * 9.5
        half = 30 - abs(row - 2.3) * 5.5
        n = max(1, int(half * 2 / 10.5))
        for i in range(n + 1):
            pts.append((50 - half + i * (2 * half / max(1, n)), y))
    return pts


def _rapberry_body(v):
    return smooth_union([v.circle(x, y, 7.5) for x, y in _drupelets()], 3 * v.k)


def _rapberry_markings(v, body):
    for x, y in _drupelets():
        v.fill(intersect(body, v.circle(x - 2, y - 2, 2.2)), (255, 170, 190), 0.7)
        v.fill(intersect(body, subtract(v.circle(x, y, 7.5), v.circle(x - 1.5, y - 1.5, 7))),
               (150, 20, 60), 0.6)


def _rapberry_front(v):
    v.draw(v.polygon(star_points(50, 19, 14, 5, 5)), LEAF, width=2.5)


def _stitchy_body(v):
    return v.circle(50, 54, 40)


def _stitchy_markings(v, body):
    red = (214, 40, 48)
    for side in (-1, 1):
        cx = 50 + side * 62
        v.fill(intersect(body, subtract(v.circle(cx, 54, 42), v.circle(cx, 54, 39.5))), red)
        for a in range(-50, 51, 12):
            ang = math.radians(a + (180 if side > 0 else 0))
            px, py = cx + 40.7 * math.cos(ang), 54 + 40.7 * math.sin(ang)
            tx, ty = -math.sin(ang), math.cos(ang)
            nx, ny = math.cos(ang), math.sin(ang)
            pts = [(px + nx * 3.5 - tx * 1.5, py + ny * 3.5 - ty * 1.5), (px - nx * 3.5 + tx * 1.5, py - ny * 3.5 + ty * 1.5)]
            v.fill(intersect(body, v.stroke(pts, 0.9)), red)


def _zestle_body(v):
    return smooth_union([v.ellipse(50, 56, 38, 31), v.circle(11, 56, 5.5), v.circle(89, 56, 5.5)], 7 * v.k)


def _zestle_markings(v, body):
    for x, y in ((30, 40), (40, 74), (66, 78), (72, 38), (24, 64), (80, 62)):
        v.fill(intersect(body, v.circle(x, y, 1.2)), (230, 190, 30), 0.8)


def _zestle_front(v):
    v.draw(v.ellipse(58, 22, 11, 5.5, -20), LEAF)


def _zestle_extras(v, look):
    # The commentator's headset: a band over the top, cups at the sides, a microphone at the mouth.
    band = v.stroke(arc_points(50, 58, 43, 44, 200, 340, 16), 2.4)
    v.draw(band, (60, 60, 70), width=2)
    for x in (9, 91):
        v.draw(v.rbox(x, 52, 6, 10, 4), (70, 70, 84), width=2.5)
        v.fill(v.rbox(x, 52, 3, 6, 2), (220, 60, 60))
    mx = 50 - look.get("mouth_w", 26) * 0.5 - 6
    v.draw(v.stroke([(9, 60), (16, 72), (mx, 74)], 1.6), (60, 60, 70), width=1.5)
    v.draw(v.circle(mx, 74, 3.6), (40, 40, 48), width=1.5)


FRUITS = {
    "Apple": Fruit("Apple", (221, 62, 62), (250, 240, 200), _apple_body, (50, 54, 12, 9, 71, 24),
                   behind=_apple_behind, front=_apple_front),
    "Banana": Fruit("Banana", (245, 212, 70), (250, 244, 214), _banana_body, (50, 48, 11, 8, 62, 18),
                    front=_banana_front, markings=_banana_markings),
    "Cantaloupe": Fruit("Cantaloupe", (225, 176, 77), (250, 156, 74), _cantaloupe_body, (50, 47, 13, 10, 67, 26),
                        behind=_cantaloupe_behind, markings=_cantaloupe_markings),
    "Pineapple": Fruit("Pineapple", (244, 196, 44), (255, 240, 120), _pineapple_body, (50, 58, 11, 9, 75, 20),
                       behind=_pineapple_behind, markings=_pineapple_markings),
    "Strawberry": Fruit("Strawberry", (232, 40, 44), (255, 150, 150), _strawberry_body, (50, 50, 12, 9, 64, 20),
                        markings=_strawberry_markings, front=_strawberry_front),
    "Tomato": Fruit("Tomato", (232, 48, 36), (250, 110, 80), _tomato_body, (50, 54, 13, 9, 70, 26),
                    front=_tomato_front),
    "Rapberry": Fruit("Rapberry", (214, 36, 84), (240, 110, 140), _rapberry_body, (50, 52, 11, 8.5, 66, 20),
                      markings=_rapberry_markings, front=_rapberry_front),
    "Stitchy": Fruit("Stitchy", (248, 240, 200), (250, 250, 240), _stitchy_body, (50, 48, 12, 10, 67, 24),
                     markings=_stitchy_markings),
    "Zestle": Fruit("Zestle", (250, 222, 56), (255, 246, 170), _zestle_body, (50, 50, 13, 10, 68, 26),
                    markings=_zestle_markings, front=_zestle_front, extras=_zestle_extras),
}


def _eye(v, ex, ey, s, style, side, body_colour):
    """One eye; side is -1 for the fruit's right (viewer's left) eye, +1 for the other."""
    if style == "x":
        for a, b in (((-.55, -.55), (.55, .55)), ((-.55, .55), (.55, -.55))):
            v.fill(v.stroke([(ex + a[0] * s, ey + a[1] * s), (ex + b[0] * s, ey + b[1] * s)], .2 * s), INK)
        return
    if style == "happy":
        v.fill(v.stroke(arc_points(ex, ey + .35 * s, .65 * s, .65 * s, 200, 340, 8), .2 * s), INK)
        return
    if style == "blink":
        v.fill(v.stroke(arc_points(ex, ey - .1 * s, .65 * s, .45 * s, 20, 160, 8), .2 * s), INK)
        return
    if style == "squeeze":
        d = -side
        v.fill(v.stroke([(ex - .55 * s * d, ey - .6 * s), (ex + .5 * s * d, ey), (ex - .55 * s * d, ey + .6 * s)],
                        .2 * s), INK)
        return
    wide = style == "wide"
    white = v.ellipse(ex, ey, (.95 if wide else .8) * s, (1.15 if wide else 1.0) * s)
    v.draw(white, WHITE, width=2.2)
    if wide:
        px, py, pr = ex, ey, .24 * s
    elif style == "dazed":
        px, py, pr = ex + .3 * s * side, ey + .35 * s * side, .36 * s
    else:
        px, py, pr = ex + .1 * s, ey + .15 * s, .46 * s
    v.fill(intersect(v.circle(px, py, pr), white), PUPIL)
    v.fill(v.circle(px - .35 * pr, py - .4 * pr, .32 * pr), WHITE)
    if style == "determined":
        slope = .45 * -side
        lid = intersect(white, v.halfplane(ex, ey - .2 * s, -slope, 1))
        v.fill(lid, shade(body_colour, .9))
        v.fill(v.stroke([(ex - .9 * s, ey - .2 * s - .9 * s * slope - .55 * s),
                         (ex + .9 * s, ey - .2 * s + .9 * s * slope - .55 * s)], .22 * s), INK)
    elif style == "dazed":
        lid = intersect(white, v.halfplane(ex, ey - .1 * s, 0, 1))
        v.fill(lid, shade(body_colour, .85))
        v.fill(v.stroke([(ex - .8 * s, ey - .1 * s), (ex + .8 * s, ey - .1 * s)], .14 * s), INK)


def _brows(v, fx, ey, sp, s, style):
    for side in (-1, 1):
        ex = fx + side * sp
        if style == "up":
            pts = arc_points(ex, ey - 1.25 * s, .7 * s, .35 * s, 200, 340, 6)
        elif style == "worried":
            pts = [(ex - side * .8 * s, ey - 1.35 * s), (ex + side * .7 * s, ey - 1.75 * s)]
        elif style == "angry":
            pts = [(ex - side * .8 * s, ey - 1.6 * s), (ex + side * .7 * s, ey - 1.2 * s)]
        else:
            continue
        v.fill(v.stroke(pts, .2 * s), INK)


def _mouth(v, mx, my, w, style, o):
    if style == "grin":
        v.fill(v.stroke(arc_points(mx, my - .3 * w, .45 * w, .35 * w, 25, 155, 10), .07 * w), INK)
        return
    if style == "flat":
        v.fill(v.stroke([(mx - .3 * w, my), (mx + .3 * w, my + .03 * w)], .07 * w), INK)
        return
    if style == "wavy":
        pts = [(mx - .4 * w + i * .8 * w / 6, my + (.07 * w if i % 2 else -.05 * w)) for i in range(7)]
        v.fill(v.stroke(pts, .06 * w), INK)
        return
    if style == "clench":
        teeth = v.rbox(mx, my, .42 * w, .15 * w, .07 * w)
        v.draw(teeth, WHITE, width=2.2)
        v.fill(v.stroke([(mx - .4 * w, my), (mx + .4 * w, my)], .025 * w), INK)
        for i in range(-2, 3):
            v.fill(v.stroke([(mx + i * .16 * w, my - .14 * w), (mx + i * .16 * w, my + .14 * w)], .025 * w), INK)
        return
    if style == "o":
        m = v.ellipse(mx, my, .17 * w * (1 + .3 * o), .21 * w * (1 + .3 * o))
        v.draw(m, MOUTH, width=2.2)
        return
    if style in ("smile", "laugh"):
        big = 1.3 if style == "laugh" else 1.0
        top = my - .12 * w
        m = intersect(v.ellipse(mx, top, .45 * w * big, .36 * w * big * (.7 + .3 * o)), v.halfplane(mx, top, 0, -1))
    elif style == "scream":
        m = v.ellipse(mx, my + .1 * w, .34 * w, (.34 + .2 * o) * w)
        top = my + .1 * w - (.34 + .2 * o) * w
    else:  # talk
        ry = (.07 + .3 * o) * w
        m = v.ellipse(mx, my, (.3 + .14 * o) * w, ry)
        top = my - ry
    v.draw(m, MOUTH, width=2.2)
    v.fill(intersect(m, v.ellipse(mx, top + 1.4 * w, .34 * w, 1.0 * w)), TONGUE)
    if style != "talk" or o > .4:
        v.fill(intersect(m, v.halfplane(mx, top + .1 * w, 0, 1)), WHITE)


def _draw_figure(v, fruit, look):
    """Body, markings, overlays and face of one frame, in the fruit's 100-unit box."""
    fx, ey, sp, s, my, w = fruit.face
    if fruit.behind:
        fruit.behind(v)
    body = bake(fruit.body(v), v.c.w, v.c.h, 8 * v.k)
    colour = fruit.colour
    v.draw(body, colour, width=3.2)
    v.fill(subtract(body, moved(body, -4 * v.k, -5 * v.k)), shade(colour, .8))
    if fruit.markings:
        fruit.markings(v, body)
    v.fill(intersect(body, v.ellipse(fx - 20, ey - 14, 9, 5, -35)), WHITE, .55)
    if fruit.front:
        fruit.front(v)
    if look.get("burn"):
        v.fill(body, BURN, .45)
        for x, y, r in ((fx - 1.8 * sp, my - 2, 7), (fx + 1.9 * sp, ey - 6, 6), (fx + 10, my + 8, 5)):
            v.fill(intersect(body, v.circle(x, y, r)), SOOT, .55)
    if look.get("bruise"):
        for x, y, rx, ry in ((fx - 2.0 * sp, my - 3, 8, 6.5), (fx + 1.7 * sp, ey - 13, 6.5, 5)):
            patch = intersect(body, v.ellipse(x, y, rx, ry, 20))
            v.fill(patch, BRUISE, .7)
            v.fill(intersect(body, v.ellipse(x + 1, y + .5, rx * .55, ry * .55, 20)), BRUISE_CORE, .6)
    tint = look.get("tint")
    if tint:
        v.fill(body, tint[0], tint[1])
    for side in (-1, 1):
        _eye(v, fx + side * sp, ey, s, look.get("eyes", "normal"), side, colour)
    _brows(v, fx, ey, sp, s, look.get("brows"))
    _mouth(v, fx, my, look.get("mouth_w", w), look.get("mouth", "grin"), look.get("open", .5))
    if look.get("sweat"):
        x, y = fx + sp + s * 1.4, ey - s * 1.2
        drop = smooth_union([v.circle(x, y + 2.5, 3), v.polygon([(x - 1.6, y + 1.6), (x, y - 4), (x + 1.6, y + 1.6)])],
                            1 * v.k)
        v.draw(drop, (120, 200, 255), width=1.6)
    if look.get("tears"):
        for side in (-1, 1):
            x = fx + side * sp
            v.draw(v.stroke([(x, ey + s), (x + side * 1.5, ey + s + 9)], 1.8), (120, 200, 255), width=1.4)
    if fruit.extras:
        fruit.extras(v, look)
    return body


def _bolts(v, box, variant):
    """Electric sparks around the body: zigzags out from its rim, placed by the frame's variant."""
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    r = (box[2] - box[0]) / 2
    rng = random.Random(40 + variant)
    for i in range(5):
        a = math.radians(i * 72 + variant * 36 + rng.uniform(-12, 12))
        pts = []
        for j in range(4):
            rr = r * (0.78 + 0.11 * j)
            jitter = (-1) ** j * 0.16
            pts.append((cx + rr * math.cos(a + jitter), cy + rr * math.sin(a + jitter)))
        line = stroke(pts, 1.7 * v.k)
        v.c.fill(grow(line, 1.5 * v.k), INK)
        v.c.fill(line, SPARK if i % 2 else SPARK_HOT)


def _smoke(v, box, variant):
    cx, top = (box[0] + box[2]) / 2, box[1]
    for i, (dx, dy, r) in enumerate(((-12, -2, 6), (2, -9, 7.5), (14, -4, 5.5))):
        x = cx + (dx + (3 if (i + variant) % 2 else -3)) * v.k
        y = top + (dy - 3 * variant) * v.k + 6 * v.k
        puff = circle(x, y, r * v.k)
        v.c.fill(grow(puff, 1.2 * v.k), (70, 68, 74), .8)
        v.c.fill(puff, SMOKE, .9)
        v.c.fill(circle(x - r * .3 * v.k, y - r * .3 * v.k, r * .4 * v.k), (170, 168, 176), .9)


def draw_fruit(canvas, fruit, look, ox=0.0, oy=0.0, size=None):
    """One frame of a fruit at (ox, oy) on the canvas, `size` pixels square (the canvas by default)."""
    size = size or canvas.w
    k = size / 100.0
    ox += look.get("dx", 0) * k
    oy += look.get("dy", 0) * k
    if look.get("sliced"):
        layer = Canvas(canvas.w, canvas.h)
        v = View(layer, k, ox, oy)
        body = _draw_figure(v, fruit, look)
        # The cut runs through the body's middle; the halves part along its normal.
        bx = (body[1][0] + body[1][2]) / 2
        by = (body[1][1] + body[1][3]) / 2
        ang = math.radians(-28)
        nx, ny = -math.sin(ang), math.cos(ang)
        gap = 3.0 * k
        ix, iy = int(round(nx * gap)), int(round(ny * gap))

        def above(x, y):
            return (x - bx) * nx + (y - by) * ny < 0
        canvas.paste(layer, -ix, -iy, above)
        canvas.paste(layer, ix, iy, lambda x, y: not above(x, y))
        slab = intersect(halfplane(bx + nx * gap, by + ny * gap, nx, ny),
                         halfplane(bx - nx * gap, by - ny * gap, -nx, -ny))
        band = intersect(body, slab)
        canvas.fill(grow(band, 2.0 * k), INK)
        canvas.fill(band, fruit.flesh)
        v = View(canvas, k, ox, oy)
    else:
        v = View(canvas, k, ox, oy)
        body = _draw_figure(v, fruit, look)
    box = body[1]
    if look.get("smoke") is not None:
        _smoke(v, box, look["smoke"])
    if look.get("sparks") is not None:
        _bolts(v, box, look["sparks"])


def draw_half(canvas, fruit, size=None):
    """A half fruit showing its cut face: what a slice effect throws about."""
    size = size or canvas.w
    v = View(canvas, size / 100.0)
    body = bake(fruit.body(v), canvas.w, canvas.h, 8 * v.k)
    box = body[1]
    cy = (box[1] + box[3]) / 2 + 2 * v.k
    half = intersect(body, halfplane(0, cy, 0, -1))
    v.draw(half, fruit.colour, width=3.2)
    v.fill(subtract(half, moved(half, -4 * v.k, -5 * v.k)), shade(fruit.colour, .8))
    if fruit.markings:
        fruit.markings(v, half)
    rx = (box[2] - box[0]) / 2 - 1.5 * v.k
    cut = ellipse((box[0] + box[2]) / 2, cy, rx, 9 * v.k)
    v.c.draw(cut, fruit.flesh, INK, 2.5 * v.k)
    v.c.fill(ellipse((box[0] + box[2]) / 2, cy, rx * .6, 4.5 * v.k), shade(fruit.flesh, 1.3), .8)


# The looks a batted or pitched fruit shows: name -> (frames per second, loop, frame drawings).
# "Scream" is also the pose of a fruit that was only sliced, so it shows the face, not the cut.
def _talk(o, **more):
    return dict(eyes="normal", mouth="talk", open=o, **more)


LOOKS = {
    "Pitch": (4, True, [dict(eyes="determined", mouth="grin"),
                        dict(eyes="determined", mouth="grin", dy=-1.5)]),
    "Talking": (10, True, [_talk(.15), _talk(.6), _talk(1.0)]),
    "Scream": (12, True, [dict(eyes="wide", brows="up", mouth="scream", open=.7, dx=-1.5),
                          dict(eyes="wide", brows="up", mouth="scream", open=1.0, dx=1.5)]),
    "Bruised": (1, False, [dict(eyes="dazed", mouth="wavy", bruise=True)]),
    "TalkingBruised": (10, True, [dict(eyes="dazed", mouth="talk", open=.2, bruise=True),
                                  dict(eyes="dazed", mouth="talk", open=.9, bruise=True)]),
    "Burned": (3, True, [dict(eyes="normal", mouth="flat", burn=True, smoke=0),
                         dict(eyes="blink", mouth="flat", burn=True, smoke=1)]),
    "BurnedBruised": (1, False, [dict(eyes="dazed", mouth="wavy", burn=True, bruise=True, smoke=0)]),
    "BurnedBruisedTalking": (10, True, [dict(eyes="dazed", mouth="talk", open=.2, burn=True, bruise=True, smoke=0),
                                        dict(eyes="dazed", mouth="talk", open=.9, burn=True, bruise=True, smoke=1)]),
    "SlicedBruised": (1, False, [dict(eyes="dazed", mouth="wavy", bruise=True, sliced=True)]),
    "SlicedBurned": (1, False, [dict(eyes="wide", mouth="o", burn=True, sliced=True, smoke=0)]),
    "SlicedBurnedBruised": (1, False, [dict(eyes="x", mouth="flat", burn=True, bruise=True, sliced=True, smoke=1)]),
    "Electrocuted": (12, True, [dict(eyes="wide", brows="up", mouth="clench", sparks=0, tint=(SPARK, .28)),
                                dict(eyes="x", mouth="clench", sparks=1, tint=(ZIP_BLUE, .22))]),
}
FRUIT_LOOKS = ("Bruised", "Burned", "Scream", "Talking", "TalkingBruised", "BurnedBruised", "BurnedBruisedTalking",
               "SlicedBruised", "SlicedBurned", "SlicedBurnedBruised", "Electrocuted")

# The commentator's faces, larger than a pitched fruit's.
ZESTLE_LOOKS = {
    "Talk": (10, True, [dict(eyes="normal", brows="up", mouth="talk", open=o) for o in (.15, .6, 1.0)]),
    "Laugh": (8, True, [dict(eyes="happy", mouth="laugh", open=1.0, dy=-1.5),
                        dict(eyes="happy", mouth="laugh", open=.7, dy=1.5)]),
    "Surprise": (6, True, [dict(eyes="wide", brows="up", mouth="o", open=0.0),
                           dict(eyes="wide", brows="up", mouth="o", open=1.0, dy=-2)]),
    "Mortified1": (4, True, [dict(eyes="wide", brows="worried", mouth="clench", sweat=True),
                             dict(eyes="wide", brows="worried", mouth="clench", sweat=True, dx=1)]),
    "Mortified2": (1, False, [dict(eyes="wide", brows="worried", mouth="wavy", tears=True,
                                   tint=((120, 170, 230), .3))]),
    "Mortified3": (12, True, [dict(eyes="squeeze", brows="worried", mouth="scream", open=.8, dx=-1.5),
                              dict(eyes="squeeze", brows="worried", mouth="scream", open=1.0, dx=1.5)]),
}
ZESTLE_ALIASES = {"Talking": "Talk"}  # the same frames under the name every talking fruit uses

FRUIT_SIZE, ZESTLE_SIZE, ICON_SIZE = 96, 120, 64


# ==== atlases ==================================================================================

class Atlas:
    """Frames (name -> canvas) and animations (name -> frame names, rate, loop) of one atlas."""

    def __init__(self, name):
        self.name = name
        self.frames = {}
        self.animations = {}

    def frame(self, name, canvas):
        if name in self.frames:
            raise SystemExit("atlas %s draws the frame %s twice" % (self.name, name))
        self.frames[name] = canvas
        return name

    def single(self, name, canvas):
        """A picture that is also a one-frame animation of the same name."""
        self.animations[name] = ([self.frame(name, canvas)], 1, False)

    def anim(self, name, frames, fps, loop):
        self.animations[name] = (list(frames), fps, loop)


def fruit_atlas(fruit):
    atlas = Atlas(fruit.name)
    for look in ("Pitch",) + FRUIT_LOOKS:
        fps, loop, frames = LOOKS[look]
        names = []
        for i, pose in enumerate(frames):
            c = Canvas(FRUIT_SIZE, FRUIT_SIZE)
            draw_fruit(c, fruit, pose, FRUIT_SIZE * .04, FRUIT_SIZE * .04, FRUIT_SIZE * .92)
            names.append(atlas.frame("%s_%s_%d" % (fruit.name, look, i), c))
        atlas.anim(look, names, fps, loop)
    half = Canvas(FRUIT_SIZE, FRUIT_SIZE)
    draw_half(half, fruit)
    atlas.single("Slice", half)
    return atlas


def zestle_atlas():
    zestle = FRUITS["Zestle"]
    atlas = Atlas("Zestle")
    for look, (fps, loop, frames) in ZESTLE_LOOKS.items():
        names = []
        for i, pose in enumerate(frames):
            c = Canvas(ZESTLE_SIZE, ZESTLE_SIZE)
            draw_fruit(c, zestle, pose, ZESTLE_SIZE * .04, ZESTLE_SIZE * .04, ZESTLE_SIZE * .92)
            names.append(atlas.frame("Zestle_%s_%d" % (look, i), c))
        atlas.anim(look, names, fps, loop)
    for alias, look in ZESTLE_ALIASES.items():
        atlas.animations[alias] = atlas.animations[look]
    return atlas


# The next-pitch icon: the indicator's animation names spell the raspberry out in full.
INDICATOR_NAMES = {"Cantaloupe": "Cantaloupe", "Raspberry": "Rapberry", "Banana": "Banana", "Apple": "Apple",
                   "Pineapple": "Pineapple", "Strawberry": "Strawberry", "Tomato": "Tomato", "Stitchy": "Stitchy"}


def indicator_atlas():
    atlas = Atlas("PitchIndicator")
    for anim, fruit in INDICATOR_NAMES.items():
        c = Canvas(ICON_SIZE, ICON_SIZE)
        draw_fruit(c, FRUITS[fruit], dict(eyes="normal", mouth="grin"))
        atlas.anim(anim, [atlas.frame("Next_" + fruit, c)], 1, False)
    return atlas


def aura_atlas():
    """The glow about a batted fruit while a power-up works: Zoom's green power, Zip's blue sparks."""
    atlas = Atlas("Aura")
    size, frames = 120, 4
    for anim, dark, light in (("BatPowerEffect", ZOOM_GREEN, ZOOM_LIGHT), ("ContactEffect", ZIP_BLUE, ZIP_LIGHT)):
        names = []
        for f in range(frames):
            c = Canvas(size, size)
            v = View(c, size / 100.0)
            turn = f * 360 / frames / 12
            if anim == "BatPowerEffect":
                flames = subtract(v.polygon(star_points(50, 50, 49, 38, 12, turn)), v.circle(50, 50, 33))
                v.fill(flames, light, .85)
                v.fill(subtract(v.circle(50, 50, 40), v.circle(50, 50, 33)), dark, .9)
            else:
                pts = [(50 + (44 if i % 2 else 37) * math.cos(math.radians(i * 15 + turn * 2)),
                        50 + (44 if i % 2 else 37) * math.sin(math.radians(i * 15 + turn * 2))) for i in range(25)]
                v.fill(subtract(v.circle(50, 50, 40), v.circle(50, 50, 34)), light, .7)
                v.draw(v.stroke(pts, 1.6), WHITE, width=1.8, outline=dark)
            for i in range(4):
                a = math.radians(i * 90 + 45 + f * 22)
                x, y = 50 + 44 * math.cos(a), 50 + 44 * math.sin(a)
                v.fill(v.polygon(star_points(x, y, 6, 2, 4, f * 20)), WHITE, .95)
            names.append(atlas.frame("%s_%d" % (anim, f), c))
        atlas.anim(anim, names, 12, True)
    return atlas


# Balloon animation name -> (body colour); the burst colours are the scene's.
BALLOONS = {"Red": (232, 62, 72), "Green": (84, 190, 84), "Blue": (72, 132, 232), "Purple": (172, 84, 204),
            "Yellow": (250, 212, 56)}


def balloon_atlas():
    atlas = Atlas("Balloons")
    for anim, colour in BALLOONS.items():
        names = []
        for f in range(2):
            c = Canvas(64, 96)
            v = View(c, 0.64)
            sway = 5 if f else -5
            v.draw(v.stroke([(50, 104), (50 + sway, 118), (50 - sway, 132), (50 + sway * .5, 148)], 1.2), (90, 90, 96),
                   width=1)
            v.draw(v.polygon([(44, 106), (56, 106), (50, 96)]), shade(colour, .8), width=2.5)
            body = v.ellipse(50, 56, 34, 44)
            v.draw(body, colour, width=3.2)
            v.fill(subtract(body, moved(body, -4 * v.k, -5 * v.k)), shade(colour, .8))
            v.fill(v.ellipse(36, 36, 8, 13, 25), WHITE, .6)
            names.append(atlas.frame("Balloon_%s_%d" % (anim, f), c))
        atlas.anim(anim, names, 2, True)
    return atlas


def draw_can(c, kind, ox=0.0, oy=0.0, k=1.0):
    """A drink can of Zip (blue, a bolt) or Zoom (green, an arrow), 64 x 112 units."""
    v = View(c, k, ox, oy)
    colour, light = (ZIP_BLUE, ZIP_LIGHT) if kind == "Zip" else (ZOOM_GREEN, ZOOM_LIGHT)
    metal = (206, 210, 220)
    v.draw(v.rbox(32, 58, 26, 50, 8), colour, width=3)
    v.fill(v.rbox(32, 14, 24, 5, 4), metal)
    v.fill(v.rbox(32, 103, 24, 4, 3), metal)
    v.fill(v.rbox(16, 58, 5, 40, 4), WHITE, .35)
    if kind == "Zip":
        bolt = v.polygon([(36, 26), (20, 62), (31, 62), (26, 90), (46, 52), (34, 52), (42, 26)])
    else:
        bolt = v.polygon([(32, 24), (48, 46), (38, 46), (38, 88), (26, 88), (26, 46), (16, 46)])
    v.draw(bolt, light, width=2.5)
    text(c, kind.upper(), ox + 32 * k, oy + 76 * k + 0, 11 * k, WHITE, INK)


def can_atlas():
    atlas = Atlas("Cans")
    for kind in ("Zip", "Zoom"):
        c = Canvas(64, 112)
        draw_can(c, kind)
        atlas.anim(kind, [atlas.frame("Can_" + kind, c)], 1, False)
    return atlas


def draw_starburst(c, colour, points=12, alpha=.9):
    v = View(c, c.w / 100.0)
    v.fill(v.polygon(star_points(50, 50, 49, 30, points)), colour, alpha)
    v.fill(v.circle(50, 50, 30), shade(colour, 1.5), alpha)


def starburst_atlas():
    atlas = Atlas("Starburst")
    for anim, colour in (("Blue", ZIP_LIGHT), ("Green", ZOOM_LIGHT)):
        c = Canvas(120, 120)
        draw_starburst(c, colour)
        atlas.anim(anim, [atlas.frame("Starburst_" + anim, c)], 1, False)
    return atlas


# ==== writing ==================================================================================

def _side(n):
    return max(MIN_SIDE, n)


def write_atlas(atlas, folder="atlases"):
    pictures = [(name, c.w, c.h, c) for name, c in atlas.frames.items()]
    size, places = pack(pictures)
    size = _side(size)
    if size > MAX_SIDE:
        raise SystemExit("atlas %s needs a %d picture; keep atlases to %d" % (atlas.name, size, MAX_SIDE))
    rows = [[(0, 0, 0, 0)] * size for _ in range(size)]
    rects = {}
    for name, w, h, c in pictures:
        left, top = places[name]
        for row in range(-GUTTER, h + GUTTER):
            src = [c.pixel(min(max(col, 0), w - 1), min(max(row, 0), h - 1)) for col in range(-GUTTER, w + GUTTER)]
            rows[top + row][left - GUTTER:left + w + GUTTER] = src
        rects[name] = [left, top, w, h]
    out = os.path.join(OUT_DIR, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, atlas.name + ".png"), "wb") as f:
        f.write(png(size, size, rows))
    lines = ['{', '  "texture": "%s.png",' % atlas.name, '  "frames": {']
    lines.append(",\n".join('    %s: %s' % (json.dumps(n), json.dumps(r)) for n, r in rects.items()))
    lines += ['  },', '  "animations": {']
    lines.append(",\n".join('    %s: %s' % (json.dumps(n), json.dumps({"frames": fr, "fps": fps, "loop": loop}))
                            for n, (fr, fps, loop) in atlas.animations.items()))
    lines += ['  }', '}']
    with open(os.path.join(out, atlas.name + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_picture(folder, name, canvas):
    out = os.path.join(OUT_DIR, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".png"), "wb") as f:
        f.write(png(canvas.w, canvas.h, canvas.rows()))


# ==== interface pieces =========================================================================
# Widgets are drawn in pixels: a canvas of the piece's size, shapes placed directly.

def greyed(canvas, dim=.8):
    """The same picture without colour, a little darker: a disabled button or an empty slot."""
    out = Canvas(canvas.w, canvas.h)
    for i in range(canvas.w * canvas.h):
        a = canvas.a[i]
        grey = (canvas.r[i] * .3 + canvas.g[i] * .59 + canvas.b[i] * .11) * dim
        out.r[i] = out.g[i] = out.b[i] = grey
        out.a[i] = a
    return out


def plate_box(c, cx, cy, hw, hh, r, colour, edge=3.0, depth=4.0, gloss=True):
    """A rounded slab with a darker lip below and a shine on top: buttons and badges."""
    c.fill(grow(rbox(cx, cy + depth / 2, hw, hh, r), edge), INK)
    c.fill(rbox(cx, cy + depth / 2, hw, hh, r), shade(colour, .7))
    face = rbox(cx, cy - depth / 2, hw, hh - depth / 2, r)
    c.fill(face, colour)
    if gloss:
        c.fill(intersect(rbox(cx, cy - depth / 2 - hh * .25, hw - 4, hh * .35, r * .6), face), WHITE, .3)


def button(w, h, colour, label, text_h=None, text_colour=WHITE):
    c = Canvas(w, h)
    plate_box(c, w / 2, h / 2, w / 2 - 3, h / 2 - 3, min(h / 2 - 3, 14), colour)
    if label:
        th = text_h or min(h * .42, (w - 20) / max(1, len(label) * ADVANCE / 6))
        text(c, label, w / 2, h / 2 - 2, th, text_colour, INK)
    return c


def round_button(size, colour, icon=None):
    c = Canvas(size, size)
    r = size / 2 - 3
    c.fill(circle(size / 2, size / 2 + 1.5, r), INK)
    c.fill(circle(size / 2, size / 2 + 1.5, r - 3), shade(colour, .7))
    c.fill(circle(size / 2, size / 2 - 1, r - 4), colour)
    c.fill(intersect(ellipse(size / 2, size * .32, r * .6, r * .3), circle(size / 2, size / 2 - 1, r - 4)), WHITE, .3)
    if icon:
        icon(c, size)
    return c


def panel(w, h, fill=PANEL, edge=PANEL_EDGE, title=None, title_colour=GOLD, alpha=1.0):
    """A framed board; with a title, a ribbon across its top carries it."""
    c = Canvas(w, h)
    top = 4 + (18 if title else 0)
    c.fill(rbox(w / 2, (top + h - 4) / 2, w / 2 - 4, (h - 4 - top) / 2, 16), INK, alpha)
    c.fill(rbox(w / 2, (top + h - 4) / 2, w / 2 - 7, (h - 4 - top) / 2 - 3, 13), edge, alpha)
    c.fill(rbox(w / 2, (top + h - 4) / 2, w / 2 - 13, (h - 4 - top) / 2 - 9, 9), fill, alpha)
    if title:
        th = 22
        tw = min(w - 24, text_width(title, th) + 44)
        plate_box(c, w / 2, top + 4, tw / 2, 20, 10, RED, depth=4)
        text(c, title, w / 2, top + 2, th, title_colour, INK)
    return c


def splat(size, colour, seed, blobs=9, alpha=1.0, outline=True):
    """A paint splat: a round blob with drops thrown out of it."""
    c = Canvas(size, size)
    v = View(c, size / 110.0, size * 5 / 110.0, size * 5 / 110.0)
    rng = random.Random(seed)
    parts = [v.circle(50, 50, 26)]
    for i in range(blobs):
        a = math.radians(i * 360 / blobs + rng.uniform(-14, 14))
        d = rng.uniform(20, 30)
        r = rng.uniform(6, 10)
        parts.append(v.circle(50 + d * math.cos(a), 50 + d * math.sin(a), r))
        if rng.random() < .6:
            d2 = d + r + rng.uniform(3, 6)
            parts.append(v.circle(50 + d2 * math.cos(a), 50 + d2 * math.sin(a), rng.uniform(2.5, 4.5)))
    body = bake(smooth_union(parts, 6 * v.k), c.w, c.h, 6 * v.k)
    if outline:
        v.draw(body, colour, width=2.5, alpha=alpha)
    else:
        v.fill(body, colour, alpha)
    return c


def draw_ball(c, cx, cy, r):
    """The pitched ball on the pitch button: white leather, red seams."""
    ball = circle(cx, cy, r)
    c.draw(ball, (250, 248, 238), INK, max(1.5, r * .1))
    for side in (-1, 1):
        seam_c = cx + side * r * 1.35
        ring = subtract(circle(seam_c, cy, r * .95), circle(seam_c, cy, r * .86))
        c.fill(intersect(ball, ring), (210, 40, 48))


def draw_starfruit(c, cx, cy, r, face=True):
    body = polygon(star_points(cx, cy, r, r * .55, 5))
    c.draw(grow(body, -r * .08), (250, 220, 60), INK, max(1.5, r * .1))
    for i in range(5):
        a = math.radians(-90 + i * 72)
        c.fill(stroke([(cx, cy), (cx + r * .7 * math.cos(a), cy + r * .7 * math.sin(a))], r * .03), (206, 170, 30))
    if face:
        for side in (-1, 1):
            c.fill(circle(cx + side * r * .2, cy - r * .02, r * .09), INK)
        c.fill(stroke(arc_points(cx, cy + r * .05, r * .16, r * .12, 20, 160, 6), r * .04), INK)


def draw_arrow(c, pts, r, colour, head=None):
    """A thick arrow along pts, its head at the last point."""
    head = head or r * 3.2
    (ax, ay), (bx, by) = pts[-2], pts[-1]
    ln = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / ln, (by - ay) / ln
    tip = polygon([(bx + ux * head * .6, by + uy * head * .6),
                   (bx - ux * head * .5 - uy * head * .7, by - uy * head * .5 + ux * head * .7),
                   (bx - ux * head * .5 + uy * head * .7, by - uy * head * .5 - ux * head * .7)])
    shaft = stroke(pts[:-1] + [(bx - ux * head * .3, by - uy * head * .3)], r)
    c.fill(grow(shaft, 2.5), INK)
    c.fill(grow(tip, 2.5), INK)
    c.fill(shaft, colour)
    c.fill(tip, colour)


def draw_hand(c, ox, oy, k):
    """A pointing glove, the fingertip at (ox, oy), drawn 64 x 80 units."""
    v = View(c, k, ox - 22 * k, oy - 4 * k)
    glove = (252, 252, 248)
    parts = [v.rbox(22, 20, 7, 17, 7), v.rbox(34, 48, 20, 18, 10), v.rbox(46, 36, 6, 10, 6),
             v.rbox(54, 40, 5.5, 9, 5.5), v.ellipse(12, 50, 7, 12, -35)]
    hand = smooth_union(parts, 3 * k)
    v.draw(hand, glove, width=3)
    v.fill(v.stroke([(34, 34), (34, 42)], 1), INK)
    v.fill(v.stroke([(44, 46), (44, 50)], 1), INK)
    v.draw(v.rbox(36, 70, 16, 6, 3), (80, 150, 230), width=3)


def _pitch_button(pressed):
    def icon(c, size):
        draw_ball(c, size / 2, size * .42, size * .22)
        text(c, "PITCH", size / 2, size * .76, size * .14, WHITE, INK)
    c = round_button(96, (246, 140, 36), icon)
    return greyed(c, 1.0) if pressed == "off" else c


def _pause_icon(c, size):
    for dx in (-.11, .11):
        c.draw(rbox(size / 2 + dx * size, size / 2 - 1, size * .06, size * .2, 2), WHITE, INK, 2.5)


def _can_button(kind):
    def icon(c, size):
        k = size / 150.0
        draw_can(c, kind, size / 2 - 32 * k, size / 2 - 58 * k - 1, k)
    return round_button(80, ZIP_BLUE if kind == "Zip" else ZOOM_GREEN, icon)


def _skip():
    c = button(112, 48, (120, 120, 136), None)
    text(c, "SKIP", 44, 22, 18, WHITE, INK)
    for dx in (0, 10):
        c.draw(polygon([(78 + dx, 13), (90 + dx, 22), (78 + dx, 31)]), WHITE, INK, 2)
    return c


def _backdrop(w, h, colour, alpha=.8):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 4), INK, alpha)
    c.fill(rbox(w / 2, h / 2, w / 2 - 5, h / 2 - 5, h / 2 - 7), colour, alpha)
    return c


def _score_backdrop(glow):
    c = _backdrop(224, 64, (40, 60, 120) if glow == 0 else shade(GOLD, 1 - .15 * (glow - 1)), .85)
    if glow:
        for i in range(6):
            x = 24 + i * 35
            c.fill(polygon(star_points(x, 12 + (i % 2) * 40, 7, 2.5, 4)), WHITE, .9)
    return c


def _help_power():
    c = Canvas(96, 96)
    for i, y in enumerate((30, 44, 58)):
        c.fill(stroke([(8 + i * 4, y + 18), (30 + i * 4, y + 2)], 2.4), WHITE, .9)
    draw_arrow(c, [(26, 80), (50, 54), (78, 24)], 6, GOLD)
    text(c, "FAST", 60, 84, 13, WHITE, INK)
    return c


def _help_angle():
    c = Canvas(96, 96)
    c.fill(stroke([(10, 82), (88, 82)], 2), WHITE)
    c.fill(intersect(subtract(circle(18, 82, 40), circle(18, 82, 36)),
                     intersect(halfplane(18, 82, 0, 1), halfplane(18, 82, -1, 1))), GOLD)
    draw_arrow(c, [(18, 82), (70, 30)], 4, (255, 120, 60))
    draw_ball(c, 18, 78, 8)
    text(c, "45", 68, 68, 13, WHITE, INK)
    return c


def _word(word, w, h, colour):
    c = Canvas(w, h)
    th = min(h * .62, (w - 16) / (len(word) * ADVANCE / 6))
    text(c, word, w / 2 + 3, h / 2 + 4, th, (140, 20, 20), (140, 20, 20), weight=.22, edge=th * .14, italic=.12)
    text(c, word, w / 2, h / 2, th, colour, INK, weight=.22, edge=th * .14, italic=.12)
    return c


def interface_atlas():
    atlas = Atlas("Interface")
    atlas.single("PitchButton", _pitch_button("on"))
    atlas.single("PitchButton_Off", _pitch_button("off"))
    pause = round_button(64, (70, 120, 220), _pause_icon)
    atlas.single("Pause", pause)
    atlas.single("Pause_Off", greyed(pause))
    skip = _skip()
    atlas.single("Skip", skip)
    atlas.single("Skip_Off", greyed(skip))
    for kind in ("Zip", "Zoom"):
        b = _can_button(kind)
        atlas.single(kind + "Button", b)
        atlas.single(kind + "Button_Off", greyed(b))
    star = Canvas(48, 48)
    draw_starfruit(star, 24, 25, 21)
    atlas.single("Starfruit_On", star)
    atlas.single("Starfruit_Off", greyed(star, .6))
    atlas.single("LivesBackdrop", _backdrop(160, 56, (40, 60, 120)))
    flash = [atlas.frame("ScoreBackdrop_%d" % g, _score_backdrop(g)) for g in range(3)]
    atlas.anim("ScoreBackdrop", flash[:1], 1, False)
    atlas.anim("ScoreIncrease", [flash[1], flash[2], flash[1], flash[0]], 12, False)
    next_bubble = Canvas(80, 80)
    next_bubble.draw(circle(40, 44, 32), (255, 255, 255), INK, 3, .9)
    plate_box(next_bubble, 40, 12, 26, 9, 8, RED, depth=2, gloss=False)
    text(next_bubble, "NEXT", 40, 11, 10, WHITE, INK)
    atlas.single("NextFruitBubble", next_bubble)
    return atlas


def messages_atlas():
    """The hint message and its help pictures, and the words that pop up after a hit."""
    atlas = Atlas("Messages")
    atlas.single("MessagePanel", panel(320, 112))
    atlas.single("MessageButton", button(112, 44, ZOOM_GREEN, "OK"))
    atlas.single("PowerHelpSprite", _help_power())
    atlas.single("AngleHelpSprite", _help_angle())
    atlas.single("Word_HomeRun", _word("HOME RUN!", 320, 80, GOLD))
    atlas.single("Word_Out", _word("OUT!", 160, 80, (255, 90, 70)))
    return atlas


def _trophy(c, size):
    k = size / 64
    c.draw(polygon([(20 * k, 14 * k), (44 * k, 14 * k), (40 * k, 34 * k), (24 * k, 34 * k)]), GOLD, INK, 2)
    c.fill(grow(subtract(circle(20 * k, 22 * k, 8 * k), circle(20 * k, 22 * k, 5 * k)), 0), GOLD)
    c.fill(grow(subtract(circle(44 * k, 22 * k, 8 * k), circle(44 * k, 22 * k, 5 * k)), 0), GOLD)
    c.draw(rbox(32 * k, 42 * k, 4 * k, 6 * k), GOLD, INK, 2)
    c.draw(rbox(32 * k, 50 * k, 11 * k, 3 * k, 1), shade(GOLD, .8), INK, 2)


def _share_icon(kind):
    def icon(c, size):
        k = size / 64
        if kind == 1:
            draw_arrow(c, [(20 * k, 44 * k), (26 * k, 28 * k), (42 * k, 22 * k)], 3.5 * k, WHITE, 10 * k)
        else:
            c.draw(rbox(32 * k, 28 * k, 15 * k, 10 * k, 5 * k), WHITE, INK, 2)
            c.draw(polygon([(24 * k, 36 * k), (30 * k, 36 * k), (22 * k, 45 * k)]), WHITE, INK, 2)
    return icon


def _badge(label1, label2):
    c = Canvas(128, 64)
    v = View(c, 1.28, 0, -32)
    v.fill(v.polygon(star_points(50, 50, 49, 40, 16)), INK)
    v.fill(v.polygon(star_points(50, 50, 46, 37, 16)), RED)
    text(c, label1, 64, 22, 14, GOLD, INK)
    text(c, label2, 64, 42, 14, GOLD, INK)
    return c


def _label(word, w, h=32, colour=WHITE):
    c = Canvas(w, h)
    text(c, word, w / 2, h / 2, min(h * .6, (w - 8) / (len(word) * ADVANCE / 6)), colour, INK)
    return c


def results_atlas():
    atlas = Atlas("Results")
    atlas.single("ResultsPanel", panel(256, 192))
    atlas.single("GameSprite", _word("GAME", 160, 64, GOLD))
    atlas.single("OverSprite", _word("OVER", 160, 64, GOLD))
    atlas.single("NewRecord", _badge("NEW", "RECORD"))
    atlas.single("ResultsSplat", splat(128, (246, 140, 36), 11))
    atlas.single("Label_Score", _label("SCORE", 128))
    atlas.single("Label_BestHitGame", _label("BEST HIT", 128))
    atlas.single("Label_BestHitEver", _label("BEST EVER", 128))
    atlas.single("NextButton", button(128, 48, ZOOM_GREEN, "NEXT"))
    atlas.single("GameCenterButton", round_button(64, (120, 90, 200), _trophy))
    atlas.single("ShareButton1", round_button(64, (60, 110, 200), _share_icon(1)))
    atlas.single("ShareButton2", round_button(64, (70, 170, 230), _share_icon(2)))
    return atlas


def pausemenu_atlas():
    atlas = Atlas("PauseMenu")
    atlas.single("PausePanel", panel(224, 288, title="PAUSED"))
    for name, colour in (("Resume", ZOOM_GREEN), ("Replay", (70, 120, 220)), ("Menu", (246, 140, 36)),
                         ("Tutorial", (150, 90, 200))):
        atlas.single(name + "Button", button(192, 48, colour, name.upper()))
    atlas.single("HighlightSplat", splat(96, GOLD, 5, alpha=.9, outline=False))
    atlas.single("ConfirmBox", panel(256, 128))
    atlas.single("ConfirmButton", button(112, 44, ZOOM_GREEN, "YES"))
    atlas.single("CancelButton", button(112, 44, RED, "NO"))
    return atlas


def _pack_icon(kind):
    """Six pack (two cans), case (a box) or keg (a barrel) of Zip or Zoom."""
    def icon(c, s):
        k = s / 100.0
        colour = ZIP_BLUE if kind[0] == "Zip" else ZOOM_GREEN
        if kind[1] == "SixPack":
            for dx in (-14, 14):
                draw_can(c, kind[0], s / 2 + dx * k - 32 * .5 * k, 18 * k, .5 * k)
        elif kind[1] == "Case":
            c.draw(rbox(50 * k, 56 * k, 34 * k, 24 * k, 4 * k), (200, 150, 90), INK, 3 * k)
            c.fill(rbox(50 * k, 40 * k, 34 * k, 4 * k), (170, 120, 70))
            draw_can(c, kind[0], 50 * k - 32 * .42 * k, 38 * k, .42 * k)
        else:
            c.draw(rbox(50 * k, 56 * k, 30 * k, 30 * k, 14 * k), colour, INK, 3 * k)
            for y in (38, 74):
                c.fill(rbox(50 * k, y * k, 30 * k, 3 * k), (120, 120, 130))
            text(c, kind[0].upper(), 50 * k, 56 * k, 12 * k, WHITE, INK)
        label = {"SixPack": "x6", "Case": "x24", "Keg": "x112"}[kind[1]]
        text(c, label, 50 * k, 88 * k, 12 * k, GOLD, INK)
    return icon


def store_atlas():
    atlas = Atlas("Store")
    atlas.single("StorePanel", panel(320, 256, title="STORE"))
    for power in ("Zip", "Zoom"):
        for size in ("SixPack", "Case", "Keg"):
            c = Canvas(96, 96)
            plate_box(c, 48, 48, 44, 44, 12, (255, 250, 236), gloss=False)
            _pack_icon((power, size))(c, 96)
            atlas.single("Pack_%s_%s" % (power, size), c)

    def cross(c, s):
        for a, b in (((.35, .35), (.65, .65)), ((.35, .65), (.65, .35))):
            c.draw(stroke([(a[0] * s, a[1] * s - 1), (b[0] * s, b[1] * s - 1)], s * .06), WHITE, INK, 2)
    atlas.single("CloseButton", round_button(48, RED, cross))
    return atlas


def offer_atlas():
    """The offer of more starfruit lives when the last one is gone, and the splat of a refusal."""
    atlas = Atlas("StarfruitOffer")
    offer = panel(256, 192, title="LAST LIFE!")
    draw_starfruit(offer, 128, 100, 40)
    atlas.single("StarfruitOffer", offer)
    atlas.single("BuyButton", button(128, 48, ZOOM_GREEN, "BUY"))
    atlas.single("NoThanksButton", button(128, 48, RED, "NO THANKS"))
    atlas.single("CancelSplat", splat(128, RED, 23))
    return atlas


# ==== tutorial =================================================================================

def _page(title, lines=()):
    c = panel(224, 144)
    text(c, title, 112, 28, 15, RED, None, weight=.2, max_w=190)
    for i, line in enumerate(lines):
        text(c, line, 112, 120 - (len(lines) - 1 - i) * 15, 10, INK, None, weight=.18, max_w=190)
    return c


def tutorial_atlas():
    """Five instruction pages; the fourth carries the swipe demonstration (hand, ring, halo, faces)."""
    atlas = Atlas("Tutorial")
    p1 = _page("TAP TO PITCH", ["TAP THE BALL BUTTON"])
    draw_ball(p1, 112, 66, 22)
    draw_hand(p1, 128, 78, .5)
    p2 = _page("SWIPE TO SWING", ["DRAG THROUGH THE FRUIT"])
    draw_fruit(p2, FRUITS["Apple"], dict(eyes="wide", mouth="o"), 90, 40, 44)
    draw_arrow(p2, [(70, 98), (112, 62), (156, 40)], 4, GOLD)
    p3 = _page("FASTER IS FARTHER", ["A QUICK SWIPE HITS", "A HOME RUN"])
    for i, y in enumerate((52, 64, 76)):
        p3.fill(stroke([(58 + i * 6, y + 14), (88 + i * 6, y - 6)], 2.5), (246, 140, 36))
    draw_arrow(p3, [(96, 86), (128, 58), (164, 40)], 5, GOLD)
    p4 = _page("SWIPE LIKE THIS", ["START BELOW THE FRUIT"])
    for x in range(40, 190, 12):
        p4.fill(stroke([(x, 112), (x + 6, 112)], 1.2), (200, 160, 120))
    p5 = _page("ZIP AND ZOOM", ["ZIP MAKES HITS EASIER", "ZOOM HITS HARDER"])
    draw_can(p5, "Zip", 70, 40, .5)
    draw_can(p5, "Zoom", 122, 40, .5)
    for i, page in enumerate((p1, p2, p3, p4, p5)):
        atlas.single("Page%d" % (i + 1), page)

    halo = Canvas(96, 96)
    draw_starburst(halo, GOLD, 16, .55)
    halo.fill(subtract(circle(48, 48, 34), circle(48, 48, 28)), (255, 250, 180), .9)
    atlas.single("Halo", halo)
    for i, pose in enumerate((dict(eyes="normal", mouth="grin"), dict(eyes="happy", mouth="laugh", open=1.0))):
        face = Canvas(64, 64)
        draw_fruit(face, FRUITS["Apple"], pose, 2.5, 2.5, 59)
        atlas.single("AppleFace%d" % i, face)
    ring = Canvas(64, 64)
    ring.fill(subtract(circle(32, 32, 26), circle(32, 32, 18)), INK, .9)
    ring.fill(subtract(circle(32, 32, 24), circle(32, 32, 20)), WHITE)
    atlas.single("TouchRing", ring)
    hand = Canvas(64, 80)
    draw_hand(hand, 22, 4, 1.0)
    atlas.single("Hand", hand)
    return atlas


# ==== field ====================================================================================

def _flame(c, k, ox, oy, variant):
    v = View(c, k, ox, oy)
    rng = random.Random(70 + variant)
    for colour, scale in (((230, 60, 20), 1.0), ((250, 150, 30), .72), ((255, 230, 90), .45)):
        tongues = []
        for i in range(5):
            x = 50 + (i - 2) * 13 * scale
            h = (34 + rng.uniform(-6, 8) + (12 if i == 2 else 0)) * scale
            tongues.append(v.polygon([(x - 11 * scale, 92), (x + rng.uniform(-5, 5), 92 - h - 20 * scale),
                                      (x + 11 * scale, 92)]))
        tongues.append(v.ellipse(50, 86 - 8 * (1 - scale), 34 * scale, 16 * scale))
        shape = bake(smooth_union(tongues, 7 * k), c.w, c.h, 8 * k)
        if scale == 1.0:
            v.draw(shape, colour, width=2.5)
        else:
            v.fill(shape, colour)


def _puffnell(c, k, look):
    """The floating puff target: a soft cream puff with a face."""
    v = View(c, k, 0, look.get("dy", 0) * k)
    parts = [v.circle(50, 58, 30), v.circle(28, 50, 18), v.circle(72, 50, 18), v.circle(40, 32, 18),
             v.circle(62, 32, 17), v.circle(50, 78, 16)]
    body = bake(smooth_union(parts, 6 * k), c.w, c.h, 6 * k)
    colour = (250, 236, 214)
    v.draw(body, colour, width=3)
    v.fill(subtract(body, moved(body, -4 * k, -5 * k)), (226, 200, 170))
    v.fill(intersect(body, v.ellipse(36, 30, 9, 5, -30)), WHITE, .8)
    if look.get("bruise"):
        v.fill(intersect(body, v.ellipse(70, 60, 9, 7)), BRUISE, .6)
    for side in (-1, 1):
        _eye(v, 50 + side * 11, 52, 8, look.get("eyes", "normal"), side, colour)
    _mouth(v, 50, 68, 20, look.get("mouth", "grin"), look.get("open", .5))
    for x in (30, 70):
        v.fill(v.ellipse(x, 64, 6, 3.5), (250, 150, 160), .7)


def field_atlas():
    atlas = Atlas("Field")
    names = []
    for f in range(4):
        c = Canvas(120, 120)
        _flame(c, 1.2, 0, 0, f)
        names.append(atlas.frame("Fire_%d" % f, c))
    atlas.anim("Fire", names, 10, True)
    names = []
    for f, look in enumerate((dict(), dict(eyes="blink", dy=-2))):
        c = Canvas(120, 120)
        _puffnell(c, 1.2, look)
        names.append(atlas.frame("Puffnell_%d" % f, c))
    atlas.anim("Puffnell", names, 2, True)
    hit = Canvas(120, 120)
    _puffnell(hit, 1.2, dict(eyes="squeeze", mouth="scream", open=.8, bruise=True))
    atlas.single("PuffnellHit", hit)
    return atlas


# ==== canvas pictures ==========================================================================

def _softballs(c, cx, cy, r, n):
    """A heap of little Stitchy softballs."""
    spots = [(0, 0), (-1.6, .5), (1.6, .5), (-.8, -1.1), (.8, -1.1), (0, -2.1)][:n]
    for dx, dy in sorted(spots, key=lambda p: p[1]):
        x, y = cx + dx * r, cy + dy * r
        ball = circle(x, y, r)
        c.draw(ball, (248, 240, 200), INK, max(1.5, r * .14))
        for side in (-1, 1):
            seam = subtract(circle(x + side * r * 1.5, y, r * 1.05), circle(x + side * r * 1.5, y, r * .92))
            c.fill(intersect(ball, seam), (214, 40, 48))


def _stitchy_pack(kind):
    c = Canvas(128, 128)
    plate_box(c, 64, 64, 60, 60, 16, (255, 250, 236), gloss=False)
    if kind == "Box":
        c.draw(rbox(64, 62, 38, 24, 4), (200, 150, 90), INK, 3)
        c.fill(rbox(64, 42, 38, 4), (170, 120, 70))
        _softballs(c, 64, 62, 10, 3)
        label = "x24"
    elif kind == "Bucket":
        c.draw(polygon([(28, 40), (100, 40), (90, 94), (38, 94)]), (90, 150, 230), INK, 3)
        c.fill(rbox(64, 40, 38, 4, 2), (60, 110, 190))
        _softballs(c, 64, 38, 9, 6)
        label = "x112"
    else:
        _softballs(c, 64, 72, 11, 6)
        label = "x6"
    text(c, label, 64, 108, 16, GOLD, INK)
    return c


def _reward(kind):
    c = Canvas(64, 64)
    if kind == "Starfruit":
        draw_starfruit(c, 32, 33, 28)
    elif kind == "Stitchy":
        draw_fruit(c, FRUITS["Stitchy"], dict(eyes="normal", mouth="grin"), 3, 3, 58)
    else:
        draw_can(c, kind, 32 - 32 * .52, 3, .52)
    return c


def canvas_pictures():
    """Whole pictures for the canvas interface: the Stitchy special, the slugger offer, starfruit lives."""
    out = {}

    def stitchy_icon(c, size):
        draw_fruit(c, FRUITS["Stitchy"], dict(eyes="determined", mouth="grin"), size * .18, size * .14, size * .64)
    active = round_button(128, (246, 140, 36), stitchy_icon)
    out["StitchyButton_Active"] = active
    out["StitchyButton_Inactive"] = greyed(active)
    cel = Canvas(256, 128)
    burst = Canvas(128, 128)
    draw_starburst(burst, GOLD, 14, .8)
    cel.paste(burst, 64, 0)
    draw_fruit(cel, FRUITS["Stitchy"], dict(eyes="happy", mouth="laugh", open=1.0), 92, 6, 72)
    w = _word("STITCHY!", 256, 48, GOLD)
    cel.paste(w, 0, 80)
    out["StitchyCelebration"] = cel
    out["StitchyWindow"] = panel(512, 256, title="SOFTBALLS")
    for kind in ("Box", "Bucket", "Pile"):
        out["Softball" + kind] = _stitchy_pack(kind)
    ad = button(128, 64, (150, 90, 200), None)
    text(ad, "WATCH AD", 64, 22, 14, WHITE, INK)
    text(ad, "+2", 64, 42, 14, GOLD, INK)
    out["AdButton"] = ad

    def cross(c, s):
        for a, b in (((.35, .35), (.65, .65)), ((.35, .65), (.65, .35))):
            c.draw(stroke([(a[0] * s, a[1] * s - 1), (b[0] * s, b[1] * s - 1)], s * .06), WHITE, INK, 2)
    out["CloseButton"] = round_button(64, RED, cross)

    def bat_icon(c, size):
        k = size / 128
        c.draw(stroke([(36 * k, 92 * k), (86 * k, 36 * k)], 7 * k), (210, 160, 100), INK, 3 * k)
        c.draw(stroke([(62 * k, 64 * k), (90 * k, 32 * k)], 12 * k), (210, 160, 100), INK, 3 * k)
        c.fill(stroke([(30 * k, 98 * k), (36 * k, 92 * k)], 6 * k), (90, 60, 40))
        text(c, "SLUGGER", size / 2, 104 * k, 16 * k, GOLD, INK)
    out["SluggerButton"] = round_button(128, RED, bat_icon)
    out["SluggerWindow"] = panel(512, 256, title="SLUGGER SPECIAL")
    for kind in ("Starfruit", "Stitchy", "Zoom", "Zip"):
        out["Reward_" + kind] = _reward(kind)
    claim = button(128, 64, ZOOM_GREEN, None)
    text(claim, "WATCH AD", 64, 30, 14, WHITE, INK)
    out["ClaimButton"] = claim
    on = Canvas(64, 64)
    draw_starfruit(on, 32, 33, 28)
    out["StarfruitIcon_On"] = on
    out["StarfruitIcon_Off"] = greyed(on, .6)
    return out


# ==== field textures ===========================================================================
# Tiling ones (floor, walls, fence) repeat seamlessly: their pattern lines up with their edges.

def _tiles(w, h, tw, th, colours, grout, offset_rows=False, bevel=True):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2, h / 2), grout)
    for row in range(h // th + 1):
        shift = (tw / 2 if offset_rows and row % 2 else 0)
        for col in range(-1, w // tw + 1):
            x0, y0 = col * tw + shift, row * th
            colour = colours[(row + col) % len(colours)] if not offset_rows else colours[0]
            tile = rbox(x0 + tw / 2, y0 + th / 2, tw / 2 - 1.5, th / 2 - 1.5, 3)
            c.fill(tile, colour)
            if bevel:
                c.fill(intersect(tile, rbox(x0 + tw / 2, y0 + th * .22, tw / 2 - 4, th * .12, 2)), WHITE, .25)
    return c


def _floor():
    return _tiles(256, 256, 64, 64, [(240, 228, 204), (198, 122, 86)], (120, 96, 84))


def _wall():
    c = Canvas(256, 256)
    c.fill(rbox(128, 128, 128, 128), (250, 236, 190))
    for x in range(0, 256, 32):
        c.fill(rbox(x + 8, 128, 5, 128), (242, 214, 150))
    rng = random.Random(5)
    for y in range(16, 256, 64):
        for x in range(24, 256, 64):
            xx, yy = x + (32 if (y // 64) % 2 else 0), y + rng.uniform(-3, 3)
            for a in range(0, 360, 72):
                c.fill(circle(xx % 256 + 5 * math.cos(math.radians(a)), yy + 5 * math.sin(math.radians(a)), 3.2),
                       (236, 130, 110))
            c.fill(circle(xx % 256, yy, 2.4), GOLD)
    return c


def _back_wall():
    return _tiles(256, 256, 64, 32, [(234, 240, 246)], (168, 176, 188), offset_rows=True)


def _counter():
    c = Canvas(256, 128)
    c.fill(rbox(128, 64, 128, 64), (60, 140, 140))
    c.fill(rbox(128, 12, 128, 12), (180, 180, 188))
    c.fill(rbox(128, 24, 128, 2), (110, 110, 120))
    c.fill(rbox(128, 8, 128, 2), (220, 220, 226))
    for x in (64, 192):
        door = rbox(x, 74, 56, 44, 4)
        c.draw(door, (76, 166, 164), INK, 2.5)
        c.fill(rbox(x, 74, 44, 32, 3), (66, 150, 150))
        c.draw(rbox(x + (44 if x < 128 else -44), 74, 3, 12, 2), (230, 200, 90), INK, 1.5)
    return c


def _fence():
    c = Canvas(256, 128)
    c.fill(rbox(128, 64, 128, 64), (40, 128, 70))
    for x in range(0, 257, 64):
        c.fill(rbox(x, 70, 2, 58), (26, 92, 50))
    c.fill(rbox(128, 9, 128, 9), GOLD)
    c.fill(rbox(128, 19, 128, 2), (200, 150, 30))
    for x in range(32, 256, 64):
        c.fill(rbox(x, 72, 22, 34, 8), (52, 146, 84))
    return c


def _blender():
    c = Canvas(128, 256)
    jar = polygon([(26, 40), (102, 40), (92, 180), (36, 180)])
    c.fill(grow(jar, 3), INK)
    c.fill(jar, (190, 228, 250), .55)
    c.fill(polygon([(34, 52), (44, 52), (42, 170), (38, 170)]), WHITE, .7)
    for y in range(70, 170, 25):
        c.fill(stroke([(84, y), (94, y)], 1.5), INK, .6)
    c.draw(rbox(64, 32, 42, 10, 5), (60, 60, 70), INK, 3)
    c.draw(rbox(64, 18, 12, 6, 3), (60, 60, 70), INK, 2)
    c.draw(stroke([(44, 172), (84, 164)], 2.5), (200, 204, 214), INK, 1.5)
    c.draw(polygon([(30, 186), (98, 186), (110, 248), (18, 248)]), (220, 50, 50), INK, 3)
    for i, colour in enumerate(((255, 230, 90), WHITE, (120, 220, 120))):
        c.draw(circle(42 + i * 22, 220, 7), colour, INK, 2)
    return c


def _toaster(colour, hazard):
    c = Canvas(256, 128)
    c.draw(rbox(120, 74, 96, 46, 26), colour, INK, 3.5)
    c.fill(intersect(rbox(120, 74, 96, 46, 26), rbox(120, 44, 86, 8, 6)), WHITE, .35)
    for x in (84, 156):
        c.draw(rbox(x, 30, 26, 4, 3), (40, 40, 46), INK, 2)
    c.draw(rbox(226, 60, 10, 5, 2), (60, 60, 70), INK, 2)
    c.fill(rbox(220, 80, 3, 26), (90, 90, 100))
    c.draw(circle(120, 96, 9), (60, 60, 70), INK, 2)
    c.fill(stroke([(120, 96), (125, 90)], 1.5), WHITE)
    if hazard:
        sign = polygon([(70, 68), (90, 104), (50, 104)])
        c.draw(sign, GOLD, INK, 2.5)
        c.fill(stroke([(70, 80), (70, 94)], 2), INK)
        c.fill(circle(70, 99, 2), INK)
    for x in (52, 188):
        c.draw(rbox(x, 122, 10, 4, 2), (50, 50, 56), INK, 1.5)
    return c


def _fan():
    c = Canvas(256, 256)
    for i in range(4):
        a = math.radians(i * 90 + 20)
        tip = (128 + 112 * math.cos(a), 128 + 112 * math.sin(a))
        blade = stroke([(128 + 30 * math.cos(a), 128 + 30 * math.sin(a)), tip], 20)
        c.draw(blade, (176, 120, 70), INK, 3)
        c.fill(stroke([(128 + 44 * math.cos(a), 128 + 44 * math.sin(a)),
                       (128 + 100 * math.cos(a), 128 + 100 * math.sin(a))], 3), (150, 98, 56))
    c.draw(circle(128, 128, 34), (212, 170, 70), INK, 3.5)
    c.fill(circle(128, 128, 16), (180, 140, 50))
    c.fill(circle(118, 118, 8), WHITE, .5)
    return c


def _vent():
    c = Canvas(256, 128)
    c.draw(rbox(128, 64, 122, 58, 10), (236, 240, 246), INK, 3)
    for y in range(22, 110, 12):
        c.fill(rbox(128, y, 104, 3.5, 2), (150, 160, 176))
        c.fill(rbox(128, y + 3, 104, 1.2), (90, 100, 116))
    for x, y in ((40, 30), (90, 80), (170, 40), (210, 92), (130, 100)):
        c.fill(polygon(star_points(x, y, 7, 2.5, 6)), (200, 236, 255), .9)
    return c


def _cutting_board():
    c = Canvas(256, 128)
    board = rbox(128, 64, 120, 56, 20)
    c.draw(board, (214, 164, 104), INK, 3.5)
    c.fill(circle(224, 64, 11), INK)
    c.fill(circle(224, 64, 8), (0, 0, 0), 0)
    for y in range(22, 110, 14):
        c.fill(intersect(board, stroke([(12, y), (80, y + 3), (160, y - 2), (206, y + 2)], 1.1)), (184, 130, 76))
    for x, y, a in ((60, 40, 20), (110, 80, -15), (150, 46, 30)):
        c.fill(stroke([(x - 12 * math.cos(math.radians(a)), y - 12 * math.sin(math.radians(a))),
                       (x + 12 * math.cos(math.radians(a)), y + 12 * math.sin(math.radians(a)))], 1), (150, 100, 60))
    # The handle hole shows what is behind the board.
    out = Canvas(256, 128)
    out.paste(c, 0, 0, lambda x, y: math.hypot(x - 224, y - 64) > 8)
    return out


def _pan():
    c = Canvas(256, 128)
    c.draw(stroke([(196, 52), (242, 40)], 7), (50, 40, 36), INK, 3)
    c.draw(polygon([(12, 40), (200, 40), (186, 96), (26, 96)]), (62, 62, 70), INK, 3.5)
    c.fill(rbox(106, 44, 92, 4), (110, 110, 120))
    c.fill(polygon([(30, 54), (60, 54), (54, 86), (38, 86)]), WHITE, .25)
    c.draw(rbox(106, 112, 70, 8, 4), (40, 40, 46), INK, 2.5)
    return c


def _squash_box():
    c = Canvas(256, 256)
    c.fill(rbox(128, 128, 128, 128), (160, 110, 60))
    for y in range(0, 256, 64):
        c.fill(rbox(128, y + 32, 120, 28, 4), (204, 150, 90))
        c.fill(stroke([(14, y + 20), (242, y + 24)], 1.1), (176, 122, 70))
        c.fill(stroke([(14, y + 44), (242, y + 40)], 1.1), (176, 122, 70))
    c.fill(subtract(rbox(128, 128, 128, 128), rbox(128, 128, 116, 116)), (120, 80, 44))
    text(c, "SQUASH", 128, 128, 34, (250, 240, 220), (90, 56, 30), weight=.22)
    return c


def _squash_face(i):
    c = Canvas(128, 128)
    v = View(c, 1.18, 5, 4)
    body = bake(smooth_union([v.ellipse(50, 36, 20, 26), v.circle(50, 70, 28)], 8 * v.k), c.w, c.h, 8)
    colour = (240, 188, 104)
    v.draw(v.stroke([(50, 12), (54, 4)], 3), (110, 140, 60))
    v.draw(body, colour, width=3)
    v.fill(subtract(body, moved(body, -4 * v.k, -5 * v.k)), shade(colour, .82))
    v.fill(intersect(body, v.ellipse(38, 30, 5, 9, 10)), WHITE, .5)
    mouth = [("grin", .5), ("talk", .35), ("talk", 1.0), ("laugh", 1.0)][i]
    for side in (-1, 1):
        _eye(v, 50 + side * 11, 58, 8, "happy" if mouth[0] == "laugh" else "determined", side, colour)
    _mouth(v, 50, 78, 24, mouth[0], mouth[1])
    return c


def _plate():
    c = Canvas(128, 128)
    c.draw(circle(64, 64, 58), (250, 250, 250), INK, 3)
    c.fill(subtract(circle(64, 64, 50), circle(64, 64, 46)), (90, 140, 220))
    c.fill(circle(64, 64, 40), (240, 242, 248))
    return c


def _bat():
    c = Canvas(256, 64)
    c.draw(polygon([(22, 28), (150, 22), (236, 16), (246, 24), (246, 40), (236, 48), (150, 42), (22, 36)]),
           (214, 164, 104), INK, 3)
    c.fill(polygon([(40, 29), (150, 24), (232, 20), (232, 26), (150, 30), (40, 31)]), WHITE, .35)
    c.draw(rbox(16, 32, 8, 12, 4), (120, 80, 50), INK, 2.5)
    c.fill(rbox(44, 32, 16, 5, 2), (40, 40, 46))
    return c


def _marker():
    c = Canvas(64, 128)
    c.draw(rbox(14, 68, 3, 56), (200, 200, 206), INK, 2)
    c.draw(polygon([(17, 14), (60, 30), (17, 46)]), GOLD, INK, 2.5)
    return c


def field_pictures():
    out = {"Floor": _floor(), "Wall": _wall(), "BackWall": _back_wall(), "Counter": _counter(), "Fence": _fence(),
           "Blender": _blender(), "Toaster_Smoke": _toaster((200, 204, 214), False),
           "Toaster_Explosion": _toaster((220, 70, 60), True), "CeilingFan": _fan(), "ACVent": _vent(),
           "CuttingBoard": _cutting_board(), "Pan": _pan(), "SquashBox": _squash_box(), "Plate": _plate(),
           "Bat": _bat(), "ScoreMarker": _marker()}
    for i in range(4):
        out["SquashFace%d" % i] = _squash_face(i)
    return out


# The fan's shake after a fruit goes through it: a rock about its own axis that dies away.
FAN_ROCK = {"wrapMode": "Once", "curves": [
    {"path": "", "property": "localEulerAngles.z",
     "keys": [[0, 0], [0.08, 14], [0.22, -10], [0.36, 7], [0.5, -4], [0.64, 2], [0.8, 0]]}]}

BLEND = {"wrapMode": "Loop", "curves": [
    {"path": "", "property": "localEulerAngles.z",
     "keys": [[0, 0], [0.05, 2], [0.1, -2], [0.15, 1.5], [0.2, -1.5], [0.25, 0]]}]}


# ==== effect pictures ==========================================================================
# White ones take their colour from the effect's material (splats by fruit, sparkles by power-up).

def _soft(size, colour, alpha=1.0):
    """A soft round puff: rings of falling opacity."""
    c = Canvas(size, size)
    for i in range(8):
        c.fill(circle(size / 2, size / 2, size / 2 - 2 - i * size / 20), colour, alpha * .18)
    return c


def _burst(size, colour, points=10):
    c = Canvas(size, size)
    v = View(c, size / 100.0)
    v.fill(v.polygon(star_points(50, 50, 48, 22, points)), colour, .95)
    v.fill(v.polygon(star_points(50, 50, 30, 14, points, -90 + 180 / points)), WHITE)
    return c


def effect_pictures():
    out = {"Smoke": _soft(64, (200, 198, 204))}
    flame = Canvas(64, 64)
    _flame(flame, .64, 0, 0, 0)
    out["Flame"] = flame
    spark = Canvas(64, 64)
    spark.fill(polygon(star_points(32, 32, 30, 6, 4)), SPARK)
    spark.fill(polygon(star_points(32, 32, 18, 4, 4, -45)), SPARK_HOT)
    out["Spark"] = spark
    bolt = Canvas(64, 64)
    bolt.draw(polygon([(38, 2), (14, 34), (28, 34), (22, 62), (50, 26), (35, 26), (46, 2)]), SPARK, INK, 2.5)
    out["Bolt"] = bolt
    ice = Canvas(128, 128)
    ice.draw(rbox(64, 64, 48, 48, 12, 8), (190, 232, 255), (60, 130, 190), 3, .7)
    ice.fill(polygon([(30, 40), (50, 26), (56, 32), (36, 48)]), WHITE, .8)
    ice.fill(polygon([(80, 90), (96, 80), (98, 86), (84, 96)]), WHITE, .6)
    out["Ice"] = ice
    shard = Canvas(64, 64)
    shard.draw(polygon([(30, 4), (54, 26), (38, 60), (10, 40)]), (200, 238, 255), (60, 130, 190), 2.5, .85)
    shard.fill(polygon([(30, 12), (44, 26), (32, 32)]), WHITE, .8)
    out["IceShard"] = shard
    for i in range(3):
        out["Splat%d" % (i + 1)] = splat(128, WHITE, 100 + i, blobs=7 + i, outline=False)
    star = Canvas(64, 64)
    star.fill(polygon(star_points(32, 33, 30, 13, 5)), WHITE)
    out["Star"] = star
    confetti = Canvas(64, 64)
    rng = random.Random(9)
    for i, colour in enumerate((RED, GOLD, ZIP_BLUE, ZOOM_GREEN, (172, 84, 204), (246, 140, 36))):
        confetti.fill(rbox(10 + (i % 3) * 22, 16 + (i // 3) * 30, 6, 3.5, 1, rng.uniform(0, 180)), colour)
    out["Confetti"] = confetti
    out["Impact_Normal"] = _burst(128, WHITE)
    out["Impact_Zip"] = _burst(128, ZIP_LIGHT)
    out["Impact_Zoom"] = _burst(128, ZOOM_LIGHT)
    knife = Canvas(256, 64)
    knife.draw(polygon([(96, 18), (236, 22), (250, 34), (230, 46), (96, 46)]), (220, 226, 236), INK, 3)
    knife.fill(polygon([(100, 22), (234, 26), (240, 30), (100, 30)]), WHITE, .6)
    knife.draw(rbox(54, 34, 42, 11, 8), (40, 36, 36), INK, 3)
    for x in (34, 56, 78):
        knife.fill(circle(x, 34, 3), (200, 200, 206))
    out["Knife"] = knife
    streak = Canvas(128, 64)
    streak.fill(intersect(subtract(ellipse(64, 70, 60, 56), ellipse(64, 80, 58, 54)), halfplane(0, 60, 0, 1)), WHITE)
    out["SliceStreak"] = streak
    firework = Canvas(64, 64)
    for i in range(12):
        a = math.radians(i * 30)
        firework.fill(stroke([(32 + 10 * math.cos(a), 32 + 10 * math.sin(a)),
                              (32 + 28 * math.cos(a), 32 + 28 * math.sin(a))], 2.2), WHITE)
    out["Firework"] = firework
    return out


# ==== checking =================================================================================
# What the scene asks for by name: atlas -> animations, and frames that templates show by name.

REQUIRED_ANIMATIONS = dict(
    {name: ("Pitch",) + FRUIT_LOOKS for name in FRUITS if name != "Zestle"},
    Zestle=tuple(ZESTLE_LOOKS) + tuple(ZESTLE_ALIASES),
    PitchIndicator=tuple(INDICATOR_NAMES),
    Aura=("BatPowerEffect", "ContactEffect"),
    Balloons=tuple(BALLOONS),
    Cans=("Zip", "Zoom"),
    Starburst=("Blue", "Green"),
    Interface=("ScoreIncrease",),
    Field=("Fire", "Puffnell", "PuffnellHit"),
)
REQUIRED_FRAMES = {
    "Interface": ("PitchButton", "Pause", "Skip", "ZipButton", "ZoomButton", "Starfruit_On", "Starfruit_Off",
                  "LivesBackdrop", "ScoreBackdrop_0"),
    "Messages": ("MessagePanel", "PowerHelpSprite", "AngleHelpSprite", "Word_HomeRun", "Word_Out"),
    "Results": ("ResultsPanel", "GameSprite", "OverSprite", "NextButton"),
    "PauseMenu": ("PausePanel", "ResumeButton", "ReplayButton", "MenuButton", "TutorialButton", "ConfirmBox",
                  "ConfirmButton", "CancelButton"),
    "Store": ("StorePanel",) + tuple("Pack_%s_%s" % (p, s) for p in ("Zip", "Zoom") for s in ("SixPack", "Case", "Keg")),
    "StarfruitOffer": ("StarfruitOffer", "BuyButton", "NoThanksButton", "CancelSplat"),
    "Tutorial": ("Page1", "Page2", "Page3", "Page4", "Page5", "Halo", "AppleFace0", "AppleFace1", "TouchRing", "Hand"),
}


def read_png(path):
    """(width, height) of an 8-bit RGBA PNG after decoding every row; raises ValueError when broken."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, size, idat = 8, None, b""
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        (crc,) = struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("chunk %r fails its check sum" % kind)
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                raise ValueError("expected 8-bit RGBA")
            size = (w, h)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    if size is None:
        raise ValueError("no header")
    raw = zlib.decompress(idat)
    w, h = size
    if len(raw) != h * (w * 4 + 1) or any(raw[y * (w * 4 + 1)] > 4 for y in range(h)):
        raise ValueError("rows do not match the header")
    return size


def _pow2(n):
    return MIN_SIDE <= n <= MAX_SIDE and n & (n - 1) == 0


def check():
    """Reads back everything under the derby folder; returns the problems found."""
    problems = []
    total = 0
    sizes = {}
    for folder, _, files in os.walk(OUT_DIR):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.endswith(".png"):
                total += os.path.getsize(path)
                try:
                    sizes[path] = read_png(path)
                except (ValueError, zlib.error, struct.error) as e:
                    problems.append("%s: %s" % (path, e))
                    continue
                w, h = sizes[path]
                if not (_pow2(w) and _pow2(h)):
                    problems.append("%s: %dx%d is not a power of two from %d to %d" % (path, w, h, MIN_SIDE, MAX_SIDE))
    if total > PICTURE_BUDGET:
        problems.append("pictures take %d bytes, over the budget of %d" % (total, PICTURE_BUDGET))
    atlas_dir = os.path.join(OUT_DIR, "atlases")
    found = {}
    for name in sorted(os.listdir(atlas_dir)) if os.path.isdir(atlas_dir) else []:
        if not name.endswith(".json"):
            continue
        atlas = name[:-5]
        path = os.path.join(atlas_dir, name)
        try:
            with open(path) as f:
                doc = json.load(f)
        except ValueError as e:
            problems.append("%s: %s" % (path, e))
            continue
        found[atlas] = doc
        picture = os.path.join(atlas_dir, str(doc.get("texture")))
        if picture not in sizes:
            problems.append("%s: its picture %s is missing or broken" % (path, doc.get("texture")))
            continue
        w, h = sizes[picture]
        frames = doc.get("frames", {})
        for frame, r in frames.items():
            if len(r) != 4 or r[2] <= 0 or r[3] <= 0 or r[0] < 0 or r[1] < 0 or r[0] + r[2] > w or r[1] + r[3] > h:
                problems.append("%s: frame %s %s lies outside the %dx%d picture" % (path, frame, r, w, h))
        for anim, a in doc.get("animations", {}).items():
            if not a.get("frames"):
                problems.append("%s: animation %s has no frames" % (path, anim))
            for frame in a.get("frames", []):
                if frame not in frames:
                    problems.append("%s: animation %s names the missing frame %s" % (path, anim, frame))
            if not (isinstance(a.get("fps"), (int, float)) and a["fps"] > 0) or not isinstance(a.get("loop"), bool):
                problems.append("%s: animation %s needs a positive fps and a loop flag" % (path, anim))
    for atlas, anims in REQUIRED_ANIMATIONS.items():
        for anim in anims:
            if anim not in found.get(atlas, {}).get("animations", {}):
                problems.append("atlas %s lacks the animation %s" % (atlas, anim))
    for atlas, frames in REQUIRED_FRAMES.items():
        for frame in frames:
            if frame not in found.get(atlas, {}).get("frames", {}):
                problems.append("atlas %s lacks the frame %s" % (atlas, frame))
    for anim in ("fan_rock", "Blend"):
        rock = os.path.join(OUT_DIR, "anims", anim + ".anim.json")
        try:
            with open(rock) as f:
                keys = json.load(f)["curves"][0]["keys"]
            if [k[0] for k in keys] != sorted(set(k[0] for k in keys)):
                problems.append("%s: key times must rise" % rock)
        except (OSError, ValueError, KeyError, IndexError) as e:
            problems.append("%s: %s" % (rock, e))
    return problems, total


# ==== main =====================================================================================

def build_all():
    # Start from empty folders, so a picture dropped from the tool does not linger in the content.
    for folder in ("atlases", "canvas", "field", "effects", "anims"):
        shutil.rmtree(os.path.join(OUT_DIR, folder), ignore_errors=True)
    atlases = [fruit_atlas(FRUITS[name]) for name in FRUITS if name != "Zestle"]
    atlases += [zestle_atlas(), indicator_atlas(), aura_atlas(), balloon_atlas(), can_atlas(), starburst_atlas(),
                interface_atlas(), messages_atlas(), results_atlas(), pausemenu_atlas(), store_atlas(), offer_atlas(),
                tutorial_atlas(), field_atlas()]
    for atlas in atlases:
        write_atlas(atlas)
        print("atlas %-16s %d frames, animations: %s" % (atlas.name, len(atlas.frames), ", ".join(atlas.animations)))
    for folder, pictures in (("canvas", canvas_pictures()), ("field", field_pictures()), ("effects", effect_pictures())):
        for name, c in pictures.items():
            write_picture(folder, name, c)
        print("%-22s %s" % (folder + ":", ", ".join(pictures)))
    os.makedirs(os.path.join(OUT_DIR, "anims"), exist_ok=True)
    write_anims()


def write_anims():
    os.makedirs(os.path.join(OUT_DIR, "anims"), exist_ok=True)
    for name, anim in (("fan_rock", FAN_ROCK), ("Blend", BLEND)):
        with open(os.path.join(OUT_DIR, "anims", name + ".anim.json"), "w") as f:
            f.write(json.dumps(anim, indent=2) + "\n")


def main():
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        sys.exit("usage: tools/make_derby_art.py [--check]")
    if not args:
        build_all()
    problems, total = check()
    if problems:
        sys.exit("derby pictures are broken:\n  " + "\n  ".join(problems))
    print("derby pictures: checked, %d bytes in all (budget %d)" % (total, PICTURE_BUDGET))


if __name__ == "__main__":
    main()
