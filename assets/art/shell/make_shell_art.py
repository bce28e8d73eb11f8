#!/usr/bin/env python3
"""Writes the shell's art: the screens of the root clip GAME_MC and the clips on them.

    python3 assets/art/shell/make_shell_art.py --out DIR

Output (made by the build in its own assets/art folder, read by the game through game.json):
    DIR/shell/widgets.json   buttons, backdrop, logo, door
    DIR/shell/screens.json   loader, title, instructions, level select
    DIR/shell/game_screen.json  level holder, loading curtain, level-end clip
    DIR/shell/dialogs.json   unlock dialog and exit dialog

The animations (loader bar, curtain, level-end card) have one shape or placement per frame
span, which is why they are generated rather than written by hand. Standard library only.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no cache behind in the kit's folder
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "kit"))
from artkit import out_path  # noqa: E402
import furniture as furn  # noqa: E402

# Palette: night blue backdrop, warm amber for actions, teal for secondary actions, cream text.
NAVY = "#14213d"
NAVY_DEEP = "#0c1628"
PANEL = "#1f3a5f"
PANEL_EDGE = "#e9c46a"
AMBER = "#f4a261"
AMBER_EDGE = "#b5651d"
AMBER_SHADOW = "#7a3e12"
TEAL = "#2a9d8f"
TEAL_EDGE = "#1d6f65"
TEAL_SHADOW = "#124640"
CORAL = "#e76f51"
CORAL_EDGE = "#9c3d26"
CORAL_SHADOW = "#5e2314"
GREY = "#4a5260"
GREY_EDGE = "#2f343c"
GREY_SHADOW = "#1c2026"
GOLD = "#e9c46a"
CREAM = "#fdf6e3"
INK = "#3b2a1a"
WOOD = "#8d5a3b"
WOOD_DARK = "#5e3a25"


def rect(x, y, w, h, fill=None, stroke=None, lw=None, frames=None, alpha=None, kind="rect", radius=None):
    s = {"kind": kind, "x": x, "y": y, "w": w, "h": h}
    if radius is not None:
        s["radius"] = radius
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
    if lw is not None:
        s["lineWidth"] = lw
    if frames is not None:
        s["frames"] = frames
    if alpha is not None:
        s["alpha"] = alpha
    return s


def rrect(x, y, w, h, r, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    return rect(x, y, w, h, fill, stroke, lw, frames, alpha, kind="roundrect", radius=r)


def ellipse(x, y, w, h, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    return rect(x, y, w, h, fill, stroke, lw, frames, alpha, kind="ellipse")


def poly(points, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    s = {"kind": "polygon", "points": [[round(px, 1), round(py, 1)] for px, py in points]}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
    if lw is not None:
        s["lineWidth"] = lw
    if frames is not None:
        s["frames"] = frames
    if alpha is not None:
        s["alpha"] = alpha
    return s


def line(points, stroke, lw, frames=None):
    s = {"kind": "line", "points": [[round(px, 1), round(py, 1)] for px, py in points],
         "stroke": stroke, "lineWidth": lw}
    if frames is not None:
        s["frames"] = frames
    return s


def text(x, y, w, h, t, size, fill=CREAM, bold=False, align="center", frames=None, alpha=None):
    s = {"kind": "text", "x": x, "y": y, "w": w, "h": h, "text": t, "size": size, "fill": fill,
         "align": align}
    if bold:
        s["bold"] = True
    if frames is not None:
        s["frames"] = frames
    if alpha is not None:
        s["alpha"] = alpha
    return s


def place(symbol, name=None, x=0, y=0, frames=None, params=None, **extra):
    p = {}
    if name:
        p["name"] = name
    p["symbol"] = symbol
    if frames is not None:
        p["frames"] = frames
    p["x"] = x
    p["y"] = y
    if params:
        p["params"] = params
    p.update(extra)
    return p


def star(cx, cy, outer, inner, fill, stroke=None, frames=None):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill, stroke, 2 if stroke else None, frames)


def padlock(cx, top, scale, body, shackle, frames=None):
    """A padlock: arched shackle over a rounded body with a keyhole."""
    s = scale
    arch = [(cx - 14 * s + 28 * s * (1 - math.cos(math.pi * i / 12)) / 2,
             top + 16 * s - 16 * s * math.sin(math.pi * i / 12)) for i in range(13)]
    shapes = [line([(cx - 14 * s, top + 26 * s)] + arch + [(cx + 14 * s, top + 26 * s)], shackle, 6 * s, frames),
              rrect(cx - 22 * s, top + 24 * s, 44 * s, 36 * s, 6 * s, body, GREY_EDGE, 2, frames),
              ellipse(cx - 5 * s, top + 34 * s, 10 * s, 10 * s, NAVY_DEEP, frames=frames),
              poly([(cx - 3 * s, top + 41 * s), (cx + 3 * s, top + 41 * s), (cx + 4 * s, top + 52 * s),
                    (cx - 4 * s, top + 52 * s)], NAVY_DEEP, frames=frames)]
    return shapes


def button_symbol(w, h, size, radius, label, face, edge, shadow, ink):
    """A raised button: a darker base under the face, a gloss strip, the label centred."""
    return {
        "frames": 1,
        "defaults": {"label": label, "face": face, "edge": edge, "shadow": shadow, "ink": ink},
        "shapes": [
            rrect(0, 6, w, h, radius, "$shadow"),
            rrect(0, 0, w, h, radius, "$face", "$edge", 3),
            rrect(8, 5, w - 16, h * 0.32, radius * 0.6, "#ffffff", alpha=0.22),
            text(0, 0, w, h, "$label", size, "$ink", bold=True),
        ],
    }


# --- widgets ---------------------------------------------------------------------------------

def widgets():
    sym = {}
    sym["sh_ButtonBig"] = button_symbol(240, 64, 30, 18, "PLAY", AMBER, AMBER_EDGE, AMBER_SHADOW, INK)
    sym["sh_ButtonSmall"] = button_symbol(170, 50, 21, 14, "OK", TEAL, TEAL_EDGE, TEAL_SHADOW, CREAM)

    rate = button_symbol(160, 48, 20, 14, "Rate us", TEAL, TEAL_EDGE, TEAL_SHADOW, CREAM)
    rate["shapes"][3] = text(34, 0, 126, 48, "$label", 20, "$ink", bold=True)
    rate["shapes"].append(star(30, 24, 13, 5.5, GOLD, "#a67c1a"))
    sym["sh_RateButton"] = rate

    sym["sh_LinkButton"] = {
        "frames": 1,
        "defaults": {"label": "Privacy policy"},
        "shapes": [
            rrect(0, 0, 190, 44, 22, PANEL, TEAL, 2),
            ellipse(14, 13, 18, 18, None, CREAM, 2),
            rect(22, 19, 2, 8, CREAM),
            rect(22, 15, 2, 2, CREAM),
            text(40, 0, 140, 40, "$label", 17, CREAM),
            line([(52, 31), (170, 31)], CREAM, 1),
        ],
    }

    # The backdrop of every menu screen: night sky, floor band and a few dust motes.
    motes = []
    # They keep to the edges, clear of every title, text and button of the menu screens.
    for i, (mx, my, r) in enumerate([(28, 62, 3), (772, 40, 3), (24, 250, 2), (778, 232, 2),
                                      (18, 150, 2), (786, 130, 3), (40, 380, 2), (770, 330, 2)]):
        motes.append(ellipse(mx - r, my - r, 2 * r, 2 * r, GOLD, alpha=0.35))
    sym["sh_Backdrop"] = {
        "frames": 1,
        "shapes": [
            rect(0, 0, 800, 480, NAVY)] + furn.vgrad(0, 0, 800, 400, "#1c2d52", "#101b33", n=24) + [
            poly([(0, 0), (260, 0), (90, 480), (0, 480)], "#ffffff", alpha=0.03),
            poly([(560, 0), (800, 0), (800, 480), (700, 480)], "#ffffff", alpha=0.03),
            rect(0, 400, 800, 80, NAVY_DEEP),
            line([(0, 400), (800, 400)], "#2b4770", 2),
        ] + motes,
    }

    sym["sh_Logo"] = {
        "frames": 1,
        "shapes": [
            dict(text(0, -4, 800, 98, "Morvane", 88, GOLD), font="display",
                 shadow={"dx": 3, "dy": 5, "blur": 6, "color": "#000000b0"}),
            text(0, 86, 800, 30, "a room escape game", 20, CREAM),
        ],
    }

    # A shut wooden door with light leaking under it: the game in one picture.
    # A shut wooden door with light leaking round it, lit from the top left: the game in one picture.
    sym["sh_Door"] = {
        "frames": 1,
        "shapes": furn.glow_spot(60, 90, 150, 130, "#ffd98a", 0.14, n=4) + furn.door(0, 0, 120, 160) + [
            poly([(-6, 160), (126, 160), (170, 182), (-50, 182)], "#d9a441", alpha=0.8),
            poly([(2, 160), (118, 160), (138, 170), (-18, 170)], "#fff3c4", alpha=0.6),
            rect(2, 156, 116, 4, "#fff3c4"),
            rect(118, 4, 2, 152, "#fff3c4", alpha=0.7),
        ],
    }
    return sym


# --- loader screen ---------------------------------------------------------------------------

LOADER_FRAMES = 110
LOADER_LABELS = {"a1": 1, "a2": 2, "a3": 30, "a4": 60, "a5": LOADER_FRAMES}


def loader():
    """mainloadmc: rests on "a1" with an empty bar, then fills the bar from "a2" to "a5"."""
    segments = 20
    shapes = [rrect(0, 0, 400, 30, 10, NAVY_DEEP, GOLD, 2)]
    for i in range(segments):
        first = 2 + round(i * (LOADER_FRAMES - 2) / segments)
        shapes.append(rrect(5 + i * 19.5, 5, 17, 20, 4, AMBER, frames=[first, 0]))
    shapes.append(text(0, 38, 400, 28, "Loading", 20, CREAM, frames=[1, 0]))
    # Three dots after the word, one more every 8 frames, while the bar fills.
    for f in range(2, LOADER_FRAMES + 1, 24):
        for d in range(3):
            first = f + 8 * d
            if first > LOADER_FRAMES:
                break
            shapes.append(ellipse(246 + 9 * d, 51, 5, 5, CREAM, frames=[first, min(f + 23, LOADER_FRAMES)]))
    return {"frames": LOADER_FRAMES, "labels": LOADER_LABELS, "stops": [1], "shapes": shapes}


# --- instructions screen ---------------------------------------------------------------------

def how_to_play():
    steps = [
        "Tap the arrows to walk from room to room.",
        "Tap anything that looks odd to take a closer look.",
        "Tap an item to put it in your bag on the right.",
        "Drag an item from the bag onto the place where it belongs.",
        "Solve the puzzles, open the door and escape!",
    ]
    shapes = [
        dict(text(0, 10, 800, 58, "How to play", 44, GOLD), font="display",
             shadow={"dx": 2, "dy": 3, "blur": 4, "color": "#000000a0"}),
        dict(rrect(60, 76, 680, 292, 18, PANEL, PANEL_EDGE, 3), shadow={"dx": 4, "dy": 7, "blur": 10, "color": "#00000080"}),
    ]
    for i, step in enumerate(steps):
        y = 92 + i * 54
        shapes += [
            ellipse(84, y + 4, 36, 36, AMBER, AMBER_EDGE, 2),
            text(84, y + 4, 36, 36, str(i + 1), 20, INK, bold=True),
            text(136, y, 580, 44, step, 21, CREAM, align="left"),
        ]
    return {"frames": 1, "shapes": shapes}


# --- level select ----------------------------------------------------------------------------

def level_button():
    """L1 to L3: frame 1 open (amber card, big number, play mark), frame 2 locked (grey, padlock)."""
    w, h = 200, 230
    open_ = [1, 1]
    locked = [2, 2]
    shapes = [
        dict(rrect(0, 8, w, h, 20, AMBER_SHADOW, frames=open_), shadow={"dx": 4, "dy": 7, "blur": 10, "color": "#00000080"}),
        rrect(0, 0, w, h, 20, furn.artkit.lin(0, 0, 0, h, "#f7b27a", AMBER, "#e08a48"), AMBER_EDGE, 4, frames=open_),
        rrect(10, 8, w - 20, 60, 14, "#ffffff", frames=open_, alpha=0.2),
        text(0, 14, w, 30, "LEVEL", 22, INK, bold=True, frames=open_),
        text(0, 40, w, 110, "$digit", 96, INK, bold=True, frames=open_),
        rrect(40, 164, 120, 46, 23, INK, frames=open_),
        poly([(88, 175), (88, 199), (108, 187)], GOLD, frames=open_),
        dict(rrect(0, 8, w, h, 20, GREY_SHADOW, frames=locked), shadow={"dx": 4, "dy": 7, "blur": 10, "color": "#00000080"}),
        rrect(0, 0, w, h, 20, furn.artkit.lin(0, 0, 0, h, "#5d6676", GREY, "#3c434f"), GREY_EDGE, 4, frames=locked),
        text(0, 12, w, 28, "LEVEL", 22, "#b4bccb", bold=True, frames=locked),
        text(0, 36, w, 50, "$digit", 44, "#d6dae2", bold=True, frames=locked),
        ellipse(62, 88, 76, 76, NAVY_DEEP, frames=locked, alpha=0.55),
    ]
    shapes += padlock(100, 94, 1.0, GOLD, "#c9ced8", frames=locked)
    shapes += [
        text(0, 166, w, 26, "LOCKED", 20, CREAM, bold=True, frames=locked),
        text(10, 190, w - 20, 36, "Tap to unlock with a short video", 14, "#d6dae2", frames=locked),
    ]
    return {"frames": 2, "stops": [1, 2], "defaults": {"digit": "1"}, "shapes": shapes}


def select_header():
    return {
        "frames": 1,
        "shapes": [
            dict(text(0, 14, 800, 64, "Choose a level", 46, GOLD), font="display",
                 shadow={"dx": 2, "dy": 3, "blur": 4, "color": "#000000a0"}),
            text(0, 372, 800, 26, "Locked levels open after a short video and stay open until you quit.", 17, CREAM),
        ],
    }


# --- dialogs ---------------------------------------------------------------------------------

def dialog_frame(title, body, icon):
    shapes = [
        rect(0, 0, 800, 480, "#000000", alpha=0.62),
        dict(rrect(190, 86, 420, 300, 22, PANEL, PANEL_EDGE, 4), shadow={"dx": 4, "dy": 7, "blur": 10, "color": "#00000080"}),
    ] + icon + [
        text(200, 166, 400, 44, title, 30, GOLD, bold=True),
        text(220, 212, 360, 70, body, 18, CREAM),
    ]
    return shapes


def unlock_dialog():
    icon = padlock(400, 96, 1.0, GOLD, "#c9ced8")
    return {
        "frames": 1,
        "shapes": dialog_frame("Unlock this level?",
                               "Watch a short video and the level stays open until you quit the game.",
                               icon),
        "children": [
            place("sh_ButtonSmall", "levelYes", 215, 304, params={"label": "Watch video"}),
            place("sh_ButtonSmall", "levelNo", 415, 304,
                  params={"label": "Not now", "face": GREY, "edge": GREY_EDGE, "shadow": GREY_SHADOW}),
        ],
    }


def exit_dialog():
    icon = [rect(378, 104, 44, 56, WOOD, WOOD_DARK, 2), ellipse(410, 130, 7, 7, GOLD),
            poly([(422, 104), (436, 112), (436, 166), (422, 160)], GOLD, alpha=0.5)]
    return {
        "frames": 1,
        "shapes": dialog_frame("Leave the game?",
                               "The level you are playing is saved; you can continue it next time.",
                               icon),
        "children": [
            place("sh_ButtonSmall", "exYes", 215, 304,
                  params={"label": "Yes, quit", "face": CORAL, "edge": CORAL_EDGE, "shadow": CORAL_SHADOW}),
            place("sh_ButtonSmall", "exNo", 415, 304, params={"label": "No, stay"}),
        ],
    }


# --- game screen -----------------------------------------------------------------------------

CURTAIN_FRAMES = 60
CURTAIN_LABELS = {"a1": 1, "a2": 2, "a3": 30, "a4": CURTAIN_FRAMES}


def curtain_half(side):
    """One half of the curtain, drawn from x 0 to 400 with its seam at the inner edge."""
    seam = 392 if side == "left" else 0
    folds = [rect(x, 0, 18, 480, "#000000", alpha=0.18) for x in range(20, 400, 48)]
    return {
        "frames": 1,
        "shapes": [rect(0, 0, 400, 480, "#6d1f2f")] + folds + [
            rect(seam, 0, 8, 480, GOLD),
            rect(0, 0, 400, 26, "#4a1420"),
            rect(0, 454, 400, 26, "#4a1420"),
        ],
    }


def curtain():
    """Loadpan_mc: nothing on "a1" (so taps pass through); closed over the level on "a2";
    opening from "a3" to "a4"."""
    closed = [2, 29]
    children = [
        place("sh_CurtainLeft", x=0, y=0, frames=closed),
        place("sh_CurtainRight", x=400, y=0, frames=closed),
        place("sh_CurtainBadge", x=0, y=0, frames=closed),
    ]
    opening = CURTAIN_FRAMES - CURTAIN_LABELS["a3"]
    for i in range(opening):
        f = CURTAIN_LABELS["a3"] + i
        t = (i + 1) / opening
        d = 400 * (1 - math.cos(t * math.pi / 2))  # eases in, then races off
        children.append(place("sh_CurtainLeft", x=round(-d, 1), y=0, frames=[f, f]))
        children.append(place("sh_CurtainRight", x=round(400 + d, 1), y=0, frames=[f, f]))
    return {"frames": CURTAIN_FRAMES, "labels": CURTAIN_LABELS, "stops": [1], "children": children}


def curtain_badge():
    """The emblem on the closed curtain: a keyhole medallion and the word Loading."""
    shapes = [
        ellipse(340, 160, 120, 120, GOLD, "#a67c1a", 4),
        ellipse(352, 172, 96, 96, "#4a1420"),
        ellipse(386, 192, 28, 28, GOLD),
        poly([(392, 214), (408, 214), (414, 248), (386, 248)], GOLD),
        rrect(300, 300, 200, 40, 20, NAVY_DEEP, GOLD, 2),
        text(300, 300, 200, 40, "Loading...", 20, CREAM, bold=True),
    ]
    return {"frames": 1, "shapes": shapes}


def level_holder():
    """StartGameMc: frame N holds the clip of level N."""
    return {
        "frames": 3,
        "labels": {"a1": 1, "a2": 2, "a3": 3},
        "stops": [1, 2, 3],
        "children": [
            place("MainGameMc1", "MainGameMc1", 0, 0, frames=[1, 1]),
            place("MainGameMc2", "MainGameMc2", 0, 0, frames=[2, 2]),
            place("MainGameMc3", "MainGameMc3", 0, 0, frames=[3, 3]),
        ],
    }


END_FRAMES = 75
END_LABELS = {"a1": 1, "a2": 2, "a3": 30, "a4": END_FRAMES}


def level_end_anim():
    """ins: rests (empty) on "a1"; from "a2" the screen dims, a "Level complete!" card drops in and
    three stars pop up one after the other; "a3" is the moment for the interstitial; it comes to
    rest on "a4"."""
    shapes = []
    # The dimming fades in over the first ten frames of the break.
    for i in range(10):
        f = 2 + i
        shapes.append(rect(0, 0, 800, 480, "#000000", frames=[f, f] if i < 9 else [f, 0],
                           alpha=round(0.025 * (i + 1), 3)))
    # The card comes down to the top of the stage and stays there, so the door just opened
    # stays in sight below it; confetti falls over everything.
    children = [place("sh_EndRays", x=400, y=60, frames=[2 + 6, 0]), place("sh_Confetti", frames=[2, 0])]
    drop = 14
    for i in range(drop):
        f = 2 + i
        t = (i + 1) / drop
        y = -130 + 138 * (1 - (1 - t) ** 3)  # falls fast and settles
        children.append(place("sh_EndCard", x=0, y=round(y, 1), frames=[f, f]))
    children.append(place("sh_EndCard", x=0, y=8, frames=[2 + drop, 0]))
    for k, f in enumerate([20, 25, 30]):
        cx = 340 + 60 * k
        children.append(place("sh_EndStar", x=cx, y=90, frames=[f, f + 1], scale=1.3))
        children.append(place("sh_EndStar", x=cx, y=90, frames=[f + 2, 0], scale=0.8))
    return {"frames": END_FRAMES, "labels": END_LABELS, "stops": [1, END_FRAMES],
            "shapes": shapes, "children": children}


def end_card():
    return {
        "frames": 1,
        "shapes": [
            rrect(164, 6, 472, 110, 22, "#000000", alpha=0.3),
            rrect(160, 0, 472, 110, 22, PANEL, PANEL_EDGE, 4),
            rrect(166, 6, 460, 44, 18, "#ffffff", alpha=0.08),
            dict(text(160, 2, 472, 52, "Level complete!", 38, GOLD), font="display",
                 shadow={"dx": 2, "dy": 3, "blur": 4, "color": "#000000a0"}),
            text(160, 52, 472, 24, "The door is open! Well played!", 15, CREAM),
        ],
    }


def end_star():
    return {"frames": 1, "shapes": [star(0, 0, 30, 13, GOLD, "#a67c1a"),
                                    star(-4, -6, 9, 4, "#fff3c4")]}


def level_end():
    """nMc: "a1" at rest (draws nothing), "a2" holds the break's animation ins."""
    return {
        "frames": 2,
        "labels": {"a1": 1, "a2": 2},
        "stops": [1, 2],
        "children": [place("sh_LevelEndAnim", "ins", 0, 0, frames=[2, 2])],
    }


