// SamplePrintFile.h - what the screen shows of a time-scale chart (compared before and after
// a print), and a chart printed through the program's print cycle into an enhanced
// metafile on the default printer's pages: the texts of every page (code page 932) and a page
// played onto a bitmap of the page's size at 96 dpi. Shared by the print tests of the charts
// on the sample factory.
#pragma once

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "AfxView.h"
#include "CQGanttView.h"
#include "QvTestImage.h"

// The texts of each page of a print recorded into an enhanced metafile (code page 932), and a
// page played onto a bitmap of the page's size at 96 dpi.
struct ResGanttEmfWalk {
  UINT nPage = 0;  // the page to play (from 1); 0: none, the texts only
  UINT nSeen = 0;  // page comments seen
  std::vector<std::vector<std::string>> texts;
  void* pBits = NULL;
  size_t nBytes = 0;
};

inline bool ResGanttIsPageComment(const ENHMETARECORD* pRecord) {
  if (pRecord->iType != EMR_GDICOMMENT) return false;
  const EMRGDICOMMENT* p = reinterpret_cast<const EMRGDICOMMENT*>(pRecord);
  return p->cbData >= sizeof(AFX_EMF_PAGE_COMMENT) + sizeof(DWORD) &&
         memcmp(p->Data, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT)) == 0;
}

inline std::string ResGanttRecordText(const ENHMETARECORD* pRecord) {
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

inline int CALLBACK ResGanttPlayPage(HDC hDC, HANDLETABLE* pTable, const ENHMETARECORD* pRecord, int nObjects, LPARAM lParam) {
  auto* w = reinterpret_cast<ResGanttEmfWalk*>(lParam);
  if (ResGanttIsPageComment(pRecord)) {
    ++w->nSeen;
    w->texts.emplace_back();
    if (w->nPage != 0 && w->nSeen == w->nPage && w->pBits != NULL) {
      // The pages before lie on the same bitmap: a new sheet for the page asked for.
      ::GdiFlush();
      memset(w->pBits, 0xFF, w->nBytes);
    }
  } else if (w->nSeen > 0) {
    const std::string text = ResGanttRecordText(pRecord);
    if (!text.empty()) w->texts.back().push_back(text);
  }
  if (w->nPage == 0) return 1;
  if (w->nSeen > w->nPage) return 0;  // the page is complete
  ::PlayEnhMetaFileRecord(hDC, pTable, pRecord, static_cast<UINT>(nObjects));
  return 1;
}

// A print of the chart through the program's print cycle into an enhanced metafile on the
// default printer's pages.
class ResGanttPrintFile {
public:
  explicit ResGanttPrintFile(CView* v) {
    char szTemp[MAX_PATH], szFile[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    ::GetTempFileNameA(szTemp, "rgp", 0, szFile);
    m_strFile = szFile;
    m_bPrinted = v->PrintToMetaFile(szFile) != FALSE;
    m_hEmf = m_bPrinted ? ::GetEnhMetaFileA(szFile) : NULL;
  }
  ~ResGanttPrintFile() {
    if (m_hEmf != NULL) ::DeleteEnhMetaFile(m_hEmf);
    ::DeleteFileA(m_strFile.c_str());
  }
  ResGanttPrintFile(const ResGanttPrintFile&) = delete;
  ResGanttPrintFile& operator=(const ResGanttPrintFile&) = delete;
  bool IsPrinted() const { return m_bPrinted && m_hEmf != NULL; }
  // The texts of every page.
  std::vector<std::vector<std::string>> Texts() const {
    ResGanttEmfWalk w;
    ::EnumEnhMetaFile(NULL, m_hEmf, &ResGanttPlayPage, &w, NULL);
    return w.texts;
  }
  // Page nPage (from 1) at 96 dpi on white.
  QvImage Page(UINT nPage) const {
    QvImage img;
    ENHMETAHEADER header = {};
    ::GetEnhMetaFileHeader(m_hEmf, sizeof(header), &header);
    const int cx = ::MulDiv(header.rclFrame.right - header.rclFrame.left, 96, 2540);
    const int cy = ::MulDiv(header.rclFrame.bottom - header.rclFrame.top, 96, 2540);
    if (cx <= 0 || cy <= 0) return img;
    HDC hDC = ::CreateCompatibleDC(NULL);
    ResGanttEmfWalk w;
    w.nPage = nPage;
    HBITMAP hBitmap = QvCreateDib32(hDC, cx, cy, &w.pBits);
    if (hBitmap != NULL) {
      HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
      w.nBytes = static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4;
      memset(w.pBits, 0xFF, w.nBytes);
      const RECT rc = {0, 0, cx, cy};
      ::EnumEnhMetaFile(hDC, m_hEmf, &ResGanttPlayPage, &w, &rc);
      ::GdiFlush();
      QvCaptureDC(hDC, 0, 0, cx, cy, img);
      ::SelectObject(hDC, hOld);
      ::DeleteObject(hBitmap);
    }
    ::DeleteDC(hDC);
    return img;
  }

private:
  std::string m_strFile;
  bool m_bPrinted = false;
  HENHMETAFILE m_hEmf = NULL;
};

// What the screen shows of the chart: the period, the time columns, every width and height,
// the top-left cell and the upper scale's cells (label and span).
struct GanttScreen {
  QVGanttTime tmStart = 0, tmEnd = 0;
  int nCols = 0;
  std::vector<int> widths, heights;
  DWORD nTop = 0, nLeft = 0;
  std::string upper;
  bool operator==(const GanttScreen& o) const {
    return tmStart == o.tmStart && tmEnd == o.tmEnd && nCols == o.nCols && widths == o.widths &&
           heights == o.heights && nTop == o.nTop && nLeft == o.nLeft && upper == o.upper;
  }
};

inline GanttScreen GanttScreenOf(CQGanttView* v) {
  GanttScreen s;
  s.tmStart = v->m_tmDispStart;
  s.tmEnd = v->m_tmDispEnd;
  s.nCols = v->m_nColCount;
  for (DWORD c = 0; c <= v->GetColCount(); ++c) s.widths.push_back(v->GetColWidth(c));
  for (DWORD r = 0; r <= v->GetRowCount(); ++r) s.heights.push_back(v->GetRowHeight(r));
  s.nTop = v->GetTopRow();
  s.nLeft = v->GetLeftCol();
  for (DWORD c = QVGANTT_FIRST_TIME_COL; c <= v->GetColCount(); ++c) {
    CGXRange covered;
    const std::string label(v->GetValueRowCol(0, c));
    if (label.empty() && v->GetCoveredCellsRowCol(0, c, covered) != NULL) continue;
    s.upper += std::to_string(c) + ":" + label + ";";
  }
  return s;
}

// A day label of the upper scale ("2027/01/04(月)").
inline bool ResGanttIsDayLabel(const std::string& s) {
  return s.size() > 12 && s.compare(0, 5, "2027/") == 0 && s[7] == '/' && s[10] == '(' && s.back() == ')';
}
