#include "toolbars/LibraryResourceScope.h"

namespace
{
int g_nScopeNesting = 0;
}

CKVXPLibraryResourceScope::CKVXPLibraryResourceScope() : m_hPrevResource(AfxGetResourceHandle())
{
    ++g_nScopeNesting;
    AfxSetResourceHandle(GetLibraryModule());
}

CKVXPLibraryResourceScope::~CKVXPLibraryResourceScope()
{
    AfxSetResourceHandle(m_hPrevResource);
    g_nScopeNesting = g_nScopeNesting > 0 ? g_nScopeNesting - 1 : 0;
}

int AFXAPI CKVXPLibraryResourceScope::GetNestingCount()
{
    return g_nScopeNesting;
}

HINSTANCE AFXAPI CKVXPLibraryResourceScope::GetLibraryModule()
{
    static const HINSTANCE hModule = [] {
        HMODULE h = nullptr;
        // The module whose code this is: the program, or a DLL the library was linked into.
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&g_nScopeNesting), &h);
        return static_cast<HINSTANCE>(h);
    }();
    return hModule;
}

CString AFXAPI CKVXPLibraryResourceScope::LoadLibraryString(UINT nID, LPCWSTR lpszDefault)
{
    CKVXPLibraryResourceScope scope;
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}
