#pragma once

#include "KAuxQTGlobal.h"

#include <QString>
#include <QStringList>

// The files the program ships beside itself: the resource file
// "QuelmDream.eus", the help pages under "doc/", the demo project. A
// program run from its build folder has them in its own folder; an
// installed one (bin/) finds them in ../share/quelmvantrelpro/.
class KAUXQT_EXPORT KProgramFiles
{
public:
    // The folder of the shared files relative to the program's folder.
    static QString sharedFolderName(); // "../share/quelmvantrelpro"

    // The folders searched, in order: the program's folder, then the
    // shared folder beside it. An empty programDir means the running
    // program's folder.
    static QStringList folders(const QString& programDir = QString());
    // The path of `name` (a file or folder, relative) in the first folder
    // that holds it; when none does, its path in the program's folder, so
    // that a message names where it was expected. Native separators.
    static QString find(const QString& name, const QString& programDir = QString());

    // "lang.ini": in the program's folder when it is there or can be
    // written there; otherwise (a program installed in a folder of the
    // system) in the user's configuration folder, so that the language
    // chosen is kept.
    static QString languageFile(const QString& programDir = QString());
};
