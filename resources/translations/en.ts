<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>APPLICATION_SPECIAL</name>
    <message>
        <source>LanguageNameInNativeSpelling</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>CModel</name>
    <message>
        <location filename="../../core/cmodel.cpp" line="+42"/>
        <source>UrlOfHelpZURA</source>
        <translation>https://manual.quorintools.example/en</translation>
    </message>
</context>
<context>
    <name>CQSAnalyze</name>
    <message>
        <location filename="../../colour/analysispreview.cpp" line="+150"/>
        <source>Calculating values...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQSDataCenter</name>
    <message>
        <location filename="../../core/cqsdatacenter_scripts.cpp" line="+36"/>
        <location line="+3"/>
        <source>Failed to load the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Working folder may be invalid. Please set correct working folder in System.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQSVisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="+18"/>
        <location line="+10"/>
        <source>Enable unencrypted files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Disable unencrypted files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectSelectDialog</name>
    <message>
        <source>Select Device</source>
        <translation>Select Device</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <location filename="../../core/errormessages.cpp" line="+20"/>
        <source>Failed to load the application data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to load the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to TZ-6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to read the chart definition file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The length of item name is out of range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register Job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User illuminant data is not registered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to set measurement conditions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to instrument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to devices via LXSDK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via TZSDK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via LXSDK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import the illuminant data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register illuminant data to TZ6SDK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data from instrument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save measurement data to printer. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The number of patch areas exceeds 50. Please delete patch areas so number is 50 or less.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network settings failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A fatal error has occurred.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cover is opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper is jammed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pre-scanning failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No response from the sensor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the patch recognition results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the chart image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No patches found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patches were not measured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection timeout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to detect patch positions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White reference patch was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to calculate measurement data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import standard file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incorrect value is entered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select at least one item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to measure tile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select save location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter PrintID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Printer Name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct IP Address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct Port number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manual file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unusable character is included.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Same data group name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The list name cannot be blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check remaining disk free space.
