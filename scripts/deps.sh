# Installs the Debian packages the build needs that are missing (sourced by run.sh and test.sh).
HEXGUARD_PACKAGES=(
  cmake ninja-build ccache g++ clang pkg-config
  libsqlite3-dev nlohmann-json3-dev libglm-dev libgmp-dev uuid-dev libpng-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  libbullet-dev time
  gnuplot-nox
)

hexguard_install_deps() {
  local missing=()
  for package in "${HEXGUARD_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
