// QCDialog.cpp - the utility's base dialog.
#include "QCDialog.h"

CString& CQCDialog::LoadMessage(UINT nID) {
  m_strMsg[0].Empty();
  m_strMsg[0].LoadString(nID);
  return m_strMsg[0];
}
