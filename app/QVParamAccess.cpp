// QVParamAccess.cpp - parameter reads and writes through the parameter store.
#include "QVParamAccess.h"
#include "AfxDateText.h"

#include <afxdisp.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "CQDBAccess.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"

namespace {

const _scheduleparam* QVParamAccessFind(CVELKDoc* pDoc, LPCSTR pszName, LPCSTR pszPrefix) {
  if (!pDoc || !pszName) return nullptr;
  CString strKey = pszPrefix ? CString(pszPrefix) + pszName : CString(pszName);
  void* p = nullptr;
  return pDoc->m_masterKeys.Lookup(QVM_SCHEDULEPARAM, strKey, p) ? static_cast<_scheduleparam*>(p) : nullptr;
}

CString QVParamAccessText(const _scheduleparam* p) { return QVFieldString<CString>(p->DATA); }

// The text as a date and time of the user's locale, in 64-bit local seconds; FALSE when it
// does not parse.
BOOL QVParamAccessTime(const CString& str, __time64_t& t) {
  COleDateTime dt;
  if (!dt.ParseDateTime(str) || dt.GetStatus() != COleDateTime::valid) return FALSE;
  t = AfxLocalTime64(dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond());
  return t != -1;
}

template <class T>
int QVParamAccessSet(void* pVar, T value) {
  T* p = static_cast<T*>(pVar);
  const bool bChanged = memcmp(p, &value, sizeof(T)) != 0;
  *p = value;
  return bChanged ? 1 : 0;
}

QVKpReadTrace g_pfnKpReadTrace = nullptr;

void QVParamAccessTrace(LPCSTR pszName, LPCSTR pszPrefix, int nType, LPCSTR pszDefault) {
  if (!g_pfnKpReadTrace || !pszName) return;
  const CString strKey = pszPrefix ? CString(pszPrefix) + pszName : CString(pszName);
  g_pfnKpReadTrace(strKey, nType, pszDefault ? pszDefault : "");
}

}  // namespace

QVKpReadTrace QVSetKpReadTrace(QVKpReadTrace pfnTrace) {
  QVKpReadTrace pfnOld = g_pfnKpReadTrace;
  g_pfnKpReadTrace = pfnTrace;
  return pfnOld;
}

int ReadKpValue(BOOL bDefaultsOnly, CVELKDoc* pDoc, const QVKpValueDesc& desc, LPCSTR pszPrefix) {
  if (g_pfnKpReadTrace) {
    CString strDefault;
    if (desc.valueType == QV_KP_DATETIME)
      strDefault = "now";
    else
      strDefault.Format("%d", desc.defaultValue);
    QVParamAccessTrace(desc.keyName, pszPrefix, desc.valueType, strDefault);
  }
  if (!desc.valuePtr) return 0;
  const _scheduleparam* p = bDefaultsOnly ? nullptr : QVParamAccessFind(pDoc, desc.keyName, pszPrefix);
  const CString str = p ? QVParamAccessText(p) : CString();
  int nResult = 0;
  switch (desc.valueType) {
    case QV_KP_INT:
    case QV_KP_COLOR:
      nResult = QVParamAccessSet<int>(desc.valuePtr, p ? static_cast<int>(strtol(str, nullptr, 10)) : desc.defaultValue);
      break;
    case QV_KP_SYSCOLOR:
      nResult = QVParamAccessSet<int>(desc.valuePtr, p ? static_cast<int>(strtol(str, nullptr, 10))
                                                       : static_cast<int>(GetSysColor(desc.defaultValue)));
      break;
    case QV_KP_DATETIME: {
      __time64_t t = 0;
      if (!p || !QVParamAccessTime(str, t)) t = _time64(nullptr);
      nResult = QVParamAccessSet<__time64_t>(desc.valuePtr, t);
      break;
    }
    case QV_KP_REAL:
      nResult = QVParamAccessSet<double>(desc.valuePtr, p ? strtod(str, nullptr) : static_cast<double>(desc.defaultValue));
      break;
    default:
      return 0;
  }
  // Defaults-only reads always answer 1: the caller resets its settings.
  return bDefaultsOnly ? 1 : nResult;
}

int ReadKpString(BOOL bDefaultsOnly, CVELKDoc* pDoc, const QVKpStringDesc& desc, LPCSTR pszPrefix) {
  QVParamAccessTrace(desc.keyName, pszPrefix, QV_KP_TEXT, desc.defaultText);
  if (!desc.textPtr) return 0;
  if (bDefaultsOnly) {
    *desc.textPtr = desc.defaultText ? desc.defaultText : "";
    return 1;
  }
  const _scheduleparam* p = QVParamAccessFind(pDoc, desc.keyName, pszPrefix);
  CString str = p ? QVParamAccessText(p) : CString(desc.defaultText ? desc.defaultText : "");
  if (p) str.Trim();
  const int nChanged = str != *desc.textPtr ? 1 : 0;
  *desc.textPtr = str;
  return nChanged;
}

void WriteKpValue(CVELKDoc* pDoc, LPCSTR pszName, LPCSTR pszValueText, LPCSTR pszPrefix) {
  _scheduleparam* p = const_cast<_scheduleparam*>(QVParamAccessFind(pDoc, pszName, pszPrefix));
  if (!p) return;
  // The value field ends where the type field begins; a longer text is cut (P2).
  QVCopyField(p->DATA, sizeof(p->DATA), pszValueText ? pszValueText : "");
  // The next save writes the table. A setting the program stores for the user (a view's time
  // scale, scroll position, column widths, the system information) is the program's own
  // change: it is not unsaved work the close asks about, and a change of the user's stays so.
  int* pModified = pDoc->m_master.m_scheduleparam.m_pModified;
  if (pModified && *pModified != QV_MODIFIED_USER) *pModified = QV_MODIFIED_PROGRAM;
}

BOOL QVParamText(CVELKDoc* pDoc, LPCSTR pszName, CString& strText) {
  const _scheduleparam* p = QVParamAccessFind(pDoc, pszName, nullptr);
  strText = p ? QVParamAccessText(p) : CString();
  return p != nullptr;
}
