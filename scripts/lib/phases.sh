# Sourced by scripts/test and scripts/fuzz: times each phase of the run and samples the whole
# machine's used memory (MemTotal - MemAvailable, every 0.5 s) in the background, then prints both
# when the script ends, whether it passed or not. The machine's figure is the one that matters:
# parallel links of sanitized binaries are what runs a small machine out of memory, and no single
# process shows that. The free space of the disk the tree is on is sampled too (every 5 s): a
# machine shared with other work can run out of it mid-build, and the report shows how close it
# came. A script started by one that already measures (scripts/fuzz inside scripts/test) adds its
# phases to the outer run's report instead of printing its own.
#
#   phase <name> <command...>   runs the command as one timed phase and returns its status

if [ -z "${KAVRIK_PHASES_DIR:-}" ]; then
  KAVRIK_PHASES_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kavrik-phases.XXXXXX")
  export KAVRIK_PHASES_DIR
  _phases_began=${EPOCHREALTIME/,/.}
  : >"$KAVRIK_PHASES_DIR/memory"
  : >"$KAVRIK_PHASES_DIR/disk"
  _phases_tree=$(pwd)
  : >"$KAVRIK_PHASES_DIR/phases"
  _phases_owner=$$
  # Ends with this shell even when it is killed without running its EXIT trap.
  (
    ticks=0
    while kill -0 "$_phases_owner" 2>/dev/null; do
      total=0 available=0
      while read -r key value _; do
        case "$key" in
          MemTotal:) total=$value ;;
          MemAvailable:) available=$value ;;
        esac
      done </proc/meminfo
      echo "${EPOCHREALTIME/,/.} $((total - available)) $total" >>"$KAVRIK_PHASES_DIR/memory"
      if [ $((ticks++ % 10)) -eq 0 ]; then
        df -Pk "$_phases_tree" 2>/dev/null | awk 'NR == 2 { print $4 }' >>"$KAVRIK_PHASES_DIR/disk"
      fi
      sleep 0.5
    done
  ) &
  _phases_sampler=$!

  _phases_report() {
    local status=$?
    kill "$_phases_sampler" 2>/dev/null || true
    wait "$_phases_sampler" 2>/dev/null || true
    echo
    echo "== time of each phase, and the machine's peak used memory in it"
    LC_ALL=C awk -v began="$_phases_began" -v ended="${EPOCHREALTIME/,/.}" '
      function clock(s) { s = int(s + 0.5); return sprintf("%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60) }
      function gib(kb) { return sprintf("%.1f GiB", kb / 1048576) }
      BEGIN { n = 0 }
      FILENAME == ARGV[1] { at[n] = $1; used[n] = $2; total = $3; n++; next }
      {
        peak = -1
        for (i = 0; i < n; i++) if (at[i] >= $2 && at[i] <= $3 && used[i] > peak) peak = used[i]
        printf "%-16s %9s  %10s%s\n", $1, clock($3 - $2), peak < 0 ? "-" : gib(peak), $4 == 0 ? "" : "  (failed)"
      }
      END {
        printf "%-16s %9s\n", "total", clock(ended - began)
        if (n == 0) exit
        peak = 0
        for (i = 0; i < n; i++) if (used[i] > peak) peak = used[i]
        printf "peak used memory: %s of %s (whole machine, %s in use when the run began)\n",
               gib(peak), gib(total), gib(used[0])
      }' "$KAVRIK_PHASES_DIR/memory" FS='\t' "$KAVRIK_PHASES_DIR/phases" 2>/dev/null || true
    LC_ALL=C awk '
      NR == 1 { first = $1; least = $1 }
      $1 < least { least = $1 }
      END {
        if (NR == 0) exit
        printf "least free disk: %.1f GiB (%.1f GiB free when the run began)\n", least / 1048576, first / 1048576
      }' "$KAVRIK_PHASES_DIR/disk" 2>/dev/null || true
    rm -rf "$KAVRIK_PHASES_DIR"
    exit "$status"
  }
  trap _phases_report EXIT
fi

phase() {
  local name="$1" began=${EPOCHREALTIME/,/.} status=0
  shift
  "$@" || status=$?
  printf '%s\t%s\t%s\t%s\n' "$name" "$began" "${EPOCHREALTIME/,/.}" "$status" >>"$KAVRIK_PHASES_DIR/phases"
  return "$status"
}
