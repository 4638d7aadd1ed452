/*
 * Rebuilds the base addresses from the domain setting on every call and checks the text against
 * each in order; the first that decides gives the state.
 */
#include "KBandLinkValid.h"

#include "VantrelParams.h"

KBandLinkValid::KBandLinkValid(QObject* parent) : QValidator(parent) {}

QValidator::State KBandLinkValid::validate(QString& input, int& pos) const
{
    for (const QString& prefix : prefixes()) {
        // For a 20-character base address, pos 21 needs the text to start with it; pos 5 needs the
        // text to equal its first 5 characters.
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
    return VantrelParams::bandLinkDomain();
}

QStringList KBandLinkValid::prefixes()
{
    const QString site = domain();
    return {QStringLiteral("https://www.") + site + QLatin1Char('/'),
            QStringLiteral("https://") + site + QLatin1Char('/'),
            QStringLiteral("www.") + site + QLatin1Char('/')};
}

QString KBandLinkValid::exampleLink()
{
    return prefixes().first() + QStringLiteral("band/my-band");
}
