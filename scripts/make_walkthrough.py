#!/usr/bin/env python3
"""Writes the walkthrough pages that the hint button opens, one per level, from the marks in
the levels' walkthrough scripts (tests/scenarios/levelN_walkthrough.drive), so that a page
cannot drift from the play-through the tests run.

    python3 scripts/make_walkthrough.py --out DIR      (writes DIR/walkthrough/*.html)

A mark is a comment line of the script; a step is three of them, placed before its commands:

    #> step: The study
    #> look: The painting on the left wall shows an order of colours. ...
    #> do: Open the tile panel and swap tiles until ...

"step" names where the step happens (a room the art names on screen), "look" is the nudge and
"do" the answer. On the page each step hides its nudge behind one reveal and its answer behind
a second. Adding a level is adding marks to its walkthrough script. Standard library only.
"""
import html
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")
LEVEL_NAMES = {1: "Level 1", 2: "Level 2", 3: "Level 3"}

STYLE = """
:root { color-scheme: dark; }
body { margin: 0; font: 17px/1.5 "DejaVu Sans", sans-serif; background: #141b2e; color: #f3ead7; }
header { padding: 24px 20px 8px; text-align: center; }
h1 { margin: 0; font-size: 30px; color: #f6c35a; }
header p { margin: 6px 0 0; color: #c9bfa9; }
main { max-width: 760px; margin: 0 auto; padding: 8px 16px 48px; }
nav { text-align: center; margin: 8px 0 16px; }
nav a { color: #f6c35a; margin: 0 10px; }
section { background: #1f2a45; border: 1px solid #34436a; border-radius: 12px; margin: 14px 0;
          padding: 12px 16px; box-shadow: 0 3px 10px #0006; }
h2 { margin: 0 0 8px; font-size: 19px; }
h2 span { color: #9fb0d8; font-weight: normal; }
details { margin: 6px 0; }
summary { cursor: pointer; display: inline-block; padding: 6px 14px; border-radius: 18px;
          background: #34436a; color: #fff; user-select: none; }
details.answer summary { background: #8a4b1c; }
details[open] > summary { opacity: 0.75; }
details p { margin: 10px 4px; }
"""


def read_steps(path):
    """The marked steps of one walkthrough script: a list of {"step", "look", "do"}."""
    steps = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            if not line.startswith("#>"):
                continue
            key, sep, value = line[2:].strip().partition(":")
            key, value = key.strip(), value.strip()
            if not sep or key not in ("step", "look", "do") or not value:
                sys.exit("%s:%d: a mark reads '#> step|look|do: text'" % (path, number))
            if key == "step":
                steps.append({"step": value})
            elif not steps or key in steps[-1]:
                sys.exit("%s:%d: '%s' outside a step or given twice" % (path, number, key))
            else:
                steps[-1][key] = value
    for i, s in enumerate(steps, start=1):
        if "look" not in s or "do" not in s:
            sys.exit("%s: step %d (%s) needs both 'look' and 'do'" % (path, i, s["step"]))
    return steps


def page(level, steps, levels):
    e = html.escape
    nav = " ".join('<a href="level%d.html">%s</a>' % (n, e(LEVEL_NAMES[n])) for n in levels if n != level)
    out = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
           '<meta name="viewport" content="width=device-width, initial-scale=1">',
           "<title>Morvane: %s walkthrough</title>" % e(LEVEL_NAMES[level]),
           '<link rel="stylesheet" href="style.css">', "</head>", "<body>",
           "<header><h1>%s walkthrough</h1>" % e(LEVEL_NAMES[level]),
           "<p>Stuck? Find the step you are at. Open <b>Where to look</b> for a nudge; open "
           "<b>Show me how</b> only if the nudge was not enough.</p></header>", "<main>"]
    if nav:
        out.append("<nav>Other levels: %s</nav>" % nav)
    for i, s in enumerate(steps, start=1):
        out += ['<section id="step%d">' % i,
                "<h2>Step %d <span>&middot; %s</span></h2>" % (i, e(s["step"])),
                '<details class="look"><summary>Where to look</summary><p>%s</p>' % e(s["look"]),
                '<details class="answer"><summary>Show me how</summary><p>%s</p></details>' % e(s["do"]),
                "</details>", "</section>"]
    out += ["</main>", "</body>", "</html>"]
    return "\n".join(out) + "\n"


def main():
    args = sys.argv[1:]
    if len(args) != 2 or args[0] != "--out":
        sys.exit("usage: make_walkthrough.py --out DIR")
    folder = os.path.join(args[1], "walkthrough")
    os.makedirs(folder, exist_ok=True)
    found = {}
    for level in sorted(LEVEL_NAMES):
        script = os.path.join(SCENARIOS, "level%d_walkthrough.drive" % level)
        if os.path.exists(script):
            steps = read_steps(script)
            if steps:
                found[level] = steps
    for level, steps in found.items():
        with open(os.path.join(folder, "level%d.html" % level), "w", encoding="utf-8") as f:
            f.write(page(level, steps, sorted(found)))
    with open(os.path.join(folder, "style.css"), "w", encoding="utf-8") as f:
        f.write(STYLE.lstrip())


if __name__ == "__main__":
    main()
