// VelkOptRandom.cpp - the optimiser's random generator (VelkOptRandom.h).
#include "VelkOptRandom.h"
#include <stdint.h>

namespace {
thread_local uint32_t g_nState = 1;
}

void VelkOptSeed(unsigned int nSeed) { g_nState = nSeed; }

unsigned int VelkOptState() { return g_nState; }

int VelkOptRand() {
  // Unsigned arithmetic wraps modulo 2^32, so no reduction is written. From state 1 the new state
  // is 2745024 and the draw is 2745024 / 65536 = 41.
  g_nState = g_nState * 214013u + 2531011u;
  return (int)((g_nState >> 16) & 0x7FFF);
}

double VelkOptUniform() { return VelkOptRand() / 32767.0; }

int VelkOptIndex(int nBelow) { return nBelow < 1 ? 0 : VelkOptRand() % nBelow; }
