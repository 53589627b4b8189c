# shellcheck shell=bash
# install_lib.sh -- what the install and package tests look for in an installed
# tree: the models, the desktop entries, and each launcher started from a
# folder of its own. Source it after lib.sh.

export LANG=C.UTF-8 LC_ALL=C.UTF-8

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db; do
    command -v "${tool%%:*}" >/dev/null ||
        e2e_fail "${tool%%:*} is missing, so the installed tree cannot be checked (tools/setup --tests installs ${tool#*:})"
done

# Desktops and software centres know each game by this name.
install_id() { echo "invalid.pudwig.$1"; }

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

# One value of a desktop entry, as it stands in the file.
install_entry() { sed -n "s/^$2=//p" "$1"; }

# A desktop entry that starts the launcher alone in the data folder, in a
# terminal, matches the game's window by its class, and speaks Japanese too;
# beside it the game's AppStream metainfo, under the same name, launching that
# entry. Exec, Path and Icon are compared as a desktop reads them (entry_read.py).
install_check_entry() { # install_check_entry SHARE_FOLDER GAME LAUNCHER DATA_FOLDER ICON
    local id entry metainfo key expected read
    id=$(install_id "$2")
    entry=$1/applications/$id.desktop
    metainfo=$1/metainfo/$id.metainfo.xml
    e2e_check "no desktop entry $entry" [ -f "$entry" ]
    e2e_check "the desktop entry $id.desktop is not valid: $(desktop-file-validate "$entry" 2>&1)" \
        desktop-file-validate "$entry"
    for key in Exec Path Icon; do
        case $key in Exec) expected=$3 ;; Path) expected=$4 ;; Icon) expected=$5 ;; esac
        read=$(python3 "$PUDWIG_SOURCE_DIR/tests/e2e/entry_read.py" "$entry" "$key" 2>&1)
        e2e_check "$id.desktop's $key=$(install_entry "$entry" "$key") reads as \"$read\", not \"$expected\"" \
            [ "$read" = "$expected" ]
    done
    e2e_check "$id.desktop hides the help text: no terminal" [ "$(install_entry "$entry" Terminal)" = true ]
    e2e_check "$id.desktop matches windows of class \"$(install_entry "$entry" StartupWMClass)\", not $2" \
        [ "$(install_entry "$entry" StartupWMClass)" = "$2" ]
    local key
    for key in 'GenericName\[ja\]' 'Comment\[ja\]' 'Keywords\[ja\]'; do
        e2e_check "$id.desktop has no Japanese ${key//\\/}" grep -q "^$key=.*[^ -~]" "$entry"
    done

    e2e_check "no metainfo $metainfo" [ -f "$metainfo" ]
    local report
    report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1)
    e2e_check "the metainfo of $2 has errors or warnings: $report" [ "$(grep -c '^[EW]:' <<<"$report")" = 0 ]
    e2e_check "the metainfo of $2 is not valid: $report" appstreamcli validate --no-net "$metainfo" >/dev/null
    e2e_check "the metainfo of $2 is not called $id" grep -q "<id>$id</id>" "$metainfo"
    e2e_check "the metainfo of $2 does not launch $id.desktop" \
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
    for key in '<summary xml:lang="ja">' '<p xml:lang="ja">' '<content_rating type="oars-1.1"' '<release version="'; do
        e2e_check "the metainfo of $2 lacks $key" grep -qF "$key" "$metainfo"
    done
    e2e_check "the metainfo of $2 lists no keys" grep -q '<li>ESC' "$metainfo"
}

