// The small master and plan sets the forms tests share, built in code:
//   items     M001, M002 (materials, group G1), I001, I002 (intermediates, G2), P001, P002
//             (products, G2) and X001 (no type, G1), with names, priorities and colours;
//   groups    item groups G1, G2 and resource groups RG1, RG2 in the name-group table;
//   resources R1, R2 (RG1), R3 and the sub-resource S1 (type "S", RG2);
//   structure P001 <- I001 <- M001 (final item P001) at process P10;
//   processes P10, P20, P30; shifts D (08:00-17:00) and N (20:00-05:00); base calendars of
//             R1 (D, Monday to Friday) and R2 (N); one option calendar of R1;
//   capabilities P001 and I001 on R1;
//   orders    L1 (P001, customer C1), L2 (P002) and L10 (X001), each with its lot of serial 1;
//             customer C1 delivers to D1; set-up names A1, A2;
//   parameters KP_JOBSEPSTR ":" and COMBOLISTUPPERLMT 50 (above every list of the set).
// The plan set adds the jobs of L1 at P10 and P20 and of L10 at P10, coded
// "<lot>:001:<process>:<process order>:<job number>" ("L1:001:P10:2:0003"), so that a lot
// code that starts another ("L1" in "L10") shows a match made on the prefix; L1's first job
// runs on R1 with the sub-resource S1, L10's on R2; a result, resource plans on R1, item
// plans and stock allocations point to L1's first job and to L10's job.
// Tests add their own rows after these: a test that removes "the last" row of a table
// appends it itself.
#pragma once

#include <vector>

#include "QvMasterFixture.h"

namespace mastertest {

// The items of the set, in table order.
std::vector<_item> MiniItems();
// The master set above, without jobs and plan rows.
MasterRecords MiniMaster();
// The master set with the plan set's jobs, assigned resources, result, resource and item
// plans and stock allocations.
MasterRecords MiniPlan();

// A job of the plan set: one hour from 2023/11/15 07:13:20 local, one piece, unconfirmed,
// assigned, lot serial 1.
_job MiniJob(const char* code, const char* lot, const char* item, const char* process, int order, int number);

}  // namespace mastertest
