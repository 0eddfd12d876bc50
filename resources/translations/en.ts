<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>APPLICATION_SPECIAL</name>
    <message>
        <location filename="../../widgets/cqssettingfilenameeditor.cpp" line="+149"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+30"/>
        <source>LanguageNameInNativeSpelling</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="+225"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+228"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+402"/>
        <source>Close Window</source>
        <translation>Close Window</translation>
    </message>
</context>
<context>
    <name>CALADownload</name>
    <message>
        <location filename="../../communication/caladownload.cpp" line="+86"/>
        <source>The adapter&apos;s serial number must be 8 digits.</source>
        <translation>The adapter&apos;s serial number must be 8 digits.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The calibration-data server address must be an https address.</source>
        <translation>The calibration-data server address must be an https address.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The calibration data could not be downloaded: %1</source>
        <translation>The calibration data could not be downloaded: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>The calibration-data server sent no usable file.</source>
        <translation>The calibration-data server sent no usable file.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Connection timed out.</source>
        <translation>Connection timed out.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The calibration-data server answered %1.</source>
        <translation>The calibration-data server answered %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The calibration data could not be stored.</source>
        <translation>The calibration data could not be stored.</translation>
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
        <translation>&lt;  Back</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+2"/>
        <location line="+165"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="-106"/>
        <location line="+44"/>
        <source>Communication failed.</source>
        <translation>Communication failed.</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Fetching tray information...</source>
        <translation>Fetching tray information...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Connection timed out.</source>
        <translation>Connection timed out.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Request was redirected.</source>
        <translation>Request was redirected.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+24"/>
        <source>No name</source>
        <translation>No name</translation>
    </message>
    <message>
        <location line="-24"/>
        <location line="+24"/>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Request succeeded.</source>
        <translation>Request succeeded.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Connected, sending print...</source>
        <translation>Connected, sending print...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sending print succesful.</source>
        <translation>Sending print succesful.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sending print failed.</source>
        <translation>Sending print failed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <source>The tray&apos;s paper size cannot be sent to the printer.</source>
        <translation>The tray&apos;s paper size cannot be sent to the printer.</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Can&apos;t connect or can&apos;t open file for transfer</source>
        <translation>Can&apos;t connect or can&apos;t open file for transfer</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Sending print...</source>
        <translation>Sending print...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stochastic</source>
        <translation>Stochastic</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+7"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Warning!
Invalid save location.</source>
        <translation>Warning!
Invalid save location.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source> was successfully saved at</source>
        <translation> was successfully saved at</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Printfile</source>
        <translation>Open Printfile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close Chart Printing</source>
        <translation>Close Chart Printing</translation>
    </message>
</context>
<context>
    <name>CIODataFile</name>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="+1342"/>
        <source>%1 is no device link that can be read.</source>
        <translation>%1 is no device link that can be read.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The correction curves need a link of 4 to 15 channels; %1 has %2.</source>
        <translation>The correction curves need a link of 4 to 15 channels; %1 has %2.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No correction curves can be read from %1.</source>
        <translation>No correction curves can be read from %1.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The correction curves could not be written to %1.</source>
        <translation>The correction curves could not be written to %1.</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>There is no data to export.</source>
        <translation>There is no data to export.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The export setting %1 does not exist (--exportsetting).</source>
        <translation>The export setting %1 does not exist (--exportsetting).</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_cgatsreader.cpp" line="+305"/>
        <source>%1 is no regular file.</source>
        <translation>%1 is no regular file.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 holds %2 patches; CGATS files of more than %3 patches cannot be read.</source>
        <translation>%1 holds %2 patches; CGATS files of more than %3 patches cannot be read.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 cannot be read as a CGATS file.</source>
        <translation>%1 cannot be read as a CGATS file.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>NUMBER_OF_FIELDS or NUMBER_OF_SETS is missing.</source>
        <translation>NUMBER_OF_FIELDS or NUMBER_OF_SETS is missing.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the data format (BEGIN_DATA_FORMAT) is missing.</source>
        <translation>the data format (BEGIN_DATA_FORMAT) is missing.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the file holds no data.</source>
        <translation>the file holds no data.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the data table ends before its last row is complete.</source>
        <translation>the data table ends before its last row is complete.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file holds fewer patches than the chart.</source>
        <translation>the file holds fewer patches than the chart.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_classic.cpp" line="+96"/>
        <location filename="../../exchange/ciodatafile_save.cpp" line="+280"/>
        <source>There are no measured patches to write.</source>
        <translation>There are no measured patches to write.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement holds no spectra to write.</source>
        <translation>The measurement holds no spectra to write.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-723"/>
        <location filename="../../exchange/ciodatafile_save.cpp" line="-27"/>
        <source>%1 patches: CGATS files of more than %2 patches cannot be read back.</source>
        <translation>%1 patches: CGATS files of more than %2 patches cannot be read back.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-117"/>
        <location line="+843"/>
        <source>%1 is no data export setting.</source>
        <translation>%1 is no data export setting.</translation>
    </message>
    <message>
        <source>There is no measurement to export; measure or open one first.</source>
        <translation>There is no measurement to export; measure or open one first.</translation>
    </message>
    <message>
        <location line="-785"/>
        <source>The values hold no spectra for %1; they were written under their own condition %2.</source>
        <translation>The values hold no spectra for %1; they were written under their own condition %2.</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>The data format &quot;%1&quot; names no column to write.</source>
        <translation>The data format &quot;%1&quot; names no column to write.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>There are no measured patches to export.</source>
        <translation>There are no measured patches to export.</translation>
    </message>
    <message>
        <location line="+613"/>
        <source>The measurement could not be saved for the G7 correction (%1).</source>
        <translation>The measurement could not be saved for the G7 correction (%1).</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The G7 correction is not plausible: %1. No target file was written.</source>
        <translation>The G7 correction is not plausible: %1. No target file was written.</translation>
    </message>
    <message>
        <location filename="../../exchange/ripcorrectioncheck.cpp" line="+29"/>
        <source>the correction curves are incomplete</source>
        <translation>the correction curves are incomplete</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>channel %1 has no value at %2 %</source>
        <translation>channel %1 has no value at %2 %</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel %1 puts ink on the paper (%2 %)</source>
        <translation>channel %1 puts ink on the paper (%2 %)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel %1 falls from %2 % to %3 % at %4 %</source>
        <translation>channel %1 falls from %2 % to %3 % at %4 %</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>channel %1 moves %2 % to %3 %</source>
        <translation>channel %1 moves %2 % to %3 %</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_save.cpp" line="-86"/>
        <source>The Measurement is not complete.</source>
        <translation>The Measurement is not complete.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_cgatsreader.cpp" line="+225"/>
        <source>the file holds no color values.</source>
        <translation>the file holds no color values.</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-266"/>
        <source>The measurement holds no densities for the RIP linearization file: colorimetric data (L*a*b* or XYZ only) cannot linearize a RIP.</source>
        <translation>The measurement holds no densities for the RIP linearization file: colorimetric data (L*a*b* or XYZ only) cannot linearize a RIP.</translation>
    </message>
</context>
<context>
    <name>CMeasureDataPrinterSave</name>
    <message>
        <location filename="../../communication/cmeasuredataupload.cpp" line="+538"/>
        <location line="+172"/>
        <location line="+6"/>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Warning!
Additional name must be added!</source>
        <translation>Warning!
Additional name must be added!</translation>
    </message>
</context>
<context>
    <name>CMeasureDataTransfer</name>
    <message>
        <location line="+151"/>
        <source>Send</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>CMeasureDataUpload</name>
    <message>
        <location line="-651"/>
        <source>Choose the printer to send to.</source>
        <translation>Choose the printer to send to.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The password of printer %1 is kept in the desktop keyring, which cannot be read in this session. Open the keyring, or delete the printer and add it again with its password.</source>
        <translation>The password of printer %1 is kept in the desktop keyring, which cannot be read in this session. Open the keyring, or delete the printer and add it again with its password.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No password is stored for printer %1. Delete the printer and add it again with its password.</source>
        <translation>No password is stored for printer %1. Delete the printer and add it again with its password.</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>The printer&apos;s answer was larger than %1 MB and was cut off; the upload is not known to have arrived.</source>
        <translation>The printer&apos;s answer was larger than %1 MB and was cut off; the upload is not known to have arrived.</translation>
    </message>
    <message>
        <source>The printer&apos;s answer came compressed as &quot;%1&quot;, which cannot be read; the upload is not known to have arrived.</source>
        <translation>The printer&apos;s answer came compressed as &quot;%1&quot;, which cannot be read; the upload is not known to have arrived.</translation>
    </message>
    <message>
        <source>The printer closed the connection before its answer was complete; the upload is not known to have arrived.</source>
        <translation>The printer closed the connection before its answer was complete; the upload is not known to have arrived.</translation>
    </message>
    <message>
        <source>The printer&apos;s compressed answer unpacks to more than %1 MB and was not read; the upload is not known to have arrived.</source>
        <translation>The printer&apos;s compressed answer unpacks to more than %1 MB and was not read; the upload is not known to have arrived.</translation>
    </message>
    <message>
        <source>The printer&apos;s compressed answer could not be unpacked; the upload is not known to have arrived.</source>
        <translation>The printer&apos;s compressed answer could not be unpacked; the upload is not known to have arrived.</translation>
    </message>
    <message>
        <location line="-284"/>
        <source>Data Transfer</source>
        <translation>Data Transfer</translation>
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
        <translation>&lt;  Back</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+230"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file %1 cannot be opened.</source>
        <translation>The file %1 cannot be opened.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The printer refused the data: it answered %1 %2.</source>
        <translation>The printer refused the data: it answered %1 %2.</translation>
    </message>
    <message>
        <location line="+139"/>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printers with the following IP addresses cannot be available.</source>
        <translation>Printers with the following IP addresses cannot be available.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please add an available printer to Printer Preference setting.</source>
        <translation>Please add an available printer to Printer Preference setting.</translation>
    </message>
</context>
<context>
    <name>CModel</name>
    <message>
        <location filename="../../core/cmodel.cpp" line="+76"/>
        <source>UrlOfHelpZURA</source>
        <translation>https://manual.quorintools.example/en</translation>
    </message>
</context>
<context>
    <name>CQSAnalyze</name>
    <message>
        <location filename="../../colour/analysispreview.cpp" line="+153"/>
        <source>Calculating values...</source>
        <translation>Calculating values...</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation>Error while calculating Preview Profile. Error code - </translation>
    </message>
</context>
<context>
    <name>CQSDataCenter</name>
    <message>
        <location filename="../../core/cqsdatacenter_scripts.cpp" line="+37"/>
        <location line="+3"/>
        <source>Failed to load the file.</source>
        <translation>Failed to load the file.</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Working folder may be invalid. Please set correct working folder in System.</source>
        <translation>Working folder may be invalid. Please set correct working folder in System.</translation>
    </message>
</context>
<context>
    <name>CQSFilterDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsfilterdialog.cpp" line="+134"/>
        <source>Custom Settings</source>
        <translation>Custom Settings</translation>
    </message>
    <message>
        <location line="+134"/>
        <location line="+4"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The filter file could not be deleted.</source>
        <translation>The filter file could not be deleted.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsfilterdialog.cpp" line="+0"/>
        <source>No filter file is there to copy the choice into; it was not saved.</source>
        <translation>No filter file is there to copy the choice into; it was not saved.</translation>
    </message>
    <message>
        <source>Shows the patches of these groups: %1</source>
        <translation>Shows the patches of these groups: %1</translation>
    </message>
    <message>
        <source>No patch group</source>
        <translation>No patch group</translation>
    </message>
</context>
<context>
    <name>CQSMainWindow</name>
    <message>
        <location filename="../../app/cqsmainwindow.cpp" line="+282"/>
        <source>The run was ended by signal %1 before it finished.</source>
        <translation>The run was ended by signal %1 before it finished.</translation>
    </message>
    <message>
        <location line="-165"/>
        <source>The link names a workflow script outside Command/Workflow of the working folder; nothing was started: %1</source>
        <translation>The link names a workflow script outside Command/Workflow of the working folder; nothing was started: %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>ERROR: support data missing, please reinstall the application!</source>
        <translation>ERROR: support data missing, please reinstall the application!</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_commander.cpp" line="+344"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+105"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1 is not available in this version.</source>
        <translation>%1 is not available in this version.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The script names a program outside the program folder: %1</source>
        <translation>The script names a program outside the program folder: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Cannot start %1.</source>
        <translation>Cannot start %1.</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+160"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="-132"/>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_system.cpp" line="-72"/>
        <location line="+59"/>
        <location line="+19"/>
        <source>Data path</source>
        <translation>Data path</translation>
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
        <translation>Open Directory</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected folder is not a valid working folder</source>
        <translation>The selected folder is not a valid working folder</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The stored printer list is damaged; it was left as it is.</source>
        <translation>The stored printer list is damaged; it was left as it is.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No more than %1 printers can be stored.</source>
        <translation>No more than %1 printers can be stored.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>https://support.quorintools.example/</source>
        <translation>https://support.quorintools.example/</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_commander.cpp" line="+18"/>
        <source>No program to show PDF files could be started for %1.</source>
        <translation>No program to show PDF files could be started for %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+2"/>
        <source>No program could open %1.</source>
        <translation>No program could open %1.</translation>
    </message>
