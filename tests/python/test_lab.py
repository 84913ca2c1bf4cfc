"""A Lab is the laboratory quorvan-lab drives: the same tables byte for
byte, runs whose diagrams follow the step rule, and refusals that name
the argument."""

import os

import numpy as np
import pytest

import quorvan
from quorvan import _quorvan

SETTINGS = [
    # (Lab's arguments, quorvan-lab test's options, trials)
    (dict(seed=7), ["--seed", 7], 300),
    (dict(mask="L1,L3,R1,R2", order="<<", npoint=5, seed=11, n0=30, dn0=20, c=200),
     ["--mask", "L1,L3,R1,R2", "--order", "<<", "--npoint", 5, "--seed", 11, "--n0", 30, "--dn0", 20, "--c", 200],
     150),
]


@pytest.mark.parametrize("settings,options,trials", SETTINGS)
def test_the_table_is_quorvan_labs_byte_for_byte(tmp_path, lab_cli_json, settings, options, trials):
    cli = lab_cli_json("test", "--trials", trials, "--dir", tmp_path / "cli", "--json", *options)
    with quorvan.Lab(workdir=tmp_path / "py", **settings) as lab:
        report = lab.test(trials)
        written = (tmp_path / "py/RT/rt1.dat").read_bytes()
        assert written == (tmp_path / "cli/RT/rt1.dat").read_bytes()
        assert lab.table1.to_bytes() == written
    assert report.analysed == cli["analysed"]
    assert (report.ambiguities, report.total, report.table1_rows) == (cli["ambiguities"], cli["total"],
                                                                       cli["table1Rows"])
    assert report.value_counts.tolist() == cli["valueCounts"]
    assert report.warnings == cli["warnings"]
    # The table's rows, and the pattern table's zeros, are the combinations
    # that ended in 0.
    n = report.point_count
    assert report.table.shape == (cli["table1Rows"], n) and report.table.dtype == np.uint8
    assert report.patterns.shape == (6**n,)
    zeros = np.flatnonzero(report.patterns == 0)
    digits = np.array([(zeros // 6**k) % 6 for k in range(n - 1, -1, -1)]).T
    assert digits.tolist() == cli["zeroRows"]


def test_a_test_in_two_calls_is_the_test_in_one(tmp_path):
    with quorvan.Lab(seed=3, workdir=tmp_path / "a") as one, quorvan.Lab(seed=3, workdir=tmp_path / "b") as two:
        whole = one.test(240)
        two.test(100)
        rest = two.test(140)
        assert rest.analysed == 140 and rest.trials == whole.trials
        assert rest.value_counts.tolist() == whole.value_counts.tolist()
        assert two.table1 == one.table1


def advance(line, mask):
    """The step rule on a circle, for the check below."""
    length = len(line)
    fed = np.zeros(length, bool)
    for side, distance in mask:
        fed |= np.roll(line == 0, distance if side == "L" else -distance)
    out = np.where(line == 0, 1, line)
    out = np.where(line == 1, np.where(fed, 2, 0), out)
    return np.where(line == 2, np.where(fed, 0, 2), out).astype(np.uint8)


@pytest.mark.parametrize("mask", ["L1,L2,R1", "L1,R2,R3"])
def test_a_run_s_diagram_holds_every_step(mask):
    with quorvan.Lab(mask=mask, seed=5) as lab:
        run = lab.run(length=40, b_cells=4, max_steps=400)
        other = lab.run()  # a trial's length and B cells
    assert run.direct.shape == run.dual.shape == (run.steps + 1, 40) and run.direct.dtype == np.uint8
    assert (run.direct[0] == run.initial).all()
    assert (run.dual[0] == np.choose(run.direct[0], [0, 2, 1])).all(), "the dual exchanges A and B"
    items = [(item[0], int(item[1:])) for item in mask.split(",")]
    for rows in (run.direct, run.dual, other.direct, other.dual):
        for before, after in zip(rows[:-1], rows[1:]):
            assert (advance(before, items) == after).all()
    if run.ended:
        assert run.steps == max(run.direct_finish_step, run.dual_finish_step) or run.steps <= 3
    # After step 1 every C cell has weight 1: its mark is in row 0.
    assert run.marks["c_direct"].shape == (run.mark_rows + 1, 40)
    assert run.marks["c_direct"][0][run.direct[1] == 0].all()


def test_a_run_goes_on_from_the_laboratory_s_state_and_repeats_with_its_seed():
    with quorvan.Lab(seed=9) as a, quorvan.Lab(seed=9) as b:
        first = [a.run(length=30, b_cells=2, max_steps=200) for _ in range(2)]
        again = [b.run(length=30, b_cells=2, max_steps=200) for _ in range(2)]
    assert (first[0].direct[0] != first[1].direct[0]).any(), "each Random draws a new line"
    for x, y in zip(first, again):
        assert np.array_equal(x.direct, y.direct) and np.array_equal(x.dual, y.dual)


def test_a_run_stops_a_test_in_progress_and_a_test_starts_again(tmp_path):
    with quorvan.Lab(seed=4) as lab:
        lab.test(50)
        run = lab.run(length=20, b_cells=2, max_steps=50)
        assert run.steps <= 50
        assert lab.test(50).analysed == 50


@pytest.mark.parametrize("call,error,words", [
    (lambda: quorvan.Lab(mask="L0"), ValueError, "mask"),
    (lambda: quorvan.Lab(mask="L1,,R1"), ValueError, "mask"),
    (lambda: quorvan.Lab(mask=5), TypeError, "mask"),
    (lambda: quorvan.Lab(order="<>"), ValueError, "order"),
    (lambda: quorvan.Lab(npoint=2), ValueError, "npoint"),
    (lambda: quorvan.Lab(npoint=4.0), TypeError, "npoint"),
    (lambda: quorvan.Lab(seed=-1), ValueError, "seed"),
    (lambda: quorvan.Lab(seed=True), TypeError, "seed"),
    (lambda: quorvan.Lab(n0=2**31), ValueError, "n0"),
    (lambda: quorvan.Lab(workdir=5), TypeError, "workdir"),
    (lambda: quorvan.Lab(workdir="a\0b"), ValueError, "workdir"),
    (lambda: quorvan.Lab().test(-1), ValueError, "trials"),
    (lambda: quorvan.Lab().test("5"), TypeError, "trials"),
    (lambda: quorvan.Lab().run(length=0), ValueError, "length"),
    (lambda: quorvan.Lab().run(length=132), ValueError, "length"),
    (lambda: quorvan.Lab().run(length=20, b_cells=21), ValueError, "b_cells"),
    (lambda: quorvan.Lab().run(max_steps=10**7), ValueError, "max_steps"),
    (lambda: quorvan.Lab().patterns(2), ValueError, "n"),
    # The native core checks for itself, whoever calls it.
    (lambda: _quorvan.Lab(mask="R12", order=">>", npoint=None, seed=None, n0=None, dn0=None, nb0=None, dnb=None,
                          c=None, clock=None, workdir="/tmp"), ValueError, "mask"),
    (lambda: quorvan.Lab()._core.run(200, None, 10), ValueError, "length"),
    (lambda: quorvan.Lab()._core.test(-5), ValueError, "trials"),
    (lambda: quorvan.Lab()._core.patterns(10), ValueError, "n"),
])
def test_bad_arguments_are_refused_by_name(call, error, words):
    with pytest.raises(error, match=words):
        call()


def test_a_working_directory_is_held_and_a_closed_lab_says_so(tmp_path):
    lab = quorvan.Lab(workdir=tmp_path)
    with pytest.raises(ValueError, match=str(tmp_path)):
        quorvan.Lab(workdir=tmp_path)
    lab.close()
    with pytest.raises(ValueError, match="closed"):
        lab.test(1)
    quorvan.Lab(workdir=tmp_path).close()
    temporary = quorvan.Lab()
    folder = temporary.workdir
    assert os.path.isfile(os.path.join(folder, "RT/rt1.dat"))
    temporary.close()
    assert not os.path.exists(folder)


def test_a_table_that_cannot_be_written_is_an_error_with_the_results(tmp_path):
    with quorvan.Lab(seed=7, workdir=tmp_path) as lab:
        target = tmp_path / "RT/rt1.dat"
        target.unlink()
        target.mkdir()  # no regular file to write into
        with pytest.raises(quorvan.WriteError, match="RT/rt1.dat") as caught:
            lab.test(100)
        assert caught.value.report.analysed == 100
        assert target.is_dir() and not any(target.iterdir())
