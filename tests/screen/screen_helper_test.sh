#!/usr/bin/env bash
# scripts/screen-800x600 as several runs use it at once, each without a display: two helpers
# started together each get an 800x600 screen of their own, on which a window manager frames
# a window with a title bar, and each stops its window manager and its server when its
# command ends.
#   usage: screen_helper_test.sh path/to/screen-800x600
set -euo pipefail
helper=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What each run does on its screen, with its findings in the folder $1/$2.
on_screen() {
    local found=$1/$2
    mkdir -p "$found"
    env -u DISPLAY "$helper" bash -c '
        set -euo pipefail
        found=$1 runs=$2
        echo "$DISPLAY" >"$found/display"
        # The server: the helper'"'"'s child beside this command.
        for stat in /proc/[0-9]*/stat; do
            read -r pid name _ parent _ 2>/dev/null <"$stat" || continue
            [ "$parent" = "$PPID" ] && [ "$name" = "(Xvfb)" ] && echo "$pid" >"$found/server-pid"
        done
        xdpyinfo | awk "/dimensions:/ { print \$2 }" >"$found/size"
        manager=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk "{ print \$NF }")
        xprop -id "$manager" _NET_WM_PID | awk "{ print \$NF }" >"$found/manager-pid"
        xmessage -title Framed "a window" 2>/dev/null & window=$!
        for _ in $(seq 100); do
            id=$(xwininfo -name Framed 2>/dev/null | awk "/Window id:/ { print \$4 }") || true
            [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS >"$found/frame" 2>/dev/null &&
                grep -q = "$found/frame" && break
            sleep 0.1
        done
        kill "$window"
        # Both runs hold their screens until each has seen its own.
        for _ in $(seq 200); do
            [ "$(ls "$runs"/*/display 2>/dev/null | wc -l)" -eq 2 ] && exit 0
            sleep 0.1
        done
        echo "the other run never had a screen" >&2
        exit 1
    ' bash "$found" "$work"
}

on_screen "$work" first & first=$!
on_screen "$work" second & second=$!
failed=0
wait "$first" || { echo "FAIL: the first run ended with an error" >&2; failed=1; }
wait "$second" || { echo "FAIL: the second run ended with an error" >&2; failed=1; }
[ "$failed" -eq 0 ] || exit 1

for run in first second; do
    display=$(cat "$work/$run/display")
    echo "$run run: display $display, $(cat "$work/$run/size"), frame: $(cat "$work/$run/frame")"
    [ "$(cat "$work/$run/size")" = 800x600 ] || { echo "FAIL: $run screen is not 800x600" >&2; exit 1; }
    # Left, right, top, bottom: a title bar makes the top the widest.
    read -r left _ top _ < <(sed 's/.*= //; s/,/ /g' "$work/$run/frame")
    [ "${top:-0}" -gt "${left:-0}" ] ||
        { echo "FAIL: $run screen framed no window with a title bar" >&2; exit 1; }
    for part in server manager; do
        pid=$(cat "$work/$run/$part-pid")
        ! kill -0 "$pid" 2>/dev/null ||
            { echo "FAIL: the $part of $display still runs" >&2; exit 1; }
    done
done
[ "$(cat "$work/first/display")" != "$(cat "$work/second/display")" ] ||
    { echo "FAIL: both runs were given the same display" >&2; exit 1; }
echo "both runs had screens of their own"
