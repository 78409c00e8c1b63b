// GXFormulaSheetArchive.cpp - writing and reading a formula sheet in an object archive, and
// copying a sheet from another cell store.
#include "GXFormulaSheet.h"

#include "GXRange.h"
#include "GXStyle.h"

#include <cstring>
#include <memory>

namespace {

// Serialize writes this number first and accepts no other on loading, so a change to the record
// layout needs a new value here.
const WORD GXFormulaSheetArchiveSchema = 1;

// Writes one cell as tag, kinds, marks, position, style, formula text and value.
// GXFormulaSheetArchiveReadCell must take the fields in this same order and under the same kind
// tests, or everything after them is misread.
void GXFormulaSheetArchiveWriteCell(CArchive& ar, int h, GXEngineCell* c) {
  ar << (BYTE)1;
  ar << (BYTE)c->CellKind();
  ar << (BYTE)c->ValueKind();
  // Bits 15 to 22 of the flags travel as one byte. Bit 17, for example, is stored as 4, and the
  // reader's shift by 15 puts it back at bit 17.
  ar << (BYTE)((c->flags >> 15) & 0xFF);
  ar << (DWORD)c->row;
  ar << (DWORD)c->col;
  ar << static_cast<const CObject*>(c->style);
  if (c->CellKind() == gxCellFormula || c->CellKind() == gxCellConstFormula)
    ar << CString(c->formula ? GXPrintFormula(h, *c->formula).c_str() : "");
  switch (c->ValueKind()) {
    case gxValError: ar << (WORD)c->errorCode; break;
    case gxValNumber: ar << c->number; break;
    case gxValHeapText:
    case gxValShortText: ar << CString(c->text.c_str()); break;
    default: break;
  }
}

// Reads a style object; a reference to one read before is copied, as every cell owns its own.
CGXStyle* GXFormulaSheetArchiveReadStyle(CArchive& ar) {
  // An unchanged map count after ReadObject means the archive handed back an object loaded
  // earlier, so a clone is needed to keep two cells from owning one style.
  DWORD before = ar.GetMapCount();
  CObject* p = ar.ReadObject(RUNTIME_CLASS(CGXStyle));
  if (!p) return nullptr;
  CGXStyle* st = static_cast<CGXStyle*>(p);
  return ar.GetMapCount() == before ? st->Clone() : st;
}

void GXFormulaSheetArchiveReadCell(CArchive& ar, int h) {
  BYTE kind, valueKind, marks;
  DWORD row, col;
  ar >> kind >> valueKind >> marks >> row >> col;
  // Row 0 is refused because header cells stay in CGXData, while column 0 is valid: it is grid
  // column 1.
  if (kind > gxCellConstFormula || valueKind > gxValShortText || row < 1 || row > (DWORD)GX_ENGINE_MAXROW ||
      col > (DWORD)GX_ENGINE_MAXCOL)
    AfxThrowArchiveException(CArchiveException::badIndex);
  // The smart pointer frees the style if a later read throws; ownership passes to the cell only at
  // the release below.
  std::unique_ptr<CGXStyle> style(GXFormulaSheetArchiveReadStyle(ar));
  CString formula;
  if (kind == gxCellFormula || kind == gxCellConstFormula) ar >> formula;
  WORD code = 0;
  double number = 0;
  CString text;
  switch (valueKind) {
    case gxValError: ar >> code; break;
    case gxValNumber: ar >> number; break;
    case gxValHeapText:
    case gxValShortText: ar >> text; break;
    default: break;
  }
  GXEngineSheet* s = GXGetEngineSheet(h);
  std::unique_ptr<GXFormulaRecord> rec;
  if (kind == gxCellFormula || kind == gxCellConstFormula) {
    if (formula.GetLength() > (int)GX_FORMULA_MAXTEXT) formula = formula.Left((int)GX_FORMULA_MAXTEXT);
    rec.reset(new GXFormulaRecord());
    if (!GXParseFormula(h, formula, *rec)) {
      // A formula that no longer parses comes back as a text holding its text.
      rec.reset();
      // Switching both kinds also discards the saved result, so the value step below stores the
      // formula's text instead.
      kind = gxCellText;
      valueKind = gxValHeapText;
      text = formula;
    }
  }
  // A placeholder never displaces a cell already present. The test comes after all fields are
  // read, so the archive stands at the next tag.
  if (kind == gxCellPlaceholder && GXFindCell(h, (int)row, (int)col)) return;
  GXEngineCell* c = GXAllocCell(GXListForKind(s, kind));
  c->row = (int)row;
  c->col = (int)col;
  c->SetCellKind(kind);
  c->formula = rec.release();
  c->flags |= (DWORD)marks << 15;
  c->flags &= ~(DWORD)(gxCellVisited | gxCellInProgress);
  c->style = style.release();
  switch (valueKind) {
    case gxValError:
      c->errorCode = code;
      c->SetValueKind(gxValError);
      break;
    case gxValNumber: GXSetCellNumber(c, number); break;
    case gxValHeapText:
    case gxValShortText: GXSetCellText(c, std::string((LPCSTR)text)); break;
    default: c->SetValueKind(valueKind); break;
  }
  GXReplaceCell(h, c, false);
}

}  // namespace

