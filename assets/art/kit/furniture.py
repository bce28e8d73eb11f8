# Drawn objects and rooms that any level can place: shaded walls and a floor in perspective,
# soft shadows, and furniture (chests, safes, cabinets, crates, vents, candles, a bust, doors,
# a wall clock), all lit from the top left. Each function takes a box (and a state) and returns
# a list of shapes in the caller's coordinates, made with artkit's helpers.
#
# Shading is made of bands and layers of the plain kinds (rects, ellipses, polygons at low alpha)
# while PAINTS is off; with it on, the shading helpers hand out the kit's real gradients
# (artkit.lin) instead. Turn it on once the loader takes paints.
import math

import artkit
from artkit import rect, rrect, ell, poly, line, text, sym

LIGHT = (-1, -1)      # the light comes from the top left: shadows fall to the bottom right
SHADOW_DX, SHADOW_DY = 5, 7
HAS_PAINTS = True


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b, a=None):
    s = "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))
    if a is not None:
        s += "%02x" % max(0, min(255, int(round(a * 255))))
    return s


def mix(c1, c2, t):
    a, b = _rgb(c1), _rgb(c2)
    return hexc(*(a[i] + (b[i] - a[i]) * t for i in range(3)))


def lighter(c, t=0.25):
    return mix(c, "#ffffff", t)


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def alpha(c, a):
    return hexc(*_rgb(c), a)


# ---------------------------------------------------------------- light and shade
def vgrad(x, y, w, h, top, bottom, n=8, r=0, frames=None):
    """A box shaded from top to bottom: a real gradient where the kit has one, else n bands."""
    if HAS_PAINTS:
        paint = artkit.lin(x, y, x, y + h, top, bottom)
        return [rrect(x, y, w, h, r, fill=paint, frames=frames) if r else rect(x, y, w, h, fill=paint, frames=frames)]
    out = []
    for i in range(n):
        y0 = y + h * i / n
        y1 = y + h * (i + 1) / n
        c = mix(top, bottom, (i + 0.5) / n)
        out.append(rect(x, round(y0, 2), w, round(y1 - y0 + 0.6, 2), fill=c, frames=frames))
    if r:   # round corners are only kept by the first and last band's stand-in
        out[0] = rrect(x, y, w, h / n + r, r, fill=mix(top, bottom, 0.5 / n), frames=frames)
    return out


def vshade(x, y, w, h, top, bottom, a_top, a_bottom, n=10, frames=None):
    """A see-through shade over a big area (a textured wall or floor), in n flat bands: a flat
    fill costs the renderer far less than a gradient over half the stage."""
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        y0, y1 = y + h * i / n, y + h * (i + 1) / n
        out.append(rect(x, round(y0, 2), w, round(y1 - y0, 2), fill=alpha(mix(top, bottom, t), a_top + (a_bottom - a_top) * t),
                        frames=frames))
    return out


def hgrad(x, y, w, h, left, right, n=8, frames=None):
    if HAS_PAINTS:
        return [rect(x, y, w, h, fill=artkit.lin(x, y, x + w, y, left, right), frames=frames)]
    out = []
    for i in range(n):
        x0 = x + w * i / n
        x1 = x + w * (i + 1) / n
        out.append(rect(round(x0, 2), y, round(x1 - x0 + 0.6, 2), h, fill=mix(left, right, (i + 0.5) / n), frames=frames))
    return out


def glow_spot(cx, cy, rx, ry, colour, strength=0.35, n=5, frames=None):
    """A soft patch of light: stacked ellipses, faint at the rim, brighter inside."""
    if HAS_PAINTS and 0.7 < rx / ry < 1.4 and max(rx, ry) < 90:   # small and round: a radial gradient
        paint = artkit.rad(cx, cy, max(rx, ry), (0, alpha(colour, min(1, strength * 0.8))), (1, alpha(colour, 0)))
        return [ell(cx, cy, rx, ry, fill=paint, frames=frames)]
    out = []
    for i in range(n):
        k = 1 - i / n
        out.append(ell(cx, cy, rx * k, ry * k, fill=alpha(colour, strength / n), frames=frames))
    return out


def soft_shadow_box(x, y, w, h, r=6, dx=SHADOW_DX, dy=SHADOW_DY, strength=0.45, n=3, frames=None):
    """A soft shadow behind a box hung on a wall or standing on a floor (down and to the right)."""
    if HAS_PAINTS:   # a box the object covers, casting a blurred shadow
        return [artkit.shadowed(rrect(x + 1, y + 1, w - 2, h - 2, r, fill="#000000", frames=frames),
                                dx=dx, dy=dy, blur=8, color=alpha("#000000", min(1, strength * 1.2)))]
    out = []
    for i in range(n):
        g = (n - i) * 2.5
        out.append(rrect(x + dx - g / 2, y + dy - g / 2, w + g, h + g, r + g, fill=alpha("#000000", strength / n),
                         frames=frames))
    return out


