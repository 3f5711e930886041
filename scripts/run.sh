#!/usr/bin/env bash
# Installs what is needed, builds the Release configuration, starts the
# printer emulator on loopback with printer-list entries for it (one model of
# each parameter-dialog family and the file manager's template model), and
# starts the program with the first of them selected.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARQ_BUILD_TESTS=OFF -DTARQ_BUILD_BENCHMARKS=OFF
cmake --build build/release

program_dir=build/release/program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot be shown."
  echo "Start this command on a desktop, or under a virtual display: xvfb-run -a scripts/run.sh"
  exit 1
fi

# The emulator picks a free port on 127.0.0.1 and prints it; the program
# reaches it through TARQ_NET_PORT with the port string NET,127.0.0.1.
emulator_log=$(mktemp)
# It answers the protocol-type query as a TSPL printer, as the models that
# speak two languages ask it.
"$program_dir/printer-emulator" --listen 127.0.0.1:0 --protocol 1 >"$emulator_log" 2>&1 &
emulator_pid=$!
trap 'kill "$emulator_pid" 2>/dev/null || true; rm -f "$emulator_log"' EXIT
trap 'exit 130' INT TERM
port=
for _ in $(seq 50); do
  port=$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$emulator_log")
  [ -n "$port" ] && break
  if ! kill -0 "$emulator_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The printer emulator did not start:"
  cat "$emulator_log"
  exit 1
fi
echo "Printer emulator listening on 127.0.0.1:$port"

# The first printer of the list is the one selected at start: put the
# emulator's entries first (once), keeping every other line as it is.
entries=(
  'Ral2|NET|NET,127.0.0.1|printer emulator|'
  'Jolm1|NET|NET,127.0.0.1|printer emulator|'
  'Mib5|NET|NET,127.0.0.1|printer emulator|'
  'Model-L401|NET|NET,127.0.0.1|printer emulator|'
)
list="$program_dir/files/PrinterList.txt"
{
  printf '%s\r\n' "${entries[@]}"
  if [ -f "$list" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      keep=1
      for entry in "${entries[@]}"; do
        [ "${line%$'\r'}" = "$entry" ] && keep=0
      done
      [ "$keep" = 1 ] && printf '%s\n' "$line"
    done <"$list"
  fi
} >"$list.new"
mv "$list.new" "$list"

status=0
TARQ_NET_PORT=$port "$program_dir/TarqUtilityLabel" "$@" || status=$?
# A DISPLAY that names no running X server makes Qt abort with a message
# about platform plugins; say what is wrong instead.
if [ "$status" -ne 0 ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case "${DISPLAY:-}" in
    :*)
      number=${DISPLAY#:}
      number=${number%%.*}
      if [ ! -S "/tmp/.X11-unix/X$number" ] && ! ss -xlH 2>/dev/null | grep -q "@/tmp/.X11-unix/X$number "; then
        echo "The display $DISPLAY cannot be reached (no X server is running there), so the window could not be shown."
        echo "Start this command on a desktop, or under a virtual display: xvfb-run -a scripts/run.sh"
      fi
      ;;
  esac
fi
exit "$status"
