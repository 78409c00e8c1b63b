// SRGraphException.h - the exception of the chart library: a numeric code whose message comes
// from the chart's string table (SRGraphRes.h). Raised by pointer in the framework's style
// (RaiseChartException); the handler that catches it calls Delete().
#pragma once

#include <afx.h>

class SRGraphException : public CException {
  DECLARE_DYNCREATE(SRGraphException)
public:
  explicit SRGraphException(int nCode = 0) : m_nCode(nCode) {}

  int GetCode() const { return m_nCode; }

  // Code 0 and a message that cannot be loaded give an empty buffer, help id 0 and FALSE;
  // otherwise the help id is the string id and at most nMaxError - 1 bytes are copied
  // (never half of a double-byte character).
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
  virtual UINT GetDefaultMessageId() const;
  virtual UINT GetMessageId() const;
  // Shows the message in a box with the exclamation icon.
  void ReportMessage();

  int m_nCode;
};

[[noreturn]] void AFXAPI RaiseChartException(int nCode);
