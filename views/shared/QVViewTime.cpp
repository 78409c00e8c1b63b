// QVViewTime.cpp - calendar steps shared by the plan views.
#include "QVViewTime.h"

#include <time.h>

#include "QVFieldText.h"
#include "QVRecords.h"

namespace {
// Does calendar arithmetic on local time for walks over time buckets, and reads the buckets' time
// of day and an item's group code. Both step functions convert through this helper and answer 0
// when it fails.
bool ViewTimeLocal(QVGanttTime t, struct tm& out) {
  __time64_t v = t;
  return _localtime64_s(&out, &v) == 0;
}
}  // namespace

long long QVSecondsToNextMonth(QVGanttTime t) {
  struct tm v;
  if (!ViewTimeLocal(t, v)) return 0;
  v.tm_mday = 1;
  if (++v.tm_mon > 11) {
    v.tm_mon = 0;
    ++v.tm_year;
  }
  // Lets the runtime decide on daylight saving for the new date, which may differ from that of t.
  v.tm_isdst = -1;
  __time64_t n = _mktime64(&v);
  return n > t ? static_cast<long long>(n - t) : 0;
}

int QVDaysToNextWeekStart(QVGanttTime t, int nWeekStart) {
  struct tm v;
  if (!ViewTimeLocal(t, v)) return 0;
  int d = v.tm_wday + 1 - nWeekStart;
  if (d <= 0) d += 7;
  // With a Monday start (1), Wednesday gives d = 3 and 5 days, Sunday gives d = 7 and 1 day, and
  // Monday itself gives 7.
  int n = 8 - d;
  // A start outside 0-6 would leave the range; the walk still moves by whole weeks.
  if (n < 1 || n > 7) n = ((n - 1) % 7 + 7) % 7 + 1;
  return n;
}

QVDayTime QVParseBucketTimeOfDay(LPCSTR pszDateSep) {
  QVDayTime r;
  CString s = pszDateSep != NULL ? pszDateSep : "";
  s.TrimLeft();
  s.TrimRight();
  s.Remove(';');
  s.Remove(':');
  if (s.GetLength() < 6) return r;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const char a = s[2 * i], b = s[2 * i + 1];
    // A non-digit marks only its own part as -1, which becomes 0 below.
    v[i] = (a >= '0' && a <= '9' && b >= '0' && b <= '9') ? (a - '0') * 10 + (b - '0') : -1;
  }
  r.nHour = v[0] >= 0 && v[0] <= 23 ? v[0] : 0;
  r.nMin = v[1] >= 0 && v[1] <= 59 ? v[1] : 0;
  r.nSec = v[2] >= 0 && v[2] <= 59 ? v[2] : 0;
  return r;
}

CString QVGetItemGroupCode(CMapStringToPtr* pItems, LPCSTR pszItem) {
  void* p = NULL;
  if (pItems == NULL || pszItem == NULL || !pItems->Lookup(pszItem, p) || p == NULL) return CString();
  const _item* pItem = static_cast<const _item*>(p);
  return QVFieldString<CString>(pItem->ITEMGROUPCODE);
}
