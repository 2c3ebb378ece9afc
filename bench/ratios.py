"""Benchmark figures and their ratios, each with its spread over the runs: Google Benchmark results run
with repetitions (a ratio paired repetition by repetition), and hyperfine rounds (a ratio a round)."""
import json
import statistics


def load(path, field="real_time"):
    """Each Google Benchmark's figure (real_time by default) in each repetition, by benchmark name."""
    figures = {}
    for benchmark in json.load(open(path))["benchmarks"]:
        if benchmark.get("run_type", "iteration") != "iteration":
            continue  # the means, medians and deviations Google Benchmark adds
        figures.setdefault(benchmark.get("run_name", benchmark["name"]), []).append(benchmark[field])
    return figures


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
    return spread([a / b for a, b in zip(numerators, denominators)], digits)
