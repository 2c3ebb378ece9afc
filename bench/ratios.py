"""Benchmark figures and their ratios, each with its spread over the runs: Google Benchmark results run
with repetitions (a ratio paired repetition by repetition), and hyperfine rounds (a ratio a round).

It also keeps make bench's closing table: each benchmark adds its row with row() (or, from a shell
script, `python3 bench/ratios.py row ...`), and bench/run prints them all at the end with table().
The rows go to the file named by KUC_BENCH_TABLE (one JSON object a line); without it, row() does nothing
but print nothing either, so a benchmark run on its own still works."""
import json
import os
import statistics
import sys


def load(path, field="real_time"):
    """Each Google Benchmark's figure (real_time by default) in each repetition, by benchmark name."""
    figures = {}
    for benchmark in json.load(open(path))["benchmarks"]:
        if benchmark.get("run_type", "iteration") != "iteration":
            continue  # the means, medians and deviations Google Benchmark adds
        figures.setdefault(benchmark.get("run_name", benchmark["name"]), []).append(benchmark[field])
    return figures


def counter(path, name, counter_name):
    """A counter a Google Benchmark reported (what it did, such as lines painted), from its first repetition."""
    for benchmark in json.load(open(path))["benchmarks"]:
        if benchmark.get("run_name", benchmark["name"]) == name and counter_name in benchmark:
            return benchmark[counter_name]
    return None


def hyperfine_rounds(paths):
    """Each hyperfine round's mean times in seconds, in the order of its commands."""
    return [[run["mean"] for run in json.load(open(path))["results"]] for path in paths]


def median(values):
    return statistics.median(values)


def spread(ratios, digits=2, runs="runs"):
    """'1.23 x (3 runs 1.20 to 1.31)': the median of the ratios and their range."""
    ratios = sorted(ratios)
    return (f"{statistics.median(ratios):.{digits}f} x ({len(ratios)} {runs} {ratios[0]:.{digits}f}"
            f" to {ratios[-1]:.{digits}f})")


def ratio(numerators, denominators, digits=2):
    """The ratio of two Google Benchmarks' figures, repetition by repetition, with its spread."""
    return spread(ratios_of(numerators, denominators), digits)


def ratios_of(numerators, denominators):
    """The ratios of two Google Benchmarks' figures, repetition by repetition."""
    return [a / b for a, b in zip(numerators, denominators)]


# A goal is a comparison and a number: "<= 1.10", "< 3", ">= 0.5". It is met when every round meets it
# (the whole range, not only the median), on the ratios unless other values are given (ours, for a
# target in milliseconds).
_COMPARISONS = {
    "<=": lambda a, b: a <= b,
    "<": lambda a, b: a < b,
    ">=": lambda a, b: a >= b,
    ">": lambda a, b: a > b,
}


def goal_met(goal, values):
    operator, number = goal.split()[:2]
    return all(_COMPARISONS[operator](value, float(number)) for value in values)


def row(what, ours, peer, ratios, goal=None, did="", goal_values=None, digits=2):
    """Adds one row to the closing table: what is measured, ours and the peer as shown ("32.1 ms"),
    the ratio of each round (or repetition), the goal ("<= 1.10"; None for a figure with none, shown
    as "-"), and what both sides did ("255 lines, 11 painted / the same"). goal_values are the values
    the goal is about when it is not the ratio (each round's time, say, for "< 5 ms")."""
    path = os.environ.get("KUC_BENCH_TABLE")
    if not path:
        return
    ratios = [float(r) for r in ratios]
    met = None if goal is None else goal_met(goal, goal_values if goal_values is not None else ratios)
    with open(path, "a") as table:
        table.write(json.dumps({"what": what, "ours": ours, "peer": peer, "ratios": ratios, "digits": digits,
                                "goal": goal, "met": met, "did": did}) + "\n")


def table(path):
    """Prints the rows added during the run, in their order, as one table."""
    rows = [json.loads(line) for line in open(path) if line.strip()] if os.path.exists(path) else []
    header = ("what", "ours", "peer", "ratio (range over the rounds)", "goal", "met", "what both sides did")
    lines = []
    for r in rows:
        values = sorted(r["ratios"])
        d = r["digits"]
        shown = (f"{statistics.median(values):.{d}f} ({values[0]:.{d}f} to {values[-1]:.{d}f})" if values else "-")
        met = "-" if r["met"] is None else ("yes" if r["met"] else "NO")
        lines.append((r["what"], r["ours"], r["peer"], shown, r["goal"] or "-", met, r["did"]))
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *lines)]
    for cells in [header, tuple("-" * w for w in widths)] + lines:
        print("  " + "  ".join(str(cell).ljust(w) for cell, w in zip(cells, widths)).rstrip())
    missed = [r["what"] for r in rows if r["met"] is False]
    print(f"  {len(rows)} figures, {sum(1 for r in rows if r['met'])} goals met, {len(missed)} missed"
          + (": " + "; ".join(missed) if missed else ""))


def _main(arguments):
    """python3 ratios.py row WHAT OURS PEER "RATIO RATIO RATIO" [GOAL] [DID]
    python3 ratios.py table FILE"""
    if arguments[:1] == ["row"] and 5 <= len(arguments) <= 7:
        what, ours, peer, ratios = arguments[1:5]
        goal = arguments[5] if len(arguments) > 5 and arguments[5] not in ("", "-") else None
        did = arguments[6] if len(arguments) > 6 else ""
        row(what, ours, peer, ratios.split(), goal, did)
        return 0
    if arguments[:1] == ["table"] and len(arguments) == 2:
        table(arguments[1])
        return 0
    print(_main.__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(_main(sys.argv[1:]))