def contact_shadow(cx, cy, rx, ry, strength=0.5, n=3, frames=None):
    """The dark patch on the floor under a standing thing, pushed right by the light."""
    out = []
    for i in range(n):
        k = 1 + (n - 1 - i) * 0.18
        out.append(ell(cx + 6, cy, rx * k, ry * k, fill=alpha("#000000", strength / n), frames=frames))
    return out


def bevel(x, y, w, h, face, r=0, lw=2, frames=None):
    """Top and left edges caught by the light, bottom and right in shade."""
    hi, lo = lighter(face, 0.35), darker(face, 0.4)
    return [line([(x + r, y + lw / 2), (x + w - r, y + lw / 2)], hi, lw, frames=frames),
            line([(x + lw / 2, y + r), (x + lw / 2, y + h - r)], hi, lw, frames=frames),
            line([(x + r, y + h - lw / 2), (x + w - r, y + h - lw / 2)], lo, lw, frames=frames),
            line([(x + w - lw / 2, y + r), (x + w - lw / 2, y + h - r)], lo, lw, frames=frames)]


def lit_box(x, y, w, h, face, r=4, edge=None, frames=None, grain=0):
    """A solid box with a shadow, shaded face, bevelled edges and, for wood, a few grain lines."""
    edge = edge or darker(face, 0.55)
    out = soft_shadow_box(x, y, w, h, r, frames=frames)
    out.append(rrect(x, y, w, h, r, fill=darker(face, 0.1), stroke=edge, lw=2, frames=frames))
    out += vgrad(x + 2, y + 2, w - 4, h - 4, lighter(face, 0.12), darker(face, 0.18), n=6, frames=frames)
    for i in range(grain):
        yy = y + h * (i + 1) / (grain + 1)
        wob = (i % 2) * 0.4
        out.append(line([(x + 4, yy), (x + w * 0.35, yy + 1 + wob), (x + w * 0.7, yy - 1), (x + w - 4, yy)],
                        alpha(darker(face, 0.45), 0.5), 1, frames=frames))
    out += bevel(x + 1, y + 1, w - 2, h - 2, face, r=min(r, 3), frames=frames)
    return out


# ---------------------------------------------------------------- rooms
def room(wall_top, wall_bottom, floor_back, floor_front, skirting, name, w=688, h=480, horizon=318,
         vanish=(344, 120), boards=11, trim=None, wall_tex=None, floor_tex=None):
    """A room seen from its middle: the back wall shaded from the light at the top left, a
    picture rail, a skirting board, and a plank floor whose boards run to one vanishing point.
    `wall_tex` and `floor_tex` are texture keys (see textures.py) laid under the shading."""
    trim = trim or darker(wall_bottom, 0.3)
    if HAS_PAINTS and wall_tex:
        s = [rect(0, 0, w, horizon, fill=artkit.tex(wall_tex))] + \
            vshade(0, 0, w, horizon, wall_top, darker(wall_bottom, 0.3), 0.35, 0.75, n=10)
    else:
        s = vgrad(0, 0, w, horizon, wall_top, wall_bottom, n=12)
    # Light from a window off the top left falls across the wall.
    s += glow_spot(120, 110, 330, 330, "#fff4d6", 0.22, n=3)
    # Wallpaper stripes, very faint, so the wall is not a flat sheet.
    for x in range(0, w, 46):
        s.append(rect(x, 60, 14, horizon - 60, fill=alpha("#ffffff", 0.035)))
    # Picture rail and cornice.
    s += [rect(0, 52, w, 8, fill=darker(wall_top, 0.35)), line([(0, 60), (w, 60)], alpha("#ffffff", 0.18), 1)]
    # Dado: a darker lower band of the wall.
    s += vgrad(0, horizon - 58, w, 50, darker(wall_bottom, 0.15), darker(wall_bottom, 0.3), n=4)
    s += [rect(0, horizon - 62, w, 5, fill=trim), line([(0, horizon - 62), (w, horizon - 62)], alpha("#ffffff", 0.2), 1)]
    # Floor: shaded from back (dim) to front (lit), boards toward the vanishing point.
    if HAS_PAINTS and floor_tex:
        s += [rect(0, horizon, w, h - horizon, fill=artkit.tex(floor_tex))] + \
            vshade(0, horizon, w, h - horizon, darker(floor_back, 0.4), floor_front, 0.8, 0.25, n=8)
    else:
        s += vgrad(0, horizon, w, h - horizon, floor_back, floor_front, n=10)
    vx, vy = vanish
    for i in range(-boards, boards + 1):
        xb = vx + i * (w / boards) * 0.55            # where the board line meets the wall
        t = (h - vy) / (horizon - vy)
        xf = vx + (xb - vx) * t                      # and the front edge of the stage
        s.append(line([(round(xb, 1), horizon), (round(xf, 1), h)], alpha(darker(floor_back, 0.5), 0.55), 1.5))
    # Plank joints: nearer rows are further apart.
    y, step = horizon + 8, 8
    row = 0
    while y < h:
        s.append(line([(0, round(y, 1)), (w, round(y, 1))], alpha(darker(floor_back, 0.5), 0.3), 1))
        row += 1
        step *= 1.35
        y += step
    # The light on the floor, and the skirting board with its shadow.
    s += glow_spot(200, horizon + 110, 300, 70, "#fff4d6", 0.1, n=2)
    s += [rect(0, horizon - 10, w, 12, fill=skirting), line([(0, horizon - 10), (w, horizon - 10)], lighter(skirting, 0.3), 1.5),
          rect(0, horizon + 2, w, 6, fill=alpha("#000000", 0.35))]
    return s


