"""The real game in a private Xvfb, for the measuring scripts beside this file.

Starts an Xvfb a little larger than the window on a free display, runs the game there (SDL's x11
driver, dummy audio, a fresh settings file), collects its log lines on a thread and notes when the
level is ready, and stops both again.
"""

import os
import signal
import subprocess
import tempfile
import threading
import time


def free_display():
    for n in range(91, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise SystemExit("no free X display number")


def start_xvfb(width, height):
    """A private Xvfb with room for a width x height window; returns it and its display name."""
    n = free_display()
    display = f":{n}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{width + 64}x{height + 64}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            break
        time.sleep(0.05)
    return xvfb, display


def game_command(program, width, height, prefix, game="", state=None):
    """The game's command line: a fresh settings file, the window's size, and a new game
    ("faction:industry", which skips the menus) or a saved one (the GameState JSON)."""
    work = tempfile.mkdtemp(prefix=prefix)
    cmd = [program, "--settings", os.path.join(work, "settings.json"), "--width", str(width), "--height", str(height)]
    if state:
        cmd += ["--state", state]
    elif game:
        faction, _, industry = game.partition(":")
        cmd += ["--faction", faction, "--industry", industry]
    return cmd


class Game:
    """The game running on a display; `lines` fills with its log and `ready` is set once the
    level is ready."""

    def __init__(self, cmd, display):
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.lines = []
        self.ready = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.append(line.rstrip())
            if "level is ready" in line:
                self.ready.set()

    def ready_lines(self):
        return [line for line in self.lines if "level is ready" in line]

    def stop(self, timeout):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
