# check-members.awk - the public-state check of scripts/check-structure: a view class keeps its
# data members private (its settings in a settings struct, its state behind its model and
# accessors). Reads the tree's file names (relative, one a line) on standard input, from the
# tree's top folder; -v known="<file>" names the public data members that are known and kept
# for now (lines "<class>::<member>"). Prints each public data member of a view class that is
# not known as "<file>:<line>: ..." and exits 1 when there is one; -v list=1 prints every
# public data member as "<header> <class>::<member>" instead.
#
# A view class is a class declared in a header of planboard/, views/, forms/, editors/ or
# params/ (tests aside) whose name ends in V, View, F or Form. The header is read simply: a
# member is a statement at the class's own brace depth in a public section; it is a data
# member when, with its template arguments and initialiser left out, it holds no parenthesis
# but that of a function pointer. Constants (static const, constexpr), types, enums, friends
# and using-declarations are no state.

function strip(line) {
  sub(/\/\/.*$/, "", line)
  gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
  gsub(/'([^'\\]|\\.)*'/, "' '", line)
  return line
}

function count(s, ch,   n, i) {
  n = 0
  for (i = 1; i <= length(s); i++) if (substr(s, i, 1) == ch) n++
  return n
}

# The names the statement declares as public state (separated by spaces), else "".
function data_member(st,   s, prev, parts, n, i, decl, names) {
  s = st
  gsub(/^[ \t]+|[ \t;]+$/, "", s)
  if (s == "" || s ~ /^(static[ \t]+const|static[ \t]+constexpr|constexpr|enum|typedef|using|friend|class|struct|union|template|public|protected|private)([^A-Za-z0-9_]|$)/)
    return ""
  # Template arguments hold no name of the member.
  do { prev = s; gsub(/<[^<>]*>/, "", s) } while (s != prev)
  if (s ~ /\(/) {
    if (s !~ /^[^=(]*\([ \t]*\*[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\)[ \t]*\(/) return ""
    sub(/^[^(]*\([ \t]*\*[ \t]*/, "", s)
    sub(/[ \t]*\).*$/, "", s)
    return s
  }
  # Each declarator: its name before an initialiser, an array bound or a bit width.
  n = split(s, parts, ",")
  names = ""
  for (i = 1; i <= n; i++) {
    decl = parts[i]
    sub(/[ \t]*[={\[].*$/, "", decl)
    sub(/[ \t]*:[ \t]*[0-9]+[ \t]*$/, "", decl)
    if (!match(decl, /[A-Za-z_][A-Za-z0-9_]*$/)) continue
    if (i == 1 && RSTART == 1) return ""  # a single word: a macro, not a declaration
    names = names (names != "" ? " " : "") substr(decl, RSTART)
  }
  return names
}

function check_header(p,   line, ln, depth, cls, clsdepth, access, pending, st, stline, t, o, c, name, i, nn, names) {
  ln = 0; depth = 0; cls = ""; pending = ""; st = ""
  while ((getline line < p) > 0) {
    ln++
    if (line ~ /^[ \t]*#/) continue
    t = strip(line)
    if (cls == "" && match(t, /^[ \t]*class[ \t]+[A-Za-z_][A-Za-z0-9_]*(V|View|F|Form)([ \t]*:|[ \t]*\{|[ \t]*$|[ \t]+final)/)) {
      name = t
      sub(/^[ \t]*class[ \t]+/, "", name)
      sub(/[^A-Za-z0-9_].*$/, "", name)
      if (t !~ /;[ \t]*$/ || t ~ /\{/) pending = name
    }
    o = count(t, "{"); c = count(t, "}")
    if (pending != "" && o > 0) {
      cls = pending; pending = ""; clsdepth = depth + 1; access = "private"; st = ""
      depth += o - c
      if (depth < clsdepth) cls = ""
      continue
    }
    if (cls != "" && depth == clsdepth) {
      if (t ~ /^[ \t]*(public|protected|private)[ \t]*:/) {
        access = t; sub(/^[ \t]*/, "", access); sub(/[ \t]*:.*$/, "", access)
        st = ""
      } else if (t ~ /^[ \t]*[A-Z_][A-Z0-9_]*[ \t]*\(.*\)[ \t]*$/) {
        st = ""  # a macro without a semicolon (DECLARE_MESSAGE_MAP())
      } else if (t !~ /^[ \t]*$/) {
        if (st == "") stline = ln
        st = st " " t
        if (o != c || (o > 0 && t !~ /;[ \t]*$/)) st = ""  # a body or a nested type
        else if (t ~ /;[ \t]*$/) {
          if (access == "public" && (name = data_member(st)) != "") {
            nn = split(name, names, " ")
            for (i = 1; i <= nn; i++) found(p, stline, cls, names[i])
          }
          st = ""
        }
      }
    }
    depth += o - c
    if (cls != "" && depth < clsdepth) cls = ""
  }
  close(p)
}

function found(p, ln, cls, name,   key) {
  key = cls "::" name
  if (list) { print p " " key; return }
  seen[key] = 1
  if (key in knownmember) return
  print p ":" ln ": public data member " cls "::" name " of a view class: keep it private (settings struct, model, accessor)"
  bad++
}

BEGIN {
  if (known != "") {
    while ((getline line < known) > 0) {
      if (line ~ /^[ \t]*(#|$)/) continue
      sub(/^[ \t]+/, "", line); sub(/[ \t]+$/, "", line)
      knownmember[line] = 1
    }
    close(known)
  }
  bad = 0
}

$0 ~ /^(planboard|views|forms|editors|params)\/.*\.h$/ && $0 !~ /(^|\/)tests\// { check_header($0); nh++ }

END {
  if (list) exit 0
  nknown = 0
  for (k in knownmember) {
    if (k in seen) { nknown++; continue }
    printf "check-structure: note: %s is no public data member any more; drop it from scripts/structure-public-members\n", k
  }
  if (bad) {
    printf "check-structure: %d public data member(s) of view classes\n", bad
    exit 1
  }
  printf "check-structure: %d view-folder headers: no public data member of a view class but %d known ones\n", nh, nknown
}
