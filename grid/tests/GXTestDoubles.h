// Test doubles for the application features the value model calls (number recognition,
// styles-map copying), and a guard that installs one for a test and empties the slot after.
#pragma once

#include <cstdlib>
#include <cstring>

#include "GXAppData.h"
#include "GXStylesMap.h"

// Recognises plain decimal numbers (what the real feature recognises and more is not needed
// by the value model's tests).
class CTestNumberFormatting : public CGXAbstractNumberFormattingImp {
public:
  CString& FormatNumber(CString& strRet, const CGXStyle*, LPCSTR pszValue, unsigned) override {
    strRet = pszValue ? pszValue : "";
    return strRet;
  }
  BOOL ParseNumber(LPCSTR psz, double& d, unsigned*, unsigned*) override {
    char* end = NULL;
    d = strtod(psz, &end);
    return end != psz && *end == 0;
  }
};

// Copies a styles map the way the application's copy feature does.
class CTestParamCopy : public CGXAbstractGridParamCopyOperatorImp {
public:
  void CopyParam(CGXGridParam&, const CGXGridParam&) override {}
  void CopyProperties(CGXProperties&, const CGXProperties&) override {}
  void CopyStylesMap(CGXStylesMap& t, const CGXStylesMap& o) override {
    if (&t == &o) return;
    t.RemoveAll();
    t.m_pStyleClass = o.m_pStyleClass;
    for (POSITION pos = o.m_mwpIdInfo.GetStartPosition(); pos != NULL;) {
      WORD id;
      void* pv;
      o.m_mwpIdInfo.GetNextAssoc(pos, id, pv);
      t.m_mwpIdInfo.SetAt(id, o.CopyBaseStyleInfo(*static_cast<CGXStylesMapBaseStyleEntry*>(pv)));
    }
    for (POSITION pos = o.m_mswNameId.GetStartPosition(); pos != NULL;) {
      CString name;
      void* pv;
      o.m_mswNameId.GetNextAssoc(pos, name, pv);
      t.m_mswNameId.SetAt(name, pv);
    }
    for (POSITION pos = o.m_mwpResourceId.GetStartPosition(); pos != NULL;) {
      WORD id;
      void* pv;
      o.m_mwpResourceId.GetNextAssoc(pos, id, pv);
      t.m_mwpResourceId.SetAt(id, pv);
    }
    t.m_nLastId = o.m_nLastId;
    t.m_strMapName = o.m_strMapName;
    t.m_wStyleStandard = t.GetBaseStyleId(52768);
    t.m_wStyleColHeader = t.GetBaseStyleId(52770);
    t.m_wStyleRowHeader = t.GetBaseStyleId(52769);
  }
};

template <class T, class Slot>
class CFeatureGuard {
public:
  explicit CFeatureGuard(Slot*& slot) : m_slot(slot) {
    delete m_slot;
    m_slot = new T;
  }
  ~CFeatureGuard() {
    delete m_slot;
    m_slot = NULL;
  }

private:
  Slot*& m_slot;
};

typedef CFeatureGuard<CTestNumberFormatting, CGXAbstractNumberFormattingImp> CNumberFormattingGuard;
typedef CFeatureGuard<CTestParamCopy, CGXAbstractGridParamCopyOperatorImp> CParamCopyGuard;
