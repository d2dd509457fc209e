#!/usr/bin/env bash
# Resident memory of the optimised client, offscreen (or with --x11 below), against the stand-in
# server: signed in and on the home page (goal: under 100 MB), and, for comparison, on the
# sign-in screen.
#
# Each run starts the stand-in server on a free loopback port, in a temporary folder, and the
# client with temporary settings, data, cache and runtime folders, pointed at that server, with
# no keychain to reach (the secrets go to the owner-only file in the temporary data folder).
#  - Signed in: the script signs the demo account in at the server (mobile "13800000000",
#    password "demo123"), as the sign-in screen does, and gives the client the session's token in
#    the sign-in link it accepts from other programs ("oaclient://login?mobile=..&token=.."). The
#    client then shows its tab screen on the home page, the screen a stored session opens on.
#  - Sign-in screen: no session and no link.
# Once the screen's replies are in (the client logs the keys of each reply it reads: the home
# page's three lists of notices and questionnaires, the sign-in screen's version query) and the
# log has then stayed quiet for the settle time, it reads VmRSS and VmHWM (/proc/PID/status) and
# Pss (/proc/PID/smaps_rollup) of the client, then stops it; the server is stopped at the end.
#
# Reports the median of the runs of each, in MB (10^6 bytes); the client's child processes, if
# any, are reported beside it. VmRSS is the goal's figure; Pss shares each library's pages among
# the processes mapping it, so it moves with whatever else runs on the machine at the time.
#
# With --x11 the client runs on the X11 platform against a virtual X server (Xvfb) of its own
# instead of offscreen: there the window gets an OpenGL surface (kept for the web view), which
# the offscreen platform never makes, so the figure is that of a desktop without a GPU.
#
# It does not build: build first with
#   cmake --preset release && cmake --build --preset release -j2 --target oa-client oa-demo-server
# Its temporary folders are removed at the end, and the server (and the X server) stopped.
#
#   bench/resident_memory.sh [--x11] [RUNS] [SETTLE_SECONDS]   (5 runs of each, 3 s by default)
set -euo pipefail
cd "$(dirname "$0")/.."
platform=offscreen
if [ "${1:-}" = --x11 ]; then
  platform=xcb
  shift
fi
runs=${1:-5}
settle=${2:-3}
# OA_CLIENT=<another build of the client> measures that one instead (a figure before a change).
client=${OA_CLIENT:-$PWD/build/release/src/oa-client}
server=$PWD/build/release/tools/demo-server/oa-demo-server
for program in "$client" "$server"; do
  if [ ! -x "$program" ]; then
    echo "resident_memory.sh: $program is not built (see the build line at the top of this script)" >&2
    exit 1
  fi
done
tools=(python3)
[ "$platform" = xcb ] && tools+=(Xvfb)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "resident_memory.sh: $tool is needed" >&2; exit 1; }
done

scratch=$(mktemp -d)
server_pid='' client_pid='' x_pid=''
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$client_pid"
  stop "$server_pid"
  stop "$x_pid"
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# Starts the server in a folder of its own; sets server_pid and base. The port is found free by
# binding and letting go, so another program may take it first: a server that could not listen
# ends at once, and is started again on another port.
start_server() {
  local folder=$scratch/server port
  mkdir -p "$folder/tmp"
  for _ in 1 2 3; do
    port=$(free_port)
    (cd "$folder" && TMPDIR="$folder/tmp" exec "$server" --port "$port") >"$folder/log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
      if grep -q "^oa-demo-server: http://127.0.0.1:$port/NotesAPI" "$folder/log"; then
        base="http://127.0.0.1:$port/NotesAPI"
        return 0
      fi
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop "$server_pid"
    server_pid=''
  done
  echo "resident_memory.sh: the stand-in server did not start:" >&2
  sed 's/^/  /' "$folder/log" >&2
  exit 1
}

# Starts a virtual X server on a free display; sets x_pid and display.
start_x_server() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  x_pid=$!
  for _ in $(seq 100); do
    [ -s "$scratch/display" ] && { display=:$(head -n1 "$scratch/display"); return 0; }
    kill -0 "$x_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "resident_memory.sh: the virtual X server did not start:" >&2
  sed 's/^/  /' "$scratch/xvfb.log" >&2
  exit 1
}

# The demo account's token, from the server's answer to a sign-in (posted as the client posts it).
sign_in_token() {
  python3 - "$base/main/MobileLogin" <<'EOF'
import json, sys, urllib.parse, urllib.request
form = urllib.parse.urlencode({"mobile": "13800000000", "password": "demo123"}).encode()
with urllib.request.urlopen(sys.argv[1], data=form, timeout=10) as reply:
    token = json.load(reply)["userinfo"]["token"]
if not isinstance(token, str) or not token:
    sys.exit(1)
print(token)
EOF
}

