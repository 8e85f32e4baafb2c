# bash completion for brivel, the lister of Memotech MTX files.
#
# brivel reads options only from its first argument, as one cluster of
# letters after a '-'; each s in the cluster takes the next argument as its
# value and makes brivel skip the letter after it. The file name follows the
# values. So: letters for the first word, nothing to offer for a value, then
# files of the kind the cluster chose (.mtx unless r, x or f says otherwise).
# --help and --version are whole first arguments, with nothing after them.

_brivel_letters='SBLNAVaDTXmrxfsh'

# Sets _brivel_kind (mtx, run, sdx or fdx) and _brivel_values (the number of
# arguments the cluster's s letters use up) from the cluster in $1.
_brivel_scan_cluster() {
    local cluster=$1 i c
    _brivel_kind=mtx
    _brivel_values=0
    for ((i = 1; i < ${#cluster}; i++)); do
        c=${cluster:i:1}
        case $c in
            m) _brivel_kind=mtx ;;
            r) _brivel_kind=run ;;
            x) _brivel_kind=sdx ;;
            f) _brivel_kind=fdx ;;
            s)
                _brivel_values=$((_brivel_values + 1))
                ((i++)) # the letter after an s is never read
                ;;
        esac
    done
}

_brivel_files() {
    local cur=$1 kind=$2
    local upper
    upper=$(printf '%s' "$kind" | tr '[:lower:]' '[:upper:]')
    if declare -F _filedir >/dev/null; then
        _filedir "@($kind|$upper)"
        # Offer every file when none of the chosen kind is there.
        [[ ${#COMPREPLY[@]} -eq 0 ]] && _filedir
    else
        local IFS=$'\n'
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X "!*.$kind" -- "$cur")
            $(compgen -f -X "!*.$upper" -- "$cur"))
        [[ ${#COMPREPLY[@]} -eq 0 ]] && COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_brivel() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local first=${COMP_WORDS[1]}
    COMPREPLY=()

    if [[ $COMP_CWORD -eq 1 ]]; then
        if [[ $cur == --* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        elif [[ $cur == -* ]]; then
            # Extend the cluster by one letter; h and unknown letters end it.
            local i letter candidates=()
            for ((i = 0; i < ${#_brivel_letters}; i++)); do
                letter=${_brivel_letters:i:1}
                [[ ${cur:1} == *"$letter"* && $letter != s ]] && continue
                candidates+=("$cur$letter")
            done
            [[ $cur == - ]] && candidates+=(--help --version)
            COMPREPLY=("${candidates[@]}")
            compopt -o nospace 2>/dev/null
        else
            _brivel_files "$cur" mtx
        fi
        return 0
    fi

    # Without a cluster the first argument was the file and nothing follows;
    # nothing follows --help or --version either (and any other "--..." is
    # an unknown option).
    [[ $first == -* && $first != --* ]] || return 0
    _brivel_scan_cluster "$first"
    local file_word=$((2 + _brivel_values))
    if [[ $COMP_CWORD -lt $file_word ]]; then
        # A SYSTOP value, read as hexadecimal; offer the usual one.
        COMPREPLY=($(compgen -W 'fb4b' -- "$cur"))
    elif [[ $COMP_CWORD -eq $file_word ]]; then
        _brivel_files "$cur" "$_brivel_kind"
    fi
    return 0
}

complete -F _brivel brivel
