// The dock state: where a frame's bars are and whether they show, saved in the application's profile (one
// section per bar and a summary) or in an archive.
#include "mfc/mfc.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDockState, CObject, 0)

namespace
{
// The profile's section and entry names; a program reads the state other versions of it saved.
constexpr LPCTSTR kSummarySection = _T("%s-Summary");
constexpr LPCTSTR kBarSection = _T("%s-Bar%d");
constexpr LPCTSTR kBarEntry = _T("Bar#%d");
constexpr LPCTSTR kBars = _T("Bars");
constexpr LPCTSTR kScreenCX = _T("ScreenCX");
constexpr LPCTSTR kScreenCY = _T("ScreenCY");
constexpr LPCTSTR kBarID = _T("BarID");
constexpr LPCTSTR kVisible = _T("Visible");
constexpr LPCTSTR kHorz = _T("Horz");
constexpr LPCTSTR kFloating = _T("Floating");
constexpr LPCTSTR kMRUWidth = _T("MRUWidth");
constexpr LPCTSTR kXPos = _T("XPos");
constexpr LPCTSTR kYPos = _T("YPos");
constexpr LPCTSTR kDocking = _T("Docking");
constexpr LPCTSTR kMRUDockID = _T("MRUDockID");
constexpr LPCTSTR kMRUDockLeftPos = _T("MRUDockLeftPos");
constexpr LPCTSTR kMRUDockTopPos = _T("MRUDockTopPos");
constexpr LPCTSTR kMRUDockRightPos = _T("MRUDockRightPos");
constexpr LPCTSTR kMRUDockBottomPos = _T("MRUDockBottomPos");
constexpr LPCTSTR kMRUFloatStyle = _T("MRUFloatStyle");
constexpr LPCTSTR kMRUFloatXPos = _T("MRUFloatXPos");
constexpr LPCTSTR kMRUFloatYPos = _T("MRUFloatYPos");

// Counts beyond these come from a damaged profile, not from a frame.
constexpr int kMaxBars = 256;
constexpr int kMaxBarIDs = 1024;
constexpr UINT kDefaultMRUWidth = 32767;

CString SectionName(LPCTSTR lpszFormat, LPCTSTR lpszProfileName, int nIndex = 0)
{
    CString strSection;
    strSection.Format(lpszFormat, lpszProfileName, nIndex);
    return strSection;
}

CSize CurrentScreenSize()
{
    return CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}
}  // namespace

// CControlBarInfo

CControlBarInfo::CControlBarInfo()
{
}

BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString strSection = SectionName(kBarSection, lpszProfileName, nIndex);
    // The section starts empty: entries at their defaults are left out.
    pApp->WriteProfileString(strSection, nullptr, nullptr);

    // An empty dock bar where the frame made it says nothing worth keeping.
    if (m_bDockBar && m_bVisible && !m_bFloating && m_pointPos.x == -1 && m_pointPos.y == -1 &&
        m_arrBarID.GetSize() <= 1)
        return FALSE;

    pApp->WriteProfileInt(strSection, kBarID, static_cast<int>(m_nBarID));
    if (!m_bVisible)
        pApp->WriteProfileInt(strSection, kVisible, m_bVisible);
    if (m_bFloating)
    {
        pApp->WriteProfileInt(strSection, kHorz, m_bHorz);
        pApp->WriteProfileInt(strSection, kFloating, m_bFloating);
    }
    if (m_pointPos.x != -1)
        pApp->WriteProfileInt(strSection, kXPos, m_pointPos.x);
    if (m_pointPos.y != -1)
        pApp->WriteProfileInt(strSection, kYPos, m_pointPos.y);
    if (m_nMRUWidth != kDefaultMRUWidth)
        pApp->WriteProfileInt(strSection, kMRUWidth, static_cast<int>(m_nMRUWidth));
    if (m_bDocking)
    {
        pApp->WriteProfileInt(strSection, kDocking, m_bDocking);
        pApp->WriteProfileInt(strSection, kMRUDockID, static_cast<int>(m_uMRUDockID));
        pApp->WriteProfileInt(strSection, kMRUDockLeftPos, m_rectMRUDockPos.left);
        pApp->WriteProfileInt(strSection, kMRUDockTopPos, m_rectMRUDockPos.top);
        pApp->WriteProfileInt(strSection, kMRUDockRightPos, m_rectMRUDockPos.right);
        pApp->WriteProfileInt(strSection, kMRUDockBottomPos, m_rectMRUDockPos.bottom);
        pApp->WriteProfileInt(strSection, kMRUFloatStyle, static_cast<int>(m_dwMRUFloatStyle));
        pApp->WriteProfileInt(strSection, kMRUFloatXPos, m_ptMRUFloatPos.x);
        pApp->WriteProfileInt(strSection, kMRUFloatYPos, m_ptMRUFloatPos.y);
    }
    // A dock bar's rows; a lone leading NULL is no rows at all.
    if (m_arrBarID.GetSize() > 1)
    {
        pApp->WriteProfileInt(strSection, kBars, static_cast<int>(m_arrBarID.GetSize()));
        for (INT_PTR i = 0; i < m_arrBarID.GetSize(); i++)
        {
            CString strEntry;
            strEntry.Format(kBarEntry, static_cast<int>(i));
            pApp->WriteProfileInt(strSection, strEntry, static_cast<int>(reinterpret_cast<UINT_PTR>(m_arrBarID[i])));
        }
    }
    return TRUE;
}

BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState* pDockState)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString strSection = SectionName(kBarSection, lpszProfileName, nIndex);
    m_nBarID = pApp->GetProfileInt(strSection, kBarID, 0);
    m_bVisible = static_cast<BOOL>(pApp->GetProfileInt(strSection, kVisible, TRUE));
    m_bHorz = static_cast<BOOL>(pApp->GetProfileInt(strSection, kHorz, TRUE));
    m_bFloating = static_cast<BOOL>(pApp->GetProfileInt(strSection, kFloating, FALSE));
    m_pointPos = CPoint(static_cast<int>(pApp->GetProfileInt(strSection, kXPos, -1)),
        static_cast<int>(pApp->GetProfileInt(strSection, kYPos, -1)));
    if (pDockState != nullptr)
        pDockState->ScalePoint(m_pointPos);
    m_nMRUWidth = pApp->GetProfileInt(strSection, kMRUWidth, kDefaultMRUWidth);
    m_bDocking = static_cast<BOOL>(pApp->GetProfileInt(strSection, kDocking, FALSE));
    if (m_bDocking)
    {
        m_uMRUDockID = pApp->GetProfileInt(strSection, kMRUDockID, 0);
        m_rectMRUDockPos.SetRect(static_cast<int>(pApp->GetProfileInt(strSection, kMRUDockLeftPos, 0)),
            static_cast<int>(pApp->GetProfileInt(strSection, kMRUDockTopPos, 0)),
            static_cast<int>(pApp->GetProfileInt(strSection, kMRUDockRightPos, 0)),
            static_cast<int>(pApp->GetProfileInt(strSection, kMRUDockBottomPos, 0)));
        if (pDockState != nullptr)
            pDockState->ScaleRectPos(m_rectMRUDockPos);
        m_dwMRUFloatStyle = pApp->GetProfileInt(strSection, kMRUFloatStyle, 0);
        m_ptMRUFloatPos = CPoint(static_cast<int>(pApp->GetProfileInt(strSection, kMRUFloatXPos, 0)),
            static_cast<int>(pApp->GetProfileInt(strSection, kMRUFloatYPos, 0)));
        if (pDockState != nullptr)
            pDockState->ScalePoint(m_ptMRUFloatPos);
    }

    m_arrBarID.RemoveAll();
    const int nBars = static_cast<int>(pApp->GetProfileInt(strSection, kBars, 0));
    if (nBars < 0 || nBars > kMaxBarIDs)
        return FALSE;
    for (int i = 0; i < nBars; i++)
    {
        CString strEntry;
        strEntry.Format(kBarEntry, i);
        const UINT nID = pApp->GetProfileInt(strSection, strEntry, 0);
        m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(nID)));
    }
    // Only dock bars hold other bars or float.
    m_bDockBar = nBars > 0 || m_bFloating;
    return m_nBarID != 0;
}

void CControlBarInfo::Serialize(CArchive& ar, CDockState* pDockState)
{
    if (ar.IsStoring())
    {
        ar << static_cast<DWORD>(m_nBarID) << static_cast<DWORD>(m_bVisible) << static_cast<DWORD>(m_bFloating)
           << static_cast<DWORD>(m_bHorz) << static_cast<LONG>(m_pointPos.x) << static_cast<LONG>(m_pointPos.y)
           << static_cast<DWORD>(m_nMRUWidth) << static_cast<DWORD>(m_bDocking);
        if (m_bDocking)
        {
            ar << static_cast<DWORD>(m_uMRUDockID) << static_cast<LONG>(m_rectMRUDockPos.left)
               << static_cast<LONG>(m_rectMRUDockPos.top) << static_cast<LONG>(m_rectMRUDockPos.right)
               << static_cast<LONG>(m_rectMRUDockPos.bottom) << m_dwMRUFloatStyle
               << static_cast<LONG>(m_ptMRUFloatPos.x) << static_cast<LONG>(m_ptMRUFloatPos.y);
        }
        ar << static_cast<WORD>(m_arrBarID.GetSize());
        for (INT_PTR i = 0; i < m_arrBarID.GetSize(); i++)
            ar << static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_arrBarID[i]));
        return;
    }

    DWORD dwValue = 0;
    LONG x = 0;
    LONG y = 0;
    ar >> dwValue;
    m_nBarID = dwValue;
    ar >> dwValue;
    m_bVisible = static_cast<BOOL>(dwValue);
    ar >> dwValue;
    m_bFloating = static_cast<BOOL>(dwValue);
    ar >> dwValue;
    m_bHorz = static_cast<BOOL>(dwValue);
    ar >> x >> y;
    m_pointPos = CPoint(x, y);
    if (pDockState != nullptr)
        pDockState->ScalePoint(m_pointPos);
    ar >> dwValue;
    m_nMRUWidth = dwValue;
    ar >> dwValue;
    m_bDocking = static_cast<BOOL>(dwValue);
    if (m_bDocking)
    {
        LONG l = 0, t = 0, r = 0, b = 0;
        ar >> dwValue >> l >> t >> r >> b >> m_dwMRUFloatStyle >> x >> y;
        m_uMRUDockID = dwValue;
        m_rectMRUDockPos.SetRect(l, t, r, b);
        m_ptMRUFloatPos = CPoint(x, y);
        if (pDockState != nullptr)
        {
            pDockState->ScaleRectPos(m_rectMRUDockPos);
            pDockState->ScalePoint(m_ptMRUFloatPos);
        }
    }
    WORD wCount = 0;
    ar >> wCount;
    m_arrBarID.RemoveAll();
    for (WORD i = 0; i < wCount; i++)
    {
        ar >> dwValue;
        m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(dwValue)));
    }
}

