// Drives the modal dialogs that code under test opens with exec().
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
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

// Chooses `path` in an open file dialog and accepts it. The name goes into
// the dialog's name field directly: selectFile leaves that field alone once
// it has the focus, and the dialog would then accept nothing.
inline void chooseFile(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}