def plaque(x, y, w, h, name, size=15):
    """The room's name on a small brass plate screwed to the floor's edge."""
    return (soft_shadow_box(x, y, w, h, 6, 3, 4, 0.5) +
            [rrect(x, y, w, h, 6, fill="#8a6a1f", stroke="#4d3a0c", lw=1.5)] +
            vgrad(x + 2, y + 2, w - 4, h - 4, "#f0d27a", "#b88b2a", n=4) +
            [ell(x + 8, y + h / 2, 2.5, fill="#5a4410"), ell(x + w - 8, y + h / 2, 2.5, fill="#5a4410"),
             text(x + 12, y + 1, w - 24, h, name, size=size, fill="#3b2a08", bold=True)])


# ---------------------------------------------------------------- furniture
WOOD, WOOD_D, WOOD_L = "#8b5a2b", "#4a2c12", "#b07a45"
METAL, METAL_D = "#9aa5ad", "#4d565c"
BRASS, BRASS_D = "#d9b45a", "#7a5a14"


def keyhole(cx, cy, r, fill="#1a1008", rim=None, frames=None):
    out = []
    if rim:
        out.append(ell(cx, cy + r * 0.5, r * 1.9, r * 2.2, fill=rim, stroke=darker(rim, 0.5), lw=1, frames=frames))
    out += [ell(cx, cy, r, fill=fill, frames=frames),
            poly([(cx - r * 0.55, cy + r * 0.3), (cx + r * 0.55, cy + r * 0.3), (cx + r * 0.8, cy + r * 2.2),
                  (cx - r * 0.8, cy + r * 2.2)], fill=fill, frames=frames)]
    return out


def chest(x, y, w, h, opened, lock=BRASS, inside=None):
    """A wooden chest with iron bands and a lock plate; opened, its lid stands up behind it."""
    body_y = y + h * 0.38
    s = contact_shadow(x + w / 2, y + h, w * 0.55, max(4, h * 0.08))
    if opened:
        # the lid, tipped back, seen from inside
        s += [poly([(x + w * 0.04, body_y), (x + w * 0.96, body_y), (x + w * 0.92, y), (x + w * 0.08, y)],
                   fill=darker(WOOD, 0.35), stroke=WOOD_D, lw=2)]
        s += [poly([(x + w * 0.1, body_y - 3), (x + w * 0.9, body_y - 3), (x + w * 0.87, y + h * 0.06), (x + w * 0.13, y + h * 0.06)],
                   fill=darker(WOOD, 0.2))]
    s += lit_box(x, body_y, w, h - (body_y - y), WOOD, r=3, grain=2)
    s += [rect(x, y + h * 0.55, w, max(3, h * 0.06), fill="#3b3b40"), line([(x, y + h * 0.55), (x + w, y + h * 0.55)], "#8a8f96", 1)]
    if opened:
        s += vgrad(x + 5, body_y + 2, w - 10, max(4, h * 0.14), inside or "#2a180a", "#4a2e14", n=3)
    else:
        s += [poly([(x - 2, body_y), (x + w + 2, body_y), (x + w * 0.97, y + h * 0.1), (x + w * 0.03, y + h * 0.1)],
                   fill=WOOD_L, stroke=WOOD_D, lw=2),
              poly([(x + w * 0.06, y + h * 0.13), (x + w * 0.94, y + h * 0.13), (x + w * 0.96, y + h * 0.2), (x + w * 0.04, y + h * 0.2)],
                   fill=alpha("#ffffff", 0.18)),
              rect(x + w * 0.42, y + h * 0.3, w * 0.16, h * 0.24, fill=lock, stroke=darker(lock, 0.5), lw=1)]
        s += keyhole(x + w / 2, y + h * 0.38, max(1.8, w * 0.018))
    return s


