// CQZvExport.cpp - the linked-system CSV files (see CQZvExport.h).
#include "CQZvExport.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <string>
#include <unordered_map>
#include <utility>

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVDialogText.h"
#include "QVFolderFile.h"

namespace {

struct ZvColumnDef {
  const char* title;
  char data;
  int offset;
  int width;
};

// Takes offset and width from the record type itself, so a changed field size is followed without
// touching the tables. The letter is not checked against the field's type and must be chosen to
// match it.
#define ZV_COL(rec, field, title, letter) {title, letter, (int)offsetof(rec, field), (int)sizeof(rec::field)}

// The position in the table is also the column's mask bit: JOBCODE is bit 0 and RESERVE1 is bit
// 29. Inserting or moving an entry shifts the bits behind it, so the index lists in DefaultMasks
// must be changed with it.
const ZvColumnDef kPlan[] = {
    ZV_COL(_job, JOBCODE, "ジョブコード", 'S'),
    ZV_COL(_job, LOTCODE, "ロットコード", 'S'),
    ZV_COL(_job, LOTNUMBER, "ロット通番", 'I'),
    ZV_COL(_job, PROCESSCODE, "工程コード", 'S'),
    ZV_COL(_job, PROCESSLEVEL, "レベル", 'I'),
    ZV_COL(_job, PROCESSORDER, "工程通番", 'I'),
    ZV_COL(_job, JOBNUMBER, "ジョブ通番", 'I'),
    ZV_COL(_job, ITEMCODE, "品目コード", 'S'),
    ZV_COL(_job, PARENTJOBCODE, "親ジョブコード", 'S'),
    ZV_COL(_job, CHILDJOBCODE, "子ジョブコード", 'S'),
    ZV_COL(_job, QTY, "計画数量", 'D'),
    ZV_COL(_job, JOBSTART, "製造開始日付時刻", 'T'),
    ZV_COL(_job, JOBEND, "製造終了日付時刻", 'T'),
    ZV_COL(_job, PRODUCTTIME, "計画製造時間", 'I'),
    ZV_COL(_job, INTSTART, "前段取り開始日付時刻", 'T'),
    ZV_COL(_job, INTEND, "前段取り終了日付時刻", 'T'),
    ZV_COL(_job, INTTIME, "前段取り時間", 'I'),
    ZV_COL(_job, INTBSTART, "後段取り開始日付時刻", 'T'),
    ZV_COL(_job, INTBEND, "後段取り終了日付時刻", 'T'),
    ZV_COL(_job, INTBTIME, "後段取り時間", 'I'),
    ZV_COL(_job, ASSIGNFLAG, "割付けフラグ", 'S'),
    ZV_COL(_job, FIXEDFLAG, "確定フラグ", 'S'),
    ZV_COL(_job, OVERLAPMETHOD, "重なり方法", 'S'),
    ZV_COL(_job, OVERLAPTIME, "待ち時間", 'I'),
    ZV_COL(_job, INTCODE, "前段取コード", 'S'),
    ZV_COL(_job, INTBCODE, "後段取コード", 'S'),
    ZV_COL(_job, LOTGANTTOFFSET, "ロットガントオフセット", 'D'),
    ZV_COL(_job, LOTGANTTHEIGHT, "ロットガント高さ", 'D'),
    ZV_COL(_job, EXTEND, "拡張", 'S'),
    ZV_COL(_job, RESERVE1, "予約１", 'S'),
};

// RESCODE, at index 1, is the single column of this list that DefaultMasks switches on.
const ZvColumnDef kAssign[] = {
    ZV_COL(_assignresource, JOBCODE, "ジョブコード", 'S'),
    ZV_COL(_assignresource, RESCODE, "資源コード", 'S'),
    ZV_COL(_assignresource, RESTYPE, "資源種別", 'S'),
    ZV_COL(_assignresource, RESQTY, "資源量", 'D'),
    ZV_COL(_assignresource, SUBRESKIND, "副資源種別", 'S'),
    ZV_COL(_assignresource, CONSTRAINRESQTY, "資源量制約", 'S'),
    ZV_COL(_assignresource, RESERVE1, "予約１", 'S'),
};

// The default mask takes indexes 1, 3, 5, 6 and 7 of this table: resource code, quantity, start,
// end and comment.
const ZvColumnDef kResult[] = {
    ZV_COL(_result, JOBCODE, "ジョブコード", 'S'),
    ZV_COL(_result, RESOURCECODE, "資源コード", 'S'),
    ZV_COL(_result, STATUS, "実績状態", 'S'),
    ZV_COL(_result, RESULTQTY, "実績数量", 'D'),
    ZV_COL(_result, RESULTUPDATE, "実績更新日時", 'T'),
    ZV_COL(_result, RESULTSTART, "実績開始日時", 'T'),
    ZV_COL(_result, RESULTEND, "実績終了日時", 'T'),
    ZV_COL(_result, COMMENTS, "コメント", 'S'),
    ZV_COL(_result, EXTEND, "拡張", 'S'),
    ZV_COL(_result, RESERVE1, "予約１", 'S'),
    ZV_COL(_result, RESERVE2, "予約２", 'S'),
};

// DefaultMasks leaves this list at 0, so its columns appear only when the caller sets bits for
// them.
const ZvColumnDef kProcess[] = {
    ZV_COL(_process, PROCESSCODE, "工程コード", 'S'),
    ZV_COL(_process, PROCESSNAME, "工程名", 'S'),
    ZV_COL(_process, PROCESSNECK, "ボトルネック", 'S'),
    ZV_COL(_process, COMMENTS, "コメント", 'S'),
    ZV_COL(_process, COLOR, "チャート色", 'I'),
    ZV_COL(_process, EXTEND, "拡張", 'S'),
    ZV_COL(_process, RESERVE1, "予約１", 'S'),
    ZV_COL(_process, RESERVE2, "予約２", 'S'),
};

const ZvColumnDef kResource[] = {
    ZV_COL(_resource, RESCODE, "資源コード", 'S'),
    ZV_COL(_resource, RESGROUPCODE, "資源グループコード", 'S'),
    ZV_COL(_resource, RESNAME, "資源名", 'S'),
    ZV_COL(_resource, CONSTRAINRESQTY, "資源量制約", 'S'),
    ZV_COL(_resource, RESTYPE, "資源種別", 'S'),
    ZV_COL(_resource, RESPRIORITY, "資源優先度", 'I'),
    ZV_COL(_resource, QTYMIN, "最小製造単位", 'D'),
    ZV_COL(_resource, QTYMAX, "最大製造単位", 'D'),
    ZV_COL(_resource, RESSPECGROUPCODE, "資源選択仕様コード", 'S'),
    ZV_COL(_resource, POTSPECSEL, "段積仕様", 'S'),
    ZV_COL(_resource, COMMENTS, "コメント", 'S'),
    ZV_COL(_resource, COLOR, "チャート色", 'I'),
    ZV_COL(_resource, TIMEBUCKET, "タイムバケット", 'S'),
    ZV_COL(_resource, RESSTARTTIME, "開始時刻指定", 'S'),
    ZV_COL(_resource, SORTINDEX, "表示順", 'I'),
    ZV_COL(_resource, LDGROUPCODE, "負荷グループコード", 'S'),
    ZV_COL(_resource, EXTEND, "拡張", 'S'),
    ZV_COL(_resource, RESERVE1, "予約１", 'S'),
    ZV_COL(_resource, RESERVE2, "予約２", 'S'),
    ZV_COL(_resource, RESERVE3, "予約３", 'S'),
    ZV_COL(_resource, RESERVE4, "予約４", 'S'),
    ZV_COL(_resource, RESERVE5, "予約５", 'S'),
    ZV_COL(_resource, RESSTARTDATETIME, "稼動開始日時", 'T'),
    ZV_COL(_resource, RESENDDATETIME, "稼動終了日時", 'T'),
};

// With 41 columns this is the longest table. Its last bit is 40, which is why the masks are
// unsigned long long and the shifts use 1ULL.
const ZvColumnDef kItem[] = {
    ZV_COL(_item, ITEMCODE, "品目コード", 'S'),
    ZV_COL(_item, ITEMGROUPCODE, "品目グループコード", 'S'),
    ZV_COL(_item, ITEMNAME, "品目名", 'S'),
    ZV_COL(_item, ITEMTYPE, "品目種別", 'S'),
    ZV_COL(_item, ITEMPRIORITY, "品目優先度", 'I'),
    ZV_COL(_item, STOCKFLAG, "在庫量制約", 'S'),
    ZV_COL(_item, COST, "単価", 'D'),
    ZV_COL(_item, UNITITEMCOUNT, "単位品目数", 'D'),
    ZV_COL(_item, ROUNDQTY, "まるめ数量", 'D'),
    ZV_COL(_item, DEFECTIVEPRODUCTRATE, "不良見込み率", 'D'),
    ZV_COL(_item, STOCKINCTYPE, "在庫増方法", 'S'),
    ZV_COL(_item, STOCKDECTYPE, "在庫減方法", 'S'),
    ZV_COL(_item, SPECGROUPCODE, "仕様名称グループコード", 'S'),
    ZV_COL(_item, SPECCODE1, "仕様コード１", 'S'),
    ZV_COL(_item, SPECCODE2, "仕様コード２", 'S'),
    ZV_COL(_item, SPECCODE3, "仕様コード３", 'S'),
    ZV_COL(_item, SPECCODE4, "仕様コード４", 'S'),
    ZV_COL(_item, SPECCODE5, "仕様コード５", 'S'),
    ZV_COL(_item, SPECCODE6, "仕様コード６", 'S'),
    ZV_COL(_item, SPECCODE7, "仕様コード７", 'S'),
    ZV_COL(_item, SPECCODE8, "仕様コード８", 'S'),
    ZV_COL(_item, NUMSPEC1, "数値仕様１", 'D'),
    ZV_COL(_item, NUMSPEC2, "数値仕様２", 'D'),
    ZV_COL(_item, NUMSPEC3, "数値仕様３", 'D'),
    ZV_COL(_item, NUMSPEC4, "数値仕様４", 'D'),
    ZV_COL(_item, NUMSPEC5, "数値仕様５", 'D'),
    ZV_COL(_item, NUMSPEC6, "数値仕様６", 'D'),
    ZV_COL(_item, NUMSPEC7, "数値仕様７", 'D'),
    ZV_COL(_item, NUMSPEC8, "数値仕様８", 'D'),
    ZV_COL(_item, COMMENTS, "コメント", 'S'),
    ZV_COL(_item, COLOR, "チャート色", 'I'),
    ZV_COL(_item, BATCH, "まとめ製造", 'S'),
    ZV_COL(_item, BATCHSPAN, "まとめ期間", 'I'),
    ZV_COL(_item, SAFTYSTOCK, "安全在庫", 'D'),
    ZV_COL(_item, BATCHQTY, "まとめ数量", 'D'),
    ZV_COL(_item, EXTEND, "拡張", 'S'),
    ZV_COL(_item, RESERVE1, "予約１", 'S'),
    ZV_COL(_item, RESERVE2, "予約２", 'S'),
    ZV_COL(_item, RESERVE3, "予約３", 'S'),
    ZV_COL(_item, RESERVE4, "予約４", 'S'),
    ZV_COL(_item, RESERVE5, "予約５", 'S'),
};

// Its 33 columns also pass 32 bits, as RESERVE2 is bit 32.
const ZvColumnDef kOrder[] = {
    ZV_COL(_order, LOTCODE, "ロットコード", 'S'),
    ZV_COL(_order, ITEMCODE, "品目コード", 'S'),
    ZV_COL(_order, QTY, "数量", 'D'),
    ZV_COL(_order, ORDERDATETIME, "受注日時", 'T'),
    ZV_COL(_order, SST, "最早開始時刻", 'T'),
    ZV_COL(_order, EST, "納期", 'T'),
    ZV_COL(_order, LOTTYPE, "割付方法", 'S'),
    ZV_COL(_order, LOTPRIORITY, "ロット優先度", 'I'),
    ZV_COL(_order, CUSTOMERCODE, "顧客コード", 'S'),
    ZV_COL(_order, ENABLEDLOT, "割付けフラグ", 'S'),
    ZV_COL(_order, COMMENTS, "コメント", 'S'),
    ZV_COL(_order, NOBATCH, "まとめ製造外", 'S'),
    ZV_COL(_order, SPECGROUPCODE, "仕様名称グループコード", 'S'),
    ZV_COL(_order, SPECCODE1, "仕様コード１", 'S'),
    ZV_COL(_order, SPECCODE2, "仕様コード２", 'S'),
    ZV_COL(_order, SPECCODE3, "仕様コード３", 'S'),
    ZV_COL(_order, SPECCODE4, "仕様コード４", 'S'),
    ZV_COL(_order, SPECCODE5, "仕様コード５", 'S'),
    ZV_COL(_order, SPECCODE6, "仕様コード６", 'S'),
    ZV_COL(_order, SPECCODE7, "仕様コード７", 'S'),
    ZV_COL(_order, SPECCODE8, "仕様コード８", 'S'),
    ZV_COL(_order, NUMSPEC1, "数値仕様１", 'D'),
    ZV_COL(_order, NUMSPEC2, "数値仕様２", 'D'),
    ZV_COL(_order, NUMSPEC3, "数値仕様３", 'D'),
    ZV_COL(_order, NUMSPEC4, "数値仕様４", 'D'),
    ZV_COL(_order, NUMSPEC5, "数値仕様５", 'D'),
    ZV_COL(_order, NUMSPEC6, "数値仕様６", 'D'),
    ZV_COL(_order, NUMSPEC7, "数値仕様７", 'D'),
    ZV_COL(_order, NUMSPEC8, "数値仕様８", 'D'),
    ZV_COL(_order, COLOR, "チャート色", 'I'),
    ZV_COL(_order, EXTEND, "拡張", 'S'),
    ZV_COL(_order, RESERVE1, "予約１", 'S'),
    ZV_COL(_order, RESERVE2, "予約２", 'S'),
};

// One table serves two sections of a line, once for the job's INTCODE and once for its INTBCODE.
// The header prefix tells the two apart.
const ZvColumnDef kSetup[] = {
    ZV_COL(_dandoriName, DANDORICODE, "段取コード", 'S'),
    ZV_COL(_dandoriName, DANDORINAME, "段取名称", 'S'),
    ZV_COL(_dandoriName, COMMENTS, "コメント", 'S'),
    ZV_COL(_dandoriName, RESERVE1, "予約１", 'S'),
    ZV_COL(_dandoriName, RESERVE2, "予約２", 'S'),
};

#undef ZV_COL

struct ZvListDef {
  const ZvColumnDef* cols;
  int count;
};
// In the order of the lists (QVZvList).
const ZvListDef kZvLists[ZV_LISTS] = {
    {kPlan, (int)(sizeof(kPlan) / sizeof(kPlan[0]))},
    {kAssign, (int)(sizeof(kAssign) / sizeof(kAssign[0]))},
    {kResult, (int)(sizeof(kResult) / sizeof(kResult[0]))},
    {kSetup, (int)(sizeof(kSetup) / sizeof(kSetup[0]))},
    {kItem, (int)(sizeof(kItem) / sizeof(kItem[0]))},
    {kOrder, (int)(sizeof(kOrder) / sizeof(kOrder[0]))},
    {kProcess, (int)(sizeof(kProcess) / sizeof(kProcess[0]))},
    {kResource, (int)(sizeof(kResource) / sizeof(kResource[0]))},
};

// The nine sections of a line: the list and the header prefix.
struct ZvSectionDef {
  // Several sections may name the same list. They then share its columns and its mask, so a setup
  // column is switched on for both setups or for neither.
  int list;
  const char* prefix;
};
// The order here fixes the header. Run appends its nine sections in this same order by separate
// calls, and a change in one place without the other would put values under the wrong titles.
const ZvSectionDef kZvSections[] = {
    {ZV_PLAN, ""},          {ZV_ASSIGN, "割付資源_"}, {ZV_RESULT, "実績_"}, {ZV_PROCESS, "工程_"},
    {ZV_RESOURCE, "資源_"}, {ZV_ITEM, "品目_"},       {ZV_ORDER, "受注_"},  {ZV_SETUP, "前段取_"},
    {ZV_SETUP, "後段取_"},
};


// Appends the columns whose mask bit is set. bFirst is shared by all sections of a line, so a
// comma is left out only before the first column written, whichever section it comes from. A NULL
// record still yields its commas, which keeps later columns in place.
void ZvAppendSection(CString& line, bool& bFirst, const CQZvExport& cols, const unsigned long long masks[ZV_LISTS],
                   int nList, const void* pRecord) {
  const std::vector<CExportColumn*>& v = cols.Columns(nList);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!(masks[nList] & (1ULL << i))) continue;
    CQZvExport::AppendField(pRecord, line, *v[i], bFirst);
    bFirst = false;
  }
}

