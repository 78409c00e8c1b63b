// JobShopInstances.h - published job-shop instances (Fisher and Thompson ft06 and ft10, as
// collected in the OR-Library job-shop file) in the text form JsParse reads.
#pragma once

const char kJsFt06[] =
    "# Fisher and Thompson 6x6 instance, alternate name (mt06); optimum makespan 55\n"
    "6 6\n"
    "2 1 0 3 1 6 3 7 5 3 4 6\n"
    "1 8 2 5 4 10 5 10 0 10 3 4\n"
    "2 5 3 4 5 8 0 9 1 1 4 7\n"
    "1 5 0 5 2 5 3 3 4 8 5 9\n"
    "2 9 1 3 4 5 5 4 0 3 3 1\n"
    "1 3 3 3 5 9 0 10 4 4 2 1\n";

const char kJsFt10[] =
    "# Fisher and Thompson 10x10 instance, alternate name (mt10); optimum makespan 930\n"
    "10 10\n"
    "0 29 1 78 2 9 3 36 4 49 5 11 6 62 7 56 8 44 9 21\n"
    "0 43 2 90 4 75 9 11 3 69 1 28 6 46 5 46 7 72 8 30\n"
    "1 91 0 85 3 39 2 74 8 90 5 10 7 12 6 89 9 45 4 33\n"
    "1 81 2 95 0 71 4 99 6 9 8 52 7 85 3 98 9 22 5 43\n"
    "2 14 0 6 1 22 5 61 3 26 4 69 8 21 7 49 9 72 6 53\n"
    "2 84 1 2 5 52 3 95 8 48 9 72 0 47 6 65 4 6 7 25\n"
    "1 46 0 37 3 61 2 13 6 32 5 21 9 32 8 89 7 30 4 55\n"
    "2 31 0 86 1 46 5 74 4 32 6 88 8 19 9 48 7 36 3 79\n"
    "0 76 1 69 3 76 5 51 2 85 9 11 6 40 7 89 4 26 8 74\n"
    "1 85 0 13 2 61 6 7 8 64 9 76 5 47 3 52 4 90 7 45\n";
