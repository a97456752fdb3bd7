# Calls the completion of the file $1 as bash would on a Tab at the end of the command line $2,
# and prints the offers, one a line, in order. The line is cut into words as readline does: at
# blanks, and each run of the break characters (=, :) a word of its own.
source /usr/share/bash-completion/bash_completion
source "$1"
line=$2
COMP_LINE=$line
COMP_POINT=${#line}
COMP_WORDS=()
word=""
for ((i = 0; i < ${#line}; i++)); do
  c=${line:i:1}
  if [[ $c == " " ]]; then
    [[ -n $word ]] && COMP_WORDS+=("$word")
    word=""
  elif [[ $COMP_WORDBREAKS == *"$c"* ]]; then
    [[ -n $word && $COMP_WORDBREAKS != *"${word: -1}"* ]] && { COMP_WORDS+=("$word"); word=""; }
    word+=$c
  else
    [[ -n $word && $COMP_WORDBREAKS == *"${word: -1}"* ]] && { COMP_WORDS+=("$word"); word=""; }
    word+=$c
  fi
done
COMP_WORDS+=("$word")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMPREPLY=()
_quillsender quillsender "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
[[ ${#COMPREPLY[@]} -eq 0 ]] || printf '%s\n' "${COMPREPLY[@]}" | sort
