#!/usr/bin/env python3
# Writes level 3's art (level3.json): the level clip MainGameMc3 with its three rooms of the
# observatory on the hill (the clock workshop, the dome, the star library), 24 zoom spots, 13 items,
# the puzzles' controls and the exit door, into the folder given by --out (the build's
# assets/art). The shared level interface (ui_ symbols) comes from level_ui.json.
#     python3 assets/art/level3/make_art.py --out DIR
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in the kit's folder
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "kit"))
from artkit import (rect, rrect, ell, poly, line, text, child, sym, star, ngon,  # noqa: E402
                    with_frames, write, play_ui_children, play_page_children, final_page_children,
                    LAYOUT, out_path, path)
import furniture as furn  # noqa: E402
import rooms  # noqa: E402

P = "l3_"
# ---------------------------------------------------------------- palette: night sky and copper
INK = "#f1eefa"
DIM = "#b8b2d6"
COPPER = "#d08a4e"
COPPER_D = "#7a4420"
COPPER_L = "#f4c28e"
NIGHT = "#1c1a3a"
NIGHT_D = "#0f0e22"
VIOLET = "#4a3f7a"
VIOLET_L = "#6d5fa8"
WOOD = "#7a4b2a"
WOOD_D = "#4a2b15"
WOOD_L = "#a0693c"
IRON = "#55636b"
IRON_D = "#2c363c"
IRON_L = "#8a9aa3"
PAPER = "#efe3c4"
PAPER_D = "#b9a57a"
RED = "#c8453a"
GREEN = "#3aa86b"
BLUE = "#3f86d6"
YELLOW = "#f2c94c"
SHADOW = "#00000066"

SCENE_W = LAYOUT["scene_w"]
BAR_X = LAYOUT["bar_x"]
SLOT_X = LAYOUT["slot_x"]
SLOT_Y0 = LAYOUT["slot_y0"]
SLOT_PITCH = LAYOUT["slot_pitch"]
SLOT_COUNT = LAYOUT["slot_count"]
ICON_HOME_X = LAYOUT["icon_home_x"]
CAP = (34, 64, 620, 28)


def caption(t, frames=None):
    return text(CAP[0], CAP[1], CAP[2], CAP[3], t, size=17, fill=COPPER_L, bold=True, frames=frames)


def note(t, y=386, frames=None, size=15):
    return text(34, y, 620, 24, t, size=size, fill=DIM, frames=frames)


def box(x, y, w, h, body, rim, r=6, lw=2.5):
    # An object lit from the top left: a soft shadow, a shaded body, bevelled edges.
    return furn.lit_box(x, y, w, h, body, r=r, edge=rim, grain=3 if body in (WOOD, WOOD_L, "#5a3a22") else 0)


# ================================================================ items
# Every item is drawn around (0, 0) within about 48 x 48 px, each with its own outline.
def item_shapes(n):
    if n == 1:    # a small brass key
        return [ell(-12, 0, 10, fill=COPPER, stroke=COPPER_D, lw=2), ell(-12, 0, 4, fill=NIGHT_D),
                rect(-3, -3, 25, 6, fill=COPPER, stroke=COPPER_D, lw=1.5), rect(14, 2, 4, 7, fill=COPPER),
                rect(19, 2, 3, 5, fill=COPPER)]
    if n == 2:    # an oil can with a long spout
        return [poly([(-16, 18), (-16, -2), (-6, -10), (6, -10), (16, -2), (16, 18)], fill="#b8412f", stroke="#5a1a12", lw=2),
                line([(10, -8), (24, -22)], "#5a1a12", 4), rect(-6, -16, 12, 6, fill=IRON_L),
                rect(-12, 4, 24, 6, fill="#ffffff33")]
    if n == 3:    # a round glass lens in a brass ring
        return [ell(0, 0, 19, fill="#bfe6f0aa", stroke=COPPER, lw=5), ell(-6, -7, 6, 4, fill="#ffffffaa"),
                rect(-3, 19, 6, 8, fill=COPPER_D)]
    if n == 4:    # a cog wheel
        return [poly(star(0, 0, 21, 15, 8, rot=0), fill=IRON_L, stroke=IRON_D, lw=2), ell(0, 0, 8, fill=IRON_D),
                ell(0, 0, 3, fill=IRON_L)]
    if n == 5:    # a box of matches
        return [rect(-18, -10, 36, 22, fill="#e8d28a", stroke="#6b5424", lw=2), rect(-18, -10, 36, 8, fill=RED),
                line([(-4, -16), (16, -26)], "#d9c08a", 3), ell(17, -27, 3.5, fill="#9b2d22")]
    if n == 6:    # a folded signal flag on its stick
        return [line([(-16, 22), (-16, -22)], WOOD_D, 4),
                poly([(-14, -22), (18, -14), (-14, -4)], fill=YELLOW, stroke="#6b5424", lw=1.5),
                poly([(-14, -22), (2, -18), (-14, -13)], fill=BLUE)]
    if n == 7:    # a glass fuse
        return [rect(-14, -8, 28, 16, fill="#d7eef0aa", stroke=IRON_D, lw=2), rect(-20, -9, 7, 18, fill=IRON_L, stroke=IRON_D, lw=1.5),
                rect(13, -9, 7, 18, fill=IRON_L, stroke=IRON_D, lw=1.5), line([(-13, 0), (13, 0)], "#8a5a2a", 2)]
    if n == 8:    # a battery
        return [rrect(-10, -18, 20, 38, 4, fill="#2f7d5a", stroke="#153b2a", lw=2), rect(-5, -23, 10, 6, fill=IRON_L),
                rect(-10, 8, 20, 12, fill=IRON_L), text(-10, -14, 20, 20, "+", size=18, fill=INK, bold=True)]
    if n == 9:    # a crank handle
        return [line([(-18, 16), (-18, -12), (12, -12)], IRON_D, 7), line([(-18, 16), (-18, -12), (12, -12)], IRON_L, 3),
                rrect(8, -22, 10, 20, 4, fill=WOOD_L, stroke=WOOD_D, lw=1.5), rect(-22, 12, 8, 8, fill=IRON_D)]
    if n == 10:   # a glass prism
        return [poly([(0, -22), (20, 16), (-20, 16)], fill="#c9ecf4bb", stroke="#3a7f8c", lw=2.5),
                poly([(0, -22), (6, 16), (-20, 16)], fill="#ffffff44"), line([(-26, 4), (-8, 2)], YELLOW, 2)]
    if n == 11:   # a silver key with a round bow
        return [ell(0, -12, 11, fill="#cfd6da", stroke="#5b666c", lw=2), ell(0, -12, 4, fill=NIGHT_D),
                rect(-3, -2, 6, 24, fill="#cfd6da", stroke="#5b666c", lw=1.5), rect(3, 12, 7, 4, fill="#cfd6da"),
                rect(3, 18, 5, 4, fill="#cfd6da")]
    if n == 12:   # a spanner
        return [line([(-16, 16), (12, -12)], IRON_L, 8), line([(-16, 16), (12, -12)], IRON_D, 2),
                ell(14, -14, 9, fill=IRON_L, stroke=IRON_D, lw=2), rect(12, -22, 8, 8, fill=NIGHT_D)]
    return [  # 13: a lever arm with a red knob
        rrect(-4, -20, 8, 40, 3, fill=IRON_L, stroke=IRON_D, lw=2), ell(0, -20, 8, fill=RED, stroke="#5a1a12", lw=2),
        rect(-10, 16, 20, 8, fill=IRON_D)]


# Each drop target is the place the item fits, drawn by its shape: a keyhole, a socket, a clip.
def socket_shapes(n):
    rim = COPPER_L
    if n in (1, 11):   # keyhole plate
        return [rrect(-22, -30, 44, 60, 8, fill=COPPER if n == 1 else "#cfd6da", stroke=rim, lw=2),
                ell(0, -6, 7, fill=NIGHT_D), poly([(-4, -2), (4, -2), (6, 16), (-6, 16)], fill=NIGHT_D)]
    if n == 2:         # an oil cup on a rusty axle
        return [ell(0, 0, 24, fill="#7a4a2a", stroke="#c8803a", lw=3), ell(0, 0, 9, fill=NIGHT_D),
                text(-40, 26, 80, 16, "dry", size=12, fill="#e0b080", bold=True)]
    if n == 3:         # an empty lens ring
        return [ell(0, 0, 24, fill="#00000055", stroke=COPPER, lw=6), ell(0, 0, 14, stroke="#ffffff55", lw=1.5)]
    if n == 4:         # a bare axle peg
        return [ell(0, 0, 24, fill="#00000044", stroke=IRON_L, lw=2), ell(0, 0, 6, fill=IRON_L, stroke=IRON_D, lw=2)]
    if n == 5:         # an unlit wick
        return [ell(0, 14, 22, 8, fill=COPPER_D, stroke=COPPER, lw=2), rect(-2, -6, 4, 20, fill="#2b2b2b")]
    if n == 6:         # an empty flag bracket
        return [rect(-4, -28, 8, 56, fill=WOOD_D, stroke=WOOD_L, lw=1.5), rect(-16, -20, 32, 8, fill=IRON, stroke=IRON_L, lw=1.5)]
    if n == 7:         # two empty fuse clips
        return [rect(-26, -14, 52, 28, fill="#1c2226", stroke=IRON_L, lw=2), rect(-22, -10, 8, 20, fill=IRON_L),
                rect(14, -10, 8, 20, fill=IRON_L)]
    if n == 8:         # an open battery slot
        return [rrect(-14, -24, 28, 48, 4, fill="#1c2226", stroke=IRON_L, lw=2), text(-14, -22, 28, 16, "+", size=14, fill=RED, bold=True)]
    if n == 9:         # a square crank socket
        return [ell(0, 0, 22, fill=IRON, stroke=IRON_L, lw=2), rect(-7, -7, 14, 14, fill=NIGHT_D)]
    if n == 10:        # a triangular holder
        return [poly([(0, -26), (24, 18), (-24, 18)], fill="#00000055", stroke=COPPER, lw=3)]
    if n == 12:        # a stiff hex nut
        return [poly(ngon(0, 0, 18, 6), fill=IRON_L, stroke=IRON_D, lw=2), ell(0, 0, 7, fill=IRON_D)]
    return [rect(-6, -28, 12, 56, fill="#1c2226", stroke=IRON_L, lw=2), rect(-14, 20, 28, 8, fill=IRON)]  # 13: lever slot


