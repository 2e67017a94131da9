# Shared by scripts/run and scripts/test: installs the Debian packages Dravik
# needs (only the missing ones), then configures and builds.
set -euo pipefail

DRAVIK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DRAVIK_PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 ccache mold
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libblkid-dev zlib1g-dev
  fdisk acl attr
  binutils
  libclang-dev dosfstools clang
  fonts-wqy-microhei fonts-dejavu-core
  qt6-translations-l10n
  xvfb xauth xdotool
  desktop-file-utils
  poppler-utils
  openssl e2fsprogs
  dpkg-dev man-db groff-base appstream shared-mime-info libglib2.0-bin
  bash-completion zsh
)

dravik_install_packages() {
  local missing=()
  local pkg
  for pkg in "${DRAVIK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Dravik needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# dravik_configure DIR [cmake options...]
dravik_configure() {
  local dir=$1; shift
  cmake -S "$DRAVIK_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# dravik_build DIR [cmake options...]
dravik_build() {
  dravik_configure "$@"
  cmake --build "$1"
}
