// One item of a colour bar: a colour box of the palette or of the document colours, the automatic button, the
// other-colour button, the caption of the document colours, or the preview box of a custom current colour.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

class CKVXPColorBar;

class CKVXPToolBarColorButton : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CKVXPToolBarColorButton)
public:
    CKVXPToolBarColorButton();
    // clr -1 stands for the automatic colour.
    CKVXPToolBarColorButton(COLORREF clr, BOOL bAutomatic = FALSE, BOOL bOther = FALSE, LPCWSTR lpszText = nullptr,
                            BOOL bLabel = FALSE, BOOL bDocument = FALSE, BOOL bPreview = FALSE);
    ~CKVXPToolBarColorButton() override;

    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL FillToolTipInfo(CWnd* pWnd, TOOLINFO* pTI) override;

    void DrawColorBox(CDC* pDC, const CRect& rect, BOOL bChecked);
    // Colour boxes and the preview; not the text items.
    BOOL IsTextItem() const { return m_bIsAutomatic || m_bIsOther || m_bIsLabel; }

    COLORREF m_Color;
    // The item is the bar's current colour.
    BOOL m_bSelected;
    BOOL m_bIsAutomatic;
    BOOL m_bIsOther;
    BOOL m_bIsLabel;
    BOOL m_bIsDocument;
    BOOL m_bIsPreview;

protected:
    BOOL IsItemDisabled() const;
    void DrawEtchedFrame(CDC* pDC, const CRect& rect);
    void DrawItemText(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlight, BOOL bDisabled);

    CKVXPColorBar* m_pParentBar;
};