def item_symbols():
    S = {}
    for n in range(1, 14):
        S[P + "item_%d" % n] = sym(shapes=item_shapes(n))
        S[P + "md_%d" % n] = sym(shapes=[rect(-26, -26, 52, 52, fill="#00000001")],
                                 children=[child(P + "item_%d" % n), child("ui_count", "stxt", 18, -18, visible=False)])
        S[P + "pick_%d" % n] = sym(shapes=[ell(0, 0, 32, fill="#fff3c02a", stroke="#fff3c0aa", lw=2),
                                           ell(0, 0, 24, stroke="#fff3c055", lw=1)],
                                   children=[child(P + "item_%d" % n)])
        S[P + "hit_%d" % n] = sym(shapes=[rect(-40, -40, 80, 80, fill="#00000001"),
                                          ell(0, 0, 38, stroke="#ffe08a66", lw=2)] + socket_shapes(n))
    S[P + "called"] = sym(frames=13, stops=list(range(1, 14)),
                          children=[child(P + "item_%d" % n, frames=n, scale=1.15) for n in range(1, 14)])
    return S


# ================================================================ puzzle controls
PIC = {1: ("sun", RED), 2: ("comet", BLUE), 3: ("star", YELLOW), 4: ("planet", GREEN), 5: ("moon", "#c9b6f2")}


def pic(kind, col, r=18, frames=None):
    # A sky picture; every picture has its own outline, so no two differ by colour alone.
    if kind == "sun":
        s = [poly(star(0, 0, r * 1.05, r * 0.7, 12), fill=col), ell(0, 0, r * 0.55, fill="#ffe7a0")]
    elif kind == "comet":
        s = [poly([(r * 0.3, -r * 0.45), (-r, -r * 0.9), (-r * 0.55, 0), (-r, r * 0.9), (r * 0.3, r * 0.45)], fill=col),
             ell(r * 0.35, 0, r * 0.5, fill=col), ell(r * 0.45, -r * 0.12, r * 0.18, fill="#ffffff")]
    elif kind == "star":
        s = [poly(star(0, 0, r * 1.05, r * 0.45), fill=col)]
    elif kind == "planet":
        s = [ell(0, 0, r * 0.62, fill=col), poly([(-r * 1.1, r * 0.25), (r * 1.1, -r * 0.25), (r * 1.1, -r * 0.05), (-r * 1.1, r * 0.45)],
                                                 fill="#e8e2c8")]
    elif kind == "cloud":
        s = [ell(-r * 0.45, r * 0.1, r * 0.5, fill=col), ell(r * 0.1, -r * 0.2, r * 0.6, fill=col),
             ell(r * 0.6, r * 0.15, r * 0.45, fill=col), rect(-r * 0.9, r * 0.1, r * 1.9, r * 0.5, fill=col)]
    elif kind == "bolt":
        s = [poly([(r * 0.2, -r), (-r * 0.6, r * 0.15), (-r * 0.05, r * 0.15), (-r * 0.3, r), (r * 0.6, -r * 0.2),
                   (r * 0.05, -r * 0.2)], fill=col)]
    else:
        s = [ell(0, 0, r, fill=col), ell(r * 0.45, -r * 0.25, r * 0.8, fill="#1c1a3a")]
    return with_frames(s, frames) if frames is not None else s


# The dials' turning arrow: an arc over the top, clockwise, with its head.
TURN_ARROW = "M -39.0 -18.2 A 43 43 0 0 1 32.9 -27.6"
TURN_HEAD = [(38.7, -20.7), (37.5, -31.5), (28.3, -23.8)]


def control_symbols():
    S = {}
    # Dials: value v on frame v and one frame more (it reads 1 again); a brass ring with arrows
    # that say it turns, the value large in its window, and the range under it.
    for v in (4, 5, 6, 7, 8):
        shapes = [ell(3, 5, 36, fill=SHADOW), ell(0, 0, 36, fill=IRON_D, stroke=COPPER, lw=4),
                  ell(0, 0, 26, fill=PAPER, stroke=COPPER_D, lw=2),
                  # One curved arrow over the top: a tap turns the dial on (it only counts up,
                  # so no arrow may point down).
                  path(TURN_ARROW, stroke=COPPER_L, lw=4), poly(TURN_HEAD, fill=COPPER_L),
                  text(-40, 50, 80, 16, "1 to %d" % v, size=13, fill=PAPER, bold=True)]
        for f in range(1, v + 2):
            shapes.append(text(-26, -26, 52, 52, str(f if f <= v else 1), size=30, fill="#2a1e10", bold=True, frames=f))
        S[P + "dial_%d" % v] = sym(frames=v + 1, stops=list(range(1, v + 2)), shapes=shapes)
    # A lamp cell of the door grid: frame 1 dark glass, frame 2 lit with a bright ring.
    S[P + "cell"] = sym(frames=2, stops=[1, 2], shapes=[
        rrect(-22, -22, 44, 44, 8, fill="#1b2a30", stroke=IRON_L, lw=2, frames=1),
        ell(0, 0, 10, stroke="#52666e", lw=2, frames=1),
        rrect(-22, -22, 44, 44, 8, fill="#ffd45a", stroke="#fff3b8", lw=3, frames=2),
        ell(0, 0, 12, fill="#fff8dc", frames=2), ell(0, 0, 17, stroke="#b07a10", lw=2, frames=2)])
    # A stage cell: frames 1..6 show 1 to 6 pips like a die, so every state has its own look.
    pips = {1: [(0, 0)], 2: [(-9, -9), (9, 9)], 3: [(-10, -10), (0, 0), (10, 10)],
            4: [(-9, -9), (9, -9), (-9, 9), (9, 9)], 5: [(-10, -10), (10, -10), (0, 0), (-10, 10), (10, 10)],
            6: [(-9, -12), (9, -12), (-9, 0), (9, 0), (-9, 12), (9, 12)]}
    shapes = [rrect(-25, -22, 52, 52, 9, fill=SHADOW), rrect(-25, -25, 50, 50, 9, fill=PAPER, stroke=COPPER_D, lw=2.5)]
    for f, pts in pips.items():
        shapes += [ell(x, y, 4.5, fill="#22313a", frames=f) for x, y in pts]
    S[P + "die"] = sym(frames=6, stops=list(range(1, 7)), shapes=shapes)
    # Swap tiles: frame k shows picture k.
    tile = [rrect(-30, -30, 60, 60, 10, fill="#e9dcc0", stroke=COPPER_D, lw=3), rrect(-26, -26, 52, 14, 7, fill="#ffffff44")]
    for k, (kind, col) in PIC.items():
        tile += pic(kind, col, 18, frames=k)
    S[P + "tile"] = sym(frames=5, stops=[1, 2, 3, 4, 5], shapes=tile)
    # A card's face (child `face`): frame k shows face k, its picture above and its number
    # below, big and dark on a pale band so that it reads at phone size.
    face = [rrect(-24, 8, 48, 26, 6, fill="#fffaf0cc", stroke="#c9b48a", lw=1)]
    for k, (kind, col) in PIC.items():
        for sh in pic(kind, col, 15, frames=k):
            sh = dict(sh)
            if "points" in sh:
                sh["points"] = [[a, b - 13] for a, b in sh["points"]]
            else:
                sh["y"] -= 13
            face.append(sh)
        face.append(text(-24, 8, 48, 26, "%d" % k, size=24, fill="#2a1a08", bold=True, frames=k))
    S[P + "card_face"] = sym(frames=5, stops=[1, 2, 3, 4, 5], shapes=face)
    # A card: frame 1 its back (a compass rose over the face), frame 2 face up.
    S[P + "card"] = sym(frames=2, stops=[1, 2], shapes=[
        rrect(-27, -35, 58, 76, 8, fill=SHADOW), rrect(-29, -38, 58, 76, 8, fill="#f6efdc", stroke=COPPER_D, lw=2.5)],
        children=[child(P + "card_face", "face"), child(P + "card_back", None, frames=1)])
    S[P + "card_back"] = sym(shapes=[
        rrect(-29, -38, 58, 76, 8, fill=VIOLET, stroke=COPPER, lw=2.5), rrect(-23, -32, 46, 64, 5, stroke=COPPER_L, lw=1.5),
        poly(star(0, 0, 17, 5, 4), fill=COPPER_L), poly(star(0, 0, 10, 4, 4, rot=-45), fill=COPPER)])
    # Signal buttons of the blind order puzzle: each its own shape and letter.
    for k, (shape, col) in {1: ("tri", RED), 2: ("circle", BLUE), 3: ("square", GREEN), 4: ("diamond", YELLOW)}.items():
        S[P + "sigbtn_%d" % k] = sym(frames=2, stops=[1, 2], shapes=[ell(3, 5, 30, fill=SHADOW),
                                                                     ell(0, 0, 30, fill=IRON_D, stroke=IRON_L, lw=3)] + sig_mark(k, 0, 0, 16))
    # The cover over a puzzle: a tap area with a pill that says what a tap does.
    S[P + "cover"] = sym(shapes=[rect(-170, -120, 340, 240, fill="#00000001"),
                                 rrect(-92, 84, 184, 30, 15, fill="#000000aa", stroke=COPPER, lw=1.5),
                                 text(-92, 84, 184, 30, "$label", size=14, fill=COPPER_L, bold=True)],
                         defaults={"label": "Tap to open"})
    return S


