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
        <translation>Keine Berechtigung zum Chatten! Befehl: „/bc“</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>slot</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>chat message</source>
        <translation>Chatnachricht</translation>
    </message>
</context>
<context>
    <name>AddonSession</name>
    <message>
        <source>Error while sending data.</source>
        <translation>Fehler beim Senden der Daten.</translation>
    </message>
    <message>
        <source>Connecting ...</source>
        <translation>Verbinde ...</translation>
    </message>
    <message>
        <source>Could not create the log folder %1; this connection is not logged.</source>
        <translation>Der Protokollordner %1 konnte nicht angelegt werden; diese Verbindung wird nicht protokolliert.</translation>
    </message>
    <message>
        <source>Could not open the log file %1: %2. This connection is not logged.</source>
        <translation>Die Protokolldatei %1 konnte nicht geöffnet werden: %2. Diese Verbindung wird nicht protokolliert.</translation>
    </message>
    <message>
        <source>Could not write the log file %1: %2. Logging stops until the next connection.</source>
        <translation>Die Protokolldatei %1 konnte nicht geschrieben werden: %2. Die Protokollierung ruht bis zur nächsten Verbindung.</translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Connected to %1 on port %2 ...</source>
        <translation>Verbunden mit %1 auf Port %2 ...</translation>
    </message>
    <message>
        <source>Socket Error: The add-on sent a line of 1 MiB or more; the connection was dropped.</source>
        <translation>Socket-Fehler: Das Add-on hat eine Zeile von 1 MiB oder mehr gesendet; die Verbindung wurde getrennt.</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Getrennt...</translation>
    </message>
    <message>
        <source>Disconnected... (%1)</source>
        <translation>Getrennt... (%1)</translation>
    </message>
    <message>
        <source>Socket Error: %1</source>
        <translation>Socket-Fehler: %1</translation>
    </message>
    <message>
        <source>Event: Communication error!</source>
        <translation>Ereignis: Kommunikationsfehler!</translation>
    </message>
    <message>
        <source>Error while connecting to server.</source>
        <translation>Fehler beim Verbinden mit dem Server.</translation>
    </message>
    <message>
        <source>Error while receiving data.</source>
        <translation>Fehler beim Empfangen der Daten.</translation>
    </message>
    <message>
        <source>Ignored an unreadable row in the add-on&apos;s answer %1.</source>
        <translation>Eine unlesbare Zeile in der Antwort %1 des Add-ons wurde übergangen.</translation>
    </message>
</context>
<context>
    <name>Automation</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>(not connected)</source>
        <translation>(nicht verbunden)</translation>
    </message>
    <message>
        <source>auto: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>AutomationRulesTable</name>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Last fired</source>
        <translation>Zuletzt ausgelöst</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>AutomationSchedulesTable</name>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Next run</source>
        <translation>Nächster Lauf</translation>
    </message>
    <message>
        <source>Last run</source>
        <translation>Letzter Lauf</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>AutomationStateModel</name>
    <message>
        <source>New rule</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>New schedule</source>
        <translation>Neuer Zeitplan</translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation>noch nicht gespeichert</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>no server page</source>
        <translation>keine Serverseite</translation>
    </message>
    <message>
        <source>not for this server</source>
        <translation>nicht für diesen Server</translation>
    </message>
    <message>
        <source>paused by the cap</source>
        <translation>durch die Obergrenze angehalten</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>active (not connected)</source>
        <translation>aktiv (nicht verbunden)</translation>
    </message>
    <message>
        <source>, the next run is skipped</source>
        <translation>, der nächste Lauf wird übersprungen</translation>
    </message>
    <message>
        <source>every %1 min</source>
        <translation>alle %1 min</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>um %1</translation>
    </message>
    <message>
        <source>at %1 (%2)</source>
        <translation>um %1 (%2)</translation>
    </message>
    <message>
        <source>Automation is paused on this server: more than %1 automated actions in a minute.</source>
        <translation>Die Automatisierung ist auf diesem Server angehalten: mehr als %1 automatische Aktionen in einer Minute.</translation>
    </message>
    <message>
        <source>The pattern is not valid: %1</source>
        <translation>Das Muster ist ungültig: %1</translation>
    </message>
    <message>
        <source>No pattern: every line of the event counts.</source>
        <translation>Kein Muster: Jede Zeile des Ereignisses zählt.</translation>
    </message>
    <message>
        <source>The pattern is valid.</source>
        <translation>Das Muster ist gültig.</translation>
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
        <translation>GUID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Date of ban</source>
        <translation>Datum der Sperre</translation>
    </message>
    <message>
        <source>Banned by</source>
        <translation>Gesperrt von</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Läuft ab</translation>
    </message>
    <message>
        <source>No connection to the server</source>
        <translation>Keine Verbindung zum Server</translation>
    </message>
    <message>
        <source>Find banned player</source>
        <translation>Gesperrten Spieler suchen</translation>
    </message>
    <message>
        <source>Search Term:</source>
        <translation>Suchbegriff:</translation>
    </message>
    <message>
        <source>Zarnik CC</source>
        <translation>Zarnik CC</translation>
    </message>
    <message>
        <source>Your search for &quot;%1&quot; did not return any results!</source>
        <translation>Die Suche nach „%1“ ergab keine Treffer!</translation>
    </message>
</context>
<context>
    <name>CliAutomation</name>
    <message>
        <source>Automation: %1 of %2 rules and %3 of %4 schedules switched on here</source>
        <translation>Automatisierung: %1 von %2 Regeln und %3 von %4 Zeitplänen hier eingeschaltet</translation>
    </message>
    <message>
        <source>; all automation is paused (the window program&apos;s switch)</source>
        <translation>; die gesamte Automatisierung ist angehalten (Schalter des Fensterprogramms)</translation>
    </message>
    <message>
        <source>Rule &quot;%1&quot; cannot run: %2</source>
        <translation>Regel „%1“ kann nicht laufen: %2</translation>
    </message>
    <message>
        <source>Schedule &quot;%1&quot; cannot run: %2</source>
        <translation>Zeitplan „%1“ kann nicht laufen: %2</translation>
    </message>
</context>
<context>
    <name>CliText</name>
    <message>
        <source>A password is never taken as an argument: set ZARNIKCC_PASSWORD, save it in the configuration, or type it at the prompt.</source>
        <translation>Ein Passwort wird nie als Argument angenommen: ZARNIKCC_PASSWORD setzen, es in der Konfiguration speichern oder bei der Abfrage eingeben.</translation>
    </message>
    <message>
        <source>Only one server can be given; unexpected: %1</source>
        <translation>Es kann nur ein Server angegeben werden; unerwartet: %1</translation>
    </message>
    <message>
        <source>--config needs a file name.</source>
        <translation>--config braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>The user name must be one word.</source>
        <translation>Der Benutzername muss ein Wort sein.</translation>
    </message>
    <message>
        <source>A command must be one non-empty line.</source>
        <translation>Ein Befehl muss eine nicht leere Zeile sein.</translation>
    </message>
    <message>
        <source>Only one of --players, --serverinfo, --bans and --who at a time.</source>
        <translation>Nur eines von --players, --serverinfo, --bans und --who auf einmal.</translation>
    </message>
    <message>
        <source>--timeout needs whole seconds from 1 to 86400.</source>
        <translation>--timeout braucht ganze Sekunden von 1 bis 86400.</translation>
    </message>
    <message>
        <source>--follow cannot be combined with -c or a query.</source>
        <translation>--follow kann nicht mit -c oder einer Abfrage kombiniert werden.</translation>
    </message>
    <message>
        <source>--json needs --follow, -c or a query.</source>
        <translation>--json braucht --follow, -c oder eine Abfrage.</translation>
    </message>
    <message>
        <source>--timeout needs -c or a query.</source>
        <translation>--timeout braucht -c oder eine Abfrage.</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>TK</source>
        <translation>TK</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Date of ban</source>
        <translation>Datum der Sperre</translation>
    </message>
    <message>
        <source>Banned by</source>
        <translation>Gesperrt von</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Läuft ab</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>No server given, and the configuration saves none.</source>
        <translation>Kein Server angegeben, und die Konfiguration speichert keinen.</translation>
    </message>
    <message>
        <source>No saved server is named &quot;%1&quot; (or give HOST:PORT).</source>
        <translation>Kein gespeicherter Server heißt „%1“ (oder HOST:PORT angeben).</translation>
    </message>
    <message>
        <source>The saved server &quot;%1&quot; has no valid address.</source>
        <translation>Der gespeicherte Server „%1“ hat keine gültige Adresse.</translation>
    </message>
    <message>
        <source>No user name: give one with -u.</source>
        <translation>Kein Benutzername: einen mit -u angeben.</translation>
    </message>
    <message>
        <source>Try &quot;zarnikcc-cli --help&quot;.</source>
        <translation>Siehe „zarnikcc-cli --help“.</translation>
    </message>
    <message>
        <source>The configuration file %1 does not exist.</source>
        <translation>Die Konfigurationsdatei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Password for %1 at %2:%3: </source>
        <translation>Passwort für %1 auf %2:%3: </translation>
    </message>
    <message>
        <source>No password: set ZARNIKCC_PASSWORD, save it with the server, or run on a terminal to be asked.</source>
        <translation>Kein Passwort: ZARNIKCC_PASSWORD setzen, es mit dem Server speichern oder in einem Terminal starten, um danach gefragt zu werden.</translation>
    </message>
    <message>
        <source>The saved password of this server is sealed with the password key, which is kept in the desktop&apos;s keyring, and the keyring did not give it: %1. For scripts and cron, set ZARNIKCC_PASSWORD.</source>
        <translation>Das gespeicherte Passwort dieses Servers ist mit dem Passwortschlüssel versiegelt, der im Schlüsselbund des Desktops liegt, und der Schlüsselbund hat ihn nicht herausgegeben: %1. Für Skripte und cron ZARNIKCC_PASSWORD setzen.</translation>
    </message>
    <message>
        <source>--automation cannot be combined with -c or a query.</source>
        <translation>--automation kann nicht mit -c oder einer Abfrage kombiniert werden.</translation>
    </message>
    <message>
        <source>--stats cannot be combined with -c, a query, --follow or --automation.</source>
        <translation>--stats kann nicht mit -c, einer Abfrage, --follow oder --automation kombiniert werden.</translation>
    </message>
    <message>
        <source>--days needs whole days from 1 to 366.</source>
        <translation>--days braucht ganze Tage von 1 bis 366.</translation>
    </message>
    <message>
        <source>--server and --days need --stats.</source>
        <translation>--server und --days brauchen --stats.</translation>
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
        <translation>Aufruf: zarnikcc-cli [Optionen] [SERVERNAME | HOST:PORT]

Das Zarnik Control Center im Terminal: der laufende Ereignisstrom eines Spielservers,
auf dem das Zarnik-Add-on läuft, seine Befehle und seine Listen für Skripte.
Ohne -c, eine Abfrage oder --follow läuft es interaktiv, mit Zeilenbearbeitung,
Verlauf und Vervollständigung der Befehle des Kontos.
Ohne Server wird der erste gespeicherte Server der Konfiguration verwendet.

Optionen:
  --config DATEI     diese Konfigurationsdatei statt der üblichen verwenden
  -u, --user BENUTZER
                     als BENUTZER anmelden (Vorgabe: der Benutzer des
                     gespeicherten Servers)
  -c, --command ZEILE
                     ZEILE nach der Anmeldung senden, die Antworten ausgeben,
                     beenden; darf mehrfach angegeben werden
  --players          die Spielerliste ausgeben und beenden
  --serverinfo       die Serverinformationen ausgeben und beenden
  --bans             die Sperrliste ausgeben und beenden
  --who              die angemeldeten Administratoren ausgeben und beenden
  --json             ein JSON-Objekt je Zeile ausgeben
  --follow           jede Ereigniszeile ausgeben, sobald sie eintrifft
  --timeout SEKUNDEN einen einmaligen Lauf nach SEKUNDEN aufgeben (Vorgabe 10)
  --automation       die Automatisierungsregeln und Zeitpläne der Konfiguration
                     auf diesem Server ausführen; allein nur ausgeben, was sie tun
  --no-team-bans     die Teamsperren beim Verfolgen oder interaktiv nicht
                     durchsetzen
  --stats            die Statistiken der Server aus der Historie ausgeben und
                     beenden: Spieler im Zeitverlauf, nach Stunde, Karten und
                     Spieler; mit --json als ein Objekt
  --server NAME      mit --stats: nur dieser gespeicherte Server oder HOST:PORT
                     (Vorgabe: alle Server)
  --days N           mit --stats: 1 die letzten 24 Stunden (Vorgabe), bis 7 eine
                     Woche, bis 30 ein Monat, mehr ein Jahr
  -h, --help         diese Hilfe anzeigen
  -v, --version      die Version anzeigen

Das Passwort ist nie ein Argument: Es wird aus ZARNIKCC_PASSWORD oder dem
gespeicherten Server genommen oder ohne Echo abgefragt.
Farben entfallen, wenn die Ausgabe kein Terminal ist oder NO_COLOR gesetzt ist.

