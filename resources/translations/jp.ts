<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>APPLICATION_SPECIAL</name>
    <message>
        <location filename="../../widgets/cqssettingfilenameeditor.cpp" line="+149"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+30"/>
        <source>LanguageNameInNativeSpelling</source>
        <translation>日本語</translation>
    </message>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="+225"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+228"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+402"/>
        <source>Close Window</source>
        <translation>ウィンドウを閉じる</translation>
    </message>
</context>
<context>
    <name>CALADownload</name>
    <message>
        <location filename="../../communication/caladownload.cpp" line="+86"/>
        <source>The adapter&apos;s serial number must be 8 digits.</source>
        <translation>アダプタのシリアル番号は 8 桁でなければなりません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The calibration-data server address must be an https address.</source>
        <translation>校正データサーバーのアドレスは https アドレスでなければなりません。</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The calibration data could not be downloaded: %1</source>
        <translation>校正データをダウンロードできませんでした: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>The calibration-data server sent no usable file.</source>
        <translation>校正データサーバーから使用可能なファイルが送られませんでした。</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Connection timed out.</source>
        <translation>接続がタイムアウトしました。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The calibration-data server answered %1.</source>
        <translation>校正データサーバーの応答: %1。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The calibration data could not be stored.</source>
        <translation>校正データを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>CDirectPrinting</name>
    <message>
        <location filename="../../communication/cdirectprinting.cpp" line="+64"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&lt;  Back</source>
        <translation>&lt;  戻る</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+2"/>
        <location line="+165"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="-106"/>
        <location line="+44"/>
        <source>Communication failed.</source>
        <translation>通信に失敗しました。</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Fetching tray information...</source>
        <translation>トレイ情報を取得中...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Connection timed out.</source>
        <translation>接続がタイムアウトしました。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Request was redirected.</source>
        <translation>リクエストがリダイレクトされました。</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+24"/>
        <source>No name</source>
        <translation>名前なし</translation>
    </message>
    <message>
        <location line="-24"/>
        <location line="+24"/>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Request succeeded.</source>
        <translation>リクエストに成功しました。</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Connected, sending print...</source>
        <translation>接続しました。印刷を送信中...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sending print succesful.</source>
        <translation>印刷を送信しました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sending print failed.</source>
        <translation>印刷の送信に失敗しました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <source>The tray&apos;s paper size cannot be sent to the printer.</source>
        <translation>トレイの用紙サイズをプリンタに送信できません。</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Can&apos;t connect or can&apos;t open file for transfer</source>
        <translation>接続できないか、転送するファイルを開けません</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Sending print...</source>
        <translation>印刷を送信中...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stochastic</source>
        <translation>FM スクリーン</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+7"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Warning!
Invalid save location.</source>
        <translation>警告!
無効な保存場所です。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source> was successfully saved at</source>
        <translation> を次の場所に保存しました</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Folder</source>
        <translation>フォルダを開く</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Printfile</source>
        <translation>印刷ファイルを開く</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close Chart Printing</source>
        <translation>チャート印刷を閉じる</translation>
    </message>
</context>
<context>
    <name>CIODataFile</name>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="+1342"/>
        <source>%1 is no device link that can be read.</source>
        <translation>%1 は読み込めるデバイスリンクではありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The correction curves need a link of 4 to 15 channels; %1 has %2.</source>
        <translation>補正カーブには 4～15 チャンネルのリンクが必要です。%1 のチャンネル数は %2 です。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No correction curves can be read from %1.</source>
        <translation>%1 から補正カーブを読み取れません。</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The correction curves could not be written to %1.</source>
        <translation>補正カーブを %1 に書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>There is no data to export.</source>
        <translation>エクスポートするデータがありません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The export setting %1 does not exist (--exportsetting).</source>
        <translation>エクスポート設定 %1 が存在しません (--exportsetting)。</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_cgatsreader.cpp" line="+305"/>
        <source>%1 is no regular file.</source>
        <translation>%1 は通常のファイルではありません。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 holds %2 patches; CGATS files of more than %3 patches cannot be read.</source>
        <translation>%1 には %2 個のパッチがあります。%3 個を超えるパッチを含む CGATS ファイルは読み込めません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 cannot be read as a CGATS file.</source>
        <translation>%1 を CGATS ファイルとして読み込めません。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>NUMBER_OF_FIELDS or NUMBER_OF_SETS is missing.</source>
        <translation>NUMBER_OF_FIELDS または NUMBER_OF_SETS がありません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the data format (BEGIN_DATA_FORMAT) is missing.</source>
        <translation>データ形式 (BEGIN_DATA_FORMAT) がありません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the file holds no data.</source>
        <translation>ファイルにデータがありません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the data table ends before its last row is complete.</source>
        <translation>データテーブルが最終行の途中で終わっています。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file holds fewer patches than the chart.</source>
        <translation>ファイルのパッチ数がチャートより少なくなっています。</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_classic.cpp" line="+96"/>
        <location filename="../../exchange/ciodatafile_save.cpp" line="+280"/>
        <source>There are no measured patches to write.</source>
        <translation>書き込む測定済みパッチがありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement holds no spectra to write.</source>
        <translation>測定に書き込むスペクトルがありません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-723"/>
        <location filename="../../exchange/ciodatafile_save.cpp" line="-27"/>
        <source>%1 patches: CGATS files of more than %2 patches cannot be read back.</source>
        <translation>%1 パッチ: %2 個を超えるパッチを含む CGATS ファイルは読み戻せません。</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-117"/>
        <location line="+843"/>
        <source>%1 is no data export setting.</source>
        <translation>%1 はデータエクスポート設定ではありません。</translation>
    </message>
    <message>
        <source>There is no measurement to export; measure or open one first.</source>
        <translation>エクスポートする測定がありません。先に測定するか、測定を開いてください。</translation>
    </message>
    <message>
        <location line="-785"/>
        <source>The values hold no spectra for %1; they were written under their own condition %2.</source>
        <translation>値には %1 のためのスペクトルがないため、値自体の条件 %2 で書き出しました。</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>The data format &quot;%1&quot; names no column to write.</source>
        <translation>データ形式 &quot;%1&quot; に書き込む列が指定されていません。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>There are no measured patches to export.</source>
        <translation>エクスポートする測定済みパッチがありません。</translation>
    </message>
    <message>
        <location line="+613"/>
        <source>The measurement could not be saved for the G7 correction (%1).</source>
        <translation>G7 補正用に測定を保存できませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The G7 correction is not plausible: %1. No target file was written.</source>
        <translation>G7 補正が妥当ではありません: %1。ターゲットファイルは書き込まれませんでした。</translation>
    </message>
    <message>
        <location filename="../../exchange/ripcorrectioncheck.cpp" line="+29"/>
        <source>the correction curves are incomplete</source>
        <translation>補正カーブが不完全です</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>channel %1 has no value at %2 %</source>
        <translation>チャンネル %1 の %2 % に値がありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel %1 puts ink on the paper (%2 %)</source>
        <translation>チャンネル %1 が用紙にインキを乗せています (%2 %)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel %1 falls from %2 % to %3 % at %4 %</source>
        <translation>チャンネル %1 が %4 % で %2 % から %3 % に下がっています</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>channel %1 moves %2 % to %3 %</source>
        <translation>チャンネル %1 が %2 % を %3 % に移動しています</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_save.cpp" line="-86"/>
        <source>The Measurement is not complete.</source>
        <translation>測定が完了していません。</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_cgatsreader.cpp" line="+225"/>
        <source>the file holds no color values.</source>
        <translation>ファイルに色の値がありません。</translation>
    </message>
    <message>
        <location filename="../../exchange/ciodatafile_export.cpp" line="-266"/>
        <source>The measurement holds no densities for the RIP linearization file: colorimetric data (L*a*b* or XYZ only) cannot linearize a RIP.</source>
        <translation>測定に RIP リニアライゼーションファイル用の濃度がありません: 測色データ (L*a*b* または XYZ のみ) では RIP をリニアライズできません。</translation>
    </message>
</context>
<context>
    <name>CMeasureDataPrinterSave</name>
    <message>
        <location filename="../../communication/cmeasuredataupload.cpp" line="+538"/>
        <location line="+172"/>
        <location line="+6"/>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Warning!
Additional name must be added!</source>
        <translation>警告!
追加名を入力してください!</translation>
    </message>
</context>
<context>
    <name>CMeasureDataTransfer</name>
    <message>
        <location line="+151"/>
        <source>Send</source>
        <translation>送信</translation>
    </message>
</context>
<context>
    <name>CMeasureDataUpload</name>
    <message>
        <location line="-651"/>
        <source>Choose the printer to send to.</source>
        <translation>送信先のプリンターを選んでください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The password of printer %1 is kept in the desktop keyring, which cannot be read in this session. Open the keyring, or delete the printer and add it again with its password.</source>
        <translation>プリンター %1 のパスワードはデスクトップのキーリングに保存されていますが、このセッションでは読み取れません。キーリングを開くか、プリンターを削除してパスワードとともに追加し直してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No password is stored for printer %1. Delete the printer and add it again with its password.</source>
        <translation>プリンター %1 のパスワードが保存されていません。プリンターを削除してパスワードとともに追加し直してください。</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>The printer&apos;s answer was larger than %1 MB and was cut off; the upload is not known to have arrived.</source>
        <translation>プリンターの応答が %1 MB を超えたため打ち切りました。データが届いたかどうかは不明です。</translation>
    </message>
    <message>
        <source>The printer&apos;s answer came compressed as &quot;%1&quot;, which cannot be read; the upload is not known to have arrived.</source>
        <translation>プリンターの応答は &quot;%1&quot; で圧縮されており、読み込めません。データが届いたかどうかは不明です。</translation>
    </message>
    <message>
        <source>The printer closed the connection before its answer was complete; the upload is not known to have arrived.</source>
        <translation>プリンターが応答の途中で接続を閉じました。データが届いたかどうかは不明です。</translation>
    </message>
    <message>
        <source>The printer&apos;s compressed answer unpacks to more than %1 MB and was not read; the upload is not known to have arrived.</source>
        <translation>プリンターの圧縮された応答は展開すると %1 MB を超えるため、読み込みませんでした。データが届いたかどうかは不明です。</translation>
    </message>
    <message>
        <source>The printer&apos;s compressed answer could not be unpacked; the upload is not known to have arrived.</source>
        <translation>プリンターの圧縮された応答を展開できませんでした。データが届いたかどうかは不明です。</translation>
    </message>
    <message>
        <location line="-284"/>
        <source>Data Transfer</source>
        <translation>データ転送</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;  Back</source>
        <translation>&lt;  戻る</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+230"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-201"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file %1 cannot be opened.</source>
        <translation>ファイル %1 を開けません。</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The printer refused the data: it answered %1 %2.</source>
        <translation>プリンターがデータを拒否しました。応答: %1 %2。</translation>
    </message>
    <message>
        <location line="+139"/>
        <source>Warning!</source>
        <translation>警告!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Printers with the following IP addresses cannot be available.</source>
        <translation>次の IP アドレスのプリンタは利用できません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please add an available printer to Printer Preference setting.</source>
        <translation>プリンタ設定に利用可能なプリンタを追加してください。</translation>
    </message>
</context>
<context>
    <name>CModel</name>
    <message>
        <location filename="../../core/cmodel.cpp" line="+76"/>
        <source>UrlOfHelpZURA</source>
        <translation>UrlOfHelpZURA</translation>
    </message>
</context>
<context>
    <name>CQSAnalyze</name>
    <message>
        <location filename="../../colour/analysispreview.cpp" line="+153"/>
        <source>Calculating values...</source>
        <translation>値を計算中...</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation>プレビュープロファイルの計算中にエラーが発生しました。エラーコード - </translation>
    </message>
</context>
<context>
    <name>CQSDataCenter</name>
    <message>
        <location filename="../../core/cqsdatacenter_scripts.cpp" line="+37"/>
        <location line="+3"/>
        <source>Failed to load the file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Working folder may be invalid. Please set correct working folder in System.</source>
        <translation>作業フォルダが無効な可能性があります。システムで正しい作業フォルダを設定してください。</translation>
    </message>
</context>
<context>
    <name>CQSFilterDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsfilterdialog.cpp" line="+134"/>
        <source>Custom Settings</source>
        <translation>カスタム設定</translation>
    </message>
    <message>
        <location line="+134"/>
        <location line="+4"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The filter file could not be deleted.</source>
        <translation>フィルタファイルを削除できませんでした。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsfilterdialog.cpp" line="+0"/>
        <source>No filter file is there to copy the choice into; it was not saved.</source>
        <translation>選択をコピーするフィルター ファイルがありません。保存されませんでした。</translation>
    </message>
    <message>
        <source>Shows the patches of these groups: %1</source>
        <translation>次のグループのパッチを表示します: %1</translation>
    </message>
    <message>
        <source>No patch group</source>
        <translation>パッチ グループなし</translation>
    </message>
</context>
<context>
    <name>CQSMainWindow</name>
    <message>
        <location filename="../../app/cqsmainwindow.cpp" line="+282"/>
        <source>The run was ended by signal %1 before it finished.</source>
        <translation>実行は完了前にシグナル %1 によって終了しました。</translation>
    </message>
    <message>
        <location line="-165"/>
        <source>The link names a workflow script outside Command/Workflow of the working folder; nothing was started: %1</source>
        <translation>リンクが作業フォルダの Command/Workflow 外のワークフロースクリプトを指しているため、何も開始しませんでした: %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>ERROR: support data missing, please reinstall the application!</source>
        <translation>エラー: サポートデータがありません。アプリケーションを再インストールしてください!</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_commander.cpp" line="+344"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+105"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1 is not available in this version.</source>
        <translation>%1 はこのバージョンでは利用できません。</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The script names a program outside the program folder: %1</source>
        <translation>スクリプトがプログラムフォルダ外のプログラムを指定しています: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Cannot start %1.</source>
        <translation>%1 を起動できません。</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+160"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="-132"/>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Open Folder</source>
        <translation>フォルダを開く</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_system.cpp" line="-72"/>
        <location line="+59"/>
        <location line="+19"/>
        <source>Data path</source>
        <translation>データパス</translation>
    </message>
    <message>
        <location line="-67"/>
        <location line="+30"/>
        <source>Name</source>
        <translation>名前</translation>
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
        <translation>ポート</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Open Directory</source>
        <translation>ディレクトリを開く</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected folder is not a valid working folder</source>
        <translation>選択したフォルダは有効な作業フォルダではありません</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The stored printer list is damaged; it was left as it is.</source>
        <translation>保存されているプリンタリストが破損しています。変更せずにそのままにしました。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No more than %1 printers can be stored.</source>
        <translation>保存できるプリンタは %1 台までです。</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>https://support.quorintools.example/</source>
        <translation>https://support.quorintools.example/</translation>
    </message>
    <message>
        <location filename="../../app/cqsmainwindow_commander.cpp" line="+18"/>
        <source>No program to show PDF files could be started for %1.</source>
        <translation>%1 を表示する PDF ビューアーを起動できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../app/cqsmainwindow_system.cpp" line="+2"/>
        <source>No program could open %1.</source>
        <translation>%1 を開けるプログラムがありません。</translation>
    </message>
