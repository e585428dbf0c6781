// A drop-list combo box whose items are colours: each item's data is a COLORREF, drawn as a box beside the item's
// name; -1 is the none item and 0xFF000000 the automatic item, drawn in the default colour.
#pragma once
#include "mfc/mfc.h"

#include "controls/ComboBox.h"

class CKVXPColorComboBox : public CKVXPComboBox
{
    DECLARE_DYNAMIC(CKVXPColorComboBox)
public:
    // The item data of the automatic item.
    static constexpr COLORREF kAutomaticColor = 0xFF000000;

    CKVXPColorComboBox();
    ~CKVXPColorComboBox() override;

    // Fills the system-colour and palette name tables once.
    static void AFXAPI InitColorNames();
    // The names of system colours 0 to 30 (25 has none); empty for other indexes.
    static CString AFXAPI GetSystemColorName(int nIndex);
    static int AFXAPI GetSystemColorNameCount();
    // "Default" for -1, then the ten palette colours; empty for other indexes.
    static CString AFXAPI GetPaletteColorName(int nIndex);
    static int AFXAPI GetPaletteColorNameCount();

    void SetDefaultColor(COLORREF clr);
    COLORREF GetDefaultColor() const { return m_clrDefault; }

    void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex, COLORREF clrText, BOOL bSelected, BOOL bFace) override;

protected:
    COLORREF m_clrDefault;
};
