# Shared set-up for scripts/run and scripts/test: sourced, not run.
# Installs what is missing from Debian's packages, then configures and builds
# the project (Release) into build/.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${FIELDVIEW_BUILD_DIR:-$ROOT/build}"

REQUIRED_PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
  libgtest-dev
  libmuparser-dev
  libgdal-dev gdal-bin
  xvfb xauth
  help2man desktop-file-utils man-db
  locales-all clang-format
  libcairo2-dev
)

ensure_packages() {
  local missing=()
  local p
  for p in "${REQUIRED_PACKAGES[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# configure_and_build [-B DIR] [CMAKE OPTIONS...]: build/ unless another folder is named.
configure_and_build() {
  local dir="$BUILD_DIR"
  if [ "${1:-}" = "-B" ]; then
    dir="$2"
    shift 2
  fi
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DFIELDVIEW_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
