#!/usr/bin/env bash
# Fails when any tracked C++ file differs from what clang-format makes of it with the project's
# .clang-format, and names each such file with its first differing line.
set -euo pipefail
root=$1
clang_format=${2:-clang-format}
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  mapfile -d '' files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
report=$("$clang_format" --dry-run "${files[@]}" 2>&1 | grep 'warning: code should be clang-formatted' || true)
if [ -n "$report" ]; then
  count=$(printf '%s\n' "$report" | cut -d: -f1 | sort -u | wc -l)
  printf '%s\n' "$report" | awk -F: '!seen[$1]++ { print $1 ":" $2 ": not formatted" }'
  echo "$count of ${#files[@]} C++ files are not formatted; 'git clang-format' formats the lines you changed"
  exit 1
fi
echo "all ${#files[@]} C++ files are formatted"
