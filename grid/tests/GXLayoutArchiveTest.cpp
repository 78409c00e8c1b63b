// The layout archive: golden fixtures read to their last byte and written back unchanged,
// the values they hold, the record rules (read-only and tab flags, masks, colours, patterns,
// old records) and the refusal of damaged streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GXCollMapDWordToString.h"
#include "GXCoveredCellPool.h"
#include "GXData.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "GXPools.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

namespace {

typedef std::vector<BYTE> Bytes;

Bytes ReadFixture(const char* name) {
  std::string path = std::string("Z:") + QV_GRID_FIXTURES + "/" + name;
  Bytes b;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == NULL) return b;
  int c;
  while ((c = fgetc(f)) != EOF) b.push_back((BYTE)c);
  fclose(f);
  return b;
}

// Installs the archivers for one test and removes them after, as the start-up would.
class GridArchive : public ::testing::Test {
protected:
  void SetUp() override {
    GXEnableDocSerialize();
    GXEnableVX5CompatibleSerialize();
    GXEnableCoveredCellPool();
  }
  void TearDown() override {
    CGXAppData* p = GXGetAppData();
    delete p->m_pDocSerializeImp;
    delete p->m_pStyleSerializeImp;
    delete p->m_pVX5CompatibleImp;
    p->m_pDocSerializeImp = NULL;
    p->m_pStyleSerializeImp = NULL;
    p->m_pVX5CompatibleImp = NULL;
    delete p->m_pCoveredCellPoolImp;
    p->m_pCoveredCellPoolImp = NULL;
  }

  std::unique_ptr<CGXGridParam> Read(const Bytes& b) {
    size_t used = 0;
    std::unique_ptr<CGXGridParam> p(GXReadGridLayout(b.data(), b.size(), &used));
    if (p) {
      EXPECT_EQ(b.size(), used) << "the layout was not read to its last byte";
    }
    return p;
  }
};

// Stores with fn into bytes; loads them back with gn.
template <class F>
Bytes Store(F fn) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    fn(ar);
    ar.Close();
  }
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}
template <class F>
void Load(Bytes b, F fn) {
  CMemFile f(b.data(), (UINT)b.size());
  CArchive ar(&f, CArchive::load);
  fn(ar);
  EXPECT_TRUE(ar.IsBufferEmpty());
}

TEST_F(GridArchive, FixturesReadToTheirLastByteAndRewriteIdentically) {
  const char* files[] = {"param_v11_min.bin", "param_v9_narrow.bin", "param_v11_rich.bin", "browse_param_v11.bin"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    Bytes in = ReadFixture(name);
    ASSERT_FALSE(in.empty());
    std::unique_ptr<CGXGridParam> p = Read(in);
    ASSERT_TRUE(p);
    Bytes once = GXWriteGridLayout(*p);
    std::unique_ptr<CGXGridParam> q = Read(once);
    ASSERT_TRUE(q);
    EXPECT_EQ(once, GXWriteGridLayout(*q));
    // Records of the newest versions come out exactly as they were stored.
    if (strstr(name, "v11")) {
      EXPECT_EQ(in, once);
    }
  }
}

TEST_F(GridArchive, MinimalFixtureHoldsTheDefaults) {
  std::unique_ptr<CGXGridParam> p = Read(ReadFixture("param_v11_min.bin"));
  ASSERT_TRUE(p);
  CGXGridParam fresh;
  EXPECT_EQ(fresh.m_wAllowSelection, p->m_wAllowSelection);
  EXPECT_EQ(fresh.m_nMaxUndoOp, p->m_nMaxUndoOp);
  EXPECT_EQ(-1, p->m_nLastSortedRow);
  EXPECT_EQ(NULL, p->GetData());
  EXPECT_EQ(NULL, p->m_pDelayedFloatCellsPool);
  // Written from scratch, a new parameter object gives the same bytes.
  EXPECT_EQ(ReadFixture("param_v11_min.bin"), GXWriteGridLayout(fresh));
}

