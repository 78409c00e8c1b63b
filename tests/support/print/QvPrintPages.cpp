// QvPrintPages.cpp - a view's print read back from its enhanced metafile, and the first page
// of a grid view drawn into a bitmap.
#include "QvPrintPages.h"

#include <string.h>

#include "CQGridView.h"

namespace {

// What one walk over the metafile's records gathers: the page numbers and texts of every
// page, and (when a page is asked for) that page drawn onto the bitmap at pBits.
struct EmfWalk {
  UINT nPage = 0;  // the page to play (from 1); 0: none, numbers and texts only
  UINT nSeen = 0;  // page comments seen
  std::vector<DWORD> numbers;
  std::vector<std::vector<std::string>> texts;
  void* pBits = NULL;
  size_t nBytes = 0;
};

// The page comment's number, or false when the record is no page comment.
bool PageComment(const ENHMETARECORD* pRecord, DWORD& dwPage) {
  if (pRecord->iType != EMR_GDICOMMENT) return false;
  const EMRGDICOMMENT* p = reinterpret_cast<const EMRGDICOMMENT*>(pRecord);
  if (p->cbData < sizeof(AFX_EMF_PAGE_COMMENT) + sizeof(DWORD) ||
      memcmp(p->Data, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT)) != 0)
    return false;
  memcpy(&dwPage, p->Data + sizeof(AFX_EMF_PAGE_COMMENT), sizeof(DWORD));
  return true;
}

std::string RecordText(const ENHMETARECORD* pRecord) {
  if (pRecord->iType == EMR_EXTTEXTOUTW) {
    const EMREXTTEXTOUTW* p = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
    if (p->emrtext.fOptions & ETO_GLYPH_INDEX) return std::string();
    const wchar_t* pw = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(p) + p->emrtext.offString);
    const int n = static_cast<int>(p->emrtext.nChars);
    std::string s(static_cast<size_t>(n) * 2 + 1, '\0');
    const int m = ::WideCharToMultiByte(932, 0, pw, n, &s[0], static_cast<int>(s.size()), NULL, NULL);
    s.resize(m > 0 ? static_cast<size_t>(m) : 0);
    return s;
  }
  if (pRecord->iType == EMR_EXTTEXTOUTA) {
    const EMREXTTEXTOUTA* p = reinterpret_cast<const EMREXTTEXTOUTA*>(pRecord);
    return std::string(reinterpret_cast<const char*>(p) + p->emrtext.offString, p->emrtext.nChars);
  }
  return std::string();
}

int CALLBACK WalkRecord(HDC hDC, HANDLETABLE* pTable, const ENHMETARECORD* pRecord, int nObjects, LPARAM lParam) {
  auto* w = reinterpret_cast<EmfWalk*>(lParam);
  DWORD dwPage = 0;
  if (PageComment(pRecord, dwPage)) {
    ++w->nSeen;
    w->numbers.push_back(dwPage);
    w->texts.emplace_back();
    if (w->nPage != 0 && w->nSeen == w->nPage && w->pBits != NULL) {
      // The pages before lie on the same bitmap: a new sheet for the page asked for.
      ::GdiFlush();
      memset(w->pBits, 0xFF, w->nBytes);
    }
  } else if (w->nSeen > 0) {
    const std::string text = RecordText(pRecord);
    if (!text.empty()) w->texts.back().push_back(text);
  }
  if (w->nPage == 0) return 1;
  if (w->nSeen > w->nPage) return 0;  // the page is complete
  ::PlayEnhMetaFileRecord(hDC, pTable, pRecord, static_cast<UINT>(nObjects));
  return 1;
}

}  // namespace

QvMetaFilePrint::QvMetaFilePrint(CView* v) {
  char szTemp[MAX_PATH], szFile[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szTemp);
  ::GetTempFileNameA(szTemp, "qvp", 0, szFile);
  m_strFile = szFile;
  m_bPrinted = v->PrintToMetaFile(szFile) != FALSE;
  m_hEmf = m_bPrinted ? ::GetEnhMetaFileA(szFile) : NULL;
}

QvMetaFilePrint::~QvMetaFilePrint() {
  if (m_hEmf != NULL) ::DeleteEnhMetaFile(m_hEmf);
  ::DeleteFileA(m_strFile.c_str());
}

std::vector<DWORD> QvMetaFilePrint::PageNumbers() const {
  EmfWalk w;
  if (IsPrinted()) ::EnumEnhMetaFile(NULL, m_hEmf, &WalkRecord, &w, NULL);
  return w.numbers;
}

std::vector<std::vector<std::string>> QvMetaFilePrint::Texts() const {
  EmfWalk w;
  if (IsPrinted()) ::EnumEnhMetaFile(NULL, m_hEmf, &WalkRecord, &w, NULL);
  return w.texts;
}

QvImage QvMetaFilePrint::Page(UINT nPage) const {
  QvImage img;
  if (!IsPrinted()) return img;
  ENHMETAHEADER header = {};
  ::GetEnhMetaFileHeader(m_hEmf, sizeof(header), &header);
  const int cx = ::MulDiv(header.rclFrame.right - header.rclFrame.left, 96, 2540);
  const int cy = ::MulDiv(header.rclFrame.bottom - header.rclFrame.top, 96, 2540);
  if (cx <= 0 || cy <= 0) return img;
  HDC hDC = ::CreateCompatibleDC(NULL);
  EmfWalk w;
  w.nPage = nPage;
  HBITMAP hBitmap = QvCreateDib32(hDC, cx, cy, &w.pBits);
  if (hBitmap != NULL) {
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    w.nBytes = static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4;
    memset(w.pBits, 0xFF, w.nBytes);
    const RECT rc = {0, 0, cx, cy};
    ::EnumEnhMetaFile(hDC, m_hEmf, &WalkRecord, &w, &rc);
    ::GdiFlush();
    QvCaptureDC(hDC, 0, 0, cx, cy, img);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
  }
  ::DeleteDC(hDC);
  return img;
}

std::vector<DWORD> QvPrintFirstPage(CQGridView* v, int& nWidth, int& nHeight) {
  CDC dc;
  dc.CreateCompatibleDC(NULL);
  nWidth = dc.GetDeviceCaps(HORZRES);
  nHeight = dc.GetDeviceCaps(VERTRES);
  void* pBits = NULL;
  HBITMAP hBmp = QvCreateDib32(dc.m_hDC, nWidth, nHeight, &pBits);
  if (hBmp == NULL) return {};
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBmp);
  dc.PatBlt(0, 0, nWidth, nHeight, WHITENESS);
  CPrintInfo info;
  v->OnGridBeginPrinting(&dc, &info);
  info.m_nCurPage = 1;
  v->OnGridPrint(&dc, &info);
  v->OnGridEndPrinting(&dc, &info);
  ::GdiFlush();
  const DWORD* p = static_cast<const DWORD*>(pBits);
  std::vector<DWORD> pixels(p, p + static_cast<size_t>(nWidth) * nHeight);
  ::SelectObject(dc.m_hDC, hOld);
  ::DeleteObject(hBmp);
  return pixels;
}
