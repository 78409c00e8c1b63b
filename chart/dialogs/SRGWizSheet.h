// SRGWizSheet.h - the chart wizard: a property sheet widened by a live preview of a chart of its
// own, in which a user builds a chart in three steps (layout, standard graph type, finish), and
// its operations on that chart (graph type and family, component names and order, copies
// between charts).
//
// Design note
//   What it offers
//     The wizard works on a private chart; the caller's chart is copied in when the sheet
//     opens and copied back only when the caller asks (CopyBack) after OK. A chart without
//     components runs the three steps; a chart with components, and the finish page's
//     customise button, lead to the four edit pages (main, fill, font, advanced) with the
//     preview live.
//   Invariants
//     S1. A graph type outside 0 to 50 and a family outside 0 to 27 change nothing.
//     S2. Types 43 to 45 tag the data items of whole blocks of four groups "TAILA|ARROWA";
//         groups after the last whole block keep their tags.
//     S3. Names given by the sheet are unique among the entries: a name already taken, or
//         an empty one, gets "_" and the next suffix ("A", "B", ... "Z", "AZ", "BZ", ...).
//     S4. The entry names follow the chart's component list position for position.
//     S5. Exactly one step page is in the sheet at a time; OK before the finish page ends the
//         sheet with Cancel, "Next" on the finish page ends it with OK.
//     S6. The whole chart travels in and back only when neither the chart nor any of its
//         groups is dynamic; otherwise the components alone, and the wizard shows sample data.
//     H1. Hooks follow their steps: OnGraphTypesListed after FillGraphTypeList,
//         OnLayoutsLoaded at the end of LoadLayouts, OnGraphTypeChanged at the end of
//         FillFamilyCombo (an unknown type too), OnGraphTypeComboFilled after
//         FillGraphTypeCombo, OnKindListFilled after the advanced page's kind list is filled.
//   States
//     layout step <-> standard step <-> finish step -> closed (OK); any step -> closed
//     (Cancel).
#pragma once

#include <afxdlgs.h>
#include <afxwin.h>

#include <vector>

#include "SRGGraphTables.h"
#include "SRGWizEditPages.h"
#include "SRGWizPages.h"
#include "SRGWizardControls.h"

class SRGraph;
class SRGraphComponent;
class SRGWizView;

// Question ids of the wizard: keeping a chosen type 28 or 46, keeping type 29.
#define IDS_SRG_WIZ_ASK_TYPE28 53605
#define IDS_SRG_WIZ_ASK_TYPE29 53606

class SRGWizSheet : public CPropertySheet {
  DECLARE_DYNAMIC(SRGWizSheet)

public:
  // A sheet for the operations alone: no chart to change, no window.
  SRGWizSheet();
  // The chart to change, the caption, the parent, the first page, the preview size (0, 0: the
  // preview area's) and whether the whole chart is copied.
  SRGWizSheet(SRGraph* pChartToChange, LPCSTR lpszCaption, CWnd* pParent, UINT iFirstPage, int cxPreview,
              int cyPreview, BOOL bWhole);
  ~SRGWizSheet() override;

  SRGraph* GetChart() { return m_pChart; }
  SRGWizView* GetPreview() { return m_pPreview; }
  CLayoutPage& GetLayoutPage() { return m_layoutPage; }
  CStandardChartPage& GetStandardPage() { return m_standardPage; }
  CFinishPage& GetFinishPage() { return m_finishPage; }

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

  // Filling the lists and reading the layouts; each filling step ends in its hook (H1).
  // The standard chart step's list: the graph types but 0 and 25, the code as item data.
  virtual void FillGraphTypeList(CListBox* pList);
  // The table "LAYOUT" (a resource, else a file of that name) into the layouts; a table that
  // can be neither found nor read leaves none.
  virtual void LoadLayouts();
  // A table's entries into a combo, each with its code as item data.
  virtual void FillComboFromTable(SRGComboBox* pCombo, LPCSTR lpszTable);
  // Refills the family combo from the table the graph-type entry names when its type is one
  // of 0 to 50; the hook follows for every type.
  virtual void FillFamilyCombo(SRGComboBox* pFamilies, const SRGTableEntry* pType);
  // The graph types into the main page's combo, each with its entry as item data.
  virtual void FillGraphTypeCombo(SRGComboBox* pTypes);

  // Makes the sheet's own chart when the sheet opens (a plain chart here).
  virtual SRGraph* CreateChart();
  // Shows or hides the main page's range controls (index and group range).
  virtual void ShowRangeControls(BOOL bShow);
  // Whether the main, fill and font pages may edit a component: the font page not for a
  // background, whose text it does not draw.
  virtual BOOL IsMainPageEnabled(SRGraphComponent* pComponent) { return TRUE; }
  virtual BOOL IsFillPageEnabled(SRGraphComponent* pComponent) { return TRUE; }
  virtual BOOL IsFontPageEnabled(SRGraphComponent* pComponent);

