// The one item type of every toolbar, menu bar and popup menu bar: a plain object (not a window) with a
// command, style and state bits, an image, a label, its place on the bar and the window that holds it.
#pragma once
#include "mfc/mfc.h"

class CToolTipCtrl;

class CKVXPToolbarButton : public CObject
{
    DECLARE_SERIAL(CKVXPToolbarButton)
public:
    CKVXPToolbarButton();
    // iImage -2 takes the command's standard image from the command manager.
    CKVXPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CKVXPToolbarButton() override;
    CKVXPToolbarButton(const CKVXPToolbarButton&) = delete;
    CKVXPToolbarButton& operator=(const CKVXPToolbarButton&) = delete;

    virtual BOOL IsCustomizable() const;
    virtual BOOL HasOpenPopup() const { return FALSE; }
    virtual void SetImageIndex(int iImage);

    CWnd* GetParentWnd() const { return m_pWndParent; }
    UINT GetStyle() const { return m_nStyle; }
    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }

    // Commands whose buttons are never customizable, whatever their own flag says.
    static CList<UINT, UINT> s_lstNonCustomizableCommands;
    static BOOL s_bWrapLabelsBelowImages;
    // Setting a standard image also records it with the command manager.
    static BOOL s_bUpdateImages;

    BOOL m_bUserButton;
    UINT m_nID;
    UINT m_nStyle;
    CString m_strText;
    BOOL m_bText;
    BOOL m_bImage;
    BOOL m_bWrap;
    // Neither read, copied nor stored by the button itself.
    BOOL m_bAuxFlag;
    BOOL m_bTextBelow;
    // The Customize dialog's name for the command where the label alone is ambiguous; never drawn on a bar.
    CString m_strSecondText;
    BOOL m_bDragFromCollection;
    DWORD_PTR m_dwdItemData;
    CRect m_rect;
    // For a separator: its width (0 or less gives the default).
    int m_iImage;
    int m_iUserImage;
    BOOL m_bLocked;
    BOOL m_bHiddenByLayout;
    CSize m_sizeLabel;
    // While non-zero the face is not filled: a caller that filled it itself sets it around the base drawing.
    WORD m_wSkipFaceFill;
    BOOL m_bOnToolbarLook;
    BOOL m_bHorz;
    BOOL m_bCustomizeLook;
    BOOL m_bVisible;
    CWnd* m_pWndParent;
    BOOL m_bOnGlass;
    int m_nAuxWord;
    BOOL m_bFrameDrewImage;
    BOOL m_bPasting;
    BOOL m_bNoCustomize;
    // 1 widens a horizontal button by 16 pixels.
    int m_nDisplayMode;
    CString m_strAccTestingName;
    BOOL m_bWidthDragging;
    BOOL m_bStyleApplied;
    BOOL m_bContentDialogForTwins;
    BOOL m_bCreatingForDialog;
    BOOL m_bContentDialogCancel;
    BOOL m_bContentDialogAllowed;
    int m_nDrawState;
    // The tooltip of a hosted control; not owned.
    CToolTipCtrl* m_pToolTip;
    BOOL m_bDrawingHighlighted;
    BOOL m_bLabelSection15;
    BOOL m_bInMenu;
    // The button-content dialog while it is open; not owned.
    CWnd* m_pContentDialog;
};
