// The real main window with a clean settings store, audio files written by
// the test, and helpers that answer the dialogs the window opens.
#pragma once

#include "AudioFixtures.h"
#include "DiduzuziDizivaZO.h"
#include "KCtrlFile.h"
#include "ModalDriver.h"
#include "TestFiles.h"
#include "VantrelParams.h"
#include "WorkSpaceUI.h"

#include <QApplication>
#include <QFileDialog>
#include <QResource>
#include <QSettings>

#include <gtest/gtest.h>
#include <ostream>
#include <sndfile.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

class ProjectWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QResource::registerResource(TestFiles::binDir() + "/QuelmDream.eus");
        window = DiduzuziDizivaZO::instance();
        window->show();
    }

    void SetUp() override
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quelm Media", "Quelm Vantrel Pro")
            .clear();
        window->closeProject(false);
    }

    void TearDown() override
    {
        window->closeProject(false);
    }

    VantrelParams* params() { return window->params(); }
    KCtrlFile* doc() { return window->document(); }

    QString path(const QString& name) const
    {
        return QString::fromStdString(folder.file(name.toStdString()));
    }
    // A short tone file; the extension chooses the format (wav, aiff, flac,
    // ogg or oga, mp3).
    QString tone(const QString& name, int channels = 1, const std::string& dir = {})
    {
        Tone t;
        t.channels = channels;
        t.frames = 4410;
        const std::string where = dir.empty() ? folder.path() : dir;
        const std::string file = name.toStdString();
        std::string written;
        if (name.endsWith(".ogg") || name.endsWith(".oga"))
            written = writeVorbisTone(where, file, t);
        else if (name.endsWith(".mp3"))
            written = writeMp3Tone(where, file, t);
        else if (name.endsWith(".aiff"))
            written = writeSndFileTone(where, file, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, t);
        else if (name.endsWith(".flac"))
            written = writeSndFileTone(where, file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, t);
        else
            written = writeSndFileTone(where, file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, t);
        return QString::fromStdString(written);
    }

    // A new, empty, saved project, as "Nouveau projet" leaves it.
    void newProject() { window->newProject(false); }

    // Answers the next file dialog with the path (an empty path cancels it).
    static void answerFileDialog(const QString& answer)
    {
        onModal<QFileDialog>([answer](QFileDialog* dialog) {
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            chooseFile(dialog, answer);
        });
    }

    static inline DiduzuziDizivaZO* window = nullptr;
    TempFolder folder;
};
