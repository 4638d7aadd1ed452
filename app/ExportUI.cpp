/*
 * The export page, built in code, lets the user either write the document's interactive file or
 * render one mix to a single audio file, then checks the destination before sending exported().
 * The two radio buttons pick the mode, and each mode swaps m_current, the list of format widgets
 * that fills the format combo. Only the chosen format's widget shows in row 4 of the options grid,
 * and the file field's extension is rewritten to fit that format. One shared form, m_widgetExport,
 * moves between the two tabs. After exported(), the caller reads the choices through the getters.
 */
#include "ExportUI.h"

#include "DiduzuziDizivaZO.h"
#include "KAuxQT.h"
#include "KCtrlFile.h"
#include "KResourceIcon.h"
#include "KStreamFormat.h"
#include "VantrelParams.h"
#include "WdgFmtMpg.h"
#include "WdgFmtSndFile.h"
#include "WdgFmtVorbis.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Always offered next to the rates given to setRates, which merges, sorts and deduplicates them.
const QList<double> standardRates = {11025.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0};
const QString quelmExtension = QStringLiteral("quelm");

// Returns the widget it names, so creating and naming it fit in one expression.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

ExportUI::ExportUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExportUI"));
    // Every widget used below is made here.
    buildForm();
    if (parent)
        KAuxQT::setFontParent(this, parent->font());

    // Checked before setExportMode and exportModeChanged below, which read the radio's state.
    m_radioExport1->setChecked(true);
    // Made inside the box whose grid holds them: moved in once made, each
    // would be restyled whole under the frame's style sheet.
    QWidget* box = m_optionsBox;
    m_quelmFormats = {new WdgFmtVorbis(false, box), new WdgFmtSndFile(QLX_FMT_RAW, box)};
    m_mixFormats = {new WdgFmtVorbis(true, box),         new WdgFmtMpg(box),
                    new WdgFmtSndFile(QLX_FMT_WAV, box), new WdgFmtSndFile(QLX_FMT_AIFF, box),
                    new WdgFmtSndFile(QLX_FMT_AU, box),  new WdgFmtSndFile(QLX_FMT_CAF, box),
                    new WdgFmtSndFile(QLX_FMT_FLAC, box)};
    // All nine format widgets share the cell at row 4, columns 1–2; they start hidden, and
    // formatChanged shows one at a time.
    for (WdgAudioFormat* format : m_quelmFormats + m_mixFormats) {
        m_optionsGrid->addWidget(format, 4, 1, 1, 2);
        format->hide();
    }
    m_optionCaption = named(new QLabel(box), "optionCaption");
    m_optionCaption->setFont(font());
    m_optionsGrid->addWidget(m_optionCaption, 4, 0);
    m_current = m_quelmFormats;

    m_tabWidget->setCurrentIndex(0);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &ExportUI::changeView);
    // With no document rates, the combo lists the standard rates with 44100 Hz selected.
    setRates({});
    setExportMode(1);
    // The radio buttons' clicked signals are connected only below, so the click inside
    // setExportMode does not reach this slot; the format combo is filled by this direct call.
    exportModeChanged();
    setPlaceholder();
    // The placeholder reads from the right, a path from the left.
    connect(m_fileField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_fileField->setAlignment(text.isEmpty() ? Qt::AlignRight : Qt::AlignLeft);
    });
    connect(m_fileButton, &QToolButton::released, this, &ExportUI::openFileDlg);
    connect(m_okButton, &QPushButton::clicked, this, &ExportUI::export_slot);
    connect(m_formatCombo, &QComboBox::currentIndexChanged, this, &ExportUI::formatChanged);
    connect(m_radioExport1, &QRadioButton::clicked, this, &ExportUI::exportModeChanged);
    connect(m_radioExport2, &QRadioButton::clicked, this, &ExportUI::exportModeChanged);

    // The main window hands every new document to its pages.
    if (auto* window = qobject_cast<DiduzuziDizivaZO*>(parent ? parent->window() : nullptr))
        connect(window, &DiduzuziDizivaZO::newKOFile, this, &ExportUI::setKFile);
}

