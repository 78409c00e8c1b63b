// SECToolBarState.cpp - a toolbar's title and buttons in the saved layout: the "Buttons"
// binary, its profile, archive and tree forms, and the export and import of a bar.
#include <memory>

#include "SECCustomToolBar.h"
#include "SECPersistentTreeNode.h"
#include "SECToolBarManager.h"

// Carries a toolbar's title and buttons between the live bar and a saved layout. OnGetBarInfoEx
// copies the bar into a record, which can go to an archive, a profile section or a tree node; the
// matching reader fills a record again, and OnSetBarInfoEx rebuilds the buttons from it. Profile
// and tree share one packed byte form, while the archive is written field by field. Packed data
// that does not parse sets m_bCorrupt, and OnSetBarInfoEx then leaves the bar as it is.
IMPLEMENT_DYNCREATE(SECCustomToolBarInfoEx, SECControlBarInfoEx)

namespace {
const char kStateTreeNode[] = "ToolBarInfoEx";
const char kTitle[] = "Title";
const char kButtons[] = "Buttons";
const size_t kRecordHead = 5;  // 32-bit id, 8-bit length
}  // namespace

// Copies the bytes, so the caller keeps its buffer. pData must not point into this record's own
// data, which is freed first; a length of 0 leaves m_pData NULL.
void SECBtnInfo::SetData(BYTE nLength, const BYTE* pData) {
  delete[] m_pData;
  m_pData = NULL;
  m_nLength = nLength;
  if (nLength > 0) {
    m_pData = new BYTE[nLength];
    memcpy(m_pData, pData, nLength);
  }
}

void SECBtnInfoArray::RemoveAllInfo() {
  for (INT_PTR i = 0; i < GetSize(); i++) delete GetAt(i);
  RemoveAll();
}

// Each record is the id, low byte first, then the length and that many data bytes: id 57600
// (0xE100) without data becomes 00 E1 00 00 00.
void SECBtnInfoArray::WriteBlob(std::vector<BYTE>& blob) const {
  blob.clear();
  for (INT_PTR i = 0; i < GetSize(); i++) {
    const SECBtnInfo* p = GetAt(i);
    for (int k = 0; k < 4; k++) blob.push_back((BYTE)(p->m_nID >> (8 * k)));
    blob.push_back(p->m_nLength);
    blob.insert(blob.end(), p->m_pData, p->m_pData + p->m_nLength);
  }
}

BOOL SECBtnInfoArray::ReadBlob(const BYTE* pData, size_t cb) {
  // Checked whole first: a record running past the end refuses the list (invariant 5).
  size_t at = 0;
  while (at < cb) {
    if (cb - at < kRecordHead) return FALSE;
    size_t n = pData[at + 4];
    // at never passes cb, so these unsigned subtractions cannot wrap. With 7 bytes and a length
    // byte of 3, 7 - 0 - 5 leaves 2, and the list is refused.
    if (cb - at - kRecordHead < n) return FALSE;
    at += kRecordHead + n;
  }
  // The old records go only once the whole input has passed, so a refused list changes nothing.
  // Zero bytes are valid and give an empty list.
  RemoveAllInfo();
  for (at = 0; at < cb;) {
    SECBtnInfo* p = new SECBtnInfo;
    p->m_nID = (UINT)pData[at] | ((UINT)pData[at + 1] << 8) | ((UINT)pData[at + 2] << 16) | ((UINT)pData[at + 3] << 24);
    p->SetData(pData[at + 4], pData + at + kRecordHead);
    Add(p);
    at += kRecordHead + pData[at + 4];
  }
  return TRUE;
}

// ---- the extension record --------------------------------------------------------------------------------
void SECCustomToolBarInfoEx::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strTitle;
    ar << (DWORD)m_btnInfo.GetSize();
    for (INT_PTR i = 0; i < m_btnInfo.GetSize(); i++) {
      const SECBtnInfo* p = m_btnInfo[i];
      ar << (DWORD)p->m_nID << p->m_nLength;
      if (p->m_nLength > 0) ar.Write(p->m_pData, p->m_nLength);
    }
    return;
  }
  ar >> m_strTitle;
  DWORD dwCount = 0;
  ar >> dwCount;
  m_btnInfo.RemoveAllInfo();
  // Records are read one by one: a short archive ends in the archive's own exception, so a
  // huge count costs nothing up front.
  for (DWORD i = 0; i < dwCount; i++) {
    DWORD dwID = 0;
    BYTE nLength = 0;
    ar >> dwID >> nLength;
    // A BYTE length is at most 255, so every record fits.
    BYTE buf[255];
    if (nLength > 0 && ar.Read(buf, nLength) != nLength) AfxThrowArchiveException(CArchiveException::endOfFile);
    // Held by the smart pointer until the array has taken it, so an exception on the way does not
    // leak the record.
    std::unique_ptr<SECBtnInfo> p(new SECBtnInfo);
    p->m_nID = dwID;
    p->SetData(nLength, buf);
    m_btnInfo.Add(p.release());
  }
}

