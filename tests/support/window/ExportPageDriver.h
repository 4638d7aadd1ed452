// Drives the Export page of the main window as an author does.
#pragma once

#include "DiduzuziDizivaZO.h"
#include "DlgProgBar.h"
#include "ExportUI.h"
#include "KProgBar.h"
#include "MessageBoxAnswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

// Closes the progress dialog of the next export once that export has
// ended ("Ok" on its button); the text it ended with goes to *ended.
inline void closeProgressWhenDone(QString* ended = nullptr)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ended] {
        auto* dialog = qobject_cast<DlgProgBar*>(QApplication::activeModalWidget());
        if (!dialog || dialog->cancelButton()->text() != QStringLiteral("Ok"))
            return;
        timer->stop();
        timer->deleteLater();
        if (ended) {
            const auto labels = dialog->progressBar()->findChildren<QLabel*>();
            *ended = labels.isEmpty() ? QString() : labels.first()->text();
        }
        dialog->cancelButton()->click();
    });
    timer->start(20);
}

// Fills the page (tab 0 interactive, 1 a mix; the format's index in its
// list; the destination; the mix to render) and presses "Exporter". The
// progress dialog is closed once the export has ended; returns the text it
// ended with. No message box may open on the way.
inline QString exportThroughPage(DiduzuziDizivaZO* window, int tab, int format,
                                 const QString& target, const QString& mix = {})
{
    ExportUI* page = window->exportPanel();
    auto child = [page](const char* name) { return page->findChild<QWidget*>(QLatin1String(name)); };
    window->selectPage(4);
    static_cast<QTabWidget*>(child("tabWidget"))->setCurrentIndex(tab);
    if (!mix.isEmpty())
        static_cast<QComboBox*>(child("mixComboBox"))->setCurrentText(mix);
    static_cast<QComboBox*>(child("comboBox2_2"))->setCurrentIndex(format);
    static_cast<QLineEdit*>(child("lineEdit_2"))->setText(target);
    QString ended;
    closeProgressWhenDone(&ended);
    MessageBoxAnswerer unexpected;
    static_cast<QPushButton*>(child("okButton"))->click();
    EXPECT_TRUE(unexpected.texts().isEmpty()) << unexpected.texts().join("; ").toStdString();
    return ended;
}
