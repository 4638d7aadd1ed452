#include "KMixPlan.h"

#include "KObjFile.h"
#include "KTrackStream.h"

#include "KElt.h"
#include "KEqualization.h"

#include <cmath>
#include <cstring>
#include <vector>

std::unique_ptr<KTrackStream> openTrackStream(const KObjFile& document, const QString& track,
                                              double outputRate)
{
    const QString path = document.getTrackPath(track);
    if (path.isEmpty() || path == QStringLiteral(QLX_IGNORE_AUDIO))
        return nullptr;
    const auto start =
        static_cast<int64_t>(std::llround(document.getTrackStart(track) * outputRate));
    auto stream = std::make_unique<KTrackStream>(path.toStdString(), start, outputRate);
    return stream->isOpen() ? std::move(stream) : nullptr;
}

KEqFilter* masterEqFilter(const QMap<int, double>& values, double rate)
{
    bool flat = true;
    for (double dB : values)
        flat = flat && std::fabs(dB) < 1e-6;
    if (flat || rate <= 0.0)
        return nullptr;
    std::vector<double> freq;
    std::vector<double> ampl;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        freq.push_back(it.key());
        ampl.push_back(std::pow(10.0, it.value() / 20.0));
    }
    KEqualization* curve =
        newEqualizationFrom(freq.data(), ampl.data(), static_cast<int>(freq.size()));
    // About 20 Hz between bins at every usual rate.
    const int bins = rate > 50000.0 ? 2048 : 1024;
    KEqFilter* filter = curve ? newEqFilter(curve, bins, rate) : nullptr;
    freeEqualization(&curve);
    return filter;
}
