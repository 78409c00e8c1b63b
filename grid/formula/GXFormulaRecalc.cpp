// GXFormulaRecalc.cpp - recalculation passes, depth-first cell updates, cycles, constraints.
#include "GXEngine.h"

#include <algorithm>
#include <cstdio>

// Names are resolved at the moment of the call, so a changed name takes effect without touching
// the formulas. r is left unset when the node is no reference.
bool GXNodeIsReference(const GXFormulaNode& n, GXEngineRange& r) {
  switch (n.Kind()) {
    case gxNodeCell:
    case gxNodeRange:
      r = n.range;
      return true;
    case gxNodeNamedCell:
    case gxNodeNamedRange:
      if (!n.name) return false;
      r = n.name->range;
      return true;
    default:
      return false;
  }
}

BOOL GXFormulaIsAffected(int h, GXEngineCell* c) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  // An empty change list means that everything counts as changed, so the pass covers all formulas.
  if (!s->changed) return TRUE;
  for (GXChangedRange* cr = s->changed; cr; cr = cr->next)
    if (GXCellInRange(cr->range, c->row, c->col)) return TRUE;
  if (!c->formula) return FALSE;
  // Finds direct readers only. Cells that depend on a change through other formulas are reached by
  // the tick comparison in GXRecalcCell.
  for (const GXFormulaNode& n : c->formula->nodes) {
    GXEngineRange r;
    if (!GXNodeIsReference(n, r)) continue;
    for (GXChangedRange* cr = s->changed; cr; cr = cr->next)
      if (GXRangesIntersect(cr->range, r)) return TRUE;
  }
  return FALSE;
}

namespace {

// Index span of the nodes under a root (leftmost to rightmost descendant).
void GXFormulaRecalcSpan(const GXFormulaRecord& f, int root, int& lo, int& hi) {
  lo = hi = -1;
  if (root < 0) return;
  std::vector<int> stack{root};
  lo = hi = root;
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    if (i < 0 || (size_t)i >= f.nodes.size()) continue;
    lo = std::min(lo, i);
    hi = std::max(hi, i);
    const GXFormulaNode& n = f.nodes[(size_t)i];
    if (n.left >= 0) stack.push_back(n.left);
    if (n.right >= 0) stack.push_back(n.right);
    // A relative node keeps its row and column expressions in links of their own, which the left
    // and right links do not cover.
    if (n.Kind() == gxNodeRelative) {
      if (n.rowExpr >= 0) stack.push_back(n.rowExpr);
      if (n.colExpr >= 0) stack.push_back(n.colExpr);
    }
  }
}

// The formula cells a cell reads, in node order (constraint nodes excluded).
void GXFormulaRecalcPrecedents(int h, GXEngineCell* c, std::vector<GXEngineCell*>& out) {
  const GXFormulaRecord& f = *c->formula;
  int lo, hi;
  GXFormulaRecalcSpan(f, f.constraintRoot, lo, hi);
  for (size_t i = 0; i < f.nodes.size(); ++i) {
    // Leaves out the constraint by index range, which relies on its nodes lying together in the
    // vector. Without a constraint lo is -1 and nothing is skipped.
    if ((int)i >= lo && (int)i <= hi && lo >= 0) continue;
    const GXFormulaNode& n = f.nodes[i];
    if (n.flags & gxNodeNoDependency) continue;
    GXEngineRange r;
    if (!GXNodeIsReference(n, r)) continue;
    if (n.Kind() == gxNodeCell || n.Kind() == gxNodeNamedCell) {
      GXEngineCell* p = GXFindCell(h, r.FirstRow(), r.FirstCol());
      // Cells without a formula have nothing to bring up to date; a change of their value arrives
      // through the changed ranges.
      if (p && p->formula) out.push_back(p);
    } else {
      GXCollectRegion(h, r, gxListFormula, out);
    }
  }
}

struct GXFormulaRecalcFrame {
  GXEngineCell* cell;
  size_t begin, end, next;  // precedents in the shared pool
  bool mustEvaluate;
  bool waiting;  // the precedent at next - 1 was pushed and is being brought up to date
};

// Work stack and precedent pool, shared by all walks: a nested walk (a formula reading a
// pending cell during its evaluation) works above the frames of the outer one and gives its
// space back before returning.
struct GXFormulaRecalcWork {
  std::vector<GXFormulaRecalcFrame> frames;
  std::vector<GXEngineCell*> pool;
};

GXFormulaRecalcWork& GXFormulaRecalcShared() {
  static GXFormulaRecalcWork w;
  return w;
}

}  // namespace

