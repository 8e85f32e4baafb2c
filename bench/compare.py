#!/usr/bin/env python3
"""Times whole runs of brivel side by side with the tools a user would
otherwise reach for, on the same bytes, in one run:

  * the .run dump: brivel -r on a .run file against xxd and hexdump -C on
    the raw code of that file;
  * the code listing: brivel -rD on the same .run file, its code listed as
    Z80 instructions with labels where its jumps land, against z80dasm -l
    -g <code base>, which also guesses labels, on the raw code;
  * the ASSEM listing: brivel on an .mtx file whose BASIC program carries
    one large ASSEM block, against z80dasm on the code of that block;
  * the BASIC and Noddy listing: brivel on an .mtx file with a large BASIC
    program and Noddy pages;
  * the variable listing: brivel on an .mtx file with a large variable area;
  * the whole tape: brivel -T on an .mtx file whose loader reads blocks
    from the tape after it, against the same file without -T; and -TD on
    it against -T;
  * and in every group, cat of brivel's own listing: the floor, the cost of
    only reading and writing that much text.

The inputs are written by the project's own fixture code (the target
brivel_bench_inputs), at 4, 16 and 64 KiB. Each command runs many times;
the tables give medians and the ratios brivel / peer. The growth table
shows how brivel's cost goes up from 4 to 16 to 64 KiB, both in time and in
instructions counted by callgrind (repeatable from run to run), and checks
that it grows linearly.

Uses hyperfine when it is installed (and installs it, z80dasm and the other
tools with apt-get when they are missing and this runs as root, unless
--no-install); otherwise it times the runs itself. Needs only Python 3.

  bench/compare.py                   # build, time, print the tables
  bench/compare.py --runs 3 --quick  # a smoke run, a few seconds
"""

import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Ratio limits that the listing must meet, measured in the same run: the
# .run dump no slower than xxd on the same bytes, and the code listing and
# the ASSEM listing no slower than z80dasm on the same code, at the largest
# size (below it a run
# is mostly the start of a process, ~1 ms, and the ratios are noise); any
# listing, at any size, within a small factor of cat of its output; -T
# within 3x the listing of the same file without it, at the largest size.
TARGETS = {"xxd": 1.0, "z80dasm": 1.0, "brivel": 3.0}
CAT_TARGET = 3.0
# The code listing (-rD), which runs the code on the emulated MTX and traces
# it before it lists, within 2.5x cat of its output at the largest size.
CODE_LISTING_CAT_TARGET = 2.5
# Where the .run inputs' code is saved from (bench_inputs.h).
CODE_BASE = "0x8000"
# The cost per byte from one size to the next may differ by this much and
# still count as linear.
LINEAR_TOLERANCE = 0.15

# Debian packages that provide each tool.
PACKAGES = {
    "cmake": "cmake",
    "xxd": "xxd",
    "hexdump": "bsdextrautils",
    "z80dasm": "z80dasm",
    "hyperfine": "hyperfine",
    "valgrind": "valgrind",
}


def log(text):
    print(text, file=sys.stderr, flush=True)


def run(argv, **kwargs):
    return subprocess.run(argv, check=True, **kwargs)


def install_missing(tools, allowed):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if not missing:
        return
    if not allowed or os.geteuid() != 0 or shutil.which("apt-get") is None:
        log("not installed: " + ", ".join(missing))
        return
    packages = sorted({PACKAGES[tool] for tool in missing})
    log("installing " + " ".join(packages))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-qq"], env=env, check=False)
    subprocess.run(["apt-get", "install", "-y", "-qq"] + packages, env=env, check=False,
                   stdout=subprocess.DEVNULL)


def build(build_dir, jobs):
    run(["cmake", "-S", REPO, "-B", build_dir, "-DBRIVEL_BUILD_BENCHMARKS=ON",
         "-DBRIVEL_BUILD_TESTS=OFF"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build_dir, "-j", str(jobs), "--target", "brivel",
         "brivel_bench_inputs"], stdout=subprocess.DEVNULL)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def tool_version(argv):
    try:
        result = subprocess.run(argv, capture_output=True, text=True, timeout=10)
    except (OSError, subprocess.TimeoutExpired):
        return "not installed"
    text = (result.stdout or result.stderr).strip().splitlines()
    return text[0] if text else "unknown"


def build_type(build_dir):
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt")) as cache:
            for line in cache:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return "unknown"


