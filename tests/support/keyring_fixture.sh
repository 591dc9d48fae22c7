#!/usr/bin/env bash
# keyring_fixture.sh start|stop STATE_DIR
# A Secret Service for the keyring tests: a gnome-keyring-daemon on the session bus that
# ctest runs in (scripts/test runs ctest inside dbus-run-session), its login keyring created
# and unlocked from standard input. Its keyring files and control socket live in STATE_DIR,
# never in the user's own folders, and nothing is exported: clients find it on the bus.
set -euo pipefail
# shellcheck source=tests/support/fixture_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/fixture_process.sh"

action="${1:-}"
state_dir="${2:-}"
if [[ -z "$action" || -z "$state_dir" ]]; then
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
fi
pid_file="$state_dir/daemon.pid"
service="org.freedesktop.secrets"

bus_call() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        "org.freedesktop.DBus.$1" "string:$service" 2>/dev/null
}

start() {
    if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
        echo "keyring fixture: no D-Bus session bus; run ctest under dbus-run-session" >&2
        exit 1
    fi
    if ! command -v gnome-keyring-daemon >/dev/null; then
        echo "keyring fixture: gnome-keyring-daemon is not installed (package gnome-keyring)" >&2
        exit 1
    fi
    stop_recorded_process "$pid_file"
    rm -rf "$state_dir"
    mkdir -p "$state_dir"
    chmod 700 "$state_dir"
    mkdir -m 700 "$state_dir/data" "$state_dir/runtime"
    # --replace: a daemon that D-Bus activation started earlier has no unlocked keyring.
    printf '%s' "varnette-test-keyring" |
        XDG_DATA_HOME="$state_dir/data" XDG_RUNTIME_DIR="$state_dir/runtime" \
            gnome-keyring-daemon --replace --unlock --components=secrets --daemonize >/dev/null
    for _ in $(seq 50); do
        if [[ "$(bus_call NameHasOwner)" == *true* ]]; then
            bus_call GetConnectionUnixProcessID | awk '{print $2}' >"$pid_file"
            echo "keyring fixture: Secret Service running as pid $(cat "$pid_file")"
            return 0
        fi
        sleep 0.1
    done
    echo "keyring fixture: the Secret Service did not appear on the session bus" >&2
    exit 1
}

case "$action" in
start) start ;;
stop)
    stop_recorded_process "$pid_file"
    rm -rf "$state_dir"
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