def safe(x, y, w, h, opened, face=METAL, inside="#2b3034"):
    """A steel safe with a dial, a handle and two hinges on its left side; opened, its door
    swings out to the left and the shelf inside shows."""
    s = soft_shadow_box(x, y, w, h, 6)
    s += [rrect(x, y, w, h, 6, fill=METAL_D, stroke="#23282c", lw=2)]
    s += vgrad(x + 3, y + 3, w - 6, h - 6, lighter(METAL_D, 0.1), darker(METAL_D, 0.3), n=5)
    ix, iy, iw, ih = x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.84
    if opened:
        s += vgrad(ix, iy, iw, ih, darker(inside, 0.3), inside, n=5)
        s += [rect(ix, iy + ih * 0.62, iw, max(2, ih * 0.04), fill=lighter(inside, 0.25)),
              rect(ix, iy, iw, max(2, ih * 0.05), fill=alpha("#000000", 0.4))]
        door = [(ix, iy), (x - w * 0.22, y - h * 0.02), (x - w * 0.22, y + h * 1.02), (ix, iy + ih)]
        s += [poly(door, fill=face, stroke="#23282c", lw=2),
              poly([(ix - 3, iy + 4), (x - w * 0.18, y + h * 0.04), (x - w * 0.18, y + h * 0.2), (ix - 3, iy + ih * 0.2)],
                   fill=alpha("#ffffff", 0.2))]
    else:
        s += lit_box(ix, iy, iw, ih, face, r=4)
        # hinges on the left, a dial with marks and a handle on the right
        for hy in (iy + ih * 0.18, iy + ih * 0.72):
            s += [rrect(x + w * 0.02, hy, w * 0.07, ih * 0.12, 2, fill="#3b4247", stroke="#1c2023", lw=1)]
        dcx, dcy, dr = ix + iw * 0.5, iy + ih * 0.45, min(iw, ih) * 0.2
        s += [ell(dcx + 2, dcy + 3, dr, fill=alpha("#000000", 0.35)),
              ell(dcx, dcy, dr, fill="#2f3539", stroke="#1c2023", lw=1.5),
              ell(dcx, dcy, dr * 0.78, fill="#c9d0d5", stroke="#5d676e", lw=1),
              ell(dcx - dr * 0.2, dcy - dr * 0.25, dr * 0.35, dr * 0.22, fill=alpha("#ffffff", 0.5))]
        for i in range(12):
            a = math.radians(i * 30)
            s.append(line([(dcx + dr * 0.6 * math.sin(a), dcy - dr * 0.6 * math.cos(a)),
                           (dcx + dr * 0.75 * math.sin(a), dcy - dr * 0.75 * math.cos(a))], "#2f3539", 1))
        s += [ell(dcx, dcy, dr * 0.22, fill="#5d676e"),
              rrect(ix + iw * 0.78, iy + ih * 0.38, iw * 0.08, ih * 0.3, 3, fill="#2f3539", stroke="#1c2023", lw=1)]
    return s


def cabinet(x, y, w, h, opened, body="#6b4a2f", door="#8a6240", knob=BRASS, inside="#1f150c"):
    """A wall cabinet with one door hinged on the left; opened, the door swings out and the
    inside (a back board and a shelf) shows in shade."""
    s = lit_box(x, y, w, h, body, r=4)
    if opened:
        s += vgrad(x + 6, y + 6, w - 12, h - 12, darker(inside, 0.2), lighter(inside, 0.15), n=5)
        s += [rect(x + 6, y + 6, w - 12, max(2, h * 0.06), fill=alpha("#000000", 0.45)),
              rect(x + 6, y + 6, max(2, w * 0.05), h - 12, fill=alpha("#000000", 0.3))]
        s += [poly([(x + 6, y + 6), (x - w * 0.2, y), (x - w * 0.2, y + h), (x + 6, y + h - 6)], fill=door,
                   stroke=darker(door, 0.6), lw=2),
              poly([(x + 4, y + 10), (x - w * 0.16, y + 6), (x - w * 0.16, y + h * 0.3), (x + 4, y + h * 0.3)],
                   fill=alpha("#ffffff", 0.15))]
    else:
        s += [rect(x + 6, y + 6, w - 12, h - 12, fill=door, stroke=darker(door, 0.6), lw=1.5)]
        s += vgrad(x + 8, y + 8, w - 16, h - 16, lighter(door, 0.15), darker(door, 0.15), n=5)
        s += [rect(x + w * 0.16, y + h * 0.14, w * 0.68, h * 0.72, stroke=darker(door, 0.35), lw=1.5),
              line([(x + w * 0.16, y + h * 0.14), (x + w * 0.84, y + h * 0.14)], lighter(door, 0.3), 1)]
        s += [ell(x + w - 14 + 1, y + h / 2 + 2, max(3, w * 0.03), fill=alpha("#000000", 0.4)),
              ell(x + w - 14, y + h / 2, max(3, w * 0.03), fill=knob, stroke=darker(knob, 0.5), lw=1)]
    return s


