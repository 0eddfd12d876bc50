<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>APPLICATION_SPECIAL</name>
    <message>
        <source>LanguageNameInNativeSpelling</source>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message><source>Commander</source><translation>Befehle</translation></message>
    <message><source>Data</source><translation>Daten</translation></message>
    <message><source>System</source><translation>System</translation></message>
    <message><source>Tools</source><translation>Werkzeuge</translation></message>
    <message><source>Workflows</source><translation>Arbeitsabläufe</translation></message>
    <message><source>Quit</source><translation>Beenden</translation></message>
    <message><source>File</source><translation>Datei</translation></message>
    <message><source>Edit</source><translation>Bearbeiten</translation></message>
    <message><source>Help</source><translation>Hilfe</translation></message>
    <message><source>About</source><translation>Über</translation></message>
    <message><source> Language</source><translation> Sprache</translation></message>
    <message><source>Path</source><translation>Pfad</translation></message>
    <message><source>Change</source><translation>Ändern</translation></message>
    <message><source>Storage Location</source><translation>Speicherort</translation></message>
    <message><source>Location</source><translation>Ort</translation></message>
    <message><source>Save File</source><translation>Datei speichern</translation></message>
</context>
<context>
    <name>CQSMainWindow</name>
    <message><source>Data path</source><translation>Datenpfad</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
</context>
</TS>
