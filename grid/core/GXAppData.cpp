#include "GXAppData.h"


CGXAppData::CGXAppData()
    : m_pStyleCompareSubsetImp(NULL), m_pStyleSerializeImp(NULL), m_pDocSerializeImp(NULL),
      m_pVX5CompatibleImp(NULL), m_pParamCopyOperatorImp(NULL), m_pNumberFormattingImp(NULL),
      m_nGridLinePlacement(0), m_wGridLineStyle(0) {
  lstrcpyA(m_cDecimalSeparator, ".");
  lstrcpyA(m_cThousandSeparator, ",");
}

CGXAppData::~CGXAppData() {
  delete m_pStyleCompareSubsetImp;
  delete m_pStyleSerializeImp;
  delete m_pDocSerializeImp;
  delete m_pVX5CompatibleImp;
  delete m_pParamCopyOperatorImp;
  delete m_pNumberFormattingImp;
}

CGXAppData* AFXAPI GXGetAppData() {
  static CGXAppData appData;
  return &appData;
}

GX_SYS_DATA::GX_SYS_DATA() : m_nSysColors(0), m_cxBorder(2), m_cyBorder(2), m_bNewLook(TRUE) {
  // The layer targets Windows 4 and later only: 3-D borders are two pixels wide.
  UpdateSysColors();
}

void GX_SYS_DATA::UpdateSysColors() {
  for (int i = 0; i < nCachedColors; ++i) m_clrSysColors[i] = ::GetSysColor(i);
  m_nSysColors = nCachedColors;
  clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
  clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
  clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
  clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
  clr3DDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrWindow = ::GetSysColor(COLOR_WINDOW);
  clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
  clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
}

COLORREF GX_SYS_DATA::GetSysColor(int nIndex) const {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex < m_nSysColors) return m_clrSysColors[nIndex];
  return ::GetSysColor(nIndex);
}

static CThreadLocal<GX_SYS_DATA> _gxSysData;

GX_SYS_DATA* AFXAPI GXGetSysData() { return _gxSysData.GetData(); }

static CString _gxLastMissingFeature;

void AFXAPI GXFeatureNotAvailable(LPCSTR pszFeature) {
  _gxLastMissingFeature = pszFeature;
  CString msg;
  msg.Format("grid: %s not available\n", pszFeature);
  ::OutputDebugStringA(msg);
}

LPCSTR AFXAPI GXGetLastMissingFeature() { return _gxLastMissingFeature; }
