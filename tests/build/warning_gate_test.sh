#!/usr/bin/env bash
# The build gate fails while a warning stands in the source, whatever an earlier build compiled,
# and passes once it is gone (also when the unit that warned leaves the build).
#   tests/build/warning_gate_test.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1
cd "$work"
mkdir source
cat >source/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(gate LANGUAGES CXX)
include(${top}/cmake/diagnostics.cmake)
add_compile_options(-Wall -Wextra)
file(GLOB sources CONFIGURE_DEPENDS *.cpp)
add_executable(gate \${sources})
CMAKE
echo 'int helper() { return 1; }' >source/helper.cpp
echo 'int helper(); int main() { int unused = 0; return helper(); }' >source/main.cpp
cmake -S source -B tree -G Ninja >/dev/null

failures=0
expect() {   # expect pass|fail "what is being checked"
  local outcome=pass
  "$top/scripts/build-checked" tree >build.log 2>&1 || outcome=fail
  if [ "$outcome" != "$1" ]; then
    echo "FAILED: $2: the gate gave '$outcome', expected '$1'"
    sed 's/^/  | /' build.log
    failures=$((failures + 1))
  fi
}

expect fail "a build that compiles a warning"
expect fail "the same tree built again, nothing compiled"
touch source/helper.cpp
expect fail "another unit compiled again, the warning still in the source"
echo 'int helper(); int main() { return helper(); }' >source/main.cpp
expect pass "the warning mended"
echo 'int spare() { int unused = 0; return 0; }' >source/spare.cpp
expect fail "a new unit that warns"
rm source/spare.cpp
expect pass "the unit that warned removed from the build"
exit $((failures > 0))
