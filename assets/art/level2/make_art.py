#!/usr/bin/env python3
# Writes level 2's art: the level clip MainGameMc2 of the lighthouse (kitchen, chart room,
# lamp workshop, lantern gallery), its 27 zoom spots, 22 items, four inspection frames and the
# puzzle controls (dials, signal buttons, mosaic tiles, rope pegs and their ropes).
#     python3 assets/art/level2/make_art.py --out DIR
#
# Light comes from the upper left everywhere: highlights on the top-left edges, shadows to the
# lower right. The palette is the sea's: slate and teal walls, whitewashed plaster, brass.
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no cache behind in the kit's folder
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "kit"))
from artkit import (play_ui_children, play_page_children, final_page_children, rect, rrect, ell, poly,  # noqa: E402
                    line, text, child, sym, write, with_frames, star, ngon, LAYOUT, out_path)
from artkit import lin, rad, tex, shadow as kit_shadow, shadowed, path, group, display  # noqa: E402,F401
import furniture as furn  # noqa: E402
import textures  # noqa: E402


def _shadowable(fn):
    # The kit's shape makers, taking an optional soft shadow as well.
    def make(*args, shadow=None, **kw):
        d = fn(*args, **kw)
        if shadow:
            d["shadow"] = shadow
        return d
    return make


rect, rrect, ell, poly = _shadowable(rect), _shadowable(rrect), _shadowable(ell), _shadowable(poly)

# ---------------------------------------------------------------- palette
INK = "#f4f1e8"
DIM = "#b8c4c8"
BRASS = "#d2a645"
BRASS_D = "#7c5a17"
BRASS_L = "#f1d88a"
SEA = "#1e4e63"
SEA_D = "#12313f"
SEA_L = "#3c7f95"
PLASTER = "#e8e1d1"
PLASTER_D = "#b9ae97"
WOOD = "#7a5434"
WOOD_D = "#4a311c"
WOOD_L = "#a37650"
IRON = "#56626b"
IRON_D = "#2c343a"
IRON_L = "#8c9aa3"
PAPER = "#f3ead2"
PAPER_D = "#b8a67c"
RED = "#c8412f"
GREEN = "#2f9b62"
BLUE = "#2f74c8"
YELLOW = "#efc234"
ORANGE = "#e07b28"
WHITE = "#ffffff"
SHADOW = "#00000040"

SCENE_W = LAYOUT["scene_w"]
BAR_X = LAYOUT["bar_x"]
SLOT_X = LAYOUT["slot_x"]
SLOT_Y0 = LAYOUT["slot_y0"]
SLOT_PITCH = LAYOUT["slot_pitch"]
SLOT_COUNT = LAYOUT["slot_count"]
ICON_HOME_X = LAYOUT["icon_home_x"]
CAPTION = (34, 64, 620, 28)
P = "l2_"


def caption(t, frames=None, size=17):
    return text(CAPTION[0], CAPTION[1], CAPTION[2], CAPTION[3], t, size=size, fill=INK, bold=True, frames=frames)


def note(t, y=388, frames=None, size=15, fill=DIM):
    return text(34, y, 620, 24, t, size=size, fill=fill, frames=frames)


def mix(a, b, t):
    a, b = a.lstrip("#"), b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def vgrad(x, y, w, h, top, bottom, steps=8, frames=None):
    # A vertical gradient in one shape (the steps of the old banded shading are kept as a
    # signature only).
    return [rect(x, y, w, h, fill=lin(x, y, x, y + h, top, bottom), frames=frames)]


def soft_shadow(cx, cy, rx, ry, frames=None):
    # The soft shadow under an object, cast down and to the right by the light at the top left.
    return [shadowed(ell(cx + 2, cy + 1, rx * 0.95, ry * 0.8, fill="#00000000", frames=frames),
                     dx=4, dy=3, blur=7, color="#00000070")]


def box(x, y, w, h, body, rim, lid=None, frames=None, r=6):
    # A lit box: a blurred shadow behind it, the face shaded from its lit top-left corner to its
    # dark bottom right, a highlight on the top edge and a darker foot.
    lid = lid or mix(body, WHITE, 0.18)
    face = lin(x, y, x + w * 0.5, y + h, mix(body, WHITE, 0.14), body, mix(body, "#000000", 0.28))
    return [shadowed(rrect(x, y, w, h, r, fill=face, stroke=rim, lw=2.5, frames=frames), dx=5, dy=7, blur=9,
                     color="#00000066"),
            rect(x + 4, y + 4, w - 8, max(3, h * 0.14), fill=lin(x, y + 4, x + w, y + 4, lid, mix(lid, body, 0.7)),
                 frames=frames),
            rect(x + 4, y + h - max(4, h * 0.12), w - 8, max(3, h * 0.1), fill=mix(body, "#000000", 0.25), frames=frames)]


def hole(x, y, w, h, frames=None):
    # The inside of something opened, seen from the front: a shaded back wall, side walls and a
    # floor in perspective, lit from the upper left, so that an open box reads as open.
    d = min(w, h) * 0.16
    return ([rect(x, y, w, h, fill=rad(x + w * 0.35, y + h * 0.4, max(w, h) * 0.8, "#5a4330", "#2a1d14", "#140d08"),
                  frames=frames)] +
            [poly([(x, y), (x + d, y + d), (x + d, y + h - d), (x, y + h)], fill=lin(x, y, x + d, y, "#6b5139", "#4a3526"),
                  frames=frames),
             poly([(x + w, y), (x + w - d, y + d), (x + w - d, y + h - d), (x + w, y + h)], fill="#21160f", frames=frames),
             poly([(x, y + h), (x + d, y + h - d), (x + w - d, y + h - d), (x + w, y + h)],
                  fill=lin(x, y + h - d, x, y + h, "#4a3526", "#7a5e42"), frames=frames),
             rect(x, y, w, max(4, d * 0.7), fill=lin(x, y, x, y + max(4, d * 0.7), "#000000aa", "#00000000"), frames=frames),
             rrect(x, y, w, h, 3, stroke="#00000088", lw=2, frames=frames)])


def sparkle(cx, cy, frames):
    return [poly(star(cx, cy, 40, 10, 8), fill="#fff6c0aa", frames=frames), ell(cx, cy, 14, fill="#ffffffcc", frames=frames)]


# ---------------------------------------------------------------- objects that must read as themselves
def _rivets(xs, y, r, frames=None):
    return [ell(x, y, r, fill=rad(x - r * 0.3, y - r * 0.3, r * 1.2, "#e2e8ec", IRON_L, IRON_D), frames=frames) for x in xs]


def chest_look(x, y, w, h, body, rim, lock="dials", opened=False):
    # A chest seen from the front, inside its box: a rounded lid over a planked body, iron bands
    # and brass corners, handles on the ends and, on a closed chest, its lock (three little dials
    # on a plate, or a keyhole) in the middle, all lit from the top left.
    lid_h = h * 0.36
    hi, lo = mix(body, WHITE, 0.2), mix(body, "#000000", 0.35)
    s = soft_shadow(x + w / 2, y + h - 2, w * 0.52, max(4, h * 0.08))
    body_y = y + lid_h
    s.append(shadowed(rrect(x, body_y, w, h - lid_h, 3, fill=lin(x, body_y, x + w * 0.4, y + h, hi, body, lo),
                            stroke=rim, lw=2), dx=4, dy=5, blur=7, color="#00000060"))
    for k in (1, 2):
        yy = body_y + (h - lid_h) * k / 3
        s.append(line([(x + 3, yy), (x + w - 3, yy)], mix(rim, body, 0.4), 1))
    if opened:
        s += hole(x + w * 0.06, body_y + 2, w * 0.88, (h - lid_h) * 0.5)
        s.append(poly([(x + w * 0.03, body_y), (x + w * 0.97, body_y), (x + w * 0.92, y + 2), (x + w * 0.08, y + 2)],
                      fill=lin(x, y, x, body_y, mix(body, "#000000", 0.45), mix(body, "#000000", 0.2)), stroke=rim, lw=2))
        s.append(poly([(x + w * 0.1, body_y - 3), (x + w * 0.9, body_y - 3), (x + w * 0.87, y + lid_h * 0.2),
                       (x + w * 0.13, y + lid_h * 0.2)], fill=mix(body, "#000000", 0.55)))
    else:
        d = "M %g %g L %g %g Q %g %g %g %g L %g %g Z" % (x, body_y, x, y + lid_h * 0.35, x + w / 2, y - lid_h * 0.35,
                                                          x + w, y + lid_h * 0.35, x + w, body_y)
        s.append(path(d, fill=lin(x, y, x + w * 0.3, body_y, mix(body, WHITE, 0.3), body, lo), stroke=rim, lw=2))
        s.append(path("M %g %g Q %g %g %g %g" % (x + w * 0.08, y + lid_h * 0.3, x + w * 0.3, y + lid_h * 0.02,
                                                  x + w * 0.55, y + lid_h * 0.08), stroke="#ffffff55", lw=max(1.5, h * 0.025)))
        s.append(rect(x, body_y - 2, w, max(3, h * 0.05), fill=lin(x, 0, x + w, 0, IRON_L, IRON, IRON_D)))
    # iron bands and brass corners
    bw = max(4, w * 0.06)
    for bx in (x + w * 0.2, x + w * 0.8 - bw):
        s.append(rect(bx, body_y, bw, h - lid_h - 1, fill=lin(bx, 0, bx + bw, 0, IRON_L, IRON, IRON_D)))
        if not opened:
            s.append(rect(bx, y + lid_h * 0.12, bw, lid_h * 0.88, fill=lin(bx, 0, bx + bw, 0, IRON_L, IRON, IRON_D)))
    c = max(5, w * 0.07)
    for cx, cy in ((x, y + h - c), (x + w - c, y + h - c)):
        s.append(rect(cx, cy, c, c, fill=lin(cx, cy, cx + c, cy + c, BRASS_L, BRASS, BRASS_D)))
    # handles on the ends
    hy = body_y + (h - lid_h) * 0.35
    for hx in (x + 2, x + w - 2):
        s.append(rrect(hx - 3, hy, 6, max(6, h * 0.12), 2, fill=IRON_D, stroke=IRON_L, lw=1))
    if not opened:
        pw, ph = w * 0.34, (h - lid_h) * 0.5
        px, py = x + (w - pw) / 2, body_y - ph * 0.25
        s.append(shadowed(rrect(px, py, pw, ph, 3, fill=lin(px, py, px + pw, py + ph, BRASS_L, BRASS, BRASS_D),
                                stroke=BRASS_D, lw=1.5), dx=2, dy=3, blur=4, color="#00000070"))
        if lock == "dials":
            r = min(pw / 8, ph * 0.3)
            for k in range(3):
                cx = px + pw * (k + 1) / 4
                s.append(ell(cx, py + ph * 0.55, r, fill=rad(cx - r * 0.3, py + ph * 0.45, r * 1.3, "#fbf3d8", "#c9c0a8", "#6b624c"),
                             stroke="#3a2a10", lw=1))
                s.append(line([(cx, py + ph * 0.55 - r * 0.8), (cx, py + ph * 0.55 - r * 0.2)], "#3a2a10", max(1, r * 0.25)))
        else:
            r = min(pw, ph) * 0.14
            s += furn.keyhole(px + pw / 2, py + ph * 0.35, r)
    return s


def tin_box_look(x, y, w, h, opened=False):
    # A small tin box: a rim of a lid with a rolled edge over the can, a keyhole escutcheon on the
    # front, bright tin shading from the top left.
    tin, tin_d = "#b9c4ca", "#5b6770"
    s = soft_shadow(x + w / 2, y + h - 2, w * 0.52, max(4, h * 0.1))
    lid_h = h * 0.3
    s.append(shadowed(rrect(x + 2, y + lid_h - 2, w - 4, h - lid_h + 2, 4,
                            fill=lin(x, y, x + w * 0.6, y + h, "#e6edf0", tin, "#6f7b83"), stroke=tin_d, lw=2),
                      dx=4, dy=5, blur=7, color="#00000060"))
    s.append(line([(x + 6, y + h * 0.62), (x + w - 6, y + h * 0.62)], "#7d8990", 1))
    s.append(line([(x + 6, y + h * 0.62 + 1.5), (x + w - 6, y + h * 0.62 + 1.5)], "#eef3f5", 1))
    if opened:
        s += hole(x + 8, y + lid_h + 2, w - 16, (h - lid_h) * 0.5)
        s.append(poly([(x + 4, y + lid_h), (x + w - 4, y + lid_h), (x + w - 10, y + 2), (x + 10, y + 2)],
                      fill=lin(x, y, x, y + lid_h, "#7d8990", "#a9b4ba"), stroke=tin_d, lw=2))
    else:
        s.append(rrect(x, y, w, lid_h, 5, fill=lin(x, y, x, y + lid_h, "#f4f8fa", "#c5cfd4", "#7d8990"), stroke=tin_d, lw=2))
        s.append(line([(x + 6, y + 3), (x + w * 0.6, y + 3)], "#ffffffaa", max(1.5, h * 0.03)))
        ex, ey, er = x + w / 2, y + lid_h + (h - lid_h) * 0.38, max(3, min(w, h) * 0.1)
        s.append(ell(ex, ey + er * 0.4, er * 1.5, er * 1.9, fill=lin(ex - er, ey - er, ex + er, ey + er, BRASS_L, BRASS, BRASS_D),
                     stroke=BRASS_D, lw=1))
        s += furn.keyhole(ex, ey, er * 0.5)
    return s


