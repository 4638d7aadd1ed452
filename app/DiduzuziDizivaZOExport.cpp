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
#include "ProjectPropUI.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

void DiduzuziDizivaZO::refreshExportPage(int page)
{
    if (page != 4)
        return;
    m_exportPanel->setView(0);
    m_exportPanel->setRates(m_document ? m_document->getTracksRates() : QList<double>());
    m_exportPanel->setMixNames(m_document ? m_document->getMixNames() : QStringList());
}

bool DiduzuziDizivaZO::acceptConflictingRules()
{
    const KDocumentCheck check(*m_document);
    if (!check.hasFaults())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Export en Quelm"),
                    check.faultTexts().join(QLatin1Char('\n')) +
                        tr("\n\nUn lecteur ne pourra pas toutes les appliquer."),
                    QMessageBox::NoButton, this);
    QPushButton* exportAnyway = box.addButton(tr("Exporter quand même"), QMessageBox::AcceptRole);
    box.addButton(tr("Annuler"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == exportAnyway;
}

void DiduzuziDizivaZO::export_slot()
{
    if (!m_document)
        return;
    const bool interactive = m_exportPanel->isInteractiveExport();
    if (interactive && !acceptConflictingRules())
        return;

    // The record may hold MPEG parameters of its own: freed with it.
    std::unique_ptr<KStreamFormat, void (*)(KStreamFormat*)> format(
        KExportChoice::newFormatRecord(m_exportPanel->selectedFormatValue(),
                                       m_exportPanel->selectedRate()),
        [](KStreamFormat* record) { freeStreamFormat(&record); });
    if (!format) {
        QMessageBox::critical(this, tr("Erreur"), tr("Mémoire insuffisante pour l'export."));
        return;
    }
    KObjProgress progress;
    const QString path = m_exportPanel->destination();
    progress.setMsg(QFileInfo(path).fileName());

    if (interactive) {
        const KObjFile::EDefMix defMix = KExportChoice::launchMix(
            m_exportPanel->exportMode() == 0, m_exportPanel->isRandomMixChosen());
        ExportThread thread(path, format.get(), &progress, defMix, m_document, this);
        // The project properties are widgets: they are read here, on the
        // interface's thread, before the worker starts.
        thread.setMediaSaved(m_projectProp->saveMediaSong(m_document));
        DlgProgBar::open(false, &thread, tr("Export en Quelm"),
                         tr("Export en Quelm terminé avec succès."),
                         tr("L'export en Quelm a échoué !"), this, QString());
        thread.wait();
        return;
    }

    const QString mix = m_exportPanel->chosenMix();
    const QString quoted = QLatin1Char('"') + mix + QLatin1Char('"');
    ExportQlmixThread thread(mix, path, format.get(), &progress, m_document, this);
    DlgProgBar::open(false, &thread, tr("Export d'un Qlmix"),
                     tr("Export de l'Qlmix ") + quoted + tr(" terminé avec succès."),
                     tr("L'export de l'Qlmix ") + quoted + tr(" a échoué !"), this, QString());
    thread.wait();
}
