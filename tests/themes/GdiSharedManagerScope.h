// Makes the draw helper's shared graphics manager a GDI one for the scope, so that the helper takes
// its pixel path; the shared manager is released at both ends.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsManager.h"
#include "themes/DrawHelper.h"

class CGdiSharedManagerScope
{
public:
    CGdiSharedManagerScope() : m_nSavedType(CKVXPGraphicsManager::DefaultType)
    {
        CKVXPDrawHelper::DestroySharedGraphicsManager();
        CKVXPGraphicsManager::DefaultType = CKVXPGraphicsManager::TypeGDI;
    }
    ~CGdiSharedManagerScope()
    {
        CKVXPDrawHelper::DestroySharedGraphicsManager();
        CKVXPGraphicsManager::DefaultType = m_nSavedType;
    }
    CGdiSharedManagerScope(const CGdiSharedManagerScope&) = delete;
    CGdiSharedManagerScope& operator=(const CGdiSharedManagerScope&) = delete;

private:
    int m_nSavedType;
};
