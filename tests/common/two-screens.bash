# Sourced by the wrappers that run a test on two monitors, once a virtual display is up
# (scripts/display.bash): starts a nested Xephyr on it with two screens side by side, Xinerama on
# and RandR off, and exports its DISPLAY. Xvfb's own Xinerama stacks its screens at 0,0, and
# Wine takes monitors from Xinerama only where the server has no RandR.
#   screen 0 (the primary)  800 x 600 at 640, 0
#   screen 1                640 x 480 at 0, 120
# Wine puts the primary at 0,0: the other monitor lies left of it, at -640, 120.
two_screens_start() {
  local fd number
  # It writes its number to -displayfd once it accepts connections, and ends with this shell.
  exec {fd}< <(exec setpriv --pdeathsig TERM Xephyr -origin 640,0 -screen 800x600 -origin 0,120 -screen 640x480 \
    +xinerama -extension RANDR -nolisten tcp -noreset -displayfd 3 3>&1 >/dev/null 2>&1)
  if ! read -r -t 10 -u "$fd" number; then
    exec {fd}<&-
    echo "$(basename "$0"): Xephyr did not start in 10 s" >&2
    return 1
  fi
  exec {fd}<&-
  export DISPLAY=":$number"
}
