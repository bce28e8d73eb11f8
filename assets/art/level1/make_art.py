#!/usr/bin/env python3
# Writes the shared level UI (level_ui.json) and level 1's art (level1.json and level1/*.json)
# from the drawings below into the folder given by --out (the build's assets/art).
#     python3 assets/art/level1/make_art.py --out DIR
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in the kit's folder
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "kit"))
from artkit import display, group, path, shadow as kit_shadow  # noqa: E402
from artkit import (rect, rrect, ell, poly, line, text, field, child, sym, star, ngon,  # noqa: E402
                    with_frames, write, play_ui_children, play_page_children, final_page_children,
                    LAYOUT, out_path)
import furniture as furn  # noqa: E402
import textures  # noqa: E402
from furniture import chest, safe, cabinet, crate, vent, candle  # noqa: E402,F401

# ---------------------------------------------------------------- palette
INK = "#f5ecd7"       # light text
DIM = "#b9ad95"       # secondary text
GOLD = "#d9b45a"
GOLD_D = "#8a6a1f"
PANEL = "#26212e"
PANEL_L = "#3a3346"
WOOD = "#8b5a2b"
WOOD_D = "#5a3818"
WOOD_L = "#b07a45"
METAL = "#9aa5ad"
METAL_D = "#5d676e"
PAPER = "#f1e6cc"
PAPER_D = "#c8b78f"
RED = "#c0392b"
GREEN = "#2e9d57"
BLUE = "#2e86de"
YELLOW = "#f1c40f"
PURPLE = "#8e44ad"
ORANGE = "#e67e22"
TEAL = "#16a085"
PINK = "#e84393"
WHITE = "#ffffff"
BLACK = "#000000"

# ---------------------------------------------------------------- layout (stage pixels)
SCENE_W = LAYOUT["scene_w"]          # the scene area; the inventory bar takes x 688..800
HUD_H = LAYOUT["hud_h"]              # the top strip with home, hint, score and time
BAR_X = LAYOUT["bar_x"]
SLOT_X = LAYOUT["slot_x"]            # slot centre in the bar's content (stage x 735)
SLOT_Y0 = LAYOUT["slot_y0"]          # first slot centre (stage y, content at y 0)
SLOT_PITCH = LAYOUT["slot_pitch"]    # 7 slots per 399 px page
SLOT_COUNT = LAYOUT["slot_count"]    # 9 pages of 7
WIN_TOP, WIN_BOTTOM = LAYOUT["win_top"], LAYOUT["win_bottom"]  # the bar's visible window
ICON_HOME_X = LAYOUT["icon_home_x"]  # icons rest at content x 200 (stage 888): off the stage
ZOOM_PANEL = (20, 60, 648, 362)
CAPTION = (34, 64, 620, 28)


def caption(t, frames=None, size=17):
    return text(CAPTION[0], CAPTION[1], CAPTION[2], CAPTION[3], t, size=size, fill=INK, bold=True,
                frames=frames)


def note(t, y=388, frames=None, size=15, fill=DIM):
    return text(34, y, 620, 24, t, size=size, fill=fill, frames=frames)


# ================================================================ shared level UI
def ui_symbols():
    S = {}
    # --- buttons: a rounded push button with a label; up look only (UI buttons act on release)
    S["ui_btn"] = sym(shapes=[
        rrect(-78, -21, 156, 46, 12, fill="#00000066"),
        rrect(-78, -24, 156, 46, 12, fill="$face", stroke=INK, lw=2),
        rrect(-72, -20, 144, 16, 8, fill="#ffffff22"),
        text(-78, -24, 156, 46, "$label", size=20, fill=INK, bold=True)],
        defaults={"face": "#3d7ea6", "label": "OK"})
    S["ui_round_btn"] = sym(shapes=[
        ell(0, 2, 21, fill="#00000066"),
        ell(0, 0, 21, fill="$face", stroke=INK, lw=2),
        text(-21, -21, 42, 42, "$label", size=20, fill=INK, bold=True)],
        defaults={"face": "#3d7ea6", "label": "?"})
    S["ui_home_btn"] = sym(shapes=[
        ell(0, 2, 21, fill="#00000066"), ell(0, 0, 21, fill="#3d7ea6", stroke=INK, lw=2),
        poly([(-12, -1), (0, -12), (12, -1)], fill=INK),
        rect(-8, -2, 16, 12, fill=INK), rect(-2, 3, 5, 7, fill="#3d7ea6")])
    S["ui_hint_btn"] = sym(shapes=[
        ell(0, 2, 21, fill="#00000066"), ell(0, 0, 21, fill="#d08b1e", stroke=INK, lw=2),
        ell(0, -4, 9, fill=YELLOW, stroke=INK, lw=1.5), rect(-4, 5, 8, 6, fill=INK),
        line([(-3, 13), (3, 13)], INK, 2)])
    S["ui_close_btn"] = sym(shapes=[
        ell(0, 2, 19, fill="#00000066"), ell(0, 0, 19, fill="#b03a2e", stroke=INK, lw=2),
        line([(-7, -7), (7, 7)], INK, 4), line([(7, -7), (-7, 7)], INK, 4)])
    S["ui_rate_btn"] = sym(shapes=[
        rrect(-60, -19, 120, 42, 12, fill="#00000066"),
        rrect(-60, -21, 120, 42, 12, fill="#6d4c9a", stroke=INK, lw=2),
        poly(star(-32, 0, 11, 5), fill=YELLOW),
        text(-18, -21, 72, 42, "Rate", size=19, fill=INK, bold=True)])
    # --- navigation arrows
    arrow = {"right": [(-8, -13), (12, 0), (-8, 13)], "left": [(8, -13), (-12, 0), (8, 13)],
             "up": [(-13, 8), (0, -12), (13, 8)], "down": [(-13, -8), (0, 12), (13, -8)]}
    for k, pts in arrow.items():
        S["ui_arrow_" + k] = sym(shapes=[
            ell(0, 2, 25, fill="#00000088"), ell(0, 0, 25, fill="#1b1722cc", stroke=GOLD, lw=3),
            poly(pts, fill=GOLD)])
    S["ui_back_btn"] = sym(shapes=[
        rrect(-42, -24, 84, 50, 14, fill="#00000088"),
        rrect(-42, -26, 84, 50, 14, fill="#1b1722dd", stroke=GOLD, lw=3),
        poly([(-26, -8), (-14, 6), (-2, -8)], fill=GOLD),
        text(-4, -26, 44, 50, "Back", size=15, fill=GOLD, bold=True)])
    # --- top strip: captions for score and time (the numbers are the level's text fields)
    S["ui_hud_back"] = sym(shapes=[
        rect(0, 0, SCENE_W, HUD_H, fill="#120f18d0"),
        line([(0, HUD_H), (SCENE_W, HUD_H)], GOLD_D, 2),
        text(112, 6, 62, 40, "SCORE", size=13, fill=DIM, bold=True, align="right"),
        text(290, 6, 52, 40, "TIME", size=13, fill=DIM, bold=True, align="right")])
    S["ui_hud_field"] = sym(shapes=[field(0, 0, 100, 32, size=22, fill=INK)])
    S["ui_watch_vid"] = sym(shapes=[
        poly([(18, 0), (28, 12), (8, 12)], fill="#fff3c4"),
        rrect(0, 11, 230, 46, 10, fill="#fff3c4", stroke="#d08b1e", lw=2),
        text(8, 11, 214, 46, "Stuck? The hint button plays a walkthrough video.", size=13,
             fill="#4a3510")])
    # --- inventory bar: back, slot marker, covers above and below the window, scroll buttons
    S["ui_bar_back"] = sym(shapes=furn.hgrad(0, 0, 112, 480, "#241d2c", "#120f17", n=6) + [
        line([(1, 0), (1, 480)], GOLD_D, 2),
        rrect(14, WIN_TOP - 2, 66, WIN_BOTTOM - WIN_TOP + 4, 8, fill="#221d2b", stroke="#4b4159")])
    S["ui_slot"] = sym(shapes=[rrect(-27, -27, 54, 54, 8, fill="#2a2433", stroke="#5c5470", lw=1.5),
                               rrect(-25, -25, 50, 10, 6, fill="#00000040"),
                               line([(-22, 26), (22, 26)], "#ffffff1a", 1.5)])
    S["ui_bar_cover_top"] = sym(shapes=furn.hgrad(0, 0, 112, WIN_TOP - 2, "#241d2c", "#120f17", n=6) + [line([(1, 0), (1, WIN_TOP)], GOLD_D, 2),
        text(0, 2, 112, 22, "ITEMS", size=13, fill=DIM, bold=True)])
    S["ui_bar_cover_bottom"] = sym(shapes=furn.hgrad(0, WIN_BOTTOM + 2, 112, 480 - WIN_BOTTOM - 2, "#241d2c", "#120f17", n=6) + [
        line([(1, WIN_BOTTOM), (1, 480)], GOLD_D, 2)])
    S["ui_bar_prev"] = sym(shapes=[
        rrect(-22, -17, 44, 34, 8, fill="#2f2939", stroke=GOLD, lw=2),
        poly([(-10, 6), (0, -7), (10, 6)], fill=GOLD)])
    S["ui_bar_next"] = sym(shapes=[
        rrect(-22, -17, 44, 34, 8, fill="#2f2939", stroke=GOLD, lw=2),
        poly([(-10, -6), (0, 7), (10, -6)], fill=GOLD)])
    S["ui_count"] = sym(shapes=[ell(0, 0, 10, fill=RED, stroke=INK, lw=1.5),
                                field(-10, -10, 20, 20, size=12, fill=INK, align="center")])
    # --- zoom view backdrop and the inspection window's frame
    x, y, w, h = ZOOM_PANEL
    S["ui_zoom_back"] = sym(shapes=[
        rect(0, HUD_H, SCENE_W, 480 - HUD_H, fill="#0b0910e6")] + furn.soft_shadow_box(x, y, w, h, 14) + [
        rrect(x, y, w, h, 14, fill="#2b2433", stroke=GOLD, lw=3),
        rrect(x + 8, y + 34, w - 16, h - 42, 10, fill="#2a2331")] +
        furn.vgrad(x + 10, y + 36, w - 20, h - 46, "#3b3247", "#261f2d", n=10) +
        [line([(x + 6, y + 3), (x + w - 14, y + 3)], "#ffe9a855", 1.5)])
    S["ui_inwin_frame"] = sym(shapes=[
        dict(rrect(146, 58, 398, 366, 16, fill="#3b2a1e", stroke=GOLD, lw=3), shadow=kit_shadow(5, 8, 12, "#000000a0")),
        rrect(160, 92, 370, 318, 10, fill=PAPER, stroke=PAPER_D, lw=2),
        text(160, 62, 370, 28, "$title", size=16, fill=GOLD, bold=True)],
        defaults={"title": "Looking closer"})
    # --- dialogs: a veil over everything, a panel, and their buttons
    def dialog(title, body, buttons):
        return sym(shapes=[
            rect(0, 0, 800, 480, fill="#000000b0"),
            dict(rrect(210, 120, 380, 230, 18, fill="#2b2433", stroke=GOLD, lw=3), shadow=kit_shadow(4, 7, 10, "#00000090")),
            text(220, 138, 360, 36, title, size=24, fill=INK, bold=True),
            text(236, 180, 328, 70, body, size=17, fill=DIM)], children=buttons)
    S["ui_home_dialog"] = dialog(
        "Leave this level?", "Your progress is kept: choose Continue on the level's page to go on.",
        [child("ui_btn", "hmeYesBtn", 310, 300, params={"label": "Yes", "face": "#3c8d4f"}),
         child("ui_btn", "hmeNoBtn", 490, 300, params={"label": "No", "face": "#8a3b32"})])
    S["ui_offline_dialog"] = dialog(
        "No internet connection", "Connect to the internet to go on playing.",
        [child("ui_btn", "okBtn", 400, 300, params={"label": "Quit", "face": "#8a3b32"})])
    # --- level play page and final page (title and subtitle come from the placement)
    # The panel ends at y 420, above the banner strip (y 430..480 in the middle of the stage).
    S["ui_playpage_back"] = sym(shapes=furn.vgrad(0, 0, 800, 480, "#2a2136", "#120e18", n=12) +
        furn.glow_spot(400, 200, 420, 260, "#ffd98a", 0.08, n=8) + [
        rect(0, 330, 800, 150, fill="#00000033")] + furn.soft_shadow_box(170, 34, 460, 386, 24) + [
        rrect(170, 34, 460, 386, 24, fill="#2b2433", stroke=GOLD, lw=3)] +
        furn.vgrad(176, 40, 448, 120, "#3a3146", "#2b2433", n=6) + [
        display(170, 46, 460, 56, "$title", size=44, fill=GOLD, shadow=kit_shadow(2, 3, 4, "#000000a0")),
        text(170, 100, 460, 34, "$subtitle", size=20, fill=INK),
        text(190, 138, 420, 40, "$hint", size=14, fill=DIM)],
        defaults={"title": "Level", "subtitle": "", "hint": ""})
    S["ui_load_btn"] = sym(frames=2, labels=None, stops=[1, 2], shapes=[
        rrect(-78, -24, 156, 46, 12, fill="#3a3440", stroke="#5d566a", lw=2, frames=1),
        text(-78, -24, 156, 46, "No saved game", size=16, fill="#8c8497", frames=1),
        rrect(-78, -21, 156, 46, 12, fill="#00000066", frames=2),
        rrect(-78, -24, 156, 46, 12, fill="#3d7ea6", stroke=INK, lw=2, frames=2),
        rrect(-72, -20, 144, 16, 8, fill="#ffffff22", frames=2),
        text(-78, -24, 156, 46, "Continue", size=20, fill=INK, bold=True, frames=2)])
    # The final page: a win. Rays of light turn slowly behind the panel, confetti falls, and
    # the panel ends at y 420, above the banner strip.
    S["ui_final_back"] = sym(shapes=furn.vgrad(0, 0, 800, 480, "#3a2a4a", "#120e18", n=12) +
        furn.glow_spot(400, 120, 460, 300, "#ffe9a8", 0.3),
        children=[child("ui_rays", None, 400, 120), child("ui_confetti"), child("ui_final_panel")],
        defaults={"subtitle": "You found the way out."})
    S["ui_final_panel"] = sym(shapes=furn.soft_shadow_box(150, 30, 500, 390, 24) + [
        rrect(150, 30, 500, 390, 24, fill="#2b2433", stroke=GOLD, lw=3)] +
        furn.vgrad(156, 36, 488, 110, "#4a3a58", "#2b2433", n=6) + [
        display(150, 38, 500, 60, "Level complete!", size=46, fill=GOLD, shadow=kit_shadow(2, 3, 5, "#000000a0")),
        text(150, 98, 500, 30, "$subtitle", size=18, fill=INK),
        text(150, 138, 500, 26, "YOUR SCORE", size=15, fill=DIM, bold=True)] +
        [s for k, cx in enumerate((192, 608)) for s in (poly(star(cx, 70, 22, 9), fill=YELLOW, stroke="#a67c1a", lw=2),
                                                        poly(star(cx - 3, 66, 7, 3), fill="#fff3c4"))],
        defaults={"subtitle": "You found the way out."})
    S["ui_rays"] = furn.rays()
    S["ui_confetti"] = furn.confetti()
    S["ui_total_field"] = sym(shapes=[rrect(0, 0, 240, 64, 12, fill="#1a1522", stroke=GOLD_D, lw=2),
                                      field(0, 0, 240, 64, size=40, fill=YELLOW, align="center")])
    # --- puzzle controls
    # A push button: frame 1 up (raised on its base, lit from the top left), frame 2 down (sunk
    # into its base, darker, with a lit amber ring round it), so a press shows at once.
    S["ui_pbtn"] = sym(frames=2, stops=[1, 2], shapes=[
        ell(3, 6, 31, fill="#00000066"),
        ell(0, 3, 31, fill="#1b1722", stroke="#0b0910", lw=2),
        ell(0, -2, 28, fill="$face", stroke="#f5ecd7", lw=2.5, frames=1),
        ell(-7, -11, 15, 8, fill="#ffffff40", frames=1),
        ell(4, 6, 22, 10, fill="#00000030", frames=1),
        text(-28, -30, 56, 56, "$label", size=20, fill="$ink", bold=True, frames=1),
        ell(0, 3, 31, stroke="#ffb347", lw=4, frames=2),
        ell(0, 4, 26, fill="$face", stroke="#ffe2a8", lw=2, frames=2),
        ell(0, 4, 26, fill="#00000066", frames=2),
        ell(2, 8, 18, 10, fill="#ffffff18", frames=2),
        text(-28, -23, 56, 56, "$label", size=19, fill="$ink", bold=True, frames=2)],
        defaults={"face": "#3d7ea6", "label": "", "ink": INK})
    # A square key of a keypad, same two looks: pressed, it sinks, darkens and its rim lights.
    S["ui_key"] = sym(frames=2, stops=[1, 2], shapes=[
        rrect(-25, -22, 52, 50, 9, fill="#00000077"),
        rrect(-26, -25, 52, 50, 9, fill="#0f1115", stroke="#000000", lw=1.5),
        rrect(-24, -27, 48, 46, 8, fill="$face", stroke="#8d8aa0", lw=2, frames=1),
        rrect(-21, -25, 42, 14, 6, fill="#ffffff26", frames=1),
        text(-24, -27, 48, 46, "$label", size=19, fill="$ink", bold=True, frames=1),
        rrect(-26, -25, 52, 50, 9, stroke="#ffb347", lw=3.5, frames=2),
        rrect(-22, -20, 44, 42, 7, fill="$face", frames=2),
        rrect(-22, -20, 44, 42, 7, fill="#00000070", frames=2),
        text(-22, -20, 44, 42, "$label", size=18, fill="#ffd27a", bold=True, frames=2)],
        defaults={"face": "#4a4458", "label": "", "ink": INK})
    # Number dials: value v on frame v, and one frame more (it reads 1 again) after the last.
    for v in (3, 5, 8, 10):
        shapes = [rrect(-30, -44, 60, 88, 10, fill="#1f1c26", stroke=GOLD, lw=2.5),
                  poly([(-8, -32), (0, -40), (8, -32)], fill=GOLD),
                  rrect(-23, -24, 46, 48, 6, fill=PAPER, stroke=GOLD_D, lw=2),
                  text(-30, 28, 60, 14, "1 - %d" % v, size=10, fill=DIM)]
        shapes += [rect(-23, -24, 46, 10, fill="#00000030"), rect(-23, 14, 46, 10, fill="#00000030")]
        for f in range(1, v + 2):
            n = f if f <= v else 1
            prev, nxt = (n - 2) % v + 1, n % v + 1
            shapes += [text(-23, -26, 46, 14, str(prev), size=10, fill="#8a7a60", bold=True, frames=f),
                       text(-23, -16, 46, 32, str(n), size=26, fill="#2a1e10", bold=True, frames=f),
                       text(-23, 12, 46, 14, str(nxt), size=10, fill="#8a7a60", bold=True, frames=f)]
        S["ui_dial_%d" % v] = sym(frames=v + 1, stops=list(range(1, v + 2)), shapes=shapes)
    # A cell of a toggle grid: frame 1 dark, frame 2 lit.
    S["ui_cell"] = sym(frames=2, stops=[1, 2], shapes=[
        rrect(-23, -23, 46, 46, 6, fill="#2d2a38", stroke="#6b6480", lw=2, frames=1),
        rrect(-23, -23, 46, 46, 6, fill="#f2c14e", stroke="#fff2b0", lw=2, frames=2),
        ell(0, 0, 12, fill="#fff7d6", frames=2)])
    # A tap area that shows where to press, with a line of text.
    S["ui_tap_label"] = sym(shapes=[
        rrect(-90, -15, 180, 30, 15, fill="#000000aa", stroke=GOLD, lw=1.5),
        text(-90, -15, 180, 30, "$label", size=14, fill=YELLOW, bold=True)],
        defaults={"label": "Tap to open"})
    return S