// An empty code means that the job refers to nothing, so it is answered with NULL without asking
// the index. Callers pass that NULL on and get empty fields.
const void* ZvLookupMaster(const CQMapKeyM& keys, int nType, const CString& strKey) {
  if (strKey.IsEmpty()) return NULL;
  void* p = NULL;
  return keys.Lookup(nType, strKey, p) ? p : NULL;
}

// Today 00:00 local time plus one day.
__time64_t ZvDayLimit(__time64_t tNow) {
  struct tm t;
  if (_localtime64_s(&t, &tNow) != 0) return tNow;
  t.tm_hour = t.tm_min = t.tm_sec = 0;
  // The day may run past the month's end: 31 January becomes day 32, which _mktime64 normalizes to
  // 1 February. Adding a calendar day instead of 86400 seconds also keeps midnight right when the
  // clocks change, with tm_isdst = -1 letting the runtime work out daylight time.
  t.tm_mday += 1;
  t.tm_isdst = -1;
  return _mktime64(&t);
}

// Opens folder\name for writing from its start: the folder's own plain file or a new one,
// never a link's target (F3 of QVFolderFile.h). NULL with the reason on failure.
FILE* ZvOpenForWrite(const CString& strFolder, const CString& strName, CString& strWhy) {
  BOOL bCreated = FALSE;
  HANDLE h = QVOpenFolderFile(strFolder.IsEmpty() ? "." : (LPCSTR)strFolder, strName, 0, bCreated);
  if (h == INVALID_HANDLE_VALUE) {
    // GetLastError is read straight after the failed open, before another call can replace its
    // value.
    strWhy = GetLastError() == ERROR_CANT_ACCESS_FILE ? " : a link or not a plain file of the folder, not written"
                                                      : " : cannot be written";
    return NULL;
  }
  // Set before the remaining steps and left set on success too. Run relies on this when the file
  // opens but its header cannot be written, and joins the same text to the path.
  strWhy = " : cannot be written";
  // Cuts an existing file at the current position, so that no old lines remain behind a shorter
  // new content.
  if (!SetEndOfFile(h)) {
    CloseHandle(h);
    return NULL;
  }
  // From here on the descriptor owns the handle, and after _fdopen the stream owns the descriptor.
  // Each failure path therefore closes just the outermost owner: CloseHandle before this succeeds,
  // _close after it, and fclose for the caller. Binary mode keeps the "\r\n" in the lines from
  // being expanded again.
  const int fd = _open_osfhandle((intptr_t)h, _O_BINARY | _O_WRONLY);
  if (fd < 0) {
    CloseHandle(h);
    return NULL;
  }
  FILE* f = _fdopen(fd, "wb");
  if (f == NULL) _close(fd);
  return f;
}

