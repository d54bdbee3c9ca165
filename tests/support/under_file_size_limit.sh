#!/usr/bin/env bash
# under_file_size_limit.sh <KiB> <command...>
#
# Runs the command with no file it writes allowed past <KiB> kibibytes: a
# write past the limit fails (SIGXFSZ ignored) rather than ending the
# process.  FLIGHT_LOG_SIZE_LIMIT tells the program the limit in bytes.
#
# The command first runs once without the limit, listing its tests, so that
# a Wine server it needs is started (and its prefix made) unlimited: the
# limited run joins that server rather than start one that cannot save.
set -euo pipefail
kib=$1
shift
"$@" --gtest_list_tests >/dev/null
trap '' XFSZ
ulimit -f "$kib"
FLIGHT_LOG_SIZE_LIMIT=$((kib * 1024)) exec "$@"
