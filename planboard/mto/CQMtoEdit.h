// CQMtoEdit.h - the edits of made-to-order orders on the planning board: swap two processes,
// insert a process after a job, delete a process, delete an order (with or without its own
// masters) and duplicate an order with its masters. Each edit changes the master and plan
// tables of the document in place, tells the engine which jobs to take off the plan and which
// order to plan again, writes one line to the plan log and lets the views refresh.
//
// A job code joins LOTCODE, LOTNUMBER (3 digits), PROCESSCODE, PROCESSORDER and JOBNUMBER
// (4 digits) with the job-code separator; PROCESSORDER counts from the end of the order (the
// last process has order 1).
//
// Invariants:
//   M1. An edit checks everything it can know beforehand (records given, order-made
//       parameter, the rows it needs, codes that fit their fields, room in every table it
//       adds to) before its first change; a refusal leaves every table byte-identical.
//   M2. The first change is taking the jobs off the plan; when the engine refuses that, the
//       edit stops with no table changed and none marked modified.
//   M3. Two codes swap places in one pass: no temporary code stands in between, so no real
//       item can be mistaken for it.
//   M4. Job-code arithmetic works with a separator of any length.
//   M5. A job code of order L is L followed by the separator: order "L1" never touches the
//       rows of "L10".
#pragma once

#include <afx.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"

// The parts of a job code.
struct QVMtoJobCode {
  CString strLot;
  int nLotNumber = 0;
  CString strProcess;
  int nOrder = 0;
  int nJobNumber = 0;
};

class CQMtoEdit {
public:
  CQMtoEdit(CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys, CQMapKeyD& planKeys, LPCSTR pszSeparator);
  virtual ~CQMtoEdit();

  // ---- job codes ------------------------------------------------------------------------
  static CString MakeJobCode(LPCSTR pszLot, int nLotNumber, LPCSTR pszProcess, int nOrder, int nJobNumber,
                             LPCSTR pszSeparator);
  // Splits from the right: the last two parts are the numbers, so a separator inside the
  // lot or process code (M4) does not move them. FALSE when the code has too few parts.
  static BOOL SplitJobCode(LPCSTR pszCode, LPCSTR pszSeparator, QVMtoJobCode& parts);
  // Step +1 moves orders >= pivot up, step -1 moves orders > pivot down; TRUE when the code
  // was rewritten. A code that would not fit a job-code field stays and gives FALSE.
  static BOOL ShiftJobCodeOrder(CString& strCode, int nPivot, LPCSTR pszSeparator, int nStep);
  // Comparison functions of JOB rows by PROCESSORDER (for qsort).
  static int CompareOrderAscending(const void* p1, const void* p2);
  static int CompareOrderDescending(const void* p1, const void* p2);

  // The JOBCODE of the order's jobs in table order, at most nMax (the selection after a
  // duplication).
  static void JobsOfOrder(const CQVelkd& plan, LPCSTR pszLot, int nMax, CStringArray& codes);

  // ---- edits ------------------------------------------------------------------------------
  // Return TRUE when the tables were changed.
  BOOL SwapProcess(const _order* pOrder, const _job* pJobA, const _job* pJobB, char* pChanged);
  BOOL InsertProcess(const _order* pOrder, const _job* pJob, char* pChanged, CString& strNewJob);
  BOOL DeleteProcess(const _order* pOrder, const _job* pJob, char* pChanged);
  BOOL DeleteOrderWithMasters(const _order* pOrder, const _job* pJob, char* pChanged, BOOL bWithMasters);
  BOOL DuplicateOrderWithMasters(const _order* pOrder, const _job* pJob, CString& strNewOrder);

  // The order the simple order entry returned: a lot code made unique from "OFFLINE0",
  // forward planning, priority 100, enabled, added with its masters; then the planner is
  // asked whether to plan. FALSE (the text in the day log) when it could not be added.
  BOOL AddSimpleOrder(const _order& rec, CString& strNewOrder);
  // The combination number of an assignment: RESERVE1 read as a decimal number from its
  // second character, truncated to a multiple of 100 (0 when there is no number).
  static int CombinationOf(const _assignresource& asr);

