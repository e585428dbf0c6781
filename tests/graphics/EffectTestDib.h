// A 32-bit top-down DIB section whose pixels tests set and read by position, for the filter effects.
#pragma once
#include "mfc/mfc.h"

#include "themes/DrawHelper.h"

class CEffectTestDib
{
public:
    // Every pixel starts as the stored value (0xAARRGGBB).
    CEffectTestDib(int cx, int cy, DWORD dwPixel = 0) : m_cx(cx), m_cy(cy)
    {
        LPVOID pv = nullptr;
        m_hbmp = CKVXPDrawHelper::CreateDib32(CSize(cx, -cy), &pv);
        m_pBits = static_cast<DWORD*>(pv);
        for (int i = 0; m_pBits != nullptr && i < cx * cy; i++)
            m_pBits[i] = dwPixel;
    }
    // Takes a result bitmap of the same layout.
    CEffectTestDib(HBITMAP hbmp, int cx, int cy) : m_cx(cx), m_cy(cy), m_hbmp(hbmp)
    {
        DIBSECTION ds{};
        if (hbmp != nullptr && ::GetObject(hbmp, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)))
            m_pBits = static_cast<DWORD*>(ds.dsBm.bmBits);
    }
    ~CEffectTestDib()
    {
        if (m_hbmp != nullptr)
            ::DeleteObject(m_hbmp);
    }
    CEffectTestDib(const CEffectTestDib&) = delete;
    CEffectTestDib& operator=(const CEffectTestDib&) = delete;

    void Set(int x, int y, DWORD dwPixel) { m_pBits[y * m_cx + x] = dwPixel; }
    DWORD At(int x, int y) const
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x];
    }
    BYTE Alpha(int x, int y) const { return static_cast<BYTE>(At(x, y) >> 24); }
    BYTE Red(int x, int y) const { return static_cast<BYTE>(At(x, y) >> 16); }
    BYTE Green(int x, int y) const { return static_cast<BYTE>(At(x, y) >> 8); }
    BYTE Blue(int x, int y) const { return static_cast<BYTE>(At(x, y)); }
    HBITMAP Get() const { return m_hbmp; }
    BOOL IsValid() const { return m_pBits != nullptr; }

private:
    int m_cx;
    int m_cy;
    HBITMAP m_hbmp = nullptr;
    DWORD* m_pBits = nullptr;
};
