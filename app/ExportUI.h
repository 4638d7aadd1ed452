#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class KCtrlFile;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class WdgAudioFormat;

// The Export page: what to export (the interactive file of the whole piece,
// or one named mix rendered to an audio file), the mix the interactive file
// starts with, the destination file, the sample rate and the audio format
// with its option. exported() asks the main window to run the export with
// the choices made; the main window reads them back through the accessors.
class ExportUI : public QWidget
{
    Q_OBJECT

public:
    explicit ExportUI(QWidget* parent = nullptr);

    // The page's own layout, into which the main window places the project
    // properties (after the export block).
    QVBoxLayout* pageLayout() const { return m_layout; }

    // Hides the option widgets and shows the tab (0 interactive file, 1 mix).
    void setView(int tab);
    // Offers the document's rates (ascending) with the standard ones; the
    // highest document rate, or 44100 Hz without one, is selected.
    void setRates(const QList<double>& rates);
    // The document's named mixes; none leaves only the interactive export.
    void setMixNames(const QStringList& names);
    // 1 without named mixes (interactive export only), 0 with some.
    void setExportMode(int mode);
    int exportMode() const { return m_exportMode; }

    // The format code of the selected format with its option (-1 when none).
    int selectedFormatValue() const;
    // The selected sample rate in Hz.
    double selectedRate() const;
    QList<double> rates() const { return m_rates; }
    // The current format list's widgets (interactive file or mix).
    QList<WdgAudioFormat*> currentFormats() const { return m_current; }

    // True when the interactive file is chosen (else one named mix).
    bool isInteractiveExport() const;
    // The default-mix choice of the interactive file: true for a random mix,
    // false for every track on.
    bool isRandomMixChosen() const;
    // The destination in the file field; empty while none was chosen.
    QString destination() const;
    QString chosenMix() const;
    // Loudness normalisation of a rendered mix: asked for, the integrated
    // loudness aimed at (LUFS) and the true-peak ceiling (dBTP).
    bool isNormalizeChosen() const;
    double normalizeTarget() const;
    double truePeakCeiling() const;

public Q_SLOTS:
    // The document whose structure export_slot checks (null: none).
    void setKFile(KCtrlFile* document);

    void openFileDlg();
    void formatChanged(int index);
    void exportModeChanged();
    void setQlmixChooseVisible(bool visible);
    void export_slot();
    void changeView(int index);

Q_SIGNALS:
    void cancelled();
    void exported();

private:
    void buildForm();
    // Gives the file field a path (left-aligned, white) or the placeholder.
    void setFileField(const QString& path);
    void setPlaceholder();
    bool hasFilePath() const;
    void colourFileField(const QColor& colour);
    // The path in the field with its extension replaced by `extension`.
    QString withExtension(const QString& extension) const;
    // The path ending as the chosen format's files do: the extension of
    // another export format is replaced ("song.ogg" becomes "song.quelm"),
    // any other name gets the format's extension added.
    QString fittedToFormat(const QString& path) const;
    void hideCurrentFormats();
    WdgAudioFormat* selectedFormat() const;
    QStringList expectedExtensions() const;
    // Makes the name in the file field end as the chosen format's files do
    // (fittedToFormat).
    void matchExtensionToFormat();
    bool hasStructureTracks() const;

    QVBoxLayout* m_layout = nullptr;
    QFrame* m_frameExport = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    QWidget* m_tab1 = nullptr;
    QWidget* m_tab2 = nullptr;
    QWidget* m_widget3 = nullptr;
    QWidget* m_widgetExport = nullptr;
    QRadioButton* m_radioExport1 = nullptr;
    QRadioButton* m_radioExport2 = nullptr;
    QButtonGroup* m_exportGroup = nullptr;
    QLabel* m_mixLabel = nullptr;
    QComboBox* m_mixComboBox = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_fileField = nullptr;
    QToolButton* m_fileButton = nullptr;
    QGroupBox* m_optionsBox = nullptr;
    QGridLayout* m_optionsGrid = nullptr;
    QLabel* m_defaultMixLabel = nullptr;
    QWidget* m_widget4 = nullptr;
    QRadioButton* m_randomMix = nullptr;
    QRadioButton* m_allTracks = nullptr;
    QLabel* m_formatLabel = nullptr;
    QComboBox* m_formatCombo = nullptr;
    QLabel* m_rateLabel = nullptr;
    QComboBox* m_rateCombo = nullptr;
    QLabel* m_optionCaption = nullptr;
    QWidget* m_normalizeRow = nullptr;
    QCheckBox* m_normalize = nullptr;
    QDoubleSpinBox* m_normalizeTarget = nullptr;
    QDoubleSpinBox* m_truePeakCeiling = nullptr;
    QPushButton* m_okButton = nullptr;

    int m_exportMode = 1;
    QList<WdgAudioFormat*> m_quelmFormats;
    QList<WdgAudioFormat*> m_mixFormats;
    QList<WdgAudioFormat*> m_current;
    QList<double> m_rates;
    QPointer<KCtrlFile> m_document;
};
