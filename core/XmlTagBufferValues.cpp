#include "mfc/mfc.h"

#include "core/XmlTagBuffer.h"

#include "core/TooltipManager.h"
#include "core/Utilities.h"
#include "graphics/Color.h"
#include "graphics/GraphicsResources.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TextFormat.h"
#include "themes/ControlRenderer.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace
{
constexpr LPCTSTR kXmlTagR = L"R";
constexpr LPCTSTR kXmlTagG = L"G";
constexpr LPCTSTR kXmlTagB = L"B";
constexpr LPCTSTR kXmlTagA = L"A";
constexpr LPCTSTR kXmlTagX = L"X";
constexpr LPCTSTR kXmlTagY = L"Y";
constexpr LPCTSTR kXmlTagZ = L"Z";
constexpr LPCTSTR kXmlTagWidth = L"WIDTH";
constexpr LPCTSTR kXmlTagHeight = L"HEIGHT";
constexpr LPCTSTR kXmlTagOffset = L"OFFSET";
constexpr LPCTSTR kXmlTagSize = L"SIZE";
constexpr LPCTSTR kXmlTagLeftTop = L"LEFTTOP";
constexpr LPCTSTR kXmlTagRightBottom = L"RIGHTBOTTOM";
constexpr LPCTSTR kXmlTagLeft = L"LEFT";
constexpr LPCTSTR kXmlTagTop = L"TOP";
constexpr LPCTSTR kXmlTagRight = L"RIGHT";
constexpr LPCTSTR kXmlTagBottom = L"BOTTOM";
constexpr LPCTSTR kXmlTagResourceId = L"RESOURCE_ID";
constexpr LPCTSTR kXmlTagResourceType = L"RESOURCE_TYPE";
constexpr LPCTSTR kXmlTagPath = L"PATH";
constexpr LPCTSTR kXmlTagMapTo3D = L"MAPTO3D";
constexpr LPCTSTR kXmlTagLightRatio = L"LIGHT_RATIO";
constexpr LPCTSTR kXmlTagColorTheme = L"COLOR_THEME";
constexpr LPCTSTR kXmlTagSizeDest = L"SIZE_DEST";
constexpr LPCTSTR kXmlTagType = L"TYPE";
constexpr LPCTSTR kXmlTagColor = L"COLOR";
constexpr LPCTSTR kXmlTagColors = L"COLORS";
constexpr LPCTSTR kXmlTagOpacity = L"OPACITY";
constexpr LPCTSTR kXmlTagTexture = L"TEXTURE";
constexpr LPCTSTR kXmlTagWatermark = L"WATERMARK";
constexpr LPCTSTR kXmlTagFamily = L"FAMILY";
constexpr LPCTSTR kXmlTagWeight = L"WEIGHT";
constexpr LPCTSTR kXmlTagStyle = L"STYLE";
constexpr LPCTSTR kXmlTagLocale = L"LOCALE";
constexpr LPCTSTR kXmlTagAlignHorz = L"ALIGN_HORZ";
constexpr LPCTSTR kXmlTagAlignVert = L"ALIGN_VERT";
constexpr LPCTSTR kXmlTagUnderline = L"UNDERLINE";
constexpr LPCTSTR kXmlTagStrikethrough = L"STRIKETHROUGH";
constexpr LPCTSTR kXmlTagWordWrap = L"WORD_WRAP";
constexpr LPCTSTR kXmlTagClipping = L"CLIPPING";
constexpr LPCTSTR kXmlTagAngle = L"ANGLE";
constexpr LPCTSTR kXmlTagStartCap = L"STARTCAP";
constexpr LPCTSTR kXmlTagEndCap = L"ENDCAP";
constexpr LPCTSTR kXmlTagDashCap = L"DASHCAP";
constexpr LPCTSTR kXmlTagLineJoin = L"LINEJOIN";
constexpr LPCTSTR kXmlTagMiterLimit = L"MITERLIMIT";
constexpr LPCTSTR kXmlTagDashStyle = L"DASHSTYLE";
constexpr LPCTSTR kXmlTagDashOffset = L"DASHOFFSET";
constexpr LPCTSTR kXmlTagPremultiplyCheck = L"PREMLTCHECK";
constexpr LPCTSTR kXmlTagTransparent = L"TRANSPARENT";
constexpr LPCTSTR kXmlTagRect = L"RECT";
constexpr LPCTSTR kXmlTagCorners = L"CORNERS";
constexpr LPCTSTR kXmlTagSides = L"SIDES";
constexpr LPCTSTR kXmlTagInterior = L"INTERIOR";

constexpr COLORREF kXmlNoColor = static_cast<COLORREF>(-1);
constexpr double kXmlDefaultMiterLimit = 10.0;

int XmlTextToInt(const CString& strText)
{
    return static_cast<int>(std::wcstol(strText, nullptr, 10));
}

double XmlTextToDouble(const CString& strText)
{
    double dblValue = 0.0;
    CKVXPUtilities::TextToDouble(strText, dblValue);
    return dblValue;
}

BYTE XmlTextToByte(const CString& strText)
{
    return static_cast<BYTE>(XmlTextToInt(strText));
}

// A number 0..255 (clamped) as a component made from a byte, so read colours compare equal with the library's.
double XmlTextToComponent(const CString& strText)
{
    return CKVXPColor::FromByte(std::clamp(XmlTextToInt(strText), 0, 255));
}

CString XmlFormatIntList(std::initializer_list<int> values)
{
    CString strList;
    for (int nValue : values)
        strList.AppendFormat(strList.IsEmpty() ? L"%d" : L", %d", nValue);
    return strList;
}

CString XmlFormatDoubleList(std::initializer_list<double> values)
{
    CString strList;
    for (double dblValue : values)
        strList += (strList.IsEmpty() ? CString() : CString(L", ")) + CKVXPUtilities::DoubleToText(dblValue);
    return strList;
}

// A list of numbers as the writers put them: the opacity only when the colour is not opaque.
CString XmlFormatColorF(const CKVXPColor& color)
{
    const COLORREF clr = color;
    if (color.a == 1.0)
        return XmlFormatIntList({GetRValue(clr), GetGValue(clr), GetBValue(clr)});
    return XmlFormatIntList({GetRValue(clr), GetGValue(clr), GetBValue(clr), CKVXPColor::ToByte(color.a)});
}

// The last six characters as RRGGBB, recoloured; FALSE for anything else.
BOOL XmlParseHexColor(CString strText, COLORREF& clr)
{
    strText.MakeUpper();
    strText.Trim();
    if (strText.GetLength() < 6)
        return FALSE;
    const CString strDigits = strText.Right(6);
    for (int i = 0; i < strDigits.GetLength(); ++i)
    {
        if (!std::iswxdigit(strDigits[i]))
            return FALSE;
    }
    const DWORD dwRgb = std::wcstoul(strDigits, nullptr, 16);
    clr = CKVXPXmlTagBuffer::RecolorValue(RGB((dwRgb >> 16) & 0xFF, (dwRgb >> 8) & 0xFF, dwRgb & 0xFF),
                                          CKVXPXmlTagBuffer::m_clrBase, CKVXPXmlTagBuffer::m_clrTarget);
    return TRUE;
}
} // namespace

