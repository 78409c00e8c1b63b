// SECIcon.cpp - the icon holder, template lookups and the scroll bar helper.
#include "SECIcon.h"

// Holds an icon with the size to draw it at, looks up document templates and creates scroll bar
// controls. The template lookups start from a fresh list of the application's templates, borrowed
// and not owned, and pick from it by naming string or by successive filters. FindDocTemplate runs
// the filters from class to resource id to object and stops once the list has at most one entry.
// Nothing is cached, so a template registered later is seen by the next call.
IMPLEMENT_DYNAMIC(SECIcon, CObject)

BOOL SECIcon::LoadIcon(UINT nIDResource, int nWidth, int nHeight) {
  return LoadIcon(MAKEINTRESOURCEA(nIDResource), nWidth, nHeight);
}

BOOL SECIcon::LoadIcon(LPCSTR lpszResourceName, int nWidth, int nHeight) {
  HINSTANCE hInst = AfxGetResourceHandle();
  if (hInst == NULL) return FALSE;
  HICON hIcon = (HICON)::LoadImageA(hInst, lpszResourceName, IMAGE_ICON, nWidth, nHeight, LR_DEFAULTCOLOR);
  if (hIcon == NULL) return FALSE;
  // Attach derives a size from the icon itself, so the requested size has to be stored after it or
  // it would be overwritten.
  Attach(hIcon);
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  return TRUE;
}

BOOL SECIcon::Draw(CDC* pDC, int x, int y, int nWidth, int nHeight, HBRUSH hbrFlickerFree) {
  if (pDC == NULL || m_hIcon == NULL) return FALSE;
  // A width or height of 0 makes DrawIconEx use the icon's own size, because DI_DEFAULTSIZE is not
  // among the flags.
  return ::DrawIconEx(pDC->GetSafeHdc(), x, y, m_hIcon, nWidth, nHeight, 0, hbrFlickerFree, DI_NORMAL);
}

BOOL SECIcon::Draw(CDC* pDC, int x, int y, HBRUSH hbrFlickerFree) {
  return Draw(pDC, x, y, m_nWidth, m_nHeight, hbrFlickerFree);
}

void SECIcon::Attach(HICON hIcon) {
  m_hIcon = hIcon;
  if (hIcon == NULL) return;
  ICONINFO ii;
  if (!::GetIconInfo(hIcon, &ii)) return;
  // The hot spot of an icon is its centre, so a hot spot of 16 gives a width of 32.
  m_nWidth = 2 * (int)ii.xHotspot;
  m_nHeight = 2 * (int)ii.yHotspot;
  // GetIconInfo creates copies of both bitmaps that the caller must delete, or each Attach would
  // leak them. A black-and-white icon has no colour bitmap.
  if (ii.hbmColor != NULL) ::DeleteObject(ii.hbmColor);
  if (ii.hbmMask != NULL) ::DeleteObject(ii.hbmMask);
}

// ---- SECDocTemplateUtils ------------------------------------------------------------------
CString SECDocTemplateUtils::NamingString(CDocTemplate* pTemplate) const {
  CString str;
  pTemplate->GetDocString(str, m_bUseFileTypeId ? CDocTemplate::regFileTypeId : CDocTemplate::regFileTypeName);
  return str;
}

int SECDocTemplateUtils::GetTemplateIndex(CDocTemplate* pTemplate, const CString& strName) {
  CPtrList list;
  if (pTemplate == NULL || !GetAllTemplates(list)) return -1;
  int nIndex = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    CDocTemplate* p = (CDocTemplate*)list.GetNext(pos);
    // Only templates with the given naming string are counted. If the first and third of three
    // templates share it, the third has index 1. The answer is -1 when pTemplate's own string
    // differs from strName.
    if (NamingString(p) != strName) continue;
    if (p == pTemplate) return nIndex;
    ++nIndex;
  }
  return -1;
}

CDocTemplate* SECDocTemplateUtils::GetTemplateByIndex(const CString& strName, int nIndex) {
  CPtrList list;
  if (!GetAllTemplates(list)) return NULL;
  CDocTemplate* pLast = NULL;
  int nSeen = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    CDocTemplate* p = (CDocTemplate*)list.GetNext(pos);
    if (NamingString(p) != strName) continue;
    pLast = p;
    if (nSeen++ == nIndex) return p;
  }
  // An index beyond the matches yields the last match, so index 5 among two gives the second;
  // without a match the result is NULL.
  return pLast;
}

