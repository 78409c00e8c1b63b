// CQJteJump.cpp - the forms' context menu and its jump entries (see CQJteJump.h).
#include "CQJteJump.h"

#include <string.h>

#include <initializer_list>

namespace {

// Pairs a menu command id with the text it is shown under.
struct JumpText {
  UINT nJump;
  LPCSTR pszText;
};

// Several ids share a text because an id stands for both the target and the kind of code jumped
// from: 32947 opens the resource Gantt chart from a lot, 32948 from a job. An id passed to
// RefBuilder::Add needs a row here or its entry has no text; ids used only inside groups, such as
// 32924, bring their text with them.
const JumpText kJumpTexts[] = {
    {32916, "品目"}, {32917, "資源"}, {32918, "仕様"}, {32919, "資源選択仕様"}, {32920, "基本カレンダー"},
    {32921, "詳細カレンダー"}, {32922, "段取名称"}, {32926, "勤務形態"}, {32927, "工程"},
    {32932, "割付資源データ"}, {32933, "実績"}, {32934, "資源計画データ"}, {32935, "品目計画データ"},
    {32936, "計画データ"}, {32937, "受注データ"}, {32938, "ロットデータ"}, {32945, "品目資源能力"},
    {32947, "資源ガントチャート"}, {32948, "資源ガントチャート"}, {32949, "ロットガントチャート"},
    {32950, "ロットガントチャート"}, {32953, "入出庫"}, {32954, "品目資源能力"}, {32956, "製品構成表"},
    {32959, "品目計画データ"}, {32960, "在庫引当情報"}, {32961, "製品構成表"}, {32962, "製品構成表"},
    {32963, "受注データ"}, {32964, "計画データ"}, {32965, "段取"}, {32966, "段取"}, {32967, "次資源制約"},
    {32968, "未割付計画ﾃﾞｰﾀ"}, {32969, "納期遅れロット"}, {32970, "次資源制約"}, {32971, "実績"},
    {32972, "割付資源データ"}, {32973, "資源計画データ"}, {32974, "未割付計画ﾃﾞｰﾀ"}, {32975, "ロット開始制約"},
    {32976, "計画データ"}, {32979, "在庫引当情報"}, {32980, "未割付計画ﾃﾞｰﾀ"}, {32981, "納期遅れロット"},
    {32982, "まとめ製造"}, {32983, "まとめ製造"}, {32984, "資源"}, {32985, "ロット開始制約"},
    {32986, "名称グループ"}, {32987, "品目"}, {32989, "製品構成表"}, {32990, "計画データ"},
    {32991, "工程集計ﾃﾞｰﾀ"}, {33017, "顧客"}, {33018, "納付先"}, {33019, "受注データ"}, {33020, "顧客"},
    {33021, "外注"}, {33027, "受注データ"}, {33028, "基本カレンダー"}, {33029, "詳細カレンダー"},
    {33030, "計画データ"}, {33031, "計画データ"}, {33033, "納期遅れロット"}, {33034, "ロット開始制約"},
    {33035, "段取"}, {33038, "資源ガントチャート"}, {33039, "製造時刻逆転計画データ"},
    {33040, "製造時刻逆転計画データ"}, {33041, "製造時刻逆転計画データ"}, {33042, "製造時刻逆転計画データ"},
    {33043, "製造時刻逆転計画データ"}, {33044, "製造時刻逆転計画データ"}, {33045, "製造時刻逆転計画データ"},
};

// One entry of a group: its text, id, and the column text for which it is left out (NULL:
// never).
struct GroupEntry {
  LPCSTR pszText;
  UINT nJump;
  LPCSTR pszUnless;
};

// Used as a group title in both menu functions; it repeats the text of the ids 33039 to 33045 in
// the table.
const char kInconsistent[] = "製造時刻逆転計画データ";

// Builds the reference popup R.
class RefBuilder {
public:
  // The popup is created at once but attached only by Finish. Until then QVContextMenu keeps the
  // handle and destroys it if it is never attached. The builder holds a reference to the menu and
  // must not outlive it. A NULL text becomes empty and matches no pszUnless, so the groups stay
  // whole.
  RefBuilder(QVContextMenu& menu, LPCSTR pszText) : m_menu(menu), m_strText(pszText != NULL ? pszText : "") {
    m_hRef = menu.NewPopup();
  }
  void Add(UINT nJump) { CQJteJump::AppendJumpMenuItem(m_hRef, nJump); }
  void Adds(std::initializer_list<UINT> ids) {
    for (UINT n : ids) Add(n);
  }
  // Leaves out the entry for the column the user is already in. With the text 資源ｺｰﾄﾞ the group
  // 次資源制約 keeps just 次資源ｺｰﾄﾞ (33025). The comparison is exact, so half-width and full-width kana
  // count as different.
  void Group(LPCSTR pszTitle, std::initializer_list<GroupEntry> entries) {
    HMENU hGroup = NULL;
    for (const GroupEntry& e : entries) {
      if (e.pszUnless != NULL && m_strText == e.pszUnless) continue;
      // The submenu is made for the first entry that survives, so a group whose entries are all
      // left out adds no empty submenu.
      if (hGroup == NULL) hGroup = m_menu.NewPopup();
      ::AppendMenuA(hGroup, MF_STRING, e.nJump, e.pszText);
    }
    // With MF_POPUP the id argument carries the submenu's handle, and from here on the submenu is
    // destroyed together with R.
    if (hGroup != NULL) ::AppendMenuA(m_hRef, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hGroup), pszTitle);
  }
  // Takes eight consecutive ids from nFirst. The ranges in use touch without overlapping: 32993 to
  // 33000, 33001 to 33008 and 33009 to 33016, and 33017 is already another command. A ninth
  // attribute code would collide with the neighbouring range.
  void SpecGroup(LPCSTR pszTitle, UINT nFirst) {
    HMENU hGroup = m_menu.NewPopup();
    for (int i = 0; i < 8; ++i) {
      CString s;
      s.Format("仕様ｺｰﾄﾞ%d", i + 1);
      ::AppendMenuA(hGroup, MF_STRING, nFirst + static_cast<UINT>(i), s);
    }
    ::AppendMenuA(m_hRef, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hGroup), pszTitle);
  }
  // Appends R to the end of the context menu (only when it holds something).
  void Finish() {
    // Call this once per builder, after the last entry. An empty R is not attached and is left for
    // the destructor of QVContextMenu.
    if (::GetMenuItemCount(m_hRef) > 0)
      ::AppendMenuA(m_menu.Popup(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_hRef), "参照");
  }