TEST_F(GridArchive, Version9KeepsTheDefaultsOfLaterItems) {
  std::unique_ptr<CGXGridParam> p = Read(ReadFixture("param_v9_narrow.bin"));
  ASSERT_TRUE(p);
  EXPECT_EQ(-1, p->m_nLastSortedRow);
  EXPECT_EQ(-1, p->m_nLastSortedCol);
  EXPECT_FALSE(p->m_bMarkHeaders);
  EXPECT_FALSE(p->m_bReadOnly);        // item 8 over item 4
  EXPECT_TRUE(p->m_bTabNameEditable);  // item 9 over item 3
  LONG l = 0;
  EXPECT_TRUE(p->m_RowHeights.Lookup(0, l));
  EXPECT_EQ(1400, l);  // the stream has no row-0 entry
  EXPECT_TRUE(p->m_RowHeights.Lookup(5, l));
  EXPECT_EQ(2400, l);
  CGXProperties* prop = p->GetProperties();
  ASSERT_TRUE(prop != NULL);
  EXPECT_TRUE(p->m_bOwnProperties);
  EXPECT_TRUE(prop->m_bPrintColHeaders);  // not in a version-3 properties record
  EXPECT_FALSE(prop->m_bDisplayHorzLines);
  EXPECT_EQ(90, prop->m_nZoom);
  EXPECT_EQ(144, prop->m_nTopMargin);
  EXPECT_EQ(5, prop->m_colors.GetSize());
  EXPECT_EQ(0xEDu, prop->GetColor(0) >> 24);
  EXPECT_EQ(10u, prop->m_dataHeader.GetRowCount());
}

TEST_F(GridArchive, RichFixtureHoldsEveryKindOfItem) {
  std::unique_ptr<CGXGridParam> p = Read(ReadFixture("param_v11_rich.bin"));
  ASSERT_TRUE(p);
  CGXStylesMap* map = p->GetStylesMap();
  ASSERT_TRUE(map != NULL);
  EXPECT_EQ(3, map->GetBaseStyleIdFromName("Mine"));
  EXPECT_EQ(0, map->m_wStyleStandard);
  EXPECT_STREQ("Edit Control", map->GetControlName(52512));
  ASSERT_TRUE(map->GetUserAttributeInfo(51022) != NULL);
  EXPECT_STREQ("Tooltip-Text", map->GetUserAttributeInfo(51022)->strName);
  EXPECT_EQ(4, map->m_nLastId);

  CGXData* d = p->GetData();
  ASSERT_TRUE(d != NULL);
  EXPECT_EQ(2u, d->GetRowCount());
  CGXStyle s;
  ASSERT_TRUE(d->GetStyleRowCol(1, 2, s, gxCopy, gxCellStyles));
  EXPECT_STREQ("12.5", s.GetValue());
  EXPECT_EQ((unsigned)GX_VT_NUMERIC, s.GetValueType());
  EXPECT_EQ(1u, s.GetFormat());
  EXPECT_EQ(2u, s.GetPlaces());
  EXPECT_TRUE(s.GetIncludeBaseStyle());
  EXPECT_EQ(3, s.GetBaseStyle());  // found by name through the map
  EXPECT_EQ(RGB(0, 255, 255), s.GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 0, 0), s.GetTextColor());
  EXPECT_EQ(700, s.GetFont().GetWeight());
  EXPECT_EQ(10.0, s.GetFont().GetSize());
  EXPECT_STREQ("QvTestFace", s.GetFont().GetFaceName());
  EXPECT_TRUE(s.IsBorderIncluded(gxBorderLeft));
  EXPECT_FALSE(s.IsBorderIncluded(gxBorderTop));
  EXPECT_STREQ("abc", s.GetUserAttribute(51011).GetValue());
  EXPECT_STREQ("123456789", s.GetUserAttribute(51012).GetValue());
  EXPECT_STREQ("12.5", s.GetUserAttribute(51013).GetValue());
  EXPECT_TRUE(s.HasUserAttribute(51022));
  EXPECT_TRUE(s.GetUserAttribute(52792).IsKindOf(RUNTIME_CLASS(CGXEllipseUserAttribute)));

  ASSERT_EQ(1, p->m_CoveredCellsList.GetCount());
  EXPECT_EQ(2u, p->m_CoveredCellsList.GetHead()->bottom);
  // Loading indexes the covered block by cell.
  ASSERT_TRUE(p->m_pCoveredCellPool != NULL);
  const CGXRange& block = *p->m_CoveredCellsList.GetHead();
  EXPECT_EQ(p->m_CoveredCellsList.GetHeadPosition(), p->m_pCoveredCellPool->LookupCoveredCell(block.bottom, block.right));
  EXPECT_EQ(NULL, p->m_pCoveredCellPool->LookupCoveredCell(block.bottom + 1, block.right));
  ASSERT_EQ(3, p->m_abHideRows.GetSize());
  EXPECT_EQ(1, p->m_abHideRows[1]);
  ASSERT_TRUE(p->m_pDelayedFloatCellsPool != NULL);
  EXPECT_EQ(1, p->m_pDelayedFloatCellsPool->GetCount());
  ASSERT_TRUE(p->m_pFloatCellsPool != NULL);
  EXPECT_EQ(2, p->m_pFloatCellsPool->m_apRows.GetSize());
}

