// OdbcIniFile.cpp - byte-preserving editor of the driver manager's odbc.ini.
#include "OdbcIniFile.h"

#include <cstring>

namespace {

// Edits an odbc.ini held as a list of raw lines, and finds the file through the environment. Load
// passes the bytes to SetText, which splits them; Text joins them again for Save. Nothing is
// parsed ahead: each query recognizes headers, comments and keys from the raw lines, and edits add
// or erase whole lines, apart from a line end added to an unfinished last line. Edits set the
// changed flag, which callers test before Save; loading clears it, saving does not.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// Independent of the locale. Bytes outside A to Z pass unchanged, so the bytes of a multi-byte
// UTF-8 character must match exactly.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

}  // namespace

DWORD COdbcIniFile::Load(const std::wstring& path)
{
    // Cleared before the file is opened, so that no failure below leaves lines of an earlier load.
    m_lines.clear();
    m_changed = false;
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        return (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) ? ERROR_SUCCESS : err;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.h, &size)) return GetLastError();
    // The limit also keeps the size within the DWORD that ReadFile takes.
    if (size.QuadPart > kMaxBytes) return ERROR_FILE_TOO_LARGE;
    std::string text(size_t(size.QuadPart), '\0');
    DWORD got = 0;
    if (!text.empty() && !ReadFile(file.h, &text[0], DWORD(text.size()), &got, nullptr)) return GetLastError();
    // Drops the zero bytes left over if the file shrank after its size was taken.
    text.resize(got);
    SetText(text);
    return ERROR_SUCCESS;
}

void COdbcIniFile::SetText(const std::string& text)
{
    m_lines.clear();
    m_changed = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        // The line end stays with its line: "a\r\nb" becomes "a\r\n" and "b". No stored line is
        // ever empty, which AppendSection relies on when it looks at the last character.
        size_t end = (nl == std::string::npos) ? text.size() : nl + 1;
        m_lines.push_back(text.substr(start, end - start));
        start = end;
    }
}

std::string COdbcIniFile::Text() const
{
    std::string text;
    for (const std::string& line : m_lines) text += line;
    return text;
}

std::string COdbcIniFile::Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string COdbcIniFile::Body(const std::string& line)
{
    size_t n = line.size();
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
    return line.substr(0, n);
}

// Text after the bracket is ignored, so " [ S01QV7 ] x" names S01QV7. Without a closing bracket
// the line counts as section content, and *name keeps its old value.
bool COdbcIniFile::HeaderName(const std::string& line, std::string* name)
{
    std::string body = Trim(Body(line));
    if (body.empty() || body[0] != '[') return false;
    size_t close = body.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(body.substr(1, close - 1));
    return true;
}

bool COdbcIniFile::IsComment(const std::string& line)
{
    std::string body = Trim(Body(line));
    // A blank line is not a comment, so it stops SectionEnd on its way back from the next header.
    return !body.empty() && (body[0] == ';' || body[0] == '#');
}

bool COdbcIniFile::SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// One past the last line of the section whose header is at `header`: the next header, less
// the comment lines that lead into it.
size_t COdbcIniFile::SectionEnd(size_t header) const
{
    std::string name;
    size_t next = header + 1;
    while (next < m_lines.size() && !HeaderName(m_lines[next], &name)) ++next;
    // With a header at 0, a key at 1, a blank at 2, a comment at 3 and the next header at 4, the
    // end moves from 4 back to 3. It stops at header + 1 at the latest, so RemoveSection erases at
    // least the header.
    size_t end = next;
    while (end > header + 1 && IsComment(m_lines[end - 1])) --end;
    return end;
}

bool COdbcIniFile::HasSection(const std::string& name) const
{
    std::string found;
    for (const std::string& line : m_lines)
        if (HeaderName(line, &found) && SameName(found, name)) return true;
    return false;
}

COdbcIniFile::Values COdbcIniFile::SectionValues(const std::string& name) const
{
    Values values;
    std::string found;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!HeaderName(m_lines[i], &found) || !SameName(found, name)) continue;
        for (size_t k = i + 1; k < m_lines.size() && !HeaderName(m_lines[k], &found); ++k) {
            std::string body = Body(m_lines[k]);
            // Splits at the first equals sign, so a value may contain more of them. Repeated keys
            // are all kept, as are keys with an empty value.
            size_t eq = body.find('=');
            if (IsComment(body) || eq == std::string::npos) continue;
            std::string key = Trim(body.substr(0, eq));
            if (!key.empty()) values.emplace_back(key, Trim(body.substr(eq + 1)));
        }
        break;
    }
    return values;
}

