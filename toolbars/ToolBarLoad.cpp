// Filling a toolbar from its type-241 resource, its image resources and its XML description.
#include "toolbars/ToolBar.h"

#include <iterator>

#include "core/GlobalData.h"
#include "core/Utilities.h"
#include "core/XmlDom.h"
#include "dialogs/ResourceData.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"
#include "toolbars/controls/ToolbarDateTimeCtrl2.h"
#include "toolbars/controls/ToolbarLabel.h"
#include "toolbars/controls/ToolbarSlider.h"

BOOL CKVXPToolBar::s_bUseAppResourceHandle = TRUE;

namespace
{
constexpr LPCWSTR kXmlResourceType = L"KVXP_TOOLBAR_XML";
constexpr WORD kToolbarResourceType = 241;
constexpr int kButtonPadding = 6;
constexpr int kNodeElement = 1;

struct XmlButtonClass
{
    LPCWSTR lpszElement;
    LPCWSTR lpszClassName;
    CRuntimeClass* pClass;
};

// Classes whose implementation lives in this library are named directly so that a static link keeps them; the
// others are found by name once their units are linked into the program.
const XmlButtonClass* XmlButtonClasses(int& nCount)
{
    static const XmlButtonClass s_classes[] = {
        {L"dateTime", nullptr, RUNTIME_CLASS(CKVXPToolbarDateTimeCtrl2)},
        {L"slider", nullptr, RUNTIME_CLASS(CKVXPToolbarSlider)},
        {L"fontComboBox", L"CKVXPToolbarFontCombo", nullptr},
        {L"fontSizeComboBox", L"CKVXPToolbarFontSizeCombo", nullptr},
        {L"comboBox", nullptr, RUNTIME_CLASS(CKVXPToolbarComboBoxButton)},
        {L"editBoxSpin", L"CKVXPToolbarSpinEditBoxButton", nullptr},
        {L"editBox", L"CKVXPToolbarEditBoxButton", nullptr},
        {L"colorButton", L"CKVXPColorMenuButton", nullptr},
        {L"label", nullptr, RUNTIME_CLASS(CKVXPToolbarLabel)},
        {L"menuButton", nullptr, RUNTIME_CLASS(CKVXPToolbarMenuButton)},
        {L"button", nullptr, RUNTIME_CLASS(CKVXPToolbarButton)},
        {L"separator", nullptr, RUNTIME_CLASS(CKVXPToolbarButton)},
        {L"undoButton", L"CKVXPToolbarUndoButton", nullptr},
        {L"colorComboBox", L"CKVXPToolbarColorComboBoxButton", nullptr},
    };
    nCount = static_cast<int>(std::size(s_classes));
    return s_classes;
}

CRuntimeClass* ClassForElement(const CString& strElement)
{
    int nCount = 0;
    const XmlButtonClass* pClasses = XmlButtonClasses(nCount);
    for (int i = 0; i < nCount; ++i)
    {
        if (strElement != pClasses[i].lpszElement)
            continue;
        return pClasses[i].pClass != nullptr ? pClasses[i].pClass : CRuntimeClass::FromName(pClasses[i].lpszClassName);
    }
    return nullptr;
}

// Parses the description; an empty document when it is not well formed.
CKVXPXmlDocument ParseToolbarXml(LPCWSTR lpszXml, int nLength)
{
    CKVXPXmlDocument doc;
    if (lpszXml == nullptr)
        return CKVXPXmlDocument();
    const CString strXml = nLength < 0 ? CString(lpszXml) : CString(lpszXml, nLength);
    if (!doc.EnsureCreated())
        return CKVXPXmlDocument();
    VARIANT varFalse;
    ::VariantInit(&varFalse);
    varFalse.vt = VT_BOOL;
    varFalse.boolVal = VARIANT_FALSE;
    doc.SetProperty(L"ProhibitDTD", varFalse);
    doc.SetValidateOnParse(FALSE);
    doc.SetResolveExternals(FALSE);
    if (!doc.LoadXml(strXml))
    {
        // The reason is of no use to the bar: the description is simply not applied.
        doc.GetParseError().GetReason();
        return CKVXPXmlDocument();
    }
    return doc;
}

// The text of the XML description with the id, or FALSE when the application has none.
BOOL FindXmlResource(UINT uiResID, CString& strXml)
{
    if (uiResID == 0)
        return FALSE;
    CKVXPResourceData data(uiResID, kXmlResourceType);
    if (data.GetData() == nullptr || data.GetSize() == 0)
        return FALSE;
    const auto* pBytes = static_cast<const BYTE*>(data.GetData());
    const DWORD cb = data.GetSize();
    // A description saved as UTF-16 starts with its byte-order mark; otherwise it is UTF-8.
    if (cb >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE)
    {
        strXml = CString(reinterpret_cast<LPCWSTR>(pBytes + 2), static_cast<int>((cb - 2) / sizeof(WCHAR)));
        return TRUE;
    }
    DWORD cbText = 0;
    while (cbText < cb && pBytes[cbText] != 0)
        ++cbText;
    const int nChars = ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCSTR>(pBytes), static_cast<int>(cbText),
                                             nullptr, 0);
    if (nChars <= 0)
        return FALSE;
    LPWSTR pBuffer = strXml.GetBuffer(nChars);
    ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCSTR>(pBytes), static_cast<int>(cbText), pBuffer, nChars);
    strXml.ReleaseBuffer(nChars);
    return TRUE;
}

