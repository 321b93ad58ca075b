#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Loads helvane-cli's bash completion and checks what it offers.
# Usage: check_completion.sh <completion file>
set -uo pipefail
# shellcheck source=/dev/null
source "$1"
status=0

# Completes the last word of the given command line.
expect() {
  local want=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _helvane_cli
  local got="${COMPREPLY[*]}"
  if [ "$got" != "$want" ]; then
    echo "completing '$*': got '$got', want '$want'" >&2
    status=1
  fi
}

if [ "$(complete -p helvane-cli)" != "complete -F _helvane_cli helvane-cli" ]; then
  echo "helvane-cli has no completion: $(complete -p helvane-cli 2>&1)" >&2
  status=1
fi
expect "inductance optimal trim" helvane-cli ""
expect "optimal" helvane-cli o
expect "" helvane-cli optimal ""
expect "--help --version --format --outer-diameter --N --D0 --a --d --L --length --max-outer-diameter --max-resistance --max-weight --temperature --measured --style --objective --at --frequency" helvane-cli --
expect "--measured" helvane-cli trim --me
expect "layered orthocyclic" helvane-cli trim --style ""
expect "--max-outer-diameter --max-resistance --max-weight" helvane-cli optimal --max
expect "copper loss q" helvane-cli optimal --objective ""
expect "--objective" helvane-cli optimal --ob
expect "--outer-diameter" helvane-cli inductance --ou
expect "" helvane-cli inductance --outer-diameter ""
expect "--length" helvane-cli optimal --D0 5:300:1 --le
expect "--D0" helvane-cli optimal --D
expect "--format --frequency" helvane-cli inductance --f
expect "" helvane-cli inductance --frequency ""
expect "" helvane-cli inductance --L
expect "text csv json" helvane-cli optimal --format ""
expect "csv" helvane-cli --format c
expect "" helvane-cli optimal --L ""
expect "" helvane-cli inductance 40 ""
exit $status
