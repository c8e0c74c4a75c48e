#!/usr/bin/env bash
# Counts the include lines between the game's folders and prints those that run upward, against the
# floors below (lowest first; a folder may include its own floor and those beneath it).
#   scripts/include-floors.sh           the table of folder pairs, then every upward line
#   scripts/include-floors.sh --check   only the upward lines not excused in scripts/include-floors.allow;
#                                       exits 1 if there are any (CI)
set -euo pipefail
cd "$(dirname "$0")/.."

floors=(config shell progress flow ads audio world creatures ui boot)

declare -A floor_of
for i in "${!floors[@]}"; do floor_of[${floors[$i]}]=$i; done

allow_file=scripts/include-floors.allow
check=0
[ "${1:-}" = "--check" ] && check=1

declare -A pairs
upward=()
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  target=$(sed -E 's/.*#include "game\/([a-z_]+)\/.*/\1/' <<<"$rest")
  from=$(cut -d/ -f2 <<<"$file")
  [ "$from" = "$target" ] && continue
  if [ -z "${floor_of[$from]+x}" ] || [ -z "${floor_of[$target]+x}" ]; then
    echo "include-floors: $file:$line: folder '$from' or '$target' has no floor; add it to the list" >&2
    exit 2
  fi
  pairs["$from -> $target"]=$(( ${pairs["$from -> $target"]:-0} + 1 ))
  if [ "${floor_of[$target]}" -gt "${floor_of[$from]}" ]; then
    include=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$rest")
    upward+=("$file -> $include")
  fi
done < <(grep -rnE '^\s*#\s*include "game/[a-z_]+/' game --include='*.h' --include='*.cpp' | sort)

if [ "$check" -eq 0 ]; then
  echo "floors, lowest first: ${floors[*]}"
  for k in "${!pairs[@]}"; do
    from=${k%% -> *}; to=${k##* -> }
    dir=down; [ "${floor_of[$to]}" -gt "${floor_of[$from]}" ] && dir=UP
    printf '%-24s %4d  %s\n' "$k" "${pairs[$k]}" "$dir"
  done | sort
  echo "upward include lines: ${#upward[@]}"
  printf '  %s\n' "${upward[@]+"${upward[@]}"}"
  exit 0
fi

unexcused=0
for u in "${upward[@]+"${upward[@]}"}"; do
  if ! grep -qxF -- "$u" <(sed -E 's/[[:space:]]+#.*$//' "$allow_file" 2>/dev/null); then
    echo "include-floors: upward include not excused: $u" >&2
    unexcused=$((unexcused + 1))
  fi
done
if [ "$unexcused" -gt 0 ]; then
  echo "include-floors: $unexcused upward include line(s); move the code down, pass the peer through a link," \
       "or excuse the line in $allow_file with a reason" >&2
  exit 1
fi
echo "include-floors: ${#upward[@]} upward line(s), each excused in $allow_file"
