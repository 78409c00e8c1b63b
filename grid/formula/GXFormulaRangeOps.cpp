// GXFormulaRangeOps.cpp - inserting, removing, moving, copying and clearing engine cells with
// the references inside formulas rewritten to follow the data.
#include "GXEngine.h"

#include <algorithm>
#include <functional>

namespace {

// A corner transform: takes a corner (row, col, absolute bits) and gives its new place.
using GXFormulaRangeOpsCorner = std::function<void(int& row, int& col, bool rowAbs, bool colAbs, bool first)>;

// The node is replaced where it stands in the vector, so the indexes by which other nodes point to
// it stay valid. Range, name and child links go back to their defaults, and the parenthesis bit
// alone is carried over.
void GXFormulaRangeOpsErrorNode(GXFormulaNode& n) {
  int paren = n.flags & gxNodeParen;
  n = GXFormulaNode();
  n.flags = gxNodeOperator | paren;
  n.op = gxOpError;
}

// Applies a transform to both corners of a range; FALSE when the result is no valid range.
bool GXFormulaRangeOpsMapRange(GXEngineRange& r, const GXFormulaRangeOpsCorner& fn) {
  // The transform works on int copies of the corners, so r keeps its old value when the result is
  // refused below.
  long r1 = r.FirstRow(), c1 = r.FirstCol(), r2 = r.LastRow(), c2 = r.LastCol();
  int a1 = (int)r1, b1 = (int)c1, a2 = (int)r2, b2 = (int)c2;
  fn(a1, b1, r.FirstRowAbs(), r.FirstColAbs(), true);
  // A single cell is transformed once and the result used for both corners. The two ends therefore
  // cannot drift apart, even with a transform that treats first and last corners differently.
  if (r.Single()) {
    a2 = a1;
    b2 = b1;
  } else {
    fn(a2, b2, r.LastRowAbs(), r.LastColAbs(), false);
  }
  // Rows count from 1 and columns from 0, both with inclusive upper limits, so row 0 is refused
  // while column 0 is valid.
  auto ok = [](int row, int col) { return row >= 1 && row <= GX_ENGINE_MAXROW && col >= 0 && col <= GX_ENGINE_MAXCOL; };
  if (!ok(a1, b1) || !ok(a2, b2)) return false;
  r.SetFirstRow(a1);
  r.SetFirstCol(b1);
  r.SetLastRow(a2);
  r.SetLastCol(b2);
  // Corners can cross when just one of them moves: rows $5 to 7 copied four rows up give 5 and 3,
  // because the absolute corner stays. The range is put back in order here.
  GXNormalizeRange(r);
  return true;
}

// Rewrites the cell and range references of one formula; TRUE when something changed.
bool GXFormulaRangeOpsRewrite(GXFormulaRecord& f, const GXFormulaRangeOpsCorner& fn) {
  bool changed = false;
  for (GXFormulaNode& n : f.nodes) {
    // Nodes that refer to a name are passed over. Their range lives in the name record, which the
    // callers adjust separately.
    if (n.Kind() != gxNodeCell && n.Kind() != gxNodeRange) continue;
    GXEngineRange r = n.range;
    // A reference pushed off the sheet becomes the error operand and counts as a change, so the
    // cell is saved and recalculated like one with a shifted reference.
    if (!GXFormulaRangeOpsMapRange(r, fn)) {
      GXFormulaRangeOpsErrorNode(n);
      changed = true;
    } else if (r.w0 != n.range.w0 || r.w1 != n.range.w1 || r.w2 != n.range.w2) {
      n.range = r;
      changed = true;
    }
  }
  return changed;
}

// Rewrites a formula cell; when the engine records undo, a copy of the cell as it was goes
// onto the chain of saved cells first.
void GXFormulaRangeOpsApply(int h, GXEngineCell* c, const std::function<bool(GXFormulaRecord&)>& rewrite) {
  // With undo on, the rewrite runs on a copy of the formula first. The cell has to be saved before
  // it changes, and a cell whose formula stays the same must not be put on the chain at all.
  if (GXGetEngineSheet(h)->undoRecording) {
    GXFormulaRecord f = *c->formula;
    if (!rewrite(f)) return;
    GXSaveCellCopy(h, c);
    *c->formula = std::move(f);
  } else if (!rewrite(*c->formula)) {
    return;
  }
  // Reached only after a change. GXRecalcCell evaluates a dirty cell even when none of the cells
  // it reads has a newer tick.
  c->flags |= gxCellDirty;
}

// TRUE when a cell or range reference of the formula has a corner in the range.
bool GXFormulaRangeOpsTouches(const GXFormulaRecord& f, const GXEngineRange& r) {
  // The two corners alone are tested. For the range B2:C3 a reference to C3:F9 counts, while
  // A1:D4, which encloses it, does not.
  for (const GXFormulaNode& n : f.nodes) {
    if (n.Kind() != gxNodeCell && n.Kind() != gxNodeRange) continue;
    if (GXCellInRange(r, n.range.FirstRow(), n.range.FirstCol()) || GXCellInRange(r, n.range.LastRow(), n.range.LastCol()))
      return true;
  }
  return false;
}

// Takes cells out of the table and enters them again at their transformed place.
void GXFormulaRangeOpsRelocate(int h, std::vector<GXEngineCell*>& cells, int dr, int dc) {
  // All cells leave the table before the first one goes back in. With a shift of one row down, the
  // cell of row 5 would otherwise land on the place that the cell of row 6 still holds.
  for (GXEngineCell* c : cells) GXRemoveCellFromTable(h, c);
  for (GXEngineCell* c : cells) {
    long row = (long)c->row + dr, col = (long)c->col + dc;
    // A cell shifted past an edge of the sheet is released. It is out of the table by now, so
    // nothing else has to be undone, but the caller's vector holds a dead pointer afterwards.
    if (row < 1 || row > GX_ENGINE_MAXROW || col < 0 || col > GX_ENGINE_MAXCOL) {
      GXReleaseCell(c);
      continue;
    }
    c->row = (int)row;
    c->col = (int)col;
    GXReplaceCell(h, c, false);
  }
}

// Declared early because the move and clear functions need it before its definition near the end
// of the file.
void GXFormulaRangeOpsNotifyDependency(int h, const GXEngineCell* c);

int GXFormulaRangeOpsClamp(long v, long lo, long hi) { return (int)(v < lo ? lo : (v > hi ? hi : v)); }

}  // namespace

