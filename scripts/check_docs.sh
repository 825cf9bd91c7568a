#!/usr/bin/env bash
# Checks that the user documentation and the code's tables agree.
#   check_docs.sh FACTS_FILE [ROOT]
# FACTS_FILE holds one fact a line, "KIND NAME [anything]", KIND one of setting, broadcast,
# command, option, pattern, format, NAME as a user writes it (verdantile.x:, @Verdantile.init,
# wait, --seed, glider.rle; a format's name is the rest of its line, Life 1.06). ROOT is the tree
# whose documents are read (default: this repository).
#
# Every fact must be in README.md, and all but commands and options in windows/readme.txt as
# well; a pattern may be listed in docs/formats.md instead of README.md. Every command and option
# must be in docs/shell.md and the manual page packaging/verdantile-shell.1 too, and each
# synopsis there names every long option. Nothing may be in those documents that the facts
# lack. What counts as a mention:
#   setting    any "verdantile.NAME:" (lower case, with its colon), anywhere;
#   broadcast  any "@Verdantile.NAME" or "@BBNAME", anywhere;
#   command    the words in backticks in the first cell of the rows of a Markdown table whose
#              first column is headed "command" (the first word of each); in the manual page the
#              words of the line after each .TP of its COMMANDS section, quoted arguments left out;
#   option     likewise, from the table headed "option" and the OPTIONS section; in a synopsis
#              (the manual page's SYNOPSIS, the code block beginning "verdantile-shell [" in
#              docs/shell.md) each --word;
#   pattern    a name ending in .txt, .rle, .cells or .lif that begins a listing line: in
#              Markdown the first cell (`name`) of a row of a table with a column headed
#              "board..." (the board the pattern needs), in readme.txt a line indented by
#              exactly two blanks, the name, then two blanks or the line's end;
#   format     in README.md the list that follows "N formats are told apart ...: " to the end
#              of its sentence (parenthesised notes dropped, items split at "," and "and"), in
#              docs/formats.md the second cells of the table headed "| first line | format |";
#              either document's N, a number in words, must be the count of formats too.
# A line holding "docs-check: ignore" is passed over (an example of a wrong name, say).
# Prints each mismatch as "FILE: missing KIND NAME" or "FILE: unknown KIND NAME" and exits 1;
# exits 2 when the facts cannot be read; else prints one line and exits 0.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: check_docs.sh FACTS_FILE [ROOT]" >&2
    exit 2
fi
facts=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
if [ ! -r "$facts" ] || [ -d "$facts" ]; then
    echo "check_docs: cannot read the facts file $facts" >&2
    exit 2
fi

readme=README.md
formats=docs/formats.md
windows=windows/readme.txt
shell=docs/shell.md
manual=packaging/verdantile-shell.1
for doc in "$readme" "$formats" "$windows" "$shell" "$manual"; do
    if [ ! -f "$root/$doc" ]; then
        echo "check_docs: $root/$doc does not exist" >&2
        exit 2
    fi
done

# The facts, one list per kind, each name once.
declare -A known=()
bad=0
line_number=0
while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    line=${line%$'\r'}
    [ -z "$line" ] && continue
    kind=${line%% *}
    rest=${line#"$kind"}
    rest=${rest# }
    name=${rest%% *}
    case $kind in
    setting | broadcast | command | option | pattern | format) ;;
    *)
        echo "check_docs: $facts:$line_number: unknown kind \"$kind\"" >&2
        bad=1
        continue
        ;;
    esac
    if [ -z "$name" ]; then
        echo "check_docs: $facts:$line_number: $kind without a name" >&2
        bad=1
        continue
    fi
    [ "$kind" = format ] && name=$rest
    known["$kind $name"]=1
