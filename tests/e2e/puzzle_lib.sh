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

# Walks a path of arrow letters (L, U, R, D), one step at a time: a key
# pressed while the figure's five-tick step still runs would be dropped.
puzzle_walk() {
    local path=$1 i key
    for ((i = 0; i < ${#path}; i++)); do
        case ${path:i:1} in
        L) key=Left ;;
        U) key=Up ;;
        R) key=Right ;;
        D) key=Down ;;
        esac
        e2e_key "$key"
        sleep 0.25
    done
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
