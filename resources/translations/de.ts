<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>APPLICATION_SPECIAL</name>
    <message>
        <location filename="../../widgets/cqssettingfilenameeditor.cpp" line="+149"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+30"/>
        <source>LanguageNameInNativeSpelling</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="+225"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+228"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+402"/>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>CALADownload</name>
    <message>
        <location filename="../../communication/caladownload.cpp" line="+86"/>
        <source>The adapter&apos;s serial number must be 8 digits.</source>
        <translation>Die Seriennummer des Adapters muss 8 Ziffern haben.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The calibration-data server address must be an https address.</source>
        <translation>Die Adresse des Kalibrierdaten-Servers muss eine https-Adresse sein.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The calibration data could not be downloaded: %1</source>
        <translation>Die Kalibrierdaten konnten nicht heruntergeladen werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>The calibration-data server sent no usable file.</source>
        <translation>Der Kalibrierdaten-Server sendete keine verwendbare Datei.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Connection timed out.</source>
        <translation>Zeitüberschreitung der Verbindung.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The calibration-data server answered %1.</source>
        <translation>Der Kalibrierdaten-Server antwortete %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The calibration data could not be stored.</source>
        <translation>Die Kalibrierdaten konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CDirectPrinting</name>
    <message>
        <location filename="../../communication/cdirectprinting.cpp" line="+64"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Zurück</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+2"/>
        <location line="+165"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="-106"/>
        <location line="+44"/>
        <source>Communication failed.</source>
        <translation>Kommunikation fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Fetching tray information...</source>
        <translation>Fachinformationen werden abgerufen...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Connection timed out.</source>
        <translation>Zeitüberschreitung der Verbindung.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Request was redirected.</source>
        <translation>Anfrage wurde umgeleitet.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+24"/>
        <source>No name</source>
        <translation>Kein Name</translation>
    </message>
    <message>
        <location line="-24"/>
        <location line="+24"/>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Request succeeded.</source>
        <translation>Anfrage erfolgreich.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Connected, sending print...</source>
        <translation>Verbunden, Druck wird gesendet...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sending print succesful.</source>
        <translation>Druck erfolgreich gesendet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sending print failed.</source>
        <translation>Senden des Drucks fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <source>The tray&apos;s paper size cannot be sent to the printer.</source>
        <translation>Das Papierformat des Fachs kann nicht an den Drucker gesendet werden.</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Can&apos;t connect or can&apos;t open file for transfer</source>
        <translation>Keine Verbindung möglich oder Datei für die Übertragung kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Sending print...</source>
        <translation>Druck wird gesendet...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stochastic</source>
        <translation>Frequenzmoduliert</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+7"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Warning!
Invalid save location.</source>
        <translation>Warnung!
Ungültiger Speicherort.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source> was successfully saved at</source>
        <translation> wurde erfolgreich gespeichert unter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Printfile</source>
        <translation>Druckdatei öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close Chart Printing</source>
        <translation>Testformdruck schließen</translation>
    </message>
</context>
<context>
    <name>CIODataFile</name>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="+1342"/>
        <source>%1 is no device link that can be read.</source>
        <translation>%1 ist kein lesbarer Device-Link.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The correction curves need a link of 4 to 15 channels; %1 has %2.</source>
        <translation>Die Korrekturkurven brauchen einen Link mit 4 bis 15 Kanälen; %1 hat %2.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No correction curves can be read from %1.</source>
        <translation>Aus %1 lassen sich keine Korrekturkurven lesen.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The correction curves could not be written to %1.</source>
        <translation>Die Korrekturkurven konnten nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>There is no data to export.</source>
        <translation>Es gibt keine Daten zum Exportieren.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The export setting %1 does not exist (--exportsetting).</source>
        <translation>Die Exporteinstellung %1 existiert nicht (--exportsetting).</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_cgatsreader.cpp" line="+305"/>
        <source>%1 is no regular file.</source>
        <translation>%1 ist keine reguläre Datei.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 holds %2 patches; CGATS files of more than %3 patches cannot be read.</source>
        <translation>%1 enthält %2 Felder; CGATS-Dateien mit mehr als %3 Feldern können nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 cannot be read as a CGATS file.</source>
        <translation>%1 kann nicht als CGATS-Datei gelesen werden.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>NUMBER_OF_FIELDS or NUMBER_OF_SETS is missing.</source>
        <translation>NUMBER_OF_FIELDS oder NUMBER_OF_SETS fehlt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the data format (BEGIN_DATA_FORMAT) is missing.</source>
        <translation>das Datenformat (BEGIN_DATA_FORMAT) fehlt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the file holds no data.</source>
        <translation>die Datei enthält keine Daten.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the data table ends before its last row is complete.</source>
        <translation>die Datentabelle endet, bevor ihre letzte Zeile vollständig ist.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file holds fewer patches than the chart.</source>
        <translation>die Datei enthält weniger Felder als die Testform.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_classic.cpp" line="+96"/>
        <location filename="../../exchange/ciodatafile_save.cpp" line="+280"/>
        <source>There are no measured patches to write.</source>
        <translation>Es gibt keine gemessenen Felder zum Schreiben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement holds no spectra to write.</source>
        <translation>Die Messung enthält keine Spektren zum Schreiben.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-723"/>
        <location filename="../../exchange/ciodatafile_save.cpp" line="-27"/>
        <source>%1 patches: CGATS files of more than %2 patches cannot be read back.</source>
        <translation>%1 Felder: CGATS-Dateien mit mehr als %2 Feldern können nicht wieder gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-117"/>
        <location line="+843"/>
        <source>%1 is no data export setting.</source>
        <translation>%1 ist keine Datenexport-Einstellung.</translation>
    </message>
    <message>
        <source>There is no measurement to export; measure or open one first.</source>
        <translation>Es gibt keine Messung zum Exportieren; messen oder öffnen Sie zuerst eine.</translation>
    </message>
    <message>
        <location line="-785"/>
        <source>The values hold no spectra for %1; they were written under their own condition %2.</source>
        <translation>Die Werte enthalten keine Spektren für %1; sie wurden unter ihrer eigenen Bedingung %2 geschrieben.</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>The data format &quot;%1&quot; names no column to write.</source>
        <translation>Das Datenformat „%1“ nennt keine zu schreibende Spalte.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>There are no measured patches to export.</source>
        <translation>Es gibt keine gemessenen Felder zum Exportieren.</translation>
    </message>
    <message>
        <location line="+613"/>
        <source>The measurement could not be saved for the G7 correction (%1).</source>
        <translation>Die Messung konnte für die G7-Korrektur nicht gespeichert werden (%1).</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The G7 correction is not plausible: %1. No target file was written.</source>
        <translation>Die G7-Korrektur ist nicht plausibel: %1. Es wurde keine Zieldatei geschrieben.</translation>
    </message>
    <message>
        <location filename="../../exchange/ripcorrectioncheck.cpp" line="+29"/>
        <source>the correction curves are incomplete</source>
        <translation>die Korrekturkurven sind unvollständig</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>channel %1 has no value at %2 %</source>
        <translation>Kanal %1 hat bei %2 % keinen Wert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel %1 puts ink on the paper (%2 %)</source>
        <translation>Kanal %1 bringt Farbe aufs Papier (%2 %)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel %1 falls from %2 % to %3 % at %4 %</source>
        <translation>Kanal %1 fällt bei %4 % von %2 % auf %3 %</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>channel %1 moves %2 % to %3 %</source>
        <translation>Kanal %1 verschiebt %2 % auf %3 %</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_save.cpp" line="-86"/>
        <source>The Measurement is not complete.</source>
        <translation>Die Messung ist unvollständig.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_cgatsreader.cpp" line="+225"/>
        <source>the file holds no color values.</source>
        <translation>die Datei enthält keine Farbwerte.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-266"/>
        <source>The measurement holds no densities for the RIP linearization file: colorimetric data (L*a*b* or XYZ only) cannot linearize a RIP.</source>
        <translation>Die Messung enthält keine Dichten für die RIP-Linearisierungsdatei: farbmetrische Daten (nur L*a*b* oder XYZ) können kein RIP linearisieren.</translation>
    </message>
</context>
<context>
    <name>CMeasureDataPrinterSave</name>
    <message>
        <location filename="../../communication/cmeasuredataupload.cpp" line="+538"/>
        <location line="+172"/>
        <location line="+6"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Warning!
Additional name must be added!</source>
        <translation>Warnung!
Ein Zusatzname muss angegeben werden!</translation>
    </message>
</context>
<context>
    <name>CMeasureDataTransfer</name>
    <message>
        <location line="+151"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
</context>
<context>
    <name>CMeasureDataUpload</name>
    <message>
        <location line="-651"/>
        <source>Choose the printer to send to.</source>
        <translation>Wählen Sie den Drucker, an den gesendet werden soll.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The password of printer %1 is kept in the desktop keyring, which cannot be read in this session. Open the keyring, or delete the printer and add it again with its password.</source>
        <translation>Das Passwort des Druckers %1 liegt im Schlüsselbund des Desktops, der in dieser Sitzung nicht gelesen werden kann. Öffnen Sie den Schlüsselbund, oder löschen Sie den Drucker und fügen Sie ihn mit seinem Passwort erneut hinzu.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No password is stored for printer %1. Delete the printer and add it again with its password.</source>
        <translation>Für den Drucker %1 ist kein Passwort gespeichert. Löschen Sie den Drucker und fügen Sie ihn mit seinem Passwort erneut hinzu.</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>The printer&apos;s answer was larger than %1 MB and was cut off; the upload is not known to have arrived.</source>
        <translation>Die Antwort des Druckers war größer als %1 MB und wurde abgeschnitten; ob die Daten angekommen sind, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The printer&apos;s answer came compressed as &quot;%1&quot;, which cannot be read; the upload is not known to have arrived.</source>
        <translation>Die Antwort des Druckers kam als &quot;%1&quot; komprimiert und kann nicht gelesen werden; ob die Daten angekommen sind, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The printer closed the connection before its answer was complete; the upload is not known to have arrived.</source>
        <translation>Der Drucker hat die Verbindung geschlossen, bevor seine Antwort vollständig war; ob die Daten angekommen sind, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The printer&apos;s compressed answer unpacks to more than %1 MB and was not read; the upload is not known to have arrived.</source>
        <translation>Die komprimierte Antwort des Druckers ist entpackt größer als %1 MB und wurde nicht gelesen; ob die Daten angekommen sind, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The printer&apos;s compressed answer could not be unpacked; the upload is not known to have arrived.</source>
        <translation>Die komprimierte Antwort des Druckers ließ sich nicht entpacken; ob die Daten angekommen sind, ist nicht bekannt.</translation>
    </message>
    <message>
        <location line="-284"/>
        <source>Data Transfer</source>
        <translation>Datenübertragung</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Zurück</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+230"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file %1 cannot be opened.</source>
        <translation>Die Datei %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The printer refused the data: it answered %1 %2.</source>
        <translation>Der Drucker hat die Daten abgelehnt: Er antwortete %1 %2.</translation>
    </message>
    <message>
        <location line="+139"/>
        <source>Warning!</source>
        <translation>Warnung!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printers with the following IP addresses cannot be available.</source>
        <translation>Drucker mit den folgenden IP-Adressen sind nicht verfügbar.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please add an available printer to Printer Preference setting.</source>
        <translation>Bitte fügen Sie in den Druckereinstellungen einen verfügbaren Drucker hinzu.</translation>
    </message>
</context>
<context>
    <name>CModel</name>
    <message>
        <location filename="../../core/cmodel.cpp" line="+76"/>
        <source>UrlOfHelpZURA</source>
        <translation>UrlOfHelpZURA</translation>
    </message>
</context>
<context>
    <name>CQSAnalyze</name>
    <message>
        <location filename="../../colour/analysispreview.cpp" line="+153"/>
        <source>Calculating values...</source>
        <translation>Werte werden berechnet...</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation>Fehler beim Berechnen des Vorschauprofils. Fehlercode - </translation>
    </message>
</context>
<context>
    <name>CQSDataCenter</name>
    <message>
        <location filename="../../core/cqsdatacenter_scripts.cpp" line="+37"/>
        <location line="+3"/>
        <source>Failed to load the file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Working folder may be invalid. Please set correct working folder in System.</source>
        <translation>Der Arbeitsordner ist möglicherweise ungültig. Bitte legen Sie unter System den richtigen Arbeitsordner fest.</translation>
    </message>
</context>
<context>
    <name>CQSFilterDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsfilterdialog.cpp" line="+134"/>
        <source>Custom Settings</source>
        <translation>Eigene Einstellungen</translation>
    </message>
    <message>
        <location line="+134"/>
        <location line="+4"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The filter file could not be deleted.</source>
        <translation>Die Filterdatei konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsfilterdialog.cpp" line="+0"/>
        <source>No filter file is there to copy the choice into; it was not saved.</source>
        <translation>Es gibt keine Filterdatei, in die die Auswahl kopiert werden kann; sie wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Shows the patches of these groups: %1</source>
        <translation>Zeigt die Felder dieser Gruppen: %1</translation>
    </message>
    <message>
        <source>No patch group</source>
        <translation>Keine Feldgruppe</translation>
    </message>
</context>
<context>
    <name>CQSMainWindow</name>
    <message>
        <location filename="../../app/cqsmainwindow.cpp" line="+282"/>
        <source>The run was ended by signal %1 before it finished.</source>
        <translation>Der Lauf wurde durch das Signal %1 beendet, bevor er fertig war.</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+33"/>
        <location line="+59"/>
        <location line="+19"/>
        <source>Data path</source>
        <translation>Datenpfad</translation>
    </message>
    <message>
        <location line="-67"/>
        <location line="+30"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+31"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+32"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Open Directory</source>
        <translation>Verzeichnis öffnen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected folder is not a valid working folder</source>
        <translation>Der gewählte Ordner ist kein gültiger Arbeitsordner</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The stored printer list is damaged; it was left as it is.</source>
        <translation>Die gespeicherte Druckerliste ist beschädigt; sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No more than %1 printers can be stored.</source>
        <translation>Es können höchstens %1 Drucker gespeichert werden.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>https://support.quorintools.example/</source>
        <translation>https://support.quorintools.example/</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow.cpp" line="-165"/>
        <source>The link names a workflow script outside Command/Workflow of the working folder; nothing was started: %1</source>
        <translation>Der Link nennt ein Arbeitsablauf-Skript außerhalb von Command/Workflow des Arbeitsordners; es wurde nichts gestartet: %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>ERROR: support data missing, please reinstall the application!</source>
        <translation>FEHLER: Unterstützungsdaten fehlen, bitte installieren Sie die Anwendung neu!</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_commander.cpp" line="+344"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="-143"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1 is not available in this version.</source>
        <translation>%1 ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The script names a program outside the program folder: %1</source>
        <translation>Das Skript nennt ein Programm außerhalb des Programmordners: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Cannot start %1.</source>
        <translation>%1 kann nicht gestartet werden.</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+160"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="-132"/>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No program to show PDF files could be started for %1.</source>
        <translation>Für %1 konnte kein Programm zum Anzeigen von PDF-Dateien gestartet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+145"/>
        <source>No program could open %1.</source>
        <translation>Kein Programm konnte %1 öffnen.</translation>
    </message>
</context>
<context>
    <name>CQSMeasureWindow</name>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="+1534"/>
        <source>The instrument %1 was disconnected; the unattended run ends.</source>
        <translation>Die Verbindung zum Messgerät %1 wurde getrennt; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location line="-1465"/>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer mode On</source>
        <translation>Entwicklermodus ein</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Found %1 device(s), searching...</source>
        <translation>%1 Gerät(e) gefunden, suche...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No devices found</source>
        <translation>Keine Geräte gefunden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Found %1 device(s)</source>
        <translation>%1 Gerät(e) gefunden</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>Serial #</source>
        <translation>Seriennr. </translation>
    </message>
    <message>
        <location line="+186"/>
        <source>Searching...</source>
        <translation>Suche...</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+1102"/>
        <location line="+678"/>
        <source>Error occurred in SDK. Please recover by reconnecting the instrument.</source>
        <translation>Fehler im SDK. Bitte verbinden Sie das Messgerät neu.</translation>
    </message>
    <message>
        <location line="-1771"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>The device battery is low.</source>
        <translation>Der Akku des Geräts ist schwach.</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+257"/>
        <location line="+1226"/>
        <location line="+47"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-1471"/>
        <location line="+162"/>
        <source>Skip calibration</source>
        <translation>Kalibrierung überspringen</translation>
    </message>
    <message>
        <location line="-162"/>
        <location line="+162"/>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Auto, calibrated, recertification recommended</source>
        <translation>Auto, kalibriert, Rezertifizierung empfohlen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Auto, calibrated</source>
        <translation>Auto, kalibriert</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Aperture:</source>
        <translation>Messblende:</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+12"/>
        <source>Verify patch recognition:</source>
        <translation>Felderkennung prüfen:</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+16"/>
        <location line="+99"/>
        <source>Calibrated</source>
        <translation>Kalibriert</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reflective</source>
        <translation>Remission</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+84"/>
        <source>Not calibrated</source>
        <translation>Nicht kalibriert</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibrate the device.
