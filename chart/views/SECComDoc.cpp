// SECComDoc.cpp - command-text documents and their partner messages.
#include "SECComDoc.h"

#include <stdio.h>
#include <string.h>

// Opens a document from a file or from a command text, and carries small messages between
// documents linked as partner and clients. Messages arrive at OnPartnerMessage, which sorts them
// by type to the virtual handlers; NotifyPartner and BroadcastToClients send their data there as
// type 3. The links are plain pointers that own nothing. SetPartner and AddClient each record one
// side only, so both are needed for the destructor to unhook both ends.
IMPLEMENT_DYNCREATE(SECComDoc, CDocument)

namespace {
const char kComDocPrefix[] = "SEC++ ";
}  // namespace

SECComDoc::SECComDoc() = default;

SECComDoc::~SECComDoc() {
  if (m_pPartner != NULL) m_pPartner->RemoveClient(this);
  for (POSITION pos = m_clients.GetHeadPosition(); pos != NULL;) static_cast<SECComDoc*>(m_clients.GetNext(pos))->OnPartnerGone(this);
  m_clients.RemoveAll();
}

BOOL SECComDoc::IsCommandText(LPCSTR lpszPath) {
  return lpszPath != NULL && strlen(lpszPath) > 5 && strncmp(lpszPath, kComDocPrefix, 6) == 0;
}

BOOL SECComDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }

BOOL SECComDoc::OnOpenDocument(LPCSTR lpszPathName) {
  if (!IsCommandText(lpszPathName)) return CDocument::OnOpenDocument(lpszPathName);
  OnNewDocument();
  int nNumber = 0, nUsed = 0;
  // Number 1 alone starts a request: "SEC++ 1" calls OnPartnerRequest, while "SEC++ 12" or a
  // missing number just leaves a new document.
  if (sscanf(lpszPathName + 6, "%d %n", &nNumber, &nUsed) == 1 && nNumber == 1) OnPartnerRequest();
  return TRUE;
}

void SECComDoc::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  if (!IsCommandText(lpszPathName)) {
    CDocument::SetPathName(lpszPathName, bAddToMRU);
    return;
  }
  if (GetDocTemplate() != NULL) GetDocTemplate()->SetDefaultTitle(this);
}

int SECComDoc::OnPartnerRelease(int, HGLOBAL h) {
  if (h != NULL) ::GlobalFree(h);
  return 0;
}

int SECComDoc::NotifyPartner(int nCode, void* pData) {
  m_bBusy = TRUE;
  const int nResult = m_pPartner != NULL ? m_pPartner->OnPartnerMessage(3, nCode, pData) : 0;
  m_bBusy = FALSE;
  return nResult;
}

int SECComDoc::OnPartnerMessage(UINT nType, int a, void* b) {
  // User messages are dispatched before the busy test, so they get through even while
  // NotifyPartner is running.
  if (nType >= 0x8000) return OnPartnerUserMessage(nType, a, b);
  if (m_bBusy) return 1;
  switch (nType) {
    case 0: return 1;
    case 1: return OnPartnerRequest();
    case 2: return OnPartnerRelease(a, (HGLOBAL)b);
    case 3: return OnPartnerData(a, b);
    default: return 0;
  }
}

int SECComDoc::ResetAndHandle(UINT nType, int a, void* b) {
  OnNewDocument();
  return OnPartnerMessage(nType, a, b);
}

void SECComDoc::RemoveClient(SECComDoc* pDoc) {
  POSITION pos = m_clients.Find(pDoc);
  if (pos != NULL) m_clients.RemoveAt(pos);
}

void SECComDoc::OnPartnerGone(SECComDoc* pDoc) {
  if (m_pPartner == pDoc) m_pPartner = NULL;
}

int SECComDoc::BroadcastToClients(int a, void* b) {
  int nResult = 0;
  for (POSITION pos = m_clients.GetHeadPosition(); pos != NULL;) {
    CObject* p = static_cast<CObject*>(m_clients.GetNext(pos));
    // Results are OR-ed; a client that is itself busy notifying adds 1 without handling the data,
    // which stops an echo.
    if (SECComDoc* pDoc = dynamic_cast<SECComDoc*>(p)) nResult |= pDoc->OnPartnerMessage(3, a, b);
  }
  return nResult;
}