// Moves the cells of src so that its top left corner lands on destRow, destCol; source and
// destination may overlap. The order matters: formulas are rewritten while every cell still has
// its old position, since the tests against S and D rely on it, then the overwritten cells go, and
// the moving cells are entered last into the space left free.
BOOL GXMoveBlock(int h, const GXEngineRange& src, int destRow, int destCol) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  int dr = destRow - src.FirstRow(), dc = destCol - src.FirstCol();
  GXEngineRange S = src;
  // The destination is cut to the sheet. When two rows are inserted at row 5, S runs from row 5 to
  // the last row and D from row 7 to the last row, although the shifted block would end two rows
  // lower.
  GXEngineRange D = GXMakeRange(GXFormulaRangeOpsClamp((long)S.FirstRow() + dr, 1, GX_ENGINE_MAXROW),
                                GXFormulaRangeOpsClamp((long)S.FirstCol() + dc, 0, GX_ENGINE_MAXCOL),
                                GXFormulaRangeOpsClamp((long)S.LastRow() + dr, 1, GX_ENGINE_MAXROW),
                                GXFormulaRangeOpsClamp((long)S.LastCol() + dc, 0, GX_ENGINE_MAXCOL));
  // Each corner of a name moves only if it lies in the source, so a name can grow or shrink. With
  // two rows inserted at row 5, a whole-column name over rows 3 to 8 keeps row 3 and ends at row
  // 10.
  for (GXNameRecord* n = s->names; n; n = n->next) {
    GXEngineRange r = n->range;
    int r1 = r.FirstRow(), c1 = r.FirstCol(), r2 = r.LastRow(), c2 = r.LastCol();
    if (GXCellInRange(S, r1, c1)) {
      // Names are clamped to the sheet edge, whereas a formula reference pushed over the edge
      // becomes the error operand.
      r1 = GXFormulaRangeOpsClamp((long)r1 + dr, 1, GX_ENGINE_MAXROW);
      c1 = GXFormulaRangeOpsClamp((long)c1 + dc, 0, GX_ENGINE_MAXCOL);
    }
    if (GXCellInRange(S, r2, c2)) {
      r2 = GXFormulaRangeOpsClamp((long)r2 + dr, 1, GX_ENGINE_MAXROW);
      c2 = GXFormulaRangeOpsClamp((long)c2 + dc, 0, GX_ENGINE_MAXCOL);
    }
    r.SetFirstRow(r1);
    r.SetFirstCol(c1);
    r.SetLastRow(r2);
    r.SetLastCol(c2);
    GXNormalizeRange(r);
    n->range = r;
  }
  int taken = GXLockCellLists(h, gxListAll);
  std::vector<GXEngineCell*> moving, over;
  GXCollectRegion(h, S, gxListAll, moving);
  GXCollectRegion(h, D, gxListAll, over);
  // A cell in both blocks is itself moving and must not be discarded. If rows 5 to 10 move to row
  // 7, rows 7 to 10 belong to both, and only the cells of rows 11 and 12 are overwritten.
  over.erase(std::remove_if(over.begin(), over.end(),
                            [&](GXEngineCell* c) { return GXCellInRange(S, c->row, c->col); }),
             over.end());
  // The absolute bits are ignored on purpose: a move takes the data along, so $A$1 has to follow
  // its cell just as A1 does. GXCopyBlock is the one that respects them.
  GXFormulaRangeOpsCorner shift = [&](int& row, int& col, bool, bool, bool) {
    if (GXCellInRange(S, row, col)) {
      row += dr;
      col += dc;
    }
  };
  std::vector<GXEngineCell*> formulas;
  // Cells of both lists can carry a formula record, so both are gathered, and cells without one
  // are skipped in the loop.
  GXCollectList(&s->lists[1], formulas, true);
  GXCollectList(&s->lists[0], formulas, true);
  for (GXEngineCell* c : formulas) {
    // Cells about to be overwritten are left out. They are saved or released below with the
    // formula they had, so rewriting them would put an altered formula into the undo data.
    if (!c->formula || (GXCellInRange(D, c->row, c->col) && !GXCellInRange(S, c->row, c->col))) continue;
    // A reference with a corner in the destination reads other cells after the move even
    // when it does not change: its cell is saved for undo as well.
    if (s->undoRecording && GXFormulaRangeOpsTouches(*c->formula, D)) {
      // The copy is taken before the rewrite so that it holds the old formula. This path does not
      // go through GXFormulaRangeOpsApply, which would save the cell a second time on a change and
      // not at all without one.
      GXSaveCellCopy(h, c);
      if (GXFormulaRangeOpsRewrite(*c->formula, shift)) c->flags |= gxCellDirty;
      continue;
    }
    GXFormulaRangeOpsApply(h, c, [&](GXFormulaRecord& f) { return GXFormulaRangeOpsRewrite(f, shift); });
  }
  for (GXEngineCell* c : over) {
    // The notification reads the formula of the cell, so it has to come before the cell is given
    // away in the next call.
    GXFormulaRangeOpsNotifyDependency(h, c);
    GXSaveOrRelease(h, c);
  }
  GXFormulaRangeOpsRelocate(h, moving, dr, dc);
  GXUnlockCellLists(h, taken);
  return TRUE;
}

