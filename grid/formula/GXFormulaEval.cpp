// GXFormulaEval.cpp - evaluation of parsed formulas: operators, references, result storing.
#include "GXEngine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Raised to abort one evaluation; caught by GXEvaluateRoot.
struct GXFormulaEvalAbort {
  // A message number as GXMessageText takes it; extra is put in front of that message's text.
  int code;
  std::string extra;
};

struct GXFormulaEvalContext {
  int h;
  // The position of the cell being evaluated, from which relative references are counted.
  int row, col;
  const GXFormulaRecord* f;
};

[[noreturn]] void GXFormulaEvalRaise(int code, const std::string& extra = std::string()) {
  throw GXFormulaEvalAbort{code, extra};
}

GXValue GXFormulaEvalNode(GXFormulaEvalContext& cx, int idx);

// Kinds used throughout: 0 number, 1 text, 2 range, 3 cell reference, 5 not available, 6 error
// with its code.
GXValue GXFormulaEvalNumber(double d) {
  GXValue v;
  v.kind = 0;
  v.number = d;
  return v;
}

// Replaces a cell reference by the cell's value; FALSE for ranges and other kinds.
bool GXFormulaEvalResolve(GXValue& v, GXFormulaEvalContext& cx) {
  if (v.kind == 0 || v.kind == 1) return true;
  if (v.kind == 6) GXFormulaEvalRaise(v.code, v.text);
  if (v.kind != 3) return false;
  GXEngineSheet* s = GXGetEngineSheet(cx.h);
  GXEngineCell* c = GXFindCell(cx.h, v.range.FirstRow(), v.range.FirstCol());
  // A cell that is already visited or in progress is not recalculated again, which keeps a
  // circular reference from recursing without end; its stored value is used as it stands.
  if (c && c->CellKind() == gxCellFormula && (c->flags & gxCellDirty) &&
      !(c->flags & (gxCellVisited | gxCellInProgress))) {
    // A pending formula read outside its precedents' order is brought up to date here.
    if (s->evalDepth >= GX_EVAL_MAXDEPTH) GXFormulaEvalRaise(148);
    ++s->evalDepth;
    try {
      GXRecalcCell(cx.h, c);
    } catch (...) {
      // The depth is put back on an exception too, otherwise each aborted evaluation would use up
      // part of the limit for good.
      --s->evalDepth;
      throw;
    }
    --s->evalDepth;
    // Looked up again instead of trusting the pointer across the recalculation.
    c = GXFindCell(cx.h, v.range.FirstRow(), v.range.FirstCol());
  }
  if (c && c->CellKind() != gxCellPlaceholder) {
    switch (c->ValueKind()) {
      case gxValNA: v = GXValue(); v.kind = 5; return true;
      // The reader gets code 133 rather than the code stored in the failing cell.
      case gxValError: GXFormulaEvalRaise(133);
      case gxValNumber: v = GXFormulaEvalNumber(c->number); return true;
      case gxValHeapText:
      case gxValShortText: {
        GXValue t;
        t.kind = 1;
        t.text = c->text;
        v = t;
        return true;
      }
      default: break;
    }
  }
  // Reached for a missing cell, a placeholder or a cell without a value. If blanks are not zeros,
  // an error value with code 60 is returned, not raised, so callers have to test for kind 6 even
  // after a true result.
  if (s->blanksAreZeros) {
    v = GXFormulaEvalNumber(0);
    return true;
  }
  v = GXValue();
  v.kind = 6;
  v.code = 60;
  return true;
}

// Text is not parsed as a number: "12" raises 128. Empty text counts as 0 when blanks are zeros.
double GXFormulaEvalToNumber(GXValue v, GXFormulaEvalContext& cx) {
  if (v.kind == 3) GXFormulaEvalResolve(v, cx);
  if (v.kind == 0) return v.number;
  if (v.kind == 6) GXFormulaEvalRaise(v.code, v.text);
  if (v.kind == 1 && v.text.empty() && GXGetEngineSheet(cx.h)->blanksAreZeros) return 0;
  GXFormulaEvalRaise(128);
}