int COdbcIniFile::RemoveSection(const std::string& name)
{
    int removed = 0;
    std::string found;
    for (size_t i = 0; i < m_lines.size();) {
        if (HeaderName(m_lines[i], &found) && SameName(found, name)) {
            // The index stays put because the following lines move up into its place; the loop
            // then also finds further sections of the same name.
            m_lines.erase(m_lines.begin() + i, m_lines.begin() + SectionEnd(i));
            ++removed;
        } else {
            ++i;
        }
    }
    if (removed > 0) m_changed = true;
    return removed;
}

std::string COdbcIniFile::LineEnd() const
{
    // A single CR LF line anywhere decides for the whole file, even if its other lines end in LF.
    for (const std::string& line : m_lines)
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) return "\r\n";
    return "\n";
}

// Does not look for an existing section of that name. Callers test HasSection first, since
// SectionValues would read just the earlier one.
void COdbcIniFile::AppendSection(const std::string& name, const Values& values)
{
    std::string eol = LineEnd();
    if (!m_lines.empty() && m_lines.back().back() != '\n') m_lines.back() += eol;
    m_lines.push_back("[" + name + "]" + eol);
    for (const auto& kv : values) m_lines.push_back(kv.first + "=" + kv.second + eol);
    // The blank line belongs to this section, so removing it leaves the file as before.
    m_lines.push_back(eol);
    m_changed = true;
}

DWORD COdbcIniFile::Save(const std::wstring& path) const
{
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) return GetLastError();
    std::string text = Text();
    DWORD written = 0;
    // A short write counts as a failure too. If it leaves no error code, ERROR_WRITE_FAULT is
    // answered so that the caller does not take it for success.
    if (!text.empty() && (!WriteFile(file.h, text.data(), DWORD(text.size()), &written, nullptr) ||
                          written != text.size()))
        return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

std::wstring LinksetEnv(const wchar_t* name)
{
    DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return std::wstring();
    std::wstring value(n, L'\0');
    // The first call counts the terminator, this one does not: "/home" gives 6, then 5. A variable
    // that is set but empty ends up like an unset one.
    n = GetEnvironmentVariableW(name, &value[0], n);
    value.resize(n);
    return value;
}

std::wstring LinksetUnixToWindowsPath(const std::wstring& unixPath)
{
    std::wstring path = unixPath;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    // Z: is the root of the Unix tree; a relative path stays relative.
    return (!unixPath.empty() && unixPath[0] == L'/') ? L"Z:" + path : path;
}

std::wstring LinksetUnixHome()
{
    std::wstring home = LinksetEnv(L"HOME");
    if (!home.empty() && home[0] == L'/') return home;
    // The Windows side does not see HOME; it gets the home folder as an NT path of Z:.
    std::wstring nt = LinksetEnv(L"WINEHOMEDIR");
    if (nt.compare(0, 4, L"\\??\\") == 0) nt.erase(0, 4);
    if (nt.size() < 3 || (nt[0] != L'Z' && nt[0] != L'z') || nt[1] != L':' || nt[2] != L'\\') return std::wstring();
    std::wstring unix = nt.substr(2);
    for (wchar_t& c : unix)
        if (c == L'\\') c = L'/';
    return unix;
}

std::wstring LinksetUserOdbcIni()
{
    std::wstring ini = LinksetEnv(L"ODBCINI");
    if (!ini.empty()) return LinksetUnixToWindowsPath(ini);
    std::wstring home = LinksetUnixHome();
    return home.empty() ? std::wstring() : LinksetUnixToWindowsPath(home + L"/.odbc.ini");
}

std::string LinksetUtf8(const std::wstring& text)
{
    if (text.empty()) return std::string();
    // The explicit length keeps the terminator out of the count, so the result needs no trimming.
    // Empty text returns earlier because the API rejects a length of zero.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring LinksetFromUtf8(const std::string& text)
{
    if (text.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &out[0], n);
    return out;
}