BOOL GXInsertRows(int h, int row, int count) {
  // Arguments that leave nothing to insert count as success and change nothing.
  if (row < 1 || row > GX_ENGINE_MAXROW || count <= 0) return TRUE;
  // Inserting is a move of everything from the row downwards: two rows at row 5 move rows 5 to the
  // end so that they start at row 7. Cells that would pass the last row are dropped during
  // relocation.
  return GXMoveBlock(h, GXMakeRange(row, 0, GX_ENGINE_MAXROW, GX_ENGINE_MAXCOL), row + count, 0);
}

BOOL GXInsertCols(int h, int col, int count) {
  if (col < 0 || col > GX_ENGINE_MAXCOL || count <= 0) return TRUE;
  // The destination row equals the first row of the block, so the row shift is zero and only
  // columns move.
  return GXMoveBlock(h, GXMakeRange(1, col, GX_ENGINE_MAXROW, GX_ENGINE_MAXCOL), 1, col + count);
}

namespace {

// Removes rows (or columns) first .. first + n - 1: the cells there are cleared (saved when
// recording), the cells after them move up by n; a reference wholly inside the removed span
// becomes the error operand, a corner inside it moves to the nearest kept row on its side.
BOOL GXFormulaRangeOpsRemove(int h, bool rows, int first, int n) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  int last = first + n - 1;
  // With rows 5 to 7 removed (first 5, n 3), row 4 stays and row 8 becomes 5. Row 6 becomes 5 as a
  // first corner but 4 as a last corner, so rows 6 to 10 shrink to 5 to 7 and rows 3 to 6 to 3 to
  // 4.
  auto mapPos = [&](int p, bool firstCorner) {
    if (p < first) return p;
    if (p <= last) return firstCorner ? first : first - 1;
    return p - n;
  };
  for (GXNameRecord* nm = s->names; nm; nm = nm->next) {
    GXEngineRange r = nm->range;
    if (rows) {
      int a = mapPos(r.FirstRow(), true), b = mapPos(r.LastRow(), false);
      // A name survives even when its whole range is removed. Rows 5 to 7 then map to 5 and 4, and
      // the last row is pulled back to 5, which leaves a name of one row.
      if (b < a) b = a;
      r.SetFirstRow(std::max(a, 1));
      r.SetLastRow(std::max(b, 1));
    } else {
      int a = mapPos(r.FirstCol(), true), b = mapPos(r.LastCol(), false);
      if (b < a) b = a;
      r.SetFirstCol(std::max(a, 0));
      r.SetLastCol(std::max(b, 0));
    }
    nm->range = r;
  }
  int taken = GXLockCellLists(h, gxListAll);
  GXEngineRange cleared = rows ? GXMakeRange(first, 0, last, GX_ENGINE_MAXCOL) : GXMakeRange(1, first, GX_ENGINE_MAXROW, last);
  // Cleared before the formulas are gathered below, so the removed cells are saved with their
  // formulas unaltered and are not rewritten. It also frees the places that the following cells
  // move into.
  GXClearRange(h, cleared);
  auto rewrite = [&](GXFormulaRecord& f) {
    bool changed = false;
    for (GXFormulaNode& nd : f.nodes) {
      if (nd.Kind() != gxNodeCell && nd.Kind() != gxNodeRange) continue;
      GXEngineRange r = nd.range;
      // Only the axis of the removal is looked at; the other coordinates of the reference are kept
      // as they are.
      int lo = rows ? r.FirstRow() : r.FirstCol(), hi = rows ? r.LastRow() : r.LastCol();
      if (lo >= first && hi <= last) {
        GXFormulaRangeOpsErrorNode(nd);
        changed = true;
        continue;
      }
      // At least one end lies outside the removed span here, so the mapped corners stay in order.
      // Neither needs a bounds check, because positions only move towards the start and not below
      // the first kept place.
      int a = mapPos(lo, true), b = r.Single() ? a : mapPos(hi, false);
      // Leaving an unaffected reference alone keeps its cell from being saved for undo and marked
      // dirty.
      if (a == lo && b == hi) continue;
      if (rows) {
        r.SetFirstRow(a);
        r.SetLastRow(b);
      } else {
        r.SetFirstCol(a);
        r.SetLastCol(b);
      }
      nd.range = r;
      changed = true;
    }
    return changed;
  };
  std::vector<GXEngineCell*> cells;
  GXCollectList(&s->lists[1], cells, true);
  GXCollectList(&s->lists[0], cells, true);
  for (GXEngineCell* c : cells)
    if (c->formula) GXFormulaRangeOpsApply(h, c, rewrite);
  std::vector<GXEngineCell*> below;
  // When the removal reaches the last row or column there is nothing behind it. The minimum merely
  // keeps the range on the sheet, and the condition below then skips the collection, so that the
  // last line is not shifted by mistake.
  GXEngineRange after = rows ? GXMakeRange(std::min(last + 1, (int)GX_ENGINE_MAXROW), 0, GX_ENGINE_MAXROW, GX_ENGINE_MAXCOL)
                             : GXMakeRange(1, std::min(last + 1, (int)GX_ENGINE_MAXCOL), GX_ENGINE_MAXROW, GX_ENGINE_MAXCOL);
  if ((rows && last < GX_ENGINE_MAXROW) || (!rows && last < GX_ENGINE_MAXCOL)) GXCollectRegion(h, after, gxListAll, below);
  GXFormulaRangeOpsRelocate(h, below, rows ? -n : 0, rows ? 0 : -n);
  GXUnlockCellLists(h, taken);
  return TRUE;
}

}  // namespace

