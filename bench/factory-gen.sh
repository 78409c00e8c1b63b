#!/usr/bin/env bash
# Writes a factory the size of a real one as the text tables the planning driver imports
# (QvPlan -import), in the form and with the calendar and parameters of the sample factory
# (data/sample): the sample's plant repeated once for every 250 orders, each copy with its own
# resources, items and structures, and the orders spread over the copies.
#   bench/factory-gen.sh <orders> <folder>
# Per plant: the sample's eleven resources (ten machines and cells in groups, and the assembly
# jig as the sub-resource of every final assembly); 40 items of structure (10 products, 6
# sub-assemblies, 14 parts, 10 bought materials), half the products on four levels (product,
# sub-assembly, parts, materials), half on three (product, parts, materials); every made item
# has a routing of 3 to 6 processes, each process but the last making an intermediate item of
# its own. At 5,000 orders: 20 plants, 220 resources, about 2,900 items and 90,000 jobs.
# Every value derives from the order count alone (no clock, no random source): the same
# argument writes the same bytes. Codes stay within their fields (lot 16 bytes, resource and
# process 16, item 32; names in code page 932 within theirs).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
orders=${1:-}
folder=${2:-}
if ! [[ "$orders" =~ ^[1-9][0-9]*$ ]] || [ -z "$folder" ] || [ "$orders" -gt 249000 ]; then
  echo "usage: bench/factory-gen.sh <orders 1..249000> <folder>" >&2
  exit 1
fi
mkdir -p "$folder"
export LC_ALL=C
# Shared by every plant as in the sample: shifts, processes, customers; the parameter rows for
# the planning driver's user "planner" and the main program's "PLANNER" (scripts/sample-tables).
cp "$root/data/sample/SHIFTS.csv" "$root/data/sample/PROCESS.csv" "$root/data/sample/CUSTOMER.csv" "$folder/"
awk -F, 'BEGIN{OFS=","} /^#/ || NF == 0 {next} !h {print "USERNAME," $0; h=1; next}
         {rows[++n] = $0} END {for (u = 1; u <= 2; ++u) for (i = 1; i <= n; ++i) print (u == 1 ? "planner" : "PLANNER") "," rows[i]}' \
  "$root/data/sample/SCHEDULEPARAM.csv" > "$folder/SCHEDULEPARAM.csv"

