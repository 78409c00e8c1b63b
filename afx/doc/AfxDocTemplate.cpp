// AfxDocTemplate.cpp - document templates (single and multiple), the module's document
// manager, and the framework's built-in texts.
#include "afxext.h"

#include <memory>

// Creates, tracks and closes documents through templates, each of which ties one resource id to a
// document, frame and view class. The manager owns the list of templates and routes File New, File
// Open and printer setup to them. To open a path it asks the templates for a match, and the best
// one builds document and frame, loads the data and runs the first view update. The base class
// walks documents only through GetFirstDocPosition and GetNextDoc, so the single and multiple
// variants differ mainly in storage. A template must pass through AddDocTemplate before use, since
// that loads its strings.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CCmdTarget)

// ---- built-in framework texts ---------------------------------------------------------------
namespace {
// One fallback row. The lookup is linear and returns the first row whose id matches, so a second
// row with the same id would have no effect.
struct FrameworkText {
  UINT nID;
  const char* lpszText;
};
// Used only when the program's string table lacks the id.
const FrameworkText g_frameworkTexts[] = {
    {AFX_IDS_IDLEMESSAGE, "レディ"},
    {AFX_IDS_HELPMODEMESSAGE, "ヘルプを表示する項目をクリックしてください"},
    {AFX_IDS_UNTITLED, "無題"},
    {AFX_IDS_HIDE, "隠す(&H)"},
    {AFX_IDS_PREVIEWPAGEDESC, "ページ %u\nページ %u-%u\n"},
    {AFX_IDS_ONEPAGE, "1 ページ(&O)"},
    {AFX_IDS_TWOPAGE, "2 ページ(&T)"},
    {AFX_IDS_PREVIEW_CLOSE, "閉じる(&C)"},
    {AFX_IDS_PREVIEW_PRINT, "印刷(&P)..."},
    {AFX_IDS_PREVIEW_NEXT, "次ページ(&N)"},
    {AFX_IDS_PREVIEW_PREV, "前ページ(&V)"},
    {AFX_IDS_PREVIEW_ZOOMIN, "拡大(&I)"},
    {AFX_IDS_PREVIEW_ZOOMOUT, "縮小(&O)"},
    {AFX_IDS_PRINTTOFILE, "印刷ファイル名"},
    {AFX_IDP_INVALID_FILENAME, "ファイル名が正しくありません: %1"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "ドキュメントを開けません: %1"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "ドキュメントを保存できません: %1"},
    {AFX_IDP_ASK_TO_SAVE, "%1 への変更を保存しますか?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "新しいドキュメントを作成できません。"},
    {AFX_IDP_FAILED_TO_START_PRINT, "印刷を開始できません。"},
    {AFX_IDP_COMMAND_FAILURE, "コマンドを実行できません。"},
};
}  // namespace

// The program's string table wins, but an empty entry there counts as missing and falls through to
// the built-in table. An id found in neither place gives an empty string, so callers get no
// separate failure signal.
CString AFXAPI AfxLoadFrameworkString(UINT nID) {
  CString str;
  if (str.LoadString(nID) && !str.IsEmpty()) return str;
  for (const FrameworkText& t : g_frameworkTexts)
    if (t.nID == nID) return CString(t.lpszText);
  return CString();
}

// ---- CDocTemplate ---------------------------------------------------------------------------
CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_bAutoDelete(TRUE) {}

CDocTemplate::~CDocTemplate() = default;

// Skips the load once strings are present, so a repeated call is harmless. Until it has run,
// GetDocString finds no field beyond index 0.
void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

// Returns the field with the given zero-based index. With "A\nB\nC", index 1 skips past the first
// newline and copies "B". A field that is present but empty returns TRUE with an empty string,
// while a missing one returns FALSE, which is why callers test both.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  // Fields separated by '\n' (invariant 6); a trail byte of code page 932 is never '\n'.
  rString.Empty();
  LPCSTR p = m_strDocStrings;
  for (int i = 0; i < (int)index; i++) {
    p = strchr(p, '\n');
    if (p == NULL) return FALSE;
    p++;
  }
  // The last field has no closing newline, so it runs to the end of the string.
  LPCSTR pEnd = strchr(p, '\n');
  rString = pEnd != NULL ? CString(p, (int)(pEnd - p)) : CString(p);
  return TRUE;
}