void ExportUI::buildForm()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_frameExport = named(new QFrame(this), "frameExport");
    m_frameExport->setFrameShape(QFrame::StyledPanel);
    // White panel, and labels inside it without a border.
    m_frameExport->setStyleSheet(
        QStringLiteral("QFrame { background: white;}QLabel {border: 0px;}"));
    auto* frameLayout = new QVBoxLayout(m_frameExport);
    m_layout->addWidget(m_frameExport);

    m_tabWidget = named(new QTabWidget(m_frameExport), "tabWidget");
    // One figure drives both each tab's minimum width and the widget's minimum of 2 × 272 + 24 =
    // 568 px.
    constexpr int minTabWidth = 272;
    m_tabWidget->tabBar()->setStyleSheet(
        QStringLiteral(" QTabBar::tab { min-width: %1px; }").arg(minTabWidth));
    // Made without a parent; addTab below takes them over.
    m_tab1 = named(new QWidget, "tab_1");
    m_tab2 = named(new QWidget, "tab_2");
    // Reached later only through m_tab1->layout().
    new QVBoxLayout(m_tab1);
    auto* tab2Layout = new QVBoxLayout(m_tab2);
    m_widget3 = named(new QWidget(m_tab2), "widget_3");
    tab2Layout->addWidget(m_widget3);
    m_tabWidget->addTab(m_tab1, tr("Exporter en Quelm"));
    m_tabWidget->addTab(m_tab2, tr("Exporter en MP3, WAVE, AIFF, ..."));
    // Both captions whole from the start, whichever tab the page opens on.
    m_tabWidget->setMinimumWidth(2 * minTabWidth + 24);
    frameLayout->addWidget(m_tabWidget);

    // The form that changeView moves into whichever tab is shown.
    m_widgetExport = named(new QWidget(m_tab1), "widgetExport");
    auto* exportLayout = new QVBoxLayout(m_widgetExport);
    m_tab1->layout()->addWidget(m_widgetExport);

    // What to export, the mix and the destination.
    auto* exportBox = named(new QGroupBox(m_widgetExport), "groupBoxExport");
    auto* exportGrid = new QGridLayout(exportBox);
    auto* modeRow = new QHBoxLayout;
    m_radioExport1 =
        named(new QRadioButton(tr("Exporter en Quelm"), exportBox), "radioButtonExport1");
    m_radioExport2 =
        named(new QRadioButton(tr("Exporter un Qlmix"), exportBox), "radioButtonExport2");
    // Only one of the two export modes can be checked at a time.
    m_exportGroup = new QButtonGroup(this);
    m_exportGroup->setExclusive(true);
    m_exportGroup->addButton(m_radioExport1);
    m_exportGroup->addButton(m_radioExport2);
    modeRow->addWidget(m_radioExport1);
    modeRow->addWidget(m_radioExport2);
    exportGrid->addLayout(modeRow, 0, 0);
    auto* fileGrid = new QGridLayout;
    m_mixLabel = named(new QLabel(exportBox), "mixlabel");
    m_mixComboBox = named(new QComboBox(exportBox), "mixComboBox");
    fileGrid->addWidget(m_mixLabel, 0, 0);
    fileGrid->addWidget(m_mixComboBox, 0, 1);
    fileGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    m_fileLabel = named(new QLabel(tr("Fichier"), exportBox), "label1_2");
    m_fileField = named(new QLineEdit(exportBox), "lineEdit_2");
    m_fileField->setMinimumWidth(380);
    m_fileButton = named(new QToolButton(exportBox), "toolButton_2");
    m_fileButton->setIcon(KResourceIcon::icon(QStringLiteral(":/Img/Folder22")));
    fileGrid->addWidget(m_fileLabel, 1, 0);
    fileGrid->addWidget(m_fileField, 1, 1, 1, 2);
    fileGrid->addWidget(m_fileButton, 1, 3);
    exportGrid->addLayout(fileGrid, 1, 0);
    exportLayout->addWidget(exportBox);

    // The options: default mix, format, rate and the format's own option.
    m_optionsBox = named(new QGroupBox(tr("Options d'export"), m_widgetExport), "groupBox");
    // Rows used: 0 default mix, 1 format, 3 rate, 4 the format's own option, 5 normalisation.
    m_optionsGrid = named(new QGridLayout(m_optionsBox), "_gridLayout1");
    m_defaultMixLabel = named(new QLabel(m_optionsBox), "label7_2");
    m_widget4 = named(new QWidget(m_optionsBox), "widget_4");
    auto* mixChoice = new QHBoxLayout(m_widget4);
    mixChoice->setContentsMargins(0, 0, 0, 0);
    m_randomMix = named(new QRadioButton(m_widget4), "radioButton1_2");
    m_allTracks = named(new QRadioButton(m_widget4), "radioButton2_2");
    mixChoice->addWidget(m_randomMix);
    mixChoice->addWidget(m_allTracks);
    m_optionsGrid->addWidget(m_defaultMixLabel, 0, 0);
    m_optionsGrid->addWidget(m_widget4, 0, 1, 1, 2);
    m_formatLabel = named(new QLabel(tr("Format des pistes"), m_optionsBox), "label4_2");
    m_formatCombo = named(new QComboBox(m_optionsBox), "comboBox2_2");
    m_formatCombo->setStyleSheet(QString());
    m_optionsGrid->addWidget(m_formatLabel, 1, 0);
    m_optionsGrid->addWidget(m_formatCombo, 1, 1, 1, 2);
    m_rateLabel = named(new QLabel(tr("Fréquence d'échantillonnage"), m_optionsBox), "label3_2");
    m_rateCombo = named(new QComboBox(m_optionsBox), "comboBox1_2");
    m_rateCombo->setStyleSheet(QString());
    m_optionsGrid->addWidget(m_rateLabel, 3, 0);
    m_optionsGrid->addWidget(m_rateCombo, 3, 1, 1, 2);

    // Loudness normalisation, for a rendered mix.
    m_normalizeRow = named(new QWidget(m_optionsBox), "normalizeRow");
    auto* normalizeLayout = new QHBoxLayout(m_normalizeRow);
    normalizeLayout->setContentsMargins(0, 0, 0, 0);
    m_normalize =
        named(new QCheckBox(tr("Normaliser la sonie à"), m_normalizeRow), "normalizeCheck");
    m_normalize->setToolTip(tr("Le Qlmix est d'abord mesuré (EBU R128), puis rendu avec le gain "
                               "qui atteint la sonie intégrée visée sans dépasser le plafond de "
                               "crête vraie."));
    m_normalizeTarget = named(new QDoubleSpinBox(m_normalizeRow), "normalizeTarget");
    // Target from −70 to 0 LUFS in 0.5 steps, starting at −14; the ceiling below runs from −30 to
    // 0 dBTP, starting at −1.
    m_normalizeTarget->setRange(-70.0, 0.0);
    m_normalizeTarget->setDecimals(1);
    m_normalizeTarget->setSingleStep(0.5);
    m_normalizeTarget->setValue(-14.0);
    m_normalizeTarget->setSuffix(QStringLiteral(" LUFS"));
    auto* ceilingLabel = new QLabel(tr("plafond de crête vraie"), m_normalizeRow);
    m_truePeakCeiling = named(new QDoubleSpinBox(m_normalizeRow), "truePeakCeiling");
    m_truePeakCeiling->setRange(-30.0, 0.0);
    m_truePeakCeiling->setDecimals(1);
    m_truePeakCeiling->setSingleStep(0.5);
    m_truePeakCeiling->setValue(-1.0);
    m_truePeakCeiling->setSuffix(QStringLiteral(" dBTP"));
    normalizeLayout->addWidget(m_normalize);
    normalizeLayout->addWidget(m_normalizeTarget);
    normalizeLayout->addWidget(ceilingLabel);
    normalizeLayout->addWidget(m_truePeakCeiling);
    normalizeLayout->addStretch();
    m_optionsGrid->addWidget(m_normalizeRow, 5, 0, 1, 3);
    const auto enableFigures = [this](bool on) {
        m_normalizeTarget->setEnabled(on);
        m_truePeakCeiling->setEnabled(on);
    };
    connect(m_normalize, &QCheckBox::toggled, this, enableFigures);
    // The box starts unchecked, so toggled never fires for that state; this call disables both
    // figures at the start.
    enableFigures(false);
    exportLayout->addWidget(m_optionsBox);

    // The button is centred between two expanding spacers.
    auto* okRow = new QHBoxLayout;
    m_okButton = named(new QPushButton(tr("Exporter"), m_widgetExport), "okButton");
    okRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okRow->addWidget(m_okButton);
    okRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    exportLayout->addLayout(okRow);
}

