<?xml version="1.0" encoding="UTF-8"?>
<!-- A printer profile from a measurement file. In the window it asks for the kind
     of printer, the measurement file and the profile's name. Unattended it takes the
     options profiler, profiledata, profilename and, when given, profilelocation and
     profilesetting (a setting's .pso); without a setting the CMYK printer setting
     is used. The README shows the command. -->
<Data>
  <Header>
    <ScriptVersion>1</ScriptVersion>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Workflowscript>
    <Info>
      <EN>
        <Name>Printer Profile</Name>
        <Comment>Build a printer profile from a measurement file.</Comment>
      </EN>
      <DE>
        <Name>Druckerprofil</Name>
        <Comment>Ein Druckerprofil aus einer Messdatei erstellen.</Comment>
      </DE>
      <JP>
        <Name>プリンター プロファイル</Name>
        <Comment>測定ファイルからプリンタープロファイルを作成します。</Comment>
      </JP>
    </Info>
    <Workflow>
      <Numsteps>6</Numsteps>
      <Step>
        <Name>Start</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Printer Profile&lt;/b&gt;</Headertext>
          <Labeltext>Builds an ICC profile of a printer from the measurement of its chart. Next chooses the kind of printer.</Labeltext>
        </EN>
        <DE>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Druckerprofil&lt;/b&gt;</Headertext>
          <Labeltext>Erstellt ein ICC-Profil eines Druckers aus der Messung seines Testcharts.</Labeltext>
        </DE>
        <JP>
          <Steptext>開始</Steptext>
          <Headertext>&lt;b&gt;プリンター プロファイル&lt;/b&gt;</Headertext>
          <Labeltext>プリンターのチャートの測定から ICC プロファイルを作成します。「次へ」でプリンターの種類を選びます。</Labeltext>
        </JP>
      </Step>
      <Step>
        <Name>Setting</Name>
        <DialogType>Radio</DialogType>
        <Definition>ProfilerSetting</Definition>
        <Default>1</Default>
        <Selection>CMYK</Selection>
        <Selection>RGB</Selection>
        <Selection>Multicolor</Selection>
        <EN>
          <Steptext>Printer</Steptext>
          <Headertext>Which kind of printer is it?</Headertext>
          <Text>CMYK printer</Text>
          <Text>RGB printer</Text>
          <Text>Multicolor printer</Text>
        </EN>
        <DE>
          <Steptext>Drucker</Steptext>
          <Headertext>Welcher Drucker ist es?</Headertext>
          <Text>CMYK-Drucker</Text>
          <Text>RGB-Drucker</Text>
          <Text>Mehrfarbdrucker</Text>
        </DE>
        <JP>
          <Steptext>プリンター</Steptext>
          <Headertext>どの種類のプリンターですか？</Headertext>
          <Text>CMYK プリンター</Text>
          <Text>RGB プリンター</Text>
          <Text>マルチカラープリンター</Text>
        </JP>
      </Step>
      <Step>
        <Name>Data</Name>
        <DialogType>InputFile</DialogType>
        <Definition>ProfilerSetting</Definition>
        <Subsetting>Source</Subsetting>
        <EN>
          <Steptext>Measurement</Steptext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Measurement data (*.qn2 *.mdl *.txt *.ti3)</Text>
          <Text>all Files (*.*)</Text>
        </EN>
        <DE>
          <Steptext>Messung</Steptext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Messdaten (*.qn2 *.mdl *.txt *.ti3)</Text>
          <Text>Alle Dateien (*.*)</Text>
        </DE>
        <JP>
          <Steptext>測定データ</Steptext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>測定データ (*.qn2 *.mdl *.txt *.ti3)</Text>
          <Text>すべてのファイル (*.*)</Text>
        </JP>
      </Step>
      <Step>
        <Name>Name</Name>
        <DialogType>OutputFile</DialogType>
        <Definition>ProfilerSetting</Definition>
        <Subsetting>FileName</Subsetting>
        <EN>
          <Steptext>Profile</Steptext>
          <Text>ICC profiles (*.icc)</Text>
        </EN>
        <DE>
          <Steptext>Profil</Steptext>
          <Text>ICC-Profile (*.icc)</Text>
        </DE>
        <JP>
          <Steptext>プロファイル</Steptext>
          <Text>ICC プロファイル (*.icc)</Text>
        </JP>
      </Step>
      <Step>
        <Name>Build</Name>
        <Type>Module</Type>
        <Module>Profiler</Module>
        <EN><Steptext>Build</Steptext></EN>
        <DE><Steptext>Erstellen</Steptext></DE>
        <JP><Steptext>作成</Steptext></JP>
      </Step>
      <Step>
        <Name>Done</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Done</Steptext>
          <Headertext>&lt;b&gt;The profile is built.&lt;/b&gt;</Headertext>
        </EN>
        <DE>
          <Steptext>Fertig</Steptext>
          <Headertext>&lt;b&gt;Das Profil ist erstellt.&lt;/b&gt;</Headertext>
        </DE>
        <JP>
          <Steptext>完了</Steptext>
          <Headertext>&lt;b&gt;プロファイルを作成しました。&lt;/b&gt;</Headertext>
        </JP>
      </Step>
    </Workflow>
  </Workflowscript>
  <Selections>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>ProfilerSetting</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>Printer.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>CMYK</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>Printer CMYK.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>RGB</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Printer RGB.txt</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>Printer RGB.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>Multicolor</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Printer Multicolor.txt</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>Printer Multicolor.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
  </Selections>
</Data>
