/*
 * Defines the application's commands: createActions registers each one with the action manager
 * under an id, a text, a slot and at times an icon and a shortcut, and the slots forward to the
 * main window reached through its singleton. Page commands select a page by index 0 to 4. Editing
 * commands first check that the document holds tracks. Help and web commands open a page and warn
 * with its path or address when nothing can show it. The update mode kept on the window, set by
 * the hidden test command, picks the version file and the updater's arguments in update().
 */
#include "QLXAction.h"

#include "ActionManager.h"
#include "DiduzuziDizivaZO.h"
#include "DlgAbout.h"
#include "DlgSingleInputUI.h"
#include "KAuxQT.h"
#include "KCtrlFile.h"
#include "KDragTrackList.h"
#include "KParamsDlg.h"
#include "KProgramFiles.h"
#include "KParamsUI.h"
#include "KUpdateLauncher.h"
#include "MixViewUI.h"
#include "PreMixView.h"
#include "VantrelParams.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Shorthand for the main window's singleton, through which most slots below act.
DiduzuziDizivaZO* window()
{
    return DiduzuziDizivaZO::instance();
}
} // namespace

// The manager must exist before createActions runs, since every action is registered through it;
// it is handed this object, whose slots the actions call, and this object's parent.
QLXAction::QLXAction(QObject* parent) : QObject(parent), m_manager(new ActionManager(this, parent))
{
    createActions();
}

QLXAction::~QLXAction() = default;

