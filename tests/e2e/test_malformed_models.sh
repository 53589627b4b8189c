#!/bin/bash
# test_malformed_models.sh -- each game started with its title lettering
# (dxf/pudwig.dxf) damaged in one way at a time: each must start, draw, end on
# ESC with status 0, and say nothing but its help text and, for a file that
# cannot be opened, the one failure line. The other models draw as before.
. "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8

model=$E2E_DIR/pudwig.dxf # the undamaged title lettering
cp "$PUDWIG_SOURCE_DIR/dxf/pudwig.dxf" "$model"

# Puts the damaged title lettering of one case at $1.
damage() {
    local case=$1 target=$2
    case $case in
    intact) cp "$model" "$target" ;;
    garbage) python3 -c 'import random, sys; random.seed(1); sys.stdout.buffer.write(random.randbytes(65536))' >"$target" ;;
    nul_in_line) # a NUL inside an entity name and inside a coordinate
        python3 -c 'import sys; t = open(sys.argv[1], "rb").read()
t = t.replace(b"3DFACE", b"3D\0FACE", 3).replace(b"\n-2.6850\n", b"\n-2.6\0850\n")
sys.stdout.buffer.write(t)' "$model" >"$target" ;;
    endless_line) # 10 MB of the model's own words with no line feed
        python3 -c 'import sys; w = open(sys.argv[1], "rb").read().replace(b"\n", b" ")
sys.stdout.buffer.write((w * (10485760 // len(w) + 1))[:10485760])' "$model" >"$target" ;;
    crlf) sed 's/$/\r/' "$model" >"$target" ;;
    nan_inf) # every seventh coordinate is not a finite number
        awk 'BEGIN { split("nan inf -inf 1e999 -1e999 NAN", bad, " ") }
             coord && ++n % 7 == 0 { $0 = bad[n / 7 % 6 + 1] }
             { coord = !coord && $1 ~ /^[123][0-3]$/ } 1' "$model" >"$target" ;;
    group_code) # group codes that do not fit 32 bits, and one of no kind
        awk '/^ 20$/ && ++n % 5 == 0 { $0 = (n % 10 ? "99999999999" : "-99999999999") }
             /^ 30$/ && ++m % 9 == 0 { $0 = "1000" } 1' "$model" >"$target" ;;
    no_endsec) head -n -4 "$model" >"$target" ;; # stops after the last face, before ENDSEC and EOF
    empty) : >"$target" ;;
    directory) mkdir "$target" ;;
    fifo) mkfifo "$target" ;; # an open would wait for a writer
    dev_zero) ln -s /dev/zero "$target" ;; # a read would never reach the end
    dev_urandom) ln -s /dev/urandom "$target" ;;
    missing) ;;
    esac
}

# Lettering pixels of one colour class inside a rectangle of a screenshot:
# blue (the title) or other (the red 100M or the green 1LINE under it).
count() { # count shot class geometry
    convert "$E2E_SHOTS/$1.png" -crop "$3" +repage -depth 8 -format %c histogram:info:- |
        awk -F'[(),]' -v class="$2" '
            { n = $1 + 0; r = $2; g = $3; b = $4
              if (class == "blue" && b - r > 64 && b - g > 64 ||
                  class == "other" && (r - b > 64 && r - g > 64 || g - r > 64 && g - b > 64))
                  total += n }
            END { print total + 0 }'
}

e2e_start_display
printf '| game | damage | status | stderr | help text | title pixels | other lettering |\n'
printf '|---|---|---|---|---|---|---|\n'
for game in pudwig100m pudwig1line; do
    case $game in
    pudwig100m) title="PUDWIG 100M" console=sprint_console.txt ;;
    pudwig1line) title="PUDWIG 1LINE" console=puzzle_console.txt ;;
    esac
    for case in intact garbage nul_in_line endless_line crlf nan_inf group_code no_endsec empty directory \
        fifo dev_zero dev_urandom missing; do
        rm -rf "$E2E_DIR/dxf"
        e2e_copy_models
        rm -f "$E2E_DIR/dxf/pudwig.dxf"
        damage "$case" "$E2E_DIR/dxf/pudwig.dxf"

        e2e_launch "$game"
        e2e_wait_window "$title"
        sleep 0.3
        shot=$game-$case
        e2e_shot "$shot"
        e2e_key Escape
        status=$(e2e_wait_exit 10)

        expected=$E2E_DIR/expected_stderr
        : >"$expected"
        case $case in
        fifo | dev_zero | dev_urandom | missing) echo "pudwig.dxf : No such file or directory" >"$expected" ;;
        esac
        stderr=wrong help=wrong
        cmp -s "$expected" "$E2E_DIR/stderr" && stderr=right
        cmp -s "$PUDWIG_SOURCE_DIR/tests/e2e/$console" "$E2E_DIR/stdout" && help=right
        lettering=$(count "$shot" blue 440x100+100+15)
        other=$(count "$shot" other 300x60+170+115)
        printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$game" "$case" "$status" "$stderr" "$help" "$lettering" "$other"

        e2e_check "$game with $case lettering ended with status $status, not 0" [ "$status" = 0 ]
        e2e_check "$game with $case lettering wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ "$stderr" = right ]
        e2e_check "$game with $case lettering changed its help text" [ "$help" = right ]
        e2e_check "$game with $case lettering drew an empty window" [ "$(e2e_colours "$shot")" -gt 20 ]
        if [ "$case" = intact ]; then
            intact_lettering=$lettering intact_other=$other
            e2e_check "$game shows no title lettering" [ "$lettering" -gt 5000 ]
        fi
        e2e_check "$game with $case lettering lost the lettering under the title ($other pixels, not $intact_other)" \
            [ "$other" = "$intact_other" ]
        case $case in
        crlf) e2e_check "$game draws the title from CR LF lines differently ($lettering pixels, not $intact_lettering)" \
            [ "$lettering" = "$intact_lettering" ] ;;
        empty | directory | fifo | dev_zero | dev_urandom | missing) e2e_check "$game draws a title from an $case model" [ "$lettering" = 0 ] ;;
        esac
    done
done
echo PASS
