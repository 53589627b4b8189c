#!/bin/bash
# test_play_web_port.sh -- tools/play --web and its port: a port outside 1 to
# 65535 is refused in one line before anything is installed or built; a busy
# port is said in one line that names PUDWIG_WEB_PORT, with no traceback and
# no address; a free port serves the pages at the address printed. tools/play
# runs from a copy of the tree whose set-up and page build only note that
# they ran, and whose pages are one index.html.
. "$(dirname "$0")/lib.sh"

tree=$E2E_DIR/tree
mkdir -p "$tree/tools" "$tree/web" "$tree/build-web"
cp "$PUDWIG_SOURCE_DIR/tools/play" "$tree/tools/play"
for step in tools/setup web/build.sh; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$step" "$E2E_DIR/steps" >"$tree/$step"
    chmod +x "$tree/$step"
done
echo "the pages" >"$tree/build-web/index.html"

# Runs tools/play --web pudwig1line with PUDWIG_WEB_PORT set, at most 10 s:
# its output goes to $E2E_DIR/out and err, its status to $status.
play_web() {
    status=0
    : >"$E2E_DIR/steps"
    PUDWIG_WEB_PORT=$1 timeout 10 "$tree/tools/play" --web pudwig1line >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
}

# A port that is free now: the system's pick for a socket closed at once.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The last run ended with STATUS and one line on stderr that matches PATTERN,
# and printed no address.
refused() { # refused WHAT STATUS PATTERN
    e2e_check "$1 ended with status $status, not $2" [ "$status" = "$2" ]
    e2e_check "$1 is said in $(wc -l <"$E2E_DIR/err") lines, not one: $(cat "$E2E_DIR/err")" \
        [ "$(wc -l <"$E2E_DIR/err")" = 1 ]
    e2e_check "$1 is said as \"$(cat "$E2E_DIR/err")\", which does not match $3" grep -q "$3" "$E2E_DIR/err"
    e2e_check "$1 printed an address: $(cat "$E2E_DIR/out")" [ ! -s "$E2E_DIR/out" ]
}

for port in 0 0000 65536 99999 123456 -1 abc 80a " 8000" 1e3; do
    play_web "$port"
    refused "port \"$port\"" 2 'PUDWIG_WEB_PORT=.* 1 to 65535'
    e2e_check "port \"$port\" was refused only after $(cat "$E2E_DIR/steps")" [ ! -s "$E2E_DIR/steps" ]
done

# A port another program listens on.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(60)' >"$E2E_DIR/busy_port" &
listener=$!
e2e_check "no program could listen on a port" e2e_until 10 [ -s "$E2E_DIR/busy_port" ]
busy=$(cat "$E2E_DIR/busy_port")
play_web "$busy"
kill "$listener"
refused "the busy port $busy" 1 "port $busy is busy.*PUDWIG_WEB_PORT"
e2e_check "the set-up and the pages' build did not run before the server: $(cat "$E2E_DIR/steps")" \
    grep -q "web/build.sh" "$E2E_DIR/steps"

# A free port, written with a leading zero: the pages are at the address printed.
port=$(free_port)
: >"$E2E_DIR/out"
PUDWIG_WEB_PORT=0$port "$tree/tools/play" --web pudwig1line >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
server=$!
e2e_check "no address was printed within 10 s: $(cat "$E2E_DIR/err")" e2e_until 10 [ -s "$E2E_DIR/out" ]
address="http://127.0.0.1:$port/"
e2e_check "the address printed is not $address: $(cat "$E2E_DIR/out")" grep -qF "(both games: $address)" "$E2E_DIR/out"
page=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' "$address")
kill "$server"
wait "$server"
e2e_check "$address does not serve the pages: $page" [ "$page" = "the pages" ]
e2e_check "the server wrote a traceback: $(cat "$E2E_DIR/err")" sh -c "! grep -q Traceback '$E2E_DIR/err'"
echo PASS
