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
    <name>IniFile</name>
    <message>
        <source>Zeichen, die sich nicht lesen ließen</source>
        <translation>characters that could not be read</translation>
    </message>
    <message>
        <source>Zeilen in einer anderen Zeichenkodierung (als Windows-1252 gelesen)</source>
        <translation>lines in another character encoding (read as Windows-1252)</translation>
    </message>
    <message>
        <source>Zeilen vor dem ersten Abschnitt</source>
        <translation>lines before the first section</translation>
    </message>
    <message>
        <source>ein Abschnitt, der mehrmals vorkommt</source>
        <translation>a section that appears more than once</translation>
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
    <name>KurzzeitweckerText</name>
    <message>
        <source>%1 Stunde</source>
        <translation>%1 hour</translation>
    </message>
    <message>
        <source>%1 Stunden</source>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>%1 Minute</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>%1 Minuten</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 Sekunde</source>
        <translation>%1 second</translation>
    </message>
    <message>
        <source>%1 Sekunden</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>Kurzzeitwecker</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Der Kurzzeitwecker ist abgelaufen</source>
        <translation>The timer has ended</translation>
    </message>
    <message>
        <source>%1 ist abgelaufen</source>
        <translation>%1 has ended</translation>
    </message>
    <message>
        <source>Der Kurzzeitwecker ist um %1 abgelaufen</source>
        <translation>The timer ended at %1</translation>
    </message>
    <message>
        <source>%1 ist um %2 abgelaufen</source>
        <translation>%1 ended at %2</translation>
    </message>
    <message>
        <source>%1, angehalten, noch %2</source>
        <translation>%1, paused, %2 left</translation>
    </message>
    <message>
        <source>%1, noch %2, endet um %3</source>
        <translation>%1, %2 left, ends at %3</translation>
    </message>
    <message>
        <source>%1: noch %2, angehalten</source>
        <translation>%1: %2 left, paused</translation>
    </message>
    <message>
        <source>%1: noch %2</source>
        <translation>%1: %2 left</translation>
    </message>
</context>
<context>
    <name>LxPlayer</name>
    <message>
        <source>Audioausgabe nicht verfügbar!</source>
        <translation>Audio output not available!</translation>
    </message>
</context>
<context>
    <name>LxRegistry</name>
    <message>
        <source>Tickora wird gerade beendet.</source>
        <translation>Tickora is shutting down.</translation>
    </message>
    <message>
        <source>Erledigt.</source>
        <translation>Done.</translation>
    </message>
</context>
<context>
    <name>MainSettings</name>
    <message>
        <source>ein Name, länger als jeder Dateiname</source>
        <translation>a name longer than any file name</translation>
    </message>
</context>
<context>
    <name>NamedColors</name>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Marineblau</source>
        <translation>Navy blue</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Blaugrün</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Minzgrün</source>
        <translation>Mint green</translation>
    </message>
    <message>
        <source>Gelbgrün</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Olivgrün</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Grau</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Silber</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Braun</source>
        <translation>Maroon</translation>
    </message>
</context>
<context>
    <name>NextEntryText</name>
    <message>
        <source>heute</source>
        <translation>today</translation>
    </message>
    <message>
        <source>morgen</source>
        <translation>tomorrow</translation>
    </message>
    <message>
        <source>am %1</source>
        <translation>on %1</translation>
    </message>
    <message>
        <source>am nächsten %1</source>
        <translation>next %1</translation>
    </message>
    <message>
        <source>am %1, %2</source>
        <translation>on %1, %2</translation>
    </message>
    <message>
        <source>Sound %1</source>
        <translation>sound %1</translation>
    </message>
    <message>
        <source>einmalig</source>
        <translation>one-off</translation>
    </message>
    <message>
        <source>Kein Eintrag des Zeitplans ist eingeschaltet.</source>
        <translation>No entry of the schedule is active.</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Als Nächstes %1 um %2: %3.</source>
        <translation>Next due %1 at %2: %3.</translation>
    </message>
