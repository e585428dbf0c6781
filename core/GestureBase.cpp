#include "core/GestureBase.h"
#include "core/Utilities.h"

#include <cstring>

namespace
{
const wchar_t kLegacyProperty[] = L"KVQZGestureLegacy";
constexpr DWORD kAllPanOptions = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                                 GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;

template <typename Fn>
Fn BindExport(HMODULE hModule, const char* lpszName)
{
    return hModule != nullptr ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)))
                              : nullptr;
}

void ResetGestureInfo(GESTUREINFO* pInfo)
{
    std::memset(pInfo, 0, sizeof(GESTUREINFO));
    pInfo->cbSize = sizeof(GESTUREINFO);
}

// The rotation of one step: the 16-bit angle argument (4 pi over its whole range) fell by d since the previous
// message. Signed, so a small turn either way stays small instead of wrapping to about -2 pi.
double RotationAngle(ULONGLONG ullPrevious, ULONGLONG ullCurrent)
{
    const auto d = static_cast<SHORT>(static_cast<WORD>(ullPrevious) - static_cast<WORD>(ullCurrent));
    return d * 1.5259021896696422e-05 * 12.5663706;
}
} // namespace

// ---- CKVXPGestureSupport ----

CKVXPGestureSupport::CKVXPGestureSupport()
{
    BindGestureFunctions();
    BindPanningFeedbackFunctions();
}

CKVXPGestureSupport& AFXAPI CKVXPGestureSupport::Get()
{
    static CKVXPGestureSupport support;
    return support;
}

void CKVXPGestureSupport::BindGestureFunctions()
{
    m_hUser32 = GetUtilities()->LoadLibrary(L"USER32.DLL");
    m_pfnGetGestureInfo = BindExport<GetGestureInfoFn>(m_hUser32, "GetGestureInfo");
    m_pfnCloseGestureInfoHandle = BindExport<CloseGestureInfoHandleFn>(m_hUser32, "CloseGestureInfoHandle");
    m_pfnSetGestureConfig = BindExport<SetGestureConfigFn>(m_hUser32, "SetGestureConfig");
}

void CKVXPGestureSupport::BindPanningFeedbackFunctions()
{
    m_hUxTheme = GetUtilities()->LoadLibrary(L"UxTheme.dll");
    m_pfnBeginPanningFeedback = BindExport<BeginPanningFeedbackFn>(m_hUxTheme, "BeginPanningFeedback");
    m_pfnEndPanningFeedback = BindExport<EndPanningFeedbackFn>(m_hUxTheme, "EndPanningFeedback");
    m_pfnUpdatePanningFeedback = BindExport<UpdatePanningFeedbackFn>(m_hUxTheme, "UpdatePanningFeedback");
}

CKVXPGestureSupport::CFunctions CKVXPGestureSupport::GetFunctions() const
{
    return {m_pfnGetGestureInfo,       m_pfnCloseGestureInfoHandle, m_pfnSetGestureConfig,
            m_pfnBeginPanningFeedback, m_pfnEndPanningFeedback,     m_pfnUpdatePanningFeedback};
}

void CKVXPGestureSupport::SetFunctions(const CFunctions& functions)
{
    m_pfnGetGestureInfo = functions.pfnGetGestureInfo;
    m_pfnCloseGestureInfoHandle = functions.pfnCloseGestureInfoHandle;
    m_pfnSetGestureConfig = functions.pfnSetGestureConfig;
    m_pfnBeginPanningFeedback = functions.pfnBeginPanningFeedback;
    m_pfnEndPanningFeedback = functions.pfnEndPanningFeedback;
    m_pfnUpdatePanningFeedback = functions.pfnUpdatePanningFeedback;
}

BOOL CKVXPGestureSupport::SetGestureConfig(HWND hWnd, CKVXPGestureConfig* pConfig, BOOL bLegacy)
{
    if (m_pfnSetGestureConfig == nullptr || pConfig == nullptr ||
        !m_pfnSetGestureConfig(hWnd, 0, static_cast<UINT>(pConfig->GetCount()), pConfig->GetEntries(),
                               sizeof(GESTURECONFIG)))
        return FALSE;
    ::SetPropW(hWnd, kLegacyProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(bLegacy ? 1 : 0)));
    return TRUE;
}

