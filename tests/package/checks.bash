# Sourced by the package tests: checks that report each failure and let the test go on, so that
# one run shows every fault.
#   check DESCRIPTION COMMAND...   runs the command; reports the description when it fails
#   same DESCRIPTION EXPECTED ACTUAL
#   at_exit COMMAND                runs the command when the test ends, however it ends
#   wait_for SECONDS COMMAND...    runs the command every 0.2 s until it succeeds; fails when it
#                                  has not within the time
#   program_runs PROGRAM           checks that an installed wipora runs: --help prints its usage
#   finish                         ends the test: status 1 when any check failed
# scratch is a fresh folder, removed when the test ends.

failures=0
exit_commands=()
scratch=$(mktemp -d)
trap 'for command in "${exit_commands[@]}"; do eval "$command"; done; rm -rf "$scratch"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

check() {
  local description=$1
  shift
  "$@" || { echo "FAILED: $description" >&2; failures=$((failures + 1)); }
}

same() {
  [ "$2" = "$3" ] && return 0
  printf 'FAILED: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3" >&2
  failures=$((failures + 1))
}

at_exit() {
  exit_commands=("$1" "${exit_commands[@]}")
}

wait_for() {
  local tries=$(($1 * 5))
  shift
  for ((; tries > 0; tries--)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

program_runs() {
  local program=$1 usage
  # Without a display, and with a home of the test's own, whose settings file the usage names.
  usage=$(env -u DISPLAY -u XDG_CONFIG_HOME HOME="$scratch/home" "$program" --help 2>"$scratch/usage-errors")
  same "the installed program's --help exits with 0" 0 $?
  same "the installed program prints its usage" "Usage: wipora [--x11 | --wayland] [/s | /c | /p WINDOW | /a]" "$(head -n 1 <<<"$usage")"
  check "the usage names the settings file" grep -qxF "  $scratch/home/.config/wipora/Wipora.ini" <<<"$usage"
  same "the usage is all it prints" "" "$(cat "$scratch/usage-errors")"
}

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
  exit 0
}