</context>
<context>
    <name>PlanIni</name>
    <message>
        <source>unbekannte Zeilen in [%1]</source>
        <translation>unknown lines in [%1]</translation>
    </message>
    <message>
        <source>„%1%2“ mehrmals in [%3]</source>
        <translation>“%1%2” more than once in [%3]</translation>
    </message>
    <message>
        <source>Wochentage oder Ansagen, die sich nicht lesen ließen</source>
        <translation>days of the week or announcements that could not be read</translation>
    </message>
    <message>
        <source>unbekannte Wochentage</source>
        <translation>unknown days of the week</translation>
    </message>
    <message>
        <source>Wochentage oder Ansagen ohne passenden Eintrag</source>
        <translation>days of the week or announcements without a matching entry</translation>
    </message>
    <message>
        <source>ein Name, länger als jeder Dateiname</source>
        <translation>a name longer than any file name</translation>
    </message>
    <message>
        <source>ein Eintrag mit einem Soundnamen, länger als jeder Dateiname</source>
        <translation>an entry with a sound name longer than any file name</translation>
    </message>
    <message>
        <source>Einträge, die sich nicht ganz lesen ließen</source>
        <translation>entries that could not be read completely</translation>
    </message>
</context>
<context>
    <name>Planzeit</name>
    <message>
        <source>%1 (Standardsound)</source>
        <translation>%1 (standard sound)</translation>
    </message>
</context>
<context>
    <name>RelayCommand</name>
    <message>
        <source>Tickora hat unverständlich geantwortet.</source>
        <translation>Tickora gave an answer that could not be understood.</translation>
    </message>
</context>
<context>
    <name>RelayStore</name>
    <message>
        <source>„%1“ ist kein möglicher Ordnername.</source>
        <translation>“%1” cannot be a folder name.</translation>
    </message>
    <message>
        <source>Kein eigener Ordner ist nutzbar: weder $XDG_RUNTIME_DIR noch runtime-%1 in $TMPDIR oder /tmp.</source>
        <translation>No private folder can be used: neither $XDG_RUNTIME_DIR nor runtime-%1 in $TMPDIR or /tmp.</translation>
    </message>
    <message>
        <source>„%1“ gehört einem anderen Benutzer, ist kein Ordner oder ist eine Verknüpfung. Wenn er entfernt ist, geht es wieder.</source>
        <translation>“%1” belongs to another user, is not a folder or is a link. Once it is removed, it works again.</translation>
    </message>
    <message>
        <source>In den Ordner „%1“ kann nicht geschrieben werden.</source>
        <translation>The folder “%1” cannot be written to.</translation>
    </message>
    <message>
        <source>Der Registrierungsschlüssel HKEY_CURRENT_USER\%1 kann nicht beschrieben werden.</source>
        <translation>The registry key HKEY_CURRENT_USER\%1 cannot be written to.</translation>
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
    <name>SegmentedField</name>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Stunden</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Seconds</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Tickora läuft schon, kann aber nicht nach vorn geholt werden. %1</source>
        <translation>Tickora is already running but cannot be brought to the front. %1</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>60 Min.</source>
        <translation>60 min</translation>
    </message>
    <message>
        <source>30 Min.</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>15 Min.</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>Nur Plan</source>
        <translation>Schedule only</translation>
    </message>
    <message>
        <source>Zeit: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Nicht gespeichert! %1</source>
        <translation>Not saved! %1</translation>
    </message>
    <message>
        <source>Ruhezeit, Signal: %1</source>
        <translation>Quiet hours, signal: %1</translation>
    </message>
    <message>
        <source>Signal: %1</source>
        <translation>Signal: %1</translation>
    </message>
    <message>
        <source>Standardsound: %1</source>
        <translation>Standard sound: %1</translation>
    </message>
    <message>
        <source>Lautstärke: %1%</source>
        <translation>Volume: %1%</translation>
    </message>
    <message>
        <source>%1 - (Zeit: %2)</source>
        <translation>%1 - (Time: %2)</translation>
    </message>
