<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>ConnexionWindowUi</name>
    <message>
        <source>Connexion au serveur Quelm</source>
        <translation>Connexion to Quelm Server</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DiduzuziDizivaZO</name>
    <message>
        <source>Mesure des Qlmix</source>
        <translation>Measuring the Qlmixes</translation>
    </message>
    <message>
        <source>Ce projet est endommagé (tronqué ou modifié) : il ne peut pas être lu.</source>
        <translation>This project is damaged (cut short or altered): it cannot be read.</translation>
    </message>
    <message>
        <source>Le plafond de crête vraie (%1 dBTP) a limité le gain : le Qlmix atteint %2 LUFS au lieu des %3 LUFS visés.</source>
        <translation>The true-peak ceiling (%1 dBTP) held the gain back: the Qlmix reaches %2 LUFS instead of the %3 LUFS aimed at.</translation>
    </message>
    <message>
        <source>Bibliothèque des pistes</source>
        <translation>Stem tracks library</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Projet</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>[Sans Titre]</source>
        <translation>[Untitled]</translation>
    </message>
    <message>
        <source>Cette fonction n&apos;est pas encore disponible.</source>
        <translation>This feature is not available yet.</translation>
    </message>
    <message>
        <source>Export en Quelm</source>
        <translation>Export to Quelm</translation>
    </message>
    <message>
        <source>

Un lecteur ne pourra pas toutes les appliquer.</source>
        <translation>

A player will not be able to apply all of them.</translation>
    </message>
    <message>
        <source>Exporter quand même</source>
        <translation>Export anyway</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour l&apos;export.</source>
        <translation>Not enough memory for the export.</translation>
    </message>
    <message>
        <source>Export en Quelm terminé avec succès.</source>
        <translation>Export successful</translation>
    </message>
    <message>
        <source>L&apos;export en Quelm a échoué !</source>
        <translation>Export failed!</translation>
    </message>
    <message>
        <source>Export d&apos;un Qlmix</source>
        <translation>Export your Qlmix</translation>
    </message>
    <message>
        <source>Export de l&apos;Qlmix </source>
        <translation>Export of the Qlmix </translation>
    </message>
    <message>
        <source> terminé avec succès.</source>
        <translation> successful.</translation>
    </message>
    <message>
        <source>L&apos;export de l&apos;Qlmix </source>
        <translation>Export of the Qlmix </translation>
    </message>
    <message>
        <source> a échoué !</source>
        <translation> failed!</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer votre projet Quelm ?</source>
        <translation>Do you want to save the current project before closing?</translation>
    </message>
    <message>
        <source>Ouvrir un projet</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Erreur : impossible d&apos;ouvrir le projet !</source>
        <translation>Error: cannot open project</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Le fichier est introuvable ou illisible.</source>
        <translation>The file is missing or cannot be read.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un projet Quelm.</source>
        <translation>This file is not a Quelm project.</translation>
    </message>
    <message>
        <source>Les fichiers audio du projet n&apos;ont pas pu être mis à jour.</source>
        <translation>The project&apos;s audio files could not be updated.</translation>
    </message>
    <message>
        <source>Sauvegarder un projet</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Erreur : impossible de sauvegarder le projet !</source>
        <translation>Error: cannot save project</translation>
    </message>
    <message>
        <source>Fermer un projet</source>
        <translation>Close project</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Voulez-vous sauvegarder votre projet avant de quitter ?</source>
        <translation>Do you want to save the current project before closing?</translation>
    </message>
    <message>
        <source>Importer des pistes</source>
        <translation>Import stem tracks</translation>
    </message>
    <message>
        <source>Import des pistes terminé.</source>
        <translation>Imported stem track(s)!</translation>
    </message>
    <message>
        <source>Échec de l&apos;import des pistes !</source>
        <translation>Stem tracks import failed!</translation>
    </message>
    <message>
        <source>Conversion de fichiers stéréo</source>
        <translation>Stereo -&gt; Mono conversion</translation>
    </message>
    <message>
        <source>Se souvenir de ma réponse</source>
        <translation>Remember answer</translation>
    </message>
    <message>
        <source>Convertir</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Ignorer</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Ignorer tout</source>
        <translation>Ignore all</translation>
    </message>
    <message>
        <source>La piste </source>
        <translation>The stem track </translation>
    </message>
    <message>
        <source> est en stéréo.
</source>
        <translation> is stereo.
</translation>
    </message>
    <message>
        <source>(fichier : </source>
        <translation>(file: </translation>
    </message>
    <message>
        <source>)
</source>
        <translation>)
</translation>
    </message>
    <message>
        <source>Nous recommandons d&apos;utiliser des fichiers mono dans un projet Quelm Vantrel.
</source>
        <translation>We recommend using mono files in a Quelm Vantrel project.
</translation>
    </message>
    <message>
        <source>Souhaitez-vous convertir votre fichier stéréo en fichier mono ?</source>
        <translation>Do you want to convert your stereo file to a mono file?</translation>
    </message>
    <message>
        <source>Supprimer un groupe</source>
        <translation>Delete group...</translation>
    </message>
    <message>
        <source>Supprimer le groupe sélectionné ?</source>
        <translation>Delete the selected group?</translation>
    </message>
    <message>
        <source>Supprimer des pistes</source>
        <translation>Delete stem tracks</translation>
    </message>
    <message>
        <source>Supprimer les pistes sélectionnées ?</source>
        <translation>Delete selected stem track(s)</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Propriété de la piste</source>
        <translation>Stem track properties</translation>
    </message>
    <message>
        <source>Changement de fichier d&apos;une piste</source>
        <translation>Stem track file change</translation>
    </message>
    <message>
        <source>Erreur durant le changement de fichier !</source>
        <translation>Error while changing the file!</translation>
    </message>
    <message>
        <source>Renommage d&apos;une piste</source>
        <translation>Stem track renaming</translation>
    </message>
    <message>
        <source>Erreur durant le renommage de la piste !</source>
        <translation>Error while renaming the stem track!</translation>
    </message>
    <message>
        <source>Propriétés de la piste</source>
        <translation>Stem track properties</translation>
    </message>
    <message>
        <source>Sa description est refusée : %1</source>
        <translation>Its description is refused: %1</translation>
    </message>
    <message>
        <source>Recherche de mise à jour impossible : %1</source>
        <translation>Cannot check for updates: %1</translation>
    </message>
    <message>
        <source>Sonie intégrée %1 LUFS, plage de sonie %2 LU, crête vraie %3 dBTP.</source>
        <translation>Integrated loudness %1 LUFS, loudness range %2 LU, true peak %3 dBTP.</translation>
    </message>
    <message>
        <source>Le fichier écrit est silencieux.</source>
        <translation>The file written is silent.</translation>
    </message>
    <message>
        <source>Gain de normalisation : %1 dB.</source>
        <translation>Normalisation gain: %1 dB.</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Annuler : %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Rétablir : %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Annulé : %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Rétabli : %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>Importer « %1 »</source>
        <translation>Import %1</translation>
    </message>
    <message>
        <source>Importer %1 fichiers</source>
        <translation>Import %1 files</translation>
    </message>
    <message>
        <source>Sortir « %1 » de la structure</source>
        <translation>Take %1 out of the structure</translation>
    </message>
    <message>
        <source>Supprimer « %1 »</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>Supprimer %1 pistes</source>
        <translation>Delete %1 tracks</translation>
    </message>
    <message>
        <source>Modifier la piste « %1 »</source>
        <translation>Modify track %1</translation>
    </message>
    <message>
        <source>Couleur de « %1 »</source>
        <translation>Colour of %1</translation>
    </message>
    <message>
        <source>Fichier trop court pour mesurer sa sonie, crête vraie %1 dBTP.</source>
        <translation>File too short to measure its loudness, true peak %1 dBTP.</translation>
    </message>
    <message>
        <source>La conversion en mono a échoué : %1</source>
        <translation>The conversion to mono failed: %1</translation>
    </message>
    <message>
        <source>La piste « %1 » ne prend pas le fichier converti : %2</source>
        <translation>The stem track &quot;%1&quot; does not take the converted file: %2</translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>À propos de %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Version courante : </source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>DlgCreateConstt</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Élément</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description (optional)</translation>
    </message>
    <message>
        <source>La réciproque est vraie</source>
        <translation>The inverse does work</translation>
    </message>
    <message>
        <source>Créer une exclusion</source>
        <translation>Create exclusion</translation>
    </message>
    <message>
        <source>Créer une implication</source>
        <translation>Create implication</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Élément(s) non valide(s) !</source>
        <translation>Invalid element(s)</translation>
    </message>
    <message>
        <source>Impossible de créer cette contrainte !</source>
        <translation>Can&apos;t create constraint</translation>
    </message>
    <message>
        <source>Avec cette règle :