awk -v orders="$orders" -v out="$folder" '
# A fixed mixing of small integers: the spread of routings, rates and quantities.
function h(a, b) { return (a * 7919 + b * 104729 + 12345) % 100003 }
function pad(n, w,   s) { s = n ""; while (length(s) < w) s = "0" s; return s }
# Calendar day "off" days after Monday 2027/01/04 (within January and February 2027).
function day(off,   d) { d = 4 + off; return d <= 31 ? "2027/01/" pad(d, 2) : "2027/02/" pad(d - 31, 2) }
function machining(x, k) { return MACH[h(x, k) % 6] }
# The routing of made item "code" (key x) with inputs "ins" (ITEMCODE:qty, space separated):
# composition rows per step, the ability of each step on its resource group.
function route(code, x, ins, final,   r, k, step, prev, proc, n, i, parts, pq) {
  r = 3 + h(x, 1) % 4
  prev = ""
  for (k = 1; k <= r; ++k) {
    step = k < r ? code "-S" k : code
    proc = k < r ? machining(x, k) : final
    if (k == 1) {
      n = split(ins, parts, " ")
      for (i = 1; i <= n; ++i) {
        split(parts[i], pq, ":")
        print step ",1," proc "," pq[1] "," step ",*," pq[2] ",ES,M,0,1" > (out "/COMPOSITION.csv")
      }
    } else {
      print step ",1," proc "," prev "," step ",*,1,ES,M,0,1" > (out "/COMPOSITION.csv")
    }
    if (k < r) print step "," GROUP "," NAME[proc] "工程" k ",P,0,N,0," > (out "/ITEM.csv")
    ability(step, proc, x * 10 + k)
    prev = step
  }
  JOBS_PER_ROUTE += r
}
function ability(item, proc, x,   res, rate) {
  res = RES[proc] "-" P3
  if (proc == "MOULD" || proc == "PAINT") {
    rate = 40 + h(x, 2) % 41
    print item "," res ",100,0," rate ",P/H,1,100," > (out "/ABILITY.csv")
  } else {
    rate = 1 + h(x, 2) % 4
    print item "," res ",100,0," rate ",M/,1,100," > (out "/ABILITY.csv")
    if (proc == "ASSY") print item ",JIG1-" P3 ",101,0," rate ",M/,1,100," > (out "/ABILITY.csv")
  }
}
BEGIN {
  plants = int((orders + 249) / 250)
  split("TURN MILL GRIND PRESS MOULD PAINT", m, " ")
  for (i = 1; i <= 6; ++i) MACH[i - 1] = m[i]
  RES["TURN"] = "LATHE"; RES["MILL"] = "MC"; RES["GRIND"] = "GR1"; RES["PRESS"] = "PR1"
  RES["MOULD"] = "IM1"; RES["PAINT"] = "PT1"; RES["SUBASSY"] = "ASSY"; RES["ASSY"] = "ASSY"
  NAME["TURN"] = "旋削"; NAME["MILL"] = "切削"; NAME["GRIND"] = "研削"; NAME["PRESS"] = "プレス"
  NAME["MOULD"] = "成形"; NAME["PAINT"] = "塗装"
  print "RESCODE,RESGROUPCODE,RESNAME,CONSTRAINRESQTY,RESTYPE,RESPRIORITY,SORTINDEX,RESERVE4" > (out "/RESOURCE.csv")
  print "RESCODE,SHIFTCODE,STARTDAYOFWEEK,ENDDAYOFWEEK,QTY,COMMENTS" > (out "/BASECALENDAR.csv")
  print "RESCODE,STARTDATETIME,ENDDATETIME,SHIFTCODE,QTY,COMMENTS" > (out "/OPTIONCALENDAR.csv")
  print "*,2027/01/11 00:00:00,2027/01/12 00:00:00,,0,成人の日" > (out "/OPTIONCALENDAR.csv")
  print "*,2027/02/11 00:00:00,2027/02/12 00:00:00,,0,建国記念の日" > (out "/OPTIONCALENDAR.csv")
  print "ITEMCODE,ITEMGROUPCODE,ITEMNAME,ITEMTYPE,ITEMPRIORITY,STOCKFLAG,COST,COMMENTS" > (out "/ITEM.csv")
  print "FINALITEMCODE,PROCESSORDER,PROCESSCODE,INITEMCODE,OUTITEMCODE,EDITIONCODE,REQUIREDVALUE,OVERLAPMETHOD,OVERLAPMODE,OVERLAPTIME,RESERVE1" > (out "/COMPOSITION.csv")
  print "ITEMCODE,RESCODE,RESCOMBI,RESPRIORITY,CAPACITY,UNIT,REQUESTQTY,PRODUCTIONFACTOR,SUBRESKIND" > (out "/ABILITY.csv")
  print "ITEMCODE,TYPE,SCHEDULEDATETIME,RESULTDATETIME,QTY,COMMENTS" > (out "/STOREHOUSE.csv")
  print "LOTCODE,ITEMCODE,QTY,ORDERDATETIME,SST,EST,LOTTYPE,LOTPRIORITY,CUSTOMERCODE,ENABLEDLOT,NOBATCH,COMMENTS" > (out "/ORDER.csv")
  split("L1 LATHE NC旋盤1号機 M;L2 LATHE NC旋盤2号機 M;MC1 MC マシニングセンタ1 M;MC2 MC マシニングセンタ2 M;" \
        "GR1 GRINDER 円筒研削盤 M;PR1 PRESS 200tプレス M;IM1 MOULDING 射出成形機 F;PT1 PAINTING 塗装ライン F;" \
        "AS1 ASSY 組立セル1 M;AS2 ASSY 組立セル2 M;JIG1 JIG 組立治具 S", rdef, ";")
  split("LATHE 1ST 2ND;MC 1ST 2ND;GR1 1ST;PR1 1ST 2ND;IM1 1ST 2ND;PT1 1ST 2ND;ASSY 1ST 2ND;JIG1 1ST 2ND", cdef, ";")
  sort = 0
  for (p = 1; p <= plants; ++p) {
    P3 = pad(p, 3)
    for (i = 1; i <= 11; ++i) {
      split(rdef[i], f, " ")
      print f[1] "-" P3 "," f[2] "-" P3 "," f[3] "-" P3 ",Y," f[4] "," (f[1] ~ /2$/ ? 20 : 10) "," ++sort ",0" > (out "/RESOURCE.csv")
    }
    for (i = 1; i <= 8; ++i) {
      n = split(cdef[i], f, " ")
      for (k = 2; k <= n; ++k) print f[1] "-" P3 "," f[k] ",月,金,1," > (out "/BASECALENDAR.csv")
    }
    print "PR1-" P3 ",2027/01/16 00:00:00,2027/01/16 23:59:59,1ST,1,休日出勤" > (out "/OPTIONCALENDAR.csv")
    # Bought materials, counted at the start of the plan.
    for (i = 1; i <= 10; ++i) {
      mt = "MT-" P3 "-" pad(i, 2)
      print mt ",MATERIAL,材料" P3 "-" pad(i, 2) ",M,0,N,500," > (out "/ITEM.csv")
      print mt ",C,2027/01/04 00:00:00,2027/01/04 00:00:00,1000,棚卸" > (out "/STOREHOUSE.csv")
    }
    # Parts from one material each.
    GROUP = "PART"
    for (i = 1; i <= 14; ++i) {
      pt = "PT-" P3 "-" pad(i, 2)
      print pt ",PART,部品" P3 "-" pad(i, 2) ",P,0,N,1000," > (out "/ITEM.csv")
      route(pt, p * 1000 + 100 + i, "MT-" P3 "-" pad((i - 1) % 10 + 1, 2) ":0.5", MACH[h(p, i) % 6])
    }
    # Sub-assemblies from two parts and a material.
    GROUP = "SUBASSY"
    for (i = 1; i <= 6; ++i) {
      sa = "SA-" P3 "-" pad(i, 2)
      print sa ",SUBASSY,組立品" P3 "-" pad(i, 2) ",P,0,N,8000," > (out "/ITEM.csv")
      route(sa, p * 1000 + 200 + i, "PT-" P3 "-" pad(2 * i - 1, 2) ":1 PT-" P3 "-" pad(2 * i, 2) ":1 MT-" P3 "-" pad(i, 2) ":2", "SUBASSY")
    }
    # Products: even ones on a sub-assembly and a part (four levels), odd ones on two parts.
    GROUP = "PRODUCT"
    for (i = 1; i <= 10; ++i) {
      fg = "FG-" P3 "-" pad(i, 2)
      print fg ",PRODUCT,製品" P3 "-" pad(i, 2) ",P," 10 * (1 + i % 3) ",N,30000," > (out "/ITEM.csv")
      a = "PT-" P3 "-" pad((i + 2) % 14 + 1, 2); b = "PT-" P3 "-" pad((i + 7) % 14 + 1, 2)
      ins = i % 2 == 0 ? "SA-" P3 "-" pad(i / 2, 2) ":1 " a ":1" : a ":1 " b ":1"
      route(fg, p * 1000 + 300 + i, ins " MT-" P3 "-10:1", "ASSY")
    }
  }
  # Orders: the plants in turn, the products of a plant in a fixed scramble, the start days
  # spread over the twenty working days of four weeks, due eight to ten days later; every
  # seventh planned backward from its due date.
  for (o = 0; o < orders; ++o) {
    p = o % plants + 1
    w = int(o * 20 / orders)
    off = int(w / 5) * 7 + w % 5
    i = h(o, 3) % 10 + 1
    lot = "SO-" pad(o + 1, 6)
    print lot ",FG-" pad(p, 3) "-" pad(i, 2) "," 1 + h(o, 4) % 5 ",2026/12/20 09:00:00," day(off) " 06:00:00," \
          day(off + 8 + o % 3) " 22:00:00," (o % 7 == 6 ? "B" : "F") "," 10 * (1 + i % 3) ",C00" (1 + o % 3) ",Y,Y," > (out "/ORDER.csv")
  }
}'
