// CQRadarChartModel.h - the evaluation radar's items without a window: the eleven evaluation
// values of the plan (due-date, lead-time, set-up, stay-time and subcontract figures), each
// with its setting keys, its range and its value; the item and font settings read from the
// store, the values asked of the engine over the LOT and ASSIGNRESOURCE tables, and the
// spokes the chart shows. What the radar reaches of the program (the parameter store, the
// engine, the tables, the page settings and words) comes through IQVRadarHost.
//
// Invariants:
//   M1. Exactly QVRADAR_ITEMS items in a fixed order; each has a name, a unit and its three
//       setting keys (enable, minimum, maximum), none of which changes after construction.
//   M2. Spokes() holds one spoke per shown item (enabled, minimum not equal to maximum) in
//       item order, its value the item's value scaled into 0..100 of its range and its label
//       ItemLabel(item), then padding spokes (value 0, label " ") up to three.
#pragma once

#include <afx.h>

#include <vector>

#include "QVRecords.h"

class CWnd;
class IQVEvalEngine;

// One evaluation value of the radar.
struct QVRadarItem {
  CString strName;
  int nDecimals = 0;
  CString strUnit;
  LPCSTR pszEnableKey = "";
  int bEnabled = 0;
  LPCSTR pszMinKey = "";
  double dMin = 0;
  LPCSTR pszMaxKey = "";
  double dMax = 100;
  double dValue = 0;
};

enum { QVRADAR_ITEMS = 11 };

// One spoke of the chart.
struct QVRadarSpoke {
  double dValue = 0;
  CString strLabel;
};

// What the radar asks of the program. The program's host answers over the view's document
// and the engine library; a test gives one over its own plan and figures.
class IQVRadarHost {
public:
  virtual ~IQVRadarHost() = default;
  // A parameter's text read straight from the store; FALSE when it does not exist.
  virtual BOOL ReadParamText(LPCSTR pszName, CString& strText) = 0;
  // The engine's lot and set-up figures over the document's data sets.
  virtual IQVEvalEngine& Engine() = 0;
  // The LOT and ASSIGNRESOURCE tables (FALSE without them).
  virtual BOOL GetTables(const _lot*& pLots, int& nLots, const _assignresource*& pAsr, int& nAsr) = 0;
  // The page settings (zoom, six page texts, four margins).
  virtual void GetPageSettings(double& dZoom, CString texts[6], double margins[4]) = 0;
  // The words of the page texts: data source, user and the title of the view active beside
  // the given one.
  virtual void GetPageWords(CWnd* pView, CString& strSource, CString& strUser, CString& strView) = 0;
};

class CQRadarChartModel {
public:
  CQRadarChartModel();

  QVRadarItem& Item(int i) { return m_items[i]; }
  const QVRadarItem& Item(int i) const { return m_items[i]; }
  const CString& FontFace() const { return m_strFace; }
  int FontSize() const { return m_nFontSize; }
  int FontStyle() const { return m_nFontStyle; }

  // Reads the items' enable flags and ranges and the font (absent settings keep the items'
  // values and give the font's defaults).
  void LoadSettings(IQVRadarHost& host);
  // Asks the engine for the lot figures of every enabled lot and the set-up figures (kept
  // when it does not answer) and counts the subcontract assignments.
  void ComputeValues(IQVRadarHost& host);
  // The settings, then the values when the engine's index is renewed.
  void Rebuild(IQVRadarHost& host);
  // The spokes of the chart (M2).
  std::vector<QVRadarSpoke> Spokes() const;
  // The label of an item: name, value with its unit, range.
  static CString ItemLabel(const QVRadarItem& item);

  bool CheckInvariants() const;

private:
  QVRadarItem m_items[QVRADAR_ITEMS];
  CString m_strFace = "Ariel";
  int m_nFontSize = 9, m_nFontStyle = 0;
};
