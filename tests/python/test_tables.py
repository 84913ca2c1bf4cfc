"""Tables in every format keep their bytes, as quorvan-lab table convert
keeps them, and the comparison is "Comp.P"'s."""

import os
import pickle

import numpy as np
import pytest

import quorvan

LIBRARY = ["RT_4/r_1_3.dat", "RT_5/r_3_5.dat", "RT_6/Pr_3_7.dat"]


def test_two_library_tables_compare_as_the_readme_says(data_dir):
    compared = quorvan.compare(os.path.join(data_dir, "RT_5/r_3_5.dat"), quorvan.library_table("RT_5/r_5_3.dat"))
    assert (compared.union, compared.shared) == (153, 81)
    assert compared.union_table.row_count == 153 and compared.shared_table.row_count == 81
    # Each shared combination is numbered once in both tables.
    pairs1 = compared.table1.marks[compared.table1.marks >= 0]
    pairs2 = compared.table2.marks[compared.table2.marks >= 0]
    assert sorted(pairs1) == sorted(pairs2) == list(range(81))
    shared = {tuple(r) for r in compared.shared_table.rows}
    assert shared == {tuple(r) for r in compared.table1.rows} & {tuple(r) for r in compared.table2.rows}
    union = {tuple(r) for r in compared.union_table.rows}
    assert union == {tuple(r) for r in compared.table1.rows} | {tuple(r) for r in compared.table2.rows}


def test_the_symmetry_warnings_come_only_with_ch(tmp_path):
    table = quorvan.Table.from_rows([[0, 0, 0, 0], [3, 3, 3, 3]], point_count=4)
    empty = quorvan.Table.from_rows(np.zeros((0, 4), np.uint8), point_count=4)
    # table 1 = the two rows, table 2 = empty: each row is the other's
    # image under one of the symmetries.
    warned = quorvan.compare(empty, table)
    assert warned.ambiguities == len(warned.warnings) > 0
    assert set(warned.warnings) <= {"IS AMB 1", "IS AMB 2"}
    quiet = quorvan.compare(empty, table, symmetry=False)
    assert (quiet.ambiguities, quiet.union, quiet.union_table) == (0, 2, None)


@pytest.mark.parametrize("name", LIBRARY)
def test_every_format_keeps_every_byte(tmp_path, lab_cli, data_dir, name):
    original = open(os.path.join(data_dir, name), "rb").read()
    table = quorvan.library_table(name)
    assert table.to_bytes() == original
    for ending in ("csv", "json", "dat"):
        path = tmp_path / f"t.{ending}"
        table.save(path)
        assert quorvan.Table.load(path) == table
    lab_cli("table", "convert", os.path.join(data_dir, name), tmp_path / "cli.csv")
    assert (tmp_path / "t.csv").read_text() == (tmp_path / "cli.csv").read_text()
    assert (tmp_path / "t.dat").read_bytes() == original
    assert quorvan.Table.from_csv(table.to_csv()) == quorvan.Table.from_json(table.to_json()) == table
    assert table.rows.shape == (table.row_count, table.column_count)


def test_marks_survive_pickling_and_json():
    compared = quorvan.compare(quorvan.library_table("RT_5/r_3_5.dat"), quorvan.library_table("RT_5/r_5_3.dat"))
    copy = pickle.loads(pickle.dumps(compared.table1))
    assert copy == compared.table1 and (copy.marks == compared.table1.marks).all()


def test_a_failed_save_says_so_and_leaves_nothing_behind(tmp_path):
    table = quorvan.library_table("RT_5/r_3_5.dat")
    with pytest.raises(OSError):
        table.save(tmp_path / "missing-folder/t.dat")
    (tmp_path / "in-the-way.json").mkdir()
    with pytest.raises(OSError):
        table.save(tmp_path / "in-the-way.json")
    assert [p.name for p in tmp_path.iterdir()] == ["in-the-way.json"]
    assert not any((tmp_path / "in-the-way.json").iterdir())


@pytest.mark.parametrize("call,error,words", [
    (lambda: quorvan.Table.load("/nonexistent/t.dat"), FileNotFoundError, "t.dat"),
    (lambda: quorvan.Table.load(__file__), ValueError, "not a .dat, .csv or .json"),
    (lambda: quorvan.Table.from_bytes(b"\0" * 100), ValueError, "8044"),
    (lambda: quorvan.Table.from_bytes("text"), TypeError, "bytes"),
    (lambda: quorvan.Table.from_csv("row,1\n"), ValueError, ""),
    (lambda: quorvan.Table.from_json("{}"), ValueError, ""),
    (lambda: quorvan.Table.from_rows([[0, 6]]), ValueError, "point value"),
    (lambda: quorvan.Table.from_rows([[0.5, 1]]), TypeError, "whole numbers"),
    (lambda: quorvan.Table.from_rows(np.zeros((2, 10), int)), ValueError, "9 columns"),
    (lambda: quorvan.Table.from_rows(np.zeros((890, 9), int)), ValueError, "888 rows"),
    (lambda: quorvan.library_table("../../../etc/passwd"), ValueError, "library table"),
    (lambda: quorvan.compare(quorvan.Table(), 5), TypeError, "b must be"),
    (lambda: quorvan.compare(quorvan.Table(), quorvan.Table(), symmetry=1), TypeError, "symmetry"),
])
def test_bad_tables_are_refused(call, error, words):
    with pytest.raises(error, match=words):
        call()