// A batch argument as cmd reads it: a code holding one of cmd's argument separators is
// quoted so that the importer gets it whole (quotes themselves are refused by Z3).
CString ZvBatchArg(const CString& s) {
  // For example, A=1.csv becomes "A=1.csv" with its quotes, while A1.csv stays as it is.
  return s.FindOneOf(",;=()") >= 0 ? "\"" + s + "\"" : s;
}

// Zero length counts as written. A true result means that the stream took the bytes; an error in
// flushing them may only show at fclose.
bool ZvWriteAll(FILE* f, const CString& s) {
  const size_t n = (size_t)s.GetLength();
  return n == 0 || fwrite((LPCSTR)s, 1, n, f) == n;
}

}  // namespace

CExportColumn::CExportColumn(LPCSTR pszTitle, char cData, int nOffset, int nWidth)
    : m_strTitle(pszTitle), m_cData(cData), m_nOffset(nOffset), m_nWidth(nWidth) {
  // The header letter differs from the data letter: text S becomes T, time T becomes D, and both
  // number kinds become N. The letter T therefore means time in m_cData but text in m_cHeader.
  m_cHeader = cData == 'S' ? 'T' : cData == 'T' ? 'D' : 'N';
}

// Builds the column objects in table order, so that index i of m_columns[l] matches bit i of
// masks[l]. The vectors hold raw pointers, which the destructor deletes.
CQZvExport::CQZvExport() {
  for (int l = 0; l < ZV_LISTS; ++l)
    for (int i = 0; i < kZvLists[l].count; ++i) {
      const ZvColumnDef& d = kZvLists[l].cols[i];
      m_columns[l].push_back(new CExportColumn(d.title, d.data, d.offset, d.width));
    }
}

