#!/usr/bin/env bash
# The layout of every C++ source against .clang-format (the files that
# `make format` formats), then clang-tidy and cppcheck over the project's own
# sources, using the compile commands of a configured build (default
# build/dev). Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
[ -f "$build/compile_commands.json" ] || { echo "configure $build first"; exit 2; }

mapfile -t sources < <(git ls-files 'core/*.cpp' 'checks/*.cpp' 'taskdata/*.cpp' 'ui/*.cpp' 'assets/*.cpp' \
                                     'picture/*.cpp' 'editions/*.cpp' 'report/*.cpp' 'tools/*.cpp' \
                                     'bench/*.cpp' 'bench/*/*.cpp')
status=0

# The *.cpp.in templates stay out: clang-format would put a space inside
# their @NAME@ placeholders.
mapfile -t formatted < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#formatted[@]} files"
printf '%s\n' "${formatted[@]}" | xargs clang-format --dry-run --Werror ||
    { echo "clang-format: layout differs from .clang-format; 'make format' fixes it"; status=1; }

echo "clang-tidy: ${#sources[@]} files"
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option \
    2> >(grep -v -E '^[0-9]+ warnings? generated|^Suppressed|^Use -header-filter|^$' >&2) || status=1

echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability \
    --std=c++20 --language=c++ --inline-suppr --suppress=missingIncludeSystem \
    -I . "${sources[@]}" || status=1
exit $status
