/*
 * Shows and edits one track's properties, keeping its state only in its widgets and in m_name. The
 * owner fills the panel through the setters, which write straight into the line edits and value
 * labels. It listens to the signals, which the private slots emit after user edits; where a flag
 * changes, the embedded player is stopped first. m_name holds the name last set or last confirmed,
 * so nameChanged can report the old and new names as a pair. The display form of the file details
 * is built here: units are appended, the bits row is relabelled between sample size and bitrate,
 * and the file size is read from disk.
 */
#include "TrackPropUI.h"

#include "KPanelForm.h"

#include "KResourceIcon.h"
#include "TrackPlayer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>


TrackPropUI::TrackPropUI(KCtrlFile* document, QWidget* parent)
    : QWidget(parent)
{
    buildForm(document);
    // The file button is passed on as the buttonFileClicked signal unchanged; the panel opens no
    // dialog itself.
    connect(m_fileButton, &QAbstractButton::released, this, &TrackPropUI::buttonFileClicked);
    connect(m_nameLE, &QLineEdit::editingFinished, this, &TrackPropUI::nameLE_slot);
    // clicked, not toggled, so the flag slots fire only on user action; the setChecked calls in
    // setCheckNotMute, setTrackVisible and reset emit nothing here.
    connect(m_checkBoxNotMute, &QAbstractButton::clicked, this, &TrackPropUI::checkBox_slot);
    connect(m_checkBoxVisible, &QAbstractButton::clicked, this, &TrackPropUI::invisible_slot);
    connect(m_monoConvertButt, &QAbstractButton::clicked, this, &TrackPropUI::convertMono_slot);
}

TrackPropUI::~TrackPropUI() = default;

