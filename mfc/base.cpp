#include "mfc/mfc.h"

#include <cstdio>
#include <cwchar>

#ifdef _DEBUG
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    std::fprintf(stderr, "assertion failed: %s(%d)\n", lpszFileName, nLine);
    DebugBreak();
}
#endif

BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL /*bReadWrite*/)
{
    return lp != nullptr || nBytes == 0;
}

BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int /*nLength*/)
{
    return lpsz != nullptr;
}

BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int /*nLength*/)
{
    return lpsz != nullptr;
}

namespace
{
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_hInstance != nullptr ? g_hInstance : GetModuleHandleW(nullptr);
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance)
{
    g_hInstance = hInstance;
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return g_hResource != nullptr ? g_hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hResource = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    if (FindResource(hResource, lpszName, lpszType) != nullptr)
        return hResource;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    if (hInstance != hResource && FindResource(hInstance, lpszName, lpszType) != nullptr)
        return hInstance;
    return hResource;
}
