// SRGraphTemplate.cpp - chart templates: a line-oriented text listing components with their
// placement and own text, read from a resource of the type "SRGRAPH_TEMPLATE" or a file.
//
// Lines end at CR, LF or CR LF; a last line without an end keeps all its characters. A line
// longer than 254 characters is malformed as a whole (never cut into a second statement).
// Any failure ends the reading; what earlier lines appended stays in the chart.
#include <climits>
#include <memory>
#include <string>

#include "ChartArchive.h"
#include "SRGAxisManager.h"
#include "SRGTextPanel.h"
#include "SRGraph.h"
#include "SRGraphException.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphLegend.h"
#include "SRGraphDisplay.h"
#include "SRGraphRes.h"
#include "SRGraphTitle.h"

namespace {

// Builds chart components from template text. ReadTemplate fetches the text from a resource or a
// file, ReadTemplateText cuts it into lines, and ReadTemplateLine creates what each line names and
// hands it to the chart or to the open label block. One SRGTemplateState lives through a whole
// text and links annotations and labels to earlier lines, so the order of lines matters. A
// malformed line raises chart exception 13, which ReadTemplateText catches and turns into FALSE.
const size_t kTemplateLineMax = 254;
// Template files are read whole; larger ones are refused as unreadable.
const DWORD kTemplateFileMax = 1 << 24;

// Both pointers are borrowed: the chart or a label block owns the objects. pBlock is the block
// that takes the next labels, or NULL when they go to the chart.
struct SRGTemplateState {
  int nLastType = 0;
  SRGraphComponent* pLast = NULL;
  SRGraphLabelBlock* pBlock = NULL;
};

bool SRGTemplateBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The first word of a line and where the rest begins; empty when the line has none.
std::string SRGTemplateWord(const std::string& line, size_t& nRest) {
  size_t i = 0;
  while (i < line.size() && (SRGTemplateBlank(line[i]) || line[i] == '\r' || line[i] == '\n')) i++;
  size_t j = i;
  while (j < line.size() && !SRGTemplateBlank(line[j]) && line[j] != '\0') j++;
  nRest = j;
  return line.substr(i, j - i);
}

SRGraphComponent* SRGTemplateCreate(const std::string& word) {
  if (word == "background") return new SRGraphBackground;
  if (word == "title") return new SRGraphTitle;
  if (word == "legend") return new SRGraphLegend;
  if (word == "data") return new SRGraphDisplay;
  if (word == "textpanel") return new SRGTextPanel;
  if (word == "datawatcher") return new SRGDataWatcher;
  return NULL;
}

// Must keep step with SRGTemplateCreate: a word added there but not here would be recorded as a
// watcher.
int SRGTemplateTypeCode(const std::string& word) {
  if (word == "background") return SRG_TYPE_BACKGROUND;
  if (word == "title") return SRG_TYPE_TITLE;
  if (word == "legend") return SRG_TYPE_LEGEND;
  if (word == "data") return SRG_TYPE_DISPLAY;
  if (word == "textpanel") return SRG_TYPE_TEXTPANEL;
  return SRG_TYPE_WATCHER;
}

// Position text, then the component's own text after it.
void SRGTemplateReadComponent(SRGraph* pGraph, SRGraphComponent* p, const char* pszText) {
  p->SetGraph(pGraph);
  const int nUsed = p->ReadPlacement(pszText);
  p->ReadText(pszText + nUsed);
}

// "annotation", a language number, blanks, then the text to the end of the line.
void SRGTemplateAnnotation(SRGTemplateState& st, const char* pszRest) {
  SRGraphLabel* pLabel = dynamic_cast<SRGraphLabel*>(st.pLast);
  // Allowed only after a label or a label block, since both record the label type. pLast stays
  // set, so several annotations may follow one label.
  if (st.nLastType != SRG_TYPE_LABEL || pLabel == NULL) RaiseChartException(13);
  const char* p = pszRest;
  while (SRGTemplateBlank(*p)) p++;
  char* pEnd = NULL;
  const long nLanguage = strtol(p, &pEnd, 10);
  // The number must end at a blank or the end of the line: "7 Sales" stores "Sales" under key 7,
  // while "7Sales" is malformed.
  if (pEnd == p || (*pEnd != '\0' && !SRGTemplateBlank(*pEnd)) || nLanguage < INT_MIN || nLanguage > INT_MAX)
    RaiseChartException(13);
  p = pEnd;
  while (SRGTemplateBlank(*p)) p++;
  pLabel->SetTextForKey((int)nLanguage, p);
}

}  // namespace

