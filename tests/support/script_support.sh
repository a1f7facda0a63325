# What the tests written as scripts share; source it after "set -euo pipefail". It makes the
# test's own folder $work, removed at the end together with the cardsim it started.

work=$(mktemp -d)
sim=
cleanup() {
  if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# start_cardsim CARDSIM ARGUMENT...: starts that cardsim with the arguments and waits for its
# "ready" line.
start_cardsim() {
  local program=$1 line=
  shift
  mkfifo "$work/ready"
  "$program" "$@" >"$work/ready" &
  sim=$!
  read -r -t 20 line <"$work/ready" || true
  [ "$line" = ready ] || fail "$program did not get ready"
}
