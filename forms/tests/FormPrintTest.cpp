// The page header and footer of a printed form, drawn into an enhanced metafile: the page
// tokens expanded for the page, and the font's height at the print zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemFormTestSupport.h"

namespace {

struct EmfSeen {
  std::vector<std::wstring> texts;
  std::vector<LONG> fontHeights;
};

int CALLBACK EmfRecord(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM lParam) {
  EmfSeen& seen = *reinterpret_cast<EmfSeen*>(lParam);
  if (rec->iType == EMR_EXTTEXTOUTW) {
    const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
    const wchar_t* p = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(rec) + t->emrtext.offString);
    seen.texts.emplace_back(p, t->emrtext.nChars);
  } else if (rec->iType == EMR_EXTCREATEFONTINDIRECTW) {
    seen.fontHeights.push_back(reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(rec)->elfw.elfLogFont.lfHeight);
  }
  return 1;
}

TEST(FormPrint, PageFontHeightFollowsTheZoom) {
  EXPECT_EQ(110, QVPageFontHeight(1.0));
  EXPECT_EQ(370, QVPageFontHeight(0.3));
  EXPECT_EQ(220, QVPageFontHeight(0.5));
  EXPECT_EQ(110, QVPageFontHeight(0.0));
}

TEST_F(ItemFormWindow, PageTextsPrintIntoAMetafile) {
  for (double zoom : {1.0, 0.3}) {
    HDC hEmf = ::CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hEmf != NULL);
    const int nDpi = ::GetDeviceCaps(hEmf, LOGPIXELSY);
    CDC dc;
    dc.Attach(hEmf);
    CPrintInfo info;
    info.SetMaxPage(3);
    info.m_nCurPage = 2;
    info.m_rectDraw = CRect(0, 0, 2000, 3000);
    const CString texts[6] = {"%P/%N", "", "", "", "center", ""};
    grid->PrintPageTexts(&dc, &info, texts, zoom);
    dc.Detach();
    HENHMETAFILE hMeta = ::CloseEnhMetaFile(hEmf);
    ASSERT_TRUE(hMeta != NULL);
    EmfSeen seen;
    ::EnumEnhMetaFile(NULL, hMeta, EmfRecord, &seen, NULL);
    ::DeleteEnhMetaFile(hMeta);
    ASSERT_EQ(2u, seen.texts.size()) << zoom;
    EXPECT_TRUE(seen.texts[0] == L"2/3") << zoom;
    EXPECT_TRUE(seen.texts[1] == L"center") << zoom;
    ASSERT_FALSE(seen.fontHeights.empty());
    // 11 points at zoom 1, 37 at 0.3 (tenths of a point at the metafile's resolution).
    EXPECT_EQ(-::MulDiv(nDpi, zoom == 1.0 ? 110 : 370, 720),
              seen.fontHeights.back())
        << zoom;
  }
}

}  // namespace
