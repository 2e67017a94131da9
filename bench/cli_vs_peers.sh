#!/bin/bash
# dravik-cli beside the tools a user would pick instead, timed end to end
# (wall clock, and processor time: user + system) on one file held in the
# page cache, output written to a file. Each pair runs alternately, several
# rounds, so a noisy machine slows both alike; the medians and their ratios
# are printed (peer / dravik-cli: above 1 means dravik-cli is faster).
#
#   bench/cli_vs_peers.sh [path/to/dravik-cli]
#   DRAVIK_BENCH_ROUNDS (5), DRAVIK_BENCH_MIB (1024), DRAVIK_BENCH_FILE
set -euo pipefail

cli=${1:-build/cli/dravik-cli}
rounds=${DRAVIK_BENCH_ROUNDS:-5}
mib=${DRAVIK_BENCH_MIB:-1024}
file=${DRAVIK_BENCH_FILE:-/tmp/dravik-bench-cli-${mib}.bin}
pattern=DRVK

if [ ! -x "$cli" ]; then
    echo "no dravik-cli at $cli" >&2
    exit 2
fi

# Random bytes with the pattern planted every 4 KiB: a match per page, and
# random newlines for grep's lines.
if [ ! -s "$file" ] || [ "$(stat -c %s "$file")" -ne $((mib << 20)) ]; then
    head -c $((mib << 20)) /dev/urandom > "$file"
    python3 - "$file" "$pattern" <<'PY'
import mmap, sys
with open(sys.argv[1], "r+b") as f, mmap.mmap(f.fileno(), 0) as m:
    p = sys.argv[2].encode()
    for at in range(1000, len(m) - len(p), 4096):
        m[at:at + len(p)] = p
PY
fi
cat "$file" > /dev/null

# "WALL CPU" milliseconds of one command (CPU: user + system). The output
# goes to a file: GNU grep stops at its first match when it sees /dev/null.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
elapsed() {
    local TIMEFORMAT='%R %U %S' times
    times=$( { time "$@" > "$out" 2>/dev/null; } 2>&1 ) || true
    awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<< "$times"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# compare NAME PEER-COMMAND -- DRAVIK-COMMAND
compare() {
    local name=$1
    shift
    local peer=() ours=()
    while [ "$1" != "--" ]; do peer+=("$1"); shift; done
    shift
    ours=("$@")
    local peerWall=() peerCpu=() ourWall=() ourCpu=() wall cpu
    for ((round = 0; round < rounds; round++)); do
        for who in $((round % 2)) $((1 - round % 2)); do
            if ((who == 0)); then
                read -r wall cpu < <(elapsed "${peer[@]}")
                peerWall+=("$wall") peerCpu+=("$cpu")
            else
                read -r wall cpu < <(elapsed "${ours[@]}")
                ourWall+=("$wall") ourCpu+=("$cpu")
            fi
        done
    done
    awk -v n="$name" -v peer="${peer[0]}" -v pw="$(median "${peerWall[@]}")" -v ow="$(median "${ourWall[@]}")" \
        -v pc="$(median "${peerCpu[@]}")" -v oc="$(median "${ourCpu[@]}")" \
        'BEGIN { printf "%-6s %-8s wall %6d ms, cpu %6d ms | dravik-cli wall %6d ms, cpu %6d ms | ratio wall %.2f, cpu %.2f\n",
                 n, peer, pw, pc, ow, oc, (ow > 0 ? pw / ow : 0), (oc > 0 ? pc / oc : 0) }'
}

echo "$(stat -c %s "$file") bytes, $rounds rounds, load: $(cut -d' ' -f1-3 /proc/loadavg)"
compare find grep -c -F -a "$pattern" "$file" -- "$cli" find --all --text "$pattern" "$file"
compare crc32 cksum "$file" -- "$cli" checksum -a CRC32 "$file"
compare md5 md5sum "$file" -- "$cli" checksum -a MD5 "$file"
compare sha1 openssl sha1 "$file" -- "$cli" checksum -a SHA1 "$file"
