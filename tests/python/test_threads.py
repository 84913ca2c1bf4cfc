"""Laboratories are independent: two in two threads give what they give
one after the other, and a long call lets other Python threads run."""

import threading
import time

import numpy as np

import quorvan


def work(settings, results, key):
    with quorvan.Lab(**settings) as lab:
        report = lab.test(1500)
        run = lab.run(length=50, b_cells=3, max_steps=2000)
        results[key] = (lab.table1.to_bytes(), report.value_counts.tolist(), report.ambiguities, run.direct,
                        run.dual)


def test_two_labs_in_two_threads_equal_one_after_the_other():
    settings = {"a": dict(seed=1), "b": dict(mask="L1,L3,R1,R2", npoint=5, seed=2)}
    alone, together = {}, {}
    for key, s in settings.items():
        work(s, alone, key)
    threads = [threading.Thread(target=work, args=(s, together, key)) for key, s in settings.items()]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for key in settings:
        for x, y in zip(alone[key], together[key]):
            assert np.array_equal(x, y) if isinstance(x, np.ndarray) else x == y, key


def test_a_long_test_lets_other_threads_run():
    ticks = []
    lab = quorvan.Lab(seed=5)
    worker = threading.Thread(target=lab.test, args=(6000,))
    start = time.monotonic()
    worker.start()
    while worker.is_alive():
        ticks.append(time.monotonic())
        time.sleep(0.001)
    took = time.monotonic() - start
    lab.close()
    gaps = np.diff([start, *ticks, time.monotonic()])
    assert took > 0.2, "give the test more trials: it ended too soon to tell"
    assert gaps.max() < took / 2, "the test held the interpreter's lock"
