<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>AutostartCaption</name>
    <message>
        <source>&amp;Mit der Sitzung starten</source>
        <translation>Start &amp;with the session</translation>
    </message>
    <message>
        <source>Ausführen bei &amp;Windows-Start</source>
        <translation>Run at &amp;Windows start</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: tickora [/systemstartup]
       tickora BEFEHL

Tickora spielt Sounds zu festgelegten Uhrzeiten und auf Wunsch jede volle,
halbe oder viertel Stunde einen Standardsound. Es läuft nur einmal je Benutzer;
ein zweiter Start holt das laufende Tickora nach vorne.

  /systemstartup  unsichtbar in der Symbolablage starten (so startet der
                  Autostart-Eintrag das Programm)
  -h, --help      diese Hilfe zeigen und beenden
  -V, --version   die Version zeigen und beenden

Befehle an das laufende Tickora, etwa für ein Tastenkürzel des Desktops; sie
sprechen und zeigen die Antwort hier (Exit-Status 0, 1 wenn Tickora nicht läuft
oder nicht antwortet, 2 bei falschen Angaben):
</source>
        <translation>Usage: tickora [/systemstartup]
       tickora COMMAND

Tickora plays sounds at set times of day and, if wished, a standard sound
every full, half or quarter hour. It runs only once per user; a second start
brings the running Tickora to the front.

  /systemstartup  start hidden in the notification area (as the autostart
                  entry starts the program)
  -h, --help      show this help and exit
  -V, --version   show the version and exit

Commands for the running Tickora, for example for a keyboard shortcut of the
desktop; they speak and show the answer here (exit status 0, 1 when Tickora
is not running or does not answer, 2 for wrong input):
</translation>
    </message>
    <message>
        <source>
Einstellungen und Zeitplan: $XDG_CONFIG_HOME/Tickora/Tickora.ini
Mehr in der Handbuchseite tickora(1) und in der Hilfe des Programms (F1).
</source>
        <translation>
Settings and schedule: $XDG_CONFIG_HOME/Tickora/Tickora.ini
More in the manual page tickora(1) and in the program&apos;s help (F1).
</translation>
    </message>
    <message>
        <source>Mehr mit »tickora --help«.</source>
        <translation>More with “tickora --help”.</translation>
    </message>
    <message>
        <source>unbekannte Option »%1«</source>
        <translation>unknown option “%1”</translation>
    </message>
</context>
<context>
    <name>KurzzeitweckerDauer</name>
    <message>
        <source>»%1« ist keine Dauer. So geht es: 90s, 10m oder 1h30m (h für Stunden, m für Minuten, s für Sekunden).</source>
        <translation>“%1” is not a duration. Write it as 90s, 10m or 1h30m (h for hours, m for minutes, s for seconds).</translation>
    </message>
    <message>
        <source>Der Kurzzeitwecker braucht eine Dauer von mindestens einer Sekunde.</source>
        <translation>A countdown timer needs a duration of at least one second.</translation>
    </message>
    <message>
        <source>Der Kurzzeitwecker läuft höchstens 99 Stunden 59 Minuten 59 Sekunden.</source>
        <translation>A countdown timer runs at most 99 hours 59 minutes 59 seconds.</translation>
    </message>
    <message>
        <source>Der Name eines Kurzzeitweckers hat höchstens %1 Zeichen.</source>
        <translation>The name of a countdown timer has at most %1 characters.</translation>
    </message>