# ================================================================ level 1: items
# Every item is drawn around (0, 0) within about 48 x 48 px.
def item_shapes(n):
    if n == 1:    # a small gold key
        return [ell(-12, 0, 10, fill="#e0b030", stroke="#6b4d0c", lw=2), ell(-12, 0, 4, fill="#2b2433"),
                rect(-3, -3, 25, 6, fill="#e0b030", stroke="#6b4d0c", lw=1.5),
                rect(14, 2, 4, 7, fill="#e0b030"), rect(19, 2, 3, 5, fill="#e0b030")]
    if n == 2:    # a folded note
        return [poly([(-18, -20), (12, -20), (18, -12), (18, 20), (-18, 20)], fill="#f7efd9", stroke="#8c7a55", lw=2),
                poly([(12, -20), (12, -12), (18, -12)], fill="#d8c9a3"),
                line([(-12, -8), (8, -8)], "#8c7a55", 2), line([(-12, 0), (10, 0)], "#8c7a55", 2),
                line([(-12, 8), (4, 8)], "#8c7a55", 2)]
    if n == 3:    # a parchment scroll
        return [rect(-16, -17, 32, 34, fill="#ead9a6", stroke="#8a6a3a", lw=1.5),
                ell(-16, 0, 5, 19, fill="#c9a35f", stroke="#6d4c1f", lw=1.5),
                ell(16, 0, 5, 19, fill="#c9a35f", stroke="#6d4c1f", lw=1.5),
                line([(-8, -8), (8, -8)], "#c7b386", 1.5), line([(-8, 0), (8, 0)], "#c7b386", 1.5),
                line([(-8, 8), (6, 8)], "#c7b386", 1.5)]
    if n == 4:    # a magnifying glass
        return [line([(8, 8), (21, 21)], "#5a3818", 7),
                ell(-4, -4, 15, fill="#bfe3f2aa", stroke="#3c3c3c", lw=4),
                ell(-8, -9, 5, 3, fill="#ffffffaa")]
    if n == 5:    # a battery
        return [rrect(-11, -18, 22, 38, 4, fill="#2e8b57", stroke="#174a2d", lw=2),
                rect(-5, -23, 10, 6, fill="#c0c6ca", stroke="#5d676e", lw=1),
                rect(-11, 8, 22, 12, fill="#c0c6ca"),
                text(-11, -14, 22, 20, "+", size=18, fill=WHITE, bold=True)]
    if n == 6:    # a gear wheel
        return [poly(star(0, 0, 22, 15, 10), fill="#a0a8b0", stroke="#4f575e", lw=2),
                ell(0, 0, 11, fill="#7f8a92", stroke="#4f575e", lw=1.5), ell(0, 0, 4, fill="#2b2433")]
    if n == 7:    # a gold coin with a star
        return [ell(0, 0, 19, fill="#d4a017", stroke="#7a5a0a", lw=2.5), ell(0, 0, 14, stroke="#f5d76e", lw=1.5),
                poly(star(0, 0, 9, 4), fill="#f5d76e")]
    if n == 8:    # a screwdriver
        return [line([(-2, 2), (18, -18)], "#aab3ba", 4), line([(17, -17), (21, -21)], "#5d676e", 3),
                poly([(-20, 14), (-12, 22), (2, 8), (-6, 0)], fill=RED, stroke="#6e1f17", lw=1.5)]
    if n == 9:    # a photograph
        return [rect(-20, -16, 40, 32, fill=WHITE, stroke="#777777", lw=1.5), rect(-16, -12, 32, 20, fill="#7ec8f0"),
                poly([(-16, 8), (-6, -4), (2, 4), (8, -2), (16, 8)], fill="#3c9d4f"),
                ell(9, -6, 3, fill=YELLOW)]
    if n == 10:   # a crowbar
        return [line([(-16, 20), (12, -14), (16, -20), (22, -18)], "#8e2b22", 6),
                line([(-16, 20), (-20, 16)], "#8e2b22", 6)]
    if n == 11:   # a crank handle
        return [line([(-18, 14), (-18, -10), (14, -10)], "#6b6f75", 6),
                rrect(10, -18, 10, 22, 4, fill=WOOD_L, stroke=WOOD_D, lw=1.5),
                rect(-22, 10, 8, 10, fill="#4b4f55")]
    if n == 12:   # a box of matches
        return [line([(-8, -8), (-12, -22)], "#d9b36a", 3), ell(-12, -22, 3, fill=RED),
                line([(0, -8), (2, -23)], "#d9b36a", 3), ell(2, -23, 3, fill=RED),
                rect(-18, -9, 36, 26, fill="#c0392b", stroke="#5e1a12", lw=2), rect(-18, -1, 36, 10, fill="#f4e3c1"),
                text(-18, -1, 36, 10, "MATCH", size=7, fill="#5e1a12", bold=True)]
    if n == 13:   # a key card
        return [rrect(-22, -14, 44, 28, 5, fill="#2e6fd1", stroke="#173a70", lw=2),
                rect(-16, -6, 10, 8, fill="#e8c547", stroke="#8a6a1f", lw=1), rect(-22, 6, 44, 4, fill="#173a70"),
                text(0, -12, 20, 12, "ID", size=9, fill=WHITE, bold=True)]
    if n == 14:   # a postcard
        return [rect(-22, -15, 44, 30, fill="#fbe7b6", stroke="#9b7a3c", lw=1.5), rect(10, -11, 8, 10, fill="#d35400"),
                line([(2, -14), (2, 14)], "#9b7a3c", 1),
                rect(-19, -11, 6, 6, fill=BLUE), rect(-12, -11, 6, 6, fill=RED), rect(-5, -11, 6, 6, fill=GREEN),
                rect(-19, -4, 6, 6, fill=YELLOW), rect(-12, -4, 6, 6, fill=PURPLE), rect(-5, -4, 6, 6, fill=ORANGE)]
    if n == 15:   # a cassette tape
        return [rrect(-22, -14, 44, 28, 3, fill="#2d2d33", stroke="#111111", lw=1.5),
                rect(-16, -10, 32, 9, fill="#f39c12"), ell(-8, 4, 5, fill="#dddddd"), ell(8, 4, 5, fill="#dddddd"),
                ell(-8, 4, 2, fill="#2d2d33"), ell(8, 4, 2, fill="#2d2d33")]
    if n == 16:   # a green gem
        return [poly([(-18, -6), (-9, -17), (9, -17), (18, -6), (0, 19)], fill="#1abc9c", stroke="#0d5e4f", lw=2),
                line([(-18, -6), (18, -6)], "#0d5e4f", 1.5), poly([(-9, -17), (-5, -6), (0, 19), (5, -6), (9, -17)], stroke="#7ff0d8", lw=1),
                poly([(-6, -14), (0, -14), (-3, -9)], fill="#d8fff6")]
    if n == 17:   # a sealed envelope
        return [rect(-22, -14, 44, 28, fill="#fdfaf0", stroke="#8c7a55", lw=1.5),
                line([(-22, -14), (0, 3), (22, -14)], "#8c7a55", 1.5), ell(0, 3, 6, fill="#a31f1f", stroke="#5e0f0f", lw=1)]
    if n == 18:   # a light bulb
        return [ell(0, -6, 14, fill="#fff3a0", stroke="#b8960b", lw=2), rect(-7, 7, 14, 12, fill="#9aa5ad", stroke="#5d676e", lw=1.5),
                line([(-7, 11), (7, 11)], "#5d676e", 1.5), line([(-7, 15), (7, 15)], "#5d676e", 1.5),
                line([(-4, -4), (0, -10), (4, -4)], "#b8960b", 1.5)]
    if n == 19:   # the big silver exit key with a red tag
        return [line([(14, -14), (20, -20)], "#a31f1f", 2), rrect(16, -26, 10, 10, 2, fill="#c0392b"),
                ell(-14, 10, 10, fill="#cfd6db", stroke="#4f575e", lw=2.5), ell(-14, 10, 4, fill="#2b2433"),
                line([(-7, 3), (16, -20)], "#cfd6db", 5), line([(8, -12), (13, -7)], "#cfd6db", 4),
                line([(12, -16), (17, -11)], "#cfd6db", 4)]
    raise ValueError(n)


