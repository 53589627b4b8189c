# shellcheck shell=bash disable=SC2034 # its colours are for the scripts that source it
# puzzle_lib.sh -- what the puzzle's end-to-end tests look for: the colours of
# its screens, and walking a path of arrow letters. Source it after lib.sh.

export LANG=C.UTF-8 LC_ALL=C.UTF-8 # the help text stays in UTF-8

# Colours of the puzzle's screens as they read back under Xvfb.
PUZZLE_BACKGROUND=230,230,255 # the pale blue sky
PUZZLE_VISITED="#7878F0 8%"   # floor tiles entered once, lit brighter or darker towards their edges
PUZZLE_FLOOR="#FFFFFF"        # floor tiles not entered
PUZZLE_BLUE="#A6A6FF"         # lettering: PUDWIG, STAGE and its number, CLEAR
PUZZLE_GREEN="#A6FFA6"        # lettering: 1LINE, the prompt after a clear
PUZZLE_RED="#FFA7A7"          # lettering: the prompts on the title and after a fall

# How many pixels of the window in a screenshot have (nearly) this colour:
# puzzle_count shot "#RRGGBB [how near, 3% unless given]".
puzzle_count() {
    local colour fuzz
    read -r colour fuzz <<<"$2"
    convert "$E2E_SHOTS/$1.png" -crop 640x480+0+0 +repage -alpha off -fuzz "${fuzz:-3%}" \
        -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%[fx:int(mean*w*h+0.5)]\n' info:
}

# The arrow key of a letter of a path: L, U, R or D.
puzzle_arrow() {
    case $1 in
    L) echo Left ;;
    U) echo Up ;;
    R) echo Right ;;
    D) echo Down ;;
    esac
}

# Walks a path of arrow letters, one step at a time: each key is taken, and
# its five-tick step has ended, before the next is pressed (a key pressed while
# the step runs would be dropped).
puzzle_walk() {
    local path=$1 i key
    for ((i = 0; i < ${#path}; i++)); do
        key=$(puzzle_arrow "${path:i:1}")
        tick_key special 5 e2e_key "$key" ||
            e2e_fail "the game did not take the arrow $key (step $((i + 1)) of $path), or its step did not end, within 10 s"
    done
}

# The same on the D-pad of the scripted pad (pad_lib.sh): a press is taken at
# the game's next tick once the pad has carried it out, so five ticks from
# then end its step. Works with the window unmapped too.
puzzle_pad_walk() {
    local path=$1 i button
    for ((i = 0; i < ${#path}; i++)); do
        button=$(puzzle_arrow "${path:i:1}" | tr '[:upper:]' '[:lower:]')
        pad "$button"
        tick_wait $(($(tick_now) + 5)) 10 ||
            e2e_fail "the step of $button (step $((i + 1)) of $path) did not end within 10 s"
    done
}

# Whether screenshot NAME has more (-gt) or fewer (-lt) than N pixels of a colour.
puzzle_has() { test "$(puzzle_count "$1" "$2")" "$3" "$4"; } # puzzle_has NAME COLOUR -gt|-lt N

# The same of a screenshot taken now: with e2e_until, the way to wait for a screen.
puzzle_shows() { # puzzle_shows NAME COLOUR -gt|-lt N
    e2e_shot "$1"
    puzzle_has "$@"
}

# The kept solution of stage n (1..12).
puzzle_solution() { sed -n "$1p" "$PUDWIG_SOURCE_DIR/tests/e2e/solutions.txt"; }

# Screenshots name_1 .. name_n, a quarter of a second apart; prints for each
# how many pixels have the colour, one count a line.
puzzle_watch() {
    local name=$1 count=$2 colour=$3 i
    for i in $(seq 1 "$count"); do
        e2e_shot "${name}_$i"
        puzzle_count "${name}_$i" "$colour"
        sleep 0.25
    done
}

# Whether a blinking caption showed in some of the watched screenshots and
# not in others: reads the counts of puzzle_watch on standard input.
puzzle_blinks() {
    awk -v least="$1" '$1 >= least { on++ } $1 < 50 { off++ } END { exit !(on > 0 && off > 0) }'
}