def die_x(k):
    # Where die k of the chest's second stage stands: two rows of four either side of the
    # divide at x 344, every die (50 wide, its shadow a little more) inside the panel 60..628.
    return 107 + (k - 1) * 64 + (26 if k > 4 else 0)


def sig_mark(k, x, y, r, frames=None):
    col = {1: RED, 2: BLUE, 3: GREEN, 4: YELLOW}[k]
    if k == 1:
        s = [poly([(x, y - r), (x + r, y + r * 0.8), (x - r, y + r * 0.8)], fill=col)]
    elif k == 2:
        s = [ell(x, y, r * 0.9, fill=col)]
    elif k == 3:
        s = [rect(x - r * 0.8, y - r * 0.8, r * 1.6, r * 1.6, fill=col)]
    else:
        s = [poly([(x, y - r), (x + r, y), (x, y + r), (x - r, y)], fill=col)]
    return with_frames(s, frames) if frames is not None else s


# ================================================================ zoom spots
class Spot:
    """The symbols of zoom spot n: mN (frame 1 in place, frame 2 zoom view), mN_2, mN_1."""

    def __init__(self, n, box_xywh):
        self.n = n
        self.box = box_xywh
        self.S = {}

    def in_place(self, states, covers=None):
        # states: list of (label, shapes, children), one frame each, in label order. A nearly
        # clear cover over the spot's box (or the box given for that state) takes the taps.
        shapes = []
        kids = []
        labels = {}
        for f, (label, sh, ch) in enumerate(states, start=1):
            labels[label] = f
            x, y, w, h = covers[f - 1] if covers else self.box
            shapes.append(rect(x, y, w, h, fill="#ffffff02", frames=f))
            shapes += with_frames(sh, f)
            kids += [dict(c, frames=f) for c in ch]
        self.S[P + "m%d_2" % self.n] = sym(frames=len(states), labels=labels, stops=list(range(1, len(states) + 1)),
                                           shapes=shapes, children=kids)

    def content(self, frames, labels, stops, shapes, children):
        # Every close-up stands in its room (wall and bench, floor or table), its boards lit.
        shapes = rooms.zoom_backdrop(self.n) + [rooms.enrich_board(sh) for sh in shapes]
        self.S[P + "m%d_1" % self.n] = sym(frames=frames, labels=labels, stops=stops, shapes=shapes, children=children)

    def done(self):
        self.S[P + "m%d" % self.n] = sym(frames=2, labels={"a1": 1, "a2": 2}, stops=[1, 2], children=[
            child(P + "m%d_2" % self.n, "m%d_2" % self.n, frames=1), child("ui_zoom_back", frames=2),
            child(P + "m%d_1" % self.n, "m%d_1" % self.n, frames=2)])
        return self.S


def pick(item, x, y, frames):
    return child(P + "pick_%d" % item, "obj%d_0" % item, x, y, frames=frames)


def picture(item, x, y, scale=0.6):
    return child(P + "item_%d" % item, "obj%d_0" % item, x, y, scale=scale)


def hit(item, x, y):
    return child(P + "hit_%d" % item, "hitMc", x, y, frames=1)


def glint(cx, cy, frames):
    return [poly(star(cx, cy, 44, 10, 8), fill="#fff3c0aa", frames=frames), ell(cx, cy, 14, fill="#ffffffcc", frames=frames)]


def going_in(item, x, y, frames):
    # The used item on its place while the clip plays on.
    return child(P + "item_%d" % item, None, x, y, frames=frames, scale=1.3)


# A clue written as figures on a plate, with the emblem that names the puzzle it belongs to.
EMBLEM = {8: ("sun", RED), 10: ("comet", BLUE), 13: ("star", "#ffe066"), 14: ("planet", GREEN),
          18: ("moon", "#c9b6f2"), 22: ("cloud", "#9fc3e8"), 24: ("bolt", "#ff9a3c")}


def emblem(spot, x, y, r=14, frames=None):
    kind, col = EMBLEM[spot]
    s = pic(kind, col, r)
    out = []
    for sh in s:
        sh = dict(sh)
        if "points" in sh:
            sh["points"] = [[a + x, b + y] for a, b in sh["points"]]
        else:
            sh["x"] = sh["x"] + x
            sh["y"] = sh["y"] + y
        out.append(sh)
    return with_frames(out, frames) if frames is not None else out


def clue_plate(spot, digits, x, y, w, frames):
    # The figures of a dial puzzle's solution in order, beside its emblem.
    return [rrect(x, y, w, 70, 10, fill=PAPER, stroke=COPPER_D, lw=3, frames=frames)] + \
        emblem(spot, x + 34, y + 35, 16, frames) + \
        [text(x + 60, y + 10, w - 70, 50, " ".join(str(d) for d in digits), size=34 if len(digits) <= 3 else 28,
              fill="#2a1e10", bold=True, frames=frames)]


S_BIG = {}  # enlarged room drawings used by close-ups


# ---- use / clue spot: "a1" waits for the item, "a2".."a3" it goes in, "a3" rests.
def use_spot(n, bx, item, reward, closed, opened, cap_closed, cap_open, at, reward_at=None, rest_note=None,
             look_closed=None, look_open=None, big=None):
    # big: (scale, dx, dy): the close-up shows the room's own drawing of the thing, enlarged.
    sp = Spot(n, bx)
    A3 = 7
    kids = []
    if big:
        scale, dx, dy = big
        S_BIG[P + "big_%d_a" % n] = sym(shapes=look_closed)
        S_BIG[P + "big_%d_b" % n] = sym(shapes=look_open)
        kids += [child(P + "big_%d_a" % n, None, dx, dy, frames=[1, 4], scale=scale),
                 child(P + "big_%d_b" % n, None, dx, dy, frames=[5, A3], scale=scale)]
    shapes = with_frames(closed, [1, 4]) + with_frames(opened, [5, A3]) + \
        [caption(cap_closed, frames=[1, 4]), caption(cap_open, frames=[5, A3])] + glint(at[0], at[1], [3, 5])
    kids += [hit(item, at[0], at[1]), going_in(item, at[0], at[1], [2, 4])]
    if reward:
        kids.append(pick(reward, reward_at[0], reward_at[1], A3))
    if rest_note:
        shapes.append(note(rest_note, frames=A3))
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    sp.in_place([("a1", look_closed, []),
                 ("a2", look_open, [picture(reward, bx[0] + bx[2] / 2, bx[1] + bx[3] / 2)] if reward else [])])
    return sp


