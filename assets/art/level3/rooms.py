# Level 3's rooms on the art kit: the observatory at night. Violet walls under a copper picture
# rail, a moonlit window or the dome's open slit, a lamp off the top left (shadows fall down and
# to the right), floors in perspective (boards in the workshop and the library, stone flags and
# the telescope's copper track in the dome), and each room's name on a copper plate at the front
# right of the floor. Textures come from kit/textures.py, listed in level3.json's "images".
import os

import artkit
from artkit import rect, rrect, ell, poly, line, text, star, lin, rad, tex, path, shadowed, group
import furniture as furn
import textures

W, H = 688, 480
HORIZON = 318
VANISH = (344, 120)

COPPER = "#d08a4e"
COPPER_D = "#7a4420"
COPPER_L = "#f4c28e"
MOON = "#dfe4ff"
LAMP = "#ffd9a0"

# Wall, wainscot and floor textures of each room (kind, colours).
ROOM_TEXTURES = {
    "workshop": (("wallpaper", {"dark": "#241d40", "light": "#3a2f62"}),
                 ("wood", {"dark": "#2a1c14", "light": "#6a4630"})),
    "dome": (("stone", {"dark": "#1e1c38", "light": "#3e3a66"}),
             ("stone", {"dark": "#27243a", "light": "#57506e"})),
    "library": (("wallpaper", {"dark": "#2c1a3c", "light": "#46295a"}),
                ("wood", {"dark": "#24160f", "light": "#5a3826"})),
}
PANEL_TEXTURE = ("wood", {"dark": "#2e1d14", "light": "#5e3c26"})


def images():
    """Writes the rooms' textures; returns the "images" map for level3.json (art folder)."""
    out = {}
    for room, kinds in ROOM_TEXTURES.items():
        for part, (kind, colours) in zip(("wall", "floor"), kinds):
            key = "l3_%s_%s" % (room, part)
            out[key] = textures.make(kind, key, seed=3, **colours)
    out["l3_panel"] = textures.make(PANEL_TEXTURE[0], "l3_panel", seed=3, **PANEL_TEXTURE[1])
    out["l3_rug"] = textures.make("fabric", "l3_rug", seed=3, dark="#3a1c3a", light="#6a3458")
    return out


def hshade(x, y, w, h, colour, a_left, a_right, n=6):
    """A see-through shade from left to right in flat bands (cheap over a big area)."""
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        out.append(rect(round(x + w * i / n, 2), y, round(w / n, 2), h,
                        fill=furn.alpha(colour, a_left + (a_right - a_left) * t)))
    return out


def stars(x0, y0, w, h, n, seed, big=0.0):
    # A scatter of stars, the same on every build; a few brighter ones with a soft halo.
    out = []
    v = seed
    for i in range(n):
        v = (v * 1103515245 + 12345) % 2147483648
        x = x0 + (v % 1000) / 1000 * w
        v = (v * 1103515245 + 12345) % 2147483648
        y = y0 + (v % 1000) / 1000 * h
        r = 0.7 + (v % 7) / 6 + big
        c = "#fff8e0" if v % 3 else "#c9d8ff"
        if i % 9 == 0:
            out.append(ell(round(x, 1), round(y, 1), round(r * 3.2, 1), fill=furn.alpha(c, 0.18)))
        out.append(ell(round(x, 1), round(y, 1), round(r, 2), fill=c))
    return out


def sky(x, y, w, h):
    # The night sky: deep blue at the top to violet at the horizon.
    return [rect(x, y, w, h, fill=lin(x, y, x, y + h, "#070a24", "#1a1d52", "#3b2c6a"))]


def copper_rail(y, h=7):
    # The picture rail: a copper bar lit on its top edge, a soft shadow on the wall below it.
    return [rect(0, y + h, W, 5, fill=furn.alpha("#000000", 0.35)),
            rect(0, y, W, h, fill=lin(0, y, 0, y + h, COPPER_L, COPPER, COPPER_D)),
            line([(0, y + 0.5), (W, y + 0.5)], furn.alpha("#ffffff", 0.45), 1)]


