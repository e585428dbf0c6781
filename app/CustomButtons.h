// Stripwell's own toolbar buttons: a picture drawn from an SVG resource, a slider that shows its value on a scale
// of 0 to 1, and a combo box that lists cities as cards. All three are created by class name, so toolbars saved
// with them come back with working buttons.
#pragma once
#include "mfc/mfc.h"

#include "diagrams/OwnerDrawItemList.h"
#include "svg/SVGImage.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"
#include "toolbars/controls/ToolbarLabel.h"
#include "toolbars/controls/ToolbarSlider.h"

class CMyToolbarImage : public CKVXPToolbarLabel
{
    DECLARE_SERIAL(CMyToolbarImage)
public:
    explicit CMyToolbarImage(UINT nID = 0);
    ~CMyToolbarImage() override = default;

    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;

    const CKVXPSVGImage& GetImage() const { return m_image; }

protected:
    CKVXPSVGImage m_image;
};

class CMyToolbarSlider : public CKVXPToolbarSlider
{
    DECLARE_SERIAL(CMyToolbarSlider)
public:
    explicit CMyToolbarSlider(UINT nID = 0) : CKVXPToolbarSlider(nID, -1, 0, 0) {}
    ~CMyToolbarSlider() override = default;

    // The position in hundredths: 20 reads 0.20.
    BOOL FormatValue(int nValue, CString& strText) override;
};

class COwnerDrawComboBox : public CKVXPToolbarComboBoxButton, public CKVXPOwnerDrawItemListOwner
{
    DECLARE_SERIAL(COwnerDrawComboBox)
public:
    // A button made with id 0 (by class name, or as the copy of another) takes its combo items from the archive
    // or from the button it copies; the cards always come from the city table.
    explicit COwnerDrawComboBox(UINT nID = 0, int nWidth = 0);
    ~COwnerDrawComboBox() override = default;

    // bForContent measures for the button-content dialog, which leaves room for its drop button.
    BOOL OnMeasureDropDownItem(CDC* pDC, int nIndex, CSize& size, BOOL bForContent) override;
    BOOL OnDrawDropDownItem(CDC* pDC, int nIndex, const CRect& rect, BOOL bIsHighlighted) override;

    CWnd* GetItemListWnd() override;
    int GetItemListMargin() override;
    double GetItemListSpacing() override;

    CKVXPOwnerDrawItemList& GetItemList() { return m_itemList; }

protected:
    // Loads the city pictures the first time an item is measured.
    void PrepareImages();

    CKVXPOwnerDrawItemList m_itemList;
};
