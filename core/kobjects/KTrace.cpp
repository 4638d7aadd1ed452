/*
 * Decides lazily, in one atomic flag shared by all threads, whether trace lines print, and writes
 * them to stderr with printf formatting.
 */
#include "KTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// -1 until decided, then 0 or 1.
std::atomic<int> s_traceState{-1};

// The build flag wins. Otherwise any non-empty QUELM_TRACE other than "0" turns tracing on, so "1"
// and even "no" enable it, while "" and "0" do not.
int initialTraceState()
{
#ifdef QUELM_TRACE_DEFAULT_ON
    return 1;
#else
    const char* value = getenv("QUELM_TRACE");
    return value && *value && strcmp(value, "0") != 0 ? 1 : 0;
#endif
}
} // namespace

bool isKTraceEnabled()
{
    int state = s_traceState.load(std::memory_order_relaxed);
    if (state < 0) {
        state = initialTraceState();
        s_traceState.store(state, std::memory_order_relaxed);
    }
    return state == 1;
}

void setKTraceEnabled(bool enabled)
{
    s_traceState.store(enabled ? 1 : 0, std::memory_order_relaxed);
}

void kTrace(const char* format, ...)
{
    if (!isKTraceEnabled())
        return;
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}
