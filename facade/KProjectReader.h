#pragma once

#include "KXml.h"
#include "QuelmOLibGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct KFile;
struct XmlObject;

// Reading a project file (".qlprj"), without any widget: the tagged wrapper
// around a document's description. The main window and the fuzz targets
// share it.
//
//   <VANTREL_PROJECT><QUELM-2.0> description </QUELM-2.0></VANTREL_PROJECT>
//
// "VANTREL_PRO_PROJECT" is accepted as the root header too, and older files
// carry their description under "QUELM". The main window checks the audio
// files on the wrapper, then tries the descriptions in turn.
class QUELMOLIB_EXPORT KProjectReader
{
    Q_DECLARE_TR_FUNCTIONS(KProjectReader)

public:
    // Parses the text (isProject() says whether it is a project).
    explicit KProjectReader(const QString& text);

    // Parsed, with one of the two accepted root headers.
    bool isProject() const;
    // Not a project although it begins as one (its root tag): a project cut
    // short or altered, rather than some other file.
    bool isDamaged() const;
    // The parsed tree (null when the text did not parse).
    KXml& wrapper() { return m_wrapper; }

    // The description objects, in the order they are to be tried:
    // "QUELM-2.0", then "QUELM". Views into wrapper(); empty for a file that
    // is no project.
    QList<KXml*> descriptions();

    // A track's link to its audio file, as the wrapper holds it: entry is
    // the path of the FILE node as KXml::getAllHeadersAndValues gives it
    // (headers, then the file), which KXml::replaceValue takes.
    struct AudioLink {
        QString track;
        QString file;
        QStringList entry;
    };
    // Every track's audio link, in document order.
    QList<AudioLink> audioLinks() const;

    // A new engine document read from a description object, with the mix
    // laws of its AUTHORING node; the tracks exported in mono are added to
    // mono. The tracks named in withoutAudio are loaded without opening
    // their file (it is missing): they stay silent and keep their link, so
    // the project written again still names the file. Null when the engine
    // refuses the description; result (when given) then receives the
    // engine's code (KDescription.h, readDescText).
    static KFile* readDescription(const XmlObject* description, QSet<QString>& mono,
                                  const QSet<QString>& withoutAudio = {}, int* result = nullptr);
    // Why a description was refused, in words for the author, from the
    // code readDescription gave.
    static QString failureReason(int result);

private:
    KXml m_wrapper;
    bool m_opensAsProject;
};
