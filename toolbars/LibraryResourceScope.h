// Scope object around every load of the library's own strings, menus, dialogs, cursors and images: while one
// exists, resources come from the module that carries the library's resources (the program itself, the library
// being linked statically), whatever resource module the application selected.
#pragma once
#include "mfc/mfc.h"

class CKVXPLibraryResourceScope
{
public:
    CKVXPLibraryResourceScope();
    ~CKVXPLibraryResourceScope();
    CKVXPLibraryResourceScope(const CKVXPLibraryResourceScope&) = delete;
    CKVXPLibraryResourceScope& operator=(const CKVXPLibraryResourceScope&) = delete;

    // Nesting count of the open scopes; while above 0, image collections keep their images' own variant.
    static int AFXAPI GetNestingCount();
    static BOOL AFXAPI IsActive() { return GetNestingCount() > 0; }
    static HINSTANCE AFXAPI GetLibraryModule();
    // The library's string, or its English text when the program carries no library strings.
    static CString AFXAPI LoadLibraryString(UINT nID, LPCWSTR lpszDefault);

private:
    HINSTANCE m_hPrevResource;
};
