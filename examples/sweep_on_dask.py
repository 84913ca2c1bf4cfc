"""A sweep spread over a Dask cluster.

Each task runs one part of the sweep's points (every N-th from the I-th, as
`quorvan-lab sweep --part I/N` takes them) on a worker; the parts put
together, in the points' order, are the same sweep run in one process:
every point starts from its own seed, never from how the work was split.

    PYTHONPATH=build/release/python python3 examples/sweep_on_dask.py

For a real cluster, give Client the scheduler's address instead of a
LocalCluster; every worker needs the module on its path.
"""

import sys
import tempfile

from dask.distributed import Client, LocalCluster

import quorvan

SPEC = {"masks": ["L1,L2,R1", "L1,L3,R1", "L2,R1,R2"], "npoint": [0, 6], "trials": 40, "replicates": 2,
        "seed": 5}
PARTS = 4


def main():
    with tempfile.TemporaryDirectory() as scratch, \
            LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                         local_directory=scratch) as cluster, \
            Client(cluster) as client:
        tasks = [client.submit(quorvan.sweep, SPEC, part=(i, PARTS), pure=False) for i in range(1, PARTS + 1)]
        parts = client.gather(tasks)
    spread = sorted((point for part in parts for point in part), key=lambda point: point["index"])
    alone = quorvan.sweep(SPEC)
    if spread != alone:
        print("the sweep spread over the cluster differs from the sweep run in one process", file=sys.stderr)
        return 1
    ambiguous = sum(1 for point in spread if point["ambiguities"] > 0)
    print(f"{len(spread)} points in {PARTS} parts on the cluster equal the sweep run in one process; "
          f"{ambiguous} of them met an ambiguity")
    return 0


if __name__ == "__main__":
    sys.exit(main())
