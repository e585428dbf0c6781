# Shared by the scripts: the build tree and the target choice.
# shellcheck shell=bash

build=${PANEFORGE_BUILD:-$root/build}
build=$(mkdir -p "$build" && cd "$build" && pwd)
deps=$build/deps
arches=(i686 x86_64)

parse_arch_option() {
  while [ $# -gt 0 ]; do
    case $1 in
      --arch) shift; [ "${1:-}" = all ] && arches=(i686 x86_64) || arches=("${1:?--arch takes i686, x86_64 or all}") ;;
      --arch=*) local a=${1#--arch=}; [ "$a" = all ] && arches=(i686 x86_64) || arches=("$a") ;;
      *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
  done
  for a in "${arches[@]}"; do
    case $a in i686|x86_64) ;; *) echo "unknown target: $a (i686 or x86_64)" >&2; exit 2 ;; esac
  done
}

# Unity builds are on unless PANEFORGE_UNITY is OFF (or off, 0, no): ON or OFF, as CMake caches it.
unity_setting() {
  case ${PANEFORGE_UNITY:-ON} in
    OFF|off|Off|0|NO|no|FALSE|false) echo OFF ;;
    *) echo ON ;;
  esac
}

# Configures a tree for one target.
configure_target() { # <arch> <dir> [cmake options...]
  local arch=$1 dir=$2; shift 2
  cmake -S "$root" -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
    -DPANEFORGE_DEPS_PREFIX="$deps/$arch" \
    -DCMAKE_PREFIX_PATH="$deps/$arch" \
    -DCMAKE_BUILD_TYPE="${PANEFORGE_BUILD_TYPE:-RelWithDebInfo}" \
    -DPANEFORGE_UNITY_BUILD="$(unity_setting)" "$@"
}

# Configures (again, when the unity setting changed) and builds one target's tree.
build_target() { # <arch>
  local dir="$build/$1"
  if [ ! -f "$dir/build.ninja" ] || ! grep -qx "PANEFORGE_UNITY_BUILD:BOOL=$(unity_setting)" "$dir/CMakeCache.txt"; then
    configure_target "$1" "$dir"
  fi
  cmake --build "$dir"
}
