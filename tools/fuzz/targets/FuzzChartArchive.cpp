// Target "chart_archive": the chart library's stored data read back from archives, as whole
// charts (plain and dynamic, then drawn; compound displays and watchers among their
// components), components, data managers (plain and dynamic),
// groups, items, dynamic buffers, styles and rectangles.
// A loaded object is then read through its ordinary operations, so that an archive that
// loads but leaves an object inconsistent is found as well. A hostile count must end in an
// archive exception before anything is allocated for it.
#include "QvFuzzArchive.h"

#include <afxwin.h>

#include <memory>

#include "SRGCompoundDisplay.h"
#include "SRGIndexScale.h"
#include "SRGraph.h"
#include "SRGraphDisplay.h"
#include "SRGraphLib.h"
#include "SRGraphTitle.h"

namespace {

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  SRGDataManager plain;
  plain.SetChartAnnotation("売上", 1);
  plain.SetValue(0, 0, 1.5, 0);
  plain.SetValue(3, 1, -2, 0);
  plain.SetItemAnnotation(3, 1, "注");
  plain.SetGroupAnnotation(0, "系列A", 0);
  QvFuzzStoreSeed(plain, seeds);

  SRGDynamicDataManager dynamic;
  for (int i = 0; i < 5; i++) dynamic.PushValue(i, 0, i * 0.5);
  dynamic.GetGroup(1, 1)->GetBuffer()->SetTracking(1);
  dynamic.PushByte(0, 1, 200);
  dynamic.PushByte(1, 1, 7);
  QvFuzzStoreSeed(dynamic, seeds);

  QvFuzzStoreSeed(*plain.GetGroup(1, 0), seeds);
  QvFuzzStoreSeed(*plain.GetItem(3, 1), seeds);
  QvFuzzStoreSeed(*dynamic.GetGroup(1, 0)->GetBuffer(), seeds);
  SRGraphStyle style;
  style.m_strTag = "_PX_TAG_BLOCK_";
  style.m_strImageName = "back.bmp";
  QvFuzzStoreSeed(style, seeds);
  SRGraphRect rect;
  rect.SetUnit(SRGraphRect::UNIT_PERCENT);
  rect.SetPosition(0, 0, 50, 100);
  QvFuzzStoreSeed(rect, seeds);

  SRGraph chart;
  chart.SetDataFromText("\tA\tB\r\nS1\t1\t2\r\nS2\t3\t4");
  for (int nFrame : {0x100 | 1, 0x200 | 0x10 | 6, 0x400 | 3, 0x500 | 7}) {
    SRGraphComponent* p = new SRGraphComponent;
    p->GetStyle()->m_nFrameWord = nFrame;
    p->GetStyle()->m_dFillValue = 30;
    p->SetLogicalRect(5, 5, 40, 30);
    chart.AddComponent(p);
  }
  QvFuzzStoreSeed(chart, seeds);
  QvFuzzStoreSeed(*chart.FindComponent(1, -1), seeds);
  // A chart of texts, scales and data displays: every kind this library draws text with.
  SRGraph texts;
  texts.SetDataFromText("\tA\tB\tC\r\nS1\t1\t2\t3\r\nS2\t3\t4\t5");
  texts.AddComponent(new SRGraphBackground);
  SRGraphTitle* title = new SRGraphTitle;
  title->SetText("題名\nsecond", 2);
  title->SetFont(12, 0x21, "Arial");
  texts.AddComponent(title);
  SRGraphTitleResizeable* sized = new SRGraphTitleResizeable;
  sized->SetText("sized", 0);
  texts.AddComponent(sized);
  SRGraphLabel* label = new SRGraphLabel;
  label->SetText("label");
  label->SetRotation(30);
  label->GetStyle()->m_nFrameWord = 0x211;
  label->GetStyle()->m_nObjectWord |= 3 << 16;
  texts.AddComponent(label);
  SRGraphLabelBlock* block = new SRGraphLabelBlock;
  texts.AddComponent(block);
  block->AddLabel("a");
  block->AddLabel("b");
  SRGDecimalScale* decimal = new SRGDecimalScale;
  decimal->SetHigh(100);
  decimal->SetEndPoint(60, 0);
  texts.AddComponent(decimal);
  SRGIndexScale* index = new SRGIndexScale;
  index->SetEndPoint(0, 40);
  texts.AddComponent(index);
  SRGDateScale* date = new SRGDateScale;
  date->SetLowDate(46000);
  date->SetHighDate(46400);
  texts.AddComponent(date);
  for (int nKind : {0x1700 | 0x0E, 0x0400 | 0x01}) {
    SRGraphDisplay* d = new SRGraphDisplay;
    d->SetGraphKind(nKind >> 8, nKind & 0xFF);
    d->SetLogicalRect(0, 0, 60, 45);
    texts.AddComponent(d);
  }
  QvFuzzStoreSeed(texts, seeds);
  QvFuzzStoreSeed(*label, seeds);
  QvFuzzStoreSeed(*block, seeds);
  QvFuzzStoreSeed(*decimal, seeds);

