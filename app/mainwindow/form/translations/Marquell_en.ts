<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CBarrierConfiguration</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Check Point N%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose&lt;br/&gt;video channel&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose&lt;br/&gt;recognition zone&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic for allowed only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barrier closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>40 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>120 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By photoelectric detectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By adjacent recognition zones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After passing through zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Determine direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By recognition zones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection settings: Barrier N%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrin output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discrete logic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photoelectric detector N1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photoelectric detector N2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isn&apos;t connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgChangePassword</name>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect old password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEditNumberDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Car number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHistoryTableModel</name>
    <message>
        <source>Unidentified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeated entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:		%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel		%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone		%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number		%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Point	%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction	%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry	%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description	%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not in a database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLineSettingsDialog</name>
    <message>
        <source>Archive configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select observer.exe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full path to observer.exe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to open dialog for setting path to oobserver.exe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line&apos;s server IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line&apos;s server ip address. If not given, will attempt to connect to 127.0.0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line&apos;s server port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default connection port 9779.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default name to the Line archive is guard (limited access).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for user. By default - empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PreBuffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of seconds before event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ObServer.exe parameters for access &quot;Line&quot; archive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- for one channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- for all accessible channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose observer.exe ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ObServer executable (*.exe);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainWidget</name>
    <message>
        <source>Marquell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Video Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    Video Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the number of cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Warning! There is no free space on the device %1!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open screenshots folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Car number plates database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel all changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of Marquell interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language of interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change language of interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revision %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots saving path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove screenshots older than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  day(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Parking functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Parking Places</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Tarn test mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barrier 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barrier 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Determine direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access control system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings for sending data to ACS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send data to ACS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Port Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Sending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undeterminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Car number plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACS report summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiny lan controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;Settings were changed&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable send data to ACS via serial connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videostream isn&apos;t connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videostream
isn&apos;t
connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not get access to &quot;All Users&apos;s Application Data&quot; folder!
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not create folder %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not read folder %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not create configuration object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not get access to &quot;My Documents&quot; folder!
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: command line parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video channel for the test run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not write the report %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not test %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COpenVideoFile</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Files (*.avi *.mp4)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CReportV2</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check point 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check point 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction unidentified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tried to enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tried to exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeated entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On territory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the number plate number or a part of it. Use only latin characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through Video Channel N1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through Zone 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through Zone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through Zone 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through Zone 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through Video Channel N2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through check point N1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through check point N2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tried to enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tried to exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>direction unidentified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>were on territory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on territory now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>didn&apos;t enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reentered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cars/hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>violators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CResultView</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press here to save columns widths</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTopRightCorner</name>
    <message>
        <source>Shift+F1 - Go to the website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1 - HELP file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Module connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Module disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Module authentication error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Module parameters error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Module HTTP error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVideoChannelConfiguration</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video channel configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera / DVR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera is pointing at entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera is pointing at exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number plate size in the frame, min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number plate size in the frame, max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval of number plate loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all zones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test mode recognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unstable video channel ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoder errors ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not decode video ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection established ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source database was damaged!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stream %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid RTSP URL!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not resolve name &apos;%1&apos;.
Check settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This zone is engaged in check point N%1.
Remove it from check point configuration?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of zones are engaged in check points.
Remove them from check point configurations?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 px, </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Attention!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application already started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unidentified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undetermined </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Exited </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> On the territory : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Didn&apos;t enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeated entry
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeated entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--- not in a database ---</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
