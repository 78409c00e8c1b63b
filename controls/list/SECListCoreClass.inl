// SECListCoreClass.inl - the list core's class, declared once for each window it is built
// on: SECListBaseC on CWnd (SECListCtrl.h) and SECListBaseV on CView (SECListView.h). The
// includer names the class (SEC_LIST_CORE) and its window base (SEC_LIST_CORE_BASE); the
// core's sources are compiled once for each.
#ifndef SEC_LIST_CORE_DYNAMIC
// Expands the class-name macro before DECLARE_DYNAMIC pastes it.
#define SEC_LIST_CORE_DYNAMIC(c) DECLARE_DYNAMIC(c)
#endif

class SEC_LIST_CORE : public SEC_LIST_CORE_BASE, public SECListClient {
  SEC_LIST_CORE_DYNAMIC(SEC_LIST_CORE)
public:
  enum Color { clrText, clrTextBk, clrSelText, clrSelTextBk, clrGrayText, clrIconBk, clrSelIconBk,
               clrTipBk, clrTipText, clrBk, clrCount };

  SEC_LIST_CORE();
  ~SEC_LIST_CORE() override;

  // ---- creation
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL) override;
  using CWnd::Create;
  using CWnd::CreateEx;
  virtual BOOL Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = NULL);
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
  virtual BOOL CreateFromDlgItem(UINT nID, CWnd* pDialog);
  CScrollBar* GetScrollBarCtrl(int nBar) const override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // ---- colours and fonts
  virtual COLORREF GetBkColor() const;
  virtual COLORREF GetTextColor() const { return m_rgb[clrText]; }
  virtual COLORREF GetTextBkColor() const { return m_rgb[clrTextBk]; }
  virtual COLORREF GetGrayTextColor() const { return m_rgb[clrGrayText]; }
  virtual COLORREF GetIconBkColor() const { return m_rgb[clrIconBk]; }
  virtual COLORREF GetSelIconBkColor() const { return m_rgb[clrSelIconBk]; }
  virtual CFont* GetHeaderFont() const;
  virtual CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
  virtual BOOL SetBkColor(COLORREF rgb) { m_rgb[clrBk] = m_rgb[clrTextBk] = rgb; return TRUE; }
  virtual BOOL SetTextColor(COLORREF rgb) { m_rgb[clrText] = rgb; return TRUE; }
  virtual BOOL SetTextBkColor(COLORREF rgb) { m_rgb[clrTextBk] = rgb; return TRUE; }
  virtual BOOL SetSelTextColor(COLORREF rgb) { m_rgb[clrSelText] = rgb; return TRUE; }
  virtual BOOL SetSelTextBkColor(COLORREF rgb) { m_rgb[clrSelTextBk] = rgb; return TRUE; }
  virtual BOOL SetGrayTextColor(COLORREF rgb) { m_rgb[clrGrayText] = rgb; return TRUE; }
  virtual BOOL SetIconBkColor(COLORREF rgb) { m_rgb[clrIconBk] = rgb; return TRUE; }
  virtual BOOL SetSelIconBkColor(COLORREF rgb) { m_rgb[clrSelIconBk] = rgb; return TRUE; }
  virtual BOOL SetTipBkColor(COLORREF rgb) { m_rgb[clrTipBk] = rgb; return TRUE; }
  virtual BOOL SetTipTextColor(COLORREF rgb) { m_rgb[clrTipText] = rgb; return TRUE; }
  virtual BOOL SetListFont(CFont* pFont) { m_pItemFont = pFont; return TRUE; }
  virtual BOOL SetHeaderFont(CFont* pFont) { m_pHeaderFont = pFont; return TRUE; }
  virtual BOOL SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; return TRUE; }
  virtual void SetSysColorTracking(BOOL bTrack) { m_bColorTracking = bTrack; }
  virtual BOOL GetSysColorTracking() const { return m_bColorTracking; }
  virtual void StartAutoScrollTimer(UINT nElapse);
  virtual void StopAutoScrollTimer();

  // ---- visibility and measuring (SECListLayout.cpp)
  virtual void RedrawItem(int nItem, BOOL bLabelOnly = FALSE, BOOL bErase = FALSE, BOOL bToBottom = FALSE,
                          BOOL bNow = FALSE);
  virtual void RedrawItems(int nFirst, int nLast);
  virtual int GetTopIndex() const { return m_nTopIndex; }
  virtual int GetCountPerPage();
  virtual int GetCountPerPageUp();
  virtual int GetLastPageTopIndex();
  virtual int GetLastFullyVisibleIndex();
  virtual int GetVisibleEndIndex();
  virtual int GetPageUpTopIndex();
  virtual int IndexFromOffset(int y);
  virtual void SetItemHeight(int nItem, int cy);
  virtual int GetItemsHeight(int a, int b, BOOL bInclusive);
  virtual int CountItemsInHeight(int cy, int nStart, BOOL bDown);
  virtual void RecalcAll();
  virtual void UpdateItem(int nItem);

  // ---- columns (SECListCore.cpp)
  virtual BOOL DeleteColumnByName(LPCSTR lpszName);
  virtual BOOL DeleteColumn(int nCol);
  virtual BOOL DeleteAllColumns();
  virtual int AppendColumn(const LVCOLUMNA* pColumn);
  virtual int AppendColumn(LPCSTR lpszText, int nFormat = LVCFMT_LEFT, int cx = -1, int nSubItem = -1, int nImage = -1);
  virtual int AppendColumn(SECListColumn* pColumn);
  virtual int InsertColumn(int nCol, const LVCOLUMNA* pColumn);
  virtual int InsertColumn(int nCol, LPCSTR lpszText, int nFormat = LVCFMT_LEFT, int cx = -1, int nSubItem = -1,
                           int nImage = -1, BOOL bRedraw = TRUE);
  virtual int InsertColumn(SECListColumn* pColumn, int nCol, BOOL bRedraw = TRUE);
  virtual BOOL MoveColumn(int nFrom, int nTo, BOOL bRedraw = TRUE);
  virtual BOOL GetColumn(int nCol, LVCOLUMNA* pColumn) const;
  virtual BOOL SetColumn(int nCol, const LVCOLUMNA* pColumn, BOOL bRedraw = TRUE);
  virtual int GetColumnLeft(int nCol) const;
  virtual int GetColumnRight(int nCol) const;
  virtual BOOL SetColumnWidth(int nCol, int cx);
  virtual int GetColumnWidth(int nCol) const;
  virtual BOOL SetColumnFormat(int nCol, int nFormat);
  virtual int GetColumnFormat(int nCol) const;
  virtual BOOL SetColumnText(int nCol, LPCSTR lpszText);
  virtual CString GetColumnText(int nCol) const;
  virtual BOOL HasColumn(int nCol) const { return nCol >= 0 && nCol < m_columns.GetSize(); }
  virtual int GetColumnCount() const { return (int)m_columns.GetSize(); }
  virtual int FindColumn(LPCSTR lpszText, int* pSubItem = NULL) const;
  virtual SECListColumn* GetColumnRecord(int nCol) const;
  virtual LPARAM GetItemParam(const SECListItem* pItem) const { return pItem != NULL ? pItem->m_lParam : 0; }
  virtual int GetItemCount() const { return (int)m_items.GetSize(); }
  virtual int GetSubItemCount() const { return m_nSubItemSlots; }

  // ---- items (SECListCore.cpp)
  virtual BOOL SetItem(const LVITEMA* pItem, BOOL bRedraw = TRUE);
  virtual BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszText, int nImage, UINT nState,
                       UINT nStateMask, LPARAM lParam);
  virtual BOOL SetItemStateEx(const LVITEMA* pItem, const SECListStateEx* pStateEx);
  virtual BOOL GetItem(LVITEMA* pItem, BOOL bCopyText = TRUE, BOOL bAskOwner = TRUE);
  virtual BOOL GetItemStateEx(const LVITEMA* pItem, SECListStateEx* pStateEx, BOOL bAskOwner = TRUE);
  virtual BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  virtual int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen);
  virtual BOOL DeleteItemRecord(SECListItem* pItem);
  virtual BOOL DeleteItems(int nFirst, int nCount);
  virtual BOOL DeleteItem(int nItem) { return DeleteItems(nItem, 1); }
  virtual BOOL DeleteAllItems();
  virtual int GetSelectedCount() const { return (int)m_selection.GetSize(); }
  virtual BOOL GetItemRect(int nItem, CRect& rect, int nCode);
  virtual int InsertItemRecord(int nItem, SECListItem* pItem);
  // Inserts nCount records as one block before nItem (one move of the array).
  virtual int InsertItemRecords(int nItem, SECListItem* const* ppItems, int nCount);
  virtual int InsertItem(UINT nMask, int nItem, LPCSTR lpszText, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  virtual int InsertItem(int nItem, LPCSTR lpszText, int nImage);
  virtual int InsertItem(int nItem, LPCSTR lpszText);
  virtual int InsertItem(const LVITEMA* pItem);
  virtual int InsertItemAfter(SECListItem* pRef, const LVITEMA* pItem);
  virtual int InsertItemBefore(SECListItem* pRef, const LVITEMA* pItem);
  SECListItem* GetItemRecord(int nItem) const;
  int IndexOfRecord(const SECListItem* pItem) const;

  // ---- selection (SECListSelect.cpp)
  virtual BOOL SetFocusItem(int nItem, BOOL bSelect = TRUE);
  virtual BOOL MoveFocus(int nItem);
  virtual void DeselectAllExcept(int nItem);
  virtual BOOL SelectRange(int a, int b, BOOL bSelect = TRUE);
  virtual int GetFocusItem() const { return m_nFocusItem; }
  virtual CSize GetVirtualSize();
  virtual BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  virtual UINT GetItemState(int nItem, UINT nMask);
  virtual BOOL SetItemData(int nItem, DWORD_PTR dwData);
  virtual DWORD_PTR GetItemData(int nItem);
  virtual BOOL Select(int nItem, BOOL bSelect = TRUE);
  virtual BOOL GetStateCallback() const { return m_bStateCallback; }
  virtual void SetStateCallback(BOOL b) { m_bStateCallback = b; }
  virtual BOOL GetStateExCallback() const { return m_bStateExCallback; }
  virtual void SetStateExCallback(BOOL b) { m_bStateExCallback = b; }
  virtual int GetNextItem(int nStart, UINT nFlags);
  virtual void SetDropHilite(int nItem);
  virtual int GetDropHilite() const { return m_nDropHilite; }
  int GetAnchorItem() const { return m_nAnchorItem; }

  // ---- image lists
  virtual CImageList* GetImageList(int nKind) const;
  virtual CImageList* SetImageList(CImageList* pList, int nKind);
  virtual CImageList* CopyImageList(CImageList* pList);

  // ---- hit testing and scrolling (SECListLayout.cpp)
  virtual int HitTest(int x, int y, UINT* pFlags = NULL, int* pCol = NULL);
  virtual void SetTopIndex(int nIndex);
  virtual void ScrollHorz(int dx);
  virtual void ScrollVert(int n, BOOL bByPage = FALSE);
  virtual BOOL EnsureVisible(int nItem);
  virtual int EnsureRangeVisible(int nFirst, int nLast);

  // ---- label editing (SECListEdit.cpp)
  virtual CEdit* EditLabel(int nItem, int nCol = 0);
  virtual CEdit* GetEditControl() const;
  virtual void StopEditTimer();

  // ---- styles
  virtual BOOL HasListStyle(DWORD dw) const { return (m_dwListStyle & dw) != 0; }
  virtual BOOL HasListStyleEx(DWORD dw) const { return (m_dwListStyleEx & dw) != 0; }
  virtual void GetListStyles(DWORD& dwStyle, DWORD& dwStyleEx) const { dwStyle = m_dwListStyle; dwStyleEx = m_dwListStyleEx; }
  virtual void SetListStyles(DWORD dwStyle, DWORD dwStyleEx, BOOL bRedraw = TRUE);
  virtual DWORD GetListStyle() const { return m_dwListStyle; }
  virtual DWORD GetListStyleEx() const { return m_dwListStyleEx; }
  virtual void SetListStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
  virtual void SetListStyleEx(DWORD dwStyleEx, BOOL bRedraw = TRUE);
  virtual void ModifyListStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
  virtual void ModifyListStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
  virtual void ModifyListStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw = TRUE);
  virtual void EnableLabelWrap(BOOL bEnable);
  virtual void EnableItemTips(BOOL bEnable);
  virtual void EnableMultiSelect(BOOL bEnable);
  virtual BOOL IsItemTipsEnabled() const { return HasListStyleEx(SEC_LVS_EX_ITEMTIPS); }
  virtual BOOL HasHeader() const;
  virtual void ShowHeader(BOOL bShow, BOOL bPush = TRUE);
  virtual BOOL IsMultiSelect() const { return !HasListStyle(SEC_LVS_SINGLESEL); }
  virtual void SetAutoLayout(BOOL b) { m_bAutoLayout = b; }
  virtual BOOL GetAutoLayout() const { return m_bAutoLayout; }
  int GetView() const { return (int)(m_dwListStyle & SEC_LVS_VIEWMASK); }
  BOOL IsReportView() const { return GetView() == SEC_LVS_REPORT; }

  // ---- layout (SECListLayout.cpp)
  virtual void RecalcLayout();
  virtual int GetContentWidth();
  virtual int GetContentHeight() const { return GetItemCount(); }
  // The list's client area: the page while a list view prints.
  virtual void GetClientRect(LPRECT lpRect) const { CWnd::GetClientRect(lpRect); }
  // The device context rows are measured with; bFree tells whether the caller frees it.
  virtual CDC* GetMeasureDC(BOOL& bFree);
  virtual void InvalidateAllHeights();
  // Whether a row's texts or images are asked from the owner (it is then measured again
  // before it is drawn).
  virtual BOOL NeedsDispInfo(int nItem);
  virtual void FitColumnsIfNeeded();
  virtual CScrollBar* CreateScrollBarChild(int nBar);
  virtual void AddSubItems(int nSubItem);
  virtual void RemoveSubItems(int nSubItem);
  virtual void InitItemRecord(SECListItem* pItem);
  virtual SECListItem* NewItemRecord();
  virtual void ShowScrollBar(int nKind, BOOL bShow, SCROLLINFO* pInfo);

  // ---- cells (SECListPaint.cpp)
  virtual void PrepareCellBkColor(SECListPaintContext* pc);
  virtual void PrepareIconBkColor(SECListPaintContext* pc);
  virtual void PrepareCellColors(SECListPaintContext* pc);
  virtual void PrepareFont(SECListPaintContext* pc);
  virtual CPen* GetRowLinePen();
  virtual CPen* GetColumnLinePen();
  virtual void MeasureItem(SECListItem* pItem, int nItem, SECListPaintContext* pc);
  virtual void MeasureItemAt(int nItem, SECListPaintContext* pc = NULL);
  virtual int MeasureCell(SECListPaintContext* pc);
  virtual void GetIconRect(SECListPaintContext* pc, CRect& rect);
  virtual void GetLabelRect(SECListPaintContext* pc, CRect& rect, const CRect& rcIcon, int cxAvail);
  virtual void RepositionScrollBars();
  virtual void FitColumns();
  virtual int GetItemSpacing() const { return 0; }
  virtual int TrackColumnDivider(int x, int y, int nCol);
  virtual void PrepareCell(SECListPaintContext* pc);
  virtual SECListPaintContext* NewPaintContext(CDC* pDC);
  virtual CDC* CreateMemDC(CDC* pDC, const CRect& rect);
  virtual void DrawHeader(CDC* pDC);
  virtual void DrawHeaderItem(CDC* pDC, int nCol, BOOL bPressed);
  virtual void DrawHeaderImage(CDC* pDC, int nCol, CRect& rcText, int cxText);
  virtual CImageList* CreateHeaderDragImage(int nCol);
  virtual void TrackHeaderDrop(int x, int y, int nCol);
  virtual void EraseHeaderDropMark(int nPos);
  virtual void OnColumnMoved(int nFrom, int nTo) {}
  virtual void DrawItems(SECListPaintContext* pc);
  virtual void DrawItem(SECListPaintContext* pc);
  virtual void DrawCell(SECListPaintContext* pc);
  virtual void DrawCellImage(SECListPaintContext* pc);
  virtual void DrawCellText(SECListPaintContext* pc);
  virtual void DrawRowLine(SECListPaintContext* pc, const CRect& rcRow);
  virtual void DrawColumnLines(SECListPaintContext* pc, const CRect& rcRow, BOOL bLastItem);
  virtual void UpdateVScroll(int nCount);
  virtual void UpdateHScroll(int cxContent);

  // ---- key handlers (SECListInput.cpp)
  virtual void OnSpaceKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnUpKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnDownKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnEditKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnReturnKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnHomeKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnEndKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnLeftKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {}
  virtual void OnBackKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {}
  virtual void OnRightKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {}
  virtual void OnMultiplyKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {}
  virtual void OnPageUpKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);
  virtual void OnPageDownKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags);

  // ---- notifications and hooks
  virtual LRESULT NotifyParent(UINT nCode);
  virtual void OnBeginDrag(int nItem, int x, int y) {}
  virtual LRESULT NotifyBeginLabelEdit(int nItem, int nSubItem);
  virtual void OnBeginRDrag(int nItem, int x, int y) {}
  virtual LRESULT NotifyDeleteItem(int nItem);
  virtual BOOL NotifyEndLabelEdit(int nItem, int nSubItem, CString& strText, BOOL bSave);
  virtual void OnLabelChanged(int nItem, int nSubItem) {}
  virtual void OnSelectionChanged(int nItem, int nOldFocus, BOOL bByMouse) {}
  virtual BOOL OnSelectionChanging(int nItem, int nOldFocus, BOOL bByMouse) { return FALSE; }
  virtual LRESULT NotifyGetDispInfo(LVITEMA* pItem);
  virtual void OnSetDispInfo(const LVITEMA* pItem) {}
  virtual void OnGetStateEx(const LVITEMA* pItem, SECListStateEx* pStateEx) {}
  virtual LRESULT NotifyInsertItem(int nItem);
  virtual LRESULT NotifyKeyDown(UINT nVKey);
  virtual LRESULT NotifyColumnClick(int nCol);
  virtual BOOL ProcessSelect(int nItem, UINT nHitFlags, UINT nKeys, BOOL bByMouse);
  virtual void OnSelectProcessed(int nItem, BOOL bByMouse) {}
  virtual CWnd* GetNotifyTarget() const;
  virtual void PreCreateListStyles(CREATESTRUCTA& cs);
  virtual BOOL QueryDragOrEdit(CPoint pt, int nItem, UINT nHitFlags, BOOL& bSelect);
  virtual LRESULT OnThemeChanged() { return 0; }
  // The refusal sound of type-ahead (a simple beep).
  virtual void BeepRefused() { ::MessageBeep((UINT)-1); }

  // ---- SECListClient
  CWnd* GetWnd() override { return this; }
  BOOL HasLabelWrap() const override { return !HasListStyle(SEC_LVS_NOLABELWRAP); }
  BOOL EndLabelEdit(BOOL bSave) override;
  int GetColumnSubItem(int nCol) const override;
  CPoint GetScrollOffset() const override { return CPoint(m_nHOffset, m_nVOffset); }
  void GetInsideRect(CRect& rect) const override;
  BOOL GetSubItemRect(int nItem, int nCol, CRect& rect, int nCode) override;
  CString GetItemTextString(int nItem, int nSubItem) override;
  void ClientToScreenRect(CRect& rect) const override { CWnd::ClientToScreen(&rect); }
  void CaptureMouse(BOOL bCapture) override;
  BOOL IsItemSelected(int nItem) const override;
  COLORREF GetSelTextColor() const override { return m_rgb[clrSelText]; }
  COLORREF GetSelTextBkColor() const override { return m_rgb[clrSelTextBk]; }
  COLORREF GetTipTextColor() const override { return m_rgb[clrTipText]; }
  COLORREF GetTipBkColor() const override { return m_rgb[clrTipBk]; }
  CFont* GetItemFont() const override;
  UINT GetTipItemState(int nItem, UINT nMask) const override { return 0; }

  // ---- state for derived controls and tests
  int GetEditItem() const { return m_nEditItem; }
  int GetPendingEditItem() const { return m_nPendingEditItem; }
  BOOL IsEditTimerRunning() const { return m_nEditTimer != 0; }
  SECListTip* GetTip() const { return m_pTip; }
  const CString& GetTypeAheadPrefix() const { return m_strTypeAhead; }
  int GetHOffset() const { return m_nHOffset; }
  BOOL IsVScrollShown() const { return (m_dwScrollState & 0x200000) != 0; }
  BOOL IsHScrollShown() const { return (m_dwScrollState & 0x100000) != 0; }
  int GetHeaderHeight() const { return m_cyHeader; }
  static COLORREF s_rgb3DLight, s_rgbMenuText, s_rgbBtnFace;

  // ---- message handlers
  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnSysColorChange();
  afx_msg void OnEditKillFocus();
  afx_msg void OnEditUpdate();