// The base versions of AddDocument and RemoveDocument maintain only the back pointer. Derived
// classes call them and keep their own storage in step.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = NULL; }

// Rates how well this template suits a path. A document already open under that path, compared
// without regard to case, outranks everything and is handed back in rpDocMatch; otherwise that
// stays NULL. Any other path gets at least yesAttemptForeign, so a single registered template
// accepts every file name.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = NULL;
  for (POSITION pos = GetFirstDocPosition(); pos != NULL;) {
    CDocument* pDoc = GetNextDoc(pos);
    if (lstrcmpiA(pDoc->GetPathName(), lpszPathName) == 0) {
      rpDocMatch = pDoc;
      return yesAlreadyOpen;
    }
  }
  CString strFilterExt;
  if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
    // The extension is compared with its dot, so the filterExt field must read like ".txt". A dot
    // in a directory name does no harm: "C:\a.b\file" yields ".b\file", which matches no ordinary
    // extension.
    LPCSTR lpszDot = strrchr(lpszPathName, '.');
    if (lpszDot != NULL && lstrcmpiA(lpszDot, strFilterExt) == 0) return yesAttemptNative;
  }
  return yesAttemptForeign;
}

// AddDocument is virtual, so the new document is registered in the derived template's storage
// before the caller sees it. A caller that gives up must therefore also get rid of the document.
CDocument* CDocTemplate::CreateNewDocument() {
  if (m_pDocClass == NULL) return NULL;
  CObject* pObject = m_pDocClass->CreateObject();
  if (pObject == NULL) return NULL;
  CDocument* pDoc = static_cast<CDocument*>(pObject);
  AddDocument(pDoc);
  return pDoc;
}

// The context carries document, view class and template into LoadFrame, so that the frame can
// build its view during creation. The result is NULL if there is no frame class or if creation
// fails, and the document is left for the caller to deal with.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  if (m_pFrameClass == NULL) return NULL;
  CObject* pObject = m_pFrameClass->CreateObject();
  if (pObject == NULL) return NULL;
  CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);
  // A frame that fails to create deletes itself (PostNcDestroy).
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context)) return NULL;
  return pFrame;
}

// OpenDocumentFile calls this last, after the document has been filled, so the first update of the
// views finds the data in place.
void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose SaveModified refuses. Documents asked before it may already
// have been saved, so FALSE does not mean that nothing happened.
BOOL CDocTemplate::SaveAllModified() {
  for (POSITION pos = GetFirstDocPosition(); pos != NULL;) {
    CDocument* pDoc = GetNextDoc(pos);
    if (!pDoc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL bEndSession) {
  // A document may delete itself while closing; its position is left first.
  for (POSITION pos = GetFirstDocPosition(); pos != NULL;) {
    CDocument* pDoc = GetNextDoc(pos);
    // At session end only the contents are dropped; the document objects stay registered with the
    // template. Otherwise each document goes through its normal close.
    if (bEndSession) pDoc->DeleteContents();
    else pDoc->OnCloseDocument();
  }
}

void CDocTemplate::OnIdle() {
  for (POSITION pos = GetFirstDocPosition(); pos != NULL;) GetNextDoc(pos)->OnIdle();
}

// ---- CSingleDocTemplate ---------------------------------------------------------------------
CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL) {}

// The member and the back pointer are cleared before the delete, so that nothing run by the
// document's destruction can reach this half-destroyed template through them.
CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc != NULL) {
    CDocument* pDoc = m_pOnlyDoc;
    m_pOnlyDoc = NULL;
    pDoc->m_pDocTemplate = NULL;
    delete pDoc;
  }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  // Compared first, so that removing some other document does not forget the current one.
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = NULL;
  CDocTemplate::RemoveDocument(pDoc);
}

