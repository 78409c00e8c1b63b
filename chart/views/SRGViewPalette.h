// SRGViewPalette - the 256-colour palette a chart view makes for itself on a palette display:
// made when the view's window is created, realized when the view takes the palette focus or
// another window changed the system palette.
#pragma once

#include <afxwin.h>

class SRGraph;

class SRGViewPalette {
 public:
  ~SRGViewPalette() { m_palette.DeleteObject(); }

  // On a display with palette capability, makes the chart's palette and realizes it in the
  // background; on any other display nothing is made.
  void Create(CWnd* pView, SRGraph* pGraph);
  // Selects the palette into the view's DC (foreground or background) and realizes it; the
  // view is repainted when asked. FALSE when there is no palette.
  BOOL Realize(CWnd* pView, BOOL bForeground, BOOL bRepaint);
  BOOL HasPalette() const { return m_palette.GetSafeHandle() != NULL; }

 private:
  CPalette m_palette;
};
