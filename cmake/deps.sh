#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
# Sourced by run.sh and test.sh.
qs_packages_build=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5charts5-dev libqt5svg5-dev
  liblcms2-dev zlib1g-dev libbenchmark-dev libxcb1-dev
  qt5keychain-dev qttranslations5-l10n
  icc-profiles-free
)
# Outside tools the tests compare against (skipped by the tests when absent).
qs_packages_test=(argyll argyll-ref libgs-common liblcms2-utils libxml2-utils gdal-bin python3-spectral crudini
  openssl curl qpdf poppler-utils
  xvfb xauth openbox fonts-dejavu-core fonts-vlgothic desktop-file-utils xdg-utils python3 imagemagick
  gnome-keyring dbus)

# qs_phase <name> <command...>: runs the command and prints how long it took; with
# QS_PHASE_LOG set the line is also added to that file (.ci/run sums the phases up).
qs_phase() {
  local name=$1; shift
  local start=$SECONDS status=0
  "$@" || status=$?
  local line
  line=$(printf '%-28s %4d:%02d  %s' "$name" $(( (SECONDS - start) / 60 )) $(( (SECONDS - start) % 60 )) \
         "$([ $status -eq 0 ] && echo ok || echo "failed ($status)")")
  echo "== phase $line"
  [ -n "${QS_PHASE_LOG:-}" ] && echo "$line" >> "$QS_PHASE_LOG"
  return $status
}

qs_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || return
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qs_configure_and_build() {
  local build_dir="$1"; shift
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_COMPILERCHECK=content
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  if [ ! -f "$build_dir/build.ninja" ]; then
    # No debug information: with it every test program carries the whole
    # suite's (about 95 MB each, 11 GB for a full build with the sanitizer
    # builds), more than a build machine's disk may hold.
    qs_phase "configure ($build_dir)" cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
      "${launcher[@]}" "$@"
  fi
  qs_phase "build ($build_dir)" cmake --build "$build_dir" -j"$(nproc)"
}
