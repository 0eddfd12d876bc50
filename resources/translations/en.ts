<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CModel</name>
    <message>
        <source>UrlOfHelpZURA</source>
        <translation>https://manual.quorintools.example/en</translation>
    </message>
</context>
<context>
    <name>APPLICATION_SPECIAL</name>
    <message>
        <source>LanguageNameInNativeSpelling</source>
        <translation>English</translation>
    </message>
</context>
</TS>
