"""Resolution Tables as their files hold them, in .dat, .csv and .json, and
the comparison of two tables as "Comp.P" makes it."""

import dataclasses
import os
import tempfile

import numpy as np

from . import _checks
from . import _quorvan


class Table:
    """A Resolution Table as its 8044-byte file holds it: the header (point
    count, eight offsets, column and row counts) whatever it says, and the
    stored rows. Converting between .dat, .csv and .json keeps every byte.

    `rows` is an (R, N) uint8 array of point values (0, 1, 2, 3, 4, 5 for
    0, 1, 2, -0, -1, -2): the table's rows that its file holds whole.
    `marks` are the pair numbers a comparison gave the rows, or None.
    """

    __slots__ = ("_image",)

    def __init__(self, image=None):
        self._image = image if image is not None else _quorvan.Table()

    @classmethod
    def load(cls, path):
        """Reads a table file: .dat (exactly 8044 bytes), .csv or .json."""
        path = _checks.path("path", path)
        if not os.path.isfile(path):
            raise FileNotFoundError(f"no such table file: {path}")
        return cls(_quorvan.Table.load(path))

    def save(self, path):
        """Writes the table whole or not at all, in the format its name says."""
        self._image.save(_checks.path("path", path))

    @classmethod
    def from_bytes(cls, data):
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"data must be bytes, not {type(data).__name__}")
        return cls(_quorvan.Table.from_bytes(bytes(data)))

    def to_bytes(self):
        """The table file's 8044 bytes."""
        return self._image.to_bytes()

    @classmethod
    def from_csv(cls, text):
        return cls(_quorvan.Table.from_csv(_checks.text("text", text)))

    @classmethod
    def from_json(cls, text):
        return cls(_quorvan.Table.from_json(_checks.text("text", text)))

    def to_csv(self):
        return self._image.to_csv()

    def to_json(self):
        return self._image.to_json()

    @classmethod
    def from_rows(cls, rows, point_count=None, offsets=None):
        """A table of these rows: an (R, N) array of point values 0..5, N <= 9."""
        array = np.asarray(rows)
        if array.ndim != 2 or not (np.issubdtype(array.dtype, np.integer) or array.size == 0):
            raise TypeError("rows must be a two-dimensional array of whole numbers")
        table = cls(_quorvan.Table.from_rows(array.astype(np.int64, copy=False)))
        table.point_count = array.shape[1] if point_count is None else point_count
        if offsets is not None:
            table.offsets = offsets
        return table

    @property
    def point_count(self):
        return self._image.point_count

    @point_count.setter
    def point_count(self, value):
        self._image.point_count = _checks.whole("point_count", value, -2**31, 2**31 - 1)

    @property
    def column_count(self):
        return self._image.column_count

    @property
    def row_count(self):
        return self._image.row_count

    @property
    def offsets(self):
        return self._image.offsets

    @offsets.setter
    def offsets(self, values):
        values = [_checks.whole("offset", v, -2**31, 2**31 - 1) for v in values]
        self._image.offsets = values

    @property
    def rows(self):
        return self._image.rows

    @property
    def row_bytes(self):
        """The file's 8000 row bytes: value j of stored row i at 9 i + j."""
        return self._image.row_bytes

    @property
    def marks(self):
        return self._image.marks

    def __eq__(self, other):
        return isinstance(other, Table) and self._image == other._image

    __hash__ = None

    def __getstate__(self):
        return self.to_json()

    def __setstate__(self, state):
        self._image = _quorvan.Table.from_json(state)

    def __repr__(self):
        return (f"Table(point_count={self.point_count}, column_count={self.column_count}, "
                f"row_count={self.row_count})")


def library():
    """The library menus' items in order: (caption, file) pairs; the file
    names a table of `library_table`."""
    return [(caption, file) for caption, file, _ in _quorvan.library_items()]


def library_table(name):
    """A table of the delivered library, by its file name ("RT_5/r_3_5.dat")."""
    name = _checks.path("name", name)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "library")
    full = os.path.normpath(os.path.join(root, name))
    if os.path.commonpath([root, full]) != root or not os.path.isfile(full):
        known = ", ".join(file for _, file in library()[:3])
        raise ValueError(f"no library table {name!r} (they are named like {known}, ...)")
    return Table.load(full)


@dataclasses.dataclass
class Comparison:
    """What "Comp.P" leaves: `union` (Label218) and `shared` (the rows it
    keeps in table U), tables 1 and 2 with their pair numbers as marks, the
    shared rows, the union (with "CH !!! ", tables of 4 to 6 columns), and
    the "IS AMB" warnings of the symmetry passes."""
    union: int
    shared: int
    table1: Table
    table2: Table
    shared_table: Table
    union_table: object
    ambiguities: int
    warnings: list


def _table_arg(name, value):
    if isinstance(value, Table):
        return value
    if isinstance(value, (str, os.PathLike)):
        return Table.load(value)
    raise TypeError(f"{name} must be a Table or the path of a table file, not {type(value).__name__}")


def compare(a, b, *, symmetry=True):
    """Compares two tables (Table objects or table files) as a user does:
    `a` into table 1 and copied to table 2, `b` into table 1, "CH !!! " on
    when `symmetry`, then "Comp.P", in a laboratory of its own."""
    a = _table_arg("a", a)
    b = _table_arg("b", b)
    _checks.flag("symmetry", symmetry)
    from .lab import Lab
    with Lab() as lab:
        return lab.compare(a, b, symmetry=symmetry)