%1

La créer quand même ?</source>
        <translation>With this rule:
%1

Create it anyway?</translation>
    </message>
    <message>
        <source>Créer quand même</source>
        <translation>Create anyway</translation>
    </message>
    <message>
        <source>Revenir au formulaire</source>
        <translation>Back to the form</translation>
    </message>
    <message>
        <source>Modifier une exclusion</source>
        <translation>Modify exclusion</translation>
    </message>
    <message>
        <source>Modifier une implication</source>
        <translation>Modify implication</translation>
    </message>
</context>
<context>
    <name>DlgHttpDownLoad</name>
    <message>
        <source>Téléchargement</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Adresse de téléchargement invalide : %1</source>
        <translation>Invalid download address: %1</translation>
    </message>
    <message>
        <source>Aucun fichier de destination.</source>
        <translation>No destination file.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1 : %2</source>
        <translation>Cannot write file %1: %2</translation>
    </message>
    <message>
        <source>Téléchargement de %1...</source>
        <translation>Downloading %1...</translation>
    </message>
    <message>
        <source>Téléchargement annulé.</source>
        <translation>Download canceled.</translation>
    </message>
    <message>
        <source>Trop de redirections.</source>
        <translation>Too many redirections.</translation>
    </message>
    <message>
        <source>Redirection refusée vers %1.</source>
        <translation>Redirection to %1 refused.</translation>
    </message>
    <message>
        <source>Le serveur ne répond plus.</source>
        <translation>The server stopped responding.</translation>
    </message>
    <message>
        <source>Échec du téléchargement : %1</source>
        <translation>Download failed: %1</translation>
    </message>
    <message>
        <source>Réponse inattendue du serveur (%1).</source>
        <translation>Unexpected answer from the server (%1).</translation>
    </message>
</context>
<context>
    <name>DlgInputUI</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Import Audio File</source>
        <translation>Import Audio File</translation>
    </message>
</context>
<context>
    <name>DlgNewGroupUI</name>
    <message>
        <source>Création / Modification d&apos;un groupe</source>
        <translation>Create/Modify group</translation>
    </message>
    <message>
        <source>Nom du groupe</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>Emplacement</source>
        <translation>Parent group</translation>
    </message>
    <message>
        <source>Composition du groupe</source>
        <translation>Group composition</translation>
    </message>
    <message>
        <source>Pistes disponibles</source>
        <translation>Available stem tracks</translation>
    </message>
    <message>
        <source>Groupes disponibles</source>
        <translation>Available groups</translation>
    </message>
    <message>
        <source>Éléments du nouveau groupe</source>
        <translation>New group elements</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Nombre min d&apos;éléments pouvant être écoutés simultanément</source>
        <translation>Minimum number of elements that can be listened to at the same time</translation>
    </message>
    <message>
        <source>Nombre max d&apos;éléments pouvant être écoutés simultanément</source>
        <translation>Maximum number of elements that can be listened to at the same time</translation>
    </message>
    <message>
        <source>Groupe toujours allumé</source>
        <translation>Group always on</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erreur durant la modification du groupe !</source>
        <translation>Error modifying group</translation>
    </message>
    <message>
        <source>Créer le groupe « %1 »</source>
        <translation>Create group %1</translation>
    </message>
    <message>
        <source>Modifier le groupe « %1 »</source>
        <translation>Modify group %1</translation>
    </message>
    <message>
        <source>Ma musique Quelm</source>
        <translation>My Quelm Music</translation>
    </message>
</context>
<context>
    <name>DlgOpenVantrel</name>
    <message>
        <source>Projet Quelm</source>
        <translation>New Quelm project</translation>
    </message>
    <message>
        <source>Cliquer ici pour créer un nouveau projet Quelm</source>
        <translation>Click here to create a new Quelm project</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Cliquer ici pour rechercher un projet Quelm existant</source>
        <translation>Click here to look for an existing Quelm project</translation>
    </message>
    <message>
        <source>Lire les dernières news</source>
        <translation>Read the latest news</translation>
    </message>
    <message>
        <source>Cliquer ici pour lire les dernières news à propos d&apos;Quelm Vantrel</source>
        <translation>Click here to read the latest news about Quelm Vantrel</translation>
    </message>
    <message>
        <source>Lire la documentation</source>
        <translation>Read the documentation</translation>
    </message>
    <message>
        <source>Cliquer ici pour ouvrir la documentation d&apos;Quelm Vantrel</source>
        <translation>Click here to open the Quelm Vantrel documentation</translation>
    </message>
</context>
<context>
    <name>DlgProgBar</name>
    <message>
        <source>Action terminée avec succès !</source>
        <translation>Action completed successfully!</translation>
    </message>
    <message>
        <source>Action terminée avec des erreurs !</source>
        <translation>Action completed with errors!</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annulation en cours...</source>
        <translation>Canceled...</translation>
    </message>
</context>
<context>
    <name>DlgSingleInputUI</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>EltPropUI</name>
    <message>
        <source>Importer une piste</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Import d&apos;une piste</source>
        <translation>Import stem track</translation>
    </message>
    <message>
        <source>Impossible d&apos;associer le fichier audio </source>
        <translation>Unable to associate the audio file </translation>
    </message>
    <message>
        <source> avec la piste </source>
        <translation> with the stem track </translation>
    </message>
    <message>
        <source>Vous venez de sélectionner l&apos;option &quot;Piste toujours allumée&quot;.</source>
        <translation>You have just selected the option &quot;Stem track always on&quot;.</translation>
    </message>
    <message>
        <source>L&apos;auditeur ne pourra donc pas la désactiver.</source>
        <translation>The listener will therefore not be able to turn it off.</translation>
    </message>
    <message>
        <source>Vous ne pourrez pas y ajouter de contraintes de sélection (exclusion, implication).</source>
        <translation>You will not be able to add selection constraints (exclusion, implication) to it.</translation>
    </message>
    <message>
        <source>Toutefois, l&apos;auditeur pourra modifier le volume de cette piste.</source>
        <translation>However, the listener will be able to change the volume of this stem track.</translation>
    </message>
    <message>
        <source>Souhaitez-vous définir un volume minimum ?</source>
        <translation>Do you want to define a minimum volume?</translation>
    </message>
    <message>
        <source>Piste toujours allumée</source>
        <translation>Stem track always on</translation>
    </message>
    <message>
        <source>Se souvenir de ma réponse</source>
        <translation>Remember answer</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ExcluWidget</name>
    <message>
        <source>Implication</source>
        <translation>Implications</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusions</translation>
    </message>
    <message>
        <source>Élément 1</source>
        <translation>Element 1</translation>
    </message>
    <message>
        <source>Élément 2</source>
        <translation>Element 2</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description (optional)</translation>
    </message>
    <message>
        <source>Aucune sélection de pistes ne les satisfait ; modifiez ou supprimez l&apos;une d&apos;elles.</source>
        <translation>No selection of tracks satisfies them; change or delete one of them.</translation>
    </message>
