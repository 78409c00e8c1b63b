#!/bin/sh
# Compiler launcher of the precompiled-header targets (cmake/QvTargets.cmake, _qv_pch_donor):
# removes the precompiled header the command is about to write, then runs the command. The
# compile includes the header's own cmake_pch.hxx, and an older binary beside it would be
# read by the compiler cache as part of the input.
#   QvPchFresh.sh <command> [args]
prev=
for a in "$@"; do
  if [ "$prev" = -o ]; then
    case "$a" in
      *.gch) rm -f "$a" ;;
    esac
  fi
  prev=$a
done
exec "$@"
