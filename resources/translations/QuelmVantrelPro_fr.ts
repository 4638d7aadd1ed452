<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>ConnexionWindowUi</name>
    <message>
        <source>Connexion au serveur Quelm</source>
        <translation>Connexion au serveur Quelm</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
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
        <translation>A propos d'</translation>
    </message>
    <message>
        <source>Version courante : </source>
        <translation>Version courante : </translation>
    </message>
</context>
<context>
    <name>DlgHttpDownLoad</name>
    <message>
        <source>Téléchargement</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Adresse de téléchargement invalide : %1</source>
        <translation>Adresse de téléchargement invalide : %1</translation>
    </message>
    <message>
        <source>Aucun fichier de destination.</source>
        <translation>Aucun fichier de destination.</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier %1 : %2</source>
        <translation>Impossible d'écrire le fichier %1 : %2</translation>
    </message>
    <message>
        <source>Téléchargement de %1...</source>
        <translation>Téléchargement de %1...</translation>
    </message>
    <message>
        <source>Téléchargement annulé.</source>
        <translation>Téléchargement annulé.</translation>
    </message>
    <message>
        <source>Trop de redirections.</source>
        <translation>Trop de redirections.</translation>
    </message>
    <message>
        <source>Redirection refusée vers %1.</source>
        <translation>Redirection refusée vers %1.</translation>
    </message>
    <message>
        <source>Le serveur ne répond plus.</source>
        <translation>Le serveur ne répond plus.</translation>
    </message>
    <message>
        <source>Échec du téléchargement : %1</source>
        <translation>Échec du téléchargement : %1</translation>
    </message>
    <message>
        <source>Réponse inattendue du serveur (%1).</source>
        <translation>Réponse inattendue du serveur (%1).</translation>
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
        <translation>Annuler</translation>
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
        <translation>Action terminée avec succès !</translation>
    </message>
    <message>
        <source>Action terminée avec des erreurs !</source>
        <translation>Action terminée avec des erreurs !</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annulation en cours...</source>
        <translation>Annulation en cours...</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>HTTPConnexion</name>
    <message>
        <source>Erreur : URL invalide</source>
        <translation>Erreur : URL invalide</translation>
    </message>
    <message>
        <source>Erreur : vous devez utiliser le protocole HTTP ou HTTPS</source>
        <translation>Erreur : vous devez utiliser le protocole HTTP ou HTTPS</translation>
    </message>
    <message>
        <source>Erreur : cette URL est vide</source>
        <translation>Erreur : cette URL est vide</translation>
    </message>
    <message>
        <source>Erreur : impossible d'ouvrir le fichier %1</source>
        <translation>Erreur : impossible d'ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Échec du téléchargement : réponse inattendue du serveur</source>
        <translation>Échec du téléchargement : réponse inattendue du serveur</translation>
    </message>
    <message>
        <source>Erreur : impossible d'écrire le fichier %1</source>
        <translation>Erreur : impossible d'écrire le fichier %1</translation>
    </message>
    <message>
        <source>Échec du téléchargement : le serveur répond %1 %2</source>
        <translation>Échec du téléchargement : le serveur répond %1 %2</translation>
    </message>
    <message>
        <source>Échec du téléchargement : redirection sans adresse</source>
        <translation>Échec du téléchargement : redirection sans adresse</translation>
    </message>
    <message>
        <source>Échec du téléchargement : trop de redirections</source>
        <translation>Échec du téléchargement : trop de redirections</translation>
    </message>
    <message>
        <source>Échec du téléchargement : redirection refusée vers %1</source>
        <translation>Échec du téléchargement : redirection refusée vers %1</translation>
    </message>
    <message>
        <source>Échec du téléchargement : %1</source>
        <translation>Échec du téléchargement : %1</translation>
    </message>
    <message>
        <source>le serveur répond %1</source>
        <translation>le serveur répond %1</translation>
    </message>
    <message>
        <source>Téléchargement réussi !</source>
        <translation>Téléchargement réussi !</translation>
    </message>
