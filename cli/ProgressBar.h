#pragma once

#include <QString>

#include <functional>

class KObjProgress;

// Runs the job on a worker thread while this thread draws the progress
// record as a bar on stderr, when stderr is a terminal (nothing is drawn
// into a pipe or a file). An interrupt (Ctrl-C) asks the job to stop
// through the record, so the writers remove their partial files. Returns
// the job's result.
bool runWithProgress(const QString& label, KObjProgress& progress,
                     const std::function<bool()>& job);
