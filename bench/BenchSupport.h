// Timing and reporting shared by the benchmark programs: a monotonic clock, series of measured times and the
// line that compares a series with its floor.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

inline double BenchSeconds()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER value;
        ::QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency);
}

// Times of one measurement, one per run; medians are compared, extremes shown.
class CBenchSeries
{
public:
    void Add(double dSeconds) { m_values.push_back(dSeconds); }
    int GetCount() const { return static_cast<int>(m_values.size()); }
    double Median() const
    {
        if (m_values.empty())
            return 0.0;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
    }
    double Min() const { return m_values.empty() ? 0.0 : *std::min_element(m_values.begin(), m_values.end()); }
    double Max() const { return m_values.empty() ? 0.0 : *std::max_element(m_values.begin(), m_values.end()); }

private:
    std::vector<double> m_values;
};

// How a series is shown: seconds or milliseconds.
struct BenchUnit
{
    const char* pszName;
    double dScale;
};
constexpr BenchUnit kBenchSeconds = {"s", 1.0};
constexpr BenchUnit kBenchMilliseconds = {"ms", 1000.0};

// One line: the measured program's median and range, its floor's, the run counts and the ratio of the medians.
inline void PrintBenchRatio(const char* pszMeasure, const char* pszMeasured, const CBenchSeries& measured,
                            const char* pszFloor, const CBenchSeries& floor, BenchUnit unit)
{
    const double dRatio = floor.Median() > 0.0 ? measured.Median() / floor.Median() : 0.0;
    std::printf("%-10s %s %.3f %s median (%.3f-%.3f, %d runs) | %s %.3f %s median (%.3f-%.3f, %d runs) | ratio %.2f\n",
                pszMeasure, pszMeasured, measured.Median() * unit.dScale, unit.pszName, measured.Min() * unit.dScale,
                measured.Max() * unit.dScale, measured.GetCount(), pszFloor, floor.Median() * unit.dScale,
                unit.pszName, floor.Min() * unit.dScale, floor.Max() * unit.dScale, floor.GetCount(), dRatio);
    std::fflush(stdout);
}

// The number of an option written "--runs=7", or nDefault. Options carry their values in one argument: the
// framework reads the command line too and would take a separate number for a document to open.
inline int BenchIntOption(int argc, wchar_t** argv, const wchar_t* pszOption, int nDefault)
{
    const size_t nLength = ::wcslen(pszOption);
    for (int i = 1; i < argc; ++i)
    {
        if (::wcsncmp(argv[i], pszOption, nLength) == 0 && argv[i][nLength] == L'=')
            return std::max(1, _wtoi(argv[i] + nLength + 1));
    }
    return nDefault;
}

inline BOOL BenchHasOption(int argc, wchar_t** argv, const wchar_t* pszOption)
{
    for (int i = 1; i < argc; ++i)
    {
        if (::wcscmp(argv[i], pszOption) == 0)
            return TRUE;
    }
    return FALSE;
}
