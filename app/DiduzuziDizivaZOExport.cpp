// The Export page's wiring in the main window: its refresh when shown and
// the export it asks for.
#include "DiduzuziDizivaZO.h"

#include "DlgProgBar.h"
#include "ExportQlmixThread.h"
#include "ExportThread.h"
#include "ExportUI.h"
#include "KCtrlFile.h"
#include "KDocumentCheck.h"
#include "KExportChoice.h"
#include "KObjProgress.h"
#include "KStreamFormat.h"
#include "MixPeaksThread.h"
#include "ProjectPropUI.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>
#include <memory>

namespace
{

// The figures of a rendered file, for its success text.
QString loudnessText(const KRenderLoudness& loudness)
{
    // The three texts are chosen by which figures are finite: a finite integrated loudness gives
    // all three figures, a finite true peak alone gives the too-short text, and neither gives the
    // silent-file text.
    const KMixLoudness& figures = loudness.written;
    QString text =
        std::isfinite(figures.integratedLufs)
            ? QCoreApplication::translate("DiduzuziDizivaZO",
                                          "Sonie intégrée %1 LUFS, plage de sonie %2 LU, "
                                          "crête vraie %3 dBTP.")
                  .arg(QLocale().toString(figures.integratedLufs, 'f', 1),
                       QLocale().toString(figures.loudnessRangeLu, 'f', 1),
                       QLocale().toString(figures.truePeakDbtp, 'f', 1))
        : std::isfinite(figures.truePeakDbtp)
            // Integrated loudness needs at least one 400 ms block.
            ? QCoreApplication::translate("DiduzuziDizivaZO",
                                          "Fichier trop court pour mesurer sa sonie, "
                                          "crête vraie %1 dBTP.")
                  .arg(QLocale().toString(figures.truePeakDbtp, 'f', 1))
            : QCoreApplication::translate("DiduzuziDizivaZO", "Le fichier écrit est silencieux.");
    // The gain line is added only when normalization was asked for, whatever gain it came to.
    if (loudness.normalize)
        text += QLatin1Char('\n') +
                QCoreApplication::translate("DiduzuziDizivaZO", "Gain de normalisation : %1 dB.")
                    .arg(QLocale().toString(loudness.gainDb, 'f', 1));
    if (loudness.heldByCeiling()) {
        // The level shown is the measured one when it exists, otherwise an estimate: for example
        // 'before' at -20.0 LUFS with a gain of 6.0 dB reads -14.0 LUFS, set against the target.
        const double reached = std::isfinite(figures.integratedLufs)
                                   ? figures.integratedLufs
                                   : loudness.before.integratedLufs + loudness.gainDb;
        text += QLatin1Char('\n') +
                QCoreApplication::translate(
                    "DiduzuziDizivaZO",
                    "Le plafond de crête vraie (%1 dBTP) a limité le gain : le Qlmix atteint "
                    "%2 LUFS au lieu des %3 LUFS visés.")
                    .arg(QLocale().toString(loudness.ceilingDbtp, 'f', 1),
                         QLocale().toString(reached, 'f', 1),
                         QLocale().toString(loudness.targetLufs, 'f', 1));
    }
    return text;
}

} // namespace

// Only page 4 is refreshed; any other page index returns at once. Without a document the panel
// gets empty rate and mix lists rather than stale ones.
void DiduzuziDizivaZO::refreshExportPage(int page)
{
    if (page != 4)
        return;
    m_exportPanel->setView(0);
    m_exportPanel->setRates(m_document ? m_document->getTracksRates() : QList<double>());
    m_exportPanel->setMixNames(m_document ? m_document->getMixNames() : QStringList());
}

