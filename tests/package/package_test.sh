#!/usr/bin/env bash
# Builds the Debian package from the build tree given, checks it with lintian and its AppStream
# metadata with appstreamcli, unpacks it and runs the unpacked ledcard against the unpacked
# cardsim on a loopback address. A Release build of the same sources must be hardened as Debian
# hardens its own programs: its commands carry the flags, and a package of an optimised tree has
# no hardening hint.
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

# What the CMake project gives a plain Release build: ledcard's compile and link commands.
top=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
cmake -S "$top" -B "$work/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDTOOL_TESTS=OFF \
  >"$work/release.log" 2>&1 || { cat "$work/release.log" >&2; fail "a Release build does not configure"; }
commands=$(ninja -C "$work/release" -t commands cli/ledcard)
compile=$(grep -- '/ledcard\.cpp' <<<"$commands" | head -n 1)
link=$(tail -n 1 <<<"$commands")
for flag in -O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security; do
  grep -q -- " $flag " <<<"$compile " || fail "a Release build compiles without $flag: $compile"
done
for flag in -Wl,-z,relro -Wl,-z,now; do
  grep -q -- " $flag " <<<"$link " || fail "a Release build links without $flag: $link"
done
# Only an optimised tree can be fortified; the tests' own tree is a sanitised debug build.
case $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt") in
  Release | RelWithDebInfo | MinSizeRel)
    hints=$(lintian --pedantic -I "$deb" 2>/dev/null | grep 'hardening-' || true)
    [ -z "$hints" ] || fail "lintian gives hardening hints: $hints" ;;
esac

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/ledcardtool usr/bin/ledcard usr/bin/cardsim \
            usr/share/applications/ledcardtool.desktop \
            usr/share/icons/hicolor/scalable/apps/ledcardtool.svg \
            usr/share/metainfo/org.example.ledcardtool.metainfo.xml \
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
# The AppStream id has the reverse-DNS form, provides the id it had before, and validates.
metainfo=$root/usr/share/metainfo/org.example.ledcardtool.metainfo.xml
grep -q '^  <id>org\.example\.ledcardtool</id>$' "$metainfo" || fail "the AppStream id is not org.example.ledcardtool"
sed -n '/<provides>/,/<\/provides>/p' "$metainfo" | grep -q '<id>ledcardtool</id>' ||
  fail "the AppStream metadata does not provide the old id ledcardtool"
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed (package appstream)"
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli finds fault with the metadata"; }
appstreamcli validate-tree --pedantic --no-net "$root" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli finds fault with the installed tree"; }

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
