// An owner-drawn combo box of the installed fonts. It borrows the shared, filtered and sorted font list of the
// toolbar font combo; as the window of such a button, or on a toolbar, the button owns its items.
#pragma once
#include "mfc/mfc.h"

#include "controls/ComboBox.h"

class CKVXPFontDescription;
class CKVXPToolbarFontCombo;

class CKVXPFontComboBox : public CKVXPComboBox
{
    DECLARE_DYNAMIC(CKVXPFontComboBox)
public:
    CKVXPFontComboBox();
    ~CKVXPFontComboBox() override;

    // Before the window exists only stores the filter; on a toolbar or under a button answers FALSE.
    BOOL Setup(int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE, BYTE nCharSet = DEFAULT_CHARSET,
               BYTE nPitchAndFamily = DEFAULT_PITCH);
    void ClearFonts();

    // Set by the toolbar button that creates the box, before the window exists.
    void SetOwnerButton(CKVXPToolbarFontCombo* pButton) { m_pOwnerButton = pButton; }
    CKVXPToolbarFontCombo* GetOwnerButton() const { return m_pOwnerButton; }
    BOOL IsToolBarMode() const { return m_bToolBarMode; }
    const CKVXPFontDescription* GetFontDesc(int nIndex) const;

    // Every name drawn in its own font (symbol fonts excepted), rows 4 pixels higher.
    static BOOL s_bDrawUsingFont;

    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    CSize GetItemSize(CDC* pDC, int nIndex) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex, COLORREF clrText, BOOL bSelected, BOOL bFace) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PreSubclassWindow() override;
    BOOL OwnsItems() const { return !m_bToolBarMode && m_pOwnerButton == nullptr; }
    void SetupOnCreation();
    // The row font for a descriptor, or FALSE when the box's own font applies.
    BOOL CreateRowFont(const CKVXPFontDescription* pDesc, CFont& font);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    BOOL m_bToolBarMode = FALSE;
    int m_nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE;
    BYTE m_nCharSet = DEFAULT_CHARSET;
    BYTE m_nPitchAndFamily = DEFAULT_PITCH;
    CKVXPToolbarFontCombo* m_pOwnerButton = nullptr;
    // Created through Create rather than subclassed: WM_CREATE then sets the box up.
    BOOL m_bCreatedHere = FALSE;
};
