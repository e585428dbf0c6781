#include "mfc/mfc.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr UINT nMinBufSize = 128;
// Longest class name an archive may name.
constexpr WORD nMaxClassNameLength = 64;
// Strings are read in steps of this many characters, so a forged length costs memory only
// as fast as real bytes arrive.
constexpr UINT nStringChunk = 0x10000;
}

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode)
{
    ENSURE(pFile != nullptr);
    if (nBufSize < static_cast<int>(nMinBufSize))
        nBufSize = nMinBufSize;
    m_nBufSize = static_cast<UINT>(nBufSize);
    m_bUserBuf = lpBuf != nullptr;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    if (IsLoading())
    {
        // Nothing read yet: the first read fills the buffer.
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart;
    }
    else
    {
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + m_nBufSize;
    }
    m_strFileName = pFile->GetFilePath();
    m_loadArray.push_back({LoadKind::none, nullptr, 0});
}

CArchive::~CArchive()
{
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete))
    {
        // A destructor cannot report a failed write: the data that could not be written is lost,
        // as when the caller calls Abort.
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
    }
    Abort();
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

[[noreturn]] void CArchive::ThrowException(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString());
}

void CArchive::CheckOpen() const
{
    if (m_pFile == nullptr)
        ThrowException(CArchiveException::genericException);
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading())
        ThrowException(CArchiveException::writeOnly);
    if (nMax == 0)
        return 0;
    CheckOpen();
    BYTE* lpTarget = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax)
    {
        UINT nAvailable = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nAvailable == 0)
        {
            // Refill from the file; a short read means its end.
            UINT nGot = m_pFile->Read(m_lpBufStart, m_nBufSize);
            m_lpBufCur = m_lpBufStart;
            m_lpBufMax = m_lpBufStart + nGot;
            if (nGot == 0)
                break;
            continue;
        }
        UINT nCopy = std::min(nAvailable, nMax - nRead);
        std::memcpy(lpTarget + nRead, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nRead += nCopy;
    }
    return nRead;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring())
        ThrowException(CArchiveException::readOnly);
    if (nMax == 0)
        return;
    CheckOpen();
    const BYTE* lpSource = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0)
    {
        UINT nRoom = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nRoom == 0)
        {
            Flush();
            continue;
        }
        UINT nCopy = std::min(nRoom, nMax);
        std::memcpy(m_lpBufCur, lpSource, nCopy);
        m_lpBufCur += nCopy;
        lpSource += nCopy;
        nMax -= nCopy;
    }
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    CheckOpen();
    UINT nUnused = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (nBytesNeeded > m_nBufSize - nUnused)
        ThrowException(CArchiveException::genericException);
    // Keep the unread bytes at the start and read the file in behind them.
    if (nUnused > 0 && m_lpBufCur != m_lpBufStart)
        std::memmove(m_lpBufStart, m_lpBufCur, nUnused);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnused;
    UINT nNeeded = nUnused + nBytesNeeded;
    while (static_cast<UINT>(m_lpBufMax - m_lpBufStart) < nNeeded)
    {
        UINT nRoom = m_nBufSize - static_cast<UINT>(m_lpBufMax - m_lpBufStart);
        UINT nGot = m_pFile->Read(m_lpBufMax, nRoom);
        if (nGot == 0)
            ThrowException(CArchiveException::endOfFile);
        m_lpBufMax += nGot;
    }
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring())
    {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
        m_lpBufCur = m_lpBufStart;
    }
    else if (m_lpBufMax != m_lpBufCur)
    {
        // Give back the bytes read ahead, so the file stands just after what was consumed.
        LONGLONG nAhead = static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur);
        m_pFile->Seek(-nAhead, CFile::current);
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart;
    }
}

void CArchive::Close()
{
    if (m_pFile == nullptr)
        return;
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    if (IsLoading())
        m_lpBufMax = m_lpBufStart;
    m_storeMap.clear();
    m_loadArray.resize(1);
    m_nMapCount = 1;
}

CArchive& CArchive::operator>>(int& i)
{
    LONG l = 0;
    ReadValue(l);
    i = static_cast<int>(l);
    return *this;
}

CArchive& CArchive::operator>>(UINT& u)
{
    DWORD dw = 0;
    ReadValue(dw);
    u = static_cast<UINT>(dw);
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    ReadValue(by);
    b = by != 0;
    return *this;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    ENSURE(lpsz != nullptr);
    Write(lpsz, static_cast<UINT>(lstrlen(lpsz) * sizeof(TCHAR)));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    ENSURE(lpsz != nullptr && nMax > 0);
    UINT nStored = 0;
    BOOL bAny = FALSE;
    while (nStored + 1 < nMax)
    {
        TCHAR ch;
        if (Read(&ch, sizeof(ch)) != sizeof(ch))
            break;
        bAny = TRUE;
        if (ch == _T('\r'))
            continue;
        lpsz[nStored++] = ch;
        if (ch == _T('\n'))
            break;
    }
    lpsz[nStored] = 0;
    return bAny ? lpsz : nullptr;
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    BOOL bAny = FALSE;
    for (;;)
    {
        TCHAR ch;
        if (Read(&ch, sizeof(ch)) != sizeof(ch))
            break;
        bAny = TRUE;
        if (ch == _T('\n'))
            break;
        if (ch != _T('\r'))
            rString += ch;
    }
    return bAny;
}