# A manual page in section 6, gzipped, that man renders with every warning on
# and without one, naming its sections and the folder the models are read from.
install_check_man() { # install_check_man MAN_FOLDER GAME DATA_FOLDER
    local page=$1/man6/$2.6.gz
    e2e_check "no manual page $page" [ -f "$page" ]
    e2e_check "the manual page of $2 is not gzipped" gzip -t "$page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$E2E_DIR/$2.man" 2>"$E2E_DIR/$2.man-warnings"
    e2e_check "man could not render the page of $2" [ -s "$E2E_DIR/$2.man" ]
    e2e_check "man warns on the page of $2: $(head -c 500 "$E2E_DIR/$2.man-warnings")" [ ! -s "$E2E_DIR/$2.man-warnings" ]
    local section
    for section in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT 'EXIT STATUS'; do
        e2e_check "the manual page of $2 has no $section" grep -q "^$section\$" "$E2E_DIR/$2.man"
    done
    # on lines long enough for any folder: the page shows it as it is
    LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$page" >"$E2E_DIR/$2.man-wide" 2>/dev/null
    e2e_check "the manual page of $2 does not show $3/dxf" grep -qF "$3/dxf/*.dxf" "$E2E_DIR/$2.man-wide"
    for section in --help --version --fullscreen -display START F11; do
        e2e_check "the manual page of $2 does not tell of $section" grep -q -- "$section" "$E2E_DIR/$2.man"
    done
}

# The licence and the changelog as Debian keeps them.
install_check_doc() { # install_check_doc DOC_FOLDER
    e2e_check "no copyright file in $1" grep -q '^License: Expat' "$1/copyright"
    e2e_check "the copyright file is not machine-readable" grep -q '^Format: .*copyright-format/1.0/' "$1/copyright"
    e2e_check "no changelog.gz in $1" [ -f "$1/changelog.gz" ]
    # gzip -n: no file name (flag bit 3) and no time stamp (bytes 4 to 7) in the header.
    e2e_check "changelog.gz keeps a name or a time stamp: not gzip -n" \
        [ "$(od -An -tx1 -j3 -N5 "$1/changelog.gz" | tr -d ' \n')" = 0000000000 ]
    zcat "$1/changelog.gz" >"$E2E_DIR/changelog"
    e2e_check "the changelog is not in Debian's format: $(dpkg-parsechangelog -l "$E2E_DIR/changelog" 2>&1 | head -n 3)" \
        dpkg-parsechangelog -l "$E2E_DIR/changelog" -S Version >/dev/null
}

# Without a display, a launcher started from another folder prints the game's
# help and ends with 0: --help never opens a window.
install_help() { # install_help FOLDER COMMAND GAME
    local status
    (cd "$1" && env -u DISPLAY "$2" --help >"$E2E_DIR/help" 2>"$E2E_DIR/help.err")
    status=$?
    e2e_check "$2 --help without a display ended with $status: $(head -c 300 "$E2E_DIR/help.err")" [ "$status" = 0 ]
    e2e_check "$2 --help does not open with the usage of $3: $(head -n 1 "$E2E_DIR/help")" \
        grep -qi "^usage: *$3" <(head -n 1 "$E2E_DIR/help")
    e2e_check "$2 --help does not say where the models are read from" grep -q 'dxf' "$E2E_DIR/help"
}

# Pixels of the title's lettering (blue well above red and green) where PUDWIG stands.
install_title_pixels() {
    convert "$E2E_SHOTS/$1.png" -crop 440x100+100+15 +repage -depth 8 -format %c histogram:info:- |
        awk -F'[(),]' '$4 - $2 > 64 && $4 - $3 > 64 { n += $1 } END { print n + 0 }'
}

# Takes screenshot NAME and tells whether it shows the title's lettering.
install_title_shown() {
    e2e_shot "$1"
    [ "$(install_title_pixels "$1")" -gt 5000 ]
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
    local _
    for _ in $(seq 1 200); do
        E2E_PID=$(pgrep -P "$E2E_WRAPPER" | head -n 1)
        [ -n "$E2E_PID" ] && break
        sleep 0.01
    done
    e2e_wait_window "$3"
    e2e_until 10 install_title_shown "$4"
    e2e_check "$2 started in $1 shows no PUDWIG title: its models were not found" \
        [ "$(install_title_pixels "$4")" -gt 5000 ]
    e2e_key Escape
    e2e_wait_exit 5 >"$E2E_DIR/status"
    e2e_check "ESC ended $2 with status $(cat "$E2E_DIR/status"), not 0" [ "$(cat "$E2E_DIR/status")" = 0 ]
    e2e_check "$2 started in $1 reported: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
    e2e_check "$2 printed no banner" grep -q "$3" "$E2E_DIR/stdout"
}
