#!/usr/bin/env bash
# dxgtool end to end: pack (manifest and files), list, extract and repack, jpeg, error reports.
# usage: dxgtool_test.sh PATH/TO/dxgtool
set -u
tool=$(realpath "$1")
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}

$convert -size 41x20 xc:'#102030' back.png
mkdir sprites
# a blue square on a fully transparent ground
$convert -size 10x12 xc:none -fill '#0000FF' -draw 'rectangle 2,2 7,7' sprites/vojak.png
printf '# pictures\r\n\r\nback back.png 0 #000000\r\nvojak sprites/vojak.png 1 #ff00FF\r\n' > m.txt

"$tool" pack out.dxg -m m.txt
check "pack -m exit" 0 $?
check "list" "back 41x20 transparent=0 colour=#000000
vojak 10x12 transparent=1 colour=#FF00FF" "$("$tool" list out.dxg)"

"$tool" extract out.dxg ex
check "extract exit" 0 $?
check "ground became the key" "srgba(255,0,255,1)" "$($convert ex/vojak.png -format '%[pixel:p{0,0}]' info:)"
check "opaque pixel kept" "srgba(0,0,255,1)" "$($convert ex/vojak.png -format '%[pixel:p{3,3}]' info:)"
printf 'back ex/back.png 0 #000000\nvojak ex/vojak.png 1 #FF00FF\n' > again.txt
"$tool" pack again.dxg -m again.txt
cmp -s out.dxg again.dxg
check "extract and repack give the same file" 0 $?

"$tool" pack files.dxg back.png sprites/vojak.png@#00FF00
check "pack files" "back 41x20 transparent=0 colour=#000000
vojak 10x12 transparent=1 colour=#00FF00" "$("$tool" list files.dxg)"

"$tool" jpeg back.png back.jpg 80
check "jpeg" "JPEG 41x20" "$($convert back.jpg -format '%m %wx%h' info:)"

err=$("$tool" list missing.dxg 2>&1 >/dev/null); rc=$?
check "missing file" "1 Cannot open file missing.dxg" "$rc $err"
head -c 30 out.dxg > cut.dxg
err=$("$tool" list cut.dxg 2>&1 >/dev/null); rc=$?
check "truncated file" "1 cut.dxg: truncated picture header of 'back'" "$rc $err"
printf 'back back.png 2 #000000\n' > bad.txt
err=$("$tool" pack x.dxg -m bad.txt 2>&1 >/dev/null); rc=$?
check "bad manifest" "1 bad.txt:1: transparent flag must be 0 or 1, not '2'" "$rc $err"
printf 'back back.png 0 #00000\n' > bad.txt
err=$("$tool" pack x.dxg -m bad.txt 2>&1 >/dev/null); rc=$?
check "bad colour" "1 bad.txt:1: bad colour '#00000'" "$rc $err"
err=$("$tool" pack x.dxg nothere.png 2>&1 >/dev/null); rc=$?
check "missing png" "1 Cannot open file nothere.png" "$rc $err"

printf '../evil back.png 0 #000000\n' > evil.txt
"$tool" pack evil.dxg -m evil.txt
err=$("$tool" extract evil.dxg out 2>&1 >/dev/null); rc=$?
check "name escaping the folder" "1 evil.dxg: picture name '../evil' is not a usable file name" "$rc $err"
check "nothing written outside" "no" "$([ -e evil.png ] && echo yes || echo no)"

# --help and --version: standard output, status 0, nothing on standard error.
out=$("$tool" --help 2>err.txt); rc=$?
check "--help" "0 usage: dxgtool list FILE.dxg" "$rc $(head -n1 <<<"$out")"
check "--help stderr" "" "$(cat err.txt)"
out=$("$tool" --version 2>err.txt); rc=$?
check "--version" "0 1" "$rc $(grep -c '^dxgtool [0-9][0-9.]*$' <<<"$out")"

[ $failures -eq 0 ] && echo "all dxgtool checks passed"
exit $((failures > 0))
