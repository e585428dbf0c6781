// Toolbar combo buttons for text formatting: the installed fonts, and the sizes one font face offers.
// The fonts are enumerated once into a list that every font combo of the process shares.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/controls/ToolbarComboBoxButton.h"

// One enumerated font. Neither creatable nor serialized: the list is rebuilt from the system each run.
class CKVXPFontDescription : public CObject
{
public:
    CKVXPFontDescription(LPCWSTR lpszName, LPCWSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType,
                         int nExtraType = 0)
        : m_strName(lpszName), m_strScript(lpszScript == nullptr ? L"" : lpszScript), m_nCharSet(nCharSet),
          m_nPitchAndFamily(nPitchAndFamily), m_nType(nType & 7), m_nExtraType(nExtraType & 0x70000)
    {
    }
    CKVXPFontDescription(const CKVXPFontDescription& src)
        : CObject(), m_strName(src.m_strName), m_strScript(src.m_strScript), m_nCharSet(src.m_nCharSet),
          m_nPitchAndFamily(src.m_nPitchAndFamily), m_nType(src.m_nType), m_nExtraType(src.m_nExtraType)
    {
    }
    CKVXPFontDescription& operator=(const CKVXPFontDescription&) = delete;
    ~CKVXPFontDescription() override = default;

    CString GetFullName() const;

    CString m_strName;
    CString m_strScript;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    // RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE bits.
    int m_nType;
    // 0x10000 PostScript OpenType, 0x20000 TrueType OpenType, 0x40000 Type 1.
    int m_nExtraType;
};

class CKVXPToolbarFontCombo : public CKVXPToolbarComboBoxButton
{
    DECLARE_SERIAL(CKVXPToolbarFontCombo)
public:
    CKVXPToolbarFontCombo();
    CKVXPToolbarFontCombo(UINT uiID, int iImage, int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
                          BYTE nCharSet = DEFAULT_CHARSET, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0,
                          BYTE nPitchAndFamily = DEFAULT_PITCH);
    // Enumerates into pLstFonts, which the caller owns; such a combo neither uses the shared list nor fills items.
    CKVXPToolbarFontCombo(CObList* pLstFonts, int nFontType, BYTE nCharSet, BYTE nPitchAndFamily);
    ~CKVXPToolbarFontCombo() override;

    virtual BOOL AddFont(const ENUMLOGFONTEX* pelf, int nType, LPCWSTR lpszScript);
    BOOL SelectFont(LPCWSTR lpszName, BYTE nCharSet = DEFAULT_CHARSET, BOOL bExact = FALSE);
    const CKVXPFontDescription* GetFontDesc(int iIndex = -1) const
    {
        return reinterpret_cast<const CKVXPFontDescription*>(GetItemData(iIndex));
    }
    int GetFontType() const { return m_nFontType; }
    BYTE GetCharSet() const { return m_nCharSet; }
    BYTE GetPitchAndFamily() const { return m_nPitchAndFamily; }

    static int AFXAPI CountFaceName(const CString& strFaceName);
    static const CObList& AFXAPI GetSharedFonts() { return s_lstFonts; }
    static int AFXAPI GetSharedFontUsers() { return s_nFontUsers; }
    // How many times the shared list has been enumerated in this process.
    static int AFXAPI GetSharedEnumerations() { return s_nSharedEnumerations; }

    // --- Overrides ---
    void Serialize(CArchive& ar) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    CString GetXmlText() override;
    void ReadXmlChild(CKVXPXmlElement& elem) override;
    CKVXPComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

    // Printer fonts of the default printer join the list; on by default.
    static BOOL s_bIncludePrinterFonts;

protected:
    void EnumerateFonts();
    void FillFontItems();
    CObList& FontList() { return m_pLstFonts != nullptr ? *m_pLstFonts : s_lstFonts; }
    void UseSharedList();
    static void ClearSharedFonts();

    static int CALLBACK EnumScreenFontProc(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD dwType, LPARAM lParam);
    static int CALLBACK EnumPrinterFontProc(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD dwType, LPARAM lParam);

    int m_nFontType;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    CObList* m_pLstFonts;

    static CObList s_lstFonts;
    static int s_nFontUsers;
    static int s_nSharedEnumerations;
};

class CKVXPToolbarFontSizeCombo : public CKVXPToolbarComboBoxButton
{
    DECLARE_SERIAL(CKVXPToolbarFontSizeCombo)
public:
    CKVXPToolbarFontSizeCombo();
    CKVXPToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0);
    ~CKVXPToolbarFontSizeCombo() override;

    void RebuildFontSizes(const CString& strFontName);
    void AddTwipSize(int nTwips) { AddItem(TwipsToPointText(nTwips), (DWORD_PTR)nTwips); }
    static CString AFXAPI TwipsToPointText(int nTwips);

    CKVXPComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

protected:
    // A text that no item carries: nothing selected, the text shown as typed.
    void ShowUnlistedText(const CString& strText);
    static int CALLBACK EnumSizeProc(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD dwType, LPARAM lParam);

    int m_nLogPixelsY;
};
