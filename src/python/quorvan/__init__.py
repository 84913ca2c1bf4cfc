"""Quorvan's laboratory in Python: the same laboratory as the window and
quorvan-lab, with results as numpy arrays and plain records.

    import quorvan
    lab = quorvan.Lab(mask="L1,L3,R1", seed=7)
    report = lab.test(trials=500)          # report.table: (R, N) point values
    run = lab.run(length=60, b_cells=3)    # run.direct: (steps + 1, 60) states
    quorvan.plot_diagram(run, ax)          # into a matplotlib Axes
    quorvan.compare(quorvan.library_table("RT_5/r_3_5.dat"),
                    quorvan.library_table("RT_5/r_5_3.dat")).union
"""

from .experiments import ATLAS_FIELDS, atlas, atlas_chart, batch, sweep, sweep_points
from .lab import Lab, Run, TestReport, WriteError
from .plot import plot_atlas, plot_diagram
from .tables import Comparison, Table, compare, library, library_table

__all__ = ["ATLAS_FIELDS", "Comparison", "Lab", "Run", "Table", "TestReport", "WriteError", "atlas", "atlas_chart",
           "batch", "compare", "library", "library_table", "plot_atlas", "plot_diagram", "sweep", "sweep_points"]