void ExportUI::setKFile(KCtrlFile* document)
{
    // Only stored: nothing on the page is refreshed, and hasStructureTracks reads the document at
    // export time.
    m_document = document;
}

// --- Views and modes ---------------------------------------------------------

void ExportUI::hideCurrentFormats()
{
    // Only the widgets of the current list are hidden, so this must run before m_current changes,
    // or the old list's shown widget stays in row 4.
    for (WdgAudioFormat* format : std::as_const(m_current))
        format->hide();
}

void ExportUI::setView(int tab)
{
    hideCurrentFormats();
    // When the index changes, currentChanged calls changeView.
    m_tabWidget->setCurrentIndex(tab);
}

void ExportUI::changeView(int index)
{
    hideCurrentFormats();
    if (index == 0) {
        // addWidget reparents the shared form into this tab's layout.
        m_tab1->layout()->addWidget(m_widgetExport);
        // click() sends clicked, so exportModeChanged refills the formats for this mode; a
        // disabled button ignores it.
        m_radioExport1->click();
    } else {
        m_widget3->hide();
        m_tab2->layout()->addWidget(m_widgetExport);
        m_radioExport2->click();
    }
}

void ExportUI::setMixNames(const QStringList& names)
{
    // With no mixes, only the interactive export stays possible, and the mix combo keeps its old
    // items.
    if (names.isEmpty()) {
        setExportMode(1);
        return;
    }
    // Mode 0 enables tab 2 and the mix export, e.g. names {"A", "B"} list A and B in the combo.
    setExportMode(0);
    exportModeChanged();
    m_mixComboBox->clear();
    m_mixComboBox->addItems(names);
}