def wall(key, top, bottom, wainscot=True):
    s = [rect(0, 0, W, HORIZON, fill=tex("l3_%s_wall" % key))]
    s += furn.vshade(0, 52, W, HORIZON - 52, top, bottom, 0.18, 0.62, n=8)
    # The lamp off the top left lights that corner; the far right falls into shade.
    s += furn.glow_spot(90, 120, 360, 280, LAMP, 0.16, n=3)
    s += hshade(430, 52, 258, HORIZON - 52, "#05030f", 0.0, 0.3, n=5)
    s += [rect(0, 52, W, 12, fill=lin(0, 52, 0, 64, "#14102a", "#2a2148"))] + copper_rail(64)
    if wainscot:
        # Wood panelling on the lower wall, panels bevelled by the light from the top left.
        top_y = HORIZON - 66
        s += [rect(0, top_y, W, 66, fill=tex("l3_panel"))] + \
            furn.vshade(0, top_y, W, 66, "#000000", "#000000", 0.1, 0.45, n=3) + \
            hshade(430, top_y, 258, 66, "#000000", 0.0, 0.3, n=4)
        for x in range(10, W, 86):
            s += [rect(x, top_y + 12, 70, 40, fill=furn.alpha("#000000", 0.18)),
                  line([(x, top_y + 52), (x + 70, top_y + 52), (x + 70, top_y + 12)], furn.alpha("#ffffff", 0.12), 1.5),
                  line([(x, top_y + 52), (x, top_y + 12), (x + 70, top_y + 12)], furn.alpha("#000000", 0.4), 1.5)]
        s += [rect(0, top_y - 4, W, 6, fill=lin(0, top_y - 4, 0, top_y + 2, COPPER_L, COPPER_D)),
              rect(0, top_y + 2, W, 4, fill=furn.alpha("#000000", 0.3))]
    return s


def floor(key, back, front, boards=11, flags=False):
    s = [rect(0, HORIZON, W, H - HORIZON, fill=tex("l3_%s_floor" % key, scale=1.25))]
    s += furn.vshade(0, HORIZON, W, H - HORIZON, furn.darker(back, 0.5), front, 0.85, 0.2, n=8)
    s += hshade(460, HORIZON, 228, H - HORIZON, "#05030f", 0.0, 0.28, n=4)
    vx, vy = VANISH
    t = (H - vy) / (HORIZON - vy)
    joint = furn.alpha("#0a0612", 0.6)
    for i in range(-boards, boards + 1):
        xb = vx + i * (W / boards) * 0.55
        xf = vx + (xb - vx) * t
        s.append(line([(round(xb, 1), HORIZON), (round(xf, 1), H)], joint, 1.5 if not flags else 2))
        if i % 2 == 0 and not flags:   # the lit edge of each board
            s.append(line([(round(xb + 2, 1), HORIZON), (round(xf + 2 * t, 1), H)], furn.alpha("#ffffff", 0.05), 1))
    y, step = HORIZON + 8, 8 if not flags else 14
    row = 0
    while y < H:
        if flags:
            s.append(line([(0, round(y, 1)), (W, round(y, 1))], joint, 2))
        else:
            # Board ends staggered: short joints on every other board of the row.
            for i in range(-boards, boards + 1, 2):
                xa = vx + (i + row % 2) * (W / boards) * 0.55
                xb_ = vx + (i + 1 + row % 2) * (W / boards) * 0.55
                k = (y - vy) / (HORIZON - vy)
                s.append(line([(round(vx + (xa - vx) * k, 1), round(y, 1)), (round(vx + (xb_ - vx) * k, 1), round(y, 1))],
                              furn.alpha("#0a0612", 0.45), 1))
        row += 1
        step *= 1.4
        y += step
    # The lamp's pool of light on the floor, and the skirting with its shadow.
    s += furn.glow_spot(210, HORIZON + 100, 300, 70, LAMP, 0.12, n=3)
    s += [rect(0, HORIZON - 10, W, 12, fill=lin(0, HORIZON - 10, 0, HORIZON + 2, "#4a3326", "#1c120c")),
          line([(0, HORIZON - 10), (W, HORIZON - 10)], furn.alpha(COPPER_L, 0.5), 1.5),
          rect(0, HORIZON + 2, W, 7, fill=lin(0, HORIZON + 2, 0, HORIZON + 9, "#00000088", "#00000000"))]
    return s


