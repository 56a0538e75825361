#!/usr/bin/env bash
# End to end: the X server ends under a running Vantrel, as when the window of the nested
# screen is closed on the desktop. The tool ends, and its exit's file steps have run: the
# work folder is gone, "Program Locations.VT" is written and Torvane.ini holds the plug-in
# entry. What fails in those steps then is written to stderr, as no box can be shown.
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

# Starts the tool on the set-up in $1 on an X server of its own, waits for the main menu,
# ends the server and waits for the tool to end. The tool's output goes to $1/tool.log.
run_and_lose_display() {
    local demo=$1
    log=$demo/tool.log
    # The server picks a free display number and writes it to fd 3 once it is ready.
    Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$demo/display" \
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

    (cd "$demo/app" && exec env windir="$demo/windows" temp="$demo/temp" DISPLAY="$display" \
         QT_QPA_PLATFORM=xcb "$vantrel") >"$log" 2>&1 &
    tool_pid=$!

    # Start-up is over once the main menu is on the screen.
    local shown=""
    for _ in $(seq 200); do
        if DISPLAY=$display xwininfo -name "Vantrel v1.02   -Main Menu-" 2>/dev/null |
            grep -q "IsViewable"; then
            shown=yes
            break
        fi
        kill -0 "$tool_pid" 2>/dev/null || fail "the tool ended during start-up"
        sleep 0.1
    done
    [ -n "$shown" ] || fail "the main menu did not come up"
    [ -d "$demo/temp/VTTemp" ] || fail "no work folder while the tool runs"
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
    wait "$tool_pid" 2>/dev/null || true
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

# A work folder that cannot be removed (it holds a folder) and the plug-in places all
# taken: both are told on stderr, and the locations are saved all the same.
demo=$work/blocked
"$make_demo" "$demo" >/dev/null
mkdir -p "$demo/temp/VTTemp/kept"
printf '0_EXE=a.exe\r\n1_EXE=b.exe\r\n2_EXE=c.exe\r\n3_EXE=d.exe\r\n' >>"$demo/windows/Torvane.ini"
run_and_lose_display "$demo"
grep -qF "Vantrel could not remove its work folder $demo/temp/VTTemp" "$log" ||
    fail "the work folder's failure is not on stderr"
grep -qF "To Add Vantrel to Harrowgate as a Plug-In, you must remove one of your current" "$log" ||
    fail "the plug-in reminder is not on stderr"
[ -f "$demo/app/Program Locations.VT" ] || fail "Program Locations.VT was not written"
! grep -q "Vantrel.exe" "$demo/windows/Torvane.ini" || fail "a fifth plug-in place was written"

echo "the tool ended with its display and ran its exit's file steps"
