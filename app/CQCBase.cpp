// CQCBase.cpp - bases of the program's classes.
#include "CQCBase.h"

IMPLEMENT_DYNAMIC(CQCDocument, CDocument)

CString QVLoadText(UINT nID) {
  CString str;
  str.LoadString(nID);
  return str;
}
