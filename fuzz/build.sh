#!/bin/sh
# Builds a fuzz target with clang and libFuzzer and runs it.
#   fuzz/build.sh [seconds] [target]   (default 300 and decompress_fuzzer; needs clang++-14 and
#   libclang-rt-14-dev). Targets: decompress_fuzzer (containers), reg_import_fuzzer (registry files),
#   b64_fuzzer (Base64 text and encoded words), map_page_fuzzer (navigation map markup),
#   print_file_fuzzer (print files), layout_fuzzer (selfbb layout files), config_fuzzer
#   (the configuration file). Extra arguments after the target go to the fuzzer.
# New interesting inputs collect in build-fuzz/corpus-TARGET; inputs that crashed in build-fuzz/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../build-fuzz"
cmake -S "$here" -B "$out" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
seconds="${1:-300}"
target="${2:-decompress_fuzzer}"
cmake --build "$out" --target "$target" -j2
mkdir -p "$out/corpus-$target" "$out/seeds-$target"
if [ "$target" = decompress_fuzzer ]; then
  python3 "$here/make_seeds.py" "$out/seeds-$target"
elif [ "$target" = b64_fuzzer ]; then
  printf 'QUJDREU=' >"$out/seeds-$target/padded"
  printf '=?gb2312?B?1MvK5LncwO0=?=' >"$out/seeds-$target/word"
elif [ "$target" = map_page_fuzzer ]; then
  cp "$here"/map_seeds/* "$out/seeds-$target/"
elif [ "$target" = print_file_fuzzer ]; then
  cp "$here"/print_seeds/* "$out/seeds-$target/"
elif [ "$target" = layout_fuzzer ]; then
  cp "$here"/layout_seeds/* "$out/seeds-$target/"
elif [ "$target" = config_fuzzer ]; then
  cp "$here"/../config/OrvelMain.exe.Config "$out/seeds-$target/"
else
  cp "$here"/reg_seeds/* "$out/seeds-$target/"
fi
cd "$out"
[ $# -ge 2 ] && shift 2 || shift $#
"./$target" -max_total_time="${seconds}" -max_len=4096 -rss_limit_mb=1024 \
  -print_final_stats=1 "$@" "corpus-$target" "seeds-$target"