Exit-Status:
  0  Erfolg
  1  die Konfiguration konnte nicht gelesen werden, oder es wurde kein Passwort
     angegeben
  2  falscher Aufruf
  3  die Verbindung ist fehlgeschlagen oder abgebrochen
  4  die Anmeldung wurde abgelehnt
  5  dem Konto fehlt ein angeforderter Befehl
  6  keine Antwort innerhalb der Zeitgrenze
  128+N  ein einmaliger Lauf wurde durch Signal N beendet (130: Strg+C, 143: SIGTERM)
</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>last 24 hours</source>
        <translation>letzte 24 Stunden</translation>
    </message>
    <message>
        <source>last 7 days</source>
        <translation>letzte 7 Tage</translation>
    </message>
    <message>
        <source>last 30 days</source>
        <translation>letzte 30 Tage</translation>
    </message>
    <message>
        <source>last year</source>
        <translation>letztes Jahr</translation>
    </message>
    <message>
        <source>No saved server is named %1.</source>
        <translation>Kein gespeicherter Server heißt %1.</translation>
    </message>
    <message>
        <source>all servers</source>
        <translation>alle Server</translation>
    </message>
    <message>
        <source>Statistics of %1, %2: %3 to %4
</source>
        <translation>Statistik von %1, %2: %3 bis %4
</translation>
    </message>
    <message>
        <source>No samples in this period.
</source>
        <translation>Keine Messwerte in diesem Zeitraum.
</translation>
    </message>
    <message>
        <source>Players: average %1, lowest %2, highest %3; watched %4 of %5 (%6 of %7 periods)
</source>
        <translation>Spieler: Durchschnitt %1, niedrigster Wert %2, höchster Wert %3; beobachtet %4 von %5 (%6 von %7 Zeitabschnitten)
</translation>
    </message>
    <message>
        <source>Average players by hour (local time; . never watched)
</source>
        <translation>Durchschnittliche Spieler nach Stunde (Ortszeit; . nie beobachtet)
</translation>
    </message>
    <message>
        <source>Maps
</source>
        <translation>Karten
</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Avg players</source>
        <translation>Ø Spieler</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Spitze</translation>
    </message>
    <message>
        <source>Avg length</source>
        <translation>Ø Dauer</translation>
    </message>
    <message>
        <source>Players per day
</source>
        <translation>Spieler pro Tag
</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Verschiedene</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Returning</source>
        <translation>Wiederkehrend</translation>
    </message>
    <message>
        <source>Most time played
</source>
        <translation>Längste Spielzeit
</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>The history gave no answer within %1 s.</source>
        <translation>Die Historie hat innerhalb von %1 s nicht geantwortet.</translation>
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
        <translation>Reinen Telnet-Modus ausschalten</translation>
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
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Save console log</source>
        <translation>Konsolenprotokoll speichern</translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation>Protokolldateien (*.log)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>Speichern bestätigen</translation>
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
        <translation>„%1“ ist keine gültige Portnummer. Der Port bleibt %2.</translation>
    </message>
    <message>
        <source>Add new server</source>
        <translation>Neuen Server hinzufügen</translation>
    </message>
    <message>
        <source>Please enter a name for the new server</source>
        <translation>Bitte einen Namen für den neuen Server eingeben</translation>
    </message>
</context>
<context>
    <name>FontChooser</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
</context>
<context>
    <name>FreedesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>the SQLite driver of Qt is missing</source>
        <translation>der SQLite-Treiber von Qt fehlt</translation>
    </message>
    <message>
        <source>its version cannot be read</source>
        <translation>ihre Version kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>sie wurde von einer neueren Version des Programms geschrieben</translation>
    </message>
    <message>
        <source>the file is not a player history</source>
        <translation>die Datei ist keine Spielerhistorie</translation>
    </message>
    <message>
        <source>its identity cannot be read</source>
        <translation>ihre Kennung kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
    <message>
        <source>a list answer</source>
        <translation>eine Listenantwort</translation>
    </message>
    <message>
        <source>a watchlist change</source>
        <translation>eine Änderung der Beobachtungsliste</translation>
    </message>
    <message>
        <source>The history is not available.</source>
        <translation>Die Historie ist nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>HistoryTableModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Other names</source>
        <translation>Andere Namen</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>IPs</source>
        <translation>IPs</translation>
    </message>
    <message>
        <source>First seen</source>
        <translation>Zuerst gesehen</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
</context>
<context>
    <name>HistoryWindows</name>
    <message>
        <source>ZarnikCC - Player history</source>
        <translation>ZarnikCC - Spielerhistorie</translation>
    </message>
    <message>
        <source>ZarnikCC - Team database</source>
        <translation>ZarnikCC - Team-Datenbank</translation>
    </message>
    <message>
        <source>[team ban lifted: %1, by %2]</source>
        <translation>[Teamsperre aufgehoben: %1, von %2]</translation>
    </message>
    <message>
        <source>team ban: %1</source>
        <translation>Teamsperre: %1</translation>
    </message>
</context>
<context>
    <name>IncidentExport</name>
    <message>
        <source>(unknown)</source>
        <translation>(unbekannt)</translation>
    </message>
    <message>
        <source>%1 to %2 (%3 minutes before, %4 minutes after)</source>
        <translation>%1 bis %2 (%3 Minuten davor, %4 Minuten danach)</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Incident report</source>
        <translation>Vorfallsbericht</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Moment: %1</source>
        <translation>Zeitpunkt: %1</translation>
    </message>
    <message>
        <source>Time window: %1</source>
        <translation>Zeitfenster: %1</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Names: %1</source>
        <translation>Namen: %1</translation>
    </message>
    <message>
        <source>GUID: %1</source>
        <translation>GUID: %1</translation>
    </message>
    <message>
        <source>IP addresses: %1</source>
        <translation>IP-Adressen: %1</translation>
    </message>
    <message>
        <source>Logged lines: %1</source>
        <translation>Protokollierte Zeilen: %1</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>Time window</source>
        <translation>Zeitfenster</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>IP addresses</source>
        <translation>IP-Adressen</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Could not write the configuration file %1: %2</source>
        <translation>Die Konfigurationsdatei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not read the configuration file %1: %2</source>
        <translation>Die Konfigurationsdatei %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not write the configuration file: no file name</source>
        <translation>Die Konfigurationsdatei konnte nicht geschrieben werden: kein Dateiname</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>ihr Ordner konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>InteractiveRunner</name>
    <message>
        <source>Not connected: the line was not sent.</source>
        <translation>Nicht verbunden: Die Zeile wurde nicht gesendet.</translation>
    </message>
</context>
<context>
    <name>LogHitsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
</context>
<context>
    <name>LogSearch</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Enter a term to search for.</source>
        <translation>Einen Suchbegriff eingeben.</translation>
    </message>
    <message>
        <source>The regular expression is not valid: %1</source>
        <translation>Der reguläre Ausdruck ist ungültig: %1</translation>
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
        <translation>Zarnik CC</translation>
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
        <translation>Karten/Kampagnen</translation>
    </message>
    <message>
        <source>Insufficient rights for the following commands: !devmap / !gametype</source>
        <translation>Unzureichende Rechte für die folgenden Befehle: !devmap / !gametype</translation>
    </message>
    <message>
        <source>map name</source>
        <translation>Kartenname</translation>
    </message>
    <message>
        <source>Insufficient rights for the following commands: !campaign / !gametype</source>
        <translation>Unzureichende Rechte für die folgenden Befehle: !campaign / !gametype</translation>
    </message>
    <message>
        <source>campaign name</source>
        <translation>Kampagnenname</translation>
    </message>
    <message>
        <source>Insufficient rights for the following commands: !map / !gametype</source>
        <translation>Unzureichende Rechte für die folgenden Befehle: !map / !gametype</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Event: Keyword found: %1</source>
        <translation>Ereignis: Suchbegriff gefunden: %1</translation>
    </message>
    <message>
        <source>Event: %1</source>
        <translation>Ereignis: %1</translation>
    </message>
    <message>
        <source>This is an example notification...</source>
        <translation>Dies ist eine Beispielbenachrichtigung...</translation>
    </message>
</context>
<context>
    <name>OneShotRunner</name>
    <message>
        <source>No answer from %1 within %2 seconds.</source>
        <translation>Keine Antwort von %1 innerhalb von %2 Sekunden.</translation>
    </message>
    <message>
        <source>The login at %1 was refused.</source>
        <translation>Die Anmeldung bei %1 wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The login at %1 was refused: %2</source>
        <translation>Die Anmeldung bei %1 wurde abgelehnt: %2</translation>
    </message>
    <message>
        <source>Could not connect to %1: %2</source>
        <translation>Verbindung mit %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>The connection to %1 was closed before the answer came.</source>
        <translation>Die Verbindung zu %1 wurde geschlossen, bevor die Antwort kam.</translation>
    </message>
    <message>
        <source>The account lacks the command %1 at %2.</source>
        <translation>Dem Konto fehlt der Befehl %1 auf %2.</translation>
    </message>
    <message>
        <source>The add-on at %1 refused a command for lack of rights.</source>
        <translation>Das Add-on auf %1 hat einen Befehl mangels Rechten abgelehnt.</translation>
    </message>
</context>
<context>
    <name>OptionsLogic</name>
    <message>
        <source>Adding external app...</source>
        <translation>Externes Programm hinzufügen...</translation>
    </message>
    <message>
        <source>Please enter a custom name for the application:</source>
        <translation>Bitte einen eigenen Namen für das Programm eingeben:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Wave files (*.wav)</source>
        <translation>Wave-Dateien (*.wav)</translation>
    </message>
</context>
<context>
    <name>PasswordKeyKeeper</name>
    <message>
        <source>the desktop&apos;s keyring did not answer</source>
        <translation>der Schlüsselbund des Desktops hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the password key is kept in the desktop&apos;s keyring, which is switched off by ZARNIKCC_NO_KEYRING</source>
        <translation>der Passwortschlüssel liegt im Schlüsselbund des Desktops, der durch ZARNIKCC_NO_KEYRING ausgeschaltet ist</translation>
    </message>
    <message>
        <source>the keyring&apos;s password key is damaged</source>
        <translation>der Passwortschlüssel im Schlüsselbund ist beschädigt</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring did not give the password key (it is locked, or unlocking it was cancelled)</source>
        <translation>der Schlüsselbund des Desktops hat den Passwortschlüssel nicht herausgegeben (er ist gesperrt, oder das Entsperren wurde abgebrochen)</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring could not be reached: %1</source>
        <translation>der Schlüsselbund des Desktops ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Waiting for the desktop&apos;s keyring to open the saved passwords...</source>
        <translation>Warte darauf, dass der Schlüsselbund des Desktops die gespeicherten Passwörter öffnet...</translation>
    </message>
    <message>
        <source>Saved passwords locked: the desktop&apos;s keyring did not give the key</source>
        <translation>Gespeicherte Passwörter gesperrt: Der Schlüsselbund des Desktops hat den Schlüssel nicht herausgegeben</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring is switched off by ZARNIKCC_NO_KEYRING</source>
        <translation>der Schlüsselbund des Desktops ist durch ZARNIKCC_NO_KEYRING ausgeschaltet</translation>
    </message>
    <message>
        <source>the keyring did not keep the password key</source>
        <translation>der Schlüsselbund hat den Passwortschlüssel nicht behalten</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring refused the key: %1</source>
        <translation>der Schlüsselbund des Desktops hat den Schlüssel abgelehnt: %1</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring did not give the key</source>
        <translation>der Schlüsselbund des Desktops hat den Schlüssel nicht herausgegeben</translation>
    </message>
    <message>
        <source>the key file could not be written</source>
        <translation>die Schlüsseldatei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring did not give the password key</source>
        <translation>der Schlüsselbund des Desktops hat den Passwortschlüssel nicht herausgegeben</translation>
    </message>
    <message>
        <source>the key file does not hold the saved passwords&apos; key</source>
        <translation>die Schlüsseldatei enthält nicht den Schlüssel der gespeicherten Passwörter</translation>
    </message>
    <message>
        <source>the desktop&apos;s keyring holds a damaged entry for this password key; it is left as it is</source>
        <translation>der Schlüsselbund des Desktops enthält einen beschädigten Eintrag für diesen Passwortschlüssel; er bleibt unverändert</translation>
    </message>
    <message>
        <source>the key could not be removed from its file: %1</source>
        <translation>der Schlüssel konnte nicht aus seiner Datei entfernt werden: %1</translation>
    </message>
