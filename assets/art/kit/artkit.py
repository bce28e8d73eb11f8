# Small helpers for writing clip art as JSON: shapes, placements, symbols, and the shared
# layout of the level interface. Used by every art generator; plain data in, plain dicts out.
import json
import os
import sys

KIT = os.path.dirname(os.path.abspath(__file__))

# The level interface's geometry, shared with the engine (the build makes art_layout.h from it).
with open(os.path.join(KIT, "layout.json")) as _f:
    LAYOUT = {k: v for k, v in json.load(_f).items() if k != "about"}


def out_dir():
    """The folder the generators write into: `--out DIR` on the command line (the build passes
    its own assets/art folder; generated art is never written into the source tree)."""
    args = sys.argv[1:]
    if len(args) != 2 or args[0] != "--out":
        sys.exit("usage: %s --out DIR" % os.path.basename(sys.argv[0]))
    return args[1]


def out_path(*parts):
    """A file under the output folder, its folders made as needed."""
    path = os.path.join(out_dir(), *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def _hex(v):
    # "#abc" -> "#aabbcc": the loader takes only the long forms.
    if isinstance(v, str) and v.startswith("#") and len(v) == 4:
        return "#" + "".join(c * 2 for c in v[1:])
    return v


def _put(d, **kw):
    for k, v in kw.items():
        if v is not None:
            d[k] = _hex(v) if k in ("fill", "stroke") else v
    return d


def rect(x, y, w, h, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    return _put({"kind": "rect", "x": x, "y": y, "w": w, "h": h}, fill=fill, stroke=stroke,
                lineWidth=lw, frames=frames, alpha=alpha)


def rrect(x, y, w, h, r, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    return _put({"kind": "roundrect", "x": x, "y": y, "w": w, "h": h, "radius": r}, fill=fill,
                stroke=stroke, lineWidth=lw, frames=frames, alpha=alpha)


def ell(cx, cy, rx, ry=None, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    ry = rx if ry is None else ry
    return _put({"kind": "ellipse", "x": cx - rx, "y": cy - ry, "w": 2 * rx, "h": 2 * ry},
                fill=fill, stroke=stroke, lineWidth=lw, frames=frames, alpha=alpha)


def poly(points, fill=None, stroke=None, lw=None, frames=None, alpha=None):
    return _put({"kind": "polygon", "points": [[round(a, 2), round(b, 2)] for a, b in points]},
                fill=fill, stroke=stroke, lineWidth=lw, frames=frames, alpha=alpha)


def line(points, stroke, lw=2, frames=None, alpha=None):
    return _put({"kind": "line", "points": [[round(a, 2), round(b, 2)] for a, b in points],
                 "stroke": stroke, "lineWidth": lw}, frames=frames, alpha=alpha)


def text(x, y, w, h, t, size=16, fill="#f5ecd7", bold=None, align="center", frames=None,
         alpha=None):
    return _put({"kind": "text", "x": x, "y": y, "w": w, "h": h, "text": t, "size": size,
                 "fill": _hex(fill), "align": align}, bold=bold, frames=frames, alpha=alpha)


def field(x, y, w, h, size=20, fill="#ffffff", bold=True, align="left"):
    return {"kind": "text", "x": x, "y": y, "w": w, "h": h, "field": True, "size": size,
            "fill": _hex(fill), "bold": bold, "align": align}


def child(symbol, name=None, x=0, y=0, frames=None, scale=None, sx=None, sy=None, rot=None,
          alpha=None, visible=None, params=None):
    d = {"symbol": symbol}
    if name:
        d["name"] = name
    if x:
        d["x"] = round(x, 2)
    if y:
        d["y"] = round(y, 2)
    return _put(d, frames=frames, scale=scale, scaleX=sx, scaleY=sy, rotation=rot, alpha=alpha,
                visible=visible, params=params)


def sym(frames=1, labels=None, stops=None, shapes=None, children=None, defaults=None,
        hit=None):
    d = {}
    if frames != 1:
        d["frames"] = frames
    if labels:
        d["labels"] = labels
    if stops:
        d["stops"] = sorted(set(stops))
    if shapes:
        d["shapes"] = shapes
    if children:
        d["children"] = children
    if defaults:
        d["defaults"] = defaults
    if hit:
        d["hitArea"] = hit
    return d


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ngon(cx, cy, r, n, rot=-90):
    import math
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


def with_frames(shapes, frames):
    out = []
    for s in shapes:
        s = dict(s)
        s["frames"] = frames
        out.append(s)
    return out


def write(path, about, symbols, extra=None):
    # One symbol per line keeps the files readable and their diffs small.
    lines = ["{", '  "about": ' + json.dumps(about) + ","]
    if extra:
        for k, v in extra.items():
            lines.append("  " + json.dumps(k) + ": " + json.dumps(v) + ",")
    lines.append('  "symbols": {')
    names = list(symbols)
    for i, n in enumerate(names):
        sep = "," if i + 1 < len(names) else ""
        lines.append("    " + json.dumps(n) + ": " + json.dumps(symbols[n], separators=(",", ":")) + sep)
    lines.append("  }")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# --- what every level clip places the same way

def play_ui_children(prefix, play, bar_x):
    """The play UI of a level clip on the frames `play`: top strip, arrows, bar, window, cursor,
    dialogs. `prefix` names the level's own symbols (PAN_MC, IN_WIN_PAN, called)."""
    return [
        child("ui_hud_back", None, frames=play),
        child("ui_hud_field", "Scoretxt", 180, 10, frames=play),
        child("ui_hud_field", "TimeTxt", 348, 10, frames=play),
        child("ui_home_btn", "HOME_BTN", 28, 26, frames=play),
        child("ui_hint_btn", "HINT_BTN", 78, 26, frames=play),
        child("ui_watch_vid", "watch_vid", 60, 46, frames=play),
        child("ui_arrow_right", "RightBtn", 652, 240, frames=play),
        child("ui_arrow_left", "LeftBtn", 36, 240, frames=play),
        child("ui_arrow_up", "UpBtn", 344, 90, frames=play, visible=False),
        child("ui_back_btn", "DownBtn", 64, 452, frames=play, visible=False),
        child(prefix + "PAN_MC", "PAN_MC", bar_x, 0, frames=play),
        child(prefix + "IN_WIN_PAN", "IN_WIN_PAN", frames=play),
        child("ui_close_btn", "CloseBtn", 540, 62, frames=play, visible=False),
        child(prefix + "called", "called", 1000, 800, frames=play),
        child("ui_home_dialog", "HomeMc", frames=play, visible=False),
        child("ui_offline_dialog", "popUp", frames=play, visible=False),
    ]


def play_page_children(prefix, title, subtitle, hint):
    """The level play page on frame 1, above the play UI."""
    return [
        child("ui_playpage_back", None, frames=1,
              params={"title": title, "subtitle": subtitle, "hint": hint}),
        child(prefix + "play_picture", None, frames=1),
        child("ui_btn", "Play_level", 400, 236, frames=1, params={"label": "New game", "face": "#3c8d4f"}),
        child("ui_load_btn", "LOADBTN", 400, 296, frames=1),
        child("ui_rate_btn", "rateBtn", 400, 356, frames=1),
    ]


def final_page_children(final):
    """The final page on the level clip's last frame."""
    return [
        child("ui_final_back", None, frames=final),
        child("ui_total_field", "total_txt", 280, 170, frames=final),
        child("ui_btn", "again_btn", 290, 300, frames=final, params={"label": "Play again", "face": "#3d7ea6"}),
        child("ui_btn", "NextLevel", 510, 300, frames=final, params={"label": "Next level", "face": "#3c8d4f"}),
        child("ui_rate_btn", "rateBtn", 400, 370, frames=final),
    ]


# --- the richer kit: curved paths, gradients, textures, soft shadows, groups, the display face
# (docs/art-format.md). Paints go wherever a colour goes: rect(..., fill=lin(...)).

def _stops(stops):
    # (offset, colour) pairs; a bare list of colours is spread evenly from 0 to 1.
    if stops and all(isinstance(s, str) for s in stops):
        n = len(stops) - 1
        stops = [(i / n if n else 0, c) for i, c in enumerate(stops)]
    return [[round(o, 4), _hex(c)] for o, c in stops]


def lin(x1, y1, x2, y2, *stops):
    """Linear gradient from (x1, y1) to (x2, y2): lin(0, 0, 0, 100, (0, "#fff"), (1, "#000"))
    or lin(0, 0, 0, 100, "#fff", "#888", "#000") (colours spread evenly)."""
    return {"linear": [x1, y1, x2, y2], "stops": _stops(list(stops))}


def rad(cx, cy, r, *stops, focus=None):
    """Radial gradient around (cx, cy) out to r; `focus` (fx, fy) moves where stop 0 sits."""
    d = {"radial": [cx, cy, r], "stops": _stops(list(stops))}
    if focus is not None:
        d["focus"] = [focus[0], focus[1]]
    return d


def tex(key, mode="tile", scale=None, offset=None):
    """Texture paint from an image key the file lists in "images" (textures.py makes them):
    "tile" repeats the picture at its own size times `scale` from `offset`; "stretch" fits it to
    the shape's bounds."""
    d = {"texture": key, "mode": mode}
    if scale is not None:
        d["scale"] = scale
    if offset is not None:
        d["offset"] = [offset[0], offset[1]]
    return d


def shadow(dx=3, dy=5, blur=8, color="#00000080"):
    """A soft shadow: the silhouette moved by dx, dy, blurred by `blur` (0..64), in `color`."""
    return {"dx": dx, "dy": dy, "blur": blur, "color": _hex(color)}


def shadowed(shape, given=None, **kw):
    """A copy of any shape (or group) with a shadow: shadowed(rect(...)) or
    shadowed(rect(...), dx=2, dy=3, blur=6)."""
    d = dict(shape)
    d["shadow"] = given if given is not None else shadow(**kw)
    return d


def path(d, fill=None, stroke=None, lw=None, frames=None, alpha=None, shadow=None):
    """A shape drawn from SVG path data ("M 0 0 C 10 -5 20 -5 30 0 Z"); filled as if closed."""
    return _put({"kind": "path", "d": d}, fill=fill, stroke=stroke, lineWidth=lw, frames=frames,
                alpha=alpha, shadow=shadow)


def group(shapes, clip=None, alpha=None, shadow=None, frames=None):
    """Shapes drawn as one layer: clipped to `clip` (a rect, roundrect, ellipse, polygon or path
    shape; its fill and stroke are dropped), faded by `alpha`, with one shadow for the whole."""
    d = {"kind": "group", "shapes": list(shapes)}
    if clip is not None:
        clip = {k: v for k, v in clip.items() if k not in ("fill", "stroke", "lineWidth", "alpha")}
    return _put(d, clip=clip, alpha=alpha, shadow=shadow, frames=frames)


def display(x, y, w, h, t, size=40, fill="#f5ecd7", align="center", frames=None, alpha=None,
            shadow=None):
    """Text in the display face (titles and celebrations only)."""
    return _put({"kind": "text", "x": x, "y": y, "w": w, "h": h, "text": t, "size": size,
                 "fill": _hex(fill), "align": align, "font": "display"}, frames=frames,
                alpha=alpha, shadow=shadow)


def path_d(points, closed=True):
    """SVG path data through straight corners, for mixing with curves: path_d([(0, 0), (9, 0)])."""
    d = " ".join(("M" if i == 0 else "L") + " %g %g" % (round(x, 2), round(y, 2))
                 for i, (x, y) in enumerate(points))
    return d + (" Z" if closed else "")
