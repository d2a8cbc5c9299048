#!/usr/bin/env bash
# The layout of every C++ source against .clang-format (the files that
# `make format` formats), then clang-tidy and cppcheck over the project's own
# sources. Exits non-zero on any finding.
#
#   static-checks.sh [BUILD-DIR...]     (default build/dev)
#
# The sources are those that the configured builds compile, as their
# compile_commands.json lists them, each checked with the compile command of
# the first build that has it: a new folder is covered once a build compiles
# it. Only files of the repository count (not what a build generates), and
# not the test code of tests/ and fuzz/, which the compiler's warnings cover.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build/dev
for build in "$@"; do
  [ -f "$build/compile_commands.json" ] || { echo "configure $build first"; exit 2; }
done

# Lines "BUILD-DIR FILE", FILE relative to the repository.
mapfile -t listed < <(git ls-files '*.cpp' | python3 -c '
import json, os, sys
tracked = set(sys.stdin.read().split())
seen = set()
for build in sys.argv[1:]:
    with open(os.path.join(build, "compile_commands.json")) as db:
        entries = json.load(db)
    for entry in entries:
        path = os.path.relpath(os.path.join(entry["directory"], entry["file"]))
        if path in tracked and path not in seen and path.split("/")[0] not in ("tests", "fuzz"):
            seen.add(path)
            print(build, path)
' "$@" | sort -k2)
sources=("${listed[@]#* }")
status=0

# The *.cpp.in templates stay out: clang-format would put a space inside
# their @NAME@ placeholders.
mapfile -t formatted < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#formatted[@]} files"
printf '%s\n' "${formatted[@]}" | xargs clang-format --dry-run --Werror ||
    { echo "clang-format: layout differs from .clang-format; 'make format' fixes it"; status=1; }

echo "clang-tidy: ${#sources[@]} files ($(printf '%s\n' "${sources[@]}" | cut -d/ -f1 | sort -u | xargs))"
for build in "$@"; do
  printf '%s\n' "${listed[@]}" | sed -n "s|^$build ||p" |
    xargs -r -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet \
      --extra-arg=-Wno-unknown-warning-option \
      2> >(grep -v -E '^[0-9]+ warnings? generated|^Suppressed|^Use -header-filter|^$' >&2) ||
    status=1
done

echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability \
    --std=c++20 --language=c++ --inline-suppr --suppress=missingIncludeSystem \
    -I . "${sources[@]}" || status=1
exit $status
