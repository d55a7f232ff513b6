#!/usr/bin/env python3
"""CPU and memory of the real game while a level runs and while it is paused, under Xvfb.

Starts a private Xvfb, runs the game there (SDL's x11 driver, dummy audio, a fresh settings
file, pinned to one core), waits until the game logs that the level is ready, measures the
process's CPU over all its threads (user + system, from /proc) while the level runs, presses
Space through the XTest extension to pause it, waits for the globe to settle and measures
again. Prints one line per phase and the game's start-up line.

    tools/perf/idle_cpu.py --program build/rel/marketglobe

With --tap, the taps (fractions of the window, in order, 1.5 s apart) replace the Space press:
a screen that pauses the game by itself is measured open, e.g. the central bank of a saved game
(--state) whose player has seen the tutorials:

    tools/perf/idle_cpu.py --state STATE.json --tap 0.077,0.933 --tap 0.387,0.633
"""

import argparse
import ctypes
import os
import subprocess
import sys
import time

from xvfb_game import Game, game_command, start_xvfb

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def process_cpu_seconds(pid):
    """User + system seconds of the whole process (all threads, waited-for children)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields after the command name: state is [0], utime [11], stime [12].
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def measure(pid, seconds):
    c0, t0 = process_cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = process_cpu_seconds(pid), time.monotonic()
    return (c1 - c0) / (t1 - t0)


def memory_mb(pid):
    """Peak and current resident memory of the process (VmHWM, VmRSS) in MB."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                values[key] = int(rest.split()[0]) / 1024
    return values.get("VmHWM", 0.0), values.get("VmRSS", 0.0)


class XKeys:
    """Presses keys on an X display through the XTest extension (libX11 and libXtst)."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xt = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xt.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xt.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.xt.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit(f"cannot open display {display}")

    def move(self, x, y):
        self.xt.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x.XFlush(self.dpy)

    def click(self, x, y):
        self.move(x, y)
        self.xt.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.x.XFlush(self.dpy)
        time.sleep(0.1)
        self.xt.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x.XFlush(self.dpy)

    def press(self, keysym):
        code = self.x.XKeysymToKeycode(self.dpy, keysym)
        self.xt.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xt.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x.XFlush(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)


XK_SPACE = 0x20


def window_origin(display):
    """Where the window manager-less X server put the game's window (xwininfo), else (0, 0)."""
    try:
        out = subprocess.run(["xwininfo", "-display", display, "-name", "Market Globe"], capture_output=True,
                             text=True, timeout=10).stdout
    except (OSError, subprocess.TimeoutExpired):
        return 0, 0
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Absolute upper-left X", "Absolute upper-left Y"):
            values[key[-1]] = int(value)
    return values.get("X", 0), values.get("Y", 0)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", default="build/rel/marketglobe")
    ap.add_argument("--width", type=int, default=1280)
    ap.add_argument("--height", type=int, default=720)
    ap.add_argument("--core", type=int, default=None, help="pin the game to this core (default: none)")
    ap.add_argument("--running", type=float, default=10.0, help="seconds measured while the level runs")
    ap.add_argument("--settle", type=float, default=15.0, help="seconds after pausing before measuring")
    ap.add_argument("--paused", type=float, default=20.0, help="seconds measured while paused")
    ap.add_argument("--ready-timeout", type=float, default=180.0)
    ap.add_argument("--log", help="write the game's log to this file")
    ap.add_argument("--game", default="US:Electrocars",
                    help="faction:industry of a new game, which skips the menus ('' to open the menus)")
    ap.add_argument("--state", help="resume this saved game (the GameState JSON) instead of a new one")
    ap.add_argument("--tap", action="append", default=[],
                    help="FX,FY: tap there (fractions of the window) instead of pressing Space; repeatable")
    args = ap.parse_args()

    xvfb, display = start_xvfb(args.width, args.height)
    game = None
    try:
        cmd = game_command(args.program, args.width, args.height, "mg_idle_", args.game, args.state)
        if args.core is not None:
            cmd = ["taskset", "-c", str(args.core)] + cmd
        game = Game(cmd, display)
        lines, ready = game.lines, game.ready
        t0 = time.monotonic()
        while not ready.is_set():
            if game.process.poll() is not None:
                raise SystemExit("the game ended before the level was ready:\n" + "\n".join(lines))
            if time.monotonic() - t0 > args.ready_timeout:
                # Older builds do not log readiness: go on after the timeout.
                print(f"no readiness line after {args.ready_timeout:.0f} s; measuring anyway")
                break
            time.sleep(0.1)
        for line in game.ready_lines():
            print(line)
        time.sleep(2.0)  # the loading screen fades out
        running = measure(game.process.pid, args.running)
        print(f"running: {running * 100:.1f} % of one core over {args.running:.0f} s")

        keys = XKeys(display)
        keys.move(args.width // 2, 20)  # over the window (at the screen's origin), above the globe
        time.sleep(0.3)
        ox, oy = window_origin(display) if args.tap else (0, 0)
        for tap in args.tap:
            fx, fy = (float(v) for v in tap.split(","))
            keys.click(ox + int(fx * args.width), oy + int(fy * args.height))
            time.sleep(1.5)
        if not args.tap:
            keys.press(XK_SPACE)
        keys.close()
        time.sleep(args.settle)
        paused = measure(game.process.pid, args.paused)
        print(f"paused: {paused * 100:.2f} % of one core over {args.paused:.0f} s (after {args.settle:.0f} s)")
        peak, now = memory_mb(game.process.pid)
        print(f"memory: peak {peak:.0f} MB resident, {now:.0f} MB now")
    finally:
        if game:
            game.stop(timeout=20)
        time.sleep(0.2)
        if game and args.log:
            with open(args.log, "w") as f:
                f.write("\n".join(lines) + "\n")
        if game:
            for line in lines[-3:]:
                if "Window closed" in line:
                    print(line)
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