</context>
<context>
    <name>PasswordVault</name>
    <message>
        <source>the key file %1 is missing</source>
        <translation>die Schlüsseldatei %1 fehlt</translation>
    </message>
    <message>
        <source>the key file %1 could not be read: %2</source>
        <translation>die Schlüsseldatei %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the key file %1 is damaged</source>
        <translation>die Schlüsseldatei %1 ist beschädigt</translation>
    </message>
    <message>
        <source>the folder of the key file %1 could not be created</source>
        <translation>der Ordner der Schlüsseldatei %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the encryption library could not be initialised</source>
        <translation>die Verschlüsselungsbibliothek konnte nicht initialisiert werden</translation>
    </message>
    <message>
        <source>the stored value is damaged</source>
        <translation>der gespeicherte Wert ist beschädigt</translation>
    </message>
    <message>
        <source>it was saved with another key or the stored value is damaged</source>
        <translation>er wurde mit einem anderen Schlüssel gespeichert, oder der gespeicherte Wert ist beschädigt</translation>
    </message>
    <message>
        <source>the password key is damaged</source>
        <translation>der Passwortschlüssel ist beschädigt</translation>
    </message>
    <message>
        <source>the password key is kept in the desktop&apos;s keyring, which has not given it</source>
        <translation>der Passwortschlüssel liegt im Schlüsselbund des Desktops, der ihn nicht herausgegeben hat</translation>
    </message>
    <message>
        <source>the key file %1 could not be removed: %2</source>
        <translation>die Schlüsseldatei %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>the key file %1 could not be written: %2</source>
        <translation>die Schlüsseldatei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the key file %1 is locked by another program</source>
        <translation>die Schlüsseldatei %1 ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>saved passwords need the password key kept in the desktop&apos;s keyring, which has not given it; no new key is made until they are typed again</source>
        <translation>gespeicherte Passwörter brauchen den Passwortschlüssel aus dem Schlüsselbund des Desktops, der ihn nicht herausgegeben hat; ein neuer Schlüssel wird erst erzeugt, wenn sie erneut eingegeben werden</translation>
    </message>
    <message>
        <source>saved passwords need a password key that is not in the key file %1; no new key is made until they are typed again</source>
        <translation>gespeicherte Passwörter brauchen einen Passwortschlüssel, der nicht in der Schlüsseldatei %1 steht; ein neuer Schlüssel wird erst erzeugt, wenn sie erneut eingegeben werden</translation>
    </message>
    <message>
        <source>the password key %1 is not at hand</source>
        <translation>der Passwortschlüssel %1 ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the key file %1 does not hold the password key %2</source>
        <translation>die Schlüsseldatei %1 enthält den Passwortschlüssel %2 nicht</translation>
    </message>
    <message>
        <source>the key file %1 could not be opened: %2</source>
        <translation>die Schlüsseldatei %1 konnte nicht geöffnet werden: %2</translation>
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
        <translation>Die Spielerhistorie „%1“ kann nicht verwendet werden: %2.
Das Programm läuft ohne die Spielerhistorie weiter.</translation>
    </message>
    <message numerus="yes">
        <source>Team database unreachable (%n sightings waiting)</source>
        <translation>
            <numerusform>Team-Datenbank nicht erreichbar (%n Sichtung wartet)</numerusform>
            <numerusform>Team-Datenbank nicht erreichbar (%n Sichtungen warten)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Team database read-only (%n sightings waiting)</source>
        <translation>
            <numerusform>Team-Datenbank schreibgeschützt (%n Sichtung wartet)</numerusform>
            <numerusform>Team-Datenbank schreibgeschützt (%n Sichtungen warten)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Player history file in use by another program (%n answers waiting)</source>
        <translation>
            <numerusform>Datei der Spielerhistorie wird von einem anderen Programm verwendet (%n Antwort wartet)</numerusform>
            <numerusform>Datei der Spielerhistorie wird von einem anderen Programm verwendet (%n Antworten warten)</numerusform>
        </translation>
    </message>
    <message>
        <source>The history is not available.</source>
        <translation>Die Historie ist nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>PlayerList</name>
    <message>
        <source>Also known as: %1</source>
        <translation>Auch bekannt als: %1</translation>
    </message>
    <message>
        <source>%1 Allies</source>
        <translation>%1 Alliierte</translation>
    </message>
    <message>
        <source>%1 Axis</source>
        <translation>%1 Achse</translation>
    </message>
    <message>
        <source>%1 Spectators (hidden)</source>
        <translation>%1 Zuschauer (ausgeblendet)</translation>
    </message>
    <message>
        <source>Kills: </source>
        <translation>Kills: </translation>
    </message>
    <message>
        <source>Deaths: </source>
        <translation>Tode: </translation>
    </message>
    <message>
        <source>Ratio: </source>
        <translation>Verhältnis: </translation>
    </message>
    <message>
        <source>Teamkills: </source>
        <translation>Teamkills: </translation>
    </message>
    <message>
        <source>Teamdeaths: </source>
        <translation>Teamtode: </translation>
    </message>
    <message>
        <source>TK-Ratio: </source>
        <translation>TK-Verhältnis: </translation>
    </message>
    <message>
        <source>Kills/Minute: </source>
        <translation>Kills/Minute: </translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>Zeit: </translation>
    </message>
</context>
<context>
    <name>PlayerListController</name>
    <message>
        <source>History of this player</source>
        <translation>Historie dieses Spielers</translation>
    </message>
    <message>
        <source>Watch this player</source>
        <translation>Diesen Spieler beobachten</translation>
    </message>
    <message>
        <source>Move player to</source>
        <translation>Spieler verschieben nach</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Guid</source>
        <translation>Guid</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Detailed view</source>
        <translation>Detailansicht</translation>
    </message>
    <message>
        <source>Minimal view</source>
        <translation>Minimalansicht</translation>
    </message>
    <message>
        <source>Ban on all servers…</source>
        <translation>Auf allen Servern sperren…</translation>
    </message>
</context>
<context>
    <name>PlayersTableModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Guid</source>
        <translation>Guid</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>TK Index</source>
        <translation>TK-Index</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
</context>
<context>
    <name>PlayersViewProxy</name>
    <message>
        <source>Watched player</source>
        <translation>Beobachteter Spieler</translation>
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
        <translation>Regel %1</translation>
    </message>
    <message>
        <source>unknown event &quot;%1&quot;</source>
        <translation>unbekanntes Ereignis „%1“</translation>
    </message>
    <message>
        <source>the pattern is not valid: %1</source>
        <translation>das Muster ist ungültig: %1</translation>
    </message>
    <message>
        <source>no action</source>
        <translation>keine Aktion</translation>
    </message>
    <message>
        <source>action %1: %2</source>
        <translation>Aktion %1: %2</translation>
    </message>
    <message>
        <source>too many patterns to match at once</source>
        <translation>zu viele Muster auf einmal</translation>
    </message>
    <message>
        <source>cooldown</source>
        <translation>Abklingzeit</translation>
    </message>
    <message>
        <source>(nobody)</source>
        <translation>(niemand)</translation>
    </message>
    <message>
        <source>the line names no player</source>
        <translation>die Zeile nennt keinen Spieler</translation>
    </message>
    <message>
        <source>the name %1 is not unique in the player list</source>
        <translation>der Name %1 ist in der Spielerliste nicht eindeutig</translation>
    </message>
    <message>
        <source>%1 is not in the player list</source>
        <translation>%1 ist nicht in der Spielerliste</translation>
    </message>
    <message>
        <source>the admin level of %1 is not known yet</source>
        <translation>das Admin-Level von %1 ist noch nicht bekannt</translation>
    </message>
    <message>
        <source>automation is paused</source>
        <translation>die Automatisierung ist angehalten</translation>
    </message>
    <message>
        <source>Automation paused on %1: more than %2 automated actions in a minute. It stays paused until you resume it.</source>
        <translation>Automatisierung auf %1 angehalten: mehr als %2 automatische Aktionen in einer Minute. Sie bleibt angehalten, bis sie wieder fortgesetzt wird.</translation>
    </message>
    <message>
        <source>%1 for %2 not done: %3</source>
        <translation>%1 für %2 nicht ausgeführt: %3</translation>
    </message>
</context>
<context>
    <name>RuleTrialModel</name>
    <message>
        <source>Step %1: %2 would act, %3 not possible, %4 in the cooldown</source>
        <translation>Schritt %1: %2 würden handeln, %3 nicht möglich, %4 in der Abklingzeit</translation>
    </message>
    <message>
        <source> (on %1)</source>
        <translation> (auf %1)</translation>
    </message>
    <message>
        <source>not done: %1</source>
        <translation>nicht ausgeführt: %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Would do</source>
        <translation>Würde tun</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
</context>
<context>
    <name>ScheduleEngine</name>
    <message>
        <source>schedule %1</source>
        <translation>Zeitplan %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time (HH:MM)</source>
        <translation>„%1“ ist keine Uhrzeit (HH:MM)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of minutes</source>
        <translation>„%1“ ist keine Minutenzahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; are not days (Mon,Tue,...)</source>
        <translation>„%1“ sind keine Tage (Mon,Tue,...)</translation>
    </message>
    <message>
        <source>a schedule runs every few minutes or at times, not both</source>
        <translation>ein Zeitplan läuft alle paar Minuten oder zu Uhrzeiten, nicht beides</translation>
    </message>
    <message>
        <source>no time to run at</source>
        <translation>keine Uhrzeit zum Ausführen</translation>
    </message>
    <message>
        <source>warnings are given before the times of At only</source>
        <translation>Warnungen gibt es nur vor den Uhrzeiten von At</translation>
    </message>
    <message>
        <source>the warnings need a text</source>
        <translation>die Warnungen brauchen einen Text</translation>
    </message>
    <message>
        <source>MaxPlayers is below MinPlayers</source>
        <translation>MaxPlayers ist kleiner als MinPlayers</translation>
    </message>
    <message>
        <source>no line to send</source>
        <translation>keine Zeile zum Senden</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>line %1: a schedule names no player to act on</source>
        <translation>Zeile %1: Ein Zeitplan nennt keinen Spieler, auf den er wirken kann</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>did not run at %1 while disconnected; runs are not made up (next: %2)</source>
        <translation>lief um %1 nicht, da getrennt; Läufe werden nicht nachgeholt (nächster: %2)</translation>
    </message>
    <message>
        <source>did not run %1 times while disconnected, the last at %2; runs are not made up (next: %3)</source>
        <translation>lief %1-mal nicht, da getrennt, zuletzt um %2; Läufe werden nicht nachgeholt (nächster: %3)</translation>
    </message>
    <message>
        <source>inactive: your account lacks %1</source>
        <translation>inaktiv: dem Konto fehlt %1</translation>
    </message>
    <message>
        <source>skipped at %1 as asked</source>
        <translation>um %1 wie gewünscht übersprungen</translation>
    </message>
    <message>
        <source>did not run at %1 (the program was held up); runs are not made up</source>
        <translation>lief um %1 nicht (das Programm war aufgehalten); Läufe werden nicht nachgeholt</translation>
    </message>
    <message>
        <source>did not run at %1: automation is paused</source>
        <translation>lief um %1 nicht: die Automatisierung ist angehalten</translation>
    </message>
    <message>
        <source>did not run at %1: %2 players on the server</source>
        <translation>lief um %1 nicht: %2 Spieler auf dem Server</translation>
    </message>
    <message>
        <source>not run: not connected</source>
        <translation>nicht ausgeführt: nicht verbunden</translation>
    </message>
    <message>
        <source>not run: automation is paused</source>
        <translation>nicht ausgeführt: die Automatisierung ist angehalten</translation>
    </message>
    <message>
        <source>line not sent: %1</source>
        <translation>Zeile nicht gesendet: %1</translation>
    </message>
    <message>
        <source>Automation paused on %1: more than %2 automated actions in a minute. It stays paused until you resume it.</source>
        <translation>Automatisierung auf %1 angehalten: mehr als %2 automatische Aktionen in einer Minute. Sie bleibt angehalten, bis sie wieder fortgesetzt wird.</translation>
    </message>
</context>
<context>
    <name>ServerInfoLogic</name>
    <message>
        <source>Not available...</source>
        <translation>Nicht verfügbar...</translation>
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
        <translation>0</translation>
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
        <translation>&lt;a href=&quot;#&quot;&gt;Serverinfo&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;External apps&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Externe Programme&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;Teamspeak&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Teamspeak&lt;/a&gt;</translation>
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
        <translation>Nicht verbunden</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Current Font</source>
        <translation>Aktuelle Schriftart</translation>
    </message>
</context>
<context>
    <name>SettingsIO</name>
    <message>
        <source>The configuration file %1 is damaged: %2 line(s) hold binary data. They were skipped and defaults are used for what they held; the file is left as it is until you save settings.</source>
        <translation>Die Konfigurationsdatei %1 ist beschädigt: %2 Zeile(n) enthalten Binärdaten. Sie wurden übersprungen, und für ihren Inhalt gelten die Vorgaben; die Datei bleibt unverändert, bis Einstellungen gespeichert werden.</translation>
    </message>
    <message>
        <source>The configuration file lists %1 servers, more than it can hold; the %2 entries found were read.</source>
        <translation>Die Konfigurationsdatei nennt %1 Server, mehr als sie aufnehmen kann; die %2 gefundenen Einträge wurden gelesen.</translation>
    </message>
    <message>
        <source>The saved password of server &quot;%1&quot; could not be read (%2); enter it again.</source>
        <translation>Das gespeicherte Passwort von Server „%1“ konnte nicht gelesen werden (%2); bitte erneut eingeben.</translation>
    </message>
    <message>
        <source>The configuration file lists %1 programs, more than it can hold; the %2 entries found were read.</source>
        <translation>Die Konfigurationsdatei nennt %1 Programme, mehr als sie aufnehmen kann; die %2 gefundenen Einträge wurden gelesen.</translation>
    </message>
    <message>
        <source>Could not save the password of server &quot;%1&quot; in %2: %3</source>
        <translation>Das Passwort von Server „%1“ konnte nicht in %2 gespeichert werden: %3</translation>
    </message>
    <message>
        <source>The saved password of the team database could not be read (%1); enter it again in the options.</source>
        <translation>Das gespeicherte Passwort der Team-Datenbank konnte nicht gelesen werden (%1); bitte in den Einstellungen erneut eingeben.</translation>
    </message>
    <message>
        <source>Could not save the server passwords in %1: %2</source>
        <translation>Die Serverpasswörter konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Could not save the team database&apos;s password in %1: %2</source>
        <translation>Das Passwort der Team-Datenbank konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>StatsDaysChart</name>
    <message numerus="yes">
        <source>Unique players on %n day(s)</source>
        <translation>
            <numerusform>Verschiedene Spieler an %n Tag</numerusform>
            <numerusform>Verschiedene Spieler an %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Returning players</source>
        <translation>Wiederkehrende Spieler</translation>
    </message>
    <message>
        <source>New players</source>
        <translation>Neue Spieler</translation>
    </message>
