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
        <source>Mesure des Qlmix</source>
        <translation>Mesure des Qlmix</translation>
    </message>
    <message>
        <source>Ce projet est endommagé (tronqué ou modifié) : il ne peut pas être lu.</source>
        <translation>Ce projet est endommagé (tronqué ou modifié) : il ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Le plafond de crête vraie (%1 dBTP) a limité le gain : le Qlmix atteint %2 LUFS au lieu des %3 LUFS visés.</source>
        <translation>Le plafond de crête vraie (%1 dBTP) a limité le gain : le Qlmix atteint %2 LUFS au lieu des %3 LUFS visés.</translation>
    </message>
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
    <message>
        <source>Export en Quelm</source>
        <translation>Export en Quelm</translation>
    </message>
    <message>
        <source>

Un lecteur ne pourra pas toutes les appliquer.</source>
        <translation>

Un lecteur ne pourra pas toutes les appliquer.</translation>
    </message>
    <message>
        <source>Exporter quand même</source>
        <translation>Exporter quand même</translation>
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
        <source>Mémoire insuffisante pour l'export.</source>
        <translation>Mémoire insuffisante pour l'export.</translation>
    </message>
    <message>
        <source>Export en Quelm terminé avec succès.</source>
        <translation>Export en Quelm terminé avec succès.</translation>
    </message>
    <message>
        <source>L'export en Quelm a échoué !</source>
        <translation>L'export en Quelm a échoué !</translation>
    </message>
    <message>
        <source>Export d'un Qlmix</source>
        <translation>Export d'un Qlmix</translation>
    </message>
    <message>
        <source>Export de l'Qlmix </source>
        <translation>Export de l'Qlmix </translation>
    </message>
    <message>
        <source> terminé avec succès.</source>
        <translation> terminé avec succès.</translation>
    </message>
    <message>
        <source>L'export de l'Qlmix </source>
        <translation>L'export de l'Qlmix </translation>
    </message>
    <message>
        <source> a échoué !</source>
        <translation> a échoué !</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer votre projet Quelm ?</source>
        <translation>Voulez-vous enregistrer votre projet Quelm ?</translation>
    </message>
    <message>
        <source>Ouvrir un projet</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Erreur : impossible d'ouvrir le projet !</source>
        <translation>Erreur : impossible d'ouvrir le projet !</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>Le fichier est introuvable ou illisible.</source>
        <translation>Le fichier est introuvable ou illisible.</translation>
    </message>
    <message>
        <source>Ce fichier n'est pas un projet Quelm.</source>
        <translation>Ce fichier n'est pas un projet Quelm.</translation>
    </message>
    <message>
        <source>Les fichiers audio du projet n'ont pas pu être mis à jour.</source>
        <translation>Les fichiers audio du projet n'ont pas pu être mis à jour.</translation>
    </message>
    <message>
        <source>Sauvegarder un projet</source>
        <translation>Sauvegarder un projet</translation>
    </message>
    <message>
        <source>Erreur : impossible de sauvegarder le projet !</source>
        <translation>Erreur : impossible de sauvegarder le projet !</translation>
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
        <source>Voulez-vous sauvegarder votre projet avant de quitter ?</source>
        <translation>Voulez-vous sauvegarder votre projet avant de quitter ?</translation>
    </message>
    <message>
        <source>Importer des pistes</source>
        <translation>Importer des pistes</translation>
    </message>
    <message>
        <source>Import des pistes terminé.</source>
        <translation>Import des pistes terminé.</translation>
    </message>
    <message>
        <source>Échec de l'import des pistes !</source>
        <translation>Échec de l'import des pistes !</translation>
    </message>
    <message>
        <source>Conversion de fichiers stéréo</source>
        <translation>Conversion de fichiers stéréo</translation>
    </message>
    <message>
        <source>Se souvenir de ma réponse</source>
        <translation>Se souvenir de ma réponse</translation>
    </message>
    <message>
        <source>Convertir</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Ignorer</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Ignorer tout</source>
        <translation>Ignorer tout</translation>
    </message>
    <message>
        <source>La piste </source>
        <translation>La piste </translation>
    </message>
    <message>
        <source> est en stéréo.
</source>
        <translation> est en stéréo.
</translation>
    </message>
    <message>
        <source>(fichier : </source>
        <translation>(fichier : </translation>
    </message>
    <message>
        <source>)
</source>
        <translation>)
</translation>
    </message>
    <message>
        <source>Nous recommandons d'utiliser des fichiers mono dans un projet Quelm Vantrel.
</source>
        <translation>Nous recommandons d'utiliser des fichiers mono dans un projet Quelm Vantrel.
