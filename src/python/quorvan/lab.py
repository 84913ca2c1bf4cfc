"""One laboratory: the automatic test, single runs with their space-time
diagrams, its tables and the comparison, on the same code as quorvan-lab."""

import dataclasses
import shutil
import tempfile
import weakref

import numpy as np

from . import _checks
from . import _quorvan
from .tables import Comparison, Table

INT32 = (-2**31, 2**31 - 1)


class WriteError(OSError):
    """A file of the laboratory could not be written. The results are kept:
    `report` holds them, and the Lab still has its tables."""

    def __init__(self, message, report=None):
        super().__init__(message)
        self.report = report


@dataclasses.dataclass
class TestReport:
    """The automatic test's results. `analysed` and `seconds` are this
    call's; the counts are the laboratory's as they stand, as the window
    shows them (a second call goes on from the first).

    `table` is table 1, an (R, N) uint8 array of point values (0, 1, 2, 3,
    4, 5 for 0, 1, 2, -0, -1, -2); `patterns` the pattern table of the
    selected N, 6**N bytes, 255 where a combination was not seen;
    `completed` its completion by the five symmetries (N >= 5) or None.
    """
    analysed: int
    halted: bool
    first_ambiguous_trial: int
    seconds: float
    trials: int
    not_returned: int
    ambiguities: int
    warnings: list
    value_counts: np.ndarray
    union_counts: np.ndarray
    total: int
    table1_rows: int
    table1_stored: bool
    point_count: int
    offsets: np.ndarray
    npoint: int
    table: np.ndarray
    patterns: np.ndarray
    completed: object
    write_failures: list


@dataclasses.dataclass
class Run:
    """One run: `direct` and `dual` are (steps + 1, length) uint8 arrays of
    cell states (0 = C active, 1 = B seed, 2 = A rest), row 0 the initial
    lines, row s the lines after step s. `marks` holds the mark matrices
    (rows 0..mark_rows, length cells): "c_direct", "c_dual", "a_direct",
    "a_dual" (0 or 1), and "c_step_direct", "c_step_dual" (the step of each
    C mark; once the run has been analysed, the residues (step - 1) mod 3
    the analysis reduced them to). `ended`: both lines finished; `analysed`:
    the end of the run ran the direct analysis, as the feeding view does."""
    direct: np.ndarray
    dual: np.ndarray
    steps: int
    ended: bool
    analysed: bool
    direct_finish_step: int
    dual_finish_step: int
    initial: np.ndarray
    direct_balance: np.ndarray
    dual_balance: np.ndarray
    direct_weight: np.ndarray
    dual_weight: np.ndarray
    mark_rows: int
    marks: dict
    new_warnings: int

    @property
    def length(self):
        return self.direct.shape[1]


