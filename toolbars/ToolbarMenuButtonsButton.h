// The minimize, restore and close buttons that a menu bar shows at its end for a maximized MDI child: they carry
// no command id and send their system command to the child instead.
#pragma once
#include "toolbars/ToolbarButton.h"

class CKVXPToolbarMenuButtonsButton : public CKVXPToolbarButton
{
    DECLARE_DYNCREATE(CKVXPToolbarMenuButtonsButton)
public:
    CKVXPToolbarMenuButtonsButton() : m_uiSystemCommand(0) {}
    // uiCmd: SC_MINIMIZE, SC_RESTORE or SC_CLOSE.
    explicit CKVXPToolbarMenuButtonsButton(UINT uiCmd) : m_uiSystemCommand(uiCmd) {}

    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    BOOL CanDrag() const override { return FALSE; }
    BOOL ShowsHighlightBorder() const override { return FALSE; }
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;

    UINT GetSystemCommand() const { return m_uiSystemCommand; }
    // A click: the system command goes to the active child of the MDI frame the bar serves; without an MDI
    // frame the click only beeps. TRUE in either case.
    BOOL SendToActiveChild(CWnd* pBar) const;

    UINT m_uiSystemCommand;
};
