#!/usr/bin/env bash
# Every folder of src/ stands on the ones below it: a header of a higher floor included from a
# lower one fails this check. Folders on one line are one floor and may use each other.
set -euo pipefail
src=${1:?usage: no_upward_includes.sh SRC_DIR}
floors=(
  "workspace"
  "format kit"
  "compiler"
  "snmp update"
  "editors cli report"
  "app"
)
status=0
for ((i = 0; i < ${#floors[@]}; i++)); do
  above=()
  for ((j = i + 1; j < ${#floors[@]}; j++)); do
    for f in ${floors[j]}; do above+=("$f"); done
  done
  [ ${#above[@]} -eq 0 ] && continue
  pattern="#include \"($(IFS='|'; echo "${above[*]}"))/"
  for d in ${floors[i]}; do
    if grep -rnE "$pattern" "$src/$d"; then
      echo "^ $d includes a folder above it" >&2
      status=1
    fi
  done
done
exit $status
