#!/usr/bin/env bash
# Each benchmark named on the command line: --help prints its usage on stdout and ends with 0,
# having run nothing; an unknown option ends it with 2 and says why on stderr, with nothing on
# stdout.
set -u
failed=0
fail() { echo "FAIL: $*"; failed=1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for bench in "$@"; do
  name=$(basename "$bench")
  # A benchmark that ran instead would take far longer than this.
  timeout 20 "$bench" --help >"$out" 2>"$err"
  status=$?
  [ "$status" -eq 0 ] || fail "$name --help ended with $status"
  head -n 1 "$out" | grep -q "^Usage: $name\\b" || fail "$name --help printed: $(head -n 3 "$out")"
  grep -q -- '--help' "$out" || fail "$name --help does not name --help"
  [ ! -s "$err" ] || fail "$name --help wrote to stderr: $(cat "$err")"
  [ "$(wc -l <"$out")" -lt 40 ] || fail "$name --help printed more than a usage"

  timeout 20 "$bench" --no-such-option >"$out" 2>"$err"
  status=$?
  [ "$status" -eq 2 ] || fail "$name --no-such-option ended with $status"
  [ ! -s "$out" ] || fail "$name --no-such-option printed: $(head -n 3 "$out")"
  grep -q "unknown option --no-such-option" "$err" ||
    fail "$name --no-such-option said: $(cat "$err")"
done
[ "$failed" -eq 0 ] && echo "every benchmark answers --help and refuses an unknown option"
exit "$failed"