</context>
<context>
    <name>CQSMeasureWindow</name>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="+1534"/>
        <source>The instrument %1 was disconnected; the unattended run ends.</source>
        <translation>The instrument %1 was disconnected; the unattended run ends.</translation>
    </message>
    <message>
        <location line="-1465"/>
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer mode On</source>
        <translation>Developer mode On</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Found %1 device(s), searching...</source>
        <translation>Found %1 device(s), searching...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No devices found</source>
        <translation>No devices found</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Found %1 device(s)</source>
        <translation>Found %1 device(s)</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>Serial #</source>
        <translation>Serial #</translation>
    </message>
    <message>
        <location line="+186"/>
        <source>Searching...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+1102"/>
        <location line="+678"/>
        <source>Error occurred in SDK. Please recover by reconnecting the instrument.</source>
        <translation>Error occurred in SDK. Please recover by reconnecting the instrument.</translation>
    </message>
    <message>
        <location line="-1771"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>The device battery is low.</source>
        <translation>The device battery is low.</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+257"/>
        <location line="+1226"/>
        <location line="+47"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-1471"/>
        <location line="+162"/>
        <source>Skip calibration</source>
        <translation>Skip calibration</translation>
    </message>
    <message>
        <location line="-162"/>
        <location line="+162"/>
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Auto, calibrated, recertification recommended</source>
        <translation>Auto, calibrated, recertification recommended</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Auto, calibrated</source>
        <translation>Auto, calibrated</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Aperture:</source>
        <translation>Aperture:</translation>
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
        <translation>Verify patch recognition:</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+16"/>
        <location line="+99"/>
        <source>Calibrated</source>
        <translation>Calibrated</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reflective</source>
        <translation>Reflective</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+84"/>
        <source>Not calibrated</source>
        <translation>Not calibrated</translation>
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
        <translation>Calibrate the device.
The device must seat firmly on the calibration plate.
It may take some time</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Calibration recommended</source>
        <translation>Calibration recommended</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>&lt;p&gt;&lt;b&gt;We’ve detected an old generation instrument.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Substrates with optical brighteners can not be measured according to today&apos;s standards.&lt;br&gt;&lt;br&gt;As a result, evaluations in quality assurance according to today&apos;s industry standards will be wrong.&lt;br&gt;The magnitude of the error depends on the substrate.&lt;br&gt;&lt;br&gt;We recommend to switch to a new generation instrument which can handle at least the measuring conditions M0, M1 and M2.&lt;br&gt;(QUORIN-3, QUORIN-6 or TZ-4/TZ-2BT/TZ-2).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;We’ve detected an old generation instrument.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Substrates with optical brighteners can not be measured according to today&apos;s standards.&lt;br&gt;&lt;br&gt;As a result, evaluations in quality assurance according to today&apos;s industry standards will be wrong.&lt;br&gt;The magnitude of the error depends on the substrate.&lt;br&gt;&lt;br&gt;We recommend to switch to a new generation instrument which can handle at least the measuring conditions M0, M1 and M2.&lt;br&gt;(QUORIN-3, QUORIN-6 or TZ-4/TZ-2BT/TZ-2).&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+272"/>
        <source>Next  &gt;</source>
        <translation>Next  &gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Back</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The instrument %1 needs a person to calibrate it; the unattended run ends.</source>
        <translation>The instrument %1 needs a person to calibrate it; the unattended run ends.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No instrument was found; the unattended run ends.</source>
        <translation>No instrument was found; the unattended run ends.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The instrument %1 could not be connected; the unattended run ends.</source>
        <translation>The instrument %1 could not be connected; the unattended run ends.</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>No chart is open: the measured value was not stored.</source>
        <translation>No chart is open: the measured value was not stored.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+28"/>
        <source>A measured value lies outside the chart and was not stored.</source>
        <translation>A measured value lies outside the chart and was not stored.</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start a new measurement?
Yes: new measurement, No: overwrite the shown one.</source>
        <translation>Start a new measurement?
Yes: new measurement, No: overwrite the shown one.</translation>
    </message>
    <message>
        <location line="+472"/>
        <location line="+52"/>
        <source>The chart&apos;s barcode cannot be used; the chart is recognised instead.</source>
        <translation>The chart&apos;s barcode cannot be used; the chart is recognised instead.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The scanned image is damaged and was not kept.</source>
        <translation>The scanned image is damaged and was not kept.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The chart reader delivered no image; measuring without recognition.</source>
        <translation>The chart reader delivered no image; measuring without recognition.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The chart reader delivered no scan of the sheet; the sheet was not measured.</source>
        <translation>The chart reader delivered no scan of the sheet; the sheet was not measured.</translation>
    </message>
    <message>
        <location line="-811"/>
        <source>The chart reader could not start the scan (error %1); the sheet was not measured.</source>
        <translation>The chart reader could not start the scan (error %1); the sheet was not measured.</translation>
    </message>
    <message>
        <source>The chart changed as the sheet was fed: the sheet was given back unread. Feed it again.</source>
        <translation>The chart changed as the sheet was fed: the sheet was given back unread. Feed it again.</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>%1 instruments were found (%2); an unattended run uses an instrument only when it is the only one.</source>
        <translation>%1 instruments were found (%2); an unattended run uses an instrument only when it is the only one.</translation>
    </message>
    <message>
        <location line="+792"/>
        <source>The network settings could not be read from the instrument.</source>
        <translation>The network settings could not be read from the instrument.</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Please fill in all fields.</source>
        <translation>Please fill in all fields.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Failed to save the settings.</source>
        <translation>Failed to save the settings.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Settings have been saved.
Please restart the device.</source>
        <translation>Settings have been saved.
Please restart the device.</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Please enter the adapter&apos;s serial number.</source>
        <translation>Please enter the adapter&apos;s serial number.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The calibration data cannot be downloaded.</source>
        <translation>The calibration data cannot be downloaded.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The calibration data could not be saved in %1.</source>
        <translation>The calibration data could not be saved in %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The calibration data could not be copied.</source>
        <translation>The calibration data could not be copied.</translation>
    </message>
</context>
<context>
    <name>CQSPrinterAdd</name>
    <message>
        <location filename="../../communication/cqsprinteradd.cpp" line="+77"/>
        <location line="+5"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>No more than %1 printers can be stored.</source>
        <translation>No more than %1 printers can be stored.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The stored printer list is damaged; no printer was added.</source>
        <translation>The stored printer list is damaged; no printer was added.</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>The printer list was changed, but the settings could not be saved. The change is kept and saved with the settings when they can be saved.</source>
        <translation>The printer list was changed, but the settings could not be saved. The change is kept and saved with the settings when they can be saved.</translation>
    </message>
</context>
<context>
    <name>CQSProfiler</name>
    <message>
        <location filename="../../profiler/cqsprofiler.cpp" line="+130"/>
        <source>Calculating values...</source>
        <translation>Calculating values...</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>The profiler setting holds a number out of range: %1</source>
        <translation>The profiler setting holds a number out of range: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation>Error while calculating Preview Profile. Error code - </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The profile could not be built.</source>
        <translation>The profile could not be built.</translation>
    </message>
</context>
<context>
    <name>CQSProfilerWindow</name>
    <message>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2295"/>
        <source>No data store holds the correction curves.</source>
        <translation>No data store holds the correction curves.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The correction curves could not be written (%1).</source>
        <translation>The correction curves could not be written (%1).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The correction curves could not be copied to %1.</source>
        <translation>The correction curves could not be copied to %1.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Channels left as printed (the setting has no aims for them): %1</source>
        <translation>Channels left as printed (the setting has no aims for them): %1</translation>
    </message>
    <message>
        <source>Grey balance left as printed: the chart has no overprints of cyan, magenta and yellow (64 are needed), so the link only brings the grey to its G7 lightness.</source>
        <translation>Grey balance left as printed: the chart has no overprints of cyan, magenta and yellow (64 are needed), so the link only brings the grey to its G7 lightness.</translation>
    </message>
    <message>
        <source>Grey balance estimated from the single-ink ramps: the chart has no overprints of cyan, magenta and yellow (64 are needed) to check it; measure the grey after printing.</source>
        <translation>Grey balance estimated from the single-ink ramps: the chart has no overprints of cyan, magenta and yellow (64 are needed) to check it; measure the grey after printing.</translation>
    </message>
    <message>
        <location line="+284"/>
        <source>The link %1 was written, but not its correction curves:
%2</source>
        <translation>The link %1 was written, but not its correction curves:
%2</translation>
    </message>
    <message>
        <location line="+95"/>
        <location line="+27"/>
        <source>The workflow names no profiler setting; give one with --profiler --profilesetting.</source>
        <translation>The workflow names no profiler setting; give one with --profiler --profilesetting.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The profiler setting %1 has no %2 beside it; a setting is read from its .ps file.</source>
        <translation>The profiler setting %1 has no %2 beside it; a setting is read from its .ps file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is not a profiler setting (--profilesetting).</source>
        <translation>%1 is not a profiler setting (--profilesetting).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement data to build from; give it with --profiler --profiledata.</source>
        <translation>The workflow names no measurement data to build from; give it with --profiler --profiledata.</translation>
    </message>
    <message>
        <location line="-2831"/>
        <source>The measurement data %1 does not exist (--profiledata).</source>
        <translation>The measurement data %1 does not exist (--profiledata).</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Developer mode On</source>
        <translation>Developer mode On</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+918"/>
        <location line="+390"/>
        <location line="+171"/>
        <location line="+897"/>
        <location line="+150"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-2501"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+227"/>
        <source>Cannot close the window because values are calculating...</source>
        <translation>Cannot close the window because values are calculating...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The %1 window cannot be opened.</source>
        <translation>The %1 window cannot be opened.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+586"/>
        <location line="+355"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location line="-914"/>
        <source>Next to Measurement File</source>
        <translation>Next to Measurement File</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select...</source>
        <translation>Select...</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>The file is not a Profiler settings or it is malformed/corrupt</source>
        <translation>The file is not a Profiler settings or it is malformed/corrupt</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Profiler Setting File does not exist</source>
        <translation>Profiler Setting File does not exist</translation>
    </message>
    <message>
        <location line="+111"/>
        <location line="+1969"/>
        <source>The profiler setting holds a number out of range: %1</source>
        <translation>The profiler setting holds a number out of range: %1</translation>
    </message>
    <message>
        <location line="-1958"/>
        <location line="+1217"/>
        <source>Profiler Setting File is corrupted</source>
        <translation>Profiler Setting File is corrupted</translation>
    </message>
    <message>
        <location line="-1185"/>
        <source>Destination/Printer</source>
        <translation>Destination/Printer</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1547"/>
        <source>Measurement Data</source>
        <translation>Measurement Data</translation>
    </message>
    <message>
        <location line="-621"/>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <location line="-857"/>
        <location line="+1483"/>
        <source>Custom Settings</source>
        <translation>Custom Settings</translation>
    </message>
    <message>
        <location line="-2252"/>
        <source>Failed to load file.</source>
        <translation>Failed to load file.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The measurement data %1 is a folder, not a file (--profiledata).</source>
        <translation>The measurement data %1 is a folder, not a file (--profiledata).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The measurement data %1 is a FIFO, not a file (--profiledata).</source>
        <translation>The measurement data %1 is a FIFO, not a file (--profiledata).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement data %1 is a device, not a file (--profiledata).</source>
        <translation>The measurement data %1 is a device, not a file (--profiledata).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement data %1 is no regular file (--profiledata).</source>
        <translation>The measurement data %1 is no regular file (--profiledata).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement data %1 cannot be read (--profiledata).</source>
        <translation>The measurement data %1 cannot be read (--profiledata).</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Measure</source>
        <comment>tool</comment>
        <translation>Measure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Visualize</source>
        <comment>tool</comment>
        <translation>Visualize</translation>
    </message>
    <message>
        <location line="+203"/>
        <location line="+424"/>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <location line="-354"/>
        <source>Linearization</source>
        <translation>Linearization</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>The profiler setting cannot be read: %1</source>
        <translation>The profiler setting cannot be read: %1</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>%1 does not exist</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>neither %1 nor %2 exists</source>
        <translation>neither %1 nor %2 exists</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>no private copy of %1 can be made for the profile builder</source>
        <translation>no private copy of %1 can be made for the profile builder</translation>
    </message>
    <message>
        <location line="+425"/>
        <source>The selected source profile is not a device profile.
Do you want to select a new profile?</source>
        <translation>The selected source profile is not a device profile.
Do you want to select a new profile?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected source profile is not a device link profile or does not match the selected destination.
Do you want to select a new device link profile?</source>
        <translation>The selected source profile is not a device link profile or does not match the selected destination.
Do you want to select a new device link profile?</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+29"/>
        <location line="+21"/>
        <location line="+126"/>
        <location line="+995"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="-1153"/>
        <source>The selected destination profile is not a printer profile.
Do you want to select a new profile?</source>
        <translation>The selected destination profile is not a printer profile.
Do you want to select a new profile?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The selected destination profile is not a device link profile or does not match the selected source.
Do you want to select a new profile?</source>
        <translation>The selected destination profile is not a device link profile or does not match the selected source.
Do you want to select a new profile?</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The measurement files cannot be merged.</source>
        <translation>The measurement files cannot be merged.</translation>
    </message>
    <message>
        <location line="-108"/>
        <source>The source profile %1 is not a readable ICC profile.</source>
        <translation>The source profile %1 is not a readable ICC profile.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is not a readable ICC profile.</source>
        <translation>The destination profile %1 is not a readable ICC profile.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The source profile %1 is a device link (%2 to %3), not a device profile.</source>
        <translation>The source profile %1 is a device link (%2 to %3), not a device profile.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is a device link (%2 to %3), not a device profile.</source>
        <translation>The destination profile %1 is a device link (%2 to %3), not a device profile.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The source profile %1 is a device profile (%2), not a device link.</source>
        <translation>The source profile %1 is a device profile (%2), not a device link.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is a device profile (%2), not a device link.</source>
        <translation>The destination profile %1 is a device profile (%2), not a device link.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The source link %1 puts out %2, and the destination link %3 takes %4: the two do not chain into one direct link.</source>
        <translation>The source link %1 puts out %2, and the destination link %3 takes %4: the two do not chain into one direct link.</translation>
    </message>
    <message>
        <location line="-990"/>
        <source>The measurement file %1 cannot be used: %2</source>
        <translation>The measurement file %1 cannot be used: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement file %1 cannot be read.</source>
        <translation>The measurement file %1 cannot be read.</translation>
    </message>
    <message>
        <location line="+1117"/>
        <location line="+1359"/>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>Copies of patches printed more than once in %1:
%2</source>
        <translation>Copies of patches printed more than once in %1:
%2</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The profiles %1 and %2 cannot be made into one link.</source>
        <translation>The profiles %1 and %2 cannot be made into one link.</translation>
    </message>
    <message>
        <location line="-1535"/>
        <source>The measurement data do not fit the profiler setting.</source>
        <translation>The measurement data do not fit the profiler setting.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Selected profile has the wrong format</source>
        <translation>Selected profile has the wrong format</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>There is no storage folder yet. Please choose the measurement data or another storage location.</source>
        <translation>There is no storage folder yet. Please choose the measurement data or another storage location.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+7"/>
        <source>The storage folder %1 does not exist. Please choose another storage location.</source>
        <translation>The storage folder %1 does not exist. Please choose another storage location.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The storage folder %1 cannot be written to (%2). Please choose another storage location.</source>
        <translation>The storage folder %1 cannot be written to (%2). Please choose another storage location.</translation>
    </message>
    <message>
        <location line="+221"/>
        <source>automatic</source>
        <translation>automatic</translation>
    </message>
    <message>
        <location line="+367"/>
        <location line="+49"/>
        <source>(modified)</source>
        <translation>(modified)</translation>
    </message>
    <message>
        <location line="+427"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Error parsing settings file</source>
        <translation>Error parsing settings file</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>Profiling OK: %1</source>
        <translation>Profiling OK: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Profiling OK but failed to copy file: %1</source>
        <translation>Profiling OK but failed to copy file: %1</translation>
    </message>
    <message>
        <location line="-227"/>
        <location line="+259"/>
        <source>Profiling canceled</source>
        <translation>Profiling canceled</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Profiling OK: %1
Copy: %2</source>
        <translation>Profiling OK: %1
Copy: %2</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Profiling error %1
</source>
        <translation>Profiling error %1
</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Please check the measurement files and ICC profiles used,
as well as the access rights to the desired storage location.</source>
        <translation>Please check the measurement files and ICC profiles used,
as well as the access rights to the desired storage location.</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Created File Name</source>
        <translation>Created File Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Storage Location</source>
        <translation>Storage Location</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>The reference profile %1 is not a readable ICC profile.</source>
        <translation>The reference profile %1 is not a readable ICC profile.</translation>
    </message>
    <message>
        <location line="-2418"/>
        <location line="+44"/>
        <source>Please select a profiler setting</source>
        <translation>Please select a profiler setting</translation>
    </message>
    <message>
        <location line="+2398"/>
        <source>Profiler Setting</source>
        <translation>Profiler Setting</translation>
    </message>
    <message>
        <source>Correction curves: %1</source>
        <translation>Correction curves: %1</translation>
    </message>
    <message>
        <source>Copy of the correction curves: %1</source>
        <translation>Copy of the correction curves: %1</translation>
    </message>
</context>
<context>
    <name>CQSReport</name>
    <message>
        <location filename="../../datawindow/analysis/cqsreport.cpp" line="+540"/>
        <location line="+37"/>
        <source>no data</source>
        <translation>no data</translation>
    </message>
    <message>
        <location line="-515"/>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+320"/>
        <location line="+23"/>
        <source>Criteria</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <location line="-342"/>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch</source>
        <translation>Patch</translation>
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
        <translation>There is no data window to report on.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The label template %1 cannot be read; no PDF was written.</source>
        <translation>The label template %1 cannot be read; no PDF was written.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The report template %1 cannot be read; no PDF was written.</source>
        <translation>The report template %1 cannot be read; no PDF was written.</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report Details</source>
        <translation>Report Details</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jobname</source>
        <translation>Jobname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date / Time</source>
        <translation>Date / Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tolerance Scaling</source>
        <translation>Tolerance Scaling</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference Type</source>
        <translation>Reference Type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference File</source>
        <translation>Reference File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement File</source>
        <translation>Measurement File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement Condition</source>
        <translation>Measurement Condition</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Observer</source>
        <translation>Observer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illuminant</source>
        <translation>Illuminant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density Status</source>
        <translation>Density Status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density Mode</source>
        <translation>Density Mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evaluation</source>
        <translation>Evaluation</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Detail Report</source>
        <translation>Detail Report</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Reference File, Relative White Point</source>
        <translation>Reference File, Relative White Point</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, ID</source>
        <translation>Measurement, Single Patch, ID</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Sequence</source>
        <translation>Measurement, Single Patch, Sequence</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Filter</source>
        <translation>Measurement, Single Patch, Filter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference File, Absolute White Point</source>
        <translation>Reference File, Absolute White Point</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>The PDF file %1 cannot be written:
%2</source>
        <translation>The PDF file %1 cannot be written:
%2</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The PDF file %1 could not be finished:
%2</source>
        <translation>The PDF file %1 could not be finished:
%2</translation>
    </message>
    <message>
        <location line="-501"/>
        <source>Export PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <location line="+278"/>
        <source>Serial No.</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Absolute</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Relative</source>
        <translation>Relative</translation>
    </message>
    <message>
        <location line="-243"/>
        <source>The report was saved as %1, but no program to show PDF files could be started.</source>
        <translation>The report was saved as %1, but no program to show PDF files could be started.</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsreport.cpp" line="+0"/>
        <source>The data shown has not been analysed; no PDF was written.</source>
        <translation>The data shown has not been analysed; no PDF was written.</translation>
    </message>
</context>
<context>
    <name>CQSScanView</name>
    <message>
        <location filename="../../datawindow/chartview/cqsscanview.cpp" line="+555"/>
        <source>The sheet has no image.</source>
        <translation>The sheet has no image.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The image of sheet %1 is damaged and cannot be shown.</source>
        <translation>The image of sheet %1 is damaged and cannot be shown.</translation>
    </message>
</context>
<context>
    <name>CQSSettingFileNameEditor</name>
    <message>
        <location filename="../../widgets/cqssettingfilenameeditor.cpp" line="+75"/>
        <location line="+123"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>The template %1 cannot be read.</source>
        <translation>The template %1 cannot be read.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <source>The file %1 cannot be written.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The template has no element for %1; the copy keeps the template&apos;s values there.</source>
        <translation>The template has no element for %1; the copy keeps the template&apos;s values there.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+17"/>
        <source>Please enter a file name without folders.</source>
        <translation>Please enter a file name without folders.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Enter new file name</source>
        <translation>Enter new file name</translation>
    </message>
</context>
<context>
    <name>CQSVersion</name>
    <message>
        <location filename="../../widgets/versionlabels.cpp" line="+44"/>
        <source>Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, without permission is prohibited.</source>
        <translation>Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, without permission is prohibited.</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Color management for print production.</source>
        <translation>Color management for print production.</translation>
    </message>
</context>
<context>
    <name>CQSVisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+868"/>
        <source>The chart reader could not read the chart; the unattended run ends.</source>
        <translation>The chart reader could not read the chart; the unattended run ends.</translation>
    </message>
    <message>
        <location line="+392"/>
        <source>The instrument %1 was disconnected during the measurement; the unattended run ends.</source>
        <translation>The instrument %1 was disconnected during the measurement; the unattended run ends.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The instrument %1 reports: %2; the unattended run ends.</source>
        <translation>The instrument %1 reports: %2; the unattended run ends.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="+66"/>
        <source>it is the chart being measured</source>
        <translation>it is the chart being measured</translation>
    </message>
    <message>
        <source>The measurement was saved as %1 instead of %2.</source>
        <translation>The measurement was saved as %1 instead of %2.</translation>
    </message>
    <message>
        <source>The measurement is lost: %1 readings could not be saved.</source>
        <translation>The measurement is lost: %1 readings could not be saved.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>a folder of that name lies there</source>
        <translation>a folder of that name lies there</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the folder %1 takes no file</source>
        <translation>the folder %1 takes no file</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_report.cpp" line="+80"/>
        <source>The report&apos;s chart pictures cannot be written (%1); no report was written.</source>
        <translation>The report&apos;s chart pictures cannot be written (%1); no report was written.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+115"/>
        <source>The workflow names no chart to analyse; give one with --measure --chart.</source>
        <translation>The workflow names no chart to analyse; give one with --measure --chart.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="+1387"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+5"/>
        <source>The chart %1 does not exist (--chart).</source>
        <translation>The chart %1 does not exist (--chart).</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+17"/>
        <location line="+8"/>
        <source>The workflow has no analysis setting; give one with --analyze --analyzesetting.</source>
        <translation>The workflow has no analysis setting; give one with --analyze --analyzesetting.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The analysis setting %1 does not exist (--analyzesetting).</source>
        <translation>The analysis setting %1 does not exist (--analyzesetting).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement to analyse; give one with --analyzesource.</source>
        <translation>The workflow names no measurement to analyse; give one with --analyzesource.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The measurement %1 does not exist (--analyzesource).</source>
        <translation>The measurement %1 does not exist (--analyzesource).</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-69"/>
        <source>The workflow names no chart to measure; give one with --measure --chart.</source>
        <translation>The workflow names no chart to measure; give one with --measure --chart.</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>The workflow needs a person to choose its measurement file: no command-line option fills its &quot;MeasurementFile&quot; record, so an unattended run cannot.</source>
        <translation>The workflow needs a person to choose its measurement file: no command-line option fills its &quot;MeasurementFile&quot; record, so an unattended run cannot.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The measurement file %1 does not exist.</source>
        <translation>The measurement file %1 does not exist.</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="+1588"/>
        <location line="+42"/>
        <location line="+229"/>
        <source>no data</source>
        <translation>no data</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="+97"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+22"/>
        <source>Enable unencrypted files</source>
        <translation>Enable unencrypted files</translation>
    </message>
    <message>
        <location line="+81"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-891"/>
        <location line="+633"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="+433"/>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location line="+184"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+123"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+174"/>
        <source>The measurement was closed before every patch was measured.</source>
        <translation>The measurement was closed before every patch was measured.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please select:</source>
        <translation>Please select:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to Cancel the workflow,
go Back to the previous step
or Continue the measurement?</source>
        <translation>Do you want to Cancel the workflow,
go Back to the previous step
or Continue the measurement?</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-57"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Continue  &gt;</source>
        <translation>Continue  &gt;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The measurement could not be saved. Close the window and discard it?</source>
        <translation>The measurement could not be saved. Close the window and discard it?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot close the window because values are calculating...</source>
        <translation>Cannot close the window because values are calculating...</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+230"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="-491"/>
        <source>Disable unencrypted files</source>
        <translation>Disable unencrypted files</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-1759"/>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fail</source>
        <translation>Fail</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+872"/>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="+519"/>
        <location line="+152"/>
        <location line="+92"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="+476"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-915"/>
        <location line="+257"/>
        <location line="+107"/>
        <location line="+14"/>
        <location line="+187"/>
        <location line="+137"/>
        <location line="+6"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+150"/>
        <location line="+6"/>
        <location line="+4"/>
        <location line="+11"/>
        <location line="+9"/>
        <location line="+28"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_open.cpp" line="+208"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-155"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="-700"/>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+86"/>
        <source>Criteria</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="+846"/>
        <source>Patch</source>
        <translation>Patch</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-180"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Criteria, reference and measurement settings</source>
        <translation>Criteria, reference and measurement settings</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+45"/>
        <source>Automatic Calculation</source>
        <translation>Automatic Calculation</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Analyze setting</source>
        <translation>Analyze setting</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Point</source>
        <translation>White Point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Calculate</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <location line="+112"/>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="-207"/>
        <source>Custom Settings</source>
        <translation>Custom Settings</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The analysis setting cannot be read (code %1):
%2</source>
        <translation>The analysis setting cannot be read (code %1):
