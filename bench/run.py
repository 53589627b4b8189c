#!/usr/bin/env python3
"""run.py -- builds the benchmarks in Release and prints the games' figures against the floor

    bench/run.py [--build DIR] [--rounds N] [--no-build] [--figures LIST]

Every figure is measured side by side with the stack's own floor in the same
run, in runs that alternate between the programs, and is shown as the median
over the runs with its spread (lowest and highest run) in brackets:

 1. each game's frame time in its heaviest phase, real GL under Xvfb;
 2. our own code's share of that frame (null GL stand-in), a tick's CPU time,
    and what the gamepad's poll adds to a tick with no pad plugged in, before
    SDL is loaded and with SDL's controller support up;
 3. each game's tick rate while playing, against the floor program's;
 4. exec to first drawn frame, and peak resident memory, against the floor's;
 5. the DXF reader's throughput on a 100,000-face file against a bare fgets
    pass, and against dxflib and dime.

Needs Xvfb and xdotool; runs on a private X server with Mesa's software
renderer. Takes about four minutes; --figures picks some of the five
(--figures 4 measures start-up alone, in well under a minute).
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGETS = ["pudwig100m", "pudwig1line", "bench_floor", "bench_shim",
           "bench_frame_sprint", "bench_frame_sprint_null",
           "bench_frame_puzzle", "bench_frame_puzzle_null",
           "bench_dxf_null", "bench_dxf_gl", "bench_pad"]
STAGE_11 = 11  # the puzzle's heaviest stage: every cell of its board is a block


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def build(build_dir):
    subprocess.run(["cmake", "-S", SOURCE, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                    "-DPUDWIG_BENCH=ON", "-DPUDWIG_TESTS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j2", "--target"] + TARGETS, check=True,
                   stdout=subprocess.DEVNULL)


class Display:
    """A private Xvfb on the first free display from :70 on."""

    def __init__(self):
        self.process = None
        for n in range(70, 131):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.process = subprocess.Popen(
                ["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.environ["DISPLAY"] = f":{n}"
            for _ in range(100):
                if subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0:
                    return
                if self.process.poll() is not None:
                    break
                time.sleep(0.05)
            self.close()
        sys.exit("run.py: no X server could be started")

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        self.process = None


def key_value(line):
    """Numbers of a key=value line; other values stay text."""
    figures = {}
    for key, value in re.findall(r'(\w+)=("[^"]*"|\S+)', line):
        try:
            figures[key] = float(value)
        except ValueError:
            figures[key] = value.strip('"')
    return figures


def run_lines(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True, cwd=SOURCE)
    return [key_value(line) for line in out.stdout.splitlines() if "=" in line]


# ---- playing: the real programs under the shim, driven with real keys ----

def xdotool(*args):
    return subprocess.run(["xdotool"] + list(args), capture_output=True, text=True)


def wait_window(title, process, errors, fatal, limit=15.0):
    """Focuses the program's window; None if the program ended first and this was not fatal."""
    until = time.time() + limit
    while time.time() < until:
        found = xdotool("search", "--name", f"^{title}$").stdout.split()
        if found:
            xdotool("windowfocus", "--sync", found[0])
            return found[0]
        if process.poll() is not None:
            errors.seek(0)
            said = errors.read().decode(errors="replace")[:500]
            if not fatal:
                return None
            sys.exit(f"run.py: {title} ended before its window opened (status {process.returncode}): {said}")
        time.sleep(0.02)
    sys.exit(f"run.py: no window titled {title}")


