#include "dialogs/ControlsLayout.h"

#include "core/GlobalData.h"
#include "core/Utilities.h"

IMPLEMENT_DYNAMIC(CKVXPControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CKVXPStaticLayout, CKVXPControlsLayout)

BOOL AFXAPI GetWindowAverageCharSize(CWnd* pWnd, CSize& size)
{
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    if (hWnd == nullptr)
        return FALSE;
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(hWnd, WM_GETFONT, 0, 0));
    if (hFont == nullptr)
        return FALSE;

    HDC hDC = ::GetDC(hWnd);
    if (hDC == nullptr)
        return FALSE;
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    TEXTMETRIC tm = {};
    SIZE sizeAlphabet = {};
    static const TCHAR szAlphabet[] = _T("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const BOOL bMeasured = ::GetTextMetrics(hDC, &tm) &&
                           ::GetTextExtentPoint32(hDC, szAlphabet, _countof(szAlphabet) - 1, &sizeAlphabet);
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(hWnd, hDC);
    if (!bMeasured)
        return FALSE;

    const CSize sizeChar((sizeAlphabet.cx / 26 + 1) / 2, tm.tmHeight);
    if (sizeChar.cx <= 0 || sizeChar.cy <= 0)
        return FALSE;
    size = sizeChar;
    return TRUE;
}

// ---- CKVXPControlsLayout ----

void CKVXPControlsLayout::GetHostRect(CRect* pRect)
{
    pRect->SetRectEmpty();
    if (AfxGetSafeHwnd(m_pHostWnd) == nullptr)
        return;
    m_pHostWnd->GetClientRect(pRect);

    CSize sizeMin;
    GetMinSize(&sizeMin);
    pRect->right = pRect->left + std::max(pRect->Width(), static_cast<int>(sizeMin.cx));
    pRect->bottom = pRect->top + std::max(pRect->Height(), static_cast<int>(sizeMin.cy));
}

UINT CKVXPControlsLayout::GetHostDpi()
{
    return AfxGetSafeHwnd(m_pHostWnd) != nullptr ? GetUtilities()->GetWindowDpi(m_pHostWnd) : 0;
}

void CKVXPControlsLayout::GetMinSize(CSize* pSize)
{
    *pSize = m_sizeMin;
    const double dScale = GetScale();
    if (dScale != 1.0)
    {
        pSize->cx = static_cast<int>(m_sizeMin.cx * dScale + 0.5);
        pSize->cy = static_cast<int>(m_sizeMin.cy * dScale + 0.5);
    }
}

double CKVXPControlsLayout::GetScale(UINT nDpi)
{
    if (nDpi == 0)
        nDpi = m_nCurrentDpi;
    if (nDpi == 0 || m_nCreationDpi == 0 || nDpi == m_nCreationDpi)
        return 1.0;
    return static_cast<double>(nDpi) / m_nCreationDpi;
}

// ---- CKVXPStaticLayout ----

BOOL CKVXPStaticLayout::Create(CWnd* pHostWnd)
{
    if (AfxGetSafeHwnd(pHostWnd) == nullptr)
        return FALSE;
    // A dialog object runs again with new windows: anchors and units of the old ones do not carry over.
    m_lstItems.RemoveAll();
    m_sizeBaseUnits = CSize(0, 0);
    m_pHostWnd = pHostWnd;
    m_nCreationDpi = m_nCurrentDpi = GetHostDpi();
    // Dialog-like hosts keep their controls in dialog units, which follow the font the system rescales.
    m_bDpiAware = GetGlobalData()->IsPerMonitorDpiAwareV2() &&
                  (pHostWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pHostWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ||
                   pHostWnd->IsKindOf(RUNTIME_CLASS(CFormView)) || pHostWnd->IsKindOf(RUNTIME_CLASS(CDialogBar)));
    return TRUE;
}

BOOL CKVXPStaticLayout::MeasureBaseUnits()
{
    CSize sizeUnits;
    if (!GetWindowAverageCharSize(m_pHostWnd, sizeUnits))
        return FALSE;
    m_sizeBaseUnits = sizeUnits;
    return TRUE;
}

BOOL CKVXPStaticLayout::Prepare()
{
    if (!m_bDpiAware || (m_sizeBaseUnits.cx > 0 && m_sizeBaseUnits.cy > 0))
        return TRUE;
    if (!MeasureBaseUnits())
        return FALSE;
    // The minimum size was stored in pixels before the units were known: store it again in dialog units.
    SetMinSize(CSize(m_sizeMin));
    return TRUE;
}

void CKVXPStaticLayout::SetMinSize(const CSize& size)
{
    if (m_bDpiAware && m_sizeBaseUnits.cx > 0 && m_sizeBaseUnits.cy > 0)
        m_sizeMin = CSize(::MulDiv(size.cx, 4, m_sizeBaseUnits.cx), ::MulDiv(size.cy, 8, m_sizeBaseUnits.cy));
    else
        m_sizeMin = size;
}

