// Maps from Windows handles to the C++ objects that wrap them.
#pragma once

#include "mfc/types.h"

#include <unordered_map>

// A permanent map of the wrappers that own (or were attached to) a handle, and a temporary
// map of wrappers made on demand for handles nobody wrapped; the temporary ones live until
// DeleteTemp, which the idle processing calls.
template <class T>
class CHandleMap
{
public:
    // Makes a wrapper attached to the handle without owning it.
    using PFNCONSTRUCT = T* (*)(HANDLE h);
    // Clears the wrapper's handle so that deleting it leaves the handle alone.
    using PFNDETACH = void (*)(T* pObject);

    CHandleMap(PFNCONSTRUCT pfnConstruct, PFNDETACH pfnDetach)
        : m_pfnConstruct(pfnConstruct), m_pfnDetach(pfnDetach)
    {
    }
    ~CHandleMap() { DeleteTemp(); }

    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // The permanent wrapper, else a temporary one (made on first request); NULL for a NULL handle.
    T* FromHandle(HANDLE h)
    {
        if (h == nullptr)
            return nullptr;
        if (T* pObject = LookupPermanent(h))
            return pObject;
        if (T* pObject = LookupTemporary(h))
            return pObject;
        T* pObject = m_pfnConstruct(h);
        if (pObject != nullptr)
            m_temporary[h] = pObject;
        return pObject;
    }

    T* FromHandlePermanent(HANDLE h) const { return LookupPermanent(h); }
    T* LookupPermanent(HANDLE h) const { return Lookup(m_permanent, h); }
    T* LookupTemporary(HANDLE h) const { return Lookup(m_temporary, h); }

    void SetPermanent(HANDLE h, T* pObject)
    {
        if (h != nullptr)
            m_permanent[h] = pObject;
    }

    // Forgets the handle in both maps; the wrappers themselves are left to their owners.
    void RemoveHandle(HANDLE h)
    {
        m_permanent.erase(h);
        m_temporary.erase(h);
    }

    void DeleteTemp()
    {
        // Swapped out first: a wrapper's destructor may call back into RemoveHandle.
        std::unordered_map<HANDLE, T*> temporary;
        temporary.swap(m_temporary);
        for (auto& entry : temporary)
        {
            m_pfnDetach(entry.second);
            delete entry.second;
        }
    }

    INT_PTR GetTemporaryCount() const { return static_cast<INT_PTR>(m_temporary.size()); }
    INT_PTR GetPermanentCount() const { return static_cast<INT_PTR>(m_permanent.size()); }

private:
    static T* Lookup(const std::unordered_map<HANDLE, T*>& map, HANDLE h)
    {
        const auto it = map.find(h);
        return it == map.end() ? nullptr : it->second;
    }

    PFNCONSTRUCT m_pfnConstruct;
    PFNDETACH m_pfnDetach;
    std::unordered_map<HANDLE, T*> m_permanent;
    std::unordered_map<HANDLE, T*> m_temporary;
};

// The calling thread's own map for T, as each thread keeps its own wrappers. It is made on first
// use (NULL when bCreate is FALSE and there is none yet) and freed, temporaries included, when
// the thread ends; a late call during thread exit gets a fresh map that is simply left behind.
template <class T>
CHandleMap<T>* AfxGetThreadHandleMap(typename CHandleMap<T>::PFNCONSTRUCT pfnConstruct,
    typename CHandleMap<T>::PFNDETACH pfnDetach, BOOL bCreate = TRUE)
{
    // Plain pointers and flags stay usable for the whole thread exit, unlike objects with destructors.
    static thread_local CHandleMap<T>* t_pMap = nullptr;
    static thread_local bool t_bEnded = false;
    struct CCleanup
    {
        ~CCleanup()
        {
            delete t_pMap;
            t_pMap = nullptr;
            t_bEnded = true;
        }
    };
    if (t_pMap == nullptr && bCreate)
    {
        t_pMap = new CHandleMap<T>(pfnConstruct, pfnDetach);
        if (!t_bEnded)
        {
            static thread_local CCleanup t_cleanup;
            (void)t_cleanup;
        }
    }
    return t_pMap;
}

class CGdiObject;
class CDC;

// The calling thread's GDI object and device context maps.
CHandleMap<CGdiObject>* AFXAPI afxMapHGDIOBJ(BOOL bCreate = TRUE);
CHandleMap<CDC>* AFXAPI afxMapHDC(BOOL bCreate = TRUE);

// Deletes the calling thread's temporary GDI object and device context wrappers.
void AFXAPI AfxDeleteTempGdiMaps();
