<?xml version="1.0" encoding="UTF-8"?>
<!-- The daily press check: the chart is measured with the instrument, checked
     against an analysis setting and a report is written. A person feeds the chart. -->
<Data>
  <Header>
    <ScriptVersion>1</ScriptVersion>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Workflowscript>
    <Info>
      <EN>
        <Name>Daily press check</Name>
        <Comment>Measure the control chart, check it and write the report.</Comment>
      </EN>
      <DE>
        <Name>Tägliche Druckkontrolle</Name>
        <Comment>Kontrollchart messen, prüfen und Bericht schreiben.</Comment>
      </DE>
    </Info>
    <Workflow>
      <Numsteps>7</Numsteps>
      <Step>
        <Name>Start</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Daily press check&lt;/b&gt;</Headertext>
          <Labeltext>Measures today's control chart, checks it against the analysis setting and writes the report. Next chooses the chart.</Labeltext>
        </EN>
        <DE>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Tägliche Druckkontrolle&lt;/b&gt;</Headertext>
          <Labeltext>Misst das Kontrollchart des Tages, prüft es und schreibt den Bericht.</Labeltext>
        </DE>
      </Step>
      <Step>
        <Name>Chart</Name>
        <DialogType>InputFile</DialogType>
        <Definition>Chart</Definition>
        <Subsetting>Source</Subsetting>
        <EN>
          <Steptext>Chart</Steptext>
          <Headertext>Which chart is printed?</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Charts (*.cdx *.q4chart)</Text>
          <Text>all Files (*.*)</Text>
        </EN>
      </Step>
      <Step>
        <Name>Check</Name>
        <DialogType>InputFile</DialogType>
        <Definition>AnalyzeSetting</Definition>
        <Subsetting>Setting</Subsetting>
        <Selection>Daily</Selection>
        <EN>
          <Steptext>Check</Steptext>
          <Headertext>Which analysis setting checks it?</Headertext>
          <Defaultpath>$WorkingFolder/System/Templates</Defaultpath>
          <Text>Analysis settings (*.as)</Text>
          <Text>all Files (*.*)</Text>
        </EN>
      </Step>
      <Step>
        <Name>Device</Name>
        <Type>Module</Type>
        <Module>Device</Module>
        <EN><Steptext>Instrument</Steptext></EN>
        <DE><Steptext>Messgerät</Steptext></DE>
      </Step>
      <Step>
        <Name>Measure</Name>
        <Type>Module</Type>
        <Module>Measure</Module>
        <EN><Steptext>Measure</Steptext></EN>
        <DE><Steptext>Messen</Steptext></DE>
      </Step>
      <Step>
        <Name>Analyze</Name>
        <Type>Module</Type>
        <Module>Analyze</Module>
        <EN><Steptext>Check</Steptext></EN>
        <DE><Steptext>Prüfen</Steptext></DE>
      </Step>
      <Step>
        <Name>Done</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Done</Steptext>
          <Headertext>&lt;b&gt;The check is done.&lt;/b&gt;</Headertext>
          <Labeltext>The report lies in the Data folder of the working folder.</Labeltext>
        </EN>
        <DE>
          <Steptext>Fertig</Steptext>
          <Headertext>&lt;b&gt;Die Prüfung ist fertig.&lt;/b&gt;</Headertext>
          <Labeltext>Der Bericht liegt im Ordner Data des Arbeitsordners.</Labeltext>
        </DE>
      </Step>
    </Workflow>
  </Workflowscript>
  <Selections>
    <Selection>
      <Definition>AnalyzeSetting</Definition>
      <Name>Daily</Name>
      <FileName>Daily Report.pdf</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
  </Selections>
</Data>
