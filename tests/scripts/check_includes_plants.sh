#!/usr/bin/env bash
# Copies the engine and game folders, plants one fault at a time and expects scripts/check-includes
# to fail and name it; the unplanted copy must pass. Usage: check_includes_plants.sh ROOT WORKDIR
set -euo pipefail
root="$1"
work="$2"
check="$root/scripts/check-includes"

fresh() {
    rm -rf "$work"
    mkdir -p "$work"
    cp -r "$root/engine" "$root/game" "$work/"
}

# plant FILE LINE EXPECTED: appends LINE to FILE of a fresh copy; the check must fail with EXPECTED.
plant() {
    fresh
    printf '%s\n' "$2" >>"$work/$1"
    if out=$(python3 "$check" "$work"); then
        echo "FAIL: check-includes passed with '$2' in $1"
        exit 1
    fi
    if ! grep -qF -- "$3" <<<"$out"; then
        echo "FAIL: check-includes did not say '$3' for '$2' in $1; it said:"
        echo "$out"
        exit 1
    fi
    echo "ok: $1: $2"
}

fresh
python3 "$check" "$work" >/dev/null || { echo "FAIL: the unplanted copy does not pass"; exit 1; }

plant game/stickman/StickmanInfo.cpp '#include "game/ai/PlayerAi.h"' \
    'game/stickman/StickmanInfo.cpp:'
plant game/core/PlayControl.h '#include "game/flow/PlayManager.h"' \
    'game/flow is not below game/core'
plant game/ui/UIBase.h '#include "game/ui/screens/UIPlay.h"' \
    'game/ui/screens is not below game/ui'
plant engine/core/Scene.cpp '#include "game/core/GameState.h"' \
    'the engine knows nothing above it'
plant engine/ui/Button.cpp '#include "engine/platform/SdlPlatform.h"' \
    'engine/platform is not below engine/ui in the engine order'
plant engine/render/CMakeLists.txt 'target_link_libraries(engine_render PUBLIC game_art)' \
    'engine_render links game_art: the engine knows nothing above it'
plant game/art/Palette.cpp '#include "tests/support/Fixture.h"' \
    'the game knows nothing of the programs'
plant game/scene/CMakeLists.txt 'target_link_libraries(game_scene PUBLIC game_flow)' \
    'game_scene links game_flow'
plant game/flow/CMakeLists.txt 'set_property(TARGET game_flow PROPERTY LINK_INTERFACE_MULTIPLICITY 4)' \
    'LINK_INTERFACE_MULTIPLICITY'
fresh
mkdir -p "$work/game/newthing"
echo 'dicelane_module(game_newthing SOURCES a.cpp DEPS game_core)' >"$work/game/newthing/CMakeLists.txt"
if out=$(python3 "$check" "$work") || ! grep -qF 'game/newthing: a game module with no place' <<<"$out"; then
    echo "FAIL: a module outside the order was not named: $out"
    exit 1
fi
echo "ok: a module outside the order"
rm -rf "$work"