  // ---- what the edits call outside the tables (the program's defaults; tests replace them)
  virtual int EngineUnAssignJob(const char* pszCodes, int nCount, char* pChanged);
  virtual int EngineSetupResume();
  virtual int EngineReScheduleOrder(const char* pszCodes, int nCount, char* pChanged);
  virtual int EngineRenumJobLevel(const char* pszCodes, int nCount);
  virtual void WriteLog(LPCSTR pszText);
  virtual int ShowBox(LPCSTR pszText, UINT nType);
  // Hint 1003 to every view of the document and a repaint of the calling view.
  virtual void NotifyViews();
  // The insert-item dialog of the product-structure forms: TRUE with the new item's code and
  // name on OK.
  virtual BOOL AskNewItem(LPCSTR pszItem, CString& strCode, CString& strName);
  // The shell's in-program priority planning run after a duplication.
  virtual void RequestPlanning();

protected:
  CQVelkm& m_master;
  CQVelkd& m_plan;
  CQMapKeyM& m_masterKeys;
  CQMapKeyD& m_planKeys;
  CString m_strSep;

  struct Codes {
    std::vector<std::string> list;
    void Add(LPCSTR psz);
    std::string Packed() const;  // consecutive 47-byte codes
    int Count() const { return static_cast<int>(list.size()); }
  };

  // What an insertion needs, found and checked before its first change.
  struct InsertPlan {
    _job j0 = {};
    _order order = {};
    _item item = {};
    _composition maker = {};      // the row that makes J's item
    int nConsumer = -1;           // the first row that consumes it
    CString strLot, strJ, strItem, strNext, strNewItem, strNewName, strN;
    bool bLast = false;
    bool bHasAsr = false;
    _assignresource asr = {};
  };
  // What a process deletion does to the product structure, worked out before any change.
  struct RemovalPlan {
    std::vector<int> remove;       // rows to remove: the first maker of the item and its twins
    std::vector<int> consumers;    // rows that consume the item
    std::vector<int> otherMakers;  // rows that make the item from other inputs
    CString strInput;              // the input of the first removed row
    CString strConsumer;           // the output of the last consumer
    bool bAllMaterial = true;
  };

  static CString FieldText(const char* psz, size_t nWidth);
  static bool Fits(LPCSTR psz, size_t nField);
  CString Text(UINT nId) const;
  void LogFormat(UINT nId, ...);
  BOOL CheckOrderMade();
  int RowOfJob(const _job* pJob) const;
  int FindJobRow(LPCSTR pszCode) const;
  void OrderBlock(int nRow, int& nFirst, int& nLast) const;
  bool IsJobOfOrder(const char* pszJobCode, size_t nWidth, LPCSTR pszLot) const;
  bool Grow(CQVelkSet& set, CQShmTableBase& table, int nMore);
  // Shifts the order part of every job code of the order in the plan and result tables.
  template <class T, size_t N>
  void ShiftCodes(CQShmTable<T>& table, char (T::*field)[N], LPCSTR pszLot, int nPivot, int nStep);
  bool CodesFit(LPCSTR pszLot, int nPivot, int nStep) const;
  void Renumber(_job& job, int nOrder);
  void AfterChange(BOOL bPlanMaps);
  BOOL TakeOff(std::initializer_list<CString> codes, char* pChanged);
  void PlanAgain(std::initializer_list<CString> codes, char* pChanged);
  void RenumLevels(const CString& strFirst);
  void ShiftLinks(_job& job, int nPivot, int nStep);
  void SwapItems(const _job& a0, const _job& b0);
  void SwapPlaces(int nRowA, int nRowB, const _job& a0, const _job& b0, const CString& strNewA,
                  const CString& strNewB);
  void SortOrderBlock(int nRow, bool bAscending);
  RemovalPlan PlanRemoval(const CString& strItem);
  void ApplyRemoval(const RemovalPlan& plan);
  void RemoveItemMasters(const CString& strItem);
  CString RemoveJob(int nRow, const _job& j0);
  BOOL PlanInsert(InsertPlan& plan);
  BOOL InsertIntoStructure(const InsertPlan& plan);
  CString MoveJobsUp(const CString& strLot, int nPivot, int nRow);
  void AddNewJob(const InsertPlan& plan, int nRow, const CString& strJNew);
};
