#!/usr/bin/env python3
# Writes the interim level clips of levels 2 and 3 (assets/art/level2.json, level3.json):
# the whole structure the level engine expects (play page, one frame per scene with its scene
# container, the shared play UI, the final page), with rooms that are plainly still empty.
# Their furnishings, zoom spots and items are drawn later; until then a player can start a new
# game, walk through the rooms with the arrows and leave through the home button.
#     python3 assets/art/levels23/make_art.py --out DIR
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
ROOT = os.path.dirname(os.path.dirname(ART))
sys.dont_write_bytecode = True  # leave no cache behind in the kit's folder
sys.path.insert(0, os.path.join(ART, "kit"))
from artkit import (play_ui_children, play_page_children, final_page_children, rect, rrect, ell, poly,  # noqa: E402
                    line, text, child, sym, write, LAYOUT, out_path)

# ---------------------------------------------------------------- palette and layout
INK = "#f5ecd7"
DIM = "#b9ad95"
GOLD = "#d9b45a"
GOLD_D = "#8a6a1f"
SCENE_W = LAYOUT["scene_w"]        # the scene area; the inventory bar takes x 688..800
BAR_X = LAYOUT["bar_x"]
SLOT_X = LAYOUT["slot_x"]          # slot centre in the bar's content (stage x 735)
SLOT_Y0 = LAYOUT["slot_y0"]        # first slot centre
SLOT_PITCH = LAYOUT["slot_pitch"]  # 7 slots per 399 px page
SLOT_COUNT = LAYOUT["slot_count"]  # 9 pages of 7

# The walls, floors and window light of the rooms, one entry a scene (calm, distinct colours).
ROOM_LOOKS = [
    ("#34495e", "#2c3e50", "#6d5643", "#5a4636"),
    ("#3f5a4a", "#34493d", "#6a5a45", "#574a38"),
    ("#5a4a63", "#4a3c52", "#655246", "#524238"),
    ("#5e5445", "#4d4538", "#5b4a3c", "#4a3c31"),
]

# What each level clip needs from its tables; the scene list is read from the tables themselves
# (levels/levelN/levelN_tables.cpp) so that the clip follows them.
LEVELS = {
    3: {"items": 13, "windows": 0},
}


def read_scenes(level):
    # Scene rows {"aK", frame, "ClipK", first, last, {pickups}} and the arrow rows of the tables.
    path = os.path.join(ROOT, "levels", "level%d" % level, "level%d_tables.cpp" % level)
    with open(path) as f:
        src = f.read()
    scenes = [(m.group(1), int(m.group(2)), m.group(3)) for m in
              re.finditer(r'\{"(a\d+)",\s*(\d+),\s*"(Clip\d+)",\s*\d+,\s*\d+,\s*\{[^}]*\}\}', src)]
    arrows = [tuple(int(v) for v in m.groups()) for m in
              re.finditer(r'\{kPlaceholder,\s*(\d),\s*(\d),\s*(\d),\s*(\d)\}', src)]
    if not scenes:
        sys.exit("make_art.py: no scene rows found in " + path)
    for k, (label, frame, container) in enumerate(scenes, start=1):
        # The engine's scene k is label "ak" on frame k + 1 with container "Clipk".
        if (label, frame, container) != ("a%d" % k, k + 1, "Clip%d" % k):
            sys.exit("make_art.py: scene %d of level %d is %s on frame %d in %s; expected a%d, %d, Clip%d"
                     % (k, level, label, frame, container, k, k + 1, k))
    if len(arrows) != len(scenes):
        sys.exit("make_art.py: level %d has %d scenes but %d arrow rows" % (level, len(scenes), len(arrows)))
    return scenes, arrows


