// CQSiguma.h - count, mean and population standard deviation of a set of numbers, for the
// evaluation views.
#pragma once
#include <vector>

class CQSiguma {
 public:
  void Add(double x) {
    m_values.push_back(x);
    m_dSum += x;
  }
  void Clear() {
    m_values.clear();
    m_dSum = 0;
  }
  int GetCount() const { return static_cast<int>(m_values.size()); }
  double GetAverage() const;
  double GetSigma() const;

 private:
  std::vector<double> m_values;
  double m_dSum = 0;
};