// Text or a not-available value read from a cell counts as 0, whereas text written in the formula
// itself raises 128.
long GXFormulaEvalToInteger(GXValue v, GXFormulaEvalContext& cx) {
  if (v.kind == 3) {
    GXFormulaEvalResolve(v, cx);
    if (v.kind == 1 || v.kind == 5) return 0;
  }
  if (v.kind == 1) GXFormulaEvalRaise(128);
  if (v.kind == 6) GXFormulaEvalRaise(v.code, v.text);
  if (v.kind != 0) GXFormulaEvalRaise(128);
  double d = v.number;
  // Written as a negated test so that a NaN fails it too. The open bounds admit values that
  // truncate into range, such as -2147483648.5; 4294967295 passes and becomes -1.
  if (!(d > -2147483649.0 && d < 4294967296.0)) GXFormulaEvalRaise(136);
  double t = std::trunc(d);
  // Values from 2^31 up wrap to their two's-complement 32-bit value.
  return (long)(int)(unsigned)(long long)t;
}

GXValue GXFormulaEvalChild(GXFormulaEvalContext& cx, int idx) {
  if (idx < 0 || (size_t)idx >= cx.f->nodes.size()) GXFormulaEvalRaise(284);
  return GXFormulaEvalNode(cx, idx);
}

// Keeps at least one character, so text made of spaces shrinks to one space and still differs from
// empty text.
std::string GXFormulaEvalTrimRight(const std::string& s) {
  size_t n = s.size();
  while (n > 1 && isspace((unsigned char)s[n - 1])) --n;
  return s.substr(0, n);
}

GXValue GXFormulaEvalCompare(GXFormulaEvalContext& cx, const GXFormulaNode& n) {
  static const int msgs[] = {94, 90, 93, 96, 92, 95};  // ==, !=, <, >, <=, >=
  // Operators 17 to 22 map to 0 to 5, the index both into msgs and into the switch at the end.
  int which = n.op - 17;
  GXValue a = GXFormulaEvalChild(cx, n.left), b = GXFormulaEvalChild(cx, n.right);
  if (!GXFormulaEvalResolve(a, cx) || !GXFormulaEvalResolve(b, cx)) GXFormulaEvalRaise(msgs[which]);
  if (a.kind == 6) GXFormulaEvalRaise(a.code);
  if (b.kind == 6) GXFormulaEvalRaise(b.code);
  int cmp;
  // Values of different kinds are unequal but not an error. For ordering, text comes before
  // numbers, so "abc" < 5 gives 1; a not-available value against another kind cannot be ordered
  // and raises.
  if (a.kind != b.kind) {
    if (which == 0) return GXFormulaEvalNumber(0);
    if (which == 1) return GXFormulaEvalNumber(1);
    if (a.kind == 1 && b.kind == 0) cmp = -1;
    else if (a.kind == 0 && b.kind == 1) cmp = 1;
    else GXFormulaEvalRaise(msgs[which]);
  } else if (a.kind == 0) {
    cmp = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  } else if (a.kind == 1) {
    // Compares bytes, so case matters, while trailing spaces do not: "ab " equals "ab".
    cmp = std::strcmp(GXFormulaEvalTrimRight(a.text).c_str(), GXFormulaEvalTrimRight(b.text).c_str());
    cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
  } else {
    cmp = 0;  // two not-available values compare equal
  }
  bool r = false;
  switch (which) {
    case 0: r = cmp == 0; break;
    case 1: r = cmp != 0; break;
    case 2: r = cmp < 0; break;
    case 3: r = cmp > 0; break;
    case 4: r = cmp <= 0; break;
    case 5: r = cmp >= 0; break;
  }
  return GXFormulaEvalNumber(r ? 1 : 0);
}

