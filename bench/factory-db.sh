# Sourced by the factory benchmarks (after scripts/wine-env, with root, bin and ODBCINI set):
#   factory_db <orders> <work folder>
# writes the generated factory (bench/factory-gen.sh) of that many orders into a new SQLite
# data source QvBenchFactory<orders> (its entry added to $ODBCINI), made by the database
# utility's creation routine and filled by the planning driver's import. A failed step ends
# the calling script with 1 and the step's log.
factory_db() {
  local n=$1 work=$2
  local dsn=QvBenchFactory$n lite=$work/factory$n.sqlite tables=$work/tables$n
  bash "$root/bench/factory-gen.sh" "$n" "$tables"
  printf '[%s]\nDriver=SQLite3\nDatabase=%s\n\n' "$dsn" "$lite" >> "$ODBCINI"
  # The creation routine reads its table definitions from .\Jpn beside the programs.
  (cd "$bin" && wine "$bin/QvCreateDb.exe" -mode 1 "DSN=$dsn") > "$work/create$n.log" 2>&1 ||
    { echo "factory_db: QvCreateDb failed at $n orders" >&2; cat "$work/create$n.log" >&2; exit 1; }
  local folder="Z:$(printf '%s' "$tables" | tr / '\\')"
  wine "$bin/QvPlan.exe" -import "$folder" "$dsn" > "$work/import$n.log" 2>&1 ||
    { echo "factory_db: the import failed at $n orders" >&2; cat "$work/import$n.log" >&2; exit 1; }
}