The device must seat firmly on the calibration plate.
It may take some time</source>
        <translation>Gerät kalibrieren.
Das Gerät muss fest auf der Kalibrierplatte sitzen.
Dies kann etwas dauern</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Calibration recommended</source>
        <translation>Kalibrierung empfohlen</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>&lt;p&gt;&lt;b&gt;We’ve detected an old generation instrument.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Substrates with optical brighteners can not be measured according to today&apos;s standards.&lt;br&gt;&lt;br&gt;As a result, evaluations in quality assurance according to today&apos;s industry standards will be wrong.&lt;br&gt;The magnitude of the error depends on the substrate.&lt;br&gt;&lt;br&gt;We recommend to switch to a new generation instrument which can handle at least the measuring conditions M0, M1 and M2.&lt;br&gt;(QUORIN-3, QUORIN-6 or TZ-4/TZ-2BT/TZ-2).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Es wurde ein Messgerät einer älteren Generation erkannt.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Bedruckstoffe mit optischen Aufhellern können nicht nach heutigen Normen gemessen werden.&lt;br&gt;&lt;br&gt;Dadurch sind Auswertungen in der Qualitätssicherung nach heutigen Branchenstandards fehlerhaft.&lt;br&gt;Die Größe des Fehlers hängt vom Bedruckstoff ab.&lt;br&gt;&lt;br&gt;Wir empfehlen den Wechsel zu einem Messgerät der neuen Generation, das mindestens die Messbedingungen M0, M1 und M2 beherrscht.&lt;br&gt;(QUORIN-3, QUORIN-6 oder TZ-4/TZ-2BT/TZ-2).&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+272"/>
        <source>Next  &gt;</source>
        <translation>Weiter  &gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Zurück</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The instrument %1 needs a person to calibrate it; the unattended run ends.</source>
        <translation>Das Messgerät %1 muss von einer Person kalibriert werden; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No instrument was found; the unattended run ends.</source>
        <translation>Es wurde kein Messgerät gefunden; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The instrument %1 could not be connected; the unattended run ends.</source>
        <translation>Das Messgerät %1 konnte nicht verbunden werden; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>No chart is open: the measured value was not stored.</source>
        <translation>Keine Testform geöffnet: Der Messwert wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+28"/>
        <source>A measured value lies outside the chart and was not stored.</source>
        <translation>Ein Messwert liegt außerhalb der Testform und wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start a new measurement?
Yes: new measurement, No: overwrite the shown one.</source>
        <translation>Neue Messung starten?
Ja: neue Messung, Nein: angezeigte überschreiben.</translation>
    </message>
    <message>
        <location line="+472"/>
        <location line="+52"/>
        <source>The chart&apos;s barcode cannot be used; the chart is recognised instead.</source>
        <translation>Der Barcode der Testform ist nicht verwendbar; die Testform wird stattdessen erkannt.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The scanned image is damaged and was not kept.</source>
        <translation>Das gescannte Bild ist beschädigt und wurde verworfen.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The chart reader delivered no image; measuring without recognition.</source>
        <translation>Der Testformleser lieferte kein Bild; es wird ohne Erkennung gemessen.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The chart reader delivered no scan of the sheet; the sheet was not measured.</source>
        <translation>Der Testformleser lieferte keinen Scan des Bogens; der Bogen wurde nicht gemessen.</translation>
    </message>
    <message>
        <location line="-811"/>
        <source>The chart reader could not start the scan (error %1); the sheet was not measured.</source>
        <translation>Der Testformleser konnte den Scan nicht starten (Fehler %1); der Bogen wurde nicht gemessen.</translation>
    </message>
    <message>
        <source>The chart changed as the sheet was fed: the sheet was given back unread. Feed it again.</source>
        <translation>Testform beim Einzug gewechselt: Der Bogen kam ungelesen zurück. Bitte erneut einlegen.</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>%1 instruments were found (%2); an unattended run uses an instrument only when it is the only one.</source>
        <translation>Es wurden %1 Messgeräte gefunden (%2); ein unbeaufsichtigter Lauf verwendet ein Messgerät nur, wenn es das einzige ist.</translation>
    </message>
    <message>
        <location line="+792"/>
        <source>The network settings could not be read from the instrument.</source>
        <translation>Die Netzwerkeinstellungen konnten nicht vom Messgerät gelesen werden.</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Please fill in all fields.</source>
        <translation>Bitte füllen Sie alle Felder aus.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Failed to save the settings.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Settings have been saved.
Please restart the device.</source>
        <translation>Einstellungen gespeichert.
Bitte starten Sie das Gerät neu.</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Please enter the adapter&apos;s serial number.</source>
        <translation>Bitte geben Sie die Seriennummer des Adapters ein.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The calibration data cannot be downloaded.</source>
        <translation>Die Kalibrierdaten können nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Open Directory</source>
        <translation>Verzeichnis öffnen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The calibration data could not be saved in %1.</source>
        <translation>Die Kalibrierdaten konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The calibration data could not be copied.</source>
        <translation>Die Kalibrierdaten konnten nicht kopiert werden.</translation>
    </message>
</context>
<context>
    <name>CQSPrinterAdd</name>
    <message>
        <location filename="../../communication/cqsprinteradd.cpp" line="+77"/>
        <location line="+5"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>No more than %1 printers can be stored.</source>
        <translation>Es können höchstens %1 Drucker gespeichert werden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The stored printer list is damaged; no printer was added.</source>
        <translation>Die gespeicherte Druckerliste ist beschädigt; es wurde kein Drucker hinzugefügt.</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>The printer list was changed, but the settings could not be saved. The change is kept and saved with the settings when they can be saved.</source>
        <translation>Die Druckerliste wurde geändert, aber die Einstellungen konnten nicht gespeichert werden. Die Änderung bleibt erhalten und wird mit den Einstellungen gespeichert, sobald sie gespeichert werden können.</translation>
    </message>
</context>
<context>
    <name>CQSProfiler</name>
    <message>
        <location filename="../../profiler/cqsprofiler.cpp" line="+130"/>
        <source>Calculating values...</source>
        <translation>Werte werden berechnet...</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>The profiler setting holds a number out of range: %1</source>
        <translation>Die Profiler-Einstellung enthält einen Wert außerhalb des Bereichs: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation>Fehler beim Berechnen des Vorschauprofils. Fehlercode - </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The profile could not be built.</source>
        <translation>Das Profil konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>CQSProfilerWindow</name>
    <message>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2295"/>
        <source>No data store holds the correction curves.</source>
        <translation>Kein Datenspeicher nimmt die Korrekturkurven auf.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The correction curves could not be written (%1).</source>
        <translation>Die Korrekturkurven konnten nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The correction curves could not be copied to %1.</source>
        <translation>Die Korrekturkurven konnten nicht nach %1 kopiert werden.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Channels left as printed (the setting has no aims for them): %1</source>
        <translation>Unverändert wie gedruckt belassene Kanäle (die Einstellung hat keine Zielwerte für sie): %1</translation>
    </message>
    <message>
        <source>Grey balance left as printed: the chart has no overprints of cyan, magenta and yellow (64 are needed), so the link only brings the grey to its G7 lightness.</source>
        <translation>Graubalance wie gedruckt belassen: Die Testform enthält keine Überdrucke von Cyan, Magenta und Gelb (64 sind nötig), daher bringt der Link das Grau nur auf seine G7-Helligkeit.</translation>
    </message>
    <message>
        <source>Grey balance estimated from the single-ink ramps: the chart has no overprints of cyan, magenta and yellow (64 are needed) to check it; measure the grey after printing.</source>
        <translation>Graubalance aus den Einzelfarbkeilen geschätzt: Die Testform enthält keine Überdrucke von Cyan, Magenta und Gelb (64 sind nötig), um sie zu prüfen; messen Sie das Grau nach dem Druck.</translation>
    </message>
    <message>
        <location line="+284"/>
        <source>The link %1 was written, but not its correction curves:
%2</source>
        <translation>Der Link %1 wurde geschrieben, seine Korrekturkurven aber nicht:
%2</translation>
    </message>
    <message>
        <location line="+95"/>
        <location line="+27"/>
        <source>The workflow names no profiler setting; give one with --profiler --profilesetting.</source>
        <translation>Der Arbeitsablauf nennt keine Profiler-Einstellung; geben Sie eine mit --profiler --profilesetting an.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The profiler setting %1 has no %2 beside it; a setting is read from its .ps file.</source>
        <translation>Neben der Profiler-Einstellung %1 liegt keine %2; eine Einstellung wird aus ihrer .ps-Datei gelesen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is not a profiler setting (--profilesetting).</source>
        <translation>%1 ist keine Profiler-Einstellung (--profilesetting).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement data to build from; give it with --profiler --profiledata.</source>
        <translation>Der Arbeitsablauf nennt keine Messdaten für die Berechnung; geben Sie sie mit --profiler --profiledata an.</translation>
    </message>
    <message>
        <location line="-2831"/>
        <source>The measurement data %1 does not exist (--profiledata).</source>
        <translation>Die Messdaten %1 existieren nicht (--profiledata).</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Developer mode On</source>
        <translation>Entwicklermodus ein</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+918"/>
        <location line="+390"/>
        <location line="+171"/>
        <location line="+897"/>
        <location line="+150"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-2501"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+227"/>
        <source>Cannot close the window because values are calculating...</source>
        <translation>Das Fenster kann nicht geschlossen werden, solange Werte berechnet werden...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The %1 window cannot be opened.</source>
        <translation>Das Fenster %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+586"/>
        <location line="+355"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="-914"/>
        <source>Next to Measurement File</source>
        <translation>Neben der Messdatei</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>The file is not a Profiler settings or it is malformed/corrupt</source>
        <translation>Die Datei ist keine Profiler-Einstellung oder ist fehlerhaft/beschädigt</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Profiler Setting File does not exist</source>
        <translation>Die Profiler-Einstellungsdatei existiert nicht</translation>
    </message>
    <message>
        <location line="+111"/>
        <location line="+1969"/>
        <source>The profiler setting holds a number out of range: %1</source>
        <translation>Die Profiler-Einstellung enthält einen Wert außerhalb des Bereichs: %1</translation>
    </message>
    <message>
        <location line="-1958"/>
        <location line="+1217"/>
        <source>Profiler Setting File is corrupted</source>
        <translation>Die Profiler-Einstellungsdatei ist beschädigt</translation>
    </message>
    <message>
        <location line="-1185"/>
        <source>Destination/Printer</source>
        <translation>Ziel/Drucker</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1547"/>
        <source>Measurement Data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <location line="-621"/>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <location line="-857"/>
        <location line="+1483"/>
        <source>Custom Settings</source>
        <translation>Eigene Einstellungen</translation>
    </message>
    <message>
        <location line="-2252"/>
        <source>Failed to load file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The measurement data %1 is a folder, not a file (--profiledata).</source>
        <translation>Die Messdaten %1 sind ein Ordner, keine Datei (--profiledata).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The measurement data %1 is a FIFO, not a file (--profiledata).</source>
        <translation>Die Messdaten %1 sind ein FIFO, keine Datei (--profiledata).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement data %1 is a device, not a file (--profiledata).</source>
        <translation>Die Messdaten %1 sind ein Gerät, keine Datei (--profiledata).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement data %1 is no regular file (--profiledata).</source>
        <translation>Die Messdaten %1 sind keine reguläre Datei (--profiledata).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement data %1 cannot be read (--profiledata).</source>
        <translation>Die Messdaten %1 können nicht gelesen werden (--profiledata).</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Measure</source>
        <comment>tool</comment>
        <translation>Messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Visualize</source>
        <comment>tool</comment>
        <translation>Visualisieren</translation>
    </message>
    <message>
        <location line="+203"/>
        <location line="+424"/>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <location line="-354"/>
        <source>Linearization</source>
        <translation>Linearisierung</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>The profiler setting cannot be read: %1</source>
        <translation>Die Profiler-Einstellung kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>neither %1 nor %2 exists</source>
        <translation>weder %1 noch %2 existiert</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>no private copy of %1 can be made for the profile builder</source>
        <translation>für die Profilberechnung kann keine private Kopie von %1 angelegt werden</translation>
    </message>
    <message>
        <location line="+425"/>
        <source>The selected source profile is not a device profile.
Do you want to select a new profile?</source>
        <translation>Das gewählte Quellprofil ist kein Geräteprofil.
Möchten Sie ein neues Profil wählen?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected source profile is not a device link profile or does not match the selected destination.
Do you want to select a new device link profile?</source>
        <translation>Das gewählte Quellprofil ist kein DeviceLink-Profil oder passt nicht zum gewählten Ziel.
Möchten Sie ein neues DeviceLink-Profil wählen?</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+29"/>
        <location line="+21"/>
        <location line="+126"/>
        <location line="+995"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="-1153"/>
        <source>The selected destination profile is not a printer profile.
Do you want to select a new profile?</source>
        <translation>Das gewählte Zielprofil ist kein Druckerprofil.
Möchten Sie ein neues Profil wählen?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The selected destination profile is not a device link profile or does not match the selected source.
Do you want to select a new profile?</source>
        <translation>Das gewählte Zielprofil ist kein DeviceLink-Profil oder passt nicht zur gewählten Quelle.
Möchten Sie ein neues Profil wählen?</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The measurement files cannot be merged.</source>
        <translation>Die Messdateien können nicht zusammengeführt werden.</translation>
    </message>
    <message>
        <location line="-108"/>
        <source>The source profile %1 is not a readable ICC profile.</source>
        <translation>Das Quellprofil %1 ist kein lesbares ICC-Profil.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is not a readable ICC profile.</source>
        <translation>Das Zielprofil %1 ist kein lesbares ICC-Profil.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The source profile %1 is a device link (%2 to %3), not a device profile.</source>
        <translation>Das Quellprofil %1 ist ein DeviceLink (%2 nach %3), kein Geräteprofil.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is a device link (%2 to %3), not a device profile.</source>
        <translation>Das Zielprofil %1 ist ein DeviceLink (%2 nach %3), kein Geräteprofil.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The source profile %1 is a device profile (%2), not a device link.</source>
        <translation>Das Quellprofil %1 ist ein Geräteprofil (%2), kein DeviceLink.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is a device profile (%2), not a device link.</source>
        <translation>Das Zielprofil %1 ist ein Geräteprofil (%2), kein DeviceLink.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The source link %1 puts out %2, and the destination link %3 takes %4: the two do not chain into one direct link.</source>
        <translation>Der Quell-Link %1 gibt %2 aus, der Ziel-Link %3 nimmt %4 an: Die beiden lassen sich nicht zu einem DirectLink verketten.</translation>
    </message>
    <message>
        <location line="-990"/>
        <source>The measurement file %1 cannot be used: %2</source>
        <translation>Die Messdatei %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement file %1 cannot be read.</source>
        <translation>Die Messdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+1117"/>
        <location line="+1359"/>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>Copies of patches printed more than once in %1:
%2</source>
        <translation>Mehrfach gedruckte Felder in %1:
%2</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The profiles %1 and %2 cannot be made into one link.</source>
        <translation>Aus den Profilen %1 und %2 lässt sich kein Link erstellen.</translation>
    </message>
    <message>
        <location line="-1535"/>
        <source>The measurement data do not fit the profiler setting.</source>
        <translation>Die Messdaten passen nicht zur Profiler-Einstellung.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Selected profile has the wrong format</source>
        <translation>Das gewählte Profil hat das falsche Format</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>There is no storage folder yet. Please choose the measurement data or another storage location.</source>
        <translation>Es gibt noch keinen Speicherordner. Bitte wählen Sie die Messdaten oder einen anderen Speicherort.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+7"/>
        <source>The storage folder %1 does not exist. Please choose another storage location.</source>
        <translation>Der Speicherordner %1 existiert nicht. Bitte wählen Sie einen anderen Speicherort.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The storage folder %1 cannot be written to (%2). Please choose another storage location.</source>
        <translation>In den Speicherordner %1 kann nicht geschrieben werden (%2). Bitte wählen Sie einen anderen Speicherort.</translation>
    </message>
    <message>
        <location line="+221"/>
        <source>automatic</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <location line="+367"/>
        <location line="+49"/>
        <source>(modified)</source>
        <translation>(geändert)</translation>
    </message>
    <message>
        <location line="+427"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Error parsing settings file</source>
        <translation>Fehler beim Lesen der Einstellungsdatei</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>Profiling OK: %1</source>
        <translation>Profilierung OK: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Profiling OK but failed to copy file: %1</source>
        <translation>Profilierung OK, aber Datei konnte nicht kopiert werden: %1</translation>
    </message>
    <message>
        <location line="-227"/>
        <location line="+259"/>
        <source>Profiling canceled</source>
        <translation>Profilierung abgebrochen</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Profiling OK: %1
Copy: %2</source>
        <translation>Profilierung OK: %1
Kopie: %2</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Profiling error %1
</source>
        <translation>Profilierungsfehler %1
</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Please check the measurement files and ICC profiles used,
as well as the access rights to the desired storage location.</source>
        <translation>Bitte prüfen Sie die verwendeten Messdateien und ICC-Profile
sowie die Zugriffsrechte für den gewünschten Speicherort.</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Created File Name</source>
        <translation>Erstellter Dateiname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Storage Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>The reference profile %1 is not a readable ICC profile.</source>
        <translation>Das Referenzprofil %1 ist kein lesbares ICC-Profil.</translation>
    </message>
    <message>
        <location line="-2418"/>
        <location line="+44"/>
        <source>Please select a profiler setting</source>
        <translation>Bitte wählen Sie eine Profiler-Einstellung</translation>
    </message>
    <message>
        <location line="+2398"/>
        <source>Profiler Setting</source>
        <translation>Profiler-Einstellung</translation>
    </message>
    <message>
        <source>Correction curves: %1</source>
        <translation>Korrekturkurven: %1</translation>
    </message>
    <message>
        <source>Copy of the correction curves: %1</source>
        <translation>Kopie der Korrekturkurven: %1</translation>
    </message>
</context>
<context>
    <name>CQSReport</name>
    <message>
        <location filename="../../datawindow/analysis/cqsreport.cpp" line="+540"/>
        <location line="+37"/>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message>
        <location line="-515"/>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+320"/>
        <location line="+23"/>
        <source>Criteria</source>
        <translation>Kriterien</translation>
    </message>
    <message>
        <location line="-342"/>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+346"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="-146"/>
        <source>There is no data window to report on.</source>
        <translation>Es gibt kein Datenfenster für einen Bericht.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The label template %1 cannot be read; no PDF was written.</source>
        <translation>Die Etikettenvorlage %1 kann nicht gelesen werden; es wurde kein PDF geschrieben.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The report template %1 cannot be read; no PDF was written.</source>
        <translation>Die Berichtsvorlage %1 kann nicht gelesen werden; es wurde kein PDF geschrieben.</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report Details</source>
        <translation>Berichtsdetails</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jobname</source>
        <translation>Auftragsname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date / Time</source>
        <translation>Datum / Uhrzeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument</source>
        <translation>Messgerät</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tolerance Scaling</source>
        <translation>Toleranzskalierung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference Type</source>
        <translation>Referenztyp</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference File</source>
        <translation>Referenzdatei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement File</source>
        <translation>Messdatei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement Condition</source>
        <translation>Messbedingung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Observer</source>
        <translation>Beobachter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illuminant</source>
        <translation>Lichtart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density Status</source>
        <translation>Dichtestatus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density Mode</source>
        <translation>Dichtemodus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signature</source>
        <translation>Unterschrift</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evaluation</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Detail Report</source>
        <translation>Detailbericht</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Reference File, Relative White Point</source>
        <translation>Referenzdatei, relativer Weißpunkt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, ID</source>
        <translation>Messung, Einzelfeld, ID</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Sequence</source>
        <translation>Messung, Einzelfeld, Reihenfolge</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Filter</source>
        <translation>Messung, Einzelfeld, Filter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference File, Absolute White Point</source>
        <translation>Referenzdatei, absoluter Weißpunkt</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>The PDF file %1 cannot be written:
%2</source>
        <translation>Die PDF-Datei %1 kann nicht geschrieben werden:
%2</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The PDF file %1 could not be finished:
%2</source>
        <translation>Die PDF-Datei %1 konnte nicht fertiggestellt werden:
%2</translation>
    </message>
    <message>
        <location line="-501"/>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <location line="+278"/>
        <source>Serial No.</source>
        <translation>Seriennr.</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Absolute</source>
        <translation>Absolut</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Relative</source>
        <translation>Relativ</translation>
    </message>
    <message>
        <location line="-243"/>
        <source>The report was saved as %1, but no program to show PDF files could be started.</source>
        <translation>Der Bericht wurde als %1 gespeichert, aber kein Programm zum Anzeigen von PDF-Dateien konnte gestartet werden.</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsreport.cpp" line="+0"/>
        <source>The data shown has not been analysed; no PDF was written.</source>
        <translation>Die angezeigten Daten wurden nicht analysiert; es wurde kein PDF geschrieben.</translation>
    </message>
</context>
<context>
    <name>CQSScanView</name>
    <message>
        <location filename="../../datawindow/chartview/cqsscanview.cpp" line="+555"/>
        <source>The sheet has no image.</source>
        <translation>Der Bogen hat kein Bild.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The image of sheet %1 is damaged and cannot be shown.</source>
        <translation>Das Bild von Bogen %1 ist beschädigt und kann nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>CQSSettingFileNameEditor</name>
    <message>
        <location filename="../../widgets/cqssettingfilenameeditor.cpp" line="+75"/>
        <location line="+123"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>The template %1 cannot be read.</source>
        <translation>Die Vorlage %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The template has no element for %1; the copy keeps the template&apos;s values there.</source>
        <translation>Die Vorlage hat kein Element für %1; die Kopie behält dort die Werte der Vorlage.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+17"/>
        <source>Please enter a file name without folders.</source>
        <translation>Bitte geben Sie einen Dateinamen ohne Ordner ein.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Enter new file name</source>
        <translation>Neuen Dateinamen eingeben</translation>
    </message>
</context>
<context>
    <name>CQSVersion</name>
    <message>
        <location filename="../../widgets/versionlabels.cpp" line="+44"/>
        <source>Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, without permission is prohibited.</source>
        <translation>Warnung: Dieses Programm ist urheberrechtlich geschützt. Das Kopieren oder Verbreiten des Programms oder von Teilen davon ohne Genehmigung ist untersagt.</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Color management for print production.</source>
        <translation>Farbmanagement für die Druckproduktion.</translation>
    </message>
</context>
<context>
    <name>CQSVisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+868"/>
        <source>The chart reader could not read the chart; the unattended run ends.</source>
        <translation>Der Testformleser konnte die Testform nicht lesen; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location line="+392"/>
        <source>The instrument %1 was disconnected during the measurement; the unattended run ends.</source>
        <translation>Die Verbindung zum Messgerät %1 wurde während der Messung getrennt; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The instrument %1 reports: %2; the unattended run ends.</source>
        <translation>Das Messgerät %1 meldet: %2; der unbeaufsichtigte Lauf endet.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="+66"/>
        <source>it is the chart being measured</source>
        <translation>es ist die Testform, die gemessen wird</translation>
    </message>
    <message>
        <source>The measurement was saved as %1 instead of %2.</source>
        <translation>Die Messung wurde als %1 statt als %2 gespeichert.</translation>
    </message>
    <message>
        <source>The measurement is lost: %1 readings could not be saved.</source>
        <translation>Die Messung ist verloren: %1 Messwerte konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>a folder of that name lies there</source>
        <translation>dort liegt ein Ordner dieses Namens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the folder %1 takes no file</source>
        <translation>der Ordner %1 nimmt keine Datei auf</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_report.cpp" line="+80"/>
        <source>The report&apos;s chart pictures cannot be written (%1); no report was written.</source>
        <translation>Die Diagrammbilder des Berichts können nicht geschrieben werden (%1); es wurde kein Bericht geschrieben.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+115"/>
        <source>The workflow names no chart to analyse; give one with --measure --chart.</source>
        <translation>Der Arbeitsablauf nennt keine zu analysierende Testform; geben Sie eine mit --measure --chart an.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="+1387"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+5"/>
        <source>The chart %1 does not exist (--chart).</source>
        <translation>Die Testform %1 existiert nicht (--chart).</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+17"/>
        <location line="+8"/>
        <source>The workflow has no analysis setting; give one with --analyze --analyzesetting.</source>
        <translation>Der Arbeitsablauf hat keine Analyseeinstellung; geben Sie eine mit --analyze --analyzesetting an.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The analysis setting %1 does not exist (--analyzesetting).</source>
        <translation>Die Analyseeinstellung %1 existiert nicht (--analyzesetting).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement to analyse; give one with --analyzesource.</source>
        <translation>Der Arbeitsablauf nennt keine zu analysierende Messung; geben Sie eine mit --analyzesource an.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The measurement %1 does not exist (--analyzesource).</source>
        <translation>Die Messung %1 existiert nicht (--analyzesource).</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-69"/>
        <source>The workflow names no chart to measure; give one with --measure --chart.</source>
        <translation>Der Arbeitsablauf nennt keine zu messende Testform; geben Sie eine mit --measure --chart an.</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>The workflow needs a person to choose its measurement file: no command-line option fills its &quot;MeasurementFile&quot; record, so an unattended run cannot.</source>
        <translation>Der Arbeitsablauf braucht eine Person, die seine Messdatei wählt: Keine Befehlszeilenoption füllt seinen Eintrag &quot;MeasurementFile&quot;, ein unbeaufsichtigter Lauf kann es daher nicht.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The measurement file %1 does not exist.</source>
        <translation>Die Messdatei %1 existiert nicht.</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="+1588"/>
        <location line="+42"/>
        <location line="+229"/>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message>
        <location line="-1759"/>
        <source>Pass</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fail</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+872"/>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="+519"/>
        <location line="+152"/>
        <location line="+92"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="+572"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-1173"/>
        <location line="+257"/>
        <location line="+107"/>
        <location line="+14"/>
        <location line="+187"/>
        <location line="+137"/>
        <location line="+6"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+273"/>
        <location line="+6"/>
        <location line="+4"/>
        <location line="+11"/>
        <location line="+9"/>
        <location line="+28"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_open.cpp" line="+208"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+75"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-700"/>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+86"/>
        <source>Criteria</source>
        <translation>Kriterien</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="+846"/>
        <source>Patch</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-158"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Criteria, reference and measurement settings</source>
        <translation>Kriterien-, Referenz- und Messeinstellungen</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+45"/>
        <source>Automatic Calculation</source>
        <translation>Automatische Berechnung</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Analyze setting</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Point</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <location line="+112"/>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="-207"/>
        <source>Custom Settings</source>
        <translation>Eigene Vorgaben</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The analysis setting cannot be read (code %1):
%2</source>
        <translation>Die Analyse-Einstellung kann nicht gelesen werden (Code %1):
%2</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="+140"/>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+125"/>
        <source> - please select - </source>
        <translation> - bitte wählen - </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="+66"/>
        <source>Custom Files</source>
        <translation>Eigene Dateien</translation>
    </message>
    <message>
        <location line="+146"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-4"/>
        <source>The measurement condition of analyze setting is different from the measurement data.</source>
        <translation>Die Messbedingung der Analyse-Einstellung weicht von den Messdaten ab.</translation>
    </message>
    <message>
        <location line="+207"/>
        <source>No analysis setting is given.</source>
        <translation>Keine Analyse-Einstellung angegeben.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The analysis source %1 does not exist.</source>
        <translation>Die Analysequelle %1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+62"/>
        <location line="+10"/>
        <location line="+27"/>
        <source>Analysis Result: Comparison of Measurement and Reference File</source>
        <translation>Analyseergebnis: Vergleich von Messung und Referenzdatei</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Reference %1: %2 cannot be loaded (code %3).</source>
        <translation>Referenz %1: %2 kann nicht geladen werden (Code %3).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+12"/>
        <source>The evaluation was not run.</source>
        <translation>Die Auswertung wurde nicht ausgeführt.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Reference %1: %2 has %3 device channels, the chart %4.</source>
        <translation>Referenz %1: %2 hat %3 Gerätekanäle, die Testform %4.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Measurement and reference have different number of patches.</source>
        <translation>Messung und Referenz haben unterschiedlich viele Felder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference </source>
        <translation>Referenz </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Patch Count of Reference:</source>
        <translation>Felder der Referenz:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch Count of Measurement:</source>
        <translation>Felder der Messung:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Matching Patches:</source>
        <translation>Passende Felder:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The evaluation will be calculated using the matching patches.</source>
        <translation>Die Auswertung wird mit den passenden Feldern berechnet.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Calculating values...</source>
        <translation>Werte werden berechnet...</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Error retrieving measurement data.</source>
        <translation>Fehler beim Abrufen der Messdaten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error calculating values.</source>
        <translation>Fehler beim Berechnen der Werte.</translation>
    </message>
    <message>
        <location line="+344"/>
        <source>Error performing Analyze.</source>
        <translation>Fehler bei der Analyse.</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Tolerance Scaling: </source>
        <translation>Toleranzskalierung: </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="-490"/>
        <source>Reference File, Absolute White Point</source>
        <translation>Referenzdatei, absoluter Weißpunkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference File, Relative White Point</source>
        <translation>Referenzdatei, relativer Weißpunkt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement Export Setting</source>
        <translation>Export-Einstellung der Messung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, ID</source>
        <translation>Messung, Einzelfeld, ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement, Single Patch, Sequence</source>
        <translation>Messung, Einzelfeld, Reihenfolge</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Filter</source>
        <translation>Messung, Einzelfeld, Filter</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-255"/>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Absolute</source>
        <translation>Absolut</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative</source>
        <translation>Relativ</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>The setting lists %1 criteria; only the first %2 are evaluated.</source>
        <translation>Die Einstellung enthält %1 Kriterien; nur die ersten %2 werden ausgewertet.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The list has status columns for the first %1 criteria; the status of criteria %2 to %3 is shown in the table only.</source>
        <translation>Die Liste hat Statusspalten für die ersten %1 Kriterien; der Status der Kriterien %2 bis %3 steht nur in der Tabelle.</translation>
    </message>
    <message>
        <location line="+247"/>
        <source>Please use the latest analyze setting file to create a custom file.</source>
        <translation>Bitte verwenden Sie die neueste Analyse-Einstellungsdatei, um eine eigene Datei zu erstellen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please save the reference export setting file first and then create a custom analyze setting file.</source>
        <translation>Bitte speichern Sie zuerst die Referenz-Exporteinstellung und erstellen Sie dann eine eigene Analyse-Einstellung.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="+238"/>
        <source>Warning </source>
        <translation>Warnung </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="+47"/>
        <location line="+243"/>
        <source>%1 cannot be deleted.</source>
        <translation>%1 kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <location line="-152"/>
        <source>Color Data Parameter</source>
        <translation>Farbdaten-Parameter</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 is no reference file (.txt, .cie, .ref, .icc, .icm).</source>
        <translation>%1 ist keine Referenzdatei (.txt, .cie, .ref, .icc, .icm).</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-140"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-181"/>
        <location line="+177"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../datawindow/frame/windowprompts.cpp" line="+84"/>
        <source>Enter new file name</source>
        <translation>Neuen Dateinamen eingeben</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter a file name without folder ending in .txt, .cie, .ref, .icc or .icm.</source>
        <translation>Bitte geben Sie einen Dateinamen ohne Ordner ein, der auf .txt, .cie, .ref, .icc oder .icm endet.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+19"/>
        <source>%1 cannot be copied to %2.</source>
        <translation>%1 kann nicht nach %2 kopiert werden.</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>%1 cannot be replaced.</source>
        <translation>%1 kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <location line="+38"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-300"/>
        <location line="+612"/>
        <location line="+45"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-150"/>
        <location line="+10"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="+8"/>
        <source>Sequence</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Warning!
You have entered an invalid patch </source>
        <translation>Warnung!