GXValue GXFormulaEvalOperator(GXFormulaEvalContext& cx, const GXFormulaNode& n) {
  auto num = [&](int i) { return GXFormulaEvalToNumber(GXFormulaEvalChild(cx, i), cx); };
  auto integer = [&](int i) { return GXFormulaEvalToInteger(GXFormulaEvalChild(cx, i), cx); };
  switch (n.op) {
    // The left operand goes into a variable first because C++ does not fix the order within one
    // sum; when both sides fail, the left error is the one reported.
    case 0: { double a = num(n.left); return GXFormulaEvalNumber(a + num(n.right)); }
    case 1: { double a = num(n.left); return GXFormulaEvalNumber(a - num(n.right)); }
    // One-operand operators keep their operand in right.
    case 2: return GXFormulaEvalNumber(num(n.right));
    case 3: return GXFormulaEvalNumber(-num(n.right));
    case 4: { double a = num(n.left); return GXFormulaEvalNumber(a * num(n.right)); }
    case 5: {
      double a = num(n.left), b = num(n.right);
      if (b == 0) GXFormulaEvalRaise(70);
      return GXFormulaEvalNumber(a / b);
    }
    case 6: {
      double a = num(n.left), b = num(n.right);
      // Cleared because pow sets errno on failure but does not reset it. (-1)^0.5 yields a NaN and
      // raises 70.
      errno = 0;
      double r = std::pow(a, b);
      if (errno || std::isnan(r) || std::isinf(r)) GXFormulaEvalRaise(70);
      return GXFormulaEvalNumber(r);
    }
    case 7: {
      long a = integer(n.left), b = integer(n.right);
      if (b == 0) GXFormulaEvalRaise(122);
      // The sign follows the left operand: -7 and 3 give -1. The wide type keeps -2147483648 with
      // -1 from overflowing.
      long long r = (long long)a % (long long)b;
      return GXFormulaEvalNumber((double)r);
    }
    case 8:
      // The right side is not evaluated when the left one decides, so an error there, such as a
      // division by zero, does not surface. The next case does likewise for a nonzero left side.
      if (num(n.left) == 0) return GXFormulaEvalNumber(0);
      return GXFormulaEvalNumber(num(n.right) != 0 ? 1 : 0);
    case 9:
      if (num(n.left) != 0) return GXFormulaEvalNumber(1);
      return GXFormulaEvalNumber(num(n.right) != 0 ? 1 : 0);
    case 10: return GXFormulaEvalNumber(num(n.right) == 0 ? 1 : 0);
    case 11: {
      // Joins two texts or combines the bits of two numbers: "ab" and "cd" give "abcd", 12 and 10
      // give 8. A mix raises 140, and a joined text over the limit raises 150 instead of being
      // cut.
      GXValue a = GXFormulaEvalChild(cx, n.left), b = GXFormulaEvalChild(cx, n.right);
      if (!GXFormulaEvalResolve(a, cx) || !GXFormulaEvalResolve(b, cx)) GXFormulaEvalRaise(91);
      if (a.kind == 6) GXFormulaEvalRaise(a.code);
      if (b.kind == 6) GXFormulaEvalRaise(b.code);
      if (a.kind != b.kind) GXFormulaEvalRaise(140);
      if (a.kind == 1) {
        if (a.text.size() + b.text.size() > GX_FORMULA_MAXTEXT) GXFormulaEvalRaise(150);
        GXValue t;
        t.kind = 1;
        t.text = a.text + b.text;
        return t;
      }
      if (a.kind != 0) GXFormulaEvalRaise(91);
      return GXFormulaEvalNumber((double)(int)(GXFormulaEvalToInteger(a, cx) & GXFormulaEvalToInteger(b, cx)));
    }
    case 12: { long a = integer(n.left); return GXFormulaEvalNumber((double)(int)(a | integer(n.right))); }
    case 13: { long a = integer(n.left); return GXFormulaEvalNumber((double)(int)(a ^ integer(n.right))); }
    case 14: return GXFormulaEvalNumber((double)(int)~integer(n.right));
    case 15: {
      long a = integer(n.left), b = integer(n.right);
      // Shifting as unsigned avoids overflow of a signed value, and the count is taken modulo 32:
      // 1 shifted by 33 gives 2.
      return GXFormulaEvalNumber((double)(int)((unsigned)a << ((unsigned)b & 31)));
    }
    case 16: {
      long a = integer(n.left), b = integer(n.right);
      return GXFormulaEvalNumber((double)((int)a >> ((unsigned)b & 31)));
    }
    case 17: case 18: case 19: case 20: case 21: case 22:
      return GXFormulaEvalCompare(cx, n);
    case 23: {
      double c = num(n.left);
      if (n.right < 0 || (size_t)n.right >= cx.f->nodes.size()) GXFormulaEvalRaise(284);
      // The right node just carries the two branches and is not evaluated itself. The chosen
      // branch alone runs, so an error in the other one has no effect.
      const GXFormulaNode& br = cx.f->nodes[(size_t)n.right];
      return GXFormulaEvalChild(cx, c != 0 ? br.left : br.right);
    }
    case 24: {
      GXValue a = GXFormulaEvalChild(cx, n.left), b = GXFormulaEvalChild(cx, n.right);
      // Both operands must still be references, which is why the children are not resolved here.
      // B5 and A2 give the range A2..B5 after normalizing.
      if (a.kind != 3 || b.kind != 3) GXFormulaEvalRaise(141);
      GXEngineRange r = a.range;
      r.SetSingle(false);
      r.SetLastRow(b.range.FirstRow());
      r.SetLastCol(b.range.FirstCol());
      r.SetLastRowAbs(b.range.FirstRowAbs());
      r.SetLastColAbs(b.range.FirstColAbs());
      GXNormalizeRange(r);
      GXValue v;
      v.kind = 2;
      v.range = r;
      return v;
    }
    case 25: return GXFormulaEvalNumber(num(n.right) / 100);
    case gxOpError: {
      GXValue v;
      v.kind = 6;
      v.code = 89;
      return v;
    }
    default: GXFormulaEvalRaise(278);
  }
}

