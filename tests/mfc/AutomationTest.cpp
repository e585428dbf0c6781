#include "mfc/mfc.h"

#include <gtest/gtest.h>

namespace
{
// A small custom interface for the tests.
// {6A1E2C40-8F3B-4D7A-9C21-5B0E7D3A6000}
const IID IID_ITestCounter = {0x6a1e2c40, 0x8f3b, 0x4d7a, {0x9c, 0x21, 0x5b, 0x0e, 0x7d, 0x3a, 0x60, 0x00}};
// {6A1E2C40-8F3B-4D7A-9C21-5B0E7D3A6001}
const IID IID_ITestName = {0x6a1e2c40, 0x8f3b, 0x4d7a, {0x9c, 0x21, 0x5b, 0x0e, 0x7d, 0x3a, 0x60, 0x01}};

struct ITestCounter : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Bump(LONG nBy) = 0;
    virtual LONG STDMETHODCALLTYPE Total() = 0;
};

struct ITestName : public IUnknown
{
    virtual LONG STDMETHODCALLTYPE Id() = 0;
};

int g_nLiving = 0;

class CCounterTarget : public CCmdTarget
{
public:
    CCounterTarget() { ++g_nLiving; }
    ~CCounterTarget() override { --g_nLiving; }

    LONG m_nTotal = 0;

protected:
    BEGIN_INTERFACE_PART(Counter, ITestCounter)
        STDMETHOD(Bump)(LONG nBy) override;
        STDMETHOD_(LONG, Total)() override;
    END_INTERFACE_PART(Counter)

    DECLARE_INTERFACE_MAP()
};

BEGIN_INTERFACE_MAP(CCounterTarget, CCmdTarget)
    INTERFACE_PART(CCounterTarget, IID_ITestCounter, Counter)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN_PART(CCounterTarget, Counter)

STDMETHODIMP CCounterTarget::XCounter::Bump(LONG nBy)
{
    METHOD_PROLOGUE(CCounterTarget, Counter)
    pThis->m_nTotal += nBy;
    return S_OK;
}

STDMETHODIMP_(LONG) CCounterTarget::XCounter::Total()
{
    METHOD_PROLOGUE_EX(CCounterTarget, Counter)
    return pThis->m_nTotal;
}

// A derived class adds a second part (kept by INIT_INTERFACE_PART) and inherits the first through the base map.
class CNamedCounterTarget : public CCounterTarget
{
public:
    explicit CNamedCounterTarget(LONG nId) : m_nId(nId) { EnableAutomation(); }
    LONG m_nId;

    BEGIN_INTERFACE_PART(Name, ITestName)
        INIT_INTERFACE_PART(CNamedCounterTarget, Name)
        STDMETHOD_(LONG, Id)() override;
    END_INTERFACE_PART(Name)

    DECLARE_INTERFACE_MAP()
};

BEGIN_INTERFACE_MAP(CNamedCounterTarget, CCounterTarget)
    INTERFACE_PART(CNamedCounterTarget, IID_ITestName, Name)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN_PART(CNamedCounterTarget, Name)

STDMETHODIMP_(LONG) CNamedCounterTarget::XName::Id()
{
    METHOD_PROLOGUE(CNamedCounterTarget, Name)
    return pThis->m_nId;
}

template <class T>
T* QueryAs(IUnknown* pUnk, const IID& iid)
{
    void* pv = nullptr;
    if (FAILED(pUnk->QueryInterface(iid, &pv)))
        return nullptr;
    return static_cast<T*>(pv);
}

class AutomationTest : public ::testing::Test
{
protected:
    void SetUp() override { g_nLiving = 0; }
};

TEST_F(AutomationTest, InterfacePartReachesItsObject)
{
    auto pTarget = new CCounterTarget;
    ITestCounter* pCounter = QueryAs<ITestCounter>(pTarget->GetControllingUnknown(), IID_ITestCounter);
    ASSERT_NE(pCounter, nullptr);
    EXPECT_EQ(pCounter->Bump(5), S_OK);
    EXPECT_EQ(pCounter->Bump(7), S_OK);
    EXPECT_EQ(pCounter->Total(), 12);
    EXPECT_EQ(pTarget->m_nTotal, 12);
    EXPECT_EQ(pTarget->m_dwRef, 2);
    pCounter->Release();
    EXPECT_EQ(pTarget->ExternalRelease(), 0u);
    EXPECT_EQ(g_nLiving, 0);
}

