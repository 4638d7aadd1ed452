<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr" sourcelanguage="fr">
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