</context>
<context>
    <name>TBackFontDlg</name>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>TBackFontDlgTexts</name>
    <message>
        <source>Schrifteinstellungen</source>
        <translation>Font settings</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Schrift&amp;größe (%d-%d):</source>
        <translation>Font &amp;size (%d-%d):</translation>
    </message>
    <message>
        <source>&amp;Fett</source>
        <translation>&amp;Bold</translation>
    </message>
    <message>
        <source>Das ist eine Vorschau, wie der Text aussehen wird.</source>
        <translation>This is a preview of how the text will look.</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>O&amp;K</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Alles &amp;markieren</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source> (Hintergrund)</source>
        <translation> (background)</translation>
    </message>
    <message>
        <source>Schriftfarbe und Hintergrundfarbe sind identisch!<byte value="xd"/>
Soll trotzdem fortgesetzt werden?</source>
        <translation>Font color and background color are the same!<byte value="xd"/>
Continue anyway?</translation>
    </message>
    <message>
        <source>Schriftart: %s</source>
        <translation>Font: %s</translation>
    </message>
    <message>
        <source>Schriftfarbe: %s</source>
        <translation>Font color: %s</translation>
    </message>
    <message>
        <source>Schriftgröße (%d bis %d): %s</source>
        <translation>Font size (%d to %d): %s</translation>
    </message>
    <message>
        <source>Hintergrundfarbe: %s</source>
        <translation>Background color: %s</translation>
    </message>
</context>
<context>
    <name>TDatePicker</name>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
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
    <message>
        <source>&amp;ZEITPLAN</source>
        <translation>S&amp;CHEDULE</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Ansage</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Minimieren</source>
        <translation>&amp;Minimize</translation>
    </message>
    <message>
        <source>Soll das Programm wirklich beendet werden?</source>
        <translation>Do you really want to exit the program?</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden!<byte value="xd"/>Soll das Programm trotzdem geschlossen werden?</source>
        <translation>The settings could not be saved!<byte value="xd"/>Close the program anyway?</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden!
Die Änderungen gelten weiter und werden beim nächsten gelungenen Speichern mitgespeichert.</source>
        <translation>The settings could not be saved!
The changes still apply and will be saved with the next save that succeeds.</translation>
    </message>
    <message>
        <source>Damit sie nicht verloren gehen, stehen sie in der Datei:
%1
Um sie zu übernehmen, beenden Sie Tickora und kopieren Sie diese Datei nach „%2“.</source>
        <translation>So that they are not lost, they are in the file:
%1
To use them, exit Tickora and copy this file to “%2”.</translation>
    </message>
    <message>
        <source>Damit sie nicht verloren gehen, stehen sie in diesen Dateien (die letzte ist die neueste):
%1
Um sie zu übernehmen, beenden Sie Tickora und kopieren Sie die gewünschte Datei nach „%2“.</source>
        <translation>So that they are not lost, they are in these files (the last one is the newest):
%1
To use them, exit Tickora and copy the file you want to “%2”.</translation>
    </message>
    <message>
        <source>Beim letzten Beenden konnten die Einstellungen nicht in „%1“ gespeichert werden.
%2</source>
        <translation>When Tickora last exited, the settings could not be saved in “%1”.
%2</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei enthielt Einstellungen, die das Programm nicht geladen hatte.</source>
        <translation>The settings file held settings that the program had not loaded.</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei enthielt, was das Programm nicht unverändert übernehmen konnte: %1.</source>
        <translation>The settings file held what the program could not take over unchanged: %1.</translation>
    </message>
    <message>
        <source>%1 Sie wurde vor dem Speichern als Kopie aufbewahrt:
%2</source>
        <translation>%1 It was kept as a copy before saving:
%2</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei „%1“ konnte nicht gelesen werden: %2.
Damit nichts verloren geht, wurde sie nicht überschrieben, sondern umbenannt in:
%3</source>
        <translation>The settings file “%1” could not be read: %2.
So that nothing is lost, it was not overwritten but renamed to:
%3</translation>
    </message>
    <message>
        <source>Die Einstellungen des Programms stehen jetzt in der neuen Datei „%1“.</source>
        <translation>The program&apos;s settings are now in the new file “%1”.</translation>
    </message>
    <message>
        <source>Kurzzeitwecker</source>
        <translation>Countdown timers</translation>
    </message>
    <message>
        <source>Leertaste hält an oder lässt weiterlaufen, Entf beendet</source>
        <translation>Space pauses or resumes, Delete ends</translation>
    </message>
    <message>
        <source>&amp;Kurzzeitwecker</source>
        <translation>Countdown &amp;timers</translation>
    </message>
    <message>
        <source>&amp;Signalmodus</source>
        <translation>&amp;Signal mode</translation>
    </message>
    <message>
        <source>&amp;Lautstärke</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>Erinnerung &amp;erledigt</source>
        <translation>Reminder &amp;done</translation>
    </message>
    <message>
        <source>&amp;Fenster wiederherstellen</source>
        <translation>R&amp;estore window</translation>
    </message>
    <message>
        <source>%1 (Keine Sprachausgabe erreichbar.)</source>
        <translation>%1 (No speech output available.)</translation>
    </message>
    <message>
        <source>Kein Befehl angegeben.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Das laufende Tickora kennt »%1« nicht.</source>
        <translation>The running Tickora does not know “%1”.</translation>
    </message>
    <message>
        <source>Tickora wird gerade beendet.</source>
        <translation>Tickora is shutting down.</translation>
    </message>
    <message>
        <source>&amp;Zeit ansagen</source>
        <comment>tray menu</comment>
        <translation>Sa&amp;y the time</translation>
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
<context>
    <name>TKurzzeitweckerDlg</name>
    <message>
        <source>Die Dauer ist null. Bitte geben Sie eine Dauer von mindestens einer Sekunde ein.</source>
        <translation>The duration is zero. Please enter a duration of at least one second.</translation>
    </message>
    <message>
        <source>Kurzzeitwecker</source>
        <translation>Countdown timer</translation>
    </message>
    <message>
        <source>&amp;Dauer:</source>
        <translation>&amp;Duration:</translation>
    </message>
    <message>
        <source>Stunden, Minuten und Sekunden</source>
        <translation>hours, minutes and seconds</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>wird beim Ablauf gesagt, leer lassen für keinen</source>
        <translation>said when the time is up, leave empty for none</translation>
    </message>
    <message>
        <source>&amp;Sound:</source>
        <translation>&amp;Sound:</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>O&amp;K</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TRuhezeitDlg</name>
    <message>
        <source>Ruhezeit</source>
        <translation>Quiet hours</translation>
    </message>
    <message>
        <source>&amp;Ruhezeit einschalten</source>
        <translation>Turn on &amp;quiet hours</translation>
    </message>
    <message>
        <source>&amp;Von:</source>
        <translation>&amp;From:</translation>
    </message>
    <message>
        <source>&amp;Bis:</source>
        <translation>&amp;To:</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>O&amp;K</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TScheduleList</name>
    <message>
        <source>Zeitplan</source>
        <translation>Schedule</translation>
    </message>