</context>
<context>
    <name>RemoteCall</name>
    <message>
        <source>Tickora läuft, ist aber nicht erreichbar. %1</source>
        <translation>Tickora is running but cannot be reached. %1</translation>
    </message>
    <message>
        <source>Tickora läuft, hat aber nicht innerhalb von %1 Sekunden geantwortet; »%2« wurde nicht ausgeführt.</source>
        <translation>Tickora is running but did not answer within %1 seconds; “%2” was not carried out.</translation>
    </message>
    <message>
        <source>Tickora läuft nicht; »%1« braucht das laufende Tickora. Starten Sie es zuerst, etwa mit »tickora«.</source>
        <translation>Tickora is not running; “%1” needs the running Tickora. Start it first, for example with “tickora”.</translation>
    </message>
    <message>
        <source>Tickora läuft nicht und ließ sich nicht starten; »%1« wurde nicht ausgeführt.</source>
        <translation>Tickora is not running and could not be started; “%1” was not carried out.</translation>
    </message>
    <message>
        <source>Tickora wurde unsichtbar gestartet.</source>
        <translation>Tickora was started hidden.</translation>
    </message>
    <message>
        <source>Tickora wurde gestartet, hat sich aber gleich wieder beendet; »%1« wurde nicht ausgeführt.</source>
        <translation>Tickora was started but ended again at once; “%1” was not carried out.</translation>
    </message>
    <message>
        <source>Tickora wurde gestartet, nahm aber nicht innerhalb von %1 Sekunden Befehle an; »%2« wurde nicht ausgeführt.</source>
        <translation>Tickora was started but did not take commands within %1 seconds; “%2” was not carried out.</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>die Uhrzeit ansagen</source>
        <translation>say the time</translation>
    </message>
    <message>
        <source>DAUER [NAME]</source>
        <translation>DURATION [NAME]</translation>
    </message>
    <message>
        <source>einen Kurzzeitwecker stellen, DAUER etwa 90s, 10m oder 1h30m (startet Tickora unsichtbar, wenn es nicht läuft)</source>
        <translation>start a countdown timer, DURATION for example 90s, 10m or 1h30m (starts Tickora hidden when it is not running)</translation>
    </message>
    <message>
        <source>die laufenden Kurzzeitwecker ansagen</source>
        <translation>say the running countdown timers</translation>
    </message>
    <message>
        <source>wartende Erinnerungen als erledigt bestätigen</source>
        <translation>confirm the waiting reminders as done</translation>
    </message>
    <message>
        <source>den nächsten fälligen Eintrag ansagen (Uhrzeit, Tage, Text)</source>
        <translation>say the next entry due (time, days, text)</translation>
    </message>
    <message>
        <source>%1 erwartet keine weiteren Angaben, erhielt aber %2.</source>
        <translation>%1 takes nothing more, but was given %2.</translation>
    </message>
    <message>
        <source>%1 erwartet höchstens %2 Angaben; zu viel ist %3.</source>
        <translation>%1 takes at most %2 words; one too many is %3.</translation>
    </message>
    <message>
        <source>%1 erwartet %2.</source>
        <translation>%1 expects %2.</translation>
    </message>
    <message>
        <source>Die Angaben zu %1 dürfen keine Zeilenumbrüche oder Steuerzeichen enthalten.</source>
        <translation>The words after %1 must not contain line breaks or control characters.</translation>
    </message>
    <message>
        <source>»%1«</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>TForm1_SP</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Zeit ansagen</source>
        <translation>Say the &amp;time</translation>
    </message>
    <message>
        <source>&amp;Kurzzeitwecker...</source>
        <translation>&amp;Countdown timer...</translation>
    </message>
    <message>
        <source>Ku&amp;rzzeitwecker ansagen</source>
        <translation>Say countdown time&amp;rs</translation>
    </message>
    <message>
        <source>&amp;Erinnerung erledigt</source>
        <translation>Reminder &amp;done</translation>
    </message>
    <message>
        <source>In Symbolablage &amp;minimieren</source>
        <translation>&amp;Minimize to notification area</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;0 Nur Zeitplan verwenden</source>
        <translation>&amp;0 Use the schedule only</translation>
    </message>
    <message>
        <source>&amp;1 Standardsound jede volle Stunde</source>
        <translation>&amp;1 Standard sound every full hour</translation>
    </message>
    <message>
        <source>&amp;2 Standardsound jede halbe Stunde</source>
        <translation>&amp;2 Standard sound every half hour</translation>
    </message>
    <message>
        <source>&amp;3 Standardsound jede viertel Stunde</source>
        <translation>&amp;3 Standard sound every quarter hour</translation>
    </message>
    <message>
        <source>&amp;Standardsound wählen...</source>
        <translation>Choose standard &amp;sound...</translation>
    </message>
    <message>
        <source>&amp;Lautstärke der Sounds...</source>
        <translation>Sound &amp;volume...</translation>
    </message>
    <message>
        <source>Ruhe&amp;zeit...</source>
        <translation>&amp;Quiet hours...</translation>
    </message>
    <message>
        <source>Zeit&amp;ansage</source>
        <translation>Spoken &amp;time</translation>
    </message>
    <message>
        <source>&amp;Aus</source>
        <translation>&amp;Off</translation>
    </message>
    <message>
        <source>&amp;Statt des Standardsounds</source>
        <translation>&amp;Instead of the standard sound</translation>
    </message>
    <message>
        <source>&amp;Nach dem Standardsound</source>
        <translation>&amp;After the standard sound</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Schrifteinstellungen...</source>
        <translation>&amp;Font settings...</translation>
    </message>
    <message>
        <source>S&amp;prache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Hilfe...</source>
        <translation>&amp;Help...</translation>
    </message>
    <message>
        <source>&amp;Kurztasten...</source>
        <translation>&amp;Keyboard shortcuts...</translation>
    </message>
    <message>
        <source>&amp;Änderungen...</source>
        <translation>&amp;Changes...</translation>
    </message>
    <message>
        <source>&amp;Mail an den Programmierer...</source>
        <translation>&amp;Mail to the programmer...</translation>
    </message>
    <message>
        <source>Home&amp;page...</source>
        <translation>Home&amp;page...</translation>
    </message>
    <message>
        <source>&amp;Spenden...</source>
        <translation>&amp;Donate...</translation>
    </message>
    <message>
        <source>&amp;Aktualisierung...</source>
        <translation>&amp;Update...</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>&amp;Entfernen</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Sound &amp;wiedergeben/stoppen</source>
        <translation>&amp;Play/stop sound</translation>
    </message>
    <message>
        <source>Alle &amp;aktivieren</source>
        <translation>&amp;Activate all</translation>
    </message>
    <message>
        <source>Alle &amp;deaktivieren</source>
        <translation>&amp;Deactivate all</translation>
    </message>
    <message>
        <source>Die gewählte Sprache gilt ab dem nächsten Start von Tickora.</source>
        <translation>The chosen language applies from the next start of Tickora.</translation>
    </message>
</context>
<context>
    <name>THelpCommands</name>
    <message>
        <source>Dieses Programm spielt Sounds zu einer festgelegten Zeit ab.</source>
        <translation>This program plays sounds at set times.</translation>
    </message>
    <message>
        <source>Es ist ein Fehler beim Aktualisieren aufgetreten!<byte value="xd"/>
Die Datei &quot;%1&quot; konnte nicht gespeichert werden.</source>
        <translation>An error occurred while updating.<byte value="xd"/>
The file &quot;%1&quot; could not be saved.</translation>
    </message>
</context>
</TS>