ITEM_NAMES = {1: "small gold key", 2: "folded note", 3: "old scroll", 4: "magnifying glass", 5: "battery",
              6: "gear wheel", 7: "gold coin", 8: "screwdriver", 9: "photograph", 10: "crowbar",
              11: "crank handle", 12: "matches", 13: "key card", 14: "postcard", 15: "cassette tape",
              16: "green gem", 17: "sealed envelope", 18: "light bulb", 19: "exit key"}


# What each item goes into, drawn on its drop target.
SLOT_OF = {1: "keyhole", 4: "lens", 5: "battery", 6: "gear", 7: "coin", 8: "screw", 10: "gap", 11: "crank",
           12: "wick", 13: "card", 15: "tape", 16: "gem", 18: "socket", 19: "bigkeyhole"}


def item_symbols():
    S = {}
    for n in range(1, 20):
        # Each item casts one soft shadow down and to the right, like everything else.
        S["l1_item_%d" % n] = sym(shapes=[group(item_shapes(n), shadow=kit_shadow(2, 3, 3, "#00000070"))])
        # Icon in the bar (mdN): the picture and the hidden count label stxt.
        S["l1_md_%d" % n] = sym(shapes=[rect(-26, -26, 52, 52, fill="#00000001")],
                                children=[child("l1_item_%d" % n),
                                          child("ui_count", "stxt", 18, -18, visible=False)])
        # Pickup (objN_0): the picture on a soft halo so that it reads as something to take.
        S["l1_pick_%d" % n] = sym(shapes=[ell(0, 0, 30, fill="#fff6c033", stroke="#fff6c0aa", lw=2)],
                                  children=[child("l1_item_%d" % n)])
        # Drop target (hitMc) that wants item N: a ring of light round the hole the item fits
        # (a keyhole, a socket, a slot), over an all but invisible box that takes the drop.
        S["l1_hit_%d" % n] = sym(shapes=[rect(-40, -40, 80, 80, fill="#00000001")] + furn.target_ring() +
                                 furn.slot_shape(SLOT_OF.get(n, "")))
    # Drag cursor `called`: frame N shows item N.
    S["l1_called"] = sym(frames=19, stops=list(range(1, 20)),
                         children=[child("l1_item_%d" % n, frames=n, scale=1.15) for n in range(1, 20)])
    return S


# ================================================================ level 1: puzzle pictures
# Pictures of the swap puzzles' tiles: picture k (1..9), drawn in a tile around (0, 0).
TILE_PICS = {1: ("circle", RED), 2: ("triangle", ORANGE), 3: ("star", YELLOW), 4: ("square", GREEN),
             5: ("diamond", TEAL), 6: ("moon", BLUE), 7: ("heart", PURPLE), 8: ("cross", WHITE),
             9: ("hexagon", PINK)}


def pic_shapes(kind, col, cx=0, cy=0, r=18, frames=None):
    if kind == "circle":
        s = [ell(cx, cy, r, fill=col)]
    elif kind == "triangle":
        s = [poly([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill=col)]
    elif kind == "star":
        s = [poly(star(cx, cy, r * 1.1, r * 0.45), fill=col)]
    elif kind == "square":
        s = [rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, fill=col)]
    elif kind == "diamond":
        s = [poly([(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)], fill=col)]
    elif kind == "moon":
        s = [ell(cx, cy, r, fill=col), ell(cx + r * 0.45, cy - r * 0.2, r * 0.85, fill="$bg")]
    elif kind == "heart":
        s = [ell(cx - r * 0.45, cy - r * 0.3, r * 0.55, fill=col), ell(cx + r * 0.45, cy - r * 0.3, r * 0.55, fill=col),
             poly([(cx - r, cy - r * 0.15), (cx + r, cy - r * 0.15), (cx, cy + r)], fill=col)]
    elif kind == "cross":
        s = [rect(cx - r * 0.3, cy - r, r * 0.6, r * 2, fill=col), rect(cx - r, cy - r * 0.3, r * 2, r * 0.6, fill=col)]
    elif kind == "hexagon":
        s = [poly(ngon(cx, cy, r, 6, 0), fill=col)]
    elif kind == "sun":
        s = [poly(star(cx, cy, r * 1.15, r * 0.75, 12), fill="#f39c12"), ell(cx, cy, r * 0.7, fill=YELLOW)]
    elif kind == "moonw":
        s = [ell(cx, cy, r * 0.9, fill="#e8ecf5"), ell(cx + r * 0.45, cy - r * 0.25, r * 0.8, fill="$bg")]
    else:
        raise ValueError(kind)
    if frames is not None:
        s = with_frames(s, frames)
    return s


def tile_symbol(bg, border):
    # A swap tile: frame k shows picture k.
    shapes = [rrect(-31, -31, 62, 62, 8, fill=bg, stroke=border, lw=2.5)]
    for k, (kind, col) in TILE_PICS.items():
        shapes += pic_shapes(kind, col, 0, 0, 19, frames=k)
    return sym(frames=9, stops=list(range(1, 10)), shapes=shapes, defaults={"bg": bg})