</context>
<context>
    <name>KAuxQT</name>
    <message>
        <source>Mise à jour</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Impossible de vérifier la présence d'une mise à jour.</source>
        <translation>Impossible de vérifier la présence d'une mise à jour.</translation>
    </message>
    <message>
        <source>Le fichier de version reçu du serveur est illisible.</source>
        <translation>Le fichier de version reçu du serveur est illisible.</translation>
    </message>
    <message>
        <source>Une nouvelle version de %1 est disponible : %2.</source>
        <translation>Une nouvelle version de %1 est disponible : %2.</translation>
    </message>
    <message>
        <source>Votre version : %1.</source>
        <translation>Votre version : %1.</translation>
    </message>
    <message>
        <source>Date de publication : %1.</source>
        <translation>Date de publication : %1.</translation>
    </message>
    <message>
        <source>Voulez-vous l'installer maintenant ?</source>
        <translation>Voulez-vous l'installer maintenant ?</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Lire les nouveautés</source>
        <translation>Lire les nouveautés</translation>
    </message>
</context>
<context>
    <name>KInputUrl</name>
    <message>
        <source>Ouvrir</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Adresse à ouvrir :</source>
        <translation>Adresse à ouvrir :</translation>
    </message>
</context>
<context>
    <name>KProgBar</name>
    <message>
        <source>Annulation en cours...</source>
        <translation>Annulation en cours...</translation>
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
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artiste</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Débit</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Année</source>
        <translation>Année</translation>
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
        <translation>Ma musique</translation>
    </message>
</context>
<context>
    <name>UpdateInstaller</name>
    <message>
        <source>Chemin refusé, hors du dossier d'installation : « %1 ». La mise à jour est abandonnée.</source>
        <translation>Chemin refusé, hors du dossier d'installation : « %1 ». La mise à jour est abandonnée.</translation>
    </message>
    <message>
        <source>Aucune empreinte SHA-256 pour « %1 ». La mise à jour est abandonnée.</source>
        <translation>Aucune empreinte SHA-256 pour « %1 ». La mise à jour est abandonnée.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » ne correspond pas à son empreinte SHA-256. La mise à jour est abandonnée.</source>
        <translation>Le fichier « %1 » ne correspond pas à son empreinte SHA-256. La mise à jour est abandonnée.</translation>
    </message>
    <message>
        <source>L'archive « %1 » est endommagée. La mise à jour est abandonnée.</source>
        <translation>L'archive « %1 » est endommagée. La mise à jour est abandonnée.</translation>
    </message>
    <message>
        <source>Impossible d'installer le fichier « %1 » dans « %2 » !</source>
        <translation>Impossible d'installer le fichier « %1 » dans « %2 » !</translation>
    </message>
    <message>
        <source>Installation : %1</source>
        <translation>Installation : %1</translation>
    </message>
    <message>
        <source>Suppression : %1</source>
        <translation>Suppression : %1</translation>
    </message>
    <message>
        <source>Impossible de supprimer le fichier « %1 » !</source>
        <translation>Impossible de supprimer le fichier « %1 » !</translation>
    </message>
    <message>
        <source>Décompression : %1</source>
        <translation>Décompression : %1</translation>
    </message>
    <message>
        <source>Archive tar.gz non prise en charge : « %1 » est ignorée.</source>
        <translation>Archive tar.gz non prise en charge : « %1 » est ignorée.</translation>
    </message>
