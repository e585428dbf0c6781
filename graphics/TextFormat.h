// A text format: font attributes, alignment, wrapping and rotation of drawn text.
#pragma once
#include "mfc/mfc.h"

#include "graphics/GraphicsResources.h"

class CKVXPTextFormat : public CKVXPGraphicsResource
{
public:
    enum TextAlignment
    {
        TEXT_ALIGNMENT_LEADING = 0,
        TEXT_ALIGNMENT_TRAILING,
        TEXT_ALIGNMENT_CENTER
    };
    enum TextVerticalAlignment
    {
        TEXT_VERTICAL_ALIGNMENT_TOP = 0,
        TEXT_VERTICAL_ALIGNMENT_BOTTOM,
        TEXT_VERTICAL_ALIGNMENT_CENTER
    };
    static constexpr int FontStyleNormal = 0;
    static constexpr int FontStyleItalic = 2;

    CKVXPTextFormat() = default;
    // A null locale is empty. A scale other than 1 (or 0) means the size is already scaled by it.
    CKVXPTextFormat(const CString& strFamily, float fFontSize, int nWeight = FW_NORMAL, int nStyle = FontStyleNormal, LPCTSTR lpszLocale = NULL,
                    double dblScale = 1.0);
    CKVXPTextFormat(BYTE nCharSet, const CString& strFamily, float fFontSize, int nWeight = FW_NORMAL, int nStyle = FontStyleNormal,
                    double dblScale = 1.0);
    explicit CKVXPTextFormat(const LOGFONT& lf);
    CKVXPTextFormat(const CKVXPTextFormat& src);
    CKVXPTextFormat& operator=(const CKVXPTextFormat&) = delete;
    ~CKVXPTextFormat() override;

    void Destroy(BOOL bDetach = TRUE) override;
    void SerializeResource(CArchive& ar) override;

    BOOL Create(const CString& strFamily, float fFontSize, int nWeight = FW_NORMAL, int nStyle = FontStyleNormal, LPCTSTR lpszLocale = NULL,
                double dblScale = 1.0);
    void CopyFrom(const CKVXPTextFormat& src);
    // The from-LOGFONT and angle-changed flags are not compared.
    BOOL IsEqual(const CKVXPTextFormat& other) const;
    bool operator==(const CKVXPTextFormat& other) const { return IsEqual(other) != FALSE; }

    // A LOGFONT height is taken as the size, negative character heights included.
    void FromLogFont(const LOGFONT& lf);
    // The height is always negative: a character height.
    void ToLogFont(LOGFONT& lf) const;

    void SetFontSize(float fFontSize);
    void RestoreFontSize() { SetFontSize(m_fFontSizeUnscaled); }
    // From the unscaled size (bFromUnscaled) or the current one; a ratio of 1 restores the unscaled
    // size, which scaling keeps, so that repeated scaling always starts from the same size.
    void Scale(double dblRatio, BOOL bFromUnscaled = TRUE);
    void SetFontWeight(int nWeight);
    void SetFontStyle(int nStyle);
    // Icon-glyph font names are exchanged for the one the running Windows version has.
    void SetFontFamily(const CString& strFamily);
    void SetUnderline(BOOL bSet = TRUE);
    void SetStrikethrough(BOOL bSet = TRUE);
    void SetEndEllipsis(BOOL bSet = TRUE);
    void SetShiftByDescent(BOOL bSet = TRUE);
    void SetTextAlignment(int nAlignment);
    void SetTextVerticalAlignment(int nAlignment);
    void SetWordWrap(BOOL bSet = TRUE);
    void SetClipText(BOOL bSet = TRUE);
    void SetColorFont(BOOL bSet = TRUE);
    // Degrees; the GDI back end re-creates its font for a new angle.
    void SetDrawingAngle(double dblAngle);
    void ClearAngleChanged() const { m_bAngleChanged = FALSE; }

    const CString& GetFontFamily() const { return m_strFamily; }
    float GetFontSize() const { return m_fFontSize; }
    float GetFontSizeUnscaled() const { return m_fFontSizeUnscaled; }
    int GetFontWeight() const { return m_nWeight; }
    int GetFontStyle() const { return m_nStyle; }
    CString GetLocale() const { return m_strLocale; }
    BOOL IsUnderline() const { return m_bUnderline; }
    BOOL IsStrikethrough() const { return m_bStrikethrough; }
    BOOL IsEndEllipsis() const { return m_bEndEllipsis; }
    BOOL IsShiftByDescent() const { return m_bShiftByDescent; }
    int GetTextAlignment() const { return m_nTextAlignment; }
    int GetTextVerticalAlignment() const { return m_nTextVerticalAlignment; }
    BOOL IsWordWrap() const { return m_bWordWrap; }
    BOOL IsClipText() const { return m_bClipText; }
    BOOL IsFromLogFont() const { return m_bFromLogFont; }
    double GetDrawingAngle() const { return m_dblDrawingAngle; }
    BOOL IsAngleChanged() const { return m_bAngleChanged; }
    BOOL IsColorFont() const { return m_bColorFont; }

    // The GDI character set of the locale; 1 (default) when the locale names none.
    BYTE GetCharSet() const;
    // "en-US" for 0, "ru-RU" for 204 and so on; empty for a character set without a locale. Only the
    // low byte counts.
    static CString AFXAPI GetLocaleFromCharSet(int nCharSet);

protected:
    CString m_strFamily;
    float m_fFontSize = 0.0f;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikethrough = FALSE;
    BOOL m_bEndEllipsis = FALSE;
    float m_fFontSizeUnscaled = 0.0f;
    int m_nWeight = FW_NORMAL;
    int m_nStyle = FontStyleNormal;
    CString m_strLocale;
    int m_nTextAlignment = TEXT_ALIGNMENT_LEADING;
    int m_nTextVerticalAlignment = TEXT_VERTICAL_ALIGNMENT_TOP;
    BOOL m_bWordWrap = FALSE;
    BOOL m_bShiftByDescent = FALSE;
    BOOL m_bClipText = FALSE;
    BOOL m_bFromLogFont = FALSE;
    double m_dblDrawingAngle = 0.0;
    mutable BOOL m_bAngleChanged = FALSE;
    BOOL m_bColorFont = FALSE;
};

// For a non-zero angle in degrees, the width and height of the axis-aligned box around a rectangle
// of the given size turned by the angle about its corner: the extent of rotated text.
void AFXAPI GetRotatedTextExtent(double dblAngle, CKVXPSize& size);
