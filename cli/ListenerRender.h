#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class KObjProgress;
struct KRenderLoudness;
struct KStreamFormat;

// A version of an interactive file rendered by the listener core, the
// player every listener hears: a named mix, or the version a seed draws.
struct ListenerRenderJob {
    QString input;
    QString mix;                  // used when there is no seed
    std::optional<uint32_t> seed; // the version drawn from the seed
};

// Opens the file in the core and chooses the version; throws a failure
// naming what is wrong. Gives the tracks the version plays.
QStringList checkListenerVersion(const ListenerRenderJob& job);

// Renders the version to `output` in the format (its rate and channels),
// with loudness normalisation when asked, under the progress record.
// False with `error` set on failure or cancel.
bool renderWithListener(const ListenerRenderJob& job, const QString& output,
                        const KStreamFormat* format, KObjProgress* progress,
                        KRenderLoudness* loudness, QString& error);