</context>
<context>
    <name>CQSMeasureWindow</name>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="+1534"/>
        <source>The instrument %1 was disconnected; the unattended run ends.</source>
        <translation>測定器 %1 の接続が切れました。無人実行を終了します。</translation>
    </message>
    <message>
        <location line="-1465"/>
        <source>Developer</source>
        <translation>開発者</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer mode On</source>
        <translation>開発者モード オン</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Found %1 device(s), searching...</source>
        <translation>%1 台のデバイスが見つかりました。検索中...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No devices found</source>
        <translation>デバイスが見つかりません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Found %1 device(s)</source>
        <translation>%1 台のデバイスが見つかりました</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>Serial #</source>
        <translation>シリアル番号 </translation>
    </message>
    <message>
        <location line="+186"/>
        <source>Searching...</source>
        <translation>検索中...</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+1102"/>
        <location line="+678"/>
        <source>Error occurred in SDK. Please recover by reconnecting the instrument.</source>
        <translation>SDK でエラーが発生しました。測定器を再接続して復旧してください。</translation>
    </message>
    <message>
        <location line="-1771"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>The device battery is low.</source>
        <translation>デバイスのバッテリー残量が少なくなっています。</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+257"/>
        <location line="+1226"/>
        <location line="+47"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-1471"/>
        <location line="+162"/>
        <source>Skip calibration</source>
        <translation>校正をスキップ</translation>
    </message>
    <message>
        <location line="-162"/>
        <location line="+162"/>
        <source>Calibrate</source>
        <translation>校正</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Auto, calibrated, recertification recommended</source>
        <translation>自動、校正済み、再認証を推奨</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Auto, calibrated</source>
        <translation>自動、校正済み</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Aperture:</source>
        <translation>アパーチャ:</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+12"/>
        <source>Verify patch recognition:</source>
        <translation>パッチ認識の検証:</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+16"/>
        <location line="+99"/>
        <source>Calibrated</source>
        <translation>校正済み</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>Mode:</source>
        <translation>モード:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reflective</source>
        <translation>反射</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+84"/>
        <source>Not calibrated</source>
        <translation>未校正</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibrate the device.
The device must seat firmly on the calibration plate.
It may take some time</source>
        <translation>デバイスを校正します。
デバイスを校正板にしっかり置いてください。
しばらく時間がかかる場合があります</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Calibration recommended</source>
        <translation>校正を推奨</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>&lt;p&gt;&lt;b&gt;We’ve detected an old generation instrument.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Substrates with optical brighteners can not be measured according to today&apos;s standards.&lt;br&gt;&lt;br&gt;As a result, evaluations in quality assurance according to today&apos;s industry standards will be wrong.&lt;br&gt;The magnitude of the error depends on the substrate.&lt;br&gt;&lt;br&gt;We recommend to switch to a new generation instrument which can handle at least the measuring conditions M0, M1 and M2.&lt;br&gt;(QUORIN-3, QUORIN-6 or TZ-4/TZ-2BT/TZ-2).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;旧世代の測定器が検出されました。&lt;/b&gt;&lt;br&gt;&lt;br&gt;蛍光増白剤を含む用紙は現在の規格に従って測定できません。&lt;br&gt;&lt;br&gt;そのため、現在の業界標準に基づく品質管理の評価は正しくなりません。&lt;br&gt;誤差の大きさは用紙によって異なります。&lt;br&gt;&lt;br&gt;少なくとも測定条件 M0、M1、M2 に対応した新世代の測定器への切り替えをお勧めします。&lt;br&gt;(QUORIN-3、QUORIN-6 または TZ-4/TZ-2BT/TZ-2)。&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+272"/>
        <source>Next  &gt;</source>
        <translation>次へ  &gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;  Back</source>
        <translation>&lt;  戻る</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The instrument %1 needs a person to calibrate it; the unattended run ends.</source>
        <translation>測定器 %1 は人による校正が必要です。無人実行を終了します。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No instrument was found; the unattended run ends.</source>
        <translation>測定器が見つかりません。無人実行を終了します。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The instrument %1 could not be connected; the unattended run ends.</source>
        <translation>測定器 %1 に接続できませんでした。無人実行を終了します。</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>No chart is open: the measured value was not stored.</source>
        <translation>チャートが開かれていないため、測定値は保存されませんでした。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+28"/>
        <source>A measured value lies outside the chart and was not stored.</source>
        <translation>測定値がチャートの外側にあるため保存されませんでした。</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start a new measurement?
Yes: new measurement, No: overwrite the shown one.</source>
        <translation>新規測定を開始しますか?
はい: 新規測定、いいえ: 表示中の測定を上書き。</translation>
    </message>
    <message>
        <location line="+472"/>
        <location line="+52"/>
        <source>The chart&apos;s barcode cannot be used; the chart is recognised instead.</source>
        <translation>チャートのバーコードを使用できないため、代わりにチャートを認識します。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The scanned image is damaged and was not kept.</source>
        <translation>スキャンした画像が破損しているため破棄しました。</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The chart reader delivered no image; measuring without recognition.</source>
        <translation>チャートリーダーから画像が届かなかったため、認識なしで測定します。</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The chart reader delivered no scan of the sheet; the sheet was not measured.</source>
        <translation>チャートリーダーからシートのスキャンが届かなかったため、シートは測定されませんでした。</translation>
    </message>
    <message>
        <location line="-811"/>
        <source>The chart reader could not start the scan (error %1); the sheet was not measured.</source>
        <translation>チャートリーダーがスキャンを開始できませんでした (エラー %1)。シートは測定されませんでした。</translation>
    </message>
    <message>
        <source>The chart changed as the sheet was fed: the sheet was given back unread. Feed it again.</source>
        <translation>シートの給紙中にチャートが変更されたため、シートは読み取られずに戻されました。もう一度セットしてください。</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>%1 instruments were found (%2); an unattended run uses an instrument only when it is the only one.</source>
        <translation>%1 台の測定器が見つかりました (%2)。無人実行では測定器が 1 台だけの場合にのみ使用します。</translation>
    </message>
    <message>
        <location line="+792"/>
        <source>The network settings could not be read from the instrument.</source>
        <translation>測定器からネットワーク設定を読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Please fill in all fields.</source>
        <translation>すべての項目を入力してください。</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Failed to save the settings.</source>
        <translation>設定を保存できませんでした。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Settings have been saved.
Please restart the device.</source>
        <translation>設定を保存しました。
デバイスを再起動してください。</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Please enter the adapter&apos;s serial number.</source>
        <translation>アダプタのシリアル番号を入力してください。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The calibration data cannot be downloaded.</source>
        <translation>校正データをダウンロードできません。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Open Directory</source>
        <translation>ディレクトリを開く</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The calibration data could not be saved in %1.</source>
        <translation>校正データを %1 に保存できませんでした。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The calibration data could not be copied.</source>
        <translation>校正データをコピーできませんでした。</translation>
    </message>
</context>
<context>
    <name>CQSPrinterAdd</name>
    <message>
        <location filename="../../communication/cqsprinteradd.cpp" line="+77"/>
        <location line="+5"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>No more than %1 printers can be stored.</source>
        <translation>保存できるプリンタは %1 台までです。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The stored printer list is damaged; no printer was added.</source>
        <translation>保存されているプリンタリストが破損しているため、プリンタは追加されませんでした。</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>The printer list was changed, but the settings could not be saved. The change is kept and saved with the settings when they can be saved.</source>
        <translation>プリンタリストは変更されましたが、設定を保存できませんでした。変更は保持され、設定を保存できるようになった時点で設定とともに保存されます。</translation>
    </message>
</context>
<context>
    <name>CQSProfiler</name>
    <message>
        <location filename="../../profiler/cqsprofiler.cpp" line="+130"/>
        <source>Calculating values...</source>
        <translation>値を計算中...</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>The profiler setting holds a number out of range: %1</source>
        <translation>プロファイラ設定に範囲外の値があります: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error while calculating Preview Profile. Error code - </source>
        <translation>プレビュープロファイルの計算中にエラーが発生しました。エラーコード - </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The profile could not be built.</source>
        <translation>プロファイルを作成できませんでした。</translation>
    </message>
</context>
<context>
    <name>CQSProfilerWindow</name>
    <message>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2295"/>
        <source>No data store holds the correction curves.</source>
        <translation>補正カーブを保持するデータストアがありません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The correction curves could not be written (%1).</source>
        <translation>補正カーブを書き込めませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The correction curves could not be copied to %1.</source>
        <translation>補正カーブを %1 にコピーできませんでした。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Channels left as printed (the setting has no aims for them): %1</source>
        <translation>印刷どおりのまま残したチャンネル (設定に目標値がありません): %1</translation>
    </message>
    <message>
        <source>Grey balance left as printed: the chart has no overprints of cyan, magenta and yellow (64 are needed), so the link only brings the grey to its G7 lightness.</source>
        <translation>グレーバランスは印刷のままです。チャートにシアン、マゼンタ、イエローの重ね刷りがない（64 個必要）ため、リンクはグレーを G7 の明度に合わせるだけです。</translation>
    </message>
    <message>
        <source>Grey balance estimated from the single-ink ramps: the chart has no overprints of cyan, magenta and yellow (64 are needed) to check it; measure the grey after printing.</source>
        <translation>グレーバランスは単色ランプから推定しました。チャートに確認用のシアン、マゼンタ、イエローの重ね刷りがありません（64 個必要）。印刷後にグレーを測定してください。</translation>
    </message>
    <message>
        <location line="+284"/>
        <source>The link %1 was written, but not its correction curves:
%2</source>
        <translation>リンク %1 は書き込まれましたが、その補正カーブは書き込まれませんでした:
%2</translation>
    </message>
    <message>
        <location line="+95"/>
        <location line="+27"/>
        <source>The workflow names no profiler setting; give one with --profiler --profilesetting.</source>
        <translation>ワークフローにプロファイラー設定が指定されていません。--profiler --profilesetting で指定してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The profiler setting %1 has no %2 beside it; a setting is read from its .ps file.</source>
        <translation>プロファイラー設定 %1 の横に %2 がありません。設定は .ps ファイルから読み込まれます。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is not a profiler setting (--profilesetting).</source>
        <translation>%1 はプロファイラー設定ではありません (--profilesetting)。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement data to build from; give it with --profiler --profiledata.</source>
        <translation>ワークフローに作成元の測定データが指定されていません。--profiler --profiledata で指定してください。</translation>
    </message>
    <message>
        <location line="-2831"/>
        <source>The measurement data %1 does not exist (--profiledata).</source>
        <translation>測定データ %1 が存在しません (--profiledata)。</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Developer</source>
        <translation>開発者</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Developer mode On</source>
        <translation>開発者モード オン</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+918"/>
        <location line="+390"/>
        <location line="+171"/>
        <location line="+897"/>
        <location line="+150"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-2501"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="+227"/>
        <source>Cannot close the window because values are calculating...</source>
        <translation>値の計算中のためウィンドウを閉じられません...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The %1 window cannot be opened.</source>
        <translation>%1 ウィンドウを開けません。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+586"/>
        <location line="+355"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="-914"/>
        <source>Next to Measurement File</source>
        <translation>測定ファイルと同じ場所</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select...</source>
        <translation>選択...</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>The file is not a Profiler settings or it is malformed/corrupt</source>
        <translation>このファイルはプロファイラ設定ではないか、形式が不正または破損しています</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Profiler Setting File does not exist</source>
        <translation>プロファイラ設定ファイルが存在しません</translation>
    </message>
    <message>
        <location line="+111"/>
        <location line="+1969"/>
        <source>The profiler setting holds a number out of range: %1</source>
        <translation>プロファイラ設定に範囲外の値があります: %1</translation>
    </message>
    <message>
        <location line="-1958"/>
        <location line="+1217"/>
        <source>Profiler Setting File is corrupted</source>
        <translation>プロファイラ設定ファイルが破損しています</translation>
    </message>
    <message>
        <location line="-1185"/>
        <source>Destination/Printer</source>
        <translation>出力先/プリンタ</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1547"/>
        <source>Measurement Data</source>
        <translation>測定データ</translation>
    </message>
    <message>
        <location line="-621"/>
        <source>Advanced</source>
        <translation>詳細</translation>
    </message>
    <message>
        <location line="-857"/>
        <location line="+1483"/>
        <source>Custom Settings</source>
        <translation>カスタム設定</translation>
    </message>
    <message>
        <location line="-2252"/>
        <source>Failed to load file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The measurement data %1 is a folder, not a file (--profiledata).</source>
        <translation>測定データ %1 はフォルダであり、ファイルではありません (--profiledata)。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The measurement data %1 is a FIFO, not a file (--profiledata).</source>
        <translation>測定データ %1 は FIFO であり、ファイルではありません (--profiledata)。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement data %1 is a device, not a file (--profiledata).</source>
        <translation>測定データ %1 はデバイスであり、ファイルではありません (--profiledata)。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement data %1 is no regular file (--profiledata).</source>
        <translation>測定データ %1 は通常のファイルではありません (--profiledata)。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement data %1 cannot be read (--profiledata).</source>
        <translation>測定データ %1 を読み込めません (--profiledata)。</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Measure</source>
        <comment>tool</comment>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Visualize</source>
        <comment>tool</comment>
        <translation>ビジュアライズ</translation>
    </message>
    <message>
        <location line="+203"/>
        <location line="+424"/>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <location line="-354"/>
        <source>Linearization</source>
        <translation>リニアライズ</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>The profiler setting cannot be read: %1</source>
        <translation>プロファイラ設定を読み込めません: %1</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>%1 does not exist</source>
        <translation>%1 が存在しません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>neither %1 nor %2 exists</source>
        <translation>%1 も %2 も存在しません</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>no private copy of %1 can be made for the profile builder</source>
        <translation>プロファイル作成用に %1 の非公開コピーを作成できません</translation>
    </message>
    <message>
        <location line="+425"/>
        <source>The selected source profile is not a device profile.
Do you want to select a new profile?</source>
        <translation>選択したソースプロファイルはデバイスプロファイルではありません。
新しいプロファイルを選択しますか?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected source profile is not a device link profile or does not match the selected destination.
Do you want to select a new device link profile?</source>
        <translation>選択したソースプロファイルはデバイスリンクプロファイルではないか、選択した出力先と一致しません。
新しいデバイスリンクプロファイルを選択しますか?</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+29"/>
        <location line="+21"/>
        <location line="+126"/>
        <location line="+995"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="-1153"/>
        <source>The selected destination profile is not a printer profile.
Do you want to select a new profile?</source>
        <translation>選択した出力先プロファイルはプリンタプロファイルではありません。
新しいプロファイルを選択しますか?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The selected destination profile is not a device link profile or does not match the selected source.
Do you want to select a new profile?</source>
        <translation>選択した出力先プロファイルはデバイスリンクプロファイルではないか、選択したソースと一致しません。
新しいプロファイルを選択しますか?</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The measurement files cannot be merged.</source>
        <translation>測定ファイルを結合できません。</translation>
    </message>
    <message>
        <location line="-108"/>
        <source>The source profile %1 is not a readable ICC profile.</source>
        <translation>ソースプロファイル %1 は読み込める ICC プロファイルではありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is not a readable ICC profile.</source>
        <translation>出力先プロファイル %1 は読み込める ICC プロファイルではありません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The source profile %1 is a device link (%2 to %3), not a device profile.</source>
        <translation>ソースプロファイル %1 はデバイスリンク（%2 から %3）であり、デバイスプロファイルではありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is a device link (%2 to %3), not a device profile.</source>
        <translation>出力先プロファイル %1 はデバイスリンク（%2 から %3）であり、デバイスプロファイルではありません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The source profile %1 is a device profile (%2), not a device link.</source>
        <translation>ソースプロファイル %1 はデバイスプロファイル（%2）であり、デバイスリンクではありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The destination profile %1 is a device profile (%2), not a device link.</source>
        <translation>出力先プロファイル %1 はデバイスプロファイル（%2）であり、デバイスリンクではありません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The source link %1 puts out %2, and the destination link %3 takes %4: the two do not chain into one direct link.</source>
        <translation>ソースリンク %1 の出力は %2、出力先リンク %3 の入力は %4 です。この二つは一つのダイレクトリンクにつなげられません。</translation>
    </message>
    <message>
        <location line="-990"/>
        <source>The measurement file %1 cannot be used: %2</source>
        <translation>測定ファイル %1 は使用できません: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement file %1 cannot be read.</source>
        <translation>測定ファイル %1 を読み込めません。</translation>
    </message>
    <message>
        <location line="+1117"/>
        <location line="+1359"/>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>Copies of patches printed more than once in %1:
%2</source>
        <translation>%1 で複数回印刷されたパッチ:
