#!/bin/bash
# test_options.sh -- --help, -h and --version answer without any display: the
# text on standard output, nothing on standard error, status 0, no banner.
. "$(dirname "$0")/lib.sh"

unset DISPLAY XAUTHORITY WAYLAND_DISPLAY
export LANG=C.UTF-8 LC_ALL=C.UTF-8
version=$(sed -n 's/^project(pudwig VERSION \([0-9.]*\).*/\1/p' "$PUDWIG_SOURCE_DIR/CMakeLists.txt")

# run_program name words...: runs it in the working directory, at most 10 s;
# its output goes to $E2E_DIR/out and err, its status to $status.
run_program() {
    local program=$1
    shift
    status=0
    (cd "$E2E_DIR" && timeout 10 "$PUDWIG_BUILD_DIR/$program" "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err") ||
        status=$?
}

for game in "pudwig100m sprint z, x" "pudwig1line puzzle arrow keys"; do
    read -r program _ expected_key <<<"$game"
    for option in --help -h "-display :0 --help" "--fullscreen -h"; do
        read -ra words <<<"$option"
        run_program "$program" "${words[@]}"
        e2e_check "$program $option ended with status $status, not 0: $(head -c 300 "$E2E_DIR/err")" \
            [ "$status" = 0 ]
        e2e_check "$program $option wrote to stderr: $(head -c 300 "$E2E_DIR/err")" [ ! -s "$E2E_DIR/err" ]
        e2e_check "$program $option does not start with its usage line: $(head -n 1 "$E2E_DIR/out")" \
            grep -q "^Usage: $program " <(head -n 1 "$E2E_DIR/out")
        for word in "$expected_key" ESC F11 START "BACK and GUIDE" --fullscreen --version -display dxf/; do
            e2e_check "$program $option does not mention \"$word\"" grep -qF -- "$word" "$E2E_DIR/out"
        done
        e2e_check "$program $option printed the console banner too" \
            sh -c "! grep -q '####' '$E2E_DIR/out'"
    done

    run_program "$program" --version
    e2e_check "$program --version ended with status $status, not 0" [ "$status" = 0 ]
    e2e_check "$program --version printed \"$(cat "$E2E_DIR/out")\", not \"$program $version\"" \
        [ "$(cat "$E2E_DIR/out")" = "$program $version" ]
    e2e_check "$program --version wrote to stderr" [ ! -s "$E2E_DIR/err" ]

    # without a display and without those options the game still fails as before
    run_program "$program" --bogus
    e2e_check "$program without a display ended with status 0" [ "$status" != 0 ]
    e2e_check "$program without a display said nothing on stderr" [ -s "$E2E_DIR/err" ]
done
echo PASS
