#!/usr/bin/env bash
# Builds the Cairo stack (zlib, libpng, pixman, FreeType, expat, fontconfig, Cairo) as static
# wasm libraries with Debian's emscripten, from Debian 12's own source packages at pinned
# versions. The result is cached outside the clone, keyed by the versions, our Cairo patch and
# the recipe number, so a machine builds it once. Prints the prefix (include/, lib/,
# lib/pkgconfig/) on its last line.
#
# The sources come through a private APT_CONFIG whose deb-src lines mirror the machine's own deb
# lines for bookworm and bookworm-security: the system's apt set-up is left untouched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
patch_file="$root/platform/web/cairo-function-casts.patch"

# Bump when the build recipe below changes in a way that changes the libraries.
recipe=3
versions=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "pixman=0.42.2-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "expat=2.5.0-1+deb12u2"
  "fontconfig=2.14.1-4"
  "cairo=1.16.0-7"
)
key="$( { printf '%s\n' "recipe $recipe" "${versions[@]}"; cat "$patch_file"; } | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/morvane"
prefix="$cache/web-deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

export NODE_PATH=/usr/share/nodejs
jobs="${WEB_DEPS_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6
work="$cache/web-deps-work-$key"
# A failed run leaves its work folder: the next run goes on from the last finished step.
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/etc" "$work/src" "$prefix"
log="$work/build.log"
trap 'echo "web_deps: failed; the log is $log" >&2; tail -c 4000 "$log" >&2' ERR

# --- sources through a private apt -------------------------------------------------------
python3 - "$work/apt/etc/sources.list" <<'EOF'
# deb-src lines for the machine's own Debian mirrors of bookworm and bookworm-security.
import glob, sys
out = []
wanted = {"bookworm", "bookworm-security"}
for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
    for stanza in open(path).read().split("\n\n"):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            k, v = line.split(":", 1)
            fields[k.strip().lower()] = v.split()
        if "deb" not in fields.get("types", []):
            continue
        for uri in fields.get("uris", []):
            for suite in fields.get("suites", []):
                if suite in wanted:
                    out.append(f"deb-src {uri} {suite} {' '.join(fields.get('components', ['main']))}")
for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        parts = line.split("#", 1)[0].split()
        if not parts or parts[0] != "deb":
            continue
        rest = parts[1:]
        if rest and rest[0].startswith("["):
            while rest and not rest[0].endswith("]"):
                rest = rest[1:]
            rest = rest[1:]
        if len(rest) >= 2 and rest[1] in wanted:
            out.append("deb-src " + " ".join(rest))
if not out:
    sys.exit("web_deps: no deb line for bookworm found in /etc/apt")
open(sys.argv[1], "w").write("\n".join(sorted(set(out))) + "\n")
EOF
cat > "$work/apt/apt.conf" <<EOF
Dir::State "$work/apt";
Dir::State::Lists "$work/apt/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$work/apt";
Dir::Cache::archives "$work/apt/archives";
Dir::Etc::sourcelist "$work/apt/etc/sources.list";
Dir::Etc::sourceparts "-";
APT::Get::Only-Source "true";
EOF
export APT_CONFIG="$work/apt/apt.conf"
echo "web_deps: fetching sources" >&2
cd "$work/src"
[ -f "$work/stamp.sources" ] || apt-get update -qq >>"$log" 2>&1
for v in "${versions[@]}"; do
  [ -f "$work/stamp.sources" ] && break
  # Some files of a pinned version may be gone from the mirror (pixman's .diff.gz answers 404
  # while its .orig.tar.gz arrives): take what arrives and unpack the upstream tarball then.
  apt-get source --download-only -qq "$v" >>"$log" 2>&1 || echo "web_deps: $v: not every file arrived" >>"$log"
done
unset APT_CONFIG
touch "$work/stamp.sources"

unpack() {  # unpack NAME DIR: the Debian source if whole, else the upstream tarball
  local name="$1" dir="$2" dsc
  [ -d "$dir" ] && return
  dsc="$(ls "$name"_*.dsc 2>/dev/null | head -1 || true)"
  if [ -n "$dsc" ] && dpkg-source --no-check -x "$dsc" "$dir" >>"$log" 2>&1; then
    return
  fi
  local orig
  orig="$(ls "$name"_*.orig.tar.* | head -1)"
  mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
}
unpack zlib zlib
unpack libpng1.6 libpng
unpack pixman pixman
unpack freetype freetype
unpack expat expat
unpack fontconfig fontconfig
unpack cairo cairo

# --- build ---------------------------------------------------------------------------------
export CFLAGS="-O2" CXXFLAGS="-O2"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
# emconfigure points pkg-config at its own sysroot and adds EM_PKG_CONFIG_PATH.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
host=(--host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static)
# fontconfig's and Cairo's config.sub predate emscripten; pixman's knows it.
newer_config_sub="$work/src/pixman/config.sub"
# step NAME: true when NAME still has to be built (and announces it); done_step NAME marks it.
step() {
  [ -f "$work/stamp.$1" ] && return 1
  echo "web_deps: $1" >&2
  echo "=== $1" >>"$log"
}
done_step() { touch "$work/stamp.$1"; }

