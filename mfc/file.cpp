#include "mfc/mfc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace
{
CString FullPathOf(LPCTSTR lpszFileName)
{
    DWORD nLength = GetFullPathName(lpszFileName, 0, nullptr, nullptr);
    if (nLength == 0)
        return CString(lpszFileName);
    CString strPath;
    DWORD nGot = GetFullPathName(lpszFileName, nLength, strPath.GetBuffer(static_cast<int>(nLength)), nullptr);
    strPath.ReleaseBuffer(nGot < nLength ? static_cast<int>(nGot) : -1);
    return strPath;
}

// The name after the last separator.
CString NamePart(const CString& strPath)
{
    int nSep = std::max(strPath.ReverseFind(_T('\\')), strPath.ReverseFind(_T('/')));
    nSep = std::max(nSep, strPath.ReverseFind(_T(':')));
    return strPath.Mid(nSep + 1);
}

// The name without its extension.
CString TitlePart(const CString& strName)
{
    int nDot = strName.ReverseFind(_T('.'));
    return nDot > 0 ? strName.Left(nDot) : strName;
}

[[noreturn]] void ThrowLastError(const CString& strFileName)
{
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), strFileName.IsEmpty() ? nullptr : strFileName.GetString());
}
}

// CFile

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE)
{
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (pError != nullptr)
    {
        pError->m_cause = CFileException::none;
        pError->m_lOsError = -1;
        pError->m_strFileName = lpszFileName;
    }
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();
    if (lpszFileName == nullptr || *lpszFileName == 0)
    {
        if (pError != nullptr)
            pError->m_cause = CFileException::badPath;
        return FALSE;
    }
    m_strFileName = FullPathOf(lpszFileName);

    DWORD dwAccess;
    switch (nOpenFlags & 3)
    {
    case modeRead: dwAccess = GENERIC_READ; break;
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    default:
        if (pError != nullptr)
            pError->m_cause = CFileException::genericException;
        m_strFileName.Empty();
        return FALSE;
    }

    DWORD dwShareMode;
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite: dwShareMode = FILE_SHARE_READ; break;
    case shareDenyRead: dwShareMode = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: dwShareMode = 0; break;  // shareCompat and shareExclusive
    }

    SECURITY_ATTRIBUTES sa;
    sa.nLength = sizeof(sa);
    sa.lpSecurityDescriptor = nullptr;
    sa.bInheritHandle = (nOpenFlags & modeNoInherit) == 0;

    DWORD dwCreateFlag;
    if (nOpenFlags & modeCreate)
        dwCreateFlag = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    else
        dwCreateFlag = OPEN_EXISTING;

    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE hFile = CreateFile(lpszFileName, dwAccess, dwShareMode, &sa, dwCreateFlag, dwFlags, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        if (pError != nullptr)
        {
            pError->m_lOsError = static_cast<LONG>(GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
        }
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

CString CFile::GetFileName() const
{
    return NamePart(m_strFileName);
}

CString CFile::GetFileTitle() const
{
    return TitlePart(GetFileName());
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER liZero;
    liZero.QuadPart = 0;
    LARGE_INTEGER liPos;
    if (!SetFilePointerEx(m_hFile, liZero, &liPos, FILE_CURRENT))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(liPos.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (nFrom != begin && nFrom != current && nFrom != end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER liOff;
    liOff.QuadPart = lOff;
    LARGE_INTEGER liPos;
    if (!SetFilePointerEx(m_hFile, liOff, &liPos, static_cast<DWORD>(nFrom)))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(liPos.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER liSize;
    if (!GetFileSizeEx(m_hFile, &liSize))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(liSize.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError(m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    ENSURE(lpBuf != nullptr);
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, nullptr))
        ThrowLastError(m_strFileName);
    return static_cast<UINT>(dwRead);
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    ENSURE(lpBuf != nullptr);
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, nullptr))
        ThrowLastError(m_strFileName);
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!LockFile(m_hFile, static_cast<DWORD>(dwPos), static_cast<DWORD>(dwPos >> 32), static_cast<DWORD>(dwCount),
            static_cast<DWORD>(dwCount >> 32)))
        ThrowLastError(m_strFileName);
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!UnlockFile(m_hFile, static_cast<DWORD>(dwPos), static_cast<DWORD>(dwPos >> 32), static_cast<DWORD>(dwCount),
            static_cast<DWORD>(dwCount >> 32)))
        ThrowLastError(m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    DWORD dwError = 0;
    if (m_hFile != hFileNull)
    {
        bError = !CloseHandle(m_hFile);
        if (bError)
            dwError = GetLastError();
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString strFileName = m_strFileName;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError(static_cast<LONG>(dwError), strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CFile::Duplicate() const
{
    if (m_hFile == hFileNull)
        AfxThrowInvalidArgException();
    HANDLE hProcess = GetCurrentProcess();
    HANDLE hDup = nullptr;
    if (!DuplicateHandle(hProcess, m_hFile, hProcess, &hDup, 0, FALSE, DUPLICATE_SAME_ACCESS))
        ThrowLastError(m_strFileName);
    CFile* pFile = new CFile(hDup);
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

UINT CFile::GetBufferPtr(UINT /*nCommand*/, UINT /*nCount*/, void** /*ppBufStart*/, void** /*ppBufMax*/)
{
    return 0;
}

namespace
{
CTime TimeOf(const FILETIME& ft)
{
    // Zero means the file system keeps no such time.
    if (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0)
        return CTime();
    return CTime(ft);
}

void FillStatus(CFileStatus& rStatus, DWORD dwAttributes, const FILETIME& ftCreation, const FILETIME& ftAccess,
    const FILETIME& ftWrite, DWORD nSizeHigh, DWORD nSizeLow)
{
    rStatus.m_attribute = static_cast<BYTE>(dwAttributes);
    rStatus.m_padding = 0;
    rStatus.m_size = (static_cast<ULONGLONG>(nSizeHigh) << 32) | nSizeLow;
    rStatus.m_ctime = TimeOf(ftCreation);
    rStatus.m_atime = TimeOf(ftAccess);
    rStatus.m_mtime = TimeOf(ftWrite);
    if (rStatus.m_ctime.GetTime() == 0)
        rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0)
        rStatus.m_atime = rStatus.m_mtime;
}

void CopyFullName(CFileStatus& rStatus, const CString& strName)
{
    lstrcpyn(rStatus.m_szFullName, strName, static_cast<int>(std::size(rStatus.m_szFullName)));
}
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    std::memset(rStatus.m_szFullName, 0, sizeof(rStatus.m_szFullName));
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    FillStatus(rStatus, info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime, info.ftLastWriteTime,
        info.nFileSizeHigh, info.nFileSizeLow);
    CopyFullName(rStatus, m_strFileName);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    std::memset(rStatus.m_szFullName, 0, sizeof(rStatus.m_szFullName));
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (lpszFileName == nullptr || !GetFileAttributesEx(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    FillStatus(rStatus, data.dwFileAttributes, data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime,
        data.nFileSizeHigh, data.nFileSizeLow);
    CopyFullName(rStatus, FullPathOf(lpszFileName));
    return TRUE;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFile(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFile(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

// CMemFile

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr), m_bAutoDelete(FALSE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer != nullptr)
        Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (lpBuffer == nullptr && nBufferSize != 0)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != nullptr)
        Close();
    m_lpBuffer = lpBuffer;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A fixed buffer is the file; a growable one is only room for it.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR /*lpszFileName*/, UINT /*nOpenFlags*/, CFileException* /*pError*/)
{
    AfxThrowNotSupportedException();
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    if (nBytes == 0)
    {
        Free(lpMem);
        return nullptr;
    }
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::memcpy(lpMemTarget, lpMemSource, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T nGrow = m_nGrowBytes;
    if (dwNewLen > static_cast<SIZE_T>(-1) - nGrow)
        AfxThrowMemoryException();
    SIZE_T dwNewBufferSize = (dwNewLen + nGrow - 1) / nGrow * nGrow;

    BYTE* lpNew;
    if (m_lpBuffer == nullptr)
    {
        lpNew = Alloc(dwNewBufferSize);
    }
    else if (m_bAutoDelete)
    {
        lpNew = Realloc(m_lpBuffer, dwNewBufferSize);
    }
    else
    {
        // The caller's buffer is not ours to reallocate: move into one of our own.
        lpNew = Alloc(dwNewBufferSize);
        if (lpNew != nullptr)
            Memcpy(lpNew, m_lpBuffer, m_nFileSize);
    }
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = dwNewBufferSize;
    m_bAutoDelete = TRUE;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG lBase;
    switch (nFrom)
    {
    case begin: lBase = 0; break;
    case current: lBase = static_cast<LONGLONG>(m_nPosition); break;
    case end: lBase = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowInvalidArgException();
    }
    LONGLONG lNewPos = lBase + lOff;
    if (lNewPos < 0 || static_cast<ULONGLONG>(lNewPos) > static_cast<SIZE_T>(-1))
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<SIZE_T>(lNewPos);
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > static_cast<SIZE_T>(-1))
        AfxThrowMemoryException();
    SIZE_T nNewLen = static_cast<SIZE_T>(dwNewLen);
    if (nNewLen > m_nBufferSize)
        GrowFile(nNewLen);
    // New bytes read as zeros, not as whatever the memory held.
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    if (nNewLen < m_nPosition)
        m_nPosition = nNewLen;
    m_nFileSize = nNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    ENSURE(lpBuf != nullptr);
    SIZE_T nRead = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    Memcpy(static_cast<BYTE*>(lpBuf), m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    ENSURE(lpBuf != nullptr);
    if (m_nPosition > static_cast<SIZE_T>(-1) - nCount)
        AfxThrowMemoryException();
    SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // A write after a seek past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(lpBuf), nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::LockRange(ULONGLONG /*dwPos*/, ULONGLONG /*dwCount*/)
{
    AfxThrowNotSupportedException();
}

void CMemFile::UnlockRange(ULONGLONG /*dwPos*/, ULONGLONG /*dwCount*/)
{
    AfxThrowNotSupportedException();
}

void CMemFile::Flush()
{
}

void CMemFile::Close()
{
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_bAutoDelete = TRUE;
}

void CMemFile::Abort()
{
    Close();
}

CFile* CMemFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

// CSharedFile

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(nullptr), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    // Here, while Free is still this class's.
    Close();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == nullptr)
        return nullptr;
    m_hGlobalMemory = hMem;
    return static_cast<BYTE*>(GlobalLock(hMem));
}

BYTE* CSharedFile::Realloc(BYTE* /*lpMem*/, SIZE_T nBytes)
{
    if (!m_bAllowGrow || m_hGlobalMemory == nullptr)
        return nullptr;
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags & (GMEM_MOVEABLE | GMEM_ZEROINIT));
    if (hNew == nullptr)
    {
        GlobalLock(m_hGlobalMemory);
        return nullptr;
    }
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(GlobalLock(hNew));
}

void CSharedFile::Free(BYTE* /*lpMem*/)
{
    if (m_hGlobalMemory == nullptr)
        return;
    GlobalUnlock(m_hGlobalMemory);
    GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != nullptr)
        GlobalUnlock(hMem);
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    ENSURE(hGlobalMemory != nullptr);
    Close();
    BYTE* lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    if (lpBuffer == nullptr)
        AfxThrowMemoryException();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = lpBuffer;
    m_nBufferSize = GlobalSize(hGlobalMemory);
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = TRUE;
}

// CStdioFile

CStdioFile::CStdioFile() : m_bText(TRUE), m_bAppend(FALSE), m_readBuf{}, m_nReadPos(0), m_nReadLen(0)
{
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile()
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() = default;

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_nReadPos = 0;
    m_nReadLen = 0;
    m_bText = (nOpenFlags & typeBinary) == 0;
    // As the C library's modes: "a" for create-without-truncate and for write-only opens.
    m_bAppend = (nOpenFlags & modeCreate) ? (nOpenFlags & modeNoTruncate) != 0 : (nOpenFlags & modeWrite) != 0;
    return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

BOOL CStdioFile::FillReadBuffer()
{
    m_nReadPos = 0;
    m_nReadLen = CFile::Read(m_readBuf, sizeof(m_readBuf));
    return m_nReadLen != 0;
}

int CStdioFile::PeekRawByte()
{
    if (m_nReadPos == m_nReadLen && !FillReadBuffer())
        return -1;
    return m_readBuf[m_nReadPos];
}

int CStdioFile::GetByte()
{
    int ch = PeekRawByte();
    if (ch < 0)
        return -1;
    ++m_nReadPos;
    if (m_bText && ch == '\r' && PeekRawByte() == '\n')
    {
        ++m_nReadPos;
        return '\n';
    }
    return ch;
}

void CStdioFile::DiscardReadBuffer()
{
    if (m_nReadPos < m_nReadLen && m_hFile != hFileNull)
        CFile::Seek(-static_cast<LONGLONG>(m_nReadLen - m_nReadPos), current);
    m_nReadPos = 0;
    m_nReadLen = 0;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    ENSURE(lpBuf != nullptr);
    BYTE* lpTarget = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nCount)
    {
        int ch = GetByte();
        if (ch < 0)
            break;
        lpTarget[nRead++] = static_cast<BYTE>(ch);
    }
    return nRead;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    ENSURE(lpBuf != nullptr);
    DiscardReadBuffer();
    if (m_bAppend)
        CFile::Seek(0, end);
    const BYTE* lpSource = static_cast<const BYTE*>(lpBuf);
    if (!m_bText)
    {
        CFile::Write(lpSource, nCount);
        return;
    }
    std::vector<BYTE> text;
    text.reserve(nCount + nCount / 8 + 1);
    for (UINT i = 0; i < nCount; ++i)
    {
        if (lpSource[i] == '\n')
            text.push_back('\r');
        text.push_back(lpSource[i]);
    }
    CFile::Write(text.data(), static_cast<UINT>(text.size()));
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    ENSURE(lpsz != nullptr);
    size_t nLength = std::wcslen(lpsz);
    std::vector<BYTE> bytes(nLength);
    for (size_t i = 0; i < nLength; ++i)
    {
        // A byte per character: a character above 255 has no byte, as in the "C" locale.
        if (static_cast<unsigned>(lpsz[i]) > 0xFF)
            AfxThrowFileException(CFileException::genericException, ERROR_NO_UNICODE_TRANSLATION, m_strFileName);
        bytes[i] = static_cast<BYTE>(lpsz[i]);
    }
    if (nLength > 0xFFFFFFFFu / 2)
        AfxThrowInvalidArgException();
    Write(bytes.data(), static_cast<UINT>(nLength));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    ENSURE(lpsz != nullptr && nMax > 0);
    UINT nStored = 0;
    while (nStored + 1 < nMax)
    {
        int ch = GetByte();
        if (ch < 0)
            break;
        lpsz[nStored++] = static_cast<TCHAR>(ch);
        if (ch == '\n')
            break;
    }
    lpsz[nStored] = 0;
    return nStored > 0 ? lpsz : nullptr;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    int ch = GetByte();
    if (ch < 0)
        return FALSE;
    while (ch >= 0 && ch != '\n')
    {
        rString += static_cast<TCHAR>(ch);
        ch = GetByte();
    }
    return TRUE;
}

ULONGLONG CStdioFile::GetPosition() const
{
    return CFile::GetPosition() - (m_nReadLen - m_nReadPos);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    DiscardReadBuffer();
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetLength() const
{
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    DiscardReadBuffer();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    // Writes go straight to the handle; only read-ahead is held here.
    DiscardReadBuffer();
}

void CStdioFile::Close()
{
    m_nReadPos = 0;
    m_nReadLen = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_nReadPos = 0;
    m_nReadLen = 0;
    CFile::Abort();
}

CFile* CStdioFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

// CFileFind

CFileFind::CFileFind()
    : m_foundInfo{}, m_nextInfo{}, m_bFound(FALSE), m_bHasNext(FALSE), m_hContext(INVALID_HANDLE_VALUE),
      m_chDirSeparator(_T('\\'))
{
}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hContext != INVALID_HANDLE_VALUE)
        ::FindClose(m_hContext);
    m_hContext = INVALID_HANDLE_VALUE;
    m_bFound = FALSE;
    m_bHasNext = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD /*dwUnused*/)
{
    Close();
    if (pstrName == nullptr || *pstrName == 0)
        pstrName = _T("*.*");
    HANDLE hContext = ::FindFirstFile(pstrName, &m_nextInfo);
    if (hContext == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hContext = hContext;
    m_bHasNext = TRUE;

    CString strFull = FullPathOf(pstrName);
    int nSep = std::max(strFull.ReverseFind(_T('\\')), strFull.ReverseFind(_T('/')));
    m_strRoot = nSep >= 0 ? strFull.Left(nSep + 1) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_hContext == INVALID_HANDLE_VALUE || !m_bHasNext)
        return FALSE;
    m_foundInfo = m_nextInfo;
    m_bFound = TRUE;
    m_bHasNext = ::FindNextFile(m_hContext, &m_nextInfo);
    return m_bHasNext;
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_bFound)
        return 0;
    return (static_cast<ULONGLONG>(m_foundInfo.nFileSizeHigh) << 32) | m_foundInfo.nFileSizeLow;
}

CString CFileFind::GetFileName() const
{
    return m_bFound ? CString(m_foundInfo.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    CString strResult = m_strRoot;
    if (!strResult.IsEmpty())
    {
        TCHAR chLast = strResult[strResult.GetLength() - 1];
        if (chLast != _T('\\') && chLast != _T('/'))
            strResult += m_chDirSeparator;
    }
    strResult += GetFileName();
    return strResult;
}

CString CFileFind::GetFileTitle() const
{
    return TitlePart(GetFileName());
}

CString CFileFind::GetFileURL() const
{
    return CString(_T("file://")) + GetFilePath();
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_foundInfo.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (!m_bFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_foundInfo.ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_foundInfo.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bFound && (m_foundInfo.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const TCHAR* pszName = m_foundInfo.cFileName;
    return pszName[0] == _T('.') && (pszName[1] == 0 || (pszName[1] == _T('.') && pszName[2] == 0));
}
