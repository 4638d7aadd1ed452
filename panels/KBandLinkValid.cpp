#include "KBandLinkValid.h"

namespace {
const QString siteDomain = QStringLiteral("quelmmusic.com");

// Built once, when the library is loaded, and shared by every validator.
const QStringList sitePrefixes = {
    QStringLiteral("https://www.") + siteDomain + QLatin1Char('/'),
    QStringLiteral("https://") + siteDomain + QLatin1Char('/'),
    QStringLiteral("www.") + siteDomain + QLatin1Char('/'),
};
} // namespace

KBandLinkValid::KBandLinkValid(QObject* parent) : QValidator(parent) {}

QValidator::State KBandLinkValid::validate(QString& input, int& pos) const
{
    for (const QString& prefix : sitePrefixes) {
        if (pos > prefix.size()) {
            if (input.startsWith(prefix))
                return Acceptable;
        } else if (input == prefix.left(pos)) {
            return Intermediate;
        }
    }
    return Invalid;
}

QString KBandLinkValid::domain()
{
    return siteDomain;
}

const QStringList& KBandLinkValid::prefixes()
{
    return sitePrefixes;
}

QString KBandLinkValid::exampleLink()
{
    return sitePrefixes.first() + QStringLiteral("band/my-band");
}
