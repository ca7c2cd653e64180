# Sourced by the scripts that run Windows programs: the environment Wine runs in here, and its
# prefixes.
#   wine_prefix FOLDER    makes a prefix ready for Wipora Saver at FOLDER, once
#   wine_copy TEMPLATE    makes TEMPLATE ready, prints the folder of a new copy of it
#   wine_end PREFIX       ends every Wine process of PREFIX
#   wine_drop COPY        ends a copy's Wine processes and removes it
# wine_prefixes is the folder every prefix lives in.

# Quiet and fast: no debug output, no Mono or Gecko install prompts. A Japanese system, as the
# program's users run it (the ANSI code page is 932); non-ASCII arguments arrive intact only
# under a UTF-8 locale.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8
case ":$PATH:" in *:/usr/lib/wine:*) ;; *) export PATH=/usr/lib/wine:$PATH ;; esac

# scripts/test removes this folder before a run, so that the tests start from fresh prefixes.
wine_prefixes=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/windows/wine

# Wine draws the window frames itself (no window manager waits), and the dialog's and message
# boxes' faces map to an installed Japanese font. Safe to call from several processes at once.
# Each step is checked by hand: a caller's "||" turns errexit off in here.
wine_prefix() (
  prefix=$1
  mkdir -p "$(dirname "$prefix")" || exit 1
  exec 9>"$prefix.lock"
  flock 9 || exit 1
  [ -f "$prefix/.wipora-ready" ] && exit 0

  export WINEPREFIX=$prefix
  reg=$(mktemp -d) || exit 1
  trap 'rm -rf "$reg"' EXIT
  # regedit reads non-ASCII text only from UTF-16LE with a byte-order mark.
  {
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"
"Tahoma"="IPAPGothic"
"Segoe UI"="IPAPGothic"
REG
  } >"$reg/wipora.reg" || exit 1
  rm -rf "$prefix" &&
    wine64 wineboot -i >/dev/null 2>&1 &&
    (cd "$reg" && wine64 regedit /S wipora.reg >/dev/null 2>&1) &&
    # Wine draws the caption buttons' symbols with Marlett, which a new prefix lacks.
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" &&
    wineserver -w &&
    touch "$prefix/.wipora-ready"
)

# A copy lets runs go side by side without sharing a lock, a window or a wineserver. Hard links
# make it instant, and need the same file system: so it lies beside the template. The registry
# files, which Wine rewrites, are copied for real.
wine_copy() {
  local template=$1 copy
  wine_prefix "$template" >&2 || return 1
  copy=$(mktemp -d "$template-copy.XXXXXX") || return 1
  if ! { cp -al "$template/." "$copy/" && cp --remove-destination "$template"/*.reg "$copy/"; }; then
    rm -rf "$copy"
    return 1
  fi
  echo "$copy"
}

wine_end() {
  WINEPREFIX=$1 wineserver -k 2>/dev/null || true
}

wine_drop() {
  wine_end "$1"
  rm -rf "$1"
}
