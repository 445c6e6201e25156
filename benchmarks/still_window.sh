#!/usr/bin/env bash
# The CPU a still window costs: the game in a 480 x 800 window on a virtual X display, first on the entry screen
# (a fresh data folder), then on the main screen of a guest signed in on a local server of its own; for each, the
# share of one core the game's process used over SECONDS seconds of a screen that shows nothing new.
#   benchmarks/still_window.sh RUNNER SERVER [SECONDS] [DISPLAY_NUMBER]     defaults: 10 s, a free display
# KEEP_WORK=1 keeps the work folder (the game's and the server's logs).
set -euo pipefail
runner=$1 server=$2 seconds=${3:-10} display=${4:+:$4}
work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    [[ -n ${KEEP_WORK:-} ]] && echo "work folder kept: $work" >&2 || rm -rf "$work"
}
trap finish EXIT

if [[ -n $display ]]; then
    Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.05; done
else
    exec 3> >(cat >"$work/display")
    Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
    display=:$(head -1 "$work/display")
fi

"$server" --port 0 --data-dir "$work/server" --robot-delay 0 --password-iterations 2 --quiet >"$work/server.log" 2>&1 &
pids+=($!)
url=
for _ in $(seq 200); do
    url=$(grep -m1 -o 'listening on https://[^ ]*' "$work/server.log" | sed 's/listening on //' || true)
    [[ -n $url ]] && break
    sleep 0.05
done
[[ -n $url ]] || { echo "the server did not start" >&2; exit 1; }
ca=$(sed -n 's/.*(CA bundle \(.*\))$/\1/p' "$work/server.log" | head -1)

ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# One screen: the runner replays SCRIPT in a window; after SETTLE seconds the CPU of the next `seconds` is taken.
measure() {
    local name=$1 settle=$2 script=$3
    printf '%s' "$script" >"$work/$name.txt"
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$runner" --script "$work/$name.txt" --data-dir "$work/$name" \
        --server "$url" --companion-server "${url%/peticion.php}/aviso_tarun.php" --ca-bundle "$ca" \
        >"$work/$name.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$settle"
    local before after
    before=$(cpu_of "$pid")
    sleep "$seconds"
    after=$(cpu_of "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$seconds" -v n="$name" \
        'BEGIN { printf "%-10s %5.1f%% of a core over %d s\n", n, (a - b) / t / s * 100, s }'
}
# The entry screen after the splash; the main screen after the guest row, its lists in.
measure entrada 3 "wait $((seconds + 30))
"
measure principal 5 "wait 2
tap 240 450
wait $((seconds + 30))
"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
