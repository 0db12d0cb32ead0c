#!/bin/bash
# The class's results on a PostgreSQL server: a throwaway server of the test's own (initdb
# and pg_ctl as an unprivileged user in a temporary folder, on a free port of 127.0.0.1),
# the score / review round trip through it, two teachers scoring at the same moment (both
# keep their marks, on a fresh database too), and an unreachable server reported.
# Usage: bash results_postgresql.sh BIN_DIR SOURCE_DIR
set -u
BIN="$1/jirakubo-cli"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
PGBIN=/usr/lib/postgresql/15/bin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; exit 1; }
[ -x "$PGBIN/initdb" ] || die "PostgreSQL 15 is not installed (package postgresql, scripts/install-deps.sh)"
[ -x "$BIN" ] || die "$BIN not built"

WORK=$(mktemp -d /tmp/jirakubo-pg.XXXXXX)
chmod 755 "$WORK"
export XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# The server refuses to run as root: as root it runs as nobody.
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then RUNAS=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
mkdir "$WORK/pg"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$WORK/pg"
PGDATA="$WORK/pg/data"
stop_server() {
    [ -f "$PGDATA/postmaster.pid" ] && "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDATA" -m immediate stop >/dev/null 2>&1
    rm -rf "$WORK"
}
trap stop_server EXIT
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cd "$WORK/pg" || die "no work folder"
"${RUNAS[@]}" "$PGBIN/initdb" -D "$PGDATA" -A trust -U jirakubo -E UTF8 --locale=C.UTF-8 --no-sync \
    >"$WORK/initdb.log" 2>&1 || die "initdb: $(tail -5 "$WORK/initdb.log")"
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDATA" -l "$WORK/pg/server.log" -w -t 60 \
    -o "-p $PORT -k $WORK/pg -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null ||
    die "pg_ctl start: $(tail -5 "$WORK/pg/server.log")"
for name in kanji fresh; do
    "$PGBIN/createdb" -h 127.0.0.1 -p "$PORT" -U jirakubo "$name" || die "createdb $name"
done
psql_value() { "$PGBIN/psql" -h 127.0.0.1 -p "$PORT" -U jirakubo -d "$1" -tA -c "$2"; }
DB="postgresql://jirakubo@127.0.0.1:$PORT/kanji"
. "$(dirname "$0")/lib/test_problems.sh"
cd "$WORK" || exit 1


# --- the round trip: score rows 2 and 5 wrong, the next day's review brings them ---
"$BIN" test -o a.mojx --grade 3 --count 10 --seed 7 2>/dev/null || fail "test"
"$BIN" score a.mojx --page 1 --wrong 2,5 --db "$DB" --date 2026-12-11 2>err.txt || fail "score: $(cat err.txt)"
grep -q "postgresql://jirakubo@127.0.0.1:$PORT/kanji" err.txt || fail "score does not name the server: $(cat err.txt)"
"$BIN" test -o review.mojx --review --count 2 --db "$DB" --date 2026-12-12 2>err.txt || fail "review: $(cat err.txt)"
[ "$(problems review.mojx | cut -f3-6)" = "$(problems a.mojx | awk -F'\t' '$2 == 2 || $2 == 5' | cut -f3-6)" ] ||
    fail "the review brought $(problems review.mojx | cut -f4 | tr '\n' ' '), not rows 2 and 5"
[ "$(psql_value kanji 'SELECT version FROM schema_version')" = 1 ] || fail "schema version on the server"
[ -e "$XDG_DATA_HOME/jirakubo/results.sqlite" ] && fail "a server run wrote the local file"

# --- two teachers score the same class at the same moment, twenty pages each ---
"$BIN" test -o b.mojx --grade 4 --count 50 --seed 11 2>/dev/null || fail "test b"
scorer() {  # scorer DB STUDENT
    local i ok=0
    for i in 1 2 3 4 5 1 2 3 4 5 1 2 3 4 5 1 2 3 4 5; do
        "$BIN" score b.mojx --page "$i" --wrong 1,10 --class 3年1組 --student "$2" --db "$1" --date 2026-12-11 \
            2>>"err-$2.txt" && ok=$((ok + 1))
    done
    echo "$ok" >"ok-$2.txt"
}
for db in kanji fresh; do
    rm -f ok-*.txt err-*.txt
    scorer "postgresql://jirakubo@127.0.0.1:$PORT/$db" たなか &
    scorer "postgresql://jirakubo@127.0.0.1:$PORT/$db" すずき &
    wait
    [ "$(cat ok-たなか.txt)" = 20 ] || fail "$db: たなか's scorer: $(cat ok-たなか.txt) of 20: $(head -3 err-たなか.txt)"
    [ "$(cat ok-すずき.txt)" = 20 ] || fail "$db: すずき's scorer: $(cat ok-すずき.txt) of 20: $(head -3 err-すずき.txt)"
    for s in たなか すずき; do
        n=$(psql_value "$db" "SELECT count(*) FROM answers WHERE class_name = '3年1組' AND student = '$s'")
        [ "$n" = 200 ] || fail "$db: $s has $n marks, not 200"
        w=$(psql_value "$db" "SELECT count(*) FROM answers WHERE student = '$s' AND correct = 0")
        [ "$w" = 40 ] || fail "$db: $s has $w wrong marks, not 40"
    done
    [ "$(psql_value "$db" 'SELECT count(*) FROM problems')" -ge 50 ] || fail "$db: problems"
done

# --- a server that does not answer, and a password in the address ---
refuse() {
    local expect=$1; shift
    if "$@" 2>err.txt; then fail "accepted: $*"; return; fi
    grep -q -- "$expect" err.txt || fail "$*: message $(cat err.txt), expected $expect"
}
DEAD=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
refuse "記録のサーバー postgresql://jirakubo@127.0.0.1:$DEAD/kanji につながりません" \
    "$BIN" score a.mojx --page 1 --wrong 1 --db "postgresql://jirakubo@127.0.0.1:$DEAD/kanji" </dev/null
refuse "パスワードはアドレスに書かないでください" \
    "$BIN" score a.mojx --page 1 --wrong 1 --db "postgresql://jirakubo:secret@127.0.0.1:$PORT/kanji"
refuse "記録のサーバー postgresql://jirakubo@127.0.0.1:$PORT/nosuchdb につながりません" \
    "$BIN" score a.mojx --page 1 --wrong 1 --db "postgresql://jirakubo@127.0.0.1:$PORT/nosuchdb" </dev/null
[ "$(psql_value kanji "SELECT count(*) FROM answers WHERE class_name = 'クラス'")" = 10 ] ||
    fail "refused scorings changed the class's marks"

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "results on PostgreSQL: all checks passed"
