// SRGPropertyCodes - the codes a data style's property page shows and stores. The pages know
// the decoration or shape kinds 0-6, 10 and 11, the fill kinds 0-6 and 8 and the line kinds
// 0, 1, 2 and 4; any other stored value is shown as 0 and, being shown so, stored back as 0 -
// the page never indexes past what it knows.
#pragma once

class SRGPropertyCodes {
 public:
  // Style word bits 8-15 of a data style (decoration of a line, shape of a bar).
  static int DecorationCode(int nStored);
  // Style word bits 4-7 of a data item (its fill kind).
  static int FillCode(int nStored);
  // Style word bits 0-3 (line kind).
  static int LineCode(int nStored);
};
