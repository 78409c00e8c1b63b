// AfxDocument.h - documents and their templates: CDocument, CDocTemplate with its single-
// and multi-document forms, the creation context that frames and views are built with,
// and CDocManager, the module's list of templates that the application owns.
//
// Design note
//   A template ties a resource id (title strings, menu, accelerators, icon) to three
//   run-time classes: the document, the frame and the view. OpenDocumentFile creates the
//   document, then a frame through LoadFrame with a CCreateContext naming the document and
//   the view class; the frame's OnCreateClient creates the view. A template may name no
//   view class: the frame then creates its view itself (its OnCreateClient), and the view
//   joins the document through the same context.
//   The templates of a module live in its CDocManager (AfxGetDocManager); the application's
//   File New / File Open / Print Setup commands reach it at the end of the frame's command
//   routing, after the application object.
//
//   Invariants:
//   1. A view is in exactly one document's view list while it has a document; the view's
//      destructor takes it out (CDocument::RemoveView), which calls OnChangedViewList.
//   2. A document with m_bAutoDelete closes itself (OnCloseDocument) when its last view
//      goes; OnCloseDocument deletes it only when m_bAutoDelete is set. The flag is off
//      while OnCloseDocument destroys the frames, so a view going away inside it cannot
//      close the document a second time.
//   3. A document is in its template's list from AddDocument until RemoveDocument, which
//      its destructor calls; deleting a template deletes the documents still listed.
//   4. UpdateAllViews calls OnUpdate of every view except the sender, in list order, with
//      the hint object unchanged (it is never copied or freed).
//   5. SaveModified asks through AfxMessageBox (the prompt seam) only when the document is
//      modified; Yes saves (DoFileSave), No discards, Cancel keeps the frame open.
//   6. GetDocString returns the n-th field of the resource string split at '\n', empty
//      when the field is missing.
//   7. The window number of a frame (":n" in its caption) is 1..n among the frames of one
//      document when there are several, 0 when there is one (UpdateFrameCounts).
#pragma once

#include <afxwin.h>
#include "AfxDocRes.h"

class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;
class CPrintDialog;

// How a frame and its view are to be built (passed as lpCreateParams of the frame's and
// the view's WM_CREATE).
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---------------------------------------------------------------------------------------
class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // ---- views (invariants 1, 4)
  virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  virtual CView* GetNextView(POSITION& rPosition) const;
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);
  // Renumbers the frames of this document and refreshes their captions (invariant 7).
  virtual void UpdateFrameCounts();

  // ---- life cycle
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  virtual void OnChangedViewList();
  virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  virtual CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
  virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

  // ---- closing (invariant 5)
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual BOOL SaveModified();
  virtual void PreCloseFrame(CFrameWnd* pFrame) {}
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  virtual HMENU GetDefaultMenu() { return NULL; }
  virtual HACCEL GetDefaultAccelerator() { return NULL; }
  virtual void OnIdle() {}

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate;
  CPtrList m_viewList;
  BOOL m_bModified;
  BOOL m_bAutoDelete;   // invariant 2
  BOOL m_bEmbedded;

  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

protected:
  DECLARE_MESSAGE_MAP()
  friend class CDocTemplate;
};

// ---------------------------------------------------------------------------------------
class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
public:
  // Fields of the template's resource string (invariant 6).
  enum DocStringIndex {
    windowTitle,      // the frame's title (single-document programs)
    docName,          // base of "Untitled" names ("Sheet" gives Sheet1, Sheet2 ...)
    fileNewName,      // name offered by File New when there are several templates
    filterName,       // file dialog filter text
    filterExt,        // default extension (".xyz")
    regFileTypeId,
    regFileTypeName,
  };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

public:
  ~CDocTemplate() override;

  // Loads the resource string (and, for multi-document templates, the shared menu and
  // accelerators) from the current resource module. Called by AddDocTemplate.
  virtual void LoadTemplate();
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

  virtual CDocument* CreateNewDocument();
  // A frame for pDoc built from the template's resource id (pOther: a frame to copy the
  // view class from, for "new window on the same document").
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);
  virtual void OnIdle();

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  BOOL m_bAutoDelete;   // deleted by the document manager
};

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;

  CDocument* m_pOnlyDoc;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  void LoadTemplate() override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;

  HMENU m_hMenuShared;   // the menu the template's MDI children show
  HACCEL m_hAccelTable;  // and their accelerators
  CPtrList m_docList;
  UINT m_nUntitledCount;
};

// ---------------------------------------------------------------------------------------
// The module's templates and the application-level document commands. The application
// reaches it through AfxGetDocManager(); the frame routes File New, File Open and Print
// Setup to it after the application object.
class CDocManager : public CCmdTarget {
  DECLARE_DYNAMIC(CDocManager)
public:
  CDocManager();
  ~CDocManager() override;

  // The template is owned from here on (deleted with the manager); LoadTemplate runs.
  virtual void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  int GetDocTemplateCount() const { return (int)m_templateList.GetCount(); }
  int GetOpenDocumentCount();

  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  virtual void OnIdle();

  // ---- printer settings of the application (CWinApp::m_hDevMode / m_hDevNames)
  // Fills pd with the application's printer (the system default the first time); FALSE
  // when there is no printer.
  BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
  // Shows the print dialog with the application's printer and keeps the choice.
  INT_PTR DoPrintDialog(CPrintDialog* pPD);
  // A DC of the application's printer; FALSE when there is none.
  BOOL CreatePrinterDC(CDC& dc);

  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();

  CPtrList m_templateList;

protected:
  DECLARE_MESSAGE_MAP()
};

// The document manager of this module; created on first use, deleted at module end or
// by AfxResetDocManager (which closes nothing: documents still open are deleted with
// their templates).
CDocManager* AFXAPI AfxGetDocManager();
void AFXAPI AfxResetDocManager();
// The application-level shortcuts of the document manager.
inline void AfxAddDocTemplate(CDocTemplate* pTemplate) { AfxGetDocManager()->AddDocTemplate(pTemplate); }

// Loads a string of the framework; when the program's string table lacks it, the
// layer's built-in text for that id (empty for an unknown id).
CString AFXAPI AfxLoadFrameworkString(UINT nID);
