#pragma once

#include <QString>

class KCtrlFile;

// The project file around a document: the engine's description of the
// document under the root "VANTREL_PROJECT" (files of the older program
// carry "VANTREL_PRO_PROJECT"). Used by the main window and by the
// build-time demo generator, which has no window.
class KProjectFile
{
public:
    static const QString Header;      // "VANTREL_PROJECT"
    static const QString OlderHeader; // "VANTREL_PRO_PROJECT"

    // The project text of the document; empty when the description cannot
    // be made.
    static QString text(KCtrlFile* document);
    // Writes the project text to `path`, beside it first and then renamed
    // over it, so that a failure leaves an earlier file whole; error then
    // gets the system's reason (when given).
    static bool write(KCtrlFile* document, const QString& path, QString* error = nullptr);
};
