/*
 * Builds the about box. The constructor lays a bold version label, a read-only HTML rights notice
 * in English or French and an OK button over an optional background picture; when given, the
 * picture fixes the box's size, is painted onto a dark ground and, through its alpha outline,
 * shapes the window. okAction only hides the box, and the static open builds one on the stack and
 * runs it modally through exec, so the box lives only for that call.
 */
#include "DlgAbout.h"

#include "KAuxQT.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QBitmap>
#include <QRegion>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Chosen only when the language is exactly "EN"; any other value, empty included, gets the French
// notice below.
const char* const noticeEn =
    "<p><b>Quelm Vantrel Pro</b> &mdash; an authoring tool for interactive multitrack music.</p>"
    "<p>Copyright &copy; Quelm Media. All rights reserved.</p>"
    "<p>This program uses Qt, SDL2, glib, libsndfile, libmpg123, libvorbis, libogg and LAME, each "
    "under its own licence.</p>";
const char* const noticeFr =
    "<p><b>Quelm Vantrel Pro</b> &mdash; un outil de cr&eacute;ation de musique multipiste "
    "interactive.</p>"
    "<p>Copyright &copy; Quelm Media. Tous droits r&eacute;serv&eacute;s.</p>"
    "<p>Ce programme utilise Qt, SDL2, glib, libsndfile, libmpg123, libvorbis, libogg et LAME, "
    "chacun sous sa propre licence.</p>";

// The accent colours the outset border and, on hover, the text, while the border thickens from 2px
// to 3px; arg fills both %1 places.
QString okStyle(const QString& accent)
{
    return QStringLiteral(" QPushButton {background-color: black; border-style: outset; "
                          "border-width: 2px; border-radius: 10px; border-color: %1; color : "
                          "#FFFFFF; font : bold; font-family : Tahoma; min-width : 30px; padding: "
                          "4px; } QPushButton::hover { border-width: 3px; color : %1; }")
        .arg(accent);
}

} // namespace

// The three widgets are parented to the box, so Qt deletes them with it; the layouts built later
// only place them.
DlgAbout::DlgAbout(const QString& image, const QString& title, const QString& version,
                   const QString& iconPath, const QString& language, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_version(new QLabel(this)), m_notice(new QTextEdit(this)),
      m_ok(new QPushButton(tr("Ok"), this))
{
    setObjectName(QStringLiteral("DlgAboutClass"));
    // This is the size with no picture; a loaded picture replaces it with a fixed size of its own.
    resize(500, 400);
    setModal(true);
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    QPalette p = palette();
    const QPixmap picture(image);
    if (!picture.isNull()) {
        // The box takes the picture's size, so that it is drawn once, on an
        // opaque ground.
        setFixedSize(picture.size());
        QPixmap ground(picture.size());
        // The picture is painted onto a filled ground, so its transparent pixels show dark grey
        // rather than undefined pixmap content.
        ground.fill(QColor(0x10, 0x10, 0x10));
        QPainter painter(&ground);
        painter.drawPixmap(0, 0, picture);
        painter.end();
        p.setBrush(QPalette::Window, ground);
        // The picture's rounded corners are transparent: the window takes
        // the picture's outline instead of showing them as dark squares.
        const QRegion outline(picture.mask());
        // Both tests are needed: without an alpha channel the mask is empty, and an empty mask
        // would hide the whole window.
        if (picture.hasAlphaChannel() && !outline.isEmpty())
            setMask(outline);
    }
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    setWindowTitle(tr("À propos de %1").arg(title));
    if (!iconPath.isEmpty())
        setWindowIcon(QIcon(iconPath));
    m_version->setText(tr("Version courante : ") + version + QStringLiteral("  ") + title);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setStyleSheet(QStringLiteral("QLabel {font : bold; color : white}"));
    m_notice->setReadOnly(true);
    m_notice->setStyleSheet(QStringLiteral("QTextEdit {background : black; color : white}"));
    m_notice->setHtml(QString::fromUtf8(language == QLatin1String("EN") ? noticeEn : noticeFr));
    m_notice->moveCursor(QTextCursor::Start);
    m_ok->setCursor(Qt::PointingHandCursor);
    // The accent is green when the title contains "Player", orange otherwise.
    m_ok->setStyleSheet(okStyle(title.contains(QLatin1String("Player")) ? QStringLiteral("#99FF00")
                                                                        : QStringLiteral("#FF9900")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    // The texts go below the picture's logo, the notice over its dark
    // inset, the button under it.
    auto* layout = new QVBoxLayout(this);
    if (!picture.isNull())
        layout->setContentsMargins(32, 156, 32, 12);
    layout->addWidget(m_version);
    layout->addSpacing(picture.isNull() ? 0 : 8);
    // The stretch factor of 1 gives the notice all the height the label and button row leave over.
    layout->addWidget(m_notice, 1);
    layout->addSpacing(picture.isNull() ? 0 : 10);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &DlgAbout::okAction);
}

// Hiding the box ends the modal loop that open runs through exec.
void DlgAbout::okAction()
{
    hide();
}

// The parameter order differs from the constructor's: iconPath comes last here and is passed
// before language there.
void DlgAbout::open(QWidget* parent, const QString& image, const QString& title,
                    const QString& version, const QString&, const QString& language,
                    const QString& iconPath)
{
    DlgAbout dialog(image, title, version, iconPath, language, parent);
    dialog.exec();
}
