// QvParamKeys.cpp - prints the keys the views bind with their types and defaults (key, type,
// default, view; TAB-separated, UTF-8) to the file named on the command line or to standard
// output. tools/paramkeys/param_key_table.py writes data/param/README.md's key table from it.
#include <stdio.h>

#include "QVParamKeyBindings.h"

int main(int argc, char** argv) {
  const std::string listing = QVParamKeyBindingListing(QVCollectParamKeyBindings());
  FILE* f = argc > 1 ? fopen(argv[1], "wb") : stdout;
  if (f == NULL) {
    fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  fwrite(listing.data(), 1, listing.size(), f);
  if (f != stdout) fclose(f);
  return 0;
}