%2</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="+140"/>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+125"/>
        <source> - please select - </source>
        <translation> - please select - </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="+66"/>
        <source>Custom Files</source>
        <translation>Custom Files</translation>
    </message>
    <message>
        <location line="+146"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-4"/>
        <source>The measurement condition of analyze setting is different from the measurement data.</source>
        <translation>The measurement condition of analyze setting is different from the measurement data.</translation>
    </message>
    <message>
        <location line="+207"/>
        <source>No analysis setting is given.</source>
        <translation>No analysis setting is given.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The analysis source %1 does not exist.</source>
        <translation>The analysis source %1 does not exist.</translation>
    </message>
    <message>
        <location line="+62"/>
        <location line="+10"/>
        <location line="+27"/>
        <source>Analysis Result: Comparison of Measurement and Reference File</source>
        <translation>Analysis Result: Comparison of Measurement and Reference File</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Reference %1: %2 cannot be loaded (code %3).</source>
        <translation>Reference %1: %2 cannot be loaded (code %3).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+12"/>
        <source>The evaluation was not run.</source>
        <translation>The evaluation was not run.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Reference %1: %2 has %3 device channels, the chart %4.</source>
        <translation>Reference %1: %2 has %3 device channels, the chart %4.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Measurement and reference have different number of patches.</source>
        <translation>Measurement and reference have different number of patches.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference </source>
        <translation>Reference </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Patch Count of Reference:</source>
        <translation>Patch Count of Reference:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch Count of Measurement:</source>
        <translation>Patch Count of Measurement:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Matching Patches:</source>
        <translation>Matching Patches:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The evaluation will be calculated using the matching patches.</source>
        <translation>The evaluation will be calculated using the matching patches.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Calculating values...</source>
        <translation>Calculating values...</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Error retrieving measurement data.</source>
        <translation>Error retrieving measurement data.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error calculating values.</source>
        <translation>Error calculating values.</translation>
    </message>
    <message>
        <location line="+344"/>
        <source>Error performing Analyze.</source>
        <translation>Error performing Analyze.</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Tolerance Scaling: </source>
        <translation>Tolerance Scaling: </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="-490"/>
        <source>Reference File, Absolute White Point</source>
        <translation>Reference File, Absolute White Point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference File, Relative White Point</source>
        <translation>Reference File, Relative White Point</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement Export Setting</source>
        <translation>Measurement Export Setting</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, ID</source>
        <translation>Measurement, Single Patch, ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement, Single Patch, Sequence</source>
        <translation>Measurement, Single Patch, Sequence</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Filter</source>
        <translation>Measurement, Single Patch, Filter</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-255"/>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Absolute</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative</source>
        <translation>Relative</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>The setting lists %1 criteria; only the first %2 are evaluated.</source>
        <translation>The setting lists %1 criteria; only the first %2 are evaluated.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The list has status columns for the first %1 criteria; the status of criteria %2 to %3 is shown in the table only.</source>
        <translation>The list has status columns for the first %1 criteria; the status of criteria %2 to %3 is shown in the table only.</translation>
    </message>
    <message>
        <location line="+247"/>
        <source>Please use the latest analyze setting file to create a custom file.</source>
        <translation>Please use the latest analyze setting file to create a custom file.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please save the reference export setting file first and then create a custom analyze setting file.</source>
        <translation>Please save the reference export setting file first and then create a custom analyze setting file.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="-195"/>
        <source>Warning </source>
        <translation>Warning </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="+47"/>
        <location line="+243"/>
        <source>%1 cannot be deleted.</source>
        <translation>%1 cannot be deleted.</translation>
    </message>
    <message>
        <location line="-152"/>
        <source>Color Data Parameter</source>
        <translation>Color Data Parameter</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 is no reference file (.txt, .cie, .ref, .icc, .icm).</source>
        <translation>%1 is no reference file (.txt, .cie, .ref, .icc, .icm).</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-140"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-181"/>
        <location line="+177"/>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../datawindow/frame/windowprompts.cpp" line="+84"/>
        <source>Enter new file name</source>
        <translation>Enter new file name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter a file name without folder ending in .txt, .cie, .ref, .icc or .icm.</source>
        <translation>Please enter a file name without folder ending in .txt, .cie, .ref, .icc or .icm.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+19"/>
        <source>%1 cannot be copied to %2.</source>
        <translation>%1 cannot be copied to %2.</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>%1 cannot be replaced.</source>
        <translation>%1 cannot be replaced.</translation>
    </message>
    <message>
        <location line="+38"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-300"/>
        <location line="+612"/>
        <location line="+45"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-150"/>
        <location line="+10"/>
        <source>Open</source>
        <translation>Open</translation>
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
        <translation>Sequence</translation>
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
        <translation>Warning!
You have entered an invalid patch </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please check List View or Patch Window to enter a valid </source>
        <translation>Please check List View or Patch Window to enter a valid </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The reference cannot be made from the measurement (code %1).</source>
        <translation>The reference cannot be made from the measurement (code %1).</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The measurement cannot be exported as reference (code %1):
%2</source>
        <translation>The measurement cannot be exported as reference (code %1):
%2</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_chartview.cpp" line="+213"/>
        <location line="+5"/>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <location line="+561"/>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-931"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-6"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Already in Measure Mode</source>
        <translation>Already in Measure Mode</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please select a file to measure</source>
        <translation>Please select a file to measure</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+76"/>
        <source>No Measurement file has been selected.
Please select a Measurement file </source>
        <translation>No Measurement file has been selected.
Please select a Measurement file </translation>
    </message>
    <message>
        <location line="-72"/>
        <source>The Measurement is not complete.
Please select a complete Measurement </source>
        <translation>The Measurement is not complete.
Please select a complete Measurement </translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+11"/>
        <location line="+515"/>
        <location line="+452"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+157"/>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-37"/>
        <location line="+45"/>
        <source>Error</source>
        <translation>Error</translation>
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
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+16"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="-759"/>
        <source>No print file found.</source>
        <translation>No print file found.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chart printing is not available.</source>
        <translation>Chart printing is not available.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Data transfer is not available.</source>
        <translation>Data transfer is not available.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Machine calibration upload is not available.</source>
        <translation>Machine calibration upload is not available.</translation>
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
        <translation>Failed to load file.</translation>
    </message>
    <message>
        <location line="-937"/>
        <source>Illuminant Measurement</source>
        <translation>Illuminant Measurement</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-475"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-132"/>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+0"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="+0"/>
        <source>Emissive</source>
        <translation>Emissive</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-4"/>
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+256"/>
        <location line="+15"/>
        <source>Failed to prepare data.</source>
        <translation>Failed to prepare data.</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <location line="-401"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-14"/>
        <location line="+8"/>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+332"/>
        <source>%1 (%2) (*%3)</source>
        <translation>%1 (%2) (*%3)</translation>
    </message>
    <message>
        <location line="+107"/>
        <location line="+280"/>
        <source>Invalid file name.</source>
        <translation>Invalid file name.</translation>
    </message>
    <message>
        <location line="-266"/>
        <location line="+1"/>
        <location line="+59"/>
        <source>File exported successfully.</source>
        <translation>File exported successfully.</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Failed to read data.</source>
        <translation>Failed to read data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write data.</source>
        <translation>Failed to write data.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Please select only measurement files</source>
        <translation>Please select only measurement files</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please select measurement files from single folder</source>
        <translation>Please select measurement files from single folder</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Export Results</source>
        <translation>Export Results</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total number of files averaged successfully: </source>
        <translation>Total number of files averaged successfully: </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Failed to read the chart definition file.</source>
        <translation>Failed to read the chart definition file.</translation>
    </message>
    <message>
        <location line="+113"/>
        <location line="+13"/>
        <location line="+1"/>
        <source>Imported Successfully</source>
        <translation>Imported Successfully</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 copy</source>
        <comment>the name of a stored measurement whose own name is taken</comment>
        <translation>%1 copy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 copy %2</source>
        <comment>the name of a stored measurement whose own name is taken; %2 counts from 2</comment>
        <translation>%1 copy %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Stored as &quot;%1&quot;: a measurement named &quot;%2&quot; already lies beside the chart.</source>
        <translation>Stored as &quot;%1&quot;: a measurement named &quot;%2&quot; already lies beside the chart.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+3"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+105"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="+60"/>
        <source>Rename failed</source>
        <translation>Rename failed</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-216"/>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+10"/>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Average and Export as CGATS</source>
        <translation>Average and Export as CGATS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Average and Export as Reference File</source>
        <translation>Average and Export as Reference File</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Export CGATS</source>
        <translation>Export CGATS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CxF</source>
        <translation>Export CxF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export ASE</source>
        <translation>Export ASE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-194"/>
        <source>Export as Reference File</source>
        <translation>Export as Reference File</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+67"/>
        <source>Measurement (*.qn2)</source>
        <translation>Measurement (*.qn2)</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Measurement (*.mdl *.qn2)</source>
        <translation>Measurement (*.mdl *.qn2)</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Save copy to</source>
        <translation>Save copy to</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File copied Successfully</source>
        <translation>File copied Successfully</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Only entries of the measurement list can be deleted.</source>
        <translation>Only entries of the measurement list can be deleted.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Could not delete &quot;%1&quot;.</source>
        <translation>Could not delete &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not delete:
%1</source>
        <translation>Could not delete:
%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The file name is too long. It should be 50 characters or less.</source>
        <translation>The file name is too long. It should be 50 characters or less.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file name must be a plain name without &quot;/&quot;, &quot;\&quot; or a leading dot.</source>
        <translation>The file name must be a plain name without &quot;/&quot;, &quot;\&quot; or a leading dot.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&quot;%1&quot; already exists.</source>
        <translation>&quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="-113"/>
        <source>Failed to calculate measurement data.</source>
        <translation>Failed to calculate measurement data.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The selected ICC profile does not match the chart.</source>
        <translation>The selected ICC profile does not match the chart.</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>it cannot be read as a measurement file.</source>
        <translation>it cannot be read as a measurement file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds %1 measured patches, the chart %2.</source>
        <translation>it holds %1 measured patches, the chart %2.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The selected chart does not match.
 Do you want to continue? </source>
        <translation>The selected chart does not match.
 Do you want to continue? </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it was measured on the chart %1.</source>
        <translation>it was measured on the chart %1.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>its patches or device values do not fit the chart (%1 patches, %2 device channels).</source>
        <translation>its patches or device values do not fit the chart (%1 patches, %2 device channels).</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>The patches did not match the chart by ID; they were taken in file order.</source>
        <translation>The patches did not match the chart by ID; they were taken in file order.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>its patches do not match the chart&apos;s %1 patches.</source>
        <translation>its patches do not match the chart&apos;s %1 patches.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-27"/>
        <source>Serial #</source>
        <translation>Serial #</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+8"/>
        <location line="+376"/>
        <source>Stop</source>
        <translation>Stop</translation>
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
        <translation>Verify</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+384"/>
        <location line="+746"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+192"/>
        <source>New Measurement</source>
        <translation>New Measurement</translation>
    </message>
    <message>
        <location line="-1129"/>
        <source>Reflective</source>
        <translation>Reflective</translation>
    </message>
    <message>
        <location line="+253"/>
        <source>Measuring...</source>
        <translation>Measuring...</translation>
    </message>
    <message>
        <location line="+152"/>
        <source>Measured patch %1 lies outside the chart.</source>
        <translation>Measured patch %1 lies outside the chart.</translation>
    </message>
    <message>
        <location line="+503"/>
        <source>The patch grid has no size. Place the grid again.</source>
        <translation>The patch grid has no size. Place the grid again.</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>New measurement or overwrite?</source>
        <translation>New measurement or overwrite?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>New measurement</source>
        <translation>New measurement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overwrite</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please select chart</source>
        <translation>Please select chart</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_open.cpp" line="+1"/>
        <source>The measurement values in &quot;%1&quot; cannot be read.</source>
        <translation>The measurement values in &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-44"/>
        <source>All numbers from 00001 to 99999 are taken for &quot;%1&quot;. Move older measurements away and save again.</source>
        <translation>All numbers from 00001 to 99999 are taken for &quot;%1&quot;. Move older measurements away and save again.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-82"/>
        <source>Switched on and off by its icon in the tool bar</source>
        <translation>Switched on and off by its icon in the tool bar</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Import Chart...</source>
        <translation>Import Chart...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import Measurement...</source>
        <translation>Import Measurement...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Printfile...</source>
        <translation>Open Printfile...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CGATS File</source>
        <translation>Export as CGATS File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CxF File</source>
        <translation>Export as CxF File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as ASE File</source>
        <translation>Export as ASE File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CSV File</source>
        <translation>Export as CSV File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data Transfer...</source>
        <translation>Data Transfer...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart Printing...</source>
        <translation>Chart Printing...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Create report</source>
        <translation>Create report</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Load instead of measure...</source>
        <translation>Load instead of measure...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open temp folder...</source>
        <translation>Open temp folder...</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Measure</source>
        <comment>tool</comment>
        <translation>Measure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analyze</source>
        <comment>tool</comment>
        <translation>Analyze</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Visualize</source>
        <comment>tool</comment>
        <translation>Visualize</translation>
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
        <translation>Data List</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device Settings</source>
        <translation>Device Settings</translation>
    </message>
    <message>
        <location line="+162"/>
        <location line="+73"/>
        <source>OverView</source>
        <translation>OverView</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Edit Grid</source>
        <translation>Edit Grid</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-213"/>
        <source>The measurement file %1 does not name the condition it was measured under; its header lacks %2.</source>
        <translation>The measurement file %1 does not name the condition it was measured under; its header lacks %2.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The measurement %1 does not fit the chart %2 (%3 patches): %4</source>
        <translation>The measurement %1 does not fit the chart %2 (%3 patches): %4</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The analysis did not run; no report was written.</source>
        <translation>The analysis did not run; no report was written.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+15"/>
        <source>The report %1 cannot be written to %2.</source>
        <translation>The report %1 cannot be written to %2.</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>The report name %1 is no bare file name (--reportname).</source>
        <translation>The report name %1 is no bare file name (--reportname).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</source>
        <translation>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Analyze Results</source>
        <translation>Analyze Results</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Measurement File: </source>
        <translation>Measurement File: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Criteria Name: </source>
        <translation>Criteria Name: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="-7"/>
        <source>Gamut Plot - G7</source>
        <translation>Gamut Plot - G7</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gamut Plot</source>
        <translation>Gamut Plot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drift Indicator</source>
        <translation>Drift Indicator</translation>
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
        <translation>Measurement Points</translation>
    </message>
    <message>
        <location line="-282"/>
        <location line="+283"/>
        <source>Reference Points</source>
        <translation>Reference Points</translation>
    </message>
    <message>
        <location line="-282"/>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gamut Lines</source>
        <translation>Gamut Lines</translation>
    </message>
    <message>
        <location line="+248"/>
        <location line="+3"/>
        <source>PatchColors</source>
        <translation>PatchColors</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>Monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drift / Average</source>
        <translation>Drift / Average</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-8"/>
        <source>G7 Verify</source>
        <translation>G7 Verify</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G7 Linearization</source>
        <translation>G7 Linearization</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO TVI Linearization</source>
        <translation>ISO TVI Linearization</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SCTV Linearization</source>
        <translation>SCTV Linearization</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>G7/TR15</source>
        <translation>G7/TR15</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>11 Steps (10%)</source>
        <translation>11 Steps (10%)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+52"/>
        <source>Calibration Curve</source>
        <translation>Calibration Curve</translation>
    </message>
    <message>
        <location line="-45"/>
        <location line="+46"/>
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tone Value Reproduction</source>
        <translation>Tone Value Reproduction</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tone Value Increase</source>
        <translation>Tone Value Increase</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonality K/CMY</source>
        <translation>Tonality K/CMY</translation>
    </message>
    <message>
        <location line="+481"/>
        <source>No ISO TVI target is selected.</source>
        <translation>No ISO TVI target is selected.</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+22"/>
        <location line="+12"/>
        <source>Profiling error %1
</source>
        <translation>Profiling error %1