</context>
<context>
    <name>UpdateVantrelPro</name>
    <message>
        <source>Test en cours !</source>
        <translation>Test en cours !</translation>
    </message>
    <message>
        <source>Code Inconnu !</source>
        <translation>Code Inconnu !</translation>
    </message>
    <message>
        <source>Le dossier temporaire « %1 » n'est pas sûr. La mise à jour est abandonnée.</source>
        <translation>Le dossier temporaire « %1 » n'est pas sûr. La mise à jour est abandonnée.</translation>
    </message>
    <message>
        <source>Initialisation</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Le manifeste de mise à jour n'a pas de signature valide. Rien n'est installé.</source>
        <translation>Le manifeste de mise à jour n'a pas de signature valide. Rien n'est installé.</translation>
    </message>
    <message>
        <source>Connexion réussie</source>
        <translation>Connexion réussie</translation>
    </message>
    <message>
        <source>Échec de la connexion...</source>
        <translation>Échec de la connexion...</translation>
    </message>
    <message>
        <source>Erreur : échec de la connexion !</source>
        <translation>Erreur : échec de la connexion !</translation>
    </message>
    <message>
        <source>Téléchargement interrompu...</source>
        <translation>Téléchargement interrompu...</translation>
    </message>
    <message>
        <source>Aucun fichier téléchargé</source>
        <translation>Aucun fichier téléchargé</translation>
    </message>
    <message>
        <source>Erreur pendant la mise à jour !</source>
        <translation>Erreur pendant la mise à jour !</translation>
    </message>
    <message>
        <source>Échec du téléchargement....</source>
        <translation>Échec du téléchargement....</translation>
    </message>
    <message>
        <source>Installation des fichiers téléchargés...</source>
        <translation>Installation des fichiers téléchargés...</translation>
    </message>
    <message>
        <source>Impossible de créer les dossiers d'installation !</source>
        <translation>Impossible de créer les dossiers d'installation !</translation>
    </message>
    <message>
        <source>Téléchargement : %1</source>
        <translation>Téléchargement : %1</translation>
    </message>
    <message>
        <source>Mise à jour réussie !</source>
        <translation>Mise à jour réussie !</translation>
    </message>
    <message>
        <source>Impossible de mettre à jour votre logiciel Quelm Vantrel ! Le programme de mise à jour va s'arrêter !</source>
        <translation>Impossible de mettre à jour votre logiciel Quelm Vantrel ! Le programme de mise à jour va s'arrêter !</translation>
    </message>
    <message>
        <source>Le serveur n'envoie plus rien.</source>
        <translation>Le serveur n'envoie plus rien.</translation>
    </message>
    <message>
        <source>Impossible de démarrer « %1 » !</source>
        <translation>Impossible de démarrer « %1 » !</translation>
    </message>
</context>
<context>
    <name>UpdateWindowUi</name>
    <message>
        <source>Version :</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>à</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Mise à jour des fichiers...</source>
        <translation>Mise à jour des fichiers...</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Versions de Qt</source>
        <translation>Versions de Qt</translation>
    </message>
    <message>
        <source>Version de Qt à l'exécution : %1
Version de Qt à la compilation : %2</source>
        <translation>Version de Qt à l'exécution : %1
Version de Qt à la compilation : %2</translation>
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
        <translation>Taille des échantillons</translation>
    </message>
    <message>
        <source>Compression Mobile</source>
        <translation>Compression Mobile</translation>
    </message>
    <message>
        <source>Non compressé</source>
        <translation>Non compressé</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Chargement des images...</source>
        <translation>Chargement des images...</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Fichier introuvable : </source>
        <translation>Fichier introuvable : </translation>
    </message>
    <message>
        <source>Dénoyautage des olives...</source>
        <translation>Dénoyautage des olives...</translation>
    </message>
    <message>
        <source>Création de la fenêtre principale...</source>
        <translation>Création de la fenêtre principale...</translation>
    </message>
    <message>
        <source>Préchauffage du four...</source>
        <translation>Préchauffage du four...</translation>
    </message>
    <message>
        <source>Gestion des arguments...</source>
        <translation>Gestion des arguments...</translation>
    </message>
    <message>
        <source>Fin du chargement...</source>
        <translation>Fin du chargement...</translation>
    </message>
</context>
</TS>