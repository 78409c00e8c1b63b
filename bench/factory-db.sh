# Sourced by the factory benchmarks (with root set to the source tree):
#   . "$root/bench/factory-db.sh" <name>
# sets bin to the build's programs, makes the work folder work (/tmp/<name>.XXXXXX) with its
# own odbc.ini (ODBCINI), pins the Wine environment (scripts/wine-env, the prefix made when
# missing) and removes the folder, with the display and wineserver wine-env started, on exit.
# Then
#   factory_db <orders> <work folder>
# writes the generated factory (bench/factory-gen.sh) of that many orders into a new SQLite
# data source QvBenchFactory<orders> (its entry added to $ODBCINI), made by the database
# utility's creation routine and filled by the planning driver's import. A failed step ends
# the calling script with 1 and the step's log.
export QV_BUILD=${QV_BUILD:-$root/build}
bin=$QV_BUILD/bin
work=$(mktemp -d "/tmp/$1.XXXXXX")
export ODBCINI=$work/odbc.ini
: > "$ODBCINI"
. "$root/scripts/wine-env"
"$root/scripts/wine-prefix" > /dev/null 2>&1 || true
# One exit handler: the work folder, and what scripts/wine-env started.
trap 'rm -rf "$work"; qv_wine_env_stop' EXIT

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