void ExportUI::setExportMode(int mode)
{
    m_exportMode = mode;
    // Any mode but 1 is handled as mode 0.
    if (mode == 1) {
        // Clicked before tab 2 and the second radio are disabled, so the mode is never left on a
        // disabled choice.
        m_radioExport1->click();
        m_tab2->setEnabled(false);
        m_tabWidget->setTabEnabled(1, false);
        m_radioExport2->setEnabled(false);
        setQlmixChooseVisible(true);
    } else {
        m_tab2->setEnabled(true);
        m_tabWidget->setTabEnabled(1, true);
        m_radioExport2->setEnabled(true);
        // In mode 0, the mix picker and the default-mix row start hidden until exportModeChanged
        // shows what the checked radio needs.
        for (QWidget* widget :
             {static_cast<QWidget*>(m_mixLabel), static_cast<QWidget*>(m_mixComboBox),
              static_cast<QWidget*>(m_defaultMixLabel), static_cast<QWidget*>(m_randomMix),
              static_cast<QWidget*>(m_allTracks)})
            widget->hide();
    }
}

void ExportUI::setQlmixChooseVisible(bool visible)
{
    if (!visible) {
        for (QWidget* widget :
             {static_cast<QWidget*>(m_mixLabel), static_cast<QWidget*>(m_mixComboBox),
              static_cast<QWidget*>(m_defaultMixLabel), static_cast<QWidget*>(m_randomMix),
              static_cast<QWidget*>(m_allTracks)})
            widget->hide();
        return;
    }
    m_mixLabel->hide();
    m_mixComboBox->hide();
    // The label and the two radios are shown as the default-mix row, with a random mix
    // preselected.
    m_defaultMixLabel->setText(tr("Qlmix par défaut"));
    m_defaultMixLabel->show();
    m_randomMix->setText(tr("Qlmix aléatoire"));
    m_randomMix->setChecked(true);
    m_allTracks->setText(tr("Toutes les pistes"));
    m_allTracks->setChecked(false);
    // Placed in their own grid cells over m_widget4's span, which takes them out of its row
    // layout.
    m_optionsGrid->addWidget(m_randomMix, 0, 1);
    m_optionsGrid->addWidget(m_allTracks, 0, 2);
    m_randomMix->show();
    m_allTracks->show();
}

void ExportUI::exportModeChanged()
{
    // Hidden through the old list before m_current is replaced below.
    if (WdgAudioFormat* shown = selectedFormat())
        shown->hide();
    if (m_radioExport1->isChecked()) {
        // The default-mix choice is offered only in mode 1, where no mix list was given.
        setQlmixChooseVisible(m_exportMode == 1);
        m_formatLabel->setText(tr("Format des pistes"));
        m_mixLabel->setText(tr("Qlmix par défaut"));
        m_mixLabel->hide();
        m_mixComboBox->hide();
        m_current = m_quelmFormats;
        m_normalizeRow->hide();
        // An existing path takes the .quelm extension, e.g. /m/song.wav becomes /m/song.quelm.
        if (hasFilePath())
            setFileField(withExtension(quelmExtension));
    } else {
        setQlmixChooseVisible(false);
        // A rendered mix is one file, not a set of stems.
        m_formatLabel->setText(tr("Format du fichier"));
        m_normalizeRow->show();
        m_mixLabel->setText(tr("Qlmix à exporter"));
        m_mixLabel->show();
        m_mixComboBox->show();
        m_current = m_mixFormats;
    }
    // Clearing and refilling would send currentIndexChanged with −1 and then 0 mid-fill; blocked
    // here, formatChanged runs once below.
    const QSignalBlocker blocker(m_formatCombo);
    m_formatCombo->clear();
    for (WdgAudioFormat* format : std::as_const(m_current))
        m_formatCombo->addItem(format->getFormatName());
    m_formatCombo->setCurrentIndex(0);
    formatChanged(0);
}