</translation>
    </message>
    <message>
        <source>Souhaitez-vous convertir votre fichier stéréo en fichier mono ?</source>
        <translation>Souhaitez-vous convertir votre fichier stéréo en fichier mono ?</translation>
    </message>
    <message>
        <source>Supprimer un groupe</source>
        <translation>Supprimer un groupe</translation>
    </message>
    <message>
        <source>Supprimer le groupe sélectionné ?</source>
        <translation>Supprimer le groupe sélectionné ?</translation>
    </message>
    <message>
        <source>Supprimer des pistes</source>
        <translation>Supprimer des pistes</translation>
    </message>
    <message>
        <source>Supprimer les pistes sélectionnées ?</source>
        <translation>Supprimer les pistes sélectionnées ?</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Propriété de la piste</source>
        <translation>Propriété de la piste</translation>
    </message>
    <message>
        <source>Changement de fichier d'une piste</source>
        <translation>Changement de fichier d'une piste</translation>
    </message>
    <message>
        <source>Erreur durant le changement de fichier !</source>
        <translation>Erreur durant le changement de fichier !</translation>
    </message>
    <message>
        <source>Renommage d'une piste</source>
        <translation>Renommage d'une piste</translation>
    </message>
    <message>
        <source>Erreur durant le renommage de la piste !</source>
        <translation>Erreur durant le renommage de la piste !</translation>
    </message>
    <message>
        <source>Propriétés de la piste</source>
        <translation>Propriétés de la piste</translation>
    </message>
    <message>
        <source>Sa description est refusée : %1</source>
        <translation>Sa description est refusée : %1</translation>
    </message>
    <message>
        <source>Recherche de mise à jour impossible : %1</source>
        <translation>Recherche de mise à jour impossible : %1</translation>
    </message>
    <message>
        <source>Sonie intégrée %1 LUFS, plage de sonie %2 LU, crête vraie %3 dBTP.</source>
        <translation>Sonie intégrée %1 LUFS, plage de sonie %2 LU, crête vraie %3 dBTP.</translation>
    </message>
    <message>
        <source>Le fichier écrit est silencieux.</source>
        <translation>Le fichier écrit est silencieux.</translation>
    </message>
    <message>
        <source>Gain de normalisation : %1 dB.</source>
        <translation>Gain de normalisation : %1 dB.</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Annuler : %1</source>
        <translation>Annuler : %1</translation>
    </message>
    <message>
        <source>Rétablir : %1</source>
        <translation>Rétablir : %1</translation>
    </message>
    <message>
        <source>Annulé : %1</source>
        <translation>Annulé : %1</translation>
    </message>
    <message>
        <source>Rétabli : %1</source>
        <translation>Rétabli : %1</translation>
    </message>
    <message>
        <source>Importer « %1 »</source>
        <translation>Importer « %1 »</translation>
    </message>
    <message>
        <source>Importer %1 fichiers</source>
        <translation>Importer %1 fichiers</translation>
    </message>
    <message>
        <source>Sortir « %1 » de la structure</source>
        <translation>Sortir « %1 » de la structure</translation>
    </message>
    <message>
        <source>Supprimer « %1 »</source>
        <translation>Supprimer « %1 »</translation>
    </message>
    <message>
        <source>Supprimer %1 pistes</source>
        <translation>Supprimer %1 pistes</translation>
    </message>
    <message>
        <source>Modifier la piste « %1 »</source>
        <translation>Modifier la piste « %1 »</translation>
    </message>
    <message>
        <source>Couleur de « %1 »</source>
        <translation>Couleur de « %1 »</translation>
    </message>
    <message>
        <source>Fichier trop court pour mesurer sa sonie, crête vraie %1 dBTP.</source>
        <translation>Fichier trop court pour mesurer sa sonie, crête vraie %1 dBTP.</translation>
    </message>
    <message>
        <source>La conversion en mono a échoué : %1</source>
        <translation>La conversion en mono a échoué : %1</translation>
    </message>
    <message>
        <source>La piste « %1 » ne prend pas le fichier converti : %2</source>
        <translation>La piste « %1 » ne prend pas le fichier converti : %2</translation>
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
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version courante : </source>
        <translation>Version courante : </translation>
    </message>
</context>
<context>
    <name>DlgCreateConstt</name>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Élément</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>La réciproque est vraie</source>
        <translation>La réciproque est vraie</translation>
    </message>
    <message>
        <source>Créer une exclusion</source>
        <translation>Créer une exclusion</translation>
    </message>
    <message>
        <source>Créer une implication</source>
        <translation>Créer une implication</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Élément(s) non valide(s) !</source>
        <translation>Élément(s) non valide(s) !</translation>
    </message>
    <message>
        <source>Impossible de créer cette contrainte !</source>
        <translation>Impossible de créer cette contrainte !</translation>
    </message>
    <message>
        <source>Avec cette règle :
%1

La créer quand même ?</source>
        <translation>Avec cette règle :
%1

La créer quand même ?</translation>
    </message>
    <message>
        <source>Créer quand même</source>
        <translation>Créer quand même</translation>
    </message>
    <message>
        <source>Revenir au formulaire</source>
        <translation>Revenir au formulaire</translation>
    </message>
    <message>
        <source>Modifier une exclusion</source>
        <translation>Modifier une exclusion</translation>
    </message>
    <message>
        <source>Modifier une implication</source>
        <translation>Modifier une implication</translation>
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
    <name>DlgNewGroupUI</name>
    <message>
        <source>Création / Modification d'un groupe</source>
        <translation>Création / Modification d'un groupe</translation>
    </message>
    <message>
        <source>Nom du groupe</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <source>Emplacement</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Composition du groupe</source>
        <translation>Composition du groupe</translation>
    </message>
    <message>
        <source>Pistes disponibles</source>
        <translation>Pistes disponibles</translation>
    </message>
    <message>
        <source>Groupes disponibles</source>
        <translation>Groupes disponibles</translation>
    </message>
    <message>
        <source>Éléments du nouveau groupe</source>
        <translation>Éléments du nouveau groupe</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Nombre min d'éléments pouvant être écoutés simultanément</source>
        <translation>Nombre min d'éléments pouvant être écoutés simultanément</translation>
    </message>
    <message>
        <source>Nombre max d'éléments pouvant être écoutés simultanément</source>
        <translation>Nombre max d'éléments pouvant être écoutés simultanément</translation>
    </message>
    <message>
        <source>Groupe toujours allumé</source>
        <translation>Groupe toujours allumé</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Erreur durant la modification du groupe !</source>
        <translation>Erreur durant la modification du groupe !</translation>
    </message>
    <message>
        <source>Créer le groupe « %1 »</source>
        <translation>Créer le groupe « %1 »</translation>
    </message>
    <message>
        <source>Modifier le groupe « %1 »</source>
        <translation>Modifier le groupe « %1 »</translation>
    </message>
    <message>
        <source>Ma musique Quelm</source>
        <translation>Ma musique Quelm</translation>
    </message>
