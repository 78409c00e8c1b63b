// QvTestDbRequire.cpp - skip or fail for a data source the fixture could not make.
#include "QvTestDbRequire.h"

#include <windows.h>

#include <string.h>

// Sorts data sources by name into PostgreSQL and file databases, and gathers the reasons of those
// not made so that one verdict covers them all.
QvTestDbServer QvTestDbServerOf(const std::string& strName) {
  return strName.find("PostgreSQL") != std::string::npos ? QvTestDbServer::kPostgreSQL : QvTestDbServer::kNone;
}

bool QvTestPostgresOff() {
  char sz[16] = "";
  const DWORD n = ::GetEnvironmentVariableA("QV_TEST_POSTGRES", sz, sizeof sz);
  // An unset variable gives 0 and "off" gives 3; a value too long for the buffer gives the size
  // needed, which fails the n < sizeof sz check.
  return n > 0 && n < sizeof sz && strcmp(sz, "off") == 0;
}

bool QvTestDbMaySkip(QvTestDbServer server) {
  return server == QvTestDbServer::kPostgreSQL && QvTestPostgresOff();
}

void QvTestDbMissing::Note(QvTestDbServer server, const std::string& strReason) {
  // Cleared before the duplicate check and not set again, so one source that must fail decides for
  // all.
  if (!QvTestDbMaySkip(server)) m_bMaySkip = false;
  const std::string strText = strReason.empty() ? std::string("a data source not made (no reason given)") : strReason;
  if (m_strReasons.find(strText) != std::string::npos) return;  // several cases on one database
  if (!m_strReasons.empty()) m_strReasons += "; ";
  m_strReasons += strText;
}