# ---------------------------------------------------------------- an empty room with its sign
def room_shapes(k, count, arrows):
    wall, top, floor, seam = ROOM_LOOKS[(k - 1) % len(ROOM_LOOKS)]
    shapes = [
        rect(0, 0, SCENE_W, 480, fill=wall),
        rect(0, 0, SCENE_W, 64, fill=top),
        rect(0, 318, SCENE_W, 162, fill=floor),
        rect(0, 306, SCENE_W, 14, fill=top),                        # skirting board
        line([(0, 320), (SCENE_W, 320)], "#00000055", 4)]
    shapes += [line([(x, 320), (x - 46, 480)], seam, 2) for x in range(40, SCENE_W + 80, 96)]
    # A bare window on the left wall and a lamp hanging from the ceiling, unlit.
    shapes += [
        rrect(70, 110, 70, 120, 6, fill="#9fb7c9", stroke="#e8dcc2", lw=5),
        line([(105, 110), (105, 230)], "#e8dcc2", 4), line([(70, 170), (140, 170)], "#e8dcc2", 4),
        poly([(74, 114), (101, 114), (74, 150)], fill="#ffffff30"),
        line([(600, 52), (600, 96)], "#1d1a16", 2),
        poly([(582, 96), (618, 96), (626, 112), (574, 112)], fill="#d8cfbf", stroke="#8c8270", lw=1.5)]
    # The sign hangs on two cords in the middle of the back wall, clear of the arrows.
    sx, sy, sw, sh = 156, 106, 376, 192
    shapes += [
        line([(sx + 60, 64), (sx + 60, sy + 4)], "#2b2118", 2),
        line([(sx + sw - 60, 64), (sx + sw - 60, sy + 4)], "#2b2118", 2),
        rrect(sx, sy + 5, sw, sh, 12, fill="#00000055"),
        rrect(sx, sy, sw, sh, 12, fill="#f3e7c9", stroke="#8a6a3a", lw=4),
        ell(sx + 60, sy + 10, 4, fill="#8a6a3a"), ell(sx + sw - 60, sy + 10, 4, fill="#8a6a3a"),
        text(sx, sy + 16, sw, 26, "Room %d of %d" % (k, count), size=17, fill="#8a5a1f", bold=True),
        line([(sx + 40, sy + 46), (sx + sw - 40, sy + 46)], "#c9b48a", 2),
        text(sx + 12, sy + 54, sw - 24, 30, "This room is being prepared.", size=19, fill="#3b2a14", bold=True),
        text(sx + 12, sy + 88, sw - 24, 26, "Its furniture and puzzles are still to come.", size=14,
             fill="#5a4528"),
        line([(sx + 40, sy + 124), (sx + sw - 40, sy + 124)], "#c9b48a", 2),
        text(sx + 12, sy + 132, sw - 24, 50, "Tap the home button (top left)\nto go back to the levels.",
             size=15, fill="#5a4528", bold=True)]
    # Where the arrows lead, written on the floor under them.
    right, left = arrows[0] == 1, arrows[1] == 1
    if right:
        shapes.append(text(560, 270, 120, 26, "next room", size=14, fill="#ffffffaa", bold=True, align="right"))
    if left:
        shapes.append(text(8, 270, 120, 26, "previous room", size=14, fill="#ffffffaa", bold=True, align="left"))
    return shapes


# ---------------------------------------------------------------- the level clip
def level_symbols(level):
    p = "l%d_" % level
    info = LEVELS[level]
    scenes, arrows = read_scenes(level)
    count = len(scenes)
    last_scene = count + 1
    final = count + 2
    S = {}
    for k in range(1, count + 1):
        # The scene container: the room only; its zoom spots m1.. come with the furnishings.
        S[p + "Clip%d" % k] = sym(shapes=room_shapes(k, count, arrows[k - 1]))
    # Bar content: the slot markers. The item icons md1.. come with the items.
    S[p + "CONT_MC"] = sym(children=[child("ui_slot", "nn%d" % n, SLOT_X, SLOT_Y0 + SLOT_PITCH * n)
                                     for n in range(SLOT_COUNT)])
    S[p + "PAN_MC"] = sym(children=[
        child("ui_bar_back"), child(p + "CONT_MC", "CONT_MC"), child("ui_bar_cover_top"),
        child("ui_bar_cover_bottom"),
        child("ui_bar_prev", "Down_Arr", 32, 46), child("ui_bar_next", "Up_Arr", 80, 46)])
    # The drag cursor: one frame an item, empty until the items are drawn.
    S[p + "called"] = sym(frames=info["items"], stops=list(range(1, info["items"] + 1)))
    # The inspection window: its frames "a1".. (the level's inspection items) and "empty".
    n = info["windows"]
    labels = {"a%d" % i: i for i in range(1, n + 1)}
    labels["empty"] = n + 1
    S[p + "IN_WIN_PAN"] = sym(frames=n + 1, labels=labels, stops=list(range(1, n + 2)),
                              children=[child("ui_inwin_frame", None, frames=i,
                                              params={"title": "Still being prepared"}) for i in range(1, n + 1)])
    play = [1, last_scene]  # the play UI stands on the play page (under it) and on every scene
    kids = [child(p + "Clip%d" % k, "Clip%d" % k, frames=k + 1) for k in range(1, count + 1)]
    kids += play_ui_children(p, play, BAR_X)
    kids += play_page_children(p, "Level %d" % level, "Rooms being prepared",
                               "The %d rooms of this level are still being furnished: you can walk "
                               "through them, but there is nothing to find yet." % count)
    kids += final_page_children(final)
    labels = {"PLAYPAGE": 1}
    labels.update({label: frame for label, frame, _ in scenes})
    labels["FinalPage"] = final
    S["MainGameMc%d" % level] = sym(frames=final, labels=labels, stops=list(range(1, final + 1)),
                                    shapes=[rect(0, 0, 800, 480, fill="#120f18")], children=kids)
    # Two small empty frames on the play page's sides: rooms waiting for their pictures.
    S[p + "play_picture"] = sym(shapes=[
        rrect(204, 214, 52, 44, 6, fill="#00000033", stroke="#d9b45a88", lw=2),
        rrect(544, 214, 52, 44, 6, fill="#00000033", stroke="#d9b45a88", lw=2)])
    return S


def main():
    for level in sorted(LEVELS):
        write(out_path("level%d.json" % level),
              "Level %d: the level clip MainGameMc%d with its rooms still empty (no zoom spots, no items "
              "yet). Written by levels23/make_art.py." % (level, level),
              level_symbols(level))


if __name__ == "__main__":
    main()
