# Shared steps of the build and test scripts; sourced, not run.
# Everything a fresh Debian/Ubuntu machine lacks is installed here with apt-get.

VORLIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VORLIX_BUILD=${VORLIX_BUILD:-$VORLIX_ROOT/build}
export WINEPREFIX=${WINEPREFIX:-$VORLIX_BUILD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
# No Mono or Gecko installer dialogs when the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# openssl's libcrypto: the hash tests' oracle.
NATIVE_PACKAGES=(cmake make g++ libgtest-dev python3 libx11-dev libssl-dev)
# The native core once more with clang under AddressSanitizer and UndefinedBehaviorSanitizer, and
# the format check.
CLANG_PACKAGES=(clang libclang-rt-dev clang-format)
# The Windows build: mingw-w64 gcc with POSIX threads alone (g++-mingw-w64-x86-64 would bring the
# win32 one too), and for the second build clang with lld and LLVM's windres on the same headers
# and libraries.
MINGW_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix)
MINGW_CLANG_PACKAGES=(clang lld llvm)
# Running it under Wine: the GBK code page needs the locale, the texts a Chinese font.
WINE_RUN_PACKAGES=(wine wine64 locales fonts-wqy-microhei)
# A private X server with a small window manager, where there is no display to use.
DISPLAY_PACKAGES=(xvfb openbox)
# Pictures of a display (tools/screenshot): xwd, xwininfo and xprop, convert, xdotool.
PICTURE_PACKAGES=(x11-apps x11-utils imagemagick xdotool)
# The Windows build and its tests under Wine, in a private X server.
WINE_PACKAGES=("${MINGW_PACKAGES[@]}" "${WINE_RUN_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}")
# tools/fuzz and the fuzz step of tools/test: clang with its sanitizer runtimes and libFuzzer,
# and openssl's libcrypto as the digests' oracle.
FUZZ_PACKAGES=(cmake make clang libclang-rt-dev libssl-dev)
# tools/bench: openssl to measure against, /usr/bin/time for the peak memory.
BENCH_PACKAGES=(cmake make g++ openssl time)
# tools/bench-batch: the reference hasher, and xdotool to find and click the window.
BENCH_BATCH_PACKAGES=(rhash xdotool)

log() { printf '== %s\n' "$*" >&2; }

has_locale() { locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; }

