"""The batch, the atlas and sweeps give quorvan-lab's numbers, and parts
of an experiment put together give the whole."""

import json
import struct

import numpy as np
import pytest

import quorvan

CAMEL = {"point_count": "pointCount", "first_ambiguous_trial": "firstAmbiguousTrial", "table1_rows": "table1Rows"}
SPEC = {"masks": ["L1,L2,R1", "L1,L3,R1"], "npoint": [0, 5], "c": [None, 150], "trials": 15, "replicates": 2,
        "seed": 9}


def bmp_pixels(path):
    data = open(path, "rb").read()
    start, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    rows = np.frombuffer(data, np.uint8, count=width * height, offset=start).reshape(height, width)
    return rows[::-1]


def test_the_atlas_in_parts_is_the_whole_and_quorvan_labs(tmp_path, lab_cli):
    lab_cli("atlas", "--trials", 3, "--seed", 4, "--jobs", 2, "--out", tmp_path)
    cli = json.load(open(tmp_path / "atlas.json"))["cells"]
    parts = [quorvan.atlas(trials=3, seed=4, part=(i, 3), jobs=1 + i % 2) for i in (1, 2, 3)]
    whole = np.concatenate(parts)
    order = {(c["left"], c["right"]): k for k, c in enumerate(cli)}
    whole = whole[np.argsort([order[(c["left"], c["right"])] for c in whole])]
    assert len(whole) == len(cli) == 210
    for name in whole.dtype.names:
        assert whole[name].tolist() == [c[CAMEL.get(name, name)] for c in cli], name
    assert np.array_equal(quorvan.atlas_chart(whole, trials=3), bmp_pixels(tmp_path / "atlas.bmp"))


def test_named_cells_come_in_the_order_given():
    by_text = quorvan.atlas(trials=10, seed=1, cells="5:3,1:1")
    by_pairs = quorvan.atlas(trials=10, seed=1, cells=[(5, 3), (1, 1)])
    assert by_text.tolist() == by_pairs.tolist()
    assert [(c["left"], c["right"]) for c in by_text] == [(5, 3), (1, 1)]


def test_sweep_records_are_sweep_json_s_and_parts_make_the_whole(tmp_path, lab_cli):
    (tmp_path / "spec.json").write_text(json.dumps(SPEC))
    lab_cli("sweep", tmp_path / "spec.json", "--out", tmp_path)
    cli = json.load(open(tmp_path / "sweep.json"))["points"]
    whole = quorvan.sweep(SPEC, jobs=2)
    assert whole == cli
    parts = [quorvan.sweep(tmp_path / "spec.json", part=f"{i}/3") for i in (1, 2, 3)]
    assert sorted((r for p in parts for r in p), key=lambda r: r["index"]) == whole
    points = quorvan.sweep_points(SPEC)
    assert [{k: r[k] for k in p} for r, p in zip(whole, points)] == points


def test_the_batch_is_quorvan_labs(lab_cli_json):
    cli = lab_cli_json("batch", "--runs", 200, "--clock", 5, "--seed", 3, "--json")
    mine = quorvan.batch(200, clock=5, seed=3)
    for record in (cli, mine):
        record.pop("seconds")
    assert mine == cli


@pytest.mark.parametrize("call,error,words", [
    (lambda: quorvan.atlas(cells="2:1"), ValueError, "not on the chart"),
    (lambda: quorvan.atlas(cells="1:1,1:1"), ValueError, "twice"),
    (lambda: quorvan.atlas(cells=[(1,)]), TypeError, "pairs"),
    (lambda: quorvan.atlas(cells=7), TypeError, "cells"),
    (lambda: quorvan.atlas(trials=0), ValueError, "trials"),
    (lambda: quorvan.atlas(jobs=0), ValueError, "jobs"),
    (lambda: quorvan.atlas(part=(3, 2)), ValueError, "part"),
    (lambda: quorvan.atlas(part="1-2"), ValueError, "part"),
    (lambda: quorvan.atlas_chart([1, 2]), TypeError, "structured array"),
    (lambda: quorvan.batch(0), ValueError, "runs"),
    (lambda: quorvan.batch(clock=0), ValueError, "clock"),
    (lambda: quorvan.sweep(5), TypeError, "spec"),
    (lambda: quorvan.sweep({"npoint": [2]}), ValueError, "npoint"),
    (lambda: quorvan.sweep({"colour": [1]}), ValueError, "unknown field colour"),
    (lambda: quorvan.sweep({"masks": ["L0"]}), ValueError, "masks"),
    (lambda: quorvan.sweep({"replicates": 2}), ValueError, "seed"),
    (lambda: quorvan.sweep({"trials": [1.5]}), ValueError, "trials"),
    (lambda: quorvan.sweep({"trials": [object()]}), TypeError, "sweep spec"),
    (lambda: quorvan.sweep({"masks": ["L1"] * 1000, "n0": list(range(1001))}), ValueError, "1000000 points"),
    (lambda: quorvan.sweep({}, part=(2, 1)), ValueError, "part"),
])
def test_bad_experiments_are_refused_by_name(call, error, words):
    with pytest.raises(error, match=words):
        call()