class Lab:
    """A laboratory as the window has it after start-up, with the mask, the
    order, "Npoint" and the test's parameters set as a user sets them, in a
    working directory of its own (a temporary one unless `workdir` names
    one; it is held as quorvan-lab holds it, and a temporary one is removed
    on close()).

    mask    checked mask boxes, "L1,L2,R1" (L or R with a distance 1..11)
    order   ">>" or "<<"
    npoint  the "Npoint" item, 3..9; None keeps the mask's N
    seed    the generator's state right after start-up, 0..2**32-1
    n0, dn0, nb0, dnb, c   the test's parameters ("N0=", "dN0=", the B
            cells' "N0=", "NB=", "C="); None keeps start-up's
    clock   a fixed calendar time in seconds; None: the real clock
    """

    def __init__(self, mask="L1,L2,R1", order=">>", npoint=None, seed=None, *, n0=None, dn0=None, nb0=None,
                 dnb=None, c=None, workdir=None, clock=None):
        settings = dict(
            mask=_checks.mask(mask),
            order=_checks.text("order", order),
            npoint=_checks.whole("npoint", npoint, 3, 9, optional=True),
            seed=_checks.whole("seed", seed, 0, 2**32 - 1, optional=True),
            n0=_checks.whole("n0", n0, *INT32, optional=True),
            dn0=_checks.whole("dn0", dn0, *INT32, optional=True),
            nb0=_checks.whole("nb0", nb0, *INT32, optional=True),
            dnb=_checks.whole("dnb", dnb, *INT32, optional=True),
            c=_checks.whole("c", c, *INT32, optional=True),
            clock=_checks.whole("clock", clock, 1, 2**32 - 1, optional=True),
        )
        temporary = None
        if workdir is None:
            temporary = workdir = tempfile.mkdtemp(prefix="quorvan-lab-")
        else:
            workdir = _checks.path("workdir", workdir)
        try:
            self._core = _quorvan.Lab(workdir=workdir, **settings)
        except BaseException:
            if temporary:
                shutil.rmtree(temporary, ignore_errors=True)
            raise
        self.settings = settings
        self._finalizer = weakref.finalize(self, Lab._release, self._core, temporary)

    @staticmethod
    def _release(core, temporary):
        core.close()
        if temporary:
            shutil.rmtree(temporary, ignore_errors=True)

    def close(self):
        """Lets the laboratory and its folder go; a temporary folder is removed."""
        self._finalizer()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    @property
    def workdir(self):
        return self._core.workdir

    def test(self, trials=100):
        """Presses "Start test" and runs until `trials` more trials have been
        analysed or the test halts on a four-point ambiguity; its tables go
        to the working directory (RT/rt1.dat) as quorvan-lab's do."""
        trials = _checks.whole("trials", trials, 0, 2**31 - 1)
        results = self._core.test(trials)
        failed_now = results.pop("new_write_failures")
        report = TestReport(**results)
        if failed_now:
            lines = "; ".join(f"{path}: {reason}" for path, reason, _ in report.write_failures)
            raise WriteError(f"could not write {lines} (the results are in this error's report and in the Lab)",
                             report)
        return report

    def run(self, length=None, b_cells=None, max_steps=10_000):
        """One run with its space-time diagram. With `length` (1..131) and/or
        `b_cells` ("NB=") typed first, "Random" makes the line; with neither,
        the line's length and B cells are drawn as a trial of the automatic
        test draws them. Then "One st." until both lines have finished, or
        `max_steps` (0..1000000) steps. A test in progress is stopped first."""
        length = _checks.whole("length", length, 1, 131, optional=True)
        b_cells = _checks.whole("b_cells", b_cells, 0, 131 if length is None else length, optional=True)
        max_steps = _checks.whole("max_steps", max_steps, 0, 1_000_000)
        return Run(**self._core.run(length, b_cells, max_steps))

    def compare(self, a, b, *, symmetry=True):
        """"Comp.P" of tables a and b in this laboratory (its tables 1, 2 and U
        change, as in the window); see quorvan.compare."""
        if not isinstance(a, Table) or not isinstance(b, Table):
            raise TypeError("a and b must be Tables")
        _checks.flag("symmetry", symmetry)
        d = self._core.compare(a._image, b._image, symmetry)
        for name in ("table1", "table2", "shared_table"):
            d[name] = Table(d[name])
        if d["union_table"] is not None:
            d["union_table"] = Table(d["union_table"])
        return Comparison(**d)

    def clear(self):
        """"Clear": the results, the panels and the pattern table of the selected N."""
        self._core.clear()

    @property
    def summary(self):
        """The laboratory's counts as they stand."""
        return self._core.summary()

    @property
    def table1(self):
        return Table(self._core.table(1))

    @property
    def table2(self):
        return Table(self._core.table(2))

    @property
    def table_u(self):
        return Table(self._core.table(3))

    def patterns(self, n=None):
        """The pattern table of N (3..9; None: the selected N) as 6**N bytes,
        255 where a combination was not seen."""
        return self._core.patterns(_checks.whole("n", n, 3, 9, optional=True))

    def __repr__(self):
        given = ", ".join(f"{k}={v!r}" for k, v in self.settings.items() if v is not None)
        return f"Lab({given}, workdir={self.workdir!r})"