// Keeps the chevron of a bar whose buttons are about to be replaced.
CKVXPToolbarButton* CopyOfButton(const CKVXPToolbarButton* pButton)
{
    if (pButton == nullptr)
        return nullptr;
    CObject* pObject = pButton->GetRuntimeClass()->CreateObject();
    auto* pCopy = pObject != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarButton, pObject) : nullptr;
    if (pCopy == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    pCopy->CopyButtonFrom(*pButton);
    return pCopy;
}
} // namespace

BOOL AFXAPI CKVXPToolBar::ParseToolbarResource(const void* pData, DWORD cbData, CSize& sizeImage,
                                               CArray<UINT, UINT>& ids)
{
    ids.RemoveAll();
    if (pData == nullptr || cbData < 4 * sizeof(WORD))
        return FALSE;
    const auto* pWords = static_cast<const WORD*>(pData);
    const WORD wCount = pWords[3];
    // A count running past the data would read beyond the resource.
    if (cbData < (4 + static_cast<DWORD>(wCount)) * sizeof(WORD))
        return FALSE;
    sizeImage = CSize(pWords[1], pWords[2]);
    ids.SetSize(wCount);
    for (WORD i = 0; i < wCount; ++i)
        ids[i] = pWords[4 + i];
    return TRUE;
}

BOOL CKVXPToolBar::LoadToolbarResource(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                                       UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    if (uiColdResID == 0 && uiHotResID == 0 && uiDisabledResID == 0)
    {
        CString strXml;
        if (FindXmlResource(uiResID, strXml))
        {
            CKVXPXmlDocument doc = ParseToolbarXml(strXml, strXml.GetLength());
            const CKVXPXmlElement root = doc.GetDocumentElement();
            if (!root.IsEmpty() && root.GetTagName() == L"Toolbar")
            {
                uiColdResID = static_cast<UINT>(root.GetIntAttribute(L"coldResID", 0));
                uiHotResID = static_cast<UINT>(root.GetIntAttribute(L"hotResID", 0));
                uiDisabledResID = static_cast<UINT>(root.GetIntAttribute(L"disabledResID", 0));
            }
        }
    }
    CKVXPToolBarInfo params;
    params.m_uiColdResID = uiColdResID;
    params.m_uiHotResID = uiHotResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolbarButtons(uiResID, params, bLocked);
}

BOOL CKVXPToolBar::LoadToolbarButtons(UINT uiResID, const CKVXPToolBarInfo& params, BOOL bLocked)
{
    CKVXPResourceData data(uiResID, MAKEINTRESOURCEW(kToolbarResourceType));
    if (data.GetData() == nullptr)
        return FALSE;
    return LoadToolbarButtonsFromData(uiResID, data.GetData(), data.GetSize(), params, bLocked);
}

