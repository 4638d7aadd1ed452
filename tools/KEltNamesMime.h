#pragma once

#include "KAuxQTGlobal.h"

#include <QString>
#include <QStringList>

class QMimeData;

// Drag format of element names: the MIME type "Quelm/eltNames" marks the
// drag, and the drag's plain text holds the names joined with "|".
namespace KEltNamesMime {
inline const QString format = QStringLiteral("Quelm/eltNames");
// Format of strips dragged inside the mixing desk; same payload.
inline const QString stripFormat = QStringLiteral("VolumeWdg");

// New drag data for the names (owned by the caller until handed to a QDrag).
KAUXQT_EXPORT QMimeData* create(const QStringList& names, const QString& mimeType = format);
// The names carried by the drag's text, empty parts left out.
KAUXQT_EXPORT QStringList names(const QMimeData* data);
} // namespace KEltNamesMime
