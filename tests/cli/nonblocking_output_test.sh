#!/usr/bin/env bash
# A standard output the parent left non-blocking (a pipe shared with a program that set
# O_NONBLOCK on it) used to end large outputs after 64 KiB with "Resource temporarily
# unavailable". The programs now wait for the pipe and give the whole output, the same
# bytes as through an ordinary pipe, with status 0.
#   bash nonblocking_output_test.sh BUILD/bin
set -u
bin=${1:?usage: nonblocking_output_test.sh BIN_DIR}
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export DAYCHECK_TODAY=2027-01-15

# nonblocking PROGRAM ARGS...: the program with O_NONBLOCK set on its standard output.
nonblocking() {
  perl -MFcntl -e 'fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die "$!";
                   exec @ARGV or die "$ARGV[0]: $!\n"' "$@"
}

# check NAME PROGRAM ARGS...: the output through a reader that starts late, so the pipe
# fills while the program writes, is the output through an ordinary pipe.
check() {
  local name=$1
  shift
  "$bin/$1" "${@:2}" | cat >"$dir/expected"
  nonblocking "$bin/$1" "${@:2}" 2>"$dir/err" | { sleep 0.3; cat; } >"$dir/got"
  local status=${PIPESTATUS[0]}
  if [[ $status != 0 || -s $dir/err ]] || ! cmp -s "$dir/expected" "$dir/got"; then
    echo "FAIL $1 $name: status $status, $(wc -c <"$dir/got") of $(wc -c <"$dir/expected") bytes, stderr:"
    cat "$dir/err"
    failures=$((failures + 1))
  fi
  if (($(wc -c <"$dir/expected") <= 65536)); then
    echo "FAIL $1 $name: the output is too small to fill a pipe"
    failures=$((failures + 1))
  fi
}

check csv nestcalc --principal 100000 --rate 6 --years 99 --period W --schedule --csv \
  --start 01/06/2027
check report debtcalc --principal 250000 --rate 5.25 --years 99 --report --start 01/15/2027

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "all outputs checked"