def crate(x, y, w, h, opened):
    plank, dark = "#b0824a", "#5a3a17"
    s = contact_shadow(x + w / 2, y + h, w * 0.55, max(4, h * 0.07))
    s += lit_box(x, y + h * 0.15, w, h * 0.85, plank, r=2, grain=3)
    s += [line([(x, y + h * 0.45), (x + w, y + h * 0.45)], dark, 2), line([(x, y + h * 0.75), (x + w, y + h * 0.75)], dark, 2)]
    if opened:
        s += vgrad(x + 4, y + h * 0.15, w - 8, h * 0.14, "#1f140a", "#3a2612", n=3)
        s += [poly([(x - 6, y + h * 0.1), (x + w * 0.5, y - h * 0.15), (x + w * 0.55, y), (x, y + h * 0.2)],
                   fill=lighter(plank, 0.1), stroke=dark, lw=2)]
    else:
        s += lit_box(x - 3, y, w + 6, h * 0.17, lighter(plank, 0.08), r=2)
        s += [line([(x + 4, y + h * 0.2), (x + w - 4, y + h * 0.95)], dark, 2.5)]
        for nx in (x + w * 0.08, x + w * 0.5, x + w * 0.92):
            s += [ell(nx, y + h * 0.085, max(1.5, w * 0.015), fill="#2b2b2b")]
    return s


def vent(x, y, w, h, opened):
    if opened:
        # the duct behind: its walls narrowing into the dark, a frame round it
        s = [rect(x, y, w, h, fill="#4d565c", stroke="#2f3539", lw=2)]
        for i, c in enumerate(("#3d454b", "#30363b", "#24292d", "#1a1e21")):
            k = 0.08 + i * 0.09
            s.append(rect(x + w * k, y + h * k, w * (1 - 2 * k), h * (1 - 2 * k), fill=c))
        s += [line([(x, y), (x + w * 0.35, y + h * 0.35)], "#6d777e", 1.5), line([(x + w, y), (x + w * 0.65, y + h * 0.35)], "#2a2f33", 1.5),
              line([(x, y + h), (x + w * 0.35, y + h * 0.65)], "#2a2f33", 1.5), line([(x + w, y + h), (x + w * 0.65, y + h * 0.65)], "#2a2f33", 1.5)]
        s += [poly([(x + w * 0.1, y + h), (x + w * 1.05, y + h * 0.7), (x + w * 1.15, y + h * 1.05), (x + w * 0.2, y + h * 1.25)],
                   fill=METAL, stroke=METAL_D, lw=1.5)]
        return s
    s = lit_box(x, y, w, h, METAL, r=3)
    for i in range(1, 6):
        yy = y + h * i / 6
        s += [line([(x + w * 0.15, yy), (x + w * 0.85, yy)], "#3f474d", max(2, h * 0.05)),
              line([(x + w * 0.15, yy + max(2, h * 0.04)), (x + w * 0.85, yy + max(2, h * 0.04))], "#d5dbdf", 1)]
    r = max(2.5, w * 0.03)
    for cx, cy in ((x + w * 0.07, y + h * 0.1), (x + w * 0.93, y + h * 0.1), (x + w * 0.07, y + h * 0.9), (x + w * 0.93, y + h * 0.9)):
        s += [ell(cx, cy, r, fill="#d7dde0", stroke="#3b3b3b", lw=1), line([(cx - r * 0.8, cy), (cx + r * 0.8, cy)], "#3b3b3b", 1),
              line([(cx, cy - r * 0.8), (cx, cy + r * 0.8)], "#3b3b3b", 1)]
    return s


def candle(x, y, w, h, lit):
    """A church candle in a brass holder; lit, a flame with a halo."""
    s = contact_shadow(x + w / 2, y + h, w * 0.5, max(3, h * 0.04), 0.4)
    s += [ell(x + w / 2, y + h * 0.93, w * 0.45, h * 0.06, fill=BRASS_D),
          rect(x + w * 0.15, y + h * 0.84, w * 0.7, h * 0.1, fill=BRASS)]
    s += hgrad(x + w * 0.3, y + h * 0.35, w * 0.4, h * 0.5, "#fffaf0", "#cfc3a5", n=5)
    s += [ell(x + w / 2, y + h * 0.35, w * 0.2, h * 0.02, fill="#ede3cc"),
          line([(x + w / 2, y + h * 0.35), (x + w / 2, y + h * 0.28)], "#222222", 2)]
    if lit:
        s = glow_spot(x + w / 2, y + h * 0.22, w * 1.6, h * 0.5, "#ffcf6a", 0.5) + s + \
            [ell(x + w / 2, y + h * 0.2, w * 0.12, h * 0.1, fill="#ffb833"),
             ell(x + w / 2, y + h * 0.22, w * 0.06, h * 0.05, fill="#fff3c4")]
    return s