</context>
<context>
    <name>ExportUI</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exporter en Quelm</source>
        <translation>Export to Quelm</translation>
    </message>
    <message>
        <source>Exporter en MP3, WAVE, AIFF, ...</source>
        <translation>Export to MP3, WAVE, AIFF, ...</translation>
    </message>
    <message>
        <source>Exporter un Qlmix</source>
        <translation>Export your Qlmix</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Options d&apos;export</source>
        <translation>Export options</translation>
    </message>
    <message>
        <source>Format des pistes</source>
        <translation>Stem tracks format</translation>
    </message>
    <message>
        <source>Fréquence d&apos;échantillonnage</source>
        <translation>Sampling frequency</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Qlmix par défaut</source>
        <translation>Default Qlmix</translation>
    </message>
    <message>
        <source>Qlmix aléatoire</source>
        <translation>Create random Qlmix</translation>
    </message>
    <message>
        <source>Toutes les pistes</source>
        <translation>All stem tracks ON at file launch</translation>
    </message>
    <message>
        <source>Qlmix à exporter</source>
        <translation>Select your Qlmix</translation>
    </message>
    <message>
        <source>Cliquer sur le bouton pour sélectionner un fichier d&apos;export &gt;</source>
        <translation>Click button to name file &gt;</translation>
    </message>
    <message>
        <source>Aucune piste dans la structure !</source>
        <translation>No audio file available in the tracks library (structure tab)!</translation>
    </message>
    <message>
        <source>Vous devez spécifier un fichier de destination !</source>
        <translation>Please, choose a target file!</translation>
    </message>
    <message>
        <source>Normaliser la sonie à</source>
        <translation>Normalise loudness to</translation>
    </message>
    <message>
        <source>Le Qlmix est d&apos;abord mesuré (EBU R128), puis rendu avec le gain qui atteint la sonie intégrée visée sans dépasser le plafond de crête vraie.</source>
        <translation>The Qlmix is measured first (EBU R128), then rendered with the gain that reaches the integrated loudness aimed at without passing the true-peak ceiling.</translation>
    </message>
    <message>
        <source>plafond de crête vraie</source>
        <translation>true-peak ceiling</translation>
    </message>
    <message>
        <source>Format du fichier</source>
        <translation>File format</translation>
    </message>
</context>
<context>
    <name>GroupPropUI</name>
    <message>
        <source>Groupe toujours allumé</source>
        <translation>Group always on</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>Nombre d&apos;éléments</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
</context>
<context>
    <name>HTTPConnexion</name>
    <message>
        <source>Erreur : URL invalide</source>
        <translation>Error: Invalid URL</translation>
    </message>
    <message>
        <source>Erreur : vous devez utiliser le protocole HTTP ou HTTPS</source>
        <translation>Error: You must use the HTTP or HTTPS protocol</translation>
    </message>
    <message>
        <source>Erreur : cette URL est vide</source>
        <translation>Error: This URL is empty</translation>
    </message>
    <message>
        <source>Erreur : impossible d&apos;ouvrir le fichier %1</source>
        <translation>Error: Cannot open file %1</translation>
    </message>
    <message>
        <source>Échec du téléchargement : réponse inattendue du serveur</source>
        <translation>Download failed: unexpected answer from the server</translation>
    </message>
    <message>
        <source>Erreur : impossible d&apos;écrire le fichier %1</source>
        <translation>Error: Cannot write file %1</translation>
    </message>
    <message>
        <source>Échec du téléchargement : le serveur répond %1 %2</source>
        <translation>Download failed: the server answers %1 %2</translation>
    </message>
    <message>
        <source>Échec du téléchargement : redirection sans adresse</source>
        <translation>Download failed: redirection without an address</translation>
    </message>
    <message>
        <source>Échec du téléchargement : trop de redirections</source>
        <translation>Download failed: too many redirections</translation>
    </message>
    <message>
        <source>Échec du téléchargement : redirection refusée vers %1</source>
        <translation>Download failed: redirection to %1 refused</translation>
    </message>
    <message>
        <source>Échec du téléchargement : %1</source>
        <translation>Download failed: %1</translation>
    </message>
    <message>
        <source>le serveur répond %1</source>
        <translation>the server answers %1</translation>
    </message>
    <message>
        <source>Téléchargement réussi !</source>
        <translation>Download successful!</translation>
    </message>
    <message>
        <source>Échec du téléchargement de « %1 » : le serveur envoie plus que les %2 octets attendus</source>
        <translation>Download of &quot;%1&quot; failed: the server sends more than the %2 bytes expected</translation>
    </message>
    <message>
        <source>Échec du téléchargement de « %1 » : il n&apos;est pas terminé après %2 s</source>
        <translation>Download of &quot;%1&quot; failed: not finished after %2 s</translation>
    </message>
</context>
<context>
    <name>ImportAudioThread</name>
    <message>
        <source>Initialisation de l&apos;import...</source>
        <translation>Preparing the import...</translation>
    </message>
    <message>
        <source>Importer une piste</source>
        <translation>Importing stem track</translation>
    </message>
    <message>
        <source>Erreur : impossible d&apos;importer la piste</source>
        <translation>Error: cannot import stem track</translation>
    </message>
    <message>
        <source>Piste audio importée !</source>
        <translation>Stem track(s) imported!</translation>
    </message>
    <message>
        <source>Import interrompu</source>
        <translation>Import interrupted</translation>
    </message>
</context>
<context>
    <name>KAudioFilePlayer</name>
    <message>
        <source>Les règles de sélection se contredisent : %1</source>
        <translation>The selection rules contradict each other: %1</translation>
    </message>
    <message>
        <source>Aucune sortie audio utilisable : %1</source>
        <translation>No usable audio output: %1</translation>
    </message>
    <message>
        <source>le périphérique audio a disparu.</source>
        <translation>the audio device went away.</translation>
    </message>
    <message>
        <source>Pistes sans fichier audio lisible : %1</source>
        <translation>Tracks without a readable audio file: %1</translation>
    </message>
</context>
<context>
    <name>KAuxQT</name>
    <message>
        <source>Mise à jour</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Impossible de vérifier la présence d&apos;une mise à jour.</source>
        <translation>Cannot check for updates.</translation>
    </message>
    <message>
        <source>Le fichier de version reçu du serveur est illisible.</source>
        <translation>The version file received from the server cannot be read.</translation>
    </message>
    <message>
        <source>Une nouvelle version de %1 est disponible : %2.</source>
        <translation>A new version of %1 is available: %2.</translation>
    </message>
    <message>
        <source>Votre version : %1.</source>
        <translation>Your version: %1.</translation>
    </message>
    <message>
        <source>Date de publication : %1.</source>
        <translation>Release date: %1.</translation>
    </message>
    <message>
        <source>Voulez-vous l&apos;installer maintenant ?</source>
        <translation>Do you want to install it now?</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Lire les nouveautés</source>
        <translation>Read what&apos;s new</translation>
    </message>
    <message>
        <source>%1 - Mise à jour</source>
        <translation>%1 - Update</translation>
    </message>
</context>
<context>
    <name>KCheckAudioDlg</name>
    <message>
        <source>Rechercher le Fichier</source>
        <translation>Search file</translation>
    </message>
    <message>
        <source>Effacer la Piste</source>
        <translation>Delete stem track</translation>
    </message>
    <message>
        <source>Chargement d&apos;un projet Quelm</source>
        <translation>Load Quelm Project</translation>
    </message>
    <message>
        <source>Fichier audio incorrect : </source>
        <translation>Audio file incorrect: </translation>
    </message>
    <message>
        <source>Dans la Piste : </source>
        <translation>In stem track: </translation>
    </message>
    <message>
        <source>Rechercher Fichier Audio</source>
        <translation>Search audio file</translation>
    </message>
    <message>
        <source>Fichier audio non supporté !</source>
        <translation>Audio file not supported</translation>
    </message>
    <message>
        <source>Garder la piste sans audio</source>
        <translation>Keep stem track without audio</translation>
    </message>
</context>
<context>
    <name>KCheckBoxMultiDlg</name>
    <message>
        <source>Se souvenir de ma réponse</source>
        <translation>Remember answer</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Conversion d&apos;une piste stéréo en mono</source>
        <translation>Stereo -&gt; Mono conversion</translation>
    </message>
    <message>
        <source>Pour convertir le fichier stéréo &quot;</source>
        <translation>To convert the stereo file &quot;</translation>
    </message>
    <message>
        <source>en mono, vous souhaitez :</source>
        <translation>in mono, you can:</translation>
    </message>
    <message>
        <source>Écraser le fichier stéréo existant</source>
        <translation>Overwrite existing stereo file</translation>
    </message>
    <message>
        <source>Créer un nouveau fichier avec un suffixe : </source>
        <translation>Create a new file with suffix: </translation>
    </message>
    <message>
        <source>Créer un nouveau fichier avec un autre nom</source>
        <translation>Create a new file with another name</translation>
    </message>
</context>
<context>
    <name>KCheckMixTV</name>
    <message>
        <source>Sélectionner toutes les pistes</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Désélectionner toutes les pistes</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>Commander une pizza</source>
        <translation>Order a pizza</translation>
    </message>
