// Helpers shared by the test programs: temporary folders, whole-file bytes and drawing surfaces.
#pragma once

#include "mfc/mfc.h"

#include <vector>

using Bytes = std::vector<BYTE>;

// A folder of its own under the temp path, removed with everything in it.
class CTestFolder
{
public:
    explicit CTestFolder(LPCTSTR lpszPrefix = _T("pf"));
    ~CTestFolder();
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const CString& Path() const { return m_strPath; }
    CString File(LPCTSTR lpszName) const { return m_strPath + _T("\\") + lpszName; }

private:
    CString m_strPath;
};

// The whole file, or nothing when it cannot be read.
Bytes ReadFileBytes(const CString& strPath);
// Replaces the file with the bytes; FALSE when that fails.
BOOL WriteFileBytes(const CString& strPath, const BYTE* pData, size_t nSize);
inline BOOL WriteFileBytes(const CString& strPath, const Bytes& bytes)
{
    return WriteFileBytes(strPath, bytes.data(), bytes.size());
}

// A 32-bit top-down DIB section, whose bits a drawing test reads its pixels from.
HBITMAP CreateTestDib(int cx, int cy, void** ppBits = nullptr);

// A frame that lives in the test's own storage: destroying its window does not delete the object, as it
// does for a frame made with new.
class CTestStackFrame : public CFrameWnd
{
protected:
    void PostNcDestroy() override {}
};

// Translates and dispatches the messages waiting in the thread's queue.
void PumpPendingMessages();

// Tests run in a virtual desktop, where the pointer reaches its new place a moment after SetCursorPos
// returns: this one returns once GetCursorPos keeps reporting the point (or gives up after a second).
BOOL SetCursorPosAndWait(int x, int y);

// A 32-bit top-down DIB section selected into a memory DC, filled with one colour; pixels read back as COLORREF.
class CTestSurface
{
public:
    CTestSurface(int cx, int cy, COLORREF clrFill = RGB(255, 255, 255));
    ~CTestSurface();
    CTestSurface(const CTestSurface&) = delete;
    CTestSurface& operator=(const CTestSurface&) = delete;

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    void Fill(COLORREF clr) { m_dc.FillSolidRect(0, 0, m_cx, m_cy, clr); }
    // Every pixel set to the stored value, alpha included.
    void FillRaw(DWORD dwPixel);
    // The pixel as stored, alpha included.
    DWORD Raw(int x, int y);
    COLORREF Pixel(int x, int y);
    BYTE Alpha(int x, int y) { return static_cast<BYTE>(Raw(x, y) >> 24); }
    // Pixels of one colour inside the rectangle.
    int Count(const CRect& rect, COLORREF clr);
    int CountAll(COLORREF clr) { return Count(CRect(0, 0, m_cx, m_cy), clr); }
    BOOL SameAs(CTestSurface& other);

    CDC m_dc;

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// A registry value as the system stores it, read and written around the library's wrapper.
struct RawRegValue
{
    LONG lResult = ERROR_FILE_NOT_FOUND;
    DWORD dwType = REG_NONE;
    Bytes data;
};
RawRegValue QueryRegValue(LPCWSTR lpszKey, LPCWSTR lpszValue, HKEY hRoot = HKEY_CURRENT_USER);
// Creates the key when missing; FALSE when the value could not be set.
BOOL SetRegValue(LPCWSTR lpszKey, LPCWSTR lpszValue, DWORD dwType, const Bytes& data);
BOOL RegKeyExists(LPCWSTR lpszKey, HKEY hRoot = HKEY_CURRENT_USER);
// A DWORD's four bytes, little-endian, as the registry holds them.
Bytes DWordBytes(DWORD dwValue);

// Keeps a value for the scope (optionally replacing it) and puts the old value back.
template <class T>
class CKeep
{
public:
    explicit CKeep(T& value) : m_value(value), m_saved(value) {}
    CKeep(T& value, T newValue) : m_value(value), m_saved(value) { m_value = newValue; }
    ~CKeep() { m_value = m_saved; }
    CKeep(const CKeep&) = delete;
    CKeep& operator=(const CKeep&) = delete;

private:
    T& m_value;
    T m_saved;
};
template <class T, class U>
CKeep(T&, U) -> CKeep<T>;