Sie haben ein ungültiges Feld eingegeben </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please check List View or Patch Window to enter a valid </source>
        <translation>Bitte prüfen Sie Listenansicht oder Feldfenster, um ein gültiges einzugeben </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The reference cannot be made from the measurement (code %1).</source>
        <translation>Die Referenz kann nicht aus der Messung erstellt werden (Code %1).</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The measurement cannot be exported as reference (code %1):
%2</source>
        <translation>Die Messung kann nicht als Referenz exportiert werden (Code %1):
%2</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="-476"/>
        <source>Disable unencrypted files</source>
        <translation>Unverschlüsselte Dateien sperren</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+180"/>
        <source>Enable unencrypted files</source>
        <translation>Unverschlüsselte Dateien zulassen</translation>
    </message>
    <message>
        <location line="+81"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-643"/>
        <location line="+633"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="+195"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location line="+184"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-64"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="+174"/>
        <source>The measurement was closed before every patch was measured.</source>
        <translation>Die Messung wurde geschlossen, bevor alle Felder gemessen waren.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please select:</source>
        <translation>Bitte wählen:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to Cancel the workflow,
go Back to the previous step
or Continue the measurement?</source>
        <translation>Möchten Sie den Arbeitsablauf abbrechen,
zum vorigen Schritt zurückgehen
oder die Messung fortsetzen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-57"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Zurück</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Continue  &gt;</source>
        <translation>Weiter  &gt;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The measurement could not be saved. Close the window and discard it?</source>
        <translation>Die Messung konnte nicht gespeichert werden. Fenster schließen und die Messung verwerfen?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot close the window because values are calculating...</source>
        <translation>Das Fenster kann nicht geschlossen werden, solange Werte berechnet werden...</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+159"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_chartview.cpp" line="+213"/>
        <location line="+5"/>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <location line="+561"/>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-921"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-6"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Already in Measure Mode</source>
        <translation>Bereits im Messmodus</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please select a file to measure</source>
        <translation>Bitte wählen Sie eine Datei zum Messen</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+76"/>
        <source>No Measurement file has been selected.
Please select a Measurement file </source>
        <translation>Es wurde keine Messdatei gewählt.
Bitte wählen Sie eine Messdatei </translation>
    </message>
    <message>
        <location line="-72"/>
        <source>The Measurement is not complete.
Please select a complete Measurement </source>
        <translation>Die Messung ist unvollständig.
Bitte wählen Sie eine vollständige Messung </translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+11"/>
        <location line="+515"/>
        <location line="+452"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+221"/>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-37"/>
        <location line="+45"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="-978"/>
        <location line="+11"/>
        <location line="+308"/>
        <location line="+208"/>
        <location line="+212"/>
        <location line="+102"/>
        <location line="+77"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-98"/>
        <location line="+8"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-608"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-60"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-143"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="-759"/>
        <source>No print file found.</source>
        <translation>Keine Druckdatei gefunden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chart printing is not available.</source>
        <translation>Testformdruck ist nicht verfügbar.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Data transfer is not available.</source>
        <translation>Datenübertragung ist nicht verfügbar.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Machine calibration upload is not available.</source>
        <translation>Hochladen der Maschinenkalibrierung ist nicht verfügbar.</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+5"/>
        <location line="+686"/>
        <location line="+210"/>
        <location line="+82"/>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-126"/>
        <location line="+5"/>
        <location line="+68"/>
        <source>Failed to load file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="-937"/>
        <source>Illuminant Measurement</source>
        <translation>Lichtartmessung</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-475"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-132"/>
        <source>Ambient</source>
        <translation>Umgebungslicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+0"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="+0"/>
        <source>Emissive</source>
        <translation>Emission</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-4"/>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+256"/>
        <location line="+15"/>
        <source>Failed to prepare data.</source>
        <translation>Die Daten konnten nicht vorbereitet werden.</translation>
    </message>
    <message>
        <location line="-263"/>
        <location line="+173"/>
        <location line="+96"/>
        <location line="+187"/>
        <location line="+20"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-15"/>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+663"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="+833"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="-401"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-14"/>
        <location line="+8"/>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+152"/>
        <source>%1 (%2) (*%3)</source>
        <translation>%1 (%2) (*%3)</translation>
    </message>
    <message>
        <location line="+107"/>
        <location line="+280"/>
        <source>Invalid file name.</source>
        <translation>Ungültiger Dateiname.</translation>
    </message>
    <message>
        <location line="-266"/>
        <location line="+1"/>
        <location line="+59"/>
        <source>File exported successfully.</source>
        <translation>Datei erfolgreich exportiert.</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Failed to read data.</source>
        <translation>Die Daten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write data.</source>
        <translation>Die Daten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Please select only measurement files</source>
        <translation>Bitte wählen Sie nur Messdateien</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please select measurement files from single folder</source>
        <translation>Bitte wählen Sie Messdateien aus einem einzigen Ordner</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Export Results</source>
        <translation>Ergebnisse exportieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total number of files averaged successfully: </source>
        <translation>Anzahl erfolgreich gemittelter Dateien: </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Failed to read the chart definition file.</source>
        <translation>Die Testform-Definitionsdatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+113"/>
        <location line="+13"/>
        <location line="+1"/>
        <source>Imported Successfully</source>
        <translation>Erfolgreich importiert</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 copy</source>
        <comment>the name of a stored measurement whose own name is taken</comment>
        <translation>%1 Kopie</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 copy %2</source>
        <comment>the name of a stored measurement whose own name is taken; %2 counts from 2</comment>
        <translation>%1 Kopie %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Stored as &quot;%1&quot;: a measurement named &quot;%2&quot; already lies beside the chart.</source>
        <translation>Als „%1“ gespeichert: Neben der Testform liegt bereits eine Messung namens „%2“.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+3"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+105"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="+60"/>
        <source>Rename failed</source>
        <translation>Umbenennen fehlgeschlagen</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-216"/>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+10"/>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Average and Export as CGATS</source>
        <translation>Mitteln und als CGATS exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Average and Export as Reference File</source>
        <translation>Mitteln und als Referenzdatei exportieren</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Export CGATS</source>
        <translation>CGATS exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CxF</source>
        <translation>CxF exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export ASE</source>
        <translation>ASE exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-194"/>
        <source>Export as Reference File</source>
        <translation>Als Referenzdatei exportieren</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+67"/>
        <source>Measurement (*.qn2)</source>
        <translation>Messung (*.qn2)</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Measurement (*.mdl *.qn2)</source>
        <translation>Messung (*.mdl *.qn2)</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Save copy to</source>
        <translation>Kopie speichern unter</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File copied Successfully</source>
        <translation>Datei erfolgreich kopiert</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Only entries of the measurement list can be deleted.</source>
        <translation>Nur Einträge der Messliste können gelöscht werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Could not delete &quot;%1&quot;.</source>
        <translation>„%1“ konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not delete:
%1</source>
        <translation>Nicht löschbar:
%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The file name is too long. It should be 50 characters or less.</source>
        <translation>Der Dateiname ist zu lang. Er darf höchstens 50 Zeichen haben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file name must be a plain name without &quot;/&quot;, &quot;\&quot; or a leading dot.</source>
        <translation>Der Dateiname muss ein einfacher Name ohne „/“, „\“ oder führenden Punkt sein.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&quot;%1&quot; already exists.</source>
        <translation>„%1“ existiert bereits.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="-308"/>
        <source>Failed to calculate measurement data.</source>
        <translation>Die Messdaten konnten nicht berechnet werden.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The selected ICC profile does not match the chart.</source>
        <translation>Das gewählte ICC-Profil passt nicht zur Testform.</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>it cannot be read as a measurement file.</source>
        <translation>sie lässt sich nicht als Messdatei lesen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds %1 measured patches, the chart %2.</source>
        <translation>sie enthält %1 gemessene Felder, die Testform %2.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The selected chart does not match.
 Do you want to continue? </source>
        <translation>Die gewählte Testform passt nicht.
 Möchten Sie fortfahren? </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it was measured on the chart %1.</source>
        <translation>sie wurde auf der Testform %1 gemessen.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>its patches or device values do not fit the chart (%1 patches, %2 device channels).</source>
        <translation>ihre Felder oder Gerätewerte passen nicht zur Testform (%1 Felder, %2 Gerätekanäle).</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>The patches did not match the chart by ID; they were taken in file order.</source>
        <translation>Die Felder passten nicht per ID zur Testform; sie wurden in Dateireihenfolge übernommen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>its patches do not match the chart&apos;s %1 patches.</source>
        <translation>ihre Felder passen nicht zu den %1 Feldern der Testform.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-27"/>
        <source>Serial #</source>
        <translation>Seriennr. </translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+8"/>
        <location line="+376"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="-383"/>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+8"/>
        <source>1x1</source>
        <translation>1x1</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>2x2</source>
        <translation>2x2</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+8"/>
        <source>3x3</source>
        <translation>3x3</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>4x4</source>
        <translation>4x4</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+6"/>
        <source>Verify</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+384"/>
        <location line="+746"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+192"/>
        <source>New Measurement</source>
        <translation>Neue Messung</translation>
    </message>
    <message>
        <location line="-1129"/>
        <source>Reflective</source>
        <translation>Remission</translation>
    </message>
    <message>
        <location line="+253"/>
        <source>Measuring...</source>
        <translation>Messung läuft...</translation>
    </message>
    <message>
        <location line="+152"/>
        <source>Measured patch %1 lies outside the chart.</source>
        <translation>Gemessenes Feld %1 liegt außerhalb der Testform.</translation>
    </message>
    <message>
        <location line="+503"/>
        <source>The patch grid has no size. Place the grid again.</source>
        <translation>Das Feldraster hat keine Größe. Bitte das Raster neu platzieren.</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>New measurement or overwrite?</source>
        <translation>Neue Messung oder überschreiben?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>New measurement</source>
        <translation>Neue Messung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please select chart</source>
        <translation>Bitte Testform wählen</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_open.cpp" line="+1"/>
        <source>The measurement values in &quot;%1&quot; cannot be read.</source>
        <translation>Die Messwerte in „%1“ können nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-44"/>
        <source>All numbers from 00001 to 99999 are taken for &quot;%1&quot;. Move older measurements away and save again.</source>
        <translation>Alle Nummern von 00001 bis 99999 sind für „%1“ vergeben. Verschieben Sie ältere Messungen und speichern Sie erneut.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-82"/>
        <source>Switched on and off by its icon in the tool bar</source>
        <translation>Wird mit seinem Symbol in der Werkzeugleiste ein- und ausgeschaltet</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Import Chart...</source>
        <translation>Testform importieren...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import Measurement...</source>
        <translation>Messung importieren...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Printfile...</source>
        <translation>Druckdatei öffnen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CGATS File</source>
        <translation>Als CGATS-Datei exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CxF File</source>
        <translation>Als CxF-Datei exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as ASE File</source>
        <translation>Als ASE-Datei exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CSV File</source>
        <translation>Als CSV-Datei exportieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data Transfer...</source>
        <translation>Datenübertragung...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart Printing...</source>
        <translation>Testformdruck...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Create report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Load instead of measure...</source>
        <translation>Laden statt messen...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open temp folder...</source>
        <translation>Temp-Ordner öffnen...</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Measure</source>
        <comment>tool</comment>
        <translation>Messen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analyze</source>
        <comment>tool</comment>
        <translation>Analysieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Visualize</source>
        <comment>tool</comment>
        <translation>Visualisieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2D</source>
        <comment>tool</comment>
        <translation>2D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>LIN</source>
        <comment>tool</comment>
        <translation>LIN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Profiler</source>
        <comment>tool</comment>
        <translation>Profiler</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Data List</source>
        <translation>Datenliste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device Settings</source>
        <translation>Geräteeinstellungen</translation>
    </message>
    <message>
        <location line="+162"/>
        <location line="+73"/>
        <source>OverView</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Edit Grid</source>
        <translation>Raster bearbeiten</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-213"/>
        <source>The measurement file %1 does not name the condition it was measured under; its header lacks %2.</source>
        <translation>Die Messdatei %1 nennt nicht die Bedingung, unter der gemessen wurde; in ihrem Kopf fehlt %2.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The measurement %1 does not fit the chart %2 (%3 patches): %4</source>
        <translation>Die Messung %1 passt nicht zur Testform %2 (%3 Felder): %4</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The analysis did not run; no report was written.</source>
        <translation>Die Analyse wurde nicht ausgeführt; es wurde kein Bericht geschrieben.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+15"/>
        <source>The report %1 cannot be written to %2.</source>
        <translation>Der Bericht %1 kann nicht nach %2 geschrieben werden.</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>The report name %1 is no bare file name (--reportname).</source>
        <translation>Der Berichtsname %1 ist kein einfacher Dateiname (--reportname).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</source>
        <translation>Der Workflow nennt keinen Ordner für den Bericht %1; geben Sie einen mit --analyze --reportlocation an.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Analyze Results</source>
        <translation>Analyseergebnisse</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Measurement File: </source>
        <translation>Messdatei: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Criteria Name: </source>
        <translation>Kriterienname: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="-7"/>
        <source>Gamut Plot - G7</source>
        <translation>Gamut-Darstellung - G7</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gamut Plot</source>
        <translation>Gamut-Darstellung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drift Indicator</source>
        <translation>Drift-Anzeige</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-659"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>L* (↑)</source>
        <translation>L* (↑)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L* (↓)</source>
        <translation>L* (↓)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>∆E₀₀ (↑)</source>
        <translation>∆E₀₀ (↑)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>∆E₀₀ (↓)</source>
        <translation>∆E₀₀ (↓)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>∆E*ab (↑)</source>
        <translation>∆E*ab (↑)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>∆E*ab (↓)</source>
        <translation>∆E*ab (↓)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+283"/>
        <source>Measurement Points</source>
        <translation>Messpunkte</translation>
    </message>
    <message>
        <location line="-282"/>
        <location line="+283"/>
        <source>Reference Points</source>
        <translation>Referenzpunkte</translation>
    </message>
    <message>
        <location line="-282"/>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gamut Lines</source>
        <translation>Gamut-Linien</translation>
    </message>
    <message>
        <location line="+248"/>
        <location line="+3"/>
        <source>PatchColors</source>
        <translation>Feldfarben</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>Monochrome</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drift / Average</source>
        <translation>Drift / Mittelwert</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-8"/>
        <source>G7 Verify</source>
        <translation>G7-Prüfung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G7 Linearization</source>
        <translation>G7-Linearisierung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO TVI Linearization</source>
        <translation>ISO-TWZ-Linearisierung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SCTV Linearization</source>
        <translation>SCTV-Linearisierung</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>G7/TR15</source>
        <translation>G7/TR15</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>11 Steps (10%)</source>
        <translation>11 Stufen (10%)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+52"/>
        <source>Calibration Curve</source>
        <translation>Kalibrierkurve</translation>
    </message>
    <message>
        <location line="-45"/>
        <location line="+46"/>
        <source>Correction</source>
        <translation>Korrektur</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tone Value Reproduction</source>
        <translation>Tonwertwiedergabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tone Value Increase</source>
        <translation>Tonwertzunahme</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonality K/CMY</source>
        <translation>Tonalität K/CMY</translation>
    </message>
    <message>
        <location line="+481"/>
        <source>No ISO TVI target is selected.</source>
        <translation>Kein ISO-TWZ-Ziel gewählt.</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+22"/>
        <location line="+12"/>
        <source>Profiling error %1
</source>
        <translation>Profilierungsfehler %1