class Timer:
    """Median wall-clock time of whole runs, with output to /dev/null.

    The runs of the commands of one group are spread over several rounds,
    so that a busy spell of the machine falls on all of them alike."""

    ROUNDS = 10
    # A command that takes longer than this once (z80dasm on 64 KiB of
    # random code takes some 15 s) is timed in a few runs of its own after
    # the rounds: its ratio to brivel is then in the hundreds, and the
    # rounds would take many minutes.
    SLOW_SECONDS = 1.0
    SLOW_RUNS = 3

    def __init__(self, runs, warmup, work_dir):
        self.runs = runs
        self.warmup = warmup
        self.work_dir = work_dir
        self.hyperfine = shutil.which("hyperfine")

    def measure(self, commands):
        """The median time of each command, and the ratio of the first
        command's time to each one's: the median of the ratios of the
        rounds' medians, so that the load of the machine, which changes
        from round to round, falls out of it."""
        slow = [k for k, command in enumerate(commands) if k > 0 and self._once(command) > self.SLOW_SECONDS]
        if slow:
            fast = [k for k in range(len(commands)) if k not in slow]
            medians, ratios = self.measure([commands[k] for k in fast])
            all_medians = [0.0] * len(commands)
            all_ratios = [1.0] * len(commands)
            for k, median, ratio in zip(fast, medians, ratios):
                all_medians[k], all_ratios[k] = median, ratio
            for k in slow:
                saved = self.warmup
                self.warmup = 0
                measure = self._hyperfine if self.hyperfine else self._own
                all_medians[k] = statistics.median(measure([commands[k]], self.SLOW_RUNS)[0])
                self.warmup = saved
                all_ratios[k] = all_medians[0] / all_medians[k]
            return all_medians, all_ratios
        times = [[] for _ in commands]
        round_medians = []
        rounds = min(self.ROUNDS, self.runs)
        for r in range(rounds):
            runs = self.runs // rounds + (1 if r < self.runs % rounds else 0)
            # Each round starts with another command: whichever goes first
            # in a round tends to come out slower.
            order = [(r + k) % len(commands) for k in range(len(commands))]
            measure = self._hyperfine if self.hyperfine else self._own
            this_round = [0.0] * len(commands)
            for i, round_times in zip(order, measure([commands[i] for i in order], runs)):
                times[i].extend(round_times)
                this_round[i] = statistics.median(round_times)
            round_medians.append(this_round)
        medians = [statistics.median(t) for t in times]
        ratios = [statistics.median(m[0] / m[i] for m in round_medians) for i in range(len(commands))]
        return medians, ratios

    @staticmethod
    def _once(command):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=False)
        return time.perf_counter() - start

    def _hyperfine(self, commands, runs):
        export = os.path.join(self.work_dir, "hyperfine.json")
        argv = [self.hyperfine, "-N", "--style", "none", "--warmup", str(self.warmup),
                "--runs", str(runs), "--export-json", export]
        argv += [" ".join(command) for command in commands]
        # hyperfine's warnings about outliers go to its log, not the report.
        with open(os.path.join(self.work_dir, "hyperfine.log"), "a") as hyperfine_log:
            run(argv, stdout=subprocess.DEVNULL, stderr=hyperfine_log)
        with open(export) as results:
            return [entry["times"] for entry in json.load(results)["results"]]

    def _own(self, commands, runs):
        times = [[] for _ in commands]
        for repetition in range(self.warmup + runs):
            for i, command in enumerate(commands):
                start = time.perf_counter()
                subprocess.run(command, stdout=subprocess.DEVNULL, check=False)
                elapsed = time.perf_counter() - start
                if repetition >= self.warmup:
                    times[i].append(elapsed)
        return times


def instructions(command):
    """Instructions that one run executes, counted by callgrind."""
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    match = re.search(r"refs:\s+([\d,]+)", result.stderr)
    return int(match.group(1).replace(",", "")) if match else None


