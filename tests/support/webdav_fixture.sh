#!/usr/bin/env bash
# webdav_fixture.sh start|stop apache|rclone STATE_DIR
# A WebDAV server on 127.0.0.1 for the backup tests, its files, configuration, logs and pid
# in STATE_DIR: Apache's mod_dav under "/dav" with Basic authentication, or
# `rclone serve webdav` at the root with a user and password. Writes the base address to
# STATE_DIR/url and the credentials to STATE_DIR/user and STATE_DIR/password.
set -euo pipefail
# shellcheck source=tests/support/fixture_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/fixture_process.sh"

action="${1:-}"
kind="${2:-}"
state_dir="${3:-}"
if [[ -z "$action" || -z "$kind" || -z "$state_dir" ]]; then
    echo "usage: $0 start|stop apache|rclone STATE_DIR" >&2
    exit 2
fi
pid_file="$state_dir/server.pid"
user="backup-user"
password="SECRET-webdav-pass"

free_port() {
    local port
    for _ in $(seq 100); do
        port=$((20000 + RANDOM % 40000))
        if ! (: >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

wait_listening() {
    local port="$1"
    for _ in $(seq 100); do
        if (: >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "webdav fixture: $kind did not start listening on port $port" >&2
    cat "$state_dir"/*.log >&2 2>/dev/null || true
    return 1
}

start_apache() {
    local port="$1" modules=/usr/lib/apache2/modules
    mkdir -p "$state_dir/dav" "$state_dir/lock"
    htpasswd -cb "$state_dir/htpasswd" "$user" "$password" 2>/dev/null
    cat >"$state_dir/httpd.conf" <<CONF
ServerRoot "$state_dir"
ServerName 127.0.0.1
Listen 127.0.0.1:$port
PidFile "$pid_file"
ErrorLog "$state_dir/error.log"
LogLevel warn
LoadModule mpm_event_module $modules/mod_mpm_event.so
LoadModule authn_core_module $modules/mod_authn_core.so
LoadModule authn_file_module $modules/mod_authn_file.so
LoadModule authz_core_module $modules/mod_authz_core.so
LoadModule authz_user_module $modules/mod_authz_user.so
LoadModule auth_basic_module $modules/mod_auth_basic.so
LoadModule alias_module $modules/mod_alias.so
LoadModule dav_module $modules/mod_dav.so
LoadModule dav_fs_module $modules/mod_dav_fs.so
DavLockDB "$state_dir/lock/DavLock"
DocumentRoot "$state_dir/dav"
Alias /dav "$state_dir/dav"
<Directory "$state_dir/dav">
    Dav On
    AuthType Basic
    AuthName "backups"
    AuthUserFile "$state_dir/htpasswd"
    Require valid-user
</Directory>
CONF
    /usr/sbin/apache2 -f "$state_dir/httpd.conf" -k start
    echo "http://127.0.0.1:$port/dav" >"$state_dir/url"
}

start_rclone() {
    local port="$1"
    mkdir -p "$state_dir/files"
    : >"$state_dir/rclone.conf"
    RCLONE_CONFIG="$state_dir/rclone.conf" setsid rclone serve webdav "$state_dir/files" \
        --addr "127.0.0.1:$port" --user "$user" --pass "$password" \
        >"$state_dir/rclone.log" 2>&1 </dev/null &
    echo $! >"$pid_file"
    echo "http://127.0.0.1:$port" >"$state_dir/url"
}

case "$action" in
start)
    stop_recorded_process "$pid_file"
    rm -rf "$state_dir"
    mkdir -p "$state_dir"
    chmod 700 "$state_dir"
    port="$(free_port)"
    case "$kind" in
    apache) start_apache "$port" ;;
    rclone) start_rclone "$port" ;;
    *) echo "unknown server $kind" >&2; exit 2 ;;
    esac
    echo "$user" >"$state_dir/user"
    echo "$password" >"$state_dir/password"
    wait_listening "$port"
    for _ in $(seq 50); do [[ -s "$pid_file" ]] && break; sleep 0.1; done
    echo "webdav fixture: $kind at $(cat "$state_dir/url") (pid $(cat "$pid_file"))"
    ;;
stop)
    stop_recorded_process "$pid_file"
    rm -rf "$state_dir"
    ;;
*)
    echo "usage: $0 start|stop apache|rclone STATE_DIR" >&2
    exit 2
    ;;
esac