TEST_F(AutomationTest, QueryInterfaceRoundTripsKeepIdentity)
{
    auto pTarget = new CNamedCounterTarget(42);
    LPUNKNOWN pUnk = pTarget->GetControllingUnknown();
    ASSERT_NE(pUnk, nullptr);

    ITestCounter* pCounter = QueryAs<ITestCounter>(pUnk, IID_ITestCounter);
    ITestName* pName = QueryAs<ITestName>(pCounter, IID_ITestName);
    IDispatch* pDispatch = QueryAs<IDispatch>(pName, IID_IDispatch);
    ASSERT_NE(pCounter, nullptr);
    ASSERT_NE(pName, nullptr);
    ASSERT_NE(pDispatch, nullptr);
    EXPECT_EQ(pName->Id(), 42);
    EXPECT_EQ(pDispatch, pTarget->GetIDispatch(FALSE));

    // IUnknown asked through any interface is the same pointer.
    IUnknown* pInterfaces[] = {pUnk, pCounter, pName, pDispatch};
    for (IUnknown* pInterface : pInterfaces)
    {
        IUnknown* pIdentity = QueryAs<IUnknown>(pInterface, IID_IUnknown);
        EXPECT_EQ(pIdentity, pUnk);
        if (pIdentity != nullptr)
            pIdentity->Release();
    }
    // Back to the same part from another one.
    ITestCounter* pCounterAgain = QueryAs<ITestCounter>(pDispatch, IID_ITestCounter);
    EXPECT_EQ(pCounterAgain, pCounter);

    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(pUnk->QueryInterface(IID_IStream, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);

    EXPECT_EQ(pTarget->m_dwRef, 5);
    pCounterAgain->Release();
    pDispatch->Release();
    pName->Release();
    pCounter->Release();
    EXPECT_EQ(pTarget->m_dwRef, 1);
    EXPECT_EQ(g_nLiving, 1);
    pUnk->Release();
    EXPECT_EQ(g_nLiving, 0);
}

TEST_F(AutomationTest, LastReleaseCallsOnFinalRelease)
{
    struct CFinalTarget : public CCounterTarget
    {
        int* m_pnFinal;
        explicit CFinalTarget(int* pnFinal) : m_pnFinal(pnFinal) {}
        void OnFinalRelease() override
        {
            ++*m_pnFinal;
            CCounterTarget::OnFinalRelease();
        }
    };
    int nFinal = 0;
    auto pTarget = new CFinalTarget(&nFinal);
    EXPECT_EQ(pTarget->ExternalAddRef(), 2u);
    EXPECT_EQ(pTarget->InternalAddRef(), 3u);
    EXPECT_EQ(pTarget->ExternalRelease(), 2u);
    EXPECT_EQ(pTarget->InternalRelease(), 1u);
    EXPECT_EQ(nFinal, 0);
    EXPECT_EQ(g_nLiving, 1);
    EXPECT_EQ(pTarget->ExternalRelease(), 0u);
    EXPECT_EQ(nFinal, 1);
    EXPECT_EQ(g_nLiving, 0);
}

TEST_F(AutomationTest, DispatchPartAppearsWithAutomation)
{
    CCounterTarget target;
    EXPECT_EQ(target.GetIDispatch(FALSE), nullptr);
    EXPECT_EQ(target.GetInterface(&IID_IDispatch), nullptr);
    // Without automation the identity is the first part of the map.
    EXPECT_EQ(target.GetInterface(&IID_IUnknown), target.GetInterface(&IID_ITestCounter));

    target.EnableAutomation();
    LPDISPATCH pDispatch = target.GetIDispatch(TRUE);
    ASSERT_NE(pDispatch, nullptr);
    EXPECT_EQ(target.m_dwRef, 2);
    EXPECT_EQ(static_cast<LPUNKNOWN>(pDispatch), target.GetInterface(&IID_IDispatch));
    EXPECT_EQ(CCmdTarget::FromIDispatch(pDispatch), &target);

    UINT nCount = 99;
    EXPECT_EQ(pDispatch->GetTypeInfoCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 0u);
    ITypeInfo* pTypeInfo = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(pDispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &pTypeInfo), DISP_E_BADINDEX);
    EXPECT_EQ(pTypeInfo, nullptr);
    OLECHAR szName[] = L"Total";
    LPOLESTR names[] = {szName};
    DISPID dispid = 0;
    EXPECT_EQ(pDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispid, DISPID_UNKNOWN);
    DISPPARAMS params = {};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(pDispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
        DISP_E_MEMBERNOTFOUND);

    pDispatch->Release();
    EXPECT_EQ(target.m_dwRef, 1);
}

