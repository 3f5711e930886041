#!/bin/sh
# Runs one test in a network namespace of its own that holds only loopback, so
# no test can send a packet beyond this machine (a stray broadcast fails
# instead of leaving). Where namespaces cannot be made, the test runs as is.
if unshare -rn true 2>/dev/null; then
  exec unshare -rn sh -c 'ip link set lo up && exec "$@"' isolated "$@"
fi
exec "$@"
