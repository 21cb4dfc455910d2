#!/usr/bin/env bash
# Runs the command when its program is installed; otherwise says why and reports a skipped test.
if ! command -v "$1" >/dev/null; then
  echo "skipped: $1 is not installed (scripts/install-deps installs it)"
  exit 77
fi
exec "$@"
