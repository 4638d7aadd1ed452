// Loading the files quelmtool works on: projects (".qlprj", ".qpr"),
// interactive files (".quelm", ".qlx") and mix files. The kind is told by
// the content, not by the extension.
#pragma once

#include "ToolDocument.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

enum class DocumentKind { Project, Interactive, MixFile };

// "project", "interactive" or "mix".
QString kindName(DocumentKind kind);

// A named mix as a mix file holds it (the file has no tracks of its own:
// the names refer to the document it was made from).
struct MixFileMix {
    QString name;
    bool isDefault = false;
    QList<QPair<QString, double>> tracks;   // track name, level
    QList<QPair<QString, double>> elements; // other element name, level
    double masterLevel = 0.0;
    double pan = 0.0;
    bool equalised = false;
};

struct LoadedDocument {
    DocumentKind kind = DocumentKind::Project;
    QString path;
    // Projects and interactive files.
    std::unique_ptr<ToolDocument> document;
    // Interactive files: each track's stream in the container.
    QMap<QString, int> streams;
    // Mix files.
    QList<MixFileMix> mixes;
};

// Loads the file. Throws a failure ToolError naming the reason: unreadable
// file, not a file of these kinds, a description the engine refuses, or
// (projects) the audio files that are missing.
LoadedDocument loadDocument(const QString& path);

// loadDocument for the commands that need a document: a mix file is
// refused, naming the command.
LoadedDocument loadPieceDocument(const QString& path, const QString& command);
