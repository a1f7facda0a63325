#!/usr/bin/env bash
# Builds the Debian package from the build tree given, checks it with lintian, unpacks it and
# runs the unpacked ledcard against the unpacked cardsim on a loopback address.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
# shellcheck source=../support/script_support.sh
source "$(dirname "$0")/../support/script_support.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$(echo "$work"/package/ledcardtool_*.deb)
[ -f "$deb" ] || fail "no package in $work/package"

lintian --fail-on error "$deb" || fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/ledcardtool usr/bin/ledcard usr/bin/cardsim \
            usr/share/applications/ledcardtool.desktop \
            usr/share/icons/hicolor/scalable/apps/ledcardtool.svg \
            usr/share/metainfo/ledcardtool.metainfo.xml \
            usr/share/ledcardtool/translations/ledcardtool_en.qm \
            usr/share/ledcardtool/translations/ledcardtool_zh_CN.qm \
            usr/share/man/man1/ledcardtool.1.gz usr/share/man/man1/ledcard.1.gz \
            usr/share/man/man1/cardsim.1.gz \
            usr/lib/systemd/system/ledcard-watch@.service usr/lib/sysusers.d/ledcardtool.conf \
            usr/lib/tmpfiles.d/ledcardtool.conf \
            usr/share/doc/ledcardtool/prometheus/ledcard-alerts.yml \
            usr/share/doc/ledcardtool/prometheus/prometheus.yml; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# The watch service is installed, not enabled: no link to it, and nothing in postinst enables it.
[ ! -e "$root/etc/systemd" ] || fail "the package ships /etc/systemd"
dpkg-deb -e "$deb" "$work/control"
! grep -q 'systemctl\|deb-systemd-helper' "$work/control/postinst" || fail "postinst starts or enables a service"
exec_line=$(grep '^Exec=' "$root/usr/share/applications/ledcardtool.desktop")
[ "$exec_line" = "Exec=ledcardtool --home" ] || fail "desktop entry starts '$exec_line'"

version=$("$root/usr/bin/ledcard" --version)
[[ "$version" =~ ^ledcard\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "ledcard --version printed '$version'"

card=127.47.250.1
start_cardsim "$root/usr/bin/cardsim" --card "$card" --record "$work/record.jsonl"

cd "$work"
out=$("$root/usr/bin/ledcard" message "Installed" --ip "$card") || fail "ledcard message failed"
[ "$out" = "$card	answered	3.0A" ] || fail "ledcard message printed '$out'"
grep -q '"command":218' "$work/record.jsonl" || fail "cardsim recorded no message frame"
echo "package ok: $(basename "$deb")"