void ExportUI::formatChanged(int index)
{
    // At most one format widget is shown, so the first visible one is the only one to hide.
    for (WdgAudioFormat* format : std::as_const(m_current)) {
        if (format->isVisibleTo(this)) {
            format->hide();
            break;
        }
    }
    // An index of −1 from an emptied combo only hides.
    if (index < 0 || index >= m_current.size())
        return;
    WdgAudioFormat* format = m_current.at(index);
    m_optionCaption->setText(format->getOptionName());
    format->show();
    // For a mix, an existing path takes the format's first extension in place of its own; the
    // interactive file keeps its .quelm.
    if (!isInteractiveExport() && hasFilePath()) {
        const QStringList extensions = format->getExtensions();
        if (!extensions.isEmpty())
            setFileField(withExtension(extensions.first()));
    }
}

void ExportUI::setRates(const QList<double>& rates)
{
    // The last given rate is the one preselected, and 44100 Hz without rates; either is always in
    // the merged list.
    const double preferred = rates.isEmpty() ? 44100.0 : rates.last();
    QList<double> offered = rates + standardRates;
    std::sort(offered.begin(), offered.end());
    // Sorting first is what lets std::unique drop every duplicate. E.g. {32000} gives 11025,
    // 16000, 22050, 32000, 44100, 48000, 96000, and selects index 3.
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    m_rates = offered;
    m_rateCombo->clear();
    for (double rate : std::as_const(m_rates))
        m_rateCombo->addItem(QString::number(rate, 'f', 1) + QStringLiteral(" Hz"), rate);
    m_rateCombo->setCurrentIndex(static_cast<int>(m_rates.indexOf(preferred)));
}

// --- The file field ------------------------------------------------------------

void ExportUI::setPlaceholder()
{
    // Cleared so the placeholder shows; right-aligned so the prompt points at the button beside
    // it.
    m_fileField->clear();
    m_fileField->setPlaceholderText(
        tr("Cliquer sur le bouton pour sélectionner un fichier d'export >"));
    m_fileField->setAlignment(Qt::AlignRight);
}

void ExportUI::setFileField(const QString& path)
{
    m_fileField->setText(path);
    m_fileField->setAlignment(Qt::AlignLeft);
}

bool ExportUI::hasFilePath() const
{
    // Text of only spaces counts as no path.
    return !m_fileField->text().trimmed().isEmpty();
}

QString ExportUI::destination() const
{
    // The text comes back untrimmed.
    return hasFilePath() ? m_fileField->text() : QString();
}

void ExportUI::colourFileField(const QColor& colour)
{
    QPalette palette = m_fileField->palette();
    // All three groups get the colour, so it holds whether the field has focus or is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, colour);
        palette.setColor(group, QPalette::Base, colour);
    }
    m_fileField->setPalette(palette);
}

namespace
{
QString replacedExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    // completeBaseName drops only the last suffix, e.g. /m/song.final.wav with flac gives
    // /m/song.final.flac; a relative path comes back absolute.
    return info.absoluteDir().absoluteFilePath(info.completeBaseName() + QLatin1Char('.') +
                                               extension);
}
} // namespace

QString ExportUI::withExtension(const QString& extension) const
{
    // Callers call this only when the field holds a path.
    return replacedExtension(m_fileField->text(), extension);
}

QString ExportUI::fittedToFormat(const QString& path) const
{
    const QStringList extensions = expectedExtensions();
    const QString suffix = QFileInfo(path).suffix();
    // A path whose suffix the format expects, in any case, or any path when no extension is
    // expected, is kept as it is.
    if (extensions.isEmpty() || extensions.contains(suffix, Qt::CaseInsensitive))
        return path;
    QStringList known = {quelmExtension, QStringLiteral("qlx")};
    for (WdgAudioFormat* format : m_quelmFormats + m_mixFormats)
        known += format->getExtensions();
    // A suffix of another known format is replaced, e.g. x.qlx in the interactive mode becomes
    // x.quelm.
    if (known.contains(suffix, Qt::CaseInsensitive))
        return replacedExtension(path, extensions.first());
    // Any other suffix stays and the expected one is appended, e.g. notes.txt becomes
    // notes.txt.quelm.
    return path + QLatin1Char('.') + extensions.first();
}