BOOL CKVXPToolBar::LoadToolbarButtonsFromData(UINT uiResID, const void* pData, DWORD cbData,
                                              const CKVXPToolBarInfo& params, BOOL bLocked)
{
    CSize sizeImage;
    CArray<UINT, UINT> ids;
    if (!ParseToolbarResource(pData, cbData, sizeImage, ids))
        return FALSE;

    CSize sizeButton(sizeImage.cx + kButtonPadding, sizeImage.cy + kButtonPadding);
    const BOOL bNoScaling = bLocked ? m_bNoDpiScaling : s_bNoDpiScaling;
    if (!bNoScaling && !GetGlobalData()->IsPerMonitorDpiAwareV2())
    {
        CPoint pt;
        GetUtilities()->ScalePointByDpi(&pt, sizeButton.cx, sizeButton.cy, GetSafeHwnd() != nullptr ? this : nullptr);
        sizeButton = CSize(pt.x, pt.y);
    }
    if (bLocked)
        SetLockedSizes(sizeButton, sizeImage, m_bNoDpiScaling);
    else if (s_Images.GetScale() == 1.0)
        SetSizes(sizeButton, sizeImage);

    CKVXPToolBarInfo info = params;
    if (info.m_uiHotResID == 0)
        info.m_uiHotResID = uiResID;

    // Sound behaviour: an image load that fails is reported, the buttons stay as they were.
    if (m_uiOriginalResID == 0 && !LoadImagesEx(info, bLocked))
        return FALSE;

    if (!bLocked)
    {
        int iImage = m_iImagesOffset;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        {
            if (ids[i] != 0)
                s_DefaultImages.SetAt(ids[i], iImage++);
        }
    }

    m_uiOriginalResID = uiResID;
    if (!SetButtonsFromIds(ids.GetData(), static_cast<int>(ids.GetSize()), TRUE))
    {
        m_uiOriginalResID = 0;
        return FALSE;
    }
    if (bLocked && GetSafeHwnd() != nullptr)
        SendMessage(WM_DPICHANGED_AFTERPARENT);
    return TRUE;
}

BOOL CKVXPToolBar::LoadImages(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                              UINT uiMenuDisabledResID)
{
    CKVXPToolBarInfo params;
    params.m_uiHotResID = uiResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadImagesEx(params, bLocked);
}