def plate(name):
    # The room's name on a copper plate at the front right of the floor (x 562..684, y 446..474),
    # clear of the banner strip and the arrows.
    x, y, w, h = 562, 446, 122, 28
    return [shadowed(rrect(x, y, w, h, 6, fill="#6a3a1a"), dx=3, dy=4, blur=5, color="#000000a0"),
            rrect(x + 1.5, y + 1.5, w - 3, h - 3, 5, fill=lin(x, y, x, y + h, "#ffd2a0", COPPER, "#8a4c22")),
            line([(x + 6, y + 2.5), (x + w - 6, y + 2.5)], "#ffffffaa", 1),
            ell(x + 8, y + h / 2, 2.6, fill="#4a2410"), ell(x + w - 8, y + h / 2, 2.6, fill="#4a2410"),
            text(x + 10, y + 1, w - 20, h, name, size=12, fill="#2e1406", bold=True)]


def arched_window(x, y, w, h, seed):
    # A tall arched window on the night sky with the moon, its copper frame, glazing bars and a
    # sill, and the cool moonlight it lets fall on the wall below.
    r = w / 2
    d = "M %g %g L %g %g A %g %g 0 0 1 %g %g L %g %g Z" % (x, y + h, x, y + r, r, r, x + w, y + r, x + w, y + h)
    d_out = "M %g %g L %g %g A %g %g 0 0 1 %g %g L %g %g Z" % (x - 6, y + h + 2, x - 6, y + r, r + 6, r + 6, x + w + 6,
                                                              y + r, x + w + 6, y + h + 2)
    glass = group(sky(x, y, w, h) + stars(x + 2, y + 4, w - 4, h - 10, 16, seed) +
                  [ell(x + w * 0.66, y + r * 0.95, 9, fill=furn.alpha(MOON, 0.25)), ell(x + w * 0.66, y + r * 0.95, 6, fill="#f7f3da"),
                   poly([(x, y + h * 0.2), (x + w * 0.5, y), (x + w, y + h * 0.1), (x, y + h * 0.75)],
                        fill=furn.alpha("#ffffff", 0.06))], clip=path(d))
    return [path(d_out, fill=lin(x, y, x + w, y + h, COPPER_L, COPPER_D), shadow=artkit.shadow(4, 6, 8, "#00000090")),
            glass,
            line([(x + w / 2, y + 1), (x + w / 2, y + h)], COPPER_D, 3),
            line([(x, y + h * 0.56), (x + w, y + h * 0.56)], COPPER_D, 3),
            rect(x - 10, y + h, w + 20, 8, fill=lin(0, y + h, 0, y + h + 8, COPPER_L, COPPER_D)),
            rect(x - 8, y + h + 8, w + 20, 5, fill=furn.alpha("#000000", 0.4)),
            poly([(x, y + h + 13), (x + w, y + h + 13), (x + w + 30, y + h + 90), (x + 10, y + h + 90)],
                 fill=lin(0, y + h + 13, 0, y + h + 90, furn.alpha(MOON, 0.12), furn.alpha(MOON, 0.0)))]


def hanging_lamp(cx, y):
    # A copper lamp hung from the ceiling at the top left: the room's light.
    return [line([(cx, 52), (cx, y)], "#1a1024", 2),
            ell(cx, y + 18, 70, 46, fill=rad(cx, y + 18, 70, (0, "#ffd9a050"), (1, "#ffd9a000"))),
            path("M %g %g Q %g %g %g %g L %g %g Q %g %g %g %g Z" % (cx - 22, y + 16, cx - 20, y, cx - 6, y - 2, cx + 6, y - 2,
                                                                  cx + 20, y, cx + 22, y + 16),
                 fill=lin(cx - 22, y, cx + 22, y + 16, COPPER_L, COPPER, COPPER_D), shadow=artkit.shadow(3, 5, 6, "#00000080")),
            ell(cx, y + 17, 10, 4, fill="#fff3c8")]


