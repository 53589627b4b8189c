#!/bin/bash
# test_window_identity.sh -- each game's window carries its program's name as
# WM_CLASS (what a dock matches to StartupWMClass in the desktop entry) and its
# own 48 x 48 icon as _NET_WM_ICON, pixel for pixel as packaged.
. "$(dirname "$0")/lib.sh"

export LANG=C.UTF-8 LC_ALL=C.UTF-8

e2e_start_display
e2e_copy_models

for game in "pudwig100m PUDWIG 100M" "pudwig1line PUDWIG 1LINE"; do
    program=${game%% *} title=${game#* }
    if [ "$program" = pudwig100m ]; then
        # GLUT's own -display still reaches GLUT past the games' options
        display=$DISPLAY
        unset DISPLAY
        e2e_launch "$program" -display "$display" -sync
        export DISPLAY=$display
    else
        e2e_launch "$program"
    fi
    e2e_wait_window "$title"

    wm_class=$(xprop -id "$E2E_WINDOW" WM_CLASS)
    e2e_check "$program's window has $wm_class, not WM_CLASS \"$program\", \"$program\"" \
        [ "$wm_class" = "WM_CLASS(STRING) = \"$program\", \"$program\"" ]
    e2e_check "the $program desktop entry's StartupWMClass does not match the window" \
        grep -qx "StartupWMClass=$program" "$PUDWIG_SOURCE_DIR/packaging/$program.desktop.in"

    # width, height, then one 0xAARRGGBB cardinal per pixel
    xprop -id "$E2E_WINDOW" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$E2E_DIR/icon.txt"
    convert "$PUDWIG_SOURCE_DIR/packaging/icons/$program-48.png" -depth 8 rgba:"$E2E_DIR/icon.rgba"
    verdict=$(python3 - "$E2E_DIR/icon.txt" "$E2E_DIR/icon.rgba" <<'PY'
import sys
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit(print("has no _NET_WM_ICON"))
values = [int(v) for v in text.split("=", 1)[1].split(",")]
raw = open(sys.argv[2], "rb").read()
png = [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 4)]
if values[:2] != [48, 48]:
    print("has a %d x %d icon, not 48 x 48" % tuple(values[:2]))
elif values[2:] != png:
    wrong = next(i for i, (a, b) in enumerate(zip(values[2:], png)) if a != b) if len(values) - 2 == len(png) else -1
    print("has an icon unlike its packaged one (%d pixels; first differing pixel %d: 0x%08X, not 0x%08X)"
          % (len(values) - 2, wrong, values[2 + wrong], png[wrong]) if wrong >= 0 else
          "has an icon of %d pixels, not 48 x 48" % (len(values) - 2))
else:
    print("ok")
PY
)
    e2e_check "$program's window $verdict" [ "$verdict" = ok ]

    e2e_key Escape
    status=$(e2e_wait_exit 5)
    e2e_check "ESC ended $program with status $status, not 0" [ "$status" = 0 ]
    e2e_check "$program wrote to stderr: $(head -c 300 "$E2E_DIR/stderr")" [ ! -s "$E2E_DIR/stderr" ]
done
echo PASS