CQZvExport::~CQZvExport() {
  for (auto& v : m_columns)
    for (CExportColumn* p : v) delete p;
}

void CQZvExport::CheckInvariants() const {
  size_t n = 0;
  for (const auto& v : m_columns) {
    QV_CHECK(v.size() <= 64);  // one mask bit per column
    n += v.size();
  }
  // The sum of the eight tables: 30 plan, 7 assignment, 11 result, 5 setup, 41 item, 33 order, 8
  // process and 24 resource columns. Adding or removing a column means changing this number as
  // well.
  QV_CHECK(n == 159);
}

// Bits are table indexes: plan index 10 is QTY and 28 is EXTEND. Lists not named here stay at 0
// and add neither titles nor values.
void CQZvExport::DefaultMasks(unsigned long long masks[ZV_LISTS]) {
  for (int l = 0; l < ZV_LISTS; ++l) masks[l] = 0;
  for (int i : {0, 1, 2, 3, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 28}) masks[ZV_PLAN] |= 1ULL << i;
  masks[ZV_ASSIGN] = 1ULL << 1;
  for (int i : {1, 3, 5, 6, 7}) masks[ZV_RESULT] |= 1ULL << i;
}

// Walks the sections and tests the masks just as Run does for the values, so titles and fields
// agree in number and order. A title is made of letter, colon, section prefix and column title,
// for instance "T:工程_工程コード" for the process code.
CString CQZvExport::HeaderLine(const CQZvExport& cols, const unsigned long long masks[ZV_LISTS]) {
  CString s;
  bool bFirst = true;
  for (const ZvSectionDef& sec : kZvSections) {
    const std::vector<CExportColumn*>& v = cols.Columns(sec.list);
    for (size_t i = 0; i < v.size(); ++i) {
      if (!(masks[sec.list] & (1ULL << i))) continue;
      if (!bFirst) s += ",";
      bFirst = false;
      s += v[i]->m_cHeader;
      s += ":";
      s += sec.prefix;
      s += v[i]->m_strTitle;
    }
  }
  // These two columns have no mask and end every header. Run adds the user and workflow values at
  // the end of each line to match.
  s += ",:USER,:WFCODE\r\n";
  return s;
}

