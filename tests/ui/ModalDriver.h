// Drives the modal dialogs that code under test opens with exec().
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs `act` once on the first modal dialog of type T that opens after this
// call (polled every 10 ms while the dialog's event loop runs).
template <typename T>
void onModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start(10);
}
