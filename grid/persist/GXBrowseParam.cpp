// The browse parameter object: the record browser's state kept beside the grid's own.
#include "GXBrowserGrid.h"

// Keeps the browser's edit state, options and pending field values; assignment copies settings,
// while ResetPending drops the values and makes a fresh set. m_nHighestKnown starts at (DWORD)-1
// so that adding 1 gives zero known records.
CGXBrowseParam::CGXBrowseParam()
    : m_bPasteRanges(FALSE), m_bRecordCellsWritable(FALSE), m_dwOptions(255), m_bAllowAppend(TRUE),
      m_bReplacePending(FALSE), m_bReplaceAll(FALSE), m_bBrowseFlag(FALSE), m_nFieldCount(0),
      m_nEditMode(gxBrowseNoMode), m_nCurrentRecordRow(0), m_pOwnedObject(NULL), m_bShowAppendRow(TRUE),
      m_nHighestKnown((DWORD)-1), m_nSecondMark((DWORD)-1), m_nRecordLimit(0x7FFFFFFF), m_pAttached(NULL) {}

CGXBrowseParam::~CGXBrowseParam() {
  FreePendingObjects();
  delete m_pOwnedObject;
  delete m_pAttached;
}

CGXGridParam& CGXBrowseParam::operator=(const CGXGridParam& other) {
  if (this == &other) return *this;
  CGXGridParam::operator=(other);
  // A plain CGXGridParam source leaves the browse settings as they are. Edit mode, pending values
  // and owned pointers are not copied here, so two objects never delete the same one.
  if (const CGXBrowseParam* p = dynamic_cast<const CGXBrowseParam*>(&other)) {
    m_bPasteRanges = p->m_bPasteRanges;
    m_bRecordCellsWritable = p->m_bRecordCellsWritable;
    m_dwOptions = p->m_dwOptions;
    m_bAllowAppend = p->m_bAllowAppend;
    m_nRecordLimit = p->m_nRecordLimit;
  }
  return *this;
}

void CGXBrowseParam::FreePendingObjects() {
  for (CGXBrowseField& f : m_aPending)
    if (f.bOwned) delete f.pBinary;
  m_aPending.clear();
}

void CGXBrowseParam::ResetPending(size_t nFields) {
  // Clearing first makes resize construct every entry anew, so no changed flag survives.
  FreePendingObjects();
  m_aPending.resize(nFields);
}
