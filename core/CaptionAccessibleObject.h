// The accessible title bar of a frame or dialog whose caption the library draws itself: the system's own title
// bar object is gone with the system caption, so this element describes the caption and, as its children, the
// caption buttons drawn on it.
#pragma once
#include "mfc/mfc.h"

#include "core/Accessibility.h"

class CKVXPCaptionButton;

class CKVXPCaptionAccessibleObject : public CKVXPBaseAccessibleObject
{
public:
    CKVXPCaptionAccessibleObject() = default;

    // The owner is going: clients that still hold the object find no window and no buttons from now on, and the
    // owner's reference is dropped. pObject becomes NULL.
    static void AFXAPI ReleaseForOwner(CKVXPCaptionAccessibleObject*& pObject);

    // NULL for an index outside the button list; child n is button n - 1.
    CKVXPCaptionButton* GetButton(int nIndex) const;
    // From the owner's window coordinates to the screen; bButton for a caption button's rectangle.
    void ToScreen(RECT* pRect, BOOL bButton) const;

    HRESULT AccGetParent(IDispatch** ppdispParent) override;
    HRESULT AccGetChildCount(long* pcountChildren) override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT AccGetDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT AccGetRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccGetDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    // The frame or dialog whose caption is described.
    CWnd* m_pOwnerWnd = nullptr;
    // The owner's own list of caption buttons, read live, in drawing order.
    CObList* m_pCaptionButtons = nullptr;
    // Relative to the owner's window rectangle, as it was when the object was made.
    RECT m_rectCaption = {};

protected:
    BOOL HasOwnerWindow() const { return AfxGetSafeHwnd(m_pOwnerWnd) != nullptr; }
    // The button of a VT_I4 child id above 0, else NULL.
    CKVXPCaptionButton* ButtonOfChild(const VARIANT& varChild) const;
    // The caption's name or description for self, the button's for a child; E_INVALIDARG for a bad child.
    HRESULT AnswerCaptionText(const VARIANT& varChild, BSTR* psz, BOOL bDescription) const;
};
