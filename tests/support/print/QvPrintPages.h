// QvPrintPages.h - pages a view prints, for print tests.
//
// Design note
//   QvMetaFilePrint prints a view through the program's print cycle (CView::PrintToMetaFile)
//   into an enhanced metafile on the default printer's pages, in a temporary file of its own
//   that it deletes again. A page starts at the framework's page comment (AFX_EMF_PAGE_COMMENT
//   and the page number); what comes before the first comment belongs to no page.
//   QvPrintFirstPage draws page 1 of a grid view into a memory bitmap of the screen's size
//   through the grid's printing steps (the page is the screen, no margins).
//   Invariants:
//   1. PageNumbers(), Texts() and the pages Page() can play agree: one entry per page
//      comment, in the order the print made them.
//   2. Page(n) shows page n alone: the pages before it are played onto the same bitmap and
//      wiped white when page n starts; playing stops at page n + 1.
//   3. Texts are read from the text records as the program wrote them, in code page 932;
//      glyph-index records carry no text and are passed over.
//   4. A failed print (or a metafile that cannot be read) is not printed: IsPrinted() is false,
//      and Texts(), PageNumbers() and Page() are empty.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "QvTestImage.h"

class CView;
class CQGridView;

class QvMetaFilePrint {
public:
  explicit QvMetaFilePrint(CView* v);
  ~QvMetaFilePrint();
  QvMetaFilePrint(const QvMetaFilePrint&) = delete;
  QvMetaFilePrint& operator=(const QvMetaFilePrint&) = delete;

  bool IsPrinted() const { return m_bPrinted && m_hEmf != NULL; }
  // The number each page comment carries, in order.
  std::vector<DWORD> PageNumbers() const;
  // The texts of every page (code page 932).
  std::vector<std::vector<std::string>> Texts() const;
  // Page nPage (from 1) played at 96 dpi on white; empty when there is no page to play.
  QvImage Page(UINT nPage) const;

private:
  std::string m_strFile;
  bool m_bPrinted = false;
  HENHMETAFILE m_hEmf = NULL;
};

// The first page a grid view prints, drawn into a bitmap of the screen's size through the
// grid's printing steps: its pixels (0x00RRGGBB) row by row, and the page's width and height;
// empty when no bitmap could be made.
std::vector<DWORD> QvPrintFirstPage(CQGridView* v, int& nWidth, int& nHeight);
