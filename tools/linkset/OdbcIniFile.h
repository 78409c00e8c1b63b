// OdbcIniFile.h - byte-preserving editor of the driver manager's odbc.ini.
//
// The user's odbc.ini is a hand-kept file: comments, spacing, blank lines and line ends of
// everything we do not own must survive an install and an uninstall unchanged. The Windows
// profile functions rewrite the whole file in their own format, so the tool edits it here:
// lines are kept as read, sections are appended at the end and removed line by line.
//
// Invariants
//  1. Text() differs from the loaded bytes only by appended sections and removed sections.
//  2. A removed section takes its header, its keys, its blank lines and its comments up to
//     the comments that lead into the next section, which stay with that section.
//  3. Section and key names compare without regard to ASCII case, as the driver manager
//     looks them up.
//  4. Appended lines use the file's line end (CR LF when the file already has one, else LF);
//     a file ending without a line end gets one before an appended section.
#pragma once

#include <windows.h>
#include <string>
#include <utility>
#include <vector>

class COdbcIniFile {
public:
    typedef std::vector<std::pair<std::string, std::string>> Values;

    // Reads the file. A missing file (or folder) loads as empty and answers ERROR_SUCCESS;
    // other failures answer the Win32 error code and leave the object empty.
    DWORD Load(const std::wstring& path);
    void SetText(const std::string& text);
    std::string Text() const;

    bool HasSection(const std::string& name) const;
    // Keys of the first section of that name, in file order, values trimmed.
    Values SectionValues(const std::string& name) const;

    // Removes every section of that name; answers how many were removed.
    int RemoveSection(const std::string& name);
    void AppendSection(const std::string& name, const Values& values);
    bool Changed() const { return m_changed; }

    // Rewrites the file in place (keeping a link or the file's owner as they are).
    DWORD Save(const std::wstring& path) const;

    // Files beyond this size are not an odbc.ini; they are refused rather than read.
    static const DWORD kMaxBytes = 16 * 1024 * 1024;

private:
    static std::string Trim(const std::string& s);
    static std::string Body(const std::string& line);  // line without its line end
    static bool HeaderName(const std::string& line, std::string* name);
    static bool IsComment(const std::string& line);
    static bool SameName(const std::string& a, const std::string& b);
    size_t SectionEnd(size_t header) const;
    std::string LineEnd() const;

    std::vector<std::string> m_lines;  // each with its own line end, as read
    bool m_changed = false;
};

// Paths between the Windows side and the Linux side of the machine. The driver manager and
// its drivers are Linux libraries: they read Unix paths; the tool reaches them through Z:.
std::wstring LinksetUnixToWindowsPath(const std::wstring& unixPath);
// Unix path of the user's home folder, "" when unknown.
std::wstring LinksetUnixHome();
// Windows path of the user's odbc.ini: ODBCINI when set, else ~/.odbc.ini; "" when unknown.
std::wstring LinksetUserOdbcIni();
// Value of an environment variable, "" when unset.
std::wstring LinksetEnv(const wchar_t* name);

// UTF-8 (the Linux files' text) from and to UTF-16.
std::string LinksetUtf8(const std::wstring& text);
std::wstring LinksetFromUtf8(const std::string& text);