TEST_F(GridArchive, BrowseParameterCarriesItsTail) {
  Bytes in = ReadFixture("browse_param_v11.bin");
  std::unique_ptr<CGXGridParam> p = Read(in);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CGXBrowseParam)));
  EXPECT_TRUE(static_cast<CGXBrowseParam*>(p.get())->m_bBrowseFlag);
}

TEST_F(GridArchive, DamagedOrForeignLayoutsAnswerNull) {
  const char* files[] = {"neg_rangelist_schema2.bin", "neg_wrong_root.bin", "neg_truncated.bin"};
  for (const char* name : files) {
    Bytes in = ReadFixture(name);
    ASSERT_FALSE(in.empty()) << name;
    EXPECT_EQ(NULL, GXReadGridLayout(in.data(), in.size())) << name;
  }
  // The same rules by resource name; a name that is no layout is null as well.
  std::unique_ptr<CGXGridParam> p(LoadGridLayout("QVTESTLAYOUT"));
  EXPECT_TRUE(p);
  EXPECT_EQ(NULL, LoadGridLayout("QVTESTWRONGROOT"));
  EXPECT_EQ(NULL, LoadGridLayout("NOSUCHLAYOUT"));

  // A record version above the newest and an array size no table reaches.
  Bytes v12 = ReadFixture("param_v11_min.bin");
  v12[18] = 12;
  EXPECT_EQ(NULL, GXReadGridLayout(v12.data(), v12.size()));
  Bytes huge = Store([](CArchive& ar) { ar << (WORD)1 << (DWORD)0xFFFFFFF0; });
  Load(huge, [](CArchive& ar) {
    CGXStylePtrArray a;
    EXPECT_THROW(a.Serialize(ar), CArchiveException*);
  });
  // Sizes that carry no data may not add up to more memory than the archive allows: nine
  // rows of 2M empty slots each (14 bytes of stream apiece) are refused, not allocated.
  Bytes sparse = Store([](CArchive& ar) {
    ar << (WORD)1 << (DWORD)10;
    for (DWORD r = 0; r < 9; ++r) ar << r << (WORD)1 << (DWORD)0x200000 << (DWORD)0xFFFFFFFF;
    ar << (DWORD)0xFFFFFFFF;
  });
  Load(sparse, [](CArchive& ar) {
    CGXStylePtrArrayPtrArray t;
    EXPECT_THROW(t.Serialize(ar), CArchiveException*);
    ar.Abort();
  });
}

