<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BillboardSizePanel</name>
    <message>
        <source>设定LED规格</source>
        <translation>Set Panel Size</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>1单色</source>
        <translation>1 Mono</translation>
    </message>
    <message>
        <source>2双色</source>
        <translation>2 Dual</translation>
    </message>
    <message>
        <source>3全彩</source>
        <translation>3 Full</translation>
    </message>
</context>
<context>
    <name>CardCommands</name>
    <message>
        <source>自定义显示内容发送</source>
        <translation>Send Custom Display Content</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CardFailure</name>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>not sent</translation>
    </message>
    <message>
        <source>no link</source>
        <translation>no link</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>no connection</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>short</source>
        <translation>short</translation>
    </message>
    <message>
        <source>short reply</source>
        <translation>short reply</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>wrong reply</source>
        <translation>wrong reply</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>stopped part way</source>
        <translation>stopped part way</translation>
    </message>
    <message>
        <source>not reached</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source>the command ended before its turn</source>
        <translation>the command ended before its turn</translation>
    </message>
    <message>
        <source>same version</source>
        <translation>same version</translation>
    </message>
    <message>
        <source>back, still running the version it ran before</source>
        <translation>back, still running the version it ran before</translation>
    </message>
    <message>
        <source>not back</source>
        <translation>not back</translation>
    </message>
    <message>
        <source>did not come back after the restart</source>
        <translation>did not come back after the restart</translation>
    </message>
    <message>
        <source>other version</source>
        <translation>other version</translation>
    </message>
    <message>
        <source>back, running another version than expected</source>
        <translation>back, running another version than expected</translation>
    </message>
</context>
<context>
    <name>CardsDialog</name>
    <message>
        <source>Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>Only the cards that did not answer</source>
        <translation>Only the cards that did not answer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Send again to selected</source>
        <translation>Send again to selected</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CardsTable</name>
    <message>
        <source>Card</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>自定义发送</source>
        <translation>Custom message</translation>
    </message>
    <message>
        <source>控制卡测试</source>
        <translation>Card test</translation>
    </message>
    <message>
        <source>单元板测试</source>
        <translation>Unit-board test</translation>
    </message>
    <message>
        <source>cards</source>
        <translation>cards</translation>
    </message>
    <message>
        <source>chunks</source>
        <translation>chunks</translation>
    </message>
    <message>
        <source>chunks of %1</source>
        <translation>chunks of %1</translation>
    </message>
    <message>
        <source>UPDATE ALL</source>
        <translation>UPDATE ALL</translation>
    </message>
    <message>
        <source>Temporary message</source>
        <translation>Temporary message</translation>
    </message>
</context>
<context>
    <name>CustomMessagePanel</name>
    <message>
        <source>窗口1：</source>
        <translation>Window 1:</translation>
    </message>
    <message>
        <source>窗口2：</source>
        <translation>Window 2:</translation>
    </message>
    <message>
        <source>窗口3：</source>
        <translation>Window 3:</translation>
    </message>
    <message>
        <source>窗口4：</source>
        <translation>Window 4:</translation>
    </message>
    <message>
        <source>移动方式</source>
        <translation>Move mode</translation>
    </message>
    <message>
        <source>1 立即显示</source>
        <translation>1 Instant</translation>
    </message>
    <message>
        <source>2 向上移动</source>
        <translation>2 Up</translation>
    </message>
    <message>
        <source>3 向下移动</source>
        <translation>3 Down</translation>
    </message>
    <message>
        <source>4 向左移动</source>
        <translation>4 Left</translation>
    </message>
    <message>
        <source>5 向右移动</source>
        <translation>5 Right</translation>
    </message>
    <message>
        <source>移动速度</source>
        <translation>Move speed</translation>
    </message>
    <message>
        <source>停留时间</source>
        <translation>Stay time</translation>
    </message>
    <message>
        <source>显示字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>16点阵</source>
        <translation>16 dots</translation>
    </message>
    <message>
        <source>24点阵</source>
        <translation>24 dots</translation>
    </message>
    <message>
        <source>32点阵</source>
        <translation>32 dots</translation>
    </message>
</context>
<context>
    <name>DebugPanel</name>
    <message>
        <source>调试选项</source>
        <translation>Frame dumps</translation>
    </message>
    <message>
        <source>打开日志记录</source>
        <translation>Write frame dump files</translation>
    </message>