// Quotes a value only when it holds a comma, a quote or a line break, and doubles inner quotes:
// a"b becomes "a""b". Looking at single bytes is enough for Shift_JIS text, because trail bytes
// start at 0x40, above all four characters searched for.
void CQZvExport::AppendValue(CString& strLine, const char* psz, size_t n) {
  bool bQuote = false;
  for (size_t i = 0; i < n && !bQuote; ++i) bQuote = psz[i] == ',' || psz[i] == '"' || psz[i] == '\r' || psz[i] == '\n';
  if (!bQuote) {
    strLine += CString(psz, (int)n);
    return;
  }
  strLine += '"';
  for (size_t i = 0; i < n; ++i) {
    if (psz[i] == '"') strLine += '"';
    strLine += psz[i];
  }
  strLine += '"';
}

void CQZvExport::AppendField(const void* pRecord, CString& strLine, const CExportColumn& col, BOOL bFirst) {
  if (!bFirst) strLine += ",";
  // The comma has already been added, so a missing record leaves an empty field and not a missing
  // one.
  if (pRecord == NULL) return;
  const char* p = static_cast<const char*>(pRecord) + col.m_nOffset;
  char sz[64];
  switch (col.m_cData) {
    case 'S':
      // A text field may fill its whole width without a terminating zero, so the length is bounded
      // by the column width.
      AppendValue(strLine, p, strnlen(p, (size_t)col.m_nWidth));
      break;
    case 'I': {
      int n;
      // Copied out with memcpy because p is a plain byte position in the record, which avoids
      // reading through a cast pointer.
      memcpy(&n, p, sizeof(n));
      snprintf(sz, sizeof(sz), "%d", n);
      strLine += sz;
      break;
    }
    case 'D': {
      double d;
      memcpy(&d, p, sizeof(d));
      CString s;
      // "%f" writes six decimals, so 2.5 becomes 2.500000. A very large double needs over 300
      // characters this way, more than sz holds, hence the CString.
      s.Format("%f", d);
      strLine += s;
      break;
    }
    case 'T': {
      __time64_t t;
      memcpy(&t, p, sizeof(t));
      struct tm tmv;
      // Zero, negative and unconvertible times leave the field empty.
      if (t <= 0 || _localtime64_s(&tmv, &t) != 0) break;  // Z6
      strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", &tmv);
      strLine += sz;
      break;
    }
    default:
      break;
  }
}