void CGXFormulaSheet::Serialize(CArchive& ar) {
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  if (ar.IsStoring()) {
    ar << GXFormulaSheetArchiveSchema;
    CGXData::Serialize(ar);
    ar << (WORD)e->iterationLimit << (WORD)e->blanksAreZeros << (WORD)e->recalcMode << (WORD)e->recalcMethod
       << (WORD)e->constraintCheck;
    CStringArray names;
    GetRangeNames(names);
    names.Serialize(ar);
    // List 1 holds the formula cells. Loading does not depend on list order, since each record
    // names its own kind.
    for (int list : {0, 1, 2}) {
      std::vector<GXEngineCell*> cells;
      GXCollectList(&e->lists[list], cells, true);
      for (GXEngineCell* c : cells) {
        // The record includes the cell's current value, so a pending evaluation has to run before
        // it is written.
        EvaluatePending(c);
        GXFormulaSheetArchiveWriteCell(ar, m_nEngine, c);
      }
    }
    // A zero where the next tag would be ends the cells, so no count is stored.
    ar << (BYTE)0;
    return;
  }
  WORD schema;
  ar >> schema;
  if (schema != GXFormulaSheetArchiveSchema) AfxThrowArchiveException(CArchiveException::badSchema);
  CGXData::Serialize(ar);
  // The engine is emptied only after the schema check and the base data have succeeded, and before
  // settings, names and cells arrive.
  ResetEngine();
  WORD v[5];
  for (WORD& w : v) ar >> w;
  GXSetIterationLimit(m_nEngine, v[0]);
  GXSetBlanksAreZeros(m_nEngine, v[1]);
  GXSetRecalcMode(m_nEngine, v[2]);
  GXSetRecalcMethod(m_nEngine, v[3]);
  GXSetConstraintCheck(m_nEngine, v[4]);
  CStringArray names;
  names.Serialize(ar);
  // Names must exist before the cells are read, because each formula is parsed from its text as it
  // arrives.
  SetRangeNames(names);
  for (;;) {
    BYTE tag;
    ar >> tag;
    if (tag == 0) break;
    if (tag != 1) AfxThrowArchiveException(CArchiveException::badIndex);
    GXFormulaSheetArchiveReadCell(ar, m_nEngine);
  }
}

