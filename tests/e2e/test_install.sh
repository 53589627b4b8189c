#!/bin/bash
# test_install.sh -- cmake --install into a fresh prefix whose name holds a
# space, ', %, " and $: the launchers in bin/ (where a user's PATH finds them),
# the programs, the 20 models, the desktop entries, metainfo, manual pages,
# licence and changelog land where they belong, the entries and pages name the
# folders as they are, and each launcher, started from another folder (directly
# or through a link), finds the models and ends with status 0 on ESC. Folders
# given as absolute paths work as relative ones do.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/install_lib.sh"

prefix="$E2E_DIR/it's 100% \"odd\" \$HOME"
cmake --install "$PUDWIG_BUILD_DIR" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(tail -n 5 "$E2E_DIR/install.log")"

install_check_models "$prefix/share/pudwig"
install_check_doc "$prefix/share/doc/pudwig"
e2e_check "the plain install fills the package's folders too: $(ls -d "$prefix/games" "$prefix/lib/games" "$prefix/share/games" 2>/dev/null)" \
    [ ! -e "$prefix/games" ] && [ ! -e "$prefix/lib/games" ] && [ ! -e "$prefix/share/games" ]
for game in pudwig100m pudwig1line; do
    e2e_check "no launcher bin/$game" [ -x "$prefix/bin/$game" ]
    e2e_check "no program libexec/pudwig/$game" [ -x "$prefix/libexec/pudwig/$game" ]
    install_check_entry "$prefix/share" "$game" "$prefix/bin/$game" \
        "$prefix/share/pudwig" "$prefix/share/icons/hicolor/256x256/apps/$game.png"
    install_check_man "$prefix/share/man" "$game" "$prefix/share/pudwig"
    for size in 48 128 256; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/$game.png
        e2e_check "the $size px icon of $game is $(identify -format %wx%h "$icon" 2>&1)" \
            [ "$(identify -format %wx%h "$icon")" = "${size}x$size" ]
        # Transparent round the picture, opaque in its middle.
        e2e_check "the $size px icon of $game has no transparent ground" \
            [ "$(convert "$icon" -format '%[fx:int(255*p{0,0}.a)]' info:)" = 0 ]
        e2e_check "the $size px icon of $game is see-through in its middle" \
            [ "$(convert "$icon" -format "%[fx:int(255*p{$((size / 2)),$((size / 2))}.a)]" info:)" = 255 ]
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

# Folders given as absolute paths: the programs and the data outside the
# prefix, then the launchers. The tree is configured anew with them, and
# installs the programs of the build under test.
tree=$E2E_DIR/absolute
outside="$E2E_DIR/outside the prefix"
while IFS="|" read -r -u 3 layout launchers programs data; do
    cmake -S "$PUDWIG_SOURCE_DIR" -B "$tree" -DPUDWIG_TESTS=OFF -DPUDWIG_HARDEN=OFF \
        "-DPUDWIG_LAUNCHER_DIR=$launchers" "-DPUDWIG_PROGRAM_DIR=$programs" "-DPUDWIG_DATA_DIR=$data" \
        >"$E2E_DIR/$layout.log" 2>&1 || e2e_fail "cmake could not configure $layout: $(tail -n 5 "$E2E_DIR/$layout.log")"
    cp "$PUDWIG_BUILD_DIR/pudwig100m" "$PUDWIG_BUILD_DIR/pudwig1line" "$tree/"
    { cmake --build "$tree" --target pudwig_changelog >>"$E2E_DIR/$layout.log" 2>&1 &&
        cmake --install "$tree" --prefix "$prefix/$layout" >>"$E2E_DIR/$layout.log" 2>&1; } ||
        e2e_fail "cmake --install with $layout failed: $(tail -n 5 "$E2E_DIR/$layout.log")"
    # the folders as installed: below the prefix where given relative to it
    for dir in launchers programs data; do
        [[ ${!dir} = /* ]] || printf -v "$dir" '%s' "$prefix/$layout/${!dir}"
    done
    install_check_models "$data"
    for game in pudwig100m pudwig1line; do
        e2e_check "no launcher $launchers/$game with $layout" [ -x "$launchers/$game" ]
        e2e_check "no program $programs/$game with $layout" [ -x "$programs/$game" ]
        install_check_entry "$prefix/$layout/share" "$game" "$launchers/$game" "$data" \
            "$prefix/$layout/share/icons/hicolor/256x256/apps/$game.png"
        install_check_man "$prefix/$layout/share/man" "$game" "$data"
        install_help "$E2E_DIR/elsewhere" "$launchers/$game" "$game"
    done
    install_play "$E2E_DIR/elsewhere" "$launchers/pudwig1line" "PUDWIG 1LINE" "puzzle-$layout"
done 3<<LAYOUTS
absolute-data|bin|$outside/programs|$outside/data
absolute-launchers|$outside/bin|libexec/pudwig|share/pudwig
LAYOUTS
echo PASS
