# INI-file helpers shared by the database test fixtures (sourced). The driver manager's
# odbc.ini and the fixtures' state files are plain INI files; lines may end in CR LF (Windows
# programs of the prefix write the same file through the profile functions).

# ini_drop_section <file> <section>: removes one section, keeping every other byte.
ini_drop_section() {
  local file=$1 name=$2 tmp
  [ -f "$file" ] || return 0
  tmp=$(mktemp "$file.XXXXXX")
  awk -v s="[$name]" '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ { skip = (line == s) }
    !skip { print }' "$file" > "$tmp" && cat "$tmp" > "$file"
  rm -f "$tmp"
}

# ini_get <file> <section> <key>: prints the value, nothing when absent.
ini_get() {
  [ -f "$1" ] || return 0
  awk -v s="[$2]" -v k="$3" -F= '
    { sub(/\r$/, "") }
    /^[ \t]*\[/ { in_s = ($0 == s); next }
    in_s && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$1"
}