BOOL CKVXPToolBar::LoadImagesEx(const CKVXPToolBarInfo& params, BOOL bLocked)
{
    m_bLocked = bLocked;
    const HINSTANCE hInst = s_bUseAppResourceHandle ? AfxGetResourceHandle() : params.m_hInstance;

    // Each optional collection fails the load only when its id was given.
    auto loadOptional = [hInst](CKVXPImageStrip& strip, UINT uiID, BOOL bAdd) {
        return uiID == 0 || strip.Load(uiID, hInst, bAdd);
    };
    auto grayCopy = [](CKVXPImageStrip& src, CKVXPImageStrip& dst) {
        if (!src.CopyTo(dst))
        {
            dst.Clear();
            return;
        }
        dst.ConvertToGrayscale(1.0);
    };

    if (bLocked)
    {
        if (!m_Images.Load(params.m_uiHotResID, hInst, FALSE))
            return FALSE;
        if (!loadOptional(m_ColdImages, params.m_uiColdResID, FALSE))
            return FALSE;
        if (params.m_uiDisabledResID != 0)
        {
            if (!m_DisabledImages.Load(params.m_uiDisabledResID, hInst, FALSE))
                return FALSE;
        }
        else if (s_bAutoDisabledImages)
        {
            grayCopy(m_Images, m_DisabledImages);
        }
        return loadOptional(m_LargeImages, params.m_uiLargeHotResID, FALSE) &&
               loadOptional(m_LargeColdImages, params.m_uiLargeColdResID, FALSE) &&
               loadOptional(m_LargeDisabledImages, params.m_uiLargeDisabledResID, FALSE) &&
               loadOptional(m_MenuImages, params.m_uiMenuResID, FALSE) &&
               loadOptional(m_DisabledMenuImages, params.m_uiMenuDisabledResID, FALSE);
    }

    if (!s_Images.Load(params.m_uiHotResID, hInst, TRUE))
        return FALSE;
    int iOffset = -1;
    m_iImagesOffset = s_Images.m_mapFirstIndex.Lookup(params.m_uiHotResID, iOffset) ? iOffset : -1;

    if (!loadOptional(s_ColdImages, params.m_uiColdResID, TRUE) ||
        !loadOptional(s_MenuImages, params.m_uiMenuResID, TRUE))
        return FALSE;
    if (params.m_uiDisabledResID != 0)
    {
        if (!s_DisabledImages.Load(params.m_uiDisabledResID, hInst, TRUE))
            return FALSE;
    }
    else if (s_bAutoDisabledImages)
    {
        grayCopy(s_Images, s_DisabledImages);
    }
    if (params.m_uiMenuDisabledResID != 0)
    {
        if (!s_DisabledMenuImages.Load(params.m_uiMenuDisabledResID, hInst, TRUE))
            return FALSE;
    }
    else if (s_bAutoDisabledImages && s_MenuImages.GetCount() > 0)
    {
        grayCopy(s_MenuImages, s_DisabledMenuImages);
    }
    if (!loadOptional(s_LargeImages, params.m_uiLargeHotResID, TRUE) ||
        !loadOptional(s_LargeColdImages, params.m_uiLargeColdResID, TRUE))
        return FALSE;
    if (params.m_uiLargeDisabledResID != 0)
    {
        if (!s_LargeDisabledImages.Load(params.m_uiLargeDisabledResID, hInst, TRUE))
            return FALSE;
    }
    else if (s_bAutoDisabledImages && s_LargeImages.GetCount() > 0)
    {
        grayCopy(s_LargeImages, s_LargeDisabledImages);
    }
    return TRUE;
}

BOOL CKVXPToolBar::SetButtonsFromIds(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    CKVXPToolbarButton* pCustomize = CopyOfButton(m_pCustomizeButton);
    RemoveAllButtons();
    DeleteButtonList(m_lstOrigButtons);

    if (lpIDArray != nullptr)
    {
        int iImage = m_iImagesOffset;
        for (int i = 0; i < nIDCount; ++i)
        {
            const UINT nID = lpIDArray[i];
            auto* pOriginal = new CKVXPToolbarButton;
            pOriginal->m_nID = nID;
            if (nID == 0)
                pOriginal->m_nStyle = TBBS_SEPARATOR;
            m_lstOrigButtons.AddTail(pOriginal);

            if (nID == 0)
            {
                InsertSeparator();
                continue;
            }
            if (bRemapImages)
            {
                CKVXPToolbarButton button(nID, iImage, nullptr, FALSE, m_bLocked);
                if (InsertButtonCopy(button) >= 0 && !m_bLocked)
                    s_DefaultImages.SetAt(nID, iImage);
                ++iImage;
            }
            else
            {
                int iDefault = -1;
                if (s_DefaultImages.Lookup(nID, iDefault))
                {
                    CKVXPToolbarButton button(nID, iDefault, nullptr, FALSE, m_bLocked);
                    InsertButtonCopy(button);
                }
            }
        }
    }

    if (pCustomize != nullptr)
    {
        if (InsertButtonObject(pCustomize) < 0)
            delete pCustomize;
        else
            m_pCustomizeButton = pCustomize;
    }

    if (lpIDArray == nullptr || GetSafeHwnd() == nullptr)
        return TRUE;

    LoadFromXmlResource();
    OnButtonsLoaded();
    UpdateToolTips(TRUE);

    CWnd* pTarget = GetDockSiteFrame();
    if (pTarget == nullptr)
        pTarget = GetParent();
    if (pTarget == nullptr)
        return TRUE;
    pTarget->SendMessage(KVXTOOLBAR_RESETTOOLBAR, static_cast<WPARAM>(m_uiOriginalResID),
                         reinterpret_cast<LPARAM>(this));

    DeleteButtonList(m_lstResetButtons);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
    {
        if (CKVXPToolbarButton* pCopy = CopyOfButton(static_cast<CKVXPToolbarButton*>(m_lstButtons.GetNext(pos))))
            m_lstResetButtons.AddTail(pCopy);
    }
    return TRUE;
}

