#!/usr/bin/env bash
# Replays an input script through the desktop runner, headless and fast, against the local server started here
# as a process on a free loopback port (robots without delay); every screenshot the script names must be saved,
# the server must have seen no member it does not know, and each ACTION=N must have been accepted N times.
#   guion_runner.sh SERVER RUNNER SCRIPT OUTPUT_DIR [ACTION=N ...]
set -euo pipefail
server=$1 runner=$2 script=$3 out=$4
shift 4

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
server_pid=
finish() {
    if [[ -n $server_pid ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

"$server" --port 0 --data-dir "$work/servidor" --robot-delay 0 --password-iterations 2 >"$out/servidor.log" 2>&1 &
server_pid=$!
listening=
for _ in $(seq 200); do
    listening=$(grep -m1 -o 'listening on https://[^ ]*' "$out/servidor.log" || true)
    [[ -n $listening ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
done
if [[ -z $listening ]]; then
    echo "the server did not start:" >&2
    cat "$out/servidor.log" >&2
    exit 1
fi
url=${listening#listening on }
ca=$(sed -n 's/.*(CA bundle \(.*\))$/\1/p' "$out/servidor.log" | head -1)

status=0
(cd "$out" && "$runner" --headless --fast --script "$script" --server "$url" \
    --companion-server "${url%/peticion.php}/aviso_tarun.php" --ca-bundle "$ca" --data-dir "$work/juego") \
    >"$out/runner.log" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    echo "the runner ended with status $status:" >&2
    tail -40 "$out/runner.log" >&2
    exit 1
fi

missing=0
while read -r verb path; do
    if [[ $verb == screenshot && ! -s $out/$path ]]; then
        echo "no screenshot $path" >&2
        missing=1
    fi
done < <(sed 's/#.*//' "$script")
[[ $missing -eq 0 ]] || exit 1

if grep -q 'miembros desconocidos' "$out/servidor.log"; then
    echo "the game sent members the server does not know:" >&2
    grep 'miembros desconocidos' "$out/servidor.log" >&2
    exit 1
fi
for expected in "$@"; do
    action=${expected%=*} times=${expected#*=}
    accepted=$(grep -c "peticion $action: correcto" "$out/servidor.log" || true)
    if [[ $accepted -ne $times ]]; then
        echo "the server accepted $action $accepted times, not $times" >&2
        exit 1
    fi
done
echo "replayed $(grep -c . "$script") lines; screenshots in $out"
