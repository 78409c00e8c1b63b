// VelkResWeight.h - the weighting figures of one resource candidate of a placement, their
// scaling to comparable values and the weighted total the resource choice compares.
//
// The placement routines fill the raw figures (CVelkPlan::FillResWeight) and set the
// evaluated mark; CVelkPlan::ScaleResWeights scales every evaluated candidate against the
// minimum and range over all of them and chooses one.
// Invariants:
//   W1. A zero range scales a figure to 0; no scaling divides by zero.
//   W2. Scaling types: A (load, sub-resource load, set-up, job time) and D (stay, lead time):
//       smaller raw values give larger scaled values; B (flags) pass the raw value; C
//       (priorities) scale against the range.
//   W3. The penalty of a candidate is wait retry + rack retry + serial retry + 4 x starts
//       before SST (a start before the lot may begin weighs more than all retries together);
//       the choice compares and remembers this same value.
//   W4. Only an evaluated candidate is ever chosen; the first evaluated one is the choice
//       until a later one has a lower penalty, or the same penalty and a larger total. With
//       no evaluated candidate the choice is -1.
#pragma once

class CAssignParam;

class CResWeight {
public:
  CResWeight();
  virtual ~CResWeight();
  CResWeight(const CResWeight&) = default;
  CResWeight& operator=(const CResWeight&) = default;
  // Every figure, scaled figure, mark and the total of another candidate.
  void CopyFrom(const CResWeight& o) { *this = o; }

  enum { SPEC_FIGURES = 8 };

  // Raw figures.
  int m_nLoad;
  int m_nSubLoad;
  int m_nSetup;
  int m_nResPriority;
  int m_nSubPriority;
  int m_nNotTypeE;
  long long m_llStay;
  long long m_llLeadTime;
  int m_nJobTime;
  int m_nSameLot;
  int m_nSameItem;
  int m_nSameSpec[SPEC_FIGURES];
  int m_nOnTime;
  // Scaled figures.
  double m_dLoad, m_dSubLoad, m_dSetup, m_dResPriority, m_dSubPriority, m_dNotTypeE;
  double m_dStay, m_dLeadTime, m_dJobTime, m_dSameLot, m_dSameItem, m_dSameSpec[SPEC_FIGURES], m_dOnTime;
  double m_dTotal;
  int m_bEvaluated;    // 1 once the placement filled the figures (the usable flag)
  int m_bWaitRetry;    // penalty marks copied from the work area
  int m_bRackRetry;
  int m_bSerialRetry;
  int m_bBeforeSst;    // the job would start before the lot's SST (counted four times)
  int m_nFixedRate;    // KP_PRISCDWGTFIXEDRATE of the current weight set

  int GetPenalty() const { return m_bWaitRetry + m_bRackRetry + m_bSerialRetry + 4 * m_bBeforeSst; }

  // One scaling per figure, with reference r and range d.
  void ScaleLoad(double r, double d) { m_dLoad = ScaleA(m_nLoad, r, d); }
  void ScaleSubLoad(double r, double d) { m_dSubLoad = ScaleA(m_nSubLoad, r, d); }
  void ScaleSetup(double r, double d) { m_dSetup = ScaleA(m_nSetup, r, d); }
  void ScaleJobTime(double r, double d) { m_dJobTime = ScaleA(m_nJobTime, r, d); }
  void ScaleResPriority(double r, double d) { m_dResPriority = ScaleC(m_nResPriority, r, d, 1000.0, false); }
  void ScaleSubPriority(double r, double d) { m_dSubPriority = ScaleC(m_nSubPriority, r, d, 10000.0, true); }
  void ScaleStay(long long r, long long d) { m_dStay = ScaleD(m_llStay, r, d); }
  void ScaleLeadTime(long long r, long long d) { m_dLeadTime = ScaleD(m_llLeadTime, r, d); }
  // The flag figures (type B) with reference 0 and range 1: the raw value.
  void ScaleFlags(double r, double d);

  double CalcTotal(const CAssignParam& param);

private:
  double ScaleA(double x, double r, double d) const;
  double ScaleB(double x, double r, double d) const;
  double ScaleC(double x, double r, double d, double divisor, bool bSub) const;
  double ScaleD(long long x, long long r, long long d) const;
};