</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Profiling OK and file copied Successfully</source>
        <translation>Profilierung OK und Datei erfolgreich kopiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profiling OK but failed to copy file</source>
        <translation>Profilierung OK, aber Datei konnte nicht kopiert werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(the correction CSV could not be copied)</source>
        <translation>(die Korrektur-CSV konnte nicht kopiert werden)</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-320"/>
        <source>Patch Window</source>
        <translation>Feldfenster</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Condition</source>
        <translation>Bedingung</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Wavelength</source>
        <translation>Wellenlänge</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+167"/>
        <source>Reflectance</source>
        <translation>Remission</translation>
    </message>
    <message>
        <location line="+230"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-1131"/>
        <location line="+1137"/>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="-36"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="-283"/>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="+143"/>
        <location line="+10"/>
        <source>Sorted by</source>
        <translation>Sortiert nach</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Please load</source>
        <translation>Bitte laden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right click on header</source>
        <translation>Rechtsklick auf Spaltenkopf</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>CSV File (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <location line="+180"/>
        <source>List View Editor</source>
        <translation>Listenansicht bearbeiten</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+5"/>
        <source>Measurement finished</source>
        <translation>Messung beendet</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_chartview.cpp" line="-595"/>
        <source>Out of date</source>
        <translation>Veraltet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The results belonged to the data shown before. Press Calculate.</source>
        <translation>Die Ergebnisse gehörten zu den zuvor angezeigten Daten. Drücken Sie „Berechnen“.</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-643"/>
        <source>The measurement parameters of the selected measurement file do not match the analysis setting.</source>
        <translation>Die Messparameter der gewählten Messdatei passen nicht zur Analyse-Einstellung.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-577"/>
        <source>Grey Balance CMY</source>
        <translation>Graubalance CMY</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-1065"/>
        <source>No program could open %1.</source>
        <translation>Kein Programm konnte %1 öffnen.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+119"/>
        <source>G7 Verify needs a measurement: choose one in the data list.</source>
        <translation>G7 Verify braucht eine Messung: Wählen Sie eine in der Datenliste.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>G7 Verify needs a complete measurement: this one still has patches to measure.</source>
        <translation>G7 Verify braucht eine vollständige Messung: In dieser sind noch Felder zu messen.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+0"/>
        <source>G7 Verify needs a chart with grey ramps (black alone, or cyan with equal magenta and yellow): this one has none.</source>
        <translation>G7 Verify braucht eine Testform mit Graukeilen (Schwarz allein oder Cyan mit gleichem Magenta und Gelb): Diese hat keine.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file is not there or may not be read.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei ist nicht vorhanden oder darf nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it is no chart or measurement file.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei ist weder eine Testform- noch eine Messdatei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it holds no chart page.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei enthält keine Testformseite.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its chart cannot be read (error %2).</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Testform darin kann nicht gelesen werden (Fehler %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the chart it was measured on is not beside it.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Testform, auf der gemessen wurde, liegt nicht daneben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file is damaged or cut short (error %2).</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei ist beschädigt oder unvollständig (Fehler %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown: the screen&apos;s colour profile cannot be used.</source>
        <translation>„%1“ kann nicht angezeigt werden: Das Farbprofil des Bildschirms ist nicht verwendbar.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its measurement does not fit its chart.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Messung passt nicht zu ihrer Testform.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown: its patches cannot be drawn.</source>
        <translation>„%1“ kann nicht angezeigt werden: Die Felder können nicht gezeichnet werden.</translation>
    </message>
</context>
<context>
    <name>CQSWorkflow</name>
    <message>
        <location filename="../../workflow/cqsworkflow_modules.cpp" line="+470"/>
        <source>The instrument was disconnected before the measurement started; the run ends.</source>
        <translation>Die Verbindung zum Messgerät wurde getrennt, bevor die Messung begann; der Lauf endet.</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>%1 is given, but the workflow has no Profiler step that would use it.</source>
        <translation>%1 ist angegeben, aber der Workflow hat keinen Profiler-Schritt, der es verwendet.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 is given, but the workflow has no Export step that would use it.</source>
        <translation>%1 ist angegeben, aber der Workflow hat keinen Export-Schritt, der es verwendet.</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>The profile %1 cannot be written to %2 (--profilelocation).</source>
        <translation>Das Profil %1 kann nicht nach %2 geschrieben werden (--profilelocation).</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The profile %1 cannot be written to %2 (--profilename).</source>
        <translation>Das Profil %1 kann nicht nach %2 geschrieben werden (--profilename).</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>The analysis setting %1 names the reference %2, which cannot be found (--analyzesetting).</source>
        <translation>Die Analyseeinstellung %1 nennt die Referenz %2, die nicht zu finden ist (--analyzesetting).</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>%1 is a chart catalogue or folder, not a chart, and this workflow has no step that chooses a chart from it; give the chart file (.cdx) with --chart.</source>
        <translation>%1 ist ein Testformkatalog oder Ordner, keine Testform, und dieser Arbeitsablauf hat keinen Schritt, der daraus eine Testform wählt; geben Sie die Testformdatei (.cdx) mit --chart an.</translation>
    </message>
    <message>
        <location line="+197"/>
        <location line="+11"/>
        <location line="+185"/>
        <source>The export %1 cannot be written to %2.</source>
        <translation>Der Export %1 kann nicht nach %2 geschrieben werden.</translation>
    </message>
    <message>
        <location line="-374"/>
        <source>The analysis setting %1 cannot be read as one (--analyzesetting).</source>
        <translation>Die Analyseeinstellung %1 kann nicht als solche gelesen werden (--analyzesetting).</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow.cpp" line="+367"/>
        <source>The workflow script %1 does not exist.</source>
        <translation>Das Ablaufskript %1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+249"/>
        <source>The workflow stopped: a step found none of the parameters it needs.</source>
        <translation>Der Arbeitsablauf wurde angehalten: Ein Schritt fand keinen der benötigten Parameter.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: it names no profiler setting, or the file it names is not one.</source>
        <translation>Der Arbeitsablauf wurde angehalten: Er nennt keine Profiler-Einstellung, oder die genannte Datei ist keine.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: the profile could not be built.</source>
        <translation>Der Arbeitsablauf wurde angehalten: Das Profil konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: a file it names is missing or cannot be loaded.</source>
        <translation>Der Arbeitsablauf wurde angehalten: Eine genannte Datei fehlt oder kann nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped (%1).</source>
        <translation>Der Arbeitsablauf wurde angehalten (%1).</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The workflow runs in a circle: step %1 (%2) comes round again without anybody choosing.</source>
        <translation>Der Arbeitsablauf läuft im Kreis: Schritt %1 (%2) kommt wieder, ohne dass jemand gewählt hat.</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>The workflow has no step named &quot;%1&quot;.</source>
        <translation>Der Arbeitsablauf hat keinen Schritt namens „%1“.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Saved as %1</source>
        <translation>Gespeichert als %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>The workflow script %1 lies outside the working folder; it was not started.</source>
        <translation>Das Arbeitsablauf-Skript %1 liegt außerhalb des Arbeitsordners; es wurde nicht gestartet.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow script %1 leads back to a script it came from.</source>
        <translation>Das Arbeitsablauf-Skript %1 führt zu einem Skript zurück, von dem es kam.</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Workflow</source>
        <translation>Arbeitsablauf</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow_modules.cpp" line="-73"/>
        <source>The workflow step %1 has nothing to choose from (%2).</source>
        <translation>Der Arbeitsablauf-Schritt %1 hat keine Auswahl (%2).</translation>
    </message>
    <message>
        <location line="+338"/>
        <source>The instrument window cannot be opened.</source>
        <translation>Das Messgerätefenster kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The profiler cannot be opened.</source>
        <translation>Der Profiler kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The profiler cannot run the workflow step.</source>
        <translation>Der Profiler kann den Arbeitsablauf-Schritt nicht ausführen.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No instrument is ready for the measurement.</source>
        <translation>Kein Messgerät ist für die Messung bereit.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The data window cannot be opened.</source>
        <translation>Das Datenfenster kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>The workflow has no export setting; give one with --export --exportsetting.</source>
        <translation>Der Arbeitsablauf hat keine Exporteinstellung; geben Sie eine mit --export --exportsetting an.</translation>
    </message>
    <message>
        <location line="-161"/>
        <source>The workflow has no analysis setting; give one with --analyze --analyzesetting.</source>
        <translation>Der Arbeitsablauf hat keine Analyseeinstellung; geben Sie eine mit --analyze --analyzesetting an.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The analysis setting %1 does not exist (--analyzesetting).</source>
        <translation>Die Analyseeinstellung %1 existiert nicht (--analyzesetting).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement to analyse; give one with --analyzesource.</source>
        <translation>Der Arbeitsablauf nennt keine zu analysierende Messung; geben Sie eine mit --analyzesource an.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement %1 does not exist (--analyzesource).</source>
        <translation>Die Messung %1 existiert nicht (--analyzesource).</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+8"/>
        <source>The report %1 cannot be written to %2.</source>
        <translation>Der Bericht %1 kann nicht nach %2 geschrieben werden.</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>The report name %1 is no bare file name (--reportname).</source>
        <translation>Der Berichtsname %1 ist kein einfacher Dateiname (--reportname).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</source>
        <translation>Der Workflow nennt keinen Ordner für den Bericht %1; geben Sie einen mit --analyze --reportlocation an.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The profile name %1 is no bare file name (--profilename).</source>
        <translation>Der Profilname %1 ist kein einfacher Dateiname (--profilename).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workflow names no folder for the profile; give one with --profiler --profilelocation.</source>
        <translation>Der Workflow nennt keinen Ordner für das Profil; geben Sie einen mit --profiler --profilelocation an.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No profile can be written to %1 (--profilelocation).</source>
        <translation>In %1 kann kein Profil geschrieben werden (--profilelocation).</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+1"/>
        <source>a file name</source>
        <translation>einen Dateinamen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a folder</source>
        <translation>einen Ordner</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is given without a value; it needs %2.</source>
        <translation>%1 ist ohne Wert angegeben; es braucht %2.</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+13"/>
        <source>The measurement cannot be saved as %1: %2%3.</source>
        <translation>Die Messung kann nicht als %1 gespeichert werden: %2%3.</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The workflow names no export file; give one with --export --exportname.</source>
        <translation>Der Workflow nennt keine Exportdatei; geben Sie eine mit --export --exportname an.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The export name %1 is no bare file name (--exportname).</source>
        <translation>Der Exportname %1 ist kein einfacher Dateiname (--exportname).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The workflow names no folder for the export %1; give one with --export --exportlocation.</source>
        <translation>Der Workflow nennt keinen Ordner für den Export %1; geben Sie einen mit --export --exportlocation an.</translation>
    </message>
    <message>
        <location line="+209"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The upload step names no known upload (%1).</source>
        <translation>Der Upload-Schritt nennt keinen bekannten Upload (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>The upload cannot be opened.</source>
        <translation>Der Upload kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The workflow names no chart.</source>
        <translation>Der Arbeitsablauf nennt keine Testform.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The chart printing cannot be opened.</source>
        <translation>Der Testformdruck kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+27"/>
        <source>The workflow names no chart catalogue.</source>
        <translation>Der Arbeitsablauf nennt keinen Testformkatalog.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>charts</source>
        <translation>Testformen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>chart layouts</source>
        <translation>Testform-Layouts</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>chart sizes</source>
        <translation>Testformgrößen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>setting files</source>
        <translation>Einstellungsdateien</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The workflow names a module that does not exist: %1</source>
        <translation>Der Arbeitsablauf nennt ein Modul, das nicht existiert: %1</translation>
    </message>
    <message>
        <location line="+213"/>
        <source>The chart-making program cannot be started: %1</source>
        <translation>Das Programm zum Erstellen von Testformen kann nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Nothing was written; kept as they were: %1</source>
        <translation>Nichts wurde geschrieben; unverändert: %1</translation>
    </message>
    <message>
        <source>Correction curves: %1</source>
        <translation>Korrekturkurven: %1</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow.cpp" line="+1"/>
        <source>Copies of patches printed more than once in %1:
%2</source>
        <translation>Mehrfach gedruckte Felder in %1:
%2</translation>
    </message>
</context>
<context>
    <name>CQSWorkflowWindow</name>
    <message>
        <location filename="../../workflow/cqsworkflowwindow.cpp" line="+52"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Zurück</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+276"/>
        <source>Next  &gt;</source>
        <translation>Weiter  &gt;</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>Open Directory</source>
        <translation>Verzeichnis öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose a folder</source>
        <translation>%1: Ordner wählen</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose the file to open</source>
        <translation>%1: Datei zum Öffnen wählen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose where to save it</source>
        <translation>%1: Speicherort wählen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Finish</source>
        <translation>Fertigstellen</translation>
    </message>
</context>
<context>
    <name>CUpdateInfo</name>
    <message>
        <location filename="../../communication/cupdateinfo.cpp" line="+120"/>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Network communication failed!</source>
        <translation>Netzwerkkommunikation fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Please try again later.</source>
        <translation>Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error retrieving version number!</source>
        <translation>Fehler beim Abrufen der Versionsnummer!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Your software is up to date!</source>
        <translation>Ihre Software ist auf dem neuesten Stand!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&lt;a href=&quot;%1&quot;&gt;Download current version here&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Aktuelle Version hier herunterladen&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An updated version (%1) of %2 is available!</source>
        <translation>Eine neue Version (%1) von %2 ist verfügbar!</translation>
    </message>
</context>
<context>
    <name>CgatsCells</name>
    <message>
        <location filename="../../exchange/cgatscells.cpp" line="+18"/>
        <source>row %1, field %2: &quot;%3&quot; is not a number.</source>
        <translation>Datenzeile %1, Feld %2: „%3“ ist keine Zahl.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>row %1 (line %2) holds %3 cells for %4 fields.</source>
        <translation>Datenzeile %1 (Dateizeile %2) enthält %3 Zellen für %4 Felder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>row %1 (line %2) holds %3 of its %4 cells and ends before field %5.</source>
        <translation>Datenzeile %1 (Dateizeile %2) enthält nur %3 ihrer %4 Zellen und endet vor dem Feld %5.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../../app/commandlineusage.cpp" line="+19"/>
        <source>run without a window; the exit code is the status of the last &quot;Error&quot; line</source>
        <translation>ohne Fenster ausführen; der Exit-Code ist der Status der letzten Zeile &quot;Error&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the workflow script to run, relative to the user data folder</source>
        <translation>das auszuführende Arbeitsablauf-Skript, relativ zum Benutzerdatenordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>print these options and end</source>
        <translation>diese Optionen ausgeben und beenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the profiler options below</source>
        <translation>die folgenden Profiler-Optionen übernehmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the profiler setting (.ps, .txt or .pso)</source>
        <translation>die Profiler-Einstellung (.ps, .txt oder .pso)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the reference profile</source>
        <translation>das Referenzprofil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the source profile of a link (the same field as --refprofile)</source>
        <translation>das Quellprofil einer Verknüpfung (dasselbe Feld wie --refprofile)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the measurement data the profile is built from</source>
        <translation>die Messdaten, aus denen das Profil berechnet wird</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the destination profile of a link (the same field as --profiledata)</source>
        <translation>das Zielprofil einer Verknüpfung (dasselbe Feld wie --profiledata)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the profile built</source>
        <translation>der Dateiname des berechneten Profils</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the profile is written to</source>
        <translation>der Ordner, in den das Profil geschrieben wird</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the measuring options below</source>
        <translation>die folgenden Messoptionen übernehmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the chart to measure (.cdx); its catalogue (.cds) only where a step of the script chooses the chart from it</source>
        <translation>die zu messende Testform (.cdx); ihr Katalog (.cds) nur, wo ein Schritt des Skripts die Testform daraus wählt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the measurement saved</source>
        <translation>der Dateiname der gespeicherten Messung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the export options below</source>
        <translation>die folgenden Exportoptionen übernehmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the export setting (.es)</source>
        <translation>die Exporteinstellung (.es)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the export</source>
        <translation>der Dateiname des Exports</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the export is written to</source>
        <translation>der Ordner, in den der Export geschrieben wird</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the analysis options below</source>
        <translation>die folgenden Analyseoptionen übernehmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the analysis setting (.as)</source>
        <translation>die Analyseeinstellung (.as)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the reference the measurement is compared with</source>
        <translation>die Referenz, mit der die Messung verglichen wird</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the measurement to analyse (else the one the run has measured)</source>
        <translation>die zu analysierende Messung (sonst die im Lauf gemessene)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the report</source>
        <translation>der Dateiname des Berichts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the report is written to</source>
        <translation>der Ordner, in den der Bericht geschrieben wird</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Usage: %1 [--cli] [--workflow &lt;script.ws&gt; [options]]</source>
        <translation>Aufruf: %1 [--cli] [--workflow &lt;Skript.ws&gt; [Optionen]]</translation>
    </message>
    <message>
        <location filename="../../app/main.cpp" line="+118"/>
        <source>Unknown option: %1</source>
        <translation>Unbekannte Option: %1</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>--workflow names no workflow script (.ws).</source>
        <translation>--workflow nennt kein Arbeitsablauf-Skript (.ws).</translation>
    </message>
</context>
<context>
    <name>ConnectSelectDialog</name>
    <message>
        <location filename="../../configtool/connectselectdialog.ui" line="+6"/>
        <location filename="../../configtool/connectselectdialog.cpp" line="+43"/>
        <source>Select Device</source>
        <translation>Gerät wählen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CopyNotes</name>
    <message>
        <location filename="../../profiler/profilerrules.cpp" line="+310"/>
        <source>patch %1 (row %2)</source>
        <translation>Feld %1 (Datenzeile %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>row %1</source>
        <translation>Datenzeile %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1 (%2) set aside as misread: %3, where %4, which agrees with its neighbours, reads %5</source>
        <translation>%1 (%2) als Fehlmessung beiseitegelassen: %3; %4 stimmt mit den Nachbarfeldern überein und zeigt %5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2) set aside as misread: %3, where %4, which agrees with the other copies, reads %5</source>
        <translation>%1 (%2) als Fehlmessung beiseitegelassen: %3; %4 stimmt mit den anderen Wiederholungen überein und zeigt %5</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with its neighbours, reads %6</source>
        <translation>%1 Wiederholungen mehrfach gedruckter Felder als Fehlmessung beiseitegelassen, jede abseits der Wiederholung, die mit den anderen Wiederholungen oder den Nachbarfeldern übereinstimmt; die erste, %2 (%3): %4; %5 stimmt mit den Nachbarfeldern überein und zeigt %6</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with the other copies, reads %6</source>
        <translation>%1 Wiederholungen mehrfach gedruckter Felder als Fehlmessung beiseitegelassen, jede abseits der Wiederholung, die mit den anderen Wiederholungen oder den Nachbarfeldern übereinstimmt; die erste, %2 (%3): %4; %5 stimmt mit den anderen Wiederholungen überein und zeigt %6</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; neither the other copies nor the neighbouring patches tell which copies are right</source>
        <translation>Die Wiederholungen von %1 mehrfach gedruckten Feldern werden gemittelt, obwohl je eine Wiederholung den Mittelwert ihres Feldes um mehr als %2 ΔE00 verschiebt, am meisten %3 (%4), um %5 ΔE00; weder die anderen Wiederholungen noch die Nachbarfelder zeigen, welche Wiederholungen richtig sind</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; neither the other copies nor the neighbouring patches tell which is right</source>
        <translation>%1 (%2) beibehalten, obwohl die Messung den Mittelwert der %3 Wiederholungen um %4 ΔE00 verschiebt: %5; %6 zeigt dagegen %7; weder die anderen Wiederholungen noch die Nachbarfelder zeigen, welche richtig ist</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; neither the other copies nor the neighbouring patches tell which is right</source>
        <translation>%1 (%2) beibehalten, obwohl die Messung den Mittelwert der %3 Wiederholungen um %4 ΔE00 verschiebt: %5; die anderen Wiederholungen zeigen im Median %6; weder die anderen Wiederholungen noch die Nachbarfelder zeigen, welche richtig ist</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; the copies lie within the file&apos;s usual spread between copies</source>
        <translation>%1 (%2) beibehalten, obwohl die Messung den Mittelwert der %3 Wiederholungen um %4 ΔE00 verschiebt: %5; %6 zeigt dagegen %7; die Wiederholungen liegen innerhalb der üblichen Streuung der Datei</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; the copies lie within the file&apos;s usual spread between copies</source>
        <translation>%1 (%2) beibehalten, obwohl die Messung den Mittelwert der %3 Wiederholungen um %4 ΔE00 verschiebt: %5; die anderen Wiederholungen zeigen im Median %6; die Wiederholungen liegen innerhalb der üblichen Streuung der Datei</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; their copies lie within the file&apos;s usual spread between copies</source>
        <translation>Die Wiederholungen von %1 mehrfach gedruckten Feldern werden gemittelt, obwohl je eine Wiederholung den Mittelwert ihres Feldes um mehr als %2 ΔE00 verschiebt, am meisten %3 (%4), um %5 ΔE00; ihre Wiederholungen liegen innerhalb der üblichen Streuung der Datei</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; of those, %6 lie within the file&apos;s usual spread between copies, and for the others neither the other copies nor the neighbouring patches tell which copies are right</source>
        <translation>Die Wiederholungen von %1 mehrfach gedruckten Feldern werden gemittelt, obwohl je eine Wiederholung den Mittelwert ihres Feldes um mehr als %2 ΔE00 verschiebt, am meisten %3 (%4), um %5 ΔE00; davon liegen %6 innerhalb der üblichen Streuung der Datei, und bei den übrigen zeigen weder die anderen Wiederholungen noch die Nachbarfelder, welche Wiederholungen richtig sind</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <location filename="../../widgets/desktopopener.cpp" line="+63"/>
        <source>xdg-open ended with status %1</source>
        <translation>xdg-open endete mit Status %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>xdg-open could not be started: %1</source>
        <translation>xdg-open konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>no program to open it could be started</source>
        <translation>es konnte kein Programm zum Öffnen gestartet werden</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>DirectPrintingDialog</name>
    <message>
        <location filename="../../communication/directprintingdialog.ui" line="+9"/>
        <source>Chart Printing</source>
        <translation>Testformdruck</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print By Network (EQ-7XX) Color Conversion: OFF </source>
        <translation>Netzwerkdruck (EQ-7XX) Farbkonvertierung: AUS </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save File (EQ-2XX)</source>
        <translation>Datei speichern (EQ-2XX)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printing parameters</source>
        <translation>Druckparameter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tray</source>
        <translation>Fach</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Screening</source>
        <translation>Rasterung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Screen 1</source>
        <translation>Raster 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen 2</source>
        <translation>Raster 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stochastic</source>
        <translation>Frequenzmoduliert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>600 dpi</source>
        <translation>600 dpi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1200 dpi</source>
        <translation>1200 dpi</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <location filename="../../core/errormessages.cpp" line="+20"/>
        <source>Failed to load the application data.</source>
        <translation>Die Anwendungsdaten konnten nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to load the file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to TZ-6.</source>
        <translation>Verbindung zu TZ-6 fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to read the chart definition file.</source>
        <translation>Die Testform-Definitionsdatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The length of item name is out of range.</source>
        <translation>Die Länge des Elementnamens liegt außerhalb des Bereichs.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register Job.</source>
        <translation>Auftrag konnte nicht registriert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User illuminant data is not registered.</source>
        <translation>Benutzer-Lichtartdaten sind nicht registriert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to set measurement conditions.</source>
        <translation>Messbedingungen konnten nicht gesetzt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to instrument.</source>
        <translation>Verbindung zum Messgerät fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to devices via LXSDK.</source>
        <translation>Verbindung zu Geräten über LXSDK fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via TZSDK.</source>
        <translation>Lichtartdaten konnten nicht über TZSDK abgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via LXSDK.</source>
        <translation>Lichtartdaten konnten nicht über LXSDK abgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import the illuminant data file.</source>
        <translation>Lichtartdatei konnte nicht importiert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register illuminant data to TZ6SDK.</source>
        <translation>Lichtartdaten konnten nicht im TZ6SDK registriert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data from instrument.</source>
        <translation>Messdaten konnten nicht vom Messgerät abgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save measurement data to printer. </source>
        <translation>Messdaten konnten nicht auf dem Drucker gespeichert werden. </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The number of patch areas exceeds 50. Please delete patch areas so number is 50 or less.</source>
        <translation>Die Anzahl der Feldbereiche überschreitet 50. Bitte löschen Sie Feldbereiche, bis es 50 oder weniger sind.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network settings failed.</source>
        <translation>Netzwerkeinstellungen fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A fatal error has occurred.</source>
        <translation>Ein schwerer Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cover is opened.</source>
        <translation>Abdeckung ist offen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper is jammed.</source>
        <translation>Papierstau.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pre-scanning failed.</source>
        <translation>Vorscan fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement failed.</source>
        <translation>Messung fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No response from the sensor.</source>
        <translation>Keine Antwort vom Sensor.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the patch recognition results.</source>
        <translation>Ergebnisse der Felderkennung konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the chart image.</source>
        <translation>Testformbild konnte nicht abgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data.</source>
        <translation>Messdaten konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No patches found.</source>
        <translation>Keine Felder gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patches were not measured.</source>
        <translation>Felder wurden nicht gemessen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection timeout.</source>
        <translation>Zeitüberschreitung der Verbindung.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to detect patch positions.</source>
        <translation>Feldpositionen konnten nicht erkannt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White reference patch was not found.</source>
        <translation>Weißreferenzfeld wurde nicht gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to calculate measurement data.</source>
        <translation>Die Messdaten konnten nicht berechnet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart is too long.</source>
        <translation>Testform ist zu lang.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import standard file.</source>
        <translation>Standarddatei konnte nicht importiert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incorrect value is entered.</source>
        <translation>Ein falscher Wert wurde eingegeben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select at least one item.</source>
        <translation>Bitte wählen Sie mindestens ein Element.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to measure tile.</source>
        <translation>Kachel konnte nicht gemessen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select save location.</source>
        <translation>Bitte wählen Sie einen Speicherort.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter PrintID.</source>
        <translation>Bitte geben Sie die PrintID ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Printer Name.</source>
        <translation>Bitte geben Sie den Druckernamen ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Password.</source>
        <translation>Bitte geben Sie das Passwort ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct IP Address.</source>
        <translation>Bitte geben Sie die richtige IP-Adresse ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct Port number.</source>
        <translation>Bitte geben Sie die richtige Portnummer ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manual file does not exist.</source>
        <translation>Handbuchdatei existiert nicht.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unusable character is included.</source>
        <translation>Ein unzulässiges Zeichen ist enthalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Same data group name already exists.</source>
        <translation>Eine Datengruppe mit diesem Namen existiert bereits.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the list.</source>
        <translation>Bitte wählen Sie die Liste.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The list name cannot be blank.</source>
        <translation>Der Listenname darf nicht leer sein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check remaining disk free space.
Check whether disk is write-protected.</source>
        <translation>Prüfen Sie den freien Speicherplatz.
Prüfen Sie, ob der Datenträger schreibgeschützt ist.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number.
Please create a new data group.</source>
        <translation>hat die Höchstzahl erreicht.
Bitte legen Sie eine neue Datengruppe an.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number of chart definition data.
Please register a new chart after deleting other chart.</source>
        <translation>hat die Höchstzahl an Testform-Definitionsdaten erreicht.
Bitte löschen Sie eine andere Testform, bevor Sie eine neue registrieren.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to allocate memory.</source>
        <translation>Speicher konnte nicht reserviert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Data Group.</source>
        <translation>Bitte geben Sie die Datengruppe ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TZ-6 could not be detected.</source>
        <translation>TZ-6 wurde nicht erkannt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatic output of measurement data is failed.</source>
        <translation>Automatische Ausgabe der Messdaten fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register chart.</source>
        <translation>Testform konnte nicht registriert werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In order to output the measurement data, one or more measurement conditions need to be enabled.</source>
        <translation>Für die Ausgabe der Messdaten muss mindestens eine Messbedingung aktiviert sein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When QR code is added, underscore cannot be used as a chart name.</source>
        <translation>Mit QR-Code darf der Testformname keinen Unterstrich enthalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown error has occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ExportReferenceDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsexportreferencedialog.cpp" line="+52"/>
        <source>Export as Reference File</source>
        <translation>Als Referenzdatei exportieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select folder:</source>
        <translation>Ordner wählen:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save location:</source>
        <translation>Speicherort:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export Settings:</source>
        <translation>Export-Einstellungen:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>No reference folder</source>
        <translation>Kein Referenzordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>There is no reference folder to export to.</source>
        <translation>Es gibt keinen Referenzordner für den Export.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose an export setting</source>
        <translation>Exporteinstellung wählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Choose an export setting to export with.</source>
        <translation>Wählen Sie eine Exporteinstellung für den Export.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <location line="+18"/>
        <source>Invalid file name.</source>
        <translation>Ungültiger Dateiname.</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+2"/>
        <source>File exported successfully.</source>
        <translation>Datei erfolgreich exportiert.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+2"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="-51"/>
        <location line="+18"/>
        <location line="+33"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>FilterDialog</name>
    <message>
        <location filename="../../datawindow/frame/filterdialog.ui" line="+6"/>
        <source>Filter Settings</source>
        <translation>Filtereinstellungen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Filtering</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+12"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Paper/White</source>
        <translation>Papier/Weiß</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>White Point</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Solids</source>
        <translation>Volltöne</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+36"/>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+36"/>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+36"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+84"/>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <location line="-80"/>
        <location line="+32"/>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+32"/>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+32"/>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>White -&gt; Solids</source>
        <translation>Weiß -&gt; Volltöne</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+24"/>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>K 100 %</source>
        <translation>K 100 %</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CMY   300%</source>
        <translation>CMY   300%</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CMYK 400 %</source>
        <translation>CMYK 400 %</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>C = M = Y</source>
        <translation>C = M = Y</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Grey Balance</source>
        <translation>Graubalance</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+4"/>
        <source>Gamut</source>
        <translation>Gamut</translation>
    </message>
</context>
<context>
    <name>ImportMeasurementFileDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsimportmeasurementdialog.cpp" line="+51"/>
        <source>Import File</source>
        <translation>Datei importieren</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Absolute</source>
        <translation>Absolut</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative</source>
        <translation>Relativ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+348"/>
        <source>Display File Content (⌄⌄)</source>
        <translation>Dateiinhalt zeigen (⌄⌄)</translation>
    </message>
    <message>
        <location line="-346"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="+70"/>
        <location line="+47"/>
        <location line="+180"/>
        <location line="+11"/>
        <source>File is ready to Import.</source>
        <translation>Die Datei ist bereit zum Import.</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Error: Unknown measure parameters.</source>
        <translation>Fehler: Unbekannte Messparameter.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the appropriate measure condition, illuminant and observer angle.</source>
        <translation>Bitte wählen Sie die passende Messbedingung, Lichtart und den Beobachterwinkel.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+15"/>
        <source>Failed to load data.</source>
        <translation>Die Daten konnten nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>no measurement source found</source>
        <translation>keine Messquelle gefunden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>no lluminant found</source>
        <translation>keine Lichtart gefunden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no observer found</source>
        <translation>kein Beobachter gefunden</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The file holds no device values, so its patches cannot be matched with the chart&apos;s.</source>
        <translation>Die Datei enthält keine Gerätewerte, daher können ihre Felder nicht den Feldern der Testform zugeordnet werden.</translation>
    </message>
    <message>
        <location line="+134"/>
        <source>Hide File Content (⌃⌃)</source>
        <translation>Dateiinhalt ausblenden (⌃⌃)</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/importmatching.cpp" line="+130"/>
        <source>Only few patches are matching and selected file cannot be imported.</source>
        <translation>Nur wenige Felder passen; die gewählte Datei kann nicht importiert werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Selected file is matched with the chart.</source>
        <translation>Die gewählte Datei passt zur Testform.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Imported file has less number of patches than selected chart file. Please select appropriate file</source>
        <translation>Die importierte Datei hat weniger Felder als die gewählte Testform. Bitte wählen Sie eine passende Datei</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Imported file and selected chart have different number of patches.</source>
        <translation>Importierte Datei und gewählte Testform haben unterschiedlich viele Felder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Count of Imported File:</source>
        <translation>Felder der importierten Datei:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Count of Selected Chart:</source>
        <translation>Felder der gewählten Testform:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Matching Patches:</source>
        <translation>Passende Felder:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All patches are matching from the selected file and only matched patches will be imported.</source>
        <translation>Alle Felder der gewählten Datei passen; nur passende Felder werden importiert.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only few patches are matching and the selected file cannot be imported.</source>
        <translation>Nur wenige Felder passen; die gewählte Datei kann nicht importiert werden.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsimportmeasurementdialog.cpp" line="-211"/>
        <location line="+81"/>
        <source>The imported file and the selected chart file do not belong to the same color space. Please select an appropriate file.</source>
        <translation>Importierte Datei und gewählte Testform haben nicht denselben Farbraum. Bitte wählen Sie eine passende Datei</translation>
    </message>
</context>
<context>
    <name>IniSettings</name>
    <message>
        <source> (a private copy in %1)</source>
        <translation> (eine private Kopie in %1)</translation>
    </message>
    <message>
        <source>QSettings cannot be given the settings (%1)</source>
        <translation>Die Einstellungen können QSettings nicht übergeben werden (%1)</translation>
    </message>
    <message>
        <source>QSettings cannot read the settings through %1 (/proc is needed)</source>
        <translation>QSettings kann die Einstellungen nicht über %1 lesen (/proc wird benötigt)</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>die Datei wurde während des Lesens geändert</translation>
    </message>
    <message>
        <source>%1 cannot be made (%2)</source>
        <translation>%1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>%1 is a link or no folder</source>
        <translation>%1 ist ein Link oder kein Ordner</translation>
    </message>
    <message>
        <source>%1 cannot be opened (%2)</source>
        <translation>%1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>%1 is not the user&apos;s own</source>
        <translation>%1 gehört nicht dem Benutzer</translation>
    </message>
    <message>
        <source>%1 is held by another program saving these settings, which has not let go within %2 s; nothing was written</source>
        <translation>%1 wird von einem anderen Programm gehalten, das diese Einstellungen speichert, und wurde nicht innerhalb von %2 s freigegeben; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 cannot be locked (%2); nothing was written</source>
        <translation>%1 kann nicht gesperrt werden (%2); es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 keeps being taken away; nothing was written</source>
        <translation>%1 wird immer wieder entfernt; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 cannot be kept private (%2)</source>
        <translation>%1 kann nicht privat gehalten werden (%2)</translation>
    </message>
    <message>
        <source>cut short while it was written</source>
        <translation>beim Schreiben abgebrochen</translation>
    </message>
</context>
<context>
    <name>InitSettingDialog</name>
    <message>
        <location filename="../../configtool/initsettingdialog.ui" line="+6"/>
        <location filename="../../configtool/initsettingdialog.cpp" line="+80"/>
        <location line="+5"/>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>Spektralfotometer-Konfigurationstool QN-CT3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wireless LAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Access Point</source>
        <translation>Access Point</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Security Key:</source>
        <translation>Netzwerkschlüssel:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>DHCP:</source>
        <translation>DHCP:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Subnet Mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Default Gateway:</source>
        <translation>Standard-Gateway:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>DNS Server:</source>
        <translation>DNS-Server:</translation>
    </message>
    <message>
        <location line="+146"/>
        <location line="+106"/>
        <location line="+59"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="-162"/>
        <location line="+106"/>
        <location line="+59"/>
        <source>Read From File...</source>
        <translation>Aus Datei lesen...</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>Write To File...</source>
        <translation>In Datei schreiben...</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+37"/>
        <location line="+64"/>
        <location line="+59"/>
        <source>Body</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location line="-157"/>
        <location line="+37"/>
        <source>Read From Body</source>
        <translation>Aus Gerät lesen</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+37"/>
        <location line="+59"/>
        <location line="+59"/>
        <source>Write To Body</source>
        <translation>In Gerät schreiben</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>Auto Power Off</source>
        <translation>Automatische Abschaltung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Configure auto power off time</source>
        <translation>Zeit bis zur automatischen Abschaltung einstellen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>White calibration plate</source>
        <translation>Weiße Kalibrierplatte</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+59"/>
        <source>Current Serial No:</source>
        <translation>Aktuelle Seriennr.:</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>Select White Calibration Plate To Register</source>
        <translation>Zu registrierende weiße Kalibrierplatte wählen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>White Calibration Plate Values File(.csv)</source>
        <translation>Wertedatei der weißen Kalibrierplatte (.csv)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+59"/>
        <location line="+48"/>
        <source>Serial No:</source>
        <translation>Seriennr.:</translation>
    </message>
    <message>
        <location line="-76"/>
        <source>Ambient light adapter</source>
        <translation>Umgebungslicht-Adapter</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Select Ambient Light Adapter To Register</source>
        <translation>Zu registrierenden Umgebungslicht-Adapter wählen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ambient Light Adapter Value File(.csv)</source>
        <translation>Wertedatei des Umgebungslicht-Adapters (.csv)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Firmware Ver:</source>
        <translation>Firmware-Version:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>MAC Address:</source>
        <translation>MAC-Adresse:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Tool Ver.1.10.0010</source>
        <translation>Tool Ver.1.10.0010</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.cpp" line="+116"/>
        <source>Failed to connect device.</source>
        <translation>Verbindung zum Gerät fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to read device data.</source>
        <translation>Gerätedaten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Wireless LAN is invalid.</source>
        <translation>WLAN ist ungültig.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to device WhiteCalibPlateSerialNo.</source>
        <translation>WhiteCalibPlateSerialNo konnte nicht vom Gerät gelesen werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to device AmbientLightAdapterSerialNo.</source>
        <translation>AmbientLightAdapterSerialNo konnte nicht vom Gerät gelesen werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+256"/>
        <source>Failed to read automatic shutdown time.</source>
        <translation>Zeit der automatischen Abschaltung konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="-204"/>
        <source>Failed to disconnect device.</source>
        <translation>Trennen vom Gerät fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Failed to device disconnect.</source>
        <translation>Trennen des Geräts fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The measuring instruments is not connected.</source>
        <translation>Das Messgerät ist nicht verbunden.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The connection with the measuring instrument was disconnected.</source>
        <translation>Die Verbindung zum Messgerät wurde getrennt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Failed to read Network Infomation data.</source>
        <translation>Netzwerkinformationen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+128"/>
        <source>Successful read body data.</source>
        <translation>Gerätedaten erfolgreich gelesen.</translation>
    </message>
    <message>
        <location line="-122"/>
        <location line="+154"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="-148"/>
        <source>Failed to read Network Infomation file data.</source>
        <translation>Netzwerkinformationen konnten nicht aus der Datei gelesen werden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+161"/>
        <source>Successful read file data.</source>
        <translation>Dateidaten erfolgreich gelesen.</translation>
    </message>
    <message>
        <location line="-149"/>
        <location line="+13"/>
        <location line="+29"/>
        <location line="+26"/>
        <source>The input value is invalid.</source>
        <translation>Der eingegebene Wert ist ungültig.</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Write successful. To reflect, after [Disconnect], turn the power supply of the measuring instrument OFF -&gt; ON.</source>
        <translation>Schreiben erfolgreich. Zum Übernehmen nach [Trennen] das Messgerät aus- und wieder einschalten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to write Network Infomation data.</source>
        <translation>Netzwerkinformationen konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Successful file writing.</source>
        <translation>Datei erfolgreich geschrieben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to write Network Infomation file data.</source>
        <translation>Netzwerkinformationen konnten nicht in die Datei geschrieben werden.</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+4"/>
        <source>Failed to write automatic shutdown time.</source>
        <translation>Zeit der automatischen Abschaltung konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Failed to read file data.</source>
        <translation>Dateidaten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Failed to write WhiteCalibPlate file.</source>
        <translation>WhiteCalibPlate-Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write AmbientLightAdapter file.</source>
        <translation>AmbientLightAdapter-Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Failed to write WhiteCalibPlate data.</source>
        <translation>WhiteCalibPlate-Daten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write AmbientLightAdapter data.</source>
        <translation>AmbientLightAdapter-Daten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.ui" line="-195"/>
        <source>15 minutes</source>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>30 minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>60 minutes</source>
        <translation>60 Minuten</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.cpp" line="-70"/>
        <location line="+62"/>
        <source>The settings were written to the device.</source>
        <translation>Gerät erfolgreich beschrieben.</translation>
    </message>
</context>
<context>
    <name>Inst_SPEC1</name>
    <message>
        <location filename="../../instruments/inst_spec1.cpp" line="+455"/>
        <source>Open Directory</source>
        <translation>Verzeichnis öffnen</translation>
    </message>
</context>
<context>
    <name>LangSelectDialog</name>
    <message>
        <location filename="../../configtool/langselectdialog.ui" line="+7"/>
        <source>Select Language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../../configtool/langselectdialog.cpp" line="+33"/>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../app/mainwindow.ui" line="+70"/>
        <source>Commander</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="-118"/>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Workflows</source>
        <translation>Arbeitsabläufe</translation>
    </message>
    <message>
        <location line="+302"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-447"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-2813"/>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="-34"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+9"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+6"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+15"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-14"/>
        <location line="+15"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-11"/>
        <location line="+12"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location line="-5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-20"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-17"/>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+4"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+4"/>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <location line="-217"/>
        <source> Language</source>
        <translation> Sprache</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+111"/>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Printer connection</source>
        <translation>Druckerverbindung</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Printer Preference</source>
        <translation>Druckereinstellungen</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+118"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-1"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="-112"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-12"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-12"/>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
</context>
<context>
    <name>MeasureThread</name>
    <message>
        <location filename="../../instruments/measurethread.cpp" line="+23"/>
        <source>Standby</source>
        <translation>Bereitschaft</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <location line="+39"/>
        <location line="+22"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location line="-78"/>
        <location line="+36"/>
        <source>Measuring</source>
        <translation>Messung läuft</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+195"/>
        <source>Measurement OK</source>
        <translation>Messung OK</translation>
    </message>
    <message>
        <location line="-194"/>
        <location line="+19"/>
        <location line="+61"/>
        <source>Measurement failed</source>
        <translation>Messung fehlgeschlagen</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Device does not respond</source>
        <translation>Gerät antwortet nicht</translation>
    </message>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="-754"/>
        <location filename="../../instruments/measurethread.cpp" line="+1"/>
        <location line="+7"/>
        <location line="+28"/>
        <location line="+11"/>
        <location line="+19"/>
        <source>Device disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <location filename="../../instruments/measurethread.cpp" line="-64"/>
        <location line="+11"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Starting calibration</source>
        <translation>Kalibrierung wird gestartet</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Calibration OK</source>
        <translation>Kalibrierung OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <location line="+39"/>
        <location line="+18"/>
        <location line="+1"/>
        <source>Calibration failed</source>
        <translation>Kalibrierung fehlgeschlagen</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Disconnecting...</source>
        <translation>Trenne...</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+39"/>
        <location line="+20"/>
        <source>Connected OK</source>
        <translation>Verbindung OK</translation>
    </message>
    <message>
        <location line="-58"/>
        <location line="+39"/>
        <location line="+18"/>
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+39"/>
        <location line="+21"/>
        <location line="+1"/>
        <source>Measuring...</source>
        <translation>Messung läuft...</translation>
    </message>
    <message>
        <location line="-60"/>
        <location line="+61"/>
        <location line="+117"/>
        <source>Measured OK</source>
        <translation>Gemessen OK</translation>
    </message>
    <message>
        <location line="-176"/>
        <source>Error occurred in TZ4SDK. Please recover by reconnecting the instrument.</source>
        <translation>Fehler im TZ4SDK. Bitte verbinden Sie das Messgerät neu.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please insert chart</source>
        <translation>Bitte Testform einlegen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper feeding</source>
        <translation>Papiereinzug</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Creating scan...</source>
        <translation>Scan wird erstellt...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scan completed</source>
        <translation>Scan abgeschlossen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting patch recognition</source>
        <translation>Felderkennung wird gestartet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch recognition finished</source>
        <translation>Felderkennung beendet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting measurement</source>
        <translation>Messung wird gestartet</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+25"/>
        <location line="+3"/>
        <location line="+138"/>
        <source>Measurement finished</source>
        <translation>Messung beendet</translation>
    </message>
    <message>
        <location line="-165"/>
        <source>Canceling measurement</source>
        <translation>Messung wird abgebrochen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error, the cover is open</source>
        <translation>Fehler, die Abdeckung ist offen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error, paper JAM occurred</source>
        <translation>Fehler, Papierstau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch recognition failed</source>
        <translation>Felderkennung fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+19"/>
        <source>Error occurred in measuring</source>
        <translation>Fehler bei der Messung</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Error, failure of the sensor occurred</source>
        <translation>Fehler, Sensorausfall</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error calculation</source>
        <translation>Berechnungsfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error, measured chart is too long</source>
        <translation>Fehler, gemessene Testform ist zu lang</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <source>Error, out of memory</source>
        <translation>Fehler, kein Speicher mehr</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>A fatal error occurred</source>
        <translation>Ein schwerer Fehler ist aufgetreten</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+2"/>
        <source>Calculating values...</source>
        <translation>Werte werden berechnet...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error calculating values.</source>
        <translation>Fehler beim Berechnen der Werte.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Nonstandard lamp condition</source>
        <translation>Nicht standardmäßige Lampenbedingung</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error occurred in SDK. Please recover by reconnecting the instrument.</source>
        <translation>Fehler im SDK. Bitte verbinden Sie das Messgerät neu.</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>State: %1</source>
        <translation>Zustand: %1</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+26"/>
        <source>The device battery is low.</source>
        <translation>Der Akku des Geräts ist schwach.</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Another computer is connected to the device</source>
        <translation>Ein anderer Computer ist mit dem Gerät verbunden</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Number of measured patch(%1) was less than correct number(%2).</source>
        <translation>Anzahl gemessener Felder (%1) ist kleiner als die richtige Anzahl (%2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number of measured patch(%1) was greater than correct number(%2).</source>
        <translation>Anzahl gemessener Felder (%1) ist größer als die richtige Anzahl (%2).</translation>
    </message>
</context>
<context>
    <name>MeasureWindow</name>
    <message>
        <location filename="../../instruments/measurewindow.ui" line="+29"/>
        <location line="+156"/>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>Instrument</source>
        <translation>Messgerät</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Device:</source>
        <translation>Gerät:</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Autoconnect:</source>
        <translation>Autom. verbinden:</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Rescan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Connection:</source>
        <translation>Verbindung:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+912"/>
        <source>Serial:</source>
        <translation>Seriennr.:</translation>
    </message>
    <message>
        <location line="-865"/>
        <source>Calibration:</source>
        <translation>Kalibrierung:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+117"/>
        <location line="+8"/>
        <source>Wireless LAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+123"/>
        <location line="+888"/>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <location line="-1001"/>
        <location line="+123"/>
        <location line="+888"/>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <location line="-981"/>
        <source>Access Point</source>
        <translation>Access Point</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Security Key:</source>
        <translation>Netzwerkschlüssel:</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+888"/>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <location line="-880"/>
        <location line="+888"/>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <location line="-844"/>
        <location line="+888"/>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <location line="-856"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+69"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+69"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+69"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+521"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+69"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+69"/>
        <location line="+20"/>
        <location line="+20"/>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <location line="-1069"/>
        <location line="+888"/>
        <source>Subnet Mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <location line="-779"/>
        <location line="+888"/>
        <source>Default Gateway:</source>
        <translation>Standard-Gateway:</translation>
    </message>
    <message>
        <location line="-779"/>
        <source>DNS Server:</source>
        <translation>DNS-Server:</translation>
    </message>
    <message>
        <location line="+125"/>
        <location line="+209"/>
        <location line="+110"/>
        <location line="+486"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="-792"/>
        <location line="+134"/>
        <location line="+671"/>
        <source>Set</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location line="-783"/>
        <location line="+6"/>
        <source>Ambient Light Adapter</source>
        <translation>Umgebungslicht-Adapter</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <location line="+104"/>
        <location line="+14"/>
        <source>Device Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Firmware:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>TZ-6 Configuration</source>
        <translation>TZ-6-Konfiguration</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Network Name:</source>
        <translation>Netzwerkname:</translation>
    </message>
    <message>
        <location line="+500"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MeasurementRecord</name>
    <message>
        <location filename="../../core/measurementrecord.cpp" line="+290"/>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the name is only blanks</source>
        <translation>der Name besteht nur aus Leerzeichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; names a folder, not a file</source>
        <translation>&quot;%1&quot; bezeichnet einen Ordner, keine Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; holds a folder separator (/ or \)</source>
        <translation>&quot;%1&quot; enthält ein Ordnertrennzeichen (/ oder \)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the name holds a NUL character</source>
        <translation>der Name enthält ein NUL-Zeichen</translation>
    </message>
</context>
<context>
    <name>ModelWindowDialogs</name>
    <message>
        <location filename="../../model/modelwindowdialogs.cpp" line="+50"/>
        <source>No program could show the help %1.</source>
        <translation>Kein Programm konnte die Hilfe %1 anzeigen.</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <location filename="../../core/outputfolder.cpp" line="+50"/>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>%1 is no folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>a name of %1 bytes, more than the file system takes (%2)</source>
        <translation>ein Name von %1 Byte, mehr als das Dateisystem erlaubt (%2)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>no folder is named</source>
        <translation>es ist kein Ordner angegeben</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The folder %1 cannot be made (%2).</source>
        <translation>Der Ordner %1 kann nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>no file is named</source>
        <translation>keine Datei ist genannt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a folder lies at %1</source>
        <translation>an %1 liegt ein Ordner</translation>
    </message>
    <message>
        <source>%1 is a link to %2, whose folder does not exist</source>
        <translation>%1 ist eine Verknüpfung auf %2, deren Ordner nicht existiert</translation>
    </message>
</context>
<context>
    <name>PreferenceStore</name>
    <message>
        <source>the file cannot be read and is kept as it is</source>
        <translation>die Datei kann nicht gelesen werden und bleibt, wie sie ist</translation>
    </message>
</context>
<context>
    <name>PrinterAddDialog</name>
    <message>
        <location filename="../../communication/printeradddialog.ui" line="+6"/>
        <source>Add Printer</source>
        <translation>Drucker hinzufügen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Printer Name</source>
        <translation>Druckername</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <location line="+2"/>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Default: 30091 for EQ-7XX;  80 for EQ-2XX &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Standard: 30091 für EQ-7XX;  80 für EQ-2XX &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ProfilerWindow</name>
    <message>
        <location filename="../../profiler/profilerwindow.ui" line="+20"/>
        <source>Profiler</source>
        <translation>Profiler</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Easy</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Source/Reference </source>
        <translation>Quelle/Referenz </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Destination/Printer</source>
        <translation>Ziel/Drucker</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+258"/>
        <location line="+346"/>
        <location line="+21"/>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="-612"/>
        <source>Pure Ink</source>
        <translation>Reine Farbe</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Solids</source>
        <translation>Volltöne</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+1088"/>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <location line="-1063"/>
        <location line="+42"/>
        <location line="+907"/>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <location line="-942"/>
        <location line="+42"/>
        <location line="+938"/>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <location line="-973"/>
        <location line="+42"/>
        <location line="+969"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location line="-941"/>
        <location line="+42"/>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+42"/>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+42"/>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Linearization</source>
        <translation>Linearisierung</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Outputformat</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> - - - </source>
        <translation> - - - </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>*.csv</source>
        <translation>*.csv</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Profile Name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage Setting</source>
        <translation>Speichereinstellung</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+117"/>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <location line="-105"/>
        <source>Main Storage Location</source>
        <translation>Hauptspeicherort</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save Copy to</source>
        <translation>Kopie speichern unter</translation>
    </message>
    <message>
        <location line="+39"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2602"/>
        <location line="+68"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Destination / Printer:</source>
        <translation>Ziel / Drucker:</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+139"/>
        <location line="+10"/>
        <location line="+17"/>
        <location line="+191"/>
        <location line="+15"/>
        <location line="+46"/>
        <location line="+172"/>
        <location line="+31"/>
        <location line="+101"/>
        <location line="+82"/>
        <location line="+82"/>
        <location line="+93"/>
        <location line="+10"/>
        <location line="+59"/>
        <location line="+61"/>
        <location line="+73"/>
        <location line="+70"/>
        <location line="+66"/>
        <source>Black Start ToolTip</source>
        <translation>Tooltip Schwarzbeginn</translation>
    </message>
    <message>
        <location line="-1297"/>
        <source>SCCA Reference</source>
        <translation>SCCA-Referenz</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>White Point</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>L*</source>
        <translation>L*</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>a*</source>
        <translation>a*</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>b*</source>
        <translation>b*</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Measurement Data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Profile File Parameter</source>
        <translation>Profildatei-Parameter</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Optimization</source>
        <translation>Optimierung</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+817"/>
        <location line="+270"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location line="-1082"/>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>v2</source>
        <translation>v2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>v4</source>
        <translation>v4</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>4C Color Generation</source>
        <translation>4C-Farbaufbau</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Blackpoint</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+218"/>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <location line="-210"/>
        <location line="+218"/>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>Define K / Minimize CMY</source>
        <translation>K festlegen / CMY minimieren</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Define K / Neutralize CMY</source>
        <translation>K festlegen / CMY neutralisieren</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Limit Channels</source>
        <translation>Kanäle begrenzen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Define Blackpoint</source>
        <translation>Schwarzpunkt festlegen</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+203"/>
        <source>Limit:</source>
        <translation>Grenze:</translation>
    </message>
    <message>
        <location line="-168"/>
        <location line="+38"/>
        <location line="+38"/>
        <location line="+38"/>
        <location line="+86"/>
        <location line="+94"/>
        <location line="+82"/>
        <location line="+82"/>
        <location line="+178"/>
        <location line="+61"/>
        <location line="+73"/>
        <location line="+136"/>
        <location line="+58"/>
        <location line="+70"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location line="-1031"/>
        <location line="+200"/>
        <location line="+436"/>
        <location line="+61"/>
        <location line="+73"/>
        <location line="+136"/>
        <location line="+58"/>
        <location line="+70"/>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <location line="-996"/>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Total Ink</source>
        <translation>Gesamtfarbauftrag</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Limit</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>TAC</source>
        <translation>TAC</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Black Start:</source>
        <translation>Schwarzbeginn:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Black Width:</source>
        <translation>Schwarzbreite:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>GCR strength:</source>
        <translation>GCR-Stärke:</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Mapping</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Perceptual Table</source>
        <translation>Perzeptive Tabelle</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+273"/>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <location line="-257"/>
        <location line="+270"/>
        <source>Preserve Source</source>
        <translation>Quelle erhalten</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+270"/>
        <source>Neutralize OBA</source>
        <translation>OBA neutralisieren</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+270"/>
        <source>Reference Gamut</source>
        <translation>Referenz-Gamut</translation>
    </message>
    <message>
        <location line="-260"/>
        <location line="+270"/>
        <source>Purify Black</source>
        <translation>Schwarz bereinigen</translation>
    </message>
    <message>
        <location line="-263"/>
        <location line="+270"/>
        <source>Purify Grey</source>
        <translation>Grau bereinigen</translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+270"/>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <location line="-209"/>
        <location line="+270"/>
        <source>Vividness</source>
        <translation>Leuchtkraft</translation>
    </message>
    <message>
        <location line="-197"/>
        <location line="+267"/>
        <source>Lightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <location line="-197"/>
        <source>Saturation Table</source>
        <translation>Sättigungstabelle</translation>
    </message>
    <message>
        <location line="+281"/>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Data List</source>
        <translation>Datenliste</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Chart Definition Data</source>
        <translation>Testform-Definitionsdaten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Number of Patches</source>
        <translation>Anzahl Felder</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Measurement Area</source>
        <translation>Messbereich</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Measured Data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>toolBar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>Reset to Default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <location line="-2099"/>
        <source>Grey correction limit</source>
        <translation>Graulimit</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+333"/>
        <source>No Measurement file has been selected.
Please select a Measurement file </source>
        <translation>Es wurde keine Messdatei gewählt.
Bitte wählen Sie eine Messdatei </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Measurement is not complete.
Please select a complete Measurement </source>
        <translation>Die Messung ist unvollständig.
Bitte wählen Sie eine vollständige Messung </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected measurement file does not contain spectral data. 
 
Therefore the calculation of TVI corrections is based on XYZ/L*a*b* instead of spectrally generated density values. 
 
Please use spectral measurement data if possible for best results.</source>
        <translation>Die gewählte Messdatei enthält keine Spektraldaten. 
 
Daher beruht die Berechnung der TWZ-Korrekturen auf XYZ/L*a*b* statt auf spektral ermittelten Dichtewerten. 
 
Verwenden Sie nach Möglichkeit spektrale Messdaten für beste Ergebnisse.</translation>
    </message>
    <message>
        <location filename="../../communication/caladownload.cpp" line="-103"/>
        <source>The trusted certificates file %1 holds no certificate.</source>
        <translation>Die Datei der vertrauenswürdigen Zertifikate %1 enthält kein Zertifikat.</translation>
    </message>
    <message>
        <location filename="../../configtool/configtoolstartup.cpp" line="+22"/>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>Spektralfotometer-Konfigurationstool QN-CT3</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Failed to set default language.</source>
        <translation>Standardsprache konnte nicht gesetzt werden.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Failed to set select(English) language.</source>
        <translation>Gewählte Sprache (Englisch) konnte nicht gesetzt werden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed to set select(japanese) language.</source>
        <translation>Gewählte Sprache (Japanisch) konnte nicht gesetzt werden.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The measuring instruments is not connected.</source>
        <translation>Das Messgerät ist nicht verbunden.</translation>
    </message>
</context>
<context>
    <name>SaveFailedMessage</name>
    <message>
        <location filename="../../widgets/savefailedmessage.cpp" line="+8"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <location filename="../../widgets/savefiledialog.cpp" line="+69"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>These files already exist:
%1
Do you want to replace them?</source>
        <translation>Diese Dateien existieren bereits:
%1
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 will be deleted permanently.
Do you want to delete it?</source>
        <translation>%1 wird endgültig gelöscht.
Möchten Sie die Datei löschen?</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>%1 and everything in it will be deleted permanently.
Do you want to delete it?</source>
        <translation>%1 und alles darin wird endgültig gelöscht.
Möchten Sie den Ordner löschen?</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>These files will be deleted permanently:
%1
Do you want to delete them?</source>
        <translation>Diese Dateien werden endgültig gelöscht:
%1
Möchten Sie sie löschen?</translation>
    </message>
</context>
<context>
    <name>SettingFileNameEditor</name>
    <message>
        <location filename="../../widgets/settingfilenameeditor.ui" line="+7"/>
        <source>Settings file name editor</source>
        <translation>Editor für Einstellungsdateinamen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Main Language</source>
        <translation>Hauptsprache</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multilingual</source>
        <translation>Mehrsprachig</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+30"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="-24"/>
        <location line="+30"/>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Translations</source>
        <translation>Übersetzungen</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>UploadDialog</name>
    <message>
        <location filename="../../communication/uploaddialog.ui" line="+9"/>
        <source>Machine Calibration</source>
        <translation>Maschinenkalibrierung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send via Network</source>
        <translation>Über Netzwerk senden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Storage location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>PrintID</source>
        <translation>PrintID</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Additional Name</source>
        <translation>Zusatzname</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location filename="../../communication/cmeasuredataupload.cpp" line="-430"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please carefully input Print IDs given on the each printed chart.</source>
        <translation>Bitte geben Sie die auf jeder gedruckten Testform angegebenen Print-IDs sorgfältig ein.</translation>
    </message>
    <message>
        <location filename="../../communication/webformupload.cpp" line="+63"/>
        <source>Success to write data.</source>
        <translation>Daten erfolgreich geschrieben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write data.</source>
        <translation>Die Daten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data size is too large.</source>
        <translation>Die Datenmenge ist zu groß.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot insert characters.</source>
        <translation>Zeichen können nicht eingefügt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exceeded the limit of registration data.</source>
        <translation>Das Limit der Registrierungsdaten wurde überschritten.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Access Error</source>
        <translation>Zugriffsfehler</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Timeout Error</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Authenticator Error</source>
        <translation>Authentifizierungsfehler</translation>
    </message>
</context>
<context>
    <name>VersionDialog</name>
    <message>
        <location filename="../../app/versiondialog.ui" line="+8"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>VisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/visualizewindow.ui" line="+38"/>
        <source>Visualize</source>
        <translation>Visualisieren</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Chart View</source>
        <translation>Testform</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Instruments: </source>
        <translation>Geräte: </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Layout/type:  </source>
        <translation>Layout:  </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Size: </source>
        <translation>Größe: </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rotate: </source>
        <translation>Drehen: </translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Patch Status</source>
        <translation>Feldstatus</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Drift View</source>
        <translation>Drift-Ansicht</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>List View</source>
        <translation>Liste</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Filtering:</source>
        <translation>Filtern:</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+1492"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location line="-1479"/>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Sorting:</source>
        <translation>Sortieren:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Analyze</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <location line="+133"/>
        <location line="+437"/>
        <location line="+489"/>
        <location line="+634"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location line="-1535"/>
        <location line="+437"/>
        <location line="+445"/>
        <location line="+634"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location line="-1301"/>
        <source>Tolerance Scaling</source>
        <translation>Toleranzskalierung</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+1709"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location line="-1457"/>
        <source>White Point:</source>
        <translation>Weißpunkt:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>L*</source>
        <translation>L*</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>a*</source>
        <translation>a*</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>b*</source>
        <translation>b*</translation>
    </message>
    <message>
        <location line="+247"/>
        <source>2D (L*a*b*)</source>
        <translation>2D (L*a*b*)</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+637"/>
        <source>Settings </source>
        <translation>Setup </translation>
    </message>
    <message>
        <location line="-608"/>
        <location line="+634"/>
        <source>. . .</source>
        <translation>. . .</translation>
    </message>
    <message>
        <location line="-573"/>
        <location line="+634"/>
        <source>View </source>
        <translation>Ansicht </translation>
    </message>
    <message>
        <location line="-542"/>
        <location line="+1903"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="-1750"/>
        <source>Sorting </source>
        <translation>Sortierung </translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Patches </source>
        <translation>Felder </translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+595"/>
        <source>Zoom </source>
        <translation>Zoom </translation>
    </message>
    <message>
        <location line="-575"/>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>LIN</source>
        <translation>LIN</translation>
    </message>
    <message>
        <location line="+345"/>
        <source>Target </source>
        <translation>Ziel </translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>.icc</source>
        <translation>.icc</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>.icc + .csv</source>
        <translation>.icc + .csv</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>11 Steps (10%)</source>
        <translation>11 Stufen (10%)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ink limit</source>
        <translation>Max. Farbauftrag</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <location line="+335"/>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Device Settings</source>
        <translation>Geräteeinstellungen</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Spot</source>
        <translation>Einzelfeld</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Measurement</source>
        <translation>Neue Messung</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>AutoExport</source>
        <translation>AutoExport</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Chart definition</source>
        <translation>Testform-Definition</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Data List</source>
        <translation>Datenliste</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Folder View</source>
        <translation>Ordneransicht</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Patch Color</source>
        <translation>Feldfarbe</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Patch Settings</source>
        <translation>Feldeinstellungen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+291"/>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <location line="-279"/>
        <source>              L*a*b* plot (L* + a*/b*) </source>
        <translation>              L*a*b*-Diagramm (L* + a*/b*) </translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+291"/>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <location line="-279"/>
        <source>          DENSITY BARS DIAGRAMS</source>
        <translation>          DICHTE-BALKENDIAGRAMME</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Patch</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+19"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+19"/>
        <source>Sequence</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+19"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+19"/>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Spectra</source>
        <translation>Spektren</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>toolBar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Analyze setting</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <location line="+154"/>
        <source>Reset to Default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Reference Profile Folder</source>
        <translation>Ordner der Referenzprofile öffnen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Measure User Illuminant</source>
        <translation>Benutzer-Lichtart messen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Load User Illuminant</source>
        <translation>Benutzer-Lichtart laden</translation>
    </message>
    <message>
        <location line="-1653"/>
        <source>Grey correction limit</source>
        <translation>Graulimit</translation>
    </message>
</context>
<context>
    <name>Vocabulary</name>
    <message>
        <location filename="../../core/cqsdatacenter_vocabulary.cpp" line="+34"/>
        <location line="+148"/>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <location line="-84"/>
        <location line="+84"/>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <location line="-98"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+55"/>
        <source>Sequence</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+1"/>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+1"/>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch ID</source>
        <translation>Feld-ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color Names</source>
        <translation>Farbnamen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Comment</source>
        <translation>Feldkommentar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Values</source>
        <translation>Gerätewerte</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+83"/>
        <source>Spectral Data</source>
        <translation>Spektraldaten</translation>
    </message>
    <message>
        <location line="-82"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+2"/>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sim.: Device Values</source>
        <translation>Sim.: Gerätewerte</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Patch Ref</source>
        <translation>Feld Ref.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Density ref</source>
        <translation>Dichte Ref.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status Max.</source>
        <translation>Status Max.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status Avg.</source>
        <translation>Status Mittel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status #...</source>
        <translation>Status Nr. ...</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Next to Measurement File</source>
        <translation>Neben der Messdatei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Criteria</source>
        <translation>Kriterien</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+120"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="-4"/>
        <source>Patch</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+3"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
</context>
<context>
    <name>WorkflowWindow</name>
    <message>
        <location filename="../../workflow/workflowwindow.ui" line="+13"/>
        <location line="+8"/>
        <source>Workflow</source>
        <translation>Arbeitsablauf</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../../app/startup.cpp" line="+22"/>
        <source>Failed to load the application data (%1).</source>
        <translation>Die Anwendungsdaten konnten nicht geladen werden (%1).</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to save the application data (%1).</source>
        <translation>Die Anwendungsdaten konnten nicht gespeichert werden (%1).</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The settings cannot be read. This run starts without them and leaves them as they are.</source>
        <translation>Die Einstellungen können nicht gelesen werden. Dieser Lauf beginnt ohne sie und lässt sie unverändert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings cannot be saved. Changes made in this run are not kept.</source>
        <translation>Die Einstellungen können nicht gespeichert werden. Änderungen in diesem Lauf bleiben nicht erhalten.</translation>
    </message>
</context>
</TS>
