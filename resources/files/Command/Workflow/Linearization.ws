<?xml version="1.0" encoding="UTF-8"?>
<!-- A linearisation device link (G7 or ISO tone value increase) from the
     measurement of a ramp chart. Unattended it takes the options profiler and
     profiledata, and profilesetting for the ISO method. -->
<Data>
  <Header>
    <ScriptVersion>1</ScriptVersion>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Workflowscript>
    <Info>
      <EN>
        <Name>Linearization</Name>
        <Comment>Build a linearisation device link from a ramp measurement.</Comment>
      </EN>
      <DE>
        <Name>Linearisierung</Name>
        <Comment>Einen Linearisierungs-Device-Link aus einer Verlaufsmessung erstellen.</Comment>
      </DE>
      <JP>
        <Name>リニアライゼーション</Name>
        <Comment>ランプの測定からリニアライゼーション用デバイスリンクを作成します。</Comment>
      </JP>
    </Info>
    <Workflow>
      <Numsteps>5</Numsteps>
      <Step>
        <Name>Start</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Linearization&lt;/b&gt;</Headertext>
          <Labeltext>Builds a linearisation device link from the measurement of a ramp chart. Next chooses the method.</Labeltext>
        </EN>
        <DE>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Linearisierung&lt;/b&gt;</Headertext>
          <Labeltext>Erstellt einen Linearisierungs-Device-Link aus der Messung eines Verlaufscharts.</Labeltext>
        </DE>
        <JP>
          <Steptext>開始</Steptext>
          <Headertext>&lt;b&gt;リニアライゼーション&lt;/b&gt;</Headertext>
          <Labeltext>ランプチャートの測定からリニアライゼーション用デバイスリンクを作成します。「次へ」で方式を選びます。</Labeltext>
        </JP>
      </Step>
      <Step>
        <Name>Method</Name>
        <DialogType>Radio</DialogType>
        <Definition>ProfilerSetting</Definition>
        <Default>1</Default>
        <Selection>G7</Selection>
        <Selection>ISOTVI</Selection>
        <EN>
          <Steptext>Method</Steptext>
          <Headertext>Which linearisation?</Headertext>
          <Text>G7 grey balance</Text>
          <Text>ISO tone value increase (ISO 12647-2 print condition 1, curve A)</Text>
        </EN>
        <DE>
          <Steptext>Methode</Steptext>
          <Headertext>Welche Linearisierung?</Headertext>
          <Text>G7-Graubalance</Text>
          <Text>ISO-Tonwertzunahme (ISO 12647-2, Druckbedingung 1, Kurve A)</Text>
        </DE>
        <JP>
          <Steptext>方式</Steptext>
          <Headertext>どのリニアライゼーションですか？</Headertext>
          <Text>G7 グレーバランス</Text>
          <Text>ISO 網点濃度増加（ISO 12647-2 印刷条件 1、カーブ A）</Text>
        </JP>
      </Step>
      <Step>
        <Name>Data</Name>
        <DialogType>InputFile</DialogType>
        <Definition>ProfilerSetting</Definition>
        <Subsetting>Source</Subsetting>
        <EN>
          <Steptext>Measurement</Steptext>
          <Headertext>Which measurement of the ramp chart?</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Measurement data (*.qn2 *.mdl *.txt *.ti3)</Text>
          <Text>all Files (*.*)</Text>
        </EN>
        <DE>
          <Steptext>Messung</Steptext>
          <Headertext>Welche Messung des Keil-Testcharts?</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Messdaten (*.qn2 *.mdl *.txt *.ti3)</Text>
          <Text>Alle Dateien (*.*)</Text>
        </DE>
        <JP>
          <Steptext>測定データ</Steptext>
          <Headertext>ランプチャートのどの測定データですか？</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>測定データ (*.qn2 *.mdl *.txt *.ti3)</Text>
          <Text>すべてのファイル (*.*)</Text>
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
          <Headertext>&lt;b&gt;The linearisation is built.&lt;/b&gt;</Headertext>
          <Labeltext>The device link lies in the Data folder of the working folder.</Labeltext>
        </EN>
        <DE>
          <Steptext>Fertig</Steptext>
          <Headertext>&lt;b&gt;Die Linearisierung ist erstellt.&lt;/b&gt;</Headertext>
          <Labeltext>Der Device-Link liegt im Ordner Data des Arbeitsordners.</Labeltext>
        </DE>
        <JP>
          <Steptext>完了</Steptext>
          <Headertext>&lt;b&gt;リニアライゼーションを作成しました。&lt;/b&gt;</Headertext>
          <Labeltext>デバイスリンクは作業フォルダーの Data フォルダーにあります。</Labeltext>
        </JP>
      </Step>
    </Workflow>
  </Workflowscript>
  <Selections>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>ProfilerSetting</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Linearization/G7Lin - CMYK.pso</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>G7 Linearization.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>G7</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Linearization/G7Lin - CMYK.txt</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>G7 Linearization.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
    <Selection>
      <Definition>ProfilerSetting</Definition>
      <Name>ISOTVI</Name>
      <Setting>$WorkingFolder/System/Templates/Profiler/ProfilerSettings/Linearization/ISOTVILin - CMYK.txt</Setting>
      <Source_Reference>none</Source_Reference>
      <FileName>ISO TVI Linearization.icc</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
  </Selections>
</Data>
