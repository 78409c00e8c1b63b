% Job-shop with due dates: total tardiness of the jobs, minimised. The same objective the
% optimiser benchmark measures (bench_jobshop -opt). Data: bench_optimiser.sh writes n, m,
% mach, dur and due from an instance file.
include "disjunctive.mzn";
int: n;                                % jobs
int: m;                                % machines (= operations per job)
array[1..n, 1..m] of int: mach;        % machine of each operation, 1-based
array[1..n, 1..m] of int: dur;         % processing time of each operation
array[1..n] of int: due;               % due date of each job
int: horizon = sum(i in 1..n, k in 1..m)(dur[i, k]);
array[1..n, 1..m] of var 0..horizon: s;
constraint forall(i in 1..n, k in 1..m-1)(s[i, k] + dur[i, k] <= s[i, k+1]);
constraint forall(r in 0..m-1)(
  disjunctive([s[i, k] | i in 1..n, k in 1..m where mach[i, k] = r],
              [dur[i, k] | i in 1..n, k in 1..m where mach[i, k] = r]));
array[1..n] of var 0..horizon: late = [max(0, s[i, m] + dur[i, m] - due[i]) | i in 1..n];
var int: tardiness = sum(late);
solve :: int_search([s[i, k] | i in 1..n, k in 1..m], smallest, indomain_min) minimize tardiness;
output ["tardiness \(tardiness) late \(sum(i in 1..n)(bool2int(fix(late[i]) > 0))) makespan \(max(i in 1..n)(s[i, m] + dur[i, m]))\n"];
