// LinksetLog.cpp - the result log of the registration tool.
#include "Linkset.h"

#include <cstdio>

// The file is opened and closed for every line, so a line written before a crash survives and
// an installer may read the log while the tool runs.
void LinksetLog(const char* line)
{
    FILE* log = std::fopen("linksetlog.txt", "a");
    if (!log) return;
    std::fprintf(log, "%s\n", line);
    std::fclose(log);
}

void LinksetLogCode(int code)
{
    char line[32];
    std::snprintf(line, sizeof line, LINKSET_LOG_KEY_OPEN, code);
    LinksetLog(line);
}
