// CQSiguma.cpp - count, mean and standard deviation (see CQSiguma.h).
#include "CQSiguma.h"
#include <math.h>

double CQSiguma::GetAverage() const {
  return m_values.empty() ? 0.0 : m_dSum / static_cast<double>(m_values.size());
}

double CQSiguma::GetSigma() const {
  if (m_values.size() < 2) return 0.0;
  double n = static_cast<double>(m_values.size());
  double dSq = 0;
  for (double x : m_values) dSq += x * x;
  double v = (dSq - m_dSum * m_dSum / n) / n;
  return v > 0 ? sqrt(v) : 0.0;  // rounding may leave a tiny negative for equal values
}
