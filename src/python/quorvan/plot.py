"""Pictures drawn into a matplotlib Axes the caller gives; nothing here
opens a window or calls show(), so they save without a display."""

import numpy as np

# C (active), B (seed), A (rest)
STATE_COLOURS = ["#000000", "#1f5fbf", "#ffffff"]


def _axes(ax):
    if not hasattr(ax, "imshow"):
        raise TypeError(f"ax must be a matplotlib Axes, not {type(ax).__name__}")
    return ax


def plot_diagram(run, ax, *, line="direct", colours=STATE_COLOURS, **imshow):
    """Draws a run's space-time diagram (time downwards) into `ax` and
    returns the AxesImage. `run` is a quorvan.Run or a (steps + 1, length)
    array of states; `line` is "direct", "dual" or "both" (side by side)."""
    from matplotlib.colors import ListedColormap

    _axes(ax)
    if line not in ("direct", "dual", "both"):
        raise ValueError(f"line must be \"direct\", \"dual\" or \"both\", not {line!r}")
    if hasattr(run, "direct"):
        if line == "both":
            gap = np.full((run.direct.shape[0], 1), 2, dtype=np.uint8)
            picture = np.hstack([run.direct, gap, run.dual])
        else:
            picture = getattr(run, line)
    else:
        picture = np.asarray(run)
        if picture.ndim != 2:
            raise ValueError("a diagram is a two-dimensional array (steps + 1, length)")
    options = dict(cmap=ListedColormap(list(colours)), vmin=0, vmax=2, interpolation="nearest", aspect="auto")
    options.update(imshow)
    image = ax.imshow(picture, **options)
    ax.set_xlabel("cell")
    ax.set_ylabel("step")
    return image


def plot_atlas(cells, ax, *, trials=None, **imshow):
    """Draws the atlas as the reference chart into `ax` and returns the AxesImage."""
    from .experiments import atlas_chart

    _axes(ax)
    options = dict(cmap="gray", vmin=0, vmax=255, interpolation="nearest")
    options.update(imshow)
    image = ax.imshow(atlas_chart(cells, trials), **options)
    ax.set_axis_off()
    return image
