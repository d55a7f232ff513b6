#!/usr/bin/env python3
"""Fault trials against the built program: kills and full disks while `sim run` writes its
document, a misbehaving tracking server on 127.0.0.1, and corpora of damaged saved games,
settings files and content folders.

    tools/reliability/trials.py --program build/dev/marketglobe --work /tmp/mg-trials [--quick]

Every trial is seeded, so a run repeats exactly. The servers it starts listen on 127.0.0.1 only,
answer a bounded number of requests and stop by themselves after a few seconds. The last line
sums up; the exit code is non-zero when any trial crashed, hung, lost a document or refused in
more than one line.
"""

import argparse
import http.server
import json
import os
import random
import resource
import shutil
import signal
import socketserver
import subprocess
import sys
import threading
import time

CRASH_CODES = {-signal.SIGSEGV, -signal.SIGABRT, -signal.SIGBUS, -signal.SIGFPE, -signal.SIGILL, 134, 139}


class Tally:
    def __init__(self):
        self.counts = {}
        self.failures = []

    def add(self, group, outcome, detail=None):
        self.counts.setdefault(group, {}).setdefault(outcome, 0)
        self.counts[group][outcome] += 1
        if outcome in ("crash", "hang", "lost", "noisy", "sanitizer") and detail:
            self.failures.append(f"{group}: {outcome}: {detail}")

    def bad(self):
        return sum(n for g in self.counts.values() for o, n in g.items()
                   if o in ("crash", "hang", "lost", "noisy", "sanitizer"))


def run(cmd, timeout, **kw):
    """Runs in a process group of its own, so that a hang is ended whole (with /usr/bin/time's child)."""
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace",
                         start_new_session=True, **kw)
    try:
        out, err = p.communicate(timeout=timeout)
        return p.returncode, out, err
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.communicate()
        return None, "", ""


def outcome_of(rc, err):
    if rc is None:
        return "hang"
    if "Sanitizer" in err or "runtime error:" in err:
        return "sanitizer"
    if rc in CRASH_CODES or rc < 0:
        return "crash"
    return None


def same_file(a, b):
    try:
        with open(a, "rb") as x, open(b, "rb") as y:
            return x.read() == y.read()
    except OSError:
        return False


# ---- sim run --out: kills and full disks ---------------------------------------------------