</context>
<context>
    <name>DialogPerson</name>
    <message>
        <source>Save the lists?</source>
        <translation>Save the lists?</translation>
    </message>
    <message>
        <source>The IP list or the ID list was changed since it was saved.</source>
        <translation>The IP list or the ID list was changed since it was saved.</translation>
    </message>
</context>
<context>
    <name>FirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>没有选择固件映像文件!</source>
        <translation>No firmware image file has been chosen!</translation>
    </message>
</context>
<context>
    <name>FirmwarePanel</name>
    <message>
        <source>Firmware download progress</source>
        <translation>Firmware download progress</translation>
    </message>
    <message>
        <source>Firmware File</source>
        <translation>Firmware File</translation>
    </message>
    <message>
        <source>Choose Firmware File</source>
        <translation>Choose Firmware File</translation>
    </message>
    <message>
        <source>File OK</source>
        <translation>File OK</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <source>UPDATE ALL</source>
        <translation>UPDATE ALL</translation>
    </message>
    <message>
        <source>Update every card of the list</source>
        <translation>Update every card of the list</translation>
    </message>
    <message>
        <source>Sends the image to every card of the active list and starts it</source>
        <translation>Sends the image to every card of the active list and starts it</translation>
    </message>
    <message>
        <source>One card first</source>
        <translation>One card first</translation>
    </message>
    <message>
        <source>UPDATE ALL updates the first card alone and goes on only when it came back running the new firmware</source>
        <translation>UPDATE ALL updates the first card alone and goes on only when it came back running the new firmware</translation>
    </message>
    <message>
        <source>Stop after failed cards</source>
        <translation>Stop after failed cards</translation>
    </message>
    <message>
        <source>never</source>
        <translation>never</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>FontFile Update</source>
        <translation>FontFile Update</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FontPanel</name>
    <message>
        <source>Font file progress</source>
        <translation>Font file progress</translation>
    </message>
    <message>
        <source>FontFile：</source>
        <translation>Font file:</translation>
    </message>
    <message>
        <source>CHINESE</source>
        <translation>CHINESE</translation>
    </message>
    <message>
        <source>UNICODE16</source>
        <translation>UNICODE16</translation>
    </message>
    <message>
        <source>UNICODE12</source>
        <translation>UNICODE12</translation>
    </message>
    <message>
        <source>every card of the IP list</source>
        <translation>every card of the IP list</translation>
    </message>
    <message>
        <source>Send the fonts to every card of the IP list</source>
        <translation>Send the fonts to every card of the IP list</translation>
    </message>
    <message>
        <source>字库文件：%1</source>
        <translation>Font file: %1</translation>
    </message>
</context>
<context>
    <name>FoundCardsDialog</name>
    <message>
        <source>Cards found</source>
        <translation>Cards found</translation>
    </message>
    <message>
        <source>1 card answered. Tick the cards to add to the IP list:</source>
        <translation>1 card answered. Tick the cards to add to the IP list:</translation>
    </message>
    <message>
        <source>%1 cards answered. Tick the cards to add to the IP list:</source>
        <translation>%1 cards answered. Tick the cards to add to the IP list:</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Already in the IP list</source>
        <translation>Already in the IP list</translation>
    </message>
    <message>
        <source>%1 (already in the IP list)</source>
        <translation>%1 (already in the IP list)</translation>
    </message>
    <message>
        <source>Add to IP list</source>
        <translation>Add to IP list</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>IntervalPanel</name>
    <message>
        <source>发送间隔时间（秒）:%1</source>
        <translation>Send interval (s): %1</translation>
    </message>
    <message>
        <source>发送间隔时间（秒）</source>
        <translation>Send interval (seconds)</translation>
    </message>
</context>
<context>
    <name>LinkPanel</name>
    <message>
        <source>ComPort</source>
        <translation>ComPort</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Serial Port</translation>
    </message>
</context>
<context>
    <name>ListEdit</name>
    <message>
        <source>also on line %1</source>
        <translation>also on line %1</translation>
    </message>
</context>
<context>
    <name>ListLines</name>
    <message>
        <source> (it holds a NUL byte)</source>
        <translation> (it holds a NUL byte)</translation>
    </message>
    <message>
        <source> (it holds bytes that are not GBK text)</source>
        <translation> (it holds bytes that are not GBK text)</translation>
    </message>
    <message>
        <source>not an IPv4 address</source>
        <translation>not an IPv4 address</translation>
    </message>
    <message>
        <source>not a card ID from 1 to 255</source>
        <translation>not a card ID from 1 to 255</translation>
    </message>