# ensure_system [--locale] PACKAGE...: installs the Debian packages that are not installed yet
# and, with --locale, generates the zh_CN.UTF-8 locale (Wine needs it to hand Chinese file names
# to the program intact). Root does it itself, another user through sudo; where there is no sudo
# the script stops at once and says in one line what to run as root. When everything is there,
# nothing runs as root.
ensure_system() {
  local want_locale=0 missing=() steps=() p line sudo=
  if [ "${1:-}" = --locale ]; then
    want_locale=1
    shift
  fi
  for p in "$@"; do
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] ||
    steps+=("apt-get update && apt-get install -y --no-install-recommends ${missing[*]}")
  if [ "$want_locale" = 1 ] && ! has_locale; then
    steps+=("localedef -i zh_CN -f UTF-8 zh_CN.UTF-8")
  else
    want_locale=0
  fi
  [ ${#steps[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
      printf -v line '%s && ' "${steps[@]}"
      echo "tools/$(basename "$0") needs root once; as root, run: ${line% && }" >&2
      exit 1
    fi
    sudo=sudo
  fi
  if [ ${#missing[@]} -ne 0 ]; then
    log "installing ${missing[*]}"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
      "${missing[@]}"
  fi
  if [ "$want_locale" = 1 ]; then
    log "generating the zh_CN.UTF-8 locale"
    $sudo localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
  fi
}
ensure_packages() { ensure_system "$@"; }
ensure_locale() { ensure_system --locale; }

# tools/test sets VORLIX_WERROR=ON, so that its builds fail on any warning; the other scripts leave
# the setting as the build folder has it.
werror_option() {
  [ -n "${VORLIX_WERROR:-}" ] && echo "-DVORLIX_WERROR=$VORLIX_WERROR"
  return 0
}

build_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

# configure_preset PRESET [CMAKE-ARGUMENT...]: the build folder $VORLIX_BUILD/PRESET of a configure
# preset of CMakePresets.json.
configure_preset() {
  local preset=$1
  shift
  [ -f "$VORLIX_BUILD/$preset/CMakeCache.txt" ] || log "configuring $VORLIX_BUILD/$preset"
  cmake -S "$VORLIX_ROOT" --preset "$preset" -B "$VORLIX_BUILD/$preset" $(werror_option) "$@" \
    >/dev/null
}

# build_preset PRESET [TARGET...]: the targets named, or everything, in a configured build folder.
build_preset() {
  local preset=$1
  shift
  cmake --build "$VORLIX_BUILD/$preset" -j "$(build_jobs)" ${1:+--target "$@"}
}

build_native() { configure_preset native && build_preset native; }

# The native core and its tests built by clang with the sanitizers.
build_native_sanitized() { configure_preset native-clang && build_preset native-clang; }

# The same with ThreadSanitizer, for the code that runs on several threads: the worker with its
# digest lanes, and the channel from the worker to the user interface thread.
build_native_tsan() { configure_preset native-tsan && build_preset native-tsan core_tests; }
THREADED_TESTS='BatchChannel.*:Batch.*:OpenAhead.*:DigestLanes.*:FileReaders.*'

# The libFuzzer targets of tests/fuzz, built by clang with the sanitizers; the layer libraries
# they link are built the same way.
build_fuzz() { configure_preset fuzz && build_preset fuzz fuzz_targets; }

# run_fuzz SECONDS JOBS: every target at once, each in JOBS processes for SECONDS, from its seeds
# (tests/fuzz/seeds/NAME) and the corpus kept in build/fuzz/corpus/NAME. Fails on any crash,
# leak or timeout, and names the input that caused it.
run_fuzz() {
  local seconds=$1 jobs=$2 out=$VORLIX_BUILD/fuzz fuzz=$VORLIX_ROOT/tests/fuzz
  local source target name run found status=0 pids=() names=() args i
  mkdir -p "$out/corpus/markup" "$out/corpus/css"
  "$out/bin/write_seeds" "$out/corpus" || return 1
  log "fuzzing every target of tests/fuzz for $seconds s, $jobs jobs each"
  # By the sources, so that a program left in build/fuzz/bin by a target since removed is not run.
  for source in "$fuzz"/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    target=$out/bin/${name}_fuzz
    run=$out/run/$name
    rm -rf "$run"
    mkdir -p "$run" "$out/corpus/$name"
    args=(-max_total_time="$seconds" -timeout=10 -jobs="$jobs" -workers="$jobs"
          -artifact_prefix="$run/")
    [ -f "$fuzz/$name.dict" ] && args+=(-dict="$fuzz/$name.dict")
    case $name in markup | css) args+=(-max_len=16384) ;; esac
    # libFuzzer writes each job's log into the folder it runs in.
    (cd "$run" && exec "$target" "${args[@]}" "$out/corpus/$name" "$fuzz/seeds/$name") \
      >"$run/fuzz.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    name=${names[$i]}
    wait "${pids[$i]}" || status=1
    # Runs summed over the jobs, and the coverage the furthest job reached.
    cat "$out/run/$name"/fuzz-*.log 2>/dev/null | awk -v name="$name" '
      /^Done [0-9]+ runs/ { runs += $2 }
      / cov: / { for (i = 1; i < NF; ++i) if ($i == "cov:" && $(i + 1) > cov) cov = $(i + 1)
                 for (i = 1; i < NF; ++i) if ($i == "ft:" && $(i + 1) > ft) ft = $(i + 1) }
      /^SUMMARY|ERROR: libFuzzer/ { print name ": " $0 }
      END { printf "%-12s %10d runs  cov %d  ft %d\n", name, runs, cov, ft }'
  done
  found=$(find "$out/run" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | sort)
  if [ -n "$found" ]; then
    status=1
    while read -r run; do
      name=$(basename "$(dirname "$run")")
      echo "$name: input saved in $run (again: $out/bin/${name}_fuzz $run)" >&2
    done <<<"$found"
  fi
  [ "$status" = 0 ] || echo "fuzz: failed; the logs are in $out/run/*/fuzz-*.log" >&2
  return $status
}

# The fuzz step of tools/test: every target for about 20 s, sharing the cores between them.
fuzz_briefly() {
  build_fuzz || return 1
  local targets jobs
  targets=$(find "$VORLIX_BUILD/fuzz/bin" -name '*_fuzz' | wc -l)
  jobs=$(( $(nproc 2>/dev/null || echo 2) / (targets > 0 ? targets : 1) ))
  [ "$jobs" -ge 1 ] || jobs=1
  run_fuzz 20 "$jobs"
}

# The clang-format that formatted the tree; other versions break lines differently.
clang_format() {
  local tool
  for tool in clang-format-14 clang-format; do
    command -v "$tool" >/dev/null && { "$tool" "$@"; return; }
  done
  echo "clang-format not found" >&2
  return 1
}

# Fails on every C and C++ file that .clang-format would change (the generated texts.h files
# switch it off themselves).
check_format() {
  local files
  mapfile -d '' files < <(cd "$VORLIX_ROOT" &&
    find base engine export windows app tests tools bench -type f \
      \( -name '*.c' -o -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
  (cd "$VORLIX_ROOT" && clang_format --dry-run --Werror "${files[@]}")
}

# build_windows [TARGET...]: the cross build with mingw-w64 gcc in build/win, with the tests
# (which need GoogleTest), of the targets named, or of everything; build_windows_clang the same
# with clang and lld in build/win-clang.
build_windows() { configure_preset win -DBUILD_TESTING=ON && build_preset win "$@"; }
build_windows_clang() {
  configure_preset win-clang -DBUILD_TESTING=ON && build_preset win-clang "$@"
}

# build_program [TARGET...]: Vorlix.exe (and the tools named), which need no GoogleTest.
build_program() { configure_preset win -DBUILD_TESTING=OFF && build_preset win Vorlix "$@"; }

# Starts a private X server with a small window manager, unless VORLIX_DISPLAY names one. They
# and the other helpers below run in sessions of their own, so that a Ctrl+C in the terminal
# reaches only the script and its program; stop_session then ends them in their order.
VORLIX_STARTED_PIDS=()
start_display() {
  if [ -n "${VORLIX_DISPLAY:-}" ]; then
    export DISPLAY=$VORLIX_DISPLAY
    return 0
  fi
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  setsid Xvfb -displayfd 3 -screen 0 "${VORLIX_SCREEN:-1280x800x24}" -nolisten tcp 3>"$fifo" \
    >/dev/null 2>&1 </dev/null &
  VORLIX_STARTED_PIDS+=($!)
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=:$number
  start_helper openbox
  sleep 0.5
  log "X server on $DISPLAY"
}

# use_dpi DPI: what follows runs Wine at DPI (the prefix's LogPixels), in a prefix of its own
# beside the usual one, on a screen that holds the windows at that scale; 96 changes nothing.
use_dpi() {
  [ "$1" = 96 ] && return 0
  export WINEPREFIX=$VORLIX_BUILD/wineprefix-$1
  VORLIX_PREFIX_DPI=$1
  VORLIX_SCREEN=2560x1600x24
}

# The registry lines of the prefix's DPI, if use_dpi chose one.
dpi_registry() {
  [ -n "${VORLIX_PREFIX_DPI:-}" ] || return 0
  printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n' \
    "$VORLIX_PREFIX_DPI"
}

# start_helper COMMAND...: COMMAND in the background, in a session of its own and with no output;
# stop_session ends it.
start_helper() {
  setsid "$@" >/dev/null 2>&1 </dev/null &
  VORLIX_STARTED_PIDS+=($!)
}

# Creates the private Wine prefix once, and (again whenever it changes) the Chinese font
# replacement and the DPI.
ensure_prefix() {
  local fonts
  fonts="$(cksum <"$VORLIX_ROOT/tools/wine-fonts.reg")${VORLIX_PREFIX_DPI:+ at $VORLIX_PREFIX_DPI dpi}"
  [ -f "$WINEPREFIX/.vorlix-ready" ] && [ "$(cat "$WINEPREFIX/.vorlix-ready")" = "$fonts" ] && return 0
  log "preparing the Wine prefix in $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  local serving
  serving=$(prefix_wineserver)
  [ -f "$WINEPREFIX/system.reg" ] || LC_ALL=zh_CN.UTF-8 wineboot -i >/dev/null 2>&1
  # regedit reads UTF-16LE with a byte-order mark.
  { printf '\xff\xfe'; { cat "$VORLIX_ROOT/tools/wine-fonts.reg"; dpi_registry; } |
    iconv -f UTF-8 -t UTF-16LE; } >"$WINEPREFIX/fonts.reg"
  LC_ALL=zh_CN.UTF-8 wine regedit /S "$WINEPREFIX/fonts.reg" >/dev/null 2>&1
  # The server these two started writes the registry out as it ends, 3 s after them. A server
  # that was there before holds the keys already and may be persistent: waiting for it to end
  # would never return.
  [ -n "$serving" ] || wineserver -w
  echo "$fonts" >"$WINEPREFIX/.vorlix-ready"
}

# The process id of the wineserver that serves $WINEPREFIX, if one does: a wineserver works in
# the folder server-DEV-INODE (in hex) named after the prefix's folder.
prefix_wineserver() {
  [ -d "$WINEPREFIX" ] || return 0
  local folder proc
  folder=server-$(stat -c %D "$WINEPREFIX")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
  for proc in /proc/[0-9]*; do
    [[ $(readlink "$proc/exe" 2>/dev/null) == */wineserver* ]] || continue
    [[ $(readlink "$proc/cwd" 2>/dev/null) == */"$folder" ]] || continue
    echo "${proc#/proc/}"
    return 0
  done
}

# A persistent wineserver for the session, unless one serves the prefix already: then that one is
# used and left running. Wine's own services start with the first program and keep its output
# open; start them here, with no output attached, so that a test's output ends when the test does.
VORLIX_STARTED_WINESERVER=
start_wineserver() {
  if [ -n "$(prefix_wineserver)" ]; then
    log "using the wineserver that already serves $WINEPREFIX"
  else
    setsid wineserver -p -f >/dev/null 2>&1 </dev/null &
    VORLIX_STARTED_WINESERVER=$!
    sleep 0.3
  fi
  LC_ALL=zh_CN.UTF-8 setsid wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  start_desktop_keeper
}

# Wine's desktop process ends some seconds after the last window of any program has closed, and
# every later program then waits about a second for it to start again. A hidden window of our own
# keeps it for the whole session (tools/desktop-keeper.cpp, in the Windows build).
start_desktop_keeper() {
  local keeper=$VORLIX_BUILD/win/bin/desktop-keeper.exe
  [ -x "$keeper" ] || return 0
  start_helper env LC_ALL=zh_CN.UTF-8 wine "$keeper"
}

# end_process PID: asks a process this script started to end and waits for it, 5 s at most
# before it is killed.
end_process() {
  local i
  kill "$1" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    running "$1" || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# running PID: the process is there and has not ended (an ended child stays a zombie until waited
# for).
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# The session the Windows tests run in: a private X server, the prefix, a persistent wineserver,
# and our native drag source for the drop tests. The caller ends it with stop_session.
start_wine_session() {
  start_display
  ensure_prefix
  start_wineserver
  local dropper=$VORLIX_BUILD/native/bin/xdnd-drop
  [ -x "$dropper" ] && export VORLIX_XDND_DROP=$dropper
  return 0
}

# run_wine_tests [BUILD [CTEST-ARGUMENT...]]: every Windows test of a build folder (win unless
# named) under Wine, one at a time: they share one display, its focus and its clipboard.
run_wine_tests() {
  local build=${1:-win}
  [ $# -gt 0 ] && shift
  (cd "$VORLIX_BUILD/$build" && ctest --output-on-failure --timeout 300 "$@")
}

# Ends what this script started, each before what it needs, so that none is left to complain
# that its X server went away: its wineserver with every program still attached to it (a
# wineserver that was there before stays), the programs it started, then the window manager and
# the X server. A second Ctrl+C does not cut this short.
stop_session() {
  trap '' INT
  if [ -n "$VORLIX_STARTED_WINESERVER" ] &&
    [ "$(prefix_wineserver)" = "$VORLIX_STARTED_WINESERVER" ]; then
    wineserver -k >/dev/null 2>&1 || true
    end_process "$VORLIX_STARTED_WINESERVER"
  fi
  VORLIX_STARTED_WINESERVER=
  local i
  for ((i = ${#VORLIX_STARTED_PIDS[@]} - 1; i >= 0; i--)); do
    end_process "${VORLIX_STARTED_PIDS[$i]}"
  done
  VORLIX_STARTED_PIDS=()
}
