// ChartGdi.h - small GDI helpers shared by the chart library's drawing code.
#pragma once

#include <afxwin.h>

// Selects a GDI object into a DC for the life of the guard.
class Selected {
public:
  Selected(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hOld(hObject != NULL ? ::SelectObject(hDC, hObject) : NULL) {}
  ~Selected() {
    if (m_hOld != NULL) ::SelectObject(m_hDC, m_hOld);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

private:
  HDC m_hDC;
  HGDIOBJ m_hOld;
};

// A bitmap of the current resource module.
inline bool LoadResourceBitmap(CBitmap& bitmap, LPCSTR lpszName) {
  HBITMAP h = ::LoadBitmapA(AfxGetResourceHandle(), lpszName);
  return h != NULL && bitmap.Attach(h);
}

// Japanese texts (any byte above 0x7F, the program's double-byte code page) are drawn with the
// Shift-JIS variant of the selected font for the life of the guard; other texts keep the font.
class ChartTextFont {
public:
  ChartTextFont(HDC hDC, LPCSTR lpszText, int nLength = -1) : m_hDC(hDC) {
    if (hDC == NULL || lpszText == NULL) return;
    bool bWide = false;
    for (int i = 0; (nLength < 0 ? lpszText[i] != '\0' : i < nLength) && !bWide; i++) bWide = (unsigned char)lpszText[i] > 0x7F;
    if (!bWide) return;
    LOGFONTA lf;
    HGDIOBJ hCurrent = ::GetCurrentObject(hDC, OBJ_FONT);
    if (hCurrent == NULL || ::GetObjectA(hCurrent, sizeof(lf), &lf) != sizeof(lf) || lf.lfCharSet == SHIFTJIS_CHARSET) return;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    m_hFont = ::CreateFontIndirectA(&lf);
    if (m_hFont != NULL) m_hOld = ::SelectObject(hDC, m_hFont);
  }
  ~ChartTextFont() {
    if (m_hOld != NULL) ::SelectObject(m_hDC, m_hOld);
    if (m_hFont != NULL) ::DeleteObject(m_hFont);
  }
  ChartTextFont(const ChartTextFont&) = delete;
  ChartTextFont& operator=(const ChartTextFont&) = delete;

private:
  HDC m_hDC;
  HFONT m_hFont = NULL;
  HGDIOBJ m_hOld = NULL;
};
