#!/usr/bin/env bash
# The facts program's output is read by other programs: one fact a line, fields separated by one
# blank, the kind first and the name second (a format's name is the rest of its line), each name
# once per kind, and every kind the tables have present. Prints the offending lines and fails
# otherwise.
set -euo pipefail
facts=${1:?usage: check_facts.sh VERDANTILE_FACTS}

out=$("$facts")
status=0
bad=$(grep -vE '^(setting [^ ]+: (int|bool|text) [^ ]+ (read|read-written)|broadcast @[^ ]+( [A-Z]+)?|command [a-z]+|pattern [^ ]+\.(txt|rle|cells|lif) [0-9]+ [0-9]+|format [A-Za-z0-9.]+( [A-Za-z0-9.]+)*)$' \
  <<<"$out" || true)
[ -z "$bad" ] || { echo "check_facts: lines out of format:" >&2; echo "$bad" >&2; status=1; }
# A format's name is the rest of its line.
repeated=$(awk '$1 == "format" { print; next } { print $1, $2 }' <<<"$out" | sort | uniq -d)
[ -z "$repeated" ] || { echo "check_facts: named twice: $repeated" >&2; status=1; }
for kind in setting broadcast command pattern format; do
  grep -q "^$kind " <<<"$out" || { echo "check_facts: no $kind facts" >&2; status=1; }
done
# A kind named alone prints only its own facts; an unknown kind is an error.
[ "$("$facts" broadcast)" = "$(grep '^broadcast ' <<<"$out")" ] ||
  { echo "check_facts: 'broadcast' alone prints other facts" >&2; status=1; }
if "$facts" no-such-kind >/dev/null 2>&1; then
  echo "check_facts: an unknown kind was accepted" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "check_facts: $(wc -l <<<"$out") facts in format"
exit "$status"
