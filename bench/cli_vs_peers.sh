#!/bin/bash
# dravik-cli beside the tools a user would pick instead, timed end to end
# (wall clock, output to /dev/null) on one file held in the page cache. Each
# pair runs alternately, several rounds, so a noisy machine slows both alike;
# the medians and their ratio are printed (peer / dravik-cli: above 1 means
# dravik-cli is faster).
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

# Milliseconds one command takes.
elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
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
    local peerTimes=() ourTimes=()
    for ((round = 0; round < rounds; round++)); do
        if ((round % 2 == 0)); then
            peerTimes+=("$(elapsed "${peer[@]}")")
            ourTimes+=("$(elapsed "${ours[@]}")")
        else
            ourTimes+=("$(elapsed "${ours[@]}")")
            peerTimes+=("$(elapsed "${peer[@]}")")
        fi
    done
    local p o
    p=$(median "${peerTimes[@]}")
    o=$(median "${ourTimes[@]}")
    awk -v n="$name" -v p="$p" -v o="$o" -v peer="${peer[0]}" \
        'BEGIN { printf "%-8s %-8s %6d ms   dravik-cli %6d ms   ratio %.2f\n", n, peer, p, o, (o > 0 ? p / o : 0) }'
}

echo "$(stat -c %s "$file") bytes, $rounds rounds, load: $(cut -d' ' -f1-3 /proc/loadavg)"
compare find grep -c -F -a "$pattern" "$file" -- "$cli" find --all --text "$pattern" "$file"
compare crc32 cksum "$file" -- "$cli" checksum -a CRC32 "$file"
compare md5 md5sum "$file" -- "$cli" checksum -a MD5 "$file"
compare sha1 openssl sha1 "$file" -- "$cli" checksum -a SHA1 "$file"
