# Sourced by run.sh and dist.sh: one line a stage on stdout; what the tools print goes to $log,
# shown only when a stage fails. They set src, b and jobs first.
#   stage WHO WHAT COMMAND...
#   build_program WHO "GROUPS"   the groups' packages, then the assets and the program alone,
#                                the tools' output in $b/WHO-build.log
stage() {
  echo "$1: $2"
  who=$1
  shift 2
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "$who: that failed; all of its output is in $log" >&2
    exit 1
  fi
}

build_program() {
  # shellcheck disable=SC2086
  "$src/scripts/install-deps.sh" $2
  mkdir -p "$b"
  log="$b/$1-build.log"
  : >"$log"
  stage "$1" "making the pictures, sounds and music" make -C "$src" assets JOBS="$jobs" DEPS="$2"
  stage "$1" "building Vellora2.exe" make -C "$src" program JOBS="$jobs" DEPS="$2"
}