void CKVXPStaticLayout::GetMinSize(CSize* pSize)
{
    if (m_bDpiAware && m_sizeBaseUnits.cx > 0 && m_sizeBaseUnits.cy > 0)
        *pSize = CSize(::MulDiv(m_sizeMin.cx, m_sizeBaseUnits.cx, 4), ::MulDiv(m_sizeMin.cy, m_sizeBaseUnits.cy, 8));
    else
        CKVXPControlsLayout::GetMinSize(pSize);
}

BOOL CKVXPStaticLayout::AnchorControl(UINT nId, int nMoveType, int nSizeType, const CSize& sizeMovePercent,
                                      const CSize& sizeSizePercent)
{
    if (AfxGetSafeHwnd(m_pHostWnd) == nullptr)
        return FALSE;
    return AddControl(::GetDlgItem(m_pHostWnd->GetSafeHwnd(), nId), nMoveType, nSizeType, sizeMovePercent,
                      sizeSizePercent);
}

BOOL CKVXPStaticLayout::FindControl(HWND hWnd, Item* pItem) const
{
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr;)
    {
        const Item& item = m_lstItems.GetNext(pos);
        if (item.m_hWnd == hWnd)
        {
            if (pItem != nullptr)
                *pItem = item;
            return TRUE;
        }
    }
    return FALSE;
}

namespace
{
// A kind keeps only the axes whose percentage is not zero.
int ReduceType(int nType, int nPercentX, int nPercentY)
{
    if (nPercentX == 0)
        nType = (nType == CKVXPStaticLayout::MoveBoth || nType == CKVXPStaticLayout::MoveVert)
                    ? CKVXPStaticLayout::MoveVert
                    : CKVXPStaticLayout::MoveNone;
    if (nPercentY == 0)
        nType = (nType == CKVXPStaticLayout::MoveBoth || nType == CKVXPStaticLayout::MoveHorz)
                    ? CKVXPStaticLayout::MoveHorz
                    : CKVXPStaticLayout::MoveNone;
    return nType;
}

// The percentage of an axis the kind does not follow is of no use.
void ClearUnusedPercent(int nType, int& nPercentX, int& nPercentY)
{
    if (nType == CKVXPStaticLayout::MoveHorz)
        nPercentY = 0;
    else if (nType == CKVXPStaticLayout::MoveVert)
        nPercentX = 0;
}

BOOL FollowsX(int nType)
{
    return nType == CKVXPStaticLayout::MoveHorz || nType == CKVXPStaticLayout::MoveBoth;
}

BOOL FollowsY(int nType)
{
    return nType == CKVXPStaticLayout::MoveVert || nType == CKVXPStaticLayout::MoveBoth;
}
} // namespace

BOOL CKVXPStaticLayout::AddControl(HWND hWnd, int nMoveType, int nSizeType, const CSize& sizeMovePercent,
                                   const CSize& sizeSizePercent)
{
    HWND hHost = AfxGetSafeHwnd(m_pHostWnd);
    if (hHost == nullptr || hWnd == nullptr || !::IsWindow(hWnd) || ::GetParent(hWnd) != hHost)
        return FALSE;
    if (FindControl(hWnd))
        return FALSE;

    Item item;
    item.m_hWnd = hWnd;
    item.m_nMoveType = nMoveType;
    item.m_nSizeType = nSizeType;
    item.m_nMovePercentX = sizeMovePercent.cx;
    item.m_nMovePercentY = sizeMovePercent.cy;
    item.m_nSizePercentX = sizeSizePercent.cx;
    item.m_nSizePercentY = sizeSizePercent.cy;
    AdjustItemTypes(item);

    ClearUnusedPercent(item.m_nMoveType, item.m_nMovePercentX, item.m_nMovePercentY);
    ClearUnusedPercent(item.m_nSizeType, item.m_nSizePercentX, item.m_nSizePercentY);
    item.m_nMoveType = ReduceType(item.m_nMoveType, item.m_nMovePercentX, item.m_nMovePercentY);
    item.m_nSizeType = ReduceType(item.m_nSizeType, item.m_nSizePercentX, item.m_nSizePercentY);

    // Without a host area there is nothing to measure against: the control simply stays where it is.
    if (InitItem(item))
        m_lstItems.AddTail(item);
    return TRUE;
}

void CKVXPStaticLayout::AdjustItemTypes(Item& item)
{
    if (!FollowsY(item.m_nSizeType))
        return;
    TCHAR szClass[32] = {};
    ::GetClassName(item.m_hWnd, szClass, _countof(szClass));
    if (_tcsicmp(szClass, _T("COMBOBOX")) != 0 && _tcsicmp(szClass, _T("ComboBoxEx32")) != 0)
        return;
    // The list of a drop-down combo box opens below it: only a simple one has a height to grow.
    if ((::GetWindowLong(item.m_hWnd, GWL_STYLE) & 0x3) != CBS_SIMPLE)
        item.m_nSizeType = item.m_nSizeType == MoveBoth ? MoveHorz : MoveNone;
}