Check whether disk is write-protected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number.
Please create a new data group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number of chart definition data.
Please register a new chart after deleting other chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to allocate memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Data Group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TZ-6 could not be detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatic output of measurement data is failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In order to output the measurement data, one or more measurement conditions need to be enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When QR code is added, underscore cannot be used as a chart name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown error has occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitSettingDialog</name>
    <message>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>Spectrophotometer Configuration Tool QN-CT3</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Wireless LAN</source>
        <translation>Wireless LAN</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Access Point</source>
        <translation>Access Point</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Security Key:</source>
        <translation>Security Key:</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>DHCP:</source>
        <translation>DHCP:</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <source>Default Gateway:</source>
        <translation>Default Gateway:</translation>
    </message>
    <message>
        <source>DNS Server:</source>
        <translation>DNS Server:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Read From File...</source>
        <translation>Read From File...</translation>
    </message>
    <message>
        <source>Write To File...</source>
        <translation>Write To File...</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Read From Body</source>
        <translation>Read From Body</translation>
    </message>
    <message>
        <source>Write To Body</source>
        <translation>Write To Body</translation>
    </message>
    <message>
        <source>Auto Power Off</source>
        <translation>Auto Power Off</translation>
    </message>
    <message>
        <source>Configure auto power off time</source>
        <translation>Configure auto power off time</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>15minutes</source>
        <translation>15minutes</translation>
    </message>
    <message>
        <source>30minutes</source>
        <translation>30minutes</translation>
    </message>
    <message>
        <source>60minutes</source>
        <translation>60minutes</translation>
    </message>
    <message>
        <source>White calibration plate</source>
        <translation>White calibration plate</translation>
    </message>
    <message>
        <source>Current Serial No:</source>
        <translation>Current Serial No:</translation>
    </message>
    <message>
        <source>Select White Calibration Plate To Register</source>
        <translation>Select White Calibration Plate To Register</translation>
    </message>
    <message>
        <source>White Calibration Plate Values File(.csv)</source>
        <translation>White Calibration Plate Values File(.csv)</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>Serial No:</translation>
    </message>
    <message>
        <source>Ambient light adapter</source>
        <translation>Ambient light adapter</translation>
    </message>
    <message>
        <source>Select Ambient Light Adapter To Register</source>
        <translation>Select Ambient Light Adapter To Register</translation>
    </message>
    <message>
        <source>Ambient Light Adapter Value File(.csv)</source>
        <translation>Ambient Light Adapter Value File(.csv)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Firmware Ver:</source>
        <translation>Firmware Ver:</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC Address:</translation>
    </message>
    <message>
        <source>Tool Ver.1.10.0010</source>
        <translation>Tool Ver.1.10.0010</translation>
    </message>
    <message>
        <source>Failed to connect device.</source>
        <translation>Failed to connect device.</translation>
    </message>
    <message>
        <source>Failed to read device data.</source>
        <translation>Failed to read device data.</translation>
    </message>
    <message>
        <source>Wireless LAN is invalid.</source>
        <translation>Wireless LAN is invalid.</translation>
    </message>
    <message>
        <source>Failed to device WhiteCalibPlateSerialNo.</source>
        <translation>Failed to device WhiteCalibPlateSerialNo.</translation>
    </message>
    <message>
        <source>Failed to device AmbientLightAdapterSerialNo.</source>
        <translation>Failed to device AmbientLightAdapterSerialNo.</translation>
    </message>
    <message>
        <source>Failed to read automatic shutdown time.</source>
        <translation>Failed to read automatic shutdown time.</translation>
    </message>
    <message>
        <source>Failed to disconnect device.</source>
        <translation>Failed to disconnect device.</translation>
    </message>
    <message>
        <source>Failed to device disconnect.</source>
        <translation>Failed to device disconnect.</translation>
    </message>
    <message>
        <source>The measuring instruments is not connected.</source>
        <translation>The measuring instruments is not connected.</translation>
    </message>
    <message>
        <source>The connection with the measuring instrument was disconnected.</source>
        <translation>The connection with the measuring instrument was disconnected.</translation>
    </message>
    <message>
        <source>Failed to read Network Infomation data.</source>
        <translation>Failed to read Network Infomation data.</translation>
    </message>
    <message>
        <source>Successful read body data.</source>
        <translation>Successful read body data.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Failed to read Network Infomation file data.</source>
        <translation>Failed to read Network Infomation file data.</translation>
    </message>
    <message>
        <source>Successful read file data.</source>
        <translation>Successful read file data.</translation>
    </message>
    <message>
        <source>The input value is invalid.</source>
        <translation>The input value is invalid.</translation>
    </message>
    <message>
        <source>Write successful. To reflect, after [Disconnect], turn the power supply of the measuring instrument OFF -&gt; ON.</source>
        <translation>Write successful. To reflect, after [Disconnect], turn the power supply of the measuring instrument OFF -&gt; ON.</translation>
    </message>
    <message>
        <source>Failed to write Network Infomation data.</source>
        <translation>Failed to write Network Infomation data.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Successful file writing.</source>
        <translation>Successful file writing.</translation>
    </message>
    <message>
        <source>Failed to write Network Infomation file data.</source>
        <translation>Failed to write Network Infomation file data.</translation>
    </message>
    <message>
        <source>Failed to write automatic shutdown time.</source>
        <translation>Failed to write automatic shutdown time.</translation>
    </message>
    <message>
        <source>Successful device writing.</source>
        <translation>Successful device writing.</translation>
    </message>
    <message>
        <source>Failed to read file data.</source>
        <translation>Failed to read file data.</translation>
    </message>
    <message>
        <source>Failed to write WhiteCalibPlate file.</source>
        <translation>Failed to write WhiteCalibPlate file.</translation>
    </message>
    <message>
        <source>Failed to write AmbientLightAdapter file.</source>
        <translation>Failed to write AmbientLightAdapter file.</translation>
    </message>
    <message>
        <source>Failed to write WhiteCalibPlate data.</source>
        <translation>Failed to write WhiteCalibPlate data.</translation>
    </message>
    <message>
        <source>Failed to write AmbientLightAdapter data.</source>
        <translation>Failed to write AmbientLightAdapter data.</translation>
    </message>
</context>
<context>
    <name>LangSelectDialog</name>
    <message>
        <source>Select Language</source>
        <translation>Select Language</translation>
    </message>
    <message>
        <source>LanguageType</source>
        <translation>LanguageType</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>Spectrophotometer Configuration Tool QN-CT3</translation>
    </message>
    <message>
        <source>Failed to set default language.</source>
        <translation>Failed to set default language.</translation>
    </message>
    <message>
        <source>Failed to set select(English) language.</source>
        <translation>Failed to set select(English) language.</translation>
    </message>
    <message>
        <source>Failed to set select(japanese) language.</source>
        <translation>Failed to set select(japanese) language.</translation>
    </message>
    <message>
        <source>The measuring instruments is not connected.</source>
        <translation>The measuring instruments is not connected.</translation>
    </message>
</context>
<context>
    <name>SaveFailedMessage</name>
    <message>
        <location filename="../../widgets/savefailedmessage.cpp" line="+8"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vocabulary</name>
    <message>
        <location filename="../../core/cqsdatacenter_vocabulary.cpp" line="+34"/>
        <location line="+147"/>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Spectral Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Next to Measurement File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Criteria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Notation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
