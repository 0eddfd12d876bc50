<?xml version="1.0" encoding="UTF-8"?>
<!-- The press check of a measurement file: opened, checked against an analysis
     setting with a report, and exported for colour management. -->
<Data>
  <Header>
    <ScriptVersion>1</ScriptVersion>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Workflowscript>
    <Info>
      <EN>
        <Name>Press Check</Name>
        <Comment>Check a measurement file, write the report and export the data.</Comment>
      </EN>
      <DE>
        <Name>Druckprüfung</Name>
        <Comment>Messdatei prüfen, Bericht schreiben und Daten exportieren.</Comment>
      </DE>
      <JP>
        <Name>印刷チェック</Name>
        <Comment>測定ファイルをチェックし、レポートを作成してデータを書き出します。</Comment>
      </JP>
    </Info>
    <Workflow>
      <Numsteps>7</Numsteps>
      <Step>
        <Name>Start</Name>
        <DialogType>Text</DialogType>
        <!-- Leaving the start page takes up the export setting that the Export step uses. -->
        <Definition>DataExportSetting</Definition>
        <Selection>DataExportSetting</Selection>
        <EN>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Press check&lt;/b&gt;</Headertext>
          <Labeltext>Checks a measurement file against an analysis setting, writes the report and exports the data.</Labeltext>
        </EN>
        <DE>
          <Steptext>Start</Steptext>
          <Headertext>&lt;b&gt;Druckprüfung&lt;/b&gt;</Headertext>
          <Labeltext>Prüft eine Messdatei, schreibt den Bericht und exportiert die Daten.</Labeltext>
        </DE>
        <JP>
          <Steptext>開始</Steptext>
          <Headertext>&lt;b&gt;印刷チェック&lt;/b&gt;</Headertext>
          <Labeltext>測定ファイルを分析設定でチェックし、レポートを作成してデータを書き出します。</Labeltext>
        </JP>
      </Step>
      <Step>
        <Name>Measurement</Name>
        <DialogType>InputFile</DialogType>
        <Definition>MeasurementFile</Definition>
        <Subsetting>Source</Subsetting>
        <EN>
          <Steptext>Measurement</Steptext>
          <Headertext>Which measurement is checked?</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Measurements (*.mdl *.qn2)</Text>
          <Text>all Files (*.*)</Text>
        </EN>
        <DE>
          <Steptext>Messung</Steptext>
          <Headertext>Welche Messung wird geprüft?</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Messungen (*.mdl *.qn2)</Text>
          <Text>Alle Dateien (*.*)</Text>
        </DE>
        <JP>
          <Steptext>測定データ</Steptext>
          <Headertext>どの測定データをチェックしますか？</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>測定データ (*.mdl *.qn2)</Text>
          <Text>すべてのファイル (*.*)</Text>
        </JP>
      </Step>
      <Step>
        <Name>Check</Name>
        <DialogType>InputFile</DialogType>
        <Definition>AnalyzeSetting</Definition>
        <Subsetting>Setting</Subsetting>
        <Selection>PressCheck</Selection>
        <EN>
          <Steptext>Check</Steptext>
          <Headertext>Which analysis setting checks it?</Headertext>
          <Defaultpath>$WorkingFolder/System/Templates</Defaultpath>
          <Text>Analysis settings (*.as)</Text>
          <Text>all Files (*.*)</Text>
        </EN>
        <DE>
          <Steptext>Prüfen</Steptext>
          <Headertext>Welche Analyseeinstellung prüft ihn?</Headertext>
          <Defaultpath>$WorkingFolder/System/Templates</Defaultpath>
          <Text>Analyseeinstellungen (*.as)</Text>
          <Text>Alle Dateien (*.*)</Text>
        </DE>
        <JP>
          <Steptext>チェック</Steptext>
          <Headertext>どの分析設定でチェックしますか？</Headertext>
          <Defaultpath>$WorkingFolder/System/Templates</Defaultpath>
          <Text>分析設定 (*.as)</Text>
          <Text>すべてのファイル (*.*)</Text>
        </JP>
      </Step>
      <Step>
        <Name>Import</Name>
        <Type>Module</Type>
        <Module>Import</Module>
        <EN><Steptext>Open</Steptext></EN>
        <DE><Steptext>Öffnen</Steptext></DE>
        <JP><Steptext>開く</Steptext></JP>
      </Step>
      <Step>
        <Name>Analyze</Name>
        <Type>Module</Type>
        <Module>Analyze</Module>
        <EN><Steptext>Check</Steptext></EN>
        <DE><Steptext>Prüfen</Steptext></DE>
        <JP><Steptext>チェック</Steptext></JP>
      </Step>
      <Step>
        <Name>Export</Name>
        <Type>Module</Type>
        <Module>Export</Module>
        <EN><Steptext>Export</Steptext></EN>
        <DE><Steptext>Export</Steptext></DE>
        <JP><Steptext>書き出し</Steptext></JP>
      </Step>
      <Step>
        <Name>Done</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Done</Steptext>
          <Headertext>&lt;b&gt;The press check is done.&lt;/b&gt;</Headertext>
          <Labeltext>The export Press Check.txt lies in the Data folder of the working folder. The report Press Check.pdf lies there only if you wrote it with Report in the results and kept the place proposed.</Labeltext>
        </EN>
        <DE>
          <Steptext>Fertig</Steptext>
          <Headertext>&lt;b&gt;Die Druckprüfung ist fertig.&lt;/b&gt;</Headertext>
          <Labeltext>Der Export Press Check.txt liegt im Ordner Data des Arbeitsordners. Der Bericht Press Check.pdf liegt nur dann dort, wenn Sie ihn in den Ergebnissen mit „Bericht“ geschrieben und den vorgeschlagenen Ort beibehalten haben.</Labeltext>
        </DE>
        <JP>
          <Steptext>完了</Steptext>
          <Headertext>&lt;b&gt;印刷チェックが完了しました。&lt;/b&gt;</Headertext>
          <Labeltext>書き出したデータ Press Check.txt は作業フォルダーの Data フォルダーにあります。レポート Press Check.pdf は、結果画面の「レポート」で書き出し、提案された場所のまま保存した場合にのみそこにあります。</Labeltext>
        </JP>
      </Step>
    </Workflow>
  </Workflowscript>
  <Selections>
    <Selection>
      <Definition>AnalyzeSetting</Definition>
      <Name>PressCheck</Name>
      <FileName>Press Check.pdf</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
    <Selection>
      <Definition>DataExportSetting</Definition>
      <Name>DataExportSetting</Name>
      <Setting>$WorkingFolder/System/Templates/DataExport/DataExport - Colormanagement M1.es</Setting>
      <FileName>Press Check.txt</FileName>
      <Location>$WorkingFolder/Data</Location>
    </Selection>
  </Selections>
</Data>