class Session:
    """One program started under the shim; its figures are read after it ends."""

    def __init__(self, build_dir, program, title, *args):
        self.title = title
        fd, self.out = tempfile.mkstemp(prefix="pudwig-bench-")
        os.close(fd)
        env = dict(os.environ, LD_PRELOAD=os.path.join(build_dir, "bench", "bench_shim.so"),
                   PUDWIG_BENCH_OUT=self.out)
        for attempt in range(3):  # a busy X server now and then refuses a connection
            self.errors = tempfile.TemporaryFile()
            env["PUDWIG_BENCH_EXEC_NS"] = str(now_ns())  # just before the exec
            self.process = subprocess.Popen([program] + list(args), cwd=SOURCE, env=env,
                                            stdout=subprocess.DEVNULL, stderr=self.errors)
            self.window = wait_window(title, self.process, self.errors, fatal=attempt == 2)
            if self.window:
                break

    def keys(self, delay_ms, keys):
        """Types keys one after another; returns the time span it took."""
        start = now_ns()
        xdotool("key", "--delay", str(delay_ms), *keys)
        return start, now_ns()

    def finish(self):
        xdotool("key", "Escape")
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
            sys.exit(f"run.py: {self.title} did not end on ESC")
        figures = {"ticks": [], "frames": []}
        with open(self.out) as report:
            for line in report:
                parts = line.split()
                if parts[0] == "tick":
                    figures["ticks"].append((int(parts[1]), int(parts[2])))
                elif parts[0] == "frame":
                    figures["frames"].append((int(parts[1]), int(parts[2])))
                else:
                    figures[parts[0]] = int(parts[1])
        os.unlink(self.out)
        figures["first_frame_ms"] = (figures["first_swap"] - figures["exec"]) / 1e6
        figures["peak_mib"] = figures["peak_kib"] / 1024.0
        return figures


def window_figures(figures, start, end):
    """Tick rate, tick CPU and display time of the ticks and frames inside [start, end]."""
    ticks = [t for t in figures["ticks"] if start <= t[0] <= end]
    frames = [f for f in figures["frames"] if start <= f[0] <= end]
    if len(ticks) < 2:
        sys.exit("run.py: no ticks were seen while playing")
    rate = (len(ticks) - 1) / ((ticks[-1][0] - ticks[0][0]) / 1e9)
    cpu = sorted(t[1] / 1e3 for t in ticks)
    display = sorted(f[1] / 1e3 for f in frames)
    figures.update(rate=rate, frames_per_tick=len(frames) / len(ticks),
                   tick_cpu_us=statistics.median(cpu),
                   tick_cpu_p99_us=cpu[int(0.99 * (len(cpu) - 1) + 0.5)],
                   display_ms=statistics.median(display) / 1e3 if display else 0.0)
    return figures


ALTERNATION = ["z", "x"] * 62  # 124 presses, 40 ms apart: five seconds of the race


def play_floor(build_dir, millis):
    session = Session(build_dir, os.path.join(build_dir, "bench", "bench_floor"),
                      "PUDWIG FLOOR", str(millis))
    time.sleep(0.5)
    start, end = session.keys(40, ALTERNATION)
    return window_figures(session.finish(), start, end)


def play_sprint(build_dir):
    """ENTER, the count-down, then z and x in turn through the race."""
    session = Session(build_dir, os.path.join(build_dir, "pudwig100m"), "PUDWIG 100M")
    time.sleep(0.5)
    session.keys(0, ["Return"])
    time.sleep(4.3)
    start, end = session.keys(40, ALTERNATION)
    return window_figures(session.finish(), start, end)


def stage_solution(stage):
    with open(os.path.join(SOURCE, "tests", "e2e", "solutions.txt")) as kept:
        return kept.read().split()[stage - 1]


def play_puzzle(build_dir):
    """Stage 11 chosen with ENTER, up, ENTER, then walked a step every 200 ms."""
    arrows = {"L": "Left", "U": "Up", "R": "Right", "D": "Down"}
    walk = [arrows[c] for c in stage_solution(STAGE_11)[:25]]
    session = Session(build_dir, os.path.join(build_dir, "pudwig1line"), "PUDWIG 1LINE")
    time.sleep(0.5)
    session.keys(100, ["Return", "Up", "Return"])
    time.sleep(0.2)
    start, end = session.keys(200, walk)
    return window_figures(session.finish(), start, end)