TEST_F(GridArchive, ReadOnlyAndTabFlagsTakeTheirSecondCopies) {
  CGXGridParam p;
  p.m_bReadOnly = TRUE;
  p.m_bTabNameEditable = FALSE;
  Bytes b = GXWriteGridLayout(p);
  // Header: class record (18 bytes), version; items 3 and 4 follow item 2.
  const size_t item2 = 20;
  EXPECT_EQ(0, b[item2 + 1]);
  EXPECT_EQ(1, b[item2 + 2]);
  b[item2 + 1] = 1;  // item 3 says editable, item 9 does not
  b[item2 + 2] = 0;  // item 4 says writable, item 8 does not
  std::unique_ptr<CGXGridParam> q = Read(b);
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->m_bReadOnly);
  EXPECT_FALSE(q->m_bTabNameEditable);
}

TEST_F(GridArchive, StyleRecordRules) {
  // Mask 0: every include flag goes, the borders word and the attribute tag are still read.
  Bytes rec;
  {
    CGXStyle side;
    side.SetBorders(gxBorderLeft, CGXBorderPen(PS_SOLID, 1, RGB(0, 0, 0)));
    Bytes withBorders = Store([&](CArchive& ar) { side.Serialize(ar); });
    rec = withBorders;
    // Clear the mask (after the version word) but keep the borders block.
    rec[2] = rec[3] = rec[4] = rec[5] = 0;
  }
  rec.push_back(0x78);  // a sentinel after the record
  Load(rec, [](CArchive& ar) {
    CGXStyle s;
    s.SetValue("gone").SetReadOnly(TRUE);
    s.Serialize(ar);
    EXPECT_FALSE(s.GetIncludeValue());
    EXPECT_FALSE(s.GetIncludeReadOnly());
    EXPECT_TRUE(s.IsBorderIncluded(gxBorderLeft));
    BYTE b = 0;
    ar >> b;
    EXPECT_EQ(0x78, b);
  });

  // Patterns beyond the table read as hollow; a system text colour comes back as RGB; a
  // system interior colour stays a system colour.
  const COLORREF sysWindow = (COLORREF)(254 - COLOR_WINDOW) << 24;
  for (int pattern : {40, 41, 127}) {
    CGXStyle s;
    CGXBrush brush(GX_BRUSH_PATTERN, sysWindow, 0);
    brush.SetPattern(pattern);
    s.SetInterior(brush).SetTextColor((COLORREF)(254 - COLOR_WINDOWTEXT) << 24);
    Load(Store([&](CArchive& ar) { s.Serialize(ar); }), [&](CArchive& ar) {
      CGXStyle t;
      t.Serialize(ar);
      EXPECT_EQ(pattern < 41 ? (UINT)GX_BRUSH_PATTERN : (UINT)GX_BRUSH_HOLLOW, t.GetInterior().GetStyle()) << pattern;
      EXPECT_EQ(3u, t.GetInterior().GetColorKind());
      EXPECT_EQ(0u, t.GetTextColor() >> 24);
      EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), t.GetTextColor());
    });
  }
}

TEST_F(GridArchive, BaseStyleByNameNeedsAStylesMap) {
  CGXStylesMap map;
  map.CreateStandardStyles();
  CGXStyle wrap;
  wrap.SetWrapText(TRUE);
  WORD mine = map.RegisterStyle("Mine", wrap);
  CGXStyle s;
  s.SetBaseStyle(mine);
  Bytes b = Store([&](CArchive& ar) { s.Serialize(ar, &map); });
  // Through the map given by the caller, and through the archive's context object.
  Load(b, [&](CArchive& ar) {
    CGXStyle t;
    t.Serialize(ar, &map);
    EXPECT_EQ(mine, t.GetBaseStyle());
  });
  Load(b, [&](CArchive& ar) {
    ar.m_pContextObject = &map;
    CGXStyle t;
    t.Serialize(ar);
    EXPECT_EQ(mine, t.GetBaseStyle());
  });
  // Without a map the name is read and dropped; an unknown name leaves no base style.
  Load(b, [&](CArchive& ar) {
    CGXStyle t;
    t.Serialize(ar);
    EXPECT_EQ(0, t.GetBaseStyle());
  });
  CGXStylesMap other;
  other.CreateStandardStyles();
  Load(b, [&](CArchive& ar) {
    CGXStyle t;
    t.Serialize(ar, &other);
    EXPECT_FALSE(t.GetIncludeBaseStyle());
  });
}

