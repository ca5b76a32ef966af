#!/bin/sh
# Example procedure: doubles the yearly values (fields 6 to 15) of every data
# line of the exchange file named as its one argument, in place. The header,
# the names, the separators and the blanks around the values stay as they are.
file=$1
if [ -z "$file" ] || [ ! -f "$file" ]; then
    echo "double.sh: no exchange file: $file" >&2
    exit 2
fi
tmp=$(mktemp "${TMPDIR:-/tmp}/double.XXXXXX") || exit 1
trap 'rm -f "$tmp"' EXIT
awk 'BEGIN { FS = ";"; OFS = ";" }
NR == 1 { print; next }
{
    cr = sub(/\r$/, "")
    for (i = 6; i <= 15 && i <= NF; i++) {
        v = $i
        lead = v; sub(/[^ ].*$/, "", lead)
        trail = v; sub(/^.*[^ ]/, "", trail)
        n = v; gsub(/ /, "", n)
        if (n ~ /^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$/)
            $i = lead sprintf("%.9g", 2 * n) trail
    }
    print $0 (cr ? "\r" : "")
}' "$file" > "$tmp" || exit 1
# Written back into the same file: its owner and rights stay.
cat "$tmp" > "$file"
