#pragma once

#include "KVUiGlobal.h"

#include <QStringList>
#include <QValidator>

// Accepts only the address of a page on the music site: text that begins
// with one of the site's base addresses. While the text is still a leading
// part of a base address it is Intermediate; a base address alone is
// Intermediate too, and the text becomes Acceptable once something follows
// it.
class KVUI_EXPORT KBandLinkValid : public QValidator
{
    Q_OBJECT

public:
    explicit KBandLinkValid(QObject* parent = nullptr);

    // `pos` is the cursor position, as the line edit gives it: before the
    // end of a base address the text must be a leading part of it.
    State validate(QString& input, int& pos) const override;

    // The music site's domain name (a setting, VantrelParams::bandLinkDomain).
    static QString domain();
    // The base addresses, in the order they are tried: with the scheme and
    // the www host, with the scheme and the bare domain, and the www host
    // without a scheme. Each ends with a slash.
    static QStringList prefixes();
    // An example of a band page on the site.
    static QString exampleLink();
};