void SRGraph::ReadTemplateLine(const std::string& line, void* pState) {
  SRGTemplateState& st = *static_cast<SRGTemplateState*>(pState);
  size_t nRest = 0;
  const std::string word = SRGTemplateWord(line, nRest);
  // A line of blanks alone ends up here as malformed, whereas a truly empty line was skipped by
  // the caller.
  if (word.empty()) RaiseChartException(13);
  const char* pszRest = line.c_str() + nRest;
  if (word == "surface") return;
  if (SRGraphComponent* pNew = SRGTemplateCreate(word)) {
    // Holds the component until the chart takes it, so an exception while reading its text frees
    // it. pLast is set only after that reading, and before release() empties the pointer.
    std::unique_ptr<SRGraphComponent> p(pNew);
    // Only these two words close an open label block here; after a title or a legend, labels still
    // go into it.
    if (word == "textpanel" || word == "datawatcher") st.pBlock = NULL;
    st.nLastType = SRGTemplateTypeCode(word);
    st.pLast = NULL;
    SRGTemplateReadComponent(this, p.get(), pszRest);
    st.pLast = p.get();
    AddComponent(p.release());
    return;
  }
  if (word == "label") {
    std::unique_ptr<SRGraphLabel> p(new SRGraphLabel);
    st.nLastType = SRG_TYPE_LABEL;
    st.pLast = NULL;
    SRGTemplateReadComponent(this, p.get(), pszRest);
    st.pLast = p.get();
    if (st.pBlock != NULL)
      st.pBlock->AddLabelObject(p.release(), 1);
    else
      AddComponent(p.release());
    return;
  }
  if (word == "labelblock") {
    std::unique_ptr<SRGraphLabelBlock> p(new SRGraphLabelBlock);
    st.nLastType = SRG_TYPE_LABEL;
    st.pLast = NULL;
    // Blocks do not nest: a new one closes the one before it, even without an "endblock".
    st.pBlock = NULL;
    SRGTemplateReadComponent(this, p.get(), pszRest);
    st.pLast = st.pBlock = p.get();
    AddComponent(p.release());
    return;
  }
  if (word == "annotation") return SRGTemplateAnnotation(st, pszRest);
  if (word == "endblock") {
    st.pBlock = NULL;
    st.pLast = NULL;
    st.nLastType = 0;
    return;
  }
  RaiseChartException(13);  // "rect", "font", "style" and unknown words
}

BOOL SRGraph::ReadTemplateText(const char* pText, size_t nLength, SRGTemplateFault* pFault) {
  SRGTemplateState st;
  size_t i = 0;
  while (i < nLength) {
    size_t j = i;
    while (j < nLength && pText[j] != '\r' && pText[j] != '\n') j++;
    const std::string line(pText + i, j - i);
    // Steps over the LF of a CR LF pair, so that the pair counts as one line end.
    if (j < nLength && pText[j] == '\r' && j + 1 < nLength && pText[j + 1] == '\n') j++;
    i = j + 1;
    // The slashes must be the first two characters; after a leading blank they are read as an
    // unknown word.
    if (line.empty() || line.compare(0, 2, "//") == 0) continue;
    try {
      if (line.size() > kTemplateLineMax) RaiseChartException(13);
      ReadTemplateLine(line, &st);
    } catch (CException* e) {
      SRGraphException* pChart = dynamic_cast<SRGraphException*>(e);
      // Code 13 means a malformed line and fills in pFault. Other exceptions show their own
      // message and leave pFault untouched. bMalformed is never reset here, so the caller must
      // start with it clear.
      if (pChart != NULL && pChart->GetCode() == 13) {
        e->Delete();
        if (pFault != NULL) {
          pFault->bMalformed = TRUE;
          pFault->strLine = CString(line.data(), (int)line.size());
        }
        OnTemplateLineError(line.c_str());
      } else {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        ShowError(line.c_str());
      }
      return FALSE;
    }
  }
  return TRUE;
}

void SRGraph::LoadTemplate(LPCSTR lpszName) { ReadTemplate(lpszName); }

BOOL SRGraph::ReadTemplate(LPCSTR lpszName, SRGTemplateFault* pFault) {
  if (lpszName == NULL) lpszName = "";
  HMODULE hModule = AfxGetResourceHandle();
  // A resource wins over a file of the same name; the name is tried as a path only when no
  // resource is found.
  HRSRC hFound = ::FindResourceA(hModule, lpszName, "SRGRAPH_TEMPLATE");
  if (hFound != NULL) {
    HGLOBAL hResource = ::LoadResource(hModule, hFound);
    const char* pText = hResource != NULL ? static_cast<const char*>(::LockResource(hResource)) : NULL;
    if (pText == NULL) {
      AfxMessageBox(IDS_SRG_TEMPLATE_LOCK, 0);
      return FALSE;
    }
    return ReadTemplateText(pText, ::SizeofResource(hModule, hFound), pFault);
  }
  HANDLE hFile = ::CreateFileA(lpszName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  LARGE_INTEGER size = {};
  // The largest file accepted is 16,777,215 bytes, which also keeps the cast to DWORD and the
  // extra byte below from overflowing.
  if (hFile == INVALID_HANDLE_VALUE || !::GetFileSizeEx(hFile, &size) || size.QuadPart >= kTemplateFileMax) {
    if (hFile != INVALID_HANDLE_VALUE) ::CloseHandle(hFile);
    AfxMessageBox(IDS_SRG_TEMPLATE_FILE, MB_ICONSTOP);
    return FALSE;
  }
  const DWORD nSize = (DWORD)size.QuadPart;
  // The extra byte keeps the block from having size zero, so an empty file can be locked and reads
  // as a valid template without components.
  HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize + 1);
  char* pText = hBlock != NULL ? static_cast<char*>(::GlobalLock(hBlock)) : NULL;
  DWORD nRead = 0;
  const bool bRead = pText != NULL && ::ReadFile(hFile, pText, nSize, &nRead, NULL) && nRead == nSize;
  ::CloseHandle(hFile);
  if (pText == NULL) {
    if (hBlock != NULL) ::GlobalFree(hBlock);
    AfxMessageBox(IDS_SRG_TEMPLATE_LOCK, 0);
    return FALSE;
  }
  // After a short read nothing is parsed. Parse errors have been reported by then, so the message
  // below is for read failures only.
  const BOOL bParsed = bRead && ReadTemplateText(pText, nSize, pFault);
  ::GlobalUnlock(hBlock);
  ::GlobalFree(hBlock);
  if (!bRead) AfxMessageBox(IDS_SRG_TEMPLATE_FILE, MB_ICONSTOP);
  return bParsed;
}
