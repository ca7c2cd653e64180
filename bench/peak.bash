# Sourced by the benchmarks that give a process's peak memory:
#   peak_kib PID   its peak (VmHWM) in KiB, counting in full its System V shared-memory
#                  segments: a segment the X server fills (a snapshot read straight into the
#                  shown image) is as much memory as one the process fills itself, though only
#                  the pages the process touches count in its resident set
peak_kib() {
  local hwm untouched
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$1/status")
  untouched=$(awk '/^[0-9a-f]+-[0-9a-f]+ / {shared = $6 ~ /^\/SYSV/}
    shared && /^Size:/ {size += $2} shared && /^Rss:/ {rss += $2} END {print size - rss}' "/proc/$1/smaps")
  echo $((hwm + untouched))
}
