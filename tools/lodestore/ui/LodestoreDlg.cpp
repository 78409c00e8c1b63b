// LodestoreDlg.cpp - the main dialog: connecting, the table list and its commands.
#include "LodestoreDlg.h"

#include "../core/LodestoreDb.h"
#include "DataSourceDlg.h"
#include "LodestoreStd.h"
#include "ODBCSET.h"

namespace {

// An id without a text gives an empty string, which OnInitDialog checks before it extends the
// system menu.
CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

struct ListColumn {
  const char* title;
  int format;
  int width;
};

// The order must match the column numbers FillList writes to. The last two columns have width 0:
// they are filled with the stored and the standard count but stay hidden.
const ListColumn kColumns[] = {
    {"  名前", LVCFMT_LEFT, 98},         {"  ﾃｰﾌﾞﾙ名", LVCFMT_LEFT, 154}, {"有無", LVCFMT_CENTER, 49},
    {"件数    ", LVCFMT_RIGHT, 63},      {"初期値 ", LVCFMT_RIGHT, 63},   {"件数>初期値", LVCFMT_CENTER, 84},
    {"実際初期値", LVCFMT_RIGHT, 0},     {"標準初期値", LVCFMT_RIGHT, 0},
};

// The text of a connection text from a key up to the next ";" (key included).
CString ConnectPiece(const CString& strConnect, LPCSTR lpszKey) {
  // The text must end with ";", or the end of its last piece is not found. In "DSN=a;UID=b;" the
  // key "UID=" starts at 6 and the next ";" is at 11, so 5 characters are taken: "UID=b".
  int nStart = strConnect.Find(lpszKey);
  if (nStart < 0) return CString();
  int nEnd = strConnect.Find(';', nStart);
  return strConnect.Mid(nStart, nEnd - nStart);
}

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLodestoreDlg, CQCDialog)
  ON_WM_CREATE()
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_CONNECT, OnConnect)
  ON_BN_CLICKED(IDC_CREATE_TABLES, OnCreateTables)
  ON_BN_CLICKED(IDC_VERSION, OnAbout)
  ON_BN_CLICKED(IDC_APPLY, OnApply)
  ON_BN_CLICKED(IDC_CANCEL_EDIT, OnCancelEdit)
  ON_BN_CLICKED(IDC_STANDARD, OnStandardSettings)
  ON_BN_CLICKED(IDC_WRITE_SIZES, OnWriteTableSizes)
  ON_BN_CLICKED(IDC_INIT_EXTERNAL, OnInitExternalStart)
  ON_BN_CLICKED(IDC_NAMES_JAPANESE, OnNamesJapanese)
  ON_BN_CLICKED(IDC_NAMES_ENGLISH, OnNamesEnglish)
  ON_BN_CLICKED(IDC_NAMES_ENGLISH2, OnNamesEnglish2)
  ON_BN_CLICKED(IDC_ODBC_OPTIONS, OnOdbcOptions)
  ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_TABLE_LIST, OnListChanged)
END_MESSAGE_MAP()

CLodestoreDlg::CLodestoreDlg(LPCSTR lpszDialect, CWnd* pParent)
    : CQCDialog(IDD, pParent), m_pInfo(new CDBInfo(lpszDialect)) {}

CLodestoreDlg::CLodestoreDlg(LPCSTR lpszDialect, LPCSTR lpszRootFolder, CWnd* pParent)
    : CQCDialog(IDD, pParent),
      m_pInfo(lpszRootFolder ? new CDBInfo(lpszDialect, lpszRootFolder) : new CDBInfo(lpszDialect)) {}

CLodestoreDlg::~CLodestoreDlg() {
  // Closing again after OnDestroy does nothing; this call also covers a dialog whose window was
  // never made. The catalogue is owned here and deleted last.
  m_db.Close();
  delete m_pInfo;
}