protected:
  // ---- helpers shared by the sources of the control
  BOOL FindSelection(int nIndex, int* pPos) const;
  BOOL AddSelection(int nIndex);
  BOOL RemoveSelection(int nIndex);
  void LoadColors();
  int RowTop(int nItem);  // client y of an item's row from the top item; INT_MIN above it
  int EnsureMeasured(int nItem);
  // Brings a record that predates the last InvalidateAllHeights back to "not measured".
  void RefreshMeasureGen(SECListItem* pItem) {
    if (pItem->m_nMeasureGen != m_nLayoutGen) {
      pItem->m_nMeasureGen = m_nLayoutGen;
      pItem->m_cy = -1;
      pItem->m_bNeedsMeasure = TRUE;
    }
  }
  void RowsChangedFrom(int nItem) {
    if (nItem < m_nHintsValidTo) m_nHintsValidTo = nItem;
  }
  void SetOwnedText(LPSTR& pszDst, LPCSTR pszSrc);
  void UpdateHeaderPush(CPoint point, UINT nFlags, UINT nHit, int nCol);
  void UpdateHeaderDrag(CPoint point);
  void EndHeaderDrag();
  void ReleasePressedHeader();
  void ApplyDividerResult(int nCol, int dx);
  void OnTypeAheadTimer();
  void OnAutoScrollTimer();
  void OnEditTimer();
  int FindItemByPrefix(int nStart, const CString& strPrefix);
  void KeyCommon(UINT nChar, UINT nRepCnt, UINT nFlags);
  void SelectByKey(int nItem);
  void UpdateItemTip(CPoint point, UINT nHit, int nItem, int nCol);
  BOOL CanResizeColumn(int nCol) const;
  void InvalidateItemArea();
  void PaintInto(CDC* pDC, const CRect& rcFill);
  BOOL HasFocusNow() const;
  // The cell of an icon-view item from the top item on; 0 when the item is above the top
  // item or not placed. The shortcut list stacks its items in one column instead.
  virtual int IconCellLayout(int nItem, CRect* pCell);
  int HitItemArea(int x, int y, int nCol, UINT& nFlags);
  BOOL MoveColumnRecord(int nFrom, int nTo);

  int m_nTypeAheadInterval;
  int m_nWheelAccum;
  int m_nTopIndex;
  int m_cyHeader;
  int m_nKeyColumn;
  int m_nPendingEditItem;
  int m_nClickColumn;
  int m_nEditItem;
  int m_nSubItemSlots;
  int m_nFocusItem;
  int m_nDropHilite;
  int m_nAnchorItem;
  int m_nHotHeader;
  LRESULT m_lLastNotifyResult;
  BOOL m_bStateCallback;
  BOOL m_bStateExCallback;
  UINT_PTR m_nEditTimer;
  UINT_PTR m_nAutoScrollTimer;
  UINT_PTR m_nTypeAheadTimer;
  DWORD m_dwTypeAheadFlags;
  DWORD m_dwListStyle;
  DWORD m_dwListStyleEx;
  DWORD m_dwScrollState;
  COLORREF m_rgb[clrCount];
  BOOL m_bOverDivider;
  BOOL m_bVetoed;
  BOOL m_bEndingEdit;
  BOOL m_bAutoLayout;
  BOOL m_bItemDrag, m_bHeaderDrag;
  BOOL m_bPressed;
  BOOL m_bColorTracking;
  HCURSOR m_hDividerCursor;
  LPSTR m_pszTextBuf;
  CFont* m_pItemFont;
  CFont* m_pHeaderFont;
  CImageList* m_pImageLists[4];
  CImageList* m_pDragImage;
  SECListTip* m_pTip;
  int m_nHOffset;
  int m_nVOffset;
  CPoint m_ptMouseDown;
  CString m_strSavedLabel;
  CString m_strTypeAhead;
  CPtrArray m_columns;
  CPtrArray m_items;
  CDWordArray m_selection;
  SECListEdit* m_pEdit;
  CWnd* m_pNotifyWnd;
  int m_nPressedHeader;
  int m_nHeaderDropPos;
  CScrollBar* m_pScrollBars[2];
  int m_cxContentLast;
  int m_nFocusCache;
  int m_cxWidestLabel;
  UINT m_nLayoutGen;
  int m_nHintsValidTo;  // widest main label measured since the heights were last reset  // during a paint: 1 focused, 0 not; -1 outside a paint  // item-area width seen by the last vertical update (repaint on change)
};
