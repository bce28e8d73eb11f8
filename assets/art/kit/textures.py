# Seeded PNG textures for the art (wood, plaster, wallpaper, metal, fabric, stone, brick), made
# with nothing but the standard library. The same seed gives the same bytes on every build; every
# texture tiles without a seam, so a "tile" paint can repeat it over a whole wall.
#
#     import textures
#     images = textures.images("l1_", ["wood", "plaster"], seed=1)   # {"l1_wood": "textures/l1_wood.png", ...}
#     artkit.write(path, about, symbols, extra={"images": images})   # then fill=tex("l1_wood")
#
# Image keys are shared by every file of the game, so each generator gives its own prefix.
import math
import os
import random
import struct
import zlib

import artkit


def write_png(path, w, h, rgb_rows):
    """An 8-bit RGB PNG from rows of (r, g, b) tuples."""
    raw = bytearray()
    for row in rgb_rows:
        raw.append(0)  # filter: none
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


class _Noise:
    """Value noise on a lattice that wraps every `period` cells, so it tiles."""

    def __init__(self, rng, period):
        self.p = period
        self.v = [[rng.random() for _ in range(period)] for _ in range(period)]

    def at(self, x, y):
        # x, y in lattice cells
        xi, yi = math.floor(x), math.floor(y)
        fx, fy = x - xi, y - yi
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.p
        x0, x1, y0, y1 = xi % p, (xi + 1) % p, yi % p, (yi + 1) % p
        a = self.v[y0][x0] + (self.v[y0][x1] - self.v[y0][x0]) * fx
        b = self.v[y1][x0] + (self.v[y1][x1] - self.v[y1][x0]) * fx
        return a + (b - a) * fy


def _fbm(rng, size, base_cells, octaves):
    """Fractal noise 0..1 on a size x size grid, tiling; finer octaves weigh less."""
    layers = [(_Noise(rng, base_cells << o), (base_cells << o) / size, 0.5 ** o) for o in range(octaves)]
    total = sum(wt for _, _, wt in layers)

    def f(x, y):
        return sum(n.at(x * k, y * k) * wt for n, k, wt in layers) / total
    return f


def _hexrgb(c):
    c = artkit._hex(c)
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def _mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def wood(rng, size, dark="#5a3818", light="#b07a45"):
    d, l = _hexrgb(dark), _hexrgb(light)
    warp = _fbm(rng, size, 4, 3)
    grain = _Noise(rng, 64)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # planks' grain runs along x: rings in y bent by low noise, fine streaks on top
            ring = math.sin((y / size * 6 + warp(x, y) * 2.2) * 2 * math.pi)
            streak = grain.at(x / size * 4, y / size * 64)
            t = 0.55 + 0.3 * ring * abs(ring) + 0.25 * (streak - 0.5)
            row.append(_mix(d, l, t))
        rows.append(row)
    return rows


def plaster(rng, size, dark="#cfc3a8", light="#efe6d2"):
    d, l = _hexrgb(dark), _hexrgb(light)
    cloud = _fbm(rng, size, 4, 4)
    return [[_mix(d, l, 0.25 + 0.9 * (cloud(x, y) - 0.25) + (rng.random() - 0.5) * 0.12)
             for x in range(size)] for y in range(size)]


