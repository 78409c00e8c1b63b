// VelkResultIndex.cpp - entries of the index over the actual results (RESULT rows by job code).
#include "VelkIndex.h"
#include "VelkText.h"

std::string CResultIndex::GetCode() const {
  if (m_pResult == NULL) return std::string();
  // The field may fill its width without a terminating zero.
  return std::string(m_pResult->JOBCODE, (size_t)VelkFieldLength(m_pResult->JOBCODE, (int)sizeof m_pResult->JOBCODE));
}
