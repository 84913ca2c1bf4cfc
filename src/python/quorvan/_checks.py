"""Argument checks shared by the package: a wrong type is a TypeError and a
value out of range a ValueError, each naming the argument, before anything
reaches the laboratory."""

import numbers
import os


def whole(name, value, lo, hi, *, optional=False):
    """A whole number in lo..hi (None too when optional)."""
    if value is None and optional:
        return None
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name} must be a whole number, not {type(value).__name__}")
    value = int(value)
    if not lo <= value <= hi:
        raise ValueError(f"{name} must be in {lo}..{hi}, not {value}")
    return value


def text(name, value):
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value


def flag(name, value):
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return value


def path(name, value):
    """A file or folder name: str or os.PathLike of str."""
    try:
        value = os.fspath(value)
    except TypeError:
        raise TypeError(f"{name} must be a path (str or os.PathLike), not {type(value).__name__}") from None
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a path of text, not {type(value).__name__}")
    if not value or "\0" in value:
        raise ValueError(f"{name} must be a non-empty path without NUL characters")
    return value


def mask(value):
    """"L1,L2,R1" or a sequence of its items; the laboratory checks the items."""
    if isinstance(value, str):
        return value
    if isinstance(value, (list, tuple)) and all(isinstance(v, str) for v in value):
        return ",".join(value)
    raise TypeError(f"mask must be a str like \"L1,L2,R1\" or a list of such items, not {type(value).__name__}")


def part(value):
    """None, (I, N) or "I/N": part I of N, 1 <= I <= N <= 100000; as (I, N)."""
    if value is None:
        return 1, 1
    if isinstance(value, str):
        pieces = value.split("/")
        if len(pieces) != 2 or not all(p.isdigit() for p in pieces):
            raise ValueError(f"part must be \"I/N\" or (I, N), not {value!r}")
        value = (int(pieces[0]), int(pieces[1]))
    if not isinstance(value, tuple) or len(value) != 2:
        raise TypeError(f"part must be \"I/N\" or a tuple (I, N), not {type(value).__name__}")
    count = whole("part's N", value[1], 1, 100_000)
    index = whole("part's I", value[0], 1, count)
    return index, count
