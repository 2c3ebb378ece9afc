# bash completion for kuc, the Kavrin Unit Converter's command line: its commands and options, and the
# category and unit names of the data file it reads (kuc names ...). Source it, or install it as
# /usr/share/bash-completion/completions/kuc. It completes the kuc that is being typed, so that a build
# tree's build/Kavrin_UC/kuc completes with its own data file:
#
#   . tools/kuc/kuc-completion.bash
#   build/Kavrin_UC/kuc 34 centim<Tab>        ->  build/Kavrin_UC/kuc 34 centimetres
#
# Names come from the data file and are never evaluated: they are matched and quoted as plain text.

# The names kuc gives for its arguments (names commands | categories | units [CATEGORY]), one a line,
# into the array _kuc_names.
_kuc_names_of() {
  local program=$1
  shift
  _kuc_names=()
  local name
  while IFS= read -r name; do
    _kuc_names+=("$name")
  done < <("$program" "$@" 2>/dev/null)
}

# The word as the shell will pass it, for the plain quoting a user types: "Data storage", 'Data
# storage', Data\ storage, an unclosed quote as while typing. Nothing in it is expanded: a "$" or a
# "`" stays as it stands.
_kuc_dequoted() {
  local word=$1 plain="" quote="" c i
  for ((i = 0; i < ${#word}; i++)); do
    c=${word:i:1}
    if [[ $quote == "'" ]]; then
      if [[ $c == "'" ]]; then quote=""; else plain+=$c; fi
    elif [[ $c == '\' ]] && ((i + 1 < ${#word})) &&
      { [[ -z $quote ]] || [[ ${word:i+1:1} == [\\\"\$\`] ]]; }; then
      plain+=${word:i+1:1}
      ((i++))
    elif [[ $c == '"' ]]; then
      if [[ -n $quote ]]; then quote=""; else quote='"'; fi
    elif [[ $c == "'" ]] && [[ -z $quote ]]; then
      quote="'"
    else
      plain+=$c
    fi
  done
  printf '%s' "$plain"
}

# A name quoted for the shell in the quote the user opened, so that the shell passes it as it stands
# and expands nothing of it: inside '...' a "'" as '\'', inside "..." a "\\", "\"", "$" or "`" after a
# backslash and a "!" outside the quote (history expansion). "it's" -> 'it'\''s', "$(id)" -> "\$(id)".
# Into the variable _kuc_word, without a subshell (a category holds up to 255 names).
_kuc_quoted() {
  local name=$1 quote=$2
  case $quote in
    \') printf -v _kuc_word "'%s'" "${name//\'/\'\\\'\'}" ;;
    \")
      name=${name//\\/\\\\}
      name=${name//\"/\\\"}
      name=${name//\$/\\\$}
      name=${name//\`/\\\`}
      name=${name//!/\"\\!\"}
      printf -v _kuc_word '"%s"' "$name"
      ;;
    *) printf -v _kuc_word '%q' "$name" ;;
  esac
}

# COMPREPLY: the names of _kuc_names that begin with the word being typed (without regard to case),
# quoted for the shell.
_kuc_reply_names() {
  local typed=$1 quote="" name lower_typed lower_name
  case $typed in
    \"* | \'*) quote=${typed:0:1} ;;
  esac
  typed=$(_kuc_dequoted "$typed")
  lower_typed=${typed,,}
  COMPREPLY=()
  for name in "${_kuc_names[@]}"; do
    lower_name=${name,,}
    [[ $lower_name == "$lower_typed"* ]] || continue
    _kuc_quoted "$name" "$quote"
    COMPREPLY+=("$_kuc_word")
  done
}

_kuc() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]}
  program=${program/#\~/$HOME}
  if ! [[ -x $program ]] || [[ -d $program ]]; then
    program=$(type -P kuc) || return 0
  fi

  if [[ $prev == --data ]]; then
    # One name a line, taken as it stands: a file named "a*b" is not expanded to the names it matches.
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    compopt -o filenames 2>/dev/null
    return 0
  fi

  # kuc's own options, and the words before the one being typed without them.
  local data=() words=() i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --data) data=(--data "$(_kuc_dequoted "${COMP_WORDS[i + 1]}")"); ((i++)) ;;
      --json | --help | --) ;;
      *) words+=("${COMP_WORDS[i]}") ;;
    esac
  done

  if [[ $cur == -* ]] && [[ $cur != -[0-9.]* ]]; then
    local options=(--data --json --help)
    [[ ${words[0]-} == convert ]] && options+=(--clipboard --to)
    COMPREPLY=($(compgen -W "${options[*]}" -- "$cur"))
    return 0
  fi

  if ((${#words[@]} == 0)); then
    [[ $cur == [0-9.+\(]* ]] && return 0  # a quantity: nothing to complete yet
    _kuc_names_of "$program" "${data[@]}" names commands
    _kuc_reply_names "$cur"
    return 0
  fi

  case ${words[0]} in
    categories) return 0 ;;
    units)
      ((${#words[@]} == 1)) && _kuc_names_of "$program" "${data[@]}" names categories
      ;;
    names)
      if ((${#words[@]} == 1)); then
        _kuc_names=(commands categories units)
      elif ((${#words[@]} == 2)) && [[ ${words[1]} == units ]]; then
        _kuc_names_of "$program" "${data[@]}" names categories
      else
        return 0
      fi
      ;;
    convert)
      # convert QUANTITY CATEGORY UNIT [--to UNIT]
      local operands=() after_to=0
      for ((i = 1; i < ${#words[@]}; i++)); do
        [[ ${words[i]} == --clipboard ]] && continue
        if [[ ${words[i]} == --to ]]; then after_to=1; continue; fi
        operands+=("${words[i]}")
      done
      [[ $prev == --to ]] && after_to=2
      if ((${#operands[@]} == 1)) && ((after_to != 2)); then
        _kuc_names_of "$program" "${data[@]}" names categories
      elif ((${#operands[@]} >= 2)); then
        _kuc_names_of "$program" "${data[@]}" names units "$(_kuc_dequoted "${operands[1]}")"
      else
        return 0
      fi
      ;;
    [0-9.+\(-]*)
      # A question: any unit's name.
      _kuc_names_of "$program" "${data[@]}" names units
      ;;
    *) return 0 ;;
  esac
  _kuc_reply_names "$cur"
  return 0
}

complete -F _kuc kuc
