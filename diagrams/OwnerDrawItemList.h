// A list of cards (a caption, an image of the list's strip and lines of text) that an owner-drawn control
// measures and draws: in full, with the image at its own size beside the caption and the lines, or compact, on
// one row of the control.
#pragma once
#include "mfc/mfc.h"

#include <initializer_list>

#include "themes/ImageStrip.h"

// The control that shows the list: it gives the window whose DPI and fonts apply and the spacing of the cards.
class CKVXPOwnerDrawItemListOwner
{
public:
    virtual ~CKVXPOwnerDrawItemListOwner() = default;
    virtual CWnd* GetItemListWnd() = 0;
    // Around the card, in pixels for that window.
    virtual int GetItemListMargin() = 0;
    // Between the image and the text, in pixels for that window.
    virtual double GetItemListSpacing() = 0;
};

struct CKVXPOwnerDrawItem
{
    CString m_strCaption;
    int m_nImage = -1;
    CStringArray m_arLines;
};

class CKVXPOwnerDrawItemList
{
public:
    explicit CKVXPOwnerDrawItemList(CKVXPOwnerDrawItemListOwner& owner) : m_owner(owner) {}
    ~CKVXPOwnerDrawItemList() { RemoveAll(); }
    CKVXPOwnerDrawItemList(const CKVXPOwnerDrawItemList&) = delete;
    CKVXPOwnerDrawItemList& operator=(const CKVXPOwnerDrawItemList&) = delete;

    // Returns the index of the new item.
    int AddItem(LPCWSTR lpszCaption, int nImage, std::initializer_list<LPCWSTR> lines);
    void RemoveAll();
    int GetCount() const { return (int)m_arItems.GetSize(); }
    BOOL IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    const CKVXPOwnerDrawItem* GetItem(int nIndex) const { return IsValidIndex(nIndex) ? m_arItems[nIndex] : nullptr; }

    CKVXPImageStrip& GetImages() { return m_images; }
    double GetScale() const { return m_dblScale; }
    void SetScale(double dblScale) { m_dblScale = dblScale; }

    // The size of the full form; (0, 0) for an index outside the list.
    CSize MeasureItem(CDC* pDC, int nIndex);
    // bFull chooses the full form; the text is drawn in the DC's text colour.
    void DrawItem(CDC* pDC, const CRect& rect, int nIndex, BOOL bFull);

protected:
    CSize GetImageSize() const;
    void DrawImage(CDC* pDC, const CRect& rect, int nImage);
    // The text block of the full form, measured with DT_CALCRECT when bMeasure.
    CSize DrawTextBlock(CDC* pDC, const CKVXPOwnerDrawItem& item, CRect rect, BOOL bMeasure);
    void DrawFull(CDC* pDC, const CRect& rect, const CKVXPOwnerDrawItem& item);
    void DrawCompact(CDC* pDC, const CRect& rect, const CKVXPOwnerDrawItem& item);

    CKVXPOwnerDrawItemListOwner& m_owner;
    CArray<CKVXPOwnerDrawItem*, CKVXPOwnerDrawItem*> m_arItems;
    CKVXPImageStrip m_images;
    double m_dblScale = 1.0;
};
