#!/usr/bin/env bash
# Shows that check_zip.sh can fail: each row unpacks the built zip, makes one fault with a shell
# command run in the unpacked folder, packs it again and expects the checker to reject it with
# that fault's line; a row with no expected line must pass.
#   check_zip_faults.sh CHECKER CMAKE ZIP DLL SOURCE_DIR MACHINE
set -euo pipefail
source "$(dirname -- "${BASH_SOURCE[0]}")/fault_rows.sh"
checker=$1
cmake=$2
zip=$(realpath -- "$3")
dll=$4
source_dir=$5
machine=$6
# The other architecture's machine field, to write over the shipped DLL's.
case $machine in
i386) other_machine='\x64\x86' ;;
*) other_machine='\x4c\x01' ;;
esac

#  case                       command in the unpacked folder                          expected line
cases=(
    "sound zip|true|"
    "pattern in Unix line ends|tr -d '\r' <Verdantile/glider.txt >g && mv g Verdantile/glider.txt|Verdantile/glider.txt has a line without a Windows line end"
    "one readme line in Unix|sed -i '3s/\r\$//' Verdantile/readme.txt|Verdantile/readme.txt has a line without a Windows line end"
    "licence missing|rm Verdantile/LICENSE.txt|Verdantile/LICENSE.txt missing or empty"
    "pattern missing|rm Verdantile/blinker.txt|Verdantile/blinker.txt missing or empty"
    "setting off its default|sed -i 's/x_num: 16/x_num: 17/' Verdantile/Verdantile.rc|Verdantile/Verdantile.rc differs from"
    "rule line missing|sed -i '/variation/d' Verdantile/Verdantile.rc|Verdantile/Verdantile.rc differs from"
    "extra file|echo x >Verdantile/extra.txt|unexpected entry: Verdantile/extra.txt"
    "another DLL|echo x >>Verdantile/Verdantile.dll|not the built"
    "the other architecture's DLL|pe=\$(od -An -tu4 -j 60 -N 4 Verdantile/Verdantile.dll) && printf '$other_machine' >m && dd if=m of=Verdantile/Verdantile.dll bs=1 seek=\$((pe + 4)) conv=notrunc status=none|not $machine"
)

if [ ! -f "$zip" ]; then
    echo "FAIL: $zip does not exist; build it with the windows or windows64 preset"
    exit 1
fi

for row in "${cases[@]}"; do
    IFS='|' read -r name command expected <<<"$row"
    work=$(mktemp -d)
    # Named as the built zip, so only the row's fault differs.
    faulty=$work/${zip##*/}
    (cd "$work" && "$cmake" -E tar xf "$zip" && bash -c "$command" &&
        "$cmake" -E tar cf "$faulty" --format=zip Verdantile)
    status=0
    output=$(bash "$checker" "$cmake" "$faulty" "$dll" "$source_dir" "$machine") || status=$?
    rm -rf "$work"
    judge_row "$name" "$status" "$output" "$expected"
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: the checker passes the sound zip and rejects each fault"
