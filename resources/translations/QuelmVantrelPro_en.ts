<?xml version='1.0' encoding='utf-8'?>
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
        <source>Cette fonction n'est pas encore disponible.</source>
        <translation>This feature is not available yet.</translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>A propos d'</source>
        <translation>About </translation>
    </message>
    <message>
        <source>Version courante : </source>
        <translation>Version: </translation>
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
        <source>Impossible d'écrire le fichier %1 : %2</source>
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
    <name>ExcluWidget</name>
    <message>
        <source>Contraintes</source>
        <translation>Constraints</translation>
    </message>
</context>
<context>
    <name>ExportUI</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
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
        <source>Erreur : impossible d'ouvrir le fichier %1</source>
        <translation>Error: Cannot open file %1</translation>
    </message>
    <message>
        <source>Échec du téléchargement : réponse inattendue du serveur</source>
        <translation>Download failed: unexpected answer from the server</translation>
    </message>
    <message>
        <source>Erreur : impossible d'écrire le fichier %1</source>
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
    <message numerus="yes">
        <source>%n piste(s) sans fichier audio lisible.</source>
        <translation><numerusform>%n stem track without a readable audio file.</numerusform><numerusform>%n stem tracks without a readable audio file.</numerusform></translation>
    </message>
    <message>
        <source>le périphérique audio a disparu.</source>
        <translation>the audio device disappeared.</translation>
    </message>
</context>
<context>
    <name>KAuxQT</name>
    <message>
        <source>Mise à jour</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Impossible de vérifier la présence d'une mise à jour.</source>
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
        <source>Voulez-vous l'installer maintenant ?</source>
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
        <translation>Read what's new</translation>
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
        <translation>To define stem track's minimum volume</translation>
    </message>
</context>
<context>
    <name>KObjFile</name>
    <message>
        <source>Paramètres d'export incorrects.</source>
        <translation>Incorrect export settings.</translation>
    </message>
    <message>
        <source>Le Qlmix "%1" ne contient aucune piste.</source>
        <translation>The Qlmix "%1" holds no stem track.</translation>
    </message>
    <message>
        <source>Fichier audio illisible : %1</source>
        <translation>Unreadable audio file: %1</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier %1</source>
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
        <source>Échec de l'écriture de %1 (disque plein ou écriture refusée).</source>
        <translation>Writing %1 failed (disk full or write refused).</translation>
    </message>
</context>
<context>
    <name>KParamsDlg</name>
    <message>
        <source>Paramètres</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Impossible d'enregistrer la langue dans : </source>
        <translation>Cannot save the language in: </translation>
    </message>
    <message>
        <source>Le redémarrage du logiciel est nécessaire pour prendre en compte les changements.</source>
        <translation>The application needs to restart to take changes into account.</translation>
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
        <source>Lors de l'import d'un fichier stéréo :</source>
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
        <source>Lors d'une conversion d'un fichier stéréo en mono : </source>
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
        <source>Lors de la selection de l'option "toujours allumée" sur une piste :</source>
        <translation>When the option "always on" is selected on a stem track:</translation>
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
    <name>PreMixView</name>
    <message>
        <source>   Console de mixage   </source>
        <translation>  Mixing Console</translation>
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
        <source>A propos d'Quelm Vantrel</source>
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
        <source>Renommer l'Qlmix</source>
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
        <source>Site web d'Quelm</source>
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
        <source>Impossible d'ouvrir : </source>
        <translation>Cannot open: </translation>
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
        <source>Création d'un groupe</source>
        <translation>Group creation</translation>
    </message>
    <message>
        <source>Aucun fichier audio importé !</source>
        <translation>No audio file available in the stem tracks library!</translation>
    </message>
    <message>
        <source>Création d'une implication</source>
        <translation>Implication creation</translation>
    </message>
    <message>
        <source>Création d'une exclusion</source>
        <translation>Exclusion creation</translation>
    </message>
    <message>
        <source>Création d'une règle de mixage</source>
        <translation>Mixing rule creation</translation>
    </message>
    <message>
        <source>Création d'un Qlmix</source>
        <translation>Qlmix creation</translation>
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
    <name>UpdateInstaller</name>
    <message>
        <source>Chemin refusé, hors du dossier d'installation : « %1 ». La mise à jour est abandonnée.</source>
        <translation>Path refused, outside the install folder: "%1". The update is abandoned.</translation>
    </message>
    <message>
        <source>Aucune empreinte SHA-256 pour « %1 ». La mise à jour est abandonnée.</source>
        <translation>No SHA-256 checksum for "%1". The update is abandoned.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » ne correspond pas à son empreinte SHA-256. La mise à jour est abandonnée.</source>
        <translation>File "%1" does not match its SHA-256 checksum. The update is abandoned.</translation>
    </message>
    <message>
        <source>L'archive « %1 » est endommagée. La mise à jour est abandonnée.</source>
        <translation>Archive "%1" is damaged. The update is abandoned.</translation>
    </message>
    <message>
        <source>Impossible d'installer le fichier « %1 » dans « %2 » !</source>
        <translation>Cannot install file "%1" in "%2"!</translation>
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
        <translation>Cannot delete file "%1"!</translation>
    </message>
    <message>
        <source>Décompression : %1</source>
        <translation>Decompress: %1</translation>
    </message>
    <message>
        <source>Archive tar.gz non prise en charge : « %1 » est ignorée.</source>
        <translation>tar.gz archives are not supported: "%1" is discarded.</translation>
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
        <source>Le dossier temporaire « %1 » n'est pas sûr. La mise à jour est abandonnée.</source>
        <translation>The temporary folder "%1" is not safe. The update is abandoned.</translation>
    </message>
    <message>
        <source>Initialisation</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Le manifeste de mise à jour n'a pas de signature valide. Rien n'est installé.</source>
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
        <source>Impossible de créer les dossiers d'installation !</source>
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
        <source>Impossible de mettre à jour votre logiciel Quelm Vantrel ! Le programme de mise à jour va s'arrêter !</source>
        <translation>Impossible to update your Quelm Vantrel software! The update software will stop!</translation>
    </message>
    <message>
        <source>Le serveur n'envoie plus rien.</source>
        <translation>The server stopped sending.</translation>
    </message>
    <message>
        <source>Impossible de démarrer « %1 » !</source>
        <translation>Cannot start "%1"!</translation>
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
        <translation>Qt's Versions</translation>
    </message>
    <message>
        <source>Version de Qt à l'exécution : %1
Version de Qt à la compilation : %2</source>
        <translation>Qt's run-time version : %1
Qt's compiled version : %2</translation>
    </message>
</context>
<context>
    <name>VantrelParams</name>
    <message>
        <source>Fichiers audio</source>
        <translation>Audio files</translation>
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