</context>
<context>
    <name>KDocumentCheck</name>
    <message>
        <source>Le Qlmix « %1 » sature : crête vraie %2 dBTP ; baissez son volume master.</source>
        <translation>The Qlmix "%1" clips: true peak %2 dBTP; lower its master volume.</translation>
    </message>
    <message>
        <source>Mesure du Qlmix « %1 »...</source>
        <translation>Measuring the Qlmix "%1"...</translation>
    </message>
    <message>
        <source>elle n&apos;a aucun membre</source>
        <translation>it has no member</translation>
    </message>
    <message>
        <source>ses paramètres manquent</source>
        <translation>its parameters are missing</translation>
    </message>
    <message>
        <source>l&apos;élément qui la déclenche n&apos;existe plus</source>
        <translation>the element that triggers it no longer exists</translation>
    </message>
    <message>
        <source>son type est inconnu</source>
        <translation>its kind is unknown</translation>
    </message>
    <message>
        <source>ses données internes sont abîmées</source>
        <translation>its internal data are damaged</translation>
    </message>
    <message>
        <source>%1 implique %2</source>
        <translation>%1 implies %2</translation>
    </message>
    <message>
        <source>exclusion entre %1</source>
        <translation>exclusion between %1</translation>
    </message>
    <message>
        <source>groupe %1</source>
        <translation>group %1</translation>
    </message>
    <message>
        <source>règle de mixage %1</source>
        <translation>mix rule %1</translation>
    </message>
    <message>
        <source>équivalence de la règle de mixage %1</source>
        <translation>equivalence of mix rule %1</translation>
    </message>
    <message>
        <source>piste %1 toujours active</source>
        <translation>track %1 always on</translation>
    </message>
    <message>
        <source>règle %1</source>
        <translation>rule %1</translation>
    </message>
    <message>
        <source>Le document contient un élément illisible.</source>
        <translation>The document holds an unreadable element.</translation>
    </message>
    <message>
        <source>Élément non valide : %1 (%2).</source>
        <translation>Invalid element: %1 (%2).</translation>
    </message>
    <message>
        <source>Ces règles ne peuvent pas être toutes respectées ensemble : %1.</source>
        <translation>These rules cannot all be honoured together: %1.</translation>
    </message>
    <message>
        <source>Ces éléments ne peuvent jamais jouer, les règles l&apos;interdisent : %1.</source>
        <translation>These elements can never play, the rules forbid it: %1.</translation>
    </message>
    <message>
        <source>Ces éléments jouent toujours, les règles l&apos;imposent : %1.</source>
        <translation>These elements always play, the rules make them: %1.</translation>
    </message>
</context>
<context>
    <name>KInputUrl</name>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Adresse à ouvrir :</source>
        <translation>Enter a URL to open here:</translation>
    </message>
</context>
<context>
    <name>KListWidget</name>
    <message>
        <source> (Qlmix par défaut)</source>
        <translation> (Default Qlmix)</translation>
    </message>
    <message>
        <source>Sélectionner</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Modifier </source>
        <translation>Modify </translation>
    </message>
    <message>
        <source>Définir </source>
        <translation>Define </translation>
    </message>
    <message>
        <source>par défaut</source>
        <translation>as default</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Créer un Qlmix</source>
        <translation>Create a Qlmix</translation>
    </message>
</context>
<context>
    <name>KMasterMix</name>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Réinitialiser</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Égalisation</source>
        <translation>Equalisation</translation>
    </message>
    <message>
        <source>Sonie momentanée (400 ms), en LUFS</source>
        <translation>Momentary loudness (400 ms), in LUFS</translation>
    </message>
    <message>
        <source>Sonie à court terme (3 s), en LUFS</source>
        <translation>Short-term loudness (3 s), in LUFS</translation>
    </message>
    <message>
        <source>Crête vraie la plus haute depuis le début de la lecture, en dBTP</source>
        <translation>Highest true peak since playback started, in dBTP</translation>
    </message>
    <message>
        <source>M %1 LUFS</source>
        <translation>M %1 LUFS</translation>
    </message>
    <message>
        <source>S %1 LUFS</source>
        <translation>S %1 LUFS</translation>
    </message>
    <message>
        <source>TP %1 dBTP</source>
        <translation>TP %1 dBTP</translation>
    </message>
</context>
<context>
    <name>KNotMuteLevelUI</name>
    <message>
        <source>Me demander quoi faire</source>
        <translation>To be asked every time</translation>
    </message>
    <message>
        <source>Ne pas définir de volume minimum</source>
        <translation>Never define minimum volume</translation>
    </message>
    <message>
        <source>Volume minimum de la piste</source>
        <translation>To define stem track&apos;s minimum volume</translation>
    </message>
</context>
<context>
    <name>KObjFile</name>
    <message>
        <source>Paramètres d&apos;export incorrects.</source>
        <translation>Incorrect export parameters.</translation>
    </message>
    <message>
        <source>Le Qlmix &quot;%1&quot; ne contient aucune piste.</source>
        <translation>The Qlmix &quot;%1&quot; holds no track.</translation>
    </message>
    <message>
        <source>Fichier audio illisible : %1</source>
        <translation>Unreadable audio file: %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>Format de sortie refusé.</source>
        <translation>Output format refused.</translation>
    </message>
    <message>
        <source>Export annulé.</source>
        <translation>Export cancelled.</translation>
    </message>
    <message>
        <source>Échec de l&apos;écriture de %1 (disque plein ou écriture refusée).</source>
        <translation>Writing %1 failed (disk full or write refused).</translation>
    </message>
    <message>
        <source>Aucun fichier audio indiqué.</source>
        <translation>No audio file given.</translation>
    </message>
    <message>
        <source>Le chemin %1 contient « &lt; » ou « &gt; », interdits dans un projet.</source>
        <translation>The path %1 holds &quot;&lt;&quot; or &quot;&gt;&quot;, which a project cannot hold.</translation>
    </message>
    <message>
        <source>Le nom « %1 » est déjà pris ou n&apos;est pas permis.</source>
        <translation>The name &quot;%1&quot; is taken or not allowed.</translation>
    </message>
    <message>
        <source>Le fichier %1 est introuvable.</source>
        <translation>The file %1 cannot be found.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier.</source>
        <translation>%1 is not a file.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu (accès refusé).</source>
        <translation>The file %1 cannot be read (access refused).</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier audio reconnu : ni WAV, AIFF, AU, CAF, FLAC, Ogg Vorbis ni MPEG.</source>
        <translation>%1 is not a recognised audio file: neither WAV, AIFF, AU, CAF, FLAC, Ogg Vorbis nor MPEG.</translation>
    </message>
    <message>
        <source>%1 ne peut pas être décodé (fichier abîmé ou codage non pris en charge).</source>
        <translation>%1 cannot be decoded (damaged file or unsupported encoding).</translation>
    </message>
    <message>
        <source>%1 est en %2 Hz, %3 canal(aux) ; %4 Hz, %5 canal(aux) sont attendus.</source>
        <translation>%1 is %2 Hz, %3 channel(s); %4 Hz, %5 channel(s) are expected.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas dans le format audio attendu.</source>
        <translation>%1 is not in the expected audio format.</translation>
    </message>
    <message>
        <source>Le moteur refuse %1 : %2 (code %3).</source>
        <translation>The engine refuses %1: %2 (code %3).</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour mesurer le Qlmix.</source>
        <translation>Not enough memory to measure the Qlmix.</translation>
    </message>
    <message>
        <source>Importer « %1 »</source>
        <translation>Import %1</translation>
    </message>
    <message>
        <source>Créer le groupe « %1 »</source>
        <translation>Create group %1</translation>
    </message>
    <message>
        <source>Déplacer « %1 » dans « %2 »</source>
        <translation>Move %1 into %2</translation>
    </message>
    <message>
        <source>Sortir « %1 » de « %2 »</source>
        <translation>Take %1 out of %2</translation>
    </message>
    <message>
        <source>Modifier le groupe « %1 »</source>
        <translation>Modify group %1</translation>
    </message>
    <message>
        <source>Supprimer « %1 »</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>Créer une implication</source>
        <translation>Create implication</translation>
    </message>
    <message>
        <source>Créer une exclusion</source>
        <translation>Create exclusion</translation>
    </message>
    <message>
        <source>Niveau de « %1 »</source>
        <translation>Level of %1</translation>
    </message>
    <message>
        <source>Muet de « %1 »</source>
        <translation>Mute of %1</translation>
    </message>
    <message>
        <source>Solo de « %1 »</source>
        <translation>Solo of %1</translation>
    </message>
    <message>
        <source>Muet et solo remis à zéro</source>
        <translation>Reset mute and solo</translation>
    </message>
    <message>
        <source>Toujours actif « %1 »</source>
        <translation>Always on %1</translation>
    </message>
    <message>
        <source>Export stéréo de « %1 »</source>
        <translation>Stereo export of %1</translation>
    </message>
    <message>
        <source>Enregistrer le Qlmix « %1 »</source>
        <translation>Save Qlmix %1</translation>
    </message>
    <message>
        <source>Supprimer le Qlmix « %1 »</source>
        <translation>Delete Qlmix %1</translation>
    </message>
    <message>
        <source>Renommer le Qlmix « %1 »</source>
        <translation>Rename Qlmix %1</translation>
    </message>
    <message>
        <source>Ouvrir le Qlmix « %1 »</source>
        <translation>Open Qlmix %1</translation>
    </message>
    <message>
        <source>Qlmix par défaut « %1 »</source>
        <translation>Default Qlmix %1</translation>
    </message>
    <message>
        <source>Niveau général</source>
        <translation>Master level</translation>
    </message>
    <message>
        <source>Panoramique général</source>
        <translation>Master pan</translation>
    </message>
    <message>
        <source>Renommer « %1 »</source>
        <translation>Rename %1</translation>
    </message>
    <message>
        <source>Visibilité de « %1 »</source>
        <translation>Visibility of %1</translation>
    </message>
    <message>
        <source>Abandonner les modifications de la règle</source>
        <translation>Discard the rule&apos;s changes</translation>
    </message>
    <message>
        <source>Déplacer dans « %1 »</source>
        <translation>Move into %1</translation>
    </message>
    <message>
        <source>Remettre dans la bibliothèque</source>
        <translation>Put back in the library</translation>
    </message>
    <message>
        <source>Couleur de « %1 »</source>
        <translation>Colour of %1</translation>
    </message>
    <message>
        <source>Relocaliser « %1 »</source>
        <translation>Relocate %1</translation>
    </message>
    <message>
        <source>Créer la règle « %1 »</source>
        <translation>Create rule %1</translation>
    </message>
    <message>
        <source>Ajouter « %1 » à la règle « %2 »</source>
        <translation>Add %1 to rule %2</translation>
    </message>
    <message>
        <source>Retirer « %1 » de la règle « %2 »</source>
        <translation>Remove %1 from rule %2</translation>
    </message>
    <message>
        <source>Modifier la règle « %1 »</source>
        <translation>Modify rule %1</translation>
    </message>
    <message>
        <source>Description de « %1 »</source>
        <translation>Description of %1</translation>
    </message>
    <message>
        <source>Loi de mixage de « %1 »</source>
        <translation>Mix law of %1</translation>
    </message>
    <message>
        <source>Plage de « %1 »</source>
        <translation>Range of %1</translation>
    </message>
    <message>
        <source>Panoramique de « %1 »</source>
        <translation>Pan of %1</translation>
    </message>
    <message>
        <source>Égalisation</source>
        <translation>Equalisation</translation>
    </message>
    <message>
        <source>Propriétés du projet</source>
        <translation>Project properties</translation>
    </message>
    <message>
        <source>Le fichier %1 ne se lit pas comme un fichier audio.</source>
        <translation>The file %1 does not read as an audio file.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas en stéréo.</source>
        <translation>The file %1 is not stereo.</translation>
    </message>
    <message>
        <source>Aucun format audio connu ne s&apos;écrit sous le nom %1.</source>
        <translation>No known audio format is written under the name %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être converti dans %2.</source>
        <translation>The file %1 cannot be converted into %2.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1 : %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>KParamsDlg</name>
    <message>
        <source>Paramètres</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Le redémarrage du logiciel est nécessaire pour prendre en compte les changements.</source>
        <translation>The application needs to restart to take changes into account.</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la langue dans : %1</source>
        <translation>Cannot save the language in: %1</translation>
    </message>
