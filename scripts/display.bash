# Sourced by the scripts that need a virtual X display (Xvfb), one at a time:
#   display_start [SIZE [OPTION...]]
#                         starts one of SIZE (WxH, or WxHxDEPTH; default $WIPORA_SCREEN, else
#                         1024x768; the depth 24 unless given), with Xvfb's OPTIONs, and exports
#                         DISPLAY; when the server does not start, says why and fails
#   display_stop          ends it; it ends with this shell anyway, however the shell ends
#   display_desktop       shows a stand-in desktop on it: a sky, two windows, some text
# display_pid is the server's process, for measuring it; display_size its WxH.

display_pid=""
display_size=""

display_start() {
  local size=${1:-${WIPORA_SCREEN:-1024x768}} depth log fd number why
  shift $(($# > 0 ? 1 : 0))
  depth=24
  if [[ $size =~ ^([0-9]+x[0-9]+)x([0-9]+)$ ]]; then
    size=${BASH_REMATCH[1]} depth=${BASH_REMATCH[2]}
  fi
  log=$(mktemp)
  # -noreset: without it the server resets whenever its last client leaves, and a client that
  # connects at that moment is refused. It writes its number to -displayfd once it accepts
  # connections. The parent-death signal ends it with this shell even where no trap runs (a
  # test driver's timeout kills with SIGKILL).
  exec {fd}< <(exec setpriv --pdeathsig TERM Xvfb -screen 0 "${size}x${depth}" -nolisten tcp -noreset "$@" \
    -displayfd 3 3>&1 >/dev/null 2>"$log")
  display_pid=$!
  if ! read -r -t 10 -u "$fd" number; then
    exec {fd}<&-
    display_stop
    # Xvfb's own last words, without its empty "(EE)" lines.
    why=$(grep -v '^(EE) *$' "$log" | tail -n 2)
    rm -f "$log"
    echo "$(basename "$0"): Xvfb did not start a ${size}x$depth display in 10 s${why:+: $why}" >&2
    return 1
  fi
  exec {fd}<&-
  rm -f "$log"
  display_size=$size
  export DISPLAY=":$number"
}

display_stop() {
  [ -n "$display_pid" ] || return 0
  kill "$display_pid" 2>/dev/null || true
  wait "$display_pid" 2>/dev/null || true
  display_pid="" display_size=""
  unset DISPLAY
}

display_desktop() {
  # display sets the root window's picture, then exits non-zero.
  /usr/bin/convert -size "$display_size" gradient:'#2f6fb5-#9fd3f0' \
    -fill '#f4f4f4' -stroke '#404040' -draw 'rectangle 80,90 520,430' -draw 'rectangle 560,200 960,640' \
    -fill '#3a7bd5' -stroke none -draw 'rectangle 80,90 520,114' -draw 'rectangle 560,200 960,224' \
    -font /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf -fill '#202020' -pointsize 22 \
    -draw "text 100,170 'Quarterly report'" -draw "text 580,280 'Notes'" \
    -fill '#505050' -pointsize 16 -draw "text 100,210 'Sales rose in every region.'" \
    -draw "text 580,320 'Wipe the kitchen floor'" -draw "text 580,350 'Buy a new rag'" \
    png:- | display -window root - || true
}
