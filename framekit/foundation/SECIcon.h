// SECIcon.h - small utilities of the frame library: SECIcon (an icon with its drawing size),
// SECDocTemplateUtils (finding document templates and a frame's resource id) and
// CreateScrollBarCtrl.
//
// Design note
//   Invariants:
//   1. SECIcon never destroys the icon it holds; Attach of an icon sets the drawing size to
//      twice the hot spot; a null icon keeps the size.
//   2. SECDocTemplateUtils only reads the application's templates; it owns none. A
//      template's naming string is its registry file-type id (flag set) or name (clear).
//   3. FindDocTemplate narrows the candidates step by step and answers as soon as at most
//      one remains.
#pragma once

#include <afxwin.h>
#include <afxext.h>

class SECIcon : public CObject {
  DECLARE_DYNAMIC(SECIcon)
public:
  SECIcon() : m_hIcon(NULL), m_nWidth(-1), m_nHeight(-1) {}
  void Serialize(CArchive&) override {}

  virtual BOOL LoadIcon(UINT nIDResource, int nWidth, int nHeight);
  virtual BOOL LoadIcon(LPCSTR lpszResourceName, int nWidth, int nHeight);
  virtual BOOL Draw(CDC* pDC, int x, int y, int nWidth, int nHeight, HBRUSH hbrFlickerFree);
  virtual BOOL Draw(CDC* pDC, int x, int y, HBRUSH hbrFlickerFree);

  void Attach(HICON hIcon);
  HICON GetIcon() const { return m_hIcon; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

protected:
  HICON m_hIcon;
  int m_nWidth;
  int m_nHeight;
};

class SECDocTemplateUtils {
public:
  SECDocTemplateUtils() : m_bUseFileTypeId(TRUE) {}
  virtual ~SECDocTemplateUtils() {}

  virtual int GetTemplateIndex(CDocTemplate* pTemplate, const CString& strName);
  virtual CDocTemplate* GetTemplateByIndex(const CString& strName, int nIndex);
  virtual CDocTemplate* FindDocTemplate(CObject* pObject, CDocument* pDoc, CFrameWnd* pFrame);
  virtual UINT GetFrameResourceId(CFrameWnd* pFrame);
  virtual BOOL GetAllTemplates(CPtrList& list);
  virtual void FilterByClasses(CPtrList& list, CDocument* pDoc, CFrameWnd* pFrame);
  virtual void FilterByResourceId(CPtrList& list, CFrameWnd* pFrame);
  virtual void FilterByObjectClass(CPtrList& list, CObject* pObject);
  virtual BOOL GetSingleTemplate(CPtrList& list, CDocTemplate*& pResult);
  virtual BOOL IsDockableFrameClass(CRuntimeClass* pClass);
  virtual CRuntimeClass* GetFrameClass(CDocTemplate* pTemplate, BOOL bDockable);

  BOOL m_bUseFileTypeId;

protected:
  CString NamingString(CDocTemplate* pTemplate) const;
};

// Creates a visible 1 x 1 scroll bar child of pParent at (0, 0) with the given id.
BOOL CreateScrollBarCtrl(CWnd* pParent, DWORD dwStyle, UINT nID);