TEST_F(GridArchive, FontSizesRoundTripThroughTenthsOfAPoint) {
  // Quarter points become tenths with the fraction dropped and come back to the same quarter.
  for (unsigned qp = 1; qp < 1024; ++qp) {
    CGXFont font;
    font.SetSize(qp / 4.0);
    Bytes b = Store([&](CArchive& ar) { ar.WriteObject(&font); });
    Load(b, [&](CArchive& ar) {
      std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CGXFont)));
      ASSERT_EQ(qp, static_cast<CGXFont*>(p.get())->StoredSize()) << qp;
    });
  }
}

TEST_F(GridArchive, OlderRecords) {
  // A version-4 style keeps its user attributes as id-to-text pairs.
  CGXCollMapDWordToString old;
  old.SetAt(51011, "12");
  old.SetAt(51022, "tip");
  Bytes b = Store([&](CArchive& ar) {
    ar << (WORD)4 << (DWORD)(1u << 18) << (WORD)0;
    ar.WriteObject(&old);
  });
  Load(b, [](CArchive& ar) {
    CGXStyle s;
    s.Serialize(ar);
    EXPECT_STREQ("tip", s.GetUserAttribute(51022).GetValue());
    EXPECT_STREQ("12", s.GetUserAttribute(51011).GetValue());
  });
  // Without the compatibility reader such a record is refused.
  CGXAppData* app = GXGetAppData();
  delete app->m_pVX5CompatibleImp;
  app->m_pVX5CompatibleImp = NULL;
  Load(b, [](CArchive& ar) {
    CGXStyle s;
    EXPECT_THROW(s.Serialize(ar), CArchiveException*);
    ar.Abort();
  });

  // A version-1 font without the orientation bit has orientation 0, not "not set".
  Bytes f = Store([](CArchive& ar) {
    ar << (WORD)1 << (LONG)-16 << (LONG)700 << (BYTE)0 << (BYTE)0 << (BYTE)0 << CString("Arial")
       << (DWORD)(1 | 16 | 32);
  });
  Load(f, [](CArchive& ar) {
    CGXFont font;
    font.Serialize(ar);
    EXPECT_TRUE(font.GetIncludeOrientation());
    EXPECT_EQ(0, font.GetOrientation());
    EXPECT_EQ(700, font.GetWeight());
    EXPECT_EQ(12.0, font.GetSize());
    EXPECT_FALSE(font.GetIncludeItalic());
  });
}

