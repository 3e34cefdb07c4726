#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when a display exists,
# else headless. Extra arguments go to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
hexguard_install_deps

cmake --preset release >/dev/null
cmake --build --preset release --target hexguard

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in
    *" --headless "*) ;;
    *) args=(--headless "${args[@]}") ;;
  esac
fi
exec ./build/release/apps/hexguard/hexguard "${args[@]}"