// Decides whether a process code can serve as a file name and as a batch file argument. Run asks
// this before it builds either from the code.
BOOL CQZvExport::IsSafeFileCode(const CString& strCode) {
  const int n = strCode.GetLength();
  // An empty code would give a file named just ".csv", and ".." could lead out of the folder.
  if (n == 0 || strCode == "." || strCode.Find("..") >= 0) return FALSE;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = (unsigned char)strCode[i];
    // In code page 932 a trail byte can equal a backslash, '^' or '|'. Skipping the pair keeps
    // such a character from being refused for its second byte.
    if (IsDBCSLeadByteEx(932, c) && i + 1 < n) {
      ++i;  // a trail byte is part of the character, not a separator
      continue;
    }
    // Besides the characters Windows forbids in names, this refuses '&', '^', '%' and the space,
    // which cmd would interpret in the batch line. The control character test comes first, so
    // strchr never gets 0, which would match its terminator.
    if (c < 0x20 || c == 0x7F || strchr("\\/:*?\"<>|&^% ", c) != NULL) return FALSE;
  }
  if (strCode[n - 1] == '.') return FALSE;  // the file system drops it
  // Reserved device names, with or without an extension.
  CString strBase = strCode;
  // Only the part before the first dot counts: "con.x" gives the base "CON" and is refused.
  const int nDot = strBase.Find('.');
  if (nDot >= 0) strBase = strBase.Left(nDot);
  strBase.MakeUpper();
  for (LPCSTR psz : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (strBase == psz) return FALSE;
  // Refuses COM1 to COM9 and LPT1 to LPT9. COM10 has five characters and passes, as does COMA.
  if (strBase.GetLength() == 4 && (strBase.Left(3) == "COM" || strBase.Left(3) == "LPT") && strBase[3] >= '1' &&
      strBase[3] <= '9')
    return FALSE;
  return TRUE;
}