// An IDispatch written by someone else.
class CForeignDispatch : public IDispatch
{
public:
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(QueryInterface)(REFIID, LPVOID* ppvObj) override
    {
        *ppvObj = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

TEST_F(AutomationTest, FromIDispatchRejectsForeignObjects)
{
    EXPECT_EQ(CCmdTarget::FromIDispatch(nullptr), nullptr);
    CForeignDispatch foreign;
    EXPECT_EQ(CCmdTarget::FromIDispatch(&foreign), nullptr);

    CNamedCounterTarget target(1);
    EXPECT_EQ(CCmdTarget::FromIDispatch(target.GetIDispatch(FALSE)), &target);
    // A part of the same object that is not its IDispatch part.
    EXPECT_EQ(CCmdTarget::FromIDispatch(reinterpret_cast<LPDISPATCH>(target.GetInterface(&IID_ITestCounter))),
        nullptr);
}

TEST_F(AutomationTest, InitInterfacePartKeepsTheOffset)
{
    CNamedCounterTarget target(3);
    auto pName = reinterpret_cast<BYTE*>(target.GetInterface(&IID_ITestName));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(reinterpret_cast<BYTE*>(&target) + target.m_xName.m_nOffset, pName);
}

TEST_F(AutomationTest, ResultExpectedResetsAfterReading)
{
    CCmdTarget target;
    EXPECT_TRUE(target.IsResultExpected());
    target.m_bResultExpected = FALSE;
    EXPECT_FALSE(target.IsResultExpected());
    EXPECT_TRUE(target.IsResultExpected());
}

TEST_F(AutomationTest, ExternalDisconnectLeavesTheObjectToItsOwner)
{
    auto pTarget = new CNamedCounterTarget(9);
    // Marshal the object so that the system holds a stub on it, as a remote client would.
    IStream* pStream = nullptr;
    ASSERT_EQ(::CoMarshalInterThreadInterfaceInStream(IID_IUnknown, pTarget->GetControllingUnknown(), &pStream), S_OK);
    EXPECT_GT(pTarget->m_dwRef, 1);

    pTarget->ExternalDisconnect();
    EXPECT_EQ(pTarget->m_dwRef, 0);
    EXPECT_EQ(g_nLiving, 1);
    // Disconnected: further releases no longer count.
    EXPECT_EQ(pTarget->ExternalRelease(), 0u);
    pTarget->ExternalDisconnect();
    EXPECT_EQ(g_nLiving, 1);

    ::CoReleaseMarshalData(pStream);
    pStream->Release();
    delete pTarget;
    EXPECT_EQ(g_nLiving, 0);
}

// An outer object that aggregates a counter target: the counter's interface appears as the outer's own.
class COuterTarget : public CCmdTarget
{
public:
    COuterTarget()
    {
        ++g_nLiving;
        EnableAutomation();
        auto pInner = new CCounterTarget;
        pInner->EnableAggregation();
        pInner->m_pOuterUnknown = GetControllingUnknown();
        m_pInnerCounter = pInner;
        m_lpAggregate = &pInner->m_xInnerUnknown;
    }
    ~COuterTarget() override
    {
        if (m_lpAggregate != nullptr)
            m_lpAggregate->Release();
        --g_nLiving;
    }

    LPUNKNOWN m_lpAggregate = nullptr;
    CCounterTarget* m_pInnerCounter = nullptr;

protected:
    DECLARE_INTERFACE_MAP()
};

BEGIN_INTERFACE_MAP(COuterTarget, CCmdTarget)
    INTERFACE_AGGREGATE(COuterTarget, m_lpAggregate)
END_INTERFACE_MAP()

TEST_F(AutomationTest, AggregateAnswersThroughTheOuterObject)
{
    auto pOuter = new COuterTarget;
    CCounterTarget* pInner = pOuter->m_pInnerCounter;
    EXPECT_TRUE(pInner->IsAggregationEnabled());
    EXPECT_EQ(g_nLiving, 2);
    LPUNKNOWN pOuterUnk = pOuter->GetControllingUnknown();
    EXPECT_EQ(pInner->GetControllingUnknown(), pOuterUnk);

    ITestCounter* pCounter = QueryAs<ITestCounter>(pOuterUnk, IID_ITestCounter);
    ASSERT_NE(pCounter, nullptr);
    EXPECT_EQ(static_cast<LPUNKNOWN>(pCounter), pInner->GetInterface(&IID_ITestCounter));
    pCounter->Bump(4);
    EXPECT_EQ(pInner->m_nTotal, 4);
    // References through the inner part count on the outer object.
    EXPECT_EQ(pOuter->m_dwRef, 2);
    EXPECT_EQ(pInner->m_dwRef, 1);

    IUnknown* pIdentity = QueryAs<IUnknown>(pCounter, IID_IUnknown);
    EXPECT_EQ(pIdentity, pOuterUnk);
    IDispatch* pDispatch = QueryAs<IDispatch>(pCounter, IID_IDispatch);
    EXPECT_EQ(pDispatch, pOuter->GetIDispatch(FALSE));
    if (pIdentity != nullptr)
        pIdentity->Release();
    if (pDispatch != nullptr)
        pDispatch->Release();

    pCounter->Release();
    EXPECT_EQ(pOuter->m_dwRef, 1);
    pOuterUnk->Release();
    EXPECT_EQ(g_nLiving, 0);
}
} // namespace