def start_only(build_dir, program, title, *args):
    """Start-up alone: up to the window, a few frames, ESC."""
    session = Session(build_dir, program, title, *args)
    time.sleep(0.2)
    return session.finish()


# ---- the table ----

GAMES = ("sprint", "puzzle")


def median_spread(values, fmt):
    """The median, and the lowest and highest run in brackets."""
    show = fmt.format
    return f"{show(statistics.median(values))} [{show(min(values))}–{show(max(values))}]"


def verdict(value, goal, higher_is_better=False):
    ok = value >= goal if higher_is_better else value <= goal
    return "met" if ok else "**missed**"


def worst_median(per_game, higher_is_better=False):
    """The median of the game that does worst."""
    medians = [statistics.median(values) for values in per_game.values()]
    return min(medians) if higher_is_better else max(medians)


def row(number, figure, sprint="", puzzle="", floor="", ratio="", goal="", met=""):
    return [number, figure, sprint, puzzle, floor, ratio, goal, met]


def frame_rows(bench):
    """1 and 2: the heaviest frames with real and null GL, in alternating runs."""
    real = {game: [] for game in GAMES}
    null = {game: [] for game in GAMES}
    for _ in range(5):
        for game in GAMES:
            real[game] += run_lines([os.path.join(bench, f"bench_frame_{game}")])
            null[game] += run_lines([os.path.join(bench, f"bench_frame_{game}_null")])
    ms = lambda key: [median_spread([r[key] / 1e3 for r in real[g]], "{:.2f}") for g in GAMES]
    bare = lambda key: median_spread([r[key] / 1e3 for g in GAMES for r in real[g]], "{:.2f}")
    share = {g: [n["frame_cpu_median"] / r["frame_median"] * 100 for n, r in zip(null[g], real[g])]
             for g in GAMES}
    tick = {g: [n["tick_cpu_median"] for n in null[g]] for g in GAMES}
    rows = [
        row("1", "frame time, heaviest phase, median (ms)", *ms("frame_median"),
            "clear + swap " + bare("bare_median")),
        row("1", "frame time, heaviest phase, p99 (ms)", *ms("frame_p99"),
            "clear + swap " + bare("bare_p99")),
        row("1", "frame CPU time, all threads, median (ms)", *ms("frame_cpu_median"),
            "clear + swap " + bare("bare_cpu_median")),
        row("2", "our code per frame, null GL (µs CPU)",
            *[median_spread([n["frame_cpu_median"] for n in null[g]], "{:.1f}") for g in GAMES]),
        row("2", "our code's share of a frame (%)", *[median_spread(share[g], "{:.2f}") for g in GAMES],
            goal="≤ 2 %", met=verdict(worst_median(share), 2.0)),
        row("2", "a tick, null GL (µs CPU)", *[median_spread(tick[g], "{:.3f}") for g in GAMES],
            goal="≤ 20 µs", met=verdict(worst_median(tick), 20.0)),
    ]
    return rows, real["sprint"][0].get("renderer", "?")


def pad_rows(bench):
    """2: the gamepad's poll before any pad can be read (SDL not loaded), then with SDL up
    and no pad, alone and with each game's tick rules."""
    runs = {game: [] for game in GAMES}
    for _ in range(5):
        for line in run_lines([os.path.join(bench, "bench_pad")]):
            runs[line["game"]].append(line)
    figure = lambda key: [median_spread([r[key] for r in runs[g]], "{:.2f}") for g in GAMES]
    tick = {g: [r["tick_cpu_median"] for r in runs[g]] for g in GAMES}
    if all(r["watching"] for g in GAMES for r in runs[g]):
        watch = row("2", "gamepad poll, no pad can be read, SDL not loaded (µs CPU)",
                    *figure("watch_cpu_median"))
    else:
        watch = row("2", "gamepad poll, SDL not loaded: not measured (a device a pad can be "
                    "read through is here, so SDL starts at once)")
    return [
        watch,
        row("2", "gamepad poll, SDL up, no pad (µs CPU)", *figure("poll_cpu_median")),
        row("2", "a tick with the gamepad poll, no pad, null GL (µs CPU)", *figure("tick_cpu_median"),
            goal="≤ 20 µs", met=verdict(worst_median(tick), 20.0)),
    ]


