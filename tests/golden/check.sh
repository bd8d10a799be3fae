#!/usr/bin/env bash
# Runs `orva report` on every case of cases.txt and compares its plain text
# and its JSON with the kept files. With UPDATE=1 it writes them instead (an
# issue that changes a figure on purpose says which lines changed).
# Usage: tests/golden/check.sh ORVA_BINARY SOURCE_DIR
set -uo pipefail
orva="$1"
cd "$2"
dir=tests/golden/expected
mkdir -p "$dir"
failed=0
while IFS='|' read -r name file options; do
  name="$(sed "s/^ *//;s/ *$//" <<<"$name")"
  [ -z "$name" ] || [[ "$name" == \#* ]] && continue
  file="$(sed "s/^ *//;s/ *$//" <<<"$file")"
  for form in txt json; do
    flag=""
    [ "$form" = json ] && flag="--json"
    # shellcheck disable=SC2086
    got="$("$orva" report "$file" $options $flag 2>&1)"
    if [ "${UPDATE:-0}" = 1 ]; then
      printf '%s\n' "$got" > "$dir/$name.$form"
    elif ! diff -u "$dir/$name.$form" <(printf '%s\n' "$got"); then
      echo "golden: $name.$form differs" >&2
      failed=1
    fi
  done
done < tests/golden/cases.txt
exit $failed
