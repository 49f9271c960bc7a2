#!/usr/bin/env bash
# Load on orvel-track: a centre of NOTES notes (default 1 000 000) in a private PostgreSQL cluster,
# the service on loopback, and Debian's wrk with CLIENTS connections (default 200) for DURATION
# seconds (default 30) asking for random notes with their keys. Prints requests per second, median and
# 99th percentile latency and the service's peak resident memory; then 10 s each of right keys,
# wrong keys of notes and of unknown numbers (whose times must not tell them apart) and right keys
# of unknown numbers.
#   bench/track_bench.sh [BUILD_DIR]       (NOTES=… CLIENTS=… DURATION=… THREADS=… WORKERS=… to change)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
notes=${NOTES:-1000000}
clients=${CLIENTS:-200}
seconds=${DURATION:-30}
threads=${THREADS:-2}
workers=${WORKERS:-$(nproc)}
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 1; }
work=$(mktemp -d /tmp/orvel-track-bench.XXXXXX)
info=$work/pg.txt
service=
cleanup() {
  [ -n "$service" ] && kill "$service" 2>/dev/null || true
  "$root/tests/pg/pg-cluster.sh" stop "$info" || true
  rm -rf "$work"
}
trap cleanup EXIT

"$root/tests/pg/pg-cluster.sh" start "$info"
read -r host port user db _ <"$info"
psql() { command psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U "$user" "$@"; }
psql -d "$db" -c "create database central"
cat >"$work/office.config" <<XML
<configuration>
  <database driver="jet" file="office.db"/>
  <central driver="pgsql" host="$host" port="$port" name="central" user="$user"/>
</configuration>
XML
"$build/bin/orvel-admin" init-db --central --config "$work/office.config" >/dev/null

echo "filling the centre with $notes notes ..." >&2
start=$(date +%s)
psql -d central <<SQL
insert into cnote (cnoteNumber, cnoteDate, startway, endway, toName, toPhone, toAddr, tihuofukuan, tohuokuan, signhd, journey, receiptstate, office)
  select 'BJ-' || lpad(i::text, 8, '0'), date '2026-01-01' + (i % 300), '北京', '上海', '收货人' || i, '138' || lpad(i::text, 8, '0'),
         '上海市浦东新区世纪大道' || i || '号', 50, i % 1000, i % 2,
         case i % 4 when 0 then '开单' when 1 then '已发车' when 2 then '已到达' else '已签收' end, '未回', 'BJ'
  from generate_series(1, $notes) i;
insert into cnoteMx (cnoteNumber, rowIndex, goods, piece, weight)
  select 'BJ-' || lpad(i::text, 8, '0'), 1, '货物', 1 + i % 9, 10 + i % 50 from generate_series(1, $notes) i;
insert into cnote_journal (stepkey, chain, cnoteNumber, office, action, oldstate, newstate, eventtime)
  select 'd' || i, '运输', 'BJ-' || lpad(i::text, 8, '0'), 'BJ', '发车', '开单', '已发车', '2026-03-01 08:00:00'
  from generate_series(1, $notes) i where i % 4 <> 0;
insert into cnote_journal (stepkey, chain, cnoteNumber, office, action, oldstate, newstate, eventtime)
  select 'a' || i, '运输', 'BJ-' || lpad(i::text, 8, '0'), 'BJ', '到货', '已发车', '已到达', '2026-03-02 08:00:00'
  from generate_series(1, $notes) i where i % 4 >= 2;
analyze;
create role orvel_track login;
SQL
psql -d central -f "$root/track/reader-role.sql"
echo "filled in $(( $(date +%s) - start )) s" >&2

secret=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "$secret" >"$work/track.key"
cat >"$work/track.config" <<XML
<configuration>
  <central driver="pgsql" host="$host" port="$port" name="central" user="orvel_track"/>
  <track secretfile="track.key" burst="100000000" perminute="100000000"/>
</configuration>
XML
track_port=$((20000 + RANDOM % 30000))
"$build/bin/orvel-track" --config "$work/track.config" --listen "127.0.0.1:$track_port" --workers "$workers" 2>"$work/track.log" &
service=$!
for _ in $(seq 50); do grep -q listening "$work/track.log" && break; sleep 0.2; done
grep -q listening "$work/track.log" || { cat "$work/track.log" >&2; exit 1; }

# Paths of 20 000 random notes with their keys and with wrong ones, and of unknown numbers.
python3 - "$secret" "$notes" "$work" <<'PY'
import base64, hashlib, hmac, random, sys
secret, notes, work = bytes.fromhex(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
key = lambda n: base64.urlsafe_b64encode(hmac.new(secret, n.encode(), hashlib.sha256).digest()[:12]).decode().rstrip("=")
random.seed(1)
numbers = ["BJ-%08d" % random.randint(1, notes) for _ in range(20000)]
unknown = ["BJ-9%08d" % i for i in range(20000)]
kinds = {"right": [(n, key(n)) for n in numbers],              # the note's page
         "wrong": [(n, key(n + "x")) for n in numbers],        # 查无此单: a note that exists
         "unknown": [(n, key(n + "x")) for n in unknown],      # 查无此单: a number that does not
         "unknown-right-key": [(n, key(n)) for n in unknown]}  # 查无此单 after a look-up
for kind, pairs in kinds.items():
    with open(f"{work}/{kind}.lua", "w") as out:
        out.write("local paths = {\n")
        out.writelines(f'"/t/{n}?k={k}",\n' for n, k in pairs)
        out.write("}\nrequest = function() return wrk.format('GET', paths[math.random(#paths)]) end\n")
PY

run() {  # kind connections seconds
  wrk -t"$threads" -c"$2" -d"$3"s --latency -s "$work/$1.lua" "http://127.0.0.1:$track_port" >"$work/wrk-$1.txt"
  local rps p50 p99 errors
  rps=$(awk '/Requests\/sec/ {print $2}' "$work/wrk-$1.txt")
  p50=$(awk '$1 == "50%" {print $2}' "$work/wrk-$1.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$work/wrk-$1.txt")
  errors=$(awk '/Non-2xx|Socket errors/' "$work/wrk-$1.txt" | tr '\n' ' ')
  printf '%-17s %4s clients %3s s: %9s requests/s, median %8s, p99 %8s %s\n' "$1" "$2" "$3" "$rps" "$p50" "$p99" "$errors"
}
echo "orvel-track ($workers workers) on $notes notes, wrk $(wrk --version 2>&1 | head -1 | awk '{print $2}'), $threads threads:"
run right "$clients" "$seconds"
echo "peak resident memory of orvel-track: $(awk '/VmHWM/ {print $2, $3}' /proc/$service/status)"
for kind in right wrong unknown unknown-right-key; do run "$kind" 20 10; done
