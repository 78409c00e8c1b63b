// WinPump.h - waiting in a test for something that messages bring about.
//
// Design note
//   What it offers
//     PumpUntil dispatches the calling thread's messages until a condition holds or a time
//     runs out. A test that needs more than dispatching each round (an application's idle
//     processing, a filter of its own) passes that round as pumpOnce.
//   Invariants
//     P1. Never sleeps a fixed time: between rounds it waits for the next message or the
//         rest of the time, whichever comes first.
//     P2. The condition is tested after every round (and, without pumpOnce, after every
//         message), so a test stops as soon as the event happened.
#pragma once

#include <windows.h>

#include <functional>

bool PumpUntil(const std::function<bool()>& pred, DWORD nTimeoutMs = 5000,
               const std::function<void()>& pumpOnce = std::function<void()>());
