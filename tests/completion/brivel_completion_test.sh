#!/usr/bin/env bash
# Checks the bash completion against brivel's command line: letters only in
# the first word, one value per s (the letter after an s is never read), then
# files of the kind the cluster chose; --help and --version alone.
#   bash tests/completion/brivel_completion_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../completion/brivel.bash"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
touch game.mtx GAME2.MTX tape.run image.sdx disk.fdx notes.txt

failures=0
cases=0
expect() {
    local want=$1
    shift
    cases=$((cases + 1))
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _brivel
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$want" ]]; then
        echo "FAIL: brivel ${*:2} | offered '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

expect 'GAME2.MTX game.mtx' brivel ''
expect '--help --version -A -B -D -L -N -S -T -V -X -a -f -h -m -r -s -x' brivel -
expect '--help --version' brivel --
expect '--version' brivel --v
expect '' brivel --help ''
expect '' brivel --version ''
expect '' brivel --helpx 
expect '-SA -SB -SD -SL -SN -ST -SV -SX -Sa -Sf -Sh -Sm -Sr -Ss -Sx' brivel -S
expect 'tape.run' brivel -rX ''
expect 'tape.run' brivel -r ''
expect 'tape.run' brivel -rD ''
expect 'image.sdx' brivel -x ''
expect 'disk.fdx' brivel -mrf ''
expect 'fb4b' brivel -s ''
expect 'GAME2.MTX game.mtx' brivel -s fb00 ''
# The x after the s is skipped, so the file is listed as an .mtx file.
expect 'GAME2.MTX game.mtx' brivel -sx fb00 ''
expect 'image.sdx' brivel -xs fb00 ''
# The second s follows an s and is skipped: one value, not two.
expect 'GAME2.MTX game.mtx' brivel -ss 1 ''
expect 'fb4b' brivel -sms 1 ''
expect 'GAME2.MTX game.mtx' brivel -sms 1 2 ''
# Nothing after the file name is read.
expect '' brivel game.mtx ''
expect '' brivel -S game.mtx ''
# No files of the chosen kind: every file is offered.
rm tape.run
expect 'GAME2.MTX disk.fdx game.mtx image.sdx notes.txt' brivel -r ''

echo "completion: $((cases - failures)) passed, $failures failed"
exit $((failures > 0))
