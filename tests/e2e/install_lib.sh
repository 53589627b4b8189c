# install_lib.sh -- what the install and package tests look for in an installed
# tree: the models, the desktop entries, and each launcher started from a
# folder of its own. Source it after lib.sh.

export LANG=C.UTF-8 LC_ALL=C.UTF-8

command -v desktop-file-validate >/dev/null ||
    e2e_fail "desktop-file-validate is missing, so no desktop entry can be checked (Debian: desktop-file-utils)"

# The installed models are the 20 files of dxf/, byte for byte.
install_check_models() { # install_check_models DATA_FOLDER
    local count
    count=$(find "$1/dxf" -name '*.dxf' | wc -l)
    e2e_check "$1/dxf holds $count model files, not 20" [ "$count" = 20 ]
    local model
    for model in "$PUDWIG_SOURCE_DIR"/dxf/*.dxf; do
        e2e_check "the installed $(basename "$model") differs from dxf/" cmp -s "$model" "$1/dxf/$(basename "$model")"
    done
}

# One value of a desktop entry.
install_entry() { sed -n "s/^$2=//p" "$1"; }

# A desktop entry that starts the launcher in the data folder, in a terminal.
install_check_entry() { # install_check_entry FILE EXEC DATA_FOLDER ICON
    e2e_check "no desktop entry $1" [ -f "$1" ]
    e2e_check "the desktop entry $(basename "$1") is not valid: $(desktop-file-validate "$1" 2>&1)" \
        desktop-file-validate "$1"
    e2e_check "$(basename "$1") starts \"$(install_entry "$1" Exec)\", not $2" [ "$(install_entry "$1" Exec)" = "$2" ]
    e2e_check "$(basename "$1") runs in \"$(install_entry "$1" Path)\", not $3" [ "$(install_entry "$1" Path)" = "$3" ]
    e2e_check "$(basename "$1") shows the icon \"$(install_entry "$1" Icon)\", not $4" [ "$(install_entry "$1" Icon)" = "$4" ]
    e2e_check "$(basename "$1") hides the help text: no terminal" [ "$(install_entry "$1" Terminal)" = true ]
}

# Pixels of the title's lettering (blue well above red and green) where PUDWIG stands.
install_title_pixels() {
    convert "$E2E_SHOTS/$1.png" -crop 440x100+100+15 +repage -depth 8 -format %c histogram:info:- |
        awk -F'[(),]' '$4 - $2 > 64 && $4 - $3 > 64 { n += $1 } END { print n + 0 }'
}

# Starts COMMAND from FOLDER: its window must show the title drawn from the models,
# nothing may be reported missing, and ESC must end it with status 0.
install_play() { # install_play FOLDER COMMAND "WINDOW TITLE" SHOT
    rm -f "$E2E_DIR/exit_status"
    (
        cd "$1" || exit 1
        "$2" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr"
        echo $? >"$E2E_DIR/exit_status.tmp" && mv "$E2E_DIR/exit_status.tmp" "$E2E_DIR/exit_status"
    ) &
    E2E_WRAPPER=$!
    local i
    for i in $(seq 1 200); do
        E2E_PID=$(pgrep -P "$E2E_WRAPPER" | head -n 1)
        [ -n "$E2E_PID" ] && break
        sleep 0.01
    done
    e2e_wait_window "$3"
    e2e_shot "$4"
    e2e_check "$2 started in $1 shows no PUDWIG title: its models were not found" \
        [ "$(install_title_pixels "$4")" -gt 5000 ]
    e2e_key Escape
    e2e_wait_exit 5 >"$E2E_DIR/status"
    e2e_check "ESC ended $2 with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
    e2e_check "$2 started in $1 reported: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
    e2e_check "$2 printed no banner" grep -q "$3" "$E2E_DIR/stdout"
}