def gear(cx, cy, r, colour="#5e5480", hole="#1c1836"):
    return [shadowed(poly(star(cx, cy, r, r * 0.74, 10, rot=0), fill=lin(cx - r, cy - r, cx + r, cy + r, furn.lighter(colour, 0.3),
                                                                      furn.darker(colour, 0.3))), dx=3, dy=4, blur=5, color="#00000080"),
            ell(cx, cy, r * 0.55, stroke=furn.darker(colour, 0.4), lw=1.5), ell(cx, cy, r * 0.28, fill=hole)]


def pipe(points, lw=8):
    # A copper pipe along the wall, lit on top, with its shadow.
    return [line([(x + 3, y + 4) for x, y in points], "#00000066", lw),
            line(points, COPPER_D, lw), line(points, COPPER, lw - 3), line([(x - 1, y - 1.5) for x, y in points], COPPER_L, 1.5)]


def tool_board(x, y, w, h):
    # A pegboard of tools below the window: saw, hammer, callipers, rule.
    s = [shadowed(rrect(x, y, w, h, 3, fill=lin(x, y, x, y + h, "#6a4a36", "#3e2a1e")), dx=4, dy=6, blur=7, color="#00000090")]
    for i in range(4):
        for j in range(3):
            s.append(ell(x + 10 + i * (w - 20) / 3, y + 10 + j * (h - 20) / 2, 1.6, fill="#1e140e"))
    s += [line([(x + 14, y + 12), (x + 14, y + h - 12)], "#8a939a", 4), rect(x + 8, y + h - 24, 12, 14, fill="#5a3420"),
          line([(x + 32, y + 14), (x + 32, y + 44)], "#3a2418", 4), rect(x + 24, y + 10, 16, 8, fill="#8a939a"),
          line([(x + w - 16, y + 14), (x + w - 24, y + h - 12)], COPPER, 2), line([(x + w - 16, y + 14), (x + w - 8, y + h - 12)], COPPER, 2)]
    return s


def shelf(x, y, w):
    # A wall shelf on two brackets, lit on its top, with its shadow on the wall.
    return [shadowed(rect(x, y, w, 9, fill=lin(0, y, 0, y + 9, "#a87a52", "#5a3a22")), dx=4, dy=6, blur=6, color="#00000090"),
            line([(x, y + 0.5), (x + w, y + 0.5)], furn.alpha("#ffffff", 0.3), 1),
            poly([(x + 10, y + 9), (x + 18, y + 9), (x + 14, y + 24)], fill="#3a2416"),
            poly([(x + w - 18, y + 9), (x + w - 10, y + 9), (x + w - 14, y + 24)], fill="#3a2416")]


def bookcase(x, y, w, h, seed):
    # A bookcase lit from the left: shaded wood, shelves in shade, books of many heights.
    out = [shadowed(rect(x, y, w, h, fill=lin(x, y, x + w, y, "#6a442c", "#3a2416")), dx=5, dy=7, blur=9, color="#000000a0")]
    cols = ["#7b3b4b", "#35507a", "#3f6b5a", "#8a6a3b", "#5b3f7e", "#2f5d73", "#9a5a3a"]
    rows = 3
    k = seed
    for row in range(rows):
        yy = y + 8 + row * (h - 16) / rows
        hh = (h - 16) / rows - 8
        out.append(rect(x + 5, yy, w - 10, hh + 4, fill=lin(0, yy, 0, yy + hh, "#120a06", "#2a1a10")))
        xx = x + 7
        while xx < x + w - 12:
            bw = 6 + (k * 5) % 6
            bh = hh - (k * 3) % 12
            c = cols[k % len(cols)]
            out += [rect(xx, yy + hh - bh + 4, bw, bh, fill=lin(xx, 0, xx + bw, 0, furn.lighter(c, 0.2), furn.darker(c, 0.35))),
                    rect(xx, yy + hh - bh + 10, bw, 2, fill=furn.alpha(COPPER_L, 0.6))]
            xx += bw + 1
            k += 1
        out += [rect(x + 3, yy + hh + 4, w - 6, 5, fill=lin(0, yy + hh + 4, 0, yy + hh + 9, "#8a5a38", "#4a2e1a")),
                rect(x + 5, yy + hh + 9, w - 10, 3, fill=furn.alpha("#000000", 0.45))]
    out.append(line([(x + 1.5, y), (x + 1.5, y + h)], furn.alpha("#ffffff", 0.2), 2))
    return out