</context>
<context>
    <name>KParamsUI</name>
    <message>
        <source>Général</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Mise à jour</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Vérifier et télécharger les mises à jour automatiquement au démarrage</source>
        <translation>Automatically check and download updates at start-up</translation>
    </message>
    <message>
        <source>Vérifier les mises à jour au démarrage sans les télécharger</source>
        <translation>Check updates at start-up (no download)</translation>
    </message>
    <message>
        <source>Vérifier les mises à jour manuellement</source>
        <translation>Check for updates manually</translation>
    </message>
    <message>
        <source>Pistes</source>
        <translation>Stem tracks</translation>
    </message>
    <message>
        <source>Activer les contraintes de sélection pendant la création des Qlmix</source>
        <translation>Activate selection constraints during Qlmix creation</translation>
    </message>
    <message>
        <source>Activer les régles de volume pendant la création des Qlmix</source>
        <translation>Activate mixing rules (volumes management) during Qlmix creation</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Audio conversion</translation>
    </message>
    <message>
        <source>Import Stéréo</source>
        <translation>While importing</translation>
    </message>
    <message>
        <source>Lors de l&apos;import d&apos;un fichier stéréo :</source>
        <translation>During stereo file import:</translation>
    </message>
    <message>
        <source>toujours me demander quoi faire</source>
        <translation>Always ask</translation>
    </message>
    <message>
        <source>conserver le fichier stéréo</source>
        <translation>Do nothing</translation>
    </message>
    <message>
        <source>toujours convertir le fichier stéréo en mono</source>
        <translation>Always convert stereo file to mono</translation>
    </message>
    <message>
        <source>Conversion Stéréo</source>
        <translation>Stereo conversion</translation>
    </message>
    <message>
        <source>Lors d&apos;une conversion d&apos;un fichier stéréo en mono : </source>
        <translation>During stereo file conversion:</translation>
    </message>
    <message>
        <source>toujours écraser le fichier stéréo existant</source>
        <translation>Always overwrite existing file</translation>
    </message>
    <message>
        <source>toujours créer un nouveau fichier avec un suffix </source>
        <translation>Always create a new file with suffix</translation>
    </message>
    <message>
        <source>ex : ~/Musique/MonFichierAudio</source>
        <translation>e.g.: ~/Music/MyAudioFile</translation>
    </message>
    <message>
        <source>toujours créer un nouveau fichier avec un autre nom</source>
        <translation>Always create a new file with another name</translation>
    </message>
    <message>
        <source>Pistes toujours allumées</source>
        <translation>Stem tracks always on</translation>
    </message>
    <message>
        <source>Lors de la selection de l&apos;option &quot;toujours allumée&quot; sur une piste :</source>
        <translation>When the option &quot;always on&quot; is selected on a stem track:</translation>
    </message>
</context>
<context>
    <name>KPendingPage</name>
    <message>
        <source>Cette page est en cours de préparation.</source>
        <translation>This page is being prepared.</translation>
    </message>
</context>
<context>
    <name>KProgBar</name>
    <message>
        <source>Annulation en cours...</source>
        <translation>Canceled...</translation>
    </message>
</context>
<context>
    <name>KProjectReader</name>
    <message>
        <source>la description ne commence pas par une racine connue (fichier abîmé).</source>
        <translation>the description does not start with a known root (damaged file).</translation>
    </message>
    <message>
        <source>la version de la description manque ou n&apos;est pas prise en charge.</source>
        <translation>the description&apos;s version is missing or not supported.</translation>
    </message>
    <message>
        <source>l&apos;entrée n° %1 de la description est refusée (fichier abîmé ou modifié à la main).</source>
        <translation>entry %1 of the description is refused (damaged file, or edited by hand).</translation>
    </message>
    <message>
        <source>des pistes de la description n&apos;ont pas pu être retirées proprement.</source>
        <translation>tracks of the description could not be removed cleanly.</translation>
    </message>
    <message>
        <source>mémoire insuffisante.</source>
        <translation>not enough memory.</translation>
    </message>
    <message>
        <source>la description est vide.</source>
        <translation>the description is empty.</translation>
    </message>
    <message>
        <source>le moteur refuse la description : %1 (code %2).</source>
        <translation>the engine refuses the description: %1 (code %2).</translation>
    </message>
</context>
<context>
    <name>KSliderMax</name>
    <message>
        <source>Position maximale du volume</source>
        <translation>Maximum volume</translation>
    </message>
</context>
<context>
    <name>KSliderMin</name>
    <message>
        <source>Position minimale du volume</source>
        <translation>Minimum volume</translation>
    </message>
</context>
<context>
    <name>KStackedDWClass</name>
    <message>
        <source>KStackedDW</source>
        <translation>KStackedDW</translation>
    </message>
