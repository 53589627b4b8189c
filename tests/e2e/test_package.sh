#!/bin/bash
# test_package.sh -- cpack -G DEB: a package lintian passes at error and warning
# level, in Debian's games layout (launchers in /usr/games, programs in
# /usr/lib/games/pudwig, models in /usr/share/games/pudwig), hardened and
# stripped, with manual pages, desktop entries, metainfo, icons, the licence and
# the changelog; its launchers, unpacked anywhere and started from another
# folder, print their help without a display and start the games.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/install_lib.sh"

for tool in dpkg-shlibdeps:dpkg-dev file:file lintian:lintian; do
    command -v "${tool%%:*}" >/dev/null ||
        e2e_fail "${tool%%:*} is missing, so the package cannot be made or checked (tools/setup --tests installs ${tool#*:})"
done
cpack -G DEB --config "$PUDWIG_BUILD_DIR/CPackConfig.cmake" -B "$E2E_DIR/package" >"$E2E_DIR/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(tail -n 5 "$E2E_DIR/cpack.log")"
deb=$(find "$E2E_DIR/package" -maxdepth 1 -name 'pudwig_*.deb')
e2e_check "cpack made no pudwig_*.deb: $(ls "$E2E_DIR/package")" [ -f "$deb" ]

field() { dpkg-deb -f "$deb" "$1"; }
e2e_check "the package is called $(field Package), not pudwig" [ "$(field Package)" = pudwig ]
e2e_check "the package is for $(field Architecture), not $(dpkg --print-architecture)" \
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ]
e2e_check "the package's section is $(field Section), not games" [ "$(field Section)" = games ]
# dpkg-shlibdeps writes versioned dependencies on the libraries the programs
# link; SDL, which they load when the gamepad starts, is named by the build.
depends=$(field Depends)
libraries=('libc6 (>= ' 'libgl1' 'libglu1' 'libglut3')
[ -e "$PUDWIG_BUILD_DIR/tests/pad_script.so" ] && libraries+=('libsdl2-2.0-0 (>= ') # built with SDL
for library in "${libraries[@]}"; do
    e2e_check "the package does not depend on $library: Depends: $depends" grep -qF "$library" <<<"$depends"
done

# Debian's checker, every tag shown: no error and no warning; nor the notes
# that a build without Debian's flags or strip options would bring. Its own
# temporary files (a cache of the programs it reads) go in this test's folder,
# which goes with the test.
mkdir -p "$E2E_DIR/tmp"
TMPDIR=$E2E_DIR/tmp lintian --pedantic --display-info --fail-on none "$deb" >"$E2E_DIR/lintian.out" 2>&1
status=$?
grep -v '^running with root privileges' "$E2E_DIR/lintian.out" >"$E2E_DIR/lintian"
cat "$E2E_DIR/lintian"
e2e_check "lintian could not check the package (status $status, see above)" [ "$status" = 0 ]
e2e_check "lintian reports errors or warnings (see above)" [ "$(grep -c '^[EW]: ' "$E2E_DIR/lintian")" = 0 ]
e2e_check "lintian says the programs are not hardened or not stripped (see above)" \
    [ "$(grep -cE 'hardening-|binary-has-unneeded-section|unstripped-binary' "$E2E_DIR/lintian")" = 0 ]

# The file list: everything under /usr, the launchers and programs executable.
dpkg-deb -c "$deb" | awk '{ print $1, substr($6, 2) }' >"$E2E_DIR/files"
e2e_check "the package puts files outside /usr: $(grep -v ' /usr/' "$E2E_DIR/files" | head -n 3)" \
    [ -z "$(grep -v ' /usr/' "$E2E_DIR/files")" ]
e2e_check "the package fills folders outside Debian's games layout: $(grep -E ' /usr/(bin|libexec|share/pudwig)/' "$E2E_DIR/files" | head -n 3)" \
    [ -z "$(grep -E ' /usr/(bin|libexec|share/pudwig)/' "$E2E_DIR/files")" ]
models=$(grep -c '^-rw-r--r-- /usr/share/games/pudwig/dxf/.*\.dxf$' "$E2E_DIR/files")
e2e_check "the package holds $models model files, not 20" [ "$models" = 20 ]
for game in pudwig100m pudwig1line; do
    id=$(install_id "$game")
    for file in /usr/games/$game /usr/lib/games/pudwig/$game /usr/share/applications/$id.desktop \
        /usr/share/metainfo/$id.metainfo.xml /usr/share/man/man6/$game.6.gz \
        /usr/share/icons/hicolor/48x48/apps/$game.png /usr/share/icons/hicolor/128x128/apps/$game.png \
        /usr/share/icons/hicolor/256x256/apps/$game.png /usr/share/doc/pudwig/copyright \
        /usr/share/doc/pudwig/changelog.gz; do
        e2e_check "the package lacks $file" grep -q "^-.* $file\$" "$E2E_DIR/files"
    done
    for file in /usr/games/$game /usr/lib/games/pudwig/$game; do
        e2e_check "$file is not executable in the package" grep -q "^-rwxr-xr-x $file\$" "$E2E_DIR/files"
    done
done

# Unpacked into a folder of its own, the tree works as it would under /usr.
root=$E2E_DIR/root
dpkg-deb -x "$deb" "$root"
install_check_models "$root/usr/share/games/pudwig"
install_check_doc "$root/usr/share/doc/pudwig"
e2e_check "the changelog's version is not the package's $(field Version)" \
    [ "$(dpkg-parsechangelog -l "$E2E_DIR/changelog" -S Version)" = "$(field Version)" ]
for game in pudwig100m pudwig1line; do
    install_check_entry "$root/usr/share" "$game" "/usr/games/$game" /usr/share/games/pudwig "$game"
    install_check_man "$root/usr/share/man" "$game" /usr/share/games/pudwig
done
# The desktop entries, metainfo and icons together, as a software centre reads them.
appstreamcli validate-tree --no-net --pedantic --no-color "$root" >"$E2E_DIR/appstream" 2>&1
e2e_check "appstreamcli finds the installed tree invalid: $(cat "$E2E_DIR/appstream")" \
    [ "$(grep -cE '^ *[EW]: ' "$E2E_DIR/appstream")" = 0 ]

mkdir "$E2E_DIR/elsewhere"
# ---- needs --help in the programs: these two checks fail until both games
# ---- take --help before GLUT opens a display.
install_help "$E2E_DIR/elsewhere" "$root/usr/games/pudwig100m" pudwig100m
install_help "$E2E_DIR/elsewhere" "$root/usr/games/pudwig1line" pudwig1line
e2e_start_display
install_play "$E2E_DIR/elsewhere" "$root/usr/games/pudwig100m" "PUDWIG 100M" sprint
install_play "$E2E_DIR/elsewhere" "$root/usr/games/pudwig1line" "PUDWIG 1LINE" puzzle
echo "PASS: $(basename "$deb"), Depends: $depends"