</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Profiling OK and file copied Successfully</source>
        <translation>Profiling OK and file copied Successfully</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profiling OK but failed to copy file</source>
        <translation>Profiling OK but failed to copy file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(the correction CSV could not be copied)</source>
        <translation>(the correction CSV could not be copied)</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-320"/>
        <source>Patch Window</source>
        <translation>Patch Window</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Condition</source>
        <translation>Condition</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Wavelength</source>
        <translation>Wavelength</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+167"/>
        <source>Reflectance</source>
        <translation>Reflectance</translation>
    </message>
    <message>
        <location line="+230"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density</source>
        <translation>Density</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-1131"/>
        <location line="+1137"/>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="-36"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="-283"/>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="+143"/>
        <location line="+10"/>
        <source>Sorted by</source>
        <translation>Sorted by</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Please load</source>
        <translation>Please load</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right click on header</source>
        <translation>Right click on header</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>CSV File (*.csv)</source>
        <translation>CSV File (*.csv)</translation>
    </message>
    <message>
        <location line="+180"/>
        <source>List View Editor</source>
        <translation>List View Editor</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+5"/>
        <source>Measurement finished</source>
        <translation>Measurement finished</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_chartview.cpp" line="-595"/>
        <source>Out of date</source>
        <translation>Out of date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The results belonged to the data shown before. Press Calculate.</source>
        <translation>The results belonged to the data shown before. Press Calculate.</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-643"/>
        <source>The measurement parameters of the selected measurement file do not match the analysis setting.</source>
        <translation>The measurement parameters of the selected measurement file do not match the analysis setting.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-577"/>
        <source>Grey Balance CMY</source>
        <translation>Grey Balance CMY</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-1065"/>
        <source>No program could open %1.</source>
        <translation>No program could open %1.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+119"/>
        <source>G7 Verify needs a measurement: choose one in the data list.</source>
        <translation>G7 Verify needs a measurement: choose one in the data list.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>G7 Verify needs a complete measurement: this one still has patches to measure.</source>
        <translation>G7 Verify needs a complete measurement: this one still has patches to measure.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+0"/>
        <source>G7 Verify needs a chart with grey ramps (black alone, or cyan with equal magenta and yellow): this one has none.</source>
        <translation>G7 Verify needs a chart with grey ramps (black alone, or cyan with equal magenta and yellow): this one has none.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file is not there or may not be read.</source>
        <translation>&quot;%1&quot; cannot be opened: the file is not there or may not be read.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it is no chart or measurement file.</source>
        <translation>&quot;%1&quot; cannot be opened: it is no chart or measurement file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it holds no chart page.</source>
        <translation>&quot;%1&quot; cannot be opened: it holds no chart page.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its chart cannot be read (error %2).</source>
        <translation>&quot;%1&quot; cannot be opened: its chart cannot be read (error %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the chart it was measured on is not beside it.</source>
        <translation>&quot;%1&quot; cannot be opened: the chart it was measured on is not beside it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file is damaged or cut short (error %2).</source>
        <translation>&quot;%1&quot; cannot be opened: the file is damaged or cut short (error %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown: the screen&apos;s colour profile cannot be used.</source>
        <translation>&quot;%1&quot; cannot be shown: the screen&apos;s colour profile cannot be used.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its measurement does not fit its chart.</source>
        <translation>&quot;%1&quot; cannot be opened: its measurement does not fit its chart.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown: its patches cannot be drawn.</source>
        <translation>&quot;%1&quot; cannot be shown: its patches cannot be drawn.</translation>
    </message>
</context>
<context>
    <name>CQSWorkflow</name>
    <message>
        <location filename="../../workflow/cqsworkflow_modules.cpp" line="+470"/>
        <source>The instrument was disconnected before the measurement started; the run ends.</source>
        <translation>The instrument was disconnected before the measurement started; the run ends.</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>%1 is given, but the workflow has no Profiler step that would use it.</source>
        <translation>%1 is given, but the workflow has no Profiler step that would use it.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 is given, but the workflow has no Export step that would use it.</source>
        <translation>%1 is given, but the workflow has no Export step that would use it.</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>The profile %1 cannot be written to %2 (--profilelocation).</source>
        <translation>The profile %1 cannot be written to %2 (--profilelocation).</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The profile %1 cannot be written to %2 (--profilename).</source>
        <translation>The profile %1 cannot be written to %2 (--profilename).</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>The analysis setting %1 names the reference %2, which cannot be found (--analyzesetting).</source>
        <translation>The analysis setting %1 names the reference %2, which cannot be found (--analyzesetting).</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>%1 is a chart catalogue or folder, not a chart, and this workflow has no step that chooses a chart from it; give the chart file (.cdx) with --chart.</source>
        <translation>%1 is a chart catalogue or folder, not a chart, and this workflow has no step that chooses a chart from it; give the chart file (.cdx) with --chart.</translation>
    </message>
    <message>
        <location line="+197"/>
        <location line="+11"/>
        <location line="+185"/>
        <source>The export %1 cannot be written to %2.</source>
        <translation>The export %1 cannot be written to %2.</translation>
    </message>
    <message>
        <location line="-374"/>
        <source>The analysis setting %1 cannot be read as one (--analyzesetting).</source>
        <translation>The analysis setting %1 cannot be read as one (--analyzesetting).</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow.cpp" line="+367"/>
        <source>The workflow script %1 does not exist.</source>
        <translation>The workflow script %1 does not exist.</translation>
    </message>
    <message>
        <location line="+249"/>
        <source>The workflow stopped: a step found none of the parameters it needs.</source>
        <translation>The workflow stopped: a step found none of the parameters it needs.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: it names no profiler setting, or the file it names is not one.</source>
        <translation>The workflow stopped: it names no profiler setting, or the file it names is not one.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: the profile could not be built.</source>
        <translation>The workflow stopped: the profile could not be built.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: a file it names is missing or cannot be loaded.</source>
        <translation>The workflow stopped: a file it names is missing or cannot be loaded.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped (%1).</source>
        <translation>The workflow stopped (%1).</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The workflow runs in a circle: step %1 (%2) comes round again without anybody choosing.</source>
        <translation>The workflow runs in a circle: step %1 (%2) comes round again without anybody choosing.</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>The workflow has no step named &quot;%1&quot;.</source>
        <translation>The workflow has no step named &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Saved as %1</source>
        <translation>Saved as %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>The workflow script %1 lies outside the working folder; it was not started.</source>
        <translation>The workflow script %1 lies outside the working folder; it was not started.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow script %1 leads back to a script it came from.</source>
        <translation>The workflow script %1 leads back to a script it came from.</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Workflow</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow_modules.cpp" line="-73"/>
        <source>The workflow step %1 has nothing to choose from (%2).</source>
        <translation>The workflow step %1 has nothing to choose from (%2).</translation>
    </message>
    <message>
        <location line="+338"/>
        <source>The instrument window cannot be opened.</source>
        <translation>The instrument window cannot be opened.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The profiler cannot be opened.</source>
        <translation>The profiler cannot be opened.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The profiler cannot run the workflow step.</source>
        <translation>The profiler cannot run the workflow step.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No instrument is ready for the measurement.</source>
        <translation>No instrument is ready for the measurement.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The data window cannot be opened.</source>
        <translation>The data window cannot be opened.</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>The workflow has no export setting; give one with --export --exportsetting.</source>
        <translation>The workflow has no export setting; give one with --export --exportsetting.</translation>
    </message>
    <message>
        <location line="-161"/>
        <source>The workflow has no analysis setting; give one with --analyze --analyzesetting.</source>
        <translation>The workflow has no analysis setting; give one with --analyze --analyzesetting.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The analysis setting %1 does not exist (--analyzesetting).</source>
        <translation>The analysis setting %1 does not exist (--analyzesetting).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement to analyse; give one with --analyzesource.</source>
        <translation>The workflow names no measurement to analyse; give one with --analyzesource.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement %1 does not exist (--analyzesource).</source>
        <translation>The measurement %1 does not exist (--analyzesource).</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+8"/>
        <source>The report %1 cannot be written to %2.</source>
        <translation>The report %1 cannot be written to %2.</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>The report name %1 is no bare file name (--reportname).</source>
        <translation>The report name %1 is no bare file name (--reportname).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</source>
        <translation>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The profile name %1 is no bare file name (--profilename).</source>
        <translation>The profile name %1 is no bare file name (--profilename).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workflow names no folder for the profile; give one with --profiler --profilelocation.</source>
        <translation>The workflow names no folder for the profile; give one with --profiler --profilelocation.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No profile can be written to %1 (--profilelocation).</source>
        <translation>No profile can be written to %1 (--profilelocation).</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+1"/>
        <source>a file name</source>
        <translation>a file name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a folder</source>
        <translation>a folder</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is given without a value; it needs %2.</source>
        <translation>%1 is given without a value; it needs %2.</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+13"/>
        <source>The measurement cannot be saved as %1: %2%3.</source>
        <translation>The measurement cannot be saved as %1: %2%3.</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The workflow names no export file; give one with --export --exportname.</source>
        <translation>The workflow names no export file; give one with --export --exportname.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The export name %1 is no bare file name (--exportname).</source>
        <translation>The export name %1 is no bare file name (--exportname).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The workflow names no folder for the export %1; give one with --export --exportlocation.</source>
        <translation>The workflow names no folder for the export %1; give one with --export --exportlocation.</translation>
    </message>
    <message>
        <location line="+209"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The upload step names no known upload (%1).</source>
        <translation>The upload step names no known upload (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>The upload cannot be opened.</source>
        <translation>The upload cannot be opened.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The workflow names no chart.</source>
        <translation>The workflow names no chart.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The chart printing cannot be opened.</source>
        <translation>The chart printing cannot be opened.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+27"/>
        <source>The workflow names no chart catalogue.</source>
        <translation>The workflow names no chart catalogue.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>charts</source>
        <translation>charts</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>chart layouts</source>
        <translation>chart layouts</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>chart sizes</source>
        <translation>chart sizes</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>setting files</source>
        <translation>setting files</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The workflow names a module that does not exist: %1</source>
        <translation>The workflow names a module that does not exist: %1</translation>
    </message>
    <message>
        <location line="+213"/>
        <source>The chart-making program cannot be started: %1</source>
        <translation>The chart-making program cannot be started: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Nothing was written; kept as they were: %1</source>
        <translation>Nothing was written; kept as they were: %1</translation>
    </message>
    <message>
        <source>Correction curves: %1</source>
        <translation>Correction curves: %1</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow.cpp" line="+1"/>
        <source>Copies of patches printed more than once in %1:
%2</source>
        <translation>Copies of patches printed more than once in %1:
%2</translation>
    </message>
</context>
<context>
    <name>CQSWorkflowWindow</name>
    <message>
        <location filename="../../workflow/cqsworkflowwindow.cpp" line="+52"/>
        <source>&lt;  Back</source>
        <translation>&lt;  Back</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+276"/>
        <source>Next  &gt;</source>
        <translation>Next  &gt;</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose a folder</source>
        <translation>%1: choose a folder</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose the file to open</source>
        <translation>%1: choose the file to open</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose where to save it</source>
        <translation>%1: choose where to save it</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Finish</source>
        <translation>Finish</translation>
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
        <translation>Searching for updates...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Network communication failed!</source>
        <translation>Network communication failed!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Please try again later.</source>
        <translation>Please try again later.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error retrieving version number!</source>
        <translation>Error retrieving version number!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Your software is up to date!</source>
        <translation>Your software is up to date!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&lt;a href=&quot;%1&quot;&gt;Download current version here&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Download current version here&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An updated version (%1) of %2 is available!</source>
        <translation>An updated version (%1) of %2 is available!</translation>
    </message>
</context>
<context>
    <name>CgatsCells</name>
    <message>
        <location filename="../../exchange/cgatscells.cpp" line="+18"/>
        <source>row %1, field %2: &quot;%3&quot; is not a number.</source>
        <translation>row %1, field %2: &quot;%3&quot; is not a number.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>row %1 (line %2) holds %3 cells for %4 fields.</source>
        <translation>row %1 (line %2) holds %3 cells for %4 fields.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>row %1 (line %2) holds %3 of its %4 cells and ends before field %5.</source>
        <translation>row %1 (line %2) holds %3 of its %4 cells and ends before field %5.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../../app/commandlineusage.cpp" line="+19"/>
        <source>run without a window; the exit code is the status of the last &quot;Error&quot; line</source>
        <translation>run without a window; the exit code is the status of the last &quot;Error&quot; line</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the workflow script to run, relative to the user data folder</source>
        <translation>the workflow script to run, relative to the user data folder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>print these options and end</source>
        <translation>print these options and end</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the profiler options below</source>
        <translation>take the profiler options below</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the profiler setting (.ps, .txt or .pso)</source>
        <translation>the profiler setting (.ps, .txt or .pso)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the reference profile</source>
        <translation>the reference profile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the source profile of a link (the same field as --refprofile)</source>
        <translation>the source profile of a link (the same field as --refprofile)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the measurement data the profile is built from</source>
        <translation>the measurement data the profile is built from</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the destination profile of a link (the same field as --profiledata)</source>
        <translation>the destination profile of a link (the same field as --profiledata)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the profile built</source>
        <translation>the file name of the profile built</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the profile is written to</source>
        <translation>the folder the profile is written to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the measuring options below</source>
        <translation>take the measuring options below</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the chart to measure (.cdx); its catalogue (.cds) only where a step of the script chooses the chart from it</source>
        <translation>the chart to measure (.cdx); its catalogue (.cds) only where a step of the script chooses the chart from it</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the measurement saved</source>
        <translation>the file name of the measurement saved</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the export options below</source>
        <translation>take the export options below</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the export setting (.es)</source>
        <translation>the export setting (.es)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the export</source>
        <translation>the file name of the export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the export is written to</source>
        <translation>the folder the export is written to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the analysis options below</source>
        <translation>take the analysis options below</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the analysis setting (.as)</source>
        <translation>the analysis setting (.as)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the reference the measurement is compared with</source>
        <translation>the reference the measurement is compared with</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the measurement to analyse (else the one the run has measured)</source>
        <translation>the measurement to analyse (else the one the run has measured)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the report</source>
        <translation>the file name of the report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the report is written to</source>
        <translation>the folder the report is written to</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Usage: %1 [--cli] [--workflow &lt;script.ws&gt; [options]]</source>
        <translation>Usage: %1 [--cli] [--workflow &lt;script.ws&gt; [options]]</translation>
    </message>
    <message>
        <location filename="../../app/main.cpp" line="+118"/>
        <source>Unknown option: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>--workflow names no workflow script (.ws).</source>
        <translation>--workflow names no workflow script (.ws).</translation>
    </message>
</context>
<context>
    <name>ConnectSelectDialog</name>
    <message>
        <location filename="../../configtool/connectselectdialog.ui" line="+6"/>
        <location filename="../../configtool/connectselectdialog.cpp" line="+43"/>
        <source>Select Device</source>
        <translation>Select Device</translation>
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
        <translation>patch %1 (row %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>row %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1 (%2) set aside as misread: %3, where %4, which agrees with its neighbours, reads %5</source>
        <translation>%1 (%2) set aside as misread: %3, where %4, which agrees with its neighbours, reads %5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2) set aside as misread: %3, where %4, which agrees with the other copies, reads %5</source>
        <translation>%1 (%2) set aside as misread: %3, where %4, which agrees with the other copies, reads %5</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with its neighbours, reads %6</source>
        <translation>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with its neighbours, reads %6</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with the other copies, reads %6</source>
        <translation>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with the other copies, reads %6</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; neither the other copies nor the neighbouring patches tell which copies are right</source>
        <translation>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; neither the other copies nor the neighbouring patches tell which copies are right</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; neither the other copies nor the neighbouring patches tell which is right</source>
        <translation>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; neither the other copies nor the neighbouring patches tell which is right</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; neither the other copies nor the neighbouring patches tell which is right</source>
        <translation>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; neither the other copies nor the neighbouring patches tell which is right</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; the copies lie within the file&apos;s usual spread between copies</source>
        <translation>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; the copies lie within the file&apos;s usual spread between copies</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; the copies lie within the file&apos;s usual spread between copies</source>
        <translation>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; the copies lie within the file&apos;s usual spread between copies</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; their copies lie within the file&apos;s usual spread between copies</source>
        <translation>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; their copies lie within the file&apos;s usual spread between copies</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; of those, %6 lie within the file&apos;s usual spread between copies, and for the others neither the other copies nor the neighbouring patches tell which copies are right</source>
        <translation>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; of those, %6 lie within the file&apos;s usual spread between copies, and for the others neither the other copies nor the neighbouring patches tell which copies are right</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <location filename="../../widgets/desktopopener.cpp" line="+63"/>
        <source>xdg-open ended with status %1</source>
        <translation>xdg-open ended with status %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>xdg-open could not be started: %1</source>
        <translation>xdg-open could not be started: %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>no program to open it could be started</source>
        <translation>no program to open it could be started</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>DirectPrintingDialog</name>
    <message>
        <location filename="../../communication/directprintingdialog.ui" line="+9"/>
        <source>Chart Printing</source>
        <translation>Chart Printing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print By Network (EQ-7XX) Color Conversion: OFF </source>
        <translation>Print By Network (EQ-7XX) Color Conversion: OFF </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save File (EQ-2XX)</source>
        <translation>Save File (EQ-2XX)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage location</source>
        <translation>Storage location</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printing parameters</source>
        <translation>Printing parameters</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tray</source>
        <translation>Tray</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Screening</source>
        <translation>Screening</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Screen 1</source>
        <translation>Screen 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen 2</source>
        <translation>Screen 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stochastic</source>
        <translation>Stochastic</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resolution</source>
        <translation>Resolution</translation>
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
        <translation>Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <location filename="../../core/errormessages.cpp" line="+20"/>
        <source>Failed to load the application data.</source>
        <translation>Failed to load the application data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to load the file.</source>
        <translation>Failed to load the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to TZ-6.</source>
        <translation>Failed to connect to TZ-6.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to read the chart definition file.</source>
        <translation>Failed to read the chart definition file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The length of item name is out of range.</source>
        <translation>The length of item name is out of range.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register Job.</source>
        <translation>Failed to register Job.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User illuminant data is not registered.</source>
        <translation>User illuminant data is not registered.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to set measurement conditions.</source>
        <translation>Failed to set measurement conditions.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to instrument.</source>
        <translation>Failed to connect to instrument.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to devices via LXSDK.</source>
        <translation>Failed to connect to devices via LXSDK.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via TZSDK.</source>
        <translation>Failed to get the illuminant data via TZSDK.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via LXSDK.</source>
        <translation>Failed to get the illuminant data via LXSDK.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import the illuminant data file.</source>
        <translation>Failed to import the illuminant data file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register illuminant data to TZ6SDK.</source>
        <translation>Failed to register illuminant data to TZ6SDK.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data from instrument.</source>
        <translation>Failed to get the measurement data from instrument.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save measurement data to printer. </source>
        <translation>Failed to save measurement data to printer. </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The number of patch areas exceeds 50. Please delete patch areas so number is 50 or less.</source>
        <translation>The number of patch areas exceeds 50. Please delete patch areas so number is 50 or less.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network settings failed.</source>
        <translation>Network settings failed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A fatal error has occurred.</source>
        <translation>A fatal error has occurred.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cover is opened.</source>
        <translation>Cover is opened.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper is jammed.</source>
        <translation>Paper is jammed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pre-scanning failed.</source>
        <translation>Pre-scanning failed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement failed.</source>
        <translation>Measurement failed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No response from the sensor.</source>
        <translation>No response from the sensor.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the patch recognition results.</source>
        <translation>Failed to get the patch recognition results.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the chart image.</source>
        <translation>Failed to get the chart image.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data.</source>
        <translation>Failed to get the measurement data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No patches found.</source>
        <translation>No patches found.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patches were not measured.</source>
        <translation>Patches were not measured.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection timeout.</source>
        <translation>Connection timeout.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to detect patch positions.</source>
        <translation>Failed to detect patch positions.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White reference patch was not found.</source>
        <translation>White reference patch was not found.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to calculate measurement data.</source>
        <translation>Failed to calculate measurement data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart is too long.</source>
        <translation>Chart is too long.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import standard file.</source>
        <translation>Failed to import standard file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incorrect value is entered.</source>
        <translation>Incorrect value is entered.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select at least one item.</source>
        <translation>Please select at least one item.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to measure tile.</source>
        <translation>Failed to measure tile.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select save location.</source>
        <translation>Please select save location.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter PrintID.</source>
        <translation>Please enter PrintID.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Printer Name.</source>
        <translation>Please enter Printer Name.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Password.</source>
        <translation>Please enter Password.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct IP Address.</source>
        <translation>Please enter the correct IP Address.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct Port number.</source>
        <translation>Please enter the correct Port number.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manual file does not exist.</source>
        <translation>Manual file does not exist.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unusable character is included.</source>
        <translation>Unusable character is included.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Same data group name already exists.</source>
        <translation>Same data group name already exists.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the list.</source>
        <translation>Please select the list.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The list name cannot be blank.</source>
        <translation>The list name cannot be blank.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check remaining disk free space.
Check whether disk is write-protected.</source>
        <translation>Check remaining disk free space.
Check whether disk is write-protected.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number.
Please create a new data group.</source>
        <translation>reached the maximum number.
Please create a new data group.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number of chart definition data.
Please register a new chart after deleting other chart.</source>
        <translation>reached the maximum number of chart definition data.
Please register a new chart after deleting other chart.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to allocate memory.</source>
        <translation>Failed to allocate memory.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Data Group.</source>
        <translation>Please enter Data Group.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TZ-6 could not be detected.</source>
        <translation>TZ-6 could not be detected.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatic output of measurement data is failed.</source>
        <translation>Automatic output of measurement data is failed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register chart.</source>
        <translation>Failed to register chart.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In order to output the measurement data, one or more measurement conditions need to be enabled.</source>
        <translation>In order to output the measurement data, one or more measurement conditions need to be enabled.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When QR code is added, underscore cannot be used as a chart name.</source>
        <translation>When QR code is added, underscore cannot be used as a chart name.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown error has occurred.</source>
        <translation>Unknown error has occurred.</translation>
    </message>
</context>
<context>
    <name>ExportReferenceDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsexportreferencedialog.cpp" line="+52"/>
        <source>Export as Reference File</source>
        <translation>Export as Reference File</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File name:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select folder:</source>
        <translation>Select folder:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save location:</source>
        <translation>Save location:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export Settings:</source>
        <translation>Export Settings:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>No reference folder</source>
        <translation>No reference folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>There is no reference folder to export to.</source>
        <translation>There is no reference folder to export to.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose an export setting</source>
        <translation>Choose an export setting</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Choose an export setting to export with.</source>
        <translation>Choose an export setting to export with.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <location line="+18"/>
        <source>Invalid file name.</source>
        <translation>Invalid file name.</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+2"/>
        <source>File exported successfully.</source>
        <translation>File exported successfully.</translation>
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
        <translation>Failed to save the file.</translation>
    </message>
    <message>
        <location line="-51"/>
        <location line="+18"/>
        <location line="+33"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>FilterDialog</name>
    <message>
        <location filename="../../datawindow/frame/filterdialog.ui" line="+6"/>
        <source>Filter Settings</source>
        <translation>Filter Settings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Filtering</source>
        <translation>Filtering</translation>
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
        <translation>Group</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Paper/White</source>
        <translation>Paper/White</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>White Point</source>
        <translation>White Point</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Solids</source>
        <translation>Solids</translation>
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
        <translation>White -&gt; Solids</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Black</source>
        <translation>Black</translation>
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
        <translation>Grey</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>C = M = Y</source>
        <translation>C = M = Y</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Grey Balance</source>
        <translation>Grey Balance</translation>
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
        <translation>Import File</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Absolute</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative</source>
        <translation>Relative</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+348"/>
        <source>Display File Content (⌄⌄)</source>
        <translation>Display File Content (⌄⌄)</translation>
    </message>
    <message>
        <location line="-346"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+70"/>
        <location line="+47"/>
        <location line="+180"/>
        <location line="+11"/>
        <source>File is ready to Import.</source>
        <translation>File is ready to Import.</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Error: Unknown measure parameters.</source>
        <translation>Error: Unknown measure parameters.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the appropriate measure condition, illuminant and observer angle.</source>
        <translation>Please select the appropriate measure condition, illuminant and observer angle.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+15"/>
        <source>Failed to load data.</source>
        <translation>Failed to load data.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>no measurement source found</source>
        <translation>no measurement source found</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>no lluminant found</source>
        <translation>no lluminant found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no observer found</source>
        <translation>no observer found</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The file holds no device values, so its patches cannot be matched with the chart&apos;s.</source>
        <translation>The file holds no device values, so its patches cannot be matched with the chart&apos;s.</translation>
    </message>
    <message>
        <location line="+134"/>
        <source>Hide File Content (⌃⌃)</source>
        <translation>Hide File Content (⌃⌃)</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/importmatching.cpp" line="+130"/>
        <source>Only few patches are matching and selected file cannot be imported.</source>
        <translation>Only few patches are matching and selected file cannot be imported.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Selected file is matched with the chart.</source>
        <translation>Selected file is matched with the chart.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Imported file has less number of patches than selected chart file. Please select appropriate file</source>
        <translation>Imported file has less number of patches than selected chart file. Please select appropriate file</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Imported file and selected chart have different number of patches.</source>
        <translation>Imported file and selected chart have different number of patches.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Count of Imported File:</source>
        <translation>Patch Count of Imported File:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Count of Selected Chart:</source>
        <translation>Patch Count of Selected Chart:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Matching Patches:</source>
        <translation>Matching Patches:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All patches are matching from the selected file and only matched patches will be imported.</source>
        <translation>All patches are matching from the selected file and only matched patches will be imported.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only few patches are matching and the selected file cannot be imported.</source>
        <translation>Only few patches are matching and the selected file cannot be imported.</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsimportmeasurementdialog.cpp" line="-211"/>
        <location line="+81"/>
        <source>The imported file and the selected chart file do not belong to the same color space. Please select an appropriate file.</source>
        <translation>The imported file and the selected chart file do not belong to the same color space. Please select an appropriate file.</translation>
    </message>
</context>
<context>
    <name>IniSettings</name>
    <message>
        <source> (a private copy in %1)</source>
        <translation> (a private copy in %1)</translation>
    </message>
    <message>
        <source>QSettings cannot be given the settings (%1)</source>
        <translation>QSettings cannot be given the settings (%1)</translation>
    </message>
    <message>
        <source>QSettings cannot read the settings through %1 (/proc is needed)</source>
        <translation>QSettings cannot read the settings through %1 (/proc is needed)</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>no regular file</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>the file changed while it was read</translation>
    </message>
    <message>
        <source>%1 cannot be made (%2)</source>
        <translation>%1 cannot be made (%2)</translation>
    </message>
    <message>
        <source>%1 is a link or no folder</source>
        <translation>%1 is a link or no folder</translation>
    </message>
    <message>
        <source>%1 cannot be opened (%2)</source>
        <translation>%1 cannot be opened (%2)</translation>
    </message>
    <message>
        <source>%1 is not the user&apos;s own</source>
        <translation>%1 is not the user&apos;s own</translation>
    </message>
    <message>
        <source>%1 is held by another program saving these settings, which has not let go within %2 s; nothing was written</source>
        <translation>%1 is held by another program saving these settings, which has not let go within %2 s; nothing was written</translation>
    </message>
    <message>
        <source>%1 cannot be locked (%2); nothing was written</source>
        <translation>%1 cannot be locked (%2); nothing was written</translation>
    </message>
    <message>
        <source>%1 keeps being taken away; nothing was written</source>
        <translation>%1 keeps being taken away; nothing was written</translation>
    </message>
    <message>
        <source>%1 cannot be kept private (%2)</source>
        <translation>%1 cannot be kept private (%2)</translation>
    </message>
    <message>
        <source>cut short while it was written</source>
        <translation>cut short while it was written</translation>
    </message>
</context>
<context>
    <name>InitSettingDialog</name>
    <message>
        <location filename="../../configtool/initsettingdialog.ui" line="+6"/>
        <location filename="../../configtool/initsettingdialog.cpp" line="+80"/>
        <location line="+5"/>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>Spectrophotometer Configuration Tool QN-CT3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wireless LAN</source>
        <translation>Wireless LAN</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Disable</source>
        <translation>Disable</translation>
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
        <translation>Security Key:</translation>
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
        <translation>ON</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>IP Address:</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Subnet Mask:</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Default Gateway:</source>
        <translation>Default Gateway:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>DNS Server:</source>
        <translation>DNS Server:</translation>
    </message>
    <message>
        <location line="+146"/>
        <location line="+106"/>
        <location line="+59"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="-162"/>
        <location line="+106"/>
        <location line="+59"/>
        <source>Read From File...</source>
        <translation>Read From File...</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>Write To File...</source>
        <translation>Write To File...</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+37"/>
        <location line="+64"/>
        <location line="+59"/>
        <source>Body</source>
        <translation>Body</translation>
    </message>
    <message>
        <location line="-157"/>
        <location line="+37"/>
        <source>Read From Body</source>
        <translation>Read From Body</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+37"/>
        <location line="+59"/>
        <location line="+59"/>
        <source>Write To Body</source>
        <translation>Write To Body</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>Auto Power Off</source>
        <translation>Auto Power Off</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Configure auto power off time</source>
        <translation>Configure auto power off time</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>White calibration plate</source>
        <translation>White calibration plate</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+59"/>
        <source>Current Serial No:</source>
        <translation>Current Serial No:</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>Select White Calibration Plate To Register</source>
        <translation>Select White Calibration Plate To Register</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>White Calibration Plate Values File(.csv)</source>
        <translation>White Calibration Plate Values File(.csv)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+59"/>
        <location line="+48"/>
        <source>Serial No:</source>
        <translation>Serial No:</translation>
    </message>
    <message>
        <location line="-76"/>
        <source>Ambient light adapter</source>
        <translation>Ambient light adapter</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Select Ambient Light Adapter To Register</source>
        <translation>Select Ambient Light Adapter To Register</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ambient Light Adapter Value File(.csv)</source>
        <translation>Ambient Light Adapter Value File(.csv)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Firmware Ver:</source>
        <translation>Firmware Ver:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>MAC Address:</source>
        <translation>MAC Address:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Tool Ver.1.10.0010</source>
        <translation>Tool Ver.1.10.0010</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.cpp" line="+116"/>
        <source>Failed to connect device.</source>
        <translation>Failed to connect device.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to read device data.</source>
        <translation>Failed to read device data.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Wireless LAN is invalid.</source>
        <translation>Wireless LAN is invalid.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to device WhiteCalibPlateSerialNo.</source>
        <translation>Failed to device WhiteCalibPlateSerialNo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to device AmbientLightAdapterSerialNo.</source>
        <translation>Failed to device AmbientLightAdapterSerialNo.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+256"/>
        <source>Failed to read automatic shutdown time.</source>
        <translation>Failed to read automatic shutdown time.</translation>
    </message>
    <message>
        <location line="-204"/>
        <source>Failed to disconnect device.</source>
        <translation>Failed to disconnect device.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Failed to device disconnect.</source>
        <translation>Failed to device disconnect.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The measuring instruments is not connected.</source>
        <translation>The measuring instruments is not connected.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The connection with the measuring instrument was disconnected.</source>
        <translation>The connection with the measuring instrument was disconnected.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Failed to read Network Infomation data.</source>
        <translation>Failed to read Network Infomation data.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+128"/>
        <source>Successful read body data.</source>
        <translation>Successful read body data.</translation>
    </message>
    <message>
        <location line="-122"/>
        <location line="+154"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="-148"/>
        <source>Failed to read Network Infomation file data.</source>
        <translation>Failed to read Network Infomation file data.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+161"/>
        <source>Successful read file data.</source>
        <translation>Successful read file data.</translation>
    </message>
    <message>
        <location line="-149"/>
        <location line="+13"/>
        <location line="+29"/>
        <location line="+26"/>
        <source>The input value is invalid.</source>
        <translation>The input value is invalid.</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Write successful. To reflect, after [Disconnect], turn the power supply of the measuring instrument OFF -&gt; ON.</source>
        <translation>Write successful. To reflect, after [Disconnect], turn the power supply of the measuring instrument OFF -&gt; ON.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to write Network Infomation data.</source>
        <translation>Failed to write Network Infomation data.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Successful file writing.</source>
        <translation>Successful file writing.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to write Network Infomation file data.</source>
        <translation>Failed to write Network Infomation file data.</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+4"/>
        <source>Failed to write automatic shutdown time.</source>
        <translation>Failed to write automatic shutdown time.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Failed to read file data.</source>
        <translation>Failed to read file data.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Failed to write WhiteCalibPlate file.</source>
        <translation>Failed to write WhiteCalibPlate file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write AmbientLightAdapter file.</source>
        <translation>Failed to write AmbientLightAdapter file.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Failed to write WhiteCalibPlate data.</source>
        <translation>Failed to write WhiteCalibPlate data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write AmbientLightAdapter data.</source>
        <translation>Failed to write AmbientLightAdapter data.</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.ui" line="-195"/>
        <source>15 minutes</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>30 minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>60 minutes</source>
        <translation>60 minutes</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.cpp" line="-70"/>
        <location line="+62"/>
        <source>The settings were written to the device.</source>
        <translation>The settings were written to the device.</translation>
    </message>
</context>
<context>
    <name>Inst_SPEC1</name>
    <message>
        <location filename="../../instruments/inst_spec1.cpp" line="+455"/>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
</context>
<context>
    <name>LangSelectDialog</name>
    <message>
        <location filename="../../configtool/langselectdialog.ui" line="+7"/>
        <source>Select Language</source>
        <translation>Select Language</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../../configtool/langselectdialog.cpp" line="+33"/>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Japanese</source>
        <translation>Japanese</translation>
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
        <translation>Commander</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Workflows</source>
        <translation>Workflows</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> Language</source>
        <translation> Language</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+111"/>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="-84"/>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Printer connection</source>
        <translation>Printer connection</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Printer Preference</source>
        <translation>Printer Preference</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+118"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-441"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-2807"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-112"/>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage Location</source>
        <translation>Storage Location</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <location line="+58"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+5"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+15"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-14"/>
        <location line="+15"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-11"/>
        <location line="+12"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="-5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-20"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-17"/>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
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
        <translation>Quit</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-13"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-13"/>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Save...</source>
        <translation>Save...</translation>
    </message>
</context>
<context>
    <name>MeasureThread</name>
    <message>
        <location filename="../../instruments/measurethread.cpp" line="+23"/>
        <source>Standby</source>
        <translation>Standby</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <location line="+39"/>
        <location line="+22"/>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location line="-78"/>
        <location line="+36"/>
        <source>Measuring</source>
        <translation>Measuring</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+195"/>
        <source>Measurement OK</source>
        <translation>Measurement OK</translation>
    </message>
    <message>
        <location line="-194"/>
        <location line="+19"/>
        <location line="+61"/>
        <source>Measurement failed</source>
        <translation>Measurement failed</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Device does not respond</source>
        <translation>Device does not respond</translation>
    </message>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="-754"/>
        <location filename="../../instruments/measurethread.cpp" line="+1"/>
        <location line="+7"/>
        <location line="+28"/>
        <location line="+11"/>
        <location line="+19"/>
        <source>Device disconnected</source>
        <translation>Device disconnected</translation>
    </message>
    <message>
        <location filename="../../instruments/measurethread.cpp" line="-64"/>
        <location line="+11"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Starting calibration</source>
        <translation>Starting calibration</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Calibration OK</source>
        <translation>Calibration OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <location line="+39"/>
        <location line="+18"/>
        <location line="+1"/>
        <source>Calibration failed</source>
        <translation>Calibration failed</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Disconnecting...</source>
        <translation>Disconnecting...</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+39"/>
        <location line="+20"/>
        <source>Connected OK</source>
        <translation>Connected OK</translation>
    </message>
    <message>
        <location line="-58"/>
        <location line="+39"/>
        <location line="+18"/>
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+39"/>
        <location line="+21"/>
        <location line="+1"/>
        <source>Measuring...</source>
        <translation>Measuring...</translation>
    </message>
    <message>
        <location line="-60"/>
        <location line="+61"/>
        <location line="+117"/>
        <source>Measured OK</source>
        <translation>Measured OK</translation>
    </message>
    <message>
        <location line="-176"/>
        <source>Error occurred in TZ4SDK. Please recover by reconnecting the instrument.</source>
        <translation>Error occurred in TZ4SDK. Please recover by reconnecting the instrument.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please insert chart</source>
        <translation>Please insert chart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper feeding</source>
        <translation>Paper feeding</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Creating scan...</source>
        <translation>Creating scan...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scan completed</source>
        <translation>Scan completed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting patch recognition</source>
        <translation>Starting patch recognition</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch recognition finished</source>
        <translation>Patch recognition finished</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting measurement</source>
        <translation>Starting measurement</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+25"/>
        <location line="+3"/>
        <location line="+138"/>
        <source>Measurement finished</source>
        <translation>Measurement finished</translation>
    </message>
    <message>
        <location line="-165"/>
        <source>Canceling measurement</source>
        <translation>Canceling measurement</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error, the cover is open</source>
        <translation>Error, the cover is open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error, paper JAM occurred</source>
        <translation>Error, paper JAM occurred</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch recognition failed</source>
        <translation>Patch recognition failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+19"/>
        <source>Error occurred in measuring</source>
        <translation>Error occurred in measuring</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Error, failure of the sensor occurred</source>
        <translation>Error, failure of the sensor occurred</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error calculation</source>
        <translation>Error calculation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error, measured chart is too long</source>
        <translation>Error, measured chart is too long</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <source>Error, out of memory</source>
        <translation>Error, out of memory</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>A fatal error occurred</source>
        <translation>A fatal error occurred</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+2"/>
        <source>Calculating values...</source>
        <translation>Calculating values...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error calculating values.</source>
        <translation>Error calculating values.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Nonstandard lamp condition</source>
        <translation>Nonstandard lamp condition</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error occurred in SDK. Please recover by reconnecting the instrument.</source>
        <translation>Error occurred in SDK. Please recover by reconnecting the instrument.</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>State: %1</source>
        <translation>State: %1</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+26"/>
        <source>The device battery is low.</source>
        <translation>The device battery is low.</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Another computer is connected to the device</source>
        <translation>Another computer is connected to the device</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Number of measured patch(%1) was less than correct number(%2).</source>
        <translation>Number of measured patch(%1) was less than correct number(%2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number of measured patch(%1) was greater than correct number(%2).</source>
        <translation>Number of measured patch(%1) was greater than correct number(%2).</translation>
    </message>
</context>
<context>
    <name>MeasureWindow</name>
    <message>
        <location filename="../../instruments/measurewindow.ui" line="+29"/>
        <location line="+156"/>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Device:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Autoconnect:</source>
        <translation>Autoconnect:</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Rescan</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Connection:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+912"/>
        <source>Serial:</source>
        <translation>Serial:</translation>
    </message>
    <message>
        <location line="-865"/>
        <source>Calibration:</source>
        <translation>Calibration:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+117"/>
        <location line="+8"/>
        <source>Wireless LAN</source>
        <translation>Wireless LAN</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+123"/>
        <location line="+888"/>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <location line="-1001"/>
        <location line="+123"/>
        <location line="+888"/>
        <source>Disable</source>
        <translation>Disable</translation>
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
        <translation>Security Key:</translation>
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
        <translation>IP Address:</translation>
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
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <location line="-779"/>
        <location line="+888"/>
        <source>Default Gateway:</source>
        <translation>Default Gateway:</translation>
    </message>
    <message>
        <location line="-779"/>
        <source>DNS Server:</source>
        <translation>DNS Server:</translation>
    </message>
    <message>
        <location line="+125"/>
        <location line="+209"/>
        <location line="+110"/>
        <location line="+486"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="-792"/>
        <location line="+134"/>
        <location line="+671"/>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <location line="-783"/>
        <location line="+6"/>
        <source>Ambient Light Adapter</source>
        <translation>Ambient Light Adapter</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <location line="+104"/>
        <location line="+14"/>
        <source>Device Information</source>
        <translation>Device Information</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Firmware:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>TZ-6 Configuration</source>
        <translation>TZ-6 Configuration</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Network Name:</source>
        <translation>Network Name:</translation>
    </message>
    <message>
        <location line="+500"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>MeasurementRecord</name>
    <message>
        <location filename="../../core/measurementrecord.cpp" line="+290"/>
        <source>the name is empty</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the name is only blanks</source>
        <translation>the name is only blanks</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; names a folder, not a file</source>
        <translation>&quot;%1&quot; names a folder, not a file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; holds a folder separator (/ or \)</source>
        <translation>&quot;%1&quot; holds a folder separator (/ or \)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the name holds a NUL character</source>
        <translation>the name holds a NUL character</translation>
    </message>
</context>
<context>
    <name>ModelWindowDialogs</name>
    <message>
        <location filename="../../model/modelwindowdialogs.cpp" line="+50"/>
        <source>No program could show the help %1.</source>
        <translation>No program could show the help %1.</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <location filename="../../core/outputfolder.cpp" line="+50"/>
        <source>%1 does not exist</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>%1 is no folder</source>
        <translation>%1 is no folder</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>a name of %1 bytes, more than the file system takes (%2)</source>
        <translation>a name of %1 bytes, more than the file system takes (%2)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>no folder is named</source>
        <translation>no folder is named</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The folder %1 cannot be made (%2).</source>
        <translation>The folder %1 cannot be made (%2).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>no file is named</source>
        <translation>no file is named</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a folder lies at %1</source>
        <translation>a folder lies at %1</translation>
    </message>
    <message>
        <source>%1 is a link to %2, whose folder does not exist</source>
        <translation>%1 is a link to %2, whose folder does not exist</translation>
    </message>
</context>
<context>
    <name>PreferenceStore</name>
    <message>
        <source>the file cannot be read and is kept as it is</source>
        <translation>the file cannot be read and is kept as it is</translation>
    </message>
</context>
<context>
    <name>PrinterAddDialog</name>
    <message>
        <location filename="../../communication/printeradddialog.ui" line="+6"/>
        <source>Add Printer</source>
        <translation>Add Printer</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Printer Name</source>
        <translation>Printer Name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>IP Address</source>
        <translation>IP Address</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Default: 30091 for EQ-7XX;  80 for EQ-2XX &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Easy</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Source/Reference </source>
        <translation>Source/Reference </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Destination/Printer</source>
        <translation>Destination/Printer</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+258"/>
        <location line="+346"/>
        <location line="+21"/>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <location line="-612"/>
        <source>Pure Ink</source>
        <translation>Pure Ink</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Solids</source>
        <translation>Solids</translation>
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
        <translation>Linearization</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Outputformat</source>
        <translation>Outputformat</translation>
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
        <translation>Profile Name</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage Setting</source>
        <translation>Storage Setting</translation>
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
        <translation>Main Storage Location</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save Copy to</source>
        <translation>Save Copy to</translation>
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
        <translation>Destination / Printer:</translation>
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
        <translation>Black Start ToolTip</translation>
    </message>
    <message>
        <location line="-1297"/>
        <source>SCCA Reference</source>
        <translation>SCCA Reference</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>White Point</source>
        <translation>White Point</translation>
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
        <translation>Measurement Data</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Profile File Parameter</source>
        <translation>Profile File Parameter</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Optimization</source>
        <translation>Optimization</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Small</source>
        <translation>Small</translation>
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
        <translation>Large</translation>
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
        <translation>Ok</translation>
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
        <translation>4C Color Generation</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Blackpoint</source>
        <translation>Blackpoint</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+218"/>
        <source>Mode:</source>
        <translation>Mode:</translation>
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
        <translation>Define K / Minimize CMY</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Define K / Neutralize CMY</source>
        <translation>Define K / Neutralize CMY</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Limit Channels</source>
        <translation>Limit Channels</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Define Blackpoint</source>
        <translation>Define Blackpoint</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+203"/>
        <source>Limit:</source>
        <translation>Limit:</translation>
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
        <translation>Yellow</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Total Ink</source>
        <translation>Total Ink</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Limit</source>
        <translation>Limit</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>TAC</source>
        <translation>TAC</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Black Start:</source>
        <translation>Black Start:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Black Width:</source>
        <translation>Black Width:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>GCR strength:</source>
        <translation>GCR strength:</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Mapping</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Perceptual Table</source>
        <translation>Perceptual Table</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+273"/>
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message>
        <location line="-257"/>
        <location line="+270"/>
        <source>Preserve Source</source>
        <translation>Preserve Source</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+270"/>
        <source>Neutralize OBA</source>
        <translation>Neutralize OBA</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+270"/>
        <source>Reference Gamut</source>
        <translation>Reference Gamut</translation>
    </message>
    <message>
        <location line="-260"/>
        <location line="+270"/>
        <source>Purify Black</source>
        <translation>Purify Black</translation>
    </message>
    <message>
        <location line="-263"/>
        <location line="+270"/>
        <source>Purify Grey</source>
        <translation>Purify Grey</translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+270"/>
        <source>Strength</source>
        <translation>Strength</translation>
    </message>
    <message>
        <location line="-209"/>
        <location line="+270"/>
        <source>Vividness</source>
        <translation>Vividness</translation>
    </message>
    <message>
        <location line="-197"/>
        <location line="+267"/>
        <source>Lightness</source>
        <translation>Lightness</translation>
    </message>
    <message>
        <location line="-197"/>
        <source>Saturation Table</source>
        <translation>Saturation Table</translation>
    </message>
    <message>
        <location line="+281"/>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Data List</source>
        <translation>Data List</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Chart Definition Data</source>
        <translation>Chart Definition Data</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Number of Patches</source>
        <translation>Number of Patches</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Measurement Area</source>
        <translation>Measurement Area</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Measured Data</source>
        <translation>Measured Data</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Values</source>
        <translation>Values</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>Reset to Default</source>
        <translation>Reset to Default</translation>
    </message>
    <message>
        <location line="-2099"/>
        <source>Grey correction limit</source>
        <translation>Grey correction limit</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../configtool/configtoolstartup.cpp" line="+22"/>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>Spectrophotometer Configuration Tool QN-CT3</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Failed to set default language.</source>
        <translation>Failed to set default language.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Failed to set select(English) language.</source>
        <translation>Failed to set select(English) language.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed to set select(japanese) language.</source>
        <translation>Failed to set select(japanese) language.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The measuring instruments is not connected.</source>
        <translation>The measuring instruments is not connected.</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+333"/>
        <source>No Measurement file has been selected.
Please select a Measurement file </source>
        <translation>No Measurement file has been selected.
Please select a Measurement file </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Measurement is not complete.
Please select a complete Measurement </source>
        <translation>The Measurement is not complete.
Please select a complete Measurement </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected measurement file does not contain spectral data. 
 
Therefore the calculation of TVI corrections is based on XYZ/L*a*b* instead of spectrally generated density values. 
 
Please use spectral measurement data if possible for best results.</source>
        <translation>The selected measurement file does not contain spectral data. 
 
Therefore the calculation of TVI corrections is based on XYZ/L*a*b* instead of spectrally generated density values. 
 
Please use spectral measurement data if possible for best results.</translation>
    </message>
    <message>
        <location filename="../../communication/caladownload.cpp" line="-103"/>
        <source>The trusted certificates file %1 holds no certificate.</source>
        <translation>The trusted certificates file %1 holds no certificate.</translation>
    </message>
</context>
<context>
    <name>SaveFailedMessage</name>
    <message>
        <location filename="../../widgets/savefailedmessage.cpp" line="+8"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation>Failed to save the file.</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <location filename="../../widgets/savefiledialog.cpp" line="+69"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>These files already exist:
%1
Do you want to replace them?</source>
        <translation>These files already exist:
%1
Do you want to replace them?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 will be deleted permanently.
Do you want to delete it?</source>
        <translation>%1 will be deleted permanently.
Do you want to delete it?</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>%1 and everything in it will be deleted permanently.
Do you want to delete it?</source>
        <translation>%1 and everything in it will be deleted permanently.
Do you want to delete it?</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>These files will be deleted permanently:
%1
Do you want to delete them?</source>
        <translation>These files will be deleted permanently:
%1
Do you want to delete them?</translation>
    </message>
</context>
<context>
    <name>SettingFileNameEditor</name>
    <message>
        <location filename="../../widgets/settingfilenameeditor.ui" line="+7"/>
        <source>Settings file name editor</source>
        <translation>Settings file name editor</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Main Language</source>
        <translation>Main Language</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multilingual</source>
        <translation>Multilingual</translation>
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
        <translation>Comment</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Translations</source>
        <translation>Translations</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>UploadDialog</name>
    <message>
        <location filename="../../communication/uploaddialog.ui" line="+9"/>
        <source>Machine Calibration</source>
        <translation>Machine Calibration</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send via Network</source>
        <translation>Send via Network</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Storage location</source>
        <translation>Storage location</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>File Name</source>
        <translation>File Name</translation>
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
        <translation>Additional Name</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <location filename="../../communication/cmeasuredataupload.cpp" line="-430"/>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please carefully input Print IDs given on the each printed chart.</source>
        <translation>Please carefully input Print IDs given on the each printed chart.</translation>
    </message>
    <message>
        <location filename="../../communication/webformupload.cpp" line="+63"/>
        <source>Success to write data.</source>
        <translation>Success to write data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write data.</source>
        <translation>Failed to write data.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data size is too large.</source>
        <translation>Data size is too large.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot insert characters.</source>
        <translation>Cannot insert characters.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exceeded the limit of registration data.</source>
        <translation>Exceeded the limit of registration data.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Access Error</source>
        <translation>Access Error</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Timeout Error</source>
        <translation>Timeout Error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Authenticator Error</source>
        <translation>Authenticator Error</translation>
    </message>
</context>
<context>
    <name>VersionDialog</name>
    <message>
        <location filename="../../app/versiondialog.ui" line="+8"/>
        <source>About</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>VisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/visualizewindow.ui" line="+38"/>
        <source>Visualize</source>
        <translation>Visualize</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Chart View</source>
        <translation>Chart View</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Instruments: </source>
        <translation>Instruments: </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Layout/type:  </source>
        <translation>Layout/type:  </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Size: </source>
        <translation>Size: </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rotate: </source>
        <translation>Rotate: </translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Patch Status</source>
        <translation>Patch Status</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Drift View</source>
        <translation>Drift View</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>List View</source>
        <translation>List View</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Filtering:</source>
        <translation>Filtering:</translation>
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
        <translation>Reference</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Sorting:</source>
        <translation>Sorting:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Analyze</source>
        <translation>Analyze</translation>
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
        <translation>Tolerance Scaling</translation>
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
        <translation>White Point:</translation>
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
        <translation>Settings </translation>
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
        <translation>View </translation>
    </message>
    <message>
        <location line="-542"/>
        <location line="+1903"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="-1750"/>
        <source>Sorting </source>
        <translation>Sorting </translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Patches </source>
        <translation>Patches </translation>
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
        <translation>Scaling</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>LIN</source>
        <translation>LIN</translation>
    </message>
    <message>
        <location line="+345"/>
        <source>Target </source>
        <translation>Target </translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Output</source>
        <translation>Output</translation>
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
        <translation>11 Steps (10%)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ink limit</source>
        <translation>Ink limit</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Calculate</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <location line="+335"/>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Device Settings</source>
        <translation>Device Settings</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Spot</source>
        <translation>Spot</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Measurement</source>
        <translation>New Measurement</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>AutoExport</source>
        <translation>AutoExport</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Chart definition</source>
        <translation>Chart definition</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Data List</source>
        <translation>Data List</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Folder View</source>
        <translation>Folder View</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Patch Color</source>
        <translation>Patch Color</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Patch Settings</source>
        <translation>Patch Settings</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+291"/>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <location line="-279"/>
        <source>              L*a*b* plot (L* + a*/b*) </source>
        <translation>              L*a*b* plot (L* + a*/b*) </translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+291"/>
        <source>Density</source>
        <translation>Density</translation>
    </message>
    <message>
        <location line="-279"/>
        <source>          DENSITY BARS DIAGRAMS</source>
        <translation>          DENSITY BARS DIAGRAMS</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Patch</source>
        <translation>Patch</translation>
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
        <translation>Sequence</translation>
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
        <translation>Comment</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Spectra</source>
        <translation>Spectra</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Analyze setting</source>
        <translation>Analyze setting</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <location line="+154"/>
        <source>Reset to Default</source>
        <translation>Reset to Default</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Reference Profile Folder</source>
        <translation>Open Reference Profile Folder</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Measure User Illuminant</source>
        <translation>Measure User Illuminant</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Load User Illuminant</source>
        <translation>Load User Illuminant</translation>
    </message>
    <message>
        <location line="-1653"/>
        <source>Grey correction limit</source>
        <translation>Grey correction limit</translation>
    </message>
</context>
<context>
    <name>Vocabulary</name>
    <message>
        <location filename="../../core/cqsdatacenter_vocabulary.cpp" line="+34"/>
        <location line="+148"/>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <location line="-84"/>
        <location line="+84"/>
        <source>Density</source>
        <translation>Density</translation>
    </message>
    <message>
        <location line="-98"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+55"/>
        <source>Sequence</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+1"/>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+1"/>
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Column</source>
        <translation>Column</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch ID</source>
        <translation>Patch ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color Names</source>
        <translation>Color Names</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Comment</source>
        <translation>Patch Comment</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Values</source>
        <translation>Device Values</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+83"/>
        <source>Spectral Data</source>
        <translation>Spectral Data</translation>
    </message>
    <message>
        <location line="-82"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+2"/>
        <source>Attributes</source>
        <translation>Attributes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sim.: Device Values</source>
        <translation>Sim.: Device Values</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Patch Ref</source>
        <translation>Patch Ref</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Density ref</source>
        <translation>Density ref</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status Max.</source>
        <translation>Status Max.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status Avg.</source>
        <translation>Status Avg.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status #...</source>
        <translation>Status #...</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Next to Measurement File</source>
        <translation>Next to Measurement File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select...</source>
        <translation>Select...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Criteria</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+120"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="-4"/>
        <source>Patch</source>
        <translation>Patch</translation>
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
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>WorkflowWindow</name>
    <message>
        <location filename="../../workflow/workflowwindow.ui" line="+13"/>
        <location line="+8"/>
        <source>Workflow</source>
        <translation>Workflow</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../../app/startup.cpp" line="+22"/>
        <source>Failed to load the application data (%1).</source>
        <translation>Failed to load the application data (%1).</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to save the application data (%1).</source>
        <translation>Failed to save the application data (%1).</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The settings cannot be read. This run starts without them and leaves them as they are.</source>
        <translation>The settings cannot be read. This run starts without them and leaves them as they are.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings cannot be saved. Changes made in this run are not kept.</source>
        <translation>The settings cannot be saved. Changes made in this run are not kept.</translation>
    </message>
</context>
</TS>
