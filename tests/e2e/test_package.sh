#!/bin/bash
# test_package.sh -- cpack -G DEB: the package holds the launchers, the programs,
# the 20 models, desktop entries and icons under /usr, its dependencies come from
# dpkg-shlibdeps, and its launchers, unpacked anywhere, start the games.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/install_lib.sh"

for tool in dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null ||
        e2e_fail "$tool is missing, so cpack cannot work out the dependencies (Debian: dpkg-dev, file)"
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
# dpkg-shlibdeps writes versioned dependencies on the libraries the programs link.
depends=$(field Depends)
for library in 'libc6 (>= ' 'libgl1' 'libglu1' 'libglut3'; do
    e2e_check "the package does not depend on $library: Depends: $depends" grep -qF "$library" <<<"$depends"
done

# The file list: everything under /usr, the launchers and programs executable.
dpkg-deb -c "$deb" | awk '{ print $1, substr($6, 2) }' >"$E2E_DIR/files"
e2e_check "the package puts files outside /usr: $(grep -v ' /usr/' "$E2E_DIR/files" | head -n 3)" \
    [ -z "$(grep -v ' /usr/' "$E2E_DIR/files")" ]
models=$(grep -c '^-rw-r--r-- /usr/share/pudwig/dxf/.*\.dxf$' "$E2E_DIR/files")
e2e_check "the package holds $models model files, not 20" [ "$models" = 20 ]
for game in pudwig100m pudwig1line; do
    for file in /usr/bin/$game /usr/libexec/pudwig/$game /usr/share/applications/$game.desktop \
        /usr/share/icons/hicolor/48x48/apps/$game.png /usr/share/icons/hicolor/128x128/apps/$game.png \
        /usr/share/icons/hicolor/256x256/apps/$game.png; do
        e2e_check "the package lacks $file" grep -q "^-.* $file\$" "$E2E_DIR/files"
    done
    for file in /usr/bin/$game /usr/libexec/pudwig/$game; do
        e2e_check "$file is not executable in the package" grep -q "^-rwxr-xr-x $file\$" "$E2E_DIR/files"
    done
done

# Unpacked into a folder of its own, the tree works as it would under /usr.
root=$E2E_DIR/root
dpkg-deb -x "$deb" "$root"
install_check_models "$root/usr/share/pudwig"
for game in pudwig100m pudwig1line; do
    install_check_entry "$root/usr/share/applications/$game.desktop" "/usr/bin/$game" /usr/share/pudwig "$game"
done
mkdir "$E2E_DIR/elsewhere"
e2e_start_display
install_play "$E2E_DIR/elsewhere" "$root/usr/bin/pudwig100m" "PUDWIG 100M" sprint
install_play "$E2E_DIR/elsewhere" "$root/usr/bin/pudwig1line" "PUDWIG 1LINE" puzzle
echo "PASS: $(basename "$deb"), Depends: $depends"