BOOL CKVXPXmlTagBuffer::ExtractBuffer(const CString& strTag, CKVXPXmlTagBuffer& inner)
{
    CString strContent;
    if (!ExtractTag(strTag, strContent))
        return FALSE;
    inner.SetText(strContent);
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadPartsOrList(std::initializer_list<LPCTSTR> parts, CStringArray& arrValues)
{
    arrValues.RemoveAll();
    for (LPCTSTR lpszPart : parts)
    {
        CString strValue;
        if (!ReadString(lpszPart, strValue))
            break;
        arrValues.Add(strValue);
    }
    if (arrValues.GetSize() == static_cast<INT_PTR>(parts.size()))
        return TRUE;
    return SplitString(m_strBuffer, L",", arrValues, TRUE, FALSE) &&
           arrValues.GetSize() == static_cast<INT_PTR>(parts.size());
}

BOOL CKVXPXmlTagBuffer::ReadElementParts(const CString& strTag, std::initializer_list<LPCTSTR> parts,
                                         CStringArray& arrValues)
{
    CKVXPXmlTagBuffer inner;
    return ExtractBuffer(strTag, inner) && inner.ReadPartsOrList(parts, arrValues);
}

BOOL CKVXPXmlTagBuffer::IsRecoloring()
{
    return m_clrBase != kXmlNoColor && m_clrTarget != kXmlNoColor;
}

// --- Colours

BOOL CKVXPXmlTagBuffer::ReadColor(const CString& strTag, COLORREF& clr)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    CString strA, strR, strG, strB;
    inner.ReadString(kXmlTagA, strA);
    inner.ReadString(kXmlTagR, strR);
    inner.ReadString(kXmlTagG, strG);
    inner.ReadString(kXmlTagB, strB);

    CStringArray arrNumbers;
    if (!strR.IsEmpty() && !strG.IsEmpty() && !strB.IsEmpty())
    {
        arrNumbers.Add(strR);
        arrNumbers.Add(strG);
        arrNumbers.Add(strB);
        if (!strA.IsEmpty())
            arrNumbers.Add(strA);
    }
    else if (!SplitString(inner.m_strBuffer, L",", arrNumbers, TRUE, FALSE))
    {
        CString strNumber = inner.m_strBuffer;
        if (!strNumber.Trim().IsEmpty())
            arrNumbers.Add(strNumber);
    }

    const auto byteAt = [&arrNumbers](int i) { return static_cast<COLORREF>(XmlTextToByte(arrNumbers[i])); };
    switch (arrNumbers.GetSize())
    {
    case 1:
        clr = static_cast<COLORREF>(std::wcstoll(arrNumbers[0], nullptr, 10));
        return TRUE;
    case 3:
        clr = RecolorValue(RGB(byteAt(0), byteAt(1), byteAt(2)), m_clrBase, m_clrTarget);
        return TRUE;
    case 4:
        clr = byteAt(0) | byteAt(1) << 8 | byteAt(2) << 16 | byteAt(3) << 24;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CKVXPXmlTagBuffer::ReadColorF(const CString& strTag, CKVXPColor& color)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    CString strA;
    inner.ReadString(kXmlTagA, strA);
    CStringArray arrNumbers;
    if (!inner.ReadPartsOrList({kXmlTagR, kXmlTagG, kXmlTagB}, arrNumbers))
    {
        if (!SplitString(inner.m_strBuffer, L",", arrNumbers, TRUE, FALSE) || arrNumbers.GetSize() != 4)
            return FALSE;
        strA = arrNumbers[3];
    }
    color = CKVXPColor(XmlTextToComponent(arrNumbers[0]), XmlTextToComponent(arrNumbers[1]),
                       XmlTextToComponent(arrNumbers[2]), strA.IsEmpty() ? 1.0 : XmlTextToComponent(strA));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ParseColorList(const CString& strText, CArray<COLORREF, COLORREF>& arrColors)
{
    arrColors.RemoveAll();
    CStringArray arrItems;
    if (!SplitString(strText, L";", arrItems, TRUE, FALSE))
    {
        CString strItem = strText;
        if (!strItem.Trim().IsEmpty())
            arrItems.Add(strItem);
    }
    for (INT_PTR i = 0; i < arrItems.GetSize(); ++i)
    {
        COLORREF clr = 0;
        if (XmlParseHexColor(arrItems[i], clr))
            arrColors.Add(clr);
    }
    return arrColors.GetSize() > 0;
}

CString CKVXPXmlTagBuffer::FormatColorList(const CArray<COLORREF, COLORREF>& arrColors)
{
    CString strList;
    for (INT_PTR i = 0; i < arrColors.GetSize(); ++i)
    {
        CString strColor;
        CKVXPUtilities::ColorToHexText(&strColor, arrColors[i], FALSE);
        if (i > 0)
            strList += L';';
        strList += strColor;
    }
    return strList;
}

COLORREF CKVXPXmlTagBuffer::RecolorValue(COLORREF clr, COLORREF clrBase, COLORREF clrTarget)
{
    if (clr == kXmlNoColor || clrBase == kXmlNoColor || clrTarget == kXmlNoColor)
        return clr;

    double dblHue = 0.0, dblSaturation = 0.0, dblLightness = 0.0;
    double dblBaseHue = 0.0, dblBaseSaturation = 0.0, dblBaseLightness = 0.0;
    double dblTargetHue = 0.0, dblTargetSaturation = 0.0, dblTargetLightness = 0.0;
    CKVXPDrawHelper::RgbToHls(clr, &dblHue, &dblSaturation, &dblLightness);
    CKVXPDrawHelper::RgbToHls(clrBase, &dblBaseHue, &dblBaseSaturation, &dblBaseLightness);
    CKVXPDrawHelper::RgbToHls(clrTarget, &dblTargetHue, &dblTargetSaturation, &dblTargetLightness);

    // Only the shades of the base colour follow it; the hue circle is not wrapped round.
    if (std::abs(dblHue - dblBaseHue) >= 0.2)
        return clr;

    const double dblNewHue = std::clamp(dblHue + dblTargetHue - dblBaseHue, 0.0, 1.0);
    const double dblNewSaturation = std::clamp(dblSaturation + dblTargetSaturation - dblBaseSaturation, 0.0, 1.0);
    const double dblNewLightness = dblTargetHue > 0.5
                                       ? dblLightness
                                       : std::clamp(dblLightness + dblTargetLightness - dblBaseLightness, 0.0, 1.0);
    return CKVXPDrawHelper::HlsToRgb(dblNewHue, dblNewLightness, dblNewSaturation);
}

CString CKVXPXmlTagBuffer::WriteColor(const CString& strTag, COLORREF clr, COLORREF clrDefault)
{
    return WriteUnlessDefault(strTag, clr == clrDefault,
                              XmlFormatIntList({GetRValue(clr), GetGValue(clr), GetBValue(clr)}));
}

CString CKVXPXmlTagBuffer::WriteColorF(const CString& strTag, const CKVXPColor& color, const CKVXPColor& colorDefault)
{
    return WriteUnlessDefault(strTag, color == colorDefault, XmlFormatColorF(color));
}

// --- Points, sizes and rectangles

BOOL CKVXPXmlTagBuffer::ReadPoint(const CString& strTag, CPoint& pt)
{
    CStringArray arrValues;
    if (!ReadElementParts(strTag, {kXmlTagX, kXmlTagY}, arrValues))
        return FALSE;
    pt = CPoint(XmlTextToInt(arrValues[0]), XmlTextToInt(arrValues[1]));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadPoint3D(const CString& strTag, CKVXPPoint& pt)
{
    CStringArray arrValues;
    if (!ReadElementParts(strTag, {kXmlTagX, kXmlTagY, kXmlTagZ}, arrValues))
        return FALSE;
    pt = CKVXPPoint(XmlTextToDouble(arrValues[0]), XmlTextToDouble(arrValues[1]), XmlTextToDouble(arrValues[2]));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadSize(const CString& strTag, CSize& size)
{
    CStringArray arrValues;
    if (!ReadElementParts(strTag, {kXmlTagWidth, kXmlTagHeight}, arrValues))
        return FALSE;
    size = CSize(XmlTextToInt(arrValues[0]), XmlTextToInt(arrValues[1]));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadSizeF(const CString& strTag, CKVXPSize& size)
{
    CStringArray arrValues;
    if (!ReadElementParts(strTag, {kXmlTagWidth, kXmlTagHeight}, arrValues))
        return FALSE;
    size = CKVXPSize(XmlTextToDouble(arrValues[0]), XmlTextToDouble(arrValues[1]));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadRectForms(CRect& rect)
{
    // Each form is tried on the content as it came.
    CKVXPXmlTagBuffer offsetForm(m_strBuffer);
    CPoint ptOffset;
    CSize size;
    if (offsetForm.ReadPoint(kXmlTagOffset, ptOffset) && offsetForm.ReadSize(kXmlTagSize, size))
    {
        rect = CRect(ptOffset, size);
        return TRUE;
    }

    CKVXPXmlTagBuffer cornerForm(m_strBuffer);
    CPoint ptLeftTop, ptRightBottom;
    if (cornerForm.ReadPoint(kXmlTagLeftTop, ptLeftTop) && cornerForm.ReadPoint(kXmlTagRightBottom, ptRightBottom))
    {
        rect = CRect(ptLeftTop, ptRightBottom);
        return TRUE;
    }

    CKVXPXmlTagBuffer sideForm(m_strBuffer);
    CStringArray arrValues;
    if (!sideForm.ReadPartsOrList({kXmlTagLeft, kXmlTagTop, kXmlTagRight, kXmlTagBottom}, arrValues))
        return FALSE;
    rect = CRect(XmlTextToInt(arrValues[0]), XmlTextToInt(arrValues[1]), XmlTextToInt(arrValues[2]),
                 XmlTextToInt(arrValues[3]));
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadRect(const CString& strTag, CRect& rect)
{
    CKVXPXmlTagBuffer inner;
    return ExtractBuffer(strTag, inner) && inner.ReadRectForms(rect);
}

CString CKVXPXmlTagBuffer::WritePoint(const CString& strTag, const CPoint& pt, const CPoint& ptDefault)
{
    return WriteUnlessDefault(strTag, pt == ptDefault, XmlFormatIntList({pt.x, pt.y}));
}

CString CKVXPXmlTagBuffer::WritePoint3D(const CString& strTag, const CKVXPPoint& pt, const CKVXPPoint& ptDefault)
{
    return WriteUnlessDefault(strTag, pt == ptDefault, XmlFormatDoubleList({pt.x, pt.y, pt.z}));
}

CString CKVXPXmlTagBuffer::WriteSize(const CString& strTag, const CSize& size, const CSize& sizeDefault)
{
    return WriteUnlessDefault(strTag, size == sizeDefault, XmlFormatIntList({size.cx, size.cy}));
}

CString CKVXPXmlTagBuffer::WriteSizeF(const CString& strTag, const CKVXPSize& size, const CKVXPSize& sizeDefault)
{
    return WriteUnlessDefault(strTag, size == sizeDefault, XmlFormatDoubleList({size.width, size.height}));
}

CString CKVXPXmlTagBuffer::WriteRect(const CString& strTag, const CRect& rect, const CRect& rectDefault)
{
    return WriteUnlessDefault(strTag, ::EqualRect(&rect, &rectDefault) != FALSE,
                              XmlFormatIntList({rect.left, rect.top, rect.right, rect.bottom}));
}

// --- Images and brushes

BOOL CKVXPXmlTagBuffer::ParseImage(const CString& strContent, CKVXPImage& image, int nResID)
{
    CKVXPXmlTagBuffer buffer(strContent);
    UINT uiResID = static_cast<UINT>(nResID);
    if (nResID == -1)
    {
        uiResID = 0;
        buffer.ReadUInt(kXmlTagResourceId, uiResID);
    }
    CString strPath;
    buffer.ReadEntityString(kXmlTagPath, strPath);
    if (uiResID == 0 && strPath.IsEmpty())
        return FALSE;

    BOOL bMapTo3D = FALSE;
    if (buffer.ReadBool(kXmlTagMapTo3D, bMapTo3D))
        image.SetMapTo3DColors(bMapTo3D);

    // One number says how the light changes: up to 1 darker, up to 2 lighter, above 2 the lightness itself.
    double dblLightRatio = 0.0;
    if (buffer.ReadDouble(kXmlTagLightRatio, dblLightRatio) && dblLightRatio > 0.0)
    {
        if (dblLightRatio <= 1.0)
            image.SetDarkerRatio(dblLightRatio);
        else if (dblLightRatio > 2.0)
            image.SetLightnessRatio(dblLightRatio - 2.0);
        else
            image.SetLighterRatio(dblLightRatio - 1.0);
    }

    CKVXPColor colorTheme;
    if (buffer.ReadColorF(kXmlTagColorTheme, colorTheme) && !colorTheme.IsEmpty())
        image.SetColorTheme(colorTheme);

    CKVXPSize sizeDest;
    if (buffer.ReadSizeF(kXmlTagSizeDest, sizeDest) && !(sizeDest == CKVXPSize()))
        image.SetSize(sizeDest);

    if (uiResID != 0)
    {
        // The image keeps its own copy of a string type.
        CString strType;
        buffer.ReadString(kXmlTagResourceType, strType);
        image.Load(uiResID, strType.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strType), FALSE);
    }
    else
        image.SetPath(strPath);
    return TRUE;
}

CString CKVXPXmlTagBuffer::WriteImage(const CKVXPImage& image, BOOL bForce, BOOL bWithResourceId)
{
    CString strContent;
    if (!bForce && image.IsNull())
        return strContent;

    if (bWithResourceId)
        AppendItem(strContent, WriteUInt(kXmlTagResourceId, image.GetResourceID(), 0));
    // An integer resource type has no text.
    const LPCTSTR lpszType = image.GetResourceType();
    if (lpszType != nullptr && !IS_INTRESOURCE(lpszType))
        AppendItem(strContent, WriteTag(kXmlTagResourceType, lpszType));
    AppendItem(strContent, WriteEntityString(kXmlTagPath, image.GetPath()));
    AppendItem(strContent, WriteBool(kXmlTagMapTo3D, image.IsMapTo3DColors(), FALSE));
    AppendItem(strContent, WriteDouble(kXmlTagLightRatio, image.GetLightRatio(), 1.0));
    AppendItem(strContent, WriteColorF(kXmlTagColorTheme, image.GetColorTheme(), CKVXPColor()));
    AppendItem(strContent, WriteSizeF(kXmlTagSizeDest, image.GetDestSize(), CKVXPSize()));
    return strContent;
}

BOOL CKVXPXmlTagBuffer::ReadBrush(const CString& strTag, CKVXPBrush& brush)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    int nType = CKVXPBrush::BRUSH_GRADIENT_NONE;
    inner.ReadInt(kXmlTagType, nType);
    nType = std::clamp(nType, static_cast<int>(CKVXPBrush::BRUSH_GRADIENT_NONE),
                       static_cast<int>(CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL));
    int nOpacity = 255;
    inner.ReadInt(kXmlTagOpacity, nOpacity);
    const double dblOpacity = std::clamp(nOpacity / 255.0, 0.0, 1.0);

    if (nType == CKVXPBrush::BRUSH_GRADIENT_NONE)
    {
        CKVXPColor color;
        inner.ReadColorF(kXmlTagColor, color);
        brush.SetColor(color, dblOpacity);
    }
    else
    {
        CKVXPXmlTagBuffer colors;
        if (inner.ExtractBuffer(kXmlTagColors, colors))
        {
            CKVXPColor color1 = brush.GetColor();
            CKVXPColor color2 = brush.GetGradientColor();
            colors.ReadColorF(kXmlTagColor, color1);
            colors.ReadColorF(kXmlTagColor, color2);
            brush.SetColors(color1, color2, nType, dblOpacity);
        }
    }

    CString strTexture;
    if (inner.ExtractTag(kXmlTagTexture, strTexture))
    {
        CKVXPImage image;
        if (ParseImage(strTexture, image, -1))
        {
            CKVXPXmlTagBuffer texture(strTexture);
            BOOL bWatermark = FALSE;
            texture.ReadBool(kXmlTagWatermark, bWatermark);
            brush.SetImage(image, brush.GetColor(), bWatermark);
        }
    }
    return TRUE;
}

CString CKVXPXmlTagBuffer::WriteBrush(const CKVXPBrush& brush, BOOL bForce)
{
    CString strContent;
    if (!bForce && brush.IsEmpty() && brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_NONE)
        return strContent;

    AppendItem(strContent, WriteInt(kXmlTagType, brush.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_NONE));
    if (brush.GetGradientType() == CKVXPBrush::BRUSH_GRADIENT_NONE)
        AppendItem(strContent, WriteTag(kXmlTagColor, XmlFormatColorF(brush.GetColor())));
    else
    {
        CString strColors;
        AppendItem(strColors, WriteTag(kXmlTagColor, XmlFormatColorF(brush.GetColor())));
        AppendItem(strColors, WriteTag(kXmlTagColor, XmlFormatColorF(brush.GetGradientColor())));
        WriteItemTag(strContent, kXmlTagColors, strColors);
    }
    AppendItem(strContent, WriteInt(kXmlTagOpacity, CKVXPColor::ToByte(brush.GetOpacity()), 255));

    const CKVXPImage* pImage = brush.GetImage();
    if (pImage != nullptr && !pImage->IsNull())
    {
        CString strTexture = WriteImage(*pImage, TRUE, TRUE);
        AppendItem(strTexture, WriteBool(kXmlTagWatermark, brush.IsWatermarkImage(), FALSE));
        WriteItemTag(strContent, kXmlTagTexture, strTexture);
    }
    return strContent;
}

CString CKVXPXmlTagBuffer::WriteBrushTag(const CString& strTag, const CKVXPBrush& brush, BOOL bForce)
{
    CString strElement;
    WriteItemTag(strElement, strTag, WriteBrush(brush, bForce));
    return strElement;
}

// --- Text formats and stroke styles

BOOL CKVXPXmlTagBuffer::ReadTextFormat(const CString& strTag, CKVXPTextFormat& format)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    CString strFamily;
    double dblSize = 0.0;
    if (!inner.ReadString(kXmlTagFamily, strFamily) || strFamily.IsEmpty() || !inner.ReadDouble(kXmlTagSize, dblSize) ||
        dblSize == 0.0)
        return FALSE;

    int nWeight = 0;
    inner.ReadInt(kXmlTagWeight, nWeight);
    int nStyle = 0;
    inner.ReadInt(kXmlTagStyle, nStyle);
    CString strLocale;
    inner.ReadString(kXmlTagLocale, strLocale);
    const LPCTSTR lpszLocale = strLocale.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strLocale);
    CKVXPTextFormat formatRead(strFamily, static_cast<float>(dblSize), std::clamp(nWeight, 100, 900),
                               std::clamp(nStyle, 0, 2), lpszLocale, 1.0);

    int nAlignHorz = 0;
    inner.ReadInt(kXmlTagAlignHorz, nAlignHorz);
    formatRead.SetTextAlignment(std::clamp(nAlignHorz, 0, 2));
    int nAlignVert = 0;
    inner.ReadInt(kXmlTagAlignVert, nAlignVert);
    formatRead.SetTextVerticalAlignment(std::clamp(nAlignVert, 0, 2));

    BOOL bUnderline = FALSE, bStrikethrough = FALSE, bWordWrap = FALSE, bClipping = FALSE;
    inner.ReadBool(kXmlTagUnderline, bUnderline);
    inner.ReadBool(kXmlTagStrikethrough, bStrikethrough);
    inner.ReadBool(kXmlTagWordWrap, bWordWrap);
    inner.ReadBool(kXmlTagClipping, bClipping);
    formatRead.SetUnderline(bUnderline);
    formatRead.SetStrikethrough(bStrikethrough);
    formatRead.SetWordWrap(bWordWrap);
    formatRead.SetClipText(bClipping);

    double dblAngle = 0.0;
    if (inner.ReadDouble(kXmlTagAngle, dblAngle) && dblAngle != formatRead.GetDrawingAngle())
        formatRead.SetDrawingAngle(dblAngle);

    format.CopyFrom(formatRead);
    return TRUE;
}

CString CKVXPXmlTagBuffer::WriteTextFormat(const CKVXPTextFormat& format)
{
    CString strContent;
    if (format.GetFontFamily().IsEmpty() || format.GetFontSize() == 0.0f)
        return strContent;

    AppendItem(strContent, WriteTag(kXmlTagFamily, format.GetFontFamily()));
    AppendItem(strContent, WriteDouble(kXmlTagSize, format.GetFontSize(), 0.0));
    AppendItem(strContent, WriteInt(kXmlTagWeight, format.GetFontWeight(), 0));
    AppendItem(strContent, WriteInt(kXmlTagStyle, format.GetFontStyle(), 0));
    AppendItem(strContent, WriteTag(kXmlTagLocale, format.GetLocale()));
    AppendItem(strContent, WriteInt(kXmlTagAlignHorz, format.GetTextAlignment(), 0));
    AppendItem(strContent, WriteInt(kXmlTagAlignVert, format.GetTextVerticalAlignment(), 0));
    AppendItem(strContent, WriteBool(kXmlTagUnderline, format.IsUnderline(), FALSE));
    AppendItem(strContent, WriteBool(kXmlTagStrikethrough, format.IsStrikethrough(), FALSE));
    AppendItem(strContent, WriteBool(kXmlTagWordWrap, format.IsWordWrap(), FALSE));
    AppendItem(strContent, WriteBool(kXmlTagClipping, format.IsClipText(), FALSE));
    AppendItem(strContent, WriteDouble(kXmlTagAngle, format.GetDrawingAngle(), 0.0));
    return strContent;
}

CString CKVXPXmlTagBuffer::WriteTextFormatTag(const CString& strTag, const CKVXPTextFormat& format)
{
    CString strElement;
    WriteItemTag(strElement, strTag, WriteTextFormat(format));
    return strElement;
}

BOOL CKVXPXmlTagBuffer::ReadStrokeStyle(const CString& strTag, CKVXPStrokeStyle& style)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    int nStartCap = 0, nEndCap = 0, nDashCap = 0, nLineJoin = 0, nDashStyle = 0;
    double dblMiterLimit = kXmlDefaultMiterLimit;
    double dblDashOffset = 0.0;
    inner.ReadInt(kXmlTagStartCap, nStartCap);
    inner.ReadInt(kXmlTagEndCap, nEndCap);
    inner.ReadInt(kXmlTagDashCap, nDashCap);
    inner.ReadInt(kXmlTagLineJoin, nLineJoin);
    inner.ReadDouble(kXmlTagMiterLimit, dblMiterLimit);
    inner.ReadInt(kXmlTagDashStyle, nDashStyle);
    inner.ReadDouble(kXmlTagDashOffset, dblDashOffset);
    style.CopyFrom(CKVXPStrokeStyle(nStartCap, nEndCap, nDashCap, nLineJoin, static_cast<float>(dblMiterLimit),
                                    nDashStyle, static_cast<float>(dblDashOffset)));
    return TRUE;
}

CString CKVXPXmlTagBuffer::WriteStrokeStyle(const CKVXPStrokeStyle& style)
{
    CString strContent;
    if (style.IsEqual(CKVXPStrokeStyle()))
        return strContent;

    AppendItem(strContent, WriteInt(kXmlTagStartCap, style.GetStartCap(), 0));
    AppendItem(strContent, WriteInt(kXmlTagEndCap, style.GetEndCap(), 0));
    AppendItem(strContent, WriteInt(kXmlTagDashCap, style.GetDashCap(), 0));
    AppendItem(strContent, WriteInt(kXmlTagLineJoin, style.GetLineJoin(), 0));
    AppendItem(strContent, WriteDouble(kXmlTagMiterLimit, style.GetMiterLimit(), kXmlDefaultMiterLimit));
    AppendItem(strContent, WriteInt(kXmlTagDashStyle, style.GetDashStyle(), 0));
    AppendItem(strContent, WriteDouble(kXmlTagDashOffset, style.GetDashOffset(), 0.0));
    return strContent;
}

CString CKVXPXmlTagBuffer::WriteStrokeStyleTag(const CString& strTag, const CKVXPStrokeStyle& style)
{
    CString strElement;
    WriteItemTag(strElement, strTag, WriteStrokeStyle(style));
    return strElement;
}

// --- Visual-style parameters

BOOL CKVXPXmlTagBuffer::ReadImageParams(const CString& strTag, CKVXPImageStrip& strip, UINT nResID)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    CSize sizeImage;
    strip.GetImageSize(&sizeImage);
    strip.Clear();
    strip.SetTransparentColor(kXmlNoColor);

    inner.ReadSize(kXmlTagSize, sizeImage);
    BOOL bPremultiplyCheck = TRUE;
    inner.ReadBool(kXmlTagPremultiplyCheck, bPremultiplyCheck);
    strip.m_bCheckPremultiplied = bPremultiplyCheck;
    BOOL bMapTo3D = TRUE;
    inner.ReadBool(kXmlTagMapTo3D, bMapTo3D);
    strip.m_bMapTo3DColors = bMapTo3D;
    if (sizeImage != CSize(0, 0))
        strip.m_sizeImage = sizeImage;

    strip.Load(nResID, nullptr, FALSE, nullptr);
    if (sizeImage == CSize(0, 0))
        strip.SetSingleImage();

    COLORREF clrTransparent = CKVXPRendererInfo::clrNoTransparent;
    if (inner.ReadColor(kXmlTagTransparent, clrTransparent) && clrTransparent != strip.m_clrTransparent)
        strip.SetTransparentColor(clrTransparent);

    if (IsRecoloring())
        strip.RecolorImages(m_clrBase, m_clrTarget, TRUE);

    if (CKVXPImageStrip::s_bRightToLeft && strip.GetImageWell() != nullptr &&
        clrTransparent == CKVXPRendererInfo::clrNoTransparent && strip.GetBitsPerPixel() == 32)
        strip.MirrorImages();
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadControlRendererParams(const CString& strTag, CKVXPRendererInfo& info)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    CKVXPRendererInfo infoRead;
    infoRead.SetResource(info.GetResourceName());
    infoRead.SetRecolor(m_clrBase, m_clrTarget);

    if (!inner.ReadRect(kXmlTagRect, infoRead.m_rectImage))
    {
        CSize sizeImage;
        if (inner.ReadSize(kXmlTagSize, sizeImage))
            infoRead.m_rectImage = CRect(CPoint(0, 0), sizeImage);
    }
    inner.ReadRect(kXmlTagCorners, infoRead.m_rectCorners);
    inner.ReadRect(kXmlTagSides, infoRead.m_rectSides);
    inner.ReadRect(kXmlTagInterior, infoRead.m_rectInter);
    inner.ReadColor(kXmlTagTransparent, infoRead.m_clrTransparent);
    inner.ReadBool(kXmlTagPremultiplyCheck, infoRead.m_bPreMultiplyCheck);
    inner.ReadBool(kXmlTagMapTo3D, infoRead.m_bMapTo3DColors);

    if (infoRead.m_rectImage.IsRectEmpty())
        return FALSE;
    info.CopyFrom(infoRead);
    return TRUE;
}

BOOL CKVXPXmlTagBuffer::ReadControlRenderer(const CString& strTag, CKVXPControlRenderer& renderer, LPCTSTR lpszResID)
{
    renderer.CleanUp();
    CKVXPRendererInfo info;
    info.SetResource(lpszResID);
    return ReadControlRendererParams(strTag, info) && renderer.Create(info, FALSE);
}

BOOL CKVXPXmlTagBuffer::ReadTooltipParams(const CString& strTag, CKVXPToolTipParams& params)
{
    CKVXPXmlTagBuffer inner;
    if (!ExtractBuffer(strTag, inner))
        return FALSE;

    params = CKVXPToolTipParams();
    inner.ReadBool(L"BALLON", params.m_bBalloonTooltip);
    inner.ReadBool(L"DRAW_ICON", params.m_bDrawIcon);
    inner.ReadBool(L"DRAW_DESCRIPTION", params.m_bDrawDescription);
    inner.ReadInt(L"MAX_DESC_WIDTH", params.m_nMaxDescrWidth);
    inner.ReadBool(L"ROUNDED_CORNERS", params.m_bRoundedCorners);
    inner.ReadBool(L"BOLD_LABEL", params.m_bBoldLabel);
    inner.ReadColor(L"COLOR_FILL", params.m_clrFill);
    inner.ReadColor(L"COLOR_FILLGRADIENT", params.m_clrFillGradient);
    inner.ReadInt(L"GRADIENT_ANGLE", params.m_nGradientAngle);
    inner.ReadColor(L"COLOR_TEXT", params.m_clrText);
    inner.ReadColor(L"COLOR_BORDER", params.m_clrBorder);
    inner.ReadBool(L"DRAW_SEPARATOR", params.m_bDrawSeparator);
    return TRUE;
}
