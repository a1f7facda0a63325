#!/usr/bin/env bash
# The service that watches a site: systemd-analyze finds nothing wrong in the unit; the command
# line it starts, with the unit's own defaults, is one ledcard takes, and it writes the site's
# metrics and keeps its journal in the site folder; the user the package makes is in group
# dialout; the folder the node exporter reads gets write access for that user and nothing else,
# and a missing one is left missing.
# Usage: watch_service_test.sh SOURCE_DIR LEDCARD CARDSIM
# Exits 77 (skipped) without systemd-analyze, systemd-sysusers and systemd-tmpfiles.
set -euo pipefail
source_dir=$1
ledcard=$2
cardsim=$3
for tool in systemd-analyze systemd-sysusers systemd-tmpfiles; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
unit=$source_dir/packaging/ledcard-watch@.service
# shellcheck source=../support/script_support.sh
source "$(dirname "$0")/../support/script_support.sh"

# The unit as installed, its program where this build has it.
mkdir "$work/units"
sed "s|/usr/bin/ledcard |$ledcard |" "$unit" >"$work/units/ledcard-watch@.service"
said=$(systemd-analyze --man=no verify "$work/units/ledcard-watch@.service" 2>&1) ||
  fail "systemd-analyze verify: $said"
[ -z "$said" ] || fail "systemd-analyze verify: $said"
value() { sed -n "s/^$1=//p" "$unit"; }
[ "$(value User)" = ledcard ] || fail "the unit runs as '$(value User)'"
value Environment | grep -q '^TZ=' || fail "the unit sets no TZ"
[ "$(value SuccessExitStatus)" = "130 143" ] || fail "a stop by SIGTERM counts as a failure"
grep -q '^WantedBy=multi-user.target$' "$unit" || fail "the unit cannot be enabled"

# ExecStart with the unit's defaults, as systemd expands them for the instance north: a
# command line ledcard takes, which writes north's metrics from the site folder's IP list.
defaults() { value Environment | sed -n "s/^\"\\{0,1\\}$1=\\(.*\\)\"\\{0,1\\}$/\\1/p" | tr -d '"'; }
command=$(value ExecStart)
command=${command//\$LEDCARD_CARDS/$(defaults LEDCARD_CARDS)}
command=${command//\$\{LEDCARD_EVERY\}/$(defaults LEDCARD_EVERY)}
command=${command//\$\{LEDCARD_TEXTFILE_DIR\}/$work/node-exporter}
command=${command//\$LEDCARD_OPTIONS/--rounds 1 --clock-ok}
command=${command//%i/north}
command=${command/\/usr\/bin\/ledcard /$ledcard }
[[ "$command" != *'$'* && "$command" != *%* ]] || fail "ExecStart left unexpanded: $command"
start_cardsim "$cardsim" --card 127.47.251.1
mkdir "$work/site" "$work/node-exporter"
echo 127.47.251.1 >"$work/site/IPList.lst"
# shellcheck disable=SC2086 # split into words as systemd splits $LEDCARD_CARDS
(cd "$work/site" && $command) >"$work/watch.log" 2>&1 ||
  fail "the unit's command line failed: $command: $(cat "$work/watch.log")"
grep -q '^ledcard_card_up{site="north",card="127.47.251.1",link="TCP"} 1$' \
  "$work/node-exporter/ledcard-north.prom" || fail "no metrics from the unit's command line"
# Its journal is the site folder's, where the window and ledcard's commands keep theirs.
[ -f "$work/site/site-journal.sqlite" ] ||
  fail "the unit's command line kept no journal in the site folder"
grep -q "transitions kept in $work/site/site-journal.sqlite" "$work/watch.log" ||
  fail "the watch does not say where its journal is: $(cat "$work/watch.log")"

# The user, in group dialout, in a root of its own.
mkdir -p "$work/root/etc"
systemd-sysusers --root="$work/root" "$source_dir/packaging/ledcardtool.sysusers" >/dev/null 2>&1 ||
  fail "systemd-sysusers refused the package's users"
grep -q '^ledcard:x:[0-9]*:[0-9]*:.*:/usr/sbin/nologin$' "$work/root/etc/passwd" ||
  fail "no user ledcard without a shell: $(cat "$work/root/etc/passwd")"
grep -q '^dialout:x:[0-9]*:\(.*,\)\{0,1\}ledcard\(,.*\)\{0,1\}$' "$work/root/etc/group" ||
  fail "ledcard is not in group dialout: $(cat "$work/root/etc/group")"

# The access: given to the user running the test, since this machine has no user ledcard.
sed "s/u:ledcard:/u:$(id -un):/" "$source_dir/packaging/ledcardtool.tmpfiles" >"$work/access.conf"
folder=$work/tree/var/lib/prometheus/node-exporter
mkdir -p "$folder" "$work/bare"
chmod 755 "$folder"
systemd-tmpfiles --root="$work/tree" --create "$work/access.conf" ||
  fail "systemd-tmpfiles refused the package's access line"
acl=$(python3 -c 'import os, sys; print(os.getxattr(sys.argv[1], "system.posix_acl_access").hex())' "$folder") ||
  fail "the folder got no access list"
# The entry of the user: ACL_USER (2), rwx (7) and the user's id, each little-endian.
entry=$(python3 -c 'import struct, sys; print(struct.pack("<HHI", 2, 7, int(sys.argv[1])).hex())' "$(id -u)")
[[ "$acl" == *"$entry"* ]] || fail "$(id -un) got no write access: $acl"
[ "$(stat -c %U:%a "$folder")" = root:775 ] || fail "the folder changed: $(stat -c %U:%a "$folder")"
systemd-tmpfiles --root="$work/bare" --create "$work/access.conf" ||
  fail "systemd-tmpfiles failed without the folder"
[ -z "$(ls -A "$work/bare")" ] || fail "the access line made a folder"
echo "watch service ok"