CGXData* CGXFormulaSheet::CopyFrom(const CGXData& other) {
  if (&other == this) return this;
  // The base part first: its copy clears this store (through RemoveAll) before the cells come.
  CGXData::operator=(other);
  ResetEngine();
  if (const CGXFormulaSheet* src = dynamic_cast<const CGXFormulaSheet*>(&other)) {
    GXEngineSheet* from = GXGetEngineSheet(src->m_nEngine);
    GXEngineSheet* to = GXGetEngineSheet(m_nEngine);
    // Names first: the copied formulas are pointed at this sheet's name records.
    CStringArray names;
    const_cast<CGXFormulaSheet*>(src)->GetRangeNames(names);
    SetRangeNames(names);
    // The result must go back to GXUnlockCellLists after the loop.
    int taken = GXLockCellLists(m_nEngine, gxListAll);
    for (int list : {2, 0, 1}) {
      std::vector<GXEngineCell*> cells;
      GXCollectList(&from->lists[list], cells, true);
      for (GXEngineCell* c : cells) {
        GXEngineCell* k = GXCopyCell(&to->lists[list], c);
        // Each cell deletes its own style, so sharing the source's pointer would free it twice.
        k->style = c->style ? c->style->Clone() : nullptr;
        GXReplaceCell(m_nEngine, k, false);
      }
    }
    GXUnlockCellLists(m_nEngine, taken);
    to->iterationLimit = from->iterationLimit;
    to->blanksAreZeros = from->blanksAreZeros;
    to->recalcMode = from->recalcMode;
    to->recalcMethod = from->recalcMethod;
    SetConstraintCheck(from->constraintCheck);
    std::vector<GXEngineCell*> formulas;
    GXCollectList(&to->lists[1], formulas, true);
    for (GXEngineCell* c : formulas) {
      if (!c->formula) continue;
      // Copied nodes still point at the source sheet's name records; looking each name up here
      // ties them to this sheet.
      for (GXFormulaNode& n : c->formula->nodes)
        if (n.name) n.name = GXLookupName(m_nEngine, n.name->name.c_str());
    }
    return this;
  }
  // Stored cell values move into the engine; column 0 (row headers) stays.
  for (INT_PTR r = 1; r < m_apapCellStyle.GetSize(); ++r) {
    CGXStylePtrArray* row = m_apapCellStyle.GetRowAt(r);
    if (!row) continue;
    for (INT_PTR c = 1; c < row->GetSize(); ++c) {
      CGXStyle* st = row->GetStyleAt(c);
      if (!st) continue;
      // The slot is cleared before the smart pointer takes the style, leaving a single owner.
      row->SetAt(c, NULL);
      std::unique_ptr<CGXStyle> owned(st);
      // The style is split: its value goes to the engine, and the remaining attributes become the
      // engine cell's style.
      CGXStyle valueless(*st);
      valueless.SetIncludeValue(FALSE);
      if (st->GetIncludeValue()) {
        if (!st->GetValue().IsEmpty()) SetExpressionRowCol((DWORD)r, (DWORD)c, st->GetValue());
        else SetTextRowCol((DWORD)r, (DWORD)c, "");
      }
      if (valueless.GetIncludeMask() == 0) continue;
      GXEngineCell* cell = FindCell((DWORD)r, (DWORD)c);
      if (!cell) {
        // A style without a value still needs a cell to carry it, so an empty text is stored and
        // its value kind then set to none. Grid column 3 is passed as engine column 2.
        if (!GXStoreText(m_nEngine, (int)r, (int)c - 1, "")) continue;
        cell = FindCell((DWORD)r, (DWORD)c);
        cell->SetValueKind(gxValNone);
      }
      delete cell->style;
      cell->style = valueless.Clone();
    }
    // Only the row header can remain: the row shrinks to one entry if column 0 has a style, else
    // to none and is deleted.
    row->SetSize(row->GetStyleAt(0) ? 1 : 0);
    if (row->GetSize() == 0) {
      delete row;
      m_apapCellStyle.SetAt(r, NULL);
    }
  }
  INT_PTR last = m_apapCellStyle.GetSize();
  while (last > 0 && !m_apapCellStyle.GetRowAt(last - 1)) --last;
  // Trailing empty rows are cut off. If only rows 0 and 2 remain, the size becomes 3.
  m_apapCellStyle.SetSize(last);
  return this;
}