BOOL CKVXPToolBar::LoadFromXmlResource(UINT uiResID)
{
    if (uiResID == 0)
        uiResID = m_uiOriginalResID;
    CString strXml;
    if (!FindXmlResource(uiResID, strXml))
        return FALSE;
    return LoadFromXml(strXml, strXml.GetLength());
}

BOOL CKVXPToolBar::LoadFromXml(LPCWSTR lpszXml, int nLength)
{
    // Sound behaviour: the description is parsed before anything is removed, so a broken one leaves the bar as
    // its resource filled it.
    CKVXPXmlDocument doc = ParseToolbarXml(lpszXml, nLength);
    if (doc.IsEmpty())
        return FALSE;
    CKVXPXmlElement root = doc.GetDocumentElement();
    if (root.IsEmpty())
        return FALSE;

    CKVXPToolbarButton* pCustomize = CopyOfButton(m_pCustomizeButton);
    RemoveAllButtons();

    CKVXPXmlElement list = root;
    if (root.GetTagName() == L"Toolbar")
    {
        const CString strName = root.GetAttributeText(L"name");
        if (!strName.IsEmpty() && GetSafeHwnd() != nullptr)
            SetWindowText(strName);
        list = root.GetChildElement(L"ToolbarButtons");
    }

    const CKVXPXmlNodeList children = list.GetChildNodes();
    const long nChildren = children.GetLength();
    for (long i = 0; i < nChildren; ++i)
    {
        CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() != kNodeElement)
            continue;
        CKVXPXmlElement elem = node;
        CKVXPToolbarButton* pButton = CreateButtonFromXml(elem);
        if (pButton != nullptr && InsertButtonObject(pButton) < 0)
            delete pButton;
    }

    if (pCustomize != nullptr)
    {
        if (InsertButtonObject(pCustomize) < 0)
            delete pCustomize;
        else
            m_pCustomizeButton = pCustomize;
    }
    return TRUE;
}

CKVXPToolbarButton* CKVXPToolBar::CreateButtonFromXml(CKVXPXmlElement& elem)
{
    if (elem.IsEmpty())
        return nullptr;
    const CString strElement = elem.GetTagName();
    CRuntimeClass* pClass = nullptr;
    const CString strRtc = elem.GetAttributeText(L"rtc");
    if (!strRtc.IsEmpty())
    {
        pClass = CRuntimeClass::FromName(strRtc.GetString());
        if (pClass != nullptr && !pClass->IsDerivedFrom(RUNTIME_CLASS(CKVXPToolbarButton)))
            pClass = nullptr;
    }
    if (pClass == nullptr)
        pClass = ClassForElement(strElement);
    if (pClass == nullptr)
        return nullptr;

    CObject* pObject = pClass->CreateObject();
    auto* pButton = pObject != nullptr ? DYNAMIC_DOWNCAST(CKVXPToolbarButton, pObject) : nullptr;
    if (pButton == nullptr)
    {
        delete pObject;
        return nullptr;
    }

    const BOOL bSeparator = strElement == L"separator";
    if (bSeparator)
        pButton->m_nStyle = TBBS_SEPARATOR;
    pButton->ReadXmlAttributes(elem);
    if (!bSeparator && !m_bLocked && pButton->m_iImage >= 0 && m_iImagesOffset > 0)
        pButton->m_iImage += m_iImagesOffset;

    if (elem.HasChildNodes())
    {
        const CKVXPXmlNodeList children = elem.GetChildNodes();
        const long nChildren = children.GetLength();
        for (long i = 0; i < nChildren; ++i)
        {
            CKVXPXmlNode node = children.GetItem(i);
            if (node.GetNodeType() != kNodeElement)
                continue;
            CKVXPXmlElement child = node;
            pButton->ReadXmlChild(child);
        }
    }
    return pButton;
}
