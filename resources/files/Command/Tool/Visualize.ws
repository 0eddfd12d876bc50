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
    <Name>Visualize</Name>
    <Comment>Look at measurement data in tables and charts.</Comment>
   </EN>
   <DE>
    <Name>Visualisieren</Name>
    <Comment>Messdaten in Tabellen und Diagrammen ansehen.</Comment>
   </DE>
   <JP>
    <Name>ビジュアライズ</Name>
    <Comment>測定データを表とグラフで表示します。</Comment>
   </JP>
  </Info>
 </Workflowscript>
</Data>
