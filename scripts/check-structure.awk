# check-structure.awk - the include checks of scripts/check-structure (which documents the
# layer table). Reads the tree's file names (relative, one a line) on standard input, from
# the tree's top folder; -v cycle_free="<library> ..." names the libraries whose subfolders
# must form no circle, -v known="<file>" the circles of the other libraries that are known
# and kept for now (lines "<library>/<folder> -> <library>/<folder>", each an include edge
# between two folders that lies on a circle). Prints each offending include as
# "<file>:<line>: ..." and, for each circle of folders that is not known, one include that
# closes it; exits 1 when there is one. In the view folders (planboard, views, forms, editors,
# params; their tests aside) it also refuses an include of the application object's header and
# a call of its accessor QVGetApp().
#
# An include is resolved as the compiler finds it here: first against the including file's
# folder (for "../x/y.h" and "sub/y.h"), else by its file name alone, since every library
# puts each of its folders on the include path and header names are unique in the tree.
# Includes that resolve to no file of the tree (system and framework headers given by
# another name, generated files) are not checked.

function dirname(p,   i) { i = match(p, /\/[^\/]*$/); return i ? substr(p, 1, i - 1) : "" }
function basename(p) { sub(/^.*\//, "", p); return p }
function normalize(p,   n, a, out, i, k, s) {
  n = split(p, a, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (a[i] == "" || a[i] == ".") continue
    if (a[i] == "..") { if (k == 0) return ""; k--; continue }
    out[++k] = a[i]
  }
  s = ""
  for (i = 1; i <= k; i++) s = s (i > 1 ? "/" : "") out[i]
  return s
}

# The layer unit of a file: a top folder, or "app/main"; "free" for the folders that may include
# any layer (tests, tools, benchmarks, generators), "support" for build support.
function unit(p,   a) {
  if (p ~ /(^|\/)tests\//) return "free"
  split(p, a, "/")
  if (a[1] == "tools" || a[1] == "bench" || a[1] == "data") return "free"
  if (a[1] == "cmake") return "support"
  if (a[1] == "app" && a[2] == "main") return "app/main"
  return a[1]
}

# The folder node of the circle check: "<library>/<subfolder>" for the libraries in
# cycle_free (tests left out), else "".
function node(p,   a, n) {
  if (p ~ /(^|\/)tests\//) return ""
  n = split(p, a, "/")
  if (!(a[1] in cyclelib)) return ""
  return n < 3 ? a[1] "/." : a[1] "/" a[2]
}

BEGIN {
  split("afx:0 store:1 engine:2 framekit:2 grid:2 controls:2 chart:2 app:3 " \
        "planboard:4 views:4 forms:4 editors:4 params:4 app/main:5", t, " ")
  for (i in t) { split(t[i], kv, ":"); level[kv[1]] = kv[2] }
  split("grid>framekit controls>framekit chart>framekit views>planboard views>forms editors>planboard", t, " ")
  for (i in t) allowed[t[i]] = 1
  # Lower libraries that a library's link libraries do not include.
  split("framekit>store grid>store controls>store chart>store", t, " ")
  for (i in t) unused[t[i]] = 1
  # The view folders reach the program through its shell and QVProgram.h, never through the
  # application object.
  split("planboard views forms editors params", t, " ")
  for (i in t) viewlib[t[i]] = 1
  APP_HEADER = "app/CVELKApp.h"
  n = split(cycle_free, t, " ")
  for (i = 1; i <= n; i++) cyclelib[t[i]] = 1
  # The known circles: their libraries are checked for new circles only.
  if (known != "") {
    while ((getline line < known) > 0) {
      if (line ~ /^[ \t]*(#|$)/) continue
      if (split(line, kv, /[ \t]*->[ \t]*/) != 2) continue
      sub(/^[ \t]+/, "", kv[1]); sub(/[ \t]+$/, "", kv[2])
      knownedge[kv[1], kv[2]] = 1
      split(kv[1], t, "/"); cyclelib[t[1]] = 1; knownlib[t[1]] = 1
    }
    close(known)
  }
  bad = 0
}

{ files[++nf] = $0; exists[$0] = 1; b = basename($0); if (b in base) dup[b] = 1; else base[b] = $0 }

function report(msg) { print msg; bad++ }

# A call of the application object's accessor outside a comment (QVGetAppDoc is another name).
function calls_app(line) {
  sub(/\/\/.*$/, "", line)
  return line ~ /(^|[^A-Za-z0-9_])QVGetApp[ \t]*\(/
}

END {
  for (i = 1; i <= nf; i++) {
    p = files[i]
    if (p !~ /\.(h|hpp|inl|inc|c|cc|cpp|rc|rci)$/) continue
    u = unit(p)
    nu = node(p)
    ln = 0
    while ((getline line < p) > 0) {
      ln++
      if (u in viewlib && calls_app(line))
        report(p ":" ln ": calls QVGetApp(): a view folder asks the program through QVShell.h and QVProgram.h")
      if (line !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
      name = line
      sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", name)
      sub(/[">].*$/, "", name)
      d = dirname(p)
      r = normalize((d == "" ? "" : d "/") name)
      if (r != "" && (r in exists)) tgt = r
      else if ((bn = basename(name)) in base && !(bn in dup)) tgt = base[bn]
      else continue
      nincludes++
      v = unit(tgt)
      if (u in viewlib && tgt == APP_HEADER)
        report(p ":" ln ": includes " name " (" tgt "): a view folder asks the program through QVShell.h and QVProgram.h")
      if (u != v && u != "free" && v != "support") {
        if (!(u in level))
          report(p ":" ln ": includes " name " (" tgt "), but the folder " u "/ is in no layer of scripts/check-structure")
        else if (v == "free")
          report(p ":" ln ": includes " name " (" tgt "): a library never includes tests, tools or benchmarks")
        else if (!(v in level))
          report(p ":" ln ": includes " name " (" tgt "), whose folder " v "/ is in no layer of scripts/check-structure")
        else if (level[v] > level[u])
          report(p ":" ln ": includes " name " (" tgt "): " u " (layer " level[u] ") may not include the higher " v " (layer " level[v] ")")
        else if (level[v] == level[u] && !((u ">" v) in allowed))
          report(p ":" ln ": includes " name " (" tgt "): " u " and " v " are libraries of one layer, and " u " may not use " v)
        else if ((u ">" v) in unused)
          report(p ":" ln ": includes " name " (" tgt "): " u " does not use the lower " v " (not among its link libraries)")
      }
      nv = node(tgt)
      if (nu != "" && nv != "" && nu != nv && substr(nu, 1, index(nu, "/")) == substr(nv, 1, index(nv, "/"))) {
        key = nu SUBSEP nv
        if (!(key in edge)) { edge[key] = 1; nodes[nu] = 1; nodes[nv] = 1; witness[key] = p ":" ln ": includes " name " (" tgt ")" }
        weight[key]++
      }
    }
    close(p)
  }
  # Reachability over the folder graph; the folders that reach each other form one circle
  # (named by its first folder), and an edge lies on it when its ends reach each other.
  for (k in edge) { split(k, e, SUBSEP); reach[e[1], e[2]] = 1 }
  for (m in nodes) for (a in nodes) if ((a, m) in reach) for (b in nodes) if ((m, b) in reach) reach[a, b] = 1
  for (a in nodes) {
    c = a
    for (b in nodes) if (b < c && (a, b) in reach && (b, a) in reach) c = b
    circle[a] = c
  }
  # Each circle that holds an edge not known is reported once, by an include of the new edge
  # most against the grain (fewest includes over those of the reverse edge: most likely the
  # one just added); the circle's folders follow in the line.
  for (k in edge) {
    split(k, e, SUBSEP)
    if (!((e[2], e[1]) in reach)) continue
    c = circle[e[1]]
    split(e[1], t, "/")
    if ((e[1], e[2]) in knownedge) { onknown[e[1], e[2]] = 1; knowncount[t[1]]++; continue }
    # Against the grain: the includes of the edge less those of its reverse edge, the fewest.
    grain[k] = weight[k] - ((e[2] SUBSEP e[1]) in weight ? weight[e[2], e[1]] : 0)
    if (!(c in pick) || grain[k] < grain[pick[c]] ||
        (grain[k] == grain[pick[c]] && (weight[k] < weight[pick[c]] ||
                                        (weight[k] == weight[pick[c]] && witness[k] < witness[pick[c]]))))
      pick[c] = k
  }
  # -v list=1: every edge on a circle, for the record of known circles.
  if (list_edges) {
    for (k in edge) { split(k, e, SUBSEP); if ((e[2], e[1]) in reach) print e[1] " -> " e[2] }
    exit 0
  }
  for (c in pick) {
    members = ""
    nm = 0
    delete list
    for (a in nodes) if (circle[a] == c) list[++nm] = a
    for (i = 2; i <= nm; i++) { v = list[i]; for (j = i - 1; j >= 1 && list[j] > v; j--) list[j + 1] = list[j]; list[j + 1] = v }
    for (i = 1; i <= nm; i++) members = members (i > 1 ? ", " : "") list[i] "/"
    split(pick[c], e, SUBSEP)
    split(e[1], t, "/")
    extra = (t[1] in knownlib) ? " (not among the known circles of scripts/structure-circles)" : ""
    report(witness[pick[c]] ": closes a circle of the folders " members extra)
  }
  for (k in knownedge) if (!(k in onknown)) {
    split(k, e, SUBSEP)
    printf "check-structure: note: %s -> %s lies on no circle any more; drop it from scripts/structure-circles\n", e[1], e[2]
  }
  if (bad) {
    printf "check-structure: %d offending include(s)\n", bad
    exit 1
  }
  kept = ""
  n = split("afx store engine framekit grid controls chart app planboard views forms editors params", t, " ")
  for (i = 1; i <= n; i++) if (t[i] in knownlib) kept = kept sprintf(", %s %d", t[i], knowncount[t[i]])
  printf "check-structure: %d files, %d includes within the tree: layers kept, no folder circles in %s%s\n", nf, nincludes,
    cycle_free, (kept != "" ? "; known circle edges kept" kept : "")
}
