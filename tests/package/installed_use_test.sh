#!/usr/bin/env bash
# The Debian package used as an installed program: built with cpack from this build, unpacked with
# dpkg-deb into a temporary root whose program folder cannot be written, and run with a temporary
# XDG_DATA_HOME. Everything the programs write must land in the data folder, nothing in the root.
# usage: installed_use_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2

work=$(mktemp -d)
root=$work/root
gui_pid=
cleanup() {
    [ -n "$gui_pid" ] && kill "$gui_pid" 2>/dev/null
    [ -d "$root" ] && { chattr -R -i "$root" 2>/dev/null || true; chmod -R u+w "$root"; }
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$1" ] || fail "missing $1"; }

# gzip is enough here and much faster than the release package's xz.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/package/*.deb)
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "sw51820_${version}_${arch}.deb" ] || fail "package file name $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libpugixml1v5 qt6-qpa-plugins; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$root"
share=$root/usr/share
for f in usr/bin/sw51820 usr/bin/sw51820-cli \
         usr/share/sw51820/LANGUAGE/English.lng usr/share/sw51820/LANGUAGE/Italian.lng \
         usr/share/sw51820/LANGUAGE/Italian.bmp usr/share/sw51820/LANGUAGE/DefaultFlag.bmp \
         usr/share/sw51820/mibs/SNMPv2-SMI.txt usr/share/sw51820/mibs/IF-MIB.txt \
         usr/share/applications/example.velmora.sw51820.desktop \
         usr/share/metainfo/example.velmora.sw51820.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/sw51820.svg \
         usr/share/icons/hicolor/48x48/apps/sw51820.png usr/share/icons/hicolor/256x256/apps/sw51820.png \
         usr/share/man/man1/sw51820.1.gz usr/share/man/man1/sw51820-cli.1.gz \
         usr/share/bash-completion/completions/sw51820-cli \
         usr/share/doc/sw51820/copyright usr/share/doc/sw51820/changelog.gz; do
    expect_file "$root/$f"
done
desktop-file-validate "$share/applications/example.velmora.sw51820.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$share/metainfo/example.velmora.sw51820.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "AppStream metadata"; }
grep -q "release version=\"$version\"" "$share/metainfo/example.velmora.sw51820.metainfo.xml" || fail "metainfo version"
zcat "$share/man/man1/sw51820.1.gz" | grep -q "sw51820 $version" || fail "manual page version"

# The program folder cannot be written, as /usr/bin for a user; root needs the immutable flag.
chmod -R a-w "$root"
[ "$(id -u)" -eq 0 ] && chattr +i "$root/usr/bin"
touch "$root/usr/bin/probe" 2>/dev/null && fail "cannot make the program folder read-only"
snapshot() { find "$root" -printf '%p %s %T@ %m\n' | sort; }
before=$(snapshot)

export HOME=$work/home XDG_DATA_HOME=$work/xdg
unset SW51820_HOME
data=$XDG_DATA_HOME/sw51820
bin=$root/usr/bin

# --version and --help answer without any window system.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/sw51820" --version) || fail "--version"
[ "$out" = "sw51820 $version" ] || fail "--version printed '$out'"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/sw51820" --help | grep -q "usage: sw51820" || fail "--help"

# The command-line tool: its settings and a compiled image land in the data folder.
"$bin/sw51820-cli" settings community plant-ro >"$work/settings.out" || fail "cli settings"
expect_file "$data/Compiler.xml"
project=$data/PROJECTS/Plant
mkdir -p "$project/bin"
# A row without Community_String takes the default of Compiler.xml.
printf '%s' '<SNMP_Agent_Access><row Enable="Y" IP_Address="10.0.0.5" Version="2" OID="1.3.6.1.2.1.1.5.0" Type="String" Mode="Get" On_Change="N" On_Command="N" On_Timer="Y" Time="5000" Position="10" Number_Bytes="16" ConvertFrom="None" Cancel="N" User="" Auth_Pass="" Priv_Pass="" Security_Level="" Auth_Mode="" Priv_Mode="" Mnemonic=""/></SNMP_Agent_Access>' \
    >"$project/SNMP_Agent.xml"
"$bin/sw51820-cli" compile "$project" >"$work/compile.out" || fail "cli compile"
# The report command runs a program of its own from libexec; the CLI must find it there.
"$bin/sw51820-cli" report "$project" --output "$work/report.pdf" >"$work/report.out" || fail "cli report"
head -c 5 "$work/report.pdf" | grep -q '%PDF-' || fail "the report is no PDF"
expect_file "$project/bin/bank.bin"
"$bin/sw51820-cli" dump "$project/bin/bank.bin" | grep -q '"plant-ro"' || fail "the image lacks the community of Compiler.xml"

# The base MIB modules come with the package: a standard name translates without any MIB folder.
out=$("$bin/sw51820-cli" oid IF-MIB::ifHCInOctets.1) || fail "cli oid"
[ "$out" = "1.3.6.1.2.1.31.1.1.1.6.1" ] || fail "oid with the shipped MIB modules printed '$out'"

# The GUI: reopens the project, keeps the shipped Italian (a language not found would switch the
# setting to English) and saves its settings on SIGTERM as on its close box.
printf '%s' '<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj><lastlang><language>Italian</language></lastlang></Conf_Settings>' \
    >"$data/Corbalt.xml"
QT_QPA_PLATFORM=offscreen "$bin/sw51820" >"$work/gui.log" 2>&1 &
gui_pid=$!
for _ in $(seq 1 600); do
    [ -d "$data/MASTER" ] && [ -d "$data/LANGUAGE" ] && break
    kill -0 "$gui_pid" 2>/dev/null || { cat "$work/gui.log" >&2; fail "the GUI ended early"; }
    sleep 0.1
done
[ -d "$data/MASTER" ] || fail "the GUI did not create its folders in the data folder"
sleep 2
kill -TERM "$gui_pid"
status=0
wait "$gui_pid" || status=$?
gui_pid=
[ "$status" -eq 0 ] || { cat "$work/gui.log" >&2; fail "the GUI exited with $status"; }
grep -q '<language>Italian</language>' "$data/Corbalt.xml" || fail "the shipped Italian did not load: $(cat "$data/Corbalt.xml")"
grep -q '<projectname>Plant</projectname>' "$data/Corbalt.xml" || fail "settings: $(cat "$data/Corbalt.xml")"

[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot) >&2; fail "something was written under the unpacked root"; }
echo "package ok: $(basename "$deb")"