// CDockState

CDockState::~CDockState()
{
    Clear();
}

void CDockState::Clear()
{
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

CSize CDockState::GetScreenSize()
{
    return (m_sizeScreen.cx > 0 && m_sizeScreen.cy > 0) ? m_sizeScreen : CurrentScreenSize();
}

void CDockState::SetScreenSize(const CSize& size)
{
    m_sizeScreen = size;
    m_sizeDevice = CurrentScreenSize();
}

void CDockState::ScalePoint(CPoint& pt) const
{
    // Positions saved on another screen keep their proportions, and stay on this screen.
    if (m_sizeScreen.cx <= 0 || m_sizeScreen.cy <= 0 || m_sizeDevice.cx <= 0 || m_sizeDevice.cy <= 0 ||
        m_sizeScreen == m_sizeDevice)
        return;
    if (pt.x != -1)
        pt.x = std::min(::MulDiv(pt.x, m_sizeDevice.cx, m_sizeScreen.cx), static_cast<int>(m_sizeDevice.cx) - 14);
    if (pt.y != -1)
        pt.y = std::min(::MulDiv(pt.y, m_sizeDevice.cy, m_sizeScreen.cy), static_cast<int>(m_sizeDevice.cy) - 14);
}

void CDockState::ScaleRectPos(CRect& rect) const
{
    CPoint pt = rect.TopLeft();
    ScalePoint(pt);
    rect.OffsetRect(pt - rect.TopLeft());
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return;
    const CString strSummary = SectionName(kSummarySection, lpszProfileName);
    const int nOldBars = std::clamp(static_cast<int>(pApp->GetProfileInt(strSummary, kBars, 0)), 0, kMaxBars);

    int nIndex = 0;
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
    {
        if (static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(lpszProfileName, nIndex))
            ++nIndex;
    }
    // Sections a larger state left behind would be read as bars of their own by nothing, but clutter the profile.
    for (int i = nIndex; i < std::max(nOldBars, static_cast<int>(m_arrBarInfo.GetSize())); i++)
        pApp->WriteProfileString(SectionName(kBarSection, lpszProfileName, i), nullptr, nullptr);

    pApp->WriteProfileInt(strSummary, kBars, nIndex);
    const CSize size = GetScreenSize();
    pApp->WriteProfileInt(strSummary, kScreenCX, size.cx);
    pApp->WriteProfileInt(strSummary, kScreenCY, size.cy);
}

BOOL CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return FALSE;
    const CString strSummary = SectionName(kSummarySection, lpszProfileName);
    const int nBars = static_cast<int>(pApp->GetProfileInt(strSummary, kBars, static_cast<UINT>(-1)));
    if (nBars < 0 || nBars > kMaxBars)
        return FALSE;
    SetScreenSize(CSize(static_cast<int>(pApp->GetProfileInt(strSummary, kScreenCX, 0)),
        static_cast<int>(pApp->GetProfileInt(strSummary, kScreenCY, 0))));
    for (int i = 0; i < nBars; i++)
    {
        auto pInfo = new CControlBarInfo;
        m_arrBarInfo.Add(pInfo);
        if (!pInfo->LoadState(lpszProfileName, i, this))
        {
            // A damaged profile is no state at all: half of one would scatter the bars.
            Clear();
            return FALSE;
        }
    }
    return TRUE;
}

void CDockState::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_dwVersion;
        const CSize size = GetScreenSize();
        ar << static_cast<LONG>(size.cx) << static_cast<LONG>(size.cy);
        ar << static_cast<WORD>(m_arrBarInfo.GetSize());
        for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
            static_cast<CControlBarInfo*>(m_arrBarInfo[i])->Serialize(ar, this);
        return;
    }
    Clear();
    ar >> m_dwVersion;
    LONG cx = 0;
    LONG cy = 0;
    ar >> cx >> cy;
    SetScreenSize(CSize(cx, cy));
    WORD wCount = 0;
    ar >> wCount;
    for (WORD i = 0; i < wCount; i++)
    {
        auto pInfo = new CControlBarInfo;
        m_arrBarInfo.Add(pInfo);
        pInfo->Serialize(ar, this);
    }
}
