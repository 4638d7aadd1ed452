<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="fr">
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