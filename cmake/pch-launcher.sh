#!/bin/sh
# pch-launcher.sh SOURCE_DIR BUILD_DIR COMMAND...
#
# Runs the compile of a precompiled header (COMMAND: ccache and the compiler) and writes beside
# the header <name>.gch.sum, which ccache hashes in its place (sloppiness pch_external_checksum).
# A .gch holds the absolute paths of the headers it was made from, and GCC does not make it the
# same twice, so hashed whole it gave every object that uses it a new key in every clone: nothing
# compiled in one clone was found by the next. The sum covers what decides the header's contents:
# the command line and every header it read, each named relative to its tree.
set -eu
source_dir=$1 build_dir=$2
shift 2
"$@"

out='' deps='' previous=''
for arg in "$@"; do
    case $previous in
        -o) out=$arg ;;
        -MF) deps=$arg ;;
    esac
    previous=$arg
done
case $out in
    *.gch) ;;
    *) exit 0 ;;
esac
# Without the header list no sum can be trusted: ccache then hashes the header itself.
if [ -z "$deps" ] || [ ! -f "$deps" ]; then
    rm -f "$out.sum"
    exit 0
fi

relative() { sed -e "s|$build_dir|@BUILD@|g" -e "s|$source_dir|@SOURCE@|g"; }
{
    printf '%s\n' "$@" | relative
    # The depfile: "target: header header \" lines; each header once, in a stable order.
    sed -e 's/^[^:]*://' -e 's/\\$//' "$deps" | tr ' ' '\n' | sed '/^$/d' | sort -u | while read -r header; do
        printf '%s %s\n' "$(printf '%s' "$header" | relative)" "$(sha256sum < "$header" | cut -d' ' -f1)"
    done
} | sha256sum | cut -d' ' -f1 > "$out.sum.tmp"
mv "$out.sum.tmp" "$out.sum"