// Collects up to two paragraphs, the document check's faults and the clipping mixes, and returns
// true with no dialog when both are empty. It dereferences m_document, so callers must have a
// document.
bool DiduzuziDizivaZO::acceptExportWarnings()
{
    const KDocumentCheck check(*m_document);
    QStringList paragraphs;
    if (check.hasFaults())
        paragraphs << check.faultTexts().join(QLatin1Char('\n')) +
                          tr("\n\nUn lecteur ne pourra pas toutes les appliquer.");

    // Players render the named mixes as they stand: one that clips is
    // worth knowing before the file leaves.
    if (!m_document->getMixNames().isEmpty()) {
        // The measure runs on a worker thread with a progress dialog. The wait makes sure the
        // thread is finished before its results are read and before the stack objects it uses go
        // away.
        KObjProgress progress;
        MixPeaksThread measure(&progress, m_document, this);
        DlgProgBar::open(true, &measure, tr("Mesure des Qlmix"), QString(), QString(), this,
                         QString());
        measure.wait();
        if (!measure.isComplete())
            return false; // stopped by the author: no export either
        QStringList clipping;
        for (const KDocumentCheck::ClippingMix& mix : measure.clipping())
            clipping << KDocumentCheck::clippingText(mix);
        if (!clipping.isEmpty())
            paragraphs << clipping.join(QLatin1Char('\n'));
    }
    if (paragraphs.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Export en Quelm"),
                    paragraphs.join(QStringLiteral("\n\n")), QMessageBox::NoButton, this);
    QPushButton* exportAnyway = box.addButton(tr("Exporter quand même"), QMessageBox::AcceptRole);
    box.addButton(tr("Annuler"), QMessageBox::RejectRole);
    box.exec();
    // Only the "export anyway" button accepts. Cancel, or closing the box any other way, gives a
    // different or null clicked button, so the export is skipped.
    return box.clickedButton() == exportAnyway;
}

// Two paths: an interactive export of the whole project, or the export of one chosen Qlmix with
// its loudness settings. Both run on a worker thread that is awaited before the locals it uses
// leave scope.
void DiduzuziDizivaZO::export_slot()
{
    if (!m_document)
        return;
    const bool interactive = m_exportPanel->isInteractiveExport();
    if (interactive && !acceptExportWarnings())
        return;

    // The record may hold MPEG parameters of its own: freed with it.
    std::unique_ptr<KStreamFormat, void (*)(KStreamFormat*)> format(
        KExportChoice::newFormatRecord(m_exportPanel->selectedFormatValue(),
                                       m_exportPanel->selectedRate()),
        [](KStreamFormat* record) { freeStreamFormat(&record); });
    // A null record stops the export before any thread exists, reported as a lack of memory.
    if (!format) {
        QMessageBox::critical(this, tr("Erreur"), tr("Mémoire insuffisante pour l'export."));
        return;
    }
    KObjProgress progress;
    const QString path = m_exportPanel->destination();
    // The progress shows only the file name, e.g. "/a/b/song.qlm" gives "song.qlm".
    progress.setMsg(QFileInfo(path).fileName());

    if (interactive) {
        // The launch mix is chosen from whether export mode 0 is selected and whether a random mix
        // is chosen.
        const KObjFile::EDefMix defMix = KExportChoice::launchMix(
            m_exportPanel->exportMode() == 0, m_exportPanel->isRandomMixChosen());
        ExportThread thread(path, format.get(), &progress, defMix, m_document, this);
        // The project properties are widgets: they are read here, on the
        // interface's thread, before the worker starts.
        thread.setMediaSaved(m_projectProp->saveMediaSong(m_document));
        DlgProgBar::open(false, &thread, tr("Export en Quelm"),
                         tr("Export en Quelm terminé avec succès."),
                         tr("L'export en Quelm a échoué !"), this, QString());
        // Waiting here keeps format, progress and the thread alive for as long as the worker uses
        // them.
        thread.wait();
        return;
    }

    const QString mix = m_exportPanel->chosenMix();
    const QString quoted = QLatin1Char('"') + mix + QLatin1Char('"');
    ExportQlmixThread thread(mix, path, format.get(), &progress, m_document, this);
    KRenderLoudness loudness;
    loudness.normalize = m_exportPanel->isNormalizeChosen();
    loudness.targetLufs = m_exportPanel->normalizeTarget();
    loudness.ceilingDbtp = m_exportPanel->truePeakCeiling();
    thread.setLoudness(loudness);
    const QString success = tr("Export de l'Qlmix ") + quoted + tr(" terminé avec succès.");
    // The dialog is built here rather than through open so its success text can still change while
    // the thread runs.
    DlgProgBar dialog(false, &thread, tr("Export d'un Qlmix"), this);
    dialog.setSuccessMsg(success);
    dialog.setErrorMsg(tr("L'export de l'Qlmix ") + quoted + tr(" a échoué !"));
    // Sent before success: the figures of the written file join its text.
    connect(
        &thread, &ExportQlmixThread::measured, &dialog,
        [&] {
            dialog.setSuccessMsg(success + QLatin1Char('\n') + loudnessText(thread.loudness()));
        },
        Qt::QueuedConnection);
    thread.start(QThread::InheritPriority);
    // When start answers false, the dialog is hidden without entering its loop, and the wait below
    // still joins the thread.
    if (dialog.start())
        dialog.exec();
    else
        dialog.hide();
    thread.wait();
}
