"""Generating twice gives byte-identical files."""
import filecmp
import os
import subprocess
import tempfile

import pytest

GENERATOR = os.environ.get("VELLORA_ASSET_GENERATOR", "")


def _files(top):
    """Every file below `top`, as paths relative to it."""
    return [os.path.relpath(os.path.join(root, f), top) for root, _, files in os.walk(top) for f in files]


@pytest.mark.skipif(not GENERATOR or not os.access(GENERATOR, os.X_OK), reason="generator not built")
def test_two_runs_write_identical_bytes():
    with tempfile.TemporaryDirectory() as tmp:
        runs = []
        # Different thread counts too: the work order must not leak into the output.
        for i, jobs in enumerate(("1", "3")):
            out = os.path.join(tmp, "run%d" % i)
            env = dict(os.environ, VELLORA_ASSET_JOBS=jobs)
            subprocess.run([GENERATOR, out], check=True, env=env, timeout=240)
            runs.append(out)
        names, other = _files(runs[0]), _files(runs[1])
        assert sorted(names) == sorted(other)
        assert len(names) >= 474
        match, mismatch, errors = filecmp.cmpfiles(runs[0], runs[1], names, shallow=False)
        assert not mismatch and not errors