BOOL AFXAPI CKVXPGestureSupport::IsLegacyWindow(HWND hWnd)
{
    return ::GetPropW(hWnd, kLegacyProperty) != nullptr;
}

BOOL CKVXPGestureSupport::GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo)
{
    return m_pfnGetGestureInfo != nullptr && m_pfnGetGestureInfo(hGestureInfo, pGestureInfo);
}

void CKVXPGestureSupport::CloseGestureInfoHandle(HGESTUREINFO hGestureInfo)
{
    if (m_pfnCloseGestureInfoHandle != nullptr)
        m_pfnCloseGestureInfoHandle(hGestureInfo);
}

void CKVXPGestureSupport::BeginPanningFeedback(HWND hWnd)
{
    if (m_pfnBeginPanningFeedback != nullptr)
        m_pfnBeginPanningFeedback(hWnd);
}

void CKVXPGestureSupport::EndPanningFeedback(HWND hWnd, BOOL bAnimateBack)
{
    if (m_pfnEndPanningFeedback != nullptr)
        m_pfnEndPanningFeedback(hWnd, bAnimateBack);
}

void CKVXPGestureSupport::UpdatePanningFeedback(HWND hWnd, LONG lTotalOverpanOffsetX, LONG lTotalOverpanOffsetY,
                                                BOOL fInInertia)
{
    if (m_pfnUpdatePanningFeedback != nullptr)
        m_pfnUpdatePanningFeedback(hWnd, lTotalOverpanOffsetX, lTotalOverpanOffsetY, fInInertia);
}

// ---- CKVXPGestureConfig ----

CKVXPGestureConfig::CKVXPGestureConfig() : m_pEntries(new GESTURECONFIG[5])
{
    const DWORD arIds[] = {GID_ZOOM, GID_PAN, GID_ROTATE, GID_TWOFINGERTAP, GID_PRESSANDTAP};
    for (int i = 0; i < m_nCount; ++i)
        m_pEntries[i] = {arIds[i], arIds[i] == GID_PAN ? 0u : 1u, 0u};
    EnableRotate(FALSE);
    EnablePan(TRUE, kAllPanOptions & ~GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY);
}

CKVXPGestureConfig::~CKVXPGestureConfig()
{
    delete[] m_pEntries;
}

const GESTURECONFIG* CKVXPGestureConfig::Find(DWORD dwID) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_pEntries[i].dwID == dwID)
            return &m_pEntries[i];
    return nullptr;
}

BOOL CKVXPGestureConfig::Modify(DWORD dwID, DWORD dwWant, DWORD dwBlock)
{
    auto* pEntry = const_cast<GESTURECONFIG*>(Find(dwID));
    if (pEntry == nullptr)
        return FALSE;
    pEntry->dwWant |= dwWant;
    pEntry->dwBlock |= dwBlock;
    pEntry->dwWant &= ~dwBlock;
    pEntry->dwBlock &= ~dwWant;
    return TRUE;
}

BOOL CKVXPGestureConfig::EnableZoom(BOOL bEnable)
{
    return Modify(GID_ZOOM, bEnable ? GC_ZOOM : 0, bEnable ? 0 : GC_ZOOM);
}

BOOL CKVXPGestureConfig::EnableRotate(BOOL bEnable)
{
    return Modify(GID_ROTATE, bEnable ? GC_ROTATE : 0, bEnable ? 0 : GC_ROTATE);
}

BOOL CKVXPGestureConfig::EnableTwoFingerTap(BOOL bEnable)
{
    return Modify(GID_TWOFINGERTAP, bEnable ? GC_TWOFINGERTAP : 0, bEnable ? 0 : GC_TWOFINGERTAP);
}

BOOL CKVXPGestureConfig::EnablePressAndTap(BOOL bEnable)
{
    return Modify(GID_PRESSANDTAP, bEnable ? GC_PRESSANDTAP : 0, bEnable ? 0 : GC_PRESSANDTAP);
}

BOOL CKVXPGestureConfig::EnablePan(BOOL bEnable, DWORD dwPanOptions)
{
    if (!bEnable)
        return Modify(GID_PAN, 0, kAllPanOptions);
    const DWORD dwOptions = (dwPanOptions & GC_PAN) ? kAllPanOptions : dwPanOptions;
    return Modify(GID_PAN, dwOptions & kAllPanOptions, ~dwOptions & kAllPanOptions);
}

