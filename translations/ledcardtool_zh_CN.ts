<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BillboardSizePanel</name>
    <message>
        <source>设定LED规格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宽度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1单色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2双色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3全彩</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardCommands</name>
    <message>
        <source>自定义显示内容发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardFailure</name>
    <message>
        <source>ok</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>未发送</translation>
    </message>
    <message>
        <source>no link</source>
        <translation>无连接</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>无法连接</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>short</source>
        <translation>过短</translation>
    </message>
    <message>
        <source>short reply</source>
        <translation>应答过短</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>wrong reply</source>
        <translation>应答错误</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>stopped part way</source>
        <translation>中途停止</translation>
    </message>
    <message>
        <source>not reached</source>
        <translation>未轮到</translation>
    </message>
    <message>
        <source>the command ended before its turn</source>
        <translation>命令在轮到它之前已结束</translation>
    </message>
    <message>
        <source>same version</source>
        <translation>版本未变</translation>
    </message>
    <message>
        <source>back, still running the version it ran before</source>
        <translation>已重启，仍运行原来的版本</translation>
    </message>
    <message>
        <source>not back</source>
        <translation>未恢复</translation>
    </message>
    <message>
        <source>did not come back after the restart</source>
        <translation>重启后没有恢复应答</translation>
    </message>
    <message>
        <source>other version</source>
        <translation>版本不符</translation>
    </message>
    <message>
        <source>back, running another version than expected</source>
        <translation>已重启，运行的版本与预期不符</translation>
    </message>
</context>
<context>
    <name>CardsDialog</name>
    <message>
        <source>Cards</source>
        <translation>控制卡一览</translation>
    </message>
    <message>
        <source>Only the cards that did not answer</source>
        <translation>只显示未应答的控制卡</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Send again to selected</source>
        <translation>向所选控制卡重发</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CardsTable</name>
    <message>
        <source>Card</source>
        <translation>控制卡</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>单元板测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>控制卡测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cards</source>
        <translation>个控制卡</translation>
    </message>
    <message>
        <source>chunks</source>
        <translation>个数据块</translation>
    </message>
    <message>
        <source>chunks of %1</source>
        <translation>个数据块（%1）</translation>
    </message>
    <message>
        <source>UPDATE ALL</source>
        <translation>全部升级</translation>
    </message>
    <message>
        <source>Temporary message</source>
        <translation>临时信息</translation>
    </message>
</context>
<context>
    <name>CustomMessagePanel</name>
    <message>
        <source>窗口1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窗口2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窗口3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窗口4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移动方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 立即显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 向上移动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 向下移动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 向左移动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 向右移动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移动速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停留时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16点阵</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24点阵</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32点阵</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugPanel</name>
    <message>
        <source>调试选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开日志记录</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPerson</name>
    <message>
        <source>Save the lists?</source>
        <translation>保存列表吗？</translation>
    </message>
    <message>
        <source>The IP list or the ID list was changed since it was saved.</source>
        <translation>IP列表或ID列表在上次保存后已被修改。</translation>
    </message>
</context>
<context>
    <name>FirmwareDialog</name>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>没有选择固件映像文件!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwarePanel</name>
    <message>
        <source>Firmware download progress</source>
        <translation>固件下载进度</translation>
    </message>
    <message>
        <source>Firmware File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Firmware File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATE ALL</source>
        <translation>全部升级</translation>
    </message>
    <message>
        <source>Update every card of the list</source>
        <translation>升级列表中的每个控制卡</translation>
    </message>
    <message>
        <source>Sends the image to every card of the active list and starts it</source>
        <translation>向当前列表的每个控制卡发送映像并启动</translation>
    </message>
    <message>
        <source>One card first</source>
        <translation>先升级一个控制卡</translation>
    </message>
    <message>
        <source>UPDATE ALL updates the first card alone and goes on only when it came back running the new firmware</source>
        <translation>全部升级时先只升级第一个控制卡，它运行新固件后才继续</translation>
    </message>
    <message>
        <source>Stop after failed cards</source>
        <translation>失败卡数达到时停止</translation>
    </message>
    <message>
        <source>never</source>
        <translation>从不</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>FontFile Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
