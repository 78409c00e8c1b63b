// QvFilePrinter - installs "Quorvane File Printer" in the current Wine prefix and makes it the
// default printer: the prefix's PostScript driver with a small description file of our own,
// printing to the FILE: port (a job names its output file, or goes nowhere). Run again, it only
// makes the printer the default. Exit code 0 when the printer is the default afterwards.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

const char kPrinter[] = "Quorvane File Printer";
const char kDescriptionFile[] = "qvfile.ppd";

// An A4/Letter colour PostScript level 3 device at 300 dpi, TrueType sent as Type 42 fonts.
const char kDescription[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"QVFILE.PPD\"\n"
    "*Manufacturer: \"Quorvane\"\n"
    "*Product: \"(Quorvane File Printer)\"\n"
    "*ModelName: \"Quorvane File Printer\"\n"
    "*ShortNickName: \"Quorvane File Printer\"\n"
    "*NickName: \"Quorvane File Printer\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: True\n"
    "*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*TTRasterizer: Type42\n"
    "*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize/Media Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*PageSize Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*PageRegion Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*ImageableArea Letter/Letter: \"18 18 594 774\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n"
    "*PaperDimension Letter/Letter: \"612 792\"\n"
    "*DefaultFont: Courier\n"
    "*Font Courier: Standard \"(002.004S)\" Standard ROM\n"
    "*Font Helvetica: Standard \"(001.006S)\" Standard ROM\n"
    "*Font Times-Roman: Standard \"(001.007S)\" Standard ROM\n";

// Says which step failed; false, for the caller to pass on.
bool Fail(const char* pszStep) {
  std::fprintf(stderr, "QvFilePrinter: %s failed (error %lu)\n", pszStep, ::GetLastError());
  return false;
}

bool PrinterExists() {
  HANDLE h = NULL;
  if (!::OpenPrinterA(const_cast<char*>(kPrinter), &h, NULL)) return false;
  ::ClosePrinter(h);
  return true;
}

// The driver's description file goes where the spooler looks for a driver's files.
bool WriteDescription() {
  char dir[MAX_PATH];
  DWORD cb = 0;
  if (!::GetPrinterDriverDirectoryA(NULL, NULL, 1, reinterpret_cast<BYTE*>(dir), sizeof dir, &cb))
    return Fail("GetPrinterDriverDirectory");
  ::CreateDirectoryA(dir, NULL);
  const std::string path = std::string(dir) + "\\" + kDescriptionFile;
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return Fail("writing the printer description");
  DWORD nWritten = 0;
  const DWORD nSize = sizeof kDescription - 1;
  const BOOL bOk = ::WriteFile(h, kDescription, nSize, &nWritten, NULL) && nWritten == nSize;
  ::CloseHandle(h);
  return bOk ? true : Fail("writing the printer description");
}

bool Install() {
  if (!WriteDescription()) return false;
  DRIVER_INFO_3A driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kPrinter);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>(kDescriptionFile);
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  if (!::AddPrinterDriverA(NULL, 3, reinterpret_cast<BYTE*>(&driver))) return Fail("AddPrinterDriver");
  PRINTER_INFO_2A printer = {};
  printer.pPrinterName = const_cast<char*>(kPrinter);
  printer.pPortName = const_cast<char*>("FILE:");
  printer.pDriverName = const_cast<char*>(kPrinter);
  printer.pPrintProcessor = const_cast<char*>("WinPrint");
  printer.pDatatype = const_cast<char*>("RAW");
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE h = ::AddPrinterA(NULL, 2, reinterpret_cast<BYTE*>(&printer));
  if (h == NULL) return Fail("AddPrinter");
  ::ClosePrinter(h);
  return true;
}

}  // namespace

int main() {
  if (!PrinterExists() && !Install()) return 1;
  if (!::SetDefaultPrinterA(kPrinter)) {
    Fail("SetDefaultPrinter");
    return 1;
  }
  HDC hDC = ::CreateDCA(NULL, kPrinter, NULL, NULL);
  if (hDC == NULL) {
    Fail("opening a device context on the printer");
    return 1;
  }
  ::DeleteDC(hDC);
  std::printf("QvFilePrinter: \"%s\" is the default printer\n", kPrinter);
  return 0;
}
