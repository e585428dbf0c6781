// The last row of a popup menu whose rarely used commands are hidden: a double chevron that expands the menu.
#pragma once
#include "toolbars/ToolbarMenuButton.h"

class CKVXPShowAllButton : public CKVXPToolbarMenuButton
{
    DECLARE_DYNCREATE(CKVXPShowAllButton)
public:
    CKVXPShowAllButton();
    ~CKVXPShowAllButton() override;

    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Only inside a popup menu bar: a click expands the menu, a delayed request schedules the expansion.
    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay = FALSE) override;
    BOOL FillToolTipInfo(CWnd* pWnd, TOOLINFO* pTI) override;
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;

    // The width of the row's chevron.
    static constexpr int kWidth = 50;
};
