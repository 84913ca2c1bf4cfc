"""Experiments over many laboratories, as quorvan-lab runs them: the batch
statistics, the mask atlas and sweeps over a product of settings. Each
piece (an atlas cell, a sweep point) is an automatic test of its own, so
`jobs` threads share them and `part` takes every N-th from the I-th, and
the result never depends on how the work was split."""

import json
import numbers
import os

import numpy as np

from . import _checks
from . import _quorvan

ATLAS_FIELDS = [("left", np.int32), ("right", np.int32), ("point_count", np.int32), ("outside", np.bool_),
                ("trials", np.int32), ("ambiguous", np.bool_), ("first_ambiguous_trial", np.int32),
                ("ambiguities", np.int32), ("halted", np.bool_), ("table1_rows", np.int32), ("seed", np.int64)]


def batch(runs=1000, *, clock=None, seed=None):
    """The batch statistics of "Timer10" (random runs of 20..39 cells): the
    record `quorvan-lab batch --json` prints, as a dict."""
    return json.loads(_quorvan.batch(_checks.whole("runs", runs, 1, 1000),
                                     _checks.whole("clock", clock, 1, 2**32 - 1, optional=True),
                                     _checks.whole("seed", seed, 0, 2**32 - 1, optional=True)))


def _cells_text(cells):
    if cells is None or isinstance(cells, str):
        return cells
    try:
        pairs = [tuple(pair) for pair in cells]
    except TypeError:
        raise TypeError("cells must be \"L:R,...\" or a list of (left, right) pairs") from None
    if not all(len(p) == 2 and all(isinstance(v, numbers.Integral) and not isinstance(v, bool) for v in p)
               for p in pairs):
        raise TypeError("cells must be \"L:R,...\" or a list of (left, right) pairs of whole numbers")
    return ",".join(f"{int(left)}:{int(right)}" for left, right in pairs)


def atlas(trials=200, *, clock=1, seed=None, jobs=1, cells=None, part=None):
    """The automatic test for every cell of the mask chart (odd left and
    right codes 1..39, left >= right), or for `cells` ("L:R,..." or (left,
    right) pairs), or part I of N of them. A structured array, a row a cell
    in the chart's order, with the fields of ATLAS_FIELDS (seed -1: none)."""
    index, count = _checks.part(part)
    columns = _quorvan.atlas(_cells_text(cells), _checks.whole("trials", trials, 1, 1_000_000),
                             _checks.whole("clock", clock, 1, 2**32 - 1),
                             _checks.whole("seed", seed, 0, 2**32 - 1, optional=True),
                             _checks.whole("jobs", jobs, 1, 256), index, count)
    out = np.zeros(len(columns["left"]), dtype=ATLAS_FIELDS)
    for name, _ in ATLAS_FIELDS:
        out[name] = columns[name]
    return out


def atlas_chart(cells, trials=None):
    """The atlas as the reference chart draws it: a (920, 1000) uint8 array
    of greys, black where an ambiguity arose and grey where none did (cells
    not given stay blank). `trials` for the legend; by default the most any
    cell ran."""
    cells = np.asarray(cells)
    if cells.dtype.names is None or any(name not in cells.dtype.names for name, _ in ATLAS_FIELDS):
        raise TypeError("cells must be the structured array quorvan.atlas returns")
    if trials is None:
        trials = int(cells["trials"].max()) if len(cells) else 0
    trials = _checks.whole("trials", trials, 0, 2**31 - 1)
    columns = {name: [int(v) for v in cells[name]] for name, _ in ATLAS_FIELDS}
    return _quorvan.atlas_chart(columns, trials)


def _plain(value):
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        return int(value)
    raise TypeError(f"a sweep spec holds numbers, text, lists and null, not {type(value).__name__}")


def _spec_text(spec):
    if isinstance(spec, dict):
        return json.dumps(spec, default=_plain)
    if isinstance(spec, (str, os.PathLike)):
        path = _checks.path("spec", spec)
        if os.path.getsize(path) > 1 << 20:
            raise ValueError(f"{path}: too long for a sweep")
        with open(path, encoding="utf-8") as f:
            return f.read()
    raise TypeError(f"spec must be a dict or the path of a sweep's JSON file, not {type(spec).__name__}")


def sweep(spec, *, jobs=1, part=None):
    """The automatic test at every point of a sweep (a dict, or the path of
    its JSON file, as `quorvan-lab sweep` reads it), or part I of N of the
    points. A list of records, one a point in order, each the dict that
    sweep.json holds for it: its settings, its seed and its results."""
    index, count = _checks.part(part)
    out = _quorvan.sweep(_spec_text(spec), _checks.whole("jobs", jobs, 1, 256), index, count)
    return [json.loads(record) for record in out["records"]]


def sweep_points(spec):
    """The settings of every point of a sweep, in order, without running them."""
    return json.loads(_quorvan.sweep_points(_spec_text(spec)))