// Writes one CSV per process code, with one line for each assigned resource row of the selected
// jobs, then marks those jobs if asked and writes the batch file that imports the CSVs. An error
// does not stop the run: the first message is kept in the result and the remaining jobs and files
// are still tried.
QVZvResult CQZvExport::Run(const QVZvOptions& opt, CQVelkd& plan, CQMapKeyD& planKeys, CQVelkm& master,
                           CQMapKeyM& masterKeys) {
  QVZvResult res;
  // The assigned rows of each job, in table order.
  std::unordered_map<std::string, std::vector<int>> rowsOfJob;
  const int nRows = plan.m_assignresource.GetCount();
  rowsOfJob.reserve((size_t)nRows);
  for (int i = 0; i < nRows; ++i) {
    const _assignresource* r = plan.m_assignresource.GetAt(i);
    rowsOfJob[QVFieldString(r->JOBCODE)].push_back(i);
  }
  const CString strHeader = HeaderLine(*this, opt.masks);
  // A time given in the options takes the place of the clock. Zero means now.
  const __time64_t tNow = opt.tNow != 0 ? opt.tNow : _time64(NULL);
  const __time64_t tLimit = ZvDayLimit(tNow);
  // The period's end is moved on by 24 hours and compared as exclusive. If it is midnight of the
  // last day, that whole day is included.
  const __time64_t tEndLimit = opt.tPeriodEnd + 24 * 3600;

  struct OpenFile {
    FILE* f = NULL;
    bool bFailed = false;
  };
  // Files stay open until all jobs are done, because jobs of different processes may alternate in
  // the table. The map has no useful order, so order records the codes as their files are opened.
  std::unordered_map<std::string, OpenFile> files;
  std::vector<std::string> order;
  std::unordered_map<std::string, bool> refused;
  CString strFolder = opt.strFolder;
  // This copy with its separator only builds the paths shown in messages. Opening a file uses
  // opt.strFolder and the bare name.
  if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\" && strFolder.Right(1) != "/") strFolder += "\\";
  auto fail = [&](const CString& s) {
    // Later errors are often consequences of the first, so only the first is kept.
    if (res.strError.IsEmpty()) res.strError = s;
  };

  BOOL bModified = FALSE;
  const int nJobs = plan.m_job.GetCount();
  for (int j = 0; j < nJobs; ++j) {
    _job* job = plan.m_job.GetAt(j);
    // Passes over jobs that an earlier run with this option marked at the end of this loop.
    if (opt.bUseExtend && job->EXTEND[0] == '1') continue;
    const bool bUnconfirmed = job->FIXEDFLAG[0] == 'U';
    // Target 1 takes only jobs whose flag is not 'U' and target 2 only those with 'U'. Other
    // values take both.
    if (opt.nTarget == 1 && bUnconfirmed) continue;
    if (opt.nTarget == 2 && !bUnconfirmed) continue;
    // Period 0 has no lower bound and still takes a job starting exactly at the limit, tomorrow
    // 00:00. Period 2 uses the given range, and other values do not filter by time.
    if (opt.nPeriod == 0 && job->JOBSTART > tLimit) continue;
    if (opt.nPeriod == 2 && (job->JOBSTART < opt.tPeriodStart || job->JOBSTART >= tEndLimit)) continue;
    const CString strJob = QVDlgText(job->JOBCODE);
    auto it = rowsOfJob.find(std::string(strJob));
    // A job without assigned rows has no line to write and is left unmarked.
    if (it == rowsOfJob.end()) continue;
    const CString strProcess = QVDlgText(job->PROCESSCODE);
    const std::string process(strProcess);
    if (!IsSafeFileCode(strProcess)) {
      // The first lookup inserts false, so a code shared by many jobs is reported once.
      if (!refused[process]) {
        refused[process] = true;
        res.refused.push_back(strProcess);
      }
      continue;
    }
    // These records depend on the job alone and are looked up once, before the loop over its
    // resource rows.
    const void* pResult = ZvLookupMaster(masterKeys, QVM_RESULT, strJob);
    const void* pProcess = ZvLookupMaster(masterKeys, QVM_PROCESS, strProcess);
    const void* pItem = ZvLookupMaster(masterKeys, QVM_ITEM, QVDlgText(job->ITEMCODE));
    const void* pOrder = ZvLookupMaster(masterKeys, QVM_ORDER, QVDlgText(job->LOTCODE));
    const void* pPrev = ZvLookupMaster(masterKeys, QVM_DANDORINAME, QVDlgText(job->INTCODE));
    const void* pNext = ZvLookupMaster(masterKeys, QVM_DANDORINAME, QVDlgText(job->INTBCODE));
    bool bWritten = false;
    for (int nRow : it->second) {
      const _assignresource* row = plan.m_assignresource.GetAt(nRow);
      const CString strRes = QVDlgText(row->RESCODE);
      void* pIndexed = NULL;
      // When the index holds a record under job code, "$" and resource code, that record is
      // written in place of the table row.
      if (planKeys.m_mapJobRes.Lookup(strJob + "$" + strRes, pIndexed) && pIndexed != NULL)
        row = static_cast<const _assignresource*>(pIndexed);
      const _resource* pRes = static_cast<const _resource*>(ZvLookupMaster(masterKeys, QVM_RESOURCE, QVDlgText(row->RESCODE)));
      // Rows whose resource has a type beginning with 'S' give no line. A resource missing from
      // the master is kept, with its section empty.
      if (pRes != NULL && pRes->RESTYPE[0] == 'S') continue;
      CString line;
      bool bFirst = true;
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_PLAN, job);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_ASSIGN, row);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_RESULT, pResult);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_PROCESS, pProcess);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_RESOURCE, pRes);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_ITEM, pItem);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_ORDER, pOrder);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_SETUP, pPrev);
      ZvAppendSection(line, bFirst, *this, opt.masks, ZV_SETUP, pNext);
      line += ",";
      AppendValue(line, opt.strUser, (size_t)opt.strUser.GetLength());
      line += ",";
      AppendValue(line, opt.strWorkflow, (size_t)opt.strWorkflow.GetLength());
      line += "\r\n";

      OpenFile& of = files[process];
      // The file is created with the first line meant for it, so a process whose rows were all
      // passed over leaves no file with only a header.
      if (of.f == NULL && !of.bFailed) {
        const CString strPath = strFolder + strProcess + ".csv";
        CString strWhy;
        of.f = ZvOpenForWrite(opt.strFolder, strProcess + ".csv", strWhy);
        if (of.f == NULL || !ZvWriteAll(of.f, strHeader)) {
          fail(strPath + strWhy);
          if (of.f) fclose(of.f);
          of.f = NULL;
          of.bFailed = true;  // one try per run: its lines would be lost one by one anyway
        } else {
          order.push_back(process);
        }
      }
      // Lines for a file that could not be opened are dropped, and they do not count towards
      // marking the job.
      if (of.f == NULL) continue;
      if (!ZvWriteAll(of.f, line)) {
        fail(strFolder + strProcess + ".csv : cannot be written");
        continue;
      }
      ++res.nLines;
      bWritten = true;
    }
    // One written line is enough to go on to the marking. A job with none keeps its flags and can
    // be taken by a later run.
    if (!bWritten) continue;  // Z5
    if (opt.bConfirm) {
      // The flag no longer begins with 'U', so a later run with target 2 passes this job over.
      job->FIXEDFLAG[0] = '7';
      job->FIXEDFLAG[1] = 0;
      bModified = TRUE;
    }
    if (opt.bUseExtend) {
      // An empty field needs a new terminator behind the mark, since the bytes after the old one
      // may be anything. A filled field only has its first character replaced: "abc" becomes
      // "1bc".
      if (job->EXTEND[0] == 0) job->EXTEND[1] = 0;
      job->EXTEND[0] = '1';
      bModified = TRUE;
    }
    if (opt.bConfirm || opt.bUseExtend) ++res.nMarked;
  }
  // The table's modified flag is set once after the loop, and only if a job was really changed.
  if (bModified && plan.m_job.m_pModified) *plan.m_job.m_pModified = 1;

  for (const std::string& p : order) {
    OpenFile& of = files[p];
    // The stream buffers its output, so a full disk may first be noticed when fclose flushes it.
    // The result is checked for that reason.
    if (of.f != NULL && fclose(of.f) != 0) fail(strFolder + p.c_str() + ".csv : cannot be written");
    of.f = NULL;
    res.files.push_back(p.c_str());
  }
  const CString strBat = strFolder + "IMP-CSV.bat";
  CString strWhy;
  // The batch file is opened even when no CSV was written. It is then left empty, which removes
  // the lines of an earlier run.
  FILE* fb = ZvOpenForWrite(opt.strFolder, "IMP-CSV.bat", strWhy);
  if (fb == NULL) {
    fail(strBat + strWhy);
  } else {
    bool bOk = true;
    for (const std::string& p : order) {
      const CString strCode = p.c_str();
      // One import call per CSV, in the order the files were opened. "%1" stays literally in the
      // text, and cmd replaces it with the batch file's own first argument.
      CString s = opt.strImportPrefix + opt.strUser + " %1 " + ZvBatchArg(strCode + ".csv") + " " + ZvBatchArg(strCode) +
                  "\r\n";
      // The write stands before "&& bOk" so that it still happens after an earlier failure. The
      // same order below makes sure that fclose is reached.
      bOk = ZvWriteAll(fb, s) && bOk;
    }
    bOk = fclose(fb) == 0 && bOk;
    if (!bOk) fail(strBat + " : cannot be written");
    res.bBatchWritten = bOk;
  }
  return res;
}
