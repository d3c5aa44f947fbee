# Sourced by run.sh and dist.sh: one line a stage on stdout; what the tools print goes to $log,
# shown only when a stage fails.
#   stage WHO WHAT COMMAND...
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