done <"$facts"
[ "$bad" -eq 0 ] || exit 2
if [ ${#known[@]} -eq 0 ]; then
    echo "check_docs: $facts holds no facts" >&2
    exit 2
fi

# What a document mentions of one kind, one name a line, sorted and unique.
text_of() { grep -v 'docs-check: ignore' "$root/$1" | tr -d '\r' || true; }
settings_in() { text_of "$1" | grep -oE 'verdantile\.[a-z0-9_]+:' | sort -u || true; }
broadcasts_in() {
    text_of "$1" | grep -oE '@(Verdantile\.[A-Za-z0-9_]+|BB[A-Za-z0-9_]+)' | sort -u || true
}
patterns_in() {
    local extension='[A-Za-z0-9_.-]+\.(txt|rle|cells|lif)'
    if [ "${1##*.}" = md ]; then
        # Rows of the tables with a "board" column: the shipped patterns and the board each needs.
        text_of "$1" | awk '
            /^\|/ && !inside { inside = 1; listing = /\| *board[^|]*\|/; next }
            !/^\|/ { inside = 0; next }
            listing { print }
        ' | grep -oE "^\| *\`$extension\`" | sed -E 's/^\| *`//; s/`$//' | sort -u || true
    else
        text_of "$1" | grep -oE "^  $extension(  |\$)" | sed -E 's/^  //; s/ +$//' | sort -u || true
    fi
}
# The rows of the table headed "| HEADER |": the first word of each backticked span in the
# first cell (a cell may name two, as "`stop`, `start`"; "\|" inside a span is no cell border).
table_words() {
    text_of "$1" | awk -v header="$2" '
        $0 ~ "^\\| *" header " *\\|" { inside = 1; next }
        inside && /^\|/ {
            row = $0
            gsub(/\\\|/, "", row)
            split(row, cells, "|")
            cell = cells[2]
            while (match(cell, /`[^`]*`/)) {
                span = substr(cell, RSTART + 1, RLENGTH - 2)
                split(span, words, " ")
                if (words[1] != "" && words[1] !~ /^-+$/) print words[1]
                cell = substr(cell, RSTART + RLENGTH)
            }
            next
        }
        inside { inside = 0 }
    ' | sort -u
}
commands_in() { table_words "$1" command; }
options_in() { table_words "$1" option; }
# The words of the manual page's items in SECTION: the line after each .TP, its macro and its
# quoted arguments (values, separators) left out, "\-" read as "-".
manual_items() {
    text_of "$manual" | awk -v section="$1" '
        /^\.SH / { inside = ($0 == ".SH " section); next }
        inside && /^\.TP/ { take = 1; next }
        inside && take {
            take = 0
            line = $0
            sub(/^\.[A-Z]+ */, "", line)
            gsub(/"[^"]*"/, " ", line)
            gsub(/\\-/, "-", line)
            n = split(line, words, " ")
            for (i = 1; i <= n; i++) if (words[i] ~ /^-?-?[a-z][a-z-]*$/) print words[i]
        }
    ' | sort -u
}
manual_synopsis() {
    text_of "$manual" | awk '/^\.SH / { inside = ($0 == ".SH SYNOPSIS"); next } inside' |
        sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort -u || true
}
shell_synopsis() {
    text_of "$shell" | awk '/^```/ { if (block) exit; getline; if ($0 ~ /^verdantile-shell \[/) block = 1 }
                           block' | grep -oE -- '--[a-z][a-z-]*' | sort -u || true
}
# A document's text as paragraphs, one a line, its lines joined by a blank.
paragraphs_of() { text_of "$1" | awk 'NF { p = p (p == "" ? "" : " ") $0; next } { if (p != "") print p; p = "" } END { if (p != "") print p }'; }
# The README's sentence "N formats are told apart ...: A, B (note) and C." as "N" then A, B, C.
formats_in_readme() {
    local sentence
    sentence=$(paragraphs_of "$1" | grep -oE '[A-Za-z]+ formats are told apart[^:]*: .*' | head -n 1 || true)
    [ -n "$sentence" ] || return 0
    echo "${sentence%% *}"
    sentence=${sentence#*: }
    sentence=$(sed -E 's/ *\([^)]*\)//g; s/\. .*//; s/\.$//; s/,? and /, /g' <<<"$sentence")
    tr ',' '\n' <<<"$sentence" | sed -E 's/^ +//; s/ +$//' | grep . || true
}
# docs/formats.md: the number in "N formats are read", then the table's second cells.
formats_in_guide() {
    paragraphs_of "$1" | grep -oE '[A-Za-z]+ formats are read' | head -n 1 | cut -d' ' -f1 || true
    text_of "$1" | awk -F'|' '
        /^\| *first line *\| *format *\|/ { inside = 1; next }
        inside && /^\|/ { cell = $3; gsub(/^ +| +$/, "", cell); if (cell !~ /^-+$/) print cell; next }
        inside { inside = 0 }
    '
}
number_in_words() {
    local words=(zero one two three four five six seven eight nine ten eleven twelve)
    echo "${words[$1]:-$1}"
}
facts_of() {
    local kind
    for fact in "${!known[@]}"; do
        kind=${fact%% *}
        if [ "$kind" = "$1" ]; then echo "${fact#* }"; fi
    done | sort -u
}

mismatches=0
# compare FILE KIND MENTIONED [REQUIRED]: reports facts of KIND not in REQUIRED (default: the
# mentions) and mentions that are no fact.
compare() {
    local file=$1 kind=$2 mentioned=$3 required=${4-$3} name
    while IFS= read -r name; do
        [ -n "$name" ] || continue
        echo "$file: missing $kind $name"
        mismatches=$((mismatches + 1))
    done < <(comm -23 <(facts_of "$kind") <(printf '%s\n' "$required" | sort -u))
    while IFS= read -r name; do
        [ -n "$name" ] || continue
        echo "$file: unknown $kind $name"
        mismatches=$((mismatches + 1))
    done < <(comm -13 <(facts_of "$kind") <(printf '%s\n' "$mentioned" | sort -u))
}
# unknown_only FILE KIND MENTIONED: a document that need not hold every fact of KIND.
unknown_only() {
    local all
    all=$(facts_of "$2")
    compare "$1" "$2" "$3" "$all"
}

readme_patterns=$(patterns_in "$readme")
formats_patterns=$(patterns_in "$formats")

compare "$readme" setting "$(settings_in "$readme")"
compare "$readme" broadcast "$(broadcasts_in "$readme")"
compare "$readme" command "$(commands_in "$readme")"
compare "$readme" option "$(options_in "$readme")"
compare "$shell" command "$(commands_in "$shell")"
compare "$shell" option "$(options_in "$shell")"
compare "$manual" command "$(manual_items COMMANDS)"
compare "$manual" option "$(manual_items OPTIONS)"
# A synopsis gives the long options; the short spelling of one need not be there.
short_options=$(facts_of option | grep -v -- '^--' || true)
synopsis=$(shell_synopsis)
compare "$shell synopsis" option "$synopsis" "$(printf '%s\n%s\n' "$synopsis" "$short_options")"
synopsis=$(manual_synopsis)
compare "$manual synopsis" option "$synopsis" "$(printf '%s\n%s\n' "$synopsis" "$short_options")"
unknown_only "$readme" pattern "$readme_patterns"
unknown_only "$formats" setting "$(settings_in "$formats")"
unknown_only "$formats" broadcast "$(broadcasts_in "$formats")"
unknown_only "$formats" pattern "$formats_patterns"
# A pattern is documented for a Linux user when either of the two lists it; the report names
# the README, where a user looks first.
while IFS= read -r name; do
    [ -n "$name" ] || continue
    echo "$readme: missing pattern $name"
    mismatches=$((mismatches + 1))
done < <(comm -23 <(facts_of pattern) <(printf '%s\n%s\n' "$readme_patterns" "$formats_patterns" | sort -u))
# The formats: each list names every format and nothing else, and its count is theirs.
format_count=$(facts_of format | grep -c . || true)
for doc in "$readme" "$formats"; do
    if [ "$doc" = "$readme" ]; then listed=$(formats_in_readme "$doc"); else listed=$(formats_in_guide "$doc"); fi
    count=$(head -n 1 <<<"$listed")
    compare "$doc" format "$(tail -n +2 <<<"$listed")"
    expected=$(number_in_words "$format_count")
    if [ "$(tr '[:upper:]' '[:lower:]' <<<"$count")" != "$expected" ]; then
        echo "$doc: says \"${count:-no number of} formats\", the reader knows $expected"
        mismatches=$((mismatches + 1))
    fi
done
compare "$windows" setting "$(settings_in "$windows")"
compare "$windows" broadcast "$(broadcasts_in "$windows")"
compare "$windows" pattern "$(patterns_in "$windows")"

if [ "$mismatches" -gt 0 ]; then
    exit 1
fi
echo "docs: ${#known[@]} facts, each documented in $readme, $windows, $shell and $manual as it should be, nothing else named there"