</context>
<context>
    <name>StatsHeatMap</name>
    <message>
        <source>Average players by weekday and hour, at most %1</source>
        <translation>Durchschnittliche Spieler nach Wochentag und Stunde, höchstens %1</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 Spieler</translation>
    </message>
    <message>
        <source>Never watched</source>
        <translation>Nie beobachtet</translation>
    </message>
</context>
<context>
    <name>StatsSeriesChart</name>
    <message numerus="yes">
        <source>%n bucket(s), %1 not watched, at most %2 players</source>
        <translation>
            <numerusform>%n Zeitabschnitt, %1 nicht beobachtet, höchstens %2 Spieler</numerusform>
            <numerusform>%n Zeitabschnitte, %1 nicht beobachtet, höchstens %2 Spieler</numerusform>
        </translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Minimum–maximum</source>
        <translation>Minimum–Maximum</translation>
    </message>
    <message>
        <source>Not watched</source>
        <translation>Nicht beobachtet</translation>
    </message>
</context>
<context>
    <name>StatsWindows</name>
    <message>
        <source>The history is not available.</source>
        <translation>Die Historie ist nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>StreamRunner</name>
    <message>
        <source>The login at %1 was refused.</source>
        <translation>Die Anmeldung bei %1 wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The login at %1 was refused: %2</source>
        <translation>Die Anmeldung bei %1 wurde abgelehnt: %2</translation>
    </message>
</context>
<context>
    <name>TCPUsersLogic</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please fill in all requested fields!</source>
        <translation>Bitte alle geforderten Felder ausfüllen!</translation>
    </message>
    <message>
        <source>Passwords do not match!</source>
        <translation>Die Passwörter stimmen nicht überein!</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Zarnik CC - Error</source>
        <translation>Zarnik CC - Fehler</translation>
    </message>
    <message>
        <source>Insufficient rights!</source>
        <translation>Unzureichende Rechte!</translation>
    </message>
    <message>
        <source>user name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>TeamBan</name>
    <message>
        <source>permanent</source>
        <translation>dauerhaft</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) left</source>
        <translation>
            <numerusform>noch %n Tag</numerusform>
            <numerusform>noch %n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) left</source>
        <translation>
            <numerusform>noch %n Stunde</numerusform>
            <numerusform>noch %n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>No &quot;guid&quot; column.</source>
        <translation>Keine Spalte „guid“.</translation>
    </message>
    <message>
        <source>Row %1: no GUID or a time that is not a number.</source>
        <translation>Zeile %1: keine GUID oder eine Zeit, die keine Zahl ist.</translation>
    </message>
</context>
<context>
    <name>TeamBanTableModel</name>
    <message>
        <source>every server</source>
        <translation>jeder Server</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>expired</source>
        <translation>abgelaufen</translation>
    </message>
    <message>
        <source>lifted</source>
        <translation>aufgehoben</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>TeamBans</name>
    <message>
        <source>cannot act: your account lacks !ban and !kick</source>
        <translation>kann nicht handeln: dem Konto fehlen !ban und !kick</translation>
    </message>
    <message>
        <source>(cut)</source>
        <translation>(gekürzt)</translation>
    </message>
</context>
<context>
    <name>TeamConnectionTest</name>
    <message>
        <source>The connection is not encrypted: the history and the password cross the network in the clear.</source>
        <translation>Die Verbindung ist nicht verschlüsselt: Die Historie und das Passwort gehen im Klartext über das Netz.</translation>
    </message>
</context>
<context>
    <name>TeamDatabase</name>
    <message>
        <source>the file name %1 holds a &apos;;&apos;, which the PostgreSQL driver cannot take</source>
        <translation>der Dateiname %1 enthält ein „;“, das der PostgreSQL-Treiber nicht verarbeiten kann</translation>
    </message>
</context>
<context>
    <name>TeamDatabasePage</name>
    <message>
        <source>Share the player history and the watchlist with the other administrators through a PostgreSQL database.</source>
        <translation>Die Spielerhistorie und die Beobachtungsliste über eine PostgreSQL-Datenbank mit den anderen Administratoren teilen.</translation>
    </message>
    <message>
        <source>Use the team database</source>
        <translation>Die Team-Datenbank verwenden</translation>
    </message>
    <message>
        <source>Forget saved password</source>
        <translation>Gespeichertes Passwort vergessen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Choose the root certificate</source>
        <translation>Stammzertifikat auswählen</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>TLS (sslmode):</source>
        <translation>TLS (sslmode):</translation>
    </message>
    <message>
        <source>Root certificate:</source>
        <translation>Stammzertifikat:</translation>
    </message>
    <message>
        <source>Client certificate:</source>
        <translation>Client-Zertifikat:</translation>
    </message>
    <message>
        <source>Client key:</source>
        <translation>Client-Schlüssel:</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Connection works: %1</source>
        <translation>Verbindung funktioniert: %1</translation>
    </message>
    <message>
        <source>Not encrypted for sure: with &quot;%1&quot; the history and the password may cross the network in the clear, and no certificate is checked. Choose verify-full and the root certificate of the server.</source>
        <translation>Nicht sicher verschlüsselt: Mit „%1“ können die Historie und das Passwort im Klartext über das Netz gehen, und kein Zertifikat wird geprüft. verify-full und das Stammzertifikat des Servers wählen.</translation>
    </message>
    <message>
        <source>Root certificate</source>
        <translation>Stammzertifikat</translation>
    </message>
    <message>
        <source>Certificates (*.crt *.pem *.cer);;All files (*)</source>
        <translation>Zertifikate (*.crt *.pem *.cer);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>saved, not readable now</source>
        <translation>gespeichert, derzeit nicht lesbar</translation>
    </message>
    <message>
        <source>Enter the host and the database first.</source>
        <translation>Zuerst den Host und die Datenbank eingeben.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Verbinde mit %1…</translation>
    </message>
</context>
<context>
    <name>TeamReport</name>
    <message>
        <source>about %1: %2</source>
        <translation>über %1: %2</translation>
    </message>
    <message>
        <source>Report on %1 by %2 %3</source>
        <translation>Meldung über %1 von %2 %3</translation>
    </message>
</context>
<context>
    <name>TeamReportTableModel</name>
    <message>
        <source>closed by %1</source>
        <translation>geschlossen von %1</translation>
    </message>
    <message>
        <source>closed by %1: %2</source>
        <translation>geschlossen von %1: %2</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>claimed by %1</source>
        <translation>übernommen von %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>TeamReports</name>
    <message>
        <source>merged: names its writer</source>
        <translation>zusammengeführt: nennt den Verfasser</translation>
    </message>
    <message>
        <source>%1 (claimed by %2)</source>
        <translation>%1 (übernommen von %2)</translation>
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
        <translation>Zarnik CC - Über</translation>
    </message>
    <message>
        <source>Zarnik Control Center</source>
        <translation>Zarnik Control Center</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message>
        <source>Zarnik Control Center is provided &quot;as is&quot;, without warranty of any kind, express or implied, including but not limited to the warranties of merchantability, fitness for a particular purpose and non-infringement. In no event shall its authors be liable for any claim, damages or other liability arising from the use of this program or from the commands it sends to your servers.

Use it at your own risk, and only on servers you are allowed to administer.

If this program makes your life as an administrator easier, you are welcome to support its further development with a small donation through the button below. Thank you!</source>
        <translation>Zarnik Control Center wird „wie besehen“ bereitgestellt, ohne jegliche ausdrückliche oder stillschweigende Gewährleistung, einschließlich, aber nicht beschränkt auf die Gewährleistung der Marktgängigkeit, der Eignung für einen bestimmten Zweck und der Nichtverletzung von Rechten. In keinem Fall haften die Autoren für Ansprüche, Schäden oder sonstige Haftung, die aus der Nutzung dieses Programms oder aus den Befehlen entstehen, die es an Ihre Server sendet.

Die Nutzung erfolgt auf eigene Gefahr und nur auf Servern, die verwaltet werden dürfen.

Wenn dieses Programm das Leben als Administrator leichter macht, ist eine kleine Spende über die Schaltfläche unten zur Unterstützung der Weiterentwicklung herzlich willkommen. Vielen Dank!</translation>
    </message>
    <message>
        <source>Remote administration for Zarnik game servers.
Suggestions and bug reports are always welcome:</source>
        <translation>Fernverwaltung für Zarnik-Spielserver.
Vorschläge und Fehlerberichte sind immer willkommen:</translation>
    </message>
    <message>
        <source>Donate through PayPal</source>
        <translation>Über PayPal spenden</translation>
    </message>
    <message>
        <source>Donate with PayPal</source>
        <translation>Mit PayPal spenden</translation>
    </message>
</context>
<context>
    <name>Tfrm_ActiveTCPUsers</name>
    <message>
        <source>Active TCP Users / Chat</source>
        <translation>Aktive TCP-Benutzer / Chat</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Messages between the logged-in administrators; read-only</source>
        <translation>Nachrichten zwischen den angemeldeten Administratoren; schreibgeschützt</translation>
    </message>
    <message>
        <source>Active TCP users</source>
        <translation>Aktive TCP-Benutzer</translation>
    </message>
    <message>
        <source>Chat message</source>
        <translation>Chatnachricht</translation>
    </message>
    <message>
        <source>Message to all logged-in administrators</source>
        <translation>Nachricht an alle angemeldeten Administratoren</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Disconnect this user</source>
        <translation>Diesen Benutzer trennen</translation>
    </message>
