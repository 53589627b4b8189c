#!/usr/bin/env bash
# test_models_regenerate.sh -- the 20 model files in dxf/ are exactly what tools/gen_models.py makes
#
# Regenerates the lettering, captions, digits and decimal point into a
# scratch folder and compares them byte for byte with dxf/, so that the
# models can always be rebuilt from their description. Needs no display.
set -u

src=${PUDWIG_SOURCE_DIR:?PUDWIG_SOURCE_DIR must name the source folder}
scratch=$(mktemp -d "/tmp/pudwig-models.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The catalogue that both games load, in its order.
catalogue="pudwig 100m 1line start finish clear stage time pushenter
           number0 number1 number2 number3 number4 number5 number6 number7
           number8 number9 period"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

python3 "$src/tools/gen_models.py" "$scratch" ||
    fail "the model generator stopped with an error: no lettering could be rebuilt"

for name in $catalogue; do
    [ -f "$scratch/$name.dxf" ] || fail "the generator makes no $name.dxf: that caption would be missing"
    [ -f "$src/dxf/$name.dxf" ] || fail "dxf/$name.dxf is missing: the games would draw no $name"
    cmp -s "$scratch/$name.dxf" "$src/dxf/$name.dxf" ||
        fail "dxf/$name.dxf differs from what tools/gen_models.py makes: the $name a player sees is not the one described"
done

made=$(find "$scratch" -mindepth 1 -maxdepth 1 ! -name '.*' -printf '%f\n' | sort | tr '\n' ' ')
wanted=$(for name in $catalogue; do echo "$name.dxf"; done | sort | tr '\n' ' ')
[ "$made" = "$wanted" ] || fail "the generator makes files outside the catalogue: $made"

echo "all 20 model files match their description"
