// CQCMessstr.cpp - message text from the string table.
#include "CQCMessstr.h"

const CString& CQCMessstr::LoadMessageText(UINT nID) {
  CString& s = m_strMessage[0];
  if (!s.LoadString(nID) || s.IsEmpty()) s.Format("LoadStringError (id=%u)", nID);
  return s;
}