</context>
<context>
    <name>TScheduleRunner</name>
    <message>
        <source>Der Kurzzeitwecker braucht eine Dauer von mindestens einer Sekunde.</source>
        <translation>The timer needs a duration of at least one second.</translation>
    </message>
    <message>
        <source>Der Kurzzeitwecker läuft höchstens 99 Stunden 59 Minuten 59 Sekunden.</source>
        <translation>The timer runs 99 hours 59 minutes 59 seconds at most.</translation>
    </message>
    <message>
        <source>Es laufen schon %1 Kurzzeitwecker. Beenden Sie zuerst einen davon.</source>
        <translation>%1 timers are running already. End one of them first.</translation>
    </message>
    <message>
        <source>%1 gestellt auf %2, endet um %3</source>
        <translation>%1 set to %2, ends at %3</translation>
    </message>
    <message>
        <source>Dieser Kurzzeitwecker läuft nicht mehr.</source>
        <translation>This timer is no longer running.</translation>
    </message>
    <message>
        <source>%1 läuft weiter, noch %2</source>
        <translation>%1 goes on, %2 left</translation>
    </message>
    <message>
        <source>%1 ist schon abgelaufen.</source>
        <translation>%1 has ended already.</translation>
    </message>
    <message>
        <source>%1 angehalten, noch %2</source>
        <translation>%1 paused, %2 left</translation>
    </message>
    <message>
        <source>%1 beendet</source>
        <translation>%1 ended</translation>
    </message>
    <message>
        <source>Kein Kurzzeitwecker läuft.</source>
        <translation>No timer is running.</translation>
    </message>
    <message>
        <source>Keine Erinnerung wartet.</source>
        <translation>No reminder is waiting.</translation>
    </message>
    <message>
        <source>Erinnerung erledigt: %1</source>
        <translation>Reminder done: %1</translation>
    </message>
    <message>
        <source>Erinnerungen erledigt: %1</source>
        <translation>Reminders done: %1</translation>
    </message>
</context>
<context>
    <name>TStatusPanel</name>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>TTimePicker</name>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>Höher</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Tiefer</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>TVolumeDlg</name>
    <message>
        <source>Lautstärke der Sounds</source>
        <translation>Sound volume</translation>
    </message>
    <message>
        <source>&amp;Lautstärke:</source>
        <translation>&amp;Volume:</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>O&amp;K</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TZeitDlg</name>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Standardsound wählen</source>
        <translation>Choose standard sound</translation>
    </message>
    <message>
        <source>Neuen Zeitplan erstellen</source>
        <translation>Create new schedule entry</translation>
    </message>
    <message>
        <source>Zeit und Sound bearbeiten</source>
        <translation>Edit time and sound</translation>
    </message>
    <message>
        <source>&amp;Zeit:</source>
        <translation>&amp;Time:</translation>
    </message>
    <message>
        <source>Tage:</source>
        <translation>Days:</translation>
    </message>
    <message>
        <source>&amp;Werktage</source>
        <translation>&amp;Weekdays</translation>
    </message>
    <message>
        <source>Montag bis Freitag ankreuzen</source>
        <translation>check Monday to Friday</translation>
    </message>
    <message>
        <source>&amp;Täglich</source>
        <translation>&amp;Daily</translation>
    </message>
    <message>
        <source>alle sieben Tage ankreuzen</source>
        <translation>check all seven days</translation>
    </message>
    <message>
        <source>&amp;Einmalig am</source>
        <translation>&amp;One-off on</translation>
    </message>
    <message>
        <source>statt an Wochentagen nur einmal an einem Datum</source>
        <translation>only once on a date instead of on days of the week</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Wiederholen, bis e&amp;rledigt</source>
        <translation>&amp;Repeat until done</translation>
    </message>
    <message>
        <source>Sound und Ansage kommen wieder, bis Sie „Erinnerung erledigt“ wählen</source>
        <translation>sound and announcement come again until you choose “Reminder done”</translation>
    </message>
    <message>
        <source>a&amp;lle</source>
        <translation>e&amp;very</translation>
    </message>
    <message>
        <source> Minuten</source>
        <translation> minutes</translation>
    </message>
    <message>
        <source>&amp;höchstens</source>
        <translation>at &amp;most</translation>
    </message>
    <message>
        <source> Mal</source>
        <translation> times</translation>
    </message>
    <message>
        <source>A&amp;nsage:</source>
        <translation>&amp;Announcement:</translation>
    </message>
    <message>
        <source>Text, der nach dem Sound gesprochen wird</source>
        <translation>text spoken after the sound</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>O&amp;K</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Keine Sounds gefunden!</source>
        <translation>No sounds found!</translation>
    </message>
    <message>
        <source>Der %1 um %2 Uhr liegt in der Vergangenheit!<byte value="xd"/>
