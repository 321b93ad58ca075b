# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for helvane-cli: its commands, its options and the values
# of --format, --style and --objective.
_helvane_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --format)
            mapfile -t COMPREPLY < <(compgen -W 'text csv json' -- "$cur")
            return ;;
        --style)
            mapfile -t COMPREPLY < <(compgen -W 'layered orthocyclic' -- "$cur")
            return ;;
        --objective)
            mapfile -t COMPREPLY < <(compgen -W 'copper loss q' -- "$cur")
            return ;;
        -N|--N|--D0|-a|--a|-d|--d|-L|--L|--length|--outer-diameter|--max-outer-diameter|--max-resistance|--max-weight|--temperature|--measured|--frequency|--at)
            return ;;  # a number or a range: nothing to offer
    esac
    local word command=
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            inductance|optimal|trim) command=$word; break ;;
        esac
    done
    if [[ $cur == -* ]]; then
        local options='--help --version --format --outer-diameter'
        case $command in
            optimal) options+=' --N --D0 --a --d --L --length --max-outer-diameter --max-resistance --max-weight --temperature --style --objective --at --frequency' ;;
            trim) options+=' --N --D0 --a --d --L --measured --style --temperature' ;;
            inductance) options+=' --frequency --style --temperature' ;;
            *) options+=' --N --D0 --a --d --L --length --max-outer-diameter --max-resistance --max-weight --temperature --measured --style --objective --at --frequency' ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W 'inductance optimal trim' -- "$cur")
    fi
}
complete -F _helvane_cli helvane-cli
