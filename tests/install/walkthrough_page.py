#!/usr/bin/env python3
"""Opens a walkthrough page in headless Chromium and reads it as a player would: the first
step's nudge and answer are hidden, a click on "Where to look" shows the nudge, a click on
"Show me how" shows the answer.

    walkthrough_page.py PAGE.html [SHOT.png]

Chromium is driven over its DevTools pipe (--remote-debugging-pipe), so nothing beyond the
browser and Python's standard library is needed. Exits 77 (skipped) without chromium.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, exe, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [exe, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                "--remote-debugging-pipe", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium will not start as root otherwise
        # The browser reads commands on its fd 3 and writes answers on its fd 4.
        self._proc = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), start_new_session=True,
            preexec_fn=lambda: (os.dup2(to_browser_r, 3), os.dup2(from_browser_w, 4)))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next = 0
        self.session = None

    def call(self, method, params=None, timeout=20):
        self._next += 1
        msg = {"id": self._next, "method": method, "params": params or {}}
        if self.session:
            msg["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(msg).encode() + b"\0")
        deadline = time.time() + timeout
        while time.time() < deadline:
            while b"\0" in self._buffer:
                raw, self._buffer = self._buffer.split(b"\0", 1)
                answer = json.loads(raw)
                if answer.get("id") == self._next:
                    if "error" in answer:
                        raise RuntimeError("%s: %s" % (method, answer["error"]))
                    return answer.get("result", {})
            chunk = os.read(self._from_browser, 65536)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self._buffer += chunk
        raise RuntimeError(method + ": no answer")

    def eval(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return r["result"].get("value")

    def click(self, selector):
        box = self.eval("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                        " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": box[0], "y": box[1], "button": "left", "clickCount": 1})

    def close(self):
        # The browser's helper processes are in its session: end them all before the profile goes.
        try:
            os.killpg(self._proc.pid, 9)
        except ProcessLookupError:
            pass
        self._proc.wait()


def main():
    page = os.path.abspath(sys.argv[1])
    exe = shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        print("skipped: no chromium on PATH")
        return 77
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        b = Browser(exe, profile)
        try:
            # The first page may come a moment after the browser answers.
            target = None
            for _ in range(200):
                pages = [t for t in b.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
                if pages:
                    target = pages[0]
                    break
                time.sleep(0.05)
            if target is None:
                raise RuntimeError("the browser opened no page")
            b.session = b.call("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})["sessionId"]
            b.call("Page.navigate", {"url": "file://" + page})
            for _ in range(400):
                if b.eval("location.protocol === 'file:' && document.readyState === 'complete'"
                          " && !!document.querySelector('#step1')"):
                    break
                time.sleep(0.05)
            step = "document.querySelector('#step1')"
            look = b.eval(step + ".querySelector('details.look > p').textContent")
            answer = b.eval(step + ".querySelector('details.answer > p').textContent")
            shown = lambda: b.eval(step + ".innerText")
            failures = []
            if not look or not answer:
                failures.append("step 1 has no nudge or no answer")
            if look in shown() or answer in shown():
                failures.append("step 1 shows its nudge or answer before any reveal")
            b.click("#step1 details.look > summary")
            if look not in shown():
                failures.append("'Where to look' did not show the nudge")
            if answer in shown():
                failures.append("the nudge's reveal showed the answer too")
            b.click("#step1 details.answer > summary")
            if answer not in shown():
                failures.append("'Show me how' did not show the answer")
            if len(sys.argv) > 2:  # a picture of the page as the player now sees it
                import base64
                b.call("Emulation.setDeviceMetricsOverride",
                       {"width": 800, "height": 900, "deviceScaleFactor": 1, "mobile": False})
                shot = b.call("Page.captureScreenshot", {"format": "png"})["data"]
                with open(sys.argv[2], "wb") as f:
                    f.write(base64.b64decode(shot))
        finally:
            b.close()
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("step 1 of %s: nudge and answer each behind their reveal" % os.path.basename(page))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
