// VelkApp.cpp - the engine library's application object and its language library.
#include "VelkApp.h"
#include "VelkText.h"

CVelkApp::CVelkApp() : CWinApp(NULL), m_hLangLib(NULL) {}

CVelkApp::~CVelkApp() {
  if (m_hLangLib != NULL) {
    FreeLibrary(m_hLangLib);
    m_hLangLib = NULL;
  }
}

const char* CVelkApp::LanguageLibraryName(const char* pszLangId) {
  if (pszLangId != NULL && strcmp(pszLangId, "1041") == 0) return NULL;
  if (pszLangId != NULL && strcmp(pszLangId, "2052") == 0) return "Velk6Chs.dll";
  if (pszLangId != NULL && strcmp(pszLangId, "1028") == 0) return "Velk6Cht.dll";
  // A null pointer and any identifier not named above end here, so NULL is returned for Japanese
  // only.
  return "Velk6Eng.dll";
}

void CVelkApp::LoadLanguageLibrary(const _velkmheader* pHeader) {
  if (m_hLangLib != NULL || pHeader == NULL || pHeader->pSession == NULL) return;
  const _velksession& s = *pHeader->pSession;
  // The length is measured within the field's size, so the text need not end with a zero.
  CString langId(s.szLangId, VelkFieldLength(s.szLangId, sizeof s.szLangId));
  const char* pszName = LanguageLibraryName(langId);
  if (pszName == NULL) return;
  // A missing library is no error: the built-in resources stay and the next call retries.
  UINT nOldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  m_hLangLib = LoadLibraryA(pszName);
  // The error mode belongs to the whole process, so the host's setting is put back whether or not
  // the load worked.
  SetErrorMode(nOldMode);
  // The resource source is switched only after a successful load; a null handle must not replace
  // the built-in resources.
  if (m_hLangLib != NULL) AfxSetResourceHandle(m_hLangLib);
}

void VelkClearDataChanged(_velkmheader* pHeader) {
  if (pHeader != NULL && pHeader->pControl != NULL) pHeader->pControl->nFlags &= ~QV_FLAG_DATACHANGED;
}