kib() { awk -v key="$1" '$1 == key ":" {print $2}' "$2"; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k * 1024 / 1e6}'; }

# Runs the client once on the screen named ($1: home or signin) and writes
# "<VmRSS kB> <VmHWM kB> <Pss kB> <children's Pss kB> <children>" to $scratch/result.
measure() {
  local screen=$1 run=$scratch/run
  rm -rf "$run" && mkdir -p "$run/runtime" && chmod 700 "$run/runtime"
  local args=(--set "server.production.url=$base" --set secrets.keychainService=oa-client-bench-memory)
  local pattern
  if [ "$screen" = home ]; then
    local token
    token=$(sign_in_token) || { echo "resident_memory.sh: the demo account did not sign in" >&2; exit 1; }
    args+=("oaclient://login?mobile=13800000000&token=$token")
    # The home page's three lists: headquarters' and the company's notices, the questionnaires.
    pattern='^data=code 1 keys \[.*checkitems'
  else
    # The sign-in screen asks for the current version.
    pattern='^data=code 1 keys \[.*version'
  fi
  local wanted=1
  [ "$screen" = home ] && wanted=3
  local screen_env=(-u DISPLAY)
  [ "$platform" = xcb ] && screen_env=(DISPLAY="$display")
  env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY "${screen_env[@]}" QT_QPA_PLATFORM="$platform" \
    XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/data" XDG_CACHE_HOME="$run/cache" \
    XDG_STATE_HOME="$run/state" XDG_RUNTIME_DIR="$run/runtime" HOME="$run" \
    "$client" "${args[@]}" >"$run/log" 2>&1 &
  client_pid=$!
  local seen=0
  for _ in $(seq 300); do
    seen=$(grep -Ec "$pattern" "$run/log" || true)
    [ "$seen" -ge "$wanted" ] && break
    kill -0 "$client_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$seen" -lt "$wanted" ]; then
    echo "resident_memory.sh: the $screen screen's replies did not come; the client's log:" >&2
    sed 's/^/  /' "$run/log" >&2
    exit 1
  fi
  # Settled: nothing more logged for the settle time (at most 30 s more).
  local size=-1
  for _ in $(seq 10); do
    [ "$(stat -c %s "$run/log")" = "$size" ] && break
    size=$(stat -c %s "$run/log")
    sleep "$settle"
  done
  local status=/proc/$client_pid/status rollup=/proc/$client_pid/smaps_rollup
  local rss hwm pss child_pss=0 children=0
  rss=$(kib VmRSS "$status") hwm=$(kib VmHWM "$status") pss=$(kib Pss "$rollup")
  for child in $(pgrep -P "$client_pid" || true); do
    child_pss=$((child_pss + $(kib Pss "/proc/$child/smaps_rollup" || echo 0)))
    children=$((children + 1))
  done
  stop "$client_pid"
  client_pid=''
  echo "$rss $hwm $pss $child_pss $children" >"$scratch/result"
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

start_server
[ "$platform" = xcb ] && start_x_server
declare -A results
for screen in home signin; do
  rss=() hwm=() pss=() cpss=() kids=()
  for _ in $(seq "$runs"); do
    measure "$screen"
    read -r r h p c k <"$scratch/result"
    rss+=("$r") hwm+=("$h") pss+=("$p") cpss+=("$c") kids+=("$k")
  done
  results[$screen]="$(median "${rss[@]}") $(median "${hwm[@]}") $(median "${pss[@]}") $(median "${cpss[@]}") $(median "${kids[@]}")"
  echo "$screen runs, VmRSS kB: ${rss[*]}"
done

echo "platform $platform, runs of each: $runs, settle time ${settle} s, medians in MB (10^6 bytes):"
for screen in home signin; do
  read -r r h p c k <<<"${results[$screen]}"
  case $screen in
    home) label="signed in, home page" ;;
    signin) label="sign-in screen      " ;;
  esac
  line="$label  VmRSS $(mb "$r")  VmHWM $(mb "$h")  Pss $(mb "$p")"
  [ "$k" -gt 0 ] && line+="  (+ $k child processes, Pss $(mb "$c"))"
  echo "$line"
done
read -r r _ <<<"${results[home]}"
echo "goal: signed in on the home page under 100 MB resident: $(awk -v k="$r" 'BEGIN {print (k * 1024 < 100e6) ? "met" : "missed"}')"
