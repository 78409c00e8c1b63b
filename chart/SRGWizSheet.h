// SRGWizSheet.h - the chart wizard's operations on its own chart: graph type and family,
// component names and order, and copies between charts.
//
// Design note
//   What it offers
//     The wizard works on a private chart; these operations are the part of the wizard that
//     changes that chart. The sheet's pages and wizard steps are not built yet: the chart
//     views' wizard command still says it is not available.
//   Invariants
//     S1. A graph type outside 0 to 50 and a family outside 0 to 27 change nothing.
//     S2. Types 43 to 45 tag the data items of whole blocks of four groups "TAILA|ARROWA";
//         groups after the last whole block keep their tags.
//     S3. Names given by the sheet are unique among the entries: a name already taken, or
//         an empty one, gets "_" and the next suffix ("A", "B", ... "Z", "AZ", "BZ", ...).
//     S4. The entry names follow the chart's component list position for position.
#pragma once

#include <afxwin.h>

#include <vector>

class SRGraph;
class SRGraphComponent;

// Question ids of the wizard: keeping a chosen type 28 or 46, keeping type 29.
#define IDS_SRG_WIZ_ASK_TYPE28 53605
#define IDS_SRG_WIZ_ASK_TYPE29 53606

class SRGWizSheet {
public:
  SRGWizSheet();
  virtual ~SRGWizSheet();

  SRGraph* GetChart() { return m_pChart; }

  // The next name suffix (S3).
  virtual CString NextSuffix();
  // The component's name among the entries (S3); the stored name is updated.
  virtual CString GetComponentName(SRGraphComponent* pComponent, CString& strStored);
  // Appends a component to the chart and its name to the entries (S4).
  void AddComponentEntry(SRGraphComponent* pComponent, LPCSTR lpszName);
  // Sets the display's graph type; types 28, 46 and 29 ask first, and No sets 36. Answers
  // the type set, -1 for an unknown type (S1, S2).
  virtual int ApplyGraphType(SRGraphComponent* pComponent, int nType);
  virtual BOOL ApplyGraphFamily(SRGraphComponent* pComponent, int nFamily);
  virtual void OnUnknownGraphType(SRGraphComponent*, int) {}
  virtual void OnUnknownFamily(SRGraphComponent*, int) {}
  // Takes the component at list position from out and inserts it before the one at to, or
  // appends it when to is the end entry (the position after the last component).
  virtual void MoveComponent(int nFrom, int nTo);
  // Copies a chart's components (or the whole chart) into another through a memory archive.
  static void CopyChart(SRGraph* pSource, SRGraph* pTarget, BOOL bWhole);

  std::vector<CString> m_entries;  // names of the components, in list order
  int m_nCurrent = -1;

protected:
  void TagArrowBlocks();

  SRGraph* m_pChart;
  CString m_strSuffix;
};