def play_rows(build_dir, rounds):
    """3, and 4's memory: playing, each game beside the floor in the same round."""
    play = {"floor10": [], "sprint": [], "floor20": [], "puzzle": []}
    for _ in range(rounds):
        play["floor10"].append(play_floor(build_dir, 10))
        play["sprint"].append(play_sprint(build_dir))
        play["floor20"].append(play_floor(build_dir, 20))
        play["puzzle"].append(play_puzzle(build_dir))
    floor_of = {"sprint": "floor10", "puzzle": "floor20"}  # the floor ticking at the game's period
    rate = {g: [r["rate"] / f["rate"] for r, f in zip(play[g], play[floor_of[g]])] for g in GAMES}
    games = lambda key, fmt: [median_spread([r[key] for r in play[g]], fmt) for g in GAMES]
    floors = lambda key, fmt: median_spread([r[key] for r in play["floor10"] + play["floor20"]], fmt)
    tick_cpu = {g: [r["tick_cpu_us"] for r in play[g]] for g in GAMES}
    rows = [
        row("3", "tick rate while playing (Hz)", *games("rate", "{:.1f}"),
            f"10 ms: {median_spread([r['rate'] for r in play['floor10']], '{:.1f}')}; "
            f"20 ms: {median_spread([r['rate'] for r in play['floor20']], '{:.1f}')}",
            "; ".join(median_spread(rate[g], "{:.3f}") for g in GAMES),
            "≥ 0.98", verdict(worst_median(rate, True), 0.98, True)),
        row("3", "a tick while playing, real GLUT (µs CPU)", *games("tick_cpu_us", "{:.1f}"),
            floors("tick_cpu_us", "{:.1f}"), goal="≤ 20 µs", met=verdict(worst_median(tick_cpu), 20.0)),
        row("3", "display callback while playing (ms)", *games("display_ms", "{:.2f}"),
            floors("display_ms", "{:.2f}")),
        row("3", "frames drawn per tick while playing", *games("frames_per_tick", "{:.2f}"),
            floors("frames_per_tick", "{:.2f}")),
    ]
    peak = {g: [r["peak_mib"] for r in play[g]] for g in GAMES}
    peak["floor"] = [r["peak_mib"] for r in play["floor10"]]
    peak_ratio = {g: [a / b for a, b in zip(peak[g], peak["floor"])] for g in GAMES}
    memory = [
        row("4", "peak resident memory while playing (MiB)",
            *[median_spread(peak[g], "{:.1f}") for g in GAMES], median_spread(peak["floor"], "{:.1f}"),
            "; ".join(median_spread(peak_ratio[g], "{:.2f}") for g in GAMES),
            "≤ 1.35", verdict(worst_median(peak_ratio), 1.35)),
    ]
    return rows, memory


def start_rows(build_dir, bench, rounds):
    """4: exec to first frame, the floor and each game in turn."""
    start = {"floor": [], "sprint": [], "puzzle": []}
    for _ in range(3 * rounds):
        start["floor"].append(start_only(build_dir, os.path.join(bench, "bench_floor"), "PUDWIG FLOOR"))
        start["sprint"].append(start_only(build_dir, os.path.join(build_dir, "pudwig100m"), "PUDWIG 100M"))
        start["puzzle"].append(start_only(build_dir, os.path.join(build_dir, "pudwig1line"), "PUDWIG 1LINE"))
    first = {g: [r["first_frame_ms"] for r in start[g]] for g in start}
    first_ratio = {g: [a / b for a, b in zip(first[g], first["floor"])] for g in GAMES}
    return [
        row("4", "exec to first frame (ms)", *[median_spread(first[g], "{:.0f}") for g in GAMES],
            median_spread(first["floor"], "{:.0f}"),
            "; ".join(median_spread(first_ratio[g], "{:.2f}") for g in GAMES),
            "≤ 1.3", verdict(worst_median(first_ratio), 1.3)),
    ]