// Brings a cell and the formulas it reads up to date, depth first. The walk keeps its own stack,
// so a long chain of formulas does not deepen the call stack. A cell already visited in this pass
// returns at once.
void GXRecalcCell(int h, GXEngineCell* start) {
  if (!start || (start->flags & gxCellVisited) || !start->formula) return;
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXFormulaRecalcWork& w = GXFormulaRecalcShared();
  // Everything below this mark belongs to an outer walk. The loop stops here, so a nested walk
  // handles its own frames only.
  const size_t base = w.frames.size();
  auto enter = [&](GXEngineCell* c) {
    c->flags |= gxCellVisited | gxCellInProgress;
    GXFormulaRecalcFrame fr;
    fr.cell = c;
    fr.mustEvaluate = (c->flags & gxCellDirty) != 0;
    fr.waiting = false;
    fr.begin = w.pool.size();
    GXFormulaRecalcPrecedents(h, c, w.pool);
    fr.end = w.pool.size();
    fr.next = fr.begin;
    w.frames.push_back(fr);
  };
  enter(start);
  while (w.frames.size() > base) {
    const size_t top = w.frames.size() - 1;
    GXEngineCell* c = w.frames[top].cell;
    bool pushed = false;
    bool left = false;
    // The waiting test is needed when the last precedent was pushed: next already equals end, but
    // that precedent still has to be compared.
    while (w.frames[top].next < w.frames[top].end || w.frames[top].waiting) {
      GXFormulaRecalcFrame& fr = w.frames[top];
      if (!(c->flags & gxCellEntered)) {
        left = true;
        break;
      }
      GXEngineCell* p;
      if (fr.waiting) {
        fr.waiting = false;
        p = w.pool[fr.next - 1];
      } else {
        p = w.pool[fr.next++];
        // A precedent in progress is still on the stack, so it depends on this cell in turn. It is
        // not waited for, which is what ends the descent in a cycle.
        if (p->flags & gxCellInProgress) {
          c->flags |= gxCellCycle;
          continue;
        }
        if (!(p->flags & gxCellVisited)) {
          // Has to be set before enter, which may grow the frame vector and leave fr dangling.
          fr.waiting = true;
          enter(p);
          pushed = true;
          break;
        }
      }
      if (p->flags & gxCellCycle) s->cycleFound = true;
      // A newer tick means that the precedent was evaluated after this cell. If c has tick 4 and p
      // was just evaluated in pass 5, c is evaluated too and gets tick 5, which carries the change
      // on to its own readers.
      if (c->tick < p->tick) fr.mustEvaluate = true;
    }
    if (pushed) continue;
    if (!left && (c->flags & gxCellEntered) && w.frames[top].mustEvaluate) {
      GXEvaluateFormulaCell(h, c);
      c->flags &= ~(DWORD)gxCellDirty;
      c->tick = s->tick;
    }
    c->flags &= ~(DWORD)gxCellInProgress;
    // Frames end in reverse order, so the precedents of this one lie at the end of the pool and
    // can be cut off.
    w.pool.resize(w.frames[top].begin);
    w.frames.pop_back();
  }
}

int GXCountViolations(int h, GXEngineCellList* list) {
  std::vector<GXEngineCell*> cells;
  GXCollectList(list, cells, true);
  int count = 0;
  for (GXEngineCell* c : cells) {
    // A cell with an error value is not checked and keeps the violation flag it had.
    if (c->ValueKind() == gxValError) continue;
    bool ok = GXEvaluateConstraint(h, c) != FALSE;
    bool was = (c->flags & gxCellViolated) != 0;
    if (!ok) {
      ++count;
      c->flags |= gxCellViolated;
    } else {
      c->flags &= ~(DWORD)gxCellViolated;
    }
    // Marks the cell only when its state flips, in either direction, so that its display is
    // refreshed.
    if (was != !ok) c->flags |= gxCellChanged;
  }
  return count;
}

int GXRecalcPass(int h) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  std::vector<GXEngineCell*> formulas;
  GXCollectList(&s->lists[1], formulas, true);
  bool any = false;
  for (GXEngineCell* c : formulas) {
    // The flags are cleared and the dirty cells marked for the whole list before the first walk
    // starts, since a walk may reach any formula.
    c->flags &= ~(DWORD)(gxCellVisited | gxCellInProgress | gxCellCycle);
    if (GXFormulaIsAffected(h, c)) {
      c->flags |= gxCellDirty;
      any = true;
    }
  }
  int taken = GXLockCellLists(h, gxListAll);
  if (any) {
    ++s->tick;
    // With other methods the cells stay unvisited, and each one is calculated when its value is
    // asked for, as CGXFormulaSheet::EvaluatePending does.
    if (s->recalcMethod == 1)
      for (GXEngineCell* c : formulas)
        if ((c->flags & gxCellEntered) && !(c->flags & gxCellVisited)) GXRecalcCell(h, c);
  }
  GXUnlockCellLists(h, taken);
  int count = 0;
  // Once a message is set, the check is skipped and the count stays 0 until the message is armed
  // again.
  if (s->constraintCheck && s->messageArmed) {
    count = GXCountViolations(h, &s->lists[0]) + GXCountViolations(h, &s->lists[1]);
    if (count == 1) {
      std::snprintf(s->message, sizeof(s->message), "There is 1 constraint violation!");
      s->messageArmed = false;
    } else if (count > 1) {
      std::snprintf(s->message, sizeof(s->message), "There are %d constraint violations!", count);
      s->messageArmed = false;
    }
  }
  return count;
}

BOOL GXRecalc(int h) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  // In this mode nothing is calculated and the collected changes are dropped; FALSE tells the
  // caller so.
  if (s->recalcMode == 1) {
    GXClearChangedRanges(h);
    return FALSE;
  }
  s->cycleFound = false;
  GXRecalcPass(h);
  if (s->cycleFound) {
    // A cycle is repeated up to the iteration limit, or until no constraint is violated when
    // constraints are checked. The changed ranges must last through all passes, because each one
    // selects its dirty cells from them, so they are cleared at the end.
    for (int i = 0; i < s->iterationLimit; ++i) {
      int v = GXRecalcPass(h);
      if (s->constraintCheck && v == 0) break;
    }
  }
  GXClearChangedRanges(h);
  return TRUE;
}

BOOL GXRecalcAll(int h) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  int mode = s->recalcMode;
  // Switches to a mode that calculates for this one call, so a forced recalculation works even
  // when the sheet is set not to recalculate.
  s->recalcMode = 0;
  BOOL r = GXRecalc(h);
  s->recalcMode = mode;
  return r;
}
