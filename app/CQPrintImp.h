// CQPrintImp.h - printing help for the views: the device context's mapping for a zoom, page
// margins from millimetres to device units in the grid's print settings, and the tokens of
// the page header and footer texts.
#pragma once

#include "CQCBase.h"

class CGXProperties;
class CPrintInfo;

class CQCObject : public CObject {
public:
  CString m_strMess[6];
};

class CQPrintImp : public CQCObject {
public:
  // Isotropic mapping: window extents from the grid's logical inch, viewport extents from the
  // device's pixels per inch times the scale.
  static void PrepareDC(CDC* pDC, double dScale);
  // Millimetres to device units (zoom 0 or less counts as 1), truncated, into the settings.
  static void SetPageMargins(CGXProperties* pProps, double dTop, double dLeft, double dRight, double dBottom,
                             double dZoom);
  // %Y %m %d %H %M %S: the current local time; %P page and %N page count ("???" without print
  // information); %B data source; %U user; %V the active MDI child's title.
  static void ExpandPageText(CString& strText, CPrintInfo* pInfo);
  // The same with the time, names and title given (for the tests and the preview).
  static void ExpandPageTextAt(CString& strText, CPrintInfo* pInfo, __time64_t tNow, LPCSTR pszDataSource,
                               LPCSTR pszUser, LPCSTR pszViewTitle);
};
