# The test fixtures' server processes; sourced by keyring_fixture.sh and webdav_fixture.sh.

# stop_recorded_process PID_FILE: ends the process whose id the file holds, if the file is
# there: asked first, then killed if it has not gone within 5 s. The file goes with it.
stop_recorded_process() {
    local pid_file="$1" pid
    [[ -f "$pid_file" ]] || return 0
    pid="$(cat "$pid_file")"
    rm -f "$pid_file"
    if [[ -n "$pid" ]] && kill "$pid" 2>/dev/null; then
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || return 0
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
}