def bust(x, y, w, h, opened, eye="#1abc9c"):
    """A stone bust on a pedestal: a head with a nose, brows and two eye sockets; opened, the
    pedestal's front has slid away."""
    stone, stone_d = "#b5b2aa", "#5e5c57"
    s = contact_shadow(x + w / 2, y + h, w * 0.6, max(4, h * 0.04))
    s += lit_box(x, y + h * 0.58, w, h * 0.42, "#8c8a84", r=2)
    s += [rect(x - w * 0.05, y + h * 0.56, w * 1.1, h * 0.05, fill="#9c9a93", stroke=stone_d, lw=1)]
    cx = x + w / 2
    s += [poly([(cx - w * 0.3, y + h * 0.56), (cx + w * 0.3, y + h * 0.56), (cx + w * 0.18, y + h * 0.44), (cx - w * 0.18, y + h * 0.44)],
               fill="#a3a098", stroke=stone_d, lw=1.5),
          rect(cx - w * 0.1, y + h * 0.38, w * 0.2, h * 0.08, fill="#a3a098"),
          ell(cx + 3, y + h * 0.26 + 3, w * 0.28, h * 0.2, fill=alpha("#000000", 0.25)),
          ell(cx, y + h * 0.26, w * 0.28, h * 0.2, fill=stone, stroke=stone_d, lw=2),
          ell(cx - w * 0.08, y + h * 0.2, w * 0.14, h * 0.1, fill=alpha("#ffffff", 0.25)),
          line([(cx - w * 0.17, y + h * 0.21), (cx - w * 0.04, y + h * 0.2)], stone_d, 2),
          line([(cx + w * 0.04, y + h * 0.2), (cx + w * 0.17, y + h * 0.21)], stone_d, 2),
          poly([(cx, y + h * 0.24), (cx + w * 0.04, y + h * 0.31), (cx - w * 0.02, y + h * 0.31)], fill="#9c9990"),
          line([(cx - w * 0.07, y + h * 0.36), (cx + w * 0.07, y + h * 0.36)], stone_d, 1.5),
          ell(cx - w * 0.1, y + h * 0.245, w * 0.055, h * 0.03, fill="#3b3a36")]
    rx, ry = cx + w * 0.1, y + h * 0.245
    if opened:
        s += [ell(rx, ry, w * 0.055, h * 0.03, fill=eye, stroke="#0d5e4f", lw=1)]
        s += vgrad(x + w * 0.2, y + h * 0.66, w * 0.6, h * 0.25, "#1e1c1a", "#4a4640", n=4) + [rect(x + w * 0.2, y + h * 0.66, w * 0.6, max(2, h * 0.03), fill=alpha("#000000", 0.5))]
    else:
        s += [ell(rx, ry, w * 0.06, h * 0.034, fill="#1b1a18", stroke=stone_d, lw=1)]
        s += lit_box(x + w * 0.2, y + h * 0.66, w * 0.6, h * 0.25, "#7d7b75", r=2)
    return s


def door(x, y, w, h, frame_col="#3a2418", panel="#6e4526"):
    """A panelled wooden door in its frame, with a brass handle and a big lock plate."""
    s = [rect(x - 12, y - 12, w + 24, h + 12, fill=frame_col, stroke="#1e120b", lw=3),
         line([(x - 12, y - 12), (x + w + 12, y - 12)], lighter(frame_col, 0.3), 2),
         rect(x, y, w, h, fill=darker(frame_col, 0.5))]
    s += door_panel(x, y, w, h, panel)
    return s


def door_panel(x, y, w, h, panel="#6e4526"):
    s = vgrad(x, y, w, h, lighter(panel, 0.1), darker(panel, 0.15), n=6)
    s += [rect(x, y, w, h, stroke="#2e1b0f", lw=2)]
    for py, ph in ((0.06, 0.38), (0.52, 0.42)):
        px, pw = x + w * 0.12, w * 0.76
        s += [rect(px, y + h * py, pw, h * ph, fill=lighter(panel, 0.08), stroke="#2e1b0f", lw=1.5),
              line([(px + 1, y + h * py + 1), (px + pw - 1, y + h * py + 1)], lighter(panel, 0.35), 1.5),
              line([(px + 1, y + h * py + 1), (px + 1, y + h * (py + ph) - 1)], lighter(panel, 0.3), 1.5)]
    s += [rrect(x + w * 0.76, y + h * 0.46, w * 0.14, h * 0.2, 3, fill="#c0c6ca", stroke="#2e1b0f", lw=1),
          ell(x + w * 0.83, y + h * 0.5, w * 0.05, fill=BRASS, stroke="#5a4410", lw=1)]
    s += keyhole(x + w * 0.83, y + h * 0.58, max(2, w * 0.025))
    return s


