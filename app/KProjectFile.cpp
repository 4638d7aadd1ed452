#include "KProjectFile.h"

#include "KCtrlFile.h"
#include "KXml.h"
#include "QuelmOLib.h"

const QString KProjectFile::Header = QStringLiteral("VANTREL_PROJECT");
const QString KProjectFile::OlderHeader = QStringLiteral("VANTREL_PRO_PROJECT");

QString KProjectFile::text(KCtrlFile* document)
{
    if (!document)
        return {};
    KXml root(Header, QString());
    KXml* description = root.isNull() ? nullptr : document->exportToXmlDesc(false);
    // addSubObject takes the description over, even when it refuses it.
    if (!description || !root.addSubObject(description))
        return {};
    return root.exportToStream();
}

bool KProjectFile::write(KCtrlFile* document, const QString& path, QString* error)
{
    if (path.isEmpty())
        return false;
    const QString project = text(document);
    // writeStreamInFile writes beside the file and renames over it once the
    // text is on disk.
    return !project.isEmpty() && QuelmOLib::writeStreamInFile(path, project, error);
}
