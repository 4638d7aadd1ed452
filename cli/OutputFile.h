#pragma once

#include <QString>

// Checks a destination before any work is done, so that a refusal costs
// nothing: throws a failure ToolError when the path names a folder or the
// input file, when it exists and `force` is false, or when its folder is
// missing or not writable. The writers themselves write beside the path
// and rename over it only once the file is whole.
void checkOutputPath(const QString& output, const QString& input, bool force);
