#pragma once

#include <QString>

#include <functional>
#include <optional>

class KObjFile;
class KObjProgress;
struct KStreamFormat;
struct ParsedArguments;

// The --rate of a command, checked before any file is read.
std::optional<double> rateOption(const ParsedArguments& parsed);

// The rate an output is written at: the one asked for, else the highest
// rate of the document's tracks (44100 without tracks), as the Export page
// offers it.
double outputRate(const std::optional<double>& asked, const KObjFile& document);

// Writes an output: `write` runs with a format record for the code at the
// rate, under the progress bar labelled `label`. Throws a failure naming
// the output when it fails or is interrupted.
void runWrite(const QString& label, const QString& output, int code, double rate,
              const std::function<bool(const KStreamFormat*, KObjProgress*)>& write);

struct KMixLoudness;

// "integrated -14.0 LUFS, range 3.2 LU, true peak -1.0 dBTP" ("silent"
// for a silent programme).
QString loudnessText(const KMixLoudness& figures);