// There is no list to point into, so BEFORE_START_POSITION serves as the marker for the one
// document. GetNextDoc turns it into the document and sets the position to NULL, which ends the
// usual loop after one pass.
POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc == NULL ? NULL : BEFORE_START_POSITION; }

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos == BEFORE_START_POSITION ? m_pOnlyDoc : NULL;
  rPos = NULL;
  return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString strDocName;
  if (!GetDocString(strDocName, docName) || strDocName.IsEmpty()) strDocName = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
  pDocument->SetTitle(strDocName);
}

// Reuses the existing document and its frame where there are any, and creates whatever is lacking.
// bCreated records whether the document is new, because only then may a failure tear things down.
// A NULL path means a new, untitled document. Returns NULL if the user keeps the old document or a
// step fails.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = m_pOnlyDoc;
  CFrameWnd* pFrame = NULL;
  BOOL bCreated = FALSE;
  if (pDocument != NULL) {
    // The one document is reused: its changes are asked about first.
    if (!pDocument->SaveModified()) return NULL;
    POSITION pos = pDocument->GetFirstViewPosition();
    // The frame is found through the first view. A document without views leaves pFrame NULL and
    // gets a new frame below.
    if (pos != NULL) pFrame = pDocument->GetNextView(pos)->GetParentFrame();
  } else {
    pDocument = CreateNewDocument();
    bCreated = TRUE;
  }
  if (pDocument == NULL) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
    return NULL;
  }
  if (pFrame == NULL) {
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;  // a failing frame must not take the document along
    pFrame = CreateNewFrame(pDocument, NULL);
    // Restored at once, because the flag is to be off only while the frame is being created.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL) {
      AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
      // A reused document stays alive here; only one made by this call is deleted.
      if (bCreated) delete pDocument;
      return NULL;
    }
  }
  if (lpszPathName == NULL) {
    // Set before OnNewDocument, so that the handler can still replace the title.
    SetDefaultTitle(pDocument);
    if (!pDocument->OnNewDocument()) {
      // A reused frame stays open after a failure. Only a frame opened for a new document is
      // destroyed.
      if (bCreated) pFrame->DestroyWindow();
      return NULL;
    }
  } else {
    CWaitCursor wait;
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      if (bCreated) pFrame->DestroyWindow();
      return NULL;
    }
    // The path is set only after a successful load, so a failed open does not give the document
    // the new name here.
    pDocument->SetPathName(lpszPathName);
  }
  CWinApp* pApp = AfxGetApp();
  // The first frame becomes the main window only if the application has none yet; a main window
  // set earlier is kept.
  if (bCreated && pApp != NULL && pApp->m_pMainWnd == NULL) pApp->m_pMainWnd = pFrame;
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}

// ---- CMultiDocTemplate ------------------------------------------------------------------------
CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(NULL), m_hAccelTable(NULL),
      m_nUntitledCount(0) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  // Documents still open go with the template (invariant 3).
  while (!m_docList.IsEmpty()) {
    // Each document leaves the list and loses its back pointer before it is deleted, so the loop
    // advances even if the document's destructor does nothing about its template.
    CDocument* pDoc = static_cast<CDocument*>(m_docList.RemoveHead());
    pDoc->m_pDocTemplate = NULL;
    delete pDoc;
  }
  if (m_hMenuShared != NULL) ::DestroyMenu(m_hMenuShared);
  if (m_hAccelTable != NULL) ::DestroyAcceleratorTable(m_hAccelTable);
}

