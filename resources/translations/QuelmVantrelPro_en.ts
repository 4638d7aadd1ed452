<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="fr">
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