</context>
<context>
    <name>Tfrm_Automation</name>
    <message>
        <source>Automation</source>
        <translation>Automatisierung</translation>
    </message>
    <message>
        <source>State on ser&amp;ver page:</source>
        <translation>Zustand auf der Ser&amp;verseite:</translation>
    </message>
    <message>
        <source>State on server page</source>
        <translation>Zustand auf der Serverseite</translation>
    </message>
    <message>
        <source>&amp;Pause all automation</source>
        <translation>Gesamte Automatisierung an&amp;halten</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>R&amp;ules</source>
        <translation>Re&amp;geln</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>A&amp;dd rule</source>
        <translation>Regel hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Remove rule</source>
        <translation>Regel &amp;entfernen</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>S&amp;witched on</source>
        <translation>E&amp;ingeschaltet</translation>
    </message>
    <message>
        <source>Ser&amp;vers:</source>
        <translation>Ser&amp;ver:</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>every server; or saved names, separated by commas</source>
        <translation>jeder Server; oder gespeicherte Namen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>&amp;Event:</source>
        <translation>&amp;Ereignis:</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>&amp;Match:</source>
        <translation>&amp;Muster:</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>a regular expression on the text without colour codes</source>
        <translation>ein regulärer Ausdruck auf dem Text ohne Farbcodes</translation>
    </message>
    <message>
        <source>&amp;Times:</source>
        <translation>&amp;Anzahl:</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>w&amp;ithin</source>
        <translation>&amp;innerhalb von</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>Innerhalb von</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>any time</source>
        <translation>beliebiger Zeit</translation>
    </message>
    <message>
        <source>E&amp;xempt from level:</source>
        <translation>A&amp;usgenommen ab Level:</translation>
    </message>
    <message>
        <source>Exempt from level</source>
        <translation>Ausgenommen ab Level</translation>
    </message>
    <message>
        <source>nobody</source>
        <translation>niemand</translation>
    </message>
    <message>
        <source>&amp;Cooldown:</source>
        <translation>A&amp;bklingzeit:</translation>
    </message>
    <message>
        <source>Cooldown</source>
        <translation>Abklingzeit</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>&amp;Forgive after:</source>
        <translation>&amp;Vergeben nach:</translation>
    </message>
    <message>
        <source>Forgive after</source>
        <translation>Vergeben nach</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>&amp;Actions:</source>
        <translation>Ak&amp;tionen:</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Tr&amp;y on past logs...</source>
        <translation>An alten Protokollen &amp;ausprobieren...</translation>
    </message>
    <message>
        <source>&amp;Schedules</source>
        <translation>&amp;Zeitpläne</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>A&amp;dd schedule</source>
        <translation>Zeitplan hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Remove schedule</source>
        <translation>Zeitplan &amp;entfernen</translation>
    </message>
    <message>
        <source>Run &amp;now</source>
        <translation>&amp;Jetzt ausführen</translation>
    </message>
    <message>
        <source>S&amp;kip next</source>
        <translation>Nächsten über&amp;springen</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>When:</source>
        <translation>Wann:</translation>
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
        <translation>HH:MM, HH:MM</translation>
    </message>
    <message>
        <source>&amp;Days:</source>
        <translation>&amp;Tage:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>every day; or e.g. Mon,Sat</source>
        <translation>jeden Tag; oder z. B. Mon,Sat</translation>
    </message>
    <message>
        <source>&amp;Players from:</source>
        <translation>&amp;Spieler von:</translation>
    </message>
    <message>
        <source>Players from</source>
        <translation>Spieler von</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>&amp;bis</translation>
    </message>
    <message>
        <source>Players to</source>
        <translation>Spieler bis</translation>
    </message>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>&amp;Lines:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>W&amp;arn minutes before:</source>
        <translation>&amp;Warnen Minuten vorher:</translation>
    </message>
    <message>
        <source>Warn minutes before</source>
        <translation>Warnen Minuten vorher</translation>
    </message>
    <message>
        <source>e.g. 15,5,1</source>
        <translation>z. B. 15,5,1</translation>
    </message>
    <message>
        <source>Warning te&amp;xt:</source>
        <translation>Warn&amp;text:</translation>
    </message>
    <message>
        <source>Warning text</source>
        <translation>Warntext</translation>
    </message>
    <message>
        <source>e.g. Restart in {minutes} minutes</source>
        <translation>z. B. Neustart in {minutes} Minuten</translation>
    </message>
    <message>
        <source>The switch acts now but could not be saved: %1</source>
        <translation>Der Schalter wirkt sofort, konnte aber nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Save the schedule first: &quot;Run now&quot; runs it as saved, on the page shown.</source>
        <translation>Zuerst den Zeitplan speichern: „Jetzt ausführen“ führt ihn wie gespeichert auf der angezeigten Seite aus.</translation>
    </message>
    <message>
        <source>Save the schedule first: only a saved one can skip.</source>
        <translation>Zuerst den Zeitplan speichern: Nur ein gespeicherter kann überspringen.</translation>
    </message>
    <message>
        <source>The automation could not be saved: %1</source>
        <translation>Die Automatisierung konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Saved; every server page runs it now.</source>
        <translation>Gespeichert; jede Serverseite führt sie jetzt aus.</translation>
    </message>
    <message>
        <source>A rule needs at least one action.</source>
        <translation>Eine Regel braucht mindestens eine Aktion.</translation>
    </message>
    <message>
        <source>One action a firing, the last one repeating.</source>
        <translation>Eine Aktion je Auslösung, die letzte wiederholt sich.</translation>
    </message>
    <message>
        <source>Automation (not saved)</source>
        <translation>Automatisierung (nicht gespeichert)</translation>
    </message>
</context>
<context>
    <name>Tfrm_Bans</name>
    <message>
        <source>Zarnik CC - Manage Bans</source>
        <translation>Zarnik CC - Sperren verwalten</translation>
    </message>
    <message>
        <source>Manage Bans</source>
        <translation>Sperren verwalten</translation>
    </message>
    <message>
        <source>Bans</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>&amp;Unban</source>
        <translation>&amp;Entsperren</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Selects the previous ban that matches the search term</source>
        <translation>Wählt die vorherige Sperre, die zum Suchbegriff passt</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Asks for a search term and selects the first ban that matches it</source>
        <translation>Fragt nach einem Suchbegriff und wählt die erste Sperre, die dazu passt</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Selects the next ban that matches the search term</source>
        <translation>Wählt die nächste Sperre, die zum Suchbegriff passt</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Tfrm_Connect</name>
    <message>
        <source>Zarnik CC - Connect</source>
        <translation>Zarnik CC - Verbinden</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>The saved server to connect to</source>
        <translation>Der gespeicherte Server, mit dem verbunden wird</translation>
    </message>
    <message>
        <source>Manage servers</source>
        <translation>Server verwalten</translation>
    </message>
    <message>
        <source>Manage the saved servers</source>
        <translation>Die gespeicherten Server verwalten</translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation>-&gt;</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>saved, not readable now: type it for this connection</source>
        <translation>gespeichert, derzeit nicht lesbar: für diese Verbindung eingeben</translation>
    </message>
</context>
<context>
    <name>Tfrm_EditServers</name>
    <message>
        <source>Zarnik CC - Edit Servers</source>
        <translation>Zarnik CC - Server bearbeiten</translation>
    </message>
    <message>
        <source>Servers:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Move the server up</source>
        <translation>Den Server nach oben verschieben</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move the server down</source>
        <translation>Den Server nach unten verschieben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Connect at start</source>
        <translation>Beim Start verbinden</translation>
    </message>
    <message>
        <source>saved, not readable now</source>
        <translation>gespeichert, derzeit nicht lesbar</translation>
    </message>
    <message>
        <source>Announce TeamSpeak joins and leaves here</source>
        <translation>TeamSpeak-Beitritte und -Abgänge hier ansagen</translation>
    </message>
    <message>
        <source>Forget saved password</source>
        <translation>Gespeichertes Passwort vergessen</translation>
    </message>
    <message>
        <source>Removes the saved password of this server when the list is saved</source>
        <translation>Entfernt das gespeicherte Passwort dieses Servers, wenn die Liste gespeichert wird</translation>
    </message>
    <message>
        <source>&amp;Forget saved password</source>
        <translation>Gespeichertes Passwort &amp;vergessen</translation>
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
        <translation>Doppelklick auf ein Programm startet es</translation>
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
        <translation>Su&amp;chen nach:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Tfrm_Main</name>
    <message>
        <source>Zarnik Control Center</source>
        <translation>Zarnik Control Center</translation>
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
        <translation>v 0.75</translation>
    </message>
    <message>
        <source>Zarnik Control Center    </source>
        <translation>Zarnik Control Center    </translation>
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
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Save console to file</source>
        <translation>Konsole in Datei speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Find in console</source>
        <translation>In der Konsole suchen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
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
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>Serverinfo</source>
        <translation>Serverinfo</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>External applications</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Comparative player list</source>
        <translation>Vergleichende Spielerliste</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Teamspeak Watch</source>
        <translation>Teamspeak-Überwachung</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Open &amp;logs</source>
        <translation>&amp;Protokolle öffnen</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Report a bug</source>
        <translation>&amp;Fehler melden</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Command list</source>
        <translation>Befehlsliste</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Ready...</source>
        <translation>Bereit...</translation>
    </message>
    <message>
        <source>v %1</source>
        <translation>v %1</translation>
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
        <translation>Spielerhistorie</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>Search logs</source>
        <translation>Protokolle durchsuchen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation>Ctrl+Shift+F</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>The saved passwords of %1 cannot be opened now: %2.

They stay saved as they are. Type the password in the connect dialog to connect this time.</source>
        <translation>Die gespeicherten Passwörter von %1 können derzeit nicht geöffnet werden: %2.

Sie bleiben unverändert gespeichert. Zum Verbinden dieses Mal das Passwort im Verbindungsdialog eingeben.</translation>
    </message>
    <message>
        <source>The password key could not be moved back into its file: %1.</source>
        <translation>Der Passwortschlüssel konnte nicht in seine Datei zurückverschoben werden: %1.</translation>
    </message>
    <message>
        <source>The password key could not be moved into the desktop&apos;s keyring: %1. It stays in its file.</source>
        <translation>Der Passwortschlüssel konnte nicht in den Schlüsselbund des Desktops verschoben werden: %1. Er bleibt in seiner Datei.</translation>
    </message>
    <message>
        <source>The password key is now kept in the desktop&apos;s keyring.</source>
        <translation>Der Passwortschlüssel liegt jetzt im Schlüsselbund des Desktops.</translation>
    </message>
    <message>
        <source>The password key is now kept in its file.</source>
        <translation>Der Passwortschlüssel liegt jetzt in seiner Datei.</translation>
    </message>
    <message>
        <source>Connect in new tab</source>
        <translation>In neuem Tab verbinden</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Tab schließen</translation>
    </message>
    <message>
        <source>Next server</source>
        <translation>Nächster Server</translation>
    </message>
    <message>
        <source>Previous server</source>
        <translation>Vorheriger Server</translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation>Server %1</translation>
    </message>
    <message>
        <source>ZarnikCC - Close tab</source>
        <translation>ZarnikCC - Tab schließen</translation>
    </message>
    <message>
        <source>Disconnect from %1 and close its tab?</source>
        <translation>Von %1 trennen und den Tab schließen?</translation>
    </message>
    <message>
        <source>TeamSpeak announcements paused: %1 is not open</source>
        <translation>TeamSpeak-Ansagen angehalten: %1 ist nicht geöffnet</translation>
    </message>
    <message>
        <source>Webhooks…</source>
        <translation>Webhooks…</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Team bans</source>
        <translation>Teamsperren</translation>
    </message>
    <message>
        <source>Ctrl+Shift+B</source>
        <translation>Ctrl+Shift+B</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation>Ctrl+Shift+T</translation>
    </message>
    <message>
        <source>&amp;Automation...</source>
        <translation>&amp;Automatisierung...</translation>
    </message>
