/*
 * Wraps an engine peak record in a shared pointer, so every copy of an overview reads the same
 * record and the last copy frees it. The deleter passes the record to freePeaks. Each accessor
 * answers zero when the overview is null.
 */
#include "KOverview.h"

#include "KPeaks.h"

#include <cmath>

KOverview::KOverview(KPeaks* peaks)
    : m_peaks(peaks, [](const KPeaks* owned) {
          auto* record = const_cast<KPeaks*>(owned);
          freePeaks(&record);
      })
{
}

qint64 KOverview::frames() const
{
    return m_peaks ? m_peaks->frames : 0;
}

double KOverview::rate() const
{
    return m_peaks ? m_peaks->rate : 0.0;
}

int KOverview::channels() const
{
    return m_peaks ? m_peaks->channels : 0;
}

double KOverview::seconds() const
{
    return m_peaks ? m_peaks->frames / m_peaks->rate : 0.0;
}

void KOverview::span(double fromSeconds, double toSeconds, float* low, float* high) const
{
    *low = *high = 0.0f;
    if (!m_peaks)
        return;
    const auto from = static_cast<int64_t>(std::floor(fromSeconds * m_peaks->rate));
    const auto to = static_cast<int64_t>(std::ceil(toSeconds * m_peaks->rate));
    // A span narrower than one frame is widened to a single frame. For example, 1.0 s to 1.0 s at
    // 48000 Hz gives from = to = 48000, and the engine reads frames 48000 to 48001.
    peaksSpan(m_peaks.get(), from, std::max(to, from + 1), low, high);
}