// Menu and accelerators are loaded once and owned by the template, whose destructor frees them.
// The NULL tests keep a repeated call from leaking the handles already held.
void CMultiDocTemplate::LoadTemplate() {
  CDocTemplate::LoadTemplate();
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(m_nIDResource), (LPCSTR)RT_MENU);
  if (m_hMenuShared == NULL) m_hMenuShared = ::LoadMenuA(hInst, MAKEINTRESOURCEA(m_nIDResource));
  if (m_hAccelTable == NULL) m_hAccelTable = AfxLoadAccelTable(m_nIDResource);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  // The search keeps a document from being listed twice, which would make the destructor delete it
  // twice.
  if (m_docList.Find(pDoc) == NULL) m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const { return static_cast<CDocument*>(m_docList.GetNext(rPos)); }

// Builds a numbered title: with the docName field "Text" and a count of 0 the result is "Text1".
// The count itself is not changed here.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString strDocName;
  if (!GetDocString(strDocName, docName) || strDocName.IsEmpty()) strDocName = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
  CString strTitle;
  strTitle.Format("%s%u", (LPCSTR)strDocName, m_nUntitledCount + 1);
  pDocument->SetTitle(strTitle);
}

// Makes a new document and frame on every call. It does not look for a document already open under
// the path; CDocManager::OpenDocumentFile does that before it picks a template.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = CreateNewDocument();
  if (pDocument == NULL) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
    return NULL;
  }
  BOOL bAutoDelete = pDocument->m_bAutoDelete;
  pDocument->m_bAutoDelete = FALSE;  // a failing frame must not take the document along
  CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
  pDocument->m_bAutoDelete = bAutoDelete;
  if (pFrame == NULL) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
    // No frame exists to take the document down, so it is deleted directly. The later failure
    // paths destroy the frame instead.
    delete pDocument;
    return NULL;
  }
  if (lpszPathName == NULL) {
    SetDefaultTitle(pDocument);
    if (!pDocument->OnNewDocument()) {
      pFrame->DestroyWindow();
      return NULL;
    }
    // Counted only after success, so a failed File New leaves its number free for the next
    // attempt.
    m_nUntitledCount++;
  } else {
    CWaitCursor wait;
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      pFrame->DestroyWindow();
      return NULL;
    }
    pDocument->SetPathName(lpszPathName);
  }
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}

// ---- CDocManager ----------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDocManager, CCmdTarget)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

CDocManager::CDocManager() = default;

// The manager owns the templates it lists, except those with m_bAutoDelete off, which are merely
// dropped. Deleting a template also deletes the documents it still holds.
CDocManager::~CDocManager() {
  while (!m_templateList.IsEmpty()) {
    CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    if (pTemplate->m_bAutoDelete) delete pTemplate;
  }
}

// Ignores NULL and templates already listed, as a second entry would be deleted twice. Loading
// comes first, so a listed template has had its resources requested.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate == NULL || m_templateList.Find(pTemplate) != NULL) return;
  pTemplate->LoadTemplate();
  m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount() {
  int nCount = 0;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    for (POSITION pos2 = pTemplate->GetFirstDocPosition(); pos2 != NULL;) {
      pTemplate->GetNextDoc(pos2);
      nCount++;
    }
  }
  return nCount;
}

BOOL CDocManager::SaveAllModified() {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;)
    GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CDocManager::OnIdle() {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;) GetNextDocTemplate(pos)->OnIdle();
}