def ms(seconds):
    return "%.2f ms" % (seconds * 1000)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(REPO, "build-bench"),
                        help="build directory (default: build-bench in the repository)")
    parser.add_argument("--runs", type=int, default=40, help="timed runs of each command")
    parser.add_argument("--warmup", type=int, default=5, help="untimed runs before them")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--no-build", action="store_true", help="use the build directory as it is")
    parser.add_argument("--no-install", action="store_true", help="never call apt-get")
    parser.add_argument("--quick", action="store_true",
                        help="skip callgrind and do not fail on missed targets (a smoke run)")
    args = parser.parse_args()

    install_missing(["cmake", "xxd", "hexdump", "z80dasm", "hyperfine", "valgrind"], not args.no_install)
    build_dir = os.path.abspath(args.build_dir)
    if not args.no_build:
        build(build_dir, args.jobs)
    brivel = os.path.join(build_dir, "brivel")
    writer = os.path.join(build_dir, "bench", "brivel_bench_inputs")

    work = tempfile.mkdtemp(prefix="brivel-bench-")
    try:
        return compare(args, build_dir, brivel, writer, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def compare(args, build_dir, brivel, writer, work):
    run([writer, work])

    def path(name):
        return os.path.join(work, name)

    def listing(command, name):
        with open(path(name), "wb") as out:
            run(command, stdout=out)
        return path(name)

    def sizes(prefix, suffix):
        """The sizes written for one kind of input, smallest first."""
        found = [name[len(prefix):-len(suffix)] for name in os.listdir(work)
                 if name.startswith(prefix) and name.endswith(suffix)]
        return sorted(found, key=lambda size: int(size.rstrip("k")))

    # Each group: (title, size, brivel's command, its listing, the peers'
    # commands, whether it is the largest of its kind).
    groups = []
    for size in sizes("code_", ".run"):
        code_run, code_bin = path("code_%s.run" % size), path("code_%s.bin" % size)
        mine = [brivel, "-r", code_run]
        peers = [("xxd", ["xxd", code_bin]), ("hexdump -C", ["hexdump", "-C", code_bin])]
        groups.append([".run dump, %s" % size, size, mine, listing(mine, "run_%s.txt" % size), peers])
    for size in sizes("code_", ".run"):
        code_run, code_bin = path("code_%s.run" % size), path("code_%s.bin" % size)
        mine = [brivel, "-rD", code_run]
        # z80dasm refuses code that runs past 0xFFFF, as 64 KiB from 0x8000
        # does (brivel's addresses wrap as the MTX's do), so it gets the
        # same bytes from 0: the same instructions, the same kind of work.
        org = CODE_BASE if int(CODE_BASE, 16) + os.path.getsize(code_bin) <= 0x10000 else "0"
        peers = [("z80dasm", ["z80dasm", "-l", "-g", org, code_bin])]
        groups.append(["code listing (-rD), %s" % size, size, mine, listing(mine, "code_%s.txt" % size), peers])
    for size in sizes("assem_", ".mtx"):
        with open(path("assem_%s.org" % size)) as org_file:
            org = org_file.read().strip()
        mine = [brivel, path("assem_%s.mtx" % size)]
        peers = [("z80dasm", ["z80dasm", "-a", "-t", "-l", "-g", org, path("assem_%s.bin" % size)])]
        groups.append(["ASSEM listing, %s of code" % size, size, mine,
                       listing(mine, "assem_%s.txt" % size), peers])
    for size in sizes("program_", ".mtx"):
        mine = [brivel, path("program_%s.mtx" % size)]
        groups.append(["BASIC and Noddy listing, %s of program and pages" % size, size, mine,
                       listing(mine, "program_%s.txt" % size), []])
    for size in sizes("variables_", ".mtx"):
        mine = [brivel, path("variables_%s.mtx" % size)]
        groups.append(["variable listing, %s of variables" % size, size, mine,
                       listing(mine, "variables_%s.txt" % size), []])
    for size in sizes("tape_", ".mtx"):
        # The same file listed without -T is the peer: the runs of its
        # loader and the listing of its blocks are what -T costs.
        tape = path("tape_%s.mtx" % size)
        mine = [brivel, "-T", tape]
        peers = [("brivel without -T", [brivel, tape])]
        groups.append(["whole tape (-T), %s of tape" % size, size, mine, listing(mine, "tape_%s.txt" % size), peers])
    for size in sizes("tape_", ".mtx"):
        # The same tape with -D: the runs go on after the tape is used up,
        # and what ran of the blocks is listed as code told from data; the
        # listing with -T alone is the peer.
        tape = path("tape_%s.mtx" % size)
        mine = [brivel, "-TD", tape]
        # No ratio target against it: only the one of every listing to cat.
        peers = [("without -D", [brivel, "-T", tape])]
        groups.append(["whole tape with code (-TD), %s of tape" % size, size, mine,
                       listing(mine, "tape_code_%s.txt" % size), peers])
    for i, group in enumerate(groups):
        kind = group[0].split(",")[0]
        group.append(i + 1 == len(groups) or groups[i + 1][0].split(",")[0] != kind)

    timer = Timer(args.runs, args.warmup, work)
    counted = shutil.which("valgrind") is not None and not args.quick
    rows = []
    missed = []
    growth = {}
    for title, size, mine, listing_path, peers, largest in groups:
        available = [(name, command) for name, command in peers if shutil.which(command[0])]
        for name, command in peers:
            if (name, command) not in available:
                log("%s: %s is not installed, left out" % (title, name))
        commands = [mine] + [command for _, command in available] + [["cat", listing_path]]
        names = ["brivel"] + [name for name, _ in available] + ["cat of the listing"]
        log("timing %s: %s" % (title, ", ".join(names)))
        medians, ratios = timer.measure(commands)
        # Under callgrind a run takes some fifty times as long: a command
        # that is slow already is not counted.
        counts = [instructions(command) if counted and medians[i] <= Timer.SLOW_SECONDS else None
                  for i, command in enumerate(commands)]
        for i, (name, command) in enumerate(zip(names, commands)):
            row = {"input": title if i == 0 else "", "command": shown(command, work, build_dir),
                   "median": medians[i], "count": counts[i]}
            if i > 0:
                row["ratio"] = ratios[i]
                if counts[0] and counts[i]:
                    row["count_ratio"] = counts[0] / counts[i]
                limit = TARGETS.get(name.split()[0]) if largest else None
                if name.startswith("cat"):
                    limit = CODE_LISTING_CAT_TARGET if largest and title.startswith("code listing") else CAT_TARGET
                if limit is not None:
                    row["target"] = limit
                    if row["ratio"] > limit:
                        missed.append("%s: brivel / %s = %.2f" % (title, name, row["ratio"]))
            rows.append(row)
        kind = title.split(",")[0]
        growth.setdefault(kind, []).append((size, medians[0], os.path.getsize(mine[-1]), counts[0]))

    print_report(args, build_dir, rows, growth, missed)
    if missed and not args.quick:
        return 1
    return 0


def shown(command, work, build_dir):
    """The command as the report shows it: paths relative to where they live."""
    words = []
    for word in command:
        if word.startswith(work + os.sep):
            word = os.path.relpath(word, work)
        elif word.startswith(build_dir + os.sep):
            word = os.path.basename(word)
        words.append(word)
    return " ".join(words)


def print_report(args, build_dir, rows, growth, missed):
    print("## Whole runs side by side")
    print()
    print("Machine: %s, %d cores; %s; %s." % (cpu_model(), os.cpu_count() or 0, platform.platform(),
                                             datetime.date.today().isoformat()))
    print("brivel build type %s; %s; %s; %s; %s; %s." % (
        build_type(build_dir), tool_version(["xxd", "-v"]), tool_version(["hexdump", "--version"]),
        tool_version(["z80dasm", "-V"]), tool_version(["hyperfine", "--version"]),
        tool_version(["valgrind", "--version"])))
    print("Median of %d runs after %d warm-up runs, in %d rounds, output to /dev/null%s;" % (
        args.runs, args.warmup, min(Timer.ROUNDS, args.runs),
        ", timed by hyperfine -N" if shutil.which("hyperfine") else ""))
    print("brivel / this: the median over the rounds of the ratio of the rounds' medians.")
    print("Instructions: one run under callgrind, start-up included.")
    print()
    print("| input | command | median | brivel / this | instructions | brivel / this | target |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        target = ""
        if "target" in row:
            target = "<= %.1f: %s" % (row["target"], "met" if row["ratio"] <= row["target"] else "MISSED")
        print("| %s | `%s` | %s | %s | %s | %s | %s |" % (
            row["input"], row["command"], ms(row["median"]),
            "%.2f" % row["ratio"] if "ratio" in row else "",
            "{:,}".format(row["count"]) if row["count"] else "",
            "%.3f" % row["count_ratio"] if "count_ratio" in row else "", target))
    print()

    print("## How the cost grows")
    print()
    print("Per byte of input from one size to the next: the difference of two whole runs")
    print("divided by the difference of their input sizes, so that start-up drops out.")
    print("Linear when the two steps agree within %d%% (by instructions, which are exact," % (
        LINEAR_TOLERANCE * 100))
    print("where callgrind counted them).")
    print()
    print("| listing | sizes | whole runs | ns/byte, step by step | instructions | "
          "instructions/byte, step by step | linear |")
    print("|---|---|---|---|---|---|---|")
    for kind, points in growth.items():
        if len(points) < 3:
            continue
        sizes = [p[2] for p in points]
        times = [p[1] for p in points]
        counts = [p[3] for p in points]
        steps = [(times[i + 1] - times[i]) / (sizes[i + 1] - sizes[i]) * 1e9 for i in range(len(points) - 1)]
        linear = max(steps) - min(steps) <= LINEAR_TOLERANCE * max(abs(step) for step in steps)
        count_cells = ["", ""]
        if None not in counts:
            per_byte = [(counts[i + 1] - counts[i]) / (sizes[i + 1] - sizes[i]) for i in range(len(points) - 1)]
            count_cells = [" / ".join("{:,}".format(c) for c in counts),
                           " / ".join("%.1f" % step for step in per_byte)]
            # Instruction counts are exact; they decide where they exist.
            linear = max(per_byte) - min(per_byte) <= LINEAR_TOLERANCE * max(per_byte)
        if not linear and not args.quick:
            missed.append("%s: the cost does not grow linearly" % kind)
        print("| %s | %s | %s | %s | %s | %s | %s |" % (
            kind, " / ".join(p[0] for p in points), " / ".join(ms(t) for t in times),
            " / ".join("%.1f" % step for step in steps), count_cells[0], count_cells[1],
            "yes" if linear else "NO"))
    print()
    if missed:
        print("Targets missed: " + "; ".join(missed) + ".")
    else:
        print("Every target met.")


if __name__ == "__main__":
    sys.exit(main())