def mini_grid(order, x0, y0, cols, cell, bg, border):
    # A picture of tiles in the order given (pictures by frame number), e.g. the swap clues.
    shapes = []
    for i, pic in enumerate(order):
        cx = x0 + (i % cols) * cell + cell / 2
        cy = y0 + (i // cols) * cell + cell / 2
        shapes.append(rrect(cx - cell / 2 + 2, cy - cell / 2 + 2, cell - 4, cell - 4, 5, fill=bg, stroke=border, lw=1.5))
        kind, col = TILE_PICS[pic]
        shapes += [dict(s, fill=bg) if s.get("fill") == "$bg" else s
                   for s in pic_shapes(kind, col, cx, cy, cell * 0.3)]
    return shapes


SHAPE_BTNS = {1: ("circle", RED), 2: ("square", BLUE), 3: ("triangle", GREEN), 4: ("star", YELLOW)}


def shape_button(kind, col):
    # A blind order button with a picture instead of a label: frame 1 up, frame 2 down.
    return sym(frames=2, stops=[1, 2], shapes=[
        ell(0, 4, 28, fill="#00000088"),
        ell(0, 0, 28, fill="#2d2a38", stroke=INK, lw=2.5)] + pic_shapes(kind, col, 0, 0, 15),
        defaults={"bg": "#2d2a38"})


def symbol_row(seq, table, x0, y, size, gap, bg):
    shapes = []
    for i, k in enumerate(seq):
        kind, col = table[k]
        shapes += [dict(s, fill=bg) if s.get("fill") == "$bg" else s
                   for s in pic_shapes(kind, col, x0 + i * gap, y, size)]
    return shapes


# ================================================================ level 1: room furniture
# The drawn objects come from the kit's furniture module (shared with the other levels).
def statue(x, y, w, h, opened):
    return furn.bust(x, y, w, h, opened)


def wall_panel(x, y, w, h, body, rim=GOLD_D):
    return furn.lit_box(x, y, w, h, body, r=8, edge=rim)


def door_closed(x, y, w, h):
    return furn.door(x, y, w, h) + [
        rrect(x + w / 2 - 34, y - 40, 68, 24, 4, fill="#1d3b26", stroke="#0c1a10", lw=1.5),
        text(x + w / 2 - 34, y - 40, 68, 24, "EXIT", size=15, fill="#7dffa8", bold=True)]


def door_light(x, y, w, h):
    return [rect(x - 12, y - 12, w + 24, h + 12, fill="#3a2418", stroke="#1e120b", lw=3)] + \
        furn.vgrad(x, y, w, h, "#fffdf2", "#ffe7a0", n=6) + \
        furn.glow_spot(x + w / 2, y + h * 0.5, w * 0.9, h * 0.6, "#ffffff", 0.5) + \
        [poly([(x, y + h), (x + w, y + h), (x + w * 1.7, y + h + 60), (x - w * 0.7, y + h + 60)], fill="#fff3c455"),
         rrect(x + w / 2 - 34, y - 40, 68, 24, 4, fill="#1d3b26", stroke="#0c1a10", lw=1.5),
         text(x + w / 2 - 34, y - 40, 68, 24, "EXIT", size=15, fill="#7dffa8", bold=True)]


# ================================================================ level 1: the zoom spots
# Spot table of level 1: number -> (scene, kind). The drawings are below, spot by spot.
SPOTS = {}


def spot(n):
    def reg(fn):
        SPOTS[n] = fn
        return fn
    return reg


class Spot:
    """Collects the symbols of one zoom spot: mN (in place / zoom view), mN_2, mN_1."""

    def __init__(self, n):
        self.n = n
        self.S = {}

    def in_place(self, a1, a2, a1_children=(), a2_children=()):
        # mN_2: "a1" before the spot's event, "a2" after it.
        self.S["l1_m%d_2" % self.n] = sym(frames=2, labels={"a1": 1, "a2": 2}, stops=[1, 2],
                                          shapes=with_frames(a1, 1) + with_frames(a2, 2),
                                          children=[dict(c, frames=1) for c in a1_children] +
                                                   [dict(c, frames=2) for c in a2_children])

    def content(self, frames, labels, stops, shapes, children):
        self.S["l1_m%d_1" % self.n] = sym(frames=frames, labels=labels, stops=stops, shapes=shapes,
                                          children=children)

    def finish(self, own_in_place=None):
        # mN: frame 1 "a1" the spot in place, frame 2 "a2" the zoom view.
        kids = []
        if own_in_place is None:
            kids.append(child("l1_m%d_2" % self.n, "m%d_2" % self.n, frames=1))
        kids += [child("ui_zoom_back", frames=2), child("l1_m%d_1" % self.n, "m%d_1" % self.n, frames=2)]
        shapes = with_frames(own_in_place, 1) if own_in_place else None
        self.S["l1_m%d" % self.n] = sym(frames=2, labels={"a1": 1, "a2": 2}, stops=[1, 2], shapes=shapes,
                                        children=kids)
        return self.S


def pick(item, x, y, frames):
    return child("l1_pick_%d" % item, "obj%d_0" % item, x, y, frames=frames)


def picture(item, x, y, scale=0.55):
    return child("l1_item_%d" % item, "obj%d_0" % item, x, y, scale=scale)


def hit(item, x, y, frames=1):
    return child("l1_hit_%d" % item, "hitMc", x, y, frames=frames)


def sparkle(cx, cy, frames):
    return [poly(star(cx, cy, 40, 10, 8), fill="#fff6c0aa", frames=frames), ell(cx, cy, 14, fill="#ffffffcc", frames=frames)]


# ---- use spots and clue spots: "a1" waits for the item, "a2" plays, "a3" rests open.
def use_spot(n, item, reward, closed, opened, cap_closed, cap_open, hit_at, reward_at=None,
             extra_open=(), extra_open_children=()):
    sp = Spot(n)
    A3 = 7
    shapes = (with_frames(closed, [1, 4]) + with_frames(opened, [5, A3]) +
              [caption(cap_closed, frames=[1, 4]), caption(cap_open, frames=[5, A3])] +
              sparkle(hit_at[0], hit_at[1], [3, 5]) + with_frames(list(extra_open), [5, A3]))
    kids = [hit(item, hit_at[0], hit_at[1], 1), child("l1_item_%d" % item, None, hit_at[0], hit_at[1], frames=[2, 4], scale=1.3)]
    if reward:
        kids.append(pick(reward, reward_at[0], reward_at[1], A3))
    kids += [dict(c, frames=[5, A3]) for c in extra_open_children]
    if not reward:
        shapes.append(note("Nothing else to do here.", frames=A3))
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    return sp


# ---- animation spots: "a1" waits, "a2" starts, "a3".."a5" replay the clue, "a5" rests.
def animation_spot(n, item, cap_closed, cap_open, device, device_on, hit_at, flash, rest):
    # flash: list of shape lists, one per step of the clue shown one after another.
    sp = Spot(n)
    A3 = 5
    step = 9
    A4 = A3 + 1 + step * len(flash)
    A5 = A4 + 6
    shapes = with_frames(device, [1, 4]) + with_frames(device_on, [5, A5]) + \
        [caption(cap_closed, frames=[1, 4]), caption(cap_open, frames=[5, A5])] + sparkle(hit_at[0], hit_at[1], [3, 4])
    for i, sh in enumerate(flash):
        f0 = A3 + 1 + i * step
        shapes += with_frames(sh, [f0, f0 + 5])
    shapes += with_frames(rest, [A4, A5])
    kids = [hit(item, hit_at[0], hit_at[1], 1), child("l1_item_%d" % item, None, hit_at[0], hit_at[1], frames=[2, 4], scale=1.3)]
    sp.content(A5, {"a1": 1, "a2": 2, "a3": A3, "a4": A4, "a5": A5}, [1, A5], shapes, kids)
    return sp


# ---- puzzle spots with a cover: "a1" cover (clickmc), "a2" puzzle, "a3" solved, "a4" open.
def puzzle_spot(n, reward, cover, cap_cover, tap_label, board, cap_board, controls, opened, cap_open,
                reward_at=None, open_extra=(), board_children=(), board_note=None):
    sp = Spot(n)
    A3, A4 = 3, 9
    shapes = (with_frames(cover, 1) + [caption(cap_cover, frames=1)] +
              with_frames(board, [2, 8]) + [caption(cap_board, frames=2)] +
              ([note(board_note, y=360, frames=2)] if board_note else []) +
              [caption("Solved!", frames=[3, 8])] + sparkle(344, 250, [3, 6]) +
              with_frames(opened, A4) + [caption(cap_open, frames=A4)] + with_frames(list(open_extra), A4))
    kids = [child("l1_cover_click", "clickmc", 344, 240, frames=1)]
    kids += [dict(c, frames=2) for c in controls]
    kids += [dict(c, frames=2) for c in board_children]
    if reward:
        kids.append(pick(reward, reward_at[0], reward_at[1], A4))
    else:
        shapes.append(note("Nothing else to do here.", y=392, frames=A4))
    sp.content(A4, {"a1": 1, "a2": 2, "a3": A3, "a4": A4}, [1, 2, A4], shapes, kids)
    return sp


def row_of(symbol, n, x0, gap, y, params_for):
    return [child(symbol, "c%d" % k, x0 + (k - 1) * gap, y, params=params_for(k)) for k in range(1, n + 1)]


BLIND = "No sign shows a wrong press: if you slip, go Back and start again."
ROMAN = {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V", 6: "VI", 7: "VII"}
NOTES = {1: "DO", 2: "RE", 3: "MI", 4: "FA"}
LAMPS = {1: ("red", RED), 2: ("green", GREEN), 3: ("blue", BLUE), 4: ("yellow", YELLOW)}


def panel_box(x, y, w, h, body="#3a3346", rim=GOLD_D):
    return [rrect(x, y, w, h, 10, fill=body, stroke=rim, lw=3)]


def dial_board(count, x0, gap, y, v, body):
    shapes = panel_box(x0 - 60, y - 70, gap * (count - 1) + 120, 150, body)
    kids = [child("ui_dial_%d" % v, "c%d" % k, x0 + (k - 1) * gap, y) for k in range(1, count + 1)]
    return shapes, kids


# Every spot below follows the Parts' kinds; drawings are free.
def lockbox(x, y, w, h, opened, body, dials=0, lid=None):
    """A box on a table with a row of number windows on its front; opened, its lid stands up and
    the inside shows."""
    lid = lid or furn.lighter(body, 0.12)
    s = furn.contact_shadow(x + w / 2, y + h, w * 0.55, max(4, h * 0.06))
    if opened:
        s += [poly([(x + w * 0.03, y + h * 0.3), (x + w * 0.97, y + h * 0.3), (x + w * 0.92, y - h * 0.25), (x + w * 0.08, y - h * 0.25)],
                   fill=furn.darker(lid, 0.35), stroke=furn.darker(body, 0.6), lw=2)]
        s += furn.lit_box(x, y + h * 0.3, w, h * 0.7, body, r=3)
        s += furn.vgrad(x + 5, y + h * 0.3 + 3, w - 10, h * 0.16, "#0d0906", furn.darker(body, 0.5), n=3)
        return s
    s += furn.lit_box(x, y, w, h, body, r=4)
    s += [rect(x, y + h * 0.26, w, max(2, h * 0.04), fill=furn.darker(body, 0.45))]
    if dials:
        ww = w * 0.62 / dials
        for i in range(dials):
            wx = x + w * 0.19 + i * (w * 0.62 / dials) + ww * 0.1
            s += [rrect(wx, y + h * 0.42, ww * 0.8, h * 0.36, 2, fill="#1b140e"),
                  rrect(wx + 1, y + h * 0.44, ww * 0.8 - 2, h * 0.32, 2, fill="#e9dcc0"),
                  rect(wx + 1, y + h * 0.44, ww * 0.8 - 2, h * 0.08, fill="#00000044")]
    return s


def dial_cover(x, y, w, h, body, dials):
    """The close-up of a dial box before its lock is looked at: the front with its dial row."""
    return lockbox(x, y, w, h, False, body, dials)


@spot(1)
def s1():
    # Wall safe, order puzzle of seven Roman-numeral buttons. Reward item 18 (light bulb).
    X, Y, W, H = 520, 82, 96, 96
    sp = puzzle_spot(
        1, 18, safe(214, 110, 260, 270, False),
        "A wall safe. Tap its door to open the button panel.", "",
        safe(104, 100, 480, 290, False) + furn.vgrad(124, 120, 440, 250, "#56626b", "#3b444b", n=6) +
        furn.bevel(124, 120, 440, 250, "#47525a", lw=3),
        "Press the seven buttons in the right order.",
        [child("ui_pbtn", "c%d" % k, 174 + ((k - 1) % 4) * 113 + (56 if k > 4 else 0), 190 + ((k - 1) // 4) * 110,
               params={"label": ROMAN[k], "face": "#5b3f86"}) for k in range(1, 8)],
        safe(244, 120, 220, 240, True), "The safe is open.", reward_at=(354, 220))
    sp.in_place(safe(X, Y, W, H, False),
                safe(X, Y, W, H, True), a2_children=[picture(18, X + 48, Y + 46)])
    return sp


@spot(2)
def s2():
    # Light box on the shelf: needs the bulb (18); lit, it shows the toggle grid's pattern.
    X, Y, W, H = 70, 196, 96, 86
    from_pattern = [2, 2, 1, 1, 2, 1, 2, 2, 1, 1, 2, 1, 1, 2, 1, 2, 1, 2, 2, 2]
    case = furn.lit_box(160, 100, 368, 290, "#4a3620", r=6, edge="#2a1c0e")
    glass = case + furn.vgrad(180, 120, 328, 250, "#15131b", "#26222e", n=6) + \
        [line([(190, 130), (260, 130)], "#ffffff22", 2), line([(190, 130), (190, 190)], "#ffffff22", 2)]
    lit = case + [rect(180, 120, 328, 250, fill="#fff3c4")] + furn.glow_spot(344, 245, 200, 150, "#ffffff", 0.5)
    grid = []
    for i, v in enumerate(from_pattern):
        cx, cy = 224 + (i % 5) * 60, 150 + (i // 5) * 60
        grid.append(rrect(cx - 24, cy - 24, 48, 48, 6, fill="#f2c14e" if v == 2 else "#3b3447", stroke="#7a6a40", lw=2))
        if v == 2:
            grid.append(ell(cx, cy, 10, fill="#fffbe6"))
    sp = use_spot(2, 18, None, glass, lit + grid, "A dark light box. Its bulb socket is empty.",
                  "The light shows a pattern of lit squares.", (344, 245), extra_open=[])
    def small(lit_up):
        s = furn.lit_box(X, Y, W, H, "#4a3620", r=4, edge="#2a1c0e")
        if not lit_up:
            return s + [rect(X + 8, Y + 8, W - 16, H - 16, fill="#1c1a22"), ell(X + W / 2, Y + H / 2, 7, fill="#3a3640")]
        return s + [rect(X + 8, Y + 8, W - 16, H - 16, fill="#fff3c4")] + \
            [rect(X + 14 + (i % 5) * 14, Y + 14 + (i // 5) * 14, 11, 11, fill="#f2c14e" if v == 2 else "#3b3447")
             for i, v in enumerate(from_pattern)]
    sp.in_place(small(False), furn.glow_spot(X + W / 2, Y + H / 2, W, H * 0.9, "#fff3c4", 0.35) + small(True))
    return sp


@spot(3)
def s3():
    # Lockbox with four dials (1..10) on the desk. Reward item 16 (gem).
    X, Y, W, H = 236, 214, 92, 52
    body = "#6b4326"
    board, dials = dial_board(4, 224, 80, 250, 10, "#4a3020")
    sp = puzzle_spot(3, 16, dial_cover(144, 150, 400, 220, body, 4), "A wooden box with a four-number lock. Tap the lock.",
                     "", board, "Tap a dial to turn it (1 to 10).", dials,
                     lockbox(144, 170, 400, 200, True, body), "The box is open.", reward_at=(344, 250))
    sp.in_place(lockbox(X, Y, W, H, False, body, 4), lockbox(X, Y, W, H, True, body),
                a2_children=[picture(16, X + W / 2, Y + 20, 0.5)])
    return sp


@spot(4)
def s4():
    # Small chest on the desk: the gold key (1) opens it; inside, the folded note (2).
    X, Y, W, H = 350, 212, 80, 54
    sp = use_spot(4, 1, 2, chest(184, 130, 320, 230, False), chest(184, 130, 320, 230, True),
                  "A small locked chest with a gold keyhole.", "The chest is open.", (344, 226), reward_at=(344, 300))
    sp.in_place(chest(X, Y, W, H, False), chest(X, Y, W, H, True), a2_children=[picture(2, X + W / 2, Y + 20, 0.45)])
    return sp


def desk_drawer(x, y, w, h, opened, lamp):
    """The desk's front with a drawer and a card reader beside it (its lamp red or green)."""
    s = furn.lit_box(x, y, w, h, "#6b4a2f", r=4)
    dx, dy, dw, dh = x + w * 0.05, y + h * 0.12, w * 0.6, h * 0.76
    if opened:
        s += furn.vgrad(dx, dy, dw, dh, "#0f0a06", "#2a1c10", n=4)
        s += [poly([(dx - w * 0.02, dy + dh * 0.7), (dx + dw + w * 0.02, dy + dh * 0.7), (dx + dw + w * 0.08, dy + dh + h * 0.12),
                    (dx - w * 0.08, dy + dh + h * 0.12)], fill="#8a6240", stroke="#2e1d10", lw=2)]
    else:
        s += furn.lit_box(dx, dy, dw, dh, "#8a6240", r=3)
        s += [rrect(dx + dw * 0.38, dy + dh * 0.42, dw * 0.24, dh * 0.14, 3, fill="#d9b45a", stroke="#5a4410", lw=1)]
    rx, ry, rw, rh = x + w * 0.72, y + h * 0.14, w * 0.2, h * 0.6
    s += furn.lit_box(rx, ry, rw, rh, "#2c3e50", r=4)
    s += [rect(rx + rw * 0.12, ry + rh * 0.62, rw * 0.76, max(2, rh * 0.08), fill="#0a0f14"),
          ell(rx + rw * 0.8, ry + rh * 0.18, max(2, rw * 0.06), fill=lamp, stroke="#0a0f14", lw=1),
          text(rx, ry + rh * 0.26, rw, rh * 0.3, "CARD", size=max(6, rw * 0.14), fill="#8ea4b8", bold=True)]
    return s


@spot(5)
def s5():
    # Desk drawer with a card reader: the key card (13) opens it; inside, the postcard (14).
    X, Y, W, H = 250, 290, 190, 36
    sp = use_spot(5, 13, 14, desk_drawer(104, 150, 480, 200, False, RED), desk_drawer(104, 150, 480, 200, True, GREEN),
                  "A locked drawer with a card reader.", "The drawer slides open.", (498, 240), reward_at=(250, 275))
    sp.in_place(desk_drawer(X, Y, W, H, False, RED), desk_drawer(X, Y, W, H, True, GREEN),
                a2_children=[picture(14, X + 60, Y + 22, 0.45)])
    return sp


def pendulum_clock(cx, cy, r, running, window=None):
    """A wall clock with a pendulum case under its face. Stopped, the hands stand still and the
    gear's hole in the middle is empty; running, a gear turns there."""
    case_w, case_h = r * 1.5, r * 1.6
    s = furn.lit_box(cx - case_w / 2, cy + r * 0.5, case_w, case_h, "#6b4122", r=r * 0.12, edge="#2e1d10")
    gx, gy, gw, gh = cx - case_w * 0.36, cy + r * 0.9, case_w * 0.72, case_h * 0.95 - r * 0.4
    s += furn.vgrad(gx, gy, gw, gh, "#1e140c", "#3a2616", n=4)
    angle = 0.22 if running else 0
    bob_x, bob_y = cx + math.sin(angle) * gh * 0.7, gy + gh * 0.72
    s += [line([(cx, gy), (bob_x, bob_y)], "#b89a50", max(1.5, r * 0.03)),
          ell(bob_x, bob_y, r * 0.13, fill="#d9b45a", stroke="#5a4410", lw=1),
          line([(gx + 3, gy + 3), (gx + gw * 0.4, gy + 3)], "#ffffff30", 2)]
    if window:
        s += window
    centre = ([poly(star(cx, cy, r * 0.2, r * 0.14, 10), fill="#a0a8b0", stroke="#4f575e", lw=1.5),
               ell(cx, cy, r * 0.05, fill="#2b2433")] if running else
              [ell(cx, cy, r * 0.2, fill="#2b2433", stroke="#7f8a92", lw=1.5), ell(cx, cy, r * 0.04, fill="#7f8a92")])
    s += furn.clock(cx, cy, r, hands=(10, 10) if running else (4, 35), centre=centre)
    return s


@spot(6)
def s6():
    # Wall clock missing a gear: the gear (6) makes it run; a card in its case then shows the
    # order of the shape buttons in the hall.
    X, Y = 392, 68
    seq = [1, 1, 1, 2, 2, 2, 2, 3, 3, 4]
    card = [line([(300, 150), (376, 184)], "#8a6a3a", 1.5),
            rrect(372, 180, 282, 52, 6, fill="#f3ead4", stroke="#8a6a3a", lw=2)] + \
        symbol_row(seq, SHAPE_BTNS, 392, 206, 9, 27, "#f3ead4")
    stopped = pendulum_clock(250, 180, 86, False)
    running = pendulum_clock(250, 180, 86, True) + card
    sp = use_spot(6, 6, None, stopped, running, "A wall clock. Its gear wheel is missing.",
                  "The clock runs, and a card drops from it: a row of shapes.", (250, 180),
                  extra_open=[text(372, 238, 282, 40, "The shape panel in the hall?", size=14, fill=DIM)])
    sp.in_place(pendulum_clock(X + 42, Y + 36, 34, False), pendulum_clock(X + 42, Y + 36, 34, True))
    return sp


Z7_TARGET = [7, 3, 8, 5, 2, 1, 4, 6]
Z18_TARGET = [2, 3, 8, 1, 9, 4, 6, 7, 5]


# Which swap tiles are joined (the neighbour tables of spots 7 and 18, positions counted from 1
# row by row): a groove between two tiles means that they swap.
Z7_JOINS = [(1, 2), (2, 3), (3, 4), (5, 6), (6, 7), (7, 8), (2, 6), (3, 7), (2, 7), (3, 6)]
Z18_JOINS = [(1, 2), (2, 3), (4, 5), (5, 6), (7, 8), (8, 9), (1, 4), (4, 7), (2, 5), (5, 8), (3, 6), (6, 9)]


def grooves(joins, centre_of):
    """Brass rails sunk in the board between the tiles that swap, drawn under the tiles."""
    out = []
    for a, b in joins:
        (x1, y1), (x2, y2) = centre_of(a), centre_of(b)
        out += [line([(x1 + 2, y1 + 3), (x2 + 2, y2 + 3)], "#00000088", 16),
                line([(x1, y1), (x2, y2)], "#2a1a0c", 14),
                line([(x1, y1), (x2, y2)], "#c9a24a", 7),
                line([(x1 - 1, y1 - 1), (x2 - 1, y2 - 1)], "#f3d98a", 1.5)]
    return out


def wood_cover(x, y, w, h, handle=True):
    """A hinged wooden cover: frame, raised panel, two hinges on the left and a brass pull."""
    s = furn.lit_box(x, y, w, h, "#7a5230", r=6, grain=3)
    s += [rect(x + w * 0.1, y + h * 0.14, w * 0.8, h * 0.72, stroke="#3b2410", lw=2),
          line([(x + w * 0.1, y + h * 0.14), (x + w * 0.9, y + h * 0.14)], "#b98a58", 1.5)]
    for hy in (y + h * 0.2, y + h * 0.7):
        s.append(rrect(x - 3, hy, max(6, w * 0.04), h * 0.12, 2, fill="#b89a50", stroke="#5a4410", lw=1))
    if handle:
        s += [rrect(x + w * 0.86 + 2, y + h * 0.42 + 3, max(6, w * 0.05), h * 0.18, 3, fill="#00000066"),
              rrect(x + w * 0.86, y + h * 0.42, max(6, w * 0.05), h * 0.18, 3, fill="#d9b45a", stroke="#5a4410", lw=1.5)]
    return s


def niche(x, y, w, h, colour="#3a2818"):
    """An opened hiding place: a recess in shade, darker at the top where the light does not reach."""
    return ([rect(x, y, w, h, fill="#1e130a", stroke=GOLD_D, lw=3)] +
            furn.vgrad(x + 3, y + 3, w - 6, h - 6, furn.darker(colour, 0.5), colour, n=6) +
            [rect(x + 3, y + 3, w - 6, max(3, h * 0.08), fill="#00000066"),
             rect(x + 3, y + 3, max(3, w * 0.04), h - 6, fill="#00000044"),
             rect(x + 3, y + h - max(4, h * 0.12), w - 6, max(4, h * 0.12), fill=furn.lighter(colour, 0.15))])


@spot(7)
def s7():
    # Tile panel on the wall: swap puzzle of eight tiles (2 rows of 4). Reward item 1 (gold key).
    # The room shows only its closed cover; the tiles and their grooves show in the close-up.
    X, Y, W, H = 236, 80, 124, 84
    board = panel_box(174, 120, 340, 200, "#4a3020")
    pos = lambda k: (218 + ((k - 1) % 4) * 84, 178 + ((k - 1) // 4) * 84)  # noqa: E731
    tiles = [child("l1_tile_wood", "m%d" % k, pos(k)[0], pos(k)[1], scale=0.82) for k in range(1, 9)]
    sp = puzzle_spot(7, 1, wood_cover(174, 120, 340, 200),
                     "A wooden cover on the wall. Tap it to open.", "", board + grooves(Z7_JOINS, pos),
                     "Swap two tiles joined by a groove. Make the painting's picture.", tiles,
                     niche(174, 120, 340, 200), "A hidden niche opened.", reward_at=(344, 240))
    sp.in_place(wood_cover(X, Y, W, H), niche(X, Y, W, H), a2_children=[picture(1, X + W / 2, Y + H * 0.62)])
    return sp


@spot(8)
def s8():
    # The painting: its zoom view shows the picture that the tiles of spot 7 must make. In the
    # room it is too small and too dim to read: only the close-up counts as having seen it.
    X, Y, W, H = 76, 74, 128, 96
    sp = Spot(8)
    frame = lambda x, y, w, h, b: (furn.soft_shadow_box(x, y, w, h, 4) +  # noqa: E731
                                   [rect(x, y, w, h, fill="#8a6a1f", stroke="#4d3a0c", lw=b)] +
                                   furn.bevel(x + 2, y + 2, w - 4, h - 4, "#b8902e", lw=3) +
                                   [rect(x + b * 2, y + b * 2, w - b * 4, h - b * 4, fill="#e9dcc0", stroke="#6b5014", lw=1.5)])
    shapes = frame(164, 104, 360, 230, 4) + \
        mini_grid(Z7_TARGET, 200, 140, 4, 72, "#d9c08a", "#6b4a2f") + \
        [caption("A painting of eight pictures in two rows."),
         note("The tile panel on this wall looks just like it.", y=350)]
    sp.content(1, {"a1": 1}, None, shapes, [])
    own = frame(X, Y, W, H, 3)
    for i in range(8):   # the pictures as dim smudges under old varnish
        cx, cy = X + 12 + (i % 4) * 26 + 13, Y + 14 + (i // 4) * 34 + 17
        own += [rrect(cx - 11, cy - 13, 22, 26, 4, fill="#cdbb92"), ell(cx, cy, 6, 7, fill="#a89670")]
    own += [poly([(X + 10, Y + H - 10), (X + W * 0.45, Y + 10), (X + W * 0.62, Y + 10), (X + W * 0.2, Y + H - 10)],
                  fill="#fff8e455"),
            rect(X + 8, Y + 8, W - 16, H - 16, fill="#5a4a2a40")]
    return sp, own


@spot(9)
def s9():
    # Small case with three dials (1..3) on the floor. Reward item 8 (screwdriver).
    X, Y, W, H = 470, 356, 96, 56
    body = "#3b5163"
    board, dials = dial_board(3, 264, 80, 250, 3, "#31424f")
    sp = puzzle_spot(9, 8, dial_cover(144, 160, 400, 200, body, 3), "A metal case with a three-number lock. Tap the lock.",
                     "", board, "Tap a dial to turn it (1 to 3).", dials,
                     lockbox(144, 180, 400, 180, True, body), "The case is open.", reward_at=(344, 250))
    sp.in_place(lockbox(X, Y, W, H, False, body, 3), lockbox(X, Y, W, H, True, body),
                a2_children=[picture(8, X + W / 2, Y + 20, 0.5)])
    return sp


# Each lamp colour has its own letter too, so that the order reads without telling colours apart.
COLOUR_MARK = {1: "R", 2: "G", 3: "B", 4: "Y"}


@spot(11)
def s11():
    # Box with four coloured buttons: order puzzle. Reward item 6 (gear).
    X, Y, W, H = 64, 88, 112, 80
    cols = {1: RED, 2: GREEN, 3: BLUE, 4: YELLOW}
    ink = {1: WHITE, 2: WHITE, 3: WHITE, 4: "#3b2a08"}
    board = furn.lit_box(164, 130, 360, 200, "#2f3f36", r=10, edge=GOLD_D) + \
        [rrect(186, 196, 316, 72, 36, fill="#1c2620", stroke="#0c120e", lw=2)]
    sp = puzzle_spot(11, 6, cabinet(194, 120, 300, 230, False, "#2f3f36", "#3f5a4a"), "A green box with a cover. Tap it to open.", "",
                     board, "Press the coloured buttons in the right order.",
                     [child("ui_pbtn", "c%d" % k, 214 + (k - 1) * 87, 230,
                            params={"face": cols[k], "label": COLOUR_MARK[k], "ink": ink[k]}) for k in range(1, 5)],
                     cabinet(194, 120, 300, 230, True, "#2f3f36", "#3f5a4a"), "The box is open.", reward_at=(350, 240))
    sp.in_place(cabinet(X, Y, W, H, False, "#2f3f36", "#3f5a4a"),
                cabinet(X, Y, W, H, True, "#2f3f36", "#3f5a4a"), a2_children=[picture(6, X + W / 2, Y + H / 2)])
    return sp


def note_door(x, y, w, h):
    """Music as an ornament on a door: a lyre with its strings. It is plainly a decoration and
    spells no tune (a staff with notes was read as the cabinet's code; the tune is only heard
    from the music box)."""
    c = "#e9dcc0"
    lw = max(1, w * 0.01)
    cx, top, bottom = x + w / 2, y + h * 0.26, y + h * 0.66
    half = w * 0.16
    s = [path("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f" % (cx - half * 0.5, bottom, cx - half * 1.6, bottom - h * 0.12,
                                                          cx - half * 1.3, top, cx - half * 0.7, top),
              stroke=c, lw=lw * 1.6),
         path("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f" % (cx + half * 0.5, bottom, cx + half * 1.6, bottom - h * 0.12,
                                                          cx + half * 1.3, top, cx + half * 0.7, top),
              stroke=c, lw=lw * 1.6),
         line([(cx - half * 1.05, top + h * 0.05), (cx + half * 1.05, top + h * 0.05)], c, lw * 1.4),
         rrect(cx - half * 0.6, bottom - h * 0.02, half * 1.2, h * 0.05, max(1, h * 0.02), fill=c)]
    for i in range(4):
        sx = cx - half * 0.45 + i * half * 0.3
        s.append(line([(sx, top + h * 0.05), (sx, bottom)], c, max(0.8, lw * 0.6)))
    return s


@spot(12)
def s12():
    # Music cabinet with four note buttons: blind order puzzle. Reward item 12 (matches).
    X, Y, W, H = 214, 76, 112, 124
    sp = puzzle_spot(12, 12, cabinet(214, 110, 260, 270, False, "#4a2f4f", "#6a4470") + note_door(214, 110, 260, 270),
                     "A music cabinet with a lyre on its door. Tap it to open.", "",
                     furn.lit_box(154, 140, 380, 180, "#4a2f4f", r=10, edge=GOLD_D), "Play the tune: press the notes in order.",
                     [child("ui_pbtn", "c%d" % k, 214 + (k - 1) * 87, 230, params={"label": NOTES[k], "face": "#7d4a86"}) for k in range(1, 5)],
                     cabinet(214, 110, 260, 270, True, "#4a2f4f", "#6a4470"), "The cabinet opens.", reward_at=(344, 250),
                     board_note=BLIND)
    sp.in_place(cabinet(X, Y, W, H, False, "#4a2f4f", "#6a4470") + note_door(X, Y, W, H),
                cabinet(X, Y, W, H, True, "#4a2f4f", "#6a4470"), a2_children=[picture(12, X + W / 2, Y + H / 2)])
    return sp


def keypad(x, y, w, h, screen="#0d1a12"):
    return furn.lit_box(x, y, w, h, "#2b2f36", r=max(4, w * 0.05), edge="#0b0d10") + \
        [rrect(x + w * 0.08, y + h * 0.04, w * 0.84, h * 0.1, 3, fill=screen, stroke="#000000", lw=1.5)]


@spot(13)
def s13():
    # Keypad of twelve keys without a cover: order puzzle. Reward item 5 (battery) in its niche.
    # Solved, the keypad swings aside on its hinge and the lit niche behind it shows.
    X, Y, W, H = 372, 84, 80, 108
    sp = Spot(13)
    A2, A3 = 2, 8
    opened = niche(214, 98, 260, 306, "#3c3f48") + \
        [poly([(214, 98), (150, 84), (150, 418), (214, 404)], fill="#2b2f36", stroke="#0b0d10", lw=2),
         poly([(210, 110), (160, 100), (160, 150), (210, 150)], fill="#ffffff14"),
         rrect(206, 120, 10, 30, 3, fill="#7f8a92"), rrect(206, 350, 10, 30, 3, fill="#7f8a92")]
    shapes = with_frames(keypad(214, 98, 260, 306), [1, 7]) + [caption("A keypad of twelve keys. Enter the code.", frames=1),
                                                               caption("Accepted!", frames=[2, 7])] + sparkle(344, 120, [2, 6]) + \
        with_frames(opened, A3) + [caption("The keypad swung aside: a niche behind it.", frames=A3),
                                   text(234, 104, 220, 30, "OPEN", size=16, fill="#5fd38a", bold=True, frames=[2, 7])]
    keys = [child("ui_key", "c%d" % k, 274 + ((k - 1) % 3) * 70, 170 + ((k - 1) // 3) * 62, frames=1, params={"label": str(k)})
            for k in range(1, 13)]
    sp.content(A3, {"a1": 1, "a2": A2, "a3": A3}, [1, A3], shapes, keys + [pick(5, 344, 280, A3)])
    small = keypad(X, Y, W, H) + [rrect(X + 10 + (k % 3) * 22, Y + 20 + (k // 3) * 21, 16, 16, 3, fill="#4a4458", stroke="#8d8aa0", lw=1)
                                  for k in range(12)]
    small_open = niche(X, Y, W, H, "#3c3f48") + [poly([(X, Y), (X - 20, Y - 4), (X - 20, Y + H + 4), (X, Y + H)], fill="#2b2f36",
                                                      stroke="#0b0d10", lw=1.5)]
    sp.in_place(small, small_open, a2_children=[picture(5, X + W / 2, Y + H * 0.62)])
    return sp


@spot(14)
def s14():
    # Metal box with four dials (1..8). Reward item 13 (key card).
    X, Y, W, H = 496, 92, 112, 74
    body = "#6d777e"
    board, dials = dial_board(4, 224, 80, 250, 8, "#4a535a")
    sp = puzzle_spot(14, 13, dial_cover(144, 150, 400, 220, body, 4), "A steel box with a four-number lock. Tap the lock.",
                     "", board, "Tap a dial to turn it (1 to 8).", dials,
                     lockbox(144, 170, 400, 200, True, body), "The steel box is open.", reward_at=(344, 250))
    sp.in_place(lockbox(X, Y, W, H, False, body, 4), lockbox(X, Y, W, H, True, body),
                a2_children=[picture(13, X + W / 2, Y + 30, 0.5)])
    return sp


@spot(15)
def s15():
    # Air vent with four screws: the screwdriver (8) opens it; behind it, the photograph (9).
    X, Y, W, H = 76, 228, 100, 70
    sp = use_spot(15, 8, 9, vent(184, 120, 320, 230, False), vent(184, 120, 320, 230, True),
                  "An air vent held by four screws.", "The vent cover is off.", (344, 235), reward_at=(344, 235))
    sp.in_place(vent(X, Y, W, H, False), vent(X, Y, W, H, True), a2_children=[picture(9, X + W / 2, Y + H / 2)])
    return sp


@spot(16)
def s16():
    # Box with a sun button and a moon button: blind order puzzle; opened, it shows four numbers.
    X, Y, W, H = 226, 236, 104, 70
    sp = puzzle_spot(16, None, cabinet(194, 130, 300, 220, False, "#23344f", "#314a70") +
                     pic_shapes("sun", None, 290, 230, 24) + [dict(s, fill="#314a70") if s.get("fill") == "$bg" else s for s in pic_shapes("moonw", None, 400, 230, 24)],
                     "A blue box painted with a sun and a moon.", "Tap the lid",
                     panel_box(184, 140, 320, 190, "#23344f"), "Press sun and moon in the right order.",
                     [child("l1_btn_sun", "c1", 284, 240), child("l1_btn_moon", "c2", 404, 240)],
                     [rect(194, 130, 300, 220, fill="#23344f", stroke="#111a28", lw=3), rect(214, 150, 260, 180, fill="#f3ead4")],
                     "Inside the lid, four numbers are written.", board_note=BLIND,
                     open_extra=[text(214, 180, 260, 80, "7  3  9  6", size=44, fill="#5a3818", bold=True),
                                 text(214, 260, 260, 40, "(the wooden box in the study)", size=14, fill="#7a6a50")])
    sp.in_place(cabinet(X, Y, W, H, False, "#23344f", "#314a70") + pic_shapes("sun", None, X + 30, Y + 35, 10) +
                [dict(s, fill="#314a70") if s.get("fill") == "$bg" else s for s in pic_shapes("moonw", None, X + 74, Y + 35, 10)],
                [rect(X, Y, W, H, fill="#23344f", stroke="#111a28", lw=2), rect(X + 6, Y + 6, W - 12, H - 12, fill="#f3ead4"),
                 text(X, Y, W, H, "7 3 9 6", size=16, fill="#5a3818", bold=True)])
    return sp


@spot(17)
def s17():
    # Fortune machine with a coin slot: the coin (7) makes it print three numbers.
    X, Y, W, H = 380, 204, 88, 150
    def machine(x, y, w, h, on):
        return furn.contact_shadow(x + w / 2, y + h, w * 0.6, max(4, h * 0.04)) + \
            furn.lit_box(x, y, w, h, "#8b3444", r=12, edge="#3b1017") + \
            [rrect(x + w * 0.08, y + h * 0.05, w * 0.84, h * 0.42, 8, fill="#5e1f2b"),
             rect(x + w * 0.15, y + h * 0.1, w * 0.7, h * 0.32, fill="#fff3c4" if on else "#2a1e22", stroke=GOLD, lw=2),
             line([(x + w * 0.18, y + h * 0.13), (x + w * 0.4, y + h * 0.13)], "#ffffff40", 2),
                rect(x + w * 0.4, y + h * 0.52, w * 0.2, h * 0.04, fill="#111"),
                rect(x + w * 0.25, y + h * 0.7, w * 0.5, h * 0.08, fill="#2a1e22"),
                text(x, y + h * 0.58, w, h * 0.1, "COIN", size=max(9, w * 0.07), fill=GOLD, bold=True)]
    big = machine(214, 96, 260, 288, False)
    on = machine(214, 96, 260, 288, True)
    flash = [[text(250, 128, 188, 90, s, size=48, fill="#7b2d3b", bold=True)] for s in ("3", "3 1", "3 1 2")]
    rest = [text(250, 128, 188, 90, "3 1 2", size=48, fill="#7b2d3b", bold=True),
            text(214, 392, 260, 22, "(the metal case in the study)", size=14, fill=DIM)]
    sp = animation_spot(17, 7, "A fortune machine. It wants a coin.", "The machine's window shows three numbers.",
                        big, on, (344, 252), flash, rest)
    sp.in_place(machine(X, Y, W, H, False), machine(X, Y, W, H, True) + [text(X + 10, Y + 16, W - 20, 44, "3 1 2", size=16, fill="#7b2d3b", bold=True)])
    return sp


def blue_lid(x, y, w, h):
    """The blue box's lid: a raised panel with a brass clasp at its front."""
    return furn.lit_box(x, y, w, h, "#2a4066", r=6, edge="#111a28") + \
        [rrect(x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8, 4, stroke="#3f5e8e", lw=2),
         rrect(x + w * 0.43, y + h * 0.86, w * 0.14, h * 0.12, 2, fill="#d9b45a", stroke="#5a4410", lw=1)]


def blue_drawer(x, y, w, h):
    """The blue box with its drawer slid out towards the viewer."""
    return furn.lit_box(x, y, w, h * 0.7, "#2a4066", r=6, edge="#111a28") + \
        furn.vgrad(x + w * 0.1, y + h * 0.45, w * 0.8, h * 0.2, "#0b1220", "#1b2a40", n=3) + \
        [poly([(x + w * 0.08, y + h * 0.6), (x + w * 0.92, y + h * 0.6), (x + w, y + h), (x, y + h)], fill="#3f5e8e", stroke="#111a28", lw=2),
         rrect(x + w * 0.42, y + h * 0.84, w * 0.16, h * 0.06, 3, fill="#d9b45a")]


@spot(18)
def s18():
    # Blue box of nine picture tiles (3 by 3): swap puzzle. Reward item 15 (cassette tape).
    X, Y, W, H = 494, 226, 104, 96
    pos = lambda k: (260 + ((k - 1) % 3) * 84, 160 + ((k - 1) // 3) * 84)  # noqa: E731
    tiles = [child("l1_tile_blue", "m%d" % k, pos(k)[0], pos(k)[1], scale=0.82) for k in range(1, 10)]
    sp = puzzle_spot(18, 15, blue_lid(204, 108, 280, 280),
                     "A blue box with a lid. Tap the lid to open it.", "",
                     furn.lit_box(204, 108, 280, 280, "#1b2a40", r=10, edge=GOLD_D) + grooves(Z18_JOINS, pos),
                     "Swap two tiles joined by a groove. Make the postcard's picture.", tiles,
                     blue_drawer(204, 120, 280, 260), "A drawer slid out of the box.",
                     reward_at=(344, 330))
    sp.in_place(blue_lid(X, Y, W, H), blue_drawer(X, Y, W, H), a2_children=[picture(15, X + W / 2, Y + H * 0.8, 0.5)])
    return sp


@spot(19)
def s19():
    # Bench box with four letter buttons: order puzzle. Reward item 3 (scroll).
    X, Y, W, H = 88, 346, 118, 64
    letters = {1: "A", 2: "B", 3: "C", 4: "D"}
    sp = puzzle_spot(19, 3, chest(204, 150, 280, 200, False, METAL) + letter_lock(204, 150, 280, 200),
                     "A chest with a lid. Tap the lid to open it.", "",
                     furn.lit_box(164, 140, 360, 180, "#5a3818", r=10, edge=GOLD_D), "Press the letter buttons in the right order.",
                     [child("ui_pbtn", "c%d" % k, 214 + (k - 1) * 87, 230, params={"label": letters[k], "face": "#8a6240"}) for k in range(1, 5)],
                     chest(204, 150, 280, 200, True), "The chest is open.", reward_at=(344, 290))
    sp.in_place(chest(X, Y, W, H, False, METAL) + letter_lock(X, Y, W, H), chest(X, Y, W, H, True),
                a2_children=[picture(3, X + W / 2, Y + 26, 0.45)])
    return sp


def letter_lock(x, y, w, h):
    """A letter lock over the chest's lock plate: four small keys in a row instead of a keyhole,
    so the room says what the close-up asks for (letters, not a key)."""
    pw, ph = w * 0.34, h * 0.2
    px, py = x + (w - pw) / 2, y + h * 0.3
    s = [rrect(px, py, pw, ph, max(2, h * 0.03), fill=METAL, stroke=furn.darker(METAL, 0.5), lw=1)]
    key = pw / 4
    for i in range(4):
        s.append(rrect(px + key * i + key * 0.15, py + ph * 0.2, key * 0.7, ph * 0.6, max(1, key * 0.12),
                       fill="#f1e6cc", stroke="#3c2a14", lw=max(0.6, key * 0.05)))
    return s


@spot(20)
def s20():
    # Panel with four shape buttons: blind order puzzle. Reward item 7 (coin).
    X, Y, W, H = 64, 78, 118, 92
    sp = puzzle_spot(20, 7, cabinet(194, 120, 300, 240, False, "#3b2630", "#57384a"),
                     "A panel with a cover. Tap it to open.", "",
                     furn.lit_box(154, 140, 380, 180, "#3b2630", r=10, edge=GOLD_D), "Press the shapes in the right order.",
                     [child("l1_btn_shape_%d" % k, "c%d" % k, 214 + (k - 1) * 87, 230) for k in range(1, 5)],
                     cabinet(194, 120, 300, 240, True, "#3b2630", "#57384a"), "The panel swings open.", reward_at=(350, 240), board_note=BLIND)
    sp.in_place(cabinet(X, Y, W, H, False, "#3b2630", "#57384a"),
                cabinet(X, Y, W, H, True, "#3b2630", "#57384a"), a2_children=[picture(7, X + W / 2, Y + H / 2)])
    return sp


@spot(21)
def s21():
    # Wall box with three dials (1..5). Reward item 10 (crowbar).
    X, Y, W, H = 512, 80, 104, 66
    body = "#55683a"
    board, dials = dial_board(3, 264, 80, 250, 5, "#3c4a25")
    sp = puzzle_spot(21, 10, dial_cover(144, 150, 400, 220, body, 3), "An olive box with a three-number lock. Tap the lock.",
                     "", board, "Tap a dial to turn it (1 to 5).", dials,
                     lockbox(144, 170, 400, 200, True, body), "The box is open.", reward_at=(344, 250))
    sp.in_place(lockbox(X, Y, W, H, False, body, 3), lockbox(X, Y, W, H, True, body),
                a2_children=[picture(10, X + W / 2, Y + 24, 0.5)])
    return sp


def candle_spot(n, X, Y, digits, side):
    # A candle by the door: the matches (12) light it; its light shows two of four numbers on
    # the wall beside it, in the close-up and, as large, in the room.
    sp = Spot(n)
    A3 = 7
    wall = furn.vgrad(104, 100, 480, 300, "#4a2c3a", "#2e1a24", n=6)
    big_unlit = wall + candle(284, 140, 120, 240, False)
    big_lit = wall + furn.glow_spot(344, 200, 260, 170, "#ffcf6a", 0.35) + candle(284, 140, 120, 240, True) + \
        [text(114, 110, 180, 120, digits[0], size=64, fill="#ffe9a8", bold=True),
         text(394, 110, 180, 120, digits[1], size=64, fill="#ffe9a8", bold=True),
         note("Numbers glow on the wall: half of the steel box's code.", y=360, fill=INK)]
    shapes = with_frames(big_unlit, [1, 4]) + with_frames(big_lit, [5, A3]) + \
        [caption("An unlit candle.", frames=[1, 4]), caption("The candle burns.", frames=[5, A3])] + sparkle(344, 180, [3, 5])
    kids = [hit(12, 344, 200, 1), child("l1_item_12", None, 344, 190, frames=[2, 4], scale=1.3)]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    shown = digits[0] if side == "left" else digits[1]
    tx = X - 44 if side == "left" else X + 44
    sp.in_place(candle(X, Y, 40, 84, False), candle(X, Y, 40, 84, True) +
                [rrect(tx, Y - 2, 40, 26, 6, fill="#00000055"),
                 text(tx, Y - 2, 40, 26, shown, size=17, fill="#ffe9a8", bold=True)])
    return sp


@spot(22)
def s22():
    return candle_spot(22, 214, 196, ["6 5", "? ?"], "left")


@spot(26)
def s26():
    return candle_spot(26, 434, 196, ["? ?", "8 2"], "right")


@spot(23)
def s23():
    # Tape player: the cassette (15) plays sun and moon beeps in order.
    X, Y, W, H = 64, 212, 108, 62
    def player(x, y, w, h, on):
        s = furn.lit_box(x, y, w, h, "#3d3d46", r=8, edge="#15151a")
        s += [rect(x + w * 0.1, y + h * 0.15, w * 0.45, h * 0.5, fill="#1c1c22", stroke="#777777", lw=1.5),
              ell(x + w * 0.78, y + h * 0.42, min(w, h) * 0.22, fill="#26262c", stroke="#777777", lw=1.5)]
        for k in range(6):   # the speaker's holes
            a = math.radians(k * 60)
            s.append(ell(x + w * 0.78 + math.cos(a) * min(w, h) * 0.12, y + h * 0.42 + math.sin(a) * min(w, h) * 0.12,
                         max(1, min(w, h) * 0.025), fill="#111111"))
        s += [ell(x + w * 0.21, y + h * 0.4, min(w, h) * 0.1, fill="#aaaaaa" if on else "#555555"),
              ell(x + w * 0.44, y + h * 0.4, min(w, h) * 0.1, fill="#aaaaaa" if on else "#555555"),
              rect(x + w * 0.1, y + h * 0.75, w * 0.8, h * 0.1, fill="#5fd38a" if on else "#222222")]
        return s
    big = player(154, 110, 380, 220, False)
    on = player(154, 110, 380, 220, True)
    seq = [1, 1, 2, 2, 2, 1]
    table = {1: ("sun", None), 2: ("moonw", None)}
    gap, x0 = 58, 344 - 2.5 * 58
    def row(k):
        out = symbol_row(seq[:k], table, x0, 366, 16, gap, "#332b3d")
        for i in range(k):
            out.append(text(x0 + i * gap - 12, 386, 24, 16, str(i + 1), size=11, fill=DIM, bold=True))
            if i:
                out.append(text(x0 + i * gap - gap / 2 - 8, 356, 16, 20, "›", size=18, fill=DIM, bold=True))
        return out
    flash = [row(i + 1) for i in range(len(seq))]
    sp = animation_spot(23, 15, "A tape player with no tape.", "The tape plays: sun and moon, in this order.",
                        big, on, (250, 190), flash, row(len(seq)))
    sp.in_place(player(X, Y, W, H, False), player(X, Y, W, H, True))
    return sp


@spot(24)
def s24():
    # The exit door: the exit key (19) unlocks it; then the zoom view closes and the door opens.
    X, Y, W, H = 290, 96, 110, 230
    sp = Spot(24)
    A3 = 7
    lock = furn.lit_box(164, 90, 360, 320, "#6e4526", r=4, edge="#2e1b0f", grain=4) + \
        furn.lit_box(184, 110, 320, 280, "#7d5230", r=2, edge="#2e1b0f", grain=3) + \
        furn.lit_box(284, 170, 120, 170, "#c0c6ca", r=14, edge="#4f575e") + \
        [ell(300, 186, 4, fill="#7f8a92"), ell(388, 186, 4, fill="#7f8a92"), ell(300, 324, 4, fill="#7f8a92"),
         ell(388, 324, 4, fill="#7f8a92")]
    shapes = with_frames(lock, [1, A3]) + [caption("The exit door. Its big lock needs a big key.", frames=[1, 4]),
                                           caption("Click! The door is unlocked.", frames=[5, A3])] + sparkle(344, 250, [3, 6])
    kids = [hit(19, 344, 255, 1), child("l1_item_19", None, 344, 255, frames=[2, 4], scale=1.3),
            child("l1_item_19", None, 344, 255, frames=[5, A3], scale=1.3, rot=-60)]
    sp.content(A3, {"a1": 1, "a2": 2, "a3": A3}, [1, A3], shapes, kids)
    # The door clip: "a1" closed, "a2" starts opening, "a3" open (the break starts), "a4" open.
    S = sp.S
    S["l1_door_panel"] = sym(shapes=furn.door_panel(0, 0, W, H))
    opening = 16
    door_kids = []
    for i in range(opening):
        f = 2 + i
        door_kids.append(child("l1_door_panel", None, X, Y, frames=f, sx=round(1 - 0.85 * (i + 1) / opening, 3)))
    A3d = 2 + opening
    door_kids.append(child("l1_door_panel", None, X, Y, frames=[A3d, A3d + 1], sx=0.15))
    S["l1_door"] = sym(frames=A3d + 1, labels={"a1": 1, "a2": 2, "a3": A3d, "a4": A3d + 1}, stops=[1, A3d, A3d + 1],
                       shapes=with_frames(door_closed(X, Y, W, H), 1) + with_frames(door_light(X, Y, W, H), [2, A3d + 1]) +
                       [text(X + 14, Y + 40, W - 14, 60, "The way out!", size=16, fill="#8a5a10", bold=True, frames=[A3d, A3d + 1])],
                       children=door_kids)
    sp.in_place(door_closed(X, Y, W, H), [rect(X - 10, Y - 10, W + 20, H + 10, fill="#3a2418")],
                a2_children=[child("l1_door", "door")])
    return sp


@spot(25)
def s25():
    # Statue with an empty eye: the gem (16) opens its pedestal; inside, the envelope (17).
    X, Y, W, H = 548, 186, 80, 144
    sp = use_spot(25, 16, 17, statue(244, 100, 200, 300, False), statue(244, 100, 200, 300, True),
                  "A stone bust. One of its eyes is an empty socket.", "The pedestal opened.", (364, 174), reward_at=(344, 333))
    sp.in_place(statue(X, Y, W, H, False), statue(X, Y, W, H, True), a2_children=[picture(17, X + W / 2, Y + H * 0.78, 0.45)])
    return sp


@spot(27)
def s27():
    # Nailed crate: the crowbar (10) opens it; inside, the crank handle (11).
    X, Y, W, H = 76, 326, 120, 84
    sp = use_spot(27, 10, 11, crate(184, 140, 320, 220, False), crate(184, 140, 320, 220, True),
                  "A crate with its lid nailed shut.", "The lid is off.", (344, 210), reward_at=(344, 260))
    sp.in_place(crate(X, Y, W, H, False), crate(X, Y, W, H, True), a2_children=[picture(11, X + W / 2, Y + 24, 0.5)])
    return sp


def light_cover(x, y, w, h):
    """A steel cover screwed over the grid of lights, with a pull at its bottom."""
    s = furn.lit_box(x, y, w, h, "#4a4e5c", r=6, edge="#1a1c22")
    for i in range(1, 6):
        yy = y + h * i / 7
        s.append(line([(x + w * 0.15, yy), (x + w * 0.85, yy)], "#2f323b", max(1.5, h * 0.015)))
    r = max(2, w * 0.02)
    for cx, cy in ((x + w * 0.05, y + h * 0.06), (x + w * 0.95, y + h * 0.06), (x + w * 0.05, y + h * 0.94), (x + w * 0.95, y + h * 0.94)):
        s.append(ell(cx, cy, r, fill="#c0c6ca", stroke="#2f323b", lw=1))
    s.append(rrect(x + w * 0.4, y + h * 0.86, w * 0.2, h * 0.06, 3, fill="#c0c6ca", stroke="#2f323b", lw=1))
    return s


@spot(28)
def s28():
    # Wall grid of twenty lights: toggle grid. Reward item 19 (exit key) on a hook behind it.
    X, Y, W, H = 430, 330, 118, 84
    cells = [child("ui_cell", "c%d" % k, 224 + ((k - 1) % 5) * 60, 150 + ((k - 1) // 5) * 60) for k in range(1, 21)]
    hook = [line([(344, 176), (344, 196)], "#8e979d", 4), ell(344, 174, 5, fill="#c0c6ca")]
    sp = puzzle_spot(28, 19, light_cover(174, 110, 340, 270),
                     "A steel cover on the wall. Tap it to open.", "",
                     furn.lit_box(184, 112, 320, 256, "#1e1c28", r=10, edge=GOLD_D),
                     "Tap the squares to light them. Copy a pattern you have seen.", cells,
                     niche(174, 110, 340, 270, "#3a3a48"), "A key hung behind the grid.",
                     reward_at=(344, 245), open_extra=hook)
    sp.in_place(light_cover(X, Y, W, H), niche(X, Y, W, H, "#3a3a48"), a2_children=[picture(19, X + W / 2, Y + H / 2)])
    return sp


@spot(29)
def s29():
    # Signal panel of four lamps: the battery (5) powers it; the lamps light in order.
    X, Y, W, H = 214, 336, 112, 70
    def lamps(x, y, w, h, lit=None, on=False):
        s = [rrect(x, y, w, h, 10, fill="#2d3436", stroke="#111", lw=3)]
        for k in range(1, 5):
            cx = x + w * (0.14 + 0.24 * (k - 1))
            col = LAMPS[k][1]
            r = min(w, h) * 0.14
            s.append(ell(cx, y + h * 0.42, r, fill=col if (lit == k) else (col + "55" if on else "#444444"),
                         stroke="#111111", lw=2))
            if lit == k:
                s += furn.glow_spot(cx, y + h * 0.42, r * 2.2, r * 2.2, col, 0.6)
            if h > 100:   # each lamp's letter under it, so that the colours are told apart without colour
                s.append(text(cx - 20, y + h * 0.62, 40, 24, COLOUR_MARK[k], size=18, fill=INK, bold=True))
        return s
    big = lamps(134, 120, 420, 180)
    on = lamps(134, 120, 420, 180, on=True) + [rect(464, 128, 80, 26, fill="#111"), text(464, 128, 80, 26, "ON", size=14, fill="#5fd38a", bold=True)]
    order = [3, 2, 4, 1]
    flash = [lamps(134, 120, 420, 180, lit=k, on=True) for k in order]
    rest = [text(134, 318, 420, 30, "Order: blue, green, yellow, red", size=20, fill=INK, bold=True)] + \
        [ell(230 + i * 76, 365, 16, fill=LAMPS[k][1], stroke="#111111", lw=2) for i, k in enumerate(order)] + \
        [text(214 + i * 76, 349, 32, 32, COLOUR_MARK[k], size=16, fill=WHITE if k != 4 else "#3b2a08", bold=True)
         for i, k in enumerate(order)] + \
        [text(246 + i * 76, 350, 60, 30, "→", size=22, fill=DIM) for i in range(3)]
    sp = animation_spot(29, 5, "A panel of coloured lamps with an empty battery slot.", "The lamps light up one by one.",
                        big + furn.lit_box(300, 300, 88, 60, "#2d3436", r=6, edge="#111111"), on, (344, 330), flash, rest)
    sp.in_place(lamps(X, Y, W, H), lamps(X, Y, W, H, on=True))
    return sp


def m10_symbols():
    # m10, the music box on the side table in scene "a1": a scene target for the crank (11),
    # then a button that plays the tune for the cabinet of spot 12.
    X, Y, W, H = 500, 232, 88, 72
    box = (furn.contact_shadow(X + W / 2, Y + H + 40, W * 0.6, 6) +
           furn.lit_box(X - 6, Y + H, W + 12, 40, "#5a3a1e", r=2, grain=1) +
           furn.lit_box(X, Y, W, H, "#7a3f66", r=6, edge="#3a1730") +
           [rect(X, Y + 12, W, 8, fill=GOLD_D), line([(X, Y + 12), (X + W, Y + 12)], "#e9c46a", 1)] +
           note_door(X + 6, Y + 18, W - 12, H * 0.5))
    tune = [3, 2, 4, 1, 3, 2, 1, 4]
    step = 10
    A3 = 5
    A4 = 6
    A5 = A4 + step * len(tune) + 24
    A6 = A5 + 1
    shapes = with_frames(box, [1, A6]) + sparkle(X + W + 6, Y + H / 2, [2, 4])
    bubble = [rrect(296, 160, 300, 60, 12, fill="#fff3c4", stroke="#7a3f66", lw=2),
              poly([(540, 219), (556, 219), (560, 232)], fill="#fff3c4")]
    # The bubble stays with the whole tune once it has played (frame A6 is where the box rests
    # after playing), so a player need not replay it to be sure of the last notes.
    shapes += with_frames(bubble, [A4, A6])
    for i in range(len(tune)):
        shown = " ".join(NOTES[k] for k in tune[:i + 1])
        end = A4 + step * (i + 1) - 1 if i + 1 < len(tune) else A6
        shapes.append(text(300, 160, 292, 60, shown, size=17, fill="#4a1f3c", bold=True, frames=[A4 + step * i, end]))
    # The crank's square socket is on the box's side, where a winding handle belongs (on the
    # front it was read as a coin slot).
    kids = [child("l1_hit_11", "hitMc", X + W + 4, Y + H / 2, frames=1, scale=0.6),
            child("l1_item_11", None, X + W + 8, Y + H / 2 - 4, frames=[2, A6]),
            child("l1_box_click", "clickmc", X + W / 2, Y + H / 2, frames=A3, params={"label": "Tap to play"})]
    return {"l1_m10": sym(frames=A6, labels={"a1": 1, "a2": 2, "a3": A3, "a4": A4, "a5": A5, "a6": A6},
                          stops=[1, A3, A6], shapes=shapes, children=kids)}


def puzzle_control_symbols():
    S = {}
    S["l1_tile_wood"] = tile_symbol("#d9c08a", "#6b4a2f")
    S["l1_tile_blue"] = tile_symbol("#cfe0f5", "#23344f")
    S["l1_btn_sun"] = shape_button("sun", None)
    S["l1_btn_moon"] = shape_button("moonw", None)
    for k, (kind, col) in SHAPE_BTNS.items():
        S["l1_btn_shape_%d" % k] = shape_button(kind, col)
    # The tap area `clickmc` of covers: a wide, all but invisible box over the drawn cover (the
    # cover's handle and the caption say that it opens).
    S["l1_cover_click"] = sym(shapes=[rect(-150, -110, 300, 220, fill="#00000001")])
    # The music box's play button: a round brass button with a play mark.
    S["l1_box_click"] = sym(shapes=[rect(-50, -40, 100, 80, fill="#00000001"),
                                    ell(2, 3, 17, fill="#00000066"),
                                    ell(0, 0, 17, fill="#d9b45a", stroke="#5a4410", lw=2),
                                    ell(-4, -5, 8, 5, fill="#ffffff55"),
                                    poly([(-5, -8), (9, 0), (-5, 8)], fill="#3a1730")])
    return S


# ================================================================ level 1: inspection window
def inspection_symbols():
    S = {}
    # in_1: the folded note (item 2). "a1" folded (tap to unfold), "a2" open: order B C D A.
    S["l1_in_1"] = sym(frames=2, labels={"a1": 1, "a2": 2}, stops=[1, 2], shapes=[
        poly([(250, 130), (420, 130), (440, 160), (440, 370), (250, 370)], fill="#f7efd9", stroke="#8c7a55", lw=2, frames=1),
        poly([(420, 130), (420, 160), (440, 160)], fill="#d8c9a3", frames=1),
        line([(270, 190), (410, 190)], "#c9b98f", 2, frames=1), line([(270, 215), (400, 215)], "#c9b98f", 2, frames=1),
        line([(250, 250), (440, 250)], "#b8a77a", 2.5, frames=1), rect(250, 250, 190, 120, fill="#00000014", frames=1),
        text(250, 300, 190, 40, "Tap to unfold", size=15, fill="#8c7a55", frames=1),
        rect(200, 110, 290, 290, fill="#fbf5e6", stroke="#8c7a55", lw=2, frames=2),
        text(200, 120, 290, 40, "Press the letters:", size=18, fill="#6b5a35", bold=True, frames=2),
        text(200, 170, 290, 70, "B  C  D  A", size=40, fill="#8a2f1f", bold=True, frames=2),
        text(210, 250, 270, 60, "...on the chest by the workbench.", size=15, fill="#6b5a35", frames=2)],
        children=[child("l1_cover_click", "clickmc", 345, 250, frames=1, scale=0.8)])
    # in_2: the old scroll (item 3). "a1" faint marks wait for the magnifier (item 4);
    # "a2" .. "a5" the glass passes over it; "a5" rests with the code for the keypad.
    code = "9  1  6  7  3  4  12"
    faint = [rect(190, 130, 310, 250, fill="#ead9a6", stroke="#8a6a3a", lw=2), ell(190, 255, 12, 130, fill="#c9a35f"),
             ell(500, 255, 12, 130, fill="#c9a35f")]
    frames = 11
    scratches = []
    for i in range(7):
        x0 = 226 + i * 36
        scratches += [line([(x0, 210 + (i % 3)), (x0 + 8, 206 + (i % 2) * 3), (x0 + 14, 212)], "#d8c48f", 1, frames=1),
                      line([(x0 + 3, 218), (x0 + 12, 216 + (i % 2))], "#d8c48f", 1, frames=1)]
    shapes = with_frames(faint, [1, frames]) + scratches + [
        text(200, 300, 290, 30, "Faint marks... too small to read.", size=15, fill="#8a6a3a", frames=1),
        text(200, 190, 290, 50, code, size=28, fill="#3b2a12", bold=True, frames=[8, frames]),
        text(200, 250, 290, 30, "(the keypad in the workshop)", size=15, fill="#8a6a3a", frames=[8, frames])]
    kids = [child("l1_hit_4", "hitMc", 345, 212, frames=1)]
    for f in range(2, frames):
        kids.append(child("l1_item_4", None, 220 + (f - 2) * 30, 215, frames=f, scale=2))
    S["l1_in_2"] = sym(frames=frames, labels={"a1": 1, "a2": 2, "a3": 5, "a4": 8, "a5": frames}, stops=[1, frames],
                       shapes=shapes, children=kids)
    # in_3: the photograph (item 9): a box of three dials set to 3 5 4.
    S["l1_in_3"] = sym(labels={"a1": 1}, stops=[1], shapes=[
        rect(200, 110, 290, 250, fill=WHITE, stroke="#777", lw=2), rect(214, 124, 262, 190, fill="#c9d6df"),
        rect(250, 170, 190, 100, fill="#4a5a2f", stroke="#222a12", lw=3)] +
        [s for i, d in enumerate("354") for s in (rect(270 + i * 56, 192, 40, 50, fill=PAPER, stroke="#222a12", lw=2),
                                                 text(270 + i * 56, 192, 40, 50, d, size=30, fill="#2a1e10", bold=True))] +
        [text(200, 318, 290, 40, "A photo of an olive box.", size=15, fill="#555", bold=True)])
    # in_4: the postcard (item 14): the nine pictures in order.
    S["l1_in_4"] = sym(labels={"a1": 1}, stops=[1], shapes=[rect(190, 104, 310, 300, fill="#fbe7b6", stroke="#9b7a3c", lw=2),
                               text(190, 108, 310, 28, "Greetings! Nine pictures:", size=15, fill="#6b4a1f", bold=True)] +
                       mini_grid(Z18_TARGET, 248, 140, 3, 64, "#cfe0f5", "#23344f"))
    # in_5: the sealed envelope (item 17). "a1" sealed (tap to open), "a2".."a5" the letter comes
    # out; "a5" rests with the Roman numerals for the wall safe.
    frames = 9
    env = [rect(210, 190, 270, 170, fill="#fdfaf0", stroke="#8c7a55", lw=2),
           line([(210, 190), (345, 290), (480, 190)], "#8c7a55", 2)]
    letter = [rect(220, 106, 250, 200, fill="#fbf5e6", stroke="#8c7a55", lw=2),
              text(220, 112, 250, 34, "The safe's buttons:", size=16, fill="#6b5a35", bold=True),
              text(220, 150, 250, 80, "I  VII  III  V\nVI  II  IV", size=26, fill="#8a2f1f", bold=True)]
    shapes = with_frames(env, [1, frames]) + [ell(345, 290, 16, fill="#a31f1f", stroke="#5e0f0f", lw=2, frames=1)] + \
        with_frames([dict(s, y=s["y"] + 60) for s in letter], [2, 4]) + with_frames(letter, [5, frames])
    S["l1_in_5"] = sym(frames=frames, labels={"a1": 1, "a2": 2, "a3": 5, "a4": 7, "a5": frames}, stops=[1, frames],
                       shapes=shapes,
                       children=[child("l1_cover_click", "clickmc", 345, 250, frames=1, scale=0.8)])
    # The window: frames "a1".."a5" show in_1..in_5 in the shared frame; "empty" shows nothing.
    kids = []
    names = {1: ITEM_NAMES[2], 2: ITEM_NAMES[3], 3: ITEM_NAMES[9], 4: ITEM_NAMES[14], 5: ITEM_NAMES[17]}
    for i in range(1, 6):
        kids.append(child("ui_inwin_frame", None, frames=i, params={"title": "The " + names[i]}))
        kids.append(child("l1_in_%d" % i, "in_%d" % i, frames=i))
    shapes = None
    S["l1_IN_WIN_PAN"] = sym(frames=6, labels={"a1": 1, "a2": 2, "a3": 3, "a4": 4, "a5": 5, "empty": 6},
                             stops=[1, 2, 3, 4, 5, 6], shapes=shapes, children=kids)
    return S


# ================================================================ level 1: scenes
# One light for the whole level, from the top left; each room has its own wall colour and its
# name on a brass plate at the floor's front right (clear of the banner strip and the arrows).
# Wallpaper and floorboards for each room, made by the kit's textures (listed in level.json).
ROOM_TEXTURES = {
    "study": (("wallpaper", {"dark": "#2b3f52", "light": "#3b566e"}), ("wood", {"dark": "#3e291d", "light": "#7a5238"})),
    "workshop": (("plaster", {"dark": "#2e4a3c", "light": "#3f6352"}), ("wood", {"dark": "#33271b", "light": "#6a5238"})),
    "hall": (("wallpaper", {"dark": "#45283a", "light": "#603c50"}), ("wood", {"dark": "#2c2019", "light": "#5e463a"})),
}


def room_images():
    """Writes the rooms' textures; returns the "images" map of level1/level.json."""
    images = {}
    for room_name, kinds in ROOM_TEXTURES.items():
        for part, (kind, colours) in zip(("wall", "floor"), kinds):
            key = "l1_%s_%s" % (room_name, part)
            rel = textures.make(kind, key, seed=1, **colours)
            images[key] = os.path.relpath(rel, "level1")
    return images


def room(wall_top, wall_bottom, floor_back, floor_front, skirting, name):
    key = name.split()[-1]
    return furn.room(wall_top, wall_bottom, floor_back, floor_front, skirting, name,
                     wall_tex="l1_%s_wall" % key, floor_tex="l1_%s_floor" % key) + \
        furn.plaque(560, 446, 124, 28, name, size=12)


def table(x, y, w, h, top="#7a4e2a", legs="#4d3018"):
    """A table seen from the front: a lit top with its edge, two legs, a shadow on the floor."""
    return (furn.contact_shadow(x + w / 2, y + h, w * 0.55, 8) +
            [rect(x + 8, y + 14, 12, h - 14, fill=legs), rect(x + w - 20, y + 14, 12, h - 14, fill=legs),
             rect(x + w - 20, y + 14, 4, h - 14, fill=furn.alpha("#000000", 0.3))] +
            furn.lit_box(x, y, w, 16, top, r=2) +
            [rect(x, y + 14, w, 4, fill=furn.alpha("#000000", 0.35))])


def scene_symbols():
    S = {}
    # Scene "a1": the study. Blue-grey walls, a desk, a shelf, a side table with the music box.
    a1 = room("#3f5a73", "#2b3f52", "#4a3226", "#7a5238", "#2a1c14", "The study") + \
        table(236, 266, 214, 52) + [
        rect(60, 282, 116, 10, fill="#6b4a2f"), rect(60, 292, 116, 4, fill=furn.alpha("#000000", 0.35)),
        poly([(70, 292), (80, 292), (80, 306)], fill="#4d3018"), poly([(166, 292), (156, 292), (156, 306)], fill="#4d3018")]
    kids = [child("l1_m%d" % n, "m%d" % n) for n in range(1, 10)] + [child("l1_m10", "m10"),
                                                                       child("l1_pick_4", "obj4_0", 150, 400)]
    S["l1_Clip1"] = sym(shapes=a1, children=kids)
    # Scene "a2": the workshop. Green walls, a workbench.
    a2 = room("#3f6352", "#2a4437", "#3e3022", "#6a5238", "#1e1610", "The workshop") + \
        table(70, 410, 150, 50, top="#6b4a2f")
    S["l1_Clip2"] = sym(shapes=a2, children=[child("l1_m%d" % n, "m%d" % n) for n in range(11, 20)])
    # Scene "a3": the hall with the exit door. Plum walls, two candle stands.
    a3 = room("#5e3a4c", "#3e2432", "#35281f", "#5e463a", "#24140f", "The hall")
    for x in (200, 420):
        a3 += furn.contact_shadow(x + 30, 320, 36, 6) + furn.lit_box(x, 280, 60, 40, "#3a2418", r=2)
    S["l1_Clip3"] = sym(shapes=a3, children=[child("l1_m%d" % n, "m%d" % n) for n in range(20, 30)])
    return S


# ================================================================ level 1: the level clip
def level_clip_symbols():
    S = {}
    # Inventory bar content CONT_MC: slot markers nn0.. (first page at the top) and the item
    # icons md1..md19, which rest off the stage to the right until they are placed on a slot.
    cont = [child("ui_slot", "nn%d" % p, SLOT_X, SLOT_Y0 + SLOT_PITCH * p) for p in range(SLOT_COUNT)]
    cont += [child("l1_md_%d" % n, "md%d" % n, ICON_HOME_X, 80 + 20 * n) for n in range(1, 20)]
    S["l1_CONT_MC"] = sym(children=cont)
    S["l1_PAN_MC"] = sym(children=[
        child("ui_bar_back"), child("l1_CONT_MC", "CONT_MC"), child("ui_bar_cover_top"), child("ui_bar_cover_bottom"),
        child("ui_bar_prev", "Down_Arr", 32, 46), child("ui_bar_next", "Up_Arr", 80, 46)])
    play = [1, 4]    # the play UI stands on the play page too (hidden under it) and on every scene
    kids = [
        child("l1_Clip1", "Clip1", frames=2), child("l1_Clip2", "Clip2", frames=3), child("l1_Clip3", "Clip3", frames=4),
    ]
    kids += play_ui_children("l1_", play, BAR_X)
    kids += play_page_children("l1_", "Level 1", "The Locked Study",
                               "Search three rooms, collect what you find and open the exit door.")
    kids += final_page_children(5)
    S["MainGameMc1"] = sym(frames=5, labels={"PLAYPAGE": 1, "a1": 2, "a2": 3, "a3": 4, "FinalPage": 5},
                           stops=[1, 2, 3, 4, 5], shapes=[rect(0, 0, 800, 480, fill="#120f18")], children=kids)
    # The play page's picture: the study's locked door on the left, the exit key on the right.
    S["l1_play_picture"] = sym(shapes=furn.door(212, 196, 44, 90) + furn.glow_spot(234, 290, 40, 8, "#fff3c4", 0.5),
                               children=[child("l1_item_19", None, 572, 246, scale=1.3, rot=-20)])
    return S


def main():
    write(out_path("level_ui.json"),
          "The parts every level clip shares: buttons, arrows, the inventory bar's frame and slots, "
          "the zoom view backdrop, the inspection window's frame, the dialogs, the play and final pages "
          "and the puzzle controls. Written by level1/make_art.py; docs/level-art.md tells how a level uses them.",
          ui_symbols())
    items = item_symbols()
    items.update(puzzle_control_symbols())
    write(out_path("level1", "items.json"), "Level 1: items (pictures, bar icons, pickups, drop targets, drag cursor) "
          "and puzzle controls.", items)
    for scene, spots in ((1, list(range(1, 10))), (2, list(range(11, 20))), (3, list(range(20, 30)))):
        S = {}
        for n in spots:
            r = SPOTS[n]()
            if isinstance(r, tuple):
                sp, own = r
                S.update(sp.finish(own_in_place=own))
            else:
                S.update(r.finish())
        if scene == 1:
            S.update(m10_symbols())
        write(out_path("level1", "spots%d.json" % scene), "Level 1: the zoom spots of scene a%d." % scene, S)
    S = scene_symbols()
    S.update(inspection_symbols())
    S.update(level_clip_symbols())
    write(out_path("level1", "level.json"), "Level 1: the level clip MainGameMc1, its scenes, bar content and "
          "inspection window.", S, extra={"images": room_images()})
    write(out_path("level1.json"), "Level 1: the level clip MainGameMc1 and everything in it. "
          "The files are written by level1/make_art.py.", {},
          extra={"include": ["level1/items.json", "level1/spots1.json", "level1/spots2.json", "level1/spots3.json",
                             "level1/level.json"]})


if __name__ == "__main__":
    main()
