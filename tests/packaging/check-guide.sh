#!/usr/bin/env bash
# The user's guide built from the help sources: a PDF with pages, and text that pdftotext reads
# from the guide's own chapters.
# Usage: check-guide.sh <guide.pdf>
set -euo pipefail
guide=$1
for tool in pdfinfo pdftotext; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
pages=$(pdfinfo "$guide" | sed -n 's/^Pages: *//p')
if [ -z "$pages" ] || [ "$pages" -lt 2 ]; then
  echo "the guide has '${pages:-no}' pages"
  exit 1
fi
text=$(pdftotext -layout "$guide" -)
status=0
for heading in "User's Guide" "Where your settings are kept" "Printing a selection" \
               "The PrintBoard" "Ctrl+Alt+P"; do
  grep -qF "$heading" <<<"$text" || { echo "the guide's text lacks: $heading"; status=1; }
done
exit $status