// Asks the templates in the order they were added and keeps the highest confidence. The test is
// strictly greater, so the earlier template wins a tie. For "x.txt", a template for ".abc" answers
// yesAttemptForeign, and a later one for ".txt" answers yesAttemptNative and is chosen.
CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName) {
  CDocTemplate* pBestTemplate = NULL;
  CDocument* pOpenDocument = NULL;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != NULL;) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    CDocument* pOpen = NULL;
    CDocTemplate::Confidence match = pTemplate->MatchDocType(lpszFileName, pOpen);
    if (match > bestMatch) {
      bestMatch = match;
      pBestTemplate = pTemplate;
      pOpenDocument = pOpen;
    }
    // Nothing ranks above an open document, so the remaining templates need not be asked.
    if (match == CDocTemplate::yesAlreadyOpen) break;
  }
  if (pOpenDocument != NULL) {
    // Already open: its first frame comes forward.
    POSITION posView = pOpenDocument->GetFirstViewPosition();
    // A document without views is still returned, only with no frame to activate.
    if (posView != NULL) {
      CFrameWnd* pFrame = pOpenDocument->GetNextView(posView)->GetParentFrame();
      if (pFrame != NULL) pFrame->ActivateFrame();
    }
    return pOpenDocument;
  }
  if (pBestTemplate == NULL) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_OPEN_DOC));
    return NULL;
  }
  return pBestTemplate->OpenDocumentFile(lpszFileName);
}

// fileName supplies the initial name and receives the chosen path; on cancel it stays as it was.
// Without a template, or if its filter name or extension is missing, only the "*.*" filter is
// offered.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
  CString strFilter;
  CString strExt;
  if (pTemplate != NULL) {
    CString strName;
    if (pTemplate->GetDocString(strName, CDocTemplate::filterName) && !strName.IsEmpty() &&
        pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty()) {
      // The name "Text" with extension ".txt" gives "Text|*.txt|", and the line below completes it
      // to "Text|*.txt|*.*|*.*||". The double bar ends the list.
      strFilter = strName + "|*" + strExt + "|";
    }
  }
  strFilter += "*.*|*.*||";
  // The default extension is passed without its dot, hence the + 1. An empty strExt must give NULL
  // instead, since there is no dot to skip.
  CFileDialog dlg(bOpenFileDialog, strExt.IsEmpty() ? NULL : (LPCSTR)strExt + 1, fileName,
                  lFlags | OFN_OVERWRITEPROMPT, strFilter, AfxGetMainWnd());
  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  return !fileName.IsEmpty();
}

void CDocManager::OnFileNew() {
  if (m_templateList.IsEmpty()) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
    return;
  }
  // With several templates the first one is used; programs that offer a choice handle
  // File New themselves.
  CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
  pTemplate->OpenDocumentFile(NULL);
}

void CDocManager::OnFileOpen() {
  CString newName;
  // The first template only shapes the dialog's filter. Which template opens the file is decided
  // afterwards by matching the chosen path.
  CDocTemplate* pTemplate = m_templateList.IsEmpty() ? NULL : static_cast<CDocTemplate*>(m_templateList.GetHead());
  if (!DoPromptFileName(newName, AFX_IDS_UNTITLED, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, pTemplate)) return;
  OpenDocumentFile(newName);
}

// ---- printer of the application ---------------------------------------------------------------
BOOL CDocManager::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
  // Fills in the application's printer handles, fetching the system default on first use. The
  // handles are lent: the application keeps ownership, so callers must not free them.
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return FALSE;
  if (pApp->m_hDevNames == NULL) {
    // The system's default printer, the first time.
    CPrintDialog dlg(TRUE);
    if (!dlg.GetDefaults()) return FALSE;
    pApp->m_hDevMode = dlg.m_pd.hDevMode;
    pApp->m_hDevNames = dlg.m_pd.hDevNames;
    // Ownership has moved to the application, so the dialog object must no longer refer to the
    // handles.
    dlg.m_pd.hDevMode = NULL;
    dlg.m_pd.hDevNames = NULL;
    if (dlg.m_pd.hDC != NULL) {
      ::DeleteDC(dlg.m_pd.hDC);
      dlg.m_pd.hDC = NULL;
    }
  }
  if (pApp->m_hDevNames == NULL) return FALSE;
  pPrintDlg->hDevMode = pApp->m_hDevMode;
  pPrintDlg->hDevNames = pApp->m_hDevNames;
  return TRUE;
}