</context>
<context>
    <name>Tfrm_Maps</name>
    <message>
        <source>Zarnik CC - Manage Maps</source>
        <translation>Zarnik CC - Karten verwalten</translation>
    </message>
    <message>
        <source>Manage Maps</source>
        <translation>Karten verwalten</translation>
    </message>
    <message>
        <source>Maps/Campaigns:</source>
        <translation>Karten/Kampagnen:</translation>
    </message>
    <message>
        <source>Maps and campaigns</source>
        <translation>Karten und Kampagnen</translation>
    </message>
    <message>
        <source>  Gametype  </source>
        <translation>  Spieltyp  </translation>
    </message>
    <message>
        <source>Single Map Objective</source>
        <translation>Single Map Objective</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Stopwatch</translation>
    </message>
    <message>
        <source>Last Man Standing</source>
        <translation>Last Man Standing</translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation>Kampagne</translation>
    </message>
    <message>
        <source>Enable cheats (devmap)</source>
        <translation>Cheats aktivieren (devmap)</translation>
    </message>
    <message>
        <source>   Load Map / Campaign</source>
        <translation>   Karte / Kampagne laden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Tfrm_Notification</name>
    <message>
        <source>ZarnikCC - Notification</source>
        <translation>ZarnikCC - Benachrichtigung</translation>
    </message>
    <message>
        <source>Zarnik Control Center</source>
        <translation>Zarnik Control Center</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation>Ton stoppen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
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
        <translation>Einstellungsseiten</translation>
    </message>
    <message>
        <source>Option page</source>
        <translation>Einstellungsseite</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Auto-connect to first server</source>
        <translation>Automatisch mit dem ersten Server verbinden</translation>
    </message>
    <message>
        <source>Auto-log all console output </source>
        <translation>Alle Konsolenausgaben automatisch protokollieren </translation>
    </message>
    <message>
        <source>Auto-reconnect on connection loss</source>
        <translation>Bei Verbindungsverlust automatisch neu verbinden</translation>
    </message>
    <message>
        <source>Use command completion</source>
        <translation>Befehlsvervollständigung verwenden</translation>
    </message>
    <message>
        <source>Minimize to tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show connects, disconnects, general infos</source>
        <translation>Verbindungen, Trennungen und allgemeine Infos anzeigen</translation>
    </message>
    <message>
        <source>Show warnings by zarnik</source>
        <translation>Warnungen von Zarnik anzeigen</translation>
    </message>
    <message>
        <source>Show global chat</source>
        <translation>Globalen Chat anzeigen</translation>
    </message>
    <message>
        <source>Show kicks made by zarnik</source>
        <translation>Rauswürfe durch Zarnik anzeigen</translation>
    </message>
    <message>
        <source>Show all votings and results</source>
        <translation>Alle Abstimmungen und Ergebnisse anzeigen</translation>
    </message>
    <message>
        <source>Show etpro map announcements and popups</source>
        <translation>ETPro-Kartenansagen und -Popups anzeigen</translation>
    </message>
    <message>
        <source>Show kills (lots of messages on busy servers)</source>
        <translation>Kills anzeigen (viele Meldungen auf vollen Servern)</translation>
    </message>
    <message>
        <source>Show all console.log output</source>
        <translation>Die gesamte Ausgabe von console.log anzeigen</translation>
    </message>
    <message>
        <source>Show rcon commands sent by zarnik</source>
        <translation>Von Zarnik gesendete Rcon-Befehle anzeigen</translation>
    </message>
    <message>
        <source>Show zrk headlines</source>
        <translation>Zrk-Überschriften anzeigen</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Current Font</source>
        <translation>Aktuelle Schriftart</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Default text color</source>
        <translation>Standard-Textfarbe</translation>
    </message>
    <message>
        <source>Click to choose the color</source>
        <translation>Klicken, um die Farbe zu wählen</translation>
    </message>
    <message>
        <source>General infos text color</source>
        <translation>Textfarbe für allgemeine Infos</translation>
    </message>
    <message>
        <source>Kills text color</source>
        <translation>Textfarbe für Kills</translation>
    </message>
    <message>
        <source>Chat text color</source>
        <translation>Textfarbe für Chat</translation>
    </message>
    <message>
        <source>Kick, vote, warnings text color</source>
        <translation>Textfarbe für Rauswürfe, Abstimmungen, Warnungen</translation>
    </message>
    <message>
        <source>ETPro announcements text color</source>
        <translation>Textfarbe für ETPro-Ansagen</translation>
    </message>
    <message>
        <source>Console log and rcon text color</source>
        <translation>Textfarbe für Konsolenprotokoll und Rcon</translation>
    </message>
    <message>
        <source>Console background color</source>
        <translation>Hintergrundfarbe der Konsole</translation>
    </message>
    <message>
        <source>Display all color codes</source>
        <translation>Alle Farbcodes anzeigen</translation>
    </message>
    <message>
        <source>Show timestamps in console</source>
        <translation>Zeitstempel in der Konsole anzeigen</translation>
    </message>
    <message>
        <source>Play sound on console activity</source>
        <translation>Ton bei Konsolenaktivität abspielen</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Highlight players with a &amp;level equal or higher than</source>
        <translation>Spieler mit einem &amp;Level gleich oder höher als diesem hervorheben</translation>
    </message>
    <message>
        <source>Highlight players on search &amp;terms (comma separated):</source>
        <translation>Spieler anhand von Such&amp;begriffen hervorheben (durch Kommas getrennt):</translation>
    </message>
    <message>
        <source>Show stats tooltip over players</source>
        <translation>Statistik-Tooltip über Spielern anzeigen</translation>
    </message>
    <message>
        <source>Show player names in their game colours</source>
        <translation>Spielernamen in ihren Spielfarben anzeigen</translation>
    </message>
    <message>
        <source>Off shows the names as received, colour codes included</source>
        <translation>Aus zeigt die Namen wie empfangen, mit Farbcodes</translation>
    </message>
    <message>
        <source>External Programs</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>External program</source>
        <translation>Externes Programm</translation>
    </message>
    <message>
        <source>The saved program shown and edited below</source>
        <translation>Das gespeicherte Programm, das unten angezeigt und bearbeitet wird</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Path to application:</source>
        <translation>&amp;Pfad zum Programm:</translation>
    </message>
    <message>
        <source>Browse for program</source>
        <translation>Nach Programm suchen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse for the program</source>
        <translation>Nach dem Programm suchen</translation>
    </message>
    <message>
        <source>Application pa&amp;rameters:</source>
        <translation>Programm&amp;parameter:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Start the program with these parameters</source>
        <translation>Das Programm mit diesen Parametern starten</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Show notification messagebox</source>
        <translation>Benachrichtigungsfenster anzeigen</translation>
    </message>
    <message>
        <source>Also show desktop notifications</source>
        <translation>Auch Desktop-Benachrichtigungen anzeigen</translation>
    </message>
    <message>
        <source>Play notification sound:</source>
        <translation>Benachrichtigungston abspielen:</translation>
    </message>
    <message>
        <source>Notification sound file</source>
        <translation>Datei des Benachrichtigungstons</translation>
    </message>
    <message>
        <source>Browse for sound</source>
        <translation>Nach Ton suchen</translation>
    </message>
    <message>
        <source>Browse for a sound file</source>
        <translation>Nach einer Tondatei suchen</translation>
    </message>
    <message>
        <source>Loop sound</source>
        <translation>Ton wiederholen</translation>
    </message>
    <message>
        <source>Console message containing  one of these terms</source>
        <translation>Konsolenmeldung, die einen dieser Begriffe enthält</translation>
    </message>
    <message>
        <source>Notification terms</source>
        <translation>Benachrichtigungsbegriffe</translation>
    </message>
    <message>
        <source>Terms separated by commas</source>
        <translation>Begriffe durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Connect/disconnect of a TCP user</source>
        <translation>Verbinden/Trennen eines TCP-Benutzers</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Kommunikationsfehler</translation>
    </message>
    <message>
        <source>Raise an example notification</source>
        <translation>Eine Beispielbenachrichtigung auslösen</translation>
    </message>
    <message>
        <source>TS Watch</source>
        <translation>TS-Überwachung</translation>
    </message>
    <message>
        <source>Enable Teamspeak Watch</source>
        <translation>Teamspeak-Überwachung einschalten</translation>
    </message>
    <message>
        <source> Settings  </source>
        <translation> Einstellungen  </translation>
    </message>
    <message>
        <source>Server &amp;address:</source>
        <translation>Server&amp;adresse:</translation>
    </message>
    <message>
        <source>Server port (&amp;UDP):</source>
        <translation>Server-Port (&amp;UDP):</translation>
    </message>
    <message>
        <source>Server &amp;query port (TCP):</source>
        <translation>Server-&amp;Query-Port (TCP):</translation>
    </message>
    <message>
        <source>Send connects / disconnects into the game</source>
        <translation>Verbindungen / Trennungen ins Spiel senden</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Open chat window on tcp broadcast</source>
        <translation>Chatfenster bei TCP-Rundsendung öffnen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>External Apps</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Teamspeak</source>
        <translation>Teamspeak</translation>
    </message>
    <message>
        <source>Try on past logs</source>
        <translation>An alten Protokollen ausprobieren</translation>
    </message>
    <message>
        <source>Count how often the search terms would have fired in the logs of the last 7 days</source>
        <translation>Zählen, wie oft die Suchbegriffe in den Protokollen der letzten 7 Tage ausgelöst hätten</translation>
    </message>
    <message>
        <source>Keep the password key in the desktop&apos;s keyring</source>
        <translation>Den Passwortschlüssel im Schlüsselbund des Desktops aufbewahren</translation>
    </message>
    <message>
        <source>Saved server passwords are sealed with a key. Off: the key is a file only you can read, beside the configuration. On: the desktop&apos;s keyring keeps it, and the desktop may ask you to unlock the keyring.</source>
        <translation>Gespeicherte Serverpasswörter sind mit einem Schlüssel versiegelt. Aus: Der Schlüssel ist eine Datei neben der Konfiguration, die nur der eigene Benutzer lesen kann. Ein: Der Schlüsselbund des Desktops bewahrt ihn auf, und der Desktop fragt eventuell nach dem Entsperren des Schlüsselbunds.</translation>
    </message>
    <message>
        <source>Team database</source>
        <translation>Team-Datenbank</translation>
    </message>
</context>
<context>
    <name>Tfrm_PastLogTrial</name>
    <message>
        <source>Try on past logs</source>
        <translation>An alten Protokollen ausprobieren</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>Begriffe</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>Beispiele</translation>
    </message>
    <message>
        <source>The logs keep no colour codes: with &quot;Display all color codes&quot; on, a term that spans a colour change is counted here but does not fire live.</source>
        <translation>Die Protokolle enthalten keine Farbcodes: Mit eingeschaltetem „Alle Farbcodes anzeigen“ wird ein Begriff, der über einen Farbwechsel reicht, hier gezählt, löst live aber nicht aus.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>Begriff</translation>
    </message>
    <message>
        <source>Would have fired</source>
        <translation>Hätte ausgelöst</translation>
    </message>
    <message numerus="yes">
        <source>Trying the terms on the logs of the last %n day(s)...</source>
        <translation>
            <numerusform>Die Begriffe werden an den Protokollen des letzten %n Tages ausprobiert...</numerusform>
            <numerusform>Die Begriffe werden an den Protokollen der letzten %n Tage ausprobiert...</numerusform>
        </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>There are no search terms to try.</source>
        <translation>Es gibt keine Suchbegriffe zum Ausprobieren.</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) in %1 log file(s) of the last seven days.</source>
        <translation>
            <numerusform>%n Zeile in %1 Protokolldatei(en) der letzten sieben Tage.</numerusform>
            <numerusform>%n Zeilen in %1 Protokolldatei(en) der letzten sieben Tage.</numerusform>
        </translation>
    </message>
    <message>
        <source>No line would have fired this term.</source>
        <translation>Keine Zeile hätte diesen Begriff ausgelöst.</translation>
    </message>
</context>
<context>
    <name>Tfrm_PlayerHistory</name>
    <message>
        <source>Player history</source>
        <translation>Spielerhistorie</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Search the player history</source>
        <translation>Die Spielerhistorie durchsuchen</translation>
    </message>
    <message>
        <source>Part of a name, GUID or IP</source>
        <translation>Teil eines Namens, einer GUID oder IP</translation>
    </message>
    <message>
        <source>Players found</source>
        <translation>Gefundene Spieler</translation>
    </message>
    <message>
        <source>Names, IPs and servers of the selected player</source>
        <translation>Namen, IPs und Server des gewählten Spielers</translation>
    </message>
    <message>
        <source>Name, IP or server</source>
        <translation>Name, IP oder Server</translation>
    </message>
    <message>
        <source>First seen</source>
        <translation>Zuerst gesehen</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Times seen</source>
        <translation>Anzahl gesehen</translation>
    </message>
    <message>
        <source>&amp;Watch this player…</source>
        <translation>Diesen Spieler &amp;beobachten…</translation>
    </message>
    <message>
        <source>&amp;Export incident…</source>
        <translation>Vorfall &amp;exportieren…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The player history is not available.</source>
        <translation>Die Spielerhistorie ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche…</translation>
    </message>
    <message numerus="yes">
        <source>The first %n players found.</source>
        <translation>
            <numerusform>Die ersten %n gefundenen Spieler.</numerusform>
            <numerusform>Die ersten %n gefundenen Spieler.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n player(s) found.</source>
        <translation>
            <numerusform>%n Spieler gefunden.</numerusform>
            <numerusform>%n Spieler gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>IPs</source>
        <translation>IPs</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>&amp;Ban on all servers…</source>
        <translation>Auf allen Servern &amp;sperren…</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>[%1] %2</source>
        <translation>[%1] %2</translation>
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
        <translation>Teams sperren</translation>
    </message>
    <message>
        <source>Lock Teams</source>
        <translation>Teams sperren</translation>
    </message>
    <message>
        <source>Unlock teams</source>
        <translation>Teams entsperren</translation>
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
        <translation>Teams mischen</translation>
    </message>
    <message>
        <source>Shuffle teams by XP</source>
        <translation>Teams nach XP mischen</translation>
    </message>
    <message>
        <source>Shuffle without restart</source>
        <translation>Mischen ohne Neustart</translation>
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
        <translation>Name</translation>
    </message>
    <message>
        <source>Move to Allies</source>
        <translation>Zu den Alliierten</translation>
    </message>
    <message>
        <source>Moves the selected Axis player to the Allies</source>
        <translation>Verschiebt den gewählten Spieler der Achse zu den Alliierten</translation>
    </message>
    <message>
        <source>Move to Axis</source>
        <translation>Zur Achse</translation>
    </message>
    <message>
        <source>Moves the selected Allies player to the Axis</source>
        <translation>Verschiebt den gewählten Spieler der Alliierten zur Achse</translation>
    </message>
    <message>
        <source>Allies</source>
        <translation>Alliierte</translation>
    </message>
    <message>
        <source>0 Axis</source>
        <translation>0 Achse</translation>
    </message>
    <message>
        <source>0 Spectators (hidden)</source>
        <translation>0 Zuschauer (ausgeblendet)</translation>
    </message>
    <message>
        <source>0 Allies</source>
        <translation>0 Alliierte</translation>
    </message>
