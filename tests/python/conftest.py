"""What the Python tests share: quorvan-lab beside the module, and the
delivered data."""

import json
import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def lab_cli():
    """Runs quorvan-lab with these arguments; its standard output."""
    program = os.environ["QUORVAN_LAB"]

    def run(*args):
        done = subprocess.run([program, *map(str, args)], capture_output=True, text=True)
        assert done.returncode == 0, done.stderr
        return done.stdout

    return run


@pytest.fixture(scope="session")
def lab_cli_json(lab_cli):
    return lambda *args: json.loads(lab_cli(*args))


@pytest.fixture(scope="session")
def data_dir():
    return os.path.join(os.environ["QUORVAN_SOURCE"], "data", "lab")
