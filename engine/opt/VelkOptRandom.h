// VelkOptRandom.h - the optimiser's own random numbers: a linear congruential generator whose
// 32-bit state belongs to the calling thread, so a run draws the same sequence on every
// machine and every C runtime (state = state x 214013 + 2531011, draw = bits 16..30).
#pragma once

void VelkOptSeed(unsigned int nSeed);
// The calling thread's state: VelkOptSeed(VelkOptState()) draws on from where it stood.
unsigned int VelkOptState();
int VelkOptRand();              // 0 .. 32767
double VelkOptUniform();        // draw / 32767.0: 0 .. 1, both included
int VelkOptIndex(int nBelow);   // draw % nBelow; 0 when nBelow < 1
