#include "mfc/mfc.h"

#include "core/CaptionAccessibleObject.h"

#include "core/Utilities.h"
#include "frames/CaptionButton.h"

namespace
{
BOOL IsCaptionChildSelf(const VARIANT& varChild)
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}
}  // namespace

void AFXAPI CKVXPCaptionAccessibleObject::ReleaseForOwner(CKVXPCaptionAccessibleObject*& pObject)
{
    if (pObject == nullptr)
        return;
    pObject->m_pOwnerWnd = nullptr;
    pObject->m_pCaptionButtons = nullptr;
    ReleaseObject(pObject);
    pObject = nullptr;
}

CKVXPCaptionButton* CKVXPCaptionAccessibleObject::GetButton(int nIndex) const
{
    if (m_pCaptionButtons == nullptr || nIndex < 0 || nIndex >= m_pCaptionButtons->GetCount())
        return nullptr;
    return static_cast<CKVXPCaptionButton*>(m_pCaptionButtons->GetAt(m_pCaptionButtons->FindIndex(nIndex)));
}

CKVXPCaptionButton* CKVXPCaptionAccessibleObject::ButtonOfChild(const VARIANT& varChild) const
{
    return varChild.vt == VT_I4 && varChild.lVal > 0 ? GetButton(static_cast<int>(varChild.lVal) - 1) : nullptr;
}

void CKVXPCaptionAccessibleObject::ToScreen(RECT* pRect, BOOL bButton) const
{
    if (pRect == nullptr || !HasOwnerWindow())
        return;
    CRect rectWindow;
    m_pOwnerWnd->GetWindowRect(&rectWindow);
    CKVXPUtilities* pUtilities = GetUtilities();
    if (bButton && pUtilities->IsWindowRTL(m_pOwnerWnd))
    {
        // A mirrored window maps its buttons through its client coordinates.
        CRect rect(*pRect);
        m_pOwnerWnd->ClientToScreen(&rect);
        CSize sizeFrame;
        pUtilities->GetWindowFrameSize(&sizeFrame, m_pOwnerWnd);
        rect.OffsetRect(sizeFrame.cx / 2, m_rectCaption.top - m_rectCaption.bottom);
        *pRect = rect;
        return;
    }
    ::OffsetRect(pRect, rectWindow.left, rectWindow.top);
}

HRESULT CKVXPCaptionAccessibleObject::AccGetParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!HasOwnerWindow())
        return E_FAIL;
    const HRESULT hr = KVXPAccessibleObjectFromWindow(m_pOwnerWnd->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                      IID_IAccessible, reinterpret_cast<void**>(ppdispParent));
    if (hr == E_FAIL || hr == E_NOINTERFACE)
    {
        *ppdispParent = nullptr;
        return S_FALSE;
    }
    return hr;
}

HRESULT CKVXPCaptionAccessibleObject::AccGetChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = m_pCaptionButtons != nullptr ? static_cast<long>(m_pCaptionButtons->GetCount()) : 0;
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AnswerCaptionText(const VARIANT& varChild, BSTR* psz, BOOL bDescription) const
{
    if (psz == nullptr)
        return E_INVALIDARG;
    *psz = nullptr;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CString strText;
    if (varChild.lVal == CHILDID_SELF)
        strText = bDescription ? L"Window title bar" : L"Title bar";
    else
    {
        CKVXPCaptionButton* pButton = ButtonOfChild(varChild);
        if (pButton == nullptr)
            return E_INVALIDARG;
        auto* pFrameButton = dynamic_cast<CKVXPFrameCaptionButton*>(pButton);
        const BOOL bOwnText = pFrameButton != nullptr && (bDescription ? pFrameButton->GetAccDescription(strText)
                                                                       : pFrameButton->GetAccName(strText));
        if (!bOwnText || strText.IsEmpty())
            strText = bDescription ? L"Window caption button" : L"Caption button";
    }
    *psz = ::SysAllocString(strText);
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AccGetName(VARIANT varChild, BSTR* pszName)
{
    return AnswerCaptionText(varChild, pszName, FALSE);
}

HRESULT CKVXPCaptionAccessibleObject::AccGetDescription(VARIANT varChild, BSTR* pszDescription)
{
    return AnswerCaptionText(varChild, pszDescription, TRUE);
}

HRESULT CKVXPCaptionAccessibleObject::AccGetValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    *pszValue = nullptr;
    // The caption's value is the window's title; whatever the type, a zero child means the caption itself.
    if (varChild.lVal != CHILDID_SELF || !HasOwnerWindow())
        return S_FALSE;
    CString strText;
    m_pOwnerWnd->GetWindowText(strText);
    *pszValue = ::SysAllocString(strText);
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AccGetRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = varChild.lVal == CHILDID_SELF ? ROLE_SYSTEM_TITLEBAR : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AccGetState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (!HasOwnerWindow())
        return E_FAIL;
    LONG nState = 0;
    if (!IsCaptionChildSelf(varChild))
    {
        CKVXPCaptionButton* pButton = ButtonOfChild(varChild);
        if (pButton == nullptr)
            return E_INVALIDARG;
        if (!pButton->m_bEnabled)
            nState |= STATE_SYSTEM_UNAVAILABLE;
        if (pButton->m_bHidden)
            nState |= STATE_SYSTEM_INVISIBLE;
        if (pButton->m_bPushed)
            nState |= STATE_SYSTEM_PRESSED;
        CRect rectButton = pButton->GetRect();
        ToScreen(&rectButton, TRUE);
        CRect rectWindow;
        m_pOwnerWnd->GetWindowRect(&rectWindow);
        if (!rectWindow.PtInRect(rectButton.TopLeft()) && !rectWindow.PtInRect(rectButton.BottomRight()))
            nState |= STATE_SYSTEM_INVISIBLE;
    }
    if (!m_pOwnerWnd->IsWindowEnabled())
        nState |= STATE_SYSTEM_UNAVAILABLE;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (IsCaptionChildSelf(varChild))
        return S_FALSE;
    if (ButtonOfChild(varChild) == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = ::SysAllocString(L"Press");
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                  VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CRect rect;
    const BOOL bButton = !IsCaptionChildSelf(varChild);
    if (bButton)
    {
        CKVXPCaptionButton* pButton = ButtonOfChild(varChild);
        if (pButton == nullptr)
            return E_INVALIDARG;
        rect = pButton->GetRect();
    }
    else
        rect = m_rectCaption;
    ToScreen(&rect, bButton);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CKVXPCaptionAccessibleObject::AccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    if (!HasOwnerWindow())
        return E_FAIL;
    const CPoint pt(xLeft, yTop);
    // Hidden buttons keep their numbers, so the children stay those that get_accChildCount counts.
    for (int nIndex = 0; CKVXPCaptionButton* pButton = GetButton(nIndex); ++nIndex)
    {
        if (pButton->m_bHidden)
            continue;
        CRect rectButton = pButton->GetRect();
        ToScreen(&rectButton, TRUE);
        if (rectButton.PtInRect(pt))
        {
            pvarChild->vt = VT_I4;
            pvarChild->lVal = nIndex + 1;
            return S_OK;
        }
    }
    CRect rectWindow;
    m_pOwnerWnd->GetWindowRect(&rectWindow);
    CRect rectCaption(m_rectCaption);
    rectCaption.OffsetRect(rectWindow.TopLeft());
    if (!rectCaption.PtInRect(pt))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