</context>
<context>
    <name>DlgOpenVantrel</name>
    <message>
        <source>Projet Quelm</source>
        <translation>Projet Quelm</translation>
    </message>
    <message>
        <source>Cliquer ici pour créer un nouveau projet Quelm</source>
        <translation>Cliquer ici pour créer un nouveau projet Quelm</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Cliquer ici pour rechercher un projet Quelm existant</source>
        <translation>Cliquer ici pour rechercher un projet Quelm existant</translation>
    </message>
    <message>
        <source>Lire les dernières news</source>
        <translation>Lire les dernières news</translation>
    </message>
    <message>
        <source>Cliquer ici pour lire les dernières news à propos d'Quelm Vantrel</source>
        <translation>Cliquer ici pour lire les dernières news à propos d'Quelm Vantrel</translation>
    </message>
    <message>
        <source>Lire la documentation</source>
        <translation>Lire la documentation</translation>
    </message>
    <message>
        <source>Cliquer ici pour ouvrir la documentation d'Quelm Vantrel</source>
        <translation>Cliquer ici pour ouvrir la documentation d'Quelm Vantrel</translation>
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
    <name>EltPropUI</name>
    <message>
        <source>Importer une piste</source>
        <translation>Importer une piste</translation>
    </message>
    <message>
        <source>Import d'une piste</source>
        <translation>Import d'une piste</translation>
    </message>
    <message>
        <source>Impossible d'associer le fichier audio </source>
        <translation>Impossible d'associer le fichier audio </translation>
    </message>
    <message>
        <source> avec la piste </source>
        <translation> avec la piste </translation>
    </message>
    <message>
        <source>Vous venez de sélectionner l'option "Piste toujours allumée".</source>
        <translation>Vous venez de sélectionner l'option "Piste toujours allumée".</translation>
    </message>
    <message>
        <source>L'auditeur ne pourra donc pas la désactiver.</source>
        <translation>L'auditeur ne pourra donc pas la désactiver.</translation>
    </message>
    <message>
        <source>Vous ne pourrez pas y ajouter de contraintes de sélection (exclusion, implication).</source>
        <translation>Vous ne pourrez pas y ajouter de contraintes de sélection (exclusion, implication).</translation>
    </message>
    <message>
        <source>Toutefois, l'auditeur pourra modifier le volume de cette piste.</source>
        <translation>Toutefois, l'auditeur pourra modifier le volume de cette piste.</translation>
    </message>
    <message>
        <source>Souhaitez-vous définir un volume minimum ?</source>
        <translation>Souhaitez-vous définir un volume minimum ?</translation>
    </message>
    <message>
        <source>Piste toujours allumée</source>
        <translation>Piste toujours allumée</translation>
    </message>
    <message>
        <source>Se souvenir de ma réponse</source>
        <translation>Se souvenir de ma réponse</translation>
    </message>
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
        <source>Implication</source>
        <translation>Implication</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Élément 1</source>
        <translation>Élément 1</translation>
    </message>
    <message>
        <source>Élément 2</source>
        <translation>Élément 2</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Aucune sélection de pistes ne les satisfait ; modifiez ou supprimez l'une d'elles.</source>
        <translation>Aucune sélection de pistes ne les satisfait ; modifiez ou supprimez l'une d'elles.</translation>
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
        <translation>Exporter en Quelm</translation>
    </message>
    <message>
        <source>Exporter en MP3, WAVE, AIFF, ...</source>
        <translation>Exporter en MP3, WAVE, AIFF, ...</translation>
    </message>
    <message>
        <source>Exporter un Qlmix</source>
        <translation>Exporter un Qlmix</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Options d'export</source>
        <translation>Options d'export</translation>
    </message>
    <message>
        <source>Format des pistes</source>
        <translation>Format des pistes</translation>
    </message>
    <message>
        <source>Fréquence d'échantillonnage</source>
        <translation>Fréquence d'échantillonnage</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Qlmix par défaut</source>
        <translation>Qlmix par défaut</translation>
    </message>
    <message>
        <source>Qlmix aléatoire</source>
        <translation>Qlmix aléatoire</translation>
    </message>
    <message>
        <source>Toutes les pistes</source>
        <translation>Toutes les pistes</translation>
    </message>
    <message>
        <source>Qlmix à exporter</source>
        <translation>Qlmix à exporter</translation>
    </message>
    <message>
        <source>Cliquer sur le bouton pour sélectionner un fichier d'export &gt;</source>
        <translation>Cliquer sur le bouton pour sélectionner un fichier d'export &gt;</translation>
    </message>
    <message>
        <source>Aucune piste dans la structure !</source>
        <translation>Aucune piste dans la structure !</translation>
    </message>
    <message>
        <source>Vous devez spécifier un fichier de destination !</source>
        <translation>Vous devez spécifier un fichier de destination !</translation>
    </message>
    <message>
        <source>Normaliser la sonie à</source>
        <translation>Normaliser la sonie à</translation>
    </message>
    <message>
        <source>Le Qlmix est d'abord mesuré (EBU R128), puis rendu avec le gain qui atteint la sonie intégrée visée sans dépasser le plafond de crête vraie.</source>
        <translation>Le Qlmix est d'abord mesuré (EBU R128), puis rendu avec le gain qui atteint la sonie intégrée visée sans dépasser le plafond de crête vraie.</translation>
    </message>
    <message>
        <source>plafond de crête vraie</source>
        <translation>plafond de crête vraie</translation>
    </message>
    <message>
        <source>Format du fichier</source>
        <translation>Format du fichier</translation>
    </message>
</context>
<context>
    <name>GroupPropUI</name>
    <message>
        <source>Groupe toujours allumé</source>
        <translation>Groupe toujours allumé</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Nombre d'éléments</source>
        <translation>Nombre d'éléments</translation>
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
    <message>
        <source>Échec du téléchargement de « %1 » : le serveur envoie plus que les %2 octets attendus</source>
        <translation>Échec du téléchargement de « %1 » : le serveur envoie plus que les %2 octets attendus</translation>
    </message>
    <message>
        <source>Échec du téléchargement de « %1 » : il n'est pas terminé après %2 s</source>
        <translation>Échec du téléchargement de « %1 » : il n'est pas terminé après %2 s</translation>
    </message>
</context>
<context>
    <name>ImportAudioThread</name>
    <message>
        <source>Initialisation de l'import...</source>
        <translation>Initialisation de l'import...</translation>
    </message>
    <message>
        <source>Importer une piste</source>
        <translation>Importer une piste</translation>
    </message>
    <message>
        <source>Erreur : impossible d'importer la piste</source>
        <translation>Erreur : impossible d'importer la piste</translation>
    </message>
    <message>
        <source>Piste audio importée !</source>
        <translation>Piste audio importée !</translation>
    </message>
    <message>
        <source>Import interrompu</source>
        <translation>Import interrompu</translation>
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
    <message>
        <source>le périphérique audio a disparu.</source>
        <translation>le périphérique audio a disparu.</translation>
    </message>
    <message>
        <source>Pistes sans fichier audio lisible : %1</source>
        <translation>Pistes sans fichier audio lisible : %1</translation>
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
    <message>
        <source>%1 - Mise à jour</source>
        <translation>%1 - Mise à jour</translation>
    </message>