void TrackPropUI::buildForm(KCtrlFile* document)
{
    setObjectName(QStringLiteral("TrackPropUI"));

    // The player sits on its own black frame at the left.
    auto* playerFrame = new QFrame(this);
    playerFrame->setObjectName(QStringLiteral("playerFrame"));
    playerFrame->setStyleSheet(QStringLiteral(
        "QFrame { background: black;border-radius: 4px;}QLabel {color: white;}"));
    // The player fills this fixed 230 by 60 frame, with zero margins set on its layout below.
    playerFrame->setFixedSize(230, 60);
    auto* playerLayout = new QVBoxLayout(playerFrame);
    playerLayout->setContentsMargins(0, 0, 0, 0);
    m_player = new TrackPlayer(document, playerFrame);
    playerLayout->addWidget(m_player);

    auto* top = new QGridLayout;
    top->addWidget(KPanelForm::label(QStringLiteral("label"), tr("Nom"), this), 0, 0);
    m_nameLE = new QLineEdit(this);
    m_nameLE->setObjectName(QStringLiteral("nameLE"));
    top->addWidget(m_nameLE, 0, 1, 1, 2);
    top->addWidget(KPanelForm::label(QStringLiteral("label_2"), tr("Fichier"), this), 1, 0);
    m_fileLE = new QLineEdit(this);
    m_fileLE->setObjectName(QStringLiteral("fileLE"));
    top->addWidget(m_fileLE, 1, 1);
    m_fileButton = new QToolButton(this);
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileButton->setIcon(KResourceIcon::icon(QStringLiteral(":/Img/OpenTV")));
    top->addWidget(m_fileButton, 1, 2);

    // Created without a parent; setWidget on the scroll area further down takes ownership of it.
    m_infoGB = new QGroupBox(tr("Détails du fichier"));
    m_infoGB->setObjectName(QStringLiteral("infoGB"));
    auto* info = new QGridLayout(m_infoGB);
    // Each row pairs a title label with a value label, and value points at the member to fill, so
    // one loop creates all seven rows and sets the member pointers that the setters and reset use.
    const struct {
        const char* titleName;
        QString title;
        const char* valueName;
        QLabel** value;
    } details[] = {
        {"label_3", tr("Nombre d'échantillons"), "sizeLbl", &m_sizeLbl},
        {"label_4", tr("Canaux"), "channelsLbl", &m_channelsLbl},
        {"label_5", tr("Durée"), "lengthLbl", &m_lengthLbl},
        {"label_6", tr("Taille des échantillons"), "bitsLbl", &m_bitsLbl},
        {"label_7", tr("Format"), "formatLbl", &m_formatLbl},
        {"label_8", tr("Fréquence d'échantillonnage"), "rateLbl", &m_rateLbl},
        {"label_9", tr("Taille du fichier"), "fileSizeLbl", &m_fileSizeLbl},
    };
    int row = 0;
    for (const auto& detail : details) {
        QLabel* title = KPanelForm::label(QLatin1String(detail.titleName), detail.title, m_infoGB);
        info->addWidget(title, row, 0);
        *detail.value = KPanelForm::label(QLatin1String(detail.valueName), QString(), m_infoGB);
        (*detail.value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        info->addWidget(*detail.value, row, 1);
        // The bits title is kept so setBits and setKBPS can switch its text between sample size
        // and bitrate.
        if (detail.value == &m_bitsLbl)
            m_bitsTitle = title; // reads "Bitrate" for compressed files
        ++row;
    }
    info->setColumnStretch(1, 1);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidget(m_infoGB);

    m_paramGB = new QGroupBox(tr("Paramètres"), this);
    m_paramGB->setObjectName(QStringLiteral("paramGB"));
    auto* params = new QVBoxLayout(m_paramGB);
    m_monoConvertButt = new QPushButton(tr("Convertir en mono"), m_paramGB);
    m_monoConvertButt->setObjectName(QStringLiteral("monoConvertButt"));
    // Stays disabled until setStereo(true) reports a stereo file.
    m_monoConvertButt->setEnabled(false);
    m_checkBoxNotMute = new QCheckBox(tr("Piste toujours allumée"), m_paramGB);
    m_checkBoxNotMute->setObjectName(QStringLiteral("checkBox_notmute"));
    m_checkBoxVisible = new QCheckBox(tr("Piste invisible"), m_paramGB);
    m_checkBoxVisible->setObjectName(QStringLiteral("checkBox_visible"));
    params->addWidget(m_monoConvertButt);
    params->addWidget(m_checkBoxNotMute);
    params->addWidget(m_checkBoxVisible);
    params->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(m_scrollArea, 1);
    right->addWidget(m_paramGB);

    auto* left = new QVBoxLayout;
    left->addWidget(playerFrame);
    left->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void TrackPropUI::reset()
{
    m_nameLE->clear();
    m_fileLE->clear();
    // All seven value labels are emptied, but m_name, the bits title's text and the mono button's
    // enabled state stay as they were.
    for (QLabel* label :
         {m_sizeLbl, m_lengthLbl, m_channelsLbl, m_bitsLbl, m_formatLbl, m_rateLbl, m_fileSizeLbl})
        label->clear();
    m_checkBoxNotMute->setChecked(false);
    m_checkBoxVisible->setChecked(false);
}

QString TrackPropUI::getName() const
{
    return m_nameLE->text();
}

QString TrackPropUI::getFilePath() const
{
    return m_fileLE->text();
}

void TrackPropUI::setContraintsEnabled(bool enabled)
{
    m_checkBoxNotMute->setEnabled(enabled);
    m_checkBoxVisible->setEnabled(enabled);
}

void TrackPropUI::stop()
{
    m_player->stop();
}

void TrackPropUI::setName(const QString& name)
{
    m_nameLE->setText(name);
    // m_name moves too, so the next nameChanged reports this name as the old one.
    m_name = name;
    m_player->setTrackName(name);
}

void TrackPropUI::setFilePath(const QString& path)
{
    m_fileLE->setText(path);
}

void TrackPropUI::setFormat(const QString& format)
{
    m_formatLbl->setText(format);
}

void TrackPropUI::setSize(int samples)
{
    m_sizeLbl->setText(QString::number(samples));
}

void TrackPropUI::setChannels(int channels)
{
    // Any count other than one is labelled stereo: 1 gives "1 (Mono)", 2 gives "2 (Stereo)", 6
    // gives "6 (Stereo)".
    m_channelsLbl->setText(QString::number(channels) +
                           (channels == 1 ? QStringLiteral(" (Mono)") : QStringLiteral(" (Stereo)")));
}

void TrackPropUI::setBits(int bits)
{
    m_bitsTitle->setText(tr("Taille des échantillons"));
    m_bitsLbl->setText(QString::number(bits) + QStringLiteral(" bit"));
}

void TrackPropUI::setKBPS(const QString& kbps)
{
    m_bitsTitle->setText(tr("Bitrate"));
    m_bitsLbl->setText(kbps + QStringLiteral(" kbps"));
}

void TrackPropUI::setRate(double hz)
{
    // QString::number uses its general format with six significant digits: 44100 gives "44100 Hz",
    // and 183.456789 in setLength gives "183.457 sec".
    m_rateLbl->setText(QString::number(hz) + QStringLiteral(" Hz"));
}

void TrackPropUI::setLength(double sec)
{
    m_lengthLbl->setText(QString::number(sec) + QStringLiteral(" sec"));
}

void TrackPropUI::setFileSize()
{
    const QFileInfo file(m_fileLE->text());
    // A missing file counts as zero bytes and shows "0.00 Ko". Worked: 512000 bytes is 500 KB,
    // shown as "500.00 Ko"; 2097152 bytes is 2048 KB, not below 1024, so it shows 2048 / 1000 as
    // "2.05 Mo".
    const double kilobytes = (file.exists() ? static_cast<double>(file.size()) : 0.0) / 1024.0;
    // Megabytes are counted in thousands of kilobytes.
    if (kilobytes >= 1024.0)
        m_fileSizeLbl->setText(QString::number(kilobytes / 1000.0, 'f', 2) + tr(" Mo"));
    else
        m_fileSizeLbl->setText(QString::number(kilobytes, 'f', 2) + tr(" Ko"));
}

void TrackPropUI::setStereo(bool stereo)
{
    m_monoConvertButt->setEnabled(stereo);
}

void TrackPropUI::setCheckNotMute(bool notMute)
{
    m_checkBoxNotMute->setChecked(notMute);
}

void TrackPropUI::setTrackVisible(bool visible)
{
    // The box means invisible, so it is checked when visible is false.
    m_checkBoxVisible->setChecked(!visible);
}

void TrackPropUI::nameLE_slot()
{
    // Sent even when the text did not change: the receiver compares.
    emit nameChanged(m_name, m_nameLE->text());
    // The stored name moves on only after the signal, so receivers get the previous name as
    // oldName.
    m_name = m_nameLE->text();
}

void TrackPropUI::convertMono_slot()
{
    // The signal carries the name field's current text to identify the track.
    emit filePathChanged(m_nameLE->text());
}

void TrackPropUI::checkBox_slot()
{
    // Playback stops before the owner hears of the change.
    m_player->stop();
    emit trkCheckBoxChanged(m_name, m_checkBoxNotMute->isChecked());
}

void TrackPropUI::invisible_slot()
{
    m_player->stop();
    // The box means invisible, so its inverse is sent as the visible value.
    emit visibleChanged(m_name, !m_checkBoxVisible->isChecked());
}