# --- files -----------------------------------------------------------------------------------

def write(filename, about, symbols):
    """One symbol per block and one shape or placement per line, so that diffs stay readable."""
    out = ["{", '  "about": %s,' % json.dumps(about), '  "symbols": {']
    names = list(symbols)
    for n, name in enumerate(names):
        body = symbols[name]
        out.append('    %s: {' % json.dumps(name))
        keys = list(body)
        for k, key in enumerate(keys):
            value = body[key]
            comma = "," if k + 1 < len(keys) else ""
            if key in ("shapes", "children"):
                out.append('      %s: [' % json.dumps(key))
                for i, item in enumerate(value):
                    out.append("        " + json.dumps(item) + ("," if i + 1 < len(value) else ""))
                out.append("      ]" + comma)
            else:
                out.append('      %s: %s%s' % (json.dumps(key), json.dumps(value), comma))
        out.append("    }" + ("," if n + 1 < len(names) else ""))
    out += ["  }", "}"]
    with open(out_path("shell", filename), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    write("widgets.json", "Shell art: buttons, backdrop, logo and door shared by the menu screens.",
          widgets())
    write("screens.json", "Shell art: loader clip, instructions panel, level buttons and header.",
          {"sh_Loader": loader(), "sh_HowToPlay": how_to_play(), "sh_LevelButton": level_button(),
           "sh_SelectHeader": select_header()})
    write("game_screen.json", "Shell art: level holder, loading curtain and level-end clip.",
          {"sh_LevelHolder": level_holder(), "sh_Curtain": curtain(),
           "sh_CurtainLeft": curtain_half("left"), "sh_CurtainRight": curtain_half("right"),
           "sh_CurtainBadge": curtain_badge(), "sh_LevelEnd": level_end(),
           "sh_LevelEndAnim": level_end_anim(), "sh_EndCard": end_card(), "sh_EndStar": end_star(),
           "sh_EndRays": furn.rays(), "sh_Confetti": furn.confetti()})
    write("dialogs.json", "Shell art: the unlock dialog and the exit dialog.",
          {"sh_UnlockDialog": unlock_dialog(), "sh_ExitDialog": exit_dialog()})


if __name__ == "__main__":
    main()