void CArchive::AddLoadEntry(LoadKind kind, void* p, UINT nSchema)
{
    if (m_nMapCount >= nMaxMapCount)
        ThrowException(CArchiveException::badIndex);
    m_loadArray.push_back({kind, p, nSchema});
    ++m_nMapCount;
}

void CArchive::AddStoreEntry(const void* p)
{
    if (m_nMapCount >= nMaxMapCount)
        ThrowException(CArchiveException::badIndex);
    m_storeMap[p] = m_nMapCount++;
}

void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring())
    {
        if (pOb != nullptr && m_storeMap.find(pOb) == m_storeMap.end())
            AddStoreEntry(pOb);
    }
    else
    {
        AddLoadEntry(LoadKind::object, const_cast<CObject*>(pOb), 0);
    }
}

void CArchive::SetStoreParams(UINT /*nHashSize*/, UINT /*nBlockSize*/)
{
}

void CArchive::SetLoadParams(UINT /*nGrowBy*/)
{
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    ENSURE(pClassRef != nullptr);
    if (!IsStoring())
        ThrowException(CArchiveException::readOnly);
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) == 0xFFFF)
        AfxThrowNotSupportedException();

    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end())
    {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag)
        {
            *this << static_cast<WORD>(wClassTag | nClassIndex);
        }
        else
        {
            *this << wBigObjectTag;
            *this << static_cast<DWORD>(dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    AddStoreEntry(pClassRef);
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (!IsStoring())
        ThrowException(CArchiveException::readOnly);
    if (pOb == nullptr)
    {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end())
    {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag)
        {
            *this << static_cast<WORD>(nObIndex);
        }
        else
        {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    AddStoreEntry(pOb);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (!IsLoading())
        ThrowException(CArchiveException::writeOnly);
    // Asking for a class that cannot be serialized is the caller's mistake, not the data's.
    if (pClassRefRequested != nullptr && (pClassRefRequested->m_wSchema & ~VERSIONABLE_SCHEMA) == 0xFFFF)
        AfxThrowNotSupportedException();

    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag))
    {
        // An object tag where only a class may stand.
        if (pObTag == nullptr)
            ThrowException(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr)
            ThrowException(CArchiveException::badClass);
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            ThrowException(CArchiveException::badSchema);
        AddLoadEntry(LoadKind::runtimeClass, pClassRef, nSchema);
    }
    else
    {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size()
            || m_loadArray[nClassIndex].kind != LoadKind::runtimeClass)
            ThrowException(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
        nSchema = m_loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowException(CArchiveException::badClass);

    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr)
    {
        if (obTag >= m_loadArray.size())
            ThrowException(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[obTag];
        if (entry.kind == LoadKind::runtimeClass)
            ThrowException(CArchiveException::badIndex);
        CObject* pOb = static_cast<CObject*>(entry.p);
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            ThrowException(CArchiveException::badClass);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    size_t nIndex = m_loadArray.size();
    try
    {
        // Registered before its contents, so the contents may refer back to it.
        AddLoadEntry(LoadKind::object, pOb, 0);
        UINT nSchemaSave = m_nObjectSchema;
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
        m_nObjectSchema = nSchemaSave;
    }
    catch (...)
    {
        // The object and whatever it had read into itself go; no index may still reach them.
        for (size_t i = nIndex; i < m_loadArray.size(); ++i)
        {
            if (m_loadArray[i].kind == LoadKind::object)
                m_loadArray[i] = {LoadKind::none, nullptr, 0};
        }
        delete pOb;
        throw;
    }
    return pOb;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
#ifdef _WIN64
    if (dwCount == 0xFFFFFFFF)
    {
        ULONGLONG qwCount = 0;
        *this >> qwCount;
        return static_cast<DWORD_PTR>(qwCount);
    }
#endif
    return dwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF)
    {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
#ifdef _WIN64
    if (dwCount >= 0xFFFFFFFF)
    {
        *this << static_cast<DWORD>(0xFFFFFFFF);
        *this << static_cast<ULONGLONG>(dwCount);
        return;
    }
#endif
    *this << static_cast<DWORD>(dwCount);
}

void CRuntimeClass::Store(CArchive& ar) const
{
    size_t nLen = std::strlen(m_lpszClassName);
    if (nLen > nMaxClassNameLength)
        AfxThrowArchiveException(CArchiveException::badClass);
    ar << static_cast<WORD>(m_wSchema);
    ar << static_cast<WORD>(nLen);
    ar.Write(m_lpszClassName, static_cast<UINT>(nLen));
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema;
    ar >> nLen;
    char szClassName[nMaxClassNameLength + 1];
    if (nLen > nMaxClassNameLength || ar.Read(szClassName, nLen) != nLen)
        return nullptr;
    szClassName[nLen] = 0;
    if (pwSchemaNum != nullptr)
        *pwSchemaNum = wSchema;
    CRuntimeClass* pClass = FromName(szClassName);
    // Only classes that can be created and read back may come out of an archive.
    if (pClass == nullptr || (pClass->m_wSchema & ~VERSIONABLE_SCHEMA) == 0xFFFF || pClass->m_pfnCreateObject == nullptr)
        return nullptr;
    return pClass;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

void AFXAPI AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode)
{
    if (bUnicode)
    {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    if (nLength < 0xFF)
    {
        ar << static_cast<BYTE>(nLength);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    // 0xFFFE in the word is the Unicode marker, so word lengths stop below it.
    if (nLength < 0xFFFE)
    {
        ar << static_cast<WORD>(nLength);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    if (static_cast<ULONGLONG>(nLength) < 0xFFFFFFFF)
    {
        ar << static_cast<DWORD>(nLength);
        return;
    }
    ar << static_cast<DWORD>(0xFFFFFFFF);
    ar << static_cast<ULONGLONG>(nLength);
}

namespace
{
ULONGLONG ReadStringLength64(CArchive& ar, int& nCharSize)
{
    nCharSize = static_cast<int>(sizeof(char));
    BYTE bLength = 0;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength = 0;
    ar >> wLength;
    if (wLength == 0xFFFE)
    {
        nCharSize = static_cast<int>(sizeof(wchar_t));
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength = 0;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength = 0;
    ar >> qwLength;
    return qwLength;
}

// Reads nLength characters of nCharSize bytes in bounded steps; the string grows only as
// the bytes are really there, and a short archive ends in endOfFile.
template <typename XCHAR>
void ReadStringChars(CArchive& ar, CStringT<XCHAR>& str, ULONGLONG nLength)
{
    str.Empty();
    // CString lengths are ints; no archive string can be longer.
    if (nLength > static_cast<ULONGLONG>(INT_MAX - 1))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    int nDone = 0;
    int nTotal = static_cast<int>(nLength);
    while (nDone < nTotal)
    {
        int nStep = std::min(nTotal - nDone, static_cast<int>(nStringChunk));
        XCHAR* pBuf = str.GetBuffer(nDone + nStep);
        UINT nBytes = static_cast<UINT>(nStep) * static_cast<UINT>(sizeof(XCHAR));
        UINT nGot = ar.Read(pBuf + nDone, nBytes);
        if (nGot != nBytes)
        {
            str.ReleaseBuffer(nDone);
            str.Empty();
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
        nDone += nStep;
        str.ReleaseBuffer(nDone);
    }
}
}

UINT_PTR AFXAPI AfxReadStringLength(CArchive& ar, int& nCharSize)
{
    ULONGLONG nLength = ReadStringLength64(ar, nCharSize);
    if (nLength > static_cast<ULONGLONG>(INT_MAX - 1))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return static_cast<UINT_PTR>(nLength);
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str)
{
    AfxWriteStringLength(ar, static_cast<UINT_PTR>(str.GetLength()), TRUE);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()) * static_cast<UINT>(sizeof(wchar_t)));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str)
{
    AfxWriteStringLength(ar, static_cast<UINT_PTR>(str.GetLength()), FALSE);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str)
{
    int nCharSize = 0;
    ULONGLONG nLength = ReadStringLength64(ar, nCharSize);
    if (nCharSize == static_cast<int>(sizeof(wchar_t)))
    {
        ReadStringChars(ar, str, nLength);
    }
    else
    {
        CStringA strAnsi;
        ReadStringChars(ar, strAnsi, nLength);
        str = AfxMultiByteToWide(strAnsi.GetString(), strAnsi.GetLength(), CP_ACP);
    }
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str)
{
    int nCharSize = 0;
    ULONGLONG nLength = ReadStringLength64(ar, nCharSize);
    if (nCharSize == static_cast<int>(sizeof(char)))
    {
        ReadStringChars(ar, str, nLength);
    }
    else
    {
        CStringW strWide;
        ReadStringChars(ar, strWide, nLength);
        str = AfxWideToMultiByte(strWide.GetString(), strWide.GetLength(), CP_ACP);
    }
    return ar;
}