</context>
<context>
    <name>KCheckAudioDlg</name>
    <message>
        <source>Rechercher le Fichier</source>
        <translation>Rechercher le Fichier</translation>
    </message>
    <message>
        <source>Effacer la Piste</source>
        <translation>Effacer la Piste</translation>
    </message>
    <message>
        <source>Chargement d'un projet Quelm</source>
        <translation>Chargement d'un projet Quelm</translation>
    </message>
    <message>
        <source>Fichier audio incorrect : </source>
        <translation>Fichier audio incorrect : </translation>
    </message>
    <message>
        <source>Dans la Piste : </source>
        <translation>Dans la Piste : </translation>
    </message>
    <message>
        <source>Rechercher Fichier Audio</source>
        <translation>Rechercher Fichier Audio</translation>
    </message>
    <message>
        <source>Fichier audio non supporté !</source>
        <translation>Fichier audio non supporté !</translation>
    </message>
    <message>
        <source>Garder la piste sans audio</source>
        <translation>Garder la piste sans audio</translation>
    </message>
</context>
<context>
    <name>KCheckBoxMultiDlg</name>
    <message>
        <source>Se souvenir de ma réponse</source>
        <translation>Se souvenir de ma réponse</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Conversion d'une piste stéréo en mono</source>
        <translation>Conversion d'une piste stéréo en mono</translation>
    </message>
    <message>
        <source>Pour convertir le fichier stéréo "</source>
        <translation>Pour convertir le fichier stéréo "</translation>
    </message>
    <message>
        <source>en mono, vous souhaitez :</source>
        <translation>en mono, vous souhaitez :</translation>
    </message>
    <message>
        <source>Écraser le fichier stéréo existant</source>
        <translation>Écraser le fichier stéréo existant</translation>
    </message>
    <message>
        <source>Créer un nouveau fichier avec un suffixe : </source>
        <translation>Créer un nouveau fichier avec un suffixe : </translation>
    </message>
    <message>
        <source>Créer un nouveau fichier avec un autre nom</source>
        <translation>Créer un nouveau fichier avec un autre nom</translation>
    </message>
</context>
<context>
    <name>KCheckMixTV</name>
    <message>
        <source>Sélectionner toutes les pistes</source>
        <translation>Sélectionner toutes les pistes</translation>
    </message>
    <message>
        <source>Désélectionner toutes les pistes</source>
        <translation>Désélectionner toutes les pistes</translation>
    </message>
    <message>
        <source>Commander une pizza</source>
        <translation>Commander une pizza</translation>
    </message>