private:
  QVContextMenu& m_menu;
  CString m_strText;
  HMENU m_hRef;
};

}  // namespace

// Linear search by id; an id without a row gives an empty string.
CString CQJteJump::GetJumpText(UINT nJump) {
  for (const JumpText& t : kJumpTexts)
    if (t.nJump == nJump) return t.pszText;
  return CString();
}

// Windows copies the text into the menu, so the temporary string may go right after the call.
void CQJteJump::AppendJumpMenuItem(HMENU hMenu, UINT nJump) {
  ::AppendMenuA(hMenu, MF_STRING | MF_ENABLED, nJump, GetJumpText(nJump));
}

QVContextMenu::~QVContextMenu() {
  // Popups attached to the menu go with it; the others are destroyed afterwards.
  if (m_hMenu != NULL) ::DestroyMenu(m_hMenu);
  // IsMenu sorts out the handles that went with the menu above, and a NULL from a failed creation
  // as well. It is asked just before each destruction because R was recorded before its groups:
  // destroying an unattached R takes its groups with it, and their handles come later in this
  // loop.
  for (HMENU h : m_made)
    if (::IsMenu(h)) ::DestroyMenu(h);
}

// m_hPopup is a part of the loaded menu and is not destroyed separately. If there is no first
// submenu the result is FALSE, yet m_hMenu stays set and the destructor frees it. Call this once
// per object, as a second call would overwrite the first handle.
BOOL QVContextMenu::LoadBase() {
  m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(106));
  if (m_hMenu == NULL) return FALSE;
  m_hPopup = ::GetSubMenu(m_hMenu, 0);
  return m_hPopup != NULL;
}

HMENU QVContextMenu::NewPopup() {
  HMENU h = ::CreatePopupMenu();
  // Every popup is recorded before it is handed out, so a caller need not clean up one it does not
  // attach.
  m_made.push_back(h);
  return h;
}

// nKind says what sort of code was clicked, t is the table index of the form it was clicked in.
// The tests on t leave out the jump back to that same form: from the batch quantity form (23) the
// item menu drops 32983 and keeps the rest. Cases that add entries after R call Finish themselves
// and return; the others break to the common Finish at the end.
void QVAddFormJumps(QVContextMenu& menu, int nKind, LPCSTR pszText, int t) {
  if (nKind == 0 || menu.Popup() == NULL) return;
  RefBuilder r(menu, pszText);
  const CString strText = pszText != NULL ? pszText : "";
  HMENU hMenu = menu.Popup();
  switch (nKind) {
    case 32929:
      if (t != 0) r.Group("品目", {{"品目ｺｰﾄﾞ", 32916, NULL}, {"品目ｸﾞﾙｰﾌﾟ", 32924, NULL}});
      r.Group("製品構成表", {{"品目ｺｰﾄﾞ", 32956, "品目ｺｰﾄﾞ"}, {"完成品目ｺｰﾄﾞ", 32961, "完成品目ｺｰﾄﾞ"},
                             {"子品目ｺｰﾄﾞ", 32962, "子品目ｺｰﾄﾞ"}});
      if (t != 6) r.Add(32945);
      if (t != 22) r.Add(32967);
      if (t != 17) r.Group("段取", {{"前回処理ｺｰﾄﾞ", 32965, NULL}, {"今回処理ｺｰﾄﾞ", 32966, NULL}});
      if (t != 14) r.Add(32963);
      if (t != 18) r.Add(32953);
      if (t != 25) r.Add(32985);
      if (t != 23) r.Add(32983);
      r.Adds({32964, 32959, 32960, 32968, 32969});
      r.Group(kInconsistent, {{"前品目コード", 33041, NULL}, {"後品目コード", 33044, NULL}});
      // Finish has to come before the next append so that R stands above the code change entry.
      r.Finish();
      ::AppendMenuA(hMenu, MF_STRING, 33195, "コードの変更");
      return;
    case 32930:
      if (t != 3) r.Group("資源", {{"資源ｺｰﾄﾞ", 32917, NULL}, {"資源ｸﾞﾙｰﾌﾟ", 32925, NULL}});
      if (t != 6) r.Add(32954);
      r.Group("次資源制約", {{"資源ｺｰﾄﾞ", 32970, "資源ｺｰﾄﾞ"}, {"次資源ｺｰﾄﾞ", 33025, "次資源ｺｰﾄﾞ"}});
      if (t != 17)
        r.Group("段取", {{"資源ｺｰﾄﾞ", 33035, NULL}, {"前回処理ｺｰﾄﾞ", 32965, NULL}, {"今回処理ｺｰﾄﾞ", 32966, NULL}});
      if (t != 5) r.Add(33021);
      if (t != 12) r.Add(32920);
      if (t != 13) r.Add(32921);
      if (t != 16) r.Add(32971);
      r.Adds({32972, 32973, 33038});
      r.Finish();
      // The text "GROUP" suppresses the code change entry. It equals no pszUnless, so the groups
      // above keep their entries.
      if (strText != "GROUP") ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 33205, "コードの変更");
      // Deleting a record with its related data is offered in the resource form itself, not in
      // forms that merely refer to a resource; the entry starts out grey.
      if (t == 3) ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 33204, "レコード削除(関連含む)");
      return;
    case 32931:
      if (t != 11) r.Group("勤務形態", {{"勤務コード", 32923, NULL}, {"勤務グループコード", 32926, NULL}});
      if (t != 12) r.Add(33028);
      if (t != 13) r.Add(33029);
      break;
    case 32939:
      r.Adds({32948, 32950, 32936, 32932, 32935, 32934, 32974});
      r.Group(kInconsistent, {{"前ジョブコード", 33040, NULL}, {"後ジョブコード", 33043, NULL}});
      break;
    case 32940:
      if (t != 14) r.Add(32937);
      if (t != 25) r.Group("ロット開始制約", {{"ﾛｯﾄｺｰﾄﾞ", 32975, NULL}, {"前ﾛｯﾄｺｰﾄﾞ", 33034, NULL}});
      if (t != 23) r.Add(32982);
      r.Adds({32947, 32949, 32938, 32976, 32979, 32980, 32981, 33039});
      r.Finish();
      ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 33206, "コードの変更");
      if (t == 14) ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 33208, "レコード削除(関連含む)");
      return;
    case 32988:
      if (t != 8) r.Add(32927);
      if (t != 7) r.Add(32989);
      r.Adds({32990, 32991});
      r.Group(kInconsistent, {{"前工程コード", 33042, NULL}, {"後工程コード", 33045, NULL}});
      break;
    case 32992:
      if (t != 0) r.SpecGroup("品目", 33009);
      if (t != 4) r.SpecGroup("資源選択仕様", 33001);
      if (t != 2) r.Add(32918);
      if (t != 14) r.SpecGroup("受注データ", 32993);
      if (t != 17) r.Group("段取", {{"前回処理ｺｰﾄﾞ", 32965, NULL}, {"今回処理ｺｰﾄﾞ", 32966, NULL}});
      break;
    case 33022:
      if (t != 17) r.Group("段取", {{"後段取ｺｰﾄﾞ", 33023, NULL}, {"前段取ｺｰﾄﾞ", 33024, NULL}});
      if (t != 24) r.Add(32922);
      r.Group("計画データ", {{"後段取ｺｰﾄﾞ", 33030, NULL}, {"前段取ｺｰﾄﾞ", 33031, NULL}});
      break;
    case 33026:
      if (t != 0) r.Add(32987);
      if (t != 1) r.Add(32986);
      if (t != 14) r.Add(33027);
      break;
    case 33032:
      if (t != 9) r.Add(33020);
      if (t != 14) r.Add(33019);
      r.Add(33033);
      break;
    // A kind without a case of its own is taken as a jump id and becomes the one entry.
    default: r.Add(static_cast<UINT>(nKind)); break;
  }
  r.Finish();
}

// Looks up the jump kind for a column of list k; 0 means the column has no jumps, as for 品目ｺｰﾄﾞ in
// list 1. The same title can give different kinds: ﾛｯﾄｺｰﾄﾞ is 32944 in list 0, 32941 in list 4 and
// 32952 in list 5. The match is byte for byte, so a renamed title needs its row changed too.
int QVListJumpKind(int k, LPCSTR pszTitle) {
  if (pszTitle == NULL) return 0;
  struct Row {
    int nList;
    LPCSTR pszTitle;
    int nKind;
  };
  static const Row rows[] = {
      {15, "ﾛｯﾄｺｰﾄﾞ", 32941},
      {0, "ｼﾞｮﾌﾞｺｰﾄﾞ", 32943}, {0, "親ｼﾞｮﾌﾞｺｰﾄﾞ", 32943}, {0, "子ｼﾞｮﾌﾞｺｰﾄﾞ", 32943}, {0, "ﾛｯﾄｺｰﾄﾞ", 32944},
      {0, "工程ｺｰﾄﾞ", 32988}, {0, "品目ｺｰﾄﾞ", 32946}, {0, "前段取ｺｰﾄﾞ", 33022}, {0, "後段取ｺｰﾄﾞ", 33022},
      {1, "ｼﾞｮﾌﾞｺｰﾄﾞ", 32942}, {1, "資源ｺｰﾄﾞ", 32930}, {2, "ｼﾞｮﾌﾞｺｰﾄﾞ", 32942}, {2, "資源ｺｰﾄﾞ", 32930},
      {3, "ｼﾞｮﾌﾞｺｰﾄﾞ", 32942}, {3, "品目ｺｰﾄﾞ", 32929},
      {4, "ﾛｯﾄｺｰﾄﾞ", 32941}, {4, "品目ｺｰﾄﾞ", 32929}, {4, "顧客ｺｰﾄﾞ", 33032},
      {5, "品目ｺｰﾄﾞ", 32951}, {5, "ﾛｯﾄｺｰﾄﾞ", 32952},
      {6, "工程ｺｰﾄﾞ", 32988},
      {7, "ﾛｯﾄｺｰﾄﾞ", 32941}, {7, "前ジョブコード", 32943}, {7, "後ジョブコード", 32943}, {7, "前品目コード", 32929},
      {7, "後品目コード", 32929}, {7, "前工程コード", 32988}, {7, "後工程コード", 32988},
  };
  for (const Row& r : rows)
    if (r.nList == k && strcmp(r.pszTitle, pszTitle) == 0) return r.nKind;
  return 0;
}

// The counterpart of QVAddFormJumps for the lists. The tests on k drop the jump to the list
// already open: 1 assigned resources, 2 resource plan, 3 item plan, 4 late lots, 5 stock
// allocation, 6 process totals, 7 reversed times, 15 lots. These numbers are not the table indexes
// t of the forms.
void QVAddListJumps(QVContextMenu& menu, int nKind, int k, BOOL bUnassigned, LPCSTR pszTitle) {
  if (nKind == 0 || menu.Popup() == NULL) return;
  const BOOL U = bUnassigned;
  const BOOL P = k == 0 && !bUnassigned;  // the plan data list itself
  const CString strTitle = pszTitle != NULL ? pszTitle : "";
  // The title is passed on in the plan data list alone; elsewhere the empty text keeps all group
  // entries. The cast gives both arms of the conditional the same type.
  RefBuilder r(menu, P ? (LPCSTR)strTitle : "");
  switch (nKind) {
    case 32929:
    case 32946:
    case 32951:
      r.Group("品目", {{"品目ｺｰﾄﾞ", 32916, NULL}, {"品目ｸﾞﾙｰﾌﾟ", 32924, NULL}});
      r.Group("製品構成表", {{"完成品目ｺｰﾄﾞ", 32961, NULL}, {"子品目ｺｰﾄﾞ", 32962, NULL}, {"品目ｺｰﾄﾞ", 32956, NULL}});
      r.Adds({32945, 32967});
      r.Group("段取", {{"前回処理ｺｰﾄﾞ", 32965, NULL}, {"今回処理ｺｰﾄﾞ", 32966, NULL}});
      r.Adds({32963, 32953, 32985, 32983});
      if (!P) r.Add(32964);
      if (k != 3) r.Add(32959);
      if (k != 5) r.Add(32960);
      // U leaves out the unassigned plan data, as that is the list being shown.
      if (!U) r.Add(32968);
      if (k != 4) r.Add(32969);
      if (k != 7) r.Group(kInconsistent, {{"前品目コード", 33041, NULL}, {"後品目コード", 33044, NULL}});
      break;
    case 32930:
      r.Group("資源", {{"資源ｺｰﾄﾞ", 32917, NULL}, {"資源ｸﾞﾙｰﾌﾟ", 32925, NULL}});
      r.Add(32954);
      r.Group("次資源制約", {{"資源ｺｰﾄﾞ", 32970, NULL}, {"次資源ｺｰﾄﾞ", 33025, NULL}});
      r.Group("段取", {{"前回処理ｺｰﾄﾞ", 32965, NULL}, {"今回処理ｺｰﾄﾞ", 32966, NULL}});
      r.Adds({33021, 32920, 32921, 32971});
      if (k != 1) r.Add(32972);
      if (k != 2) r.Add(32973);
      r.Add(33038);
      break;
    case 32941:
    case 32944:
    case 32952:
      r.Add(32937);
      r.Group("ロット開始制約", {{"ﾛｯﾄｺｰﾄﾞ", 32975, NULL}, {"前ﾛｯﾄｺｰﾄﾞ", 33034, NULL}});
      r.Adds({32982, 32947, 32949});
      if (k != 15) r.Add(32938);
      if (!P) r.Add(32976);
      if (k != 5) r.Add(32979);
      if (!U) r.Add(32980);
      if (k != 4) r.Add(32981);
      if (k != 7) r.Add(33039);
      break;
    case 32942:
    case 32943:
      r.Add(32933);
      // For the unassigned list (k 0, U set) this case comes down to 32933, the plan data group
      // with its three entries and the group of reversed times.
      if (!U) r.Adds({32948, 32950});
      // In the plan data list the entry of the clicked column itself is left out.
      r.Group("計画データ", {{"ｼﾞｮﾌﾞｺｰﾄﾞ", 32936, "ｼﾞｮﾌﾞｺｰﾄﾞ"}, {"親ｼﾞｮﾌﾞｺｰﾄﾞ", 33036, "親ｼﾞｮﾌﾞｺｰﾄﾞ"},
                             {"子ｼﾞｮﾌﾞｺｰﾄﾞ", 33037, "子ｼﾞｮﾌﾞｺｰﾄﾞ"}});
      if (k != 1 && !U) r.Add(32932);
      if (k != 3 && !U) r.Add(32935);
      if (k != 2 && !U) r.Add(32934);
      if (!U) r.Add(32974);
      if (k != 7) r.Group(kInconsistent, {{"前ジョブコード", 33040, NULL}, {"後ジョブコード", 33043, NULL}});
      break;
    case 32988:
      r.Adds({32927, 32989});
      if (k != 0) r.Add(32990);
      if (k != 6) r.Add(32991);
      if (k != 7) r.Group(kInconsistent, {{"前工程コード", 33042, NULL}, {"後工程コード", 33045, NULL}});
      break;
    case 33022:
      r.Group("段取", {{"後段取ｺｰﾄﾞ", 33023, NULL}, {"前段取ｺｰﾄﾞ", 33024, NULL}});
      r.Add(32922);
      break;
    case 33032:
      r.Adds({33020, 33019});
      if (k != 4) r.Add(33033);
      break;
    default: r.Add(static_cast<UINT>(nKind)); break;
  }
  r.Finish();
}

// Writes the menu as indented text, two blanks per level, calling itself for submenus. A separator
// is "-", a submenu its title and a colon, an item its text and id, for example コードの変更=33205
// (grey). An invalid handle gives a count of -1, so the loop does not run and the result is empty.
CString QVDescribeMenu(HMENU hMenu, int nDepth) {
  CString out;
  const int n = ::GetMenuItemCount(hMenu);
  const CString strIndent(' ', nDepth * 2);
  for (int i = 0; i < n; ++i) {
    char sz[256] = {0};
    // Set up afresh for each item because the call overwrites cch with the length of the text it
    // found.
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
    mii.dwTypeData = sz;
    mii.cch = sizeof sz - 1;
    if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &mii)) continue;
    // Separators are handled first, as they have no text to print.
    if (mii.fType & MFT_SEPARATOR) {
      out += strIndent + "-\n";
      continue;
    }
    if (mii.hSubMenu != NULL) {
      out += strIndent + sz + ":\n";
      out += QVDescribeMenu(mii.hSubMenu, nDepth + 1);
      continue;
    }
    CString s;
    s.Format("%s%s=%u%s\n", (LPCSTR)strIndent, sz, mii.wID, (mii.fState & MFS_GRAYED) ? " (grey)" : "");
    out += s;
  }
  return out;
}