def globe(cx, cy, r):
    # A celestial globe on its copper stand, lit from the top left.
    return (furn.contact_shadow(cx + 4, cy + r + 52, r * 0.9, 6, 0.5) +
            [line([(cx, cy + r), (cx, cy + r + 44)], COPPER_D, 5), line([(cx - 1, cy + r), (cx - 1, cy + r + 44)], COPPER_L, 1.5),
             rrect(cx - 22, cy + r + 42, 44, 8, 3, fill=lin(0, cy + r + 42, 0, cy + r + 50, COPPER_L, COPPER_D)),
             shadowed(ell(cx, cy, r, fill=rad(cx, cy, r, (0, "#3a4a9a"), (1, "#0e1236"), focus=(cx - r * 0.4, cy - r * 0.4))),
                      dx=4, dy=6, blur=8, color="#00000090")] +
            stars(cx - r * 0.7, cy - r * 0.7, r * 1.4, r * 1.4, 12, 3) +
            [ell(cx, cy, r * 0.45, r, stroke=furn.alpha(COPPER_L, 0.5), lw=1),
             path("M %g %g A %g %g 0 0 1 %g %g" % (cx - r - 5, cy + 3, r + 5, r + 5, cx + r + 5, cy - 3),
                  stroke=COPPER, lw=3),
             ell(cx - r * 0.42, cy - r * 0.45, r * 0.22, r * 0.14, fill=furn.alpha("#ffffff", 0.3))])


def rug(x0, x1, y0, y1):
    # A rug lying on the floor in perspective, its copper border woven in.
    vx, vy = VANISH

    pts = [(vx + (x - vx) * (y - vy) / (HORIZON - vy), y) for (x, y) in [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]]
    inner = [(vx + (x - vx) * (y - vy) / (HORIZON - vy), y) for (x, y) in
             [(x0 + 12, y0 + 5), (x1 - 12, y0 + 5), (x1 - 12, y1 - 8), (x0 + 12, y1 - 8)]]
    return [shadowed(poly(pts, fill=tex("l3_rug")), dx=3, dy=3, blur=4, color="#00000080"),
            poly(inner, stroke=furn.alpha(COPPER_L, 0.7), lw=2),
            poly(pts, fill=lin(0, y0, 0, y1, "#00000066", "#00000000"))]