BOOL GXRemoveRows(int h, int row, int count) {
  if (row < 1 || row > GX_ENGINE_MAXROW || count <= 0) return TRUE;
  // Cuts the count so that the last removed row is at most the last row of the sheet. The removal
  // relies on this when it builds its ranges.
  count = std::min(count, GX_ENGINE_MAXROW - row + 1);
  return GXFormulaRangeOpsRemove(h, true, row, count);
}

BOOL GXRemoveCols(int h, int col, int count) {
  if (col < 0 || col > GX_ENGINE_MAXCOL || count <= 0) return TRUE;
  count = std::min(count, GX_ENGINE_MAXCOL - col + 1);
  return GXFormulaRangeOpsRemove(h, false, col, count);
}

// Copies the cells of src to a block starting at destRow, destCol. A source outside the used range
// ends the call at once, and the destination keeps its cells.
BOOL GXCopyBlock(int h, const GXEngineRange& src, int destRow, int destCol, BOOL noRecalc) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXEngineRange used;
  if (!GXGetUsedRange(h, used) || !GXRangesIntersect(used, src)) return TRUE;
  int dr = destRow - src.FirstRow(), dc = destCol - src.FirstCol();
  GXEngineRange D = GXMakeRange(GXFormulaRangeOpsClamp((long)src.FirstRow() + dr, 1, GX_ENGINE_MAXROW),
                                GXFormulaRangeOpsClamp((long)src.FirstCol() + dc, 0, GX_ENGINE_MAXCOL),
                                GXFormulaRangeOpsClamp((long)src.LastRow() + dr, 1, GX_ENGINE_MAXROW),
                                GXFormulaRangeOpsClamp((long)src.LastCol() + dc, 0, GX_ENGINE_MAXCOL));
  int taken = GXLockCellLists(h, gxListAll);
  std::vector<GXEngineCell*> cells, copies;
  GXCollectRegion(h, src, gxListAll, cells);
  for (GXEngineCell* c : cells) {
    // The clones are made and adjusted before any destination cell is released. When the blocks
    // overlap, a source cell can lie in the destination and would be gone before it was copied.
    GXEngineCell* k = GXCloneCell(c);
    long row = (long)k->row + dr, col = (long)k->col + dc;
    if (row < 1 || row > GX_ENGINE_MAXROW || col < 0 || col > GX_ENGINE_MAXCOL) {
      GXReleaseCell(k);
      continue;
    }
    k->row = (int)row;
    k->col = (int)col;
    if (k->formula &&
        GXFormulaRangeOpsRewrite(*k->formula, [&](int& r, int& cl, bool rowAbs, bool colAbs, bool) {
          // Only the relative parts of a reference follow the copy: =A1+$B$2 copied one row down
          // becomes =A2+$B$2. GXFormulaRangeOpsMapRange turns a reference that leaves the sheet
          // into the error operand.
          if (!rowAbs) r += dr;
          if (!colAbs) cl += dc;
        }))
      k->flags |= gxCellDirty;
    // A copied formula is evaluated at its new place even when all its references are absolute and
    // the rewrite reported no change.
    if (k->CellKind() == gxCellFormula) k->flags |= gxCellDirty;
    copies.push_back(k);
  }
  std::vector<GXEngineCell*> over;
  GXCollectRegion(h, D, gxListAll, over);
  for (GXEngineCell* c : over) GXSaveOrRelease(h, c);
  for (GXEngineCell* k : copies) GXReplaceCell(h, k, false);
  GXUnlockCellLists(h, taken);
  // With noRecalc the caller has to report the changed destination itself before the next
  // recalculation, as StoreCopyCells does.
  if (!noRecalc) {
    GXAddChangedRange(h, src);
    GXAddChangedRange(h, D);
    GXRecalc(h);
  }
  (void)s;
  return TRUE;
}