</context>
<context>
    <name>FontPanel</name>
    <message>
        <source>Font file progress</source>
        <translation>字库文件进度</translation>
    </message>
    <message>
        <source>FontFile：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every card of the IP list</source>
        <translation>IP列表中的每个控制卡</translation>
    </message>
    <message>
        <source>Send the fonts to every card of the IP list</source>
        <translation>向IP列表中的每个控制卡发送字库</translation>
    </message>
    <message>
        <source>CHINESE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNICODE16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNICODE12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字库文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FoundCardsDialog</name>
    <message>
        <source>Cards found</source>
        <translation>找到的控制卡</translation>
    </message>
    <message>
        <source>1 card answered. Tick the cards to add to the IP list:</source>
        <translation>1 个控制卡应答。勾选要加入IP列表的控制卡：</translation>
    </message>
    <message>
        <source>%1 cards answered. Tick the cards to add to the IP list:</source>
        <translation>%1 个控制卡应答。勾选要加入IP列表的控制卡：</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Already in the IP list</source>
        <translation>已在IP列表中</translation>
    </message>
    <message>
        <source>%1 (already in the IP list)</source>
        <translation>%1（已在IP列表中）</translation>
    </message>
    <message>
        <source>Add to IP list</source>
        <translation>加入IP列表</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>IntervalPanel</name>
    <message>
        <source>发送间隔时间（秒）:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送间隔时间（秒）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkPanel</name>
    <message>
        <source>ComPort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListEdit</name>
    <message>
        <source>also on line %1</source>
        <translation>与第 %1 行重复</translation>
    </message>
</context>
<context>
    <name>ListLines</name>
    <message>
        <source> (it holds a NUL byte)</source>
        <translation>（含有 NUL 字节）</translation>
    </message>
    <message>
        <source> (it holds bytes that are not GBK text)</source>
        <translation>（含有非 GBK 文字的字节）</translation>
    </message>
    <message>
        <source>not an IPv4 address</source>
        <translation>不是 IPv4 地址</translation>
    </message>
    <message>
        <source>not a card ID from 1 to 255</source>
        <translation>不是 1 到 255 的控制卡地址</translation>
    </message>
</context>
<context>
    <name>LogPane</name>
    <message>
        <source>Save log as…</source>
        <translation>日志另存为…</translation>
    </message>
    <message>
        <source>Save log as</source>
        <translation>日志另存为</translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>Setup Communication Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>Choose the panel&apos;s colour type first.</source>
        <translation>请先选择屏的颜色类型。</translation>
    </message>
</context>
<context>
    <name>NetworkPanel</name>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（Broadcast）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find cards…</source>
        <translation>查找控制卡…</translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MASK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BAUD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADDR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>nothing sent</source>
        <translation>未发送任何内容</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>the card is ready for %1</source>
        <translation>控制卡已准备好接收 %1</translation>
    </message>
    <message>
        <source>the firmware was not started</source>
        <translation>固件未启动</translation>
    </message>
    <message>
        <source>%1 downloaded and started</source>
        <translation>%1 已下载并启动</translation>
    </message>
    <message>
        <source>stopped by an error</source>
        <translation>因错误而停止</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>1 card answered</source>
        <translation>1 个控制卡应答</translation>
    </message>
    <message>
        <source>%1 cards answered</source>
        <translation>%1 个控制卡应答</translation>
    </message>
    <message numerus="yes">
        <source>stopped; %1 of %n files sent</source>
        <translation>
            <numerusform>已停止；%n 个文件中已发送 %1 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files sent</source>
        <translation>
            <numerusform>%n 个文件中已发送 %1 个</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cards updated</source>
        <translation>
            <numerusform>%n 个控制卡中 %1 个已更新</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 running the new firmware</source>
        <translation>%2 个控制卡中 %1 个运行新固件</translation>
    </message>
    <message>
        <source>%1 of %2 running %3</source>
        <translation>%2 个控制卡中 %1 个运行 %3</translation>
    </message>
    <message>
        <source>%1 still on the version before</source>
        <translation>%1 个仍运行原来的版本</translation>
    </message>
    <message>
        <source>%1 still %2</source>
        <translation>%1 个仍运行 %2</translation>
    </message>
    <message>
        <source>%1 running another version</source>
        <translation>%1 个运行其他版本</translation>
    </message>
    <message>
        <source>%1 did not come back</source>
        <translation>%1 个重启后没有恢复应答</translation>
    </message>
    <message>
        <source>%1 not updated</source>
        <translation>%1 个未更新</translation>
    </message>
    <message numerus="yes">
        <source>stopped; %1 of %n cards answered</source>
        <translation>
            <numerusform>已停止；%n 个控制卡中 %1 个应答</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cards answered</source>
        <translation>
            <numerusform>%n 个控制卡中 %1 个应答</numerusform>
        </translation>
    </message>
    <message>
        <source>answered, not updated</source>
        <translation>已应答，未更新</translation>
    </message>
    <message>
        <source>still %1</source>
        <translation>仍为 %1</translation>
    </message>
    <message>
        <source>answered, still running %1</source>
        <translation>已应答，仍运行 %1</translation>
    </message>
    <message>
        <source>runs %1</source>
        <translation>运行 %1</translation>
    </message>
    <message>
        <source>answered, running %1, not the version expected</source>
        <translation>已应答，运行 %1，不是预期的版本</translation>
    </message>
    <message>
        <source>ok %1</source>
        <translation>正常 %1</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>已应答</translation>
    </message>
    <message>
        <source>not reached: %1</source>
        <translation>未轮到：%1</translation>
    </message>
    <message>
        <source>broke at chunk %1</source>
        <translation>第 %1 块中断</translation>
    </message>
    <message>
        <source>no answer: download broke at chunk %1 of %2</source>
        <translation>下载在第 %1 块中断（共 %2 块）</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>PanelDialog</name>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RelayPanel</name>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继电器输出状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>Site name:</source>
        <translation>场地名称：</translation>
    </message>
    <message>
        <source>Address or note:</source>
        <translation>地址或备注：</translation>
    </message>
    <message>
        <source>Technician:</source>
        <translation>技术员：</translation>
    </message>
    <message>
        <source>In list order</source>
        <translation>按列表顺序</translation>
    </message>
    <message>
        <source>By outcome, those that need attention first</source>
        <translation>按结果，需关注的在前</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>HTML, for a browser</source>
        <translation>HTML（用于浏览器）</translation>
    </message>
    <message>
        <source>CSV, the cards only</source>
        <translation>CSV（仅卡片表）</translation>
    </message>
    <message>
        <source>Order of cards:</source>
        <translation>卡片顺序：</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