def room_shapes(k):
    if k == 1:
        # The clock workshop: violet wallpaper over panelling, a moonlit window, the lamp at
        # the top left, copper pipes with a gauge, hanging gears and a board of tools.
        s = wall("workshop", "#5a4c8a", "#140f28") + floor("workshop", "#3a2818", "#8a6446")
        s += hanging_lamp(212, 66)
        s += pipe([(0, 88), (480, 88), (480, 226)]) + [
            shadowed(ell(480, 236, 13, fill=lin(470, 224, 492, 248, COPPER_L, COPPER_D)), dx=2, dy=3, blur=4, color="#00000080"),
            ell(480, 236, 9, fill="#f2ead6"), line([(480, 236), (485, 230)], "#2a1a10", 1.5)]
        s += arched_window(494, 100, 44, 116, 5)
        s += gear(36, 140, 18) + gear(56, 178, 11) + gear(640, 132, 14, "#6a5a86")
        s += tool_board(492, 236, 50, 66) + shelf(80, 186, 120) + shelf(230, 182, 100)
        s += furn.contact_shadow(300, 396, 60, 8, 0.5) + furn.contact_shadow(496, 414, 96, 10, 0.5) + \
            furn.contact_shadow(134, 394, 50, 7, 0.5)
        return s + plate("The workshop")
    if k == 2:
        # The dome: a vault of stone between copper ribs, the shutter slit open on the stars over
        # the door, stone flags on the floor and the telescope's copper track.
        s = wall("dome", "#4a4280", "#100c24", wainscot=False) + floor("dome", "#2a2640", "#6a6088", boards=7, flags=True)
        # The slit of open sky above the door, with the shutter's rails either side.
        s += [group(sky(250, 52, 190, 48) + stars(252, 54, 186, 44, 22, 7),
                    clip=poly([(256, 52), (434, 52), (416, 98), (274, 98)])),
              line([(256, 52), (274, 98)], COPPER, 4), line([(434, 52), (416, 98)], COPPER, 4),
              poly([(274, 98), (416, 98), (412, 104), (278, 104)], fill=furn.alpha("#000000", 0.4))]
        # Ribs curving up to the crown; rivets along them.
        for x0 in (20, 150, 538, 668):
            xm = x0 + (344 - x0) * 0.22
            d = "M %g 318 C %g 200 %g 120 %g 52" % (x0, x0, xm, xm + (344 - xm) * 0.25)
            s += [path(d, stroke="#00000070", lw=12), path(d, stroke=COPPER_D, lw=8), path(d, stroke=COPPER, lw=4)]
        # Moonlight falling from the slit across the floor.
        s.append(poly([(280, 104), (410, 104), (560, 318), (300, 318)], fill=lin(0, 104, 0, 318, furn.alpha(MOON, 0.10),
                                                                               furn.alpha(MOON, 0.02))))
        # The telescope's track: a copper ring on the floor in perspective.
        s += [ell(344, 392, 300, 58, stroke="#00000080", lw=9), ell(344, 390, 300, 58, stroke=COPPER_D, lw=6),
              ell(344, 389, 300, 58, stroke=COPPER, lw=2)]
        s += furn.contact_shadow(350, 336, 90, 10, 0.5) + furn.contact_shadow(164, 402, 60, 8, 0.5) + \
            furn.contact_shadow(580, 402, 56, 8, 0.5) + furn.contact_shadow(146, 312, 44, 6, 0.5)
        return s + plate("The dome")
    # The star library: bookcases along the walls, a tall window with the moon, a star globe and
    # a rug before the trunk.
    s = wall("library", "#6a4490", "#180c24") + floor("library", "#2a1a12", "#7a543a")
    s += rug(150, 540, 330, 430)
    s += hanging_lamp(176, 62)
    s += bookcase(10, 86, 74, 206, 1) + bookcase(604, 86, 76, 206, 5) + bookcase(214, 200, 34, 92, 9)
    s += arched_window(372, 96, 40, 108, 3)
    s += globe(392, 246, 28)
    s += furn.contact_shadow(160, 398, 52, 7, 0.5) + furn.contact_shadow(330, 406, 66, 8, 0.5) + \
        furn.contact_shadow(500, 416, 64, 8, 0.5)
    return s + plate("The library")


# ---------------------------------------------------------------- close-ups
ZOOM = (30, 96, 628, 318)     # the inside of the zoom panel, under its caption
ZOOM_TOP = 318                # where the wall meets the bench, table or floor in a close-up
ROOM_OF_SPOT = {n: 1 if n <= 8 else 2 if n <= 17 else 3 for n in range(1, 25)}
_ROOM_KEY = {1: "workshop", 2: "dome", 3: "library"}
_WALL_TINT = {1: ("#5a4c8a", "#140f28"), 2: ("#4a4280", "#100c24"), 3: ("#6a4490", "#180c24")}


