<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr" sourcelanguage="fr">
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