// The library's parser-free tag markup: elements "<NAME>content</NAME>" without attributes, read by cutting
// them out of a text and written by formatting one element at a time. Visual styles, visual-container and
// ribbon descriptions and saved control settings are stored this way.
#pragma once
#include "mfc/mfc.h"

#include <initializer_list>

class CKVXPColor;
class CKVXPPoint;
class CKVXPSize;
class CKVXPBrush;
class CKVXPImage;
class CKVXPTextFormat;
class CKVXPStrokeStyle;
class CKVXPImageStrip;
class CKVXPRendererInfo;
class CKVXPControlRenderer;
struct CKVXPToolTipParams;

class CKVXPXmlTagBuffer : public CObject
{
public:
    explicit CKVXPXmlTagBuffer(LPCTSTR lpszText = nullptr) { SetText(lpszText); }
    ~CKVXPXmlTagBuffer() override = default;

    void SetText(LPCTSTR lpszText) { m_strBuffer = lpszText != nullptr ? lpszText : L""; }
    // What has not been read yet.
    const CString& GetText() const { return m_strBuffer; }
    // The resource's bytes in the ANSI code page; FALSE when it is missing or empty.
    BOOL LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType);

    // Cuts the first element of the name out of the buffer and gives its trimmed content; nested elements of the
    // same name are matched by depth. FALSE, the buffer unchanged, when there is none or it is not closed.
    BOOL ExtractTag(LPCTSTR lpszTag, CString& strValue);
    // FALSE, with an empty array, also for a text without the separator: one value is not a list.
    static BOOL SplitString(const CString& strText, LPCTSTR lpszSeparator, CStringArray& arrItems, BOOL bTrim = TRUE,
                            BOOL bKeepEmpty = FALSE);

    // --- Scalar values: FALSE with the value unchanged when the element is missing (or empty, for numbers)
    BOOL ReadString(const CString& strTag, CString& strValue);
    BOOL ReadEntityString(const CString& strTag, CString& strValue);
    // Any text but "TRUE" (in any case) reads as FALSE.
    BOOL ReadBool(const CString& strTag, BOOL& bValue);
    BOOL ReadInt(const CString& strTag, int& nValue);
    // The text is read as a 64-bit number and cut to its low 32 bits, so "-1" gives 0xFFFFFFFF.
    BOOL ReadDWord(const CString& strTag, DWORD& dwValue);
    BOOL ReadUInt(const CString& strTag, UINT& nValue);
    BOOL ReadDouble(const CString& strTag, double& dblValue);

    // The element text, empty when there is nothing to write. WriteTag writes a non-empty value even when it
    // equals the default; the other writers leave out values equal to their default.
    static CString WriteTag(const CString& strTag, const CString& strValue, const CString& strDefault = CString(),
                            BOOL bEmptyAllowed = FALSE);
    static CString WriteEntityString(const CString& strTag, const CString& strValue,
                                     const CString& strDefault = CString(), BOOL bEmptyAllowed = FALSE);
    static CString WriteBool(const CString& strTag, BOOL bValue, BOOL bDefault);
    static CString WriteInt(const CString& strTag, int nValue, int nDefault);
    static CString WriteUInt(const CString& strTag, UINT nValue, UINT nDefault);
    static CString WriteDWord(const CString& strTag, DWORD dwValue, DWORD dwDefault);
    static CString WriteDouble(const CString& strTag, double dblValue, double dblDefault);

    // The entity table also maps "&#10;" to a carriage return and "&#13;" to a line feed; stored styles and
    // descriptions rely on that round trip.
    static CString EncodeEntities(const CString& strText);
    // Each entity is decoded once: "&amp;" goes last.
    static void DecodeEntities(CString& strText);

    // An empty item changes nothing; with formatting on, items are separated by "\r\n".
    static void AppendItem(CString& strBuffer, const CString& strItem);
    // Wraps nested content in an element; with formatting on the content is indented by one more tab.
    static void WriteItemTag(CString& strBuffer, const CString& strTag, const CString& strContent,
                             BOOL bWriteEmpty = FALSE);

    // --- Composite values: the element is cut out and its parts are read from its content
    // Three numbers (or the parts R, G, B and an optional A), one number (the COLORREF itself) or four (the
    // bytes from the lowest up). Only the three-number form is recoloured.
    BOOL ReadColor(const CString& strTag, COLORREF& clr);
    BOOL ReadColorF(const CString& strTag, CKVXPColor& color);
    BOOL ReadPoint(const CString& strTag, CPoint& pt);
    BOOL ReadPoint3D(const CString& strTag, CKVXPPoint& pt);
    BOOL ReadSize(const CString& strTag, CSize& size);
    BOOL ReadSizeF(const CString& strTag, CKVXPSize& size);
    // OFFSET and SIZE, LEFTTOP and RIGHTBOTTOM, or LEFT, TOP, RIGHT and BOTTOM (parts or a list of four).
    BOOL ReadRect(const CString& strTag, CRect& rect);
    BOOL ReadBrush(const CString& strTag, CKVXPBrush& brush);
    // A format needs a family and a size; without them the target keeps its value.
    BOOL ReadTextFormat(const CString& strTag, CKVXPTextFormat& format);
    BOOL ReadStrokeStyle(const CString& strTag, CKVXPStrokeStyle& style);

    // Loads the strip from the bitmap resource with the element's size, flags and transparent colour.
    BOOL ReadImageParams(const CString& strTag, CKVXPImageStrip& strip, UINT nResID);
    // The given info keeps its value when the element has no image rectangle.
    BOOL ReadControlRendererParams(const CString& strTag, CKVXPRendererInfo& info);
    BOOL ReadControlRenderer(const CString& strTag, CKVXPControlRenderer& renderer, LPCTSTR lpszResID);
    BOOL ReadTooltipParams(const CString& strTag, CKVXPToolTipParams& params);

    // An image from the content of a texture element; nResID -1 reads the id from the content.
    static BOOL ParseImage(const CString& strContent, CKVXPImage& image, int nResID = -1);
    // Hexadecimal colours ("rrggbb", anything before the last six digits ignored) separated by ";".
    static BOOL ParseColorList(const CString& strText, CArray<COLORREF, COLORREF>& arrColors);
    static CString FormatColorList(const CArray<COLORREF, COLORREF>& arrColors);
    // Moves a colour whose hue is near the base's by the difference from the base to the target.
    static COLORREF RecolorValue(COLORREF clr, COLORREF clrBase, COLORREF clrTarget);

    static CString WriteColor(const CString& strTag, COLORREF clr, COLORREF clrDefault);
    // The opacity is written only when it is not 1.
    static CString WriteColorF(const CString& strTag, const CKVXPColor& color, const CKVXPColor& colorDefault);
    static CString WritePoint(const CString& strTag, const CPoint& pt, const CPoint& ptDefault);
    static CString WritePoint3D(const CString& strTag, const CKVXPPoint& pt, const CKVXPPoint& ptDefault);
    static CString WriteSize(const CString& strTag, const CSize& size, const CSize& sizeDefault);
    static CString WriteSizeF(const CString& strTag, const CKVXPSize& size, const CKVXPSize& sizeDefault);
    static CString WriteRect(const CString& strTag, const CRect& rect, const CRect& rectDefault);
    static CString WriteBrushTag(const CString& strTag, const CKVXPBrush& brush, BOOL bForce = FALSE);
    static CString WriteTextFormatTag(const CString& strTag, const CKVXPTextFormat& format);
    static CString WriteStrokeStyleTag(const CString& strTag, const CKVXPStrokeStyle& style);
    // The content of the elements above; gradient stops are not stored, only the two colours.
    static CString WriteBrush(const CKVXPBrush& brush, BOOL bForce = FALSE);
    static CString WriteTextFormat(const CKVXPTextFormat& format);
    static CString WriteStrokeStyle(const CKVXPStrokeStyle& style);
    static CString WriteImage(const CKVXPImage& image, BOOL bForce = FALSE, BOOL bWithResourceId = TRUE);

    // The header of description files.
    static constexpr LPCTSTR XmlHeader = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    static constexpr LPCTSTR LineFeed = L"\n";

    // Compact text when FALSE; a caller that changes it sets it back before it returns.
    static BOOL m_bFormatTags;
    // Set by a look while it loads a style to be tinted, -1 otherwise.
    static COLORREF m_clrBase;
    static COLORREF m_clrTarget;

protected:
    // The element, or nothing when the value is its default.
    static CString WriteUnlessDefault(const CString& strTag, bool bIsDefault, const CString& strValue)
    {
        return bIsDefault ? CString() : WriteTag(strTag, strValue);
    }
    // Cuts the element out and makes its content the inner buffer.
    BOOL ExtractBuffer(const CString& strTag, CKVXPXmlTagBuffer& inner);
    // The named parts when all are there, else a comma list of exactly as many values.
    BOOL ReadPartsOrList(std::initializer_list<LPCTSTR> parts, CStringArray& arrValues);
    // The same from the content of the element, which is cut out.
    BOOL ReadElementParts(const CString& strTag, std::initializer_list<LPCTSTR> parts, CStringArray& arrValues);
    // The value of the one rectangle form read from this buffer's content.
    BOOL ReadRectForms(CRect& rect);
    static BOOL IsRecoloring();

    CString m_strBuffer;
};
