// ArchiveTestClasses.cpp - the stored forms of the archive test classes.
#include "ArchiveTestClasses.h"

// Registers small CObject classes for run-time creation and gives them Serialize methods, whose
// load branches must read in the order and widths their store branches write. One class chooses
// its layout by the stored schema, and another raises badSchema for too high a value.
IMPLEMENT_SERIAL(CArchTestNode, CObject, 1)
IMPLEMENT_SERIAL(CArchTestLeaf, CObject, 0)
IMPLEMENT_SERIAL(CArchTestSubLeaf, CArchTestLeaf, 0)
IMPLEMENT_SERIAL(CArchTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CArchTestCounted, CObject, 0)
IMPLEMENT_SERIAL(CArchTestContextProbe, CObject, 0)
IMPLEMENT_DYNCREATE(CArchTestDynamicOnly, CObject)

int CArchTestCounted::s_nDestroyed = 0;

void CArchTestNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nValue << m_pNext << m_strName;
  } else {
    ar >> m_nValue >> m_pNext >> m_strName;
  }
}

void CArchTestLeaf::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_wValue;
  else
    ar >> m_wValue;
}

void CArchTestVersioned::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dwValue;
    return;
  }
  m_nLoadedSchema = ar.GetObjectSchema();
  if (m_nLoadedSchema == 1) {
    // Schema 1 holds two bytes where schema 2 holds four; reading a DWORD here would swallow two
    // bytes of whatever follows.
    WORD w;
    ar >> w;
    m_dwValue = w;
  } else {
    ar >> m_dwValue;
  }
}

CArchTestCounted::~CArchTestCounted() {
  s_nDestroyed++;
  delete m_pChild;
}

void CArchTestCounted::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_pChild << m_dwValue;
  } else {
    // The child is read before the check, so a value of 2 raises badSchema with m_pChild already
    // set, and the destructor frees it.
    ar >> m_pChild >> m_dwValue;
    // The value doubles as a record version, checked as stored records check theirs.
    if (m_dwValue > 1) AfxThrowArchiveException(CArchiveException::badSchema);
  }
}

void CArchTestContextProbe::Serialize(CArchive& ar) { m_pSeenDocument = ar.m_pDocument; }