void SECCustomToolBarInfoEx::LoadState(LPCSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return;
  m_strTitle = pApp->GetProfileString(lpszSection, kTitle, "");
  BYTE* pData = NULL;
  UINT nBytes = 0;
  // Emptied before the read, so a missing value leaves no buttons from an earlier load.
  m_btnInfo.RemoveAllInfo();
  if (pApp->GetProfileBinary(lpszSection, kButtons, &pData, &nBytes)) {
    if (!m_btnInfo.ReadBlob(pData, nBytes)) m_bCorrupt = TRUE;
    // GetProfileBinary allocates the buffer and leaves the caller to free it.
    delete[] pData;
  }
}

void SECCustomToolBarInfoEx::SaveState(LPCSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return;
  if (!m_strTitle.IsEmpty()) pApp->WriteProfileString(lpszSection, kTitle, m_strTitle);
  std::vector<BYTE> blob;
  m_btnInfo.WriteBlob(blob);
  pApp->WriteProfileBinary(lpszSection, kButtons, blob.empty() ? NULL : blob.data(), (UINT)blob.size());
}

BOOL SECCustomToolBarInfoEx::ReadTree(SECPersistentTreeNode* pNode) {
  if (pNode == NULL) return FALSE;
  SECPersistentTreeNode* pChild = pNode->FindChild(kStateTreeNode);
  if (pChild == NULL) return FALSE;
  pChild->GetStringValue(kTitle, m_strTitle, "");
  BYTE* pData = NULL;
  UINT nBytes = 0;
  m_btnInfo.RemoveAllInfo();
  // No value is an empty toolbar; a value that does not read back (a letter, a piece or a
  // record wrong) refuses the whole layout.
  const int nResult = pChild->GetBinaryValue(kButtons, &pData, &nBytes);
  std::unique_ptr<BYTE[]> holder(pData);
  if (nResult == SEC_PTN_OK) {
    if (!m_btnInfo.ReadBlob(pData, nBytes)) m_bCorrupt = TRUE;
  } else if (nResult != SEC_PTN_KEY_NOT_FOUND) {
    m_bCorrupt = TRUE;
  }
  // TRUE means only that the node was found; bad button data is reported through m_bCorrupt alone.
  return TRUE;
}

BOOL SECCustomToolBarInfoEx::WriteTree(SECPersistentTreeNode* pNode) {
  if (pNode == NULL) return FALSE;
  SECPersistentTreeNode* pChild = pNode->AddChildNode(kStateTreeNode);
  if (pChild == NULL) return FALSE;
  pChild->SetStringValue(kTitle, m_strTitle);
  std::vector<BYTE> blob;
  m_btnInfo.WriteBlob(blob);
  pChild->SetBinaryValue(kButtons, blob.empty() ? NULL : blob.data(), (UINT)blob.size());
  return TRUE;
}

// The result is dropped: without the child node the record simply keeps its present contents.
void SECCustomToolBarInfoEx::LoadFromTree(SECPersistentTreeNode* pNode) { ReadTree(pNode); }
void SECCustomToolBarInfoEx::SaveToTree(SECPersistentTreeNode* pNode) { WriteTree(pNode); }

// ---- export and import -----------------------------------------------------------------------------------
void SECCustomToolBar::OnGetBarInfoEx(SECControlBarInfo* pInfo) {
  delete pInfo->m_pInfoEx;
  SECCustomToolBarInfoEx* pEx = new SECCustomToolBarInfoEx;
  pInfo->m_pInfoEx = pEx;
  GetWindowText(pEx->m_strTitle);
  // The manager's toolbars (and its menu bar) are made again from their type when the
  // layout is loaded.
  if (m_pManager != NULL) pInfo->m_dwTypeID = GetManager()->GetBarTypeID(this);
  for (SECStdBtn* pBtn : m_btns) {
    SECBtnInfo* p = new SECBtnInfo;
    // Id 0 marks a separator in the saved form, and OnSetBarInfoEx turns it back into one.
    p->m_nID = pBtn->IsSeparator() ? 0 : pBtn->m_nID;
    BYTE nLength = 0;
    BYTE* pData = NULL;
    pBtn->GetBtnInfo(&nLength, &pData);
    p->SetData(nLength, pData);
    pEx->m_btnInfo.Add(p);
  }
}

void SECCustomToolBar::OnSetBarInfoEx(SECControlBarInfo* pInfo, CFrameWnd*) {
  if (pInfo->m_pInfoEx == NULL || !pInfo->m_pInfoEx->IsKindOf(RUNTIME_CLASS(SECCustomToolBarInfoEx))) return;
  SECCustomToolBarInfoEx* pEx = static_cast<SECCustomToolBarInfoEx*>(pInfo->m_pInfoEx);
  if (pEx->m_bCorrupt) return;
  // Every refusal comes before this point, so a missing, foreign or corrupt record costs the bar
  // none of its buttons.
  RemoveAllButtons();
  // The old index would refer to a button that has just been removed.
  m_nSelected = -1;
  if (!pEx->m_strTitle.IsEmpty()) SetWindowText(pEx->m_strTitle);
  for (INT_PTR i = 0; i < pEx->m_btnInfo.GetSize(); i++) {
    const SECBtnInfo* p = pEx->m_btnInfo[i];
    SECStdBtn* pBtn = p->m_nID == 0 ? CreateSeparator() : CreateButton(p->m_nID);
    pBtn->SetBtnInfo(p->m_nLength, p->m_pData);
    m_btns.push_back(pBtn);
  }
  m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
}