QStringList ExportUI::expectedExtensions() const
{
    // Only quelm, though the file dialog also lists qlx, so a chosen .qlx file is renamed to
    // .quelm.
    if (isInteractiveExport())
        return {quelmExtension};
    WdgAudioFormat* format = selectedFormat();
    // Empty when no format is selected, and fittedToFormat then leaves the path unchanged.
    return format ? format->getExtensions() : QStringList();
}

void ExportUI::matchExtensionToFormat()
{
    const QString path = fittedToFormat(m_fileField->text());
    // The field is rewritten only when the fitted path differs.
    if (path != m_fileField->text())
        setFileField(path);
}

void ExportUI::openFileDlg()
{
    const QStringList extensions = expectedExtensions();
    QString filter;
    if (isInteractiveExport()) {
        filter = QStringLiteral(" (*.quelm *.qlx)");
    } else {
        // Built from the format's extensions, e.g. "( *.flac)".
        filter = QStringLiteral("(");
        for (const QString& extension : extensions)
            filter += QStringLiteral(" *.") + extension;
        filter += QLatin1Char(')');
    }
    VantrelParams settings;
    const QString path = QFileDialog::getSaveFileName(this, tr("Exporter en Quelm"),
                                                      settings.lastExportDir(), filter);
    // A cancelled dialog changes neither the field nor the remembered directory.
    if (path.isEmpty())
        return;
    // Clears the red mark left by a missing path in export_slot.
    colourFileField(Qt::white);
    // Next time, the dialog opens in the directory of the chosen file.
    settings.setLastExportDir(QFileInfo(path).absolutePath());
    setFileField(fittedToFormat(path));
}

// --- Choices ----------------------------------------------------------------------

WdgAudioFormat* ExportUI::selectedFormat() const
{
    const int index = m_formatCombo->currentIndex();
    // Null when the combo is empty or has no current item.
    return index >= 0 && index < m_current.size() ? m_current.at(index) : nullptr;
}

int ExportUI::selectedFormatValue() const
{
    WdgAudioFormat* format = selectedFormat();
    // −1 when no format is selected.
    return format ? format->getOptionValue() : -1;
}

double ExportUI::selectedRate() const
{
    const int index = m_rateCombo->currentIndex();
    // 44100 Hz when the rate combo has no valid selection.
    return index >= 0 && index < m_rates.size() ? m_rates.at(index) : 44100.0;
}

bool ExportUI::isInteractiveExport() const
{
    return m_radioExport1->isChecked();
}

bool ExportUI::isRandomMixChosen() const
{
    return m_randomMix->isChecked();
}

QString ExportUI::chosenMix() const
{
    return m_mixComboBox->currentText();
}

bool ExportUI::hasStructureTracks() const
{
    // Without a document, the page reports no tracks.
    if (!m_document)
        return false;
    const QStringList tracks = m_document->getTrackNames();
    // True once one track is not under the imported-audio group according to isParent, so a
    // document holding only imported audio has nothing to export.
    return std::any_of(tracks.begin(), tracks.end(), [this](const QString& track) {
        return !m_document->isParent(KObjFile::ImportAudioGrpName, track);
    });
}

void ExportUI::export_slot()
{
    // The checks run in this order: tracks first, then the destination, then the extension fix,
    // and exported() is sent only when all of them pass.
    if (!hasStructureTracks()) {
        QMessageBox::information(window(), tr("Export"), tr("Aucune piste dans la structure !"));
        return;
    }
    if (!hasFilePath()) {
        // Marks the empty field red until a file is chosen in the dialog.
        colourFileField(Qt::red);
        QMessageBox::warning(this, tr("Export"),
                             tr("Vous devez spécifier un fichier de destination !"));
        return;
    }
    // A typed name may say another format than the one written.
    matchExtensionToFormat();
    Q_EMIT exported();
}

bool ExportUI::isNormalizeChosen() const
{
    return m_normalize->isChecked();
}

double ExportUI::normalizeTarget() const
{
    // Within −70 to 0 LUFS, as the spin box's range set in buildForm.
    return m_normalizeTarget->value();
}

double ExportUI::truePeakCeiling() const
{
    // Within −30 to 0 dBTP, as the spin box's range set in buildForm.
    return m_truePeakCeiling->value();
}
