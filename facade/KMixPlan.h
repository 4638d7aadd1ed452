#pragma once

#include <QMap>
#include <QString>

#include <memory>

class KObjFile;
class KTrackStream;
struct KEqFilter;

// Builders of the mixing code's pieces from a document, shared by the
// preview player and the offline renderer.

// The track's audio as a stream on the timeline at the output rate; null
// when the track has no readable audio file.
std::unique_ptr<KTrackStream> openTrackStream(const KObjFile& document, const QString& track,
                                              double outputRate);

// The master equaliser of an equalisation (frequency in Hz -> gain in dB,
// as KObjFile::getMixMastering gives it) at the rate; null for the flat
// equalisation (no point, or every gain 0 dB).
KEqFilter* masterEqFilter(const QMap<int, double>& values, double rate);
