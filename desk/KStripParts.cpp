/*
 * Builds pieces the strips share: pictures from the :/Img/ resources, small centred value fields
 * and pairs of stereo meters.
 */
#include "KStripParts.h"

#include "KResourceIcon.h"
#include "KSharedStyle.h"
#include "KStyleJaugeStereo.h"

#include <QLineEdit>
#include <QSlider>

namespace KStripParts
{

QIcon picture(const char* name)
{
    return KResourceIcon::icon(QStringLiteral(":/Img/") + QLatin1String(name));
}

QLineEdit* valueEdit(QWidget* parent, const char* objectName, const char* textColor)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFont(QFont(QStringLiteral("Tahoma"), 7));
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setStyleSheet(QStringLiteral("QLineEdit {background-color : black; color : %1;}")
                            .arg(QLatin1String(textColor)));
    return edit;
}

void setupMeters(QSlider* left, QSlider* right, int x, int top, int height)
{
    for (QSlider* meter : {left, right}) {
        // Every meter uses the one process-wide stereo meter style rather than a style of its own.
        meter->setStyle(sharedStyle<KStyleJaugeStereo>());
        meter->setRange(-240, 60);
        meter->setValue(-240);
        meter->setEnabled(false);
        // Each meter is 11 pixels wide, and the next starts 13 pixels on. With x = 5, the left
        // meter covers 5 to 15 and the right one 18 to 28.
        meter->setGeometry(x, top, 11, height);
        x += 13;
    }
}

} // namespace KStripParts
