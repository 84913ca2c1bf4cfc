"""The plot helpers draw into the Axes they are given and show nothing."""

import matplotlib
import matplotlib.pyplot as plt
import numpy as np
import pytest

import quorvan


def test_diagrams_and_the_chart_are_drawn_into_the_given_axes(tmp_path, monkeypatch):
    monkeypatch.setattr(plt, "show", lambda *a, **k: pytest.fail("show() was called"))
    with quorvan.Lab(seed=2) as lab:
        run = lab.run(length=30, b_cells=3, max_steps=300)
    figure, axes = plt.subplots(1, 3)
    direct = quorvan.plot_diagram(run, axes[0])
    both = quorvan.plot_diagram(run, axes[1], line="both")
    chart = quorvan.plot_atlas(quorvan.atlas(trials=5, cells="1:1,3:1"), axes[2])
    assert isinstance(direct, matplotlib.image.AxesImage) and direct.axes is axes[0]
    assert np.array_equal(direct.get_array(), run.direct)
    assert both.get_array().shape == (run.steps + 1, 61)
    assert chart.get_array().shape == (920, 1000)
    figure.savefig(tmp_path / "run.png")
    assert (tmp_path / "run.png").stat().st_size > 0
    with pytest.raises(ValueError, match="line"):
        quorvan.plot_diagram(run, axes[0], line="both lines")
    with pytest.raises(TypeError, match="Axes"):
        quorvan.plot_diagram(run, None)
    plt.close(figure)
