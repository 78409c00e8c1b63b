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