</context>
<context>
    <name>KSuperUI</name>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Enregistrement des modifications</source>
        <translation>Save modifications</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer les modifications ?</source>
        <translation>Save modifications?</translation>
    </message>
    <message>
        <source>Enregistrer la règle « %1 »</source>
        <translation>Save rule %1</translation>
    </message>
    <message>
        <source>Mode de « %1 »</source>
        <translation>Level mode of %1</translation>
    </message>
</context>
<context>
    <name>KTableWidget</name>
    <message>
        <source> Users Qlmix </source>
        <translation> Users Qlmix </translation>
    </message>
</context>
<context>
    <name>KTagEditor</name>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Artiste</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>Débit</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Année</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
</context>
<context>
    <name>KVolumeUI</name>
    <message>
        <source> Glissez / Déposez vos pistes ici </source>
        <translation>Drag &amp; Drop your stem tracks here</translation>
    </message>
    <message>
        <source> Cliquez sur un niveau </source>
        <translation>Click on a level</translation>
    </message>
    <message>
        <source>Réinitialiser</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>KVolumeWdg</name>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Égalisation</source>
        <translation>Equalisation</translation>
    </message>
    <message>
        <source>Fixer max</source>
        <translation>Set max</translation>
    </message>
    <message>
        <source>Fixer min</source>
        <translation>Set min</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Liée</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Verrouillée</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Supprimer l&apos;élément</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>MiniPlayerUI</name>
    <message>
        <source>Lecture</source>
        <translation>Playback</translation>
    </message>
</context>
<context>
    <name>MixPropUI</name>
    <message>
        <source>Qlmix par défaut</source>
        <translation>Default Qlmix</translation>
    </message>
    <message>
        <source>Qlmix courant</source>
        <translation>Current Qlmix</translation>
    </message>
    <message>
        <source>Nombre d&apos;Qlmix : </source>
        <translation>Number of Qlmix: </translation>
    </message>
</context>
<context>
    <name>MixViewUI</name>
    <message>
        <source>Créer un Qlmix ...</source>
        <translation>Create a Qlmix ...</translation>
    </message>
    <message>
        <source>Suivant &gt;&gt;</source>
        <translation>Next &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; Précédent</source>
        <translation>&lt;&lt; Previous</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save Qlmix</translation>
    </message>
    <message>
        <source>Créer un Qlmix</source>
        <translation>Create a Qlmix</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Supprimer </source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>  Créez ou sélectionnez un Qlmix</source>
        <translation>  Create or select a Qlmix</translation>
    </message>
    <message>
        <source>  Étape 1 : Sélection des pistes</source>
        <translation>  Step 1: Select stem tracks to activate</translation>
    </message>
    <message>
        <source>  Étape 2 : Mixage des pistes</source>
        <translation>  Step 2: Stem tracks mix</translation>
    </message>
    <message>
        <source>  Étape 3 : Égalisation des pistes</source>
        <translation>  Step 3: Stem tracks equalisation</translation>
    </message>
    <message>
        <source>Action impossible</source>
        <translation>Action impossible</translation>
    </message>
    <message>
        <source>Nom du Mix</source>
        <translation>Qlmix name</translation>
    </message>
    <message>
        <source>Mettre par défaut</source>
        <translation>Set as default</translation>
    </message>
    <message>
        <source>Nom d&apos;Qlmix invalide !</source>
        <translation>Qlmix name invalid</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;Qlmix</source>
        <translation>Save Qlmix</translation>
    </message>
    <message>
        <source>Sélectionnez vos pistes !</source>
        <translation>Select stem tracks</translation>
    </message>
    <message>
        <source>Erreur : impossible de sauver l&apos;Qlmix !</source>
        <translation>Error: the Qlmix could not be saved</translation>
    </message>
    <message>
        <source>Enregistrer un Qlmix</source>
        <translation>Save a Qlmix</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer ce Qlmix &quot;%1&quot; ?</source>
        <translation>Do you want to save the Qlmix &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Modification d&apos;un Qlmix</source>
        <translation>Modify a Qlmix</translation>
    </message>
    <message>
        <source>Effacer un Qlmix</source>
        <translation>Delete a Qlmix</translation>
    </message>
    <message>
        <source>Voulez-vous effacer l&apos;Qlmix </source>
        <translation>Do you want to delete the Qlmix </translation>
    </message>
    <message>
        <source>Toutes les pistes</source>
        <translation>All stem tracks</translation>
    </message>
    <message>
        <source>Niveau </source>
        <translation>Level </translation>
    </message>
    <message>
        <source>  Qlmix « %1 » : « Modifier » pour l&apos;éditer</source>
        <translation>  Qlmix “%1”: “Modify” to edit it</translation>
    </message>
    <message>
        <source>« %1 » ajoutée</source>
        <translation>“%1” added</translation>
    </message>
    <message>
        <source>« %1 » retirée</source>
        <translation>“%1” removed</translation>
    </message>
    <message>
        <source>Les règles ont changé la sélection : %1.</source>
        <translation>The rules changed the selection: %1.</translation>
    </message>
    <message>
        <source>Les règles ont changé la sélection : %1 (%2).</source>
        <translation>The rules changed the selection: %1 (%2).</translation>
    </message>
    <message>
        <source>implication « %1 »</source>
        <translation>implication “%1”</translation>
    </message>
    <message>
        <source>exclusion « %1 »</source>
        <translation>exclusion “%1”</translation>
    </message>
    <message>
        <source>groupe « %1 »</source>
        <translation>group “%1”</translation>
    </message>
    <message>
        <source>piste toujours active « %1 »</source>
        <translation>always-on stem track “%1”</translation>
    </message>
</context>
<context>
    <name>PanoramisationUi</name>
    <message>
        <source>Exporter en mono</source>
        <translation>Export in mono</translation>
    </message>
    <message>
        <source>Exporter en stéréo</source>
        <translation>Export in stereo</translation>
    </message>
</context>
<context>
    <name>PreMixView</name>
    <message>
        <source>   Console de mixage   </source>
        <translation>  Mixing Console</translation>
    </message>
    <message>
        <source>Créer ...</source>
        <translation>Create a mixing rule</translation>
    </message>
</context>
<context>
    <name>ProjectPropUI</name>
    <message>
        <source>Insérez le permalink de votre groupe sur %1.
Exemple : &quot;%2&quot;</source>
        <translation>Please insert your band&apos;s permalink on %1.
Example: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Insérez votre lien iTunes.</source>
        <translation>Please enter your iTunes link.</translation>
    </message>
    <message>
        <source>Ouvrir un navigateur Internet avec cette URL.</source>
        <translation>Open link in browser</translation>
    </message>
    <message>
        <source>Nom de la propriété</source>
        <translation>Property name</translation>
    </message>
    <message>
        <source>Valeur de la propriété</source>
        <translation>Property value</translation>
    </message>
    <message>
        <source>Propriétés du projet</source>
        <translation>File properties</translation>
    </message>
    <message>
        <source>Vérifiez URL</source>
        <translation>Verify URL</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Album :</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Auteur :</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Style :</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Copyright :</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Année :</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Permalink %1 :</source>
        <translation>Permalink %1:</translation>
    </message>
    <message>
        <source>Lien iTunes :</source>
        <translation>iTunes link:</translation>
    </message>
    <message>
        <source>Liste des propriétés :</source>
        <translation>Extended properties list</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Insérez ici l&apos;adresse permanente (permalink) de la page de votre groupe sur %1. Elle commence par %2.
Exemple : &quot;%3&quot;</source>
        <translation>Insert here the permanent address (permalink) of your band&apos;s page on %1. It begins with %2.
Example: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>QDockWidget</name>
    <message>
        <source>Propriétés</source>
        <translation>Properties</translation>
    </message>
