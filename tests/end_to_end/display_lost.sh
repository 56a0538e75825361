#!/usr/bin/env bash
# End to end: the X server ends under a running Vantrel, as when the window of the nested
# screen is closed on the desktop. The tool ends, and its exit's file steps have run: the
# work folder is gone, "Program Locations.VT" is written and Torvane.ini holds the plug-in
# entry. What fails in those steps then is written to stderr, as no box can be shown: a
# file-size limit too, which the tool survives. A start-up that ends the tool (a work
# folder that is a link) runs none of those steps, and touches nothing behind the link.
#   usage: display_lost.sh <vantrel> <make_demo>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <vantrel> <make_demo>" >&2; exit 2; }
vantrel=$1
make_demo=$2
for program in Xvfb xwininfo; do
    command -v "$program" >/dev/null ||
        { echo "$0: $program is missing; run scripts/setup-deps test" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=""
tool_pid=""
stop_all() {
    [ -z "$tool_pid" ] || kill -KILL "$tool_pid" 2>/dev/null || true
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    tool_pid=""
    server_pid=""
}
trap 'stop_all; rm -rf "$work"' EXIT
log=""
fail() {
    echo "FAIL: $*" >&2
    [ -z "$log" ] || [ ! -s "$log" ] || { echo "--- the tool's output:" >&2; cat "$log" >&2; }
    exit 1
}

main_menu="Vantrel v1.02   -Main Menu-"

# Starts the tool on the set-up in $1 on an X server of its own, waits for the window named
# $2 (the main menu when not given), ends the server and waits for the tool to end. $3, when
# given, is a file-size limit for the tool (ulimit -f). The tool's output goes to
# $1/tool.log, its exit status to $status.
run_and_lose_display() {
    local demo=$1
    local window=${2:-$main_menu}
    local limit=${3:-unlimited}
    log=$demo/tool.log
    # The server picks a free display number and writes it to fd 3 once it is ready.
    # -noreset: a probe that leaves as the last client must not reset the server under the tool.
    Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp -noreset 3>"$demo/display" \
        >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        grep -q . "$demo/display" && break
        kill -0 "$server_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.1
    done
    local display
    display=:$(head -n 1 "$demo/display")
    [ "$display" != ":" ] || fail "Xvfb gave no display number"

    (cd "$demo/app" && ulimit -f "$limit" &&
         exec env windir="$demo/windows" temp="$demo/temp" DISPLAY="$display" \
             QT_QPA_PLATFORM=xcb "$vantrel") >"$log" 2>&1 &
    tool_pid=$!

    local shown=""
    for _ in $(seq 200); do
        if DISPLAY=$display xwininfo -name "$window" 2>/dev/null | grep -q "IsViewable"; then
            shown=yes
            break
        fi
        kill -0 "$tool_pid" 2>/dev/null || fail "the tool ended before \"$window\" came up"
        sleep 0.1
    done
    [ -n "$shown" ] || fail "\"$window\" did not come up"
    # Start-up is over once the main menu is on the screen.
    if [ "$window" = "$main_menu" ]; then
        [ -d "$demo/temp/VTTemp" ] || fail "no work folder while the tool runs"
    fi
    [ ! -e "$demo/app/Program Locations.VT" ] || fail "Program Locations.VT written before the exit"

    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    local ended=""
    for _ in $(seq 50); do
        if ! kill -0 "$tool_pid" 2>/dev/null; then
            ended=yes
            break
        fi
        sleep 0.1
    done
    [ -n "$ended" ] || fail "the tool still runs 5 s after its display went away"
    status=0
    wait "$tool_pid" 2>/dev/null || status=$?
    tool_pid=""
}

has_line() {
    tr -d '\r' <"$1" | grep -qxF "$2"
}

# The exit's file steps all run.
demo=$work/plain
"$make_demo" "$demo" >/dev/null
run_and_lose_display "$demo"
[ ! -e "$demo/temp/VTTemp" ] || fail "the work folder $demo/temp/VTTemp is still there"
[ -f "$demo/app/Program Locations.VT" ] || fail "Program Locations.VT was not written"
has_line "$demo/app/Program Locations.VT" "LASTOPENED=$demo/app" ||
    fail "Program Locations.VT lacks LASTOPENED=$demo/app"
for line in "0_EXE=Vantrel.exe" "0_DIR=$demo/app/" "0_CAP=Vantrel"; do
    has_line "$demo/windows/Torvane.ini" "$line" || fail "Torvane.ini lacks the plug-in line $line"
done

# A work folder that cannot be removed (it holds a read-only file) and the plug-in places
# all taken: both are told on stderr, and the locations are saved all the same.
demo=$work/blocked
"$make_demo" "$demo" >/dev/null
mkdir -p "$demo/temp/VTTemp"
echo "kept" >"$demo/temp/VTTemp/KEPT.MAP"
chmod 0444 "$demo/temp/VTTemp/KEPT.MAP"
printf '0_EXE=a.exe\r\n1_EXE=b.exe\r\n2_EXE=c.exe\r\n3_EXE=d.exe\r\n' >>"$demo/windows/Torvane.ini"
run_and_lose_display "$demo"
grep -qF "Vantrel could not remove its work folder $demo/temp/VTTemp" "$log" ||
    fail "the work folder's failure is not on stderr"
grep -qF "To Add Vantrel to Harrowgate as a Plug-In, you must remove one of your current" "$log" ||
    fail "the plug-in reminder is not on stderr"
[ -f "$demo/app/Program Locations.VT" ] || fail "Program Locations.VT was not written"
! grep -q "Vantrel.exe" "$demo/windows/Torvane.ini" || fail "a fifth plug-in place was written"

# Under a file-size limit smaller than Torvane.ini, its rewrite fails: the tool says so on
# stderr and ends as it does without a limit, with Torvane.ini as it was and no temporary beside it.
demo=$work/limited
"$make_demo" "$demo" >/dev/null
printf '; %0200000d\r\n' 0 >>"$demo/windows/Torvane.ini"
cp "$demo/windows/Torvane.ini" "$work/Torvane.before"
run_and_lose_display "$demo" "$main_menu" 64
# Qt ends the tool with status 1 when its display goes; a signal would give 128 and more.
[ "$status" -lt 128 ] || fail "a signal ended the tool (status $status) under a file-size limit"
grep -qF "$demo/windows/Torvane.ini: File too large" "$log" ||
    fail "the failed write of Torvane.ini is not on stderr"
cmp -s "$demo/windows/Torvane.ini" "$work/Torvane.before" || fail "Torvane.ini was changed"
[ -z "$(find "$demo/windows" -name '*.vt-*')" ] || fail "a temporary was left in $demo/windows"
[ ! -e "$demo/temp/VTTemp" ] || fail "the work folder $demo/temp/VTTemp is still there"

# A work folder that is a link to a folder of the user's: start-up refuses it with a box;
# when the tool ends there, nothing behind the link is gone and nothing is written.
demo=$work/linked
"$make_demo" "$demo" >/dev/null
mkdir "$demo/mine"
echo "a map" >"$demo/mine/E1L1.MAP"
echo "hidden" >"$demo/mine/.hidden"
ln -s "$demo/mine" "$demo/temp/VTTemp"
cp "$demo/windows/Torvane.ini" "$work/Torvane.before"
run_and_lose_display "$demo" "Vantrel Work Folder..."
[ -L "$demo/temp/VTTemp" ] || fail "the link $demo/temp/VTTemp is gone"
[ "$(ls -A "$demo/mine" | tr '\n' ' ')" = ".hidden E1L1.MAP " ] ||
    fail "the folder behind the link changed: $(ls -A "$demo/mine")"
[ ! -e "$demo/app/Program Locations.VT" ] || fail "Program Locations.VT was written"
cmp -s "$demo/windows/Torvane.ini" "$work/Torvane.before" || fail "Torvane.ini was changed"

echo "the tool ended with its display and ran its exit's file steps"