def signal_panel_look(x, y, w, h, opened=False, label=None):
    # A signal panel on the wall: a riveted iron frame with a hinged plate; the plate has two
    # hinges on top, a lifting tab below and a louvred face; open, it tips up and shows the hole.
    s = [shadowed(rrect(x, y, w, h, 6, fill=lin(x, y, x + w * 0.5, y + h, IRON_L, IRON, IRON_D), stroke=IRON_D, lw=2.5),
                  dx=5, dy=7, blur=9, color="#00000066")]
    m = max(6, min(w, h) * 0.1)
    s += _rivets([x + m * 0.5, x + w - m * 0.5], y + m * 0.5, max(1.5, m * 0.18))
    s += _rivets([x + m * 0.5, x + w - m * 0.5], y + h - m * 0.5, max(1.5, m * 0.18))
    px, py, pw, ph = x + m, y + m, w - 2 * m, h - 2 * m
    if opened:
        s += hole(px, py, pw, ph)
        s.append(poly([(px, py), (px + pw, py), (px + pw - 4, py - m * 0.8), (px + 4, py - m * 0.8)],
                      fill=lin(0, py - m, 0, py, IRON_L, IRON), stroke=IRON_D, lw=1.5))
        return s
    s.append(shadowed(rrect(px, py, pw, ph, 4, fill=lin(px, py, px + pw * 0.4, py + ph, "#a9b5bc", "#6f7c85", "#3d474e"),
                            stroke=IRON_D, lw=2), dx=2, dy=3, blur=4, color="#00000070"))
    hw = pw * 0.16
    for hx in (px + pw * 0.12, px + pw * 0.88 - hw):
        s.append(rrect(hx, py - m * 0.35, hw, m * 0.7, 2, fill=lin(hx, 0, hx + hw, 0, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D, lw=1))
    n = 4
    top = py + ph * (0.45 if label else 0.22)
    for k in range(n):
        yy = top + (py + ph * 0.8 - top) * k / n
        s.append(rect(px + pw * 0.14, yy, pw * 0.72, max(2, ph * 0.05), fill=lin(0, yy, 0, yy + ph * 0.05, "#2a3035", "#56626b")))
        s.append(line([(px + pw * 0.14, yy + ph * 0.06), (px + pw * 0.86, yy + ph * 0.06)], "#c3ccd1aa", 1))
    if label:
        s.append(text(px, py + ph * 0.08, pw, ph * 0.3, label, size=22, fill=INK, bold=True))
    tw = pw * 0.22
    s.append(rrect(px + (pw - tw) / 2, py + ph - m * 0.35, tw, m * 0.7, 3, fill=lin(0, py + ph, 0, py + ph + m, BRASS_L, BRASS_D),
                   stroke=BRASS_D, lw=1))
    return s


HATCH_HINGES = (0.26, 0.74)  # heights of the hatch's two hinges, as parts of its door


def hatch_hinge(x, y, w, h):
    # The centre of the upper hinge of a hatch drawn in this box: where the oil goes.
    m = max(6, min(w, h) * 0.1)
    return x + m, y + m + (h - 2 * m) * HATCH_HINGES[0]


def hatch_look(x, y, w, h, opened=False, big=False):
    # A rusted iron hatch in the wall: a studded frame, a door with a heavy hinge on the left
    # (rust streaks at the hinge) and a wheel handle; open, the door stands aside and the recess shows.
    rust, rust_d = "#8a4a26", "#4a2412"
    s = [shadowed(rrect(x, y, w, h, 8, fill=lin(x, y, x + w * 0.5, y + h, "#7e8a6c", "#55624a", "#2c3522"), stroke="#1f2619", lw=2.5),
                  dx=5, dy=7, blur=9, color="#00000066")]
    m = max(6, min(w, h) * 0.1)
    px, py, pw, ph = x + m, y + m, w - 2 * m, h - 2 * m
    s += _rivets([x + m * 0.5, x + w / 2, x + w - m * 0.5], y + m * 0.5, max(1.5, m * 0.18))
    s += _rivets([x + m * 0.5, x + w / 2, x + w - m * 0.5], y + h - m * 0.5, max(1.5, m * 0.18))
    if opened:
        s += hole(px, py, pw, ph)
        s.append(poly([(px, py), (px - m * 0.6, py - m * 0.3), (px - m * 0.6, py + ph + m * 0.3), (px, py + ph)],
                      fill=lin(px - m, 0, px, 0, "#6e7a5e", "#3a4630"), stroke="#1f2619", lw=1.5))
        return s
    s.append(shadowed(rrect(px, py, pw, ph, 5, fill=lin(px, py, px + pw * 0.5, py + ph, "#8d9a78", "#5b6f4a", "#33402a"),
                            stroke="#1f2619", lw=2), dx=2, dy=3, blur=4, color="#00000070"))
    # rust blooms around the hinge and streaks running down from it
    for yy in HATCH_HINGES:
        s.append(ell(px + pw * 0.1, py + ph * yy, pw * 0.16, ph * 0.14,
                     fill=rad(px + pw * 0.1, py + ph * yy, pw * 0.18, rust + "cc", rust + "00")))
    for yy in HATCH_HINGES:
        s.append(line([(px + pw * 0.12, py + ph * yy), (px + pw * 0.14, py + ph * (yy + 0.2))], rust + "99", max(1.5, pw * 0.025)))
    # Two hinges on the left: a leaf strapped onto the door with rivets, and the barrel on
    # the door's edge, its knuckles crusted with rust (the upper one has an oil hole).
    bw, bh = max(4, pw * 0.09), ph * 0.2
    for k, yy in enumerate(HATCH_HINGES):
        hy = py + ph * yy - bh / 2
        s.append(shadowed(rrect(px, hy + bh * 0.22, pw * 0.3, bh * 0.56, 2,
                                fill=lin(0, hy, 0, hy + bh, "#a0603a", rust, rust_d), stroke=rust_d, lw=1),
                          dx=1, dy=2, blur=2, color="#00000066"))
        s += _rivets([px + pw * 0.13, px + pw * 0.24], hy + bh * 0.5, max(1.2, bh * 0.07))
        s.append(shadowed(rrect(px - bw / 2, hy, bw, bh, bw * 0.4,
                                fill=lin(px - bw / 2, 0, px + bw / 2, 0, "#c8885a", "#a0603a", rust_d), stroke=rust_d, lw=1),
                          dx=2, dy=2, blur=3, color="#00000077"))
        for f in (1 / 3, 2 / 3):
            s.append(line([(px - bw / 2, hy + bh * f), (px + bw / 2, hy + bh * f)], rust_d, max(1, bh * 0.04)))
        if k == 0:
            s.append(ell(px, hy + bh * 0.16, max(1.2, bw * 0.16), fill="#1a0d06"))
    cx, cy, r = px + pw * 0.58, py + ph * 0.5, min(pw, ph) * 0.26
    s.append(ell(cx + 2, cy + 3, r, fill="#00000055"))
    s.append(ell(cx, cy, r, stroke=IRON_D, lw=max(2, r * 0.3)))
    s.append(ell(cx, cy, r, stroke=IRON_L, lw=max(1, r * 0.1)))
    for a in (0, 60, 120):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        s.append(line([(cx - r * ca, cy - r * sa), (cx + r * ca, cy + r * sa)], IRON_D, max(1.5, r * 0.16)))
    s.append(ell(cx, cy, r * 0.22, fill=rad(cx - r * 0.05, cy - r * 0.05, r * 0.3, IRON_L, IRON_D)))
    if big:
        s.append(ell(cx + r * 0.7, cy + r * 0.75, r * 0.25, fill=rad(cx + r * 0.7, cy + r * 0.75, r * 0.3, rust + "aa", rust + "00")))
    return s


def glass_cabinet_look(x, y, w, h, opened=False, crack=True):
    # A glass-fronted wall cabinet: a teal-painted frame, two panes with a sheen from the top left
    # and a shelf behind them, a small knob; a crack runs along the frame. Open, the glass door
    # stands aside and the shelf shows in shade.
    s = [shadowed(rrect(x, y, w, h, 5, fill=lin(x, y, x + w * 0.5, y + h, SEA_L, SEA, SEA_D), stroke="#0b222c", lw=2.5),
                  dx=5, dy=7, blur=9, color="#00000066")]
    s.append(rect(x + 3, y + 3, w - 6, max(3, h * 0.06), fill=lin(x, 0, x + w, 0, mix(SEA_L, WHITE, 0.3), SEA_L)))
    m = max(6, w * 0.09)
    gx, gy, gw, gh = x + m, y + m, w - 2 * m, h - 2 * m
    s.append(rect(gx, gy, gw, gh, fill=lin(gx, gy, gx, gy + gh, "#24404c", "#142830")))
    s.append(rect(gx, gy + gh * 0.55, gw, max(2, gh * 0.05), fill="#6b5139"))
    if opened:
        s += hole(gx, gy, gw, gh)
        s.append(rect(gx, gy + gh * 0.55, gw, max(2, gh * 0.05), fill="#6b5139"))
        s.append(poly([(x + w, y + 4), (x + w + m * 0.9, y - 2), (x + w + m * 0.9, y + h + 2), (x + w, y + h - 4)],
                      fill=lin(0, y, 0, y + h, "#a9d3df", SEA_L), stroke="#0b222c", lw=1.5))
        return s
    s.append(rect(gx, gy, gw, gh, fill=lin(gx, gy, gx + gw, gy + gh, "#cfeaf288", "#7fb3c433", "#3c7f9522")))
    s.append(poly([(gx + gw * 0.08, gy + gh * 0.9), (gx + gw * 0.28, gy + gh * 0.9), (gx + gw * 0.7, gy + gh * 0.06), (gx + gw * 0.5, gy + gh * 0.06)],
                  fill="#ffffff30"))
    s.append(poly([(gx + gw * 0.36, gy + gh * 0.9), (gx + gw * 0.42, gy + gh * 0.9), (gx + gw * 0.84, gy + gh * 0.06), (gx + gw * 0.78, gy + gh * 0.06)],
                  fill="#ffffff22"))
    s.append(line([(gx + gw / 2, gy), (gx + gw / 2, gy + gh)], SEA_D, max(2, m * 0.5)))
    s.append(rect(gx, gy, gw, gh, stroke="#0b222c", lw=1.5))
    s.append(ell(gx + gw * 0.5 + m * 0.6, gy + gh * 0.55, max(2, m * 0.3), fill=rad(gx + gw * 0.5 + m * 0.5, gy + gh * 0.53, m * 0.4, BRASS_L, BRASS_D)))
    if crack:
        s.append(line([(x + m * 0.3, y + h * 0.55), (x + m * 0.7, y + h * 0.47), (x + m * 0.35, y + h * 0.38), (x + m * 0.8, y + h * 0.3)],
                      "#050505", max(1.2, m * 0.18)))
    return s


def mosaic_panel_look(x, y, w, h, label=None):
    # A sliding panel over a niche: a brass-edged frame with rails top and bottom, a teal panel
    # with a finger grip at its side and little tile edges peeping out along the rail.
    s = [shadowed(rrect(x, y, w, h, 6, fill=lin(x, y, x, y + h, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D, lw=2),
                  dx=5, dy=7, blur=9, color="#00000066")]
    m = max(6, h * 0.1)
    s.append(rect(x + 3, y + m * 0.35, w - 6, m * 0.35, fill="#3a2a10"))
    s.append(rect(x + 3, y + h - m * 0.7, w - 6, m * 0.35, fill="#3a2a10"))
    px, py, pw, ph = x + m * 0.6, y + m * 0.8, w * 0.78, h - m * 1.6
    s.append(shadowed(rect(px, py, pw, ph, fill=lin(px, py, px + pw * 0.4, py + ph, SEA_L, SEA, SEA_D), stroke="#0b222c", lw=1.5),
                      dx=3, dy=2, blur=4, color="#00000080"))
    for k in range(1, 4):
        s.append(line([(px + 4, py + ph * k / 4), (px + pw - 4, py + ph * k / 4)], "#0b222c66", 1))
    gx = px + pw - max(6, pw * 0.06)
    s.append(rrect(gx, py + ph * 0.3, max(4, pw * 0.035), ph * 0.4, 2, fill="#0b222c"))
    tx = px + pw + 3
    tw = (x + w - 4 - tx)
    for k in range(2):
        ty = py + ph * (0.15 + 0.42 * k)
        s.append(rect(tx, ty, tw, ph * 0.34, fill=lin(tx, ty, tx + tw, ty + ph * 0.34, "#fbf3e0", "#d8ccb0"), stroke="#8a7a5a", lw=1))
    if label:
        s.append(text(px, py + ph * 0.1, pw, ph * 0.3, label, size=26, fill=BRASS_L, bold=True))
    return s


def wired_crate_look(x, y, w, h, opened=False):
    # A plank crate lit from the top left; closed, twisted wire runs round it and is knotted on
    # the front.
    plank, dark = "#b0824a", "#5a3a17"
    s = soft_shadow(x + w / 2, y + h - 2, w * 0.52, max(4, h * 0.08))
    s.append(shadowed(rect(x, y, w, h, fill=lin(x, y, x + w * 0.5, y + h, "#d2a46c", plank, "#7a5428"), stroke=dark, lw=2),
                      dx=4, dy=5, blur=7, color="#00000060"))
    for k in range(1, 4):
        s.append(line([(x + 2, y + h * k / 4), (x + w - 2, y + h * k / 4)], dark, 1.5))
    s.append(line([(x + 3, y + 3), (x + w - 3, y + 3)], "#f0cf9a", 1.5))
    if opened:
        s += hole(x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.6)
        return s
    s.append(line([(x + w * 0.08, y + h * 0.88), (x + w * 0.92, y + h * 0.12)], dark, max(2, w * 0.03)))
    for cx in (x + w * 0.06, x + w * 0.94):
        for cy in (y + h * 0.08, y + h * 0.92):
            s.append(ell(cx, cy, max(1.5, w * 0.012), fill="#2b2b2b"))
    wy = y + h * 0.5
    s.append(line([(x + 1, wy), (x + w - 1, wy)], "#5d676e", max(2, h * 0.035)))
    s.append(line([(x + 1, wy - 1), (x + w - 1, wy - 1)], "#c9d3d8", max(1, h * 0.012)))
    s.append(line([(x + w / 2, y + 1), (x + w / 2, y + h - 1)], "#5d676e", max(2, h * 0.035)))
    s.append(line([(x + w / 2 - 1, y + 1), (x + w / 2 - 1, y + h - 1)], "#c9d3d8", max(1, h * 0.012)))
    r = max(3, min(w, h) * 0.07)
    cx, cy = x + w / 2, wy
    for k in range(5):
        a = math.radians(k * 72)
        s.append(ell(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a), r * 0.45, stroke="#8a949a", lw=max(1, r * 0.2)))
    s.append(line([(cx, cy), (cx + r * 1.4, cy + r * 1.8)], "#8a949a", max(1, r * 0.25)))
    s.append(line([(cx, cy), (cx - r * 1.2, cy + r * 1.9)], "#8a949a", max(1, r * 0.25)))
    return s


def fuse_box_look(x, y, w, h, opened=False):
    # A grey fuse box: a row of three glass fuses with brass caps behind a window, the middle one
    # missing (an empty pair of clips) until the fuse goes in; below, a flap with a small lock.
    s = [shadowed(rrect(x, y, w, h, 6, fill=lin(x, y, x + w * 0.5, y + h, "#b4c0c7", IRON_L, IRON), stroke=IRON_D, lw=2.5),
                  dx=5, dy=7, blur=9, color="#00000066")]
    s.append(rect(x + 4, y + 4, w - 8, max(3, h * 0.05), fill=lin(x, 0, x + w, 0, "#e3e9ec", "#a9b5bc")))
    rx, ry, rw, rh = x + w * 0.167, y + h * 0.154, w * 0.667, h * 0.154
    s.append(rrect(rx, ry, rw, rh, 3, fill=lin(rx, ry, rx, ry + rh, "#0b0f12", "#2c343a"), stroke=IRON_D, lw=1.5))
    for k in range(3):
        cx = rx + rw * (k + 0.5) / 3
        fw, fh = rw * 0.22, rh * 0.5
        if k == 1 and not opened:
            for dx in (-fw * 0.55, fw * 0.55):
                s.append(rect(cx + dx - fw * 0.1, ry + rh * 0.25, fw * 0.2, fh, fill=lin(0, ry, 0, ry + rh, BRASS_L, BRASS_D)))
            continue
        glow = "#fff3a0" if opened else "#cfe7ef"
        s.append(rrect(cx - fw / 2, ry + rh * 0.25, fw, fh, fh * 0.4, fill=lin(0, ry + rh * 0.25, 0, ry + rh * 0.75, WHITE, glow, "#7fa7b5")))
        for ex in (cx - fw / 2, cx + fw / 2 - fw * 0.18):
            s.append(rect(ex, ry + rh * 0.22, fw * 0.18, fh * 1.1, fill=lin(0, ry, 0, ry + rh, BRASS_L, BRASS_D)))
        if opened:
            s.append(ell(cx, ry + rh / 2, fw * 0.7, rh * 0.45, fill=rad(cx, ry + rh / 2, fw * 0.8, "#fff6c088", "#fff6c000")))
    fx, fy, fw2, fh2 = x + w * 0.125, y + h * 0.48, w * 0.75, h * 0.38
    if opened:
        s += hole(fx, fy, fw2, fh2)
        s.append(poly([(fx, fy + fh2), (fx + fw2, fy + fh2), (fx + fw2 + 4, fy + fh2 + h * 0.1), (fx - 4, fy + fh2 + h * 0.1)],
                      fill=lin(0, fy + fh2, 0, fy + fh2 + h * 0.1, IRON, IRON_D), stroke=IRON_D, lw=1.5))
        return s
    s.append(shadowed(rrect(fx, fy, fw2, fh2, 4, fill=lin(fx, fy, fx + fw2 * 0.4, fy + fh2, "#c5cfd4", "#8c9aa3", "#5b6770"),
                            stroke=IRON_D, lw=1.5), dx=2, dy=3, blur=4, color="#00000070"))
    s.append(line([(fx + 4, fy + fh2 - 3), (fx + fw2 - 4, fy + fh2 - 3)], IRON_D, max(1.5, h * 0.012)))
    for k in range(3):
        yy = fy + fh2 * (0.2 + 0.14 * k)
        s.append(line([(fx + fw2 * 0.12, yy), (fx + fw2 * 0.6, yy)], "#5b677088", max(1, h * 0.008)))
    lx, ly, lr = fx + fw2 * 0.8, fy + fh2 * 0.4, max(2.5, min(w, h) * 0.035)
    s.append(ell(lx, ly + lr * 0.4, lr * 1.6, lr * 2, fill=lin(lx - lr, ly - lr, lx + lr, ly + lr, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D, lw=1))
    s += furn.keyhole(lx, ly, lr * 0.55)
    return s


def vice_jaw(x, y, w, h):
    # One iron jaw of the bench vice: lit from the top left, a ribbed grip along its top.
    s = [shadowed(rrect(x, y, w, h, 3, fill=lin(x, y, x + w, y + h, "#a9b5bc", IRON, IRON_D), stroke=IRON_D, lw=2),
                  dx=4, dy=5, blur=6, color="#00000066")]
    s.append(rect(x + 2, y + 2, w - 4, max(2, h * 0.05), fill="#d5dde1"))
    for k in range(1, 4):
        s.append(line([(x + 3, y + h * 0.08 * k + 2), (x + w - 3, y + h * 0.08 * k + 2)], IRON_D, 1))
    return s


def vice_look(x, y, w, h, page=True):
    # A bench vice seen from the front: two jaws clamping a page between them, a screw bar
    # through both with its handle, and above, the hex nut that holds the screw.
    jw = w * 0.42
    s = [rect(x - w * 0.12, y + h * 0.45, w * 1.24, max(3, h * 0.1), fill=lin(0, y + h * 0.45, 0, y + h * 0.55, IRON_L, IRON_D))]
    s += [rect(x + jw * 0.5, y + h * 0.72, w - jw, h * 0.28, fill=lin(0, y + h * 0.72, 0, y + h, IRON, IRON_D), stroke=IRON_D, lw=1.5)]
    s += vice_jaw(x, y + h * 0.15, jw, h * 0.85) + vice_jaw(x + w - jw, y + h * 0.15, jw, h * 0.85)
    if page:
        s.append(rect(x + jw - 1, y, w - 2 * jw + 2, h * 0.6, fill=lin(0, y - h * 0.15, 0, y + h * 0.6, PAPER, PAPER_D),
                      stroke=PAPER_D, lw=1))
        for k in range(3):
            yy = y + h * 0.08 + k * h * 0.08
            s.append(line([(x + jw + 1, yy), (x + w - jw - 1, yy)], "#8a7a5a", 1))
    s.append(ell(x + w + w * 0.12, y + h * 0.5, max(3, h * 0.08), fill=rad(x + w * 1.1, y + h * 0.47, h * 0.1, "#e2e8ec", IRON_D)))
    return s


def _screw(cx, cy, r, frames=None):
    # A cross-head screw: a domed head lit from the top left, its cross cut dark.
    return [ell(cx, cy, r, fill=rad(cx - r * 0.35, cy - r * 0.35, r * 1.3, "#eef2f4", IRON_L, IRON_D), stroke=IRON_D,
                lw=max(0.8, r * 0.15), frames=frames),
            line([(cx - r * 0.6, cy), (cx + r * 0.6, cy)], IRON_D, max(1, r * 0.28), frames=frames),
            line([(cx, cy - r * 0.6), (cx, cy + r * 0.6)], IRON_D, max(1, r * 0.28), frames=frames)]


def _barrel(x, y, w, h, frames=None):
    # A hinge barrel standing upright: lit on its left, its knuckles marked.
    return [shadowed(rrect(x, y, w, h, w * 0.4, fill=lin(x, 0, x + w, 0, IRON_L, IRON, IRON_D), stroke=IRON_D, lw=1, frames=frames),
                     dx=1.5, dy=2, blur=2, color="#00000066"),
            line([(x, y + h / 2), (x + w, y + h / 2)], IRON_D, max(1, h * 0.05), frames=frames)]


def strongbox_look(x, y, w, h, opened=False, label=None):
    # The keeper's iron strongbox standing on two feet: a riveted body, a thick door with two
    # hinges on its left, four number wheels behind a brass plate, and a lever handle on the
    # right; open, the door swings out towards the viewer on its hinges and the shelf inside shows.
    fh = max(3, h * 0.07)
    bh = h - fh
    s = soft_shadow(x + w / 2, y + h - fh * 0.4, w * 0.5, max(4, h * 0.07))
    for fx in (x + w * 0.1, x + w * 0.78):
        s.append(rect(fx, y + bh - 1, w * 0.12, fh + 1, fill=lin(fx, 0, fx + w * 0.12, 0, IRON, IRON_D)))
    s.append(shadowed(rrect(x, y, w, bh, max(3, w * 0.04), fill=lin(x, y, x + w * 0.5, y + bh, "#7d8b94", IRON, "#2a3238"),
                            stroke="#1d2428", lw=2.5), dx=5, dy=7, blur=9, color="#00000070"))
    s.append(line([(x + 4, y + 2.5), (x + w - 6, y + 2.5)], "#c3ccd1", max(1.5, h * 0.015)))
    m = max(5, w * 0.09)
    rv = max(1.2, w * 0.012)
    n = 7 if w > 150 else 4
    s += _rivets([x + m * 0.5 + (w - m) * i / (n - 1) for i in range(n)], y + m * 0.5, rv)
    s += _rivets([x + m * 0.5 + (w - m) * i / (n - 1) for i in range(n)], y + bh - m * 0.5, rv)
    dx0, dy0, dw, dh = x + m, y + m, w - 2 * m, bh - 2 * m
    if opened:
        s += hole(dx0, dy0, dw, dh)
        s.append(rect(dx0 + dw * 0.12, dy0 + dh * 0.6, dw * 0.8, max(2, dh * 0.05), fill=lin(0, dy0 + dh * 0.6, 0, dy0 + dh * 0.65,
                                                                                           "#8a6a48", "#4a3526")))
        # The door, swung open towards the viewer: its edge on, narrow, a little taller at the front.
        ow = max(6, dw * 0.2)
        door = [(dx0, dy0), (dx0 + ow, dy0 - dh * 0.04), (dx0 + ow, dy0 + dh * 1.04), (dx0, dy0 + dh)]
        s.append(shadowed(poly(door, fill=lin(dx0, 0, dx0 + ow, 0, IRON_L, IRON, IRON_D), stroke="#1d2428", lw=1.5),
                          dx=3, dy=4, blur=5, color="#00000070"))
        s.append(poly([(dx0 + ow * 0.3, dy0 + dh * 0.1), (dx0 + ow * 0.75, dy0 + dh * 0.08), (dx0 + ow * 0.75, dy0 + dh * 0.92),
                       (dx0 + ow * 0.3, dy0 + dh * 0.9)], fill="#00000033"))
        for hy in (0.18, 0.7):
            s += _barrel(dx0 - m * 0.35, dy0 + dh * hy, m * 0.6, dh * 0.14)
        return s
    s.append(shadowed(rrect(dx0, dy0, dw, dh, 3, fill=lin(dx0, dy0, dx0 + dw * 0.6, dy0 + dh, "#93a0a8", "#67757e", "#3a444b"),
                            stroke="#1d2428", lw=2), dx=2, dy=3, blur=4, color="#00000080"))
    s.append(line([(dx0 + 2, dy0 + 2), (dx0 + dw - 2, dy0 + 2)], "#c9d2d7", max(1, h * 0.01)))
    s.append(line([(dx0 + 2, dy0 + 2), (dx0 + 2, dy0 + dh - 2)], "#b3bec4", max(1, h * 0.01)))
    for hy in (0.18, 0.7):
        s += _barrel(dx0 - m * 0.35, dy0 + dh * hy, m * 0.6, dh * 0.14)
    # The brass plate with its four number wheels: ribbed drums seen through their windows.
    top = dy0 + dh * (0.22 if label else 0.14)
    pw, ph = dw * 0.62, dh * 0.3
    px, py = dx0 + dw * 0.08, top
    s.append(shadowed(rrect(px, py, pw, ph, 3, fill=lin(px, py, px + pw * 0.5, py + ph, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D,
                            lw=1.2), dx=1.5, dy=2, blur=3, color="#00000070"))
    ww, wh = pw * 0.17, ph * 0.62
    for k in range(4):
        wx = px + pw * (0.06 + 0.235 * k)
        wy = py + (ph - wh) / 2
        s.append(rrect(wx, wy, ww, wh, 2, fill=lin(0, wy, 0, wy + wh, "#3a3020", "#e9e0c4", "#3a3020"), stroke="#3a2a10", lw=1))
        for r in (0.25, 0.5, 0.75):
            s.append(line([(wx + 1, wy + wh * r), (wx + ww - 1, wy + wh * r)], "#6b5a3a", max(0.8, wh * 0.05)))
    s.append(poly([(px + pw * 0.02, py + ph / 2 - ph * 0.1), (px + pw * 0.045, py + ph / 2), (px + pw * 0.02, py + ph / 2 + ph * 0.1)],
                  fill=RED))
    if label:
        s.append(text(dx0, dy0 + dh * 0.02, dw, dh * 0.18, label, size=15, fill="#e6ecef", bold=True))
    # The lever handle on the right: a boss and a bar turned down.
    hx, hy, hr = dx0 + dw * 0.84, dy0 + dh * 0.38, max(3, min(dw, dh) * 0.08)
    s.append(ell(hx, hy, hr, fill=rad(hx - hr * 0.3, hy - hr * 0.3, hr * 1.3, "#e2e8ec", IRON_L, IRON_D), stroke="#1d2428", lw=1,
                 shadow=kit_shadow(1.5, 2, 2, "#00000080")))
    s.append(shadowed(rrect(hx - hr * 0.35, hy, hr * 0.7, dh * 0.34, hr * 0.3, fill=lin(hx - hr, 0, hx + hr, 0, IRON_L, IRON_D),
                            stroke="#1d2428", lw=1), dx=2, dy=3, blur=3, color="#00000080"))
    s.append(ell(hx, hy + dh * 0.34, hr * 0.55, fill=rad(hx - hr * 0.2, hy + dh * 0.32, hr * 0.7, IRON_L, IRON_D)))
    # A maker's plate low on the door.
    s.append(rrect(dx0 + dw * 0.22, dy0 + dh * 0.72, dw * 0.4, dh * 0.1, 2, fill=lin(0, dy0 + dh * 0.72, 0, dy0 + dh * 0.82,
                                                                                     "#c3ccd1", "#7d8990"), stroke=IRON_D, lw=0.8))
    return s


def grille_look(x, y, w, h, opened=False, slope=0.0):
    # A vent grille held by four cross-head screws: a cast frame, slanted louvres that catch
    # the light on their top edges and the dark duct between them. `slope` narrows the far
    # (top) edge, for a grille set into the floor seen in perspective. Open, the duct shows.
    def at(u, v):
        inset = w * slope * (1 - v)
        return x + inset + u * (w - 2 * inset), y + v * h

    def quad(u0, v0, u1, v1):
        return [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]

    s = [shadowed(poly(quad(0, 0, 1, 1), fill=lin(x, y, x + w * 0.5, y + h, "#8d9aa2", IRON, "#2a3238"), stroke="#1d2428", lw=2),
                  dx=3, dy=5, blur=7, color="#00000070")]
    s.append(line([at(0.02, 0.03), at(0.98, 0.03)], "#c3ccd1", max(1, h * 0.015)))
    if opened:
        for i, c in enumerate(("#3d454b", "#30363b", "#24292d", "#181c1f")):
            k = 0.08 + i * 0.07
            s.append(poly(quad(k, k, 1 - k, 1 - k), fill=c))
        s.append(poly(quad(0.08, 0.08, 0.92, 0.2), fill=lin(0, y, 0, y + h * 0.2, "#00000088", "#00000000")))
        for u, v in ((0.06, 0.1), (0.94, 0.1), (0.06, 0.9), (0.94, 0.9)):
            cx, cy = at(u, v)
            s.append(ell(cx, cy, max(1.2, h * 0.02), fill="#111417"))
        return s
    s.append(poly(quad(0.1, 0.12, 0.9, 0.88), fill=lin(0, y, 0, y + h, "#101416", "#1e2428")))
    n = 7
    for i in range(n):
        v0 = 0.14 + 0.72 * i / n
        v1 = v0 + 0.72 / n * 0.62
        s.append(poly(quad(0.1, v0, 0.9, v1), fill=lin(0, at(0, v0)[1], 0, at(0, v1)[1], "#c3ccd1", "#8c9aa3", "#56626b")))
        s.append(line([at(0.1, v0), at(0.9, v0)], "#e6ecef", max(0.8, h * 0.008)))
    s.append(line([at(0.5, 0.12), at(0.5, 0.88)], "#3a444b", max(1.5, w * 0.02)))
    # Salt crusted along the bottom, where the sea air settles.
    cx, cy = at(0.3, 0.86)
    s.append(ell(cx, cy, w * 0.18, h * 0.05, fill=rad(cx, cy, w * 0.18, "#e8f0ee66", "#e8f0ee00")))
    r = max(2, min(w, h) * 0.04)
    for u, v in ((0.05, 0.07), (0.95, 0.07), (0.05, 0.93), (0.95, 0.93)):
        cx, cy = at(u, v)
        s += _screw(cx, cy, r * (0.8 + 0.2 * v))
    return s


def switch_box_look(x, y, w, h, opened=False, label=None, switches=10):
    # The tide switch box on the wall: a painted steel box with two hinges on top, its lid
    # shut by a lever latch, a brass name plate with a wave on it, and a cable in a conduit
    # leaving its foot. Open, the lid stands up and the row of switches shows inside.
    ch = max(4, h * 0.1)
    bh = h - ch
    body = lin(x, y, x + w * 0.5, y + bh, mix(SEA_L, WHITE, 0.12), SEA, SEA_D)
    # the conduit: a pipe running down from a gland nut at the box's foot, held by a saddle
    gx, gw = x + w * 0.72, max(4, w * 0.07)
    s = [shadowed(rect(gx, y + bh - 2, gw, ch + 2, fill=lin(gx, 0, gx + gw, 0, "#c3ccd1", IRON, IRON_D)),
                  dx=2, dy=0, blur=3, color="#00000066"),
         rect(gx - gw * 0.25, y + bh + ch * 0.55, gw * 1.5, max(1.5, ch * 0.22), fill=lin(0, y + bh + ch * 0.5, 0, y + h, IRON_L, IRON_D))]
    s.append(shadowed(rrect(x, y, w, bh, max(3, w * 0.03), fill=body, stroke="#0b222c", lw=2.5), dx=5, dy=7, blur=9,
                      color="#00000070"))
    s.append(rrect(gx - gw * 0.2, y + bh - 1, gw * 1.4, max(2, ch * 0.35), 1.5, fill=lin(gx, 0, gx + gw, 0, "#d5dde1", IRON, IRON_D),
                   stroke=IRON_D, lw=0.8))
    m = max(4, w * 0.05)
    lx, ly, lw_, lh = x + m, y + m * 1.3, w - 2 * m, bh - m * 2.3
    for hx in (lx + lw_ * 0.12, lx + lw_ * 0.78):
        s.append(shadowed(rrect(hx, y + m * 0.45, lw_ * 0.1, m * 1.2, m * 0.4, fill=lin(hx, 0, hx + lw_ * 0.1, 0, IRON_L, IRON, IRON_D),
                                stroke=IRON_D, lw=1), dx=1, dy=2, blur=2, color="#00000066"))
    if opened:
        s += hole(lx, ly, lw_, lh)
        # the switches in their row, each a small toggle set one way or the other
        for k in range(switches):
            sx = lx + lw_ * (k + 0.5) / switches
            sw = lw_ / switches * 0.5
            sy = ly + lh * 0.62
            s.append(rrect(sx - sw / 2, sy, sw, lh * 0.24, 2, fill=lin(0, sy, 0, sy + lh * 0.24, "#4a5258", "#1d2428"), stroke="#0b0f12", lw=0.8))
            up = k % 3 != 1
            s.append(line([(sx, sy + lh * 0.12), (sx + sw * (0.25 if up else -0.25), sy + (-lh * 0.02 if up else lh * 0.26))],
                          "#e6ecef", max(1, sw * 0.35)))
        # the lid, tipped up on its hinges: its inside seen edge on above the box
        s.append(shadowed(poly([(x + 2, y + m * 0.6), (x + w - 2, y + m * 0.6), (x + w - m, y - m * 0.9), (x + m, y - m * 0.9)],
                               fill=lin(0, y - m, 0, y + m, mix(SEA_L, WHITE, 0.25), SEA_D), stroke="#0b222c", lw=1.5),
                          dx=2, dy=3, blur=3, color="#00000066"))
        return s
    s.append(shadowed(rrect(lx, ly, lw_, lh, 3, fill=lin(lx, ly, lx + lw_ * 0.5, ly + lh, mix(SEA_L, WHITE, 0.2), SEA_L, SEA),
                            stroke="#0b222c", lw=1.5), dx=1.5, dy=2, blur=3, color="#00000066"))
    s.append(line([(lx + 3, ly + 2), (lx + lw_ - 3, ly + 2)], "#ffffff55", max(1, h * 0.015)))
    # the brass name plate: a wave on the left, the name (close up only)
    px, py, pw, ph = lx + lw_ * 0.14, ly + lh * 0.16, lw_ * 0.72, lh * 0.34
    s.append(shadowed(rrect(px, py, pw, ph, 2, fill=lin(px, py, px + pw * 0.4, py + ph, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D, lw=1),
                      dx=1, dy=2, blur=2, color="#00000066"))
    wx, wy, wr = px + ph * 0.55, py + ph / 2, ph * 0.3
    s.append(path("M %g %g q %g %g %g 0 t %g 0 t %g 0" % (wx - wr * 1.2, wy, wr * 0.4, -wr, wr * 0.8, wr * 0.8, wr * 0.8),
                  stroke="#1e3a48", lw=max(1, ph * 0.1)))
    if label:
        s.append(text(px + ph * 0.9, py, pw - ph * 1.0, ph, label, size=20, fill="#2a1e10", bold=True))
    else:
        for r in (0.4, 0.62):
            s.append(line([(px + ph * 1.1, py + ph * r), (px + pw - ph * 0.4, py + ph * r)], "#6b5120", max(0.8, ph * 0.08)))
    # the lever latch at the foot of the lid
    tx, ty = lx + lw_ / 2, ly + lh * 0.78
    tr = max(2.5, min(lw_, lh) * 0.07)
    s.append(ell(tx, ty, tr, fill=rad(tx - tr * 0.3, ty - tr * 0.3, tr * 1.3, "#e2e8ec", IRON_L, IRON_D), stroke=IRON_D, lw=1))
    s.append(shadowed(rrect(tx, ty - tr * 0.35, lw_ * 0.16, tr * 0.7, tr * 0.3, fill=lin(0, ty - tr, 0, ty + tr, IRON_L, IRON_D),
                            stroke=IRON_D, lw=0.8), dx=1, dy=2, blur=2, color="#00000077"))
    # the little warning triangle: high water
    vx, vy, vr = lx + lw_ * 0.1, ly + lh * 0.72, max(3, lh * 0.12)
    s.append(poly([(vx, vy - vr), (vx + vr, vy + vr * 0.75), (vx - vr, vy + vr * 0.75)], fill=YELLOW, stroke="#3a2a10", lw=1))
    s.append(line([(vx - vr * 0.5, vy + vr * 0.3), (vx - vr * 0.15, vy), (vx + vr * 0.15, vy + vr * 0.3), (vx + vr * 0.5, vy)],
                  "#3a2a10", max(0.8, vr * 0.18)))
    return s


def _wheels(x, y, w, h, n=3):
    # A brass plate with n number wheels seen through their windows: ribbed drums, no figures
    # (the lock's figures belong to its close-up dials).
    s = [shadowed(rrect(x, y, w, h, min(w, h) * 0.25, fill=lin(x, y, x + w * 0.4, y + h, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D,
                        lw=max(0.8, h * 0.06)), dx=1.5, dy=2, blur=3, color="#00000070")]
    ww, wh = w / (n + 1) * 0.8, h * 0.62
    for k in range(n):
        wx = x + w * (k + 1) / (n + 1) - ww / 2
        wy = y + (h - wh) / 2
        s.append(rrect(wx, wy, ww, wh, 1.5, fill=lin(0, wy, 0, wy + wh, "#3a3020", "#ece4c8", "#3a3020"), stroke="#3a2a10",
                       lw=max(0.6, h * 0.04)))
        for r in (0.3, 0.7):
            s.append(line([(wx + 1, wy + wh * r), (wx + ww - 1, wy + wh * r)], "#6b5a3a", max(0.6, wh * 0.06)))
    return s


def compass_look(cx, cy, r, opened=False):
    # A brass compass with a number lock: a knurled case with a bail on top, a cream card
    # with a compass rose, N E S W and degree marks, a needle red to the north, a glass that
    # catches the light at its top left, and three number wheels on a plate below. Open,
    # its face stands up on its hinge and the hollow behind it shows.
    s = [ell(cx + r * 0.08, cy + r * 0.12, r * 1.02, fill="#00000000", shadow=kit_shadow(r * 0.06, r * 0.1, max(4, r * 0.12), "#00000080"))]
    br = r * 0.13
    s.append(ell(cx, cy - r - br * 0.7, br, br * 0.9, stroke=lin(cx - br, 0, cx + br, 0, BRASS_L, BRASS_D), lw=max(1.5, r * 0.05)))
    s.append(rrect(cx - br * 0.6, cy - r - br * 0.2, br * 1.2, br * 1.1, 2, fill=lin(cx - br, 0, cx + br, 0, BRASS_L, BRASS, BRASS_D)))
    s.append(ell(cx, cy, r, fill=rad(cx, cy, r, BRASS_L, BRASS, BRASS_D, focus=(cx - r * 0.45, cy - r * 0.5)), stroke=BRASS_D,
                 lw=max(1.5, r * 0.03)))
    n = 36 if r > 60 else 20
    for i in range(n):
        a = math.radians(i * 360 / n)
        s.append(line([(cx + r * 0.9 * math.sin(a), cy - r * 0.9 * math.cos(a)), (cx + r * 0.99 * math.sin(a), cy - r * 0.99 * math.cos(a))],
                      "#7c5a1788", max(0.8, r * 0.018)))
    s.append(ell(cx, cy, r * 0.86, fill=lin(cx - r, cy - r, cx + r, cy + r, BRASS_D, BRASS, BRASS_L), stroke="#5a3f0c", lw=max(1, r * 0.02)))
    if opened:
        s.append(ell(cx, cy, r * 0.8, fill=rad(cx, cy, r * 0.8, "#3a2a1c", "#1a120b", "#0b0704", focus=(cx - r * 0.2, cy - r * 0.1))))
        s.append(ell(cx, cy - r * 0.05, r * 0.8, r * 0.72, stroke="#00000066", lw=max(2, r * 0.08)))
        # the face, swung up on its hinge: its brass back seen edge on above the case
        fy = cy - r * 0.92
        s.append(ell(cx, fy, r * 0.8, r * 0.2, fill=lin(cx - r, fy - r * 0.2, cx + r, fy + r * 0.2, BRASS_L, BRASS, BRASS_D), stroke=BRASS_D,
                     lw=max(1, r * 0.02), shadow=kit_shadow(r * 0.03, r * 0.06, max(2, r * 0.06), "#00000080")))
        s.append(ell(cx, fy, r * 0.55, r * 0.12, stroke="#7c5a17aa", lw=max(0.8, r * 0.015)))
    else:
        fr = r * 0.8
        s.append(ell(cx, cy, fr, fill=rad(cx, cy, fr, "#fffaf0", "#f1e6cc", "#cdbb92", focus=(cx - fr * 0.3, cy - fr * 0.35))))
        for i in range(32):
            a = math.radians(i * 11.25)
            r0 = fr * (0.86 if i % 4 == 0 else 0.91)
            s.append(line([(cx + r0 * math.sin(a), cy - r0 * math.cos(a)), (cx + fr * 0.97 * math.sin(a), cy - fr * 0.97 * math.cos(a))],
                          "#3a2a10", max(0.7, fr * (0.02 if i % 4 == 0 else 0.01))))
        # the rose: four long points and four short ones, each half light and half dark
        for i in range(8):
            a = math.radians(i * 45)
            ln = fr * (0.62 if i % 2 == 0 else 0.4)
            wd = fr * (0.11 if i % 2 == 0 else 0.08)
            tip = (cx + ln * math.sin(a), cy - ln * math.cos(a))
            side_l = (cx + wd * math.sin(a - math.pi / 2), cy - wd * math.cos(a - math.pi / 2))
            side_r = (cx + wd * math.sin(a + math.pi / 2), cy - wd * math.cos(a + math.pi / 2))
            light, dark = ("#2c4a5e", "#10222e") if i % 2 == 0 else (BRASS_L, BRASS_D)
            s.append(poly([(cx, cy), side_l, tip], fill=light))
            s.append(poly([(cx, cy), tip, side_r], fill=dark))
        ts = max(8, fr * 0.17)
        for lab, a in (("N", 0), ("E", 90), ("S", 180), ("W", 270)):
            rr = fr * 0.74
            tx, ty = cx + rr * math.sin(math.radians(a)), cy - rr * math.cos(math.radians(a))
            s.append(text(tx - ts, ty - ts * 0.7, ts * 2, ts * 1.4, lab, size=round(ts, 1), fill=RED if lab == "N" else "#1e2a30",
                          bold=True))
        # the needle, a little east of north, with its shadow on the card
        a = math.radians(14)
        ln, wd = fr * 0.66, fr * 0.08
        def needle(ox, oy):
            n_tip = (cx + ox + ln * math.sin(a), cy + oy - ln * math.cos(a))
            s_tip = (cx + ox - ln * math.sin(a), cy + oy + ln * math.cos(a))
            l_ = (cx + ox - wd * math.cos(a), cy + oy - wd * math.sin(a))
            r_ = (cx + ox + wd * math.cos(a), cy + oy + wd * math.sin(a))
            return n_tip, s_tip, l_, r_
        n_tip, s_tip, l_, r_ = needle(fr * 0.04, fr * 0.06)
        s.append(poly([n_tip, l_, s_tip, r_], fill="#00000040"))
        n_tip, s_tip, l_, r_ = needle(0, 0)
        s.append(poly([n_tip, l_, r_], fill=lin(l_[0], l_[1], r_[0], r_[1], "#e8604c", RED, "#7a2216")))
        s.append(poly([s_tip, l_, r_], fill=lin(l_[0], l_[1], r_[0], r_[1], WHITE, "#c9d0d5", "#6f7b83")))
        s.append(ell(cx, cy, max(1.5, fr * 0.07), fill=rad(cx - fr * 0.02, cy - fr * 0.02, fr * 0.08, BRASS_L, BRASS_D), stroke=BRASS_D,
                     lw=0.8))
        # the glass over it all
        s.append(path("M %g %g A %g %g 0 0 1 %g %g" % (cx - fr * 0.78, cy - fr * 0.1, fr * 0.78, fr * 0.78, cx - fr * 0.1, cy - fr * 0.78),
                      stroke="#ffffff70", lw=max(1.5, fr * 0.05)))
        s.append(ell(cx - fr * 0.42, cy - fr * 0.46, fr * 0.16, fr * 0.08, fill="#ffffff55"))
    s += _wheels(cx - r * 0.42, cy + r * 0.84, r * 0.84, r * 0.26)
    return s


def scallop(cx, cy, k, fill="#f2b9a0", rib="#9a5a3f", frames=None):
    # A scallop shell, its hinge at the bottom (the outline of the shell box's drop target at
    # scale 1): a fan with a wavy rim, ribs running from the hinge, lit from the top left.
    pts = [(cx + 22 * k * math.cos(math.radians(a)), cy + 18 * k - 32 * k * math.sin(math.radians(a))) for a in range(10, 171, 20)]
    hx, hy = cx, cy + 18 * k
    d = "M %g %g L %g %g" % (hx, hy, pts[0][0], pts[0][1])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        d += " Q %g %g %g %g" % (hx + (mx - hx) * 1.14, hy + (my - hy) * 1.14, x1, y1)
    d += " Z"
    s = [path(d, fill=rad(cx - 6 * k, cy - 8 * k, 30 * k, mix(fill, WHITE, 0.55), fill, mix(fill, "#000000", 0.25)), stroke=rib,
              lw=max(0.7, 1.4 * k), frames=frames,
              shadow=kit_shadow(max(1, 2 * k), max(1, 3 * k), max(1, 3 * k), "#00000066") if k >= 0.5 else None)]
    for x1, y1 in pts[1:-1:2]:
        s.append(line([(hx, hy), (hx + (x1 - hx) * 0.92, hy + (y1 - hy) * 0.92)], rib, max(0.6, k), frames=frames))
    s.append(poly([(hx - 7 * k, hy + 1 * k), (hx + 7 * k, hy + 1 * k), (hx + 4 * k, hy - 4 * k), (hx - 4 * k, hy - 4 * k)],
                  fill=mix(fill, "#000000", 0.15), stroke=rib, lw=max(0.5, 0.8 * k), frames=frames))
    return s


def shell_box_look(x, y, w, h, opened=False, clue=None):
    # The keeper's shell box: a wooden box whose front is inlaid with a row of five scallops in
    # mother-of-pearl, the middle one missing (its empty hollow), under a pearly lid with a
    # brass clasp. Open, the lid stands tipped back and a card inside shows the figures
    # (`clue`, close up only; the room shows the card blank).
    lid_h = h * 0.4
    fy = y + lid_h
    pearl = lin(x, y, x + w, y + lid_h, "#fdf6f0", "#f0dde4", "#dce9ee", "#f6ead8")
    s = soft_shadow(x + w / 2, y + h - 2, w * 0.5, max(3, h * 0.06))
    s.append(shadowed(rrect(x, fy, w, h - lid_h, max(2, w * 0.02), fill=lin(x, fy, x + w * 0.4, y + h, WOOD_L, WOOD, WOOD_D), stroke=WOOD_D,
                            lw=max(1, w * 0.008)), dx=4, dy=6, blur=8, color="#00000070"))
    s.append(rect(x + w * 0.03, fy + (h - lid_h) * 0.12, w * 0.94, (h - lid_h) * 0.76, stroke=BRASS_D, lw=max(0.8, w * 0.005)))
    k = w / 300
    sy = fy + (h - lid_h) * 0.5 - 2 * k
    places = [x + w * (0.15 + 0.175 * i) for i in range(5)]
    for i, px in enumerate(places):
        if i == 2 and not opened:
            # the empty hollow of the missing shell (close up, the drop target draws it)
            if w < 200:
                s.append(poly([(px + 22 * k * math.cos(math.radians(a)), sy + 18 * k - 32 * k * math.sin(math.radians(a)))
                               for a in range(10, 171, 20)] + [(px, sy + 18 * k)], fill="#1a0f08"))
            continue
        s += scallop(px, sy, k, fill="#f2b9a0" if i % 2 == 0 else "#f4d6b8")
    if opened:
        # inside: the lining at the back and the card standing in it
        s.append(rect(x + w * 0.03, y + lid_h * 0.1, w * 0.94, lid_h * 0.9, fill=lin(0, y, 0, fy, "#3a1420", "#6a2a38")))
        s.append(rect(x + w * 0.03, y + lid_h * 0.1, w * 0.94, lid_h * 0.2, fill=lin(0, y, 0, y + lid_h * 0.3, "#000000aa", "#00000000")))
        cx0, cy0, cw, chh = x + w * 0.12, y + lid_h * 0.16, w * 0.76, lid_h * 0.8
        s.append(shadowed(rect(cx0, cy0, cw, chh, fill=lin(cx0, cy0, cx0 + cw, cy0 + chh, "#fffdf6", PAPER, PAPER_D), stroke=PAPER_D, lw=1),
                          dx=2, dy=3, blur=4, color="#00000066"))
        if clue:
            s.append(text(cx0, cy0, cw, chh, clue, size=40, fill="#7a2f1f", bold=True))
        else:
            for r in (0.35, 0.65):
                s.append(line([(cx0 + cw * 0.2, cy0 + chh * r), (cx0 + cw * 0.8, cy0 + chh * r)], "#c9b7a088", max(0.8, chh * 0.08)))
        # the lid, tipped back on its hinges: its pearly top seen steeply from the front
        s.append(shadowed(poly([(x - w * 0.01, y + lid_h * 0.12), (x + w * 1.01, y + lid_h * 0.12), (x + w * 0.95, y - lid_h * 0.28),
                                (x + w * 0.05, y - lid_h * 0.28)], fill=pearl, stroke="#9a5a3f", lw=max(0.8, w * 0.006)),
                          dx=2, dy=3, blur=4, color="#00000055"))
        return s
    s.append(shadowed(rrect(x - w * 0.01, y, w * 1.02, lid_h + 2, max(2, w * 0.03), fill=pearl, stroke="#9a5a3f", lw=max(1, w * 0.008)),
                      dx=3, dy=4, blur=5, color="#00000055"))
    s.append(line([(x + w * 0.04, y + 2.5), (x + w * 0.7, y + 2.5)], "#ffffffcc", max(1, h * 0.012)))
    # the nacre's sheen in two soft bands across the lid, and a brass string inlaid round it
    for a0, a1 in ((0.12, 0.22), (0.3, 0.34)):
        s.append(poly([(x + w * a0, y + 2), (x + w * a1, y + 2), (x + w * (a1 - 0.1), y + lid_h - 2), (x + w * (a0 - 0.1), y + lid_h - 2)],
                      fill="#ffffff40"))
    s.append(rrect(x + w * 0.03, y + lid_h * 0.12, w * 0.94, lid_h * 0.76, max(1, w * 0.015), stroke="#b8903a", lw=max(0.6, w * 0.005)))
    # a nacre rosette on the lid: a ring of little shells round a pearl
    for i in range(6):
        a = math.radians(i * 60)
        s.append(ell(x + w / 2 + w * 0.09 * math.cos(a), y + lid_h * 0.48 + lid_h * 0.22 * math.sin(a), w * 0.035, lid_h * 0.09,
                     fill="#e9c9c0", stroke="#b48a7a", lw=max(0.5, w * 0.003)))
    s.append(ell(x + w / 2, y + lid_h * 0.48, w * 0.03, fill=rad(x + w * 0.49, y + lid_h * 0.45, w * 0.04, WHITE, "#d8dde6")))
    cw = w * 0.08
    s.append(shadowed(rrect(x + w / 2 - cw / 2, fy - lid_h * 0.14, cw, lid_h * 0.3, 2, fill=lin(0, fy - lid_h * 0.14, 0, fy + lid_h * 0.16,
                                                                                           BRASS_L, BRASS, BRASS_D), stroke=BRASS_D, lw=0.8),
                      dx=1, dy=2, blur=2, color="#00000070"))
    return s


# ================================================================ items
def item_shapes(n):
    if n == 1:    # small brass key
        return [ell(-12, 0, 10, fill=BRASS, stroke=BRASS_D, lw=2), ell(-12, 0, 4, fill="#20303a"),
                rect(-3, -3, 25, 6, fill=BRASS, stroke=BRASS_D, lw=1.5), rect(14, 2, 4, 7, fill=BRASS), rect(19, 2, 3, 5, fill=BRASS)]
    if n == 2:    # tide chart, folded
        return [rect(-19, -17, 38, 34, fill=PAPER, stroke=PAPER_D, lw=1.5), line([(0, -17), (0, 17)], PAPER_D, 1),
                line([(-15, 2), (-9, -4), (-3, 2), (3, -4), (9, 2), (15, -4)], BLUE, 2),
                text(-19, -16, 38, 12, "TIDES", size=8, fill="#6b5a35", bold=True)]
    if n == 3:    # spyglass lens
        return [ell(0, 0, 19, fill="#a9d8ec", stroke=BRASS_D, lw=4), ell(-6, -7, 6, 4, fill="#ffffffcc"),
                ell(0, 0, 19, stroke=BRASS, lw=1.5)]
    if n == 4:    # screwdriver
        return [line([(-2, 2), (18, -18)], "#aab3ba", 4), line([(17, -17), (21, -21)], IRON, 3),
                poly([(-20, 14), (-12, 22), (2, 8), (-6, 0)], fill=YELLOW, stroke="#7a5a0a", lw=1.5)]
    if n == 5:    # boat hook
        return [line([(-18, 20), (10, -8)], WOOD_L, 5), line([(10, -8), (16, -16), (20, -12), (16, -6)], IRON_L, 4)]
    if n == 6:    # crank handle
        return [line([(-18, 14), (-18, -10), (14, -10)], IRON_L, 6), rrect(10, -18, 10, 22, 4, fill=RED, stroke="#6e1f17", lw=1.5),
                rect(-22, 10, 8, 10, fill=IRON_D)]
    if n == 7:    # oil can
        return [poly([(-16, 18), (-16, -4), (-8, -12), (6, -12), (12, -4), (12, 18)], fill=RED, stroke="#6e1f17", lw=2),
                line([(10, -6), (24, -20)], IRON_L, 3), rect(-8, -18, 10, 6, fill=IRON)]
    if n == 8:    # pliers
        return [line([(-16, 20), (2, -2), (10, -20)], "#4f5a62", 4), line([(-4, 20), (-2, -2), (-10, -20)], "#4f5a62", 4),
                line([(-16, 20), (-8, 10)], RED, 6), line([(-4, 20), (-4, 10)], RED, 6), ell(-2, -2, 4, fill=IRON_L)]
    if n == 9:    # box of matches
        return [rect(-18, -9, 36, 26, fill="#2f74c8", stroke="#173a70", lw=2), rect(-18, -1, 36, 10, fill="#f4e3c1"),
                line([(-8, -8), (-12, -22)], "#d9b36a", 3), ell(-12, -22, 3, fill=RED),
                line([(0, -8), (2, -23)], "#d9b36a", 3), ell(2, -23, 3, fill=RED)]
    if n == 10:   # chisel
        return [line([(-18, 18), (0, 0)], WOOD_L, 7), poly([(0, -4), (4, 0), (20, -16), (16, -20)], fill=IRON_L, stroke=IRON_D, lw=1.5)]
    if n == 11:   # postcard with the lighthouse on its face (the mosaic is on its back, read in the window)
        return [rect(-22, -15, 44, 30, fill="#fbe7b6", stroke="#9b7a3c", lw=1.5), rect(-19, 2, 38, 10, fill=SEA_L),
                poly([(-3, 4), (-1, -10), (3, -10), (5, 4)], fill=WHITE, stroke=RED, lw=1), rect(-3, -13, 6, 3, fill=RED),
                poly([(3, -11), (18, -14), (18, -8)], fill="#fff2b088")]
    if n == 12:   # glass fuse
        return [rrect(-20, -7, 40, 14, 6, fill="#cfe7ef", stroke=IRON_D, lw=1.5), rect(-22, -8, 8, 16, fill=IRON_L),
                rect(14, -8, 8, 16, fill=IRON_L), line([(-14, 0), (14, 0)], ORANGE, 1.5)]
    if n == 13:   # signal flag
        return [line([(-16, 22), (-16, -22)], WOOD_D, 3), poly([(-15, -22), (18, -14), (-15, -4)], fill=YELLOW, stroke="#7a5a0a", lw=1.5),
                ell(-5, -13, 3, fill=BLUE)]
    if n == 14:   # horseshoe magnet
        return [line([(-12, 18), (-12, -4)], RED, 8), line([(12, 18), (12, -4)], RED, 8),
                ell(0, -4, 12, 12, stroke=RED, lw=8), rect(-16, 14, 8, 8, fill=IRON_L), rect(8, 14, 8, 8, fill=IRON_L)]
    if n == 15:   # message in a bottle
        return [poly([(-20, 6), (-20, -6), (6, -10), (12, -4), (22, -4), (22, 4), (12, 4), (6, 10)], fill="#6fb08a99", stroke="#2d5a40", lw=2),
                rect(-14, -4, 16, 8, fill=PAPER), rect(22, -4, 4, 8, fill=WOOD_L)]
    if n == 16:   # lamp bulb
        return [ell(0, -6, 14, fill="#fff3a0", stroke="#b8960b", lw=2), rect(-7, 7, 14, 12, fill=IRON_L, stroke=IRON_D, lw=1.5),
                line([(-7, 11), (7, 11)], IRON_D, 1.5), line([(-4, -4), (0, -10), (4, -4)], "#b8960b", 1.5)]
    if n == 17:   # scallop shell
        pts = [(0, 16)] + [(20 * math.cos(math.radians(a)), 16 - 30 * math.sin(math.radians(a))) for a in range(10, 171, 20)]
        return [poly(pts, fill="#f2b9a0", stroke="#9a5a3f", lw=2)] + \
            [line([(0, 16), (18 * math.cos(math.radians(a)), 16 - 27 * math.sin(math.radians(a)))], "#9a5a3f", 1) for a in (30, 60, 90, 120, 150)]
    if n == 18:   # wrench
        return [line([(-16, 16), (10, -10)], IRON_L, 6), ell(13, -13, 9, fill=IRON_L, stroke=IRON_D, lw=1.5),
                rect(11, -20, 6, 8, fill="#00000000"), poly([(10, -22), (20, -12), (24, -20), (18, -26)], fill="#1e3240")]
    if n == 19:   # logbook page
        return [rect(-16, -20, 32, 40, fill=PAPER, stroke=PAPER_D, lw=1.5), rect(-16, -20, 32, 8, fill="#7a3f2a"),
                line([(-11, -4), (11, -4)], PAPER_D, 1.5), line([(-11, 3), (11, 3)], PAPER_D, 1.5), line([(-11, 10), (6, 10)], PAPER_D, 1.5)]
    if n == 20:   # brass gear
        return [poly(star(0, 0, 22, 15, 10), fill=BRASS, stroke=BRASS_D, lw=2), ell(0, 0, 10, fill=BRASS_L, stroke=BRASS_D, lw=1.5),
                ell(0, 0, 4, fill="#20303a")]
    if n == 21:   # coil of rope
        return [ell(0, 0, 19, 15, fill="#c9a56b", stroke="#6d4c1f", lw=2), ell(0, 0, 12, 9, stroke="#6d4c1f", lw=2),
                ell(0, 0, 5, 4, fill="#6d4c1f"), line([(16, 8), (24, 20)], "#c9a56b", 4)]
    if n == 22:   # big iron key with an anchor bow
        return [ell(-14, 10, 10, fill=IRON_L, stroke=IRON_D, lw=2.5), ell(-14, 10, 4, fill="#20303a"),
                line([(-7, 3), (16, -20)], IRON_L, 5), line([(8, -12), (13, -7)], IRON_L, 4), line([(12, -16), (17, -11)], IRON_L, 4),
                line([(16, -20), (22, -24)], RED, 2), rrect(20, -30, 10, 10, 2, fill=RED)]
    raise ValueError(n)


ITEM_NAMES = {1: "small brass key", 2: "tide chart", 3: "spyglass lens", 4: "screwdriver", 5: "boat hook",
              6: "crank handle", 7: "oil can", 8: "pliers", 9: "matches", 10: "chisel", 11: "mosaic postcard",
              12: "glass fuse", 13: "signal flag", 14: "magnet", 15: "message in a bottle", 16: "lamp bulb",
              17: "scallop shell", 18: "wrench", 19: "logbook page", 20: "brass gear", 21: "coil of rope",
              22: "iron door key"}

# What the drop target of each usable item looks like: a shape the item fits, never its picture.
HIT_KIND = {1: "keyhole", 3: "ring", 4: "screws", 5: "ring_hook", 6: "axle", 7: "spout", 8: "wire", 9: "wick",
            10: "crack", 12: "fuse", 13: "pole", 14: "pin", 16: "socket", 17: "shell", 18: "nut", 20: "axle",
            21: "cleat", 22: "keyhole_big"}


def hit_shapes(kind):
    base = [rrect(-40, -40, 80, 80, 12, fill="#ffd96618", stroke="#ffd96699", lw=2)]
    k = kind
    if k in ("keyhole", "keyhole_big"):
        s = 1.5 if k == "keyhole_big" else 1
        return base + [ell(0, -8 * s, 10 * s, fill="#0b0b0b"), poly([(-6 * s, -4 * s), (6 * s, -4 * s), (10 * s, 22 * s), (-10 * s, 22 * s)], fill="#0b0b0b")]
    if k == "ring":
        return base + [ell(0, 0, 24, stroke=BRASS, lw=6), ell(0, 0, 19, fill="#0b1a22")]
    if k == "screws":
        return base + [s for (x, y) in ((-22, -22), (22, -22), (-22, 22), (22, 22))
                       for s in (ell(x, y, 7, fill=IRON_L, stroke=IRON_D, lw=1.5), line([(x - 5, y), (x + 5, y)], IRON_D, 2))]
    if k == "ring_hook":
        return base + [ell(0, -10, 12, stroke=IRON_L, lw=5), line([(0, 2), (0, 26)], "#00000066", 3)]
    if k == "axle":
        return base + [ell(0, 0, 12, fill=IRON_D, stroke=IRON_L, lw=2), rect(-4, -4, 8, 8, fill="#0b0b0b")]
    if k == "spout":
        return base + [ell(0, 0, 14, fill="#3b2a1a", stroke=BRASS, lw=3), ell(0, 0, 5, fill="#0b0b0b")]
    if k == "wire":
        return base + [line([(-30, -10), (-6, -10)], RED, 4), line([(6, 10), (30, 10)], RED, 4), line([(-6, -10), (0, -2)], "#f1d88a", 2),
                       line([(6, 10), (2, 2)], "#f1d88a", 2)]
    if k == "wick":
        return base + [rect(-12, -4, 24, 30, fill=PLASTER), line([(0, -4), (0, -16)], "#222222", 3)]
    if k == "crack":
        return base + [line([(-24, -24), (-6, -4), (-12, 6), (8, 26)], "#0b0b0b", 4)]
    if k == "fuse":
        return base + [rect(-26, -10, 12, 20, fill=IRON_L), rect(14, -10, 12, 20, fill=IRON_L), rect(-14, -6, 28, 12, fill="#0b0b0b")]
    if k == "pole":
        return base + [rect(-4, -30, 8, 60, fill=WOOD_D), ell(0, -30, 6, fill=BRASS), line([(4, -24), (22, -24)], "#ffffff88", 2)]
    if k == "pin":
        return base + [rect(-5, -20, 10, 40, fill=IRON_L, stroke=IRON_D, lw=1.5), ell(0, -20, 8, fill=IRON_L, stroke=IRON_D, lw=1.5)]
    if k == "socket":
        return base + [ell(0, 0, 16, fill="#1a1a1a", stroke=IRON_L, lw=3), line([(-8, 0), (8, 0)], IRON_L, 2)]
    if k == "shell":
        pts = [(0, 18)] + [(22 * math.cos(math.radians(a)), 18 - 32 * math.sin(math.radians(a))) for a in range(10, 171, 20)]
        return base + [poly(pts, fill="#0b0b0b", stroke=PLASTER_D, lw=2)]
    if k == "nut":
        return base + [poly(ngon(0, 0, 16, 6), fill=IRON_L, stroke=IRON_D, lw=2), ell(0, 0, 6, fill=IRON_D)]
    if k == "cleat":
        return base + [rect(-26, -5, 52, 10, fill=IRON, stroke=IRON_D, lw=1.5), rect(-6, -5, 12, 22, fill=IRON, stroke=IRON_D, lw=1.5)]
    raise ValueError(kind)


def item_symbols():
    S = {}
    for n in range(1, 23):
        S[P + "item_%d" % n] = sym(shapes=item_shapes(n))
        S[P + "md_%d" % n] = sym(shapes=[rect(-26, -26, 52, 52, fill="#00000001")],
                                 children=[child(P + "item_%d" % n), child("ui_count", "stxt", 18, -18, visible=False)])
        S[P + "pick_%d" % n] = sym(shapes=[ell(0, 0, 30, fill="#fff6c033", stroke="#fff6c0aa", lw=2)],
                                   children=[child(P + "item_%d" % n)])
    for kind in sorted(set(HIT_KIND.values())):
        S[P + "hit_" + kind] = sym(shapes=hit_shapes(kind))
    S[P + "called"] = sym(frames=22, stops=list(range(1, 23)),
                          children=[child(P + "item_%d" % n, frames=n, scale=1.15) for n in range(1, 23)])
    return S


# ================================================================ puzzle controls
DIAL_VALUES = (2, 3, 4, 6, 8)
# The mosaic's five pictures: each its own shape and colour, so colour is never the only sign.
TILE_PICS = {1: ("circle", RED), 2: ("triangle", ORANGE), 3: ("star", YELLOW), 4: ("square", GREEN), 5: ("diamond", BLUE)}


def pic(kind, col, cx, cy, r, frames=None):
    if kind == "circle":
        return [ell(cx, cy, r, fill=col, stroke="#1b1b1b", lw=2, frames=frames)]
    if kind == "triangle":
        return [poly([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill=col, stroke="#1b1b1b", lw=2, frames=frames)]
    if kind == "star":
        return [poly(star(cx, cy, r * 1.1, r * 0.5), fill=col, stroke="#1b1b1b", lw=2, frames=frames)]
    if kind == "square":
        return [rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, fill=col, stroke="#1b1b1b", lw=2, frames=frames)]
    if kind == "diamond":
        return [poly([(cx, cy - r * 1.1), (cx + r, cy), (cx, cy + r * 1.1), (cx - r, cy)], fill=col, stroke="#1b1b1b", lw=2, frames=frames)]
    raise ValueError(kind)


def tile_row(order, x0, y, gap, r):
    out = []
    for i, k in enumerate(order):
        kind, col = TILE_PICS[k]
        out += pic(kind, col, x0 + i * gap, y, r)
    return out


SIGNALS = {1: ("square", RED, "Red square"), 2: ("circle", GREEN, "Green circle"), 3: ("triangle", YELLOW, "Yellow triangle")}

# The rope board: ten pegs and where they stand in m19_1; the seven ropes join these pairs.
PEGS = {1: (120, 170), 2: (210, 130), 3: (300, 170), 4: (390, 130), 5: (480, 170),
        6: (150, 300), 7: (260, 340), 8: (370, 300), 9: (470, 330), 10: (570, 290)}
ROPES = [(1, 2), (2, 3), (3, 4), (4, 5), (6, 7), (7, 8), (9, 10)]


def control_symbols():
    S = {}
    # Dials: a brass drum with its value in a window; value v on frame v, frame V + 1 reads 1.
    for v in DIAL_VALUES:
        shapes = [rrect(-24, -40, 54, 86, 10, fill="#00000044"),
                  rrect(-28, -44, 56, 86, 10, fill=BRASS, stroke=BRASS_D, lw=2.5),
                  rect(-24, -40, 48, 10, fill=BRASS_L),
                  poly([(-8, -34), (0, -41), (8, -34)], fill=BRASS_D),     # the turn mark
                  rrect(-20, -24, 40, 46, 6, fill=PAPER, stroke=BRASS_D, lw=2),
                  line([(-20, -14), (20, -14)], "#00000018", 6),
                  text(-28, 24, 56, 14, "1 to %d" % v, size=10, fill="#3b2a0a", bold=True)]
        for f in range(1, v + 2):
            shapes.append(text(-20, -24, 40, 46, str(f if f <= v else 1), size=28, fill="#2a1e10", bold=True, frames=f))
        S[P + "dial_%d" % v] = sym(frames=v + 1, stops=list(range(1, v + 2)), shapes=shapes)
    # Signal buttons: frame 1 raised, frame 2 pressed in.
    for k, (kind, col, _) in SIGNALS.items():
        S[P + "signal_%d" % k] = sym(frames=2, stops=[1, 2], shapes=[
            ell(4, 6, 38, fill="#00000055", frames=1),
            ell(0, 0, 38, fill=IRON, stroke=IRON_D, lw=3, frames=1), ell(-6, -8, 30, fill=IRON_L, frames=1),
            ell(0, 0, 38, fill=IRON_D, stroke="#ffffff", lw=3, frames=2)] +
            pic(kind, col, 0, 0, 18, frames=1) + pic(kind, mix(col, "#000000", 0.35), 0, 3, 17, frames=2))
    # Mosaic tiles: picture k on frame k.
    shapes = [rrect(-34, -34, 68, 68, 8, fill="#00000044"), rrect(-36, -37, 68, 68, 8, fill="#f1e9d6", stroke=SEA_D, lw=3)]
    for k, (kind, col) in TILE_PICS.items():
        shapes += pic(kind, col, -2, -3, 20, frames=k)
    S[P + "tile"] = sym(frames=5, stops=[1, 2, 3, 4, 5], shapes=shapes)
    # Rope pegs: frame 1 at rest, frame 2 pressed; the number is a parameter.
    S[P + "peg"] = sym(frames=2, stops=[1, 2], shapes=[
        ell(4, 5, 26, fill="#00000050"),
        ell(0, 0, 26, fill=BRASS, stroke=BRASS_D, lw=3, frames=1), ell(-6, -6, 14, fill=BRASS_L, frames=1),
        ell(0, 0, 26, fill="#fff1b0", stroke=WHITE, lw=4, frames=2),
        text(-26, -26, 52, 52, "$label", size=22, fill="#2a1e10", bold=True)], defaults={"label": ""})
    # The ropes, one symbol each, drawn between their pegs; both frames show it (frame 2 is its
    # joined look).
    for i, (a, b) in enumerate(ROPES, start=1):
        (x1, y1), (x2, y2) = PEGS[a], PEGS[b]
        S[P + "rope_%d" % i] = sym(frames=2, stops=[1, 2], shapes=[
            line([(x1 + 2, y1 + 4), (x2 + 2, y2 + 4)], "#00000066", 9),
            line([(x1, y1), (x2, y2)], "#c9a56b", 8), line([(x1, y1), (x2, y2)], "#6d4c1f", 2)])
    # The sign over the board: frame 1 its rule, frame 2 a wrong pair.
    S[P + "try_sign"] = sym(frames=2, stops=[1, 2], shapes=[
        rrect(164, 376, 360, 34, 10, fill="#1b2b33cc", stroke=BRASS_D, lw=2, frames=1),
        text(164, 376, 360, 34, "Tap two pegs along an arrow, low to high", size=15, fill=BRASS_L, bold=True, frames=1),
        rrect(164, 376, 360, 34, 10, fill="#7a1d12ee", stroke="#ffb0a0", lw=2, frames=2),
        text(164, 376, 360, 34, "Wrong pair! The ropes fall: try again", size=15, fill=WHITE, bold=True, frames=2)])
    # The tap area `clickmc` of covers: a wide, nearly clear box with a label that says what a tap does.
    S[P + "cover_click"] = sym(shapes=[rect(-150, -110, 300, 220, fill="#00000001"),
                                       rrect(-90, 65, 180, 30, 15, fill="#000000aa", stroke=BRASS, lw=1.5),
                                       text(-90, 65, 180, 30, "$label", size=14, fill=YELLOW, bold=True)],
                               defaults={"label": "Tap to open"})
    return S


# ================================================================ zoom spots
class Spot:
    """Collects the symbols of one zoom spot: mN (in place / zoom view), mN_2, mN_1."""

    def __init__(self, n):
        self.n = n
        self.S = {}

    def in_place(self, looks, children=None):
        # mN_2: one frame a look, labelled "a1", "a2"[, "a3"]; children by frame.
        count = len(looks)
        shapes = []
        for f, look in enumerate(looks, start=1):
            shapes += with_frames(look, f)
        self.S[P + "m%d_2" % self.n] = sym(frames=count, labels={"a%d" % f: f for f in range(1, count + 1)},
                                           stops=list(range(1, count + 1)), shapes=shapes, children=children or None)

    def content(self, frames, labels, stops, shapes, children):
        self.S[P + "m%d_1" % self.n] = sym(frames=frames, labels=labels, stops=stops, shapes=shapes, children=children)

    def finish(self):
        kids = [child(P + "m%d_2" % self.n, "m%d_2" % self.n, frames=1),
                child("ui_zoom_back", frames=2), child(P + "m%d_1" % self.n, "m%d_1" % self.n, frames=2)]
        self.S[P + "m%d" % self.n] = sym(frames=2, labels={"a1": 1, "a2": 2}, stops=[1, 2], children=kids)
        return self.S


def pick(item, x, y, frames):
    return child(P + "pick_%d" % item, "obj%d_0" % item, x, y, frames=frames)


def picture(item, x, y, scale=0.55):
    return child(P + "item_%d" % item, "obj%d_0" % item, x, y, scale=scale)


def hit(item, x, y):
    return child(P + "hit_" + HIT_KIND[item], "hitMc", x, y, frames=1)


def glimpse(item, x, y, frames):
    # The item going in, after the drop.
    return child(P + "item_%d" % item, None, x, y, frames=frames, scale=1.3)


def use_spot(n, item, reward, closed, opened, cap_closed, cap_open, hit_at, reward_at=None, open_note=None):
    # "a1" waits for the item, "a2" plays, "a3" rests open (with its reward, or the clue shown).
    sp = Spot(n)
    A3 = 7
    shapes = (with_frames(closed, [1, 4]) + with_frames(opened, [5, A3]) +
              [caption(cap_closed, frames=[1, 4]), caption(cap_open, frames=[5, A3])] + sparkle(hit_at[0], hit_at[1], [3, 5]))
    kids = [hit(item, hit_at[0], hit_at[1]), glimpse(item, hit_at[0], hit_at[1], [2, 4])]
    if reward:
        kids.append(pick(reward, reward_at[0], reward_at[1], A3))
    if open_note:
        shapes.append(note(open_note, y=392, frames=A3))
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    return sp


def puzzle_spot(n, reward, cover, cap_cover, tap_label, board, cap_board, controls, opened, cap_open, reward_at,
                board_note=None):
    # "a1" cover (clickmc), "a2" puzzle, "a3" solved (plays), "a4" open with the reward.
    sp = Spot(n)
    A3, A4 = 3, 9
    shapes = (with_frames(cover, 1) + [caption(cap_cover, frames=1)] +
              with_frames(board, [2, 8]) + [caption(cap_board, frames=2)] +
              ([note(board_note, y=392, frames=2)] if board_note else []) +
              [caption("Solved!", frames=[3, 8])] + sparkle(344, 250, [3, 6]) +
              with_frames(opened, A4) + [caption(cap_open, frames=A4)])
    kids = [child(P + "cover_click", "clickmc", 344, 240, frames=1, params={"label": tap_label})]
    kids += [dict(c, frames=[2, 8]) for c in controls]
    kids.append(pick(reward, reward_at[0], reward_at[1], A4))
    sp.content(A4, {"a1": 1, "a2": 2, "a3": A3, "a4": A4}, [1, 2, A4], shapes, kids)
    return sp


def dials(count, v, y=250, gap=None):
    gap = gap or min(110, 600 // count)
    x0 = 344 - gap * (count - 1) / 2
    return [child(P + "dial_%d" % v, "c%d" % k, x0 + (k - 1) * gap, y) for k in range(1, count + 1)]


def dial_board(count, v, body, y=250):
    gap = min(110, 600 // count)
    w = gap * (count - 1) + 110
    return box(344 - w / 2, y - 70, w, 150, body, BRASS_D, r=12)


def digits_text(values, x, y, w, h, size=30, fill="#2a1e10", sep="  "):
    return text(x, y, w, h, sep.join(str(v) for v in values), size=size, fill=fill, bold=True)


def in_place_box(x, y, w, h, body, rim, extra_a1=(), extra_a2=(), opened=False):
    a1 = box(x, y, w, h, body, rim) + list(extra_a1)
    a2 = (box(x, y, w, h, body, rim) + hole(x + 8, y + 8, w - 16, h - 16) if opened else box(x, y, w, h, body, rim)) + list(extra_a2)
    return a1, a2


SPOTS = {}


def spot(n):
    def reg(fn):
        SPOTS[n] = fn
        return fn
    return reg


def tap_area(x, y, w, h):
    # An all but invisible box over a spot's place in the room: the spot takes a tap anywhere
    # in it, whatever the drawing leaves open.
    return rect(x, y, w, h, fill="#00000001")


def standard_in_place(sp, x, y, w, h, body, rim, reward=None, extra_a1=(), extra_a2=(), opened=True):
    a1, a2 = in_place_box(x, y, w, h, body, rim, extra_a1, extra_a2, opened)
    kids = [dict(picture(reward, x + w / 2, y + h / 2, 0.5), frames=2)] if reward else None
    sp.in_place([a1, a2], kids)


# ---- scene "a1": the keeper's kitchen
@spot(1)
def s1():
    # Signal lamp on the wall: the lamp bulb (16) makes it flash the order of the signal buttons.
    sp = Spot(1)
    A3 = 5
    step = 12
    A4 = A3 + 1 + step * 3
    A5 = A4 + 8
    lamp = box(224, 120, 240, 250, IRON, IRON_D, r=20) + [ell(344, 220, 70, fill="#1a232a", stroke=BRASS, lw=6)]
    dark = lamp + [ell(344, 220, 22, fill="#0b0b0b", stroke=IRON_L, lw=3)]
    lit = lamp + [ell(344, 220, 60, fill="#fff6c0"), ell(344, 220, 40, fill="#ffffff")]
    shapes = with_frames(dark, [1, 4]) + with_frames(lit, [5, A5]) + \
        [caption("A signal lamp. Its socket is empty.", frames=[1, 4]),
         caption("The lamp flashes three signals, one after another.", frames=[5, A5])] + sparkle(344, 220, [3, 4])
    for i, k in enumerate((1, 2, 3)):
        kind, col, name = SIGNALS[k]
        f0 = A3 + 1 + i * step
        shapes += pic(kind, col, 344, 220, 34, frames=[f0, f0 + 8])
        shapes.append(text(224, 316, 240, 30, "%d. %s" % (i + 1, name), size=17, fill=INK, bold=True, frames=[f0, f0 + 8]))
    rest = [rrect(484, 120, 170, 250, 12, fill="#00000055", stroke=BRASS_D, lw=2)]
    for i, k in enumerate((1, 2, 3)):
        kind, col, name = SIGNALS[k]
        rest += pic(kind, col, 520, 168 + i * 74, 18)
        rest.append(text(546, 150 + i * 74, 104, 36, "%d. %s" % (i + 1, name.split()[1]), size=15, fill=INK, bold=True, align="left"))
    shapes += with_frames(rest, [A4, A5])
    shapes.append(note("Press the signal buttons of the chart room in this order.", y=392, frames=[A4, A5]))
    kids = [hit(16, 344, 220), glimpse(16, 344, 220, [2, 4])]
    sp.content(A5, {"a1": 1, "a2": 2, "a3": A3, "a4": A4, "a5": A5}, [1, A5], shapes, kids)
    X, Y = 70, 76
    sp.in_place([box(X, Y, 72, 72, IRON, IRON_D, r=14) + [ell(X + 36, Y + 36, 22, fill="#1a232a", stroke=BRASS, lw=3)],
                 box(X, Y, 72, 72, IRON, IRON_D, r=14) + [ell(X + 36, Y + 36, 22, fill="#fff3a0", stroke=BRASS, lw=3)]])
    return sp


@spot(2)
def s2():
    # A vent grille held by four screws: the screwdriver (4) takes it off; behind it, the boat hook (5).
    grille = grille_look(194, 130, 300, 240)
    # Open: the duct, and the grille set down against the wall beside it.
    opened = grille_look(194, 130, 300, 240, opened=True) + grille_look(520, 250, 110, 120)
    sp = use_spot(2, 4, 5, grille, opened, "A vent grille, held shut by four screws.",
                  "The grille comes off. Something lies in the duct.", (344, 250), reward_at=(344, 270))
    # In the room the grille is set into the floor, its far edge narrower.
    X, Y, W, H = 430, 350, 90, 60
    sp.in_place([[tap_area(X, Y, W, H)] + grille_look(X, Y, W, H, slope=0.1),
                 [tap_area(X, Y, W, H)] + grille_look(X, Y, W, H, opened=True, slope=0.1)],
                [dict(picture(5, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(3)
def s3():
    # The switch box: ten two-way dials; the tide chart (2) tells their setting. Reward: the lens (3).
    X, Y, W, H = 160, 84, 100, 64
    cover = switch_box_look(124, 130, 440, 230, label="TIDE SWITCHES")
    sp = puzzle_spot(3, 3, cover, "A switch box by the window. Its lid is shut.", "Open the lid",
                     dial_board(10, 2, SEA_D), "Ten switches, each 1 or 2. Tap a switch to turn it.", dials(10, 2),
                     switch_box_look(124, 130, 440, 230, opened=True), "The box opens: a lens inside.",
                     (344, 214), board_note="High tide or low tide: the tide chart holds the setting.")
    sp.in_place([[tap_area(X, Y, W, H)] + switch_box_look(X, Y, W, H),
                 [tap_area(X, Y, W, H)] + switch_box_look(X, Y, W, H, opened=True)],
                [dict(picture(3, X + W / 2, Y + H * 0.4, 0.45), frames=2)])
    return sp


@spot(4)
def s4():
    # The way out: a heavy iron-bound door; the iron key (22) opens it.
    X, Y, W, H = 292, 96, 112, 234
    sp = Spot(4)
    A3 = 7
    lock = box(164, 100, 360, 300, "#6e4526", "#2e1b0f") + [rect(164, 150, 360, 16, fill=IRON), rect(164, 330, 360, 16, fill=IRON),
                                                             rrect(284, 190, 120, 130, 14, fill=IRON_L, stroke=IRON_D, lw=3)]
    shapes = with_frames(lock, [1, A3]) + [caption("The lighthouse door. Its iron lock needs a big key.", frames=[1, 4]),
                                           caption("Clunk! The lock turns.", frames=[5, A3])] + sparkle(344, 255, [3, 6])
    kids = [hit(22, 344, 255), glimpse(22, 344, 255, [2, 4]), child(P + "item_22", None, 344, 255, frames=[5, A3], scale=1.3, rot=-60)]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    S = sp.S
    # The door's face: planks shaded from the lit left edge, two iron straps with rivets, a
    # brass knob; drawn in the panel's own space so that it narrows as the door swings open.
    band = lin(0, 0, 0, 10, IRON_L, IRON, IRON_D)
    panel = [rect(0, 0, W, H, fill=lin(0, 0, W, H, "#9a6a40", "#6e4526", "#4a2c16"), stroke="#2e1b0f", lw=2)]
    panel += [line([(W * i / 4, 2), (W * i / 4, H - 2)], "#3a2212aa", 1.5) for i in (1, 2, 3)]
    panel += [rect(0, H * 0.2, W, 10, fill=band), rect(0, H * 0.75, W, 10, fill=band),
              rect(W * 0.12, H * 0.06, W * 0.76, H * 0.12, fill=lin(0, H * 0.06, 0, H * 0.18, "#8d5f38", "#5e3b20"))]
    panel += [ell(W * f, H * yy + 5, 2, fill="#c9d3d8") for f in (0.1, 0.35, 0.65, 0.9) for yy in (0.2, 0.75)]
    panel += [ell(W * 0.84, H * 0.5, W * 0.06, fill=rad(W * 0.82, H * 0.49, W * 0.07, BRASS_L, BRASS, BRASS_D),
                  stroke=BRASS_D, lw=1)]
    S[P + "door_panel"] = sym(shapes=panel)
    frame = [rect(X - 12, Y - 12, W + 24, H + 12, fill=lin(X - 12, Y, X + W + 12, Y, "#5a3a24", "#3a2418", "#24150c"),
                  shadow=kit_shadow(5, 6, 9, "#00000077")),
             rect(X - 12, Y - 12, W + 24, 8, fill="#6a4a30"), rect(X, Y, W, H, fill="#1a0f08")]
    def moved(sh):
        # A panel shape placed on the door's frame (lines and polygons carry points, not x, y;
        # the paints' coordinates move with them).
        d = dict(sh)
        if "x" in d:
            d["x"], d["y"] = d["x"] + X, d["y"] + Y
        if "points" in d:
            d["points"] = [[round(a + X, 2), round(b + Y, 2)] for a, b in d["points"]]
        f = d.get("fill")
        if isinstance(f, dict) and "linear" in f:
            x1, y1, x2, y2 = f["linear"]
            d["fill"] = dict(f, linear=[x1 + X, y1 + Y, x2 + X, y2 + Y])
        elif isinstance(f, dict) and "radial" in f:
            cx, cy, r = f["radial"]
            d["fill"] = dict(f, radial=[cx + X, cy + Y, r])
        return d
    closed = frame + [moved(sh) for sh in panel]
    light = frame + vgrad(X, Y, W, H, "#fff6d0", "#f0b86a", 6) + [poly([(X, Y + H), (X + W, Y + H), (X + W + 60, Y + H + 60), (X - 30, Y + H + 60)], fill="#fff2c055")]
    opening = 16
    door_kids = [child(P + "door_panel", None, X, Y, frames=2 + i, sx=round(1 - 0.85 * (i + 1) / opening, 3)) for i in range(opening)]
    A3d = 2 + opening
    door_kids.append(child(P + "door_panel", None, X, Y, frames=[A3d, A3d + 1], sx=0.15))
    S[P + "door"] = sym(frames=A3d + 1, labels={"a1": 1, "a2": 2, "a3": A3d, "a4": A3d + 1}, stops=[1, A3d, A3d + 1],
                        shapes=with_frames(closed, 1) + with_frames(light, [2, A3d + 1]) +
                        [text(X + 16, Y + 40, W - 16, 60, "Daylight!", size=18, fill="#8a5a10", bold=True, frames=[A3d, A3d + 1])],
                        children=door_kids)
    # The iron lock plate and its big keyhole: the shape the iron key fits.
    keyhole = [rrect(X + W * 0.5 - 14, Y + H * 0.5 - 18, 28, 40, 5, fill=lin(0, Y + H * 0.5 - 18, 0, Y + H * 0.5 + 22, IRON_L, IRON_D),
                     stroke=IRON_D, lw=1.5),
               ell(X + W * 0.5, Y + H * 0.5 - 2, 6, fill="#0b0b0b"),
               poly([(X + W * 0.5 - 4, Y + H * 0.5), (X + W * 0.5 + 4, Y + H * 0.5), (X + W * 0.5 + 6, Y + H * 0.5 + 14),
                     (X + W * 0.5 - 6, Y + H * 0.5 + 14)], fill="#0b0b0b")]
    sp.in_place([closed + keyhole, [rect(X - 12, Y - 12, W + 24, H + 12, fill="#3a2418")]],
                [child(P + "door", "door", frames=2)])
    return sp


@spot(5)
def s5():
    # The bread oven's door has lost its crank: the crank handle (6) opens it; inside, the oil can (7).
    oven = box(164, 130, 360, 250, "#8f4a32", "#4a2216", r=30) + [rrect(224, 180, 240, 160, 60, fill=IRON_D, stroke=IRON_L, lw=4)]
    closed = oven + [ell(500, 300, 10, fill=IRON_D, stroke=IRON_L, lw=2)]
    opened = box(164, 130, 360, 250, "#8f4a32", "#4a2216", r=30) + [rrect(224, 180, 240, 160, 60, fill="#1a0d08")]
    sp = use_spot(5, 6, 7, closed, opened, "The bread oven. The handle of its door is missing.",
                  "The crank turns and the oven door opens.", (500, 300), reward_at=(344, 270))
    X, Y, W, H = 84, 260, 130, 130
    sp.in_place([box(X, Y, W, H, "#8f4a32", "#4a2216", r=20) + [rrect(X + 20, Y + 30, W - 40, H - 60, 24, fill=IRON_D)],
                 box(X, Y, W, H, "#8f4a32", "#4a2216", r=20) + [rrect(X + 20, Y + 30, W - 40, H - 60, 24, fill="#1a0d08")]],
                [dict(picture(7, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(6)
def s6():
    # The spice cupboard: five three-way dials; the message in the bottle (15) tells them.
    X, Y, W, H = 436, 84, 100, 80
    cover = box(164, 120, 360, 250, WOOD, WOOD_D) + [line([(344, 130), (344, 360)], WOOD_D, 3), ell(330, 245, 6, fill=BRASS), ell(358, 245, 6, fill=BRASS)]
    sp = puzzle_spot(6, 16, cover, "A spice cupboard with a dial lock.", "Look at the lock",
                     dial_board(5, 3, WOOD_D), "Five dials, 1 to 3. Tap a dial to turn it.", dials(5, 3),
                     box(164, 120, 360, 250, WOOD, WOOD_D) + hole(184, 140, 320, 210), "The cupboard opens.", (344, 260),
                     board_note="The message in the bottle tells how they stand.")
    sp.in_place([box(X, Y, W, H, WOOD, WOOD_D) + [line([(X + W / 2, Y + 6), (X + W / 2, Y + H - 6)], WOOD_D, 2)],
                 box(X, Y, W, H, WOOD, WOOD_D) + hole(X + 8, Y + 8, W - 16, H - 16)],
                [dict(picture(16, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(7)
def s7():
    # The strongbox under the right window: four eight-way dials; the brazier (spot 23) shows them.
    X, Y, W, H = 552, 300, 84, 76
    cover = strongbox_look(204, 124, 280, 250, label="KEEPER'S STRONGBOX")
    sp = puzzle_spot(7, 10, cover, "A strongbox with four number dials.", "Try the dials",
                     dial_board(4, 8, IRON_D), "Four dials, 1 to 8. Tap a dial to turn it.", dials(4, 8),
                     strongbox_look(204, 124, 280, 250, opened=True), "The strongbox opens.", (350, 244),
                     board_note="The fire in the gallery showed four numbers.")
    sp.in_place([[tap_area(X, Y, W, H)] + strongbox_look(X, Y, W, H),
                 [tap_area(X, Y, W, H)] + strongbox_look(X, Y, W, H, opened=True)],
                [dict(picture(10, X + W / 2 + 4, Y + H * 0.42, 0.45), frames=2)])
    return sp


@spot(8)
def s8():
    # The weather board: the signal flag (13) on its pole turns up the numbers of the sea chest.
    board = box(174, 110, 340, 270, "#d8cfb8", PLASTER_D) + [rect(194, 130, 300, 170, fill="#9fb7c9")]
    closed = board + [line([(240, 300), (240, 140)], WOOD_D, 4), ell(240, 140, 5, fill=BRASS)]
    opened = board + [line([(240, 300), (240, 140)], WOOD_D, 4), poly([(242, 142), (330, 162), (242, 190)], fill=YELLOW, stroke="#7a5a0a", lw=2),
                      digits_text([3, 2, 4], 300, 220, 190, 60, size=36, fill="#1e3240"),
                      text(194, 310, 300, 50, "Sea chest: 3 2 4", size=20, fill="#1e3240", bold=True)]
    sp = use_spot(8, 13, None, closed, opened, "A weather board. Its flag pole stands bare.",
                  "With the flag up, the board shows the chest's numbers.", (240, 250),
                  open_note="The sea chest in the chart room.")
    X, Y, W, H = 440, 200, 100, 80
    sp.in_place([box(X, Y, W, H, "#d8cfb8", PLASTER_D) + [rect(X + 8, Y + 8, W - 16, 44, fill="#9fb7c9")],
                 box(X, Y, W, H, "#d8cfb8", PLASTER_D) + [rect(X + 8, Y + 8, W - 16, 44, fill="#9fb7c9"),
                                                          poly([(X + 20, Y + 12), (X + 44, Y + 18), (X + 20, Y + 26)], fill=YELLOW)]])
    return sp


# ---- scene "a2": the chart room
@spot(9)
def s9():
    X, Y, W, H = 90, 320, 140, 84
    cover = chest_look(164, 150, 360, 210, WOOD, WOOD_D)
    sp = puzzle_spot(9, 14, cover, "A sea chest, locked by three dials.", "Try the dials", dial_board(3, 4, WOOD_D),
                     "Three dials, 1 to 4. Tap a dial to turn it.", dials(3, 4),
                     chest_look(164, 150, 360, 210, WOOD, WOOD_D, opened=True), "The chest opens.", (344, 260),
                     board_note="The weather board in the kitchen knows them.")
    sp.in_place([chest_look(X, Y, W, H, WOOD, WOOD_D), chest_look(X, Y, W, H, WOOD, WOOD_D, opened=True)],
                [dict(picture(14, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(10)
def s10():
    X, Y, W, H = 270, 318, 120, 52
    cover = box(164, 170, 360, 170, WOOD_L, WOOD_D) + [rect(314, 240, 60, 14, fill=BRASS)]
    sp = puzzle_spot(10, 20, cover, "The chart table's drawer, with four switches.", "Look closer", dial_board(4, 2, WOOD_D),
                     "Four switches, 1 or 2. Tap a switch to turn it.", dials(4, 2),
                     box(164, 170, 360, 170, WOOD_L, WOOD_D) + hole(184, 190, 320, 130), "The drawer slides open.", (344, 260),
                     board_note="The logbook page tells the keeper's setting.")
    sp.in_place([box(X, Y, W, H, WOOD_L, WOOD_D) + [rect(X + W / 2 - 14, Y + 24, 28, 8, fill=BRASS)],
                 box(X, Y, W, H, WOOD_L, WOOD_D) + hole(X + 8, Y + 8, W - 16, H - 16)],
                [dict(picture(20, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(11)
def s11():
    closed = glass_cabinet_look(204, 110, 280, 280) + [line([(240, 250), (300, 226), (332, 272)], "#0b0b0b", 3)]
    opened = glass_cabinet_look(204, 110, 280, 280, opened=True)
    sp = use_spot(11, 10, 11, closed, opened, "A glass-fronted cabinet, stuck fast. A crack runs along its frame.",
                  "The chisel pries the frame open.", (300, 250), reward_at=(344, 270))
    X, Y, W, H = 440, 90, 100, 110
    sp.in_place([glass_cabinet_look(X, Y, W, H), glass_cabinet_look(X, Y, W, H, opened=True)],
                [dict(picture(11, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(12)
def s12():
    closed = tin_box_look(214, 170, 260, 170)
    opened = tin_box_look(214, 170, 260, 170, opened=True)
    sp = use_spot(12, 1, 2, closed, opened, "A tin box with a small keyhole.", "The little key fits. The box opens.",
                  (344, 270), reward_at=(344, 260))
    X, Y, W, H = 420, 244, 90, 54
    sp.in_place([tin_box_look(X, Y, W, H), tin_box_look(X, Y, W, H, opened=True)],
                [dict(picture(2, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(13)
def s13():
    # Three signal buttons, laid out out of order: the red square (c1) stands on the right.
    X, Y, W, H = 150, 88, 120, 80
    cover = signal_panel_look(154, 130, 380, 240, label="SIGNAL PANEL")
    where = {2: 224, 3: 344, 1: 464}
    buttons = [child(P + "signal_%d" % k, "c%d" % k, where[k], 250) for k in (1, 2, 3)]
    sp = puzzle_spot(13, 17, cover, "A signal panel behind a hinged plate.", "Lift the plate",
                     box(154, 150, 380, 200, IRON_D, IRON), "Press the three signals in the right order.", buttons,
                     signal_panel_look(154, 130, 380, 240, opened=True), "The panel opens.", (344, 260),
                     board_note="A wrong press resets the panel. The signal lamp knows the order.")
    sp.in_place([signal_panel_look(X, Y, W, H), signal_panel_look(X, Y, W, H, opened=True)],
                [dict(picture(17, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(14)
def s14():
    closed = hatch_look(214, 140, 260, 230, big=True)
    opened = hatch_look(214, 140, 260, 230, opened=True)
    # The oil goes on the upper hinge, not on the wheel.
    hinge = hatch_hinge(214, 140, 260, 230)
    sp = use_spot(14, 7, 8, closed, opened, "A rusted hatch. Its hinge will not move.", "A drop of oil and the hatch swings open.",
                  hinge, reward_at=(344, 260))
    X, Y, W, H = 560, 96, 80, 90
    sp.in_place([hatch_look(X, Y, W, H), hatch_look(X, Y, W, H, opened=True)],
                [dict(picture(8, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(15)
def s15():
    X, Y, W, H = 556, 300, 84, 84
    # Drawn high enough that the tap label lies on the lock's wheels, not on the card.
    cover = compass_look(344, 214, 100)
    sp = puzzle_spot(15, 4, cover, "A brass compass with a number lock.", "Try the lock", dial_board(3, 6, SEA_D),
                     "Three dials, 1 to 6. Tap a dial to turn it.", dials(3, 6),
                     compass_look(344, 214, 100, opened=True), "The compass face opens.",
                     (344, 222), board_note="Look through the spyglass in the gallery.")
    # In the room it stands on a low wooden plinth by the table.
    cx, cy, r = X + W / 2, Y + 36, 28
    plinth = [shadowed(rrect(X + 8, Y + H - 22, W - 16, 22, 3, fill=lin(X + 8, Y + H - 22, X + W * 0.6, Y + H, WOOD_L, WOOD, WOOD_D),
                             stroke=WOOD_D, lw=1.5), dx=4, dy=5, blur=6, color="#00000066"),
              rect(X + 10, Y + H - 21, W - 20, 3, fill="#ffffff30")]
    sp.in_place([[tap_area(X, Y, W, H)] + plinth + compass_look(cx, cy, r),
                 [tap_area(X, Y, W, H)] + plinth + compass_look(cx, cy, r, opened=True)],
                [dict(picture(4, cx, cy, 0.45), frames=2)])
    return sp


# ---- scene "a3": the lamp workshop
@spot(16)
def s16():
    X, Y, W, H = 80, 300, 130, 90
    cover = chest_look(164, 150, 360, 210, "#8a2f24", "#3f120c")
    sp = puzzle_spot(16, 18, cover, "A red tool chest with a three-dial lock.", "Try the dials", dial_board(3, 3, "#3f120c"),
                     "Three dials, 1 to 3. Tap a dial to turn it.", dials(3, 3),
                     chest_look(164, 150, 360, 210, "#8a2f24", "#3f120c", opened=True), "The chest opens.", (344, 260),
                     board_note="The shell box in the gallery holds the numbers.")
    sp.in_place([chest_look(X, Y, W, H, "#8a2f24", "#3f120c"), chest_look(X, Y, W, H, "#8a2f24", "#3f120c", opened=True)],
                [dict(picture(18, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(17)
def s17():
    closed = fuse_box_look(224, 120, 240, 260)
    opened = fuse_box_look(224, 120, 240, 260, opened=True)
    sp = use_spot(17, 12, 13, closed, opened, "A fuse box. One fuse is missing and its flap stays locked.",
                  "The fuse clicks in; the flap below springs open.", (344, 180), reward_at=(344, 290))
    X, Y, W, H = 100, 84, 84, 96
    sp.in_place([fuse_box_look(X, Y, W, H), fuse_box_look(X, Y, W, H, opened=True)],
                [dict(picture(13, X + W / 2, Y + 66, 0.45), frames=2)])
    return sp


@spot(18)
def s18():
    closed = [rrect(254, 120, 180, 260, 30, fill="#a9d8ec66", stroke="#e8f6fb", lw=4), rect(274, 108, 140, 24, fill=IRON),
              rect(320, 300, 50, 30, fill=IRON_L)]
    opened = [rrect(254, 120, 180, 260, 30, fill="#a9d8ec66", stroke="#e8f6fb", lw=4), rect(274, 108, 140, 24, fill=IRON)]
    sp = use_spot(18, 14, 15, closed, opened, "A tall jar. Far down lies a bottle, out of reach; a steel plate holds the lid.",
                  "The magnet pulls the plate away; the bottle comes up.", (344, 200), reward_at=(344, 300))
    X, Y, W, H = 224, 84, 70, 92
    sp.in_place([[rrect(X + 5, Y + 5, W, H, 12, fill=SHADOW), rrect(X, Y, W, H, 12, fill="#a9d8ec88", stroke="#e8f6fb", lw=2), rect(X + 8, Y - 6, W - 16, 10, fill=IRON)],
                 [rrect(X, Y, W, H, 12, fill="#a9d8ec88", stroke="#e8f6fb", lw=2)]],
                [dict(picture(15, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(19)
def s19():
    # The rope board: the cover opens onto a bare board missing its rope; with the rope, ten pegs.
    sp = Spot(19)
    A2, A3, A4, A5, A6 = 2, 3, 8, 9, 15
    board = box(74, 98, 540, 280, "#6b4a2f", WOOD_D, r=10)
    guides = []
    for a, b in ROPES:
        (x1, y1), (x2, y2) = PEGS[a], PEGS[b]
        guides.append(line([(x1, y1), (x2, y2)], "#f1d88a55", 2))
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        ang = math.atan2(y2 - y1, x2 - x1)
        guides.append(poly([(mx + 9 * math.cos(ang), my + 9 * math.sin(ang)),
                            (mx + 7 * math.cos(ang + 2.4), my + 7 * math.sin(ang + 2.4)),
                            (mx + 7 * math.cos(ang - 2.4), my + 7 * math.sin(ang - 2.4))], fill="#f1d88a99"))
    cover = furn.cabinet(174, 130, 340, 240, False, body="#6b4a2f", door=WOOD) + [text(174, 150, 340, 30, "ROPE BOARD", size=20, fill=BRASS_L, bold=True)]
    bare = board + [ell(x, y, 12, fill="#3a2818") for x, y in PEGS.values()] + [rect(560, 120, 40, 30, fill=IRON)]
    shapes = (with_frames(cover, 1) + [caption("A board with pegs, behind a door.", frames=1)] +
              with_frames(bare, [A2, A4 - 1]) + [caption("The pegs are bare: the board wants its rope.", frames=[A2, A4 - 1])] +
              sparkle(344, 240, [A3, A4 - 1]) +
              with_frames(board + guides, [A4, A6 - 1]) + [caption("Rope the pegs along the arrows.", frames=A4)] +
              [caption("All roped! A drawer slides out.", frames=[A5, A6 - 1])] + sparkle(344, 240, [A5, A5 + 4]) +
              with_frames(board + hole(264, 190, 160, 110), A6) + [caption("The board's drawer is open.", frames=A6)])
    kids = [child(P + "cover_click", "clickmc", 344, 240, frames=1, params={"label": "Open the door"}),
            child(P + "hit_cleat", "hitMc", 344, 240, frames=A2), glimpse(21, 344, 240, [A3, A4 - 1])]
    for i in range(1, len(ROPES) + 1):
        # Hidden until their pair is joined; built afresh (hidden) on every opening.
        kids.append(child(P + "rope_%d" % i, "l%d" % i, frames=[A4, A6 - 1], visible=False))
    for k, (x, y) in PEGS.items():
        kids.append(child(P + "peg", "c%d" % k, x, y, frames=[A4, A6 - 1], params={"label": str(k)}))
    kids.append(child(P + "try_sign", "try_mc", frames=[A4, A6 - 1]))
    kids.append(pick(22, 344, 245, A6))
    sp.content(A6, {"a1": 1, "a2": A2, "a3": A3, "a4": A4, "a5": A5, "a6": A6}, [1, A2, A4, A6], shapes, kids)
    X, Y, W, H = 350, 84, 150, 110
    base = box(X, Y, W, H, "#6b4a2f", WOOD_D)
    pegs = [ell(X + 16 + (k - 1) % 5 * 29, Y + 30 + (k - 1) // 5 * 40, 6, fill=BRASS) for k in range(1, 11)]
    roped = [line([(X + 16, Y + 30), (X + 132, Y + 30)], "#c9a56b", 3), line([(X + 16, Y + 70), (X + 74, Y + 70)], "#c9a56b", 3),
             line([(X + 103, Y + 70), (X + 132, Y + 70)], "#c9a56b", 3)]
    sp.in_place([furn.cabinet(X, Y, W, H, False, body="#6b4a2f", door=WOOD),
                 base + pegs + [ell(X + W - 20, Y + H - 20, 10, fill="#c9a56b")],
                 base + pegs + roped + hole(X + 50, Y + H - 30, 50, 22)],
                [dict(picture(22, X + 75, Y + H - 19, 0.45), frames=3)])
    return sp


@spot(20)
def s20():
    closed = wired_crate_look(184, 150, 320, 220)
    opened = wired_crate_look(184, 150, 320, 220, opened=True)
    sp = use_spot(20, 8, 9, closed, opened, "A crate bound shut with twisted wire.", "The pliers cut the wire; the crate opens.",
                  (344, 260), reward_at=(344, 270))
    X, Y, W, H = 524, 300, 110, 90
    sp.in_place([wired_crate_look(X, Y, W, H), wired_crate_look(X, Y, W, H, opened=True)],
                [dict(picture(9, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(21)
def s21():
    # The vice on the workbench: the wrench (18) loosens it and the logbook page drops onto the bench.
    top = [rect(124, 300, 440, 30, fill=lin(0, 300, 0, 330, WOOD_L, WOOD, WOOD_D), stroke=WOOD_D, lw=2)]
    closed = top + vice_look(264, 170, 160, 130) + \
        [line([(344, 150), (344, 176)], IRON_D, 6),
         poly(ngon(344, 150, 22, 6), fill=rad(336, 142, 28, "#d5dde1", IRON_L, IRON_D), stroke=IRON_D, lw=2), ell(344, 150, 7, fill=IRON_D)]
    opened = top + vice_jaw(244, 170, 60, 130) + vice_jaw(384, 170, 60, 130)
    sp = Spot(21)
    A3 = 7
    shapes = (with_frames(closed, [1, 4]) + with_frames(opened, [5, A3]) +
              [caption("A vice holds a page tight. Its nut is stuck.", frames=[1, 4]),
               caption("The vice opens; the page falls onto the bench.", frames=[5, A3])] + sparkle(344, 150, [3, 5]))
    kids = [hit(18, 344, 150), glimpse(18, 344, 150, [2, 4])]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    X, Y, W, H = 300, 262, 140, 90
    bench = [rect(X - 20, Y + 60, W + 40, 16, fill=WOOD, stroke=WOOD_D, lw=2), rect(X - 10, Y + 76, 10, 40, fill=WOOD_D), rect(X + W, Y + 76, 10, 40, fill=WOOD_D)]
    sp.in_place([bench + vice_look(X + 40, Y, 60, 60),
                 bench + vice_jaw(X + 24, Y, 24, 60) + vice_jaw(X + 92, Y, 24, 60)],
                [pick(19, X + 70, Y + 46, 2)])
    return sp


# ---- scene "a4": the lantern gallery
def clue_spot_view(n, item, closed, opened, cap_closed, cap_open, hit_at, for_note, place):
    sp = use_spot(n, item, None, closed, opened, cap_closed, cap_open, hit_at, open_note=for_note)
    X, Y, W, H, a1, a2 = place
    sp.in_place([a1, a2])
    return sp


@spot(22)
def s22():
    scope = [rect(160, 240, 280, 30, fill=BRASS, stroke=BRASS_D, lw=3), ell(160, 255, 40, fill=BRASS_D), line([(300, 270), (260, 390)], WOOD_D, 6),
             line([(300, 270), (340, 390)], WOOD_D, 6)]
    closed = scope + [ell(160, 255, 30, fill="#0b0b0b")]
    view = [ell(470, 220, 120, fill="#9fc7e0", stroke=BRASS_D, lw=8), rect(360, 250, 220, 80, fill=SEA_L),
            poly([(440, 250), (470, 160), (500, 250)], fill=WHITE), digits_text([2, 6, 4], 380, 180, 180, 50, size=34, fill="#102030")]
    opened = scope + [ell(160, 255, 30, fill="#a9d8ec")] + view
    return clue_spot_view(22, 3, closed, opened, "A spyglass on its stand. Its lens is gone.",
                          "Through the lens: a sail far out, marked 2 6 4.", (160, 255), "The compass lock in the chart room.",
                          (80, 130, 120, 100, [rect(86, 170, 110, 16, fill=BRASS, stroke=BRASS_D, lw=2), line([(140, 186), (120, 236)], WOOD_D, 4),
                                               line([(140, 186), (160, 236)], WOOD_D, 4), ell(86, 178, 10, fill="#0b0b0b")],
                           [rect(86, 170, 110, 16, fill=BRASS, stroke=BRASS_D, lw=2), line([(140, 186), (120, 236)], WOOD_D, 4),
                            line([(140, 186), (160, 236)], WOOD_D, 4), ell(86, 178, 10, fill="#a9d8ec")]))


@spot(23)
def s23():
    brazier = [poly([(234, 260), (454, 260), (414, 360), (274, 360)], fill=IRON, stroke=IRON_D, lw=3), rect(224, 250, 240, 14, fill=IRON_L)]
    closed = brazier + [rect(254, 230, 180, 20, fill="#3a2818")]
    flames = [poly([(254 + i * 52, 250), (270 + i * 52, 150), (286 + i * 52, 250)], fill="#f0a030") for i in range(4)]
    nums = [text(244 + i * 52, 176, 52, 40, str(v), size=26, fill="#fff6c0", bold=True) for i, v in enumerate((8, 6, 4, 2))]
    opened = brazier + flames + nums
    return clue_spot_view(23, 9, closed, opened, "A cold brazier full of dry wood.", "The fire burns; in its flames four numbers: 8 6 4 2.",
                          (344, 240), "The strongbox in the kitchen.",
                          (250, 96, 90, 80, [poly([(254, 140), (336, 140), (322, 176), (268, 176)], fill=IRON, stroke=IRON_D, lw=2), rect(264, 130, 62, 10, fill="#3a2818")],
                           [poly([(254, 140), (336, 140), (322, 176), (268, 176)], fill=IRON, stroke=IRON_D, lw=2)] +
                           [poly([(266 + i * 18, 140), (274 + i * 18, 104), (282 + i * 18, 140)], fill="#f0a030") for i in range(4)]))


@spot(24)
def s24():
    closed = [ell(344, 240, 130, fill=PLASTER, stroke=BRASS_D, lw=8)] + [poly(star(300, 240, 40, 28, 10), fill=BRASS, stroke=BRASS_D, lw=2),
                                                                        ell(400, 240, 24, fill=IRON_D, stroke=IRON_L, lw=3)]
    opened = [ell(344, 240, 130, fill=PLASTER, stroke=BRASS_D, lw=8)] + hole(284, 200, 120, 80)
    sp = use_spot(24, 20, 21, closed, opened, "The lantern's clockwork. One gear is missing.", "The clockwork turns and a shutter opens.",
                  (400, 240), reward_at=(344, 250))
    X, Y, W, H = 384, 84, 100, 100
    sp.in_place([[ell(X + 55, Y + 55, 50, fill=SHADOW), ell(X + 50, Y + 50, 50, fill=PLASTER, stroke=BRASS_D, lw=4), poly(star(X + 36, Y + 50, 16, 11, 10), fill=BRASS)],
                 [ell(X + 50, Y + 50, 50, fill=PLASTER, stroke=BRASS_D, lw=4)] + hole(X + 26, Y + 36, 48, 28)],
                [dict(picture(21, X + 50, Y + 50, 0.5), frames=2)])
    return sp


@spot(25)
def s25():
    closed = shell_box_look(194, 150, 300, 200)
    opened = shell_box_look(194, 150, 300, 200, opened=True, clue="2  3  2")
    # In the room it stands on a small shelf on the wall; open, its card shows no figures.
    X, Y, W, H = 520, 100, 100, 90
    shelf = [shadowed(rect(X + 2, Y + 76, W - 4, 7, fill=lin(0, Y + 76, 0, Y + 83, WOOD_L, WOOD_D), stroke=WOOD_D, lw=1),
                      dx=3, dy=4, blur=5, color="#00000066"),
             poly([(X + 14, Y + 83), (X + 22, Y + 83), (X + 16, Y + H)], fill=WOOD_D),
             poly([(X + W - 22, Y + 83), (X + W - 14, Y + 83), (X + W - 16, Y + H)], fill=WOOD_D)]
    room_box = (X + 6, Y + 17, W - 12, 59)
    return clue_spot_view(25, 17, closed, opened, "A box inlaid with shells. One shell is missing.",
                          "The shell fits; the lid lifts: 2 3 2.", (344, 288), "The red tool chest in the workshop.",
                          (X, Y, W, H, [tap_area(X, Y, W, H)] + shelf + shell_box_look(*room_box),
                           [tap_area(X, Y, W, H)] + shelf + shell_box_look(*room_box, opened=True)))


@spot(26)
def s26():
    closed = [poly([(164, 330), (524, 330), (564, 390), (124, 390)], fill=WOOD_D)] + box(214, 170, 260, 160, WOOD, WOOD_D) + \
        [ell(344, 210, 16, stroke=IRON_L, lw=5)]
    opened = [poly([(164, 330), (524, 330), (564, 390), (124, 390)], fill=WOOD_D)] + hole(214, 170, 260, 160)
    sp = use_spot(26, 5, 6, closed, opened, "A trapdoor in the floor, its ring sunk too deep for fingers.", "The hook catches the ring; the trapdoor lifts.",
                  (344, 220), reward_at=(344, 270))
    X, Y, W, H = 110, 340, 130, 60
    sp.in_place([[poly([(X + 10, Y), (X + W - 10, Y), (X + W, Y + H), (X, Y + H)], fill=WOOD, stroke=WOOD_D, lw=2), ell(X + W / 2, Y + 20, 7, stroke=IRON_L, lw=2)],
                 [poly([(X + 10, Y), (X + W - 10, Y), (X + W, Y + H), (X, Y + H)], fill="#120c08", stroke=WOOD_D, lw=2)]],
                [dict(picture(6, X + W / 2, Y + H / 2, 0.5), frames=2)])
    return sp


@spot(27)
def s27():
    # The mosaic: five tiles on one rail; each swaps only with the tile next to it.
    X, Y, W, H = 400, 290, 200, 80
    xs = [164 + 90 * (k - 1) for k in range(1, 6)]
    rail = [rect(150, 236, 388, 28, fill=BRASS_D)] + [line([(xs[i] + 36, 250), (xs[i + 1] - 36, 250)], BRASS_L, 6) for i in range(4)] + \
        [poly([(xs[i] + 45 - 8, 240), (xs[i] + 45, 232), (xs[i] + 45 + 8, 240)], fill=BRASS_L) for i in range(4)] + \
        [poly([(xs[i] + 45 - 8, 260), (xs[i] + 45, 268), (xs[i] + 45 + 8, 260)], fill=BRASS_L) for i in range(4)]
    tiles = [child(P + "tile", "m%d" % k, xs[k - 1], 250) for k in range(1, 6)]
    cover = mosaic_panel_look(134, 150, 420, 200, label="MOSAIC")
    sp = puzzle_spot(27, 12, cover, "A mosaic behind a sliding panel.", "Slide the panel", box(130, 180, 428, 140, SEA_D, BRASS_D) + rail,
                     "Tap a tile, then a tile beside it, to swap the two.", tiles,
                     box(134, 150, 420, 200, SEA, SEA_D) + hole(264, 200, 160, 100), "A niche opens behind the mosaic.", (344, 250),
                     board_note="Only tiles side by side swap. The postcard shows the finished mosaic.")
    small = [rect(X + 16 + 34 * i, Y + 24, 28, 28, fill="#f1e9d6") for i in range(5)]
    sp.in_place([mosaic_panel_look(X, Y, W, H),
                 box(X, Y, W, H, SEA, SEA_D) + small + hole(X + 70, Y + 56, 60, 18)],
                [dict(picture(12, X + 100, Y + 65, 0.4), frames=2)])
    return sp


# ================================================================ inspection frames
def inspection_symbols():
    S = {}
    # in_1: the tide chart (item 2): ten tides, high (2) or low (1).
    vals = [2, 1, 2, 1, 1, 2, 2, 2, 2, 1]
    sh = [rect(180, 110, 330, 290, fill=PAPER, stroke=PAPER_D, lw=2), text(180, 116, 330, 30, "Tide chart: the ten switches", size=16, fill="#5a4a2a", bold=True)]
    for i, v in enumerate(vals):
        x = 200 + i * 30
        h = 30 if v == 1 else 80
        sh += [rect(x, 320 - h, 22, h, fill=BLUE if v == 2 else "#8fb6d8", stroke="#1e3240", lw=1.5),
               text(x - 4, 326, 30, 24, str(v), size=18, fill="#1e3240", bold=True)]
    sh.append(text(180, 356, 330, 30, "2 = high tide, 1 = low tide", size=14, fill="#5a4a2a"))
    S[P + "in_1"] = sym(labels={"a1": 1}, stops=[1], shapes=sh)
    # in_2: the mosaic postcard (item 11): the finished mosaic, left to right.
    sh = [rect(180, 120, 330, 260, fill="#fbe7b6", stroke="#9b7a3c", lw=2),
          text(180, 130, 330, 30, "Greetings from the lighthouse!", size=16, fill="#6b4a1f", bold=True),
          rect(200, 200, 290, 80, fill=SEA_D)] + [rrect(206 + i * 57, 210, 50, 60, 6, fill="#f1e9d6") for i in range(5)] + \
        tile_row([4, 3, 5, 2, 1], 231, 240, 57, 17) + [text(180, 300, 330, 40, "The mosaic as it should be.", size=15, fill="#6b4a1f")]
    S[P + "in_2"] = sym(labels={"a1": 1}, stops=[1], shapes=sh)
    # in_3: the message in a bottle (item 15): "a1" corked (tap to pull the cork), "a2".."a3" the
    # note unrolls; "a3" rests with the cupboard's dials.
    frames = 9
    bottle = [poly([(200, 290), (200, 230), (420, 210), (460, 240), (500, 240), (500, 280), (460, 280), (420, 310)], fill="#6fb08a88", stroke="#2d5a40", lw=3),
              rect(230, 240, 160, 40, fill=PAPER)]
    letter = [rect(210, 120, 270, 220, fill=PAPER, stroke=PAPER_D, lw=2),
              text(210, 130, 270, 30, "The spice cupboard:", size=17, fill="#5a4a2a", bold=True),
              text(210, 180, 270, 60, "2  3  3  2  3", size=34, fill="#8a2f1f", bold=True),
              text(210, 260, 270, 30, "- the keeper", size=14, fill="#5a4a2a")]
    sh = with_frames(bottle, [1, 4]) + [rect(500, 240, 20, 40, fill=WOOD_L, frames=1)] + \
        with_frames([dict(s, y=s["y"] + 80) if "y" in s else s for s in letter], [5, 7]) + with_frames(letter, [8, frames])
    S[P + "in_3"] = sym(frames=frames, labels={"a1": 1, "a2": 2, "a3": frames}, stops=[1, frames], shapes=sh,
                        children=[child(P + "cover_click", "clickmc", 345, 250, frames=1, params={"label": "Pull the cork"}, scale=0.8)])
    # in_4: the logbook page (item 19): the drawer's switches.
    sh = [rect(200, 110, 290, 290, fill=PAPER, stroke=PAPER_D, lw=2), rect(200, 110, 290, 30, fill="#7a3f2a"),
          text(200, 112, 290, 26, "Keeper's log", size=16, fill=PAPER, bold=True),
          text(210, 160, 270, 60, "Chart table drawer,\nleft to right:", size=16, fill="#5a4a2a"),
          text(210, 230, 270, 60, "1  2  2  1", size=38, fill="#1e3240", bold=True)]
    S[P + "in_4"] = sym(labels={"a1": 1}, stops=[1], shapes=sh)
    kids = []
    for i, item in enumerate((2, 11, 15, 19), start=1):
        kids.append(child("ui_inwin_frame", None, frames=i, params={"title": "The " + ITEM_NAMES[item]}))
        kids.append(child(P + "in_%d" % i, "in_%d" % i, frames=i))
    S[P + "IN_WIN_PAN"] = sym(frames=5, labels={"a1": 1, "a2": 2, "a3": 3, "a4": 4, "empty": 5}, stops=[1, 2, 3, 4, 5], children=kids)
    return S


# ================================================================ scenes
ROOMS = {
    1: ("The keeper's kitchen", "#3d5f6e", "#2d4854", "#7a5a3c", "#5e4430"),
    2: ("The chart room", "#2f4f5f", "#223b47", "#6b4f36", "#54402c"),
    3: ("The lamp workshop", "#4b5560", "#39414a", "#5c5045", "#4a4036"),
    4: ("The lantern gallery", "#23405a", "#182f44", "#5d6a70", "#4a555b"),
}


def decor(k):
    # What furnishes each room around its spots; drawn under them and never tapped.
    sh = kit_shadow(4, 6, 8, "#00000066")
    if k == 1:
        # A splashback of glazed tiles behind the stove, each catching the light at its top left.
        tiles = [rect(70, 226, 160, 80, fill="#9fb8b6", shadow=kit_shadow(3, 4, 6, "#00000055"))]
        tiles += [rect(71 + c * 20, 227 + r * 20, 18, 18, fill=lin(71 + c * 20, 227 + r * 20, 89 + c * 20, 245 + r * 20,
                                                                   "#ffffff", "#dfeceb" if (r + c) % 2 else "#c6dcdc"))
                  for r in range(4) for c in range(8)]
        plates = [ell(575 + i * 28, 160, 12, fill=rad(571 + i * 28, 155, 14, WHITE, PLASTER), stroke=BLUE, lw=2,
                      shadow=kit_shadow(2, 3, 4, "#00000055")) for i in range(3)]
        shelf = [rect(556, 172, 100, 8, fill=lin(0, 172, 0, 180, WOOD_L, WOOD_D), stroke=WOOD_D, lw=1, shadow=sh)]
        rug = [poly([(296, 336), (400, 336), (420, 372), (276, 372)], fill=lin(0, 336, 0, 372, "#6e2c20", "#9a4230"),
                    shadow=kit_shadow(2, 3, 4, "#00000066")),
               poly([(306, 342), (390, 342), (404, 366), (292, 366)], stroke="#e0b070", lw=2)]
        lamp = [line([(230 + i * 16, 52), (230 + i * 16, 64)], IRON_D, 2) for i in range(3)] + \
            [ell(238, 70, 10, 6, fill=lin(228, 64, 248, 76, IRON_L, IRON_D), stroke=IRON_D, lw=1.5)]
        return tiles + shelf + plates + rug + lamp
    if k == 2:
        chart = [rect(290, 90, 128, 100, fill=lin(290, 90, 418, 190, "#fbf4e0", PAPER, "#d9c9a0"), stroke=WOOD_D, lw=4,
                      shadow=sh),
                 line([(300, 160), (330, 140), (350, 150), (380, 120), (408, 130)], BLUE, 2),
                 poly([(320, 110), (340, 104), (352, 120), (330, 128)], fill="#c9b88a"),
                 line([(354, 100), (354, 180)], "#00000022", 1), line([(300, 140), (410, 140)], "#00000022", 1)]
        table = furn.contact_shadow(390, 420, 150, 10) + \
            [rect(258, 318, 8, 100, fill=lin(258, 0, 266, 0, WOOD_L, WOOD_D)),
             rect(514, 318, 8, 100, fill=lin(514, 0, 522, 0, WOOD_L, WOOD_D)),
             rect(254, 306, 272, 12, fill=lin(254, 306, 254, 318, WOOD_L, WOOD), stroke=WOOD_D, lw=2,
                  shadow=kit_shadow(3, 5, 6, "#00000066"))]
        return chart + table
    if k == 3:
        pegboard = [rect(520, 84, 92, 110, fill=lin(520, 84, 612, 194, "#dcc89c", "#b09a6c"), stroke=WOOD_D, lw=2, shadow=sh)] + \
            [ell(530 + c * 14, 94 + r * 14, 1.5, fill="#6a5a3a") for r in range(7) for c in range(6)] + \
            [line([(540, 110), (540, 160)], IRON_D, 5), rect(532, 104, 18, 10, fill=IRON_D),
             line([(580, 104), (596, 170)], WOOD_D, 4), poly([(584, 104), (604, 104), (598, 150)], fill=lin(584, 104, 604, 150, WHITE, IRON_L))]
        lamp = [line([(430, 52), (430, 62)], IRON_D, 2),
                poly([(416, 62), (444, 62), (452, 76), (408, 76)], fill=lin(408, 62, 452, 76, IRON_L, IRON_D), stroke=IRON_D, lw=1.5),
                ell(430, 96, 60, 26, fill=rad(430, 80, 60, "#fff3a040", "#fff3a000")),
                ell(430, 78, 5, fill="#fff3a0")]
        bench = [rect(525, 262, 90, 10, fill=lin(0, 262, 0, 272, WOOD_L, WOOD), stroke=WOOD_D, lw=1.5,
                      shadow=kit_shadow(3, 5, 6, "#00000066"))]
        return pegboard + lamp + bench
    if k == 4:
        out = []
        for x in (236, 510):
            # A round-topped window on the night sea: sky to horizon, the water lit by the moon.
            out += [rrect(x, 196, 110, 84, 8, fill=lin(x, 196, x, 246, "#2c5378", "#8fc1dc"), stroke=PLASTER, lw=6,
                          shadow=sh),
                    rect(x + 3, 246, 104, 31, fill=lin(x, 246, x, 277, "#3c7f95", "#173e52")),
                    ell(x + 30, 252, 16, 3, fill="#fff6d080"),
                    line([(x + 55, 196), (x + 55, 280)], PLASTER, 4),
                    ell(x + 30, 220, 10, fill=rad(x + 27, 217, 11, WHITE, "#fff6d0"))]
        out += [rect(0, 296, SCENE_W, 6, fill=lin(0, 296, 0, 302, IRON_L, IRON_D), shadow=kit_shadow(0, 4, 5, "#00000066"))]
        out += [rect(x, 280, 4, 20, fill=lin(x, 0, x + 4, 0, IRON_L, IRON_D)) for x in range(10, SCENE_W, 28)]
        out += [rect(0, 278, SCENE_W, 4, fill=lin(0, 278, 0, 282, IRON_L, IRON_D))]
        return out
    return []


# Each room's plaster or stone and its floor, made by the kit's textures (listed in level.json):
# whitewash gone sea-green in the kitchen, painted panelling in the chart room, bare stone in the
# workshop, and an iron grating on the gallery.
ROOM_TEXTURES = {
    1: (("plaster", {"dark": "#5d8b8a", "light": "#7fb0ab"}), ("wood", {"dark": "#5a4026", "light": "#9a7448"})),
    2: (("wallpaper", {"dark": "#21485a", "light": "#2d5c70"}), ("wood", {"dark": "#3e2c1e", "light": "#7a5838"})),
    3: (("stone", {"dark": "#56606a", "light": "#8a949b"}), ("stone", {"dark": "#4a4540", "light": "#7e766c"})),
    4: (("brick", {"dark": "#31506a", "light": "#446a86", "mortar": "#7f98a8"}), ("metal", {"dark": "#3c474e", "light": "#7d8a92"})),
}


def room_images():
    """Writes the rooms' textures; returns the "images" map of level2/level.json."""
    images = {}
    for k, kinds in ROOM_TEXTURES.items():
        for part, (kind, colours) in zip(("wall", "floor"), kinds):
            key = "l2_room%d_%s" % (k, part)
            rel = textures.make(kind, key, seed=2, **colours)
            images[key] = os.path.relpath(rel, "level2")
    return images


def room(k):
    title, wall, wall_d, floor, floor_d = ROOMS[k]
    sh = furn.room(mix(wall, WHITE, 0.12), wall_d, mix(floor_d, "#000000", 0.2), mix(floor, WHITE, 0.08),
                   mix(wall_d, "#000000", 0.45), title, w=SCENE_W, horizon=318, vanish=(344, 120),
                   boards=9 if k in (1, 2) else 6, wall_tex="l2_room%d_wall" % k, floor_tex="l2_room%d_floor" % k)
    # The sea's light through a port window off the top left, cooler than level 1's lamps.
    sh.append(ell(150, 110, 300, 220, fill=rad(150, 110, 300, "#e8fbff30", "#e8fbff00")))
    sh += decor(k)
    sh += furn.plaque(478, 56, 204, 26, title, size=14)
    return sh


def scene_symbols():
    S = {}
    ranges = {1: range(1, 9), 2: range(9, 16), 3: range(16, 22), 4: range(22, 28)}
    for k, spots in ranges.items():
        kids = [child(P + "m%d" % n, "m%d" % n) for n in spots]
        if k == 3:
            kids.append(child(P + "pick_1", "obj1_0", 565, 232))
        S[P + "Clip%d" % k] = sym(shapes=room(k), children=kids)
    return S


def level_clip_symbols():
    S = {}
    cont = [child("ui_slot", "nn%d" % p, SLOT_X, SLOT_Y0 + SLOT_PITCH * p) for p in range(SLOT_COUNT)]
    cont += [child(P + "md_%d" % n, "md%d" % n, ICON_HOME_X, 80 + 20 * n) for n in range(1, 23)]
    S[P + "CONT_MC"] = sym(children=cont)
    S[P + "PAN_MC"] = sym(children=[
        child("ui_bar_back"), child(P + "CONT_MC", "CONT_MC"), child("ui_bar_cover_top"), child("ui_bar_cover_bottom"),
        child("ui_bar_prev", "Down_Arr", 32, 46), child("ui_bar_next", "Up_Arr", 80, 46)])
    play = [1, 5]
    kids = [child(P + "Clip%d" % k, "Clip%d" % k, frames=k + 1) for k in range(1, 5)]
    kids += play_ui_children(P, play, BAR_X)
    kids += play_page_children(P, "Level 2", "The Lighthouse",
                               "The keeper has locked you in. Search four rooms of the lighthouse and find the iron key.")
    kids += final_page_children(6)
    S["MainGameMc2"] = sym(frames=6, labels={"PLAYPAGE": 1, "a1": 2, "a2": 3, "a3": 4, "a4": 5, "FinalPage": 6},
                           stops=[1, 2, 3, 4, 5, 6], shapes=[rect(0, 0, 800, 480, fill="#0c1a24")], children=kids)
    def lighthouse(cx, facing):
        # A striped tower on its rock, its lamp lit and its beam thrown outwards.
        out = [ell(cx, 352, 44, 10, fill="#00000055"), poly([(cx - 40, 352), (cx - 26, 334), (cx + 30, 334), (cx + 42, 352)], fill="#4a555b")]
        for i in range(5):
            y0, y1 = 334 - i * 24, 334 - (i + 1) * 24
            w0, w1 = 20 - i * 2.4, 20 - (i + 1) * 2.4
            out.append(poly([(cx - w0, y0), (cx - w1, y1), (cx + w1, y1), (cx + w0, y0)], fill=RED if i % 2 else PLASTER))
        out += [rect(cx - 12, 206, 24, 8, fill=IRON_D), rect(cx - 9, 188, 18, 18, fill="#fff6c0", stroke=IRON_D, lw=2),
                poly([(cx - 12, 188), (cx, 176), (cx + 12, 188)], fill=IRON_D),
                poly([(cx, 197), (cx + 70 * facing, 174), (cx + 70 * facing, 220)], fill="#fff2b055")]
        return out
    S[P + "play_picture"] = sym(shapes=lighthouse(250, -1) + lighthouse(550, 1))
    return S


def main():
    items = item_symbols()
    items.update(control_symbols())
    write(out_path("level2", "items.json"), "Level 2: items (pictures, bar icons, pickups, drop targets, drag cursor) "
          "and puzzle controls.", items)
    groups = {1: range(1, 9), 2: range(9, 16), 3: range(16, 22), 4: range(22, 28)}
    for scene, spots in groups.items():
        S = {}
        for n in spots:
            S.update(SPOTS[n]().finish())
        write(out_path("level2", "spots%d.json" % scene), "Level 2: the zoom spots of scene a%d." % scene, S)
    S = scene_symbols()
    S.update(inspection_symbols())
    S.update(level_clip_symbols())
    write(out_path("level2", "level.json"), "Level 2: the level clip MainGameMc2, its scenes, bar content and "
          "inspection window.", S, extra={"images": room_images()})
    write(out_path("level2.json"), "Level 2: the level clip MainGameMc2 and everything in it. "
          "The files are written by level2/make_art.py.", {},
          extra={"include": ["level2/items.json", "level2/spots1.json", "level2/spots2.json", "level2/spots3.json",
                             "level2/spots4.json", "level2/level.json"]})


if __name__ == "__main__":
    main()