  // A chart with a compound display (axes, ticks, grid lines, a watcher on the left axis) and
  // a standalone watcher before a data display.
  SRGraph axes;
  axes.SetDataFromText("\tA\tB\r\nS1\t1\t2");
  SRGCompoundDisplay* compound = static_cast<SRGCompoundDisplay*>(
      axes.CreateComponent(SRG_TYPE_COMPOUND_DISPLAY, 0, 0, 0, 0, 0, 0x01, 0x0B));
  compound->SetLogicalRect(0, 0, 60, 45);
  SRGDataWatcher* inner = new SRGDataWatcher;
  inner->SetMode(4);
  inner->SetLowerLimit(1.5);
  compound->SetLeftWatcher(inner);
  SRGDataWatcher* alone = new SRGDataWatcher;
  alone->SetFollowDisplay(1);
  alone->SetUpperLimit(1);
  axes.AddComponent(alone);
  SRGraphDisplay* followed = new SRGraphDisplay;
  followed->SetGraphKind(0x17, 0x0E);
  followed->SetLogicalRect(0, 0, 60, 45);
  axes.AddComponent(followed);
  QvFuzzStoreSeed(axes, seeds);

  SRDynamicGraph dynamicChart;
  dynamicChart.AppendSample(0, 0, 2.5);
  dynamicChart.AddComponent(new SRGraphComponent);
  QvFuzzStoreSeed(dynamicChart, seeds);
}

// A loaded chart is drawn, so that stored styles and rectangles reach the primitives.
void DrawLoaded(SRGraph& chart) {
  HDC hScreen = ::GetDC(NULL);
  CDC dc;
  dc.Attach(::CreateCompatibleDC(hScreen));
  HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 64, 48);
  ::ReleaseDC(NULL, hScreen);
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
  chart.SetBuffered(0);
  try {
    chart.Draw(&dc, NULL);
    chart.HitTest(10, 10);
  } catch (...) {
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hBitmap);
    throw;
  }
  ::SelectObject(dc.m_hDC, hOld);
  ::DeleteObject(hBitmap);
}

void Load(CObject& obj, const unsigned char* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CArchive ar(&f, CArchive::load);
  obj.Serialize(ar);
}

// Reads a loaded manager through the operations a chart uses.
void Exercise(SRGDataManager& m) {
  CScale range;
  m.GetValueRange(range, 0);
  m.GetValueRange(range, 1);
  int nMax = m.GetMaxCount();
  m.GetTotal();
  for (int g = 0; g < m.GetGroupCount() && g < 64; g++) {
    m.GetGroupAverage(g);
    for (int i = -2; i < nMax && i < 256; i++) m.GetValue(i, g);
  }
  if (nMax > 0) m.GetIndexTotal(nMax - 1, 0, 0);
  m.ShiftIn(0, 1.0, 1);
  m.ShiftIn(0, 2.0, 0);
  m.SetValue(0, 0, 3.0, 1);
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string&) {
  CPromptScript prompts(IDOK);  // buffer messages are answered, never shown
  for (int kind = 0; kind < 14; kind++) {
    try {
      switch (kind) {
        case 0: { SRGDataManager m; Load(m, data, size); Exercise(m); break; }
        case 1: { SRGDynamicDataManager m; Load(m, data, size); Exercise(m); break; }
        case 2: {
          SRGraphDataList g;
          Load(g, data, size);
          for (int i = 0; i < g.GetCount() && i < 256; i++) g.GetAt(i, 0)->GetValue(0);
          break;
        }
        case 3: { SRGraphData d; Load(d, data, size); d.GetLogValue(); break; }
        case 4: {
          SRGraphDynamicData d;
          Load(d, data, size);
          for (UINT i = 0; i < d.GetCount() && i < 256; i++) d.GetValue(0);
          d.ShiftIn(1.0, 1);
          break;
        }
        case 5: { SRGraphStyle s; Load(s, data, size); break; }
        case 7: { SRGraph c; Load(c, data, size); DrawLoaded(c); break; }
        case 8: { SRDynamicGraph c; Load(c, data, size); DrawLoaded(c); break; }
        case 9: {
          SRGraph chart;
          SRGraphComponent* p = new SRGraphComponent;
          chart.AddComponent(p);
          Load(*p, data, size);
          DrawLoaded(chart);
          break;
        }
        case 10: case 11: case 12: case 13: {
          // One component of a text-bearing kind, loaded alone and then drawn in a chart.
          SRGraph chart;
          SRGraphComponent* p = kind == 10 ? new SRGraphTitle
                              : kind == 11 ? static_cast<SRGraphComponent*>(new SRGraphLabelBlock)
                              : kind == 12 ? static_cast<SRGraphComponent*>(new SRGIndexScale)
                                           : static_cast<SRGraphComponent*>(new SRGraphDisplay);
          chart.AddComponent(p);
          Load(*p, data, size);
          DrawLoaded(chart);
          break;
        }
        default: { SRGraphRect r; Load(r, data, size); r.GetDeviceRect(NULL); break; }
      }
    } catch (CException* e) {
      e->Delete();  // an archive, memory or chart exception: the input was refused
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(chart_archive, "chart_archive", "chart/tests/data/fuzz-chart-archive", MakeSeeds, Run);
