// AfxDBVariant.cpp - CDBVariant, one value read from a column.
#include "afxdb.h"

#include <string.h>

// Holds a column value as a type tag plus shared storage; strings and timestamps are owned heap
// objects, duplicated on copy and deleted by Clear.
CDBVariant::CDBVariant() : m_dwType(DBVT_NULL) { m_dblVal = 0; }

CDBVariant::CDBVariant(const CDBVariant& other) : m_dwType(DBVT_NULL) {
  m_dblVal = 0;
  *this = other;
}

CDBVariant& CDBVariant::operator=(const CDBVariant& other) {
  if (this == &other) return *this;
  Clear();
  switch (other.m_dwType) {
    case DBVT_STRING: m_pstring = new CString(*other.m_pstring); break;
    case DBVT_DATE: m_pdate = new TIMESTAMP_STRUCT(*other.m_pdate); break;
    default: memcpy(&m_dblVal, &other.m_dblVal, sizeof m_dblVal); break;  // the widest scalar member
  }
  // Set last: if an allocation above throws, the tag is still DBVT_NULL and Clear deletes nothing.
  m_dwType = other.m_dwType;
  return *this;
}

void CDBVariant::Clear() {
  if (m_dwType == DBVT_STRING) delete m_pstring;
  if (m_dwType == DBVT_DATE) delete m_pdate;
  m_dwType = DBVT_NULL;
  m_dblVal = 0;
}