CRect CKVXPStaticLayout::GetItemRect(const Item& item)
{
    CRect rect;
    ::GetWindowRect(item.m_hWnd, rect);
    ::MapWindowPoints(nullptr, m_pHostWnd->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL CKVXPStaticLayout::InitItem(Item& item)
{
    CRect rectHost;
    GetHostRect(&rectHost);
    if (rectHost.left == 0 && rectHost.top == 0 && rectHost.right == 0 && rectHost.bottom == 0)
        return FALSE;

    const CRect rect = GetItemRect(item);
    double dScaleX = GetScale(), dScaleY = dScaleX;
    if (m_bDpiAware && m_sizeBaseUnits.cx > 0 && m_sizeBaseUnits.cy > 0)
    {
        dScaleX = 4.0 / m_sizeBaseUnits.cx;
        dScaleY = 8.0 / m_sizeBaseUnits.cy;
    }
    item.m_dX = rect.left * dScaleX;
    item.m_dY = rect.top * dScaleY;
    item.m_dCX = rect.Width() * dScaleX;
    item.m_dCY = rect.Height() * dScaleY;

    const double dStepX = rectHost.Width() * dScaleX / 100.0;
    const double dStepY = rectHost.Height() * dScaleY / 100.0;
    if (FollowsX(item.m_nMoveType))
        item.m_dX -= item.m_nMovePercentX * dStepX;
    if (FollowsY(item.m_nMoveType))
        item.m_dY -= item.m_nMovePercentY * dStepY;
    if (FollowsX(item.m_nSizeType))
        item.m_dCX -= item.m_nSizePercentX * dStepX;
    if (FollowsY(item.m_nSizeType))
        item.m_dCY -= item.m_nSizePercentY * dStepY;
    return TRUE;
}

UINT CKVXPStaticLayout::CalcItemRect(const Item& item, CRect* pRect)
{
    pRect->SetRectEmpty();
    CRect rectHost;
    GetHostRect(&rectHost);
    if (rectHost.left == 0 && rectHost.top == 0 && rectHost.right == 0 && rectHost.bottom == 0)
        return SWP_NOSIZE | SWP_NOMOVE;

    double dUnitX = GetScale(), dUnitY = dUnitX;
    if (m_bDpiAware && m_sizeBaseUnits.cx > 0 && m_sizeBaseUnits.cy > 0)
    {
        dUnitX = m_sizeBaseUnits.cx / 4.0;
        dUnitY = m_sizeBaseUnits.cy / 8.0;
    }
    const double dStepX = rectHost.Width() / (dUnitX * 100.0);
    const double dStepY = rectHost.Height() / (dUnitY * 100.0);

    double dX = item.m_dX, dY = item.m_dY, dCX = item.m_dCX, dCY = item.m_dCY;
    UINT nFlags = SWP_NOSIZE | SWP_NOMOVE;
    if (FollowsX(item.m_nMoveType))
    {
        dX += item.m_nMovePercentX * dStepX;
        nFlags = SWP_NOSIZE;
    }
    if (FollowsY(item.m_nMoveType))
    {
        dY += item.m_nMovePercentY * dStepY;
        nFlags &= ~SWP_NOMOVE;
    }
    if (FollowsX(item.m_nSizeType))
    {
        dCX += item.m_nSizePercentX * dStepX;
        nFlags &= ~SWP_NOSIZE;
    }
    if (FollowsY(item.m_nSizeType))
    {
        dCY += item.m_nSizePercentY * dStepY;
        nFlags &= ~SWP_NOSIZE;
    }
    if (dUnitX != 1.0 || dUnitY != 1.0)
    {
        dX *= dUnitX;
        dCX *= dUnitX;
        dY *= dUnitY;
        dCY *= dUnitY;
    }
    pRect->left = rectHost.left + static_cast<int>(dX);
    pRect->top = rectHost.top + static_cast<int>(dY);
    pRect->right = pRect->left + static_cast<int>(dCX);
    pRect->bottom = pRect->top + static_cast<int>(dCY);
    return nFlags;
}

void CKVXPStaticLayout::AdjustLayout()
{
    if (m_lstItems.IsEmpty() || AfxGetSafeHwnd(m_pHostWnd) == nullptr)
        return;
    // A size change that comes before the DPI change is announced would place the controls at the old scale.
    if (GetHostDpi() != m_nCurrentDpi)
        return;

    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstItems.GetCount()));
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr && hdwp != nullptr;)
    {
        const Item& item = m_lstItems.GetNext(pos);
        if (!::IsWindow(item.m_hWnd))
            continue;
        CRect rect;
        const UINT nFlags = CalcItemRect(item, &rect);
        if ((nFlags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE))
            continue;
        hdwp = ::DeferWindowPos(hdwp, item.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                nFlags | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

void CKVXPStaticLayout::OnDpiChanged(UINT nDpi)
{
    if (m_nCreationDpi == 0 || nDpi == 0 || nDpi == m_nCurrentDpi)
        return;
    m_nCurrentDpi = nDpi;
    if (m_bDpiAware)
        MeasureBaseUnits();
    AdjustLayout();
}
