#!/bin/sh
# Installs the Debian packages rigel builds and tests with, only those that are
# missing: naming an installed package to apt-get would upgrade it.
set -eu

# libdxflib-dev writes the working drawing's DXF, python3-ezdxf reads it back
# in the tests, and librecad is the second reader the drawings page's picture of it
# was taken in.
PACKAGES="
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libfmt-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev fontconfig
  libjpeg62-turbo-dev
  fonts-freefont-ttf fonts-liberation2
  xvfb xauth imagemagick xdotool
  locales
  clang libclang-rt-14-dev clang-format
  dpkg-dev file desktop-file-utils appstream x11-utils man-db lintian
  qt6-svg-dev qt6-translations-l10n libc-l10n libxlsxwriter-dev
  libicu-dev
  poppler-utils python3 python3-openpyxl python3-debian
  libexpat1-dev libzip-dev
  libdxflib-dev python3-ezdxf librecad
  libcpp-httplib-dev chromium chromium-driver python3-selenium
"

missing=""
for p in $PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# A Russian locale, so tests can show that a decimal comma in the C library's
# numeric locale never reaches the engine's digits.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
