#!/usr/bin/env bash
# Compares two screenshot folders picture by picture: compare.sh BEFORE AFTER
# Prints the number of differing pixels of each picture; exits nonzero if any
# picture differs or is missing on either side.
set -uo pipefail
before="${1:?usage: compare.sh BEFORE AFTER}"
after="${2:?usage: compare.sh BEFORE AFTER}"
status=0
differing=0
total=0
while IFS= read -r rel; do
  total=$((total + 1))
  if [[ ! -f "$after/$rel" ]]; then
    echo "MISSING in $after: $rel"
    status=1
    continue
  fi
  pixels=$(compare -metric AE "$before/$rel" "$after/$rel" null: 2>&1)
  if [[ "$pixels" != "0" ]]; then
    echo "DIFFERS $rel: $pixels pixels"
    differing=$((differing + 1))
    status=1
  else
    echo "same    $rel: 0 pixels"
  fi
done < <(cd "$before" && find . -name '*.png' | sed 's|^\./||' | sort)
while IFS= read -r rel; do
  if [[ ! -f "$before/$rel" ]]; then
    echo "NEW in $after (missing in $before): $rel"
    status=1
  fi
done < <(cd "$after" && find . -name '*.png' | sed 's|^\./||' | sort)
echo "$total pictures compared, $differing differ"
exit $status
