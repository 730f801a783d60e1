<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ActiveUsersLogic</name>
    <message>
        <source>Zarnik CC - Error</source>
        <translation>Zarnik CC - Fehler</translation>
    </message>
    <message>
        <source>You don&apos;t have permission to chat! Command: &quot;/bc&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chat message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddonSession</name>
    <message>
        <source>Error while sending data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the log folder %1; this connection is not logged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the log file %1: %2. This connection is not logged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the log file %1: %2. Logging stops until the next connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation type="unfinished">ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Connected to %1 on port %2 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket Error: The add-on sent a line of 1 MiB or more; the connection was dropped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected... (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event: Communication error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while connecting to server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while receiving data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored an unreadable row in the add-on&apos;s answer %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Automation</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not connected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomationRulesTable</name>
    <message>
        <source>Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last fired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomationSchedulesTable</name>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomationStateModel</name>
    <message>
        <source>New rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no server page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not for this server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paused by the cap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active (not connected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, the next run is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every %1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation is paused on this server: more than %1 automated actions in a minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pattern is not valid: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pattern: every line of the event counts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pattern is valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BansLogic</name>
    <message>
        <source>Zarnik CC - Error</source>
        <translation>Zarnik CC - Fehler</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of ban</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banned by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection to the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find banned player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Term:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik CC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your search for &quot;%1&quot; did not return any results!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliAutomation</name>
    <message>
        <source>Automation: %1 of %2 rules and %3 of %4 schedules switched on here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; all automation is paused (the window program&apos;s switch)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule &quot;%1&quot; cannot run: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule &quot;%1&quot; cannot run: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliText</name>
    <message>
        <source>A password is never taken as an argument: set ZARNIKCC_PASSWORD, save it in the configuration, or type it at the prompt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one server can be given; unexpected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--config needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name must be one word.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A command must be one non-empty line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one of --players, --serverinfo, --bans and --who at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--timeout needs whole seconds from 1 to 86400.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--follow cannot be combined with -c or a query.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json needs --follow, -c or a query.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--timeout needs -c or a query.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of ban</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banned by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No server given, and the configuration saves none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved server is named &quot;%1&quot; (or give HOST:PORT).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved server &quot;%1&quot; has no valid address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No user name: give one with -u.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &quot;zarnikcc-cli --help&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for %1 at %2:%3: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password: set ZARNIKCC_PASSWORD, save it with the server, or run on a terminal to be asked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved password of this server is sealed with the password key, which is kept in the desktop&apos;s keyring, and the keyring did not give it: %1. For scripts and cron, set ZARNIKCC_PASSWORD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--automation cannot be combined with -c or a query.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--stats cannot be combined with -c, a query, --follow or --automation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--days needs whole days from 1 to 366.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--server and --days need --stats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: zarnikcc-cli [options] [SERVER-NAME | HOST:PORT]

The Zarnik Control Center in a terminal: the live event stream of a game server
that runs the Zarnik add-on, its commands, and its lists for scripts.
Without -c, a query or --follow it runs interactively, with line editing,
history and completion of the account&apos;s commands.
Without a server, the first saved server of the configuration is used.

Options:
  --config FILE      use this configuration file instead of the usual one
  -u, --user USER    log in as USER (default: the saved server&apos;s user)
  -c, --command LINE send LINE after the login, print the replies, exit;
                     may be given more than once
  --players          print the player list and exit
  --serverinfo       print the server information and exit
  --bans             print the ban list and exit
  --who              print the administrators online and exit
  --json             print one JSON object per row or line
  --follow           print every event line as it arrives
  --timeout SECONDS  give up a one-shot run after SECONDS (default 10)
  --automation       run the configuration&apos;s automation rules and schedules
                     on this server; alone, print only what they do
  --no-team-bans     do not enforce the team bans while following or
                     interactive
  --stats            print the servers&apos; statistics from the history and exit:
                     players over time, by hour, maps and players; with
                     --json as one object
  --server NAME      with --stats: this saved server or HOST:PORT only
                     (default: all servers)
  --days N           with --stats: 1 the last 24 hours (default), up to 7 a
                     week, up to 30 a month, more a year
  -h, --help         show this help
  -v, --version      show the version

The password is never an argument: it is taken from ZARNIKCC_PASSWORD, from the
saved server, or asked for without echo.
Colours are left out when the output is not a terminal or NO_COLOR is set.

Exit status:
  0  success
  1  the configuration could not be read, or no password was given
  2  wrong usage
  3  the connection failed or was lost
  4  the login was refused
  5  the account lacks a command that was asked for
  6  no answer within the time-out
  128+N  a one-shot run stopped by signal N (130: Ctrl+C, 143: SIGTERM)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last 24 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last 7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last 30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved server is named %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics of %1, %2: %3 to %4
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No samples in this period.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players: average %1, lowest %2, highest %3; watched %4 of %5 (%6 of %7 periods)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average players by hour (local time; . never watched)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maps
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players per day
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most time played
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history gave no answer within %1 s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandInput</name>
    <message>
        <source>Switch to raw telnet mode</source>
        <translation>In den reinen Telnet-Modus wechseln</translation>
    </message>
    <message>
        <source>Disable raw telnet mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsoleSave</name>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save console log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditServersLogic</name>
    <message>
        <source>Zarnik CC - Error</source>
        <translation>Zarnik CC - Fehler</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid port number. The port stays %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a name for the new server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontChooser</name>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FreedesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>the SQLite driver of Qt is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its version cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not a player history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its identity cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a watchlist change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history is not available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryTableModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryWindows</name>
    <message>
        <source>ZarnikCC - Player history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZarnikCC - Team database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[team ban lifted: %1, by %2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>team ban: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IncidentExport</name>
    <message>
        <source>(unknown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2 (%3 minutes before, %4 minutes after)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incident report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moment: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time window: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP addresses: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logged lines: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Could not write the configuration file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read the configuration file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the configuration file: no file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InteractiveRunner</name>
    <message>
        <source>Not connected: the line was not sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogHitsModel</name>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogSearch</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a term to search for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The regular expression is not valid: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManagePanel</name>
    <message>
        <source>Insufficient rights for the following command: %1</source>
        <translation>Unzureichende Rechte für den folgenden Befehl: %1</translation>
    </message>
    <message>
        <source>Zarnik CC - Error</source>
        <translation>Zarnik CC - Fehler</translation>
    </message>
    <message>
        <source>No connection established!</source>
        <translation>Keine Verbindung hergestellt!</translation>
    </message>
    <message>
        <source>You need &quot;right:silentcommands&quot; to use map management!</source>
        <translation>Für die Kartenverwaltung wird „right:silentcommands“ benötigt!</translation>
    </message>
    <message>
        <source>Zarnik CC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Really shut down gameserver?</source>
        <translation>Den Spielserver wirklich herunterfahren?</translation>
    </message>
</context>
<context>
    <name>MapsLogic</name>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Maps/Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient rights for the following commands: !devmap / !gametype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>map name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient rights for the following commands: !campaign / !gametype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>campaign name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient rights for the following commands: !map / !gametype</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Event: Keyword found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is an example notification...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OneShotRunner</name>
    <message>
        <source>No answer from %1 within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login at %1 was refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login at %1 was refused: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to %1 was closed before the answer came.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account lacks the command %1 at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The add-on at %1 refused a command for lack of rights.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsLogic</name>
    <message>
        <source>Adding external app...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a custom name for the application:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave files (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordKeyKeeper</name>
    <message>
        <source>the desktop&apos;s keyring did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password key is kept in the desktop&apos;s keyring, which is switched off by ZARNIKCC_NO_KEYRING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the keyring&apos;s password key is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring did not give the password key (it is locked, or unlocking it was cancelled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring could not be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s keyring to open the saved passwords...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved passwords locked: the desktop&apos;s keyring did not give the key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring is switched off by ZARNIKCC_NO_KEYRING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the keyring did not keep the password key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring refused the key: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring did not give the key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring did not give the password key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file does not hold the saved passwords&apos; key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring holds a damaged entry for this password key; it is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key could not be removed from its file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordVault</name>
    <message>
        <source>the key file %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder of the key file %1 could not be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encryption library could not be initialised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stored value is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was saved with another key or the stored value is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password key is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password key is kept in the desktop&apos;s keyring, which has not given it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 could not be removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 is locked by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved passwords need the password key kept in the desktop&apos;s keyring, which has not given it; no new key is made until they are typed again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved passwords need a password key that is not in the key file %1; no new key is made until they are typed again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password key %1 is not at hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 does not hold the password key %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key file %1 could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerCommands</name>
    <message>
        <source>Banning %1</source>
        <translation>%1 sperren</translation>
    </message>
    <message>
        <source>Please enter the duration for the ban in seconds
(0 = forever)</source>
        <translation>Bitte die Dauer der Sperre in Sekunden eingeben
(0 = für immer)</translation>
    </message>
    <message>
        <source>Please enter the reason for the ban</source>
        <translation>Bitte den Grund für die Sperre eingeben</translation>
    </message>
    <message>
        <source>Warn player</source>
        <translation>Spieler verwarnen</translation>
    </message>
    <message>
        <source>Warning %1</source>
        <translation>%1 verwarnen</translation>
    </message>
    <message>
        <source>Please enter a reason for warning the player</source>
        <translation>Bitte einen Grund für die Verwarnung eingeben</translation>
    </message>
    <message>
        <source>De-warn player</source>
        <translation>Verwarnung aufheben</translation>
    </message>
    <message>
        <source>Mute player</source>
        <translation>Spieler stummschalten</translation>
    </message>
    <message>
        <source>Mute player permanently</source>
        <translation>Spieler dauerhaft stummschalten</translation>
    </message>
    <message>
        <source>Unmute player</source>
        <translation>Stummschaltung aufheben</translation>
    </message>
    <message>
        <source>Kick player</source>
        <translation>Spieler hinauswerfen</translation>
    </message>
    <message>
        <source>Kicking %1</source>
        <translation>%1 hinauswerfen</translation>
    </message>
    <message>
        <source>Please enter a reason for kicking the player</source>
        <translation>Bitte einen Grund für den Rauswurf eingeben</translation>
    </message>
    <message>
        <source>Ban player</source>
        <translation>Spieler sperren</translation>
    </message>
    <message>
        <source>Ban player with etpro guid</source>
        <translation>Spieler mit ETPro-GUID sperren</translation>
    </message>
    <message>
        <source>Allies</source>
        <translation>Alliierte</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Achse</translation>
    </message>
    <message>
        <source>Spectators</source>
        <translation>Zuschauer</translation>
    </message>
    <message>
        <source>Set level</source>
        <translation>Level setzen</translation>
    </message>
    <message>
        <source>Set level for user %1</source>
        <translation>Level für Benutzer %1 setzen</translation>
    </message>
    <message>
        <source>Please specify the level to set</source>
        <translation>Bitte das zu setzende Level angeben</translation>
    </message>
    <message>
        <source>Make referee</source>
        <translation>Zum Schiedsrichter machen</translation>
    </message>
    <message>
        <source>Remove referee</source>
        <translation>Schiedsrichterrolle entziehen</translation>
    </message>
    <message>
        <source>Lock Teams</source>
        <translation>Teams sperren</translation>
    </message>
    <message>
        <source>Unlock Teams</source>
        <translation>Teams entsperren</translation>
    </message>
    <message>
        <source>Swap teams</source>
        <translation>Teams tauschen</translation>
    </message>
    <message>
        <source>Map restart</source>
        <translation>Karte neu starten</translation>
    </message>
    <message>
        <source>Pause game</source>
        <translation>Spiel pausieren</translation>
    </message>
    <message>
        <source>Unpause game</source>
        <translation>Spiel fortsetzen</translation>
    </message>
    <message>
        <source>Shuffle teams by XP</source>
        <translation>Teams nach XP mischen</translation>
    </message>
    <message>
        <source>Shuffle teams by XP without map restart</source>
        <translation>Teams nach XP mischen, ohne die Karte neu zu starten</translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Insufficient rights or not connected!</source>
        <translation>Unzureichende Rechte oder nicht verbunden!</translation>
    </message>
</context>
<context>
    <name>PlayerHistory</name>
    <message>
        <source>The player history &quot;%1&quot; cannot be used: %2.
The program goes on without the player history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Team database unreachable (%n sightings waiting)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Team database read-only (%n sightings waiting)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Player history file in use by another program (%n answers waiting)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The history is not available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerList</name>
    <message>
        <source>Also known as: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Allies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Spectators (hidden)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kills: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deaths: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ratio: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teamkills: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teamdeaths: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TK-Ratio: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kills/Minute: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerListController</name>
    <message>
        <source>History of this player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch this player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move player to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detailed view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ban on all servers…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayersTableModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TK Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayersViewProxy</name>
    <message>
        <source>Watched player</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReconnectCountdown</name>
    <message>
        <source>Reconnecting in %1 seconds...</source>
        <translation>Neue Verbindung in %1 Sekunden...</translation>
    </message>
</context>
<context>
    <name>RuleEngine</name>
    <message>
        <source>rule %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown event &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pattern is not valid: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>action %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many patterns to match at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cooldown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(nobody)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line names no player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name %1 is not unique in the player list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not in the player list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the admin level of %1 is not known yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automation is paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation paused on %1: more than %2 automated actions in a minute. It stays paused until you resume it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 for %2 not done: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuleTrialModel</name>
    <message>
        <source>Step %1: %2 would act, %3 not possible, %4 in the cooldown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (on %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not done: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleEngine</name>
    <message>
        <source>schedule %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time (HH:MM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; are not days (Mon,Tue,...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a schedule runs every few minutes or at times, not both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no time to run at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warnings are given before the times of At only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the warnings need a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxPlayers is below MinPlayers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no line to send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: a schedule names no player to act on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not run at %1 while disconnected; runs are not made up (next: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not run %1 times while disconnected, the last at %2; runs are not made up (next: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inactive: your account lacks %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped at %1 as asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not run at %1 (the program was held up); runs are not made up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not run at %1: automation is paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not run at %1: %2 players on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not run: not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not run: automation is paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line not sent: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation paused on %1: more than %2 automated actions in a minute. It stays paused until you resume it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerInfoLogic</name>
    <message>
        <source>Not available...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerPage</name>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Telnet mode</source>
        <translation>Telnet-Modus</translation>
    </message>
    <message>
        <source>Switch to raw telnet mode</source>
        <translation>In den reinen Telnet-Modus wechseln</translation>
    </message>
    <message>
        <source>Clear console</source>
        <translation>Konsole leeren</translation>
    </message>
    <message>
        <source>Removes every line from the console</source>
        <translation>Entfernt alle Zeilen aus der Konsole</translation>
    </message>
    <message>
        <source>Messages from the server, newest last; read-only</source>
        <translation>Meldungen des Servers, die neueste zuletzt; schreibgeschützt</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Refresh player list</source>
        <translation>Spielerliste aktualisieren</translation>
    </message>
    <message>
        <source>Asks the server for the player list again</source>
        <translation>Fragt den Server erneut nach der Spielerliste</translation>
    </message>
    <message>
        <source>Comparative player listing</source>
        <translation>Vergleichende Spielerliste</translation>
    </message>
    <message>
        <source>Shows or hides the window that lists the teams side by side</source>
        <translation>Zeigt oder verbirgt das Fenster, das die Teams nebeneinander auflistet</translation>
    </message>
    <message>
        <source>Players on the server; the context menu holds the player commands</source>
        <translation>Spieler auf dem Server; das Kontextmenü enthält die Spielerbefehle</translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Type a command and press Enter</source>
        <translation>Befehl eingeben und die Eingabetaste drücken</translation>
    </message>
    <message>
        <source>Pause update</source>
        <translation>Aktualisierung anhalten</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Active users / Chat&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Aktive Benutzer / Chat&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Serverinfo&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;External apps&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Externe Programme&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Teamspeak&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Verwaltung</translation>
    </message>
    <message>
        <source>Management tasks</source>
        <translation>Verwaltungsaufgaben</translation>
    </message>
    <message>
        <source>TCP Users</source>
        <translation>TCP-Benutzer</translation>
    </message>
    <message>
        <source>Bans</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Shutdown Server</source>
        <translation>Server herunterfahren</translation>
    </message>
    <message>
        <source>Command completions</source>
        <translation>Befehlsvervollständigung</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Current Font</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsIO</name>
    <message>
        <source>The configuration file %1 is damaged: %2 line(s) hold binary data. They were skipped and defaults are used for what they held; the file is left as it is until you save settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file lists %1 servers, more than it can hold; the %2 entries found were read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved password of server &quot;%1&quot; could not be read (%2); enter it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file lists %1 programs, more than it can hold; the %2 entries found were read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the password of server &quot;%1&quot; in %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved password of the team database could not be read (%1); enter it again in the options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the server passwords in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the team database&apos;s password in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsDaysChart</name>
    <message numerus="yes">
        <source>Unique players on %n day(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Returning players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New players</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsHeatMap</name>
    <message>
        <source>Average players by weekday and hour, at most %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never watched</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsSeriesChart</name>
    <message numerus="yes">
        <source>%n bucket(s), %1 not watched, at most %2 players</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum–maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not watched</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsWindows</name>
    <message>
        <source>The history is not available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StreamRunner</name>
    <message>
        <source>The login at %1 was refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login at %1 was refused: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCPUsersLogic</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please fill in all requested fields!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik CC - Error</source>
        <translation>Zarnik CC - Fehler</translation>
    </message>
    <message>
        <source>Insufficient rights!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamBan</name>
    <message>
        <source>permanent</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) left</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) left</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No &quot;guid&quot; column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1: no GUID or a time that is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamBanTableModel</name>
    <message>
        <source>every server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lifted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamBans</name>
    <message>
        <source>cannot act: your account lacks !ban and !kick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(cut)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamConnectionTest</name>
    <message>
        <source>The connection is not encrypted: the history and the password cross the network in the clear.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamDatabase</name>
    <message>
        <source>the file name %1 holds a &apos;;&apos;, which the PostgreSQL driver cannot take</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamDatabasePage</name>
    <message>
        <source>Share the player history and the watchlist with the other administrators through a PostgreSQL database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the team database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget saved password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the root certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLS (sslmode):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root certificate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client certificate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client key:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection works: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not encrypted for sure: with &quot;%1&quot; the history and the password may cross the network in the clear, and no certificate is checked. Choose verify-full and the root certificate of the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificates (*.crt *.pem *.cer);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved, not readable now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the host and the database first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamReport</name>
    <message>
        <source>about %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report on %1 by %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamReportTableModel</name>
    <message>
        <source>closed by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closed by %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>claimed by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamReports</name>
    <message>
        <source>merged: names its writer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (claimed by %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamspeakWatch</name>
    <message>
        <source>Teamspeak watch disabled!</source>
        <translation>Teamspeak-Überwachung ist ausgeschaltet!</translation>
    </message>
    <message>
        <source>Error: No server address set!</source>
        <translation>Fehler: Keine Serveradresse eingestellt!</translation>
    </message>
    <message>
        <source>Error: Invalid query port &quot;%1&quot;!</source>
        <translation>Fehler: Ungültiger Query-Port „%1“!</translation>
    </message>
    <message>
        <source>Error: Invalid server port &quot;%1&quot;!</source>
        <translation>Fehler: Ungültiger Server-Port „%1“!</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <source>Error: No server on port %1</source>
        <translation>Fehler: Kein Server auf Port %1</translation>
    </message>
    <message>
        <source>Socket Error!</source>
        <translation>Socket-Fehler!</translation>
    </message>
    <message>
        <source>Error: Unexpected answer from the server!</source>
        <translation>Fehler: Unerwartete Antwort vom Server!</translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>The Teamspeak server address or port is not valid.</source>
        <translation>Die Adresse oder der Port des Teamspeak-Servers ist ungültig.</translation>
    </message>
</context>
<context>
    <name>Tfrm_About</name>
    <message>
        <source>Zarnik CC - About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik Control Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik Control Center is provided &quot;as is&quot;, without warranty of any kind, express or implied, including but not limited to the warranties of merchantability, fitness for a particular purpose and non-infringement. In no event shall its authors be liable for any claim, damages or other liability arising from the use of this program or from the commands it sends to your servers.

Use it at your own risk, and only on servers you are allowed to administer.

If this program makes your life as an administrator easier, you are welcome to support its further development with a small donation through the button below. Thank you!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote administration for Zarnik game servers.
Suggestions and bug reports are always welcome:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donate through PayPal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donate with PayPal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_ActiveTCPUsers</name>
    <message>
        <source>Active TCP Users / Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages between the logged-in administrators; read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active TCP users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message to all logged-in administrators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect this user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Automation</name>
    <message>
        <source>Automation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State on ser&amp;ver page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State on server page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause all automation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;ules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;witched on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ser&amp;vers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every server; or saved names, separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Event:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Match:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a regular expression on the text without colour codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Times:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>w&amp;ithin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Within</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xempt from level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exempt from level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nobody</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cooldown:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cooldown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forgive after:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgive after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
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
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tr&amp;y on past logs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Schedules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &amp;now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;kip next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:MM, HH:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Days:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every day; or e.g. Mon,Sat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Players from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lines:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W&amp;arn minutes before:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warn minutes before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. 15,5,1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning te&amp;xt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Restart in {minutes} minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The switch acts now but could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the schedule first: &quot;Run now&quot; runs it as saved, on the page shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the schedule first: only a saved one can skip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The automation could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved; every server page runs it now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A rule needs at least one action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One action a firing, the last one repeating.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation (not saved)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Bans</name>
    <message>
        <source>Zarnik CC - Manage Bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bans</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>&amp;Unban</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects the previous ban that matches the search term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks for a search term and selects the first ban that matches it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects the next ban that matches the search term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Connect</name>
    <message>
        <source>Zarnik CC - Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved server to connect to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage the saved servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved, not readable now: type it for this connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_EditServers</name>
    <message>
        <source>Zarnik CC - Edit Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the server up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the server down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect at start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved, not readable now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Announce TeamSpeak joins and leaves here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget saved password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removes the saved password of this server when the list is saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forget saved password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_ExternalApps</name>
    <message>
        <source>External Apps</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>External applications</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Double-click a program to start it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Find</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Main</name>
    <message>
        <source>Zarnik Control Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>v 0.75</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik Control Center    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save console to file</source>
        <translation>Konsole in Datei speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find in console</source>
        <translation>In der Konsole suchen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Active users</source>
        <translation>Aktive Benutzer</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serverinfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External applications</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparative player list</source>
        <translation>Vergleichende Spielerliste</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teamspeak Watch</source>
        <translation>Teamspeak-Überwachung</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;logs</source>
        <translation>&amp;Protokolle öffnen</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report a bug</source>
        <translation>&amp;Fehler melden</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command list</source>
        <translation>Befehlsliste</translation>
    </message>
    <message>
        <source>F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready...</source>
        <translation>Bereit...</translation>
    </message>
    <message>
        <source>v %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Log directory does not exist!</source>
        <translation>Der Protokollordner existiert nicht!</translation>
    </message>
    <message>
        <source>Player history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved passwords of %1 cannot be opened now: %2.

They stay saved as they are. Type the password in the connect dialog to connect this time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password key could not be moved back into its file: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password key could not be moved into the desktop&apos;s keyring: %1. It stays in its file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password key is now kept in the desktop&apos;s keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password key is now kept in its file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect in new tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZarnikCC - Close tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect from %1 and close its tab?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TeamSpeak announcements paused: %1 is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webhooks…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Automation...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Maps</name>
    <message>
        <source>Zarnik CC - Manage Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maps/Campaigns:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maps and campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Gametype  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Map Objective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Man Standing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable cheats (devmap)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Load Map / Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Notification</name>
    <message>
        <source>ZarnikCC - Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik Control Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Options</name>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Auto-connect to first server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-log all console output </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-reconnect on connection loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use command completion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize to tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show connects, disconnects, general infos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show warnings by zarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show global chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show kicks made by zarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all votings and results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show etpro map announcements and popups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show kills (lots of messages on busy servers)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all console.log output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show rcon commands sent by zarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show zrk headlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to choose the color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General infos text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kills text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kick, vote, warnings text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ETPro announcements text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console log and rcon text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display all color codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show timestamps in console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound on console activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Highlight players with a &amp;level equal or higher than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight players on search &amp;terms (comma separated):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show stats tooltip over players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show player names in their game colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off shows the names as received, colour codes included</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved program shown and edited below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Path to application:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application pa&amp;rameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the program with these parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Show notification messagebox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also show desktop notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play notification sound:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification sound file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for a sound file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console message containing  one of these terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect/disconnect of a TCP user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raise an example notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TS Watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Teamspeak Watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Settings  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server &amp;address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server port (&amp;UDP):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server &amp;query port (TCP):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send connects / disconnects into the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open chat window on tcp broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Apps</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Teamspeak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try on past logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count how often the search terms would have fired in the logs of the last 7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the password key in the desktop&apos;s keyring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved server passwords are sealed with a key. Off: the key is a file only you can read, beside the configuration. On: the desktop&apos;s keyring keeps it, and the desktop may ask you to unlock the keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_PastLogTrial</name>
    <message>
        <source>Try on past logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Examples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs keep no colour codes: with &quot;Display all color codes&quot; on, a term that spans a colour change is counted here but does not fire live.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would have fired</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Trying the terms on the logs of the last %n day(s)...</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no search terms to try.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) in %1 log file(s) of the last seven days.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No line would have fired this term.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_PlayerHistory</name>
    <message>
        <source>Player history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search the player history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of a name, GUID or IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names, IPs and servers of the selected player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name, IP or server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Watch this player…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export incident…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The player history is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The first %n players found.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n player(s) found.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ban on all servers…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_PlayerSides</name>
    <message>
        <source>Comparative player listing</source>
        <translation>Vergleichende Spielerliste</translation>
    </message>
    <message>
        <source>Lock teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Teams</source>
        <translation>Teams sperren</translation>
    </message>
    <message>
        <source>Unlock teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock Teams</source>
        <translation>Teams entsperren</translation>
    </message>
    <message>
        <source>Swap teams</source>
        <translation>Teams tauschen</translation>
    </message>
    <message>
        <source>Map restart</source>
        <translation>Karte neu starten</translation>
    </message>
    <message>
        <source>Pause game</source>
        <translation>Spiel pausieren</translation>
    </message>
    <message>
        <source>Unpause game</source>
        <translation>Spiel fortsetzen</translation>
    </message>
    <message>
        <source>Shuffle teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle teams by XP</source>
        <translation>Teams nach XP mischen</translation>
    </message>
    <message>
        <source>Shuffle without restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle teams by XP without map restart</source>
        <translation>Teams nach XP mischen, ohne die Karte neu zu starten</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Achse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Allies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the selected Axis player to the Allies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the selected Allies player to the Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allies</source>
        <translation>Alliierte</translation>
    </message>
    <message>
        <source>0 Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 Spectators (hidden)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 Allies</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Reconnect</name>
    <message>
        <source>Reconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting in x seconds...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_RuleTrial</name>
    <message>
        <source>Try on past logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Logs of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts per step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing is sent: the rule decides on the logged lines at their times, as it would have live.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n firing(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Rule &quot;%1&quot;: %2 matching &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The period ends before it begins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trying...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; the cap would have paused automation %n time(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tfrm_SearchLogs</name>
    <message>
        <source>Search logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Term:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;rver:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines around the hit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export incident…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n hit(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>All servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Stopped at %n hit(s); narrow the search</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The log file can no longer be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export incident</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes &amp;before:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes &amp;after:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 or its HTML copy exists already. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Exported %n line(s) to %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Serverinfo</name>
    <message>
        <source>Serverinfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servername:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gametype:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timelimit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maxplayers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privateslots:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passworded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punkbuster:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ET Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarnik:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Statistics</name>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;PNG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;eriod:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players over time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average players by weekday and hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique players per day, new and returning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maps</source>
        <translation type="unfinished">Karten</translation>
    </message>
    <message>
        <source>Most time played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players over &amp;time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Busy hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players per &amp;day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;ost time played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the chart as PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the chart&apos;s figures as CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation type="unfinished">ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_TCPUsers</name>
    <message>
        <source>Manage TCP Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP user accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Add / Update User  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gives the selected account the level typed here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gives the selected account the password typed here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add new user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_TeamBan</name>
    <message>
        <source>Every saved server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These servers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ban on all servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cheating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teamkilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evidence: what happened, demo or screenshot names, a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;GUID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;ote:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team ban of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach incident export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the server&apos;s logged lines around the player&apos;s last sighting to the note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the incident export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Incident export: %n line(s) to attach.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Collecting the incident export…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_TeamBans</name>
    <message>
        <source>&amp;Edit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name, GUID, address or reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lifted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xport CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export team bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import team bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bans imported; these rows were left out:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_TeamReports</name>
    <message>
        <source>&amp;Claim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kicked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not reproducible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfrm_Teamspeak</name>
    <message>
        <source>Teamspeak Watch</source>
        <translation>Teamspeak-Überwachung</translation>
    </message>
    <message>
        <source>Teamspeak channels and players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Join this server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Watchlist</name>
    <message>
        <source>Watch this player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why is %1 watched? (shown when he joins)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watched player %1 joined %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watched player %1 joined %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebhookSender</name>
    <message>
        <source>there is no such webhook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test message was dropped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many requests (HTTP 429): waiting %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test message was accepted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webhook %1 (%2) keeps failing: %3 attempts in a row failed, the last with: %4. Its alerts are tried again later and dropped when they keep failing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test message was not accepted: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Webhooks</name>
    <message numerus="yes">
        <source>(%n earlier alert(s) to this webhook dropped)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Webhooks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebhooksPage</name>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watched players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team bans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connections lost and back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send alerts to a Discord channel, an ntfy topic or any web address that takes JSON, for administrators who are away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webhooks</source>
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
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only while no administrator is connected to the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(saved address, locked)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no address)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved, but locked: type the address to replace it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>autoaction</name>
    <message>
        <source>unknown action &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ban needs the seconds (0 = forever) and a reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the seconds of a ban must be a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes nothing after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command needs a line to send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the command word of a command line cannot be a placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no player to act on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the seconds of a ban are not a number: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to say</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command to say it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>commandargs</name>
    <message>
        <source>The %1 is empty; nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be sent: it must be one word without spaces or control characters. Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be sent: it must be a number (digits only). Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 cannot be sent: it must not contain line breaks or other control characters. Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>keyfile</name>
    <message>
        <source>the password keys could not be protected for this Windows user (error %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password keys are protected for another Windows user or computer (error %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Zarnik Control Center: remote administration of game servers that run the Zarnik add-on.</source>
        <translation>Zarnik Control Center: Fernverwaltung von Spielservern, auf denen das Zarnik-Add-on läuft.</translation>
    </message>
    <message>
        <source>Use this configuration file instead of the usual one; the logs go to a folder &quot;Logs&quot; beside it (one instance per server).</source>
        <translation>Diese Konfigurationsdatei statt der üblichen verwenden; die Protokolle kommen in einen Ordner „Logs“ daneben (eine Instanz je Server).</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>statschart</name>
    <message>
        <source>Last 24 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not watched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: average %2, minimum %3, maximum %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2–%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: never watched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: average %2 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 unique players, %3 new, %4 returning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No samples yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 – %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>statstable</name>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share of time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time played</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teamban</name>
    <message>
        <source>The player has no GUID that tells him apart: he cannot be banned by it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a reason.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter how long the ban lasts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose at least one server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banned by %1 on %2, until %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lifted by %1 on %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, changed by %2 from &quot;%3&quot;, until %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>teamdb</name>
    <message>
        <source>Connected to the team database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database cannot be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database cannot be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database refused the password: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database refused the user: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database cannot be used: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database refused a write, which is kept aside in the history file (the others go on): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database was set up by a newer version of the program (schema %1); it is left as it is and not used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database holds tables of another program; it is left as it is and not used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PostgreSQL driver of Qt is missing (Debian package libqt6sql6-psql).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database answered with an error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database answered with an error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The team database takes no writes just now (it is read-only); the sightings wait in the history file and go when it takes them again: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>webhookbody</name>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>webhookconfig</name>
    <message>
        <source>no address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its saved address cannot be opened now (the key is not at hand)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the address is not an http or https address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the format &quot;%1&quot; is not one of discord, json, ntfy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(an address that is not valid)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file lists %1 webhooks, more than it can hold; the %2 entries found were read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved address of webhook %1 could not be read (%2); enter it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the webhook addresses in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the address of webhook %1 in %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>webhookevents</name>
    <message>
        <source>Report by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report by %1 against %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watched player joined: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team ban lifted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team ban: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test from ZarnikCC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This webhook works: ZarnikCC&apos;s alerts will arrive here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