%2</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The profiles %1 and %2 cannot be made into one link.</source>
        <translation>プロファイル %1 と %2 から一つのリンクを作成できません。</translation>
    </message>
    <message>
        <location line="-1535"/>
        <source>The measurement data do not fit the profiler setting.</source>
        <translation>測定データがプロファイラ設定と一致しません。</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Selected profile has the wrong format</source>
        <translation>選択したプロファイルの形式が正しくありません</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>There is no storage folder yet. Please choose the measurement data or another storage location.</source>
        <translation>保存フォルダがまだありません。測定データまたは別の保存場所を選択してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+7"/>
        <source>The storage folder %1 does not exist. Please choose another storage location.</source>
        <translation>保存フォルダ %1 が存在しません。別の保存場所を選択してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The storage folder %1 cannot be written to (%2). Please choose another storage location.</source>
        <translation>保存フォルダ %1 に書き込めません (%2)。別の保存場所を選択してください。</translation>
    </message>
    <message>
        <location line="+221"/>
        <source>automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="+367"/>
        <location line="+49"/>
        <source>(modified)</source>
        <translation>(変更あり)</translation>
    </message>
    <message>
        <location line="+427"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Error parsing settings file</source>
        <translation>設定ファイルの解析エラー</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>Profiling OK: %1</source>
        <translation>プロファイル作成 OK: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Profiling OK but failed to copy file: %1</source>
        <translation>プロファイル作成に成功しましたが、ファイルのコピーに失敗しました: %1</translation>
    </message>
    <message>
        <location line="-227"/>
        <location line="+259"/>
        <source>Profiling canceled</source>
        <translation>プロファイル作成をキャンセルしました</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Profiling OK: %1
Copy: %2</source>
        <translation>プロファイル作成 OK: %1
コピー: %2</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Profiling error %1
</source>
        <translation>プロファイル作成エラー %1
</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Please check the measurement files and ICC profiles used,
as well as the access rights to the desired storage location.</source>
        <translation>使用した測定ファイルと ICC プロファイル、
および保存場所のアクセス権を確認してください。</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>Reference</source>
        <translation>基準</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Created File Name</source>
        <translation>作成されたファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Storage Location</source>
        <translation>保存場所</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>The reference profile %1 is not a readable ICC profile.</source>
        <translation>参照プロファイル %1 は読み込める ICC プロファイルではありません。</translation>
    </message>
    <message>
        <location line="-2418"/>
        <location line="+44"/>
        <source>Please select a profiler setting</source>
        <translation>プロファイラ設定を選択してください</translation>
    </message>
    <message>
        <location line="+2398"/>
        <source>Profiler Setting</source>
        <translation>プロファイラ設定</translation>
    </message>
    <message>
        <source>Correction curves: %1</source>
        <translation>補正カーブ: %1</translation>
    </message>
    <message>
        <source>Copy of the correction curves: %1</source>
        <translation>補正カーブのコピー: %1</translation>
    </message>
</context>
<context>
    <name>CQSReport</name>
    <message>
        <location filename="../../datawindow/analysis/cqsreport.cpp" line="+540"/>
        <location line="+37"/>
        <source>no data</source>
        <translation>データなし</translation>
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
        <translation>判定基準</translation>
    </message>
    <message>
        <location line="-342"/>
        <source>Notation</source>
        <translation>表記</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch</source>
        <translation>パッチ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+346"/>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <location line="-146"/>
        <source>There is no data window to report on.</source>
        <translation>レポート対象のデータウィンドウがありません。</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The label template %1 cannot be read; no PDF was written.</source>
        <translation>ラベルテンプレート %1 を読み込めないため、PDF は書き込まれませんでした。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The report template %1 cannot be read; no PDF was written.</source>
        <translation>レポートテンプレート %1 を読み込めないため、PDF は書き込まれませんでした。</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report Details</source>
        <translation>レポートの詳細</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jobname</source>
        <translation>ジョブ名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date / Time</source>
        <translation>日付 / 時刻</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument</source>
        <translation>測定器</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tolerance Scaling</source>
        <translation>許容差スケーリング</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference Type</source>
        <translation>基準の種類</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference File</source>
        <translation>基準ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement File</source>
        <translation>測定ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement Condition</source>
        <translation>測定条件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Observer</source>
        <translation>観察者</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illuminant</source>
        <translation>光源</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density Status</source>
        <translation>濃度ステータス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density Mode</source>
        <translation>濃度モード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signature</source>
        <translation>署名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evaluation</source>
        <translation>評価</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Summary</source>
        <translation>概要</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Detail Report</source>
        <translation>詳細レポート</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Reference File, Relative White Point</source>
        <translation>基準ファイル、相対白色点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, ID</source>
        <translation>測定、単一パッチ、ID</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Sequence</source>
        <translation>測定、単一パッチ、順序</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Filter</source>
        <translation>測定、単一パッチ、フィルタ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference File, Absolute White Point</source>
        <translation>基準ファイル、絶対白色点</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>Page %1 of %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>The PDF file %1 cannot be written:
%2</source>
        <translation>PDF ファイル %1 を書き込めません:
%2</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The PDF file %1 could not be finished:
%2</source>
        <translation>PDF ファイル %1 を完成できませんでした:
%2</translation>
    </message>
    <message>
        <location line="-501"/>
        <source>Export PDF</source>
        <translation>PDF エクスポート</translation>
    </message>
    <message>
        <location line="+278"/>
        <source>Serial No.</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Absolute</source>
        <translation>絶対</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Relative</source>
        <translation>相対</translation>
    </message>
    <message>
        <location line="-243"/>
        <source>The report was saved as %1, but no program to show PDF files could be started.</source>
        <translation>レポートは %1 として保存されましたが、PDF ファイルを表示するプログラムを起動できませんでした。</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsreport.cpp" line="+0"/>
        <source>The data shown has not been analysed; no PDF was written.</source>
        <translation>表示中のデータは分析されていません。PDF は書き出されませんでした。</translation>
    </message>
</context>
<context>
    <name>CQSScanView</name>
    <message>
        <location filename="../../datawindow/chartview/cqsscanview.cpp" line="+555"/>
        <source>The sheet has no image.</source>
        <translation>シートに画像がありません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The image of sheet %1 is damaged and cannot be shown.</source>
        <translation>シート %1 の画像が破損しているため表示できません。</translation>
    </message>
</context>
<context>
    <name>CQSSettingFileNameEditor</name>
    <message>
        <location filename="../../widgets/cqssettingfilenameeditor.cpp" line="+75"/>
        <location line="+123"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>The template %1 cannot be read.</source>
        <translation>テンプレート %1 を読み込めません。</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <source>The file %1 cannot be written.</source>
        <translation>ファイル %1 を書き込めません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The template has no element for %1; the copy keeps the template&apos;s values there.</source>
        <translation>テンプレートに %1 の要素がないため、コピーではテンプレートの値をそのまま使用します。</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+17"/>
        <source>Please enter a file name without folders.</source>
        <translation>フォルダを含まないファイル名を入力してください。</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Enter new file name</source>
        <translation>新しいファイル名を入力</translation>
    </message>
</context>
<context>
    <name>CQSVersion</name>
    <message>
        <location filename="../../widgets/versionlabels.cpp" line="+44"/>
        <source>Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, without permission is prohibited.</source>
        <translation>警告: このプログラムは著作権法により保護されています。許可なくこのプログラムの全部または一部を複製または配布することは禁じられています。</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Color management for print production.</source>
        <translation>印刷生産のためのカラーマネジメント。</translation>
    </message>
</context>
<context>
    <name>CQSVisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+868"/>
        <source>The chart reader could not read the chart; the unattended run ends.</source>
        <translation>チャートリーダーがチャートを読み取れませんでした。無人実行を終了します。</translation>
    </message>
    <message>
        <location line="+392"/>
        <source>The instrument %1 was disconnected during the measurement; the unattended run ends.</source>
        <translation>測定中に測定器 %1 の接続が切れました。無人実行を終了します。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The instrument %1 reports: %2; the unattended run ends.</source>
        <translation>測定器 %1 の報告: %2。無人実行を終了します。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="+66"/>
        <source>it is the chart being measured</source>
        <translation>測定中のチャートそのものです</translation>
    </message>
    <message>
        <source>The measurement was saved as %1 instead of %2.</source>
        <translation>測定は %2 ではなく %1 として保存されました。</translation>
    </message>
    <message>
        <source>The measurement is lost: %1 readings could not be saved.</source>
        <translation>測定は失われました: %1 件の測定値を保存できませんでした。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>a folder of that name lies there</source>
        <translation>同じ名前のフォルダーがあります</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the folder %1 takes no file</source>
        <translation>フォルダー %1 にファイルを書き込めません</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_report.cpp" line="+80"/>
        <source>The report&apos;s chart pictures cannot be written (%1); no report was written.</source>
        <translation>レポートのグラフ画像を書き込めません (%1)。レポートは作成されませんでした。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+115"/>
        <source>The workflow names no chart to analyse; give one with --measure --chart.</source>
        <translation>ワークフローに分析するチャートが指定されていません。--measure --chart で指定してください。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="+1387"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+5"/>
        <source>The chart %1 does not exist (--chart).</source>
        <translation>チャート %1 が存在しません (--chart)。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+17"/>
        <location line="+8"/>
        <source>The workflow has no analysis setting; give one with --analyze --analyzesetting.</source>
        <translation>ワークフローに分析設定がありません。--analyze --analyzesetting で指定してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The analysis setting %1 does not exist (--analyzesetting).</source>
        <translation>分析設定 %1 が存在しません (--analyzesetting)。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement to analyse; give one with --analyzesource.</source>
        <translation>ワークフローに分析する測定が指定されていません。--analyzesource で指定してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The measurement %1 does not exist (--analyzesource).</source>
        <translation>測定 %1 が存在しません (--analyzesource)。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-69"/>
        <source>The workflow names no chart to measure; give one with --measure --chart.</source>
        <translation>ワークフローに測定するチャートが指定されていません。--measure --chart で指定してください。</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>The workflow needs a person to choose its measurement file: no command-line option fills its &quot;MeasurementFile&quot; record, so an unattended run cannot.</source>
        <translation>このワークフローでは測定ファイルを人が選ぶ必要があります。&quot;MeasurementFile&quot; レコードを埋めるコマンドラインオプションがないため、無人実行ではできません。</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The measurement file %1 does not exist.</source>
        <translation>測定ファイル %1 が存在しません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="+1588"/>
        <location line="+42"/>
        <location line="+229"/>
        <source>no data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <location line="-1759"/>
        <source>Pass</source>
        <translation>合格</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fail</source>
        <translation>不合格</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+872"/>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="+519"/>
        <location line="+152"/>
        <location line="+92"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="+572"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-1173"/>
        <location line="+257"/>
        <location line="+107"/>
        <location line="+14"/>
        <location line="+187"/>
        <location line="+137"/>
        <location line="+6"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+273"/>
        <location line="+6"/>
        <location line="+4"/>
        <location line="+11"/>
        <location line="+9"/>
        <location line="+28"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_open.cpp" line="+208"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+75"/>
        <source>Warning</source>
        <translation>警告</translation>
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
        <translation>判定基準</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>Notation</source>
        <translation>表記</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="+846"/>
        <source>Patch</source>
        <translation>パッチ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-158"/>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Criteria, reference and measurement settings</source>
        <translation>評価基準・参照・測定の設定</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+45"/>
        <source>Automatic Calculation</source>
        <translation>自動計算</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Analyze setting</source>
        <translation>分析設定</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference</source>
        <translation>基準</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Point</source>
        <translation>白色点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Calculate</source>
        <translation>計算</translation>
    </message>
    <message>
        <location line="+112"/>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="-207"/>
        <source>Custom Settings</source>
        <translation>カスタム設定</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The analysis setting cannot be read (code %1):
%2</source>
        <translation>分析設定を読み込めません (コード %1):
%2</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="+140"/>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+125"/>
        <source> - please select - </source>
        <translation> - 選択してください - </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="+66"/>
        <source>Custom Files</source>
        <translation>カスタムファイル</translation>
    </message>
    <message>
        <location line="+146"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-4"/>
        <source>The measurement condition of analyze setting is different from the measurement data.</source>
        <translation>分析設定の測定条件が測定データと異なります。</translation>
    </message>
    <message>
        <location line="+207"/>
        <source>No analysis setting is given.</source>
        <translation>分析設定が指定されていません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The analysis source %1 does not exist.</source>
        <translation>分析ソース %1 が存在しません。</translation>
    </message>
    <message>
        <location line="+62"/>
        <location line="+10"/>
        <location line="+27"/>
        <source>Analysis Result: Comparison of Measurement and Reference File</source>
        <translation>分析結果: 測定と基準ファイルの比較</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Reference %1: %2 cannot be loaded (code %3).</source>
        <translation>基準 %1: %2 を読み込めません (コード %3)。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(none)</source>
        <translation>(なし)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+12"/>
        <source>The evaluation was not run.</source>
        <translation>評価は実行されませんでした。</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Reference %1: %2 has %3 device channels, the chart %4.</source>
        <translation>基準 %1: %2 のデバイスチャンネル数は %3、チャートは %4 です。</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Measurement and reference have different number of patches.</source>
        <translation>測定と基準のパッチ数が異なります。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference </source>
        <translation>基準 </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Patch Count of Reference:</source>
        <translation>基準のパッチ数:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch Count of Measurement:</source>
        <translation>測定のパッチ数:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Matching Patches:</source>
        <translation>一致するパッチ:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The evaluation will be calculated using the matching patches.</source>
        <translation>評価は一致するパッチで計算されます。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Calculating values...</source>
        <translation>値を計算中...</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Error retrieving measurement data.</source>
        <translation>測定データの取得中にエラーが発生しました。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error calculating values.</source>
        <translation>値の計算中にエラーが発生しました。</translation>
    </message>
    <message>
        <location line="+344"/>
        <source>Error performing Analyze.</source>
        <translation>分析中にエラーが発生しました。</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Tolerance Scaling: </source>
        <translation>許容差スケーリング: </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="-490"/>
        <source>Reference File, Absolute White Point</source>
        <translation>基準ファイル、絶対白色点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reference File, Relative White Point</source>
        <translation>基準ファイル、相対白色点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement Export Setting</source>
        <translation>測定エクスポート設定</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, ID</source>
        <translation>測定、単一パッチ、ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement, Single Patch, Sequence</source>
        <translation>測定、単一パッチ、順序</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement, Single Patch, Filter</source>
        <translation>測定、単一パッチ、フィルタ</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-255"/>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Absolute</source>
        <translation>絶対</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative</source>
        <translation>相対</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>The setting lists %1 criteria; only the first %2 are evaluated.</source>
        <translation>この設定には %1 個の評価基準がありますが、評価されるのは最初の %2 個だけです。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The list has status columns for the first %1 criteria; the status of criteria %2 to %3 is shown in the table only.</source>
        <translation>リストには最初の %1 個の基準のステータス列があります。基準 %2 ～ %3 のステータスは表にのみ表示されます。</translation>
    </message>
    <message>
        <location line="+247"/>
        <source>Please use the latest analyze setting file to create a custom file.</source>
        <translation>カスタムファイルを作成するには最新の分析設定ファイルを使用してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please save the reference export setting file first and then create a custom analyze setting file.</source>
        <translation>先に基準エクスポート設定ファイルを保存してから、カスタム分析設定ファイルを作成してください。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="+238"/>
        <source>Warning </source>
        <translation>警告 </translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_conditions.cpp" line="+47"/>
        <location line="+243"/>
        <source>%1 cannot be deleted.</source>
        <translation>%1 を削除できません。</translation>
    </message>
    <message>
        <location line="-152"/>
        <source>Color Data Parameter</source>
        <translation>カラーデータパラメータ</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 is no reference file (.txt, .cie, .ref, .icc, .icm).</source>
        <translation>%1 は基準ファイル (.txt, .cie, .ref, .icc, .icm) ではありません。</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-140"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-181"/>
        <location line="+177"/>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../../datawindow/frame/windowprompts.cpp" line="+84"/>
        <source>Enter new file name</source>
        <translation>新しいファイル名を入力</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter a file name without folder ending in .txt, .cie, .ref, .icc or .icm.</source>
        <translation>フォルダを含まず、.txt、.cie、.ref、.icc または .icm で終わるファイル名を入力してください。</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+19"/>
        <source>%1 cannot be copied to %2.</source>
        <translation>%1 を %2 にコピーできません。</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>%1 cannot be replaced.</source>
        <translation>%1 を置き換えできません。</translation>
    </message>
    <message>
        <location line="+38"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-300"/>
        <location line="+612"/>
        <location line="+45"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-150"/>
        <location line="+10"/>
        <source>Open</source>
        <translation>開く</translation>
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
        <translation>順序</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Filter</source>
        <translation>フィルタ</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Warning!
