// GXGridHint.cpp - the hint between views of one grid document.
#include "GXGridHint.h"

IMPLEMENT_DYNCREATE(CGXGridHint, CObject)

CGXGridHint::CGXGridHint() : CGXGridHint(0, -1) {}

CGXGridHint::CGXGridHint(int id, int nGridId)
    : m_id(id), m_pStyle(NULL), m_mt(0), m_nRow1(0), m_nRow2(0), m_nRow3(0), m_nCol1(0), m_nCol2(0), m_nCol3(0),
      m_dwParam(0), m_lParam(0), m_vptr(NULL), m_flags(0), m_nGridId(nGridId) {}
