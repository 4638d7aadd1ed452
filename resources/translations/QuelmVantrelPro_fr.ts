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
    <name>DiduzuziDizivaZO</name>
    <message>
        <source>Bibliothèque des pistes</source>
        <translation>Bibliothèque des pistes</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Projet</source>
        <translation>Projet</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>[Sans Titre]</source>
        <translation>[Sans Titre]</translation>
    </message>
    <message>
        <source>Cette fonction n'est pas encore disponible.</source>
        <translation>Cette fonction n'est pas encore disponible.</translation>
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
    <name>ExcluWidget</name>
    <message>
        <source>Contraintes</source>
        <translation>Contraintes</translation>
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
    <name>KAudioFilePlayer</name>
    <message>
        <source>Les règles de sélection se contredisent : %1</source>
        <translation>Les règles de sélection se contredisent : %1</translation>
    </message>
    <message>
        <source>Aucune sortie audio utilisable : %1</source>
        <translation>Aucune sortie audio utilisable : %1</translation>
    </message>
    <message numerus="yes">
        <source>%n piste(s) sans fichier audio lisible.</source>
        <translation><numerusform>%n piste sans fichier audio lisible.</numerusform><numerusform>%n pistes sans fichier audio lisible.</numerusform></translation>
    </message>
    <message>
        <source>le périphérique audio a disparu.</source>
        <translation>le périphérique audio a disparu.</translation>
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
    <name>KNotMuteLevelUI</name>
    <message>
        <source>Me demander quoi faire</source>
        <translation>Me demander quoi faire</translation>
    </message>
    <message>
        <source>Ne pas définir de volume minimum</source>
        <translation>Ne pas définir de volume minimum</translation>
    </message>
    <message>
        <source>Volume minimum de la piste</source>
        <translation>Volume minimum de la piste</translation>
    </message>
</context>
<context>
    <name>KObjFile</name>
    <message>
        <source>Paramètres d'export incorrects.</source>
        <translation>Paramètres d'export incorrects.</translation>
    </message>
    <message>
        <source>Le Qlmix "%1" ne contient aucune piste.</source>
        <translation>Le Qlmix "%1" ne contient aucune piste.</translation>
    </message>
    <message>
        <source>Fichier audio illisible : %1</source>
        <translation>Fichier audio illisible : %1</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier %1</source>
        <translation>Impossible d'écrire le fichier %1</translation>
    </message>
    <message>
        <source>Format de sortie refusé.</source>
        <translation>Format de sortie refusé.</translation>
    </message>
    <message>
        <source>Export annulé.</source>
        <translation>Export annulé.</translation>
    </message>
    <message>
        <source>Échec de l'écriture de %1 (disque plein ou écriture refusée).</source>
        <translation>Échec de l'écriture de %1 (disque plein ou écriture refusée).</translation>
    </message>
</context>
<context>
    <name>KParamsDlg</name>
    <message>
        <source>Paramètres</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Impossible d'enregistrer la langue dans : </source>
        <translation>Impossible d'enregistrer la langue dans : </translation>
    </message>
    <message>
        <source>Le redémarrage du logiciel est nécessaire pour prendre en compte les changements.</source>
        <translation>Le redémarrage du logiciel est nécessaire pour prendre en compte les changements.</translation>
    </message>
</context>
<context>
    <name>KParamsUI</name>
    <message>
        <source>Général</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Mise à jour</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Vérifier et télécharger les mises à jour automatiquement au démarrage</source>
        <translation>Vérifier et télécharger les mises à jour automatiquement au démarrage</translation>
    </message>
    <message>
        <source>Vérifier les mises à jour au démarrage sans les télécharger</source>
        <translation>Vérifier les mises à jour au démarrage sans les télécharger</translation>
    </message>
    <message>
        <source>Vérifier les mises à jour manuellement</source>
        <translation>Vérifier les mises à jour manuellement</translation>
    </message>
    <message>
        <source>Pistes</source>
        <translation>Pistes</translation>
    </message>
    <message>
        <source>Activer les contraintes de sélection pendant la création des Qlmix</source>
        <translation>Activer les contraintes de sélection pendant la création des Qlmix</translation>
    </message>
    <message>
        <source>Activer les régles de volume pendant la création des Qlmix</source>
        <translation>Activer les régles de volume pendant la création des Qlmix</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Import Stéréo</source>
        <translation>Import Stéréo</translation>
    </message>
    <message>
        <source>Lors de l'import d'un fichier stéréo :</source>
        <translation>Lors de l'import d'un fichier stéréo :</translation>
    </message>
    <message>
        <source>toujours me demander quoi faire</source>
        <translation>toujours me demander quoi faire</translation>
    </message>
    <message>
        <source>conserver le fichier stéréo</source>
        <translation>conserver le fichier stéréo</translation>
    </message>
    <message>
        <source>toujours convertir le fichier stéréo en mono</source>
        <translation>toujours convertir le fichier stéréo en mono</translation>
    </message>
    <message>
        <source>Conversion Stéréo</source>
        <translation>Conversion Stéréo</translation>
    </message>
    <message>
        <source>Lors d'une conversion d'un fichier stéréo en mono : </source>
        <translation>Lors d'une conversion d'un fichier stéréo en mono : </translation>
    </message>
    <message>
        <source>toujours écraser le fichier stéréo existant</source>
        <translation>toujours écraser le fichier stéréo existant</translation>
    </message>
    <message>
        <source>toujours créer un nouveau fichier avec un suffix </source>
        <translation>toujours créer un nouveau fichier avec un suffix </translation>
    </message>
    <message>
        <source>ex : ~/Musique/MonFichierAudio</source>
        <translation>ex : ~/Musique/MonFichierAudio</translation>
    </message>
    <message>
        <source>toujours créer un nouveau fichier avec un autre nom</source>
        <translation>toujours créer un nouveau fichier avec un autre nom</translation>
    </message>
    <message>
        <source>Pistes toujours allumées</source>
        <translation>Pistes toujours allumées</translation>
    </message>
    <message>
        <source>Lors de la selection de l'option "toujours allumée" sur une piste :</source>
        <translation>Lors de la selection de l'option "toujours allumée" sur une piste :</translation>
    </message>
</context>
<context>
    <name>KPendingPage</name>
    <message>
        <source>Cette page est en cours de préparation.</source>
        <translation>Cette page est en cours de préparation.</translation>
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
    <name>PreMixView</name>
    <message>
        <source>   Console de mixage   </source>
        <translation>   Console de mixage   </translation>
    </message>
</context>
<context>
    <name>QLXAction</name>
    <message>
        <source>Nouveau projet</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>Ouvrir un projet</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Sauvegarder un projet</source>
        <translation>Sauvegarder un projet</translation>
    </message>
    <message>
        <source>Sauvegarder un projet sous</source>
        <translation>Sauvegarder un projet sous</translation>
    </message>
    <message>
        <source>Fermer un projet</source>
        <translation>Fermer un projet</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Créer une règle de mixage</source>
        <translation>Créer une règle de mixage</translation>
    </message>
    <message>
        <source>Propriétés des éléments</source>
        <translation>Propriétés des éléments</translation>
    </message>
    <message>
        <source>Forums Quelm en ligne</source>
        <translation>Forums Quelm en ligne</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>A propos d'Quelm Vantrel</source>
        <translation>A propos d'Quelm Vantrel</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Créer un Qlmix</source>
        <translation>Créer un Qlmix</translation>
    </message>
    <message>
        <source>Créer un groupe</source>
        <translation>Créer un groupe</translation>
    </message>
    <message>
        <source>Modifier un groupe</source>
        <translation>Modifier un groupe</translation>
    </message>
    <message>
        <source>Supprimer un groupe</source>
        <translation>Supprimer un groupe</translation>
    </message>
    <message>
        <source>Exporter en Quelm</source>
        <translation>Exporter en Quelm</translation>
    </message>
    <message>
        <source>Créer une implication</source>
        <translation>Créer une implication</translation>
    </message>
    <message>
        <source>Créer une exclusion</source>
        <translation>Créer une exclusion</translation>
    </message>
    <message>
        <source>Onglet Structure</source>
        <translation>Onglet Structure</translation>
    </message>
    <message>
        <source>Onglet Règles de mixage</source>
        <translation>Onglet Règles de mixage</translation>
    </message>
    <message>
        <source>Onglet Contraintes</source>
        <translation>Onglet Contraintes</translation>
    </message>
    <message>
        <source>Onglet Qlmix</source>
        <translation>Onglet Qlmix</translation>
    </message>
    <message>
        <source>Onglet Export</source>
        <translation>Onglet Export</translation>
    </message>
    <message>
        <source>Renommer l'Qlmix</source>
        <translation>Renommer l'Qlmix</translation>
    </message>
    <message>
        <source>Modifier une implication</source>
        <translation>Modifier une implication</translation>
    </message>
    <message>
        <source>Modifier une exclusion</source>
        <translation>Modifier une exclusion</translation>
    </message>
    <message>
        <source>Supprimer une implication</source>
        <translation>Supprimer une implication</translation>
    </message>
    <message>
        <source>Supprimer une exclusion</source>
        <translation>Supprimer une exclusion</translation>
    </message>
    <message>
        <source>Rapport de Bugs</source>
        <translation>Rapport de Bugs</translation>
    </message>
    <message>
        <source>Site web d'Quelm</source>
        <translation>Site web d'Quelm</translation>
    </message>
    <message>
        <source>Mise à jour</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Paramètres Généraux</source>
        <translation>Paramètres Généraux</translation>
    </message>
    <message>
        <source>Options des Qlmix</source>
        <translation>Options des Qlmix</translation>
    </message>
    <message>
        <source>Options de conversion</source>
        <translation>Options de conversion</translation>
    </message>
    <message>
        <source>Modifier des pistes</source>
        <translation>Modifier des pistes</translation>
    </message>
    <message>
        <source>Supprimer des pistes</source>
        <translation>Supprimer des pistes</translation>
    </message>
    <message>
        <source>Que dois-je faire sur cette page ?</source>
        <translation>Que dois-je faire sur cette page ?</translation>
    </message>
    <message>
        <source>Propriétés</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Aucune piste dans la structure !</source>
        <translation>Aucune piste dans la structure !</translation>
    </message>
    <message>
        <source>Impossible d'ouvrir : </source>
        <translation>Impossible d'ouvrir : </translation>
    </message>
    <message>
        <source>FR/HTML/index.html</source>
        <translation>FR/HTML/index.html</translation>
    </message>
    <message>
        <source>FR/HTML/etape_3__creer_la_structure_de.htm</source>
        <translation>FR/HTML/etape_3__creer_la_structure_de.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_4__appliquer_des_contrai.htm</source>
        <translation>FR/HTML/etape_4__appliquer_des_contrai.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_5___regler_les_parametre.htm</source>
        <translation>FR/HTML/etape_5___regler_les_parametre.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_6__creer_un_ou_plusieurs.htm</source>
        <translation>FR/HTML/etape_6__creer_un_ou_plusieurs.htm</translation>
    </message>
    <message>
        <source>FR/HTML/etape_7___exportez_votre_fichi.htm</source>
        <translation>FR/HTML/etape_7___exportez_votre_fichi.htm</translation>
    </message>
    <message>
        <source>Création d'un groupe</source>
        <translation>Création d'un groupe</translation>
    </message>
    <message>
        <source>Aucun fichier audio importé !</source>
        <translation>Aucun fichier audio importé !</translation>
    </message>
    <message>
        <source>Création d'une implication</source>
        <translation>Création d'une implication</translation>
    </message>
    <message>
        <source>Création d'une exclusion</source>
        <translation>Création d'une exclusion</translation>
    </message>
    <message>
        <source>Création d'une règle de mixage</source>
        <translation>Création d'une règle de mixage</translation>
    </message>
    <message>
        <source>Création d'un Qlmix</source>
        <translation>Création d'un Qlmix</translation>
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
    <name>TabViewUI</name>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Contraintes</source>
        <translation>Contraintes</translation>
    </message>
    <message>
        <source>Règles de mixage</source>
        <translation>Règles de mixage</translation>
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
    <name>VantrelParams</name>
    <message>
        <source>Fichiers audio</source>
        <translation>Fichiers audio</translation>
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
    <message>
        <source>Fichier illisible : </source>
        <translation>Fichier illisible : </translation>
    </message>
</context>
</TS>