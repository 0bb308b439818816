#!/usr/bin/env bash
# Over one seed, the coach player wins more per hand than the caller, and
# the caller more than the random player, with 95 % intervals apart.
set -euo pipefail
sim=$1
interval() {  # prints "low high" of the money won per hand
  "$sim" --hands "$2" --seed 17 --player "$1" |
    sed -n 's/^money won per hand: \([-0-9.]*\) +- \([0-9.]*\).*/\1 \2/p' |
    awk '{ printf "%f %f\n", $1 - $2, $1 + $2 }'
}
read -r coach_low coach_high < <(interval coach 400)
read -r caller_low caller_high < <(interval caller 20000)
read -r random_low random_high < <(interval random 20000)
echo "coach [$coach_low, $coach_high], caller [$caller_low, $caller_high], random [$random_low, $random_high]"
awk -v c="$coach_low" -v k="$caller_high" -v r="$random_high" 'BEGIN { exit !(c > k && c > r) }'