INT_PTR CDocManager::DoPrintDialog(CPrintDialog* pPD) {
  CWinApp* pApp = AfxGetApp();
  PRINTDLG pd;
  ZeroMemory(&pd, sizeof(pd));
  // The result is not needed: on failure pd keeps its zeroed handles and the dialog starts without
  // a preset printer.
  GetPrinterDeviceDefaults(&pd);
  pPD->m_pd.hDevMode = pd.hDevMode;
  pPD->m_pd.hDevNames = pd.hDevNames;
  INT_PTR nResult = pPD->DoModal();
  // The dialog may have replaced the handles; the application keeps the new ones.
  if (pApp != NULL) {
    if (pPD->m_pd.hDevMode != pApp->m_hDevMode && pApp->m_hDevMode != NULL && pPD->m_pd.hDevMode != NULL)
      ::GlobalFree(pApp->m_hDevMode);
    if (pPD->m_pd.hDevNames != pApp->m_hDevNames && pApp->m_hDevNames != NULL && pPD->m_pd.hDevNames != NULL)
      ::GlobalFree(pApp->m_hDevNames);
    if (pPD->m_pd.hDevMode != NULL) pApp->m_hDevMode = pPD->m_pd.hDevMode;
    if (pPD->m_pd.hDevNames != NULL) pApp->m_hDevNames = pPD->m_pd.hDevNames;
  }
  return nResult;
}

// Opens a device context for the application's current printer and attaches it to dc. FALSE means
// that no printer is known or the driver refused; in those cases dc is left untouched.
BOOL CDocManager::CreatePrinterDC(CDC& dc) {
  PRINTDLG pd;
  ZeroMemory(&pd, sizeof(pd));
  if (!GetPrinterDeviceDefaults(&pd) || pd.hDevNames == NULL) return FALSE;
  LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(pd.hDevNames);
  if (lpDevNames == NULL) return FALSE;
  LPDEVMODEA lpDevMode = pd.hDevMode != NULL ? (LPDEVMODEA)::GlobalLock(pd.hDevMode) : NULL;
  // The DEVNAMES offsets count characters from the start of the block. Adding them to an LPCSTR
  // steps by single bytes, whereas adding them to lpDevNames would step by whole structures.
  LPCSTR base = (LPCSTR)lpDevNames;
  HDC hDC = ::CreateDCA(base + lpDevNames->wDriverOffset, base + lpDevNames->wDeviceOffset,
                        base + lpDevNames->wOutputOffset, lpDevMode);
  ::GlobalUnlock(pd.hDevNames);
  // The unlocking waits until CreateDCA has returned, because its arguments point into the locked
  // blocks.
  if (pd.hDevMode != NULL) ::GlobalUnlock(pd.hDevMode);
  if (hDC == NULL) return FALSE;
  // Whatever dc held is released first, as Attach would otherwise overwrite that handle.
  dc.DeleteDC();
  return dc.Attach(hDC);
}

void CDocManager::OnFilePrintSetup() {
  CPrintDialog pd(TRUE);
  DoPrintDialog(&pd);
}

// ---- the module's manager -------------------------------------------------------------------
namespace {
// Deleted at module end; AfxResetDocManager replaces it.
std::unique_ptr<CDocManager>& DocManagerSlot() {
  // A function-local static is constructed on first use, so code running during start-up can ask
  // for the manager whatever the order of static initialisation.
  static std::unique_ptr<CDocManager> s_pManager;
  return s_pManager;
}
}  // namespace

// Creates the manager on demand. After AfxResetDocManager the next call builds a fresh one with no
// templates, so these must be added again.
CDocManager* AFXAPI AfxGetDocManager() {
  std::unique_ptr<CDocManager>& slot = DocManagerSlot();
  if (!slot) slot.reset(new CDocManager);
  return slot.get();
}

// Destroys the manager along with the templates it owns and their documents. Pointers obtained
// earlier from AfxGetDocManager are invalid afterwards.
void AFXAPI AfxResetDocManager() { DocManagerSlot().reset(); }
