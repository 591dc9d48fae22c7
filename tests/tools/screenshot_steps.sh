# The steps library_screenshots and search_screenshots share; sourced, not run. Expects $build,
# $output and, per run, $scratch (with a runtime folder) to be set. Every wait is for a
# condition, with a deadline.

tool="$(basename "$0")"

started=()
stop_started() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    started=()
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until the fake site answers (it draws its covers first).
wait_for_site() {
    for _ in $(seq 100); do
        if python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=1)' \
            "http://127.0.0.1:$1/cover/0.png" 2>/dev/null; then
            return 0
        fi
        sleep 0.2
    done
    echo "$tool: the fake site did not start" >&2
    return 1
}

# Waits until the program's main window is mapped and prints its id.
main_window() {
    for _ in $(seq 300); do
        window="$(xdotool search --onlyvisible --name '^Varnette$' 2>/dev/null | head -n 1 || true)"
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    echo "$tool: the program showed no window" >&2
    return 1
}

# Waits until the window shows more than the page's colour it has before the shell loads: a
# picture of one colour compresses to a few kilobytes.
wait_drawn() {
    local picture="$scratch/drawn.png"
    for _ in $(seq 150); do
        XDG_RUNTIME_DIR="$scratch/runtime" "$build/tests/tools/screen_grab" "$picture" "$1"
        [ "$(stat -c %s "$picture")" -gt 20000 ] && return 0
        sleep 0.2
    done
    echo "$tool: the window drew nothing but its background" >&2
    return 1
}

grab() {
    XDG_RUNTIME_DIR="$scratch/runtime" "$build/tests/tools/screen_grab" "$output/$2.png" "$1"
    echo "$output/$2.png"
}

# Waits until three grabs of the window in a row are alike: the layout, the answers and the
# covers have come and no transition runs. A marquee's rest of 2 s is long enough for them.
wait_still() {
    local previous="$scratch/still_previous.png" next="$scratch/still_next.png" alike=0
    XDG_RUNTIME_DIR="$scratch/runtime" "$build/tests/tools/screen_grab" "$previous" "$1"
    for _ in $(seq 100); do
        sleep 0.2
        XDG_RUNTIME_DIR="$scratch/runtime" "$build/tests/tools/screen_grab" "$next" "$1"
        if cmp -s "$previous" "$next"; then
            alike=$((alike + 1))
            [ "$alike" -ge 2 ] && return 0
        else
            alike=0
        fi
        mv "$next" "$previous"
    done
    echo "$tool: the window did not come to rest; the picture may show a transition" >&2
}

# Waits until the window's picture differs from the one in the file $2: what was just done
# has shown.
wait_changed() {
    local next="$scratch/changed_next.png"
    for _ in $(seq 50); do
        XDG_RUNTIME_DIR="$scratch/runtime" "$build/tests/tools/screen_grab" "$next" "$1"
        cmp -s "$2" "$next" || return 0
        sleep 0.1
    done
    echo "$tool: the window did not change" >&2
    return 1
}

place() {
    xdotool windowsize "$1" "$2" "$3"
    xdotool windowmove "$1" 0 0
    wait_still "$1"
}
