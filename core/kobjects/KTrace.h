// The engine's trace channel: progress and debug lines.
//
// Silent by default. The lines go to stderr when the build was configured
// with QUELM_TRACE, or when the environment variable QUELM_TRACE is set to a
// non-empty value other than "0" at the first trace call. Warnings and
// errors never use this channel: they always go to stderr.
#pragma once

void kTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether trace lines are printed; setKTraceEnabled overrides the default.
bool isKTraceEnabled();
void setKTraceEnabled(bool enabled);
