// VelkSubResMap.h - the serial occupancy map of an assignment run: for the chain of jobs
// being placed (one lot, lot number and job number), the time up to which (forward) or from
// which (backward) each serial sub-resource is already held by the chain's earlier jobs.
//
// Design note
//   Invariants
//     S1. The map only holds times of one chain: recording a time for another chain empties
//         it first.
//     S2. Forward records keep the latest time of a sub-resource, backward records the
//         earliest; any other direction letter leaves a stored time as it is.
//     S3. Every value is an owned 64-bit time, freed by RemoveAllTimes and the destructor.
//   States: no context (lot number -1) -> context set (first RecordTime or SetContext) ->
//   another context (RecordTime for another chain empties the times).
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CMapSerialSubResToTime : public CMapStringToPtr {
public:
  CMapSerialSubResToTime() : CMapStringToPtr(10), m_nLotNumber(-1), m_nJobNumber(-1) {}
  ~CMapSerialSubResToTime() { RemoveAllTimes(); }
  void SetContext(const char* pszLot, int nLotNumber, int nJobNumber);
  int IsContext(const char* pszLot, int nLotNumber, int nJobNumber) const;
  void RecordTime(const char* pszLot, int nLotNumber, int nJobNumber, const char* pszSubRes, char cDirection,
                  __time64_t t);
  void RemoveAllTimes();
  // The recorded time of a sub-resource; false when it has none.
  bool GetTime(const char* pszSubRes, __time64_t* pTime) const;

  CString m_strLot;
  int m_nLotNumber;
  int m_nJobNumber;

private:
  CMapSerialSubResToTime(const CMapSerialSubResToTime&) = delete;
  CMapSerialSubResToTime& operator=(const CMapSerialSubResToTime&) = delete;
};
