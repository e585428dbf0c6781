#include "mfc/mfc.h"

#include "dialogs/ResourceData.h"

void CKVXPResourceData::Load(LPCTSTR lpszName, LPCTSTR lpszType, HINSTANCE hInst)
{
    m_hResource = nullptr;
    m_lpData = nullptr;
    m_dwSize = 0;

    if (hInst == nullptr)
        hInst = AfxFindResourceHandle(lpszName, lpszType);
    m_hInstance = hInst;

    HRSRC hRsrc = ::FindResource(hInst, lpszName, lpszType);
    if (hRsrc == nullptr)
        return;

    // An empty resource is as good as a missing one to every reader.
    m_dwSize = ::SizeofResource(hInst, hRsrc);
    if (m_dwSize == 0)
        return;

    m_hResource = ::LoadResource(hInst, hRsrc);
    if (m_hResource != nullptr)
        m_lpData = ::LockResource(m_hResource);
    if (m_lpData == nullptr)
        m_dwSize = 0;
}

BOOL CKVXPResourceData::GetText(CString& str) const
{
    if (m_lpData == nullptr || m_dwSize == 0)
        return FALSE;

    // Resource bytes carry no terminator of their own: the text ends at the first zero byte or the size.
    LPCSTR pszText = static_cast<LPCSTR>(m_lpData);
    const void* pZero = memchr(pszText, 0, m_dwSize);
    size_t nLength = pZero != nullptr ? static_cast<LPCSTR>(pZero) - pszText : m_dwSize;
    str = nLength == 0 ? CString() : AfxMultiByteToWide(pszText, static_cast<int>(nLength));
    return TRUE;
}
