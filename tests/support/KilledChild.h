// A copy of the running test program, started to do one test's work until
// it is killed at a moment the parent chooses.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>

// Starts this program running only `test`, with `variable` set to `value`
// in its environment, and waits until the child prints a line "ready".
// False when it could not start or ended without saying so.
inline bool startChildUntilReady(QProcess& child, const QString& test, const QString& variable,
                                 const QString& value)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    if (!child.waitForStarted())
        return false;
    // gtest writes its own lines first.
    for (;;) {
        while (!child.canReadLine())
            if (!child.waitForReadyRead(120000))
                return false;
        if (child.readLine().trimmed() == "ready")
            return true;
    }
}

// In the child: tells the parent that the work it waits for has begun.
inline void tellParentReady()
{
    fputs("ready\n", stdout);
    fflush(stdout);
}

// Waits `ms` milliseconds (events running), then kills the child outright.
inline void killChildAfter(QProcess& child, int ms)
{
    QTest::qWait(ms);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
}