void QLXAction::createActions()
{
    ActionManager* m = m_manager;
    const QString customize = QStringLiteral(":/Img/Customize");
    const QString help16 = QStringLiteral(":/Img/Help16");
    // Each call gives the id, the shown text, a slot with the triggered(bool) signature, then an
    // optional icon resource and shortcut; an empty QString stands in the icon's place where a
    // shortcut follows without an icon.
    m->addAction(NewProject, tr("Nouveau projet"), SLOT(newProject(bool)), QStringLiteral(":/Img/Icon"),
                 QKeySequence(Qt::CTRL | Qt::Key_N));
    m->addAction(OpenProject, tr("Ouvrir un projet"), SLOT(openProject(bool)),
                 QStringLiteral(":/Img/OpenTV"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m->addAction(SaveProject, tr("Sauvegarder un projet"), SLOT(saveProject(bool)),
                 QStringLiteral(":/Img/Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m->addAction(SaveProjectAs, tr("Sauvegarder un projet sous"), SLOT(saveProjectAs(bool)),
                 QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m->addAction(CloseProject, tr("Fermer un projet"), SLOT(closeProject(bool)), QString(),
                 QKeySequence(Qt::CTRL | Qt::Key_W));
    m->addAction(Quit, tr("Quitter"), SLOT(quit(bool)), QString(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m->addAction(ViewTrackList, tr("Structure"), SLOT(viewTrackList(bool)));
    m->addAction(CreateRule, tr("Créer une règle de mixage"), SLOT(createRule(bool)));
    m->addAction(ViewTabProp, tr("Propriétés des éléments"), SLOT(viewTabProp(bool)));
    m->addAction(Forums, tr("Forums Quelm en ligne"), SLOT(forums(bool)));
    m->addAction(Help, tr("Aide"), SLOT(help(bool)), QString(), QKeySequence(Qt::Key_F1));
    m->addAction(About, tr("À propos de Quelm Vantrel"), SLOT(about(bool)));
    m->addAction(ImportAudio, tr("Importer"), SLOT(importAudio(bool)), QStringLiteral(":/Img/AddAudio"));
    m->addAction(ModifyAudio, tr("Modifier"), SLOT(modifyAudio(bool)), customize);
    m->addAction(DeleteAudio, tr("Supprimer"), SLOT(deleteAudio(bool)),
                 QStringLiteral(":/Img/DeleteAudio"));
    m->addAction(CreateMix, tr("Créer un Qlmix"), SLOT(createMix(bool)));
    m->addAction(CreateGroup, tr("Créer un groupe"), SLOT(createGroup(bool)),
                 QStringLiteral(":/Img/Create"));
    m->addAction(CreateGroupRightButton, tr("Créer un groupe"), SLOT(createGroupRightButton(bool)),
                 QStringLiteral(":/Img/Create"));
    m->addAction(ModifyGroup, tr("Modifier un groupe"), SLOT(modifyGroup(bool)), customize);
    m->addAction(DeleteGroup, tr("Supprimer un groupe"), SLOT(deleteGroup(bool)),
                 QStringLiteral(":/Img/Delete"));
    m->addAction(ExportToQuelmFile, tr("Exporter en Quelm"), SLOT(exportToQuelmFile(bool)),
                 QStringLiteral(":/Img/Export"));
    m->addAction(CreateImply, tr("Créer une implication"), SLOT(createImply(bool)),
                 QStringLiteral(":/Img/Imply16"));
    m->addAction(CreateExclu, tr("Créer une exclusion"), SLOT(createExclu(bool)),
                 QStringLiteral(":/Img/Exclu16"));
    m->addAction(ViewTabGroups, tr("Onglet Structure"), SLOT(viewTabGroups(bool)),
                 QStringLiteral(":/Tabs/Struct"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    m->addAction(ViewTabMix, tr("Onglet Règles de mixage"), SLOT(viewTabMix(bool)),
                 QStringLiteral(":/Tabs/PreMix"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    m->addAction(ViewTabConstraints, tr("Onglet Contraintes"), SLOT(viewTabConstraints(bool)),
                 QStringLiteral(":/Tabs/Constt"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    m->addAction(ViewTabQlMix, tr("Onglet Qlmix"), SLOT(viewTabQlMix(bool)),
                 QStringLiteral(":/Tabs/QlMix"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    m->addAction(ViewTabExport, tr("Onglet Export"), SLOT(viewTabExport(bool)),
                 QStringLiteral(":/Tabs/Export"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    m->addAction(NameMix, tr("Renommer l'Qlmix"), SLOT(nameMix(bool)));
    m->addAction(ModifyImply, tr("Modifier une implication"), SLOT(modifyImply(bool)), customize);
    m->addAction(ModifyExclu, tr("Modifier une exclusion"), SLOT(modifyExclu(bool)), customize);
    m->addAction(DeleteImply, tr("Supprimer une implication"), SLOT(deleteImply(bool)),
                 QStringLiteral(":/Img/DeleteAudio"));
    m->addAction(DeleteExclu, tr("Supprimer une exclusion"), SLOT(deleteExclu(bool)),
                 QStringLiteral(":/Img/DeleteAudio"));
    m->addAction(BugReport, tr("Rapport de Bugs"), SLOT(bugReport(bool)));
    m->addAction(WebSite, tr("Site web de Quelm"), SLOT(QuelmWebSite(bool)),
                 QStringLiteral(":/Img/WebSite"));
    m->addAction(Update, tr("Mise à jour"), SLOT(update(bool)));
    m->addAction(Parameters, tr("Paramètres Généraux"), SLOT(parameters(bool)));
    m->addAction(OptionsQlmix, tr("Options des Qlmix"), SLOT(options_Qlmix(bool)));
    m->addAction(OptionsConv, tr("Options de conversion"), SLOT(options_conv(bool)));
    // Modifying or deleting tracks reuses the group slots, and so goes through the same track
    // check and the same window calls.
    m->addAction(ModifyTracks, tr("Modifier des pistes"), SLOT(modifyGroup(bool)), customize);
    m->addAction(DeleteTracks, tr("Supprimer des pistes"), SLOT(deleteGroup(bool)),
                 QStringLiteral(":/Img/Delete"));
    // The five page-help actions share one text; only their slot, and so the page opened, differs.
    const QString howText = tr("Que dois-je faire sur cette page ?");
    m->addAction(HowStruct, howText, SLOT(howStruct(bool)), help16);
    m->addAction(HowConstraints, howText, SLOT(howConstraints(bool)), help16);
    m->addAction(HowPreMix, howText, SLOT(howPreMix(bool)), help16);
    m->addAction(HowMix, howText, SLOT(howMix(bool)), help16);
    m->addAction(HowExport, howText, SLOT(howExport(bool)), help16);
    // Both property actions show the same text; only their slots tell them apart.
    m->addAction(TrackProperty, tr("Propriétés"), SLOT(trackProperty(bool)));
    m->addAction(GroupProperty, tr("Propriétés"), SLOT(groupProperty(bool)));

    m->addAction(Undo, tr("Annuler"), SLOT(undo(bool)), QStringLiteral(":/Img/Undo"),
                 QKeySequence::Undo);
    // The returned action takes both redo shortcuts, Ctrl+Shift+Z and Ctrl+Y, where the shortcut
    // argument holds a single sequence.
    m->addAction(Redo, tr("Rétablir"), SLOT(redo(bool)), QStringLiteral(":/Img/Redo"))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    // Hidden commands, reached by typing letters in sequence anywhere in the window.
    QAction* updateTest = m->addAction(UpdateTest, QStringLiteral("Update Test"), SLOT(updateTest(bool)));
    // A multi-key sequence: Q, then L, then X, pressed one after another; the trailing 0 marks the
    // unused fourth key.
    updateTest->setShortcut(QKeySequence(Qt::Key_Q, Qt::Key_L, Qt::Key_X, 0));
    QAction* qtVersion = m->addAction(QtVersion, QStringLiteral("Qt's Versions"), SLOT(qtVersion(bool)));
    // Q then T shows the run-time and compiled Qt versions.
    qtVersion->setShortcut(QKeySequence(Qt::Key_Q, Qt::Key_T, 0, 0));

    // Exactly one of the page actions is checked: the page shown.
    for (int page = 0; page < 5; ++page)
        tabAction(page)->setCheckable(true);
}

QAction* QLXAction::action(int id) const
{
    return m_manager->getAction(id);
}

QAction* QLXAction::tabAction(int page) const
{
    // Index order is structure, constraints, mix rules, Qlmix, export, matching the page numbers
    // that the viewTab slots pass to showPage.
    static const int ids[] = {ViewTabGroups, ViewTabConstraints, ViewTabMix, ViewTabQlMix,
                              ViewTabExport};
    // Any index outside 0 to 4 gives null; the constructor's loop stays within that range.
    return page >= 0 && page < 5 ? action(ids[page]) : nullptr;
}

QString QLXAction::forumsUrl()
{
    return VantrelParams::forumUrl();
}

QString QLXAction::webSiteUrl()
{
    return VantrelParams::webSiteUrl();
}

QString QLXAction::bugReportUrl(const QString& version)
{
    // For a version v the query becomes software=QuelmVantrelPro_Linux.v; setQuery replaces any
    // query the base address had, and FullyEncoded percent-encodes the result.
    QUrl url(VantrelParams::bugReportUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("software"),
                       QStringLiteral("QuelmVantrelPro_Linux.") + version);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void QLXAction::undo(bool)
{
    window()->undoEdit();
}

void QLXAction::redo(bool)
{
    window()->redoEdit();
}

void QLXAction::showPage(int page)
{
    window()->selectPage(page);
}

// True once at least one track lies outside the import group, that is, has been placed in the
// structure; false with no document or no such track.
bool QLXAction::hasStructureTracks() const
{
    KCtrlFile* document = window()->document();
    if (!document)
        return false;
    const QStringList tracks = document->getTrackNames();
    for (const QString& track : tracks)
        if (!document->isParent(KObjFile::ImportAudioGrpName, track))
            return true;
    return false;
}

bool QLXAction::hasTracks() const
{
    // The library alone would say no once every track is placed, which
    // is the usual state of a project under way.
    KCtrlFile* document = window()->document();
    // No document, or a document with no track names, counts as having no tracks.
    return document && !document->getTrackNames().isEmpty();
}

bool QLXAction::showPageWithStructureTracks(int page, const QString& title)
{
    // The page is shown even when the answer is no, so the message appears over the page it
    // concerns.
    showPage(page);
    if (!hasStructureTracks()) {
        QMessageBox::information(window(), title, tr("Aucune piste dans la structure !"));
        return false;
    }
    return true;
}

void QLXAction::openLocalDoc(const QString& page)
{
    const QString path = QStringLiteral("doc/") + page;
    if (KAuxQT::openDoc(path, true))
        return;
    // The full path, so that the page can still be opened by hand.
    const QFileInfo file(KProgramFiles::find(path));
    const QString where = QDir::toNativeSeparators(file.absoluteFilePath());
    QMessageBox::warning(window(), tr("Aide"),
                         file.isFile()
                             ? tr("Aucun programme n'a pu ouvrir la page d'aide :\n%1").arg(where)
                             : tr("Page d'aide introuvable :\n%1").arg(where));
}

void QLXAction::openWebPage(const QString& url)
{
    // The address is shown in the warning so that it can still be opened by hand.
    if (!KAuxQT::openDoc(url, false))
        QMessageBox::warning(window(), tr("Aide"),
                             tr("Aucun programme n'a pu ouvrir la page :\n%1").arg(url));
}

// --- Projects ---------------------------------------------------------------

void QLXAction::newProject(bool)
{
    window()->newProject(true);
}

void QLXAction::saveProject(bool)
{
    window()->saveProject(true);
}

void QLXAction::saveProjectAs(bool)
{
    // Save and Save As call the same window method and differ only by this flag.
    window()->saveProject(false);
}

void QLXAction::openProject(bool)
{
    window()->openProject(true);
}

void QLXAction::closeProject(bool)
{
    window()->closeProject(true);
}

void QLXAction::quit(bool)
{
    // Quitting goes through the window's close, as update() does once the updater has been
    // started.
    window()->close();
}

// --- Pages ------------------------------------------------------------------

void QLXAction::viewTrackList(bool)
{
}

void QLXAction::viewTabProp(bool)
{
}

void QLXAction::viewTabGroups(bool)
{
    showPage(0);
}

void QLXAction::viewTabConstraints(bool)
{
    showPage(1);
}

void QLXAction::viewTabMix(bool)
{
    showPage(2);
}

void QLXAction::viewTabQlMix(bool)
{
    showPage(3);
}

void QLXAction::viewTabExport(bool)
{
    showPage(4);
}

// Exporting only brings up the export page, the same index 4 as its page command.
void QLXAction::exportToQuelmFile(bool)
{
    showPage(4);
}

// --- Help, web pages, about -------------------------------------------------

void QLXAction::forums(bool)
{
    openWebPage(forumsUrl());
}

void QLXAction::help(bool)
{
    // The help path passes through tr(), so a translation can point to another language's pages.
    openLocalDoc(tr("FR/HTML/index.html"));
}

void QLXAction::about(bool)
{
    DiduzuziDizivaZO* w = window();
    DlgAbout::open(w, QStringLiteral(":/Window/AboutPro"), w->params()->appTitle(),
                   w->params()->version(), QString(), w->language(),
                   QStringLiteral(":/Img/VantrelIcon"));
}

void QLXAction::bugReport(bool)
{
    openWebPage(bugReportUrl(window()->params()->version()));
}

void QLXAction::QuelmWebSite(bool)
{
    openWebPage(webSiteUrl());
}

void QLXAction::howStruct(bool)
{
    // The bool overloads serve as action slots; the plain ones can be called directly from
    // elsewhere.
    howStruct();
}

void QLXAction::howStruct()
{
    openLocalDoc(tr("FR/HTML/etape_3__creer_la_structure_de.htm"));
}

void QLXAction::howConstraints(bool)
{
    howConstraints();
}

void QLXAction::howConstraints()
{
    openLocalDoc(tr("FR/HTML/etape_4__appliquer_des_contrai.htm"));
}

void QLXAction::howPreMix(bool)
{
    howPreMix();
}

void QLXAction::howPreMix()
{
    openLocalDoc(tr("FR/HTML/etape_5___regler_les_parametre.htm"));
}

void QLXAction::howMix(bool)
{
    howMix();
}

void QLXAction::howMix()
{
    openLocalDoc(tr("FR/HTML/etape_6__creer_un_ou_plusieurs.htm"));
}

void QLXAction::howExport(bool)
{
    howExport();
}

void QLXAction::howExport()
{
    openLocalDoc(tr("FR/HTML/etape_7___exportez_votre_fichi.htm"));
}

void QLXAction::qtVersion(bool)
{
    // qVersion() reports the Qt library loaded at run time, QT_VERSION_STR the one the build used;
    // the two differ when the program runs on other Qt libraries.
    QMessageBox::information(window(), QStringLiteral("Qt's Versions"),
                             QStringLiteral("Qt's run-time version : ") +
                                 QString::fromLatin1(qVersion()) +
                                 QStringLiteral("\nQt's compiled version : ") +
                                 QStringLiteral(QT_VERSION_STR));
}

// --- Updates and settings ---------------------------------------------------

void QLXAction::update(bool)
{
    DiduzuziDizivaZO* w = window();
    const KUpdateServer server = KUpdateServer::load();
    bool upToDate = false;
    // Any mode above 0, set through the hidden test command, checks the test version file instead
    // of the release one.
    const QString versionFile =
        w->updateMode() > 0 ? server.testVersionFileUrl : server.versionFileUrl;
    // A true result leads to the updater; on false, only upToDate being set draws a message, so
    // every other outcome stays silent here.
    if (KAuxQT::versionCheckUp(upToDate, w->params()->version(), versionFile,
                               w->params()->appTitle(), server.newsHost, server.newsPageUrl,
                               QStringLiteral("qlc_update.tmp"), w, true)) {
        QStringList arguments;
        // Only mode 2 passes the test code with -c to the updater.
        if (w->updateMode() == 2)
            arguments << QStringLiteral("-c") << server.testCode;
        // True covers both the started updater and the chosen manual download, and either way the
        // program must end, so the window closes; false means the user declined and draws the
        // failure warning.
        if (startUpdate(arguments))
            w->close();
        else
            QMessageBox::warning(w, tr("Mise à Jour Quelm Vantrel Pro"),
                                 tr("Impossible d'effectuer les mises à jour !"));
    } else if (upToDate) {
        QMessageBox::information(w, tr("Vérification des Mises à Jour"),
                                 tr("Vous bénéficiez déjà de la dernière version !"));
    }
}

bool QLXAction::startUpdate(const QStringList& arguments)
{
    return KUpdateLauncher::startUpdate(window(), window()->params()->appTitle(), arguments);
}

void QLXAction::updateTest(bool)
{
    DiduzuziDizivaZO* w = window();
    // Test accepts the dialog and Réel rejects it; the check box chooses between the real and the
    // test server file.
    DlgSingleInputUI dialog(w);
    dialog.setTitle(QStringLiteral("Update Test"));
    dialog.setLabel(QStringLiteral("Mot de Passe :"));
    dialog.setEnabledCheckBox(true);
    dialog.setLabelCheckBox(QStringLiteral("Utiliser le xml de test (Localisation des serveurs)."));
    dialog.setLabelButton1(QStringLiteral("Test"));
    dialog.setLabelButton2(QStringLiteral("Réel"));
    dialog.lineEdit()->setEchoMode(QLineEdit::Password);
    // "Réel" rejects the dialog, which gives back the text it started with:
    // keep what was typed.
    QString typed;
    // The dialog as the connection's context ends the link with the dialog, before typed goes out
    // of scope.
    connect(dialog.lineEdit(), &QLineEdit::textEdited, &dialog,
            [&typed](const QString& text) { typed = text; });
    const bool test = dialog.exec() == QDialog::Accepted;
    const bool testServers = dialog.isChecked();

    // Either button leads here, so a wrong password leaves the update mode as it was.
    if (typed != w->params()->updateTestCode()) {
        QMessageBox::information(w, QStringLiteral("Update Test"),
                                 QStringLiteral("Mot de passe incorrect"));
        return;
    }
    QString text;
    // Réel gives mode 0, Test gives mode 1, or mode 2 with the box checked; update() reads these
    // values.
    if (!test) {
        w->setUpdateMode(0);
        text = QStringLiteral("Mode réel pour la mise à jour.");
    } else if (!testServers) {
        w->setUpdateMode(1);
        text = QStringLiteral(
            "Mode test pour la mise à jour, avec fichier xml de localisation des serveurs réels.");
    } else {
        w->setUpdateMode(2);
        text = QStringLiteral("Mode test pour la mise à jour, avec fichier xml de test de "
                              "localisation des serveurs.");
    }
    QMessageBox::information(w, QStringLiteral("Update"), text);
}

void QLXAction::parameters(bool)
{
    // The three settings commands open the same dialog on a different tab.
    KParamsDlg::open(KParamsUI::getTabIndex(KParamsUI::TabGeneral), window()->params(), window());
}

void QLXAction::options_Qlmix(bool)
{
    KParamsDlg::open(KParamsUI::getTabIndex(KParamsUI::TabQlmix), window()->params(), window());
}

void QLXAction::options_conv(bool)
{
    KParamsDlg::open(KParamsUI::getTabIndex(KParamsUI::TabConversion), window()->params(),
                     window());
}

// --- Editing ----------------------------------------------------------------

void QLXAction::importAudio(bool)
{
    // The structure page is shown first, even when the file dialog is then cancelled.
    showPage(0);
    DiduzuziDizivaZO* w = window();
    const QStringList files = QFileDialog::getOpenFileNames(
        w, tr("Importer des pistes"), w->params()->lastImportDir(), VantrelParams::audioFilter());
    // A cancelled dialog gives an empty list, and nothing is imported.
    if (!files.isEmpty())
        w->importFiles(files);
}

void QLXAction::createGroup(bool)
{
    showPage(0);
    // Unlike the right-button variant, this one tells the user why nothing happens.
    if (!hasTracks()) {
        QMessageBox::information(window(), tr("Création d'un groupe"),
                                 tr("Aucun fichier audio importé !"));
        return;
    }
    // As from the library's menu: the tracks selected there are the first members.
    window()->createGroupRightButton();
}

void QLXAction::createGroupRightButton(bool)
{
    // These library commands do nothing, without a message, while the document holds no track.
    if (hasTracks())
        window()->createGroupRightButton();
}

void QLXAction::modifyGroup(bool)
{
    if (hasTracks())
        window()->modifyGroup();
}

void QLXAction::deleteGroup(bool)
{
    if (hasTracks())
        window()->deleteGroup();
}

void QLXAction::modifyAudio(bool)
{
    if (hasTracks())
        window()->modifyAudio();
}

void QLXAction::deleteAudio(bool)
{
    if (hasTracks())
        window()->deleteAudio();
}

void QLXAction::trackProperty(bool)
{
    trackProperty();
}

void QLXAction::trackProperty()
{
    window()->trackProperty();
}

void QLXAction::groupProperty(bool)
{
    groupProperty();
}

void QLXAction::groupProperty()
{
    // Group properties open the group editor through the same window call as modifyGroup.
    window()->modifyGroup();
}

void QLXAction::createRule(bool)
{
    // A rule needs at least one track placed in the structure; imported tracks alone are not
    // enough.
    if (showPageWithStructureTracks(2, tr("Création d'une règle de mixage")))
        window()->preMixView()->newRule();
}

void QLXAction::createMix(bool)
{
    if (!showPageWithStructureTracks(3, tr("Création d'un Qlmix")))
        return;
    // The same structure check as for rules, on the Qlmix page.
    window()->mixView()->createMix();
}

void QLXAction::nameMix(bool)
{
    QMessageBox::warning(nullptr, QStringLiteral("QLXAction::nameMix"),
                         QStringLiteral("Action not yet implemented !"));
}