</context>
<context>
    <name>Tfrm_Reconnect</name>
    <message>
        <source>Reconnecting...</source>
        <translation>Neue Verbindung...</translation>
    </message>
    <message>
        <source>Reconnecting in x seconds...</source>
        <translation>Neue Verbindung in x Sekunden...</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Tfrm_RuleTrial</name>
    <message>
        <source>Try on past logs</source>
        <translation>An alten Protokollen ausprobieren</translation>
    </message>
    <message>
        <source>&amp;Logs of:</source>
        <translation>&amp;Protokolle von:</translation>
    </message>
    <message>
        <source>Logs of</source>
        <translation>Protokolle von</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>Sto&amp;ppen</translation>
    </message>
    <message>
        <source>Firings</source>
        <translation>Auslösungen</translation>
    </message>
    <message>
        <source>Counts per step</source>
        <translation>Zählungen je Schritt</translation>
    </message>
    <message>
        <source>Nothing is sent: the rule decides on the logged lines at their times, as it would have live.</source>
        <translation>Es wird nichts gesendet: Die Regel entscheidet über die protokollierten Zeilen zu ihren Zeiten, wie sie es live getan hätte.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message numerus="yes">
        <source>%n firing(s)</source>
        <translation>
            <numerusform>%n Auslösung</numerusform>
            <numerusform>%n Auslösungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Rule &quot;%1&quot;: %2 matching &quot;%3&quot;</source>
        <translation>Regel „%1“: %2 passend zu „%3“</translation>
    </message>
    <message>
        <source>All servers</source>
        <translation>Alle Server</translation>
    </message>
    <message>
        <source>The period ends before it begins.</source>
        <translation>Der Zeitraum endet, bevor er beginnt.</translation>
    </message>
    <message>
        <source>Trying...</source>
        <translation>Probiere aus...</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Angehalten: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n file(s)</source>
        <translation>
            <numerusform>%1 in %n Datei</numerusform>
            <numerusform>%1 in %n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; the cap would have paused automation %n time(s)</source>
        <translation>
            <numerusform>; die Obergrenze hätte die Automatisierung %n-mal angehalten</numerusform>
            <numerusform>; die Obergrenze hätte die Automatisierung %n-mal angehalten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tfrm_SearchLogs</name>
    <message>
        <source>Search logs</source>
        <translation>Protokolle durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Term:</source>
        <translation>&amp;Begriff:</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Se&amp;rver:</source>
        <translation>Se&amp;rver:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation>B&amp;is:</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Lines around the hit</source>
        <translation>Zeilen um den Treffer</translation>
    </message>
    <message>
        <source>Search progress</source>
        <translation>Suchfortschritt</translation>
    </message>
    <message>
        <source>&amp;Export incident…</source>
        <translation>Vorfall &amp;exportieren…</translation>
    </message>
    <message numerus="yes">
        <source>%n hit(s)</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message>
        <source>All servers</source>
        <translation>Alle Server</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche...</translation>
    </message>
    <message>
        <source>Cancelled: %1</source>
        <translation>Abgebrochen: %1</translation>
    </message>
    <message numerus="yes">
        <source>Stopped at %n hit(s); narrow the search</source>
        <translation>
            <numerusform>Bei %n Treffer angehalten; die Suche eingrenzen</numerusform>
            <numerusform>Bei %n Treffern angehalten; die Suche eingrenzen</numerusform>
        </translation>
    </message>
    <message>
        <source>The log file can no longer be read.</source>
        <translation>Die Protokolldatei kann nicht mehr gelesen werden.</translation>
    </message>
    <message>
        <source>Export incident</source>
        <translation>Vorfall exportieren</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Minutes &amp;before:</source>
        <translation>Minuten &amp;davor:</translation>
    </message>
    <message>
        <source>Minutes &amp;after:</source>
        <translation>Minuten d&amp;anach:</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>%1 or its HTML copy exists already. Replace it?</source>
        <translation>%1 oder seine HTML-Kopie existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportiere...</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n line(s) to %1</source>
        <translation>
            <numerusform>%n Zeile nach %1 exportiert</numerusform>
            <numerusform>%n Zeilen nach %1 exportiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>Tfrm_Serverinfo</name>
    <message>
        <source>Serverinfo</source>
        <translation>Serverinfo</translation>
    </message>
    <message>
        <source>Servername:</source>
        <translation>Servername:</translation>
    </message>
    <message>
        <source>Not available...</source>
        <translation>Nicht verfügbar...</translation>
    </message>
    <message>
        <source>Map:</source>
        <translation>Karte:</translation>
    </message>
    <message>
        <source>Mod:</source>
        <translation>Mod:</translation>
    </message>
    <message>
        <source>Gametype:</source>
        <translation>Spieltyp:</translation>
    </message>
    <message>
        <source>Timelimit:</source>
        <translation>Zeitlimit:</translation>
    </message>
    <message>
        <source>Players:</source>
        <translation>Spieler:</translation>
    </message>
    <message>
        <source>Maxplayers:</source>
        <translation>Max. Spieler:</translation>
    </message>
    <message>
        <source>Privateslots:</source>
        <translation>Private Slots:</translation>
    </message>
    <message>
        <source>Passworded:</source>
        <translation>Mit Passwort:</translation>
    </message>
    <message>
        <source>Punkbuster:</source>
        <translation>Punkbuster:</translation>
    </message>
    <message>
        <source>ET Version:</source>
        <translation>ET-Version:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Zarnik:</source>
        <translation>Zarnik:</translation>
    </message>
</context>
<context>
    <name>Tfrm_Statistics</name>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Export &amp;PNG…</source>
        <translation>&amp;PNG exportieren…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>&amp;CSV exportieren…</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>All servers</source>
        <translation>Alle Server</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>P&amp;eriod:</source>
        <translation>Zeit&amp;raum:</translation>
    </message>
    <message>
        <source>Players over time</source>
        <translation>Spieler im Zeitverlauf</translation>
    </message>
    <message>
        <source>Average players by weekday and hour</source>
        <translation>Durchschnittliche Spieler nach Wochentag und Stunde</translation>
    </message>
    <message>
        <source>Unique players per day, new and returning</source>
        <translation>Verschiedene Spieler pro Tag, neue und wiederkehrende</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Most time played</source>
        <translation>Längste Spielzeit</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Players over &amp;time</source>
        <translation>Spieler im &amp;Zeitverlauf</translation>
    </message>
    <message>
        <source>&amp;Busy hours</source>
        <translation>&amp;Stoßzeiten</translation>
    </message>
    <message>
        <source>&amp;Maps</source>
        <translation>&amp;Karten</translation>
    </message>
    <message>
        <source>Players per &amp;day</source>
        <translation>Spieler pro &amp;Tag</translation>
    </message>
    <message>
        <source>M&amp;ost time played</source>
        <translation>&amp;Längste Spielzeit</translation>
    </message>
    <message>
        <source>Selected value</source>
        <translation>Gewählter Wert</translation>
    </message>
    <message>
        <source>Export the chart as PNG</source>
        <translation>Das Diagramm als PNG exportieren</translation>
    </message>
    <message>
        <source>Export the chart&apos;s figures as CSV</source>
        <translation>Die Zahlen des Diagramms als CSV exportieren</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>ZarnikCC - Error</source>
        <translation>ZarnikCC - Fehler</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Export figures</source>
        <translation>Zahlen exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>Tfrm_TCPUsers</name>
    <message>
        <source>Manage TCP Users</source>
        <translation>TCP-Benutzer verwalten</translation>
    </message>
    <message>
        <source>TCP user accounts</source>
        <translation>TCP-Benutzerkonten</translation>
    </message>
    <message>
        <source>&amp;Delete selected</source>
        <translation>Ausgewählte &amp;löschen</translation>
    </message>
    <message>
        <source>  Add / Update User  </source>
        <translation>  Benutzer hinzufügen / aktualisieren  </translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Update level</source>
        <translation>Level aktualisieren</translation>
    </message>
    <message>
        <source>Gives the selected account the level typed here</source>
        <translation>Gibt dem gewählten Konto das hier eingegebene Level</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Update password</source>
        <translation>Passwort aktualisieren</translation>
    </message>
    <message>
        <source>Gives the selected account the password typed here</source>
        <translation>Gibt dem gewählten Konto das hier eingegebene Passwort</translation>
    </message>
    <message>
        <source>Repeat password</source>
        <translation>Passwort wiederholen</translation>
    </message>
    <message>
        <source>&amp;Add new user</source>
        <translation>Neuen Benutzer &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Tfrm_TeamBan</name>
    <message>
        <source>Every saved server</source>
        <translation>Jeder gespeicherte Server</translation>
    </message>
    <message>
        <source>These servers:</source>
        <translation>Diese Server:</translation>
    </message>
    <message>
        <source>Ban on all servers</source>
        <translation>Auf allen Servern sperren</translation>
    </message>
    <message>
        <source>Cheating</source>
        <translation>Cheaten</translation>
    </message>
    <message>
        <source>Teamkilling</source>
        <translation>Teamkilling</translation>
    </message>
    <message>
        <source>Insults</source>
        <translation>Beleidigungen</translation>
    </message>
    <message>
        <source>Spam</source>
        <translation>Spam</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> Stunden</translation>
    </message>
    <message>
        <source>Evidence: what happened, demo or screenshot names, a link</source>
        <translation>Beweise: was passiert ist, Namen von Demos oder Screenshots, ein Link</translation>
    </message>
    <message>
        <source>&amp;GUID:</source>
        <translation>&amp;GUID:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation>&amp;Grund:</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <source>N&amp;ote:</source>
        <translation>N&amp;otiz:</translation>
    </message>
    <message>
        <source>Team ban of %1</source>
        <translation>Teamsperre von %1</translation>
    </message>
    <message>
        <source>Attach incident export</source>
        <translation>Vorfallsexport anhängen</translation>
    </message>
    <message>
        <source>Adds the server&apos;s logged lines around the player&apos;s last sighting to the note</source>
        <translation>Fügt der Notiz die protokollierten Zeilen des Servers um die letzte Sichtung des Spielers hinzu</translation>
    </message>
    <message>
        <source>Waiting for the incident export…</source>
        <translation>Warte auf den Vorfallsexport…</translation>
    </message>
    <message numerus="yes">
        <source>Incident export: %n line(s) to attach.</source>
        <translation>
            <numerusform>Vorfallsexport: %n Zeile zum Anhängen.</numerusform>
            <numerusform>Vorfallsexport: %n Zeilen zum Anhängen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Collecting the incident export…</source>
        <translation>Vorfallsexport wird gesammelt…</translation>
    </message>
</context>
<context>
    <name>Tfrm_TeamBans</name>
    <message>
        <source>&amp;Edit…</source>
        <translation>&amp;Bearbeiten…</translation>
    </message>
    <message>
        <source>&amp;Lift</source>
        <translation>&amp;Aufheben</translation>
    </message>
    <message>
        <source>Team bans</source>
        <translation>Teamsperren</translation>
    </message>
    <message>
        <source>Name, GUID, address or reason</source>
        <translation>Name, GUID, Adresse oder Grund</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>Lifted</source>
        <translation>Aufgehoben</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>E&amp;xport CSV…</source>
        <translation>CSV e&amp;xportieren…</translation>
    </message>
    <message>
        <source>&amp;Import CSV…</source>
        <translation>CSV &amp;importieren…</translation>
    </message>
    <message>
        <source>Export team bans</source>
        <translation>Teamsperren exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Die Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Import team bans</source>
        <translation>Teamsperren importieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>Die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 bans imported; these rows were left out:
%2</source>
        <translation>%1 Sperren importiert; diese Zeilen wurden ausgelassen:
%2</translation>
    </message>
</context>
<context>
    <name>Tfrm_TeamReports</name>
    <message>
        <source>&amp;Claim</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>C&amp;lose…</source>
        <translation>Sch&amp;ließen…</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Close report</source>
        <translation>Meldung schließen</translation>
    </message>
    <message>
        <source>Outcome:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>Warned</source>
        <translation>Verwarnt</translation>
    </message>
    <message>
        <source>Kicked</source>
        <translation>Hinausgeworfen</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Keine Maßnahme</translation>
    </message>
    <message>
        <source>Not reproducible</source>
        <translation>Nicht nachvollziehbar</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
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
        <translation>Teamspeak-Kanäle und -Spieler</translation>
    </message>
    <message>
        <source>&amp;Join this server</source>
        <translation>Diesem Server &amp;beitreten</translation>
    </message>
</context>
<context>
    <name>Watchlist</name>
    <message>
        <source>Watch this player</source>
        <translation>Diesen Spieler beobachten</translation>
    </message>
    <message>
        <source>Why is %1 watched? (shown when he joins)</source>
        <translation>Warum wird %1 beobachtet? (wird beim Beitritt angezeigt)</translation>
    </message>
    <message>
        <source>Watched player %1 joined %2</source>
        <translation>Beobachteter Spieler %1 ist %2 beigetreten</translation>
    </message>
    <message>
        <source>Watched player %1 joined %2: %3</source>
        <translation>Beobachteter Spieler %1 ist %2 beigetreten: %3</translation>
    </message>
</context>
<context>
    <name>WebhookSender</name>
    <message>
        <source>there is no such webhook</source>
        <translation>diesen Webhook gibt es nicht</translation>
    </message>
    <message>
        <source>The test message was dropped.</source>
        <translation>Die Testnachricht wurde verworfen.</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
    <message>
        <source>too many requests (HTTP 429): waiting %1 s</source>
        <translation>zu viele Anfragen (HTTP 429): warte %1 s</translation>
    </message>
    <message>
        <source>The test message was accepted.</source>
        <translation>Die Testnachricht wurde angenommen.</translation>
    </message>
    <message>
        <source>Webhook %1 (%2) keeps failing: %3 attempts in a row failed, the last with: %4. Its alerts are tried again later and dropped when they keep failing.</source>
        <translation>Webhook %1 (%2) schlägt wiederholt fehl: %3 Versuche in Folge sind fehlgeschlagen, der letzte mit: %4. Seine Meldungen werden später erneut versucht und verworfen, wenn sie weiter fehlschlagen.</translation>
    </message>
    <message>
        <source>The test message was not accepted: %1.</source>
        <translation>Die Testnachricht wurde nicht angenommen: %1.</translation>
    </message>
</context>
<context>
    <name>Webhooks</name>
    <message numerus="yes">
        <source>(%n earlier alert(s) to this webhook dropped)</source>
        <translation>
            <numerusform>(%n frühere Meldung an diesen Webhook verworfen)</numerusform>
            <numerusform>(%n frühere Meldungen an diesen Webhook verworfen)</numerusform>
        </translation>
    </message>
    <message>
        <source>Webhooks</source>
        <translation>Webhooks</translation>
    </message>
