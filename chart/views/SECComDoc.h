// SECComDoc.h - the chart library's document base: a document that a command text
// ("SEC++ " and a number) opens instead of a file, and that passes small messages to one
// partner document and to the documents that named it as their partner (its clients).
//
// Invariants:
//   1. No document keeps a pointer to a destroyed one: a document leaves its partner's client
//      list and tells its clients it is gone before it goes.
//   2. A document busy sending to its partner answers 1 to what comes back, unhandled.
// Message types: 0 ping (1), 1 request, 2 release a global block, 3 data (code, data),
// 0x8000 and above user messages. Data code 256 with two ints (group + 1, index + 1) is what
// the chart views send when a value is dragged.
#pragma once

#include <afxext.h>

// What data code 256 points to: the pair (group + 1, index + 1) of the dragged item, then the
// value written.
struct SECDragNotice {
  int nGroup;
  int nIndex;
  double dValue;
};
const int SEC_NOTIFY_VALUE_DRAGGED = 256;

class SECComDoc : public CDocument {
  DECLARE_DYNCREATE(SECComDoc)
public:
  SECComDoc();
  ~SECComDoc() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;

  virtual int OnPartnerData(int nCode, void* pData) { return 0; }
  virtual int OnPartnerUserMessage(UINT nType, int a, void* b) { return 0; }
  virtual int OnPartnerRequest() { return 0; }
  virtual int OnPartnerRelease(int a, HGLOBAL h);
  virtual int NotifyPartner(int nCode, void* pData);
  virtual SECComDoc* GetNextClient(POSITION& pos) { return static_cast<SECComDoc*>(m_clients.GetNext(pos)); }
  virtual SECComDoc* GetPrevClient(POSITION& pos) { return static_cast<SECComDoc*>(m_clients.GetPrev(pos)); }
  virtual POSITION GetFirstClientPosition() { return m_clients.GetHeadPosition(); }
  virtual int GetClientCount() { return (int)m_clients.GetCount(); }
  virtual int OnPartnerMessage(UINT nType, int a, void* b);
  virtual int ResetAndHandle(UINT nType, int a, void* b);
  virtual void RemoveClient(SECComDoc* pDoc);
  virtual void OnPartnerGone(SECComDoc* pDoc);
  virtual void AddClient(SECComDoc* pDoc) { m_clients.AddTail(pDoc); }
  virtual void SetPartner(SECComDoc* pDoc) { m_pPartner = pDoc; }
  virtual int BroadcastToClients(int a, void* b);

  SECComDoc* GetPartner() const { return m_pPartner; }
  // Whether a path is a command text: "SEC++ " and more.
  static BOOL IsCommandText(LPCSTR lpszPath);

protected:
  BOOL m_bBusy = FALSE;
  CPtrList m_clients{10};
  SECComDoc* m_pPartner = NULL;
};
