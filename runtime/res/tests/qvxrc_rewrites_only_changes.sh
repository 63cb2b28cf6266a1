#!/bin/sh
# qvxrc leaves a generated file whose text has not changed as it is (its
# time stays), so that the build rebuilds nothing that includes it; a new
# name rewrites the header.
#   qvxrc_rewrites_only_changes.sh QVXRC SOURCE WORKDIR
set -eu
qvxrc=$1
dir=$3
rm -rf "$dir"
mkdir -p "$dir"
cp "$2" "$dir/t.rsc"
run() { "$qvxrc" --library T --symbol t --output "$dir/t.cpp" --ids "$dir/ids/T.h" "$dir/t.rsc"; }
run
touch -d @0 "$dir/t.cpp" "$dir/ids/T.h"
run
test "$(stat -c %Y "$dir/t.cpp")" = 0
test "$(stat -c %Y "$dir/ids/T.h")" = 0
printf 'strings {\n  1502 "Neu" name=sNeu\n}\n' >> "$dir/t.rsc"
run
test "$(stat -c %Y "$dir/ids/T.h")" != 0
grep -q 'sNeu = 1502;' "$dir/ids/T.h"