</context>
<context>
    <name>WebhooksPage</name>
    <message>
        <source>Reports</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Watched players</source>
        <translation>Beobachtete Spieler</translation>
    </message>
    <message>
        <source>Team bans</source>
        <translation>Teamsperren</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Automatisierung</translation>
    </message>
    <message>
        <source>Connections lost and back</source>
        <translation>Verbindungen verloren und zurück</translation>
    </message>
    <message>
        <source>Send alerts to a Discord channel, an ntfy topic or any web address that takes JSON, for administrators who are away.</source>
        <translation>Meldungen an einen Discord-Kanal, ein ntfy-Thema oder eine beliebige Webadresse senden, die JSON annimmt, für Administratoren, die nicht da sind.</translation>
    </message>
    <message>
        <source>Webhooks</source>
        <translation>Webhooks</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Only while no administrator is connected to the server</source>
        <translation>Nur solange kein Administrator mit dem Server verbunden ist</translation>
    </message>
    <message>
        <source>Send test</source>
        <translation>Test senden</translation>
    </message>
    <message>
        <source>(saved address, locked)</source>
        <translation>(gespeicherte Adresse, gesperrt)</translation>
    </message>
    <message>
        <source>(no address)</source>
        <translation>(keine Adresse)</translation>
    </message>
    <message>
        <source>Saved, but locked: type the address to replace it</source>
        <translation>Gespeichert, aber gesperrt: die Adresse eingeben, um sie zu ersetzen</translation>
    </message>
    <message>
        <source>https://…</source>
        <translation>https://…</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Sende...</translation>
    </message>
    <message>
        <source>Not sent: %1.</source>
        <translation>Nicht gesendet: %1.</translation>
    </message>
</context>
<context>
    <name>autoaction</name>
    <message>
        <source>unknown action &quot;%1&quot;</source>
        <translation>unbekannte Aktion „%1“</translation>
    </message>
    <message>
        <source>ban needs the seconds (0 = forever) and a reason</source>
        <translation>ban braucht die Sekunden (0 = für immer) und einen Grund</translation>
    </message>
    <message>
        <source>the seconds of a ban must be a number</source>
        <translation>die Sekunden einer Sperre müssen eine Zahl sein</translation>
    </message>
    <message>
        <source>%1 takes nothing after it</source>
        <translation>nach %1 darf nichts folgen</translation>
    </message>
    <message>
        <source>%1 needs a text</source>
        <translation>%1 braucht einen Text</translation>
    </message>
    <message>
        <source>command needs a line to send</source>
        <translation>command braucht eine Zeile zum Senden</translation>
    </message>
    <message>
        <source>the command word of a command line cannot be a placeholder</source>
        <translation>das Befehlswort einer Befehlszeile kann kein Platzhalter sein</translation>
    </message>
    <message>
        <source>no player to act on</source>
        <translation>kein Spieler, auf den gewirkt werden kann</translation>
    </message>
    <message>
        <source>the seconds of a ban are not a number: %1</source>
        <translation>die Sekunden einer Sperre sind keine Zahl: %1</translation>
    </message>
    <message>
        <source>nothing to say</source>
        <translation>nichts zu sagen</translation>
    </message>
    <message>
        <source>no command to say it</source>
        <translation>kein Befehl, um es zu sagen</translation>
    </message>
</context>
<context>
    <name>commandargs</name>
    <message>
        <source>The %1 is empty; nothing was sent.</source>
        <translation>Das Feld „%1“ ist leer; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be sent: it must be one word without spaces or control characters. Nothing was sent.</source>
        <translation>Das Feld „%1“ mit „%2“ kann nicht gesendet werden: Es muss ein Wort ohne Leerzeichen oder Steuerzeichen sein. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be sent: it must be a number (digits only). Nothing was sent.</source>
        <translation>Das Feld „%1“ mit „%2“ kann nicht gesendet werden: Es muss eine Zahl sein (nur Ziffern). Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The %1 cannot be sent: it must not contain line breaks or other control characters. Nothing was sent.</source>
        <translation>Das Feld „%1“ kann nicht gesendet werden: Es darf keine Zeilenumbrüche oder anderen Steuerzeichen enthalten. Es wurde nichts gesendet.</translation>
    </message>
</context>
<context>
    <name>keyfile</name>
    <message>
        <source>the password keys could not be protected for this Windows user (error %1)</source>
        <translation>die Passwortschlüssel konnten für diesen Windows-Benutzer nicht geschützt werden (Fehler %1)</translation>
    </message>
    <message>
        <source>the password keys are protected for another Windows user or computer (error %1)</source>
        <translation>die Passwortschlüssel sind für einen anderen Windows-Benutzer oder Computer geschützt (Fehler %1)</translation>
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
        <translation>Letzte 24 Stunden</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <source>%1: not watched</source>
        <translation>%1: nicht beobachtet</translation>
    </message>
    <message>
        <source>%1: average %2, minimum %3, maximum %4</source>
        <translation>%1: Durchschnitt %2, Minimum %3, Maximum %4</translation>
    </message>
    <message>
        <source>%1 %2–%3</source>
        <translation>%1 %2–%3</translation>
    </message>
    <message>
        <source>%1: never watched</source>
        <translation>%1: nie beobachtet</translation>
    </message>
    <message>
        <source>%1: average %2 players</source>
        <translation>%1: durchschnittlich %2 Spieler</translation>
    </message>
    <message>
        <source>%1: %2 unique players, %3 new, %4 returning</source>
        <translation>%1: %2 verschiedene Spieler, %3 neu, %4 wiederkehrend</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Lade…</translation>
    </message>
    <message>
        <source>No samples yet</source>
        <translation>Noch keine Messwerte</translation>
    </message>
    <message>
        <source>%1: %2 – %3</source>
        <translation>%1: %2 – %3</translation>
    </message>
</context>
<context>
    <name>statstable</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Times played</source>
        <translation>Anzahl gespielt</translation>
    </message>
    <message>
        <source>Share of time</source>
        <translation>Zeitanteil</translation>
    </message>
    <message>
        <source>Average players</source>
        <translation>Durchschnittliche Spieler</translation>
    </message>
    <message>
        <source>Peak players</source>
        <translation>Höchste Spielerzahl</translation>
    </message>
    <message>
        <source>Average length</source>
        <translation>Durchschnittliche Dauer</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Time played</source>
        <translation>Spielzeit</translation>
    </message>
</context>
<context>
    <name>teamban</name>
    <message>
        <source>The player has no GUID that tells him apart: he cannot be banned by it.</source>
        <translation>Der Spieler hat keine GUID, die ihn unterscheidet: Er kann nicht über sie gesperrt werden.</translation>
    </message>
    <message>
        <source>Please enter a reason.</source>
        <translation>Bitte einen Grund eingeben.</translation>
    </message>
    <message>
        <source>Please enter how long the ban lasts.</source>
        <translation>Bitte angeben, wie lange die Sperre dauert.</translation>
    </message>
    <message>
        <source>Please choose at least one server.</source>
        <translation>Bitte mindestens einen Server wählen.</translation>
    </message>
    <message>
        <source>Banned by %1 on %2, until %3.</source>
        <translation>Gesperrt von %1 am %2, bis %3.</translation>
    </message>
    <message>
        <source>Servers: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>every server</source>
        <translation>jeder Server</translation>
    </message>
    <message>
        <source>Lifted by %1 on %2.</source>
        <translation>Aufgehoben von %1 am %2.</translation>
    </message>
    <message>
        <source>Earlier:</source>
        <translation>Früher:</translation>
    </message>
    <message>
        <source>%1, changed by %2 from &quot;%3&quot;, until %4</source>
        <translation>%1, geändert von %2 von „%3“, bis %4</translation>
    </message>
</context>
<context>
    <name>teamdb</name>
    <message>
        <source>Connected to the team database.</source>
        <translation>Mit der Team-Datenbank verbunden.</translation>
    </message>
    <message>
        <source>The team database cannot be reached.</source>
        <translation>Die Team-Datenbank ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The team database cannot be reached: %1</source>
        <translation>Die Team-Datenbank ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The team database refused the password: %1</source>
        <translation>Die Team-Datenbank hat das Passwort abgelehnt: %1</translation>
    </message>
    <message>
        <source>The team database refused the user: %1</source>
        <translation>Die Team-Datenbank hat den Benutzer abgelehnt: %1</translation>
    </message>
    <message>
        <source>The team database cannot be used: %1.</source>
        <translation>Die Team-Datenbank kann nicht verwendet werden: %1.</translation>
    </message>
    <message>
        <source>The team database refused a write, which is kept aside in the history file (the others go on): %1</source>
        <translation>Die Team-Datenbank hat einen Schreibvorgang abgelehnt, der in der Historiendatei beiseitegelegt wird (die anderen gehen weiter): %1</translation>
    </message>
    <message>
        <source>The team database was set up by a newer version of the program (schema %1); it is left as it is and not used.</source>
        <translation>Die Team-Datenbank wurde von einer neueren Version des Programms eingerichtet (Schema %1); sie bleibt unverändert und wird nicht verwendet.</translation>
    </message>
    <message>
        <source>The team database holds tables of another program; it is left as it is and not used.</source>
        <translation>Die Team-Datenbank enthält Tabellen eines anderen Programms; sie bleibt unverändert und wird nicht verwendet.</translation>
    </message>
    <message>
        <source>The PostgreSQL driver of Qt is missing (Debian package libqt6sql6-psql).</source>
        <translation>Der PostgreSQL-Treiber von Qt fehlt (Debian-Paket libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>The team database answered with an error.</source>
        <translation>Die Team-Datenbank hat mit einem Fehler geantwortet.</translation>
    </message>
    <message>
        <source>The team database answered with an error: %1</source>
        <translation>Die Team-Datenbank hat mit einem Fehler geantwortet: %1</translation>
    </message>
    <message>
        <source>The team database takes no writes just now (it is read-only); the sightings wait in the history file and go when it takes them again: %1</source>
        <translation>Die Team-Datenbank nimmt gerade keine Schreibvorgänge an (sie ist schreibgeschützt); die Sichtungen warten in der Historiendatei und gehen hinaus, sobald sie wieder angenommen werden: %1</translation>
    </message>
</context>
<context>
    <name>webhookbody</name>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
</context>
<context>
    <name>webhookconfig</name>
    <message>
        <source>no address</source>
        <translation>keine Adresse</translation>
    </message>
    <message>
        <source>its saved address cannot be opened now (the key is not at hand)</source>
        <translation>die gespeicherte Adresse kann derzeit nicht geöffnet werden (der Schlüssel ist nicht verfügbar)</translation>
    </message>
    <message>
        <source>the address is not an http or https address</source>
        <translation>die Adresse ist keine http- oder https-Adresse</translation>
    </message>
    <message>
        <source>the format &quot;%1&quot; is not one of discord, json, ntfy</source>
        <translation>das Format „%1“ ist keines von discord, json, ntfy</translation>
    </message>
    <message>
        <source>(an address that is not valid)</source>
        <translation>(eine ungültige Adresse)</translation>
    </message>
    <message>
        <source>The configuration file lists %1 webhooks, more than it can hold; the %2 entries found were read.</source>
        <translation>Die Konfigurationsdatei nennt %1 Webhooks, mehr als sie aufnehmen kann; die %2 gefundenen Einträge wurden gelesen.</translation>
    </message>
    <message>
        <source>The saved address of webhook %1 could not be read (%2); enter it again.</source>
        <translation>Die gespeicherte Adresse von Webhook %1 konnte nicht gelesen werden (%2); bitte erneut eingeben.</translation>
    </message>
    <message>
        <source>Could not save the webhook addresses in %1: %2</source>
        <translation>Die Webhook-Adressen konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Could not save the address of webhook %1 in %2: %3</source>
        <translation>Die Adresse von Webhook %1 konnte nicht in %2 gespeichert werden: %3</translation>
    </message>
</context>
<context>
    <name>webhookevents</name>
    <message>
        <source>Report by %1</source>
        <translation>Meldung von %1</translation>
    </message>
    <message>
        <source>Report by %1 against %2</source>
        <translation>Meldung von %1 gegen %2</translation>
    </message>
    <message>
        <source>Reporter</source>
        <translation>Meldender</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Watched player joined: %1</source>
        <translation>Beobachteter Spieler beigetreten: %1</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Team ban lifted: %1</source>
        <translation>Teamsperre aufgehoben: %1</translation>
    </message>
    <message>
        <source>Team ban: %1</source>
        <translation>Teamsperre: %1</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Läuft ab</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Automation: %1</source>
        <translation>Automatisierung: %1</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Connected again</source>
        <translation>Wieder verbunden</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Test from ZarnikCC</source>
        <translation>Test von ZarnikCC</translation>
    </message>
    <message>
        <source>This webhook works: ZarnikCC&apos;s alerts will arrive here.</source>
        <translation>Dieser Webhook funktioniert: Die Meldungen von ZarnikCC kommen hier an.</translation>
    </message>
</context>
</TS>