You have entered an invalid patch </source>
        <translation>警告!
無効なパッチが入力されました </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please check List View or Patch Window to enter a valid </source>
        <translation>リストビューまたはパッチウィンドウで有効な値を入力してください </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The reference cannot be made from the measurement (code %1).</source>
        <translation>測定から基準を作成できません (コード %1)。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The measurement cannot be exported as reference (code %1):
%2</source>
        <translation>測定を基準としてエクスポートできません (コード %1):
%2</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow.cpp" line="-476"/>
        <source>Disable unencrypted files</source>
        <translation>暗号化されていないファイルを無効にする</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+180"/>
        <source>Enable unencrypted files</source>
        <translation>暗号化されていないファイルを有効にする</translation>
    </message>
    <message>
        <location line="+81"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-643"/>
        <location line="+633"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="+195"/>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <location line="+184"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-64"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="+174"/>
        <source>The measurement was closed before every patch was measured.</source>
        <translation>すべてのパッチを測定する前に測定が閉じられました。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please select:</source>
        <translation>選択してください:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to Cancel the workflow,
go Back to the previous step
or Continue the measurement?</source>
        <translation>ワークフローをキャンセルしますか、
前のステップに戻りますか、
それとも測定を続行しますか?</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-57"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;  Back</source>
        <translation>&lt;  戻る</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Continue  &gt;</source>
        <translation>続行  &gt;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The measurement could not be saved. Close the window and discard it?</source>
        <translation>測定を保存できませんでした。ウィンドウを閉じて測定を破棄しますか？</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot close the window because values are calculating...</source>
        <translation>値の計算中のためウィンドウを閉じられません...</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+159"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_chartview.cpp" line="+213"/>
        <location line="+5"/>
        <source>File not found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <location line="+561"/>
        <source>Page %1 of %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-921"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-6"/>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Already in Measure Mode</source>
        <translation>既に測定モードです</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please select a file to measure</source>
        <translation>測定するファイルを選択してください</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+76"/>
        <source>No Measurement file has been selected.
Please select a Measurement file </source>
        <translation>測定ファイルが選択されていません。
測定ファイルを選択してください </translation>
    </message>
    <message>
        <location line="-72"/>
        <source>The Measurement is not complete.
Please select a complete Measurement </source>
        <translation>測定が完了していません。
完了した測定を選択してください </translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+11"/>
        <location line="+515"/>
        <location line="+452"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+221"/>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-37"/>
        <location line="+45"/>
        <source>Error</source>
        <translation>エラー</translation>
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
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-143"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="-759"/>
        <source>No print file found.</source>
        <translation>印刷ファイルが見つかりません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chart printing is not available.</source>
        <translation>チャート印刷は利用できません。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Data transfer is not available.</source>
        <translation>データ転送は利用できません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Machine calibration upload is not available.</source>
        <translation>機械キャリブレーションのアップロードは利用できません。</translation>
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
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="-937"/>
        <source>Illuminant Measurement</source>
        <translation>光源測定</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-475"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-132"/>
        <source>Ambient</source>
        <translation>環境光</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+0"/>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="+0"/>
        <source>Emissive</source>
        <translation>発光</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-4"/>
        <source>Calibrate</source>
        <translation>校正</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+256"/>
        <location line="+15"/>
        <source>Failed to prepare data.</source>
        <translation>データを準備できませんでした。</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <location line="-401"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-14"/>
        <location line="+8"/>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+152"/>
        <source>%1 (%2) (*%3)</source>
        <translation>%1 (%2) (*%3)</translation>
    </message>
    <message>
        <location line="+107"/>
        <location line="+280"/>
        <source>Invalid file name.</source>
        <translation>無効なファイル名です。</translation>
    </message>
    <message>
        <location line="-266"/>
        <location line="+1"/>
        <location line="+59"/>
        <source>File exported successfully.</source>
        <translation>ファイルをエクスポートしました。</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Failed to read data.</source>
        <translation>データを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write data.</source>
        <translation>データを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Please select only measurement files</source>
        <translation>測定ファイルのみを選択してください</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please select measurement files from single folder</source>
        <translation>1 つのフォルダから測定ファイルを選択してください</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Export Results</source>
        <translation>結果のエクスポート</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total number of files averaged successfully: </source>
        <translation>平均化に成功したファイルの総数: </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Failed to read the chart definition file.</source>
        <translation>チャート定義ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+113"/>
        <location line="+13"/>
        <location line="+1"/>
        <source>Imported Successfully</source>
        <translation>インポートしました</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 copy</source>
        <comment>the name of a stored measurement whose own name is taken</comment>
        <translation>%1 のコピー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 copy %2</source>
        <comment>the name of a stored measurement whose own name is taken; %2 counts from 2</comment>
        <translation>%1 のコピー %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Stored as &quot;%1&quot;: a measurement named &quot;%2&quot; already lies beside the chart.</source>
        <translation>「%1」として保存しました。チャートと同じ場所に「%2」という測定がすでにあります。</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+3"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="+105"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="+60"/>
        <source>Rename failed</source>
        <translation>名前の変更に失敗しました</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_datalist.cpp" line="-216"/>
        <source>Open Folder</source>
        <translation>フォルダを開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+10"/>
        <location line="+6"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Average and Export as CGATS</source>
        <translation>平均化して CGATS でエクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Average and Export as Reference File</source>
        <translation>平均化して基準ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Export CGATS</source>
        <translation>CGATS エクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CxF</source>
        <translation>CxF エクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export ASE</source>
        <translation>ASE エクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CSV</source>
        <translation>CSV エクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-194"/>
        <source>Export as Reference File</source>
        <translation>基準ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+67"/>
        <source>Measurement (*.qn2)</source>
        <translation>測定 (*.qn2)</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Measurement (*.mdl *.qn2)</source>
        <translation>測定 (*.mdl *.qn2)</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Save copy to</source>
        <translation>コピーの保存先</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File copied Successfully</source>
        <translation>ファイルをコピーしました</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Only entries of the measurement list can be deleted.</source>
        <translation>削除できるのは測定リストの項目だけです。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Could not delete &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; を削除できませんでした。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not delete:
%1</source>
        <translation>削除できませんでした:
%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The file name is too long. It should be 50 characters or less.</source>
        <translation>ファイル名が長すぎます。50 文字以内にしてください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file name must be a plain name without &quot;/&quot;, &quot;\&quot; or a leading dot.</source>
        <translation>ファイル名には &quot;/&quot;、&quot;\&quot;、先頭のドットを含めないでください。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&quot;%1&quot; already exists.</source>
        <translation>&quot;%1&quot; は既に存在します。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_load.cpp" line="-308"/>
        <source>Failed to calculate measurement data.</source>
        <translation>測定データを計算できませんでした。</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The selected ICC profile does not match the chart.</source>
        <translation>選択した ICC プロファイルがチャートと一致しません。</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>it cannot be read as a measurement file.</source>
        <translation>測定ファイルとして読み込めません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds %1 measured patches, the chart %2.</source>
        <translation>測定済みのパッチが %1 個ですが、チャートは %2 個です。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The selected chart does not match.
 Do you want to continue? </source>
        <translation>選択したチャートが一致しません。
 続行しますか? </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it was measured on the chart %1.</source>
        <translation>チャート %1 で測定されたものです。</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>its patches or device values do not fit the chart (%1 patches, %2 device channels).</source>
        <translation>パッチまたはデバイス値がチャート (%1 パッチ、%2 デバイスチャンネル) に合いません。</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>The patches did not match the chart by ID; they were taken in file order.</source>
        <translation>パッチが ID でチャートと一致しなかったため、ファイルの順序で取り込みました。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>its patches do not match the chart&apos;s %1 patches.</source>
        <translation>パッチがチャートの %1 個のパッチと一致しません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="-27"/>
        <source>Serial #</source>
        <translation>シリアル番号 </translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+8"/>
        <location line="+376"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location line="-383"/>
        <source>Auto</source>
        <translation>自動</translation>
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
        <translation>検証</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+384"/>
        <location line="+746"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="+192"/>
        <source>New Measurement</source>
        <translation>新規測定</translation>
    </message>
    <message>
        <location line="-1129"/>
        <source>Reflective</source>
        <translation>反射</translation>
    </message>
    <message>
        <location line="+253"/>
        <source>Measuring...</source>
        <translation>測定中...</translation>
    </message>
    <message>
        <location line="+152"/>
        <source>Measured patch %1 lies outside the chart.</source>
        <translation>測定したパッチ %1 がチャートの外側にあります。</translation>
    </message>
    <message>
        <location line="+503"/>
        <source>The patch grid has no size. Place the grid again.</source>
        <translation>パッチグリッドのサイズがありません。グリッドを配置し直してください。</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>New measurement or overwrite?</source>
        <translation>新規測定にしますか、上書きしますか?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>New measurement</source>
        <translation>新規測定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please select chart</source>
        <translation>チャートを選択してください</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_open.cpp" line="+1"/>
        <source>The measurement values in &quot;%1&quot; cannot be read.</source>
        <translation>&quot;%1&quot; の測定値を読み込めません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_save.cpp" line="-44"/>
        <source>All numbers from 00001 to 99999 are taken for &quot;%1&quot;. Move older measurements away and save again.</source>
        <translation>&quot;%1&quot; には 00001 から 99999 までのすべての番号が使用済みです。古い測定を移動してから保存し直してください。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-82"/>
        <source>Switched on and off by its icon in the tool bar</source>
        <translation>ツールバーのアイコンでオン/オフを切り替えます</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Import Chart...</source>
        <translation>チャートのインポート...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import Measurement...</source>
        <translation>測定のインポート...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Printfile...</source>
        <translation>印刷ファイルを開く...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CGATS File</source>
        <translation>CGATS ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CxF File</source>
        <translation>CxF ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as ASE File</source>
        <translation>ASE ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export as CSV File</source>
        <translation>CSV ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data Transfer...</source>
        <translation>データ転送...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart Printing...</source>
        <translation>チャート印刷...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Create report</source>
        <translation>レポート作成</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Load instead of measure...</source>
        <translation>測定の代わりに読み込む...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open temp folder...</source>
        <translation>一時フォルダを開く...</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Measure</source>
        <comment>tool</comment>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analyze</source>
        <comment>tool</comment>
        <translation>分析</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Visualize</source>
        <comment>tool</comment>
        <translation>ビジュアライズ</translation>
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
        <translation>プロファイラー</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Data List</source>
        <translation>データリスト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device Settings</source>
        <translation>デバイス設定</translation>
    </message>
    <message>
        <location line="+162"/>
        <location line="+73"/>
        <source>OverView</source>
        <translation>概要</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Zoom:</source>
        <translation>ズーム:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Edit Grid</source>
        <translation>グリッド編集</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_workflow.cpp" line="-213"/>
        <source>The measurement file %1 does not name the condition it was measured under; its header lacks %2.</source>
        <translation>測定ファイル %1 には測定条件が記載されていません。ヘッダーに %2 がありません。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The measurement %1 does not fit the chart %2 (%3 patches): %4</source>
        <translation>測定 %1 はチャート %2 (%3 パッチ) に合いません: %4</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The analysis did not run; no report was written.</source>
        <translation>分析は実行されませんでした。レポートは作成されていません。</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+15"/>
        <source>The report %1 cannot be written to %2.</source>
        <translation>レポート %1 を %2 に書き込めません。</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>The report name %1 is no bare file name (--reportname).</source>
        <translation>レポート名 %1 は単純なファイル名ではありません (--reportname)。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</source>
        <translation>ワークフローにレポート %1 の保存フォルダーが指定されていません。--analyze --reportlocation で指定してください。</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Analyze Results</source>
        <translation>分析結果</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Measurement File: </source>
        <translation>測定ファイル: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Criteria Name: </source>
        <translation>判定基準名: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="-7"/>
        <source>Gamut Plot - G7</source>
        <translation>色域プロット - G7</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gamut Plot</source>
        <translation>色域プロット</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drift Indicator</source>
        <translation>ドリフトインジケータ</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-659"/>
        <source>Standard</source>
        <translation>標準</translation>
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
        <translation>測定ポイント</translation>
    </message>
    <message>
        <location line="-282"/>
        <location line="+283"/>
        <source>Reference Points</source>
        <translation>基準ポイント</translation>
    </message>
    <message>
        <location line="-282"/>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gamut Lines</source>
        <translation>色域ライン</translation>
    </message>
    <message>
        <location line="+248"/>
        <location line="+3"/>
        <source>PatchColors</source>
        <translation>パッチカラー</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>Monochrome</source>
        <translation>モノクロ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drift / Average</source>
        <translation>ドリフト / 平均</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-8"/>
        <source>G7 Verify</source>
        <translation>G7 検証</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G7 Linearization</source>
        <translation>G7 リニアライゼーション</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO TVI Linearization</source>
        <translation>ISO TVI リニアライゼーション</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SCTV Linearization</source>
        <translation>SCTV リニアライゼーション</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>G7/TR15</source>
        <translation>G7/TR15</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>11 Steps (10%)</source>
        <translation>11 ステップ (10%)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+52"/>
        <source>Calibration Curve</source>
        <translation>キャリブレーションカーブ</translation>
    </message>
    <message>
        <location line="-45"/>
        <location line="+46"/>
        <source>Correction</source>
        <translation>補正</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tone Value Reproduction</source>
        <translation>階調再現</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tone Value Increase</source>
        <translation>ドットゲイン</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonality K/CMY</source>
        <translation>階調 K/CMY</translation>
    </message>
    <message>
        <location line="+481"/>
        <source>No ISO TVI target is selected.</source>
        <translation>ISO TVI ターゲットが選択されていません。</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+22"/>
        <location line="+12"/>
        <source>Profiling error %1
</source>
        <translation>プロファイル作成エラー %1
