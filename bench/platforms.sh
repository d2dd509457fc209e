# Sourced by the benches that start the client's programs on both platforms (startup.sh,
# web_pages.sh). It gives them settings, data and cache folders of their own in "$scratch"
# (removed at exit, with the X server below), no session bus (without one, Qt would start a bus
# daemon that outlives the run), and:
#   on_platforms NAME FUNCTION   calls FUNCTION once per platform of OA_PLATFORMS ("offscreen
#                                xcb" by default) with QT_QPA_PLATFORM set, and the platform as
#                                its argument; on xcb, an Xvfb of its own is started and stopped
#                                around the call (skipped when Xvfb is missing). NAME is the
#                                bench's, for its messages.
scratch=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus"

on_platforms() {
  local name=$1 run=$2 platform
  for platform in ${OA_PLATFORMS:-offscreen xcb}; do
    case $platform in
      offscreen)
        QT_QPA_PLATFORM=offscreen "$run" offscreen
        ;;
      xcb)
        if ! command -v Xvfb >/dev/null; then
          echo "== xcb: skipped, Xvfb is not installed"
          continue
        fi
        # Xvfb picks a free display number and writes it once it takes connections.
        rm -f "$scratch/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
        xvfb=$!
        for _ in $(seq 100); do
          [ -s "$scratch/display" ] && break
          sleep 0.1
        done
        if [ ! -s "$scratch/display" ]; then
          echo "== xcb: skipped, Xvfb did not start"
          continue
        fi
        DISPLAY=":$(tr -d '\n' <"$scratch/display")" QT_QPA_PLATFORM=xcb "$run" xcb
        kill "$xvfb" && wait "$xvfb" 2>/dev/null || true
        xvfb=
        ;;
      *)
        echo "$name: unknown platform $platform (offscreen, xcb)" >&2
        exit 1
        ;;
    esac
  done
}
