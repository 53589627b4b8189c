#!/usr/bin/env python3
"""run.py -- builds the benchmarks in Release and prints the games' figures against the floor

    bench/run.py [--build DIR] [--rounds N] [--no-build]

Every figure is measured side by side with the stack's own floor in the same
run, in runs that alternate between the programs, and is shown as the median
over the runs with its spread (lowest and highest run) in brackets:

 1. each game's frame time in its heaviest phase, real GL under Xvfb;
 2. our own code's share of that frame (null GL stand-in), and a tick's CPU time;
 3. each game's tick rate while playing, against the floor program's;
 4. exec to first drawn frame, and peak resident memory, against the floor's;
 5. the DXF reader's throughput on a 100,000-face file against a bare fgets
    pass, and against dxflib and dime.

Needs Xvfb and xdotool; runs on a private X server with Mesa's software
renderer. Takes about four minutes.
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
           "bench_dxf_null", "bench_dxf_gl"]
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


def wait_window(title, process, limit=15.0):
    until = time.time() + limit
    while time.time() < until:
        found = xdotool("search", "--name", f"^{title}$").stdout.split()
        if found:
            xdotool("windowfocus", "--sync", found[0])
            return found[0]
        if process.poll() is not None:
            sys.exit(f"run.py: {title} ended before its window opened")
        time.sleep(0.02)
    sys.exit(f"run.py: no window titled {title}")


class Session:
    """One program started under the shim; its figures are read after it ends."""

    def __init__(self, build_dir, program, title, *args):
        self.title = title
        fd, self.out = tempfile.mkstemp(prefix="pudwig-bench-")
        os.close(fd)
        env = dict(os.environ, LD_PRELOAD=os.path.join(build_dir, "bench", "bench_shim.so"),
                   PUDWIG_BENCH_OUT=self.out, PUDWIG_BENCH_EXEC_NS=str(now_ns()))
        self.process = subprocess.Popen([program] + list(args), cwd=SOURCE, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_window(title, self.process)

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
    figures.update(rate=rate, tick_cpu_us=statistics.median(cpu),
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

def median_spread(values, fmt):
    return f"{fmt.format(statistics.median(values))} [{fmt.format(min(values))}–{fmt.format(max(values))}]"


def verdict(value, goal, higher_is_better=False):
    ok = value >= goal if higher_is_better else value <= goal
    return "met" if ok else "**missed**"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-bench"))
    parser.add_argument("--rounds", type=int, default=3, help="rounds of playing (default 3)")
    parser.add_argument("--no-build", action="store_true")
    options = parser.parse_args()
    build_dir = os.path.abspath(options.build)
    bench = os.path.join(build_dir, "bench")
    began = time.time()

    if not options.no_build:
        print("building in Release ...", file=sys.stderr)
        build(build_dir)
    os.environ["LIBGL_ALWAYS_SOFTWARE"] = "1"
    display = Display()
    try:
        rows = measure(build_dir, bench, options.rounds)
    finally:
        display.close()
    print(f"\n_{time.strftime('%Y-%m-%d %H:%M')}, {rows.pop('renderer')}, "
          f"load average {os.getloadavg()[0]:.1f}, {time.time() - began:.0f} s_\n")
    print("| # | figure | sprint | puzzle | floor / reference | ratio | goal | |")
    print("|---|---|---|---|---|---|---|---|")
    for row in rows["table"]:
        print("| " + " | ".join(row) + " |")


def measure(build_dir, bench, rounds):
    table = []
    say = lambda what: print(f"  {what} ...", file=sys.stderr)

    # 1, 2: frames in the heaviest phase, real and null GL, alternating.
    say("frames (1) and our share (2)")
    real = {"sprint": [], "puzzle": []}
    null = {"sprint": [], "puzzle": []}
    for _ in range(5):
        for game in ("sprint", "puzzle"):
            real[game] += run_lines([os.path.join(bench, f"bench_frame_{game}")])
            null[game] += run_lines([os.path.join(bench, f"bench_frame_{game}_null")])
    renderer = real["sprint"][0].get("renderer", "?")
    col = lambda f: [median_spread([r[f] / 1e3 for r in real[g]], "{:.2f}") for g in ("sprint", "puzzle")]
    bare = [r["bare_median"] / 1e3 for g in ("sprint", "puzzle") for r in real[g]]
    table.append(["1", "frame time, heaviest phase, median (ms)", *col("frame_median"),
                  "clear + swap " + median_spread(bare, "{:.2f}"), "", "", ""])
    table.append(["1", "frame time, heaviest phase, p99 (ms)", *col("frame_p99"), "", "", "", ""])
    share = {g: [n["frame_cpu_median"] / r["frame_median"] * 100
                 for n, r in zip(null[g], real[g])] for g in real}
    ours = [median_spread([n["frame_cpu_median"] for n in null[g]], "{:.1f}") for g in ("sprint", "puzzle")]
    table.append(["2", "our code per frame, null GL (µs CPU)", *ours, "", "", "", ""])
    worst = max(statistics.median(share[g]) for g in share)
    table.append(["2", "our code's share of a frame (%)",
                  *[median_spread(share[g], "{:.2f}") for g in ("sprint", "puzzle")],
                  "", "", "≤ 2 %", verdict(worst, 2.0)])
    ticks = [median_spread([n["tick_cpu_median"] for n in null[g]], "{:.3f}") for g in ("sprint", "puzzle")]
    table.append(["2", "a tick, null GL (µs CPU)", *ticks, "", "", "≤ 20 µs",
                  verdict(max(n["tick_cpu_median"] for g in null for n in null[g]), 20.0)])

    # 3, 4: playing, the floor ticking at each game's period in the same round.
    say(f"playing (3) and start-up (4), {rounds} rounds")
    play = {"floor10": [], "sprint": [], "floor20": [], "puzzle": []}
    for _ in range(rounds):
        play["floor10"].append(play_floor(build_dir, 10))
        play["sprint"].append(play_sprint(build_dir))
        play["floor20"].append(play_floor(build_dir, 20))
        play["puzzle"].append(play_puzzle(build_dir))
    ratio = {"sprint": [s["rate"] / f["rate"] for s, f in zip(play["sprint"], play["floor10"])],
             "puzzle": [p["rate"] / f["rate"] for p, f in zip(play["puzzle"], play["floor20"])]}
    rates = lambda runs: median_spread([r["rate"] for r in runs], "{:.1f}")
    table.append(["3", "tick rate while playing (Hz)", rates(play["sprint"]), rates(play["puzzle"]),
                  f"10 ms: {rates(play['floor10'])}; 20 ms: {rates(play['floor20'])}",
                  f"{median_spread(ratio['sprint'], '{:.3f}')}; {median_spread(ratio['puzzle'], '{:.3f}')}",
                  "≥ 0.98", verdict(min(statistics.median(ratio[g]) for g in ratio), 0.98, True)])
    tick_cpu = [median_spread([r["tick_cpu_us"] for r in play[g]], "{:.1f}") for g in ("sprint", "puzzle")]
    floor_cpu = median_spread([r["tick_cpu_us"] for r in play["floor10"] + play["floor20"]], "{:.1f}")
    table.append(["3", "a tick while playing, real GLUT (µs CPU)", *tick_cpu, floor_cpu, "", "≤ 20 µs",
                  verdict(max(statistics.median([r["tick_cpu_us"] for r in play[g]])
                              for g in ("sprint", "puzzle")), 20.0)])
    shown = [median_spread([r["display_ms"] for r in play[g]], "{:.2f}") for g in ("sprint", "puzzle")]
    floor_shown = median_spread([r["display_ms"] for r in play["floor10"] + play["floor20"]], "{:.2f}")
    table.append(["3", "display callback while playing (ms)", *shown, floor_shown, "", "", ""])

    start = {"floor": [], "sprint": [], "puzzle": []}
    for _ in range(3 * rounds):
        start["floor"].append(start_only(build_dir, os.path.join(bench, "bench_floor"), "PUDWIG FLOOR"))
        start["sprint"].append(start_only(build_dir, os.path.join(build_dir, "pudwig100m"), "PUDWIG 100M"))
        start["puzzle"].append(start_only(build_dir, os.path.join(build_dir, "pudwig1line"), "PUDWIG 1LINE"))
    first = {g: [r["first_frame_ms"] for r in start[g]] for g in start}
    first_ratio = {g: [a / b for a, b in zip(first[g], first["floor"])] for g in ("sprint", "puzzle")}
    table.append(["4", "exec to first frame (ms)", *[median_spread(first[g], "{:.0f}") for g in ("sprint", "puzzle")],
                  median_spread(first["floor"], "{:.0f}"),
                  "; ".join(median_spread(first_ratio[g], "{:.2f}") for g in ("sprint", "puzzle")),
                  "≤ 1.3", verdict(max(statistics.median(first_ratio[g]) for g in first_ratio), 1.3)])
    peak = {"sprint": [r["peak_mib"] for r in play["sprint"]], "puzzle": [r["peak_mib"] for r in play["puzzle"]],
            "floor": [r["peak_mib"] for r in play["floor10"]]}
    peak_ratio = {g: [a / b for a, b in zip(peak[g], peak["floor"])] for g in ("sprint", "puzzle")}
    table.append(["4", "peak resident memory while playing (MiB)",
                  *[median_spread(peak[g], "{:.1f}") for g in ("sprint", "puzzle")],
                  median_spread(peak["floor"], "{:.1f}"),
                  "; ".join(median_spread(peak_ratio[g], "{:.2f}") for g in ("sprint", "puzzle")),
                  "≤ 1.35", verdict(max(statistics.median(peak_ratio[g]) for g in peak_ratio), 1.35)])

    # 5: the DXF reader on a large file.
    say("DXF reader (5)")
    faces = os.path.join(tempfile.gettempdir(), "pudwig-bench-faces.dxf")
    parse = run_lines([os.path.join(bench, "bench_dxf_null"), faces, "5"])
    compile_ = run_lines([os.path.join(bench, "bench_dxf_gl"), faces, "5"])
    size = os.path.getsize(faces) / 1e6
    fgets = [r["fgets"] for r in parse]
    table.append(["5", f"bare fgets pass over {size:.1f} MB (ms)", "", "",
                  median_spread(fgets, "{:.0f}"), "1", "", ""])
    over = [r["ours"] / r["fgets"] for r in parse]
    table.append(["5", "our reader, parse only, null GL (ms; × fgets)", "", "",
                  median_spread([r["ours"] for r in parse], "{:.0f}"), median_spread(over, "{:.2f}"),
                  "≤ 3", verdict(statistics.median(over), 3.0)])
    compiled = [r["ours"] / r["fgets"] for r in compile_]
    table.append(["5", "our reader compiling a display list (ms; × fgets)", "", "",
                  median_spread([r["ours"] for r in compile_], "{:.0f}"),
                  median_spread(compiled, "{:.2f}"), "", ""])
    for other in ("dxflib", "dime"):
        if other in parse[0]:
            times = [r[other] / r["ours"] for r in parse]
            goal = other == "dxflib"
            table.append(["5", f"{other} (ms; × our parse)", "", "",
                          median_spread([r[other] for r in parse], "{:.0f}"),
                          median_spread(times, "{:.2f}"), "≥ 4" if goal else "",
                          verdict(statistics.median(times), 4.0, True) if goal else ""])
    return {"table": table, "renderer": renderer}


if __name__ == "__main__":
    main()
