#!/usr/bin/env bash
# Installs the Debian packages Zarvento needs to build, test and run, when missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libgl-dev qt6-gtk-platformtheme qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils fonts-dejavu-core fonts-urw-base35
  cups cups-client cups-bsd
  libreoffice-writer libreoffice-core poppler-utils
  clang libclang-rt-dev python3
  xvfb x11-apps xdotool xclip dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-xlib
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installiere: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