if step zlib; then
  (cd zlib && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a && emmake make install) >>"$log" 2>&1
  done_step zlib
fi
if step libpng; then
  (cd libpng && emconfigure ./configure "${host[@]}" --disable-tools --disable-hardware-optimizations \
     && emmake make -j"$jobs" libpng16.la && emmake make install-libLTLIBRARIES install-pkgconfigDATA \
          install-nodist_pkgincludeHEADERS install-pkgincludeHEADERS install-data-local \
     ) >>"$log" 2>&1 || \
  (cd libpng && emmake make -j"$jobs" && emmake make install) >>"$log" 2>&1
  done_step libpng
fi
if step pixman; then
  (cd pixman && emconfigure ./configure "${host[@]}" --disable-openmp --disable-gtk --disable-libpng \
     --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
     --disable-arm-iwmmxt --disable-mips-dspr2 --disable-loongson-mmi --disable-timers \
     && emmake make -j"$jobs" -C pixman && emmake make -C pixman install && emmake make install-pkgconfigDATA) >>"$log" 2>&1
  done_step pixman
fi
if step freetype; then
  # Against our zlib, not its own copy (duplicate symbols otherwise).
  (cd freetype && emconfigure ./configure "${host[@]}" --with-zlib=yes --with-png=no --with-bzip2=no \
     --with-harfbuzz=no --with-brotli=no \
     ZLIB_CFLAGS="-I$prefix/include" ZLIB_LIBS="-L$prefix/lib -lz" \
     && emmake make -j"$jobs" && emmake make install) >>"$log" 2>&1
  done_step freetype
fi
if step expat; then
  # The Debian tree has no configure script for expat: its CMake build instead, whose config header
  # defines XML_DTD empty where Debian's security patches test "XML_DTD == 1".
  (cd expat/expat && sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' expat_config.h.cmake \
     && rm -rf build && emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
     -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
     -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=ON \
     && cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1
  done_step expat
fi
if step fontconfig; then
  (cd fontconfig && cp "$newer_config_sub" config.sub \
     && emconfigure ./configure "${host[@]}" --disable-docs --disable-nls --disable-cache-build \
        --disable-iconv --with-default-fonts=/fonts --with-baseconfigdir=/fonts/etc \
        --with-configdir=/fonts/etc/conf.d --with-templatedir=/fonts/etc/conf.avail \
        --with-cache-dir=/fonts/cache --sysconfdir=/fonts/etc --localstatedir=/fonts/var \
     && emmake make -j"$jobs" -C src && emmake make -C src install \
     && emmake make -C fontconfig install && emmake make install-pkgconfigDATA) >>"$log" 2>&1
  done_step fontconfig
fi
if step cairo; then
  # Cairo casts its spline callbacks to other function types, which traps in wasm: our patch
  # adds small wrappers of the right type.
  # Debian's patches touch configure.ac and Makefile.am (for its own autoreconf, which we do not
  # need): the shipped configure and Makefile.in files are made newer again so that make does not
  # ask for automake.
  rm -rf cairo && unpack cairo cairo
  (cd cairo && cp "$newer_config_sub" build/config.sub && patch -p1 <"$patch_file" \
     && touch aclocal.m4 && find . -name Makefile.in -exec touch {} + && touch configure config.h.in) >>"$log" 2>&1
  (cd cairo && ax_cv_c_float_words_bigendian=no emconfigure ./configure "${host[@]}" \
     CFLAGS="-O2 -DCAIRO_NO_MUTEX=1" \
     --enable-png --enable-ft --enable-fc --disable-xlib --disable-xlib-xrender --disable-xcb \
     --disable-xlib-xcb --disable-xcb-shm --disable-qt --disable-quartz --disable-win32 \
     --disable-os2 --disable-beos --disable-drm --disable-gallium --disable-gl --disable-glesv2 \
     --disable-glesv3 --disable-cogl --disable-directfb --disable-vg --disable-egl --disable-glx \
     --disable-wgl --disable-script --disable-ps --disable-pdf --disable-svg --disable-tee \
     --disable-xml --disable-gobject --disable-trace --disable-interpreter --disable-symbol-lookup \
     --disable-full-testing --disable-valgrind \
     && emmake make -j"$jobs" -C src libcairo.la && emmake make -C src install-libLTLIBRARIES \
          install-cairoincludeHEADERS install-nodist_cairoincludeHEADERS install-pkgconfigDATA) >>"$log" 2>&1
  done_step cairo
fi

# cairo.pc lists no static dependencies: give it the stack, in link order.
sed -i 's|^Libs:.*|Libs: -L${libdir} -lcairo -lpixman-1 -lfontconfig -lexpat -lfreetype -lpng16 -lz|' \
  "$prefix/lib/pkgconfig/cairo.pc"
for lib in cairo pixman-1 fontconfig expat freetype png16 z; do
  [ -f "$prefix/lib/lib$lib.a" ] || { echo "web_deps: lib$lib.a is missing" >&2; exit 1; }
done
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
