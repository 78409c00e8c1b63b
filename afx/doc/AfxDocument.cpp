// AfxDocument.cpp - CDocument: views, updates, opening, saving and closing.
#include "afxext.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() : m_pDocTemplate(NULL), m_bModified(FALSE), m_bAutoDelete(TRUE), m_bEmbedded(FALSE) {}

CDocument::~CDocument() {
  // Views still listed lose their document; they are not deleted here (their windows
  // own them).
  for (POSITION pos = m_viewList.GetHeadPosition(); pos != NULL;) {
    CView* pView = static_cast<CView*>(m_viewList.GetNext(pos));
    pView->m_pDocument = NULL;
  }
  m_viewList.RemoveAll();
  if (m_pDocTemplate != NULL) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  char szFull[MAX_PATH];
  LPSTR lpszFilePart = NULL;
  DWORD n = ::GetFullPathNameA(lpszPathName, MAX_PATH, szFull, &lpszFilePart);
  m_strPathName = (n > 0 && n < MAX_PATH) ? szFull : lpszPathName;
  // The title is the file name without its folder.
  CString strTitle = m_strPathName;
  int nSlash = -1;
  for (int i = 0; i < strTitle.GetLength(); i++) {
    unsigned char c = (unsigned char)strTitle[i];
    if (AfxIsLeadByte932(c)) { i++; continue; }
    if (c == '\\' || c == '/' || c == ':') nSlash = i;
  }
  SetTitle(strTitle.Mid(nSlash + 1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }

void CDocument::AddView(CView* pView) {
  if (pView == NULL || pView->m_pDocument == this) return;
  if (pView->m_pDocument != NULL) pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (pos == NULL) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = NULL;
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // The last view gone closes an auto-delete document (invariant 2).
  if (m_viewList.IsEmpty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A view may go away in its OnUpdate only at the risk of its own caller; the list
  // position is taken before the call so that the walk survives the view leaving.
  for (POSITION pos = m_viewList.GetHeadPosition(); pos != NULL;) {
    CView* pView = static_cast<CView*>(m_viewList.GetNext(pos));
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::UpdateFrameCounts() {
  // Count the distinct visible frames of the views.
  CPtrList frames;
  for (POSITION pos = m_viewList.GetHeadPosition(); pos != NULL;) {
    CView* pView = static_cast<CView*>(m_viewList.GetNext(pos));
    if (pView->m_hWnd == NULL || !::IsWindowVisible(pView->m_hWnd)) continue;
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame != NULL && frames.Find(pFrame) == NULL) frames.AddTail(pFrame);
  }
  int nFrames = (int)frames.GetCount();
  int iFrame = 1;
  for (POSITION pos = frames.GetHeadPosition(); pos != NULL;) {
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(frames.GetNext(pos));
    pFrame->m_nWindow = nFrames == 1 ? 0 : iFrame++;
    pFrame->m_nIdleFlags |= CFrameWnd::idleTitle;
    // The caption follows now when the frame is already up; idle time does it otherwise.
    pFrame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The template sees what the document does not handle.
  return m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- life cycle -----------------------------------------------------------------------------
BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

CFile* CDocument::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  CFile* pFile = new CFile;
  if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
    delete pFile;
    return NULL;
  }
  return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
  if (bAbort) pFile->Abort();
  else pFile->Close();
  delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFileException fe;
  CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
  if (pFile == NULL) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while loading, in case of failure
  BOOL bOK = FALSE;
  try {
    CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    ar.Close();
    bOK = TRUE;
  } catch (CException* e) {
    ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    e->Delete();
  }
  ReleaseFile(pFile, !bOK);
  if (!bOK) {
    DeleteContents();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  CFileException fe;
  CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
  if (pFile == NULL) {
    ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
    return FALSE;
  }
  BOOL bOK = FALSE;
  try {
    CArchive ar(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    ar.Close();
    bOK = TRUE;
  } catch (CException* e) {
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    e->Delete();
  }
  ReleaseFile(pFile, !bOK);
  if (!bOK) return FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  // A cancelled operation says nothing; otherwise the exception's own text, else the
  // framework's prompt with the file name.
  if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;
  char szText[512] = "";
  if (e != NULL && e->GetErrorMessage(szText, sizeof(szText)) && szText[0] != '\0') {
    AfxMessageBox(szText, MB_ICONEXCLAMATION);
    return;
  }
  CString strPrompt;
  AfxFormatStrings(strPrompt, AfxLoadFrameworkString(nIDPDefault), &lpszPathName, 1);
  AfxMessageBox(strPrompt, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
  // No view going away below may close this document again (invariant 2).
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!m_viewList.IsEmpty()) {
    CView* pView = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame == NULL) {
      // A view outside any frame only leaves the list.
      m_viewList.RemoveHead();
      pView->m_pDocument = NULL;
      continue;
    }
    PreCloseFrame(pFrame);
    pFrame->DestroyWindow();
    // A frame that somehow kept the view: take it out so the loop ends.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) {
      m_viewList.RemoveHead();
      pView->m_pDocument = NULL;
    }
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

// ---- closing ----------------------------------------------------------------------------------
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
  // Another frame on this document keeps it alive: nothing to ask.
  for (POSITION pos = m_viewList.GetHeadPosition(); pos != NULL;) {
    CView* pView = static_cast<CView*>(m_viewList.GetNext(pos));
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame != NULL && pFrame != pFrameArg) return TRUE;
  }
  return SaveModified();
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString strName = m_strPathName;
  if (strName.IsEmpty()) strName = m_strTitle;
  if (strName.IsEmpty()) strName = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
  CString strPrompt;
  LPCSTR lpsz = strName;
  AfxFormatStrings(strPrompt, AfxLoadFrameworkString(AFX_IDP_ASK_TO_SAVE), &lpsz, 1);
  switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoFileSave();
    case IDNO:
      return TRUE;
    default:
      // An answer the box cannot give (a script's) keeps the frame open.
      return FALSE;
  }
}

BOOL CDocument::DoFileSave() {
  DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(m_strPathName);
  if (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY)) return DoSave(NULL);
  return DoSave(m_strPathName.IsEmpty() ? NULL : (LPCSTR)m_strPathName);
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString newName = lpszPathName;
  if (newName.IsEmpty()) {
    newName = m_strPathName;
    if (newName.IsEmpty()) newName = m_strTitle;
    if (!AfxGetDocManager()->DoPromptFileName(newName, AFX_IDS_UNTITLED, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                                              FALSE, m_pDocTemplate))
      return FALSE;
  }
  CWaitCursor wait;
  if (!OnSaveDocument(newName)) return FALSE;
  if (bReplace) SetPathName(newName);
  return TRUE;
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(NULL); }