# ---- dial spot: "a1" cover, "a2" dials, "a3" solved and plays, "a4" open with the reward.
def dial_spot(n, bx, reward, values, count, cap_cover, cover, cap_open, opened, look_closed, look_open, reward_at):
    sp = Spot(n, bx)
    A4 = 9
    gap = min(110, 520 // count)
    x0 = 344 - gap * (count - 1) / 2
    board = box(x0 - 70, 150, gap * (count - 1) + 140, 190, "#2a3a40", COPPER_D) + emblem(n, x0 - 40, 176, 14)
    lx, ly, lw_, lh = look_closed_box(look_closed)
    cx, cy, cw, ch = look_closed_box(cover)
    shapes = with_frames(cover, 1) + emblem_badge(n, cx + cw / 2, cy + ch / 2, 30, 1) + [caption(cap_cover, frames=1)] + \
        with_frames(board, [2, 8]) + [caption("Turn each dial: tap it to count up.", frames=2)] + \
        [caption("It clicks open!", frames=[3, 8])] + glint(344, 250, [3, 7]) + \
        with_frames(opened, A4) + [caption(cap_open, frames=A4)]
    kids = [child(P + "cover", "clickmc", 344, 240, frames=1, params={"label": "Tap to look closer"})]
    kids += [child(P + "dial_%d" % values, "c%d" % k, x0 + (k - 1) * gap, 250, frames=2) for k in range(1, count + 1)]
    kids.append(pick(reward, reward_at[0], reward_at[1], A4))
    sp.content(A4, {"a1": 1, "a2": 2, "a3": 3, "a4": A4}, [1, 2, A4], shapes, kids)
    sp.in_place([("a1", look_closed + emblem_badge(n, lx + lw_ / 2, ly + lh / 2, 12), []),
                 ("a2", look_open, [picture(reward, bx[0] + bx[2] / 2, bx[1] + bx[3] / 2)])])
    return sp


def look_closed_box(shapes):
    # The box of a list of shapes (rects and round rects), for placing a badge on it.
    xs, ys, xe, ye = 1e9, 1e9, -1e9, -1e9
    for sh in shapes:
        if "w" in sh:
            xs, ys = min(xs, sh["x"]), min(ys, sh["y"])
            xe, ye = max(xe, sh["x"] + sh["w"]), max(ye, sh["y"] + sh["h"])
    return xs, ys, xe - xs - 6, ye - ys - 8


def emblem_badge(spot, x, y, r, frames=None):
    # The puzzle's emblem on a round plate: the same emblem marks the clue that opens it.
    plate = [ell(x + 2, y + 3, r + 4, fill=SHADOW), ell(x, y, r + 4, fill=PAPER, stroke=COPPER_D, lw=2)]
    if frames is not None:
        plate = with_frames(plate, frames)
    return plate + emblem(spot, x, y, r * 0.8, frames)


# ---- drawings of the furniture, at any size (x, y, w, h)
def cabinet(x, y, w, h, opened, body=WOOD, rim=WOOD_D):
    s = box(x, y, w, h, body, rim)
    if opened:
        s += inside(x + 6, y + 6, w - 12, h - 12, "#5a3c26") + \
            [poly([(x, y), (x - w * 0.35, y + h * 0.08), (x - w * 0.35, y + h * 0.92), (x, y + h)], fill=WOOD_L, stroke=rim, lw=2)]
    else:
        s += [line([(x + w / 2, y + 6), (x + w / 2, y + h - 6)], rim, 2), ell(x + w / 2 - 8, y + h / 2, 3.5, fill=COPPER),
              ell(x + w / 2 + 8, y + h / 2, 3.5, fill=COPPER)]
    return s


def inside(x, y, w, h, wall):
    # The inside of an opened box: its back in shade, lighter towards the opening, the floor
    # and the side walls in perspective.
    d = min(w, h) * 0.14
    return (furn.vgrad(x, y, w, h, furn.darker(wall, 0.7), furn.darker(wall, 0.35), n=6) +
            [poly([(x, y + h), (x + d, y + h - d), (x + w - d, y + h - d), (x + w, y + h)], fill=furn.darker(wall, 0.2)),
             poly([(x, y), (x + d, y + d), (x + d, y + h - d), (x, y + h)], fill=furn.darker(wall, 0.55)),
             poly([(x + w, y), (x + w - d, y + d), (x + w - d, y + h - d), (x + w, y + h)], fill=furn.darker(wall, 0.45))])


def strongbox(x, y, w, h, opened, body=IRON):
    # A box with a lid; each dial box has its own body (brass, iron, wood, violet ...).
    rim = furn.darker(body, 0.5)
    s = box(x, y, w, h, body, rim) + [rect(x + 4, y + h * 0.45, w - 8, 4, fill=rim)]
    for cx in (x + 10, x + w - 10):
        s += [ell(cx, y + 10, 2.5, fill=furn.lighter(body, 0.4)), ell(cx, y + h - 10, 2.5, fill=furn.lighter(body, 0.4))]
    if opened:
        s += inside(x + 6, y + 6, w - 12, h - 12, body) + \
            [poly([(x, y), (x + w, y), (x + w * 0.9, y - h * 0.4), (x + w * 0.1, y - h * 0.4)], fill=furn.lighter(body, 0.25),
                  stroke=rim, lw=2)]
    else:
        s += [ell(x + w / 2, y + h / 2, min(w, h) * 0.18, fill=COPPER, stroke=COPPER_D, lw=2)]
    return s


def chest(x, y, w, h, state):
    # The travel chest: 0 shut and strapped, 1 strap off, 2 lid up, 3 lid up and empty.
    s = box(x, y + h * 0.3, w, h * 0.7, WOOD, WOOD_D)
    if state == 0:
        s += box(x, y, w, h * 0.32, WOOD_L, WOOD_D) + [rect(x + w * 0.2, y, w * 0.08, h, fill="#3a2a1a"),
                                                   rect(x + w * 0.72, y, w * 0.08, h, fill="#3a2a1a")]
    elif state == 1:
        s += box(x, y, w, h * 0.32, WOOD_L, WOOD_D) + [ell(x + w / 2, y + h * 0.3, w * 0.07, fill=COPPER, stroke=COPPER_D, lw=2)]
    else:
        s += [poly([(x, y + h * 0.3), (x + w, y + h * 0.3), (x + w * 0.92, y - h * 0.2), (x + w * 0.08, y - h * 0.2)],
                   fill=WOOD_L, stroke=WOOD_D, lw=2), *inside(x + 6, y + h * 0.34, w - 12, h * 0.2, "#5a3c26")]
    return s


def door_frames():
    # The exit door: "a1" shut, "a2".. it swings in (the leaf narrows on its hinge), "a3"/"a4" open.
    x, y, w, h = 0, 0, 110, 210
    shapes = [rect(x - 12, y - 12, w + 24, h + 12, fill=IRON_D, stroke="#11181c", lw=3),
              rect(x, y, w, h, fill="#0d1d2a"),
              poly([(x, y + h), (x + w, y + h), (x + w * 1.5, y + h + 30), (x - w * 0.5, y + h + 30)], fill="#f7e7a822", frames=[2, 20])]
    for f in range(1, 21):
        t = 0 if f == 1 else min(1.0, (f - 1) / 15.0)
        lw_ = w * (1 - 0.82 * t)
        sky = [rect(x, y, w, h, fill="#27496b", frames=f), ell(x + w * 0.7, y + h * 0.25, 9, fill="#f7f3da", frames=f)] if f > 1 else []
        shapes += sky
        shapes += [poly([(x, y), (x + lw_, y + 8 * t), (x + lw_, y + h - 8 * t), (x, y + h)], fill=VIOLET, stroke="#0b2a30", lw=2, frames=f),
                   ell(x + lw_ - 14 * (1 - t), y + h * 0.55, 5, fill=COPPER, frames=f)]
        # The leaf as the room draws it shut, narrowed with it: the lamp lock with its top row
        # lit (the lock is solved), the lower panel and the copper hinge straps.
        k = lw_ / w
        shapes += [rrect(x + 18 * k, y + 36, 64 * k, 64, 6, fill="#1d2b30", stroke=COPPER, lw=2, frames=f),
                   rect(x + 10 * k, y + 118, 80 * k, 80, fill=furn.darker(VIOLET, 0.18), stroke=furn.lighter(VIOLET, 0.25),
                        lw=1.5, frames=f),
                   rect(x, y + 14, 34 * k, 8, fill=COPPER, frames=f), rect(x, y + 178, 34 * k, 8, fill=COPPER, frames=f)]
        shapes += [ell(x + (30 + 13.3 * (j % 4)) * k, y + 50 + 18 * (j // 4), max(1.0, 4.5 * k), 4.5,
                       fill="#ffd45a" if j < 4 else "#32444c", frames=f) for j in range(12)]
    shapes.append(text(x - 10, y - 40, w + 20, 24, "WAY OUT", size=16, fill="#7fe0a8", bold=True))
    return sym(frames=20, labels={"a1": 1, "a2": 2, "a3": 18, "a4": 20}, stops=[1, 18, 20], shapes=shapes)


# ---- in-place looks of the furniture in the rooms
def radio_look(on):
    s = box(90, 118, 96, 60, WOOD, WOOD_D) + [rrect(98, 126, 44, 30, 4, fill="#f9d877" if on else "#1c1410", stroke=COPPER_D, lw=1.5)]
    s += [line([(148 + 6 * i, 128), (148 + 6 * i, 156)], WOOD_D, 2) for i in range(5)]
    s += [ell(110 + 18 * i, 168, 4, fill=COPPER) for i in range(3)]
    if on:
        s += [line([(104, 141), (136, 141)], "#c0392b", 2)]
    return s


def flag_look(raised):
    s = box(90, 346, 88, 40, "#4a3f6a", COPPER_D) + [rect(130, 300, 8, 48, fill=WOOD_D, stroke=WOOD_L, lw=1.5),
                                                    rect(120, 308, 28, 6, fill=IRON, stroke=IRON_L, lw=1)]
    if raised:
        s += [line([(134, 300), (134, 262)], WOOD_D, 4), poly([(136, 262), (176, 272), (136, 284)], fill=YELLOW),
              poly([(136, 262), (154, 266), (136, 272)], fill=BLUE)]
    return s


def desk_look(opened):
    s = [rect(110, 386, 8, 14, fill=WOOD_D), rect(206, 386, 8, 14, fill=WOOD_D)] + box(104, 336, 116, 52, WOOD, WOOD_D)
    if opened:
        s += [*inside(122, 356, 80, 22, "#5a3c26"), rect(118, 372, 88, 14, fill=WOOD_L, stroke=WOOD_D, lw=1.5),
              rect(132, 362, 40, 8, fill=PAPER)]
    else:
        s += [rect(122, 352, 80, 26, fill=WOOD_L, stroke=WOOD_D, lw=1.5)] + furn.keyhole(162, 365, 5)
    return s


def scope_look(lens):
    # The small telescope on its tripod: a brass tube with rings, its eyepiece at the high end,
    # the open end (left) empty until the lens is in.
    s = furn.contact_shadow(556, 304, 40, 5, 0.5) + \
        [line([(520, 300), (554, 250), (590, 300)], WOOD_D, 4), line([(554, 250), (556, 302)], WOOD_D, 3),
         poly([(510, 250), (596, 222), (600, 236), (514, 264)], fill=COPPER, stroke=COPPER_D, lw=1.5),
         line([(540, 241), (544, 255)], COPPER_D, 3), line([(572, 231), (576, 245)], COPPER_D, 3),
         rect(596, 222, 10, 10, fill=IRON_D), ell(512, 257, 7, fill="#bfe6f0" if lens else "#0d0a1c", stroke=COPPER_L, lw=1.5)]
    return s


def lantern_look(lit):
    s = box(266, 126, 78, 56, VIOLET, COPPER_D) + [rect(290, 104, 22, 24, fill=COPPER, stroke=COPPER_D, lw=1.5),
                                                   rect(284, 100, 34, 6, fill=COPPER_D),
                                                   rect(342, 140, 18, 24, fill=COPPER, stroke=COPPER_D, lw=1.5)]
    # Its feet, a copper band, the chimney's vents.
    s += [rect(272, 180, 7, 9, fill=COPPER_D), rect(330, 180, 7, 9, fill=COPPER_D), rect(266, 168, 78, 4, fill=COPPER),
          line([(296, 110), (296, 122)], COPPER_D, 2), line([(301, 110), (301, 122)], COPPER_D, 2),
          line([(306, 110), (306, 122)], COPPER_D, 2)]
    if lit:
        s += [ell(352, 152, 8, fill="#fff3b0"), poly([(360, 146), (362, 158), (364, 152)], fill="#fff3b0")]
    else:
        s += [ell(352, 152, 8, fill="#1b2a30", stroke=COPPER_L, lw=1)]
    return s


def torch_look(lit):
    s = furn.contact_shadow(158, 392, 40, 6, 0.4) + box(126, 326, 64, 62, "#33414a", IRON_D) + \
        [line([(136, 326), (146, 306), (170, 306), (180, 326)], IRON_L, 4),
         ell(158, 350, 20, fill="#fff3b0" if lit else "#1b2a30", stroke=IRON_L, lw=3)]
    if lit:
        s.append(ell(158, 350, 34, fill="#fff3b033"))
    return s


def winch_look(turning):
    s = [rect(458, 392, 80, 10, fill=WOOD_D), rect(466, 330, 8, 64, fill=WOOD), rect(522, 330, 8, 64, fill=WOOD)] + \
        [ell(498, 352, 34, fill=IRON, stroke=IRON_D, lw=3), ell(498, 352, 10, fill=IRON_D),
         line([(498, 352), (540, 322)], IRON_L, 5), ell(540, 322, 6, fill=WOOD_L)]
    if turning:
        s += [line([(498, 318), (498, 306)], PAPER_D, 3)]
    else:
        s += [ell(478, 340, 5, fill="#a0522d"), ell(516, 366, 4, fill="#a0522d")]   # rust
    return s


# ================================================================ level 3's spots
def spots():
    S = {}

    def add(sp):
        S.update(sp.done())

    # --- scene "a1", the clock workshop
    # 1: the radio; the fuse (item 7) brings it to life and it calls out spot 14's planet figures.
    # The radio: a wooden set with its tuning window, scale marks, a speaker grille and knobs.
    radio = box(210, 130, 260, 180, WOOD, WOOD_D) + [rrect(230, 150, 130, 90, 8, fill="#1c1410", stroke=COPPER_D, lw=2),
                                                   ell(410, 200, 26, fill=IRON_D, stroke=COPPER, lw=3)]
    radio += [line([(240 + 11 * i, 222), (240 + 11 * i, 230 if i % 2 else 226)], COPPER_L, 1.5) for i in range(11)]
    radio += [rrect(232, 254, 128, 42, 6, fill="#3a2616", stroke=WOOD_D, lw=1.5)] + \
        [line([(240, 262 + 6 * i), (352, 262 + 6 * i)], "#1c1008", 2) for i in range(5)] + \
        [ell(392, 276, 10, fill=WOOD_D, stroke=COPPER, lw=2), ell(432, 276, 10, fill=WOOD_D, stroke=COPPER, lw=2),
         line([(300, 130), (310, 112), (370, 112), (380, 130)], WOOD_D, 5)]
    add(use_spot(1, (84, 112, 110, 72), 7, 0, radio, radio + [rrect(232, 152, 126, 86, 8, fill="#f9d877"),
                                                             ] + clue_plate(14, [5, 4, 6, 3, 2], 200, 318, 290, None),
                 "The radio is dead: its fuse clips are empty.", "The radio hums and reads out the planet code.",
                 (410, 200), rest_note=None,
                 look_closed=radio_look(False), look_open=radio_look(True)))
    # 2: the card box with its silver lock (item 11); ten cards; item 12 (spanner) inside.
    sp = Spot(2, (236, 330, 112, 64))
    A3, A5 = 6, 12
    boxc = box(204, 150, 280, 170, "#35525a", COPPER_D)
    shapes = with_frames(boxc, [1, 5]) + [caption("A card box with a silver lock.", frames=[1, 5])] + glint(344, 240, [3, 5]) + \
        [rrect(40, 100, 608, 300, 12, fill="#1f4650", stroke=COPPER_D, lw=2, frames=[A3, A5 - 1]),
         caption("Turn two cards: find the five pairs.", frames=[A3, A5 - 1])] + glint(344, 250, [A3 + 1, A5 - 1]) + \
        with_frames(box(204, 150, 280, 170, "#35525a", COPPER_D) + [*inside(212, 160, 264, 60, "#4a3f6a")], A5) + \
        [caption("The box is empty but for a spanner.", frames=A5)]
    kids = [hit(11, 344, 240), going_in(11, 344, 240, [2, 4])]
    for k in range(1, 11):
        col, row = (k - 1) % 5, (k - 1) // 5
        kids.append(child(P + "card", "m%d" % k, 124 + col * 110, 190 + row * 110, frames=A3))
    kids.append(pick(12, 344, 210, A5))
    sp.content(A5, {"a1": 1, "a2": 2, "a3": A3, "a4": A3 + 1, "a5": A5}, [1, A3, A5], shapes, kids)
    small = box(240, 334, 104, 56, "#35525a", COPPER_D)
    sp.in_place([("a1", small + [rrect(282, 350, 20, 26, 4, fill="#cfd6da", stroke="#5b666c", lw=1.5)] +
                  furn.keyhole(292, 360, 3.5), []),
                 ("a2", small + [rect(250, 340, 84, 20, fill="#f6efdc")], []),
                 ("a3", small + inside(250, 340, 84, 20, "#35525a"), [picture(12, 292, 356)])])
    add(sp)
    # 3: the travel chest: strap (clickmc), crank socket (item 9), the star of tiles, the dice, item 10.
    sp = Spot(3, (404, 318, 176, 96))
    frames = 14
    cen = [(344, 250), (244, 250), (444, 250), (344, 160), (344, 340)]
    # tile k at its place: 3 is the centre, 1 left, 2 top, 4 right, 5 bottom.
    place = {1: (244, 250), 2: (344, 150), 3: (344, 250), 4: (444, 250), 5: (344, 350)}
    rails = [line([place[3], place[k]], COPPER, 10, frames=7) for k in (1, 2, 4, 5)]
    target = [rrect(516, 112, 142, 176, 10, fill=PAPER, stroke=COPPER_D, lw=2, frames=7),
              text(516, 114, 142, 16, "the lid's card", size=12, fill="#4a3a20", bold=True, frames=7)]
    mini = {1: (545, 206), 2: (587, 166), 3: (587, 206), 4: (629, 206), 5: (587, 246)}
    goal = {1: 3, 2: 4, 3: 5, 4: 2, 5: 1}
    for k, (mx, my) in mini.items():
        target += [rect(mx - 17, my - 17, 34, 34, fill="#e9dcc0", stroke=COPPER_D, lw=1, frames=7)]
        for sh in pic(PIC[goal[k]][0], PIC[goal[k]][1], 12):
            sh = dict(sh)
            if "points" in sh:
                sh["points"] = [[a + mx, b + my] for a, b in sh["points"]]
            else:
                sh["x"] += mx
                sh["y"] += my
            sh["frames"] = 7
            target.append(sh)
    stage_marks = []
    for k in range(1, 9):
        x = die_x(k)
        want = [6, 6, 6, 5, 2, 2, 2, 2][k - 1]
        stage_marks.append(text(x - 30, 300, 60, 20, "%d" % want, size=16, fill=COPPER_L, bold=True, frames=8))
    shapes = with_frames(chest(224, 170, 240, 170, 0), 1) + [caption("The travel chest is strapped shut.", frames=1)] + \
        with_frames(chest(224, 170, 240, 170, 1), [2, 6]) + [caption("The strap is off; the lock wants a crank.", frames=2),
                                                              caption("The crank turns...", frames=[3, 6])] + glint(344, 225, [4, 6]) + \
        [rrect(150, 110, 360, 290, 14, fill="#2a3a40", stroke=COPPER_D, lw=2, frames=7),
         caption("Swap the centre with a neighbour until it matches the card.", frames=7)] + rails + target + \
        [rrect(60, 140, 568, 220, 14, fill="#2a3a40", stroke=COPPER_D, lw=2, frames=8),
         caption("Set the left four dice first, then the right four.", frames=8),
         text(60, 330, 568, 20, "the numbers under the dice are the pips to show", size=13, fill=DIM, frames=8),
         line([(344, 160), (344, 320)], COPPER, 2, frames=8)] + stage_marks + \
        [caption("The lid springs open!", frames=[9, 13])] + glint(344, 240, [9, 13]) + \
        with_frames(chest(224, 190, 240, 170, 3), frames) + [caption("Inside the chest lies a prism.", frames=frames)]
    kids = [child(P + "cover", "clickmc", 344, 240, frames=1, params={"label": "Tap to undo the strap"}),
            child(P + "hit_9", "hitMc", 344, 225, frames=2), going_in(9, 344, 225, [3, 6])]
    kids += [child(P + "tile", "m%d" % k, place[k][0], place[k][1], frames=7) for k in range(1, 6)]
    for k in range(1, 9):
        x = die_x(k)
        kids.append(child(P + "die", "c%d" % k, x, 250, frames=8))
    kids.append(pick(10, 344, 230, frames))
    sp.content(frames, {"a1": 1, "a2": 2, "a3": 3, "a4": 7, "a5": 8, "a6": 9, "a7": frames}, [1, 2, 7, 8, frames], shapes, kids)
    sp.in_place([("a1", chest(410, 330, 164, 80, 0), []), ("a2", chest(410, 330, 164, 80, 1), []),
                 ("a3", chest(410, 330, 164, 80, 1) + [rect(476, 332, 32, 10, fill=COPPER_L)], []),
                 ("a4", chest(410, 342, 164, 68, 3), [picture(10, 492, 372)])])
    add(sp)
    # 4: the tool cupboard with a stiff nut (item 12): the lever arm (item 13).
    add(use_spot(4, (548, 96, 78, 112), 12, 13, cabinet(250, 130, 190, 250, False) + [],
                 cabinet(250, 130, 190, 250, True), "The cupboard door is held by a stiff nut.",
                 "The cupboard is open.", (345, 255), reward_at=(345, 250),
                 look_closed=cabinet(552, 100, 70, 104, False), look_open=cabinet(552, 100, 70, 104, True)))
    # 5: the flag locker: the flag (item 6) on its bracket shows spot 22's figures.
    add(use_spot(5, (84, 300, 100, 92), 6, 0, [], clue_plate(22, [5, 3, 2], 410, 200, 230, None),
                 "An empty flag bracket.", "The flag unfurls over its figures.", (300, 230),
                 look_closed=flag_look(False), look_open=flag_look(True), big=(2.2, 5.2, -454)))
    # 6: the logbook on the wall: opening it is the clue of spot 24.
    sp = Spot(6, (236, 110, 86, 70))
    sp.content(1, {"a1": 1}, [1], [rrect(150, 110, 390, 280, 10, fill=PAPER, stroke=PAPER_D, lw=3),
                                  line([(345, 110), (345, 390)], PAPER_D, 2), caption("The astronomer's log."),
                                  text(170, 130, 160, 120, "Night watch:\nthe strongbox\nin the library\nopens to", size=15,
                                       fill="#3a2a14")] + clue_plate(24, [8, 6, 4, 2], 352, 170, 182, None), [])
    # In the room the log is a closed leather book standing on the shelf: spine, page edges, a
    # blank label; its figures show only when it is opened.
    book = [rooms.shadowed(rrect(246, 112, 62, 68, 3, fill="#5a2f3e", stroke="#2a121c", lw=1.5), dx=4, dy=5, blur=6,
                           color="#00000090"),
            rect(246, 112, 11, 68, fill="#3e1e2a"), line([(257, 112), (257, 180)], COPPER_D, 1.5),
            rect(308, 116, 6, 62, fill=PAPER, stroke=PAPER_D, lw=1),
            rect(268, 126, 30, 16, fill=PAPER, stroke=COPPER_D, lw=1),
            line([(272, 131), (294, 131)], PAPER_D, 1), line([(272, 136), (290, 136)], PAPER_D, 1),
            rect(246, 164, 62, 4, fill=COPPER_D), ell(284, 154, 5, fill=COPPER_L), ell(286, 152, 4.5, fill="#5a2f3e")]
    sp.in_place([("a1", book, [])])
    add(sp)
    # 7: the workshop clock: a cog (item 4) wakes its row of five tiles; item 5 (matches) behind.
    sp = Spot(7, (350, 100, 124, 112))
    # The workshop clock, stopped at ten to two, its cog hole empty in the middle.
    face = box(244, 120, 200, 200, WOOD, WOOD_D) + furn.clock(344, 220, 84, hands=(1.8, 50), case="#5a3818", face=PAPER,
                                                             centre=[ell(344, 220, 12, fill="#1d130b")])
    rowx = [164, 254, 344, 434, 524]
    goal = {1: 1, 2: 4, 3: 3, 4: 5, 5: 2}
    # The card tucked in the clock's door: the row as it must be.
    guide = [rrect(196, 340, 296, 62, 8, fill=PAPER, stroke=COPPER_D, lw=2, frames=6),
             text(196, 342, 296, 14, "the clock's card", size=11, fill="#4a3a20", bold=True, frames=6)]
    for k in range(1, 6):
        gx = 234 + (k - 1) * 55
        guide.append(rrect(gx - 19, 358, 38, 38, 6, fill="#e9dcc0", stroke=COPPER_D, lw=1.5, frames=6))
        for sh in pic(PIC[goal[k]][0], PIC[goal[k]][1], 13):
            sh = dict(sh)
            if "points" in sh:
                sh["points"] = [[a + gx, b + 377] for a, b in sh["points"]]
            else:
                sh["x"] += gx
                sh["y"] += 377
            sh["frames"] = 6
            guide.append(sh)
    shapes = with_frames(face, [1, 5]) + [caption("The workshop clock has stopped: a cog is missing.", frames=[1, 5])] + \
        glint(344, 220, [3, 5]) + \
        [rrect(110, 170, 468, 160, 14, fill="#2a3a40", stroke=COPPER_D, lw=2, frames=6),
         line([(rowx[0], 250), (rowx[-1], 250)], COPPER, 10, frames=6),
         caption("Tap two neighbours to swap them; match the card below.", frames=6)] + guide + \
        with_frames(box(244, 120, 200, 200, WOOD, WOOD_D) + [*inside(264, 140, 160, 160, "#5a3c26")], 7) + \
        [caption("The clock face swung open.", frames=7)]
    kids = [hit(4, 344, 220), going_in(4, 344, 220, [2, 4])]
    kids += [child(P + "tile", "m%d" % k, rowx[k - 1], 250, frames=6) for k in range(1, 6)]
    kids.append(pick(5, 344, 220, 7))
    sp.content(7, {"a1": 1, "a2": 2, "a3": 6, "a5": 7}, [1, 6, 7], shapes, kids)
    clock = box(356, 106, 112, 100, WOOD, WOOD_D)
    dial = furn.clock(412, 156, 40, numerals=False, hands=(1.8, 50), face=PAPER)
    sp.in_place([("a1", clock + dial, []),
                 ("a2", clock + dial + [poly(star(412, 156, 10, 7, 8), fill=IRON_L)], []),
                 ("a3", clock + inside(366, 116, 92, 80, "#5a3c26"), [picture(5, 412, 156)])])
    add(sp)
    # 8: a small brass safe; clue in the desk drawer (spot 12).
    add(dial_spot(8, (222, 206, 96, 80), 2, 4, 2, "A brass safe with two dials.", strongbox(234, 150, 220, 190, False, "#a8753a"),
                  "The safe is open.", strongbox(234, 170, 220, 190, True, "#a8753a"),
                  strongbox(228, 212, 84, 68, False, "#a8753a"), strongbox(228, 222, 84, 58, True, "#a8753a"), (344, 260)))

    # --- scene "a2", the dome
    # 9: the exit door and its lamp grid: the top row lit (the plan in the hatch, spot 11).
    sp = Spot(9, (286, 96, 128, 238))
    A3 = 7
    shapes = [rrect(170, 100, 348, 290, 14, fill="#1d2b30", stroke=COPPER_D, lw=2, frames=[1, 6]),
              caption("The door's lamp lock: tap the lamps to light them.", frames=1),
              caption("The lock turns!", frames=[2, A3])] + glint(344, 250, [2, 6]) + \
        []
    kids = [child(P + "cell", "c%d" % k, 224 + ((k - 1) % 4) * 80, 160 + ((k - 1) // 4) * 80, frames=[1, 6])
            for k in range(1, 13)]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes + [note("The door unlocks...", frames=A3)], kids)
    frame_ = [rect(288, 98, 124, 232, fill=IRON_D, stroke="#11181c", lw=3)]
    # The shut door: a panelled violet leaf on copper hinge straps, its lamp lock a grid of
    # twelve dark lamps (the close-up's lamps), a ring handle; lit from the top left.
    leaf = [rooms.shadowed(rect(300, 110, 100, 214, fill=VIOLET, stroke="#0b0a20", lw=2), dx=5, dy=7, blur=9, color="#000000a0"),
            rect(310, 232, 80, 80, fill=furn.darker(VIOLET, 0.18), stroke=furn.lighter(VIOLET, 0.25), lw=1.5),
            line([(310, 312), (390, 312), (390, 232)], furn.alpha("#ffffff", 0.18), 1.5),
            rect(300, 128, 34, 8, fill=COPPER, stroke=COPPER_D, lw=1), rect(300, 292, 34, 8, fill=COPPER, stroke=COPPER_D, lw=1),
            ell(326, 132, 2, fill=COPPER_D), ell(326, 296, 2, fill=COPPER_D),
            rrect(318, 150, 64, 64, 6, fill="#1d2b30", stroke=COPPER, lw=2)]
    leaf += [ell(330 + 13.3 * (k % 4), 164 + 18 * (k // 4), 4.5, fill="#32444c", stroke="#52666e", lw=1) for k in range(12)]
    leaf += [ell(384, 262, 9, stroke=COPPER_L, lw=3), ell(384, 254, 4, fill=COPPER, stroke=COPPER_D, lw=1),
             text(296, 72, 108, 22, "WAY OUT", size=15, fill="#7fe0a8", bold=True)]
    sp.in_place([("a1", frame_ + leaf, []),
                 ("a2", frame_, [child(P + "door", "door", 300, 114)])])
    add(sp)
    # 10: the barometer: one dial, set to the figure the torch shows (spot 21).
    sp = Spot(10, (96, 96, 90, 90))
    A3 = 7
    baro = box(224, 120, 240, 250, WOOD, WOOD_D) + [ell(344, 230, 90, fill=PAPER, stroke=COPPER, lw=4)] + emblem(10, 344, 170, 14)
    shapes = with_frames(baro, [1, 6]) + [caption("A barometer with one dial.", frames=1), caption("Click!", frames=[2, 6])] + \
        glint(344, 240, [2, 6]) + with_frames(box(224, 120, 240, 250, WOOD, WOOD_D) + [*inside(244, 140, 200, 210, "#5a3c26")], A3) + \
        [caption("The barometer's back is open.", frames=A3)]
    kids = [child(P + "dial_5", "c1", 344, 250, frames=[1, 6]), pick(9, 344, 240, A3)]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    sp.in_place([("a1", box(102, 102, 78, 78, WOOD, WOOD_D) + [ell(141, 141, 28, fill=PAPER, stroke=COPPER, lw=2)], []),
                 ("a2", box(102, 102, 78, 78, WOOD, WOOD_D) + inside(110, 110, 62, 62, "#5a3c26"), [picture(9, 141, 141)])])
    add(sp)
    # 11: the hatch beside the door (shut by spot 17's shutter): the door grid's plan.
    sp = Spot(11, (428, 206, 66, 104))
    plan = [rrect(190, 110, 310, 270, 10, fill=PAPER, stroke=PAPER_D, lw=3), caption("A plan of the door's lamps.")]
    for k in range(1, 13):
        cx, cy = 250 + ((k - 1) % 4) * 62, 160 + ((k - 1) // 4) * 62
        lit = k <= 4
        plan += [rrect(cx - 22, cy - 22, 44, 44, 6, fill="#ffd45a" if lit else "#1b2a30", stroke="#3a2a14", lw=2)]
        plan += [ell(cx, cy, 10, fill="#fff8dc")] if lit else [ell(cx, cy, 10, stroke="#52666e", lw=2)]
    plan.append(text(190, 346, 310, 24, "lit: the top row only", size=14, fill="#3a2a14", bold=True))
    sp.content(1, {"a1": 1}, [1], plan, [])
    # In the room the plan is a folded sheet in the hatch: its lamps show only close up.
    sp.in_place([("a1", [rect(432, 210, 58, 96, fill="#0d1d22", stroke=COPPER_D, lw=2),
                         poly([(440, 222), (480, 216), (484, 296), (444, 300)], fill=PAPER),
                         line([(462, 219), (464, 298)], PAPER_D, 1.5)], [])])
    add(sp)
    # 12: the desk drawer: the brass key (item 1) opens it on spot 8's figures.
    desk = box(190, 150, 310, 200, WOOD, WOOD_D) + [rect(210, 170, 270, 60, fill=WOOD_L, stroke=WOOD_D, lw=2)]
    add(use_spot(12, (100, 330, 124, 70), 1, 0, desk, box(190, 150, 310, 200, WOOD, WOOD_D) + clue_plate(8, [4, 2], 230, 170, 230, None),
                 "A locked desk drawer.", "In the drawer: a card for the safe.", (345, 200),
                 look_closed=desk_look(False), look_open=desk_look(True)))
    # 13: a dial box with four dials; clue on the projector (spot 19).
    add(dial_spot(13, (524, 330, 104, 70), 11, 8, 4, "A box with four dials and a star on its lid.", strongbox(214, 160, 260, 180, False, IRON),
                  "The box is open.", strongbox(214, 180, 260, 180, True, IRON),
                  strongbox(530, 336, 92, 58, False, IRON), strongbox(530, 346, 92, 48, True, IRON), (344, 270)))
    # 14: the lamp panel with five dials; clue from the radio (spot 1).
    add(dial_spot(14, (506, 96, 100, 96), 8, 6, 5, "A panel with five dials.", cabinet(234, 140, 220, 220, False, IRON, IRON_D),
                  "The panel is open.", cabinet(254, 140, 200, 220, True, IRON, IRON_D),
                  cabinet(512, 102, 88, 84, False, IRON, IRON_D), cabinet(524, 102, 76, 84, True, IRON, IRON_D), (354, 250)))
    # 15: the signal lamp: matches (item 5) light it, and it flashes the signal order of spot 20.
    sp = Spot(15, (96, 196, 92, 112))
    # A signal lantern: a copper hood and ring handle over an iron body, its big lens in a
    # copper bezel, the wick's door below.
    lamp = [line([(314, 112), (314, 96), (374, 96), (374, 112)], COPPER_D, 6)] + box(274, 130, 140, 210, IRON, IRON_D) + \
        [poly([(262, 136), (426, 136), (400, 110), (288, 110)], fill=COPPER, stroke=COPPER_D, lw=2),
         rect(268, 332, 152, 14, fill=IRON_D, stroke="#11181c", lw=1.5),
         ell(344, 210, 54, fill=COPPER_D), ell(344, 210, 50, fill="#2b3a40", stroke=COPPER, lw=4),
         ell(326, 192, 16, 10, fill=furn.alpha("#ffffff", 0.16))]
    A3 = 5
    seq = [1, 1, 2, 2, 3, 3, 3, 3, 4, 4]
    step = 6
    A4 = A3 + 1 + step * len(seq)
    A5 = A4 + 4
    shapes = with_frames(lamp, [1, A5]) + [caption("A signal lamp without a flame.", frames=[1, 4]),
                                          caption("The lamp flashes a signal: watch the order.", frames=[A3, A5])] + glint(344, 300, [3, 4])
    for i, k in enumerate(seq):
        f0 = A3 + 1 + i * step
        shapes += [ell(344, 210, 46, fill="#fff0b0", frames=[f0, f0 + 3])] + sig_mark(k, 344, 210, 26, frames=[f0, f0 + 3])
    tally = [rrect(120, 350, 448, 36, 8, fill=PAPER, frames=[A4, A5])]
    for i, k in enumerate(seq):
        tally += sig_mark(k, 150 + i * 43, 368, 11, frames=[A4, A5])
    shapes += tally
    kids = [hit(5, 344, 300), going_in(5, 344, 300, [2, 4])]
    sp.content(A5, {"a1": 1, "a2": 2, "a3": A3, "a4": A4, "a5": A5}, [1, A5], shapes, kids)
    small = furn.contact_shadow(143, 304, 36, 6, 0.45) + box(118, 262, 50, 40, IRON, IRON_D) + \
        [poly([(120, 262), (166, 262), (158, 214), (128, 214)], fill="#2b3a40", stroke=COPPER, lw=2),
         rect(124, 204, 38, 10, fill=COPPER, stroke=COPPER_D, lw=1.5), line([(143, 196), (143, 204)], COPPER_D, 3)]
    sp.in_place([("a1", small, []),
                 ("a2", small + [poly([(124, 258), (162, 258), (155, 218), (131, 218)], fill="#fff0b0"),
                                 ell(143, 238, 30, fill="#fff0b033")], [])])
    add(sp)
    # 16: the telescope: the lens (item 3) shows spot 18's figures on the far wall.
    # The close-up is the room's telescope enlarged; through the lens, a round view of the far
    # tower's plate.
    view = [ell(564, 250, 86, fill=COPPER_D), ell(564, 250, 80, fill=rooms.rad(564, 250, 80, (0, "#2a2f6a"), (1, "#070a24")))] + \
        rooms.stars(494, 180, 140, 140, 14, 9) + clue_plate(18, [7, 5], 494, 215, 140, None)
    add(use_spot(16, (506, 214, 96, 94), 3, 0, [], view,
                 "A telescope with no lens in its end.", "Through the lens: figures on the far tower.", (239, 248),
                 look_closed=scope_look(False), look_open=scope_look(True), big=(2.4, -990.4, -368.8)))
    # 17: the shutter crank beside the hatch: the lever arm (item 13) opens the hatch of spot 11.
    sp = Spot(17, (428, 206, 66, 176))
    A3 = 7
    # The crank box: a chain runs up from its sprocket to the shutter; the lever's slot waits.
    crank = box(244, 150, 200, 200, IRON, IRON_D) + \
        [line([(292, 100), (292, 170)], IRON_D, 6), line([(292, 100), (292, 170)], IRON_L, 2),
         poly(star(292, 196, 30, 22, 12, rot=0), fill=IRON_L, stroke=IRON_D, lw=2), ell(292, 196, 9, fill=IRON_D),
         rect(380, 170, 50, 16, fill=PAPER, stroke=COPPER_D, lw=1.5),
         text(380, 170, 50, 16, "UP", size=11, fill="#3a2a14", bold=True),
         poly([(405, 192), (395, 206), (415, 206)], fill=COPPER_D)]
    shapes = with_frames(crank, [1, A3]) + [caption("The hatch's shutter crank has lost its lever.", frames=[1, 4]),
                                           caption("The shutter rolls up.", frames=[5, A3])] + glint(344, 250, [3, 5]) + \
        [rrect(330, 180, 28, 120, 6, fill=IRON_L, stroke=IRON_D, lw=2, frames=[5, A3]), ell(344, 180, 16, fill=RED, frames=[5, A3])]
    kids = [hit(13, 344, 250), going_in(13, 344, 250, [2, 4])]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    cbox = box(434, 318, 54, 58, IRON, IRON_D)
    shutter = [rect(428, 206, 66, 104, fill=IRON, stroke=IRON_D, lw=2)] + \
        [line([(430, 216 + 12 * i), (492, 216 + 12 * i)], IRON_D, 2) for i in range(8)]
    sp.in_place([("a1", cbox + shutter, []),
                 ("a2", cbox + [rect(428, 206, 66, 8, fill=IRON, stroke=IRON_D, lw=2), rect(457, 300, 8, 24, fill=IRON_L), ell(461, 300, 6, fill=RED)], [])],
                covers=[(428, 206, 66, 176), (434, 318, 54, 58)])
    add(sp)

    # --- scene "a3", the star library
    add(dial_spot(18, (96, 110, 110, 84), 4, 7, 2, "A chart chest with two dials.", strongbox(224, 160, 240, 180, False, WOOD),
                  "The chest is open.", strongbox(224, 180, 240, 180, True, WOOD),
                  strongbox(102, 116, 98, 72, False, WOOD), strongbox(102, 126, 98, 62, True, WOOD), (344, 270)))
    # 19: the magic lantern: the prism (item 10) throws spot 13's figures on the wall.
    add(use_spot(19, (254, 100, 110, 90), 10, 0, [], [poly([(383, 265), (640, 150), (640, 250)], fill="#fff3b044")] +
                 clue_plate(13, [6, 3, 8, 5], 410, 164, 230, None),
                 "A magic lantern: its prism holder is empty.", "The lantern throws figures on the wall.", (250, 270),
                 look_closed=lantern_look(False), look_open=lantern_look(True), big=(2.4, -482, -100)))
    # 20: the signal board: four buttons pressed in the lamp's order (spot 15).
    sp = Spot(20, (420, 100, 116, 104))
    A4 = 9
    board = box(174, 130, 340, 230, IRON, IRON_D)
    shapes = with_frames(board, [1, 8]) + [caption("The signal board is covered.", frames=1),
                                          caption("Press the signal as the lamp flashed it.", frames=2),
                                          note("A slip cannot be seen: go Back and start again.", frames=2),
                                          caption("A drawer slides out!", frames=[3, 8])] + glint(344, 250, [3, 8]) + \
        with_frames(box(174, 150, 340, 210, IRON, IRON_D) + [*inside(194, 170, 300, 70, "#46525a")], A4) + \
        [caption("The board's drawer is open.", frames=A4)]
    kids = [child(P + "cover", "clickmc", 344, 240, frames=1, params={"label": "Tap to lift the cover"})]
    kids += [child(P + "sigbtn_%d" % k, "c%d" % k, 214 + (k - 1) * 87, 250, frames=2) for k in range(1, 5)]
    kids.append(pick(6, 344, 205, A4))
    sp.content(A4, {"a1": 1, "a2": 2, "a3": 3, "a4": A4}, [1, 2, A4], shapes, kids)
    sp.in_place([("a1", box(426, 106, 104, 92, IRON, IRON_D) + [poly([(430, 110), (526, 110), (520, 180), (500, 172), (476, 184), (452, 172), (436, 182)],
                                                                   fill="#7a5a8a", stroke="#4a3a5a", lw=1.5)], []),
                 ("a2", box(426, 106, 104, 92, IRON, IRON_D) + inside(436, 116, 84, 30, "#46525a"), [picture(6, 478, 140)])])
    add(sp)
    # 21: the storm torch: the battery (item 8) lights spot 10's figure.
    add(use_spot(21, (100, 300, 116, 96), 8, 0, [], clue_plate(10, [5], 480, 220, 150, None),
                 "A storm torch with an empty battery slot.", "The torch lights a figure.", (344, 265),
                 look_closed=torch_look(False), look_open=torch_look(True), big=(3, -130, -785)))
    add(dial_spot(22, (266, 318, 126, 86), 7, 5, 3, "A violet trunk with three dials and a cloud on its lid.", strongbox(214, 170, 260, 170, False, VIOLET),
                  "The trunk is open.", strongbox(214, 190, 260, 170, True, VIOLET),
                  strongbox(272, 324, 114, 74, False, VIOLET), strongbox(272, 334, 114, 64, True, VIOLET), (344, 270)))
    # 23: the winch: oil (item 2) frees it and it hands up the lens (item 3).
    add(use_spot(23, (434, 304, 130, 110), 2, 3, [], [],
                 "A rusty winch, stuck fast.", "The oiled winch turns: a lens comes up.", (344, 240), reward_at=(344, 138),
                 look_closed=winch_look(False), look_open=winch_look(True), big=(2.6, -950.8, -675.2)))
    add(dial_spot(24, (554, 110, 106, 100), 1, 8, 4, "A strongbox with four dials.", strongbox(214, 160, 260, 180, False, "#3f4a58"),
                  "The strongbox is open.", strongbox(214, 180, 260, 180, True, "#3f4a58"),
                  strongbox(560, 116, 94, 88, False, "#3f4a58"), strongbox(560, 126, 94, 78, True, "#3f4a58"), (344, 270)))
    S[P + "door"] = door_frames()
    S.update(S_BIG)
    return S


# ================================================================ the level clip
# The rooms are drawn by rooms.py (and the stars of the play page's picture).
stars = rooms.stars


def level_symbols():
    S = {}
    S.update(item_symbols())
    S.update(control_symbols())
    S.update(spots())
    rng = {1: (1, 8), 2: (9, 17), 3: (18, 24)}
    for k, (a, b) in rng.items():
        S[P + "Clip%d" % k] = sym(shapes=rooms.room_shapes(k),
                                  children=[child(P + "m%d" % n, "m%d" % n) for n in range(a, b + 1)])
    S[P + "CONT_MC"] = sym(children=[child("ui_slot", "nn%d" % n, SLOT_X, SLOT_Y0 + SLOT_PITCH * n) for n in range(SLOT_COUNT)] +
                           [child(P + "md_%d" % n, "md%d" % n, ICON_HOME_X, SLOT_Y0) for n in range(1, 14)])
    S[P + "PAN_MC"] = sym(children=[
        child("ui_bar_back"), child(P + "CONT_MC", "CONT_MC"), child("ui_bar_cover_top"), child("ui_bar_cover_bottom"),
        child("ui_bar_prev", "Down_Arr", 32, 46), child("ui_bar_next", "Up_Arr", 80, 46)])
    # No inspection items: the window has only its frame "empty", which draws nothing.
    S[P + "IN_WIN_PAN"] = sym(labels={"empty": 1}, stops=[1])
    # The play page's pictures, either side of its buttons: the observatory and the moon.
    dome = [rect(196, 330, 110, 70, fill="#d8d0e8", stroke="#6a5f7e", lw=2), ell(251, 330, 55, 46, fill="#b9b0d0", stroke="#6a5f7e", lw=2),
            rect(196, 330, 110, 70, fill="#d8d0e8"), poly([(244, 286), (258, 286), (262, 330), (240, 330)], fill="#2a2548"),
            line([(250, 300), (292, 262)], "#6a5f7e", 7), rect(238, 360, 26, 40, fill="#4a3f6a")]
    S[P + "play_picture"] = sym(shapes=stars(190, 220, 120, 60, 14, 11) + stars(494, 220, 110, 170, 20, 5) + dome +
                                [ell(548, 300, 30, fill="#f4ecd0"), ell(562, 290, 26, fill="#2b2433")])
    kids = [child(P + "Clip%d" % k, "Clip%d" % k, frames=k + 1) for k in (1, 2, 3)]
    kids += play_ui_children(P, [1, 4], BAR_X)
    kids += play_page_children(P, "Level 3", "The observatory",
                               "The last house on the hill, under the stars: find the way out through the dome's door.")
    kids += final_page_children(5)
    S["MainGameMc3"] = sym(frames=5, labels={"PLAYPAGE": 1, "a1": 2, "a2": 3, "a3": 4, "FinalPage": 5}, stops=[1, 2, 3, 4, 5],
                           shapes=[rect(0, 0, 800, 480, fill=NIGHT_D)], children=kids)
    # Every flat fill of the spots, items and controls shaded by the one light.
    return rooms.light_symbols(S, skip={P + "Clip1", P + "Clip2", P + "Clip3", "MainGameMc3"})


def main():
    write(out_path("level3.json"),
          "Level 3: the level clip MainGameMc3, the observatory: three rooms, 24 zoom spots, 13 items and the exit "
          "door. Written by level3/make_art.py.", level_symbols(), extra={"images": rooms.images()})


if __name__ == "__main__":
    main()
