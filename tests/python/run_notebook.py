"""Runs a notebook from top to bottom in a fresh kernel of this interpreter,
in a scratch folder (what it saves goes there); fails on the first cell
that raises.

    run_notebook.py NOTEBOOK.ipynb
"""

import sys
import tempfile

import nbclient
import nbformat


def main(path):
    notebook = nbformat.read(path, as_version=4)
    with tempfile.TemporaryDirectory() as scratch:
        client = nbclient.NotebookClient(notebook, timeout=600, kernel_name="python3",
                                         resources={"metadata": {"path": scratch}})
        try:
            client.execute()
        except nbclient.exceptions.CellExecutionError as error:
            print(error, file=sys.stderr)
            return 1
    print(f"{path}: {len(notebook.cells)} cells ran")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
