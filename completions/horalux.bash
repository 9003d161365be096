# bash completion for horalux: its options, offered only where they go together with those
# already given, a directory after -C or --directory and a file after --html.

_horalux() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  # "--html=FILE": bash splits the word at "=" (COMP_WORDBREAKS).
  if [[ $cur == "=" ]]; then
    cur=""
  elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  case $prev in
    --di | --dir* | -C | -[!-]*C)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return 0
      ;;
    --ht | --htm | --html)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
  esac

  # What the words before this one give (a prefix stands for the option it names alone).
  local word given=" " index
  for ((index = 1; index < COMP_CWORD; index++)); do
    word=${COMP_WORDS[index]}
    case $word in
      --) return 0 ;;  # no argument follows the options
      --he*) given+="help " ;;
      --v*) given+="version " ;;
      --dr*) given+="dry-run " ;;
      --s*) given+="setup " ;;
      --ht*) given+="html " ;;
      --di*) given+="directory " ;;
      -[!-]*)
        # Short options together: the letters up to C, whose value is the rest or the next word.
        word=${word#-}
        word=${word%%C*}
        [[ $word == *h* ]] && given+="help "
        [[ $word == *n* ]] && given+="dry-run "
        [[ ${COMP_WORDS[index]} == -*C* ]] && given+="directory "
        ;;
    esac
  done
  [[ $given == *" help "* || $given == *" version "* ]] && return 0

  local offered=()
  [[ $given == " " ]] && offered+=(--help -h --version)
  [[ $given != *" directory "* ]] && offered+=(-C --directory)
  [[ $given != *" setup "* ]] && {
    [[ $given != *" dry-run "* ]] && offered+=(-n --dry-run)
    [[ $given != *" html "* ]] && offered+=(--html)
    [[ $given != *" dry-run "* && $given != *" html "* ]] && offered+=(--setup)
  }
  [[ $cur == -* || -z $cur ]] || return 0
  mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
  return 0
}
complete -F _horalux horalux
