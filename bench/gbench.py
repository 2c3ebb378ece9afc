"""Google Benchmark results run with repetitions: each benchmark's figures, one a repetition, and the
ratio of two benchmarks of the same run, paired repetition by repetition, written as the median ratio
with the spread of the repetitions."""
import json
import statistics


def load(path, field="real_time"):
    """Each benchmark's figure (real_time by default) in each repetition, by benchmark name."""
    figures = {}
    for benchmark in json.load(open(path))["benchmarks"]:
        if benchmark.get("run_type", "iteration") != "iteration":
            continue  # the means, medians and deviations Google Benchmark adds
        figures.setdefault(benchmark.get("run_name", benchmark["name"]), []).append(benchmark[field])
    return figures


def median(values):
    return statistics.median(values)


def ratio(numerators, denominators, digits=2):
    """'1.23 x (3 runs 1.20 to 1.31)': the ratio of two benchmarks' figures, repetition by repetition."""
    ratios = sorted(a / b for a, b in zip(numerators, denominators))
    return (f"{statistics.median(ratios):.{digits}f} x ({len(ratios)} runs {ratios[0]:.{digits}f}"
            f" to {ratios[-1]:.{digits}f})")
