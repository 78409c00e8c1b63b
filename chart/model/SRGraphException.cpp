// SRGraphException.cpp - chart exception codes and their messages.
#include "SRGraphException.h"

#include "SRGraphRes.h"

// Turns a numeric chart error code into text from the string table. RaiseChartException throws the
// object by pointer, and a handler calls GetErrorMessage or ReportMessage and then Delete.
// GetMessageId looks the code up in a fixed table, and GetErrorMessage loads that string and cuts
// it to the caller's buffer.
IMPLEMENT_DYNCREATE(SRGraphException, CException)

namespace {
struct CodeMessage {
  int nCode;
  UINT nID;
};
const CodeMessage kMessages[] = {
    {0, IDS_SRG_ERR_NONE},           {1, IDS_SRG_ERR_NOT_DYNAMIC},     {2, IDS_SRG_ERR_GROUP},
    {3, IDS_SRG_ERR_INDEX},          {4, IDS_SRG_ERR_CODE4},           {5, IDS_SRG_ERR_VALUE_TYPE},
    {6, IDS_SRG_ERR_NO_BUFFER},      {7, IDS_SRG_ERR_HALF_NULL},       {8, IDS_SRG_ERR_PLACEMENT_LINE},
    {9, IDS_SRG_ERR_INTERIOR_LINE},  {10, IDS_SRG_ERR_TITLE_LINE},     {11, IDS_SRG_ERR_LEGEND_LINE},
    {12, IDS_SRG_ERR_DISPLAY_LINE},  {13, IDS_SRG_ERR_TEMPLATE_LINE},  {14, IDS_SRG_ERR_CODE14},
    {15, IDS_SRG_ERR_WRONG_TYPE},    {16, IDS_SRG_ERR_CODE16},         {17, IDS_SRG_ERR_DRAW_RANGE},
    {18, IDS_SRG_ERR_FORMAT_TEXT},   {19, IDS_SRG_ERR_SHAPE},          {20, IDS_SRG_ERR_CODE20},
    {21, IDS_SRG_ERR_POLAR_INDEXES}, {22, IDS_SRG_ERR_LOG_LABELS},     {23, IDS_SRG_ERR_XY_ODD},
};
}  // namespace

UINT SRGraphException::GetDefaultMessageId() const { return IDS_SRG_ERR_UNKNOWN; }

UINT SRGraphException::GetMessageId() const {
  // The search is linear, so rows may stand in any order; a code without a row gets the default
  // message.
  for (const CodeMessage& m : kMessages)
    if (m.nCode == m_nCode) return m.nID;
  return GetDefaultMessageId();
}

BOOL SRGraphException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (lpszError == NULL) return FALSE;
  // Emptied first, so that each failure below leaves a terminated string.
  if (nMaxError > 0) lpszError[0] = '\0';
  CString strText;
  UINT nID = GetMessageId();
  if (m_nCode == 0 || nMaxError == 0 || !strText.LoadString(nID) || strText.IsEmpty()) {
    if (pnHelpContext != NULL) *pnHelpContext = 0;
    return FALSE;
  }
  if (pnHelpContext != NULL) *pnHelpContext = nID;
  LPCSTR p = strText;
  UINT n = 0;
  while (p[n] != '\0' && n + 1 < nMaxError) {
    // A lead byte goes only together with its trail byte.
    UINT nChar = (IsDBCSLeadByteEx(932, (BYTE)p[n]) && p[n + 1] != '\0') ? 2 : 1;
    // Leaves room for the terminator: in a buffer of 4, the first double-byte character fits,
    // while a second would need 5 bytes and is left out whole.
    if (n + nChar + 1 > nMaxError) break;
    n += nChar;
  }
  memcpy(lpszError, p, n);
  lpszError[n] = '\0';
  return TRUE;
}

void SRGraphException::ReportMessage() {
  char szMessage[256];
  UINT nHelp = 0;
  // If no text can be had the box still appears, empty and with help id 0.
  if (!GetErrorMessage(szMessage, sizeof szMessage, &nHelp)) szMessage[0] = '\0';
  AfxMessageBox(szMessage, MB_ICONEXCLAMATION, nHelp);
}

// Created with new because the handler's Delete() has to free it.
void AFXAPI RaiseChartException(int nCode) { throw new SRGraphException(nCode); }
