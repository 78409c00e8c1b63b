// QvParamChoices.cpp - prints the choice table as the program builds it (key, list,
// position, string id, text, stored value; UTF-8), to the file named on the command line or
// to standard output. A developer tool: the parameter tests compare the same listing with
// the committed one.
#include <stdio.h>

#include "CQParamAssist.h"
#include "QVParamChoiceListing.h"

int main(int argc, char** argv) {
  CQParamAssist assist;
  const std::string listing = QVParamChoiceListing(assist);
  FILE* f = argc > 1 ? fopen(argv[1], "wb") : stdout;
  if (f == NULL) {
    fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  fwrite(listing.data(), 1, listing.size(), f);
  if (f != stdout) fclose(f);
  return 0;
}