def sim_trials(args, tally, rng):
    work = os.path.join(args.work, "sim")
    os.makedirs(work, exist_ok=True)
    ref = os.path.join(work, "ref.json")
    rc, _, err = run([args.program, "sim", "new", "--faction", "US", "--industry", "Electrocars", "--rivals", "6",
                      "--days", "45", "--seed", "3", "--out", ref], 60)
    if rc != 0:
        sys.exit(f"cannot make the reference document: {err}")
    days = "120"
    expected = os.path.join(work, "expected.json")
    t0 = time.monotonic()
    rc, _, err = run([args.program, "--seed", "5", "sim", "run", "--state", ref, "--days", days, "--out", expected], 60)
    runtime = time.monotonic() - t0
    if rc != 0:
        sys.exit(f"cannot make the expected document: {err}")

    # Killed at a random moment, writing over its own input (--out equal to --state).
    for i in range(args.kills):
        state = os.path.join(work, "state.json")
        shutil.copyfile(ref, state)
        p = subprocess.Popen([args.program, "--seed", "5", "sim", "run", "--state", state, "--days", days,
                              "--out", state], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(rng.uniform(0.0, runtime * 1.2))
        p.kill()
        _, err = p.communicate()
        if same_file(state, ref) or same_file(state, expected):
            tally.add("sim kill (--out = --state)", "kept")
        else:
            tally.add("sim kill (--out = --state)", "lost", f"trial {i}: {os.path.getsize(state)} bytes")

    # A file-size limit: killed by SIGXFSZ at that size, or (signal ignored) the write fails as on
    # a full disk.
    size = os.path.getsize(expected)
    for i in range(args.disk):
        limit = rng.randrange(0, size)
        ignore = i % 2 == 1
        out = os.path.join(work, "out.json")
        shutil.copyfile(ref, out)

        def limited(limit=limit, ignore=ignore):
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
            if ignore:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

        group = "sim full disk" if ignore else "sim killed at a file size"
        rc, _, err = run([args.program, "--seed", "5", "sim", "run", "--state", ref, "--days", days, "--out", out],
                         60, preexec_fn=limited)
        if same_file(out, ref) or same_file(out, expected):
            lines = [l for l in err.splitlines() if l.strip()]
            if ignore and rc != 0 and (len(lines) != 1 or "cannot write" not in lines[0]):
                tally.add(group, "noisy", f"limit {limit}: {err!r}")
            else:
                tally.add(group, "kept")
        else:
            tally.add(group, "lost", f"limit {limit}: rc {rc}, {os.path.getsize(out)} bytes")
        # What a failed write leaves behind is only its temporary file, which the next run replaces.
        for leftover in (out + ".tmp",):
            if os.path.exists(leftover):
                os.remove(leftover)


# ---- a misbehaving tracking server on loopback ---------------------------------------------

class FloodHandler(http.server.BaseHTTPRequestHandler):
    mode = "body"
    deadline = 0.0

    def log_message(self, *a):
        pass

    def do_GET(self):
        try:
            if self.mode == "slow":
                time.sleep(min(20.0, max(0.0, self.deadline - time.monotonic())))
                self.send_response(200)
                self.end_headers()
                self.wfile.write(b"0")
                return
            self.send_response(200)
            if self.mode == "headers":
                for n in range(200000):
                    if time.monotonic() > self.deadline:
                        break
                    self.send_header(f"X-Flood-{n}", "h" * 200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"x" * 65536
            frame = b"%x\r\n" % len(chunk) + chunk + b"\r\n"
            while time.monotonic() < self.deadline:
                self.wfile.write(frame)
        except (BrokenPipeError, ConnectionResetError):
            pass


def peak_memory_kb(args, settings, frames=None):
    frames = frames or args.frames
    cmd = ["/usr/bin/time", "-f", "maxrss_kb=%M", args.program, "--headless", "--frames", str(frames),
           "--settings", settings]
    t0 = time.monotonic()
    rc, out, err = run(cmd, args.run_limit, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    rss = next((int(l.split("=")[1]) for l in err.splitlines() if l.startswith("maxrss_kb=")), -1)
    return rc, err, rss, time.monotonic() - t0


def server_trials(args, tally):
    # The same run with tracking off is the yardstick (a sanitizer build needs far more memory).
    quiet = os.path.join(args.work, "server-none")
    os.makedirs(quiet, exist_ok=True)
    # Headless frames run unthrottled; as many as take about the server's lifetime, so the
    # requests are answered, cut off or timed out while frames go on.
    args.run_limit = 120
    probe = 500_000
    _, _, _, took = peak_memory_kb(args, os.path.join(quiet, "settings.json"), probe)
    args.frames = int(probe / max(took, 0.01) * args.server_seconds)
    args.run_limit = args.server_seconds * 4 + 30
    _, _, baseline, _ = peak_memory_kb(args, os.path.join(quiet, "settings.json"))
    print(f"no server: {args.frames} frames, peak {baseline / 1024:.0f} MB", flush=True)
    for mode in ("body", "headers", "slow"):
        handler = type("H", (FloodHandler,), {"mode": mode, "deadline": time.monotonic() + args.server_seconds})
        server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        server.daemon_threads = True
        port = server.server_address[1]
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        work = os.path.join(args.work, "server-" + mode)
        os.makedirs(work, exist_ok=True)
        settings = os.path.join(work, "settings.json")
        with open(settings, "w") as f:
            json.dump({"TrackingServerBaseUrl": f"http://127.0.0.1:{port}", "TrackingStoreId": "trial"}, f)
        rc, err, rss, took = peak_memory_kb(args, settings)
        server.shutdown()
        server.server_close()
        bad = outcome_of(rc, err)
        if bad:
            tally.add("server " + mode, bad, f"rc {rc}")
        elif rss > baseline + 64 * 1024:
            tally.add("server " + mode, "crash", f"peak memory {rss} KB")
        else:
            tally.add("server " + mode, "ok")
        print(f"server {mode}: rc {rc}, {took:.1f} s, peak {rss / 1024:.0f} MB", flush=True)


# ---- corpora of damaged inputs -------------------------------------------------------------

ODD = [0, -1, 2147483647, -2147483648, 9223372036854775807, 3.4e38, -3.4e38, 1e300, 0.5, "", "x", None, True,
       [], {}, [1, 2], {"Day": 1}]


def leaves(node, path=()):
    if isinstance(node, dict):
        for k, v in node.items():
            yield from leaves(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from leaves(v, path + (i,))
    else:
        yield path


def mutate(doc, rng):
    paths = list(leaves(doc))
    if not paths:
        return doc
    path = rng.choice(paths)
    if not path:
        return rng.choice(ODD)
    parent = doc
    for p in path[:-1]:
        parent = parent[p]
    what = rng.randrange(3)
    if what == 2 and isinstance(parent, dict):
        del parent[path[-1]]
    else:
        parent[path[-1]] = rng.choice(ODD)
    return doc


def damage(text, rng):
    if not text:
        return text
    at = rng.randrange(len(text))
    what = rng.randrange(3)
    if what == 0:
        return text[:at] + chr(rng.randrange(1, 256)) + text[at + 1:]
    if what == 1:
        return text[:at]
    return text[:at] + text[at:at + 64] + text[at:]


def one_line_refusal(rc, err):
    lines = [l for l in err.splitlines() if l.strip() and not l.startswith("[")]
    return rc != 0 and len(lines) == 1


def corpus_trials(args, tally, rng):
    work = os.path.join(args.work, "corpus")
    os.makedirs(work, exist_ok=True)
    ref_text = open(os.path.join(args.work, "sim", "ref.json")).read()
    ref = json.loads(ref_text)
    state = os.path.join(work, "state.json")
    for i in range(args.corpus):
        if i % 3 == 0:
            text = damage(ref_text, rng)
        else:
            doc = json.loads(ref_text)
            for _ in range(rng.randrange(1, 4)):
                doc = mutate(doc, rng)
            text = json.dumps(doc)
        with open(state, "w", errors="replace") as f:
            f.write(text)
        rc, out, err = run([args.program, "sim", "run", "--state", state, "--days", "3"], 60)
        bad = outcome_of(rc, err)
        if bad:
            tally.add("saved games", bad, f"mutant {i}: rc {rc}: {err[-300:]!r}")
        elif rc == 0:
            tally.add("saved games", "ran")
        elif one_line_refusal(rc, err):
            tally.add("saved games", "refused in one line")
        else:
            tally.add("saved games", "noisy", f"mutant {i}: {err!r}")

    settings_dir = os.path.join(work, "settings")
    good = {"GameState": ref_text, "RewarderAdsCount": 2, "RewarderAdsStartTime": "1800000000",
            "LocalLeaderboard": json.dumps({"b": [{"UserId": "u", "Score": 5, "Time": 1}]}),
            "PlayServicesLocalUserId": "local-0123456789abcdef"}
    for i in range(args.corpus // 2):
        shutil.rmtree(settings_dir, ignore_errors=True)
        os.makedirs(settings_dir)
        if i % 2:
            text = damage(json.dumps(good, indent=1), rng)
        else:
            file = dict(good)
            key = rng.choice(list(file))
            if key == "GameState":
                file[key] = json.dumps(mutate(json.loads(ref_text), rng))
            elif key == "LocalLeaderboard":
                board = json.loads(file[key])
                file[key] = json.dumps(mutate(board, rng))
            else:
                file[key] = rng.choice(ODD)
            text = json.dumps(file)
        with open(os.path.join(settings_dir, "settings.json"), "w", errors="replace") as f:
            f.write(text)
        rc, out, err = run([args.program, "--headless", "--frames", "30", "--settings",
                            os.path.join(settings_dir, "settings.json")], 60,
                           env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        bad = outcome_of(rc, err)
        if bad:
            tally.add("settings files", bad, f"mutant {i}: rc {rc}: {err[-300:]!r}")
        elif rc == 0:
            tally.add("settings files", "started")
        else:
            tally.add("settings files", "noisy", f"mutant {i}: rc {rc}: {err[-300:]!r}")

    content = os.path.join(args.work, "content-src")
    if not os.path.isdir(content):
        shutil.copytree(args.content, content)
    names = sorted(n for n in os.listdir(content) if n.endswith(".json"))
    for i in range(args.corpus // 2):
        folder = os.path.join(work, "content")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(content, folder)
        name = rng.choice(names)
        path = os.path.join(folder, name)
        text = open(path).read()
        if i % 4 == 0:
            text = damage(text, rng)
        else:
            doc = json.loads(text)
            for _ in range(rng.randrange(1, 4)):
                doc = mutate(doc, rng)
            text = json.dumps(doc)
        with open(path, "w", errors="replace") as f:
            f.write(text)
        rc, out, err = run([args.program, "content", "check", "--data", folder,
                            "--l10n", os.path.join(os.path.dirname(args.content), "l10n")], 60)
        bad = outcome_of(rc, err)
        if bad:
            tally.add("content folders", bad, f"mutant {i} of {name}: rc {rc}: {err[-300:]!r}")
        elif rc in (0, 1):
            tally.add("content folders", "passed" if rc == 0 else "problems listed")
        else:
            tally.add("content folders", "noisy", f"mutant {i} of {name}: rc {rc}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--content", help="content folder (default: the build's assets/content)")
    ap.add_argument("--quick", action="store_true", help="a few of each, for the test suite")
    ap.add_argument("--seed", type=int, default=23)
    args = ap.parse_args()
    args.program = os.path.abspath(args.program)
    if not args.content:
        args.content = os.path.join(os.path.dirname(args.program), "assets", "content")
    args.kills, args.disk, args.corpus = (20, 20, 40) if args.quick else (300, 200, 600)
    args.server_seconds = 3.0 if args.quick else 8.0
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    rng = random.Random(args.seed)
    tally = Tally()
    sim_trials(args, tally, rng)
    server_trials(args, tally)
    corpus_trials(args, tally, rng)
    for group, outcomes in tally.counts.items():
        print(f"{group}: " + ", ".join(f"{n} {o}" for o, n in sorted(outcomes.items())))
    for f in tally.failures[:20]:
        print("  " + f)
    total = sum(n for g in tally.counts.values() for n in g.values())
    print(f"{total} trials, {tally.bad()} bad (crash, hang, sanitizer report, document lost, refusal not one line)")
    return 1 if tally.bad() else 0


if __name__ == "__main__":
    sys.exit(main())