Bitte wählen Sie ein Datum und eine Zeit, die noch kommen.</source>
        <translation>%1 at %2 is in the past!<byte value="xd"/>
Please choose a date and a time still to come.</translation>
    </message>
    <message>
        <source>Es ist kein Wochentag gewählt!<byte value="xd"/>
Bitte kreuzen Sie mindestens einen Tag an, an dem der Eintrag erklingen soll.</source>
        <translation>No day of the week is chosen!<byte value="xd"/>
Please check at least one day on which the entry is to sound.</translation>
    </message>
    <message>
        <source>Um %1 Uhr wird schon ein Sound abgespielt!<byte value="xd"/>
Soll der Eintrag trotzdem erstellt werden?</source>
        <translation>A sound is already played at %1!<byte value="xd"/>
Create the entry anyway?</translation>
    </message>
</context>
<context>
    <name>TageFeld</name>
    <message>
        <source>erledigt (%1)</source>
        <translation>done (%1)</translation>
    </message>
    <message>
        <source>am %1</source>
        <translation>on %1</translation>
    </message>
    <message>
        <source>erledigt, %1</source>
        <translation>done, %1</translation>
    </message>
    <message>
        <source>, wiederholen alle %1 Min.</source>
        <translation>, repeat every %1 min.</translation>
    </message>
    <message>
        <source>, wiederholen jede Minute</source>
        <translation>, repeat every minute</translation>
    </message>
    <message>
        <source>, wiederholen alle %1 Minuten</source>
        <translation>, repeat every %1 minutes</translation>
    </message>
</context>
<context>
    <name>UnreadableReason</name>
    <message>
        <source>sie ist eine Verknüpfung auf „%1“, das es nicht gibt</source>
        <translation>it is a link to “%1”, which does not exist</translation>
    </message>
    <message>
        <source>sie ist eine Verknüpfung auf „%1“, keine gewöhnliche Datei</source>
        <translation>it is a link to “%1”, not an ordinary file</translation>
    </message>
    <message>
        <source>an ihrer Stelle steht ein Ordner</source>
        <translation>a folder stands in its place</translation>
    </message>
    <message>
        <source>sie ist keine gewöhnliche Datei</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>sie ist mit %1 MiB größer als die %2 MiB, die eine Einstellungsdatei haben darf</source>
        <translation>at %1 MiB it is larger than the %2 MiB a settings file may have</translation>
    </message>
    <message>
        <source>das Programm darf sie nicht lesen (%1)</source>
        <translation>the program may not read it (%1)</translation>
    </message>
    <message>
        <source>beim Lesen trat ein Fehler auf</source>
        <translation>an error occurred while reading it</translation>
    </message>
</context>
<context>
    <name>Wochentage</name>
    <message>
        <source>Mo</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Di</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Do</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>So</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Montag</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Dienstag</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mittwoch</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Donnerstag</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Freitag</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Samstag</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Sonntag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>täglich</source>
        <translation>daily</translation>
    </message>
    <message>
        <source> bis </source>
        <translation> to </translation>
    </message>
</context>
<context>
    <name>Zeitansage</name>
    <message>
        <source>Es ist %1.</source>
        <translation>It is %1.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Fehler beim Laden der Einstellungen!</source>
        <translation>Error loading the settings!</translation>
    </message>
</context>
</TS>
