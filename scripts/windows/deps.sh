#!/usr/bin/env bash
# Builds the Windows libraries ZarnikCC links (Qt base and Qt SVG, libsodium, qtkeychain, libpq
# with OpenSSL for TLS to the team database, RE2) from Debian's source packages, with Debian's patches applied, into build/windows/deps.
# Each is built once and kept while its source version (and this script's recipe) is unchanged:
# the versions of what is installed are in build/windows/deps/versions.txt. Source and build
# trees are removed once a library is installed; only the install stays.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# Raise when a library's configuration below changes, so existing installs are rebuilt.
recipe=1

work="$win_dir/deps-work"
stamp="$deps_prefix/versions.txt"

ensure_packages dpkg-dev cmake ninja-build make pkg-config tcl file autoconf automake libtool \
  perl python3 python3-six unicode-data \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  qt6-base-dev qt6-base-dev-tools

# apt-get source needs the source index of the archive the machine installs from: a deb-src twin
# of each of its Debian entries, added once.
ensure_deb_src() {
  local dir=/etc/apt/sources.list.d own=zarnikcc-deb-src
  if [ -e "$dir/$own.sources" ] || [ -e "$dir/$own.list" ]; then return; fi
  if grep -Eqs '^(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list "$dir"/*.sources \
    "$dir"/*.list; then
    return
  fi
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  local suites="^($codename|$codename-updates|$codename-security|$codename-backports)\$"
  local f out=""
  for f in "$dir"/*.sources; do
    [ -e "$f" ] || continue
    out+="$(awk -v suites="$suites" '
      BEGIN { RS = ""; ORS = "\n\n" }
      {
        n = split($0, line, "\n"); types = 0; ok = 1; enabled = 1; text = ""
        for (i = 1; i <= n; i++) {
          if (line[i] ~ /^[[:space:]]*#/) continue
          if (line[i] ~ /^Types:/) { if (line[i] ~ /[[:space:]]deb([[:space:]]|$)/) types = 1
                                     line[i] = "Types: deb-src" }
          if (line[i] ~ /^Enabled:[[:space:]]*no/) enabled = 0
          if (line[i] ~ /^Suites:/) {
            m = split(substr(line[i], 8), s, /[[:space:]]+/)
            for (j = 1; j <= m; j++) if (s[j] != "" && s[j] !~ suites) ok = 0
          }
          text = text line[i] "\n"
        }
        if (types && ok && enabled) printf "%s\n", text
      }' "$f")"$'\n'
  done
  if [ -n "${out//[$'\n']/}" ]; then
    printf '%s' "$out" | as_root tee "$dir/$own.sources" >/dev/null
  else
    local lines=""
    for f in /etc/apt/sources.list "$dir"/*.list; do
      [ -e "$f" ] || continue
      lines+="$(awk -v suites="$suites" '$1 == "deb" {
          k = 2; if ($2 ~ /^\[/) { while ($k !~ /\]$/) k++; k++ }
          if ($(k + 1) ~ suites) { $1 = "deb-src"; print } }' "$f")"$'\n'
    done
    printf '%s' "$lines" | as_root tee "$dir/$own.list" >/dev/null
  fi
  echo "Added the archive's source entries to $dir"
  apt_updated=0
}
ensure_deb_src
apt_update_once

# The newest version of a source package the archive offers.
source_version() {
  local best="" v
  for v in $(apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done
  if [ -z "$best" ]; then
    echo "no source package $1 in the archive's index" >&2
    exit 1
  fi
  echo "$best"
}

declare -A want
for pkg in qt6-base qt6-svg libsodium qtkeychain postgresql-15 sqlite3 re2 openssl; do
  want[$pkg]="$(source_version "$pkg") recipe $recipe"
done
# libpq speaks TLS through this OpenSSL.
want[postgresql-15]+=" openssl ${want[openssl]%% *}"
# Both Qt modules and qtkeychain are built against this Qt base and its SQLite.
want[qt6-base]+=" sqlite3 ${want[sqlite3]%% *} libpq ${want[postgresql-15]%% *}"
want[qt6-svg]+=" qt6-base ${want[qt6-base]%% *}"
want[qtkeychain]+=" qt6-base ${want[qt6-base]%% *}"

have() { [ -f "$stamp" ] && grep -Fxq "$1 ${want[$1]}" "$stamp"; }
record() {
  mkdir -p "$deps_prefix"
  if [ -f "$stamp" ]; then grep -v "^$1 " "$stamp" >"$stamp.new" || true; fi
  echo "$1 ${want[$1]}" >>"$stamp.new"
  sort "$stamp.new" >"$stamp"
  rm -f "$stamp.new"
}

# A changed Qt base means a new prefix: nothing built against the old one is kept.
if [ -f "$stamp" ] && grep -q '^qt6-base ' "$stamp" && ! have qt6-base; then
  echo "Qt base changed: rebuilding every library"
  rm -rf "$deps_prefix"
fi
rm -rf "$work"
mkdir -p "$work" "$deps_prefix"

# Fetches and unpacks a source package (patches applied) into $work; prints its folder.
fetch() {
  (cd "$work" && apt-get source -q "$1" >"$work/$1.fetch.log" 2>&1) || {
    cat "$work/$1.fetch.log" >&2
    exit 1
  }
  find "$work" -mindepth 1 -maxdepth 1 -type d -name "$2*" | head -n 1
}

timed() {
  local name="$1" start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
  rm -rf "${work:?}"/*
}

jobs="$(nproc)"
cross_cmake=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$deps_prefix" -DCMAKE_PREFIX_PATH="$deps_prefix"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir")
autotools_env=(CC="$triplet-gcc-posix" CXX="$triplet-g++-posix" AR="$triplet-ar"
  RANLIB="$triplet-ranlib" STRIP="$triplet-strip" WINDRES="$triplet-windres")

build_libsodium() {
  local src
  src="$(fetch libsodium libsodium-)"
  # The Debian source is the git tree: no generated configure script.
  (cd "$src" && autoreconf -fi >/dev/null 2>&1 && env "${autotools_env[@]}" ./configure -q --host="$triplet" \
    --prefix="$deps_prefix" --disable-static --enable-shared &&
    make -s -j"$jobs" && make -s install-strip)
}

# Only the libraries (no command-line tool, no tests, no manuals): libcrypto and libssl as DLLs
# with their headers and import libraries.
build_openssl() {
  local src
  src="$(fetch openssl openssl-)"
  (cd "$src" && env CC="$triplet-gcc-posix" AR="$triplet-ar" RANLIB="$triplet-ranlib" \
    RC="$triplet-windres" ./Configure mingw64 shared no-tests \
    --prefix="$deps_prefix" --libdir=lib --openssldir="$deps_prefix/ssl" >"$work/openssl-configure.log" &&
    make -s -j"$jobs" build_libs >"$work/openssl-build.log" 2>&1 &&
    make -s install_dev install_runtime_libs >/dev/null)
  "$triplet-strip" --strip-unneeded "$deps_prefix"/bin/libcrypto-*.dll "$deps_prefix"/bin/libssl-*.dll
}

build_libpq() {
  local src
  src="$(fetch postgresql-15 postgresql-15)"
  # Only the client library and its headers, with TLS through the OpenSSL built above.
  (cd "$src" && env "${autotools_env[@]}" CPPFLAGS="-I$deps_prefix/include" \
    LDFLAGS="-L$deps_prefix/lib" ./configure -q --host="$triplet" \
    --prefix="$deps_prefix" --without-readline --without-zlib --without-icu --with-ssl=openssl &&
    make -s -C src/interfaces/libpq -j"$jobs" &&
    make -s -C src/include install && make -s -C src/interfaces/libpq install)
  # The DLL goes to bin/ (where programs find it) and, once more, to lib/.
  rm -f "$deps_prefix/lib/libpq.dll"
  "$triplet-strip" --strip-unneeded "$deps_prefix/bin/libpq.dll"
}

build_re2() {
  local src
  src="$(fetch re2 re2-)"
  # The Debian source leaves out the generated Unicode and Perl class tables; they are made
  # from Debian's Unicode data, as Debian's own build does.
  make -s -C "$src" REBUILD_TABLES=1 re2/perl_groups.cc re2/unicode_casefold.cc \
    re2/unicode_groups.cc >/dev/null
  cmake -S "$src" -B "$work/re2-build" "${cross_cmake[@]}" -DBUILD_SHARED_LIBS=ON \
    -DRE2_BUILD_TESTING=OFF >"$work/re2-configure.log" || {
    tail -n 60 "$work/re2-configure.log" >&2
    exit 1
  }
  cmake --build "$work/re2-build" --parallel "$jobs"
  cmake --install "$work/re2-build" --strip >/dev/null
  # This version's CMake build writes no pkg-config file; the program looks RE2 up by one.
  mkdir -p "$deps_prefix/lib/pkgconfig"
  cat >"$deps_prefix/lib/pkgconfig/re2.pc" <<PC
prefix=$deps_prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: re2
Description: RE2 is a fast, safe, thread-friendly regular expression engine.
Version: ${want[re2]%% *}
Libs: -L\${libdir} -lre2
Cflags: -I\${includedir}
PC
}

build_qtbase() {
  local src sq
  src="$(fetch qt6-base qt6-base-)"
  # The Debian tarball leaves SQLite out (Debian links the system one); Windows needs the
  # amalgamation, made from Debian's own sqlite3 source.
  sq="$(fetch sqlite3 sqlite3-)"
  mkdir -p "$work/sqlite-build" "$src/src/3rdparty/sqlite"
  (cd "$work/sqlite-build" && "$sq/configure" -q >/dev/null && make -s sqlite3.c)
  cp "$work/sqlite-build/sqlite3.c" "$work/sqlite-build/sqlite3.h" \
    "$work/sqlite-build/sqlite3ext.h" "$src/src/3rdparty/sqlite/"
  rm -rf "$sq" "$work/sqlite-build"
  # No tablet support: the tarball also lacks the Windows tablet header.
  cmake -S "$src" -B "$work/qtbase-build" "${cross_cmake[@]}" -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_androiddeployqt=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=OFF -DFEATURE_sql_psql=ON \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF \
    -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
    -DPostgreSQL_INCLUDE_DIR="$deps_prefix/include" \
    -DPostgreSQL_LIBRARY="$deps_prefix/lib/libpq.a" >"$work/qtbase-configure.log" || {
    tail -n 60 "$work/qtbase-configure.log" >&2
    exit 1
  }
  grep -E 'SQLite|PostgreSQL|Schannel|Tablet' "$work/qtbase-configure.log" || true
  # Qt's own headers warn a lot under MinGW; the log is shown only when the build fails.
  cmake --build "$work/qtbase-build" --parallel "$jobs" >"$work/qtbase-build.log" 2>&1 || {
    grep -E 'error|FAILED' "$work/qtbase-build.log" | head -n 40 >&2
    exit 1
  }
  cmake --install "$work/qtbase-build" --strip >/dev/null
}

build_qtsvg() {
  local src
  # The archive may not serve this source; the program's build then renders its SVG icons
  # itself (see src/platform/win_icons).
  if ! (cd "$work" && apt-get source -q qt6-svg >"$work/qt6-svg.fetch.log" 2>&1); then
    echo "Qt SVG: the archive does not serve the source of qt6-svg ${want[qt6-svg]%% *}:"
    grep -o '[0-9]* Not Found' "$work/qt6-svg.fetch.log" | sort -u || true
    svg_missing=1
    return
  fi
  src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-svg-*' | head -n 1)"
  cmake -S "$src" -B "$work/qtsvg-build" "${cross_cmake[@]}" -DQT_BUILD_EXAMPLES=OFF \
    -DQT_BUILD_TESTS=OFF >"$work/qtsvg-configure.log" || {
    tail -n 60 "$work/qtsvg-configure.log" >&2
    exit 1
  }
  cmake --build "$work/qtsvg-build" --parallel "$jobs"
  cmake --install "$work/qtsvg-build" --strip >/dev/null
}

build_qtkeychain() {
  local src
  src="$(fetch qtkeychain qtkeychain-)"
  # The Windows credential store, not the DPAPI file backend; no translations (lrelease is a
  # host tool this Qt does not carry).
  cmake -S "$src" -B "$work/qtkeychain-build" "${cross_cmake[@]}" -DBUILD_WITH_QT6=ON \
    -DBUILD_SHARED_LIBS=ON -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF \
    -DUSE_CREDENTIAL_STORE=ON >"$work/qtkeychain-configure.log" || {
    tail -n 60 "$work/qtkeychain-configure.log" >&2
    exit 1
  }
  cmake --build "$work/qtkeychain-build" --parallel "$jobs"
  cmake --install "$work/qtkeychain-build" --strip >/dev/null
}

total=$SECONDS
# Not `have x || ...`: errexit is off inside such a list, and a failed build must stop here.
build() {
  if ! have "$1"; then
    timed "$1" "$2"
    record "$1"
  fi
}
build libsodium build_libsodium
build openssl build_openssl
build postgresql-15 build_libpq
build re2 build_re2
have sqlite3 || record sqlite3
build qt6-base build_qtbase
svg_missing=0
if ! have qt6-svg; then
  timed qt6-svg build_qtsvg
  if [ "$svg_missing" -eq 0 ]; then record qt6-svg; fi
fi
build qtkeychain build_qtkeychain
rm -rf "$work"
echo "Windows libraries ready in $deps_prefix ($((SECONDS - total)) s)"