  // Hooks; the sheet itself does nothing in them.
  virtual void OnGraphTypesListed(CListBox* pList) {}
  virtual void OnLayoutsLoaded(std::vector<SRGLayout>& layouts) {}
  virtual void OnGraphTypeChanged(SRGComboBox* pFamilies, int nTypeCode) {}
  virtual void OnGraphTypeComboFilled(SRGComboBox* pTypes) {}
  virtual void OnKindListFilled(SRGComboBox* pKinds) {}
  virtual void OnUnknownGraphType(SRGraphComponent*, int) {}
  virtual void OnUnknownFamily(SRGraphComponent*, int) {}
  // Takes the component at list position from out and inserts it before the one at to, or
  // appends it when to is the end entry (the position after the last component).
  virtual void MoveComponent(int nFrom, int nTo);
  // Copies a chart's components (or the whole chart) into another through a memory archive.
  static void CopyChart(SRGraph* pSource, SRGraph* pTarget, BOOL bWhole);
  // Copies the sheet's chart into the chart to change: whole when both flags are set.
  virtual void CopyBack(BOOL bWhole);

  // Tags the data items of whole blocks of four groups "TAILA|ARROWA" (types 43 to 45), or
  // clears every item's tag.
  void TagArrowBlocks(BOOL bTag = TRUE);
  // The layout step applies layout n to the chart (see CLayoutPage::ApplyLayout).
  std::vector<SRGLayout>& GetLayouts() { return m_layouts; }
  // Repaints the preview when it exists.
  void RepaintPreview();
  // The standard chart step's type, applied to the chart's first display with family 1.
  void SetStandardType(int nType);
  int GetStandardType() const { return m_nStandardType; }
  // The finish page's customise button: the four edit pages instead of the steps.
  virtual void ShowAllPages();
  // Loads the sheet's chart into the edit pages (ending wizard mode) when it has components;
  // answers 1 (0 would close the sheet).
  virtual int LoadPages();
  // Applies edit page n (0 main, 1 fill, 2 font) to the component chosen in its combo.
  virtual void ApplyPage(int nPage);
  // The advanced page's add and delete buttons (questions 53601, 53600 / 53602 first).
  virtual void AddSelectedKind();
  virtual void AddComponent(LPCSTR lpszKind, SRGraphComponent* pComponent);
  virtual void DeleteSelectedComponent();
  // The preview's scroll sizes and the chart's fixed rectangle: the preview size (on) or the
  // preview area's.
  virtual void SetPreviewSizeMode(BOOL bOn);
  // The family table a graph type names ("" for an unknown type).
  CString FamilyTableOf(int nType);
  // The component at a list position, NULL beyond the list.
  SRGraphComponent* ComponentAt(int nIndex);
  // Selects the current component on the three edit pages and loads them.
  void SelectCurrent();

  CMainPage m_mainPage;
  CFillStyle m_fillPage;
  CFontStyle m_fontPage;
  CAdvancedPage m_advancedPage;

  std::vector<CString> m_entries;  // names of the components, in list order
  int m_nCurrent = -1;
  int m_nFirstLayout = 0;
  BOOL m_bWizardMode = TRUE;
  BOOL m_bPreviewEditing = TRUE;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSelectMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnApplyMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnTypeChangedMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnFamilyChangedMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnRenameMessage(WPARAM, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The three combos of the edit pages that list the components.
  SRGComboBox* ComponentCombo(int nPage);
  void FillEditTables();
  void AddEntries(SRGraphComponent* pComponent, LPCSTR lpszName, int nAt);
  void SetPreviewEditing(BOOL bOn);
  // Tooltips for the edit pages' controls (strings 53623 to 53670).
  virtual void AddToolTips();

  // Creates the preview view in the area right of the pages.
  void CreatePreview();
  // The wizard buttons "Next" and "Back" over the Apply and OK buttons' places.
  void CreateWizardButtons();
  void OnNext();
  void OnBack();
  // Replaces the shown step page by another (S5).
  void SwitchStep(CPropertyPage* pFrom, CPropertyPage* pTo);
  void SetCaptionFrom(UINT nID);
  // Moves a wizard button to where a stock button is.
  void PlaceOver(CWnd& button, int nStockID);
  // Sample data for a chart copied without its data: 4 groups of 10 values below 150.
  void SetSampleData();

  SIZE m_sizePreview = {0, 0};
  RECT m_rcPreview = {0, 0, 0, 0};
  SRGWizView* m_pPreview = NULL;  // deletes itself with its window
  CButton m_btnNext, m_btnBack;
  SRGToolTipCtrl m_tips;
  CStatic m_frame;
  CLayoutPage m_layoutPage;
  CStandardChartPage m_standardPage;
  CFinishPage m_finishPage;
  std::vector<SRGLayout> m_layouts;
  int m_nStandardType = 1;
  SRGraph* m_pChartToChange = NULL;
  SRGraph* m_pChart;
  BOOL m_bWhole = FALSE;
  CString m_strSuffix;
  std::vector<SRGTableEntry> m_graphTypes;  // the graph type combo's item data
  UINT_PTR m_nTitleTimer = 0;
};
