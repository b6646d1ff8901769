#!/usr/bin/env bash
# Development aid: renders the given SVGs side by side at 4x on a grey ground into one PNG
# (default build-art/dev/sheet.png) so the sprite art can be looked at closely.
set -euo pipefail
out=${OUT:-build-art/dev/sheet.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
for svg in "$@"; do
  rsvg-convert -z 4 "$svg" -o "$tmp/$i.png"
  i=$((i + 1))
done
/usr/bin/convert -background '#8a8a8a' "$tmp"/*.png -splice 10x10 +append "$out"