def zoom_backdrop(spot):
    """What a close-up stands on: the room's own wall behind and its bench (the workshop), stone
    floor (the dome) or table (the library) in front, in perspective, lit from the top left."""
    k = ROOM_OF_SPOT[spot]
    key = _ROOM_KEY[k]
    x, y, w, h = ZOOM
    top, bottom = _WALL_TINT[k]
    s = [rect(x, y, w, ZOOM_TOP - y, fill=tex("l3_%s_wall" % key))]
    s += furn.vshade(x, y, w, ZOOM_TOP - y, top, bottom, 0.3, 0.7, n=5)
    s += [rect(x, y + 10, w, 6, fill=lin(0, y + 10, 0, y + 16, COPPER_L, COPPER_D)),
          rect(x, y + 16, w, 4, fill=furn.alpha("#000000", 0.35))]
    fy, fh = ZOOM_TOP, y + h - ZOOM_TOP
    surface = "l3_dome_floor" if k == 2 else "l3_panel"
    s += [rect(x, fy, w, fh, fill=tex(surface, scale=1.5))]
    s += furn.vshade(x, fy, w, fh, "#000000", "#000000", 0.55, 0.1, n=4)
    # Edges running back to a vanishing point over the middle: planks, or stone flags.
    vx, vy = 344, 200
    t = (y + h - vy) / (fy - vy)
    for i in range(-6, 7):
        xb = vx + i * 60
        s.append(line([(xb, fy), (round(vx + (xb - vx) * t, 1), y + h)], furn.alpha("#0a0612", 0.5), 1.5))
    if k == 2:
        s += [line([(x, fy + 34), (x + w, fy + 34)], furn.alpha("#0a0612", 0.5), 2)]
    s += [rect(x, fy - 3, w, 5, fill=lin(0, fy - 3, 0, fy + 2, COPPER_L, "#4a2a14")),
          rect(x, fy + 2, w, 8, fill=lin(0, fy + 2, 0, fy + 10, "#00000080", "#00000000"))]
    # The lamp at the top left, and shade falling to the right.
    s += furn.glow_spot(150, 150, 260, 200, LAMP, 0.14, n=3)
    s += hshade(x + w * 0.62, y, w * 0.38, h, "#05030f", 0.0, 0.3, n=4)
    return s


BOARD_FILLS = {"#2a3a40", "#1f4650", "#1d2b30"}


def enrich_board(sh):
    """A puzzle's board drawn flat in the generator, made a lit copper-edged slab with a soft
    shadow: shaded from the top left, its rim catching the light."""
    if sh.get("kind") != "roundrect" or sh.get("fill") not in BOARD_FILLS:
        return sh
    d = dict(sh)
    x, y, w, h = d["x"], d["y"], d["w"], d["h"]
    base = d["fill"]
    d["fill"] = lin(x, y, x + w * 0.4, y + h, furn.lighter(base, 0.14), base, furn.darker(base, 0.35))
    d["stroke"] = COPPER
    d["lineWidth"] = 3
    d["shadow"] = artkit.shadow(6, 9, 12, "#000000a0")
    return d


def _bounds(sh):
    if "points" in sh:
        xs = [p[0] for p in sh["points"]]
        ys = [p[1] for p in sh["points"]]
        return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)
    return sh.get("x", 0), sh.get("y", 0), sh.get("w", 0), sh.get("h", 0)


def lit_fill(sh):
    """A shape filled with one flat colour, shaded as the one light shades it: brighter at its top
    left, darker at its bottom right (a linear gradient; round shapes a radial one with its bright
    spot up and to the left). Small shapes, see-through colours and paints stay as they are."""
    fill = sh.get("fill")
    kind = sh.get("kind")
    if kind not in ("rect", "roundrect", "polygon", "ellipse") or not isinstance(fill, str) or len(fill) != 7 \
            or not fill.startswith("#"):
        return sh
    x, y, w, h = _bounds(sh)
    if w < 10 or h < 10:
        return sh
    d = dict(sh)
    if kind == "ellipse":
        # ell() stores the box: its centre is the middle of it.
        cx, cy, r = x + w / 2, y + h / 2, max(w, h) / 2
        d["fill"] = rad(round(cx, 2), round(cy, 2), round(r, 2), (0, furn.lighter(fill, 0.28)), (0.55, fill),
                        (1, furn.darker(fill, 0.3)), focus=(round(cx - r * 0.35, 2), round(cy - r * 0.4, 2)))
    else:
        d["fill"] = lin(round(x, 2), round(y, 2), round(x + w * 0.35, 2), round(y + h, 2),
                        furn.lighter(fill, 0.16), fill, furn.darker(fill, 0.26))
    return d


def light_symbols(S, skip=()):
    """lit_fill on every shape of the symbols (not the rooms, which are shaded already)."""
    for name, s in S.items():
        if name in skip or "shapes" not in s:
            continue
        s["shapes"] = [lit_fill(sh) for sh in s["shapes"]]
    return S
