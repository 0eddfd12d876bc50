<?xml version="1.0" encoding="UTF-8"?>
<Data>
 <Header>
  <ScriptVersion>1.0</ScriptVersion>
  <Format>Tool</Format>
  <Environment>
   <Application>ZEP</Application>
   <MinAppVersion>1.0</MinAppVersion>
  </Environment>
 </Header>
 <Workflowscript>
  <Info>
   <EN>
    <Name>Measure</Name>
    <Comment>Measure charts with a connected instrument.</Comment>
   </EN>
   <DE>
    <Name>Messen</Name>
    <Comment>Testcharts mit einem angeschlossenen Messgerät messen.</Comment>
   </DE>
   <JP>
    <Name>測定</Name>
    <Comment>接続した測定器でチャートを測定します。</Comment>
   </JP>
  </Info>
 </Workflowscript>
</Data>