</context>
<context>
    <name>QLXAction</name>
    <message>
        <source>Nouveau projet</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Ouvrir un projet</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Sauvegarder un projet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Sauvegarder un projet sous</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Fermer un projet</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Créer une règle de mixage</source>
        <translation>Create a mixing rule</translation>
    </message>
    <message>
        <source>Propriétés des éléments</source>
        <translation>Element properties</translation>
    </message>
    <message>
        <source>Forums Quelm en ligne</source>
        <translation>Quelm online forums</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>À propos de Quelm Vantrel</source>
        <translation>About Quelm Vantrel</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Import stem track(s)</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modify stem track</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete stem track</translation>
    </message>
    <message>
        <source>Créer un Qlmix</source>
        <translation>Create a Qlmix</translation>
    </message>
    <message>
        <source>Créer un groupe</source>
        <translation>Create group</translation>
    </message>
    <message>
        <source>Modifier un groupe</source>
        <translation>Modify group...</translation>
    </message>
    <message>
        <source>Supprimer un groupe</source>
        <translation>Delete group...</translation>
    </message>
    <message>
        <source>Exporter en Quelm</source>
        <translation>Export to Quelm</translation>
    </message>
    <message>
        <source>Créer une implication</source>
        <translation>Create an implication</translation>
    </message>
    <message>
        <source>Créer une exclusion</source>
        <translation>Create an exclusion</translation>
    </message>
    <message>
        <source>Onglet Structure</source>
        <translation>Structure tab</translation>
    </message>
    <message>
        <source>Onglet Règles de mixage</source>
        <translation>Mixing rules tab</translation>
    </message>
    <message>
        <source>Onglet Contraintes</source>
        <translation>Constraints tab</translation>
    </message>
    <message>
        <source>Onglet Qlmix</source>
        <translation>Qlmix tab</translation>
    </message>
    <message>
        <source>Onglet Export</source>
        <translation>Export tab</translation>
    </message>
    <message>
        <source>Renommer l&apos;Qlmix</source>
        <translation>Rename the Qlmix</translation>
    </message>
    <message>
        <source>Modifier une implication</source>
        <translation>Modify implication</translation>
    </message>
    <message>
        <source>Modifier une exclusion</source>
        <translation>Modify exclusion</translation>
    </message>
    <message>
        <source>Supprimer une implication</source>
        <translation>Delete implication</translation>
    </message>
    <message>
        <source>Supprimer une exclusion</source>
        <translation>Delete exclusion</translation>
    </message>
    <message>
        <source>Rapport de Bugs</source>
        <translation>Report a bug</translation>
    </message>
    <message>
        <source>Site web de Quelm</source>
        <translation>Quelm web site</translation>
    </message>
    <message>
        <source>Mise à jour</source>
        <translation>Check for update</translation>
    </message>
    <message>
        <source>Paramètres Généraux</source>
        <translation>Basic parameters</translation>
    </message>
    <message>
        <source>Options des Qlmix</source>
        <translation>Qlmix options</translation>
    </message>
    <message>
        <source>Options de conversion</source>
        <translation>Conversion options</translation>
    </message>
    <message>
        <source>Modifier des pistes</source>
        <translation>Modify stem tracks</translation>
    </message>
    <message>
        <source>Supprimer des pistes</source>
        <translation>Delete stem tracks</translation>
    </message>
    <message>
        <source>Que dois-je faire sur cette page ?</source>
        <translation>What is this page for?</translation>
    </message>
    <message>
        <source>Propriétés</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Aucune piste dans la structure !</source>
        <translation>No audio file available in the stem tracks library (structure tab)!</translation>
    </message>
    <message>
        <source>FR/HTML/index.html</source>
        <translation>EN/HTML/index.html</translation>
    </message>
    <message>
        <source>FR/HTML/etape_3__creer_la_structure_de.htm</source>
        <translation>EN/HTML/etape_3__creer_la_structure_de.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_4__appliquer_des_contrai.htm</source>
        <translation>EN/HTML/etape_4__appliquer_des_contrai.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_5___regler_les_parametre.htm</source>
        <translation>EN/HTML/etape_5___regler_les_parametre.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_6__creer_un_ou_plusieurs.htm</source>
        <translation>EN/HTML/etape_6__creer_un_ou_plusieurs.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_7___exportez_votre_fichi.htm</source>
        <translation>EN/HTML/etape_7___exportez_votre_fichi.htm</translation>
    </message>
    <message>
        <source>Création d&apos;un groupe</source>
        <translation>Group creation</translation>
    </message>
    <message>
        <source>Aucun fichier audio importé !</source>
        <translation>No audio file available in the stem tracks library!</translation>
    </message>
    <message>
        <source>Création d&apos;une implication</source>
        <translation>Implication creation</translation>
    </message>
    <message>
        <source>Création d&apos;une exclusion</source>
        <translation>Exclusion creation</translation>
    </message>
    <message>
        <source>Création d&apos;une règle de mixage</source>
        <translation>Mixing rule creation</translation>
    </message>
    <message>
        <source>Création d&apos;un Qlmix</source>
        <translation>Qlmix creation</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Impossible de mettre à jour le logiciel automatiquement.
Pour mettre à jour votre logiciel, merci de télécharger
manuellemment le programme de mise à jour.

Télécharger le programme de mise à jour maintenant ?</source>
        <translation>Unable to update the software automatically.
To update your software, please download
the update program manually.

Download the update program now?</translation>
    </message>
    <message>
        <source>Mise à Jour Quelm Vantrel Pro</source>
        <translation>Quelm Vantrel Pro update</translation>
    </message>
    <message>
        <source>Impossible d&apos;effectuer les mises à jour !</source>
        <translation>Unable to perform update!</translation>
    </message>
    <message>
        <source>Vérification des Mises à Jour</source>
        <translation>Check for update</translation>
    </message>
    <message>
        <source>Vous bénéficiez déjà de la dernière version !</source>
        <translation>Your version is already up to date!</translation>
    </message>
    <message>
        <source>Importer des pistes</source>
        <translation>Import stem tracks</translation>
    </message>
    <message>
        <source>Supprimer implication</source>
        <translation>Delete implication</translation>
    </message>
    <message>
        <source>Supprimer exclusion</source>
        <translation>Delete exclusion</translation>
    </message>
    <message>
        <source>Supprimer l&apos;implication sélectionnée ?</source>
        <translation>Delete selected implication?</translation>
    </message>
    <message>
        <source>Supprimer l&apos;exclusion sélectionnée ?</source>
        <translation>Delete selected exclusion?</translation>
    </message>
    <message>
        <source>Aucun programme n&apos;a pu ouvrir la page d&apos;aide :
%1</source>
        <translation>No program could open the help page:
%1</translation>
    </message>
    <message>
        <source>Page d&apos;aide introuvable :
%1</source>
        <translation>Help page not found:
%1</translation>
    </message>
    <message>
        <source>Aucun programme n&apos;a pu ouvrir la page :
%1</source>
        <translation>No program could open the page:
%1</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Conversion d&apos;une piste stéréo en mono</source>
        <translation>Stereo -&gt; Mono conversion</translation>
    </message>
    <message>
        <source>Fichier Wave</source>
        <translation>Wave file</translation>
    </message>
    <message>
        <source>Fichier Aiff</source>
        <translation>AIFF file</translation>
    </message>
    <message>
        <source>Fichier AU</source>
        <translation>AU file</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update Quelm Vantrel Pro</translation>
    </message>
    <message>
        <source>Cannot start update !</source>
        <translation>Cannot start update!</translation>
    </message>
</context>
<context>
    <name>RulesListView</name>
    <message>
        <source>Créer...</source>
        <translation>Create a mixing rule</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modify rule</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save rule</translation>
    </message>
    <message>
        <source>Supprimer </source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>Nom de la règle</source>
        <translation>Rule name</translation>
    </message>
    <message>
        <source>Piste(s) associée(s) à cette règle</source>
        <translation>Stem track(s) associated to rule</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description (optional)</translation>
    </message>
    <message>
        <source>Nouvelle règle</source>
        <translation>New rule</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Veuillez saisir un nom de règle valide et non utilisé</source>
        <translation>Name already used or contains invalid characters: please enter a valid, unused rule name</translation>
    </message>
    <message>
        <source>Suppression de règle</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>Êtes vous sûr de vouloir supprimer cette règle ?</source>
        <translation>Do you really want to delete this rule?</translation>
    </message>
</context>
<context>
    <name>SItemSkinOptions</name>
    <message>
        <source>Ma musique</source>
        <translation>My music</translation>
    </message>
</context>
<context>
    <name>TabViewUI</name>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Contraintes</source>
        <translation>Constraints</translation>
    </message>
    <message>
        <source>Règles de mixage</source>
        <translation>Mixing rules</translation>
    </message>
    <message>
        <source>Qlmix</source>
        <translation>Qlmix</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>TrackPlayer</name>
    <message>
        <source>Lecture d&apos;une piste</source>
        <translation>Stem track playback</translation>
    </message>
