#!/bin/bash
# test_install.sh -- cmake --install into a fresh prefix: the programs, the 20
# models and the desktop entries land where they belong, and each launcher,
# started from another folder (directly or through a link), finds the models
# and ends with status 0 on ESC.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/install_lib.sh"

prefix="$E2E_DIR/prefix with space"
cmake --install "$PUDWIG_BUILD_DIR" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(tail -n 5 "$E2E_DIR/install.log")"

install_check_models "$prefix/share/pudwig"
for game in pudwig100m pudwig1line; do
    e2e_check "no launcher bin/$game" [ -x "$prefix/bin/$game" ]
    e2e_check "no program libexec/pudwig/$game" [ -x "$prefix/libexec/pudwig/$game" ]
    install_check_entry "$prefix/share/applications/$game.desktop" "\"$prefix/bin/$game\"" \
        "$prefix/share/pudwig" "$prefix/share/icons/hicolor/256x256/apps/$game.png"
    for size in 48 128 256; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/$game.png
        e2e_check "the $size px icon of $game is $(identify -format %wx%h "$icon" 2>&1)" \
            [ "$(identify -format %wx%h "$icon")" = "${size}x$size" ]
    done
done

# A launcher without its data folder says so instead of starting a game without models.
mkdir -p "$E2E_DIR/lonely/bin"
cp "$prefix/bin/pudwig100m" "$E2E_DIR/lonely/bin/"
"$E2E_DIR/lonely/bin/pudwig100m" >/dev/null 2>"$E2E_DIR/lonely.err" && e2e_fail "a launcher without data started"
e2e_check "a launcher without data did not name the missing folder: $(cat "$E2E_DIR/lonely.err")" \
    grep -q 'share/pudwig/dxf is missing' "$E2E_DIR/lonely.err"

# From elsewhere: the sprint by its full path, the puzzle through a link called by a relative path.
mkdir "$E2E_DIR/elsewhere"
ln -s "$prefix/bin/pudwig1line" "$E2E_DIR/elsewhere/pudwig1line"
e2e_start_display
install_play "$E2E_DIR/elsewhere" "$prefix/bin/pudwig100m" "PUDWIG 100M" sprint
install_play "$E2E_DIR/elsewhere" ./pudwig1line "PUDWIG 1LINE" puzzle
echo PASS
