# shellcheck shell=bash
# Sourced by the scripts that configure CMake build folders (scripts/build,
# scripts/bench, scripts/test and the tests' runners): the tools a build needs,
# checked before anything is configured, and a configure that never reuses a
# folder set up by other tools or options.

# The commands of the mingw-w64 cross toolchain that the Windows programs
# build with (cmake/mingw-i686.cmake names the compilers; scripts/build reads
# the programs with objdump).
# shellcheck disable=SC2034 # used by the scripts that source this file
cross_tools=(i686-w64-mingw32-g++ i686-w64-mingw32-windres i686-w64-mingw32-objdump)

# need_tools PURPOSE COMMAND...: stops the script with one line when a command
# is not on PATH, naming the missing ones and the scripts/install-deps purpose
# that installs them. A build that went ahead without them would leave a
# half-configured folder behind.
need_tools() {
    local purpose=$1 tool missing=()
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "${0##*/}: not found on PATH: ${missing[*]}; scripts/install-deps $purpose" \
        "installs them (as root)" >&2
    exit 1
}

# The name of the record of a finished configure, in each build folder.
configured_record=spintap-configured.txt

# configuration SOURCE DIR CMAKE-ARGUMENT...: what a configure of DIR from
# SOURCE with these arguments depends on, one "name: value" a line: the
# arguments, CMake, the toolchain file's contents, CXX, the compilers and
# tools CMake chose with their versions and the command of that name PATH
# finds now, and the cache's build type and flags.
configuration() {
    local source=$1 dir=$2 argument file compiler
    shift 2
    echo "source: $source"
    echo "arguments: $*"
    echo "cmake: $(cmake --version | head -n 1)"
    echo "CXX: ${CXX-}"
    for argument in "$@"; do
        case "$argument" in
            -DCMAKE_TOOLCHAIN_FILE=*)
                file=${argument#*=}
                echo "toolchain file: $file, sha256 $(sha256sum <"$file" 2>/dev/null | cut -d' ' -f1)"
                ;;
        esac
    done
    for file in "$dir"/CMakeFiles/[0-9]*/CMake*Compiler.cmake; do
        [ -f "$file" ] || continue
        compiler=$(sed -n 's/^set(CMAKE_[A-Z]*_COMPILER "\(.*\)")$/\1/p' "$file")
        file=${file##*/CMake}
        echo "compiler ${file%Compiler.cmake}: $compiler," \
            "$("$compiler" --version 2>/dev/null | head -n 1)," \
            "on PATH $(readlink -f "$(command -v "${compiler##*/}")" 2>/dev/null)"
    done
    if [ -f "$dir/CMakeCache.txt" ]; then
        sed -n 's/^\(CMAKE_\(BUILD_TYPE\|[A-Z]*_COMPILER\|AR\|RANLIB\|LINKER\|[A-Z_]*FLAGS[A-Z_]*\)\):[A-Z]*=/\1: /p' \
            "$dir/CMakeCache.txt"
    fi
}

# configure SOURCE DIR CMAKE-ARGUMENT...: cmake -S SOURCE -B DIR with these
# arguments, its output on stdout dropped. DIR is reused only when its record
# of a finished configure matches what would configure it now; any other
# folder is configured afresh: one set up with other options or tools, or one
# whose configure did not finish (a configure that cannot find the compiler
# leaves every build type's flags cached empty, which later configures keep).
configure() {
    local source=$1 dir=$2 record was now line
    shift 2
    record="$dir/$configured_record"
    if [ -e "$dir" ]; then
        if [ ! -f "$record" ]; then
            echo "${0##*/}: configuring $dir afresh: no configure of it finished" >&2
            rm -rf "$dir"
        else
            was=$(cat "$record")
            now=$(configuration "$source" "$dir" "$@")
            if [ "$now" != "$was" ]; then
                # The first entry that differs (diff's status is 1 then).
                line=$(diff <(printf '%s\n' "$was") <(printf '%s\n' "$now") \
                    | sed -n 's/^[<>] //p' | head -n 1) || true
                echo "${0##*/}: configuring $dir afresh: not configured as now, in" \
                    "${line%%: *} ($record)" >&2
                rm -rf "$dir"
            fi
        fi
    fi
    rm -f "$record"
    cmake -S "$source" -B "$dir" "$@" >/dev/null || return 1
    configuration "$source" "$dir" "$@" >"$record"
}