def clock(cx, cy, r, numerals=True, hands=(10, 2), case="#5a3818", face="#f3ead4", centre=None):
    """A round wall clock: a wooden case, a cream face with hour marks and numerals, and two
    hands (hour, minute) set to the time given."""
    s = [ell(cx + 4, cy + 6, r + 2, fill=alpha("#000000", 0.3)), ell(cx + 2, cy + 3, r + 1, fill=alpha("#000000", 0.25)),
         ell(cx, cy, r, fill=case, stroke="#2e1d10", lw=max(1.5, r * 0.03)),
         ell(cx - r * 0.2, cy - r * 0.25, r * 0.8, fill=alpha("#ffffff", 0.08)),
         ell(cx, cy, r * 0.86, fill=darker(face, 0.12)),
         ell(cx - r * 0.03, cy - r * 0.03, r * 0.83, fill=face)]
    for i in range(60):
        a = math.radians(i * 6)
        big = i % 5 == 0
        r1 = r * (0.7 if big else 0.76)
        s.append(line([(cx + r1 * math.sin(a), cy - r1 * math.cos(a)), (cx + r * 0.8 * math.sin(a), cy - r * 0.8 * math.cos(a))],
                      "#2e1d10", max(1, r * (0.035 if big else 0.012))))
    if numerals:
        size = max(7, r * 0.17)
        for n in range(1, 13):
            a = math.radians(n * 30)
            tx, ty = cx + r * 0.56 * math.sin(a), cy - r * 0.56 * math.cos(a)
            s.append(text(round(tx - size, 1), round(ty - size * 0.7, 1), round(size * 2, 1), round(size * 1.4, 1), str(n),
                          size=round(size, 1), fill="#2e1d10", bold=True))
    if hands:
        hh, mm = hands
        for val, length, width in ((hh / 12.0, 0.38, 0.06), (mm / 60.0, 0.58, 0.035)):
            a = math.radians(val * 360)
            s.append(line([(cx - r * 0.08 * math.sin(a), cy + r * 0.08 * math.cos(a)),
                           (cx + r * length * math.sin(a), cy - r * length * math.cos(a))], "#1e140a", max(1.5, r * width)))
    if centre is not None:
        s += centre
    else:
        s += [ell(cx, cy, max(2, r * 0.06), fill="#1e140a"), ell(cx, cy, max(1, r * 0.025), fill=BRASS)]
    # The glass glint sits outside the ring of numerals, so it whitens no numeral.
    s.append(ell(cx - r * 0.52, cy - r * 0.52, r * 0.14, r * 0.06, fill=alpha("#ffffff", 0.3)))
    return s


# ---------------------------------------------------------------- drop targets
def target_ring(r=34):
    """The marked place where an item goes: a dashed ring of light."""
    out = [ell(0, 0, r + 4, fill=alpha("#ffe08a", 0.10)), ell(0, 0, r, stroke=alpha("#ffe08a", 0.9), lw=2.5)]
    for i in range(12):
        a0, a1 = math.radians(i * 30 + 8), math.radians(i * 30 + 22)
        out.append(line([(r * 1.18 * math.cos(a0), r * 1.18 * math.sin(a0)), (r * 1.18 * math.cos(a1), r * 1.18 * math.sin(a1))],
                        alpha("#ffe08a", 0.7), 2))
    return out


