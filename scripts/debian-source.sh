#!/usr/bin/env bash
# Fetches and unpacks the Debian source package PACKAGE into DEST (once; later runs reuse it):
#   bash scripts/debian-source.sh PACKAGE DEST
# prints the unpacked source folder. The fuzz build (libpng with the fuzzer's instrumentation) uses it.
#
# apt needs a deb-src entry for `apt-get source`. Rather than change the machine's configuration,
# the entries are derived from the machine's own apt sources (each enabled `deb` entry, its type
# made `deb-src`) into a private apt configuration under DEST, so no archive is named here. apt
# checks what it fetches against the archive's signed index, as for any package.
set -euo pipefail

package=${1:?usage: debian-source.sh PACKAGE DEST}
dest=${2:?usage: debian-source.sh PACKAGE DEST}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

existing=$(find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit 2>/dev/null || true)
if [ -n "$existing" ] && [ -f "$dest/.unpacked-$package" ]; then
  echo "$existing"
  exit 0
fi

if ! command -v dpkg-source >/dev/null 2>&1; then
  echo "debian-source: dpkg-source is missing (Debian's dpkg-dev; scripts/setup.sh installs it)" >&2
  exit 1
fi

apt_dir="$dest/.apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# deb822 files: every stanza whose Types has deb gets deb-src as well.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -E 's/^Types:(.*)\bdeb\b(.*)$/Types:\1deb-src\2/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
# One-line files: each "deb ..." line also as "deb-src ...".
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done

apt_opts=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o Debug::NoLocking=1
  -o APT::Sandbox::User=root
)
apt-get "${apt_opts[@]}" -qq update >&2
(cd "$dest" && apt-get "${apt_opts[@]}" -qq source --download-only "$package" >&2)
dsc=$(find "$dest" -maxdepth 1 -name "${package}_*.dsc" -print -quit)
if [ -z "$dsc" ]; then
  echo "debian-source: no source of $package was fetched" >&2
  exit 1
fi
(cd "$dest" && dpkg-source --no-check -x "$(basename "$dsc")" >&2)
touch "$dest/.unpacked-$package"
find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit
