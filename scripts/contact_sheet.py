#!/usr/bin/env python3
"""Contact sheet of a level: plays a level's walkthrough (or any driver script) in morvane-drive,
takes a shot each time the game waits for the player, drops the shots that look like one already
kept, and lays the rest out as one JPEG (docs/screens/levelN-contact.jpg, under 1 MB).

    python3 scripts/contact_sheet.py 1                 # level 1 from its walkthrough
    python3 scripts/contact_sheet.py shell             # the shell's screens and dialogs
    python3 scripts/contact_sheet.py 2 --script my.drive --keep-shots /tmp/l2
    python3 scripts/contact_sheet.py 1 --shot-at 'm7' --keep-shots /tmp/s   # only shots after taps of ...m7...

The script is the level's walkthrough (tests/scenarios/levelN_walkthrough.drive), else its
interim walk (levelN_interim.drive). Its `expect` lines and queries are left out, so a sheet can
be made of art that is still changing. A shot is taken before every tap, drag, press or key that
follows a wait (the screen the player acts on), and at the end. Needs ImageMagick (setup.sh).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INPUT = ("tap", "drag", "press", "key", "ad")
QUERIES = ("expect", "expect-not", "get", "field", "store", "app", "sounds", "opened", "log")

# The shell's screens and dialogs, from a fresh start; each `shot` is one picture.
SHELL_SCRIPT = """#! options: --ads none
frames 2
shot
wait 1500
shot
wait 3400
shot
tap play_btn
frames 2
shot
tap next_btns
frames 2
shot
tap L2
frames 8
shot
tap level_ad.levelYes
wait 1200
shot
key back
frames 4
shot
tap ext_level.exNo
frames 2
tap L1
frames 8
shot
wait 400
shot
wait 2500
shot
tap StartGameMc.MainGameMc1.Play_level
frames 2
shot
tap StartGameMc.MainGameMc1.HOME_BTN
frames 4
shot
"""


def default_script(level):
    for name in ("level%s_walkthrough.drive" % level, "level%s_interim.drive" % level):
        p = os.path.join(ROOT, "tests", "scenarios", name)
        if os.path.exists(p):
            return p
    sys.exit("no walkthrough or interim script for level %s: give --script" % level)


def plan(lines, only=None):
    """The script without its checks, with `shot` lines where the player would look."""
    out, waited, last_input = [], False, ""
    for raw in lines:
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word = line.split()[0]
        if word in QUERIES:
            continue
        if word == "shot":
            out.append(("shot", last_input))
            continue
        if word in INPUT and waited and (only is None or re.search(only, last_input)):
            out.append(("shot", last_input))
        if word in INPUT:
            waited = False
            last_input = line
        elif word in ("wait", "frames"):
            waited = True
        out.append((line, None))
    out.append(("shot", last_input))
    return out


def options_of(lines):
    for line in lines:
        if line.startswith("#! options:"):
            return line.split(":", 1)[1].split()
    return []


def run(drive, art, opts, steps, shots_dir):
    """Runs the steps in one driver; returns [(png, what led there)]."""
    cmds, shots = [], []
    for line, why in steps:
        if line == "shot":
            path = os.path.join(shots_dir, "%04d.png" % len(shots))
            shots.append((path, why))
            cmds.append("shot " + path)
        else:
            cmds.append(line)
    args = [drive] + (["--art", art] if art else []) + opts + ["-"]
    p = subprocess.run(args, input="\n".join(cmds) + "\n", text=True, capture_output=True)
    if p.returncode != 0:
        sys.stderr.write(p.stderr)
        sys.stderr.write("(the driver stopped; the sheet shows the shots taken before)\n")
    return [s for s in shots if os.path.exists(s[0])]


def thumb_key(png):
    # A 40 x 24 grey picture of the shot without the top strip (score and time change by the second).
    raw = subprocess.run(["convert", png, "-crop", "800x428+0+52", "+repage", "-resize", "40x24!",
                          "-colorspace", "gray", "-depth", "8", "gray:-"], capture_output=True).stdout
    return raw


def distinct(shots, threshold):
    kept, keys = [], []
    for png, why in shots:
        k = thumb_key(png)
        if any(sum(abs(a - b) for a, b in zip(k, o)) / max(1, len(k)) < threshold for o in keys):
            continue
        kept.append((png, why))
        keys.append(k)
    return kept


def label_of(i, why):
    if not why:
        return "%d start" % i
    parts = why.split()
    target = parts[-1].split(".")[-1] if parts[0] in ("tap", "drag", "press") else " ".join(parts)
    if parts[0] == "drag":
        target = parts[1].split(".")[-1] + " > " + target
    return "%d %s" % (i, target)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", help="level number (1, 2, 3) or 'shell'")
    ap.add_argument("--script", help="driver script to play (default: the level's walkthrough)")
    ap.add_argument("--drive", default=os.path.join(ROOT, "build", "release", "app", "morvane-drive"))
    ap.add_argument("--art", help="art file (default: the driver's own)")
    ap.add_argument("--out", help="JPEG to write (default docs/screens/levelN-contact.jpg)")
    ap.add_argument("--keep-shots", help="folder to keep the chosen full-size shots in")
    ap.add_argument("--shot-at", help="only shots before inputs whose line matches this pattern")
    ap.add_argument("--threshold", type=float, default=1.2, help="how different a shot must be to stay")
    ap.add_argument("--columns", type=int, default=6)
    a = ap.parse_args()
    for tool in ("convert", "montage"):
        if not shutil.which(tool):
            sys.exit("%s not found: run scripts/setup.sh (imagemagick)" % tool)
    if not os.path.exists(a.drive):
        sys.exit("%s not found: build first (cmake --build --preset release)" % a.drive)
    if a.script:
        lines = open(a.script).read().splitlines()
    elif a.level == "shell":
        lines = SHELL_SCRIPT.splitlines()
    else:
        lines = open(default_script(a.level)).read().splitlines()
    name = "shell" if a.level == "shell" else "level%s" % a.level
    out = a.out or os.path.join(ROOT, "docs", "screens", name + "-contact.jpg")
    tmp = tempfile.mkdtemp(prefix="contact-")
    try:
        shots = run(a.drive, a.art, options_of(lines), plan(lines, a.shot_at), tmp)
        kept = distinct(shots, a.threshold)
        if not kept:
            sys.exit("no shots taken")
        if a.keep_shots:
            os.makedirs(a.keep_shots, exist_ok=True)
            for i, (png, why) in enumerate(kept):
                shutil.copy(png, os.path.join(a.keep_shots, "%03d.png" % i))
            with open(os.path.join(a.keep_shots, "index.txt"), "w") as f:
                f.write("".join("%03d %s\n" % (i, why or "start") for i, (png, why) in enumerate(kept)))
        cmd = ["montage"]
        for i, (png, why) in enumerate(kept):
            cmd += ["-label", label_of(i, why), png]
        cmd += ["-tile", "%dx" % a.columns, "-geometry", "240x144+4+4", "-pointsize", "11",
                "-background", "#1a1522", "-fill", "#f5ecd7", "-title", "Morvane %s: %d screens" % (name, len(kept)),
                "-quality", "72", out]
        subprocess.run(cmd, check=True)
        # Keep the sheet under 1 MB however many screens the level has.
        q = 72
        while os.path.getsize(out) > 1000000 and q > 30:
            q -= 8
            subprocess.run(["convert", out, "-quality", str(q), out], check=True)
        print("%s: %d shots, %d kept, %d KB" % (out, len(shots), len(kept), os.path.getsize(out) // 1024))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
