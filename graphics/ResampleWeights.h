// Weight lists of filtered image resizing: for every target index of one direction, the source
// indices it mixes and their normalised weights.
#pragma once
#include "mfc/mfc.h"

// The resampling filters: a filter function of one double and its support, the half-width where it
// is non-zero. The numbers are the filter indices that CKVXPResampleWeights::Build takes.
double AFXAPI Sinc(double x);
double AFXAPI BoxFilter(double x);
double AFXAPI TriangleFilter(double x);
double AFXAPI HermiteFilter(double x);
double AFXAPI BellFilter(double x);
double AFXAPI BSplineFilter(double x);
double AFXAPI Lanczos3Filter(double x);
// Mitchell-Netravali with B = C = 1/3.
double AFXAPI MitchellFilter(double x);

struct CKVXPResampleTap
{
    int nSource = 0;
    double dblWeight = 0.0;
};

class CKVXPResampleWeights
{
public:
    enum Filter
    {
        FilterBox = 0,
        FilterTriangle,
        FilterHermite,
        FilterBell,
        FilterBSpline,
        FilterLanczos3,
        FilterMitchell,
        FilterCount
    };

    CKVXPResampleWeights() = default;
    ~CKVXPResampleWeights() { Free(); }
    CKVXPResampleWeights(const CKVXPResampleWeights&) = delete;
    CKVXPResampleWeights& operator=(const CKVXPResampleWeights&) = delete;

    // Replaces the lists with one per target index. Source indices are nSource + nOffset, folded
    // into 0..nBound-1 by mirroring at the borders. Nothing happens for an empty length or bound or
    // an unknown filter.
    void Build(int nSourceLength, int nTargetLength, int nOffset, int nBound, int nFilter);
    void Free();

    int GetCount() const { return m_nCount; }
    int GetTapCount(int nTarget) const { return m_pTapCounts[nTarget]; }
    const CKVXPResampleTap& GetTap(int nTarget, int nTap) const { return m_ppTaps[nTarget][nTap]; }

    static double AFXAPI GetSupport(int nFilter);
    static double AFXAPI ApplyFilter(int nFilter, double x);

protected:
    // Folds an index outside 0..nBound-1 back in: -1 becomes 1, nBound becomes nBound - 1.
    static int AFXAPI FoldSourceIndex(int nIndex, int nBound);

    int m_nCount = 0;
    int* m_pTapCounts = NULL;
    CKVXPResampleTap** m_ppTaps = NULL;
};
