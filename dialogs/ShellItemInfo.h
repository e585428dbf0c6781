// The shell item a shell list, tree or breadcrumb hands to the shell manager: the folder that contains it with
// its full and relative item id lists. A row's own record starts with the same three fields.
#pragma once
#include "mfc/mfc.h"

#include <shlobj.h>

struct CKVXPShellItemInfo
{
    // NULL: the item is bound through the desktop folder.
    IShellFolder* pParentFolder = nullptr;
    // From the desktop.
    LPITEMIDLIST pidlFull = nullptr;
    // Relative to pParentFolder.
    LPITEMIDLIST pidlRelative = nullptr;
};
