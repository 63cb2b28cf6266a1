# stage NAME COMMAND...: runs the command and prints its wall time to the
# error output ("build/configure: 41 s"), named after the build folder so that
# the two halves of a CI run tell apart; the command's exit code is kept.
stage() {
    local name=$1 start=$SECONDS rc=0
    shift
    "$@" || rc=$?
    echo "${KONTORA_BUILD_DIR:-build}/$name: $((SECONDS - start)) s" >&2
    return "$rc"
}