// ---- CKVXPGestureBase ----

CKVXPGestureBase::~CKVXPGestureBase()
{
    delete m_pGestureInfo;
}

BOOL CKVXPGestureBase::ProcessGestureEvent(CWnd* pWnd, WPARAM /*wParam*/, LPARAM lParam)
{
    const HWND hWnd = pWnd->GetSafeHwnd();
    if (CKVXPGestureSupport::IsLegacyWindow(hWnd))
        return TRUE;
    if (m_pGestureInfo == nullptr)
        m_pGestureInfo = new GESTUREINFO;
    ResetGestureInfo(m_pGestureInfo);

    CKVXPGestureSupport& support = CKVXPGestureSupport::Get();
    const auto hGestureInfo = reinterpret_cast<HGESTUREINFO>(lParam);
    if (!support.GetGestureInfo(hGestureInfo, m_pGestureInfo))
    {
        ResetGestureInfo(m_pGestureInfo);
        return TRUE;
    }

    CPoint ptLocation(m_pGestureInfo->ptsLocation.x, m_pGestureInfo->ptsLocation.y);
    ::ScreenToClient(hWnd, &ptLocation);

    switch (m_pGestureInfo->dwID)
    {
    case GID_BEGIN:
        m_ptPrevious = ptLocation;
        m_ullPrevArguments = m_pGestureInfo->ullArguments;
        // Passed on: default processing closes the handle, and a second close would hit a stale handle.
        OnGestureSequenceBegin();
        return TRUE;
    case GID_END:
        m_ptPrevious = CPoint(-1, -1);
        m_ullPrevArguments = 0;
        ResetGestureInfo(m_pGestureInfo);
        OnGestureSequenceEnd();
        return TRUE;
    default:
        break;
    }

    const BOOL bHandled = DispatchGesture(pWnd, ptLocation);
    m_ptPrevious = ptLocation;
    m_ullPrevArguments = m_pGestureInfo->ullArguments;
    if (!bHandled)
        return TRUE;
    support.CloseGestureInfoHandle(hGestureInfo);
    return FALSE;
}

BOOL CKVXPGestureBase::DispatchGesture(CWnd* pWnd, const CPoint& ptLocation)
{
    CKVXPGestureSupport& support = CKVXPGestureSupport::Get();
    const GESTUREINFO& info = *m_pGestureInfo;
    switch (info.dwID)
    {
    case GID_ZOOM:
    {
        const auto nPrevious = static_cast<INT32>(static_cast<DWORD>(m_ullPrevArguments));
        if (m_ullPrevArguments == 0 || nPrevious == 0)
            return FALSE;
        const auto nCurrent = static_cast<INT32>(static_cast<DWORD>(info.ullArguments));
        return HandleZoomGesture(ptLocation, static_cast<double>(nCurrent) / nPrevious);
    }
    case GID_PAN:
    {
        if (info.dwFlags & GF_BEGIN)
            support.BeginPanningFeedback(pWnd->GetSafeHwnd());
        else if (info.dwFlags & GF_END)
            support.EndPanningFeedback(pWnd->GetSafeHwnd(), TRUE);
        CSize sizeOverPan(0, 0);
        const BOOL bHandled = HandlePanGesture(m_ptPrevious, ptLocation, sizeOverPan);
        if (sizeOverPan.cx != 0 || sizeOverPan.cy != 0)
            support.UpdatePanningFeedback(pWnd->GetSafeHwnd(), sizeOverPan.cx, sizeOverPan.cy,
                                          (info.dwFlags & GF_INERTIA) != 0);
        return bHandled;
    }
    case GID_ROTATE:
        if (info.dwFlags & GF_BEGIN)
            return FALSE;
        return HandleRotateGesture(ptLocation, RotationAngle(m_ullPrevArguments, info.ullArguments));
    case GID_TWOFINGERTAP:
        return HandleTwoFingerTapGesture(ptLocation);
    case GID_PRESSANDTAP:
        return HandlePressAndTapGesture(ptLocation, static_cast<DWORD>(info.ullArguments));
    default:
        return FALSE;
    }
}
