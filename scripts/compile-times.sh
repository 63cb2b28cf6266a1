#!/usr/bin/env bash
# A compiler launcher that records each object's processor time: runs the
# compiler and appends "user system object" (seconds) to compile-times.log
# in the build folder. On a shared machine a step's wall time says little;
# its processor time compares across runs. Build without the compiler cache:
#   cmake -S . -B build -G Ninja -DCCACHE_PROGRAM=$PWD/scripts/compile-times.sh ...
#   ninja -C build -j3 && bash scripts/ci-cost.sh build
# (the launcher stands where the cache would, so every object is compiled).
out=unknown
prev=
for arg in "$@"; do
    [[ "$prev" == "-o" ]] && out=$arg
    prev=$arg
done
exec /usr/bin/time -f "%U %S $out" -a -o "$PWD/compile-times.log" "$@"
