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
      <JP>
        <Name>日常の印刷チェック</Name>
        <Comment>コントロールチャートを測定・チェックし、レポートを作成します。</Comment>
      </JP>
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
        <JP>
          <Steptext>開始</Steptext>
          <Headertext>&lt;b&gt;日常の印刷チェック&lt;/b&gt;</Headertext>
          <Labeltext>本日のコントロールチャートを測定し、分析設定でチェックしてレポートを作成します。「次へ」でチャートを選びます。</Labeltext>
        </JP>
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
        <DE>
          <Steptext>Testchart</Steptext>
          <Headertext>Welcher Testchart wurde gedruckt?</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>Testcharts (*.cdx *.q4chart)</Text>
          <Text>Alle Dateien (*.*)</Text>
        </DE>
        <JP>
          <Steptext>チャート</Steptext>
          <Headertext>どのチャートを印刷しましたか？</Headertext>
          <Defaultpath>$WorkingFolder/Data</Defaultpath>
          <Text>チャート (*.cdx *.q4chart)</Text>
          <Text>すべてのファイル (*.*)</Text>
        </JP>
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
        <Name>Device</Name>
        <Type>Module</Type>
        <Module>Device</Module>
        <EN><Steptext>Instrument</Steptext></EN>
        <DE><Steptext>Messgerät</Steptext></DE>
        <JP><Steptext>測定器</Steptext></JP>
      </Step>
      <Step>
        <Name>Measure</Name>
        <Type>Module</Type>
        <Module>Measure</Module>
        <EN><Steptext>Measure</Steptext></EN>
        <DE><Steptext>Messen</Steptext></DE>
        <JP><Steptext>測定</Steptext></JP>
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
        <Name>Done</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Done</Steptext>
          <Headertext>&lt;b&gt;The check is done.&lt;/b&gt;</Headertext>
          <Labeltext>The report Daily Report.pdf lies in the Data folder of the working folder only if you wrote it with Report in the results and kept the place proposed.</Labeltext>
        </EN>
        <DE>
          <Steptext>Fertig</Steptext>
          <Headertext>&lt;b&gt;Die Prüfung ist fertig.&lt;/b&gt;</Headertext>
          <Labeltext>Der Bericht Daily Report.pdf liegt nur dann im Ordner Data des Arbeitsordners, wenn Sie ihn in den Ergebnissen mit „Bericht“ geschrieben und den vorgeschlagenen Ort beibehalten haben.</Labeltext>
        </DE>
        <JP>
          <Steptext>完了</Steptext>
          <Headertext>&lt;b&gt;チェックが完了しました。&lt;/b&gt;</Headertext>
          <Labeltext>レポート Daily Report.pdf は、結果画面の「レポート」で書き出し、提案された場所のまま保存した場合にのみ作業フォルダーの Data フォルダーにあります。</Labeltext>
        </JP>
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
