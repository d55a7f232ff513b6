#!/usr/bin/env python3
"""Where the resident memory of the real game goes, from launch into a running level, under Xvfb.

Runs the game as tools/perf/idle_cpu.py does (private Xvfb, SDL's x11 driver, dummy audio, a fresh
settings file), reads /proc/PID/smaps every few tens of milliseconds until some seconds after the
level is ready, and prints, for the sample with the most resident memory (the peak) and for the
last one, how it splits by mapping:

- anonymous: the heap and other private anonymous memory (ours and the GL driver's together:
  textures, the framebuffers and compiled shaders of a software renderer live here);
- driver code: the GL driver's and LLVM's libraries (their pages that were touched);
- program, other libraries, shared images with the X server, stacks.

For the split of the heap between the game and the driver, run the game under heaptrack too
(--heaptrack): the peak heap by the library that made each allocation.

    tools/perf/memory_split.py --program build/rel/marketglobe --width 1920 --height 1080
"""

import argparse
import os
import re
import subprocess
import sys
import time

from xvfb_game import Game, game_command, start_xvfb

DRIVER = re.compile(r"(dri/|libgallium|libLLVM|libglapi|libGLX|libGLdispatch|libEGL|libGLES|libGL\.|libgbm|"
                    r"libdrm|libxcb-dri|libvulkan|libelf|libz3|libsensors)")


def category(path, program):
    if not path or path.startswith("[anon") or path == "[heap]":
        return "anonymous"
    if path.startswith("[stack"):
        return "stacks"
    if path.startswith("/SYSV") or path.startswith("/dev/shm") or path.startswith("/memfd"):
        return "shared with the X server"
    if path.startswith("["):
        return "other"
    if os.path.realpath(path) == program:
        return "program"
    if DRIVER.search(path):
        return "driver code"
    return "other libraries"


def sample(pid, program):
    """Resident kB by category, read from /proc/PID/smaps."""
    out = {}
    path = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                first = line.split(None, 1)[0]
                if "-" in first and not first.endswith(":"):
                    parts = line.split(None, 5)
                    path = parts[5].strip() if len(parts) > 5 else ""
                elif first == "Rss:":
                    c = category(path, program)
                    out[c] = out.get(c, 0) + int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return out


def show(title, s):
    total = sum(s.values())
    print(f"{title}: {total / 1024:.0f} MB resident")
    for k, v in sorted(s.items(), key=lambda kv: -kv[1]):
        print(f"  {k:26s} {v / 1024:7.1f} MB")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", default="build/rel/marketglobe")
    ap.add_argument("--width", type=int, default=1920)
    ap.add_argument("--height", type=int, default=1080)
    ap.add_argument("--after", type=float, default=8.0, help="seconds sampled after the level is ready")
    ap.add_argument("--every", type=float, default=0.03, help="seconds between samples")
    ap.add_argument("--game", default="US:Electrocars", help="faction:industry of a new game ('' for the menus)")
    ap.add_argument("--menu-seconds", type=float, default=12.0, help="with --game '': seconds at the menu")
    ap.add_argument("--heaptrack", help="run under heaptrack, writing its data to this file (.zst)")
    ap.add_argument("--ready-timeout", type=float, default=180.0)
    args = ap.parse_args()
    program = os.path.realpath(args.program)

    xvfb, display = start_xvfb(args.width, args.height)
    game = None
    try:
        cmd = game_command(program, args.width, args.height, "mg_mem_", args.game)
        if args.heaptrack:
            cmd = ["heaptrack", "-o", args.heaptrack.removesuffix(".zst")] + cmd
        game = Game(cmd, display)
        lines, ready = game.lines, game.ready
        # Under heaptrack the game is a child of its script: sample the game itself.
        pid = game.process.pid
        peak, peak_at, last = {}, 0.0, {}
        t0 = time.monotonic()
        stop_at = None
        while True:
            if game.process.poll() is not None:
                raise SystemExit("the game ended early:\n" + "\n".join(lines[-20:]))
            if args.heaptrack:
                kids = subprocess.run(["pgrep", "-P", str(game.process.pid), "-f", program], capture_output=True,
                                      text=True).stdout.split()
                pid = int(kids[0]) if kids else game.process.pid
            s = sample(pid, program)
            if s:
                last = s
                if sum(s.values()) > sum(peak.values()):
                    peak, peak_at = s, time.monotonic() - t0
            now = time.monotonic()
            if stop_at is None and (ready.is_set() or (not args.game and now - t0 > args.menu_seconds)):
                stop_at = now + (args.after if args.game else 0.0)
            if stop_at is not None and now >= stop_at:
                break
            if now - t0 > args.ready_timeout:
                raise SystemExit("the level did not get ready in time")
            time.sleep(args.every)
        for line in game.ready_lines():
            print(line)
        with open(f"/proc/{pid}/status") as f:
            hwm = next((int(l.split()[1]) for l in f if l.startswith("VmHWM")), 0)
        print(f"VmHWM (the kernel's peak): {hwm / 1024:.0f} MB")
        show(f"peak sample, {peak_at:.1f} s after launch", peak)
        show("last sample", last)
    finally:
        if game:
            game.stop(timeout=60)
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