BOOL GXClearRange(int h, const GXEngineRange& r0) {
  GXEngineRange r = r0;
  // Only the used part can hold cells. If none of the range is used, no change is reported either.
  if (!GXClipToUsedRange(h, r)) return TRUE;
  int taken = GXLockCellLists(h, gxListAll);
  std::vector<GXEngineCell*> cells;
  GXCollectRegion(h, r, gxListAll, cells);
  for (GXEngineCell* c : cells) {
    GXFormulaRangeOpsNotifyDependency(h, c);
    GXSaveOrRelease(h, c);
  }
  GXUnlockCellLists(h, taken);
  // Records the change without recalculating; formulas that read the cleared cells are found by
  // the next GXRecalc.
  GXAddChangedRange(h, r);
  return TRUE;
}

// Deletes a name but keeps the formulas using it: each such operand becomes a plain reference to
// the range the name stood for. An unknown name gives FALSE and changes nothing.
BOOL GXDeleteName(int h, const char* name) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXNameRecord* rec = GXLookupName(h, name);
  if (!rec) return FALSE;
  std::vector<GXEngineCell*> cells;
  GXCollectList(&s->lists[1], cells, true);
  auto plain = [&](GXFormulaRecord& f) {
    bool changed = false;
    for (GXFormulaNode& n : f.nodes) {
      if ((n.Kind() != gxNodeNamedCell && n.Kind() != gxNodeNamedRange) || n.name != rec) continue;
      GXEngineRange r = rec->range;
      bool cell = n.Kind() == gxNodeNamedCell;
      r.SetSingle(cell);
      GXNormalizeRange(r);
      // The low byte of the flags holds the node kind. Only that byte is exchanged, so the other
      // bits, such as the parenthesis, are kept.
      n.flags = (n.flags & ~0xFF) | (cell ? gxNodeCell : gxNodeRange);
      n.name = nullptr;
      n.range = r;
      changed = true;
    }
    return changed;
  };
  // This must run before the record is unlinked, because the rewrite reads its range and compares
  // the name pointers of the nodes with it.
  for (GXEngineCell* c : cells)
    if (c->formula) GXFormulaRangeOpsApply(h, c, plain);
  // Walking the links instead of the records lets the first name be removed like any other. The
  // loop has no end test and relies on the record being in this list.
  GXNameRecord** pp = &s->names;
  while (*pp != rec) pp = &(*pp)->next;
  *pp = rec->next;
  rec->next = nullptr;
  if (s->undoRecording) {
    // The sheet owns at most one deleted name for undo, so the previous one is freed before the
    // new one takes its place.
    delete s->deletedName;
    s->deletedName = rec;
  } else {
    delete rec;
  }
  return TRUE;
}