CDocTemplate* SECDocTemplateUtils::FindDocTemplate(CObject* pObject, CDocument* pDoc, CFrameWnd* pFrame) {
  if (pObject == NULL || pDoc == NULL || pFrame == NULL) return NULL;
  CPtrList list;
  CDocTemplate* pResult = NULL;
  // The result can be ignored: on failure the list stays empty and the next step answers NULL.
  GetAllTemplates(list);
  if (GetSingleTemplate(list, pResult)) return pResult;
  FilterByClasses(list, pDoc, pFrame);
  if (GetSingleTemplate(list, pResult)) return pResult;
  FilterByResourceId(list, pFrame);
  if (GetSingleTemplate(list, pResult)) return pResult;
  FilterByObjectClass(list, pObject);
  if (GetSingleTemplate(list, pResult)) return pResult;
  CDocument* pObjDoc = pObject->IsKindOf(RUNTIME_CLASS(CDocument)) ? (CDocument*)pObject : NULL;
  CDocTemplate* pRecorded = pObjDoc != NULL ? pObjDoc->GetDocTemplate() : NULL;
  // The template recorded in the document counts only if it survived the filters.
  if (pRecorded != NULL && list.Find(pRecorded) != NULL) return pRecorded;
  // At least two candidates remain here, since GetSingleTemplate would have answered otherwise, so
  // the list has a head; the first in the document manager's order wins.
  return (CDocTemplate*)list.GetHead();
}

// CFrameWnd::LoadFrame stores the frame's resource id in m_nIDHelp, which makes it comparable with
// a template's m_nIDResource.
UINT SECDocTemplateUtils::GetFrameResourceId(CFrameWnd* pFrame) { return pFrame != NULL ? pFrame->m_nIDHelp : 0; }

BOOL SECDocTemplateUtils::GetAllTemplates(CPtrList& list) {
  if (AfxGetApp() == NULL) return FALSE;
  CDocManager* pManager = AfxGetDocManager();
  if (pManager == NULL) return FALSE;
  for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != NULL;)
    list.AddTail(pManager->GetNextDocTemplate(pos));
  return TRUE;
}

namespace {

// Removes the templates for which `keep` is false.
template <class Pred>
void KeepIf(CPtrList& list, Pred keep) {
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    // GetNext moves pos on before the test, so the element to remove has to be remembered;
    // removing it leaves pos valid.
    POSITION cur = pos;
    if (!keep((CDocTemplate*)list.GetNext(pos))) list.RemoveAt(cur);
  }
}

}  // namespace

void SECDocTemplateUtils::FilterByClasses(CPtrList& list, CDocument* pDoc, CFrameWnd* pFrame) {
  CRuntimeClass* pDocClass = pDoc->GetRuntimeClass();
  CRuntimeClass* pFrameClass = pFrame->GetRuntimeClass();
  // Classes are compared for identity, so a template registered for a base class of the document
  // or frame is dropped.
  KeepIf(list, [&](CDocTemplate* t) { return t->m_pDocClass == pDocClass && t->m_pFrameClass == pFrameClass; });
}

void SECDocTemplateUtils::FilterByResourceId(CPtrList& list, CFrameWnd* pFrame) {
  const UINT nID = GetFrameResourceId(pFrame);
  KeepIf(list, [nID](CDocTemplate* t) { return t->m_nIDResource == nID; });
}

void SECDocTemplateUtils::FilterByObjectClass(CPtrList& list, CObject* pObject) {
  CRuntimeClass* pClass = pObject->GetRuntimeClass();
  KeepIf(list, [&](CDocTemplate* t) {
    if (pObject->IsKindOf(RUNTIME_CLASS(CDocument))) return t->m_pDocClass == pClass;
    if (pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return t->m_pFrameClass == pClass;
    if (pObject->IsKindOf(RUNTIME_CLASS(CView))) return t->m_pViewClass == pClass;
    // An object that is neither document, frame nor view empties the list, and FindDocTemplate
    // then answers NULL.
    return false;
  });
}

BOOL SECDocTemplateUtils::GetSingleTemplate(CPtrList& list, CDocTemplate*& pResult) {
  // With several candidates pResult is left untouched. An empty list counts as settled and gives
  // TRUE with NULL.
  if (list.GetCount() > 1) return FALSE;
  pResult = list.IsEmpty() ? NULL : (CDocTemplate*)list.GetHead();
  return TRUE;
}

BOOL SECDocTemplateUtils::IsDockableFrameClass(CRuntimeClass* pClass) {
  // The dockable frame registers itself when its folder of the library is linked in.
  CRuntimeClass* pDockable = CRuntimeClass::FromName("SECDockableFrame");
  return pClass != NULL && pDockable != NULL && pClass->IsDerivedFrom(pDockable);
}

CRuntimeClass* SECDocTemplateUtils::GetFrameClass(CDocTemplate* pTemplate, BOOL bDockable) {
  if (pTemplate == NULL) return NULL;
  // Only the library's multi-document template knows a dockable frame class; until it is
  // linked in, no template has one.
  if (bDockable) return NULL;
  return pTemplate->m_pFrameClass;
}

BOOL CreateScrollBarCtrl(CWnd* pParent, DWORD dwStyle, UINT nID) {
  if (pParent == NULL || pParent->GetSafeHwnd() == NULL) return FALSE;
  // For a child window the menu argument carries the control id. The handle is not returned, so
  // the caller reaches the control through nID.
  HWND hWnd = ::CreateWindowExA(0, "SCROLLBAR", NULL, dwStyle | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                pParent->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, AfxGetInstanceHandle(), NULL);
  return hWnd != NULL;
}