</context>
<context>
    <name>TrackPropUI</name>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Détails du fichier</source>
        <translation>File details</translation>
    </message>
    <message>
        <source>Nombre d&apos;échantillons</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Canaux</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Taille des échantillons</source>
        <translation>Samples size</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Fréquence d&apos;échantillonnage</source>
        <translation>Sampling rate</translation>
    </message>
    <message>
        <source>Taille du fichier</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Convertir en mono</source>
        <translation>Convert to mono</translation>
    </message>
    <message>
        <source>Piste toujours allumée</source>
        <translation>Stem track always on</translation>
    </message>
    <message>
        <source>Piste invisible</source>
        <translation>Stem track invisible</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source> Mo</source>
        <translation> MB</translation>
    </message>
    <message>
        <source> Ko</source>
        <translation> KB</translation>
    </message>
</context>
<context>
    <name>UpdateInstaller</name>
    <message>
        <source>Chemin refusé, hors du dossier d&apos;installation : « %1 ». La mise à jour est abandonnée.</source>
        <translation>Path refused, outside the install folder: &quot;%1&quot;. The update is abandoned.</translation>
    </message>
    <message>
        <source>Aucune empreinte SHA-256 pour « %1 ». La mise à jour est abandonnée.</source>
        <translation>No SHA-256 checksum for &quot;%1&quot;. The update is abandoned.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » ne correspond pas à son empreinte SHA-256. La mise à jour est abandonnée.</source>
        <translation>File &quot;%1&quot; does not match its SHA-256 checksum. The update is abandoned.</translation>
    </message>
    <message>
        <source>L&apos;archive « %1 » est endommagée. La mise à jour est abandonnée.</source>
        <translation>Archive &quot;%1&quot; is damaged. The update is abandoned.</translation>
    </message>
    <message>
        <source>Impossible d&apos;installer le fichier « %1 » dans « %2 » !</source>
        <translation>Cannot install file &quot;%1&quot; in &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>Installation : %1</source>
        <translation>Install: %1</translation>
    </message>
    <message>
        <source>Suppression : %1</source>
        <translation>Delete: %1</translation>
    </message>
    <message>
        <source>Impossible de supprimer le fichier « %1 » !</source>
        <translation>Cannot delete file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Décompression : %1</source>
        <translation>Decompress: %1</translation>
    </message>
    <message>
        <source>Archive tar.gz non prise en charge : « %1 » est ignorée.</source>
        <translation>tar.gz archives are not supported: &quot;%1&quot; is discarded.</translation>
    </message>
    <message>
        <source>Aucune taille pour « %1 ». La mise à jour est abandonnée.</source>
        <translation>No size for &quot;%1&quot;. The update is abandoned.</translation>
    </message>
</context>
<context>
    <name>UpdateVantrelPro</name>
    <message>
        <source>Test en cours !</source>
        <translation>Running test...</translation>
    </message>
    <message>
        <source>Code Inconnu !</source>
        <translation>Code unknown!</translation>
    </message>
    <message>
        <source>Le dossier temporaire « %1 » n&apos;est pas sûr. La mise à jour est abandonnée.</source>
        <translation>The temporary folder &quot;%1&quot; is not safe. The update is abandoned.</translation>
    </message>
    <message>
        <source>Initialisation</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Le manifeste de mise à jour n&apos;a pas de signature valide. Rien n&apos;est installé.</source>
        <translation>The update manifest has no valid signature. Nothing is installed.</translation>
    </message>
    <message>
        <source>Connexion réussie</source>
        <translation>Connexion successful</translation>
    </message>
    <message>
        <source>Échec de la connexion...</source>
        <translation>Connexion failed...</translation>
    </message>
    <message>
        <source>Erreur : échec de la connexion !</source>
        <translation>Error: Connexion failed!</translation>
    </message>
    <message>
        <source>Téléchargement interrompu...</source>
        <translation>Download interrupted...</translation>
    </message>
    <message>
        <source>Aucun fichier téléchargé</source>
        <translation>No files downloaded</translation>
    </message>
    <message>
        <source>Erreur pendant la mise à jour !</source>
        <translation>Error during update!</translation>
    </message>
    <message>
        <source>Échec du téléchargement....</source>
        <translation>Download failed....</translation>
    </message>
    <message>
        <source>Installation des fichiers téléchargés...</source>
        <translation>Install downloaded files...</translation>
    </message>
    <message>
        <source>Impossible de créer les dossiers d&apos;installation !</source>
        <translation>Cannot create install directories!</translation>
    </message>
    <message>
        <source>Téléchargement : %1</source>
        <translation>Download: %1</translation>
    </message>
    <message>
        <source>Mise à jour réussie !</source>
        <translation>Update successful!</translation>
    </message>
    <message>
        <source>Impossible de mettre à jour votre logiciel Quelm Vantrel ! Le programme de mise à jour va s&apos;arrêter !</source>
        <translation>Impossible to update your Quelm Vantrel software! The update software will stop!</translation>
    </message>
    <message>
        <source>Le serveur n&apos;envoie plus rien.</source>
        <translation>The server stopped sending.</translation>
    </message>
    <message>
        <source>Impossible de démarrer « %1 » !</source>
        <translation>Cannot start &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Le manifeste de mise à jour dépasse %1 octets.</source>
        <translation>The update manifest is larger than %1 bytes.</translation>
    </message>
</context>
<context>
    <name>UpdateWindowUi</name>
    <message>
        <source>Version :</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Mise à jour des fichiers...</source>
        <translation>Updating files...</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Versions de Qt</source>
        <translation>Qt&apos;s Versions</translation>
    </message>
    <message>
        <source>Version de Qt à l&apos;exécution : %1
Version de Qt à la compilation : %2</source>
        <translation>Qt&apos;s run-time version : %1
Qt&apos;s compiled version : %2</translation>
    </message>
</context>
<context>
    <name>VantrelParams</name>
    <message>
        <source>Fichiers audio</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>WdgFmtMpg</name>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
</context>
<context>
    <name>WdgFmtSndFile</name>
    <message>
        <source>Taille des échantillons</source>
        <translation>Samples size</translation>
    </message>
    <message>
        <source>Compression Mobile</source>
        <translation>Mobile compression</translation>
    </message>
    <message>
        <source>Non compressé</source>
        <translation>Uncompressed</translation>
    </message>
    <message>
        <source>Entier signé 8 bits</source>
        <translation>Signed 8 bits</translation>
    </message>
    <message>
        <source>Entier signé 16 bits</source>
        <translation>Signed 16 bits</translation>
    </message>
    <message>
        <source>Entier signé 24 bits</source>
        <translation>Signed 24 bits</translation>
    </message>
    <message>
        <source>Entier signé 32 bits</source>
        <translation>Signed 32 bits</translation>
    </message>
    <message>
        <source>Flottant 32 bits</source>
        <translation>32 bits float</translation>
    </message>
    <message>
        <source>Codage U-Law</source>
        <translation>U-Law encoded</translation>
    </message>
    <message>
        <source>Codage A-Law</source>
        <translation>A-Law encoded</translation>
    </message>
    <message>
        <source>Fichier FLAC sans perte</source>
        <translation>FLAC lossless file</translation>
    </message>
</context>
<context>
    <name>WdgFmtVorbis</name>
    <message>
        <source>Meilleure compression</source>
        <translation>Best compression</translation>
    </message>
    <message>
        <source>Meilleure qualité</source>
        <translation>Best quality</translation>
    </message>
    <message>
        <source>Qualité de compression</source>
        <translation>Compression settings</translation>
    </message>
    <message>
        <source>Compressé</source>
        <translation>Compressed</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Chargement des images...</source>
        <translation>Images loading…</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Fichier introuvable : </source>
        <translation>File not found: </translation>
    </message>
    <message>
        <source>Dénoyautage des olives...</source>
        <translation>Pitting the olives…</translation>
    </message>
    <message>
        <source>Création de la fenêtre principale...</source>
        <translation>Creating the main window…</translation>
    </message>
    <message>
        <source>Préchauffage du four...</source>
        <translation>Preheating the oven…</translation>
    </message>
    <message>
        <source>Gestion des arguments...</source>
        <translation>Reading the arguments…</translation>
    </message>
    <message>
        <source>Fin du chargement...</source>
        <translation>Loading finished…</translation>
    </message>
    <message>
        <source>Fichier illisible : </source>
        <translation>Unreadable file: </translation>
    </message>
</context>
</TS>
