<?xml version="1.0" encoding="UTF-8"?>
<Data>
 <Header>
  <Environment>
   <Application>ZEP</Application>
   <MinAppVersion>1.3</MinAppVersion>
  </Environment>
 </Header>
 <DataExportSetting>
  <Info>
   <EN>
    <Name>Spectral (display condition)</Name>
    <Comment>CGATS.17 with device values, L*a*b* and spectra under the current display condition</Comment>
   </EN>
   <DE>
    <Name>Spektral (Anzeigebedingung)</Name>
    <Comment>CGATS.17 mit Gerätewerten, L*a*b* und Spektren unter der aktuellen Anzeigebedingung</Comment>
   </DE>
   <JP>
    <Name>分光 (表示条件)</Name>
    <Comment>現在の表示条件でのデバイス値、L*a*b*、分光データを含む CGATS.17</Comment>
   </JP>
  </Info>
  <DataExportParameters>
   <FileType>
    <FileFormat>cgats, ASCII</FileFormat>
    <FileExtension>.txt</FileExtension>
   </FileType>
   <DataFormat>ID,NAME,DEVICE,LAB,NM</DataFormat>
   <MeasurementCondition>auto</MeasurementCondition>
   <ObserverIlluminant>auto</ObserverIlluminant>
   <Observer>auto</Observer>
   <DensityStatus>auto</DensityStatus>
   <DensityMode>auto</DensityMode>
   <Sorting>sequence</Sorting>
  </DataExportParameters>
 </DataExportSetting>
</Data>