// Node levels open across all nested evaluations; past the limit the evaluation stops with
// "recursion too deep" long before the stack would run out.
int& GXFormulaEvalLevels() {
  static int levels = 0;
  return levels;
}

const int GXFormulaEvalMaxLevels = 1024;

struct GXFormulaEvalLevel {
  GXFormulaEvalLevel() {
    if (++GXFormulaEvalLevels() > GXFormulaEvalMaxLevels) {
      // A constructor that throws gets no destructor call, so the count has to be taken back here.
      --GXFormulaEvalLevels();
      GXFormulaEvalRaise(148);
    }
  }
  ~GXFormulaEvalLevel() { --GXFormulaEvalLevels(); }
};

GXValue GXFormulaEvalNode(GXFormulaEvalContext& cx, int idx) {
  // Declared first so that its destructor lowers the count on each way out, exceptions included.
  GXFormulaEvalLevel level;
  const GXFormulaNode& n = cx.f->nodes[(size_t)idx];
  GXValue v;
  switch (n.Kind()) {
    case gxNodeOperator: return GXFormulaEvalOperator(cx, n);
    case gxNodeNumber: return GXFormulaEvalNumber(n.number);
    case gxNodeString: v.kind = 1; v.text = n.text; return v;
    // Stays a reference instead of becoming the cell's value, because the range operator needs the
    // position. GXFormulaEvalResolve fetches the value where one is wanted.
    case gxNodeCell: v.kind = 3; v.range = n.range; return v;
    case gxNodeRange: v.kind = 2; v.range = n.range; return v;
    case gxNodeNamedCell:
    case gxNodeNamedRange:
      if (!n.name) GXFormulaEvalRaise(283);
      v.kind = n.Kind() == gxNodeNamedCell ? 3 : 2;
      // The range is read from the name record at each evaluation, so a redefined name takes
      // effect without parsing again.
      v.range = n.name->range;
      return v;
    case gxNodeName: GXFormulaEvalRaise(283);
    case gxNodeFunction: GXFormulaEvalRaise(166);  // no worksheet functions are installed
    case gxNodeRelative: {
      // A missing offset counts as 0 and fractions are cut toward zero. In C5, a column offset of
      // -1.9 and a row offset of 2 refer to B7.
      double dc = n.colExpr >= 0 ? std::trunc(GXFormulaEvalToNumber(GXFormulaEvalChild(cx, n.colExpr), cx)) : 0;
      double dr = n.rowExpr >= 0 ? std::trunc(GXFormulaEvalToNumber(GXFormulaEvalChild(cx, n.rowExpr), cx)) : 0;
      double r = cx.row + dr, c = cx.col + dc;
      // Tested as doubles, before the casts below, because a huge offset would not fit an int.
      if (r < 1 || r > GX_ENGINE_MAXROW || c < 0 || c > GX_ENGINE_MAXCOL) GXFormulaEvalRaise(110);
      v.kind = 3;
      v.range = GXMakeRange((int)r, (int)c, (int)r, (int)c, true);
      return v;
    }
    default: GXFormulaEvalRaise(284);
  }
}

}  // namespace