</context>
<context>
    <name>LogPane</name>
    <message>
        <source>Save log as…</source>
        <translation>Save log as…</translation>
    </message>
    <message>
        <source>Save log as</source>
        <translation>Save log as</translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>Setup Communication Option</source>
        <translation>Setup Communication Option</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Choose the panel&apos;s colour type first.</source>
        <translation>Choose the panel&apos;s colour type first.</translation>
    </message>
</context>
<context>
    <name>NetworkPanel</name>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Setup IP</source>
        <translation>Setup IP</translation>
    </message>
    <message>
        <source>Setup Com</source>
        <translation>Setup Com</translation>
    </message>
    <message>
        <source>（Broadcast）</source>
        <translation>(Broadcast)</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>MASK</source>
        <translation>MASK</translation>
    </message>
    <message>
        <source>GW</source>
        <translation>GW</translation>
    </message>
    <message>
        <source>BAUD</source>
        <translation>BAUD</translation>
    </message>
    <message>
        <source>ADDR</source>
        <translation>ADDR</translation>
    </message>
    <message>
        <source>Find cards…</source>
        <translation>Find cards…</translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>nothing sent</source>
        <translation>nothing sent</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>the card is ready for %1</source>
        <translation>the card is ready for %1</translation>
    </message>
    <message>
        <source>the firmware was not started</source>
        <translation>the firmware was not started</translation>
    </message>
    <message>
        <source>%1 downloaded and started</source>
        <translation>%1 downloaded and started</translation>
    </message>
    <message>
        <source>stopped by an error</source>
        <translation>stopped by an error</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>1 card answered</source>
        <translation>1 card answered</translation>
    </message>
    <message>
        <source>%1 cards answered</source>
        <translation>%1 cards answered</translation>
    </message>
    <message numerus="yes">
        <source>stopped; %1 of %n files sent</source>
        <translation>
            <numerusform>stopped; %1 of %n file sent</numerusform>
            <numerusform>stopped; %1 of %n files sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files sent</source>
        <translation>
            <numerusform>%1 of %n file sent</numerusform>
            <numerusform>%1 of %n files sent</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cards updated</source>
        <translation>
            <numerusform>%1 of %n card updated</numerusform>
            <numerusform>%1 of %n cards updated</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 running the new firmware</source>
        <translation>%1 of %2 running the new firmware</translation>
    </message>
    <message>
        <source>%1 of %2 running %3</source>
        <translation>%1 of %2 running %3</translation>
    </message>
    <message>
        <source>%1 still on the version before</source>
        <translation>%1 still on the version before</translation>
    </message>
    <message>
        <source>%1 still %2</source>
        <translation>%1 still %2</translation>
    </message>
    <message>
        <source>%1 running another version</source>
        <translation>%1 running another version</translation>
    </message>
    <message>
        <source>%1 did not come back</source>
        <translation>%1 did not come back</translation>
    </message>
    <message>
        <source>%1 not updated</source>
        <translation>%1 not updated</translation>
    </message>
    <message numerus="yes">
        <source>stopped; %1 of %n cards answered</source>
        <translation>
            <numerusform>stopped; %1 of %n card answered</numerusform>
            <numerusform>stopped; %1 of %n cards answered</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cards answered</source>
        <translation>
            <numerusform>%1 of %n card answered</numerusform>
            <numerusform>%1 of %n cards answered</numerusform>
        </translation>
    </message>
    <message>
        <source>answered, not updated</source>
        <translation>answered, not updated</translation>
    </message>
    <message>
        <source>still %1</source>
        <translation>still %1</translation>
    </message>
    <message>
        <source>answered, still running %1</source>
        <translation>answered, still running %1</translation>
    </message>
    <message>
        <source>runs %1</source>
        <translation>runs %1</translation>
    </message>
    <message>
        <source>answered, running %1, not the version expected</source>
        <translation>answered, running %1, not the version expected</translation>
    </message>
    <message>
        <source>ok %1</source>
        <translation>ok %1</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>answered</translation>
    </message>
    <message>
        <source>not reached: %1</source>
        <translation>not reached: %1</translation>
    </message>
    <message>
        <source>broke at chunk %1</source>
        <translation>broke at chunk %1</translation>
    </message>
    <message>
        <source>no answer: download broke at chunk %1 of %2</source>
        <translation>no answer: download broke at chunk %1 of %2</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>no answer: %1</translation>
    </message>
</context>
<context>
    <name>PanelDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RelayPanel</name>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>继电器输出状态</source>
        <translation>Relay output state</translation>
    </message>
    <message>
        <source>Relay1</source>
        <translation>Relay1</translation>
    </message>
    <message>
        <source>Relay2</source>
        <translation>Relay2</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Site name:</source>
        <translation>Site name:</translation>
    </message>
    <message>
        <source>Address or note:</source>
        <translation>Address or note:</translation>
    </message>
    <message>
        <source>Technician:</source>
        <translation>Technician:</translation>
    </message>
    <message>
        <source>In list order</source>
        <translation>In list order</translation>
    </message>
    <message>
        <source>By outcome, those that need attention first</source>
        <translation>By outcome, those that need attention first</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>HTML, for a browser</source>
        <translation>HTML, for a browser</translation>
    </message>
    <message>
        <source>CSV, the cards only</source>
        <translation>CSV, the cards only</translation>
    </message>
    <message>
        <source>Order of cards:</source>
        <translation>Order of cards:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
</context>
<context>
    <name>ResultsRangeBox</name>
    <message>
        <source>Everything in the site journal</source>
        <translation>Everything in the site journal</translation>
    </message>
    <message>
        <source>The results known between these times:</source>
        <translation>The results known between these times:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>To:</translation>
    </message>
</context>
<context>
    <name>ResultsRangeDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ResultsView</name>
    <message>
        <source>%1
%2 at %3
%4</source>
        <translation>%1
%2 at %3
%4</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>Export results</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>HTML files (*.html)</source>
        <translation>HTML files (*.html)</translation>
    </message>
</context>
<context>
    <name>RunningCommandView</name>
    <message>
        <source>%1: running</source>
        <translation>%1: running</translation>
    </message>
    <message>
        <source>%1: %2 of %3 %4</source>
        <translation>%1: %2 of %3 %4</translation>
    </message>
    <message>
        <source>%1: %2 in %3 s</source>
        <translation>%1: %2 in %3 s</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n did not</source>
        <translation>
            <numerusform>%1; %n did not</numerusform>
            <numerusform>%1; %n did not</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of %3 answered; did not: %4</source>
        <translation>%1: %2 of %3 answered; did not: %4</translation>
    </message>
    <message>
        <source>%1: stopping…</source>
        <translation>%1: stopping…</translation>
    </message>
</context>
<context>
    <name>ScreenPanel</name>
    <message>
        <source>Switch</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>STATE</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>SerialPanel</name>
    <message>
        <source>串口号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>本机串口</source>
        <translation>Serial ports on this computer</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>制造商</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
</context>
<context>
    <name>SettingsDialogs</name>
    <message>
        <source>发送时间间隔设置</source>
        <translation>Send Interval</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>串口参数设定</source>
        <translation>Serial Port Settings</translation>
    </message>
    <message>
        <source>ComPort Selection</source>
        <translation>ComPort Selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>调试开关设置</source>
        <translation>Frame dump files</translation>
    </message>
    <message>
        <source>语音参数设置</source>
        <translation>Voice Settings</translation>
    </message>
    <message>
        <source>显示屏规格（大小）设置</source>
        <translation>Display Panel Size</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>开关显示屏控制</source>
        <translation>Display On/Off</translation>
    </message>
    <message>
        <source>继电器输出控制</source>
        <translation>Relay Output Control</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>LED控制卡测试工具</source>
        <translation>LED Controller Card Test Tool</translation>
    </message>
    <message>
        <source>字库文件(unicode16*.BIN) (*.bin)</source>
        <translation>Font files (unicode16*.BIN) (*.bin)</translation>
    </message>
    <message>
        <source>字库文件（unicode12.bin） (*.bin)</source>
        <translation>Font files (unicode12.bin) (*.bin)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Billboard IP List</source>
        <translation>Billboard IP List</translation>
    </message>
    <message>
        <source>TCP Port:10000 UDP Port:9999</source>
        <translation>TCP Port:10000 UDP Port:9999</translation>
    </message>
    <message>
        <source>Edit IP LIST</source>
        <translation>Edit IP LIST</translation>
    </message>
    <message>
        <source>Edit ID List</source>
        <translation>Edit ID List</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Save List</translation>
    </message>
    <message>
        <source>ID List</source>
        <translation>ID List</translation>
    </message>
    <message>
        <source>BreakOff</source>
        <translation>BreakOff</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Normal Message</source>
        <translation>Normal Message</translation>
    </message>
    <message>
        <source>Colock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Message1</source>
        <translation>Message1</translation>
    </message>
    <message>
        <source>Voice1</source>
        <translation>Voice1</translation>
    </message>
    <message>
        <source>Message2</source>
        <translation>Message2</translation>
    </message>
    <message>
        <source>voice2</source>
        <translation>Voice2</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>List entries</source>
        <translation>List entries</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>Function(&amp;F)</source>
        <translation>Function(&amp;F)</translation>
    </message>
    <message>
        <source>CalibrationClock[&amp;D]</source>
        <translation>CalibrationClock[&amp;D]</translation>
    </message>
    <message>
        <source>ON/OFF Billboard[&amp;P]</source>
        <translation>ON/OFF Billboard[&amp;P]</translation>
    </message>
    <message>
        <source>RelayControl[&amp;R]</source>
        <translation>RelayControl[&amp;R]</translation>
    </message>
    <message>
        <source>Quit(&amp;X)</source>
        <translation>Quit(&amp;X)</translation>
    </message>
    <message>
        <source>Setup(&amp;S)</source>
        <translation>Setup(&amp;S)</translation>
    </message>
    <message>
        <source>SerialComOption&amp;C)</source>
        <translation>SerialComOption(&amp;C)</translation>
    </message>
    <message>
        <source>Voice[&amp;V]</source>
        <translation>Voice[&amp;V]</translation>
    </message>
    <message>
        <source>ComPort(&amp;B)</source>
        <translation>ComPort(&amp;B)</translation>
    </message>
    <message>
        <source>LogOption[&amp;O]</source>
        <translation>Frame dump files[&amp;O]</translation>
    </message>
    <message>
        <source>自定义发送(&amp;M)</source>
        <translation>Custom Message(&amp;M)</translation>
    </message>
    <message>
        <source>Test[&amp;T]</source>
        <translation>Test[&amp;T]</translation>
    </message>
    <message>
        <source>常显发送测试[&amp;N]</source>
        <translation>Resident Message Test[&amp;N]</translation>
    </message>
    <message>
        <source>控制卡测试间隔(&amp;T)</source>
        <translation>Card Test Interval(&amp;T)</translation>
    </message>
    <message>
        <source>单元板测试[&amp;D]</source>
        <translation>Unit-Board Test[&amp;D]</translation>
    </message>
    <message>
        <source>Billboard[&amp;C]</source>
        <translation>Billboard[&amp;C]</translation>
    </message>
    <message>
        <source>ComOption</source>
        <translation>ComOption</translation>
    </message>
    <message>
        <source>BillboardSize</source>
        <translation>BillboardSize</translation>
    </message>
    <message>
        <source>FontFileUpdate[&amp;Z]</source>
        <translation>FontFileUpdate[&amp;Z]</translation>
    </message>
    <message>
        <source>FirmwareUpdate[&amp;R]</source>
        <translation>FirmwareUpdate[&amp;R]</translation>
    </message>
    <message>
        <source>FirmwareVersion[&amp;V]</source>
        <translation>FirmwareVersion[&amp;V]</translation>
    </message>
    <message>
        <source>About[&amp;H]</source>
        <translation>About[&amp;H]</translation>
    </message>
    <message>
        <source>LED控制卡测试工具 (ledcardtool)
Version %1
Built with Qt %2, running on Qt %3
Settings file: %4
</source>
        <translation>LED Controller Card Test Tool (ledcardtool)
Version %1
Built with Qt %2, running on Qt %3
Settings file: %4
</translation>
    </message>
    <message>
        <source>Session logs: none (neither XDG_STATE_HOME nor HOME is set)</source>
        <translation>Session logs: none (neither XDG_STATE_HOME nor HOME is set)</translation>
    </message>
    <message>
        <source>Session logs: %1</source>
        <translation>Session logs: %1</translation>
    </message>
    <message>
        <source>Results(&amp;R)</source>
        <translation>Results(&amp;R)</translation>
    </message>
    <message>
        <source>ok %1</source>
        <translation>ok %1</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>answered</translation>
    </message>
    <message>
        <source>not reached: %1</source>
        <translation>not reached: %1</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>no answer: %1</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Stop[&amp;S]</source>
        <translation>Stop[&amp;S]</translation>
    </message>
    <message>
        <source>Captions as designed(&amp;D)</source>
        <translation>Captions as designed(&amp;D)</translation>
    </message>
    <message>
        <source>Captions in English(&amp;E)</source>
        <translation>Captions in English(&amp;E)</translation>
    </message>
    <message>
        <source>Resident Message[&amp;N]</source>
        <translation>Resident Message[&amp;N]</translation>
    </message>
    <message>
        <source>BreakOff[&amp;B]</source>
        <translation>BreakOff[&amp;B]</translation>
    </message>
    <message>
        <source>Lists(&amp;L)</source>
        <translation>Lists(&amp;L)</translation>
    </message>
    <message>
        <source>Edit IP LIST[&amp;I]</source>
        <translation>Edit IP LIST[&amp;I]</translation>
    </message>
    <message>
        <source>Edit ID List[&amp;D]</source>
        <translation>Edit ID List[&amp;D]</translation>
    </message>
    <message>
        <source>Save List[&amp;S]</source>
        <translation>Save List[&amp;S]</translation>
    </message>
    <message>
        <source>Send again to the cards that did not answer(&amp;S)</source>
        <translation>Send again to the cards that did not answer(&amp;S)</translation>
    </message>
    <message>
        <source>Export results…(&amp;E)</source>
        <translation>Export results…(&amp;E)</translation>
    </message>
    <message>
        <source>Cards…(&amp;C)</source>
        <translation>Cards…(&amp;C)</translation>
    </message>
    <message>
        <source>Report…(&amp;P)</source>
        <translation>Report…(&amp;P)</translation>
    </message>
</context>
<context>
    <name>TargetLists</name>
    <message>
        <source>Save List</source>
        <translation>Save List</translation>
    </message>
    <message>
        <source>not in use: serial line active</source>
        <translation>not in use: serial line active</translation>
    </message>
    <message>
        <source>not in use: Ethernet active</source>
        <translation>not in use: Ethernet active</translation>
    </message>
    <message>
        <source>Editing: %1</source>
        <translation>Editing: %1</translation>
    </message>
    <message>
        <source>Billboard IP List</source>
        <translation>Billboard IP List</translation>
    </message>
    <message>
        <source>ID List</source>
        <translation>ID List</translation>
    </message>
    <message>
        <source>1 line is not an IPv4 address, as marked. Keep it in the IP list?</source>
        <translation>1 line is not an IPv4 address, as marked. Keep it in the IP list?</translation>
    </message>
    <message>
        <source>%1 lines are not IPv4 addresses, as marked. Keep them in the IP list?</source>
        <translation>%1 lines are not IPv4 addresses, as marked. Keep them in the IP list?</translation>
    </message>
    <message>
        <source>1 line is not a card ID from 1 to 255, as marked. Keep it in the ID list?</source>
        <translation>1 line is not a card ID from 1 to 255, as marked. Keep it in the ID list?</translation>
    </message>
    <message>
        <source>%1 lines are not card IDs from 1 to 255, as marked. Keep them in the ID list?</source>
        <translation>%1 lines are not card IDs from 1 to 255, as marked. Keep them in the ID list?</translation>
    </message>
</context>
<context>
    <name>TestCycle</name>
    <message>
        <source>开始测试</source>
        <translation>Start Test</translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation>Stop Test</translation>
    </message>
</context>
<context>
    <name>TestCycleControl</name>
    <message>
        <source>TEST START</source>
        <translation>TEST START</translation>
    </message>
    <message>
        <source>控制卡测试停止[&amp;C]</source>
        <translation>Stop Card Test[&amp;C]</translation>
    </message>
    <message>
        <source>控制卡测试[&amp;C]</source>
        <translation>Card Test[&amp;C]</translation>
    </message>
</context>
<context>
    <name>VoicePanel</name>
    <message>
        <source>女声</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>男声1</source>
        <translation>Male 1</translation>
    </message>
    <message>
        <source>男声2</source>
        <translation>Male 2</translation>
    </message>
    <message>
        <source>女声2</source>
        <translation>Female 2</translation>
    </message>
    <message>
        <source>童声</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>女声3</source>
        <translation>Female 3</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>语速</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>人声</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>女</source>
        <translation>F</translation>
    </message>
    <message>
        <source>男1</source>
        <translation>M1</translation>
    </message>
    <message>
        <source>男2</source>
        <translation>M2</translation>
    </message>
    <message>
        <source>女2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>童</source>
        <translation>Kid</translation>
    </message>
    <message>
        <source>女3</source>
        <translation>F3</translation>
    </message>
</context>
<context>
    <name>WindowJournal</name>
    <message>
        <source>The site journal %1 cannot be used: %2.

Keep the file as it is under another name and start a new journal?</source>
        <translation>The site journal %1 cannot be used: %2.

Keep the file as it is under another name and start a new journal?</translation>
    </message>
</context>
</TS>
