// The first item of a menu bar while an MDI child is maximized: the child's small icon, opening the child's
// system menu.
#pragma once
#include "toolbars/ToolbarMenuButton.h"

class CKVXPToolbarSystemMenuButton : public CKVXPToolbarMenuButton
{
    DECLARE_SERIAL(CKVXPToolbarSystemMenuButton)
public:
    CKVXPToolbarSystemMenuButton();
    // A NULL icon shows the default application icon.
    CKVXPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hIcon);

    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void CreateItemsFromMenu(HMENU hMenu) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void HandleDoubleClick(CWnd* pWnd) override;
    void CancelPopupState() override;
    HMENU BuildPopupMenuHandle() override;
    void PreparePopupTarget() override;
    BOOL IsOrdinaryMenuButton() const override { return FALSE; }
    BOOL CanDrag() const override { return FALSE; }
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;

    HICON GetIcon() const { return m_hIcon; }
    HMENU GetSysMenu() const { return m_hSysMenu; }

    // Neither is owned: both belong to the MDI child.
    HICON m_hIcon;
    HMENU m_hSysMenu;
};

// The MDI frame that a menu bar (docked, or floating in a mini frame) serves; NULL when the frame is no MDI frame.
CMDIFrameWnd* AFXAPI KVXPGetMdiFrameOfBar(CWnd* pBar);