TEST_F(GridArchive, Version6RecordsRecomputeTheirSpans) {
  CGXGridParam p;
  p.m_pDelayedFloatCellsPool = new CGXDelayedRangePool;
  p.m_pDelayedFloatCellsPool->AddRange(CGXRange(2, 2, 3, 3));
  p.m_pFloatCellsPool = new CGXSpanCellPool;
  p.m_pFloatCellsPool->m_apRows.Add(new CDWordArray);
  Bytes b = GXWriteGridLayout(p);
  // The same record as version 6: items 69 to 76 (15 bytes) are not there.
  b[18] = 6;
  b.resize(b.size() - 15);
  std::unique_ptr<CGXGridParam> q = Read(b);
  ASSERT_TRUE(q);
  ASSERT_TRUE(q->m_pDelayedFloatCellsPool != NULL);
  ASSERT_EQ(1, q->m_pDelayedFloatCellsPool->GetCount());
  const CGXRange& all = static_cast<CGXDelayedRange*>(q->m_pDelayedFloatCellsPool->m_ranges[0])->m_range;
  EXPECT_EQ(0u, all.top);
  EXPECT_EQ(0xFFFFFFFEu, all.bottom);
  EXPECT_EQ(0xFFFFFFFEu, all.right);
  ASSERT_TRUE(q->m_pFloatCellsPool != NULL);
  EXPECT_EQ(0, q->m_pFloatCellsPool->m_apRows.GetSize());
  EXPECT_EQ(-1, q->m_nLastSortedRow);
  // Version 11 keeps the pools as stored.
  std::unique_ptr<CGXGridParam> r = Read(GXWriteGridLayout(p));
  ASSERT_TRUE(r);
  EXPECT_EQ(2u, static_cast<CGXDelayedRange*>(r->m_pDelayedFloatCellsPool->m_ranges[0])->m_range.top);
  EXPECT_EQ(1, r->m_pFloatCellsPool->m_apRows.GetSize());
}

TEST_F(GridArchive, InvalidRangesAreDroppedOnWriting) {
  CGXGridParam p;
  p.m_SelRects.AddTail(CGXRange(1, 1, 2, 2));
  CGXRange bad(3, 3, 4, 4);
  bad.valid = FALSE;
  p.m_SelRects.AddTail(bad);
  std::unique_ptr<CGXGridParam> q = Read(GXWriteGridLayout(p));
  ASSERT_TRUE(q);
  EXPECT_EQ(1, q->m_SelRects.GetCount());
  EXPECT_EQ(1, p.m_SelRects.GetCount());
}

TEST_F(GridArchive, AnObjectReferencedTwiceIsRefused) {
  // Two cells holding the same style object would both delete it.
  CGXStyle s;
  s.SetValue("x");
  Bytes b = Store([&](CArchive& ar) {
    ar << (WORD)1 << (DWORD)2 << (DWORD)0;
    ar.WriteObject(&s);
    ar << (DWORD)1;
    ar.WriteObject(&s);  // a back reference
    ar << (DWORD)0xFFFFFFFF;
  });
  Load(b, [](CArchive& ar) {
    CGXStylePtrArray a;
    EXPECT_THROW(a.Serialize(ar), CArchiveException*);
    ar.Abort();
  });

  // Styles with fonts each write a font object of their own; a reference to a font that its
  // style read (and dropped) before is refused, not followed.
  CGXStylePtrArray fonts;
  for (int i = 0; i < 3; ++i) {
    CGXStyle* p = new CGXStyle;
    p->SetFont(CGXFont().SetWeight(700).SetSize(8 + i));
    fonts.Add(p);
  }
  Bytes ok = Store([&](CArchive& ar) { fonts.Serialize(ar); });
  Load(ok, [](CArchive& ar) {
    CGXStylePtrArray a;
    a.Serialize(ar);
    ASSERT_EQ(3, a.GetSize());
    EXPECT_EQ(10.0, a.GetStyleAt(2)->GetFont().GetSize());
  });
  // Numbers: style class 1, style 2, font class 3, font 4, then style 5 whose font tag is 4.
  Bytes dangling = Store([&](CArchive& ar) {
    ar << (WORD)1 << (DWORD)2 << (DWORD)0;
    ar.WriteObject(fonts.GetStyleAt(0));
    ar << (DWORD)1 << (WORD)0x8001 << (WORD)6 << (DWORD)(1u << 9) << (WORD)4;
  });
  Load(dangling, [](CArchive& ar) {
    CGXStylePtrArray a;
    EXPECT_THROW(a.Serialize(ar), CArchiveException*);
    ar.Abort();
  });
}

}  // namespace