namespace {

// A formula that is only a number with one dependency cell (=5\A1) hands its change on to
// that cell when it is overwritten or cleared.
void GXFormulaRangeOpsNotifyDependency(int h, const GXEngineCell* c) {
  const GXFormulaRecord* f = c->formula;
  if (!f || f->mainRoot < 0 || f->depRoot < 0 || f->constraintRoot >= 0) return;
  if (f->nodes[(size_t)f->mainRoot].Kind() != gxNodeNumber) return;
  const GXFormulaNode& arg = f->nodes[(size_t)f->depRoot];
  // Exactly one dependency is accepted: the argument node has a left child and no right one. That
  // child must then be a plain cell, since ranges and names are not passed on.
  if (arg.right >= 0 || arg.left < 0) return;
  const GXFormulaNode& dep = f->nodes[(size_t)arg.left];
  if (dep.Kind() == gxNodeCell) GXAddChangedRange(h, dep.range);
}

}  // namespace

// Makes the notification callable from other files; the function itself is local to this one.
void GXNotifyDependencyCell(int h, const GXEngineCell* c) { GXFormulaRangeOpsNotifyDependency(h, c); }

// Moves the block from..to so that it starts at dest, and the lines in between slide over to fill
// the gap. Requests off the sheet, or with dest equal to from, return TRUE without doing anything.
BOOL GXMoveRowsCols(int h, BOOL rows, int from, int to, int dest) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  int limit = rows ? GX_ENGINE_MAXROW : GX_ENGINE_MAXCOL;
  int low = rows ? 1 : 0;
  if (to < from || from < low || to > limit || dest < low || dest == from) return TRUE;
  int n = to - from + 1;
  if (dest + n - 1 > limit) return TRUE;
  // Maps an old position to its new one. Moving rows 3 to 4 to row 7 (n 2) sends 3 and 4 to 7 and
  // 8, while rows 5 to 8 slide up to 3 to 6. Moving rows 7 to 8 to row 3 is the reverse.
  auto map = [&](int p) {
    if (p >= from && p <= to) return dest + (p - from);
    if (dest < from && p >= dest && p <= from - 1) return p + n;
    if (dest > to && p >= to + 1 && p <= dest + n - 1) return p - n;
    return p;
  };
  // The area covers every line that can change its position; in the first example it is rows 3 to
  // 8. Cells outside it are not taken out of the table.
  int a1 = std::min(from, dest), a2 = std::max(to, dest + n - 1);
  auto inArea = [&](int p) { return p >= a1 && p <= a2; };
  for (GXNameRecord* nm = s->names; nm; nm = nm->next) {
    GXEngineRange r = nm->range;
    int first = rows ? r.FirstRow() : r.FirstCol();
    if (!inArea(first)) continue;
    // A name is shifted as a whole by the distance its first line moves, so its length stays the
    // same unless the sheet edge cuts it.
    int shift = map(first) - first;
    if (rows) {
      r.SetFirstRow(first + shift);
      r.SetLastRow(std::min(limit, std::max(low, r.LastRow() + shift)));
    } else {
      r.SetFirstCol(first + shift);
      r.SetLastCol(std::min(limit, std::max(low, r.LastCol() + shift)));
    }
    GXNormalizeRange(r);
    nm->range = r;
  }
  int taken = GXLockCellLists(h, gxListAll);
  GXEngineRange area = rows ? GXMakeRange(a1, 0, a2, GX_ENGINE_MAXCOL) : GXMakeRange(1, a1, GX_ENGINE_MAXROW, a2);
  std::vector<GXEngineCell*> taken_cells;
  GXCollectRegion(h, area, gxListAll, taken_cells);
  auto rewrite = [&](GXFormulaRecord& f) {
    bool changed = false;
    for (GXFormulaNode& nd : f.nodes) {
      if (nd.Kind() != gxNodeCell && nd.Kind() != gxNodeRange) continue;
      GXEngineRange r = nd.range;
      int first = rows ? r.FirstRow() : r.FirstCol(), last = rows ? r.LastRow() : r.LastCol();
      if (!inArea(first) && !inArea(last)) continue;
      // The first line decides for the reference too, and the last one gets the same shift. If the
      // first line keeps its place, the reference stays unchanged even when its end lies in the
      // area.
      int shift = map(first) - first;
      if (shift == 0) continue;
      long nl = (long)last + shift;
      // Unlike a name, a reference whose end would leave the sheet is not cut but becomes the
      // error operand.
      if (nl < low || nl > limit) {
        GXFormulaRangeOpsErrorNode(nd);
        changed = true;
        continue;
      }
      if (rows) {
        r.SetFirstRow(first + shift);
        r.SetLastRow((int)nl);
      } else {
        r.SetFirstCol(first + shift);
        r.SetLastCol((int)nl);
      }
      GXNormalizeRange(r);
      nd.range = r;
      changed = true;
    }
    return changed;
  };
  std::vector<GXEngineCell*> formulas;
  GXCollectList(&s->lists[1], formulas, true);
  GXCollectList(&s->lists[0], formulas, true);
  for (GXEngineCell* c : formulas)
    if (c->formula) GXFormulaRangeOpsApply(h, c, rewrite);
  // Lines trade places here, so all cells leave the table before one of them is entered at a
  // position that another may still occupy.
  for (GXEngineCell* c : taken_cells) GXRemoveCellFromTable(h, c);
  for (GXEngineCell* c : taken_cells) {
    if (rows) c->row = map(c->row); else c->col = map(c->col);
    GXReplaceCell(h, c, false);
  }
  GXUnlockCellLists(h, taken);
  return TRUE;
}