</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Profiling OK and file copied Successfully</source>
        <translation>プロファイル作成に成功し、ファイルをコピーしました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profiling OK but failed to copy file</source>
        <translation>プロファイル作成に成功しましたが、ファイルのコピーに失敗しました</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(the correction CSV could not be copied)</source>
        <translation>(補正 CSV をコピーできませんでした)</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqspatchwindow.cpp" line="-320"/>
        <source>Patch Window</source>
        <translation>パッチウィンドウ</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Wavelength</source>
        <translation>波長</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+167"/>
        <source>Reflectance</source>
        <translation>反射率</translation>
    </message>
    <message>
        <location line="+230"/>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density</source>
        <translation>濃度</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-1131"/>
        <location line="+1137"/>
        <location filename="../../datawindow/views/cqslab2dview.cpp" line="-36"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="-283"/>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqsvisualizewindow_list.cpp" line="+143"/>
        <location line="+10"/>
        <source>Sorted by</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Please load</source>
        <translation>読み込んでください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right click on header</source>
        <translation>ヘッダーを右クリック</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>CSV File (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <location line="+180"/>
        <source>List View Editor</source>
        <translation>リストビューエディタ</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_measure.cpp" line="+5"/>
        <source>Measurement finished</source>
        <translation>測定が完了しました</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_chartview.cpp" line="-595"/>
        <source>Out of date</source>
        <translation>最新ではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The results belonged to the data shown before. Press Calculate.</source>
        <translation>結果は前に表示されていたデータのものです。「計算」を押してください。</translation>
    </message>
    <message>
        <location filename="../../datawindow/analysis/cqsvisualizewindow_analyze.cpp" line="-643"/>
        <source>The measurement parameters of the selected measurement file do not match the analysis setting.</source>
        <translation>選択した測定ファイルの測定パラメータが分析設定と一致しません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="-577"/>
        <source>Grey Balance CMY</source>
        <translation>グレーバランス CMY</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_commands.cpp" line="-1065"/>
        <source>No program could open %1.</source>
        <translation>%1 を開けるプログラムがありません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+119"/>
        <source>G7 Verify needs a measurement: choose one in the data list.</source>
        <translation>G7 Verify には測定が必要です。データリストで選択してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>G7 Verify needs a complete measurement: this one still has patches to measure.</source>
        <translation>G7 Verify には完全な測定が必要です。この測定にはまだ未測定のパッチがあります。</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+0"/>
        <source>G7 Verify needs a chart with grey ramps (black alone, or cyan with equal magenta and yellow): this one has none.</source>
        <translation>G7 Verify にはグレー ランプ (ブラック単色、またはシアンと同量のマゼンタとイエロー) のあるチャートが必要です。このチャートにはありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file is not there or may not be read.</source>
        <translation>&quot;%1&quot; を開けません: ファイルが存在しないか、読み取りが許可されていません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it is no chart or measurement file.</source>
        <translation>&quot;%1&quot; を開けません: チャート ファイルでも測定ファイルでもありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it holds no chart page.</source>
        <translation>&quot;%1&quot; を開けません: チャートのページがありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its chart cannot be read (error %2).</source>
        <translation>&quot;%1&quot; を開けません: チャートを読み込めません (エラー %2)。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the chart it was measured on is not beside it.</source>
        <translation>&quot;%1&quot; を開けません: 測定したチャートが同じフォルダーにありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file is damaged or cut short (error %2).</source>
        <translation>&quot;%1&quot; を開けません: ファイルが壊れているか、途中で切れています (エラー %2)。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown: the screen&apos;s colour profile cannot be used.</source>
        <translation>&quot;%1&quot; を表示できません: 画面のカラー プロファイルを使用できません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its measurement does not fit its chart.</source>
        <translation>&quot;%1&quot; を開けません: 測定がチャートと一致しません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown: its patches cannot be drawn.</source>
        <translation>&quot;%1&quot; を表示できません: パッチを描画できません。</translation>
    </message>
</context>
<context>
    <name>CQSWorkflow</name>
    <message>
        <location filename="../../workflow/cqsworkflow_modules.cpp" line="+470"/>
        <source>The instrument was disconnected before the measurement started; the run ends.</source>
        <translation>測定の開始前に測定器の接続が切れました。実行を終了します。</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>%1 is given, but the workflow has no Profiler step that would use it.</source>
        <translation>%1 が指定されていますが、ワークフローにはそれを使うプロファイラーのステップがありません。</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 is given, but the workflow has no Export step that would use it.</source>
        <translation>%1 が指定されていますが、ワークフローにはそれを使うエクスポートのステップがありません。</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>The profile %1 cannot be written to %2 (--profilelocation).</source>
        <translation>プロファイル %1 を %2 に書き込めません (--profilelocation)。</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The profile %1 cannot be written to %2 (--profilename).</source>
        <translation>プロファイル %1 を %2 に書き込めません (--profilename)。</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>The analysis setting %1 names the reference %2, which cannot be found (--analyzesetting).</source>
        <translation>分析設定 %1 が参照 %2 を指定していますが、見つかりません (--analyzesetting)。</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>%1 is a chart catalogue or folder, not a chart, and this workflow has no step that chooses a chart from it; give the chart file (.cdx) with --chart.</source>
        <translation>%1 はチャートではなくチャートカタログまたはフォルダーで、このワークフローにはそこからチャートを選ぶステップがありません。--chart でチャートファイル (.cdx) を指定してください。</translation>
    </message>
    <message>
        <location line="+197"/>
        <location line="+11"/>
        <location line="+185"/>
        <source>The export %1 cannot be written to %2.</source>
        <translation>エクスポート %1 を %2 に書き込めません。</translation>
    </message>
    <message>
        <location line="-374"/>
        <source>The analysis setting %1 cannot be read as one (--analyzesetting).</source>
        <translation>分析設定 %1 を分析設定として読み込めません (--analyzesetting)。</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow.cpp" line="+367"/>
        <source>The workflow script %1 does not exist.</source>
        <translation>ワークフロースクリプト %1 が存在しません。</translation>
    </message>
    <message>
        <location line="+249"/>
        <source>The workflow stopped: a step found none of the parameters it needs.</source>
        <translation>ワークフローが停止しました: ステップに必要なパラメータが見つかりませんでした。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: it names no profiler setting, or the file it names is not one.</source>
        <translation>ワークフローが停止しました: プロファイラ設定が指定されていないか、指定されたファイルがプロファイラ設定ではありません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: the profile could not be built.</source>
        <translation>ワークフローが停止しました: プロファイルを作成できませんでした。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped: a file it names is missing or cannot be loaded.</source>
        <translation>ワークフローが停止しました: 指定されたファイルが見つからないか、読み込めません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The workflow stopped (%1).</source>
        <translation>ワークフローが停止しました (%1)。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The workflow runs in a circle: step %1 (%2) comes round again without anybody choosing.</source>
        <translation>ワークフローが循環しています: ステップ %1 (%2) が選択なしで再び実行されます。</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>The workflow has no step named &quot;%1&quot;.</source>
        <translation>ワークフローに &quot;%1&quot; という名前のステップがありません。</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Saved as %1</source>
        <translation>保存先: %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>The workflow script %1 lies outside the working folder; it was not started.</source>
        <translation>ワークフロースクリプト %1 は作業フォルダの外にあるため、開始しませんでした。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow script %1 leads back to a script it came from.</source>
        <translation>ワークフロースクリプト %1 が呼び出し元のスクリプトに戻っています。</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Workflow</source>
        <translation>ワークフロー</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow_modules.cpp" line="-73"/>
        <source>The workflow step %1 has nothing to choose from (%2).</source>
        <translation>ワークフローステップ %1 に選択肢がありません (%2)。</translation>
    </message>
    <message>
        <location line="+338"/>
        <source>The instrument window cannot be opened.</source>
        <translation>測定器ウィンドウを開けません。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The profiler cannot be opened.</source>
        <translation>プロファイラを開けません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The profiler cannot run the workflow step.</source>
        <translation>プロファイラはこのワークフローステップを実行できません。</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No instrument is ready for the measurement.</source>
        <translation>測定の準備ができている測定器がありません。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The data window cannot be opened.</source>
        <translation>データウィンドウを開けません。</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>The workflow has no export setting; give one with --export --exportsetting.</source>
        <translation>ワークフローにエクスポート設定がありません。--export --exportsetting で指定してください。</translation>
    </message>
    <message>
        <location line="-161"/>
        <source>The workflow has no analysis setting; give one with --analyze --analyzesetting.</source>
        <translation>ワークフローに分析設定がありません。--analyze --analyzesetting で指定してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The analysis setting %1 does not exist (--analyzesetting).</source>
        <translation>分析設定 %1 が存在しません (--analyzesetting)。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The workflow names no measurement to analyse; give one with --analyzesource.</source>
        <translation>ワークフローに分析する測定が指定されていません。--analyzesource で指定してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The measurement %1 does not exist (--analyzesource).</source>
        <translation>測定 %1 が存在しません (--analyzesource)。</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+8"/>
        <source>The report %1 cannot be written to %2.</source>
        <translation>レポート %1 を %2 に書き込めません。</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>The report name %1 is no bare file name (--reportname).</source>
        <translation>レポート名 %1 は単純なファイル名ではありません (--reportname)。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workflow names no folder for the report %1; give one with --analyze --reportlocation.</source>
        <translation>ワークフローにレポート %1 の保存フォルダーが指定されていません。--analyze --reportlocation で指定してください。</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The profile name %1 is no bare file name (--profilename).</source>
        <translation>プロファイル名 %1 は単純なファイル名ではありません (--profilename)。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workflow names no folder for the profile; give one with --profiler --profilelocation.</source>
        <translation>ワークフローにプロファイルの保存フォルダーが指定されていません。--profiler --profilelocation で指定してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No profile can be written to %1 (--profilelocation).</source>
        <translation>%1 にはプロファイルを書き込めません (--profilelocation)。</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+1"/>
        <source>a file name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is given without a value; it needs %2.</source>
        <translation>%1 に値が指定されていません。%2 が必要です。</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+13"/>
        <source>The measurement cannot be saved as %1: %2%3.</source>
        <translation>測定を %1 として保存できません: %2%3。</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The workflow names no export file; give one with --export --exportname.</source>
        <translation>ワークフローにエクスポートファイル名が指定されていません。--export --exportname で指定してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The export name %1 is no bare file name (--exportname).</source>
        <translation>エクスポート名 %1 は単純なファイル名ではありません (--exportname)。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The workflow names no folder for the export %1; give one with --export --exportlocation.</source>
        <translation>ワークフローにエクスポート %1 の保存フォルダーが指定されていません。--export --exportlocation で指定してください。</translation>
    </message>
    <message>
        <location line="+209"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The upload step names no known upload (%1).</source>
        <translation>アップロードステップに既知のアップロードが指定されていません (%1)。</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>The upload cannot be opened.</source>
        <translation>アップロードを開けません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The workflow names no chart.</source>
        <translation>ワークフローにチャートが指定されていません。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The chart printing cannot be opened.</source>
        <translation>チャート印刷を開けません。</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+27"/>
        <source>The workflow names no chart catalogue.</source>
        <translation>ワークフローにチャートカタログが指定されていません。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>charts</source>
        <translation>チャート</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>chart layouts</source>
        <translation>チャートレイアウト</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>chart sizes</source>
        <translation>チャートサイズ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>setting files</source>
        <translation>設定ファイル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The workflow names a module that does not exist: %1</source>
        <translation>ワークフローに存在しないモジュールが指定されています: %1</translation>
    </message>
    <message>
        <location line="+213"/>
        <source>The chart-making program cannot be started: %1</source>
        <translation>チャート作成プログラムを起動できません: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Nothing was written; kept as they were: %1</source>
        <translation>何も書き込まれていません。そのまま残したファイル: %1</translation>
    </message>
    <message>
        <source>Correction curves: %1</source>
        <translation>補正カーブ: %1</translation>
    </message>
    <message>
        <location filename="../../workflow/cqsworkflow.cpp" line="+1"/>
        <source>Copies of patches printed more than once in %1:
%2</source>
        <translation>%1 で複数回印刷されたパッチ:
%2</translation>
    </message>
</context>
<context>
    <name>CQSWorkflowWindow</name>
    <message>
        <location filename="../../workflow/cqsworkflowwindow.cpp" line="+52"/>
        <source>&lt;  Back</source>
        <translation>&lt;  戻る</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+276"/>
        <source>Next  &gt;</source>
        <translation>次へ  &gt;</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>Open Directory</source>
        <translation>ディレクトリを開く</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose a folder</source>
        <translation>%1: フォルダーを選択してください</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose the file to open</source>
        <translation>%1: 開くファイルを選択してください</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: choose where to save it</source>
        <translation>%1: 保存先を選択してください</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>CUpdateInfo</name>
    <message>
        <location filename="../../communication/cupdateinfo.cpp" line="+120"/>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching for updates...</source>
        <translation>アップデートを検索中...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Network communication failed!</source>
        <translation>ネットワーク通信に失敗しました!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Please try again later.</source>
        <translation>後でもう一度お試しください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error retrieving version number!</source>
        <translation>バージョン番号の取得エラー!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Your software is up to date!</source>
        <translation>ソフトウェアは最新です!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&lt;a href=&quot;%1&quot;&gt;Download current version here&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;最新バージョンのダウンロードはこちら&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An updated version (%1) of %2 is available!</source>
        <translation>%2 の新しいバージョン (%1) が利用可能です!</translation>
    </message>
</context>
<context>
    <name>CgatsCells</name>
    <message>
        <location filename="../../exchange/cgatscells.cpp" line="+18"/>
        <source>row %1, field %2: &quot;%3&quot; is not a number.</source>
        <translation>データ行 %1、フィールド %2: 「%3」は数値ではありません。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>row %1 (line %2) holds %3 cells for %4 fields.</source>
        <translation>データ行 %1（ファイルの %2 行目）には、%4 個のフィールドに対して %3 個のセルがあります。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>row %1 (line %2) holds %3 of its %4 cells and ends before field %5.</source>
        <translation>データ行 %1（ファイルの %2 行目）には %4 個のセルのうち %3 個しかなく、フィールド %5 の前で終わっています。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../../app/commandlineusage.cpp" line="+19"/>
        <source>run without a window; the exit code is the status of the last &quot;Error&quot; line</source>
        <translation>ウィンドウなしで実行します。終了コードは最後の &quot;Error&quot; 行のステータスです</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the workflow script to run, relative to the user data folder</source>
        <translation>実行するワークフロースクリプト (ユーザーデータフォルダーからの相対パス)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>print these options and end</source>
        <translation>これらのオプションを表示して終了します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the profiler options below</source>
        <translation>以下のプロファイラーオプションを使用します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the profiler setting (.ps, .txt or .pso)</source>
        <translation>プロファイラー設定 (.ps、.txt または .pso)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the reference profile</source>
        <translation>リファレンスプロファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the source profile of a link (the same field as --refprofile)</source>
        <translation>リンクのソースプロファイル (--refprofile と同じ項目)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the measurement data the profile is built from</source>
        <translation>プロファイルの作成元となる測定データ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the destination profile of a link (the same field as --profiledata)</source>
        <translation>リンクのデスティネーションプロファイル (--profiledata と同じ項目)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the profile built</source>
        <translation>作成するプロファイルのファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the profile is written to</source>
        <translation>プロファイルの書き込み先フォルダー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the measuring options below</source>
        <translation>以下の測定オプションを使用します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the chart to measure (.cdx); its catalogue (.cds) only where a step of the script chooses the chart from it</source>
        <translation>測定するチャート (.cdx)。カタログ (.cds) は、スクリプトのステップがそこからチャートを選ぶ場合のみ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the measurement saved</source>
        <translation>保存する測定のファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the export options below</source>
        <translation>以下のエクスポートオプションを使用します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the export setting (.es)</source>
        <translation>エクスポート設定 (.es)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the export</source>
        <translation>エクスポートのファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the export is written to</source>
        <translation>エクスポートの書き込み先フォルダー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>take the analysis options below</source>
        <translation>以下の分析オプションを使用します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the analysis setting (.as)</source>
        <translation>分析設定 (.as)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the reference the measurement is compared with</source>
        <translation>測定と比較するリファレンス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the measurement to analyse (else the one the run has measured)</source>
        <translation>分析する測定 (省略時は実行中に測定したもの)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file name of the report</source>
        <translation>レポートのファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder the report is written to</source>
        <translation>レポートの書き込み先フォルダー</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Usage: %1 [--cli] [--workflow &lt;script.ws&gt; [options]]</source>
        <translation>使い方: %1 [--cli] [--workflow &lt;スクリプト.ws&gt; [オプション]]</translation>
    </message>
    <message>
        <location filename="../../app/main.cpp" line="+118"/>
        <source>Unknown option: %1</source>
        <translation>不明なオプション: %1</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>--workflow names no workflow script (.ws).</source>
        <translation>--workflow にワークフロースクリプト (.ws) が指定されていません。</translation>
    </message>
</context>
<context>
    <name>ConnectSelectDialog</name>
    <message>
        <location filename="../../configtool/connectselectdialog.ui" line="+6"/>
        <location filename="../../configtool/connectselectdialog.cpp" line="+43"/>
        <source>Select Device</source>
        <translation>測定器の選択</translation>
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
        <translation>パッチ %1 (データ行 %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>row %1</source>
        <translation>データ行 %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1 (%2) set aside as misread: %3, where %4, which agrees with its neighbours, reads %5</source>
        <translation>%1 (%2) を読み取り誤りとして除外しました: %3。隣接するパッチと一致する %4 は %5 です</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2) set aside as misread: %3, where %4, which agrees with the other copies, reads %5</source>
        <translation>%1 (%2) を読み取り誤りとして除外しました: %3。他のコピーと一致する %4 は %5 です</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with its neighbours, reads %6</source>
        <translation>複数回印刷されたパッチのコピー %1 個を読み取り誤りとして除外しました。いずれも、他のコピーまたは隣接するパッチと一致するコピーから外れています。最初の %2 (%3): %4。隣接するパッチと一致する %5 は %6 です</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 copies of patches printed more than once set aside as misread, each beyond the copy that agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which agrees with the other copies, reads %6</source>
        <translation>複数回印刷されたパッチのコピー %1 個を読み取り誤りとして除外しました。いずれも、他のコピーまたは隣接するパッチと一致するコピーから外れています。最初の %2 (%3): %4。他のコピーと一致する %5 は %6 です</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; neither the other copies nor the neighbouring patches tell which copies are right</source>
        <translation>複数回印刷された %1 個のパッチのコピーを平均しました。各パッチで 1 つのコピーがパッチの平均を %2 ΔE00 より大きく動かします。最大は %3 (%4) で %5 ΔE00 です。どのコピーが正しいかは、他のコピーからも隣接するパッチからも判断できません</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; neither the other copies nor the neighbouring patches tell which is right</source>
        <translation>%1 (%2) は %3 個のコピーの平均を %4 ΔE00 動かしますが、平均に含めました: %5。%6 は %7 です。どちらが正しいかは、他のコピーからも隣接するパッチからも判断できません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; neither the other copies nor the neighbouring patches tell which is right</source>
        <translation>%1 (%2) は %3 個のコピーの平均を %4 ΔE00 動かしますが、平均に含めました: %5。他のコピーの中央値は %6 です。どれが正しいかは、他のコピーからも隣接するパッチからも判断できません</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 reads %7; the copies lie within the file&apos;s usual spread between copies</source>
        <translation>%1 (%2) は %3 個のコピーの平均を %4 ΔE00 動かしますが、平均に含めました: %5。%6 は %7 です。コピーはファイルの通常のばらつきの範囲内にあります</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other copies read %6 in the middle; the copies lie within the file&apos;s usual spread between copies</source>
        <translation>%1 (%2) は %3 個のコピーの平均を %4 ΔE00 動かしますが、平均に含めました: %5。他のコピーの中央値は %6 です。コピーはファイルの通常のばらつきの範囲内にあります</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; their copies lie within the file&apos;s usual spread between copies</source>
        <translation>複数回印刷された %1 個のパッチのコピーを平均しました。各パッチで 1 つのコピーがパッチの平均を %2 ΔE00 より大きく動かします。最大は %3 (%4) で %5 ΔE00 です。これらのコピーはファイルの通常のばらつきの範囲内にあります</translation>
    </message>
    <message>
        <location filename="../../core/copynotes.cpp" line="+1"/>
        <source>the copies of %1 patches printed more than once are averaged although one copy of each moves its patch&apos;s mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; of those, %6 lie within the file&apos;s usual spread between copies, and for the others neither the other copies nor the neighbouring patches tell which copies are right</source>
        <translation>複数回印刷された %1 個のパッチのコピーを平均しました。各パッチで 1 つのコピーがパッチの平均を %2 ΔE00 より大きく動かします。最大は %3 (%4) で %5 ΔE00 です。そのうち %6 個はファイルの通常のばらつきの範囲内にあり、残りはどのコピーが正しいかを他のコピーからも隣接するパッチからも判断できません</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <location filename="../../widgets/desktopopener.cpp" line="+63"/>
        <source>xdg-open ended with status %1</source>
        <translation>xdg-open がステータス %1 で終了しました</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>xdg-open could not be started: %1</source>
        <translation>xdg-open を起動できませんでした: %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>no program to open it could be started</source>
        <translation>開くプログラムを起動できませんでした</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>DirectPrintingDialog</name>
    <message>
        <location filename="../../communication/directprintingdialog.ui" line="+9"/>
        <source>Chart Printing</source>
        <translation>チャート印刷</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print By Network (EQ-7XX) Color Conversion: OFF </source>
        <translation>ネットワーク印刷 (EQ-7XX) 色変換: OFF </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save File (EQ-2XX)</source>
        <translation>ファイル保存 (EQ-2XX)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Printer</source>
        <translation>プリンタ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage location</source>
        <translation>保存場所</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printing parameters</source>
        <translation>印刷パラメータ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tray</source>
        <translation>トレイ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Screening</source>
        <translation>スクリーニング</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Screen 1</source>
        <translation>スクリーン 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen 2</source>
        <translation>スクリーン 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stochastic</source>
        <translation>FM スクリーン</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resolution</source>
        <translation>解像度</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>送信</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <location filename="../../core/errormessages.cpp" line="+20"/>
        <source>Failed to load the application data.</source>
        <translation>アプリケーションデータを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to load the file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to TZ-6.</source>
        <translation>TZ-6 への接続に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to read the chart definition file.</source>
        <translation>チャート定義ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The length of item name is out of range.</source>
        <translation>項目名の長さが範囲外です。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register Job.</source>
        <translation>ジョブの登録に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User illuminant data is not registered.</source>
        <translation>ユーザー光源データが登録されていません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to set measurement conditions.</source>
        <translation>測定条件の設定に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to instrument.</source>
        <translation>測定器への接続に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to connect to devices via LXSDK.</source>
        <translation>LXSDK 経由でのデバイス接続に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via TZSDK.</source>
        <translation>TZSDK 経由で光源データを取得できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the illuminant data via LXSDK.</source>
        <translation>LXSDK 経由で光源データを取得できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import the illuminant data file.</source>
        <translation>光源データファイルのインポートに失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register illuminant data to TZ6SDK.</source>
        <translation>TZ6SDK への光源データの登録に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data from instrument.</source>
        <translation>測定器から測定データを取得できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save measurement data to printer. </source>
        <translation>プリンタへの測定データの保存に失敗しました。 </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The number of patch areas exceeds 50. Please delete patch areas so number is 50 or less.</source>
        <translation>パッチ領域の数が 50 を超えています。50 以下になるようにパッチ領域を削除してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network settings failed.</source>
        <translation>ネットワーク設定に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A fatal error has occurred.</source>
        <translation>致命的なエラーが発生しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cover is opened.</source>
        <translation>カバーが開いています。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper is jammed.</source>
        <translation>紙詰まりが発生しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pre-scanning failed.</source>
        <translation>プリスキャンに失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement failed.</source>
        <translation>測定に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No response from the sensor.</source>
        <translation>センサーから応答がありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the patch recognition results.</source>
        <translation>パッチ認識結果を取得できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the chart image.</source>
        <translation>チャート画像を取得できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to get the measurement data.</source>
        <translation>測定データを取得できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No patches found.</source>
        <translation>パッチが見つかりません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patches were not measured.</source>
        <translation>パッチが測定されていません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection timeout.</source>
        <translation>接続がタイムアウトしました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to detect patch positions.</source>
        <translation>パッチ位置を検出できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White reference patch was not found.</source>
        <translation>白基準パッチが見つかりませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to calculate measurement data.</source>
        <translation>測定データを計算できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chart is too long.</source>
        <translation>チャートが長すぎます。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to import standard file.</source>
        <translation>標準ファイルのインポートに失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incorrect value is entered.</source>
        <translation>不正な値が入力されました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select at least one item.</source>
        <translation>項目を 1 つ以上選択してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to measure tile.</source>
        <translation>タイルの測定に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select save location.</source>
        <translation>保存場所を選択してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter PrintID.</source>
        <translation>PrintID を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Printer Name.</source>
        <translation>プリンタ名を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Password.</source>
        <translation>パスワードを入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct IP Address.</source>
        <translation>正しい IP アドレスを入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter the correct Port number.</source>
        <translation>正しいポート番号を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manual file does not exist.</source>
        <translation>マニュアルファイルが存在しません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unusable character is included.</source>
        <translation>使用できない文字が含まれています。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Same data group name already exists.</source>
        <translation>同じ名前のデータグループが既に存在します。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the list.</source>
        <translation>リストを選択してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The list name cannot be blank.</source>
        <translation>リスト名を空にすることはできません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check remaining disk free space.
Check whether disk is write-protected.</source>
        <translation>ディスクの空き容量を確認してください。
ディスクが書き込み禁止になっていないか確認してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number.
Please create a new data group.</source>
        <translation>最大数に達しました。
新しいデータグループを作成してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reached the maximum number of chart definition data.
Please register a new chart after deleting other chart.</source>
        <translation>チャート定義データの最大数に達しました。
他のチャートを削除してから新しいチャートを登録してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to allocate memory.</source>
        <translation>メモリを確保できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter Data Group.</source>
        <translation>データグループを入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TZ-6 could not be detected.</source>
        <translation>TZ-6 を検出できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatic output of measurement data is failed.</source>
        <translation>測定データの自動出力に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to register chart.</source>
        <translation>チャートの登録に失敗しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In order to output the measurement data, one or more measurement conditions need to be enabled.</source>
        <translation>測定データを出力するには、1 つ以上の測定条件を有効にする必要があります。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When QR code is added, underscore cannot be used as a chart name.</source>
        <translation>QR コードを追加した場合、チャート名にアンダースコアは使用できません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown error has occurred.</source>
        <translation>不明なエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>ExportReferenceDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsexportreferencedialog.cpp" line="+52"/>
        <source>Export as Reference File</source>
        <translation>基準ファイルとしてエクスポート</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File name:</source>
        <translation>ファイル名:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select folder:</source>
        <translation>フォルダの選択:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save location:</source>
        <translation>保存場所:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export Settings:</source>
        <translation>エクスポート設定:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>No reference folder</source>
        <translation>基準フォルダがありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>There is no reference folder to export to.</source>
        <translation>エクスポート先の基準フォルダがありません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose an export setting</source>
        <translation>エクスポート設定を選択</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Choose an export setting to export with.</source>
        <translation>エクスポートに使う設定を選択してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <location line="+18"/>
        <source>Invalid file name.</source>
        <translation>無効なファイル名です。</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+2"/>
        <source>File exported successfully.</source>
        <translation>ファイルをエクスポートしました。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+2"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <location line="-51"/>
        <location line="+18"/>
        <location line="+33"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>FilterDialog</name>
    <message>
        <location filename="../../datawindow/frame/filterdialog.ui" line="+6"/>
        <source>Filter Settings</source>
        <translation>フィルタ設定</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Filtering</source>
        <translation>フィルタ</translation>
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
        <translation>グループ</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Paper/White</source>
        <translation>用紙/白</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>White Point</source>
        <translation>白色点</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Solids</source>
        <translation>ベタ</translation>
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
        <translation>白 -&gt; ベタ</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Black</source>
        <translation>ブラック</translation>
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
        <translation>グレー</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>C = M = Y</source>
        <translation>C = M = Y</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Grey Balance</source>
        <translation>グレーバランス</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+4"/>
        <source>Gamut</source>
        <translation>色域</translation>
    </message>
</context>
<context>
    <name>ImportMeasurementFileDialog</name>
    <message>
        <location filename="../../datawindow/frame/cqsimportmeasurementdialog.cpp" line="+51"/>
        <source>Import File</source>
        <translation>ファイルのインポート</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Absolute</source>
        <translation>絶対</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative</source>
        <translation>相対</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+348"/>
        <source>Display File Content (⌄⌄)</source>
        <translation>ファイル内容を表示 (⌄⌄)</translation>
    </message>
    <message>
        <location line="-346"/>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <location line="+70"/>
        <location line="+47"/>
        <location line="+180"/>
        <location line="+11"/>
        <source>File is ready to Import.</source>
        <translation>ファイルのインポート準備ができました。</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Error: Unknown measure parameters.</source>
        <translation>エラー: 不明な測定パラメータです。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please select the appropriate measure condition, illuminant and observer angle.</source>
        <translation>適切な測定条件、光源、観察者角度を選択してください。</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+15"/>
        <source>Failed to load data.</source>
        <translation>データを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>no measurement source found</source>
        <translation>測定ソースが見つかりません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>no lluminant found</source>
        <translation>光源が見つかりません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no observer found</source>
        <translation>観察者が見つかりません</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The file holds no device values, so its patches cannot be matched with the chart&apos;s.</source>
        <translation>ファイルにデバイス値がないため、パッチをチャートのパッチと照合できません。</translation>
    </message>
    <message>
        <location line="+134"/>
        <source>Hide File Content (⌃⌃)</source>
        <translation>ファイル内容を隠す (⌃⌃)</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/importmatching.cpp" line="+130"/>
        <source>Only few patches are matching and selected file cannot be imported.</source>
        <translation>一致するパッチが少ないため、選択したファイルをインポートできません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Selected file is matched with the chart.</source>
        <translation>選択したファイルはチャートと一致しています。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Imported file has less number of patches than selected chart file. Please select appropriate file</source>
        <translation>インポートしたファイルのパッチ数が選択したチャートより少なくなっています。適切なファイルを選択してください</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Imported file and selected chart have different number of patches.</source>
        <translation>インポートしたファイルと選択したチャートのパッチ数が異なります。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Count of Imported File:</source>
        <translation>インポートしたファイルのパッチ数:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Count of Selected Chart:</source>
        <translation>選択したチャートのパッチ数:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Matching Patches:</source>
        <translation>一致するパッチ:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All patches are matching from the selected file and only matched patches will be imported.</source>
        <translation>選択したファイルのパッチはすべて一致しています。一致したパッチのみインポートされます。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only few patches are matching and the selected file cannot be imported.</source>
        <translation>一致するパッチが少ないため、選択したファイルをインポートできません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsimportmeasurementdialog.cpp" line="-211"/>
        <location line="+81"/>
        <source>The imported file and the selected chart file do not belong to the same color space. Please select an appropriate file.</source>
        <translation>インポートしたファイルと選択したチャートファイルの色空間が異なります。適切なファイルを選択してください</translation>
    </message>
</context>
<context>
    <name>IniSettings</name>
    <message>
        <source> (a private copy in %1)</source>
        <translation> (%1 内の非公開コピー)</translation>
    </message>
    <message>
        <source>QSettings cannot be given the settings (%1)</source>
        <translation>QSettings に設定を渡せません (%1)</translation>
    </message>
    <message>
        <source>QSettings cannot read the settings through %1 (/proc is needed)</source>
        <translation>QSettings は %1 を通して設定を読み取れません (/proc が必要です)</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>読み取り中にファイルが変更されました</translation>
    </message>
    <message>
        <source>%1 cannot be made (%2)</source>
        <translation>%1 を作成できません (%2)</translation>
    </message>
    <message>
        <source>%1 is a link or no folder</source>
        <translation>%1 はリンクか、フォルダーではありません</translation>
    </message>
    <message>
        <source>%1 cannot be opened (%2)</source>
        <translation>%1 を開けません (%2)</translation>
    </message>
    <message>
        <source>%1 is not the user&apos;s own</source>
        <translation>%1 はこのユーザーのものではありません</translation>
    </message>
    <message>
        <source>%1 is held by another program saving these settings, which has not let go within %2 s; nothing was written</source>
        <translation>%1 はこの設定を保存中の別のプログラムが保持しており、%2 秒以内に解放されませんでした。何も書き込まれていません</translation>
    </message>
    <message>
        <source>%1 cannot be locked (%2); nothing was written</source>
        <translation>%1 をロックできません (%2)。何も書き込まれていません</translation>
    </message>
    <message>
        <source>%1 keeps being taken away; nothing was written</source>
        <translation>%1 が繰り返し削除されます。何も書き込まれていません</translation>
    </message>
    <message>
        <source>%1 cannot be kept private (%2)</source>
        <translation>%1 を非公開にできません (%2)</translation>
    </message>
    <message>
        <source>cut short while it was written</source>
        <translation>書き込み中に途切れました</translation>
    </message>
</context>
<context>
    <name>InitSettingDialog</name>
    <message>
        <location filename="../../configtool/initsettingdialog.ui" line="+6"/>
        <location filename="../../configtool/initsettingdialog.cpp" line="+80"/>
        <location line="+5"/>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>分光測色計設定ツール QN-CT3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wireless LAN</source>
        <translation>無線LAN</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Access Point</source>
        <translation>アクセスポイント</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Security Key:</source>
        <translation>セキュリティキー:</translation>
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
        <translation>オン</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>IP Address:</source>
        <translation>IPアドレス:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Subnet Mask:</source>
        <translation>サブネットマスク:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Default Gateway:</source>
        <translation>デフォルトゲートウェイ:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>DNS Server:</source>
        <translation>DNSサーバー:</translation>
    </message>
    <message>
        <location line="+146"/>
        <location line="+106"/>
        <location line="+59"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="-162"/>
        <location line="+106"/>
        <location line="+59"/>
        <source>Read From File...</source>
        <translation>ファイルから読み込む...</translation>
    </message>
    <message>
        <location line="-160"/>
        <source>Write To File...</source>
        <translation>ファイルへ書き込む...</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+37"/>
        <location line="+64"/>
        <location line="+59"/>
        <source>Body</source>
        <translation>本体</translation>
    </message>
    <message>
        <location line="-157"/>
        <location line="+37"/>
        <source>Read From Body</source>
        <translation>本体から読み込む</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+37"/>
        <location line="+59"/>
        <location line="+59"/>
        <source>Write To Body</source>
        <translation>本体へ書き込む</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>Auto Power Off</source>
        <translation>オートパワーオフ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Configure auto power off time</source>
        <translation>オートパワーオフ時間の設定</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>White calibration plate</source>
        <translation>白色校正板</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+59"/>
        <source>Current Serial No:</source>
        <translation>現在のシリアル番号:</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>Select White Calibration Plate To Register</source>
        <translation>登録する白色校正板の選択</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>White Calibration Plate Values File(.csv)</source>
        <translation>白色校正板の値ファイル(.csv)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+59"/>
        <location line="+48"/>
        <source>Serial No:</source>
        <translation>シリアル番号:</translation>
    </message>
    <message>
        <location line="-76"/>
        <source>Ambient light adapter</source>
        <translation>環境光アダプター</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Select Ambient Light Adapter To Register</source>
        <translation>登録する環境光アダプターの選択</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ambient Light Adapter Value File(.csv)</source>
        <translation>環境光アダプターの値ファイル(.csv)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Firmware Ver:</source>
        <translation>ファームウェア バージョン:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>MAC Address:</source>
        <translation>MACアドレス:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Tool Ver.1.10.0010</source>
        <translation>ツール Ver.1.10.0010</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.cpp" line="+116"/>
        <source>Failed to connect device.</source>
        <translation>測定器に接続できませんでした。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to read device data.</source>
        <translation>測定器の情報を読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Wireless LAN is invalid.</source>
        <translation>この測定器では無線LANを使用できません。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to device WhiteCalibPlateSerialNo.</source>
        <translation>測定器の白色校正板シリアル番号を読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to device AmbientLightAdapterSerialNo.</source>
        <translation>測定器の環境光アダプターシリアル番号を読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+256"/>
        <source>Failed to read automatic shutdown time.</source>
        <translation>オートパワーオフ時間を読み込めませんでした。</translation>
    </message>
    <message>
        <location line="-204"/>
        <source>Failed to disconnect device.</source>
        <translation>測定器を切断できませんでした。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Failed to device disconnect.</source>
        <translation>測定器を切断できませんでした。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The measuring instruments is not connected.</source>
        <translation>測定器が接続されていません。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The connection with the measuring instrument was disconnected.</source>
        <translation>測定器との接続が切断されました。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Failed to read Network Infomation data.</source>
        <translation>ネットワーク情報を読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+128"/>
        <source>Successful read body data.</source>
        <translation>本体から読み込みました。</translation>
    </message>
    <message>
        <location line="-122"/>
        <location line="+154"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="-148"/>
        <source>Failed to read Network Infomation file data.</source>
        <translation>ネットワーク設定ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+161"/>
        <source>Successful read file data.</source>
        <translation>ファイルを読み込みました。</translation>
    </message>
    <message>
        <location line="-149"/>
        <location line="+13"/>
        <location line="+29"/>
        <location line="+26"/>
        <source>The input value is invalid.</source>
        <translation>入力値が正しくありません。</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Write successful. To reflect, after [Disconnect], turn the power supply of the measuring instrument OFF -&gt; ON.</source>
        <translation>書き込みました。設定を反映するには、[切断]の後、測定器の電源をオフにしてから再びオンにしてください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to write Network Infomation data.</source>
        <translation>ネットワーク情報を書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Successful file writing.</source>
        <translation>ファイルに書き込みました。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to write Network Infomation file data.</source>
        <translation>ネットワーク設定ファイルを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+4"/>
        <source>Failed to write automatic shutdown time.</source>
        <translation>オートパワーオフ時間を書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Failed to read file data.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Failed to write WhiteCalibPlate file.</source>
        <translation>白色校正板のファイルが選択されていません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write AmbientLightAdapter file.</source>
        <translation>環境光アダプターのファイルが選択されていません。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Failed to write WhiteCalibPlate data.</source>
        <translation>白色校正板のデータを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write AmbientLightAdapter data.</source>
        <translation>環境光アダプターのデータを書き込めませんでした。</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.ui" line="-195"/>
        <source>15 minutes</source>
        <translation>15分</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>30 minutes</source>
        <translation>30分</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>60 minutes</source>
        <translation>60分</translation>
    </message>
    <message>
        <location filename="../../configtool/initsettingdialog.cpp" line="-70"/>
        <location line="+62"/>
        <source>The settings were written to the device.</source>
        <translation>測定器に書き込みました。</translation>
    </message>
</context>
<context>
    <name>Inst_SPEC1</name>
    <message>
        <location filename="../../instruments/inst_spec1.cpp" line="+455"/>
        <source>Open Directory</source>
        <translation>ディレクトリを開く</translation>
    </message>
</context>
<context>
    <name>LangSelectDialog</name>
    <message>
        <location filename="../../configtool/langselectdialog.ui" line="+7"/>
        <source>Select Language</source>
        <translation>言語の選択</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../../configtool/langselectdialog.cpp" line="+33"/>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Japanese</source>
        <translation>日本語</translation>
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
        <translation>コマンダー</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Workflows</source>
        <translation>ワークフロー</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> Language</source>
        <translation> 言語</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+111"/>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <location line="-84"/>
        <source>Save File</source>
        <translation>ファイルの保存</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Printer connection</source>
        <translation>プリンタ接続</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Printer Preference</source>
        <translation>プリンタ設定</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+118"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-441"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-2807"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="-112"/>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage Location</source>
        <translation>保存場所</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <location line="+58"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+5"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+15"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-14"/>
        <location line="+15"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-11"/>
        <location line="+12"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="-5"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-20"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-17"/>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+1"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+1"/>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location filename="../../datawindow/frame/cqsvisualizewindow_setup.cpp" line="-13"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="-13"/>
        <source>Open...</source>
        <translation>開く...</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2"/>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
</context>
<context>
    <name>MeasureThread</name>
    <message>
        <location filename="../../instruments/measurethread.cpp" line="+23"/>
        <source>Standby</source>
        <translation>スタンバイ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <location line="+39"/>
        <location line="+22"/>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <location line="-78"/>
        <location line="+36"/>
        <source>Measuring</source>
        <translation>測定中</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+195"/>
        <source>Measurement OK</source>
        <translation>測定 OK</translation>
    </message>
    <message>
        <location line="-194"/>
        <location line="+19"/>
        <location line="+61"/>
        <source>Measurement failed</source>
        <translation>測定に失敗しました</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Device does not respond</source>
        <translation>デバイスが応答しません</translation>
    </message>
    <message>
        <location filename="../../instruments/cqsmeasurewindow.cpp" line="-754"/>
        <location filename="../../instruments/measurethread.cpp" line="+1"/>
        <location line="+7"/>
        <location line="+28"/>
        <location line="+11"/>
        <location line="+19"/>
        <source>Device disconnected</source>
        <translation>デバイスが切断されました</translation>
    </message>
    <message>
        <location filename="../../instruments/measurethread.cpp" line="-64"/>
        <location line="+11"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Starting calibration</source>
        <translation>校正を開始しています</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Calibration OK</source>
        <translation>校正 OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <location line="+39"/>
        <location line="+18"/>
        <location line="+1"/>
        <source>Calibration failed</source>
        <translation>校正に失敗しました</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Disconnecting...</source>
        <translation>切断中...</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+39"/>
        <location line="+19"/>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+39"/>
        <location line="+20"/>
        <source>Connected OK</source>
        <translation>接続 OK</translation>
    </message>
    <message>
        <location line="-58"/>
        <location line="+39"/>
        <location line="+18"/>
        <source>Connection failed</source>
        <translation>接続に失敗しました</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+39"/>
        <location line="+21"/>
        <location line="+1"/>
        <source>Measuring...</source>
        <translation>測定中...</translation>
    </message>
    <message>
        <location line="-60"/>
        <location line="+61"/>
        <location line="+117"/>
        <source>Measured OK</source>
        <translation>測定 OK</translation>
    </message>
    <message>
        <location line="-176"/>
        <source>Error occurred in TZ4SDK. Please recover by reconnecting the instrument.</source>
        <translation>TZ4SDK でエラーが発生しました。測定器を再接続して復旧してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please insert chart</source>
        <translation>チャートをセットしてください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paper feeding</source>
        <translation>給紙中</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Creating scan...</source>
        <translation>スキャンを作成中...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scan completed</source>
        <translation>スキャン完了</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting patch recognition</source>
        <translation>パッチ認識を開始しています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch recognition finished</source>
        <translation>パッチ認識が完了しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting measurement</source>
        <translation>測定を開始しています</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+25"/>
        <location line="+3"/>
        <location line="+138"/>
        <source>Measurement finished</source>
        <translation>測定が完了しました</translation>
    </message>
    <message>
        <location line="-165"/>
        <source>Canceling measurement</source>
        <translation>測定をキャンセルしています</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error, the cover is open</source>
        <translation>エラー: カバーが開いています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error, paper JAM occurred</source>
        <translation>エラー: 紙詰まりが発生しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch recognition failed</source>
        <translation>パッチ認識に失敗しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+19"/>
        <source>Error occurred in measuring</source>
        <translation>測定中にエラーが発生しました</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Error, failure of the sensor occurred</source>
        <translation>エラー: センサーの故障が発生しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error calculation</source>
        <translation>計算エラー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error, measured chart is too long</source>
        <translation>エラー: 測定したチャートが長すぎます</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <source>Error, out of memory</source>
        <translation>エラー: メモリ不足です</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>A fatal error occurred</source>
        <translation>致命的なエラーが発生しました</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+2"/>
        <source>Calculating values...</source>
        <translation>値を計算中...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error calculating values.</source>
        <translation>値の計算中にエラーが発生しました。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Nonstandard lamp condition</source>
        <translation>標準外のランプ条件</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error occurred in SDK. Please recover by reconnecting the instrument.</source>
        <translation>SDK でエラーが発生しました。測定器を再接続して復旧してください。</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>State: %1</source>
        <translation>状態: %1</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+26"/>
        <source>The device battery is low.</source>
        <translation>デバイスのバッテリー残量が少なくなっています。</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Another computer is connected to the device</source>
        <translation>別のコンピュータがデバイスに接続されています</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Number of measured patch(%1) was less than correct number(%2).</source>
        <translation>測定したパッチ数 (%1) が正しい数 (%2) より少なくなっています。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number of measured patch(%1) was greater than correct number(%2).</source>
        <translation>測定したパッチ数 (%1) が正しい数 (%2) より多くなっています。</translation>
    </message>
</context>
<context>
    <name>MeasureWindow</name>
    <message>
        <location filename="../../instruments/measurewindow.ui" line="+29"/>
        <location line="+156"/>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>Instrument</source>
        <translation>測定器</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Device:</source>
        <translation>デバイス:</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Autoconnect:</source>
        <translation>自動接続:</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Rescan</source>
        <translation>再検索</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Connection:</source>
        <translation>接続:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Configuration</source>
        <translation>構成</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+912"/>
        <source>Serial:</source>
        <translation>シリアル:</translation>
    </message>
    <message>
        <location line="-865"/>
        <source>Calibration:</source>
        <translation>校正:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Calibrate</source>
        <translation>校正</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+117"/>
        <location line="+8"/>
        <source>Wireless LAN</source>
        <translation>無線 LAN</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+123"/>
        <location line="+888"/>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <location line="-1001"/>
        <location line="+123"/>
        <location line="+888"/>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="-981"/>
        <source>Access Point</source>
        <translation>アクセスポイント</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Security Key:</source>
        <translation>セキュリティキー:</translation>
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
        <translation>IP アドレス:</translation>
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
        <translation>サブネットマスク:</translation>
    </message>
    <message>
        <location line="-779"/>
        <location line="+888"/>
        <source>Default Gateway:</source>
        <translation>デフォルトゲートウェイ:</translation>
    </message>
    <message>
        <location line="-779"/>
        <source>DNS Server:</source>
        <translation>DNS サーバー:</translation>
    </message>
    <message>
        <location line="+125"/>
        <location line="+209"/>
        <location line="+110"/>
        <location line="+486"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="-792"/>
        <location line="+134"/>
        <location line="+671"/>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="-783"/>
        <location line="+6"/>
        <source>Ambient Light Adapter</source>
        <translation>環境光アダプタ</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>File:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <location line="+104"/>
        <location line="+14"/>
        <source>Device Information</source>
        <translation>デバイス情報</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Firmware:</source>
        <translation>ファームウェア:</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>TZ-6 Configuration</source>
        <translation>TZ-6 構成</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Network Name:</source>
        <translation>ネットワーク名:</translation>
    </message>
    <message>
        <location line="+500"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MeasurementRecord</name>
    <message>
        <location filename="../../core/measurementrecord.cpp" line="+290"/>
        <source>the name is empty</source>
        <translation>名前が空です</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the name is only blanks</source>
        <translation>名前が空白だけです</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; names a folder, not a file</source>
        <translation>&quot;%1&quot; はファイルではなくフォルダーを指しています</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; holds a folder separator (/ or \)</source>
        <translation>&quot;%1&quot; にフォルダー区切り文字 (/ または \) が含まれています</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the name holds a NUL character</source>
        <translation>名前に NUL 文字が含まれています</translation>
    </message>
</context>
<context>
    <name>ModelWindowDialogs</name>
    <message>
        <location filename="../../model/modelwindowdialogs.cpp" line="+50"/>
        <source>No program could show the help %1.</source>
        <translation>ヘルプ %1 を表示できるプログラムがありません。</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <location filename="../../core/outputfolder.cpp" line="+50"/>
        <source>%1 does not exist</source>
        <translation>%1 が存在しません</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>%1 is no folder</source>
        <translation>%1 はフォルダーではありません</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>a name of %1 bytes, more than the file system takes (%2)</source>
        <translation>%1 バイトの名前で、ファイルシステムの上限 (%2) を超えています</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>no folder is named</source>
        <translation>フォルダーが指定されていません</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The folder %1 cannot be made (%2).</source>
        <translation>フォルダ %1 を作成できません (%2)。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>no file is named</source>
        <translation>ファイル名が指定されていません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a folder lies at %1</source>
        <translation>%1 にはフォルダーがあります</translation>
    </message>
    <message>
        <source>%1 is a link to %2, whose folder does not exist</source>
        <translation>%1 は %2 へのリンクですが、そのフォルダーは存在しません</translation>
    </message>
</context>
<context>
    <name>PreferenceStore</name>
    <message>
        <source>the file cannot be read and is kept as it is</source>
        <translation>ファイルを読み取れないため、そのまま残しています</translation>
    </message>
</context>
<context>
    <name>PrinterAddDialog</name>
    <message>
        <location filename="../../communication/printeradddialog.ui" line="+6"/>
        <source>Add Printer</source>
        <translation>プリンタの追加</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Printer Name</source>
        <translation>プリンタ名</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>IP Address</source>
        <translation>IP アドレス</translation>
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
        <translation>ポート</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Default: 30091 for EQ-7XX;  80 for EQ-2XX &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;初期値: EQ-7XX は 30091、 EQ-2XX は 80 &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ProfilerWindow</name>
    <message>
        <location filename="../../profiler/profilerwindow.ui" line="+20"/>
        <source>Profiler</source>
        <translation>プロファイラ</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Easy</source>
        <translation>簡易</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Source/Reference </source>
        <translation>ソース/基準 </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Destination/Printer</source>
        <translation>出力先/プリンタ</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+258"/>
        <location line="+346"/>
        <location line="+21"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="-612"/>
        <source>Pure Ink</source>
        <translation>単色インキ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Solids</source>
        <translation>ベタ</translation>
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
        <translation>リニアライゼーション</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Outputformat</source>
        <translation>出力形式</translation>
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
        <translation>プロファイル名</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Storage Setting</source>
        <translation>保存設定</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+117"/>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <location line="-105"/>
        <source>Main Storage Location</source>
        <translation>メインの保存場所</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save Copy to</source>
        <translation>コピーの保存先</translation>
    </message>
    <message>
        <location line="+39"/>
        <location filename="../../profiler/cqsprofilerwindow.cpp" line="+2602"/>
        <location line="+68"/>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Destination / Printer:</source>
        <translation>出力先 / プリンタ:</translation>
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
        <translation>墨版開始のツールチップ</translation>
    </message>
    <message>
        <location line="-1297"/>
        <source>SCCA Reference</source>
        <translation>SCCA 基準</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>White Point</source>
        <translation>白色点</translation>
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
        <translation>測定データ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Profile File Parameter</source>
        <translation>プロファイルファイルのパラメータ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Optimization</source>
        <translation>最適化</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+817"/>
        <location line="+270"/>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <location line="-1082"/>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Version</source>
        <translation>バージョン</translation>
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
        <translation>OK</translation>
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
        <translation>4C 色生成</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Blackpoint</source>
        <translation>黒点</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+218"/>
        <source>Mode:</source>
        <translation>モード:</translation>
    </message>
    <message>
        <location line="-210"/>
        <location line="+218"/>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>Define K / Minimize CMY</source>
        <translation>K を定義 / CMY を最小化</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Define K / Neutralize CMY</source>
        <translation>K を定義 / CMY をニュートラル化</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Limit Channels</source>
        <translation>チャンネルを制限</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Define Blackpoint</source>
        <translation>黒点を定義</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+203"/>
        <source>Limit:</source>
        <translation>制限:</translation>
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
        <translation>シアン</translation>
    </message>
    <message>
        <location line="-996"/>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Yellow</source>
        <translation>イエロー</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Black</source>
        <translation>ブラック</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Total Ink</source>
        <translation>総インキ量</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Limit</source>
        <translation>制限</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>TAC</source>
        <translation>TAC</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Black Start:</source>
        <translation>墨版開始:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Black Width:</source>
        <translation>墨版幅:</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>GCR strength:</source>
        <translation>GCR 強度:</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Mapping</source>
        <translation>マッピング</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Perceptual Table</source>
        <translation>知覚的テーブル</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+273"/>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <location line="-257"/>
        <location line="+270"/>
        <source>Preserve Source</source>
        <translation>ソースを保持</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+270"/>
        <source>Neutralize OBA</source>
        <translation>OBA をニュートラル化</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+270"/>
        <source>Reference Gamut</source>
        <translation>基準色域</translation>
    </message>
    <message>
        <location line="-260"/>
        <location line="+270"/>
        <source>Purify Black</source>
        <translation>ブラックを純化</translation>
    </message>
    <message>
        <location line="-263"/>
        <location line="+270"/>
        <source>Purify Grey</source>
        <translation>グレーを純化</translation>
    </message>
    <message>
        <location line="-254"/>
        <location line="+270"/>
        <source>Strength</source>
        <translation>強度</translation>
    </message>
    <message>
        <location line="-209"/>
        <location line="+270"/>
        <source>Vividness</source>
        <translation>鮮やかさ</translation>
    </message>
    <message>
        <location line="-197"/>
        <location line="+267"/>
        <source>Lightness</source>
        <translation>明度</translation>
    </message>
    <message>
        <location line="-197"/>
        <source>Saturation Table</source>
        <translation>彩度テーブル</translation>
    </message>
    <message>
        <location line="+281"/>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Data List</source>
        <translation>データリスト</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Chart Definition Data</source>
        <translation>チャート定義データ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Number of Patches</source>
        <translation>パッチ数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Measurement Area</source>
        <translation>測定範囲</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Measured Data</source>
        <translation>測定データ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Values</source>
        <translation>値</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>toolBar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>Reset to Default</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <location line="-2099"/>
        <source>Grey correction limit</source>
        <translation>グレー補正限界</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../configtool/configtoolstartup.cpp" line="+22"/>
        <source>Spectrophotometer Configuration Tool QN-CT3</source>
        <translation>分光測色計設定ツール QN-CT3</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Failed to set default language.</source>
        <translation>既定の言語を設定できませんでした。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Failed to set select(English) language.</source>
        <translation>選択した言語（英語）を設定できませんでした。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed to set select(japanese) language.</source>
        <translation>選択した言語（日本語）を設定できませんでした。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The measuring instruments is not connected.</source>
        <translation>測定器が接続されていません。</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqslinview.cpp" line="+333"/>
        <source>No Measurement file has been selected.
Please select a Measurement file </source>
        <translation>測定ファイルが選択されていません。
測定ファイルを選択してください </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Measurement is not complete.
Please select a complete Measurement </source>
        <translation>測定が完了していません。
完了した測定を選択してください </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The selected measurement file does not contain spectral data. 
 
Therefore the calculation of TVI corrections is based on XYZ/L*a*b* instead of spectrally generated density values. 
 
Please use spectral measurement data if possible for best results.</source>
        <translation>選択した測定ファイルには分光データが含まれていません。 
 
そのため、TVI 補正の計算は分光から求めた濃度値ではなく XYZ/L*a*b* に基づいて行われます。 
 
最良の結果を得るには、可能な限り分光測定データを使用してください。</translation>
    </message>
    <message>
        <location filename="../../communication/caladownload.cpp" line="-103"/>
        <source>The trusted certificates file %1 holds no certificate.</source>
        <translation>信頼済み証明書ファイル %1 に証明書が含まれていません。</translation>
    </message>
</context>
<context>
    <name>SaveFailedMessage</name>
    <message>
        <location filename="../../widgets/savefailedmessage.cpp" line="+8"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to save the file.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <location filename="../../widgets/savefiledialog.cpp" line="+69"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 は既に存在します。
置き換えますか?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>These files already exist:
%1
Do you want to replace them?</source>
        <translation>次のファイルは既に存在します:
%1
すべて置き換えますか?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 will be deleted permanently.
Do you want to delete it?</source>
        <translation>%1 は完全に削除されます。
削除しますか?</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>%1 and everything in it will be deleted permanently.
Do you want to delete it?</source>
        <translation>%1 とその中のすべてが完全に削除されます。
削除しますか?</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>These files will be deleted permanently:
%1
Do you want to delete them?</source>
        <translation>次のファイルは完全に削除されます:
%1
すべて削除しますか?</translation>
    </message>
</context>
<context>
    <name>SettingFileNameEditor</name>
    <message>
        <location filename="../../widgets/settingfilenameeditor.ui" line="+7"/>
        <source>Settings file name editor</source>
        <translation>設定ファイル名エディタ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Main Language</source>
        <translation>メイン言語</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multilingual</source>
        <translation>多言語</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+30"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="-24"/>
        <location line="+30"/>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Translations</source>
        <translation>翻訳</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>UploadDialog</name>
    <message>
        <location filename="../../communication/uploaddialog.ui" line="+9"/>
        <source>Machine Calibration</source>
        <translation>機械キャリブレーション</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save File</source>
        <translation>ファイルの保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send via Network</source>
        <translation>ネットワーク経由で送信</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printer</source>
        <translation>プリンタ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Storage location</source>
        <translation>保存場所</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>PrintID</source>
        <translation>PrintID</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Additional Name</source>
        <translation>追加名</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <location filename="../../communication/cmeasuredataupload.cpp" line="-430"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please carefully input Print IDs given on the each printed chart.</source>
        <translation>印刷された各チャートに記載された PrintID を正確に入力してください。</translation>
    </message>
    <message>
        <location filename="../../communication/webformupload.cpp" line="+63"/>
        <source>Success to write data.</source>
        <translation>データを書き込みました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write data.</source>
        <translation>データを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data size is too large.</source>
        <translation>データサイズが大きすぎます。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot insert characters.</source>
        <translation>文字を挿入できません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exceeded the limit of registration data.</source>
        <translation>登録データの上限を超えました。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Access Error</source>
        <translation>アクセスエラー</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Timeout Error</source>
        <translation>タイムアウトエラー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Authenticator Error</source>
        <translation>認証エラー</translation>
    </message>
</context>
<context>
    <name>VersionDialog</name>
    <message>
        <location filename="../../app/versiondialog.ui" line="+8"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
</context>
<context>
    <name>VisualizeWindow</name>
    <message>
        <location filename="../../datawindow/frame/visualizewindow.ui" line="+38"/>
        <source>Visualize</source>
        <translation>ビジュアライズ</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Chart View</source>
        <translation>チャートビュー</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Instruments: </source>
        <translation>測定器: </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Layout/type:  </source>
        <translation>レイアウト:  </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Size: </source>
        <translation>サイズ: </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Zoom:</source>
        <translation>ズーム:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rotate: </source>
        <translation>回転: </translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Patch Status</source>
        <translation>パッチステータス</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Drift View</source>
        <translation>ドリフトビュー</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>List View</source>
        <translation>リストビュー</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Filtering:</source>
        <translation>フィルタ:</translation>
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
        <translation>基準</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Sorting:</source>
        <translation>並べ替え:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Sort</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Analyze</source>
        <translation>分析</translation>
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
        <translation>許容差スケーリング</translation>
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
        <translation>白色点:</translation>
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
        <translation>設定 </translation>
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
        <translation>表示 </translation>
    </message>
    <message>
        <location line="-542"/>
        <location line="+1903"/>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <location line="-1750"/>
        <source>Sorting </source>
        <translation>並べ替え </translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Patches </source>
        <translation>パッチ </translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+595"/>
        <source>Zoom </source>
        <translation>ズーム </translation>
    </message>
    <message>
        <location line="-575"/>
        <source>Scaling</source>
        <translation>スケーリング</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>LIN</source>
        <translation>LIN</translation>
    </message>
    <message>
        <location line="+345"/>
        <source>Target </source>
        <translation>目標 </translation>
    </message>
    <message>
        <location line="+192"/>
        <source>Output</source>
        <translation>出力</translation>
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
        <translation>11 ステップ (10%)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ink limit</source>
        <translation>インキ量制限</translation>
    </message>
    <message>
        <location line="-106"/>
        <source>auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Calculate</source>
        <translation>計算</translation>
    </message>
    <message>
        <location line="+335"/>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Developer</source>
        <translation>開発者</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Device Settings</source>
        <translation>デバイス設定</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Calibrate</source>
        <translation>校正</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Spot</source>
        <translation>スポット</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Measurement</source>
        <translation>新規測定</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>AutoExport</source>
        <translation>自動エクスポート</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Chart definition</source>
        <translation>チャート定義</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Data List</source>
        <translation>データリスト</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Folder View</source>
        <translation>フォルダビュー</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Patch Color</source>
        <translation>パッチカラー</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Patch Settings</source>
        <translation>パッチ設定</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+291"/>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <location line="-279"/>
        <source>              L*a*b* plot (L* + a*/b*) </source>
        <translation>              L*a*b* プロット (L* + a*/b*) </translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+291"/>
        <source>Density</source>
        <translation>濃度</translation>
    </message>
    <message>
        <location line="-279"/>
        <source>          DENSITY BARS DIAGRAMS</source>
        <translation>          濃度バーグラフ</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Patch</source>
        <translation>パッチ</translation>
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
        <translation>順序</translation>
    </message>
    <message>
        <location line="+53"/>
        <location line="+19"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+19"/>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Spectra</source>
        <translation>スペクトル</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>toolBar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Analyze setting</source>
        <translation>分析設定</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <location line="+154"/>
        <source>Reset to Default</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Reference Profile Folder</source>
        <translation>基準プロファイルフォルダを開く</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Measure User Illuminant</source>
        <translation>ユーザー光源を測定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Load User Illuminant</source>
        <translation>ユーザー光源を読み込む</translation>
    </message>
    <message>
        <location line="-1653"/>
        <source>Grey correction limit</source>
        <translation>グレー補正限界</translation>
    </message>
</context>
<context>
    <name>Vocabulary</name>
    <message>
        <location filename="../../core/cqsdatacenter_vocabulary.cpp" line="+34"/>
        <location line="+148"/>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <location line="-84"/>
        <location line="+84"/>
        <source>Density</source>
        <translation>濃度</translation>
    </message>
    <message>
        <location line="-98"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+55"/>
        <source>Sequence</source>
        <translation>順序</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+1"/>
        <source>Page</source>
        <translation>ページ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Area</source>
        <translation>エリア</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+1"/>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Column</source>
        <translation>列</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patch ID</source>
        <translation>パッチ ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color Names</source>
        <translation>色名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patch Comment</source>
        <translation>パッチコメント</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Values</source>
        <translation>デバイス値</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+83"/>
        <source>Spectral Data</source>
        <translation>分光データ</translation>
    </message>
    <message>
        <location line="-82"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+2"/>
        <source>Attributes</source>
        <translation>属性</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sim.: Device Values</source>
        <translation>Sim.: デバイス値</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+0"/>
        <source>Patch Ref</source>
        <translation>パッチ基準</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Density ref</source>
        <translation>濃度 基準</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status Max.</source>
        <translation>ステータス 最大</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status Avg.</source>
        <translation>ステータス 平均</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status #...</source>
        <translation>ステータス #...</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Next to Measurement File</source>
        <translation>測定ファイルと同じ場所</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select...</source>
        <translation>選択...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Criteria</source>
        <translation>判定基準</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Notation</source>
        <translation>表記</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+120"/>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="-4"/>
        <source>Patch</source>
        <translation>パッチ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <location filename="../../datawindow/views/cqsvisualizewindow_views.cpp" line="+3"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
</context>
<context>
    <name>WorkflowWindow</name>
    <message>
        <location filename="../../workflow/workflowwindow.ui" line="+13"/>
        <location line="+8"/>
        <source>Workflow</source>
        <translation>ワークフロー</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Step</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../../app/startup.cpp" line="+22"/>
        <source>Failed to load the application data (%1).</source>
        <translation>アプリケーションデータを読み込めませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to save the application data (%1).</source>
        <translation>アプリケーションデータを保存できませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The settings cannot be read. This run starts without them and leaves them as they are.</source>
        <translation>設定を読み込めません。この実行は設定なしで開始し、設定はそのまま残します。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings cannot be saved. Changes made in this run are not kept.</source>
        <translation>設定を保存できません。この実行での変更は保持されません。</translation>
    </message>
</context>
</TS>