def wallpaper(rng, size, dark="#5e3b4f", light="#7d536a"):
    d, l = _hexrgb(dark), _hexrgb(light)
    cloud = _fbm(rng, size, 2, 3)
    half = size / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # thin stripes and a diamond motif between them, lightly aged
            sx = (x % (size // 4)) / (size / 4)
            stripe = 1.0 if abs(sx - 0.5) < 0.04 else 0.0
            cx, cy = (x % half) - half / 2, (y % half) - half / 2
            diamond = 1.0 if abs(cx) + abs(cy) < half * 0.22 else 0.0
            ring = 1.0 if abs(abs(cx) + abs(cy) - half * 0.32) < 1.2 else 0.0
            t = 0.15 + 0.7 * max(stripe, diamond, ring * 0.8) + 0.25 * (cloud(x, y) - 0.5)
            row.append(_mix(d, l, t))
        rows.append(row)
    return rows


def metal(rng, size, dark="#6f7a82", light="#c3ccd2"):
    d, l = _hexrgb(dark), _hexrgb(light)
    brush = _Noise(rng, size)
    sheen = _fbm(rng, size, 2, 2)
    # brushed: streaks along x (noise stretched 32 times), a broad sheen over them
    return [[_mix(d, l, 0.35 + 0.5 * sheen(x, y) + 0.35 * (brush.at(x / 32, y) - 0.5))
             for x in range(size)] for y in range(size)]


def fabric(rng, size, dark="#6b2a2a", light="#9c4a42"):
    d, l = _hexrgb(dark), _hexrgb(light)
    cloud = _fbm(rng, size, 4, 2)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # plain weave: warp and weft threads cross over and under every 4 pixels
            over = ((x // 4) + (y // 4)) % 2
            along = (y % 4) / 3 if over else (x % 4) / 3
            thread = math.sin(along * math.pi)
            t = 0.2 + 0.55 * thread + 0.3 * (cloud(x, y) - 0.5) + (rng.random() - 0.5) * 0.1
            row.append(_mix(d, l, t))
        rows.append(row)
    return rows


def stone(rng, size, dark="#5d5a55", light="#a19b91"):
    d, l = _hexrgb(dark), _hexrgb(light)
    cloud = _fbm(rng, size, 3, 5)
    vein = _fbm(rng, size, 2, 3)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            v = abs(vein(x, y) - 0.5)
            t = 0.2 + 1.1 * (cloud(x, y) - 0.3) - (0.35 if v < 0.02 else 0)
            row.append(_mix(d, l, t + (rng.random() - 0.5) * 0.08))
        rows.append(row)
    return rows


def brick(rng, size, dark="#7a3424", light="#b0583c", mortar="#c9bca3"):
    d, l, m = _hexrgb(dark), _hexrgb(light), _hexrgb(mortar)
    bh, bw = size // 4, size // 2  # four courses, two bricks a course: tiles at `size`
    shade = {}
    cloud = _fbm(rng, size, 8, 3)
    rows = []
    for y in range(size):
        row = []
        course = y // bh
        for x in range(size):
            xs = (x + (bw // 2 if course % 2 else 0)) % size
            col = xs // bw
            if y % bh < 2 or xs % bw < 2:
                row.append(_mix(m, (255, 255, 255), (cloud(x, y) - 0.5) * 0.3))
                continue
            key = (course, col)
            if key not in shade:
                shade[key] = rng.random()
            row.append(_mix(d, l, 0.2 + 0.6 * shade[key] + 0.4 * (cloud(x, y) - 0.5)))
        rows.append(row)
    return rows


KINDS = {"wood": wood, "plaster": plaster, "wallpaper": wallpaper, "metal": metal,
         "fabric": fabric, "stone": stone, "brick": brick}


def make(kind, key, seed=1, size=128, **colours):
    """Writes texture `kind` as textures/<key>.png in the generators' output folder and returns
    its path relative to that folder (the art folder), for the file's "images"."""
    if kind not in KINDS:
        raise SystemExit("textures: no texture kind %r (%s)" % (kind, ", ".join(sorted(KINDS))))
    rng = random.Random("%s:%s:%d" % (kind, key, seed))
    rel = "textures/%s.png" % key
    write_png(artkit.out_path(rel), size, size, KINDS[kind](rng, size, **colours))
    return rel


def images(prefix, kinds, seed=1, size=128, from_dir=""):
    """Makes each kind as `prefix + kind` and returns the "images" map for a file written in
    `from_dir` (relative to the art folder: "" for art/, "level1" for art/level1/)."""
    out = {}
    for kind in kinds:
        rel = make(kind, prefix + kind, seed, size)
        out[prefix + kind] = os.path.relpath(rel, from_dir or ".")
    return out
