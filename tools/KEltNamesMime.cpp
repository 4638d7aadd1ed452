/*
 * Packs element names into drag data and back, joined on "|".
 */
#include "KEltNamesMime.h"

#include <QMimeData>

namespace KEltNamesMime {

QMimeData* create(const QStringList& names, const QString& mimeType)
{
    auto* data = new QMimeData;
    // The empty payload only marks the format; the names travel as the drag's text.
    data->setData(mimeType, QByteArray());
    data->setText(names.join(QLatin1Char('|')));
    return data;
}

QStringList names(const QMimeData* data)
{
    if (!data)
        return {};
    return data->text().split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace KEltNamesMime
