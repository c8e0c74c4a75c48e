#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Ferngrit needs.
# Idempotent: only missing packages are installed, and `apt-get update` runs at most once.
# Packages named on the command line are installed too (scripts that need a tool of their own).
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libstb-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libspdlog-dev libfmt-dev libcli11-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei ca-certificates
  appstream desktop-file-utils
  dpkg-dev lintian man-db xvfb x11-utils
  clang libclang-rt-14-dev clang-format clang-tidy
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are already installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${#missing[@]} missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done."