CString CLodestoreDlg::FormatConnectedCaption(const CString& strBaseTitle, const CString& strConnect) {
  // The added ";" closes the last piece for ConnectPiece. Title "T" with "DSN=a;UID=b;PWD=c" gives
  // "T [DSN=a] [UID=b]".
  CString strText = strConnect + ";";
  CString strDsn = ConnectPiece(strText, "DSN="), strUid = ConnectPiece(strText, "UID=");
  CString strCaption;
  if (strUid.IsEmpty()) strCaption.Format("%s [%s]", (LPCSTR)strBaseTitle, (LPCSTR)strDsn);
  else strCaption.Format("%s [%s] [%s]", (LPCSTR)strBaseTitle, (LPCSTR)strDsn, (LPCSTR)strUid);
  return strCaption;
}

void CLodestoreDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TABLE_LIST, m_list);
  DDX_Control(pDX, IDC_INITIAL_COUNT, m_editInitial);
  DDX_Text(pDX, IDC_TABLE_NAME, m_strTableName);
  DDX_Text(pDX, IDC_RECORD_COUNT, m_nRecordCount);
  DDX_Text(pDX, IDC_INITIAL_COUNT, m_nInitialCount);
  // The range check applies to the control exchanged just before it, so it must directly follow
  // the DDX_Text of the initial count. Out of range, it shows a message and makes UpdateData
  // return FALSE, which OnApply relies on.
  DDV_MinMaxInt(pDX, m_nInitialCount, 0, LS_MAX_COUNT);
}

// A catalogue that did not load keeps the window from being made; the program then ends.
int CLodestoreDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (!m_pInfo->IsLoaded()) return -1;
  return CQCDialog::OnCreate(lpCreateStruct);
}

BOOL CLodestoreDlg::OnInitDialog() {
  CQCDialog::OnInitDialog();
  CString strAbout = LoadText(IDS_ABOUTBOX);
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu != NULL && !strAbout.IsEmpty()) {
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAbout);
  }
  m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  // These stay disabled until RefreshTableState finds an open connection.
  for (int nID : {IDC_CREATE_TABLES, IDC_APPLY, IDC_CANCEL_EDIT, IDC_STANDARD, IDC_WRITE_SIZES, IDC_INIT_EXTERNAL})
    EnableControl(nID, FALSE);
  for (int i = 0; i < static_cast<int>(sizeof kColumns / sizeof kColumns[0]); ++i)
    m_list.InsertColumn(i, kColumns[i].title, kColumns[i].format, kColumns[i].width);
  m_nCurrentRow = 0;
  // The naming mode is added to the first id, so the three radio button ids must be consecutive
  // and in the order of modes 0, 1 and 2.
  CheckRadioButton(IDC_NAMES_JAPANESE, IDC_NAMES_ENGLISH2, IDC_NAMES_JAPANESE + m_pInfo->GetNamingMode());
  // The window text is kept as the base for later captions, so connecting again does not add to
  // the previous caption. Only three dialects are named in it: "PRO" adds " PRO".
  GetWindowText(m_strBaseTitle);
  const CString& strDialect = m_pInfo->GetDialect();
  if (strDialect == "PRO" || strDialect == "DB2" || strDialect == "SYB") m_strBaseTitle += " " + strDialect;
  SetWindowText(m_strBaseTitle);
  return TRUE;
}

void CLodestoreDlg::OnOK() {}  // Enter does nothing here

void CLodestoreDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits of a system command itself, so they are masked off.
  // IDM_ABOUTBOX must therefore have those bits clear.
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) OnAbout();
  else CQCDialog::OnSysCommand(nID, lParam);
}

void CLodestoreDlg::OnAbout() {
  CDialog dlg(IDD_ABOUTBOX, this);
  dlg.DoModal();
}

