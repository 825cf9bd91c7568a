#!/usr/bin/env bash
# Fails when clang-format (with the repository's .clang-format) would change any tracked C++
# file, and names each such file. Fix with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is missing (Debian package clang-format)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check_format: no tracked C++ files (not a git checkout?)" >&2
  exit 1
fi

# One run over every file; its diagnostics begin "file:line:column: error:".
if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "check_format: ${#files[@]} files formatted"
  exit 0
fi
mapfile -t unformatted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' <<<"$report" | sort -u)
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "$report" >&2 # clang-format failed for another reason
  exit 1
fi
echo "check_format: clang-format would change ${#unformatted[@]} file(s):" >&2
printf '  %s\n' "${unformatted[@]}" >&2
exit 1
