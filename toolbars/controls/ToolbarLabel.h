// A toolbar item that only shows text: never highlighted or greyed, without image or window, and left out of the
// toolbar's overflow menu.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

class CKVXPToolbarLabel : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CKVXPToolbarLabel)
public:
    explicit CKVXPToolbarLabel(UINT nID = 0, LPCWSTR lpszText = nullptr);
    ~CKVXPToolbarLabel() override = default;

    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;
    BOOL CanShowInOverflowMenu() const override { return FALSE; }
};
