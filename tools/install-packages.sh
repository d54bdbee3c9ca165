#!/usr/bin/env bash
# Installs the build and test tools that are missing (Debian, as root).
set -euo pipefail

needed=()
have() { command -v "$1" >/dev/null 2>&1; }
have cmake || needed+=(cmake)
have make || needed+=(make)
have g++ || needed+=(g++)
have x86_64-w64-mingw32-g++-posix || needed+=(g++-mingw-w64-x86-64-posix)
have x86_64-w64-mingw32-windres || needed+=(binutils-mingw-w64-x86-64)
[ -x /usr/lib/wine/wine64 ] || needed+=(wine64 wine)
[ -f /usr/src/googletest/CMakeLists.txt ] || needed+=(googletest)
[ -f /usr/lib/x86_64-linux-gnu/cmake/GTest/GTestConfig.cmake ] || needed+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || needed+=(libbenchmark-dev)
have clang++ || needed+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || needed+=(libclang-rt-dev)

if [ ${#needed[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages: ${needed[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "installing: ${needed[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${needed[@]}" >/dev/null
fi