// Turns a raised abort or a lack of memory into a value of kind 6 and notes it in the shared
// outcome; other exceptions pass through. The result may still be a cell reference or a range,
// which GXFormulaEvalFinal or the caller has to deal with.
GXValue GXEvaluateRoot(int h, int row, int col, const GXFormulaRecord& f, int root) {
  GXEngineOutcome& o = GXGetOutcome();
  o.failed = FALSE;
  GXFormulaEvalContext cx{h, row, col, &f};
  try {
    if (root < 0 || (size_t)root >= f.nodes.size()) GXFormulaEvalRaise(284);
    return GXFormulaEvalNode(cx, root);
  } catch (const GXFormulaEvalAbort& a) {
    GXValue v;
    v.kind = 6;
    v.code = a.code;
    v.text = a.extra;
    o.failed = TRUE;
    o.code = a.code;
    return v;
  } catch (const std::bad_alloc&) {
    GXValue v;
    v.kind = 6;
    v.code = 5;
    o.failed = TRUE;
    o.code = 5;
    return v;
  }
}

namespace {

// Resolves a result in the cell's own context (a cell reference becomes its value).
GXValue GXFormulaEvalFinal(int h, GXEngineCell* c, GXValue v) {
  if (v.kind != 3) return v;
  GXFormulaEvalContext cx{h, c->row, c->col, c->formula};
  // Needs its own handler, since resolving happens after GXEvaluateRoot has returned and can still
  // raise.
  try {
    GXFormulaEvalResolve(v, cx);
  } catch (const GXFormulaEvalAbort& a) {
    GXValue e;
    e.kind = 6;
    e.code = a.code;
    e.text = a.extra;
    return e;
  }
  return v;
}

}  // namespace

// Errors are stored in the cell, so TRUE does not mean that the formula succeeded. Each case
// compares with the old value before overwriting it, and gxCellChanged is set just when the two
// differ.
BOOL GXEvaluateFormulaCell(int h, GXEngineCell* c) {
  if (!c || !c->formula) return TRUE;
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXValue v = GXFormulaEvalFinal(h, c, GXEvaluateRoot(h, c->row, c->col, *c->formula, c->formula->mainRoot));
  int oldKind = c->ValueKind();
  bool changed = false;
  switch (v.kind) {
    case 0:
      changed = oldKind != gxValNumber || c->number != v.number;
      GXSetCellNumber(c, v.number);
      break;
    case 1: {
      // Cut before comparing, because the stored text is cut as well; otherwise an over-long
      // result would look changed each time.
      std::string t = v.text.size() > GX_FORMULA_MAXTEXT ? v.text.substr(0, GX_FORMULA_MAXTEXT) : v.text;
      changed = (oldKind != gxValHeapText && oldKind != gxValShortText) || c->text != t;
      GXSetCellText(c, t);
      break;
    }
    case 5:
      changed = oldKind != gxValNA;
      c->text.clear();
      c->SetValueKind(gxValNA);
      break;
    default: {
      // A result that is still a range cannot be held in one cell and becomes error 149.
      int code = v.kind == 6 ? v.code : 149;
      std::string extra = v.kind == 6 ? v.text : std::string();
      changed = oldKind != gxValError || c->errorCode != code || c->errorExtra != extra;
      c->text.clear();
      c->errorCode = code;
      c->errorExtra = extra;
      c->SetValueKind(gxValError);
      // Keeps one message per arming: the first new error writes it and disarms, so later errors
      // do not replace it.
      if (changed && s->messageArmed) {
        char inner[400];
        std::snprintf(inner, sizeof(inner), "ERROR: %s %s ", extra.c_str(), GXMessageText(code));
        std::snprintf(s->message, sizeof(s->message), "Cell %s%d: %s", GXColumnLetters(c->col), c->row, inner);
        s->messageArmed = false;
      }
      break;
    }
  }
  if (changed) c->flags |= gxCellChanged;
  return TRUE;
}

BOOL GXEvaluateConstraint(int h, GXEngineCell* c) {
  if (!c || !c->formula || c->formula->constraintRoot < 0) return TRUE;
  GXValue v = GXEvaluateRoot(h, c->row, c->col, *c->formula, c->formula->constraintRoot);
  v = GXFormulaEvalFinal(h, c, v);
  // Just a numeric 0 counts as a violated constraint; other numbers, text and errors all pass.
  return !(v.kind == 0 && v.number == 0);
}
