/*
 * Builds two pieces the mixer needs from a document: a track's audio stream placed on the output
 * timeline, and the master equaliser filter built from a mix's equalisation points in Hz and dB.
 */
#include "KMixPlan.h"

#include "KObjFile.h"
#include "KTrackStream.h"

#include "KElt.h"
#include "KEqualization.h"

#include "Equalizer.h"

#include <cmath>
#include <vector>

std::unique_ptr<KTrackStream> openTrackStream(const KObjFile& document, const QString& track,
                                              double outputRate)
{
    const QString path = document.getTrackPath(track);
    if (path.isEmpty() || path == QStringLiteral(QLX_IGNORE_AUDIO))
        return nullptr;
    // The track's start is scaled by the output rate and rounded to give its first frame: a start
    // of 1.5 at 44100 Hz gives frame 66150.
    const auto start =
        static_cast<int64_t>(std::llround(document.getTrackStart(track) * outputRate));
    auto stream = std::make_unique<KTrackStream>(path.toStdString(), start, outputRate);
    return stream->isOpen() ? std::move(stream) : nullptr;
}

KEqFilter* masterEqFilter(const QMap<int, double>& values, double rate)
{
    if (rate <= 0.0)
        return nullptr;
    const qlisten::Mastering mastering(values.constKeyValueBegin(), values.constKeyValueEnd());
    std::vector<double> freq;
    std::vector<double> ampl;
    if (!qlisten::masterEqCurve(mastering, freq, ampl))
        return nullptr;
    KEqualization* curve =
        newEqualizationFrom(freq.data(), ampl.data(), static_cast<int>(freq.size()));
    // When masterEqCurve reports a flat curve, or the rate is not positive, no filter is built.
    // The intermediate curve is freed here whether or not a filter was made.
    KEqFilter* filter = curve ? newEqFilter(curve, qlisten::masterEqBins(rate), rate) : nullptr;
    freeEqualization(&curve);
    return filter;
}