</context>
<context>
    <name>KDocumentCheck</name>
    <message>
        <source>Le Qlmix « %1 » sature : crête vraie %2 dBTP ; baissez son volume master.</source>
        <translation>Le Qlmix « %1 » sature : crête vraie %2 dBTP ; baissez son volume master.</translation>
    </message>
    <message>
        <source>Mesure du Qlmix « %1 »...</source>
        <translation>Mesure du Qlmix « %1 »...</translation>
    </message>
    <message>
        <source>elle n'a aucun membre</source>
        <translation>elle n'a aucun membre</translation>
    </message>
    <message>
        <source>ses paramètres manquent</source>
        <translation>ses paramètres manquent</translation>
    </message>
    <message>
        <source>l'élément qui la déclenche n'existe plus</source>
        <translation>l'élément qui la déclenche n'existe plus</translation>
    </message>
    <message>
        <source>son type est inconnu</source>
        <translation>son type est inconnu</translation>
    </message>
    <message>
        <source>ses données internes sont abîmées</source>
        <translation>ses données internes sont abîmées</translation>
    </message>
    <message>
        <source>%1 implique %2</source>
        <translation>%1 implique %2</translation>
    </message>
    <message>
        <source>exclusion entre %1</source>
        <translation>exclusion entre %1</translation>
    </message>
    <message>
        <source>groupe %1</source>
        <translation>groupe %1</translation>
    </message>
    <message>
        <source>règle de mixage %1</source>
        <translation>règle de mixage %1</translation>
    </message>
    <message>
        <source>équivalence de la règle de mixage %1</source>
        <translation>équivalence de la règle de mixage %1</translation>
    </message>
    <message>
        <source>piste %1 toujours active</source>
        <translation>piste %1 toujours active</translation>
    </message>
    <message>
        <source>règle %1</source>
        <translation>règle %1</translation>
    </message>
    <message>
        <source>Le document contient un élément illisible.</source>
        <translation>Le document contient un élément illisible.</translation>
    </message>
    <message>
        <source>Élément non valide : %1 (%2).</source>
        <translation>Élément non valide : %1 (%2).</translation>
    </message>
    <message>
        <source>Ces règles ne peuvent pas être toutes respectées ensemble : %1.</source>
        <translation>Ces règles ne peuvent pas être toutes respectées ensemble : %1.</translation>
    </message>
    <message>
        <source>Ces éléments ne peuvent jamais jouer, les règles l'interdisent : %1.</source>
        <translation>Ces éléments ne peuvent jamais jouer, les règles l'interdisent : %1.</translation>
    </message>
    <message>
        <source>Ces éléments jouent toujours, les règles l'imposent : %1.</source>
        <translation>Ces éléments jouent toujours, les règles l'imposent : %1.</translation>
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
    <name>KListWidget</name>
    <message>
        <source> (Qlmix par défaut)</source>
        <translation> (Qlmix par défaut)</translation>
    </message>
    <message>
        <source>Sélectionner</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Modifier </source>
        <translation>Modifier </translation>
    </message>
    <message>
        <source>Définir </source>
        <translation>Définir </translation>
    </message>
    <message>
        <source>par défaut</source>
        <translation>par défaut</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Créer un Qlmix</source>
        <translation>Créer un Qlmix</translation>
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
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Égalisation</source>
        <translation>Égalisation</translation>
    </message>
    <message>
        <source>Sonie momentanée (400 ms), en LUFS</source>
        <translation>Sonie momentanée (400 ms), en LUFS</translation>
    </message>
    <message>
        <source>Sonie à court terme (3 s), en LUFS</source>
        <translation>Sonie à court terme (3 s), en LUFS</translation>
    </message>
    <message>
        <source>Crête vraie la plus haute depuis le début de la lecture, en dBTP</source>
        <translation>Crête vraie la plus haute depuis le début de la lecture, en dBTP</translation>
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
    <message>
        <source>Aucun fichier audio indiqué.</source>
        <translation>Aucun fichier audio indiqué.</translation>
    </message>
    <message>
        <source>Le chemin %1 contient « &lt; » ou « &gt; », interdits dans un projet.</source>
        <translation>Le chemin %1 contient « &lt; » ou « &gt; », interdits dans un projet.</translation>
    </message>
    <message>
        <source>Le nom « %1 » est déjà pris ou n'est pas permis.</source>
        <translation>Le nom « %1 » est déjà pris ou n'est pas permis.</translation>
    </message>
    <message>
        <source>Le fichier %1 est introuvable.</source>
        <translation>Le fichier %1 est introuvable.</translation>
    </message>
    <message>
        <source>%1 n'est pas un fichier.</source>
        <translation>%1 n'est pas un fichier.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu (accès refusé).</source>
        <translation>Le fichier %1 ne peut pas être lu (accès refusé).</translation>
    </message>
    <message>
        <source>%1 n'est pas un fichier audio reconnu : ni WAV, AIFF, AU, CAF, FLAC, Ogg Vorbis ni MPEG.</source>
        <translation>%1 n'est pas un fichier audio reconnu : ni WAV, AIFF, AU, CAF, FLAC, Ogg Vorbis ni MPEG.</translation>
    </message>
    <message>
        <source>%1 ne peut pas être décodé (fichier abîmé ou codage non pris en charge).</source>
        <translation>%1 ne peut pas être décodé (fichier abîmé ou codage non pris en charge).</translation>
    </message>
    <message>
        <source>%1 est en %2 Hz, %3 canal(aux) ; %4 Hz, %5 canal(aux) sont attendus.</source>
        <translation>%1 est en %2 Hz, %3 canal(aux) ; %4 Hz, %5 canal(aux) sont attendus.</translation>
    </message>
    <message>
        <source>%1 n'est pas dans le format audio attendu.</source>
        <translation>%1 n'est pas dans le format audio attendu.</translation>
    </message>
    <message>
        <source>Le moteur refuse %1 : %2 (code %3).</source>
        <translation>Le moteur refuse %1 : %2 (code %3).</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour mesurer le Qlmix.</source>
        <translation>Mémoire insuffisante pour mesurer le Qlmix.</translation>
    </message>
    <message>
        <source>Importer « %1 »</source>
        <translation>Importer « %1 »</translation>
    </message>
    <message>
        <source>Créer le groupe « %1 »</source>
        <translation>Créer le groupe « %1 »</translation>
    </message>
    <message>
        <source>Déplacer « %1 » dans « %2 »</source>
        <translation>Déplacer « %1 » dans « %2 »</translation>
    </message>
    <message>
        <source>Sortir « %1 » de « %2 »</source>
        <translation>Sortir « %1 » de « %2 »</translation>
    </message>
    <message>
        <source>Modifier le groupe « %1 »</source>
        <translation>Modifier le groupe « %1 »</translation>
    </message>
    <message>
        <source>Supprimer « %1 »</source>
        <translation>Supprimer « %1 »</translation>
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
        <source>Niveau de « %1 »</source>
        <translation>Niveau de « %1 »</translation>
    </message>
    <message>
        <source>Muet de « %1 »</source>
        <translation>Muet de « %1 »</translation>
    </message>
    <message>
        <source>Solo de « %1 »</source>
        <translation>Solo de « %1 »</translation>
    </message>
    <message>
        <source>Muet et solo remis à zéro</source>
        <translation>Muet et solo remis à zéro</translation>
    </message>
    <message>
        <source>Toujours actif « %1 »</source>
        <translation>Toujours actif « %1 »</translation>
    </message>
    <message>
        <source>Export stéréo de « %1 »</source>
        <translation>Export stéréo de « %1 »</translation>
    </message>
    <message>
        <source>Enregistrer le Qlmix « %1 »</source>
        <translation>Enregistrer le Qlmix « %1 »</translation>
    </message>
    <message>
        <source>Supprimer le Qlmix « %1 »</source>
        <translation>Supprimer le Qlmix « %1 »</translation>
    </message>
    <message>
        <source>Renommer le Qlmix « %1 »</source>
        <translation>Renommer le Qlmix « %1 »</translation>
    </message>
    <message>
        <source>Ouvrir le Qlmix « %1 »</source>
        <translation>Ouvrir le Qlmix « %1 »</translation>
    </message>
    <message>
        <source>Qlmix par défaut « %1 »</source>
        <translation>Qlmix par défaut « %1 »</translation>
    </message>
    <message>
        <source>Niveau général</source>
        <translation>Niveau général</translation>
    </message>
    <message>
        <source>Panoramique général</source>
        <translation>Panoramique général</translation>
    </message>
    <message>
        <source>Renommer « %1 »</source>
        <translation>Renommer « %1 »</translation>
    </message>
    <message>
        <source>Visibilité de « %1 »</source>
        <translation>Visibilité de « %1 »</translation>
    </message>
    <message>
        <source>Abandonner les modifications de la règle</source>
        <translation>Abandonner les modifications de la règle</translation>
    </message>
    <message>
        <source>Déplacer dans « %1 »</source>
        <translation>Déplacer dans « %1 »</translation>
    </message>
    <message>
        <source>Remettre dans la bibliothèque</source>
        <translation>Remettre dans la bibliothèque</translation>
    </message>
    <message>
        <source>Couleur de « %1 »</source>
        <translation>Couleur de « %1 »</translation>
    </message>
    <message>
        <source>Relocaliser « %1 »</source>
        <translation>Relocaliser « %1 »</translation>
    </message>
    <message>
        <source>Créer la règle « %1 »</source>
        <translation>Créer la règle « %1 »</translation>
    </message>
    <message>
        <source>Ajouter « %1 » à la règle « %2 »</source>
        <translation>Ajouter « %1 » à la règle « %2 »</translation>
    </message>
    <message>
        <source>Retirer « %1 » de la règle « %2 »</source>
        <translation>Retirer « %1 » de la règle « %2 »</translation>
    </message>
    <message>
        <source>Modifier la règle « %1 »</source>
        <translation>Modifier la règle « %1 »</translation>
    </message>
    <message>
        <source>Description de « %1 »</source>
        <translation>Description de « %1 »</translation>
    </message>
    <message>
        <source>Loi de mixage de « %1 »</source>
        <translation>Loi de mixage de « %1 »</translation>
    </message>
    <message>
        <source>Plage de « %1 »</source>
        <translation>Plage de « %1 »</translation>
    </message>
    <message>
        <source>Panoramique de « %1 »</source>
        <translation>Panoramique de « %1 »</translation>
    </message>
    <message>
        <source>Égalisation</source>
        <translation>Égalisation</translation>
    </message>
    <message>
        <source>Propriétés du projet</source>
        <translation>Propriétés du projet</translation>
    </message>
    <message>
        <source>Le fichier %1 ne se lit pas comme un fichier audio.</source>
        <translation>Le fichier %1 ne se lit pas comme un fichier audio.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas en stéréo.</source>
        <translation>Le fichier %1 n&apos;est pas en stéréo.</translation>
    </message>
    <message>
        <source>Aucun format audio connu ne s&apos;écrit sous le nom %1.</source>
        <translation>Aucun format audio connu ne s&apos;écrit sous le nom %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être converti dans %2.</source>
        <translation>Le fichier %1 ne peut pas être converti dans %2.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1 : %2</source>
        <translation>Impossible d&apos;écrire le fichier %1 : %2</translation>
    </message>
