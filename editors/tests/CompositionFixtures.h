// CompositionFixtures.h - small product structures for the tests of the structure model, tree
// and item dialog: rows written as (final item, item, child, code), items with their types.
#pragma once

#include <string.h>

#include <vector>

#include "CQCompositionData.h"

namespace comptest {

inline void SetText(char* p, size_t cb, const char* s) { QVCompSet(p, cb, s); }

// A row of final item f: item i is made from child c under code e at process order o.
inline _composition Row(const char* f, const char* i, const char* c, const char* e = "", int o = 1) {
  _composition r;
  memset(&r, 0, sizeof(r));
  SetText(r.FINALITEMCODE, sizeof(r.FINALITEMCODE), f);
  SetText(r.OUTITEMCODE, sizeof(r.OUTITEMCODE), i);
  SetText(r.INITEMCODE, sizeof(r.INITEMCODE), c);
  SetText(r.EDITIONCODE, sizeof(r.EDITIONCODE), e);
  SetText(r.OVERLAPMETHOD, sizeof(r.OVERLAPMETHOD), "ES");
  r.PROCESSORDER = o;
  r.REQUIREDVALUE = 1.0;
  return r;
}

inline _item Item(const char* code, const char* type, const char* name = "") {
  _item it;
  memset(&it, 0, sizeof(it));
  SetText(it.ITEMCODE, sizeof(it.ITEMCODE), code);
  SetText(it.ITEMTYPE, sizeof(it.ITEMTYPE), type);
  SetText(it.ITEMNAME, sizeof(it.ITEMNAME), name);
  return it;
}

inline _process Process(const char* code, const char* name) {
  _process p;
  memset(&p, 0, sizeof(p));
  SetText(p.PROCESSCODE, sizeof(p.PROCESSCODE), code);
  SetText(p.PROCESSNAME, sizeof(p.PROCESSNAME), name);
  return p;
}

inline void Load(CQCompositionData& m, const std::vector<_composition>& rows, const std::vector<_item>& items = {},
                 const std::vector<_process>& processes = {}) {
  m.Load(items.empty() ? NULL : items.data(), (int)items.size(), processes.empty() ? NULL : processes.data(),
         (int)processes.size(), rows.empty() ? NULL : rows.data(), (int)rows.size());
}

// The final items as a tree build records them: every valid row's final item, last row wins.
inline void IndexFinalItems(CQCompositionData& m) {
  m.m_finalItems.RemoveAll();
  for (int i = 0; i < m.GetRowCount(); ++i)
    if (m.IsValidRow(i)) m.m_finalItems.SetAt(QVCOMP_TEXT(m.Row(i), FINALITEMCODE), i);
}

inline CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace comptest