def dxf_rows(bench):
    """5: the DXF reader on a large file, every reader in every round."""
    faces = os.path.join(tempfile.gettempdir(), "pudwig-bench-faces.dxf")
    parse = run_lines([os.path.join(bench, "bench_dxf_null"), faces, "5"])
    compile_ = run_lines([os.path.join(bench, "bench_dxf_gl"), faces, "5"])
    size = os.path.getsize(faces) / 1e6
    times = lambda runs, key: median_spread([r[key] for r in runs], "{:.0f}")
    ratio = lambda runs, a, b: [r[a] / r[b] for r in runs]
    over = ratio(parse, "ours", "fgets")
    rows = [
        row("5", f"bare fgets pass over {size:.1f} MB (ms CPU)", floor=times(parse, "fgets"), ratio="1"),
        row("5", "our reader, parse only, null GL (ms CPU; × fgets)", floor=times(parse, "ours"),
            ratio=median_spread(over, "{:.2f}"), goal="≤ 3", met=verdict(statistics.median(over), 3.0)),
        row("5", "our reader compiling a display list (ms CPU; × fgets)", floor=times(compile_, "ours"),
            ratio=median_spread(ratio(compile_, "ours", "fgets"), "{:.2f}")),
    ]
    for other, goal in (("dxflib", 4.0), ("dime", None)):
        if other not in parse[0]:
            rows.append(row("5", f"{other}: not built (install lib{other}-dev)"))
            continue
        slower = ratio(parse, other, "ours")
        rows.append(row("5", f"{other} (ms CPU; × our parse)", floor=times(parse, other),
                        ratio=median_spread(slower, "{:.2f}"), goal=f"≥ {goal:.0f}" if goal else "",
                        met=verdict(statistics.median(slower), goal, True) if goal else ""))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-bench"))
    parser.add_argument("--rounds", type=int, default=3, help="rounds of playing (default 3)")
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--figures", default="1,2,3,4,5",
                        help="which figures, by number (default 1,2,3,4,5); 1 and 2 run together, "
                             "3 brings the memory row of 4, and 4 alone is start-up alone")
    options = parser.parse_args()
    figures = set(options.figures.split(","))
    if not figures <= {"1", "2", "3", "4", "5"}:
        parser.error(f"--figures takes numbers from 1 to 5, not {options.figures}")
    build_dir = os.path.abspath(options.build)
    bench = os.path.join(build_dir, "bench")
    began = time.time()

    if not options.no_build:
        print("building in Release ...", file=sys.stderr)
        build(build_dir)
    os.environ["LIBGL_ALWAYS_SOFTWARE"] = "1"
    display = Display()
    rows, renderer, memory = [], "renderer not read (figure 1 not run)", []
    try:
        if figures & {"1", "2"}:
            print("  frames (1) and our share (2) ...", file=sys.stderr)
            rows, renderer = frame_rows(bench)
            rows += pad_rows(bench)
        if "3" in figures:
            print(f"  playing (3), {options.rounds} rounds ...", file=sys.stderr)
            played, memory = play_rows(build_dir, options.rounds)
            rows += played
        if "4" in figures:
            print(f"  start-up (4), {3 * options.rounds} rounds ...", file=sys.stderr)
            rows += start_rows(build_dir, bench, options.rounds)
        rows += memory
        if "5" in figures:
            print("  DXF reader (5) ...", file=sys.stderr)
            rows += dxf_rows(bench)
    finally:
        display.close()
    print(f"\n_{time.strftime('%Y-%m-%d %H:%M')}, {renderer}, "
          f"load average {os.getloadavg()[0]:.1f}, {time.time() - began:.0f} s_\n")
    print("| # | figure | sprint | puzzle | floor / reference | ratio | goal | |")
    print("|---|---|---|---|---|---|---|---|")
    for cells in rows:
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
