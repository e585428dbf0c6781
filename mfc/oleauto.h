// COM support of command targets: interface maps, nested interface parts and the IDispatch part.
#pragma once

#include "mfc/runtime.h"

#include <cstring>
#include <type_traits>

class CCmdTarget;

// One interface an object exposes: the IID (NULL for an aggregate) and where its part lies in the object.
struct AFX_INTERFACEMAP_ENTRY
{
    const void* piid;  // the IID; NULL marks an aggregated inner object's IUnknown pointer
    size_t nOffset;    // offset of the part (or of the LPUNKNOWN member) from the start of the object; -1 ends the table
};

struct AFX_INTERFACEMAP
{
    const AFX_INTERFACEMAP*(PASCAL* pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// The offset of a data member inside its class. offsetof is only conditionally supported for classes with
// virtual functions, so the offset is read from a pointer to the member instead: GCC's ABI stores a pointer
// to data member as the member's offset. TOuter is given explicitly so that a member of a base class is
// measured from the start of the derived class.
template <class TOuter, class TMember>
inline size_t AfxMemberOffset(TMember TOuter::*pMember)
{
    static_assert(sizeof(pMember) == sizeof(ptrdiff_t), "a pointer to data member is expected to be an offset");
    ptrdiff_t nOffset;
    std::memcpy(&nOffset, &pMember, sizeof(nOffset));
    return static_cast<size_t>(nOffset);
}
#define AFX_PART_OFFSET(theClass, member) \
    AfxMemberOffset<theClass, std::remove_cvref_t<decltype(theClass::member)>>(&theClass::member)

#define DECLARE_INTERFACE_MAP()                                 \
protected:                                                      \
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap(); \
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;

#define BEGIN_INTERFACE_MAP(theClass, theBase)                                                  \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* PASCAL theClass::GetThisInterfaceMap()                              \
    {                                                                                           \
        using TheInterfaceBaseClass = theBase;                                                  \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

#define INTERFACE_PART(theClass, iid, localClass) {&(iid), AFX_PART_OFFSET(theClass, m_x##localClass)},
// theAggr is an LPUNKNOWN member holding the inner object's non-delegating IUnknown.
#define INTERFACE_AGGREGATE(theClass, theAggr) {nullptr, AFX_PART_OFFSET(theClass, theAggr)},

#define END_INTERFACE_MAP()                                                                          \
            {nullptr, static_cast<size_t>(-1)}};                                                     \
        static const AFX_INTERFACEMAP interfaceMap = {                                               \
            &TheInterfaceBaseClass::GetThisInterfaceMap, &_interfaceEntries[0]};                     \
        return &interfaceMap;                                                                        \
    }

// A nested class implementing one interface of the object; its IUnknown methods delegate to the object.
#define BEGIN_INTERFACE_PART(localClass, baseClass)              \
    class X##localClass : public baseClass                       \
    {                                                            \
    public:                                                      \
        STDMETHOD_(ULONG, AddRef)() override;                    \
        STDMETHOD_(ULONG, Release)() override;                   \
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;

#define BEGIN_INTERFACE_PART_DERIVE(localClass, baseClass) \
    class X##localClass : public baseClass                 \
    {                                                      \
    public:

// Optional inside a part: stores the part's offset in m_nOffset for code that reads it from the part.
#define INIT_INTERFACE_PART(theClass, localClass) \
        size_t m_nOffset;                         \
        INIT_INTERFACE_PART_DERIVE(theClass, localClass)

#define INIT_INTERFACE_PART_DERIVE(theClass, localClass) \
        X##localClass() { m_nOffset = AFX_PART_OFFSET(theClass, m_x##localClass); }

#define END_INTERFACE_PART(localClass) \
    } m_x##localClass;                 \
    friend class X##localClass;

#define END_INTERFACE_PART_OPTIONAL(localClass) END_INTERFACE_PART(localClass)
#define END_INTERFACE_PART_STATIC END_INTERFACE_PART

// Inside a method of a part: pThis is the object that holds the part.
#define METHOD_PROLOGUE_EX_(theClass, localClass)                                                   \
    theClass* pThis = reinterpret_cast<theClass*>(                                                  \
        reinterpret_cast<BYTE*>(this) - AFX_PART_OFFSET(theClass, m_x##localClass));                \
    (void)pThis;
#define METHOD_PROLOGUE_EX(theClass, localClass) METHOD_PROLOGUE_EX_(theClass, localClass)
#define METHOD_PROLOGUE(theClass, localClass) METHOD_PROLOGUE_EX_(theClass, localClass)
#define METHOD_MANAGE_STATE(theClass, localClass) METHOD_PROLOGUE_EX_(theClass, localClass)

// The IUnknown methods of an interface part that hands every call to its object (through the outer
// object when aggregated).
#define IMPLEMENT_IUNKNOWN_PART(theClass, localClass)                                                \
    STDMETHODIMP_(ULONG) theClass::X##localClass::AddRef()                                          \
    {                                                                                               \
        METHOD_PROLOGUE_EX_(theClass, localClass)                                                   \
        return pThis->ExternalAddRef();                                                             \
    }                                                                                               \
    STDMETHODIMP_(ULONG) theClass::X##localClass::Release()                                         \
    {                                                                                               \
        METHOD_PROLOGUE_EX_(theClass, localClass)                                                   \
        return pThis->ExternalRelease();                                                            \
    }                                                                                               \
    STDMETHODIMP theClass::X##localClass::QueryInterface(REFIID iid, LPVOID* ppvObj)                \
    {                                                                                               \
        METHOD_PROLOGUE_EX_(theClass, localClass)                                                   \
        return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));                   \
    }