// A minimised dialog shows the program icon centred in its client area.
void CLodestoreDlg::OnPaint() {
  if (!IsIconic()) {
    CQCDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  CRect rect;
  GetClientRect(&rect);
  // The added 1 rounds an odd remainder up: a client width of 35 and an icon of 32 give (35 - 32 +
  // 1) / 2 = 2.
  int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CLodestoreDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CLodestoreDlg::OnDestroy() {
  m_db.Close();
  CQCDialog::OnDestroy();
}

void CLodestoreDlg::EnableControl(int nID, BOOL bEnable) {
  CWnd* pWnd = GetDlgItem(nID);
  if (pWnd != NULL) pWnd->EnableWindow(bEnable);
}

// ---- connecting ------------------------------------------------------------------------
void CLodestoreDlg::OnConnect() {
  // The old connection is closed first, so a cancelled or failed attempt leaves the dialog
  // unconnected.
  if (m_db.IsOpen()) m_db.Close();
  BOOL bConnected = FALSE;
  // Drops any answer left from an earlier attempt, so that the caption cannot name an old choice.
  LsTakeChosenConnect();
  try {
    // The empty connection text leads to the data-source prompt. OpenEx returns FALSE when the
    // user cancels and throws when connecting fails, so a cancel shows no message.
    bConnected = m_db.OpenEx("", 0);
  } catch (CDBException* e) {
    CString strText;
    strText.Format("%s\n%s", (LPCSTR)m_text.LoadMessageText(IDS_CONNECT_FAILED), (LPCSTR)e->m_strError);
    // MFC exceptions caught by pointer have to be deleted by the handler; the error text has been
    // copied into strText before.
    e->Delete();
    AfxMessageBox(strText, MB_OK);
  }
  // The caption names what was chosen in the data-source selection; the connection's own
  // text when the connection was made another way.
  CString strChosen = LsTakeChosenConnect();
  if (strChosen.IsEmpty()) strChosen = m_db.GetConnect();
  // From here on success and failure take the same path: without a connection the caption returns
  // to the base title, the buttons are disabled and the list is emptied.
  SetWindowText(bConnected ? FormatConnectedCaption(m_strBaseTitle, strChosen) : m_strBaseTitle);
  RefreshTableState();
  FillList(0);
}

// Brings the catalogue's record counts and sizes up to date from the database and sets the buttons
// to match. FillList shows only what the catalogue holds, so it has to run after this.
void CLodestoreDlg::RefreshTableState() {
  CWaitCursor wait;
  m_nShown = m_db.IsOpen() ? m_pInfo->GetTableCount() : 0;
  int nAllExist = 0;
  if (m_nShown > 0) {
    CLodestoreDb db(m_db, *m_pInfo);
    nAllExist = db.CountRecords();
    db.ReadTableSizes();
  }
  // Creating tables needs only a connection; the other commands also need a nonzero result from
  // CountRecords.
  EnableControl(IDC_CREATE_TABLES, m_nShown > 0);
  for (int nID : {IDC_APPLY, IDC_CANCEL_EDIT, IDC_STANDARD, IDC_WRITE_SIZES, IDC_INIT_EXTERNAL})
    EnableControl(nID, m_nShown > 0 && nAllExist);
}

void CLodestoreDlg::SetNamingMode(int nMode) {
  // Choosing the current mode again returns at once, which saves reading the database. A real
  // change alters the table names, so the tables are looked up again under the new ones.
  if (nMode == m_pInfo->GetNamingMode()) return;
  m_pInfo->SetNamingMode(nMode);
  RefreshTableState();
  FillList(0);
}

// ---- the list --------------------------------------------------------------------------
BOOL CLodestoreDlg::IsWithoutMark(const CDBInfoTable& table) const {
  // The keys in the catalogue are texts, so they are compared with string-table entries; the two
  // must agree exactly.
  if (table.IsExtension()) return TRUE;
  for (UINT nID : {IDS_KEY_PLANPARAM, IDS_KEY_UPDATESTATUS, IDS_KEY_TABLESIZE, IDS_KEY_STARTSTATE, IDS_KEY_REQUEST})
    if (table.m_strKey == LoadText(nID)) return TRUE;
  return FALSE;
}

BOOL CLodestoreDlg::IsFixedCount(const CDBInfoTable& table) const {
  // This list is not the one in IsWithoutMark: four keys are shared and the fifth differs. A "-"
  // in the list therefore does not tell whether the count can be edited.
  if (table.IsExtension()) return TRUE;
  for (UINT nID : {IDS_KEY_PLANPARAM2, IDS_KEY_TABLESIZE, IDS_KEY_UPDATESTATUS, IDS_KEY_STARTSTATE, IDS_KEY_REQUEST})
    if (table.m_strKey == LoadText(nID)) return TRUE;
  return FALSE;
}

void CLodestoreDlg::FillList(int nRow) {
  // While the flag is set, OnListChanged ignores the notifications that deleting and inserting
  // rows cause; otherwise the fields would be refreshed from a half-filled list.
  m_bFilling = TRUE;
  m_list.DeleteAllItems();
  // Worked out anew on each fill: one "*" row makes it 0, while rows marked "-" do not count.
  // OnStandardSettings reads it after its fill.
  m_nAllWithin = 1;
  for (int i = 0; i < m_nShown; ++i) {
    const CDBInfoTable& t = *m_pInfo->GetTable(i);
    const CString strName = t.GetName(m_pInfo->GetNamingMode());
    CString strMark;
    if (IsWithoutMark(t)) {
      strMark = "-";
    } else if (t.m_nInitial < t.m_nRecords) {
      strMark = "*";
      m_nAllWithin = 0;
    }
    // Row i is table i of the catalogue. ShowSelectedRow and OnApply use the row number as the
    // table index, so the list must not be sorted.
    int nItem = m_list.InsertItem(i, t.m_strKey);
    m_list.SetItemText(nItem, 1, strName);
    m_list.SetItemText(nItem, 2, t.m_nExists ? "" : "x");
    m_list.SetItemText(nItem, 3, Number(t.m_nRecords));
    m_list.SetItemText(nItem, 4, Number(t.m_nInitial));
    m_list.SetItemText(nItem, 5, strMark);
    m_list.SetItemText(nItem, 6, Number(t.m_nStored));
    m_list.SetItemText(nItem, 7, Number(t.m_nStandard));
  }
  m_bFilling = FALSE;
  m_list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(nRow, FALSE);
  m_list.SetFocus();
  // Selecting the row normally refreshes the fields through OnListChanged already. This call is
  // needed for an empty list, where no row changes and the fields still have to be cleared.
  ShowSelectedRow();
}

void CLodestoreDlg::OnListChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  *pResult = 0;
  if (!m_bFilling) ShowSelectedRow();
}

void CLodestoreDlg::ShowSelectedRow() {
  int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
  // When the selection disappears, for example by a click below the last row, the fields keep
  // showing the last selected row. In an empty list nRow stays -1 and the fields are cleared
  // below.
  if (nRow >= 0) m_nCurrentRow = nRow;
  else if (m_list.GetItemCount() > 0) nRow = m_nCurrentRow;
  BOOL bReadOnly = TRUE;
  if (nRow < 0 || nRow >= m_nShown) {
    m_strTableName.Empty();
    m_nRecordCount = m_nInitialCount = 0;
  } else {
    const CDBInfoTable& t = *m_pInfo->GetTable(nRow);
    m_strTableName = t.GetName(m_pInfo->GetNamingMode());
    m_nRecordCount = t.m_nRecords;
    m_nInitialCount = t.m_nInitial;
    bReadOnly = IsFixedCount(t);
  }
  m_editInitial.SetReadOnly(bReadOnly);
  // Writes the members to the controls and so discards a typed count that was not applied;
  // OnCancelEdit uses exactly this.
  UpdateData(FALSE);
}

// ---- initial counts --------------------------------------------------------------------
void CLodestoreDlg::OnApply() {
  // Also covers the unconnected state, where m_nShown is 0 and no row is valid.
  if (m_nCurrentRow < 0 || m_nCurrentRow >= m_nShown) return;
  CDBInfoTable& t = *m_pInfo->GetTable(m_nCurrentRow);
  CString strLabel = t.m_strKey + LoadText(IDS_LABEL_SEPARATOR) + t.GetName(m_pInfo->GetNamingMode());
  // The data exchange has already told the user what is wrong, so only the focus goes back to the
  // edit.
  if (!UpdateData(TRUE)) {
    m_editInitial.SetFocus();
    return;
  }
  // A count below the existing records is allowed, but only after a question whose default answer
  // is No: 80 for 100 records asks, 100 does not.
  if (m_nInitialCount < t.m_nRecords) {
    CString strText;
    strText.Format(m_text.LoadMessageText(IDS_ASK_BELOW_RECORDS), (LPCSTR)strLabel);
    if (AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
      m_editInitial.SetFocus();
      return;
    }
  }
  // Changes only the catalogue in memory; the database gets the count when OnWriteTableSizes runs.
  t.m_nInitial = m_nInitialCount;
  FillList(m_nCurrentRow);
}

void CLodestoreDlg::OnCancelEdit() { ShowSelectedRow(); }

void CLodestoreDlg::OnStandardSettings() {
  CLodestoreStd dlg(this, m_pInfo);
  dlg.DoModal();
  // Refilled however the dialog was closed. It must come before the test below, because FillList
  // is what sets m_nAllWithin from the new initial counts.
  FillList(m_nCurrentRow);
  if (!m_nAllWithin) AfxMessageBox(m_text.LoadMessageText(IDS_SOME_BELOW_RECORDS), MB_OK);
}

void CLodestoreDlg::OnWriteTableSizes() {
  if (AfxMessageBox(m_text.LoadMessageText(IDS_ASK_WRITE), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CLodestoreDb(m_db, *m_pInfo).WriteTableSizes();
  // Reads the sizes back, so the list shows what the database now holds rather than what was meant
  // to be written.
  RefreshTableState();
  FillList(m_nCurrentRow);
}

// ---- creating and resetting ------------------------------------------------------------
void CLodestoreDlg::OnCreateTables() {
  if (AfxMessageBox(m_text.LoadMessageText(IDS_ASK_CREATE), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CString strFailure;
  BOOL bCreated;
  {
    // The inner block ends the wait cursor before the question or the failure message appears.
    CWaitCursor wait;
    bCreated = CLodestoreDb(m_db, *m_pInfo).CreateTables(strFailure);
  }
  if (bCreated) InitExternalStartTables();
  else if (!strFailure.IsEmpty()) AfxMessageBox(strFailure, MB_OK);
  RefreshTableState();
  FillList(0);
}

void CLodestoreDlg::InitExternalStartTables() {
  // The default answer is No, so pressing Enter does not reset the tables.
  if (AfxMessageBox(m_text.LoadMessageText(IDS_ASK_INIT_EXTERNAL), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  CLodestoreDb(m_db, *m_pInfo).InitExternalStartTables();
}

void CLodestoreDlg::OnInitExternalStart() {
  InitExternalStartTables();
  FillList(m_nCurrentRow);
}

void CLodestoreDlg::OnOdbcOptions() {
  CODBCSET* pDlg = new CODBCSET(this);
  pDlg->DoModal();
  delete pDlg;
}

// The help file is "<installation folder><language folder>\<program name>.chm", shown by
// HTML Help (loaded on demand: the program runs without it).
void CLodestoreDlg::OnHelpButton() {
  char szModule[MAX_PATH] = "";
  ::GetModuleFileNameA(NULL, szModule, MAX_PATH);
  CString strName = szModule;
  // Without a backslash ReverseFind gives -1, and the added 1 keeps the whole name.
  // "C:\App\bin\Tool.exe" becomes "Tool.exe", then "Tool".
  strName = strName.Mid(strName.ReverseFind('\\') + 1);
  int nDot = strName.ReverseFind('.');
  if (nDot >= 0) strName = strName.Left(nDot);
  CString strPath;
  strPath.Format("%s%s\\%s.chm", (LPCSTR)m_pInfo->GetRootFolder(), (LPCSTR)LoadText(IDS_LANGUAGE_FOLDER),
                 (LPCSTR)strName);
  typedef HWND(WINAPI * PFN_HTMLHELP)(HWND, LPCSTR, UINT, DWORD_PTR);
  // The library is not released here, because the help window goes on running its code after
  // HtmlHelpA has returned.
  HMODULE hHelp = ::LoadLibraryA("hhctrl.ocx");
  PFN_HTMLHELP pfn = hHelp ? reinterpret_cast<PFN_HTMLHELP>(::GetProcAddress(hHelp, "HtmlHelpA")) : NULL;
  const UINT HH_DISPLAY_TOC_ = 0x0001;
  // If the library or its entry point is not found, the button does nothing. With no owner window
  // given, the help window does not have to stay in front of the dialog.
  if (pfn != NULL) pfn(NULL, strPath, HH_DISPLAY_TOC_, 0);
}
