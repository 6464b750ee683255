# Bash completion of rw6810pn-cli: its commands, each command's options and
# subcommands, the values options take, and clone, channel and PDF files
# where a file goes. Category names, sheet references, list items and port
# numbers are asked of the tool itself (its list command), so they are
# always the ones the tool takes.

# The tool being completed, as typed (a leading ~/ expanded).
_rw6810pn_cli_tool() {
    local tool=${COMP_WORDS[0]}
    [[ $tool == \~/* ]] && tool=$HOME/${tool#\~/}
    printf '%s\n' "$tool"
}

# _rw6810pn_cli_add CUR WORD...: adds each WORD that starts with CUR, the
# word being completed. CUR typed after a quote gets the words as they are
# (the shell closes the quote); otherwise the characters special to the
# shell are escaped, so that a sheet reference's brackets or an item's blank
# survive.
_rw6810pn_cli_add() {
    local cur=$1 quoted='' word escaped k c
    shift
    case $cur in
    \"* | \'*)
        quoted=1
        cur=${cur:1}
        ;;
    *) cur=${cur//\\/} ;;
    esac
    for word in "$@"; do
        [[ -n $word && $word == "$cur"* ]] || continue
        if [[ -n $quoted ]]; then
            COMPREPLY+=("$word")
            continue
        fi
        escaped=''
        for ((k = 0; k < ${#word}; k++)); do
            c=${word:k:1}
            case $c in
            [][\ \	*?\'\"\\\$\&\;\|\<\>\(\)\!\#\~\{\}\`]) escaped+=\\$c ;;
            *) escaped+=$c ;;
            esac
        done
        COMPREPLY+=("$escaped")
    done
}

# _rw6810pn_cli_files CUR EXT...: folders, and files whose name ends in one of
# the extensions (in any case).
_rw6810pn_cli_files() {
    local cur=$1 name ext lower
    shift
    compopt -o filenames 2>/dev/null
    while IFS= read -r name; do
        if [[ -d $name ]]; then
            COMPREPLY+=("$name")
            continue
        fi
        lower=${name,,}
        for ext in "$@"; do
            if [[ $lower == *."$ext" ]]; then
                COMPREPLY+=("$name")
                break
            fi
        done
    done < <(compgen -f -- "$cur")
}

# The sheet references and the category names, from "list categories": each
# sheet's caption and reference on a line of its own, its categories after
# two blanks.
_rw6810pn_cli_sheets() {
    local line
    "$(_rw6810pn_cli_tool)" list categories 2>/dev/null | while IFS= read -r line; do
        [[ $line == " "* || $line != *"  "* ]] || printf '%s\n' "${line##*  }"
    done | sort -u
}

_rw6810pn_cli_categories() {
    local line
    "$(_rw6810pn_cli_tool)" list categories 2>/dev/null | while IFS= read -r line; do
        [[ $line == "  "* ]] && line=${line#  } && printf '%s\n' "${line%%  *}"
    done | sort -u
}

_rw6810pn_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local cmd=${COMP_WORDS[1]} words=() names=() i word
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        _rw6810pn_cli_add "$cur" new info check export import diff get set press channels show \
            print list radio --help --version
        return 0
    fi

    # The value of the option just before the word.
    case $prev in
    --destination)
        _rw6810pn_cli_add "$cur" $(seq 0 15)
        return 0
        ;;
    --options)
        # A comma-separated list: the last name is completed.
        local given=
        [[ $cur == *,* ]] && given=${cur%,*},
        for word in marine narrow expand highpower; do
            [[ ,$given == *,"$word",* ]] || _rw6810pn_cli_add "$cur" "$given$word"
        done
        return 0
        ;;
    --copy)
        _rw6810pn_cli_add "$cur" 8 10
        return 0
        ;;
    --sheet)
        _rw6810pn_cli_add "$cur" 0 1 2 3
        return 0
        ;;
    --decimal)
        _rw6810pn_cli_add "$cur" . ,
        return 0
        ;;
    --separator)
        _rw6810pn_cli_add "$cur" , ";"
        return 0
        ;;
    --font-size)
        _rw6810pn_cli_add "$cur" 8 9 10 11 12
        return 0
        ;;
    --paper)
        _rw6810pn_cli_add "$cur" a4 letter
        return 0
        ;;
    --speed)
        _rw6810pn_cli_add "$cur" high normal
        return 0
        ;;
    --trans-type)
        _rw6810pn_cli_add "$cur" 0 1 2 3 4
        return 0
        ;;
    --port)
        # A number as "list ports" gives it, or a device path.
        if [[ $cur == */* ]]; then
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        else
            mapfile -t names < <("$(_rw6810pn_cli_tool)" list ports 2>/dev/null |
                awk '{ print $1 }')
            _rw6810pn_cli_add "$cur" "${names[@]}"
        fi
        return 0
        ;;
    --file)
        _rw6810pn_cli_files "$cur" qcf
        return 0
        ;;
    -o)
        case $cmd in
        export)
            _rw6810pn_cli_add "$cur" -
            _rw6810pn_cli_files "$cur" csv
            ;;
        print) _rw6810pn_cli_files "$cur" pdf ;;
        *) _rw6810pn_cli_files "$cur" qcf ;;
        esac
        return 0
        ;;
    --to | --count)
        return 0
        ;;
    esac

    # The words after the command that are not options or their values.
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
        --destination | --options | --copy | --sheet | --decimal | --separator | \
            --font-size | --paper | --speed | --trans-type | --port | --file | -o | --to | --count)
            ((i++))
            ;;
        -*) ;;
        *) words+=("$word") ;;
        esac
    done

    if [[ $cur == -* ]]; then
        local options=()
        case $cmd in
        new) options=(--destination -o) ;;
        info) options=(--json --destination --options) ;;
        check) options=(--warnings-as-errors --json --destination --options) ;;
        export) options=(--sheet --decimal --separator -o) ;;
        import) options=(--sheet --decimal --separator -o --yes --strict --destination --options) ;;
        diff) options=(--fields --json --options) ;;
        get) options=(--file --copy --raw --json --destination --options) ;;
        set) options=(--file --strict --copy --raw --destination --options) ;;
        press) options=(--file --copy --verbose --destination --options) ;;
        channels) options=(--to --count --yes --file --destination --options) ;;
        show) options=(--file --json --destination --options) ;;
        print) options=(--file --all --font-size --paper -o --destination --options) ;;
        list) options=(--copy --json --destination --options) ;;
        radio)
            options=(--port --speed --trans-type --destination)
            case ${words[0]} in
            read) options+=(-o --accept-destination) ;;
            write) options+=(--yes --accept-destination) ;;
            esac
            ;;
        esac
        _rw6810pn_cli_add "$cur" "${options[@]}" --help
        return 0
    fi

    local n=${#words[@]}
    case $cmd in
    info | check | export)
        ((n == 0)) && _rw6810pn_cli_files "$cur" qcf
        ;;
    import)
        ((n == 0)) && _rw6810pn_cli_files "$cur" qcf
        ((n == 1)) && _rw6810pn_cli_files "$cur" csv
        ;;
    diff)
        ((n < 2)) && _rw6810pn_cli_files "$cur" qcf
        ;;
    get | set | press)
        if ((n == 0)); then
            mapfile -t names < <(_rw6810pn_cli_categories)
            _rw6810pn_cli_add "$cur" "${names[@]}"
        elif ((n == 2)) && [[ $cmd == set ]]; then
            # A list cell's items, the texts set chooses between.
            mapfile -t names < <("$(_rw6810pn_cli_tool)" list items "${words[0]}" \
                "${words[1]}" 2>/dev/null)
            _rw6810pn_cli_add "$cur" "${names[@]}"
        elif ((n >= 2)) && [[ $cmd == press ]]; then
            _rw6810pn_cli_add "$cur" space backspace enter escape f2
        fi
        ;;
    channels)
        if ((n == 0)); then
            _rw6810pn_cli_add "$cur" copy clear delete insert carry
        elif ((n == 1)) && [[ ${words[0]} == carry ]]; then
            _rw6810pn_cli_add "$cur" up down
        fi
        ;;
    show | print)
        if ((n == 0)); then
            mapfile -t names < <(_rw6810pn_cli_sheets)
            _rw6810pn_cli_add "$cur" "${names[@]}"
        fi
        ;;
    list)
        if ((n == 0)); then
            _rw6810pn_cli_add "$cur" destinations sheets categories items ports
        elif ((n == 1)) && [[ ${words[0]} == categories ]]; then
            mapfile -t names < <(_rw6810pn_cli_sheets)
            _rw6810pn_cli_add "$cur" "${names[@]}"
        elif ((n == 1)) && [[ ${words[0]} == items ]]; then
            mapfile -t names < <(_rw6810pn_cli_categories)
            _rw6810pn_cli_add "$cur" "${names[@]}"
        fi
        ;;
    radio)
        if ((n == 0)); then
            _rw6810pn_cli_add "$cur" info read write
        elif ((n == 1)) && [[ ${words[0]} == write ]]; then
            _rw6810pn_cli_files "$cur" qcf
        fi
        ;;
    esac
    return 0
}

complete -F _rw6810pn_cli rw6810pn-cli