</context>
<context>
    <name>KParamsDlg</name>
    <message>
        <source>Paramètres</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Le redémarrage du logiciel est nécessaire pour prendre en compte les changements.</source>
        <translation>Le redémarrage du logiciel est nécessaire pour prendre en compte les changements.</translation>
    </message>
    <message>
        <source>Impossible d'enregistrer la langue dans : %1</source>
        <translation>Impossible d'enregistrer la langue dans : %1</translation>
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
    <name>KProjectReader</name>
    <message>
        <source>la description ne commence pas par une racine connue (fichier abîmé).</source>
        <translation>la description ne commence pas par une racine connue (fichier abîmé).</translation>
    </message>
    <message>
        <source>la version de la description manque ou n'est pas prise en charge.</source>
        <translation>la version de la description manque ou n'est pas prise en charge.</translation>
    </message>
    <message>
        <source>l'entrée n° %1 de la description est refusée (fichier abîmé ou modifié à la main).</source>
        <translation>l'entrée n° %1 de la description est refusée (fichier abîmé ou modifié à la main).</translation>
    </message>
    <message>
        <source>des pistes de la description n'ont pas pu être retirées proprement.</source>
        <translation>des pistes de la description n'ont pas pu être retirées proprement.</translation>
    </message>
    <message>
        <source>mémoire insuffisante.</source>
        <translation>mémoire insuffisante.</translation>
    </message>
    <message>
        <source>la description est vide.</source>
        <translation>la description est vide.</translation>
    </message>
    <message>
        <source>le moteur refuse la description : %1 (code %2).</source>
        <translation>le moteur refuse la description : %1 (code %2).</translation>
    </message>
</context>
<context>
    <name>KSliderMax</name>
    <message>
        <source>Position maximale du volume</source>
        <translation>Position maximale du volume</translation>
    </message>
</context>
<context>
    <name>KSliderMin</name>
    <message>
        <source>Position minimale du volume</source>
        <translation>Position minimale du volume</translation>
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
        <translation>Enregistrement des modifications</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer les modifications ?</source>
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>Enregistrer la règle « %1 »</source>
        <translation>Enregistrer la règle « %1 »</translation>
    </message>
    <message>
        <source>Mode de « %1 »</source>
        <translation>Mode de « %1 »</translation>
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
    <name>KVolumeUI</name>
    <message>
        <source> Glissez / Déposez vos pistes ici </source>
        <translation> Glissez / Déposez vos pistes ici </translation>
    </message>
    <message>
        <source> Cliquez sur un niveau </source>
        <translation> Cliquez sur un niveau </translation>
    </message>
    <message>
        <source>Réinitialiser</source>
        <translation>Réinitialiser</translation>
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
        <translation>Égalisation</translation>
    </message>
    <message>
        <source>Fixer max</source>
        <translation>Fixer max</translation>
    </message>
    <message>
        <source>Fixer min</source>
        <translation>Fixer min</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Liée</source>
        <translation>Liée</translation>
    </message>
    <message>
        <source>Verrouillée</source>
        <translation>Verrouillée</translation>
    </message>
    <message>
        <source>Supprimer l'élément</source>
        <translation>Supprimer l'élément</translation>
    </message>
</context>
<context>
    <name>MiniPlayerUI</name>
    <message>
        <source>Lecture</source>
        <translation>Lecture</translation>
    </message>
</context>
<context>
    <name>MixPropUI</name>
    <message>
        <source>Qlmix par défaut</source>
        <translation>Qlmix par défaut</translation>
    </message>
    <message>
        <source>Qlmix courant</source>
        <translation>Qlmix courant</translation>
    </message>
    <message>
        <source>Nombre d'Qlmix : </source>
        <translation>Nombre d'Qlmix : </translation>
    </message>
