// A drop-list combo-box button whose items are colours (the item data) named by their text, filled from the visual
// manager's palette, the named colours or the system colours; its value is the chosen colour.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarComboBoxButton.h"

class CKVXPToolbarColorComboBoxButton : public CKVXPToolbarComboBoxButton
{
    DECLARE_SERIAL(CKVXPToolbarColorComboBoxButton)
public:
    // Colours modes.
    static constexpr int kNoColorsMode = -1;
    static constexpr int kPaletteColorsMode = 0;
    static constexpr int kNamedColorsMode = 1;
    static constexpr int kSystemColorsMode = 2;

    CKVXPToolbarColorComboBoxButton();
    CKVXPToolbarColorComboBoxButton(UINT uiID, int iImage, int iWidth = 0);
    ~CKVXPToolbarColorComboBoxButton() override;

    // clrDefault -1: no automatic item; 0xFF000000 stands for the automatic colour itself.
    void FillPaletteColors(COLORREF clrDefault = 0xFF000000);
    int FillNamedColors();
    int FillSystemColors();

    // The none item (data -1) leads the list from the next filling on.
    void EnableNoneColor(BOOL bEnable, LPCWSTR lpszLabel = nullptr);
    COLORREF GetDefaultColor() const { return m_clrDefault; }
    int GetColorsMode() const { return m_nColorsMode; }

    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    CKVXPComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

protected:
    void OnClearItemData() override { m_nColorsMode = kNoColorsMode; }
    void StartFilling();

    COLORREF m_clrDefault;
    BOOL m_bNoneColor;
    CString m_strNoneColorLabel;
    int m_nColorsMode;
};
