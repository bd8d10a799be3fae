#!/usr/bin/env bash
# Set-up and build, then run every test: the release build (gcc), the whole
# suite again built by clang 14 with AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz targets' corpora replayed among the
# tests), and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --preset release
cmake --workflow --preset sanitize
scripts/fuzz.sh build-sanitize 30