def slot_shape(kind):
    """What fits, drawn as the hole it goes in (around 0, 0, about 40 px), not as the item."""
    hole, rim = "#140d08", "#c9a95a"
    if kind == "keyhole":
        return [ell(0, -2, 15, 20, fill="#b89a50", stroke="#5a4410", lw=1.5)] + keyhole(0, -8, 5.5)
    if kind == "bigkeyhole":
        return [rrect(-16, -24, 32, 48, 8, fill="#c0c6ca", stroke="#4f575e", lw=2)] + keyhole(0, -10, 7)
    if kind == "socket":   # a screw socket for a bulb: a threaded ring
        return [ell(0, 0, 18, fill="#6d757b", stroke="#2f3539", lw=2), ell(0, 0, 12, fill=hole)] + \
            [line([(-11, y), (11, y + 2)], "#8e979d", 1.5) for y in (-6, 0, 6)] + [ell(0, 0, 3, fill="#c9a95a")]
    if kind == "battery":  # a battery box with + and - marks
        return [rrect(-13, -22, 26, 44, 4, fill=hole, stroke=rim, lw=2),
                rect(-5, -26, 10, 5, fill=rim), text(-13, -20, 26, 16, "+", size=14, fill=rim, bold=True),
                text(-13, 4, 26, 16, "−", size=14, fill=rim, bold=True)]
    if kind == "gear":     # an empty spindle with the gear's outline
        return [poly(artkit.star(0, 0, 22, 15, 10), stroke=alpha("#ffe08a", 0.9), lw=2),
                ell(0, 0, 6, fill="#7f8a92", stroke="#2f3539", lw=1.5)]
    if kind == "coin":     # a coin slot
        return [rrect(-18, -10, 36, 20, 5, fill="#c9a95a", stroke="#5a4410", lw=1.5), rrect(-12, -3, 24, 6, 3, fill=hole)]
    if kind == "card":     # a card slot
        return [rrect(-22, -9, 44, 18, 4, fill="#2c3e50", stroke="#8ea4b8", lw=1.5), rect(-17, -2, 34, 4, fill=hole)]
    if kind == "tape":     # a cassette door
        return [rrect(-24, -15, 48, 30, 3, fill=hole, stroke="#8e979d", lw=2),
                ell(-9, 0, 5, stroke="#8e979d", lw=1.5), ell(9, 0, 5, stroke="#8e979d", lw=1.5)]
    if kind == "screw":    # a cross-head screw
        return [ell(0, 0, 13, fill="#d7dde0", stroke="#3b3b3b", lw=2), line([(-8, 0), (8, 0)], "#3b3b3b", 3),
                line([(0, -8), (0, 8)], "#3b3b3b", 3)]
    if kind == "crank":    # a square crank socket
        return [ell(0, 0, 14, fill="#c9a95a", stroke="#5a4410", lw=1.5), rect(-5, -5, 10, 10, fill=hole)]
    if kind == "wick":     # a bare wick waiting for a flame
        return [line([(0, 10), (0, -6)], "#222222", 3), ell(0, -9, 3, 4, fill="#444444")]
    if kind == "gap":      # the crack under a nailed lid
        return [poly([(-24, -3), (24, -6), (24, 2), (-24, 5)], fill=hole), ell(-18, -8, 2.5, fill="#2b2b2b"),
                ell(18, -10, 2.5, fill="#2b2b2b")]
    if kind == "gem":      # an empty, gem-shaped eye socket
        return [poly([(-12, -4), (-6, -11), (6, -11), (12, -4), (0, 13)], fill=hole, stroke=alpha("#ffe08a", 0.9), lw=1.5)]
    if kind == "lens":     # the glass's place over the marks
        return [ell(0, 0, 20, stroke=alpha("#ffe08a", 0.9), lw=2)]
    return []


# ---------------------------------------------------------------- celebrations
def rays(frames=48, n=12):
    """Soft rays of light turning slowly about (0, 0), for celebrations."""
    shapes = []
    for f in range(1, frames + 1):
        base = (f - 1) * 360.0 / n / frames
        for i in range(n):
            a0 = math.radians(base + i * 360.0 / n)
            a1 = a0 + math.radians(9)
            shapes.append(poly([(0, 0), (520 * math.cos(a0), 520 * math.sin(a0)), (520 * math.cos(a1), 520 * math.sin(a1))],
                               fill="#ffe9a814", frames=f))
    return sym(frames=frames, shapes=shapes)


def confetti(frames=36, count=26):
    """Confetti falling over the whole stage, looping: each piece its own colour, size and sway."""
    cols = ["#f1c40f", "#e74c3c", "#2ecc71", "#3498db", "#e84393", "#f39c12", "#ffffff"]
    shapes = []
    for i in range(count):
        x0 = (i * 173) % 780 + 10
        speed = 480.0 / frames * (1 + (i % 3) * 0.3)
        y0 = (i * 97) % 480
        w, h = 6 + (i % 3) * 2, 10 + (i % 2) * 4
        for f in range(1, frames + 1):
            y = (y0 + speed * f) % 520 - 30
            x = x0 + 12 * math.sin((f + i) * 0.5)
            tilt = math.sin((f + i * 2) * 0.7)
            hw = w / 2 * abs(tilt) + 1
            shapes.append(poly([(x - hw, y - h / 2), (x + hw, y - h / 2 + 3), (x + hw, y + h / 2), (x - hw, y + h / 2 - 3)],
                               fill=cols[i % len(cols)], frames=f))
    return sym(frames=frames, shapes=shapes)
