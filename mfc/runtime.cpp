#include "mfc/mfc.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
std::recursive_mutex& RuntimeClassLock()
{
    static std::recursive_mutex lock;
    return lock;
}

CRuntimeClass* g_pFirstClass = nullptr;
}

void AFXAPI AfxLockRuntimeClasses()
{
    RuntimeClassLock().lock();
}

void AFXAPI AfxUnlockRuntimeClasses()
{
    RuntimeClassLock().unlock();
}

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    std::lock_guard guard(RuntimeClassLock());
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    try
    {
        return (*m_pfnCreateObject)();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass)
    {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    std::lock_guard guard(RuntimeClassLock());
    for (CRuntimeClass* pClass = g_pFirstClass; pClass != nullptr; pClass = pClass->m_pNextClass)
    {
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    }
    return nullptr;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    return FromName(CStringA(lpszClassName));
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &CObject::classCObject;
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive& /*ar*/)
{
}

void CObject::AssertValid() const
{
}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz)
{
    OutputDebugStringA(lpsz != nullptr ? lpsz : "(NULL)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCWSTR lpsz)
{
    OutputDebugStringW(lpsz != nullptr ? lpsz : L"(NULL)");
    return *this;
}

namespace
{
template <typename... Args>
void DumpFormatted(CDumpContext& dc, const char* format, Args... args)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, args...);
    dc << text;
}
}

CDumpContext& CDumpContext::operator<<(const void* lp) { DumpFormatted(*this, "$%p", lp); return *this; }
CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    if (pOb == nullptr)
        return *this << "NULL";
    pOb->Dump(*this);
    return *this;
}
CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }
CDumpContext& CDumpContext::operator<<(int n) { DumpFormatted(*this, "%d", n); return *this; }
CDumpContext& CDumpContext::operator<<(UINT u) { DumpFormatted(*this, "%u", u); return *this; }
CDumpContext& CDumpContext::operator<<(LONG l) { DumpFormatted(*this, "%ld", l); return *this; }
CDumpContext& CDumpContext::operator<<(DWORD dw) { DumpFormatted(*this, "%lu", dw); return *this; }
CDumpContext& CDumpContext::operator<<(LONGLONG n) { DumpFormatted(*this, "%lld", n); return *this; }
CDumpContext& CDumpContext::operator<<(ULONGLONG n) { DumpFormatted(*this, "%llu", n); return *this; }
CDumpContext& CDumpContext::operator<<(double d) { DumpFormatted(*this, "%g", d); return *this; }