// Reorders the lines first..last within the cross span, where entry i of order is the old offset
// that comes to offset i. The order is checked before anything is touched, so FALSE means an
// unchanged sheet. Names keep their ranges.
BOOL GXPermuteRowsCols(int h, BOOL rows, int first, int last, const std::vector<int>& order, int cross1, int cross2) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  int count = last - first + 1;
  if (count <= 0 || (int)order.size() < count) return FALSE;
  // order[new] = old; build old -> new, refusing a permutation that is none.
  std::vector<int> newOf((size_t)count, -1);
  for (int i = 0; i < count; ++i) {
    int old = order[(size_t)i];
    if (old < 0 || old >= count || newOf[(size_t)old] >= 0) return FALSE;
    newOf[(size_t)old] = i;
  }
  auto inCross = [&](int p) { return p >= cross1 && p <= cross2; };
  int taken = GXLockCellLists(h, gxListAll);
  GXEngineRange span = rows ? GXMakeRange(first, cross1, last, cross2) : GXMakeRange(cross1, first, cross2, last);
  std::vector<GXEngineCell*> cells;
  GXCollectRegion(h, span, gxListConst | gxListFormula, cells);
  auto rewrite = [&](GXFormulaRecord& f) {
    bool changed = false;
    for (GXFormulaNode& nd : f.nodes) {
      if (nd.Kind() != gxNodeCell && nd.Kind() != gxNodeRange) continue;
      GXEngineRange r = nd.range;
      int a = rows ? r.FirstRow() : r.FirstCol(), b = rows ? r.LastRow() : r.LastCol();
      int x1 = rows ? r.FirstCol() : r.FirstRow(), x2 = rows ? r.LastCol() : r.LastRow();
      // Only a reference within a single permuted line and inside the cross span can follow its
      // data. The lines of a longer range may end up scattered, so such a range stays where it is.
      if (a != b || a < first || a > last || !inCross(x1) || !inCross(x2)) continue;
      // With first 10 and newOf 1, 2, 0, a reference to row 12 becomes 10 + newOf[2], which is row
      // 10. The result cannot leave first..last, so no bounds check follows.
      int p = first + newOf[(size_t)(a - first)];
      if (p == a) continue;
      if (rows) {
        r.SetFirstRow(p);
        r.SetLastRow(p);
      } else {
        r.SetFirstCol(p);
        r.SetLastCol(p);
      }
      nd.range = r;
      changed = true;
    }
    return changed;
  };
  std::vector<GXEngineCell*> formulas;
  GXCollectList(&s->lists[1], formulas, true);
  GXCollectList(&s->lists[0], formulas, true);
  for (GXEngineCell* c : formulas)
    if (c->formula) GXFormulaRangeOpsApply(h, c, rewrite);
  for (GXEngineCell* c : cells) GXRemoveCellFromTable(h, c);
  for (GXEngineCell* c : cells) {
    // p is a reference to the row or column of the cell, so the assignment moves the cell itself
    // before it is entered again.
    int& p = rows ? c->row : c->col;
    p = first + newOf[(size_t)(p - first)];
    GXReplaceCell(h, c, false);
  }
  GXUnlockCellLists(h, taken);
  return TRUE;
}
