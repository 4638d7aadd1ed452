#pragma once

#include "QuelmOLibGlobal.h"

#include <QtGlobal>

#include <memory>

struct KPeaks;

// The peak overview of one audio file, as KOverviewStore hands it out: a
// cheap copy of a shared, never changing record. A null overview stands
// for one not made yet (or a file that is not audio).
class QUELMOLIB_EXPORT KOverview
{
public:
    KOverview() = default;
    // Takes the record made by the engine (freed with the last copy).
    explicit KOverview(KPeaks* peaks);

    bool isNull() const { return !m_peaks; }
    qint64 frames() const;
    double rate() const;
    int channels() const;
    double seconds() const;

    // Lowest and highest sample, in [-1, 1], from fromSeconds to toSeconds
    // of the file, every channel together; both 0 outside the file and for
    // a null overview. Reads the level that matches the span's width.
    void span(double fromSeconds, double toSeconds, float* low, float* high) const;

private:
    std::shared_ptr<const KPeaks> m_peaks;
};
