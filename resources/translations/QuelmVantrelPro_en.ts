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
    <name>DlgAbout</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>A propos d&apos;</source>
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
    <name>SItemSkinOptions</name>
    <message>
        <source>Ma musique</source>
        <translation>My music</translation>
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
</context>
</TS>