</context>
<context>
    <name>MixViewUI</name>
    <message>
        <source>Créer un Qlmix ...</source>
        <translation>Créer un Qlmix ...</translation>
    </message>
    <message>
        <source>Suivant &gt;&gt;</source>
        <translation>Suivant &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; Précédent</source>
        <translation>&lt;&lt; Précédent</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Créer un Qlmix</source>
        <translation>Créer un Qlmix</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Supprimer </source>
        <translation>Supprimer </translation>
    </message>
    <message>
        <source>  Créez ou sélectionnez un Qlmix</source>
        <translation>  Créez ou sélectionnez un Qlmix</translation>
    </message>
    <message>
        <source>  Étape 1 : Sélection des pistes</source>
        <translation>  Étape 1 : Sélection des pistes</translation>
    </message>
    <message>
        <source>  Étape 2 : Mixage des pistes</source>
        <translation>  Étape 2 : Mixage des pistes</translation>
    </message>
    <message>
        <source>  Étape 3 : Égalisation des pistes</source>
        <translation>  Étape 3 : Égalisation des pistes</translation>
    </message>
    <message>
        <source>Action impossible</source>
        <translation>Action impossible</translation>
    </message>
    <message>
        <source>Nom du Mix</source>
        <translation>Nom du Mix</translation>
    </message>
    <message>
        <source>Mettre par défaut</source>
        <translation>Mettre par défaut</translation>
    </message>
    <message>
        <source>Nom d'Qlmix invalide !</source>
        <translation>Nom d'Qlmix invalide !</translation>
    </message>
    <message>
        <source>Enregistrer l'Qlmix</source>
        <translation>Enregistrer l'Qlmix</translation>
    </message>
    <message>
        <source>Sélectionnez vos pistes !</source>
        <translation>Sélectionnez vos pistes !</translation>
    </message>
    <message>
        <source>Erreur : impossible de sauver l'Qlmix !</source>
        <translation>Erreur : impossible de sauver l'Qlmix !</translation>
    </message>
    <message>
        <source>Enregistrer un Qlmix</source>
        <translation>Enregistrer un Qlmix</translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer ce Qlmix "%1" ?</source>
        <translation>Voulez-vous enregistrer ce Qlmix "%1" ?</translation>
    </message>
    <message>
        <source>Modification d'un Qlmix</source>
        <translation>Modification d'un Qlmix</translation>
    </message>
    <message>
        <source>Effacer un Qlmix</source>
        <translation>Effacer un Qlmix</translation>
    </message>
    <message>
        <source>Voulez-vous effacer l'Qlmix </source>
        <translation>Voulez-vous effacer l'Qlmix </translation>
    </message>
    <message>
        <source>Toutes les pistes</source>
        <translation>Toutes les pistes</translation>
    </message>
    <message>
        <source>Niveau </source>
        <translation>Niveau </translation>
    </message>
    <message>
        <source>  Qlmix « %1 » : « Modifier » pour l'éditer</source>
        <translation>  Qlmix « %1 » : « Modifier » pour l'éditer</translation>
    </message>
    <message>
        <source>« %1 » ajoutée</source>
        <translation>« %1 » ajoutée</translation>
    </message>
    <message>
        <source>« %1 » retirée</source>
        <translation>« %1 » retirée</translation>
    </message>
    <message>
        <source>Les règles ont changé la sélection : %1.</source>
        <translation>Les règles ont changé la sélection : %1.</translation>
    </message>
    <message>
        <source>Les règles ont changé la sélection : %1 (%2).</source>
        <translation>Les règles ont changé la sélection : %1 (%2).</translation>
    </message>
    <message>
        <source>implication « %1 »</source>
        <translation>implication « %1 »</translation>
    </message>
    <message>
        <source>exclusion « %1 »</source>
        <translation>exclusion « %1 »</translation>
    </message>
    <message>
        <source>groupe « %1 »</source>
        <translation>groupe « %1 »</translation>
    </message>
    <message>
        <source>piste toujours active « %1 »</source>
        <translation>piste toujours active « %1 »</translation>
    </message>
</context>
<context>
    <name>PanoramisationUi</name>
    <message>
        <source>Exporter en mono</source>
        <translation>Exporter en mono</translation>
    </message>
    <message>
        <source>Exporter en stéréo</source>
        <translation>Exporter en stéréo</translation>
    </message>
</context>
<context>
    <name>PreMixView</name>
    <message>
        <source>   Console de mixage   </source>
        <translation>   Console de mixage   </translation>
    </message>
    <message>
        <source>Créer ...</source>
        <translation>Créer ...</translation>
    </message>
</context>
<context>
    <name>ProjectPropUI</name>
    <message>
        <source>Insérez le permalink de votre groupe sur %1.
Exemple : "%2"</source>
        <translation>Insérez le permalink de votre groupe sur %1.
Exemple : "%2"</translation>
    </message>
    <message>
        <source>Insérez votre lien iTunes.</source>
        <translation>Insérez votre lien iTunes.</translation>
    </message>
    <message>
        <source>Ouvrir un navigateur Internet avec cette URL.</source>
        <translation>Ouvrir un navigateur Internet avec cette URL.</translation>
    </message>
    <message>
        <source>Nom de la propriété</source>
        <translation>Nom de la propriété</translation>
    </message>
    <message>
        <source>Valeur de la propriété</source>
        <translation>Valeur de la propriété</translation>
    </message>
    <message>
        <source>Propriétés du projet</source>
        <translation>Propriétés du projet</translation>
    </message>
    <message>
        <source>Vérifiez URL</source>
        <translation>Vérifiez URL</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Album :</source>
        <translation>Album :</translation>
    </message>
    <message>
        <source>Auteur :</source>
        <translation>Auteur :</translation>
    </message>
    <message>
        <source>Style :</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Copyright :</source>
        <translation>Copyright :</translation>
    </message>
    <message>
        <source>Année :</source>
        <translation>Année :</translation>
    </message>
    <message>
        <source>Permalink %1 :</source>
        <translation>Permalink %1 :</translation>
    </message>
    <message>
        <source>Lien iTunes :</source>
        <translation>Lien iTunes :</translation>
    </message>
    <message>
        <source>Liste des propriétés :</source>
        <translation>Liste des propriétés :</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Ajouter</translation>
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
        <source>Insérez ici l'adresse permanente (permalink) de la page de votre groupe sur %1. Elle commence par %2.
Exemple : "%3"</source>
        <translation>Insérez ici l'adresse permanente (permalink) de la page de votre groupe sur %1. Elle commence par %2.
Exemple : "%3"</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>QDockWidget</name>
    <message>
        <source>Propriétés</source>
        <translation>Propriétés</translation>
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
        <source>À propos de Quelm Vantrel</source>
        <translation>À propos de Quelm Vantrel</translation>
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
        <source>Site web de Quelm</source>
        <translation>Site web de Quelm</translation>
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
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Impossible de mettre à jour le logiciel automatiquement.
Pour mettre à jour votre logiciel, merci de télécharger
manuellemment le programme de mise à jour.

Télécharger le programme de mise à jour maintenant ?</source>
        <translation>Impossible de mettre à jour le logiciel automatiquement.
Pour mettre à jour votre logiciel, merci de télécharger
manuellemment le programme de mise à jour.

