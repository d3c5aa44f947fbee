#!/bin/sh
# The system interpreter (Debian's pytest and PIL belong to it) with the Python packages of
# the tests on its path: the program's formats and the end-to-end harness, as CTest gives them
# to every Python test (VELLORA_PYTHON_ENV in CMakeLists.txt).
#   python.sh ARGS...     e.g. python.sh -m pytest tests/e2e/test_startup.py
src=$(cd "$(dirname "$0")/.." && pwd)
PYTHONPATH="$src/tests/formats:$src/tests/e2e${PYTHONPATH:+:$PYTHONPATH}" \
  PYTHONDONTWRITEBYTECODE=1 exec /usr/bin/python3 "$@"
