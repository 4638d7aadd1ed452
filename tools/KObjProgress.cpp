/*
 * Keeps each progress field under the one mutex, so readers on other threads never see a
 * half-written value.
 */
#include "KObjProgress.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

void KObjProgress::setMsg(const QString& message)
{
    QMutexLocker lock(&m_mutex);
    m_message = message;
}

QString KObjProgress::getMsg() const
{
    QMutexLocker lock(&m_mutex);
    return m_message;
}

void KObjProgress::setError(const QString& reason)
{
    QMutexLocker lock(&m_mutex);
    m_error = reason;
}

QString KObjProgress::getError() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

void KObjProgress::setProg(double fraction)
{
    // NaN is tested first because std::clamp passes it through unchanged; 1.7 stores 1, -0.2
    // stores 0, and the clamping is done outside the lock.
    double kept = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    QMutexLocker lock(&m_mutex);
    m_fraction = kept;
}

double KObjProgress::getProg() const
{
    QMutexLocker lock(&m_mutex);
    return m_fraction;
}

void KObjProgress::setState(EProgress state)
{
    QMutexLocker lock(&m_mutex);
    m_state = state;
}

KObjProgress::EProgress KObjProgress::getState() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}