Télécharger le programme de mise à jour maintenant ?</translation>
    </message>
    <message>
        <source>Mise à Jour Quelm Vantrel Pro</source>
        <translation>Mise à Jour Quelm Vantrel Pro</translation>
    </message>
    <message>
        <source>Impossible d'effectuer les mises à jour !</source>
        <translation>Impossible d'effectuer les mises à jour !</translation>
    </message>
    <message>
        <source>Vérification des Mises à Jour</source>
        <translation>Vérification des Mises à Jour</translation>
    </message>
    <message>
        <source>Vous bénéficiez déjà de la dernière version !</source>
        <translation>Vous bénéficiez déjà de la dernière version !</translation>
    </message>
    <message>
        <source>Importer des pistes</source>
        <translation>Importer des pistes</translation>
    </message>
    <message>
        <source>Supprimer implication</source>
        <translation>Supprimer implication</translation>
    </message>
    <message>
        <source>Supprimer exclusion</source>
        <translation>Supprimer exclusion</translation>
    </message>
    <message>
        <source>Supprimer l'implication sélectionnée ?</source>
        <translation>Supprimer l'implication sélectionnée ?</translation>
    </message>
    <message>
        <source>Supprimer l'exclusion sélectionnée ?</source>
        <translation>Supprimer l'exclusion sélectionnée ?</translation>
    </message>
    <message>
        <source>Aucun programme n'a pu ouvrir la page d'aide :
%1</source>
        <translation>Aucun programme n'a pu ouvrir la page d'aide :
%1</translation>
    </message>
    <message>
        <source>Page d'aide introuvable :
%1</source>
        <translation>Page d'aide introuvable :
%1</translation>
    </message>
    <message>
        <source>Aucun programme n'a pu ouvrir la page :
%1</source>
        <translation>Aucun programme n'a pu ouvrir la page :
%1</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Conversion d'une piste stéréo en mono</source>
        <translation>Conversion d'une piste stéréo en mono</translation>
    </message>
    <message>
        <source>Fichier Wave</source>
        <translation>Fichier Wave</translation>
    </message>
    <message>
        <source>Fichier Aiff</source>
        <translation>Fichier Aiff</translation>
    </message>
    <message>
        <source>Fichier AU</source>
        <translation>Fichier AU</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à Jour Quelm Vantrel Pro</translation>
    </message>
    <message>
        <source>Cannot start update !</source>
        <translation>Cannot start update !</translation>
    </message>
</context>
<context>
    <name>RulesListView</name>
    <message>
        <source>Créer...</source>
        <translation>Créer...</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Supprimer </source>
        <translation>Supprimer </translation>
    </message>
    <message>
        <source>Nom de la règle</source>
        <translation>Nom de la règle</translation>
    </message>
    <message>
        <source>Piste(s) associée(s) à cette règle</source>
        <translation>Piste(s) associée(s) à cette règle</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nouvelle règle</source>
        <translation>Nouvelle règle</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Veuillez saisir un nom de règle valide et non utilisé</source>
        <translation>Veuillez saisir un nom de règle valide et non utilisé</translation>
    </message>
    <message>
        <source>Suppression de règle</source>
        <translation>Suppression de règle</translation>
    </message>
    <message>
        <source>Êtes vous sûr de vouloir supprimer cette règle ?</source>
        <translation>Êtes vous sûr de vouloir supprimer cette règle ?</translation>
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
    <name>TrackPlayer</name>
    <message>
        <source>Lecture d'une piste</source>
        <translation>Lecture d'une piste</translation>
    </message>
</context>
<context>
    <name>TrackPropUI</name>
    <message>
        <source>Nom</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Détails du fichier</source>
        <translation>Détails du fichier</translation>
    </message>
    <message>
        <source>Nombre d'échantillons</source>
        <translation>Nombre d'échantillons</translation>
    </message>
    <message>
        <source>Canaux</source>
        <translation>Canaux</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Taille des échantillons</source>
        <translation>Taille des échantillons</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Fréquence d'échantillonnage</source>
        <translation>Fréquence d'échantillonnage</translation>
    </message>
    <message>
        <source>Taille du fichier</source>
        <translation>Taille du fichier</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Convertir en mono</source>
        <translation>Convertir en mono</translation>
    </message>
    <message>
        <source>Piste toujours allumée</source>
        <translation>Piste toujours allumée</translation>
    </message>
    <message>
        <source>Piste invisible</source>
        <translation>Piste invisible</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source> Mo</source>
        <translation> Mo</translation>
    </message>
    <message>
        <source> Ko</source>
        <translation> Ko</translation>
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
    <message>
        <source>Aucune taille pour « %1 ». La mise à jour est abandonnée.</source>
        <translation>Aucune taille pour « %1 ». La mise à jour est abandonnée.</translation>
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
    <message>
        <source>Le manifeste de mise à jour dépasse %1 octets.</source>
        <translation>Le manifeste de mise à jour dépasse %1 octets.</translation>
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
    <message>
        <source>Tous les fichiers</source>
        <translation>Tous les fichiers</translation>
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
    <message>
        <source>Entier signé 8 bits</source>
        <translation>Entier signé 8 bits</translation>
    </message>
    <message>
        <source>Entier signé 16 bits</source>
        <translation>Entier signé 16 bits</translation>
    </message>
    <message>
        <source>Entier signé 24 bits</source>
        <translation>Entier signé 24 bits</translation>
    </message>
    <message>
        <source>Entier signé 32 bits</source>
        <translation>Entier signé 32 bits</translation>
    </message>
    <message>
        <source>Flottant 32 bits</source>
        <translation>Flottant 32 bits</translation>
    </message>
    <message>
        <source>Codage U-Law</source>
        <translation>Codage U-Law</translation>
    </message>
    <message>
        <source>Codage A-Law</source>
        <translation>Codage A-Law</translation>
    </message>
    <message>
        <source>Fichier FLAC sans perte</source>
        <translation>Fichier FLAC sans perte</translation>
    </message>
</context>
<context>
    <name>WdgFmtVorbis</name>
    <message>
        <source>Meilleure compression</source>
        <translation>Meilleure compression</translation>
    </message>
    <message>
        <source>Meilleure qualité</source>
        <translation>Meilleure qualité</translation>
    </message>
    <message>
        <source>Qualité de compression</source>
        <translation>Qualité de compression</translation>
    </message>
    <message>
        <source>Compressé</source>
        <translation>Compressé</translation>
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