</context>
<context>
    <name>ResultsRangeBox</name>
    <message>
        <source>Everything in the site journal</source>
        <translation>场地记录中的全部结果</translation>
    </message>
    <message>
        <source>The results known between these times:</source>
        <translation>以下两个时间之间的结果：</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>从：</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>到：</translation>
    </message>
</context>
<context>
    <name>ResultsRangeDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ResultsView</name>
    <message>
        <source>%1
%2 at %3
%4</source>
        <translation>%1
%2 于 %3
%4</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>导出结果</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>HTML files (*.html)</source>
        <translation>HTML 文件 (*.html)</translation>
    </message>
</context>
<context>
    <name>RunningCommandView</name>
    <message>
        <source>%1: running</source>
        <translation>%1：运行中</translation>
    </message>
    <message>
        <source>%1: %2 of %3 %4</source>
        <translation>%1：%2 / %3 %4</translation>
    </message>
    <message>
        <source>%1: %2 in %3 s</source>
        <translation>%1：%2，用时 %3 秒</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n did not</source>
        <translation>
            <numerusform>%1；%n 个未应答</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of %3 answered; did not: %4</source>
        <translation>%1：%3 个中 %2 个已应答；未应答：%4</translation>
    </message>
    <message>
        <source>%1: stopping…</source>
        <translation>%1：正在停止…</translation>
    </message>
</context>
<context>
    <name>ScreenPanel</name>
    <message>
        <source>Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialPanel</name>
    <message>
        <source>串口号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本机串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>描述</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造商</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialogs</name>
    <message>
        <source>发送时间间隔设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口参数设定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ComPort Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>调试开关设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语音参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示屏规格（大小）设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开关显示屏控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继电器输出控制</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>ok %1</source>
        <translation>正常 %1</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>已应答</translation>
    </message>
    <message>
        <source>not reached: %1</source>
        <translation>未轮到：%1</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>LED控制卡测试工具</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字库文件(unicode16*.BIN) (*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字库文件（unicode12.bin） (*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED控制卡测试工具 (ledcardtool)
Version %1
Built with Qt %2, running on Qt %3
Settings file: %4
</source>
        <translation>LED控制卡测试工具 (ledcardtool)
版本 %1
以 Qt %2 构建，运行于 Qt %3
设置文件：%4
</translation>
    </message>
    <message>
        <source>Session logs: none (neither XDG_STATE_HOME nor HOME is set)</source>
        <translation>会话日志：无（XDG_STATE_HOME 和 HOME 均未设置）</translation>
    </message>
    <message>
        <source>Session logs: %1</source>
        <translation>会话日志：%1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Billboard IP List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>TCP Port:10000 UDP Port:9999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit IP LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit ID List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BreakOff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voice2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>List entries</source>
        <translation>列表条目</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CalibrationClock[&amp;D]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON/OFF Billboard[&amp;P]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RelayControl[&amp;R]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerialComOption&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice[&amp;V]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ComPort(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LogOption[&amp;O]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义发送(&amp;M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test[&amp;T]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常显发送测试[&amp;N]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>控制卡测试间隔(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单元板测试[&amp;D]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Billboard[&amp;C]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ComOption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BillboardSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FontFileUpdate[&amp;Z]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FirmwareUpdate[&amp;R]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FirmwareVersion[&amp;V]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results(&amp;R)</source>
        <translation>结果(&amp;R)</translation>
    </message>
    <message>
        <source>About[&amp;H]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop[&amp;S]</source>
        <translation>停止[&amp;S]</translation>
    </message>
    <message>
        <source>Captions as designed(&amp;D)</source>
        <translation>按设计显示文字(&amp;D)</translation>
    </message>
    <message>
        <source>Captions in English(&amp;E)</source>
        <translation>英文界面(&amp;E)</translation>
    </message>
    <message>
        <source>Resident Message[&amp;N]</source>
        <translation>发送常显信息[&amp;N]</translation>
    </message>
    <message>
        <source>BreakOff[&amp;B]</source>
        <translation>中断临时显示[&amp;B]</translation>
    </message>
    <message>
        <source>Lists(&amp;L)</source>
        <translation>列表(&amp;L)</translation>
    </message>
    <message>
        <source>Edit IP LIST[&amp;I]</source>
        <translation>编辑IP列表[&amp;I]</translation>
    </message>
    <message>
        <source>Edit ID List[&amp;D]</source>
        <translation>编辑ID列表[&amp;D]</translation>
    </message>
    <message>
        <source>Save List[&amp;S]</source>
        <translation>保存列表[&amp;S]</translation>
    </message>
    <message>
        <source>Send again to the cards that did not answer(&amp;S)</source>
        <translation>向未应答的控制卡重发(&amp;S)</translation>
    </message>
    <message>
        <source>Export results…(&amp;E)</source>
        <translation>导出结果…(&amp;E)</translation>
    </message>
    <message>
        <source>Cards…(&amp;C)</source>
        <translation>控制卡一览…(&amp;C)</translation>
    </message>
    <message>
        <source>Report…(&amp;P)</source>
        <translation>报告…(&amp;P)</translation>
    </message>
</context>
<context>
    <name>TargetLists</name>
    <message>
        <source>Save List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in use: serial line active</source>
        <translation>未使用：当前为串口</translation>
    </message>
    <message>
        <source>not in use: Ethernet active</source>
        <translation>未使用：当前为以太网</translation>
    </message>
    <message>
        <source>Editing: %1</source>
        <translation>编辑：%1</translation>
    </message>
    <message>
        <source>Billboard IP List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line is not an IPv4 address, as marked. Keep it in the IP list?</source>
        <translation>有 1 行不是 IPv4 地址（已标出）。仍将它保留在IP列表中吗？</translation>
    </message>
    <message>
        <source>%1 lines are not IPv4 addresses, as marked. Keep them in the IP list?</source>
        <translation>有 %1 行不是 IPv4 地址（已标出）。仍将它们保留在IP列表中吗？</translation>
    </message>
    <message>
        <source>1 line is not a card ID from 1 to 255, as marked. Keep it in the ID list?</source>
        <translation>有 1 行不是 1 到 255 的控制卡地址（已标出）。仍将它保留在ID列表中吗？</translation>
    </message>
    <message>
        <source>%1 lines are not card IDs from 1 to 255, as marked. Keep them in the ID list?</source>
        <translation>有 %1 行不是 1 到 255 的控制卡地址（已标出）。仍将它们保留在ID列表中吗？</translation>
    </message>
</context>
<context>
    <name>TestCycle</name>
    <message>
        <source>开始测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestCycleControl</name>
    <message>
        <source>TEST START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>控制卡测试停止[&amp;C]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>控制卡测试[&amp;C]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoicePanel</name>
    <message>
        <source>女</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>童</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女声</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男声1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男声2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女声2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>童声</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女声3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>人声</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowJournal</name>
    <message>
        <source>The site journal %1 cannot be used: %2.

Keep the file as it is under another name and start a new journal?</source>
        <translation>场地记录 %1 无法使用：%2。

将该文件原样保留并改名，然后开始新的记录吗？</translation>
    </message>
</context>
</TS>
