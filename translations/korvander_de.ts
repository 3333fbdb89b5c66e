<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ConnectCommand</name>
    <message>
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
</context>
<context>
    <name>InsertControls</name>
    <message>
        <source>Excess Songs:</source>
        <translation>Überzählige Titel:</translation>
    </message>
</context>
<context>
    <name>ReadCD</name>
    <message>
        <source>Unable to read CD. Please chack that there is a CD in the drive and that no other application is using it.</source>
        <translation>Die CD kann nicht gelesen werden. Bitte prüfen Sie, ob eine CD im Laufwerk liegt und kein anderes Programm das Laufwerk benutzt.</translation>
    </message>
</context>
<context>
    <name>SongsFill</name>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Some texts hold characters that the music database cannot store. They were written in the nearest Latin letters:
%1</source>
        <translation>Einige Texte enthalten Zeichen, die die Musikdatenbank nicht speichern kann. Sie wurden mit den ähnlichsten lateinischen Buchstaben geschrieben:
%1</translation>
    </message>
</context>
<context>
    <name>SourceIndexFile</name>
    <message>
        <source>it is not an audio-source index.</source>
        <translation>sie ist kein Audioquellen-Index.</translation>
    </message>
    <message>
        <source>it was written by a newer version of Korvander.</source>
        <translation>sie wurde von einer neueren Version von Korvander geschrieben.</translation>
    </message>
    <message>
        <source>line %1 is damaged.</source>
        <translation>Zeile %1 ist beschädigt.</translation>
    </message>
    <message>
        <source>it is too large to be an audio-source index.</source>
        <translation>sie ist zu groß für einen Audioquellen-Index.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Korvander</source>
        <translation>Über Korvander</translation>
    </message>
    <message>
        <source>Korvander</source>
        <translation>Korvander</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Build:</source>
        <translation>Build:</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>%1, built %2, Qt %3</source>
        <translation>%1, erstellt %2, Qt %3</translation>
    </message>
</context>
<context>
    <name>TAlbumEditor</name>
    <message>
        <source>Some songs on this album are also on the cassette insert. If you proceed, they will be removed from the insert.  Do you want to proceed?</source>
        <translation>Einige Titel dieses Albums sind auch auf dem Kassettencover. Wenn Sie fortfahren, werden sie vom Cover entfernt.  Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Please enter an album title.</source>
        <translation>Bitte geben Sie einen Albumtitel ein.</translation>
    </message>
    <message>
        <source>Please enter at least one song.</source>
        <translation>Bitte geben Sie mindestens einen Titel ein.</translation>
    </message>
    <message>
        <source>Please enter a title for the song.</source>
        <translation>Bitte geben Sie einen Namen für den Titel ein.</translation>
    </message>
    <message>
        <source>Please enter an artist for the album.</source>
        <translation>Bitte geben Sie einen Interpreten für das Album ein.</translation>
    </message>
    <message>
        <source>Please enter a song title.</source>
        <translation>Bitte geben Sie den Namen des Titels ein.</translation>
    </message>
    <message>
        <source>Please enter a valid time for the song, in the format MM:SS.</source>
        <translation>Bitte geben Sie eine gültige Zeit für den Titel im Format MM:SS ein.</translation>
    </message>
    <message>
        <source>There is a gap in the songs.</source>
        <translation>In der Titelliste ist eine Lücke.</translation>
    </message>
</context>
<context>
    <name>TAlbumSelector</name>
    <message>
        <source>Albums</source>
        <translation>Alben</translation>
    </message>
</context>
<context>
    <name>TArtistSelector</name>
    <message>
        <source>Artists</source>
        <translation>Interpreten</translation>
    </message>
</context>
<context>
    <name>TAssociation</name>
    <message>
        <source>Korvander</source>
        <translation>Korvander</translation>
    </message>
    <message>
        <source>Music Database for Cassettes</source>
        <translation>Musikdatenbank für Kassetten</translation>
    </message>
    <message>
        <source>Keep a music database and print cassette inserts</source>
        <translation>Musikdatenbank führen und Kassettencover drucken</translation>
    </message>
    <message>
        <source>cassette;tape;mixtape;music;database;insert;</source>
        <translation>Kassette;Band;Mixtape;Musik;Datenbank;Cover;Inlay;</translation>
    </message>
    <message>
        <source>Korvander Database</source>
        <translation>Korvander-Datenbank</translation>
    </message>
</context>
<context>
    <name>TAudioDecoder</name>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 holds no audio that can be decoded.</source>
        <translation>%1 enthält keinen Ton, der sich dekodieren lässt.</translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation>Das Lesen von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 could not be read as an audio file (%2).</source>
        <translation>%1 konnte nicht als Audiodatei gelesen werden (%2).</translation>
    </message>
    <message>
        <source>unknown format</source>
        <translation>unbekanntes Format</translation>
    </message>
    <message>
        <source>The audio of %1 could not be converted.</source>
        <translation>Der Ton von %1 konnte nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>%1 could not be read any further (%2).</source>
        <translation>%1 konnte nicht weiter gelesen werden (%2).</translation>
    </message>
    <message>
        <source>%1 is shorter than the part to be read.</source>
        <translation>%1 ist kürzer als der zu lesende Abschnitt.</translation>
    </message>
    <message>
        <source>%1 could not be decoded (%2).</source>
        <translation>%1 konnte nicht dekodiert werden (%2).</translation>
    </message>
    <message>
        <source>No audio file is open.</source>
        <translation>Es ist keine Audiodatei geöffnet.</translation>
    </message>
    <message>
        <source>The audio of %1 was asked for in another sample format than it was opened for.</source>
        <translation>Der Ton von %1 wurde in einem anderen Sample-Format angefordert als dem, für das die Datei geöffnet wurde.</translation>
    </message>
</context>
<context>
    <name>TBackgroundBitmapDlg</name>
    <message>
        <source>Unable to load </source>
        <translation>Das Bild kann nicht geladen werden: </translation>
    </message>
    <message>
        <source>.  Please check that it is a PNG, JPEG, BMP or GIF picture and that it is not damaged.</source>
        <translation>.  Bitte prüfen Sie, ob es ein PNG-, JPEG-, BMP- oder GIF-Bild und unbeschädigt ist.</translation>
    </message>
    <message>
        <source>PNG pictures</source>
        <translation>PNG-Bilder</translation>
    </message>
    <message>
        <source>JPEG pictures</source>
        <translation>JPEG-Bilder</translation>
    </message>
    <message>
        <source>Windows bitmaps</source>
        <translation>Windows-Bitmaps</translation>
    </message>
    <message>
        <source>GIF pictures</source>
        <translation>GIF-Bilder</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Portable pixmaps</source>
        <translation>Portable Pixmaps</translation>
    </message>
    <message>
        <source>X bitmaps</source>
        <translation>X-Bitmaps</translation>
    </message>
    <message>
        <source>X pixmaps</source>
        <translation>X-Pixmaps</translation>
    </message>
    <message>
        <source>TIFF pictures</source>
        <translation>TIFF-Bilder</translation>
    </message>
    <message>
        <source>WebP pictures</source>
        <translation>WebP-Bilder</translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The chosen picture as it will lie under the sides of the insert.</source>
        <translation>Das gewählte Bild, wie es unter den Seiten des Covers liegen wird.</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Anordnung</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Kacheln</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Zentrieren</translation>
    </message>
    <message>
        <source>&amp;Stretch</source>
        <translation>&amp;Strecken</translation>
    </message>
    <message>
        <source>The picture repeated at its own size.</source>
        <translation>Das Bild in seiner eigenen Größe wiederholt.</translation>
    </message>
    <message>
        <source>The picture once in each band, enlarged as far as it fits.</source>
        <translation>Das Bild einmal in jedem Streifen, so weit vergrößert, wie es passt.</translation>
    </message>
    <message>
        <source>The picture stretched over each band.</source>
        <translation>Das Bild über jeden Streifen gestreckt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Choose a picture file.</source>
        <translation>Eine Bilddatei wählen.</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Keines]</translation>
    </message>
    <message>
        <source>Musical Staff</source>
        <translation>Notenlinien</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The picture printed under the sides: none, the musical staff or a file.</source>
        <translation>Das Bild, das unter die Seiten gedruckt wird: keines, die Notenlinien oder eine Datei.</translation>
    </message>
    <message>
        <source>.  Its path is longer than %1 characters.</source>
        <translation>.  Sein Pfad ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>.  The picture is too large (%1 x %2 pixels); pictures of up to %3 pixels a side can be used.</source>
        <translation>.  Das Bild ist zu groß (%1 x %2 Pixel); Bilder mit bis zu %3 Pixeln je Seite können verwendet werden.</translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation>%1-Bilder</translation>
    </message>
    <message>
        <source>All pictures</source>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>Open Background Picture</source>
        <translation>Hintergrundbild öffnen</translation>
    </message>
</context>
<context>
    <name>TCDAudioDevice</name>
    <message>
        <source>No CD drive was found, or it cannot be opened.</source>
        <translation>Es wurde kein CD-Laufwerk gefunden, oder es lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The CD image or drive &quot;%1&quot; does not exist.</source>
        <translation>Das CD-Abbild oder Laufwerk „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>The CD image &quot;%1&quot; cannot be read.</source>
        <translation>Das CD-Abbild „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened as a CD drive or CD image.</source>
        <translation>„%1“ lässt sich nicht als CD-Laufwerk oder CD-Abbild öffnen.</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; cannot be read: no temporary copy can be written.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: Es lässt sich keine vorübergehende Kopie schreiben.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the cue sheet &quot;%2&quot; was not found.</source>
        <translation>Die in der CUE-Datei „%2“ genannte Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the sheet &quot;%2&quot; was not found.</source>
        <translation>Die in der Datei „%2“ genannte Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The CD audio device is not open.</source>
        <translation>Das CD-Audiogerät ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The drive&apos;s door is open.</source>
        <translation>Die Lade des Laufwerks ist offen.</translation>
    </message>
    <message>
        <source>There is no disc in the drive.</source>
        <translation>Im Laufwerk liegt keine CD.</translation>
    </message>
    <message>
        <source>The sound of this disc image cannot be played: its tracks are in audio files that only give their times. Only raw .bin images and CD-quality WAVE files (16-bit stereo, 44.1 kHz) can be played.</source>
        <translation>Der Ton dieses CD-Abbilds kann nicht abgespielt werden: Seine Titel liegen in Audiodateien, die nur ihre Zeiten angeben. Abspielen lassen sich nur rohe .bin-Abbilder und WAVE-Dateien in CD-Qualität (16 Bit Stereo, 44,1 kHz).</translation>
    </message>
    <message>
        <source>The disc cannot be ejected.</source>
        <translation>Die CD kann nicht ausgeworfen werden.</translation>
    </message>
    <message>
        <source>The disc has no sectors %1 to %2.</source>
        <translation>Die CD hat keine Sektoren %1 bis %2.</translation>
    </message>
    <message>
        <source>The sound of &quot;%1&quot; cannot be read.</source>
        <translation>Der Ton von „%1“ kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>TCDDeviceDialog</name>
    <message>
        <source>CD Device</source>
        <translation>CD-Gerät</translation>
    </message>
    <message>
        <source>Play and read CDs from:</source>
        <translation>CDs abspielen und lesen von:</translation>
    </message>
    <message>
        <source>Play and read CDs from</source>
        <translation>CDs abspielen und lesen von</translation>
    </message>
    <message>
        <source>The CD drives and the disc image to choose from; OK takes the one chosen.</source>
        <translation>Die CD-Laufwerke und das CD-Abbild zur Wahl; OK übernimmt das gewählte.</translation>
    </message>
    <message>
        <source>The system&apos;s CD drive</source>
        <translation>Das CD-Laufwerk des Systems</translation>
    </message>
    <message>
        <source>CD drive %1</source>
        <translation>CD-Laufwerk %1</translation>
    </message>
    <message>
        <source>Disc &amp;image file...</source>
        <translation>CD-&amp;Abbilddatei...</translation>
    </message>
    <message>
        <source>Chooses a disc image file to play and read as a CD.</source>
        <translation>Wählt eine CD-Abbilddatei, die wie eine CD abgespielt und gelesen wird.</translation>
    </message>
    <message>
        <source>Disc image %1</source>
        <translation>CD-Abbild %1</translation>
    </message>
    <message>
        <source>Disc Image File</source>
        <translation>CD-Abbilddatei</translation>
    </message>
    <message>
        <source>CD images (*.cue *.toc *.nrg *.bin);;All files (*)</source>
        <translation>CD-Abbilder (*.cue *.toc *.nrg *.bin);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The CD device could not be stored in the settings file.</source>
        <translation>Das CD-Gerät konnte nicht in der Einstellungsdatei gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>TCDPlayer</name>
    <message>
        <source>Only the track times of this disc image can be shown: its audio files cannot be played.</source>
        <translation>Von diesem CD-Abbild lassen sich nur die Titelzeiten zeigen: Seine Audiodateien können nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>Korvander CD Player</source>
        <translation>Korvander CD-Player</translation>
    </message>
    <message>
        <source>No audio output was found. The CD plays on without sound.</source>
        <translation>Es wurde keine Audioausgabe gefunden. Die CD spielt ohne Ton weiter.</translation>
    </message>
    <message>
        <source>Track and playing time</source>
        <translation>Titel und Spielzeit</translation>
    </message>
    <message>
        <source>TRACK</source>
        <translation>TITEL</translation>
    </message>
    <message>
        <source>PLAYING TIME</source>
        <translation>SPIELZEIT</translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation>10 Sekunden zurück</translation>
    </message>
    <message>
        <source>While the disc plays, goes back 10 seconds, into the previous track if need be.</source>
        <translation>Springt während der Wiedergabe 10 Sekunden zurück, wenn nötig in den vorigen Titel.</translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation>10 Sekunden vor</translation>
    </message>
    <message>
        <source>While the disc plays, goes forward 10 seconds, into the next track if need be.</source>
        <translation>Springt während der Wiedergabe 10 Sekunden vor, wenn nötig in den nächsten Titel.</translation>
    </message>
    <message>
        <source>POWER</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Closes the CD player window.</source>
        <translation>Schließt das Fenster des CD-Players.</translation>
    </message>
    <message>
        <source>CD &amp;Device...</source>
        <translation>CD-&amp;Gerät...</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>TRACKS</source>
        <translation>TITEL</translation>
    </message>
    <message>
        <source>TOTAL TIME</source>
        <translation>GESAMTZEIT</translation>
    </message>
    <message>
        <source>Tracks and total time of the disc</source>
        <translation>Titel und Gesamtzeit der CD</translation>
    </message>
    <message>
        <source>In Use</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation>N. bereit</translation>
    </message>
    <message>
        <source>There is no disc in the drive.</source>
        <translation>Im Laufwerk liegt keine CD.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>State of the drive</source>
        <translation>Status des Laufwerks</translation>
    </message>
    <message>
        <source>No CD drive was found.</source>
        <translation>Es wurde kein CD-Laufwerk gefunden.</translation>
    </message>
</context>
<context>
    <name>TCalibrationPage</name>
    <message>
        <source>Korvander calibration page: measured with a ruler, the rulers must be exactly 4 inches and 10 cm long.</source>
        <translation>Korvander-Kalibrierseite: Mit einem Lineal gemessen, müssen die Skalen genau 4 Zoll und 10 cm lang sein.</translation>
    </message>
    <message>
        <source>If they are shorter or longer, turn off &quot;fit to page&quot; or any scaling before printing the insert.</source>
        <translation>Sind sie kürzer oder länger, schalten Sie vor dem Drucken des Covers „An Seite anpassen“ und jede Skalierung aus.</translation>
    </message>
    <message>
        <source>4 inches</source>
        <translation>4 Zoll</translation>
    </message>
    <message>
        <source>10 cm</source>
        <translation>10 cm</translation>
    </message>
    <message>
        <source>This page has no room for the rulers across it: measure the outline of the insert, 4 inches wide, or print the page with fewer songs on the insert or in another layout.</source>
        <translation>Auf dieser Seite ist kein Platz für die Skala quer über die Seite: Messen Sie den Umriss des Covers, 4 Zoll breit, oder drucken Sie die Seite mit weniger Titeln auf dem Cover oder in einem anderen Layout.</translation>
    </message>
    <message>
        <source>This page has no room for the rulers down it beside the insert: measure the outline of the insert, or print the page with the sides side by side.</source>
        <translation>Auf dieser Seite ist neben dem Cover kein Platz für die Skala längs der Seite: Messen Sie den Umriss des Covers, oder drucken Sie die Seite im Layout mit nebeneinanderliegenden Seiten.</translation>
    </message>
</context>
<context>
    <name>TCancelDialog</name>
    <message>
        <source>Korvander</source>
        <translation>Korvander</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop printing.</source>
        <translation>Drucken abbrechen.</translation>
    </message>
</context>
<context>
    <name>TCassetteInsert</name>
    <message>
        <source>Korvander Cassette Insert</source>
        <translation>Korvander-Kassettencover</translation>
    </message>
    <message>
        <source>Illegal value in cassette playing time field. Please enter a time as MM:SS (e.g 1:35).</source>
        <translation>Ungültiger Wert im Feld für die Spielzeit der Kassette. Bitte geben Sie eine Zeit als MM:SS ein (z. B. 1:35).</translation>
    </message>
    <message>
        <source>&amp;1. Flaps on Top, Songs Side-by-Side</source>
        <translation>&amp;1. Klappen oben, Seiten nebeneinander</translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on top; sides next to each other</source>
        <translation>Cover-Layout|Klappen oben; Seiten nebeneinander</translation>
    </message>
    <message>
        <source>&amp;2. Flaps on Bottom, Songs Side-by-Side</source>
        <translation>&amp;2. Klappen unten, Seiten nebeneinander</translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on bottom; sides next to each other</source>
        <translation>Cover-Layout|Klappen unten; Seiten nebeneinander</translation>
    </message>
    <message>
        <source>&amp;3. Flaps on Top, Sides Stacked Vertically</source>
        <translation>&amp;3. Klappen oben, Seiten untereinander</translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on top; sides stacked vertically</source>
        <translation>Cover-Layout|Klappen oben; Seiten untereinander</translation>
    </message>
    <message>
        <source>&amp;4. Flaps on Bottom, Sides Stacked Vertically</source>
        <translation>&amp;4. Klappen unten, Seiten untereinander</translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on bottom; sides stacked vertically</source>
        <translation>Cover-Layout|Klappen unten; Seiten untereinander</translation>
    </message>
    <message>
        <source>&amp;Optimize</source>
        <translation>&amp;Optimieren</translation>
    </message>
    <message>
        <source>Optimize   Ctrl+O|Try to arrange songs so the tape is perfectly filled</source>
        <translation>Optimieren   Strg+O|Versuchen, die Titel so anzuordnen, dass das Band genau gefüllt ist</translation>
    </message>
    <message>
        <source>&amp;Randomize</source>
        <translation>&amp;Zufällig anordnen</translation>
    </message>
    <message>
        <source>Randomize   Ctrl+R|Scramble the arrangement of songs.</source>
        <translation>Zufällig anordnen   Strg+R|Die Titel in zufällige Reihenfolge bringen.</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Remove all songs from the cassette insert.</source>
        <translation>Alle Titel vom Kassettencover entfernen.</translation>
    </message>
    <message>
        <source>Open &amp;Tape...</source>
        <translation>&amp;Kassette öffnen...</translation>
    </message>
    <message>
        <source>Open a tape saved before.</source>
        <translation>Eine zuvor gespeicherte Kassette öffnen.</translation>
    </message>
    <message>
        <source>Save Tap&amp;e</source>
        <translation>Kassette &amp;speichern</translation>
    </message>
    <message>
        <source>Save the songs and texts of this tape.</source>
        <translation>Die Titel und Texte dieser Kassette speichern.</translation>
    </message>
    <message>
        <source>Save Tape &amp;As...</source>
        <translation>Kassette speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the songs and texts of this tape under a new name.</source>
        <translation>Die Titel und Texte dieser Kassette unter einem neuen Namen speichern.</translation>
    </message>
    <message>
        <source>&amp;Print Setup..</source>
        <translation>Drucker ein&amp;richten...</translation>
    </message>
    <message>
        <source>Change the printer and printer options.</source>
        <translation>Den Drucker und die Druckeroptionen ändern.</translation>
    </message>
    <message>
        <source>Print &amp;Insert...</source>
        <translation>&amp;Cover drucken...</translation>
    </message>
    <message>
        <source>Print Insert   Ctrl+P|Print the cassette insert</source>
        <translation>Cover drucken   Strg+P|Das Kassettencover drucken</translation>
    </message>
    <message>
        <source>Print &amp;Song List...</source>
        <translation>&amp;Titelliste drucken...</translation>
    </message>
    <message>
        <source>Print details about the songs on the cassette insert.</source>
        <translation>Angaben zu den Titeln auf dem Kassettencover drucken.</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>See the cassette insert as it will be printed.</source>
        <translation>Das Kassettencover so ansehen, wie es gedruckt wird.</translation>
    </message>
    <message>
        <source>Song List Previe&amp;w...</source>
        <translation>Titellisten-Vorsc&amp;hau...</translation>
    </message>
    <message>
        <source>See the song list as it will be printed.</source>
        <translation>Die Titelliste so ansehen, wie sie gedruckt wird.</translation>
    </message>
    <message>
        <source>Export Insert to P&amp;DF...</source>
        <translation>Cover als &amp;PDF exportieren...</translation>
    </message>
    <message>
        <source>Write the cassette insert to a PDF file.</source>
        <translation>Das Kassettencover in eine PDF-Datei schreiben.</translation>
    </message>
    <message>
        <source>Export Song List to PD&amp;F...</source>
        <translation>Titelliste als PD&amp;F exportieren...</translation>
    </message>
    <message>
        <source>Write the song list to a PDF file.</source>
        <translation>Die Titelliste in eine PDF-Datei schreiben.</translation>
    </message>
    <message>
        <source>Print Calibration Pa&amp;ge...</source>
        <translation>Kalibrierseite &amp;drucken...</translation>
    </message>
    <message>
        <source>Print rulers and the outline of the insert, to check that the printer does not scale.</source>
        <translation>Skalen und den Umriss des Covers drucken, um zu prüfen, dass der Drucker nicht skaliert.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Close the cassette insert window.</source>
        <translation>Das Fenster des Kassettencovers schließen.</translation>
    </message>
    <message>
        <source>&amp;Select Background Picture...</source>
        <translation>&amp;Hintergrundbild wählen...</translation>
    </message>
    <message>
        <source>Select Background Picture   Ctrl+B|Choose a bitmap to print as the background of the insert.</source>
        <translation>Hintergrundbild wählen   Strg+B|Ein Bild wählen, das als Hintergrund des Covers gedruckt wird.</translation>
    </message>
    <message>
        <source>Side &amp;Totals in Headings</source>
        <translation>Seiten&amp;summen in Überschriften</translation>
    </message>
    <message>
        <source>Print each side&apos;s total time in its heading on the insert.</source>
        <translation>Die Gesamtzeit jeder Seite in ihrer Überschrift auf dem Cover drucken.</translation>
    </message>
    <message>
        <source>Mark Songs on Tape</source>
        <translation>Titel auf Band markieren</translation>
    </message>
    <message>
        <source>Mark Songs on Tape|Indicate in the database that these songs are on a tape.</source>
        <translation>Titel auf Band markieren|In der Datenbank vermerken, dass diese Titel auf einem Band sind.</translation>
    </message>
    <message>
        <source>Tape Length|Enter the length in minutes:seconds of the tape</source>
        <translation>Bandlänge|Die Länge des Bandes in Minuten:Sekunden eingeben</translation>
    </message>
    <message>
        <source>Extra seconds per song|Amount to add or subtract from each song&apos;s time</source>
        <translation>Sekunden je Titel|Wert, der zur Zeit jedes Titels addiert oder von ihr abgezogen wird</translation>
    </message>
    <message>
        <source>Right click to change fonts.</source>
        <translation>Rechtsklick ändert die Schriftarten.</translation>
    </message>
    <message>
        <source>Front flap</source>
        <translation>Vorderseite</translation>
    </message>
    <message>
        <source>The text printed on the front flap of the insert.</source>
        <translation>Der Text, der auf die Vorderseite des Covers gedruckt wird.</translation>
    </message>
    <message>
        <source>Edge flap</source>
        <translation>Rücken</translation>
    </message>
    <message>
        <source>The text printed on the edge of the insert, along the spine.</source>
        <translation>Der Text, der auf den Rand des Covers gedruckt wird, den Rücken entlang.</translation>
    </message>
    <message>
        <source>Side 1</source>
        <translation>Seite 1</translation>
    </message>
    <message>
        <source>Side 2</source>
        <translation>Seite 2</translation>
    </message>
    <message>
        <source>Excess songs</source>
        <translation>Überzählige Titel</translation>
    </message>
    <message>
        <source>Length of side 1|</source>
        <translation>Länge von Seite 1|</translation>
    </message>
    <message>
        <source>Length of side 2|</source>
        <translation>Länge von Seite 2|</translation>
    </message>
    <message>
        <source>1 song, %1 of %2</source>
        <translation>1 Titel, %1 von %2</translation>
    </message>
    <message>
        <source>%1 songs, %2 of %3</source>
        <translation>%1 Titel, %2 von %3</translation>
    </message>
    <message>
        <source>Every song fits on the tape.</source>
        <translation>Alle Titel passen auf das Band.</translation>
    </message>
    <message>
        <source>1 song that does not fit on the tape</source>
        <translation>1 Titel, der nicht auf das Band passt</translation>
    </message>
    <message>
        <source>%1 songs that do not fit on the tape</source>
        <translation>%1 Titel, die nicht auf das Band passen</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Cover</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>Record Side &amp;1...</source>
        <translation>Seite &amp;1 aufnehmen...</translation>
    </message>
    <message>
        <source>Record Side &amp;2...</source>
        <translation>Seite &amp;2 aufnehmen...</translation>
    </message>
    <message>
        <source>Play side %1 to the cassette deck, every song at one loudness.</source>
        <translation>Seite %1 auf das Kassettendeck spielen, alle Titel gleich laut.</translation>
    </message>
    <message>
        <source>Save Side as Audio Fil&amp;e...</source>
        <translation>Seite als &amp;Audiodatei speichern...</translation>
    </message>
    <message>
        <source>Write side %1 to a WAV or FLAC file, every song at one loudness.</source>
        <translation>Seite %1 in eine WAV- oder FLAC-Datei schreiben, alle Titel gleich laut.</translation>
    </message>
    <message>
        <source>Save Side as A&amp;udio File...</source>
        <translation>Seite als &amp;Audiodatei speichern...</translation>
    </message>
    <message>
        <source>Write a side of the tape to a WAV or FLAC file, every song at one loudness.</source>
        <translation>Eine Seite der Kassette in eine WAV- oder FLAC-Datei schreiben, alle Titel gleich laut.</translation>
    </message>
</context>
<context>
    <name>TCassetteList</name>
    <message>
        <source>&amp;Remove Highlighted Song</source>
        <translation>Markierten Titel &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove the song and its copies from the insert.</source>
        <translation>Den Titel und seine Kopien vom Cover entfernen.</translation>
    </message>
    <message>
        <source>Move Song &amp;Up</source>
        <translation>Titel nach &amp;oben</translation>
    </message>
    <message>
        <source>Move the song one place earlier on the tape.</source>
        <translation>Den Titel einen Platz früher aufs Band setzen.</translation>
    </message>
    <message>
        <source>Move Song &amp;Down</source>
        <translation>Titel nach &amp;unten</translation>
    </message>
    <message>
        <source>Move the song one place later on the tape.</source>
        <translation>Den Titel einen Platz später aufs Band setzen.</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Not in the music database: %1</source>
        <translation>Nicht in der Musikdatenbank: %1</translation>
    </message>
</context>
<context>
    <name>TCassetteSection</name>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
</context>
<context>
    <name>TColorNotice</name>
    <message>
        <source>&amp;Do not show this notice again.</source>
        <translation>Diesen Hinweis &amp;nicht mehr zeigen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Color Notice</source>
        <translation>Hinweis zu den Farben</translation>
    </message>
    <message>
        <source>Your display driver handles more than 256 colors. As a </source>
        <translation>Ihr Grafiktreiber zeigt mehr als 256 Farben. Daher </translation>
    </message>
    <message>
        <source>result, some of the icons in Korvander might have </source>
        <translation>können einige Symbole in Korvander ungewöhnlich </translation>
    </message>
    <message>
        <source>unusual coloration. You can either change your video </source>
        <translation>gefärbt sein. Sie können entweder einen Grafiktreiber </translation>
    </message>
    <message>
        <source>driver to one that uses only 256 colors, or you can ignore </source>
        <translation>wählen, der nur 256 Farben nutzt, oder das Problem </translation>
    </message>
    <message>
        <source>the problem.</source>
        <translation>übergehen.</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
„%1 --help“ liefert weitere Informationen.
</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [file]
Korvander keeps a music database and prints cassette inserts.

Options:
  -h, --help     Show this help and end.
  -v, --version  Show the program&apos;s version and end.

Arguments:
  file           The music file (.mus) to open: the rest of the line,
                 blanks and all. A running Korvander opens it instead.
</source>
        <translation>Aufruf: %1 [Optionen] [Datei]
Korvander führt eine Musikdatenbank und druckt Kassettencover.

Optionen:
  -h, --help     Diese Hilfe zeigen und beenden.
  -v, --version  Die Version des Programms zeigen und beenden.

Argumente:
  Datei          Die zu öffnende Musikdatei (.mus): der Rest der Zeile
                 samt Leerzeichen. Läuft Korvander schon, öffnet es sie.
</translation>
    </message>
    <message>
        <source>Copyright (C) 2025 the Korvander developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Copyright (C) 2025 die Entwickler von Korvander
Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.
</translation>
    </message>
    <message>
        <source>
Writing a side of a tape to an audio file, without a window:
  %1 --record-side=N --tape=FILE --output=FILE [--lead-in=SECONDS]
           [--loudness=LUFS] [file]

  --record-side=N    The side to write: 1 or 2, as the insert spreads the
                     tape&apos;s songs.
  --tape=FILE        The tape file (.tape).
  --output=FILE      The audio file to write: .flac or .wav. Nothing is left
                     there when the side cannot be written.
  --lead-in=SECONDS  Silence before the first song, 0 to 60 (none unless
                     given).
  --loudness=LUFS    The loudness of every song, -40 to -6 (the one chosen
                     for recording in Korvander, -18 unless changed).
  file               The music file the tape&apos;s songs are in; without one, the
                     music file Korvander opened last.
It ends with 0 when the side was written, 1 when it could not be, naming the
song or file at fault.
</source>
        <translation>
Eine Seite einer Kassette ohne Fenster in eine Audiodatei schreiben:
  %1 --record-side=N --tape=DATEI --output=DATEI [--lead-in=SEKUNDEN]
           [--loudness=LUFS] [Datei]

  --record-side=N     Die zu schreibende Seite: 1 oder 2, so wie das Cover die
                      Titel der Kassette verteilt.
  --tape=DATEI        Die Kassettendatei (.tape).
  --output=DATEI      Die zu schreibende Audiodatei: .flac oder .wav. Ist die
                      Seite nicht zu schreiben, bleibt dort nichts zurück.
  --lead-in=SEKUNDEN  Stille vor dem ersten Titel, 0 bis 60 (ohne Angabe keine).
  --loudness=LUFS     Die Lautheit jedes Titels, -40 bis -6 (ohne Angabe die in
                      Korvander für Aufnahmen gewählte, anfangs -18).
  Datei               Die Musikdatei mit den Titeln der Kassette; ohne sie die
                      Musikdatei, die Korvander zuletzt geöffnet hat.
Der Rückgabewert ist 0, wenn die Seite geschrieben wurde, sonst 1; dann nennt
die Meldung den Titel oder die Datei, woran es lag.
</translation>
    </message>
    <message>
        <source>--%1 is only for --record-side.</source>
        <translation>--%1 gilt nur zusammen mit --record-side.</translation>
    </message>
    <message>
        <source>--record-side takes side 1 or 2, not &quot;%1&quot;.</source>
        <translation>--record-side erwartet Seite 1 oder 2, nicht „%1“.</translation>
    </message>
    <message>
        <source>--record-side needs the tape: --tape=FILE.</source>
        <translation>--record-side braucht die Kassette: --tape=DATEI.</translation>
    </message>
    <message>
        <source>--record-side needs the file to write: --output=FILE.</source>
        <translation>--record-side braucht die zu schreibende Datei: --output=DATEI.</translation>
    </message>
    <message>
        <source>--lead-in takes whole seconds from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--lead-in erwartet ganze Sekunden von %1 bis %2, nicht „%3“.</translation>
    </message>
    <message>
        <source>--loudness takes LUFS from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--loudness erwartet LUFS von %1 bis %2, nicht „%3“.</translation>
    </message>
</context>
<context>
    <name>TControlGridModel</name>
    <message>
        <source>not checked</source>
        <translation>nicht angekreuzt</translation>
    </message>
    <message>
        <source>checked</source>
        <translation>angekreuzt</translation>
    </message>
</context>
<context>
    <name>TCueSheet</name>
    <message>
        <source>&quot;%1&quot; cannot be read as a cue sheet.</source>
        <translation>„%1“ kann nicht als CUE-Datei gelesen werden.</translation>
    </message>
    <message>
        <source>The cue sheet &quot;%1&quot; cannot be read: %2</source>
        <translation>Die CUE-Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cue sheets cannot be read: the library libcue is not installed.</source>
        <translation>CUE-Dateien können nicht gelesen werden: Die Bibliothek libcue ist nicht installiert.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the cue sheet &quot;%2&quot; was not found.</source>
        <translation>Die in der CUE-Datei „%2“ genannte Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the cue sheet &quot;%2&quot; cannot be read.</source>
        <translation>Die in der CUE-Datei „%2“ genannte Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet &quot;%2&quot; starts at %3, past the end of its file &quot;%4&quot;, which is %5 long.</source>
        <translation>Titel %1 der CUE-Datei „%2“ beginnt bei %3, hinter dem Ende seiner Datei „%4“, die %5 lang ist.</translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet &quot;%2&quot; starts at %3, not after track %4 (%5).</source>
        <translation>Titel %1 der CUE-Datei „%2“ beginnt bei %3, nicht nach Titel %4 (%5).</translation>
    </message>
    <message>
        <source>The cue sheet &quot;%1&quot; lays out more than %2 hours of sound with its gaps.</source>
        <translation>Die CUE-Datei „%1“ beschreibt mit ihren Pausen mehr als %2 Stunden Ton.</translation>
    </message>
</context>
<context>
    <name>TCueText</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>it is not a text file.</source>
        <translation>sie ist keine Textdatei.</translation>
    </message>
    <message>
        <source>a quotation mark is not closed.</source>
        <translation>ein Anführungszeichen ist nicht geschlossen.</translation>
    </message>
    <message>
        <source>FILE names no file.</source>
        <translation>FILE nennt keine Datei.</translation>
    </message>
    <message>
        <source>the file name is too long.</source>
        <translation>der Dateiname ist zu lang.</translation>
    </message>
    <message>
        <source>the file name holds a control character.</source>
        <translation>der Dateiname enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>TRACK comes before any FILE line.</source>
        <translation>TRACK steht vor der ersten FILE-Zeile.</translation>
    </message>
    <message>
        <source>the sheet has more than %1 tracks, more than a CD holds.</source>
        <translation>die Datei hat mehr als %1 Titel, mehr als auf eine CD passen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a track number from 1 to 99.</source>
        <translation>„%1“ ist keine Titelnummer von 1 bis 99.</translation>
    </message>
    <message>
        <source>the track mode &quot;%1&quot; is not known.</source>
        <translation>der Titelmodus „%1“ ist unbekannt.</translation>
    </message>
    <message>
        <source>INDEX comes before any TRACK line.</source>
        <translation>INDEX steht vor der ersten TRACK-Zeile.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an index number from 0 to 99.</source>
        <translation>„%1“ ist keine Indexnummer von 0 bis 99.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time (minutes:seconds:frames).</source>
        <translation>„%1“ ist keine Zeit (Minuten:Sekunden:Frames).</translation>
    </message>
    <message>
        <source>the track has a second INDEX %1.</source>
        <translation>der Titel hat ein zweites INDEX %1.</translation>
    </message>
    <message>
        <source>INDEX 00 comes after INDEX 01.</source>
        <translation>INDEX 00 steht nach INDEX 01.</translation>
    </message>
    <message>
        <source>%1 comes before any TRACK line.</source>
        <translation>%1 steht vor der ersten TRACK-Zeile.</translation>
    </message>
    <message>
        <source>the gap of %1 is longer than a CD holds.</source>
        <translation>die Pause von %1 ist länger, als auf eine CD passt.</translation>
    </message>
    <message>
        <source>it has no tracks.</source>
        <translation>sie enthält keine Titel.</translation>
    </message>
    <message>
        <source>track %1 has no INDEX 01.</source>
        <translation>Titel %1 hat kein INDEX 01.</translation>
    </message>
    <message>
        <source>track %1 has its INDEX 00 after its INDEX 01.</source>
        <translation>Titel %1 hat sein INDEX 00 nach seinem INDEX 01.</translation>
    </message>
</context>
<context>
    <name>TDatabaseFieldDlg</name>
    <message>
        <source>Database Fields</source>
        <translation>Datenbankfelder</translation>
    </message>
    <message>
        <source>Text Field 1</source>
        <translation>Textfeld 1</translation>
    </message>
    <message>
        <source>Text Field 2</source>
        <translation>Textfeld 2</translation>
    </message>
    <message>
        <source>Multiple Choice Field 1</source>
        <translation>Auswahlfeld 1</translation>
    </message>
    <message>
        <source>Multiple Choice Field 2</source>
        <translation>Auswahlfeld 2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiv</translation>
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
        <source>Choices</source>
        <translation>Auswahlwerte</translation>
    </message>
</context>
<context>
    <name>TDocumentCommands</name>
    <message>
        <source>Korvander (*.mus);;All files (*)</source>
        <translation>Korvander (*.mus);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Korvander (*.mus)</source>
        <translation>Korvander (*.mus)</translation>
    </message>
    <message>
        <source>Export to dBase</source>
        <translation>Nach dBase exportieren</translation>
    </message>
    <message>
        <source>dBase (*.dbf)</source>
        <translation>dBase (*.dbf)</translation>
    </message>
    <message>
        <source>You are editing an album.  Are you sure you want to discard it?</source>
        <translation>Sie bearbeiten gerade ein Album.  Möchten Sie es wirklich verwerfen?</translation>
    </message>
    <message>
        <source>The current database has changed. Do you want to save it?</source>
        <translation>Die aktuelle Datenbank wurde geändert. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Unable to save file under this name.  Please try another file name.</source>
        <translation>Die Datei kann unter diesem Namen nicht gespeichert werden.  Bitte versuchen Sie einen anderen Dateinamen.</translation>
    </message>
    <message>
        <source>Save or cancel the album you are editing before merging another database.</source>
        <translation>Speichern oder verwerfen Sie das Album, das Sie bearbeiten, bevor Sie eine andere Datenbank damit zusammenführen.</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>You are editing an album.  Are you sure you want to exit Korvander?</source>
        <translation>Sie bearbeiten gerade ein Album.  Möchten Sie Korvander wirklich beenden?</translation>
    </message>
    <message>
        <source>You have modified your database.  Do you want to save the changes?</source>
        <translation>Sie haben Ihre Datenbank geändert.  Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>The music file was saved, but its audio-source index could not be written to &quot;%1&quot;: %2</source>
        <translation>Die Musikdatei wurde gespeichert, ihr Audioquellen-Index konnte aber nicht nach „%1“ geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <source>&amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFinder</name>
    <message>
        <source>Tabbed notebook has more pages than expected</source>
        <translation>Das Register hat mehr Seiten als erwartet</translation>
    </message>
    <message>
        <source>Save or cancel the album you are editing before searching the lists.</source>
        <translation>Speichern oder verwerfen Sie das Album, das Sie bearbeiten, bevor Sie die Listen durchsuchen.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>No match found.</source>
        <translation>Keine Übereinstimmung gefunden.</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Korvander Help</source>
        <translation>Korvander-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>The topics of the help; Enter opens the one chosen.</source>
        <translation>Die Themen der Hilfe; die Eingabetaste öffnet das gewählte.</translation>
    </message>
    <message>
        <source>Type a word</source>
        <translation>Ein Wort eingeben</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>The keywords of the help; the topics of the one chosen are listed below.</source>
        <translation>Die Stichwörter der Hilfe; die Themen des gewählten stehen darunter.</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Gefundene Themen</translation>
    </message>
    <message>
        <source>Enter opens the topic chosen.</source>
        <translation>Die Eingabetaste öffnet das gewählte Thema.</translation>
    </message>
    <message>
        <source>Type a &amp;word, or choose one from the list:</source>
        <translation>&amp;Wort eingeben oder aus der Liste wählen:</translation>
    </message>
    <message>
        <source>Topics found:</source>
        <translation>Gefundene Themen:</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
</context>
<context>
    <name>TInsertCommands</name>
    <message>
        <source>Go on as it is, or change to the layout with the sides side by side?</source>
        <translation>So fortfahren oder zum Layout mit nebeneinanderliegenden Seiten wechseln?</translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation>&amp;Fortfahren</translation>
    </message>
    <message>
        <source>&amp;Side by Side</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Go on all the same?</source>
        <translation>Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Export Insert to PDF</source>
        <translation>Cover als PDF exportieren</translation>
    </message>
    <message>
        <source>Export Song List to PDF</source>
        <translation>Titelliste als PDF exportieren</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written.</source>
        <translation>Die PDF-Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer could not start printing the %1.</source>
        <translation>Der Drucker konnte nicht mit dem Drucken beginnen (%1).</translation>
    </message>
    <message>
        <source>insert</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>song list</source>
        <translation>Titelliste</translation>
    </message>
    <message>
        <source>calibration page</source>
        <translation>Kalibrierseite</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TInsertFit</name>
    <message>
        <source>the front flap</source>
        <translation>die Vorderseite</translation>
    </message>
    <message>
        <source>the edge flap</source>
        <translation>den Rücken</translation>
    </message>
    <message>
        <source>side 1</source>
        <translation>Seite 1</translation>
    </message>
    <message>
        <source>side 2</source>
        <translation>Seite 2</translation>
    </message>
    <message>
        <source>The insert is %1 inches tall, but the printable area of the page is only %2 inches tall: the bottom of the insert would not be printed.</source>
        <translation>Das Cover ist %1 Zoll hoch, der bedruckbare Bereich der Seite aber nur %2 Zoll: Der untere Teil des Covers würde nicht gedruckt.</translation>
    </message>
    <message>
        <source>The insert is %1 inches wide, but the printable area of the page is only %2 inches wide: the right of the insert would not be printed.</source>
        <translation>Das Cover ist %1 Zoll breit, der bedruckbare Bereich der Seite aber nur %2 Zoll: Der rechte Teil des Covers würde nicht gedruckt.</translation>
    </message>
    <message>
        <source>Only %1 of the %2 lines of %3 fit in it: the others would not be printed.</source>
        <translation>Nur %1 der %2 Zeilen für %3 passen hinein: Die übrigen würden nicht gedruckt.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>The line %1 is too wide for %2: it would be cut off at the edge.</source>
        <translation>Die Zeile %1 ist zu breit für %2: Sie würde am Rand abgeschnitten.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines are too wide for %1 and would be cut off at the edge: %2.</source>
        <translation>
            <numerusform>%n Zeile ist zu breit für %1 und würde am Rand abgeschnitten: %2.</numerusform>
            <numerusform>%n Zeilen sind zu breit für %1 und würden am Rand abgeschnitten: %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TInsertPrintJob</name>
    <message>
        <source>Printing...</source>
        <translation>Wird gedruckt...</translation>
    </message>
    <message>
        <source>Korvander Cassette Insert</source>
        <translation>Korvander-Kassettencover</translation>
    </message>
    <message>
        <source>Korvander Song List</source>
        <translation>Korvander-Titelliste</translation>
    </message>
    <message>
        <source>Korvander Calibration Page</source>
        <translation>Korvander-Kalibrierseite</translation>
    </message>
</context>
<context>
    <name>TInsertPrinter</name>
    <message>
        <source>Side %1 (%2)</source>
        <translation>Seite %1 (%2)</translation>
    </message>
</context>
<context>
    <name>TKorvandIni</name>
    <message>
        <source>The settings file &quot;%1&quot; is not an ordinary file of at most 4 MB, so it was ignored. Korvander uses its default settings and does not change it.</source>
        <translation>Die Einstellungsdatei „%1“ ist keine gewöhnliche Datei von höchstens 4 MB und wurde daher übergangen. Korvander nimmt seine Standardeinstellungen und ändert sie nicht.</translation>
    </message>
    <message>
        <source>Korvander cannot tell your home folder: HOME is not set, and the password database gives none for you. Your settings would go to &quot;%1&quot; there; for now they are kept only until Korvander ends. Set HOME, or KORVANDER_CONFIG_DIR to the folder they should go to.</source>
        <translation>Korvander kann Ihren persönlichen Ordner nicht ermitteln: HOME ist nicht gesetzt, und die Passwortdatenbank nennt keinen für Sie. Ihre Einstellungen kämen dort nach „%1“; vorerst bleiben sie nur bis zum Ende von Korvander erhalten. Setzen Sie HOME oder KORVANDER_CONFIG_DIR auf den Ordner, in den sie gehören.</translation>
    </message>
</context>
<context>
    <name>TKorvanderAlbum</name>
    <message>
        <source>Unable to add album</source>
        <translation>Das Album kann nicht hinzugefügt werden</translation>
    </message>
</context>
<context>
    <name>TKorvanderArtist</name>
    <message>
        <source>Unable to add artist</source>
        <translation>Der Interpret kann nicht hinzugefügt werden</translation>
    </message>
</context>
<context>
    <name>TKorvanderDB</name>
    <message>
        <source>Object passed to %1 is not a %2</source>
        <translation>Das an %1 übergebene Objekt ist kein %2</translation>
    </message>
    <message>
        <source>Could not find Korvlib.dll.  Please check that it is in the current directory or in the path.</source>
        <translation>Korvlib.dll wurde nicht gefunden.  Bitte prüfen Sie, ob sie im aktuellen Verzeichnis oder im Suchpfad liegt.</translation>
    </message>
    <message>
        <source>Korvlib.dll is missing the %1 function.  You may need a newer version of the DLL.</source>
        <translation>In Korvlib.dll fehlt die Funktion %1.  Möglicherweise brauchen Sie eine neuere Version der DLL.</translation>
    </message>
    <message>
        <source>The file name is too long: %1</source>
        <translation>Der Dateiname ist zu lang: %1</translation>
    </message>
</context>
<context>
    <name>TKorvanderFieldCtrl</name>
    <message>
        <source>&amp;Album</source>
        <translation>&amp;Album</translation>
    </message>
    <message>
        <source>A&amp;rtist</source>
        <translation>&amp;Interpret</translation>
    </message>
    <message>
        <source>&amp;Media</source>
        <translation>&amp;Medium</translation>
    </message>
    <message>
        <source>CD</source>
        <translation>CD</translation>
    </message>
    <message>
        <source>LP</source>
        <translation>LP</translation>
    </message>
    <message>
        <source>Cassette</source>
        <translation>Kassette</translation>
    </message>
    <message>
        <source>DAT</source>
        <translation>DAT</translation>
    </message>
    <message>
        <source>45</source>
        <translation>45</translation>
    </message>
    <message>
        <source>3&quot; CD</source>
        <translation>3&quot; CD</translation>
    </message>
</context>
<context>
    <name>TKorvanderForm</name>
    <message>
        <source>CD Player|Display the Audio CD player.</source>
        <translation>CD-Player|Den Audio-CD-Player anzeigen.</translation>
    </message>
    <message>
        <source>CD Player|There is no CD Audio device installed on your system.</source>
        <translation>CD-Player|Auf Ihrem System ist kein CD-Audiogerät eingerichtet.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>TKorvanderSelectionNoteBook</name>
    <message>
        <source>Albums, artists and songs</source>
        <translation>Alben, Interpreten und Titel</translation>
    </message>
    <message>
        <source>Albums</source>
        <translation>Alben</translation>
    </message>
    <message>
        <source>Artists</source>
        <translation>Interpreten</translation>
    </message>
    <message>
        <source>Songs</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Album of the album chosen</source>
        <translation>Album des gewählten Albums</translation>
    </message>
    <message>
        <source>Albums of the artist</source>
        <translation>Alben des Interpreten</translation>
    </message>
    <message>
        <source>Album of the song</source>
        <translation>Album des Titels</translation>
    </message>
</context>
<context>
    <name>TLevelMeter</name>
    <message>
        <source>L</source>
        <comment>the left channel</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <comment>the right channel</comment>
        <translation>R</translation>
    </message>
</context>
<context>
    <name>TLibraryMessages</name>
    <message>
        <source>Save the currently loaded database before loading a new one.</source>
        <translation>Speichern Sie die geladene Datenbank, bevor Sie eine neue laden.</translation>
    </message>
    <message>
        <source>Save the currently loaded database before wiping it out.</source>
        <translation>Speichern Sie die geladene Datenbank, bevor Sie sie leeren.</translation>
    </message>
    <message>
        <source>Could not open database file.  Check file name.</source>
        <translation>Die Datenbankdatei konnte nicht geöffnet werden.  Prüfen Sie den Dateinamen.</translation>
    </message>
    <message>
        <source>Could not read database file.</source>
        <translation>Die Datenbankdatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>You need a newer version of Korvander to read the data file.</source>
        <translation>Sie brauchen eine neuere Version von Korvander, um diese Datei zu lesen.</translation>
    </message>
    <message>
        <source>The database is too big to be loaded into memory.</source>
        <translation>Die Datenbank ist zu groß, um in den Speicher geladen zu werden.</translation>
    </message>
    <message>
        <source>Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.</source>
        <translation>Ihre Musikdatei war beschädigt.  Sie wurde repariert.  Einzelheiten stehen in der Datei MUSERROR.TXT.</translation>
    </message>
    <message>
        <source>Unable to write to the file.</source>
        <translation>In die Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Unable to save your data to this file.</source>
        <translation>Ihre Daten können nicht in dieser Datei gespeichert werden.</translation>
    </message>
    <message>
        <source>The combined database would be too big.</source>
        <translation>Die zusammengeführte Datenbank wäre zu groß.</translation>
    </message>
    <message>
        <source>The music file is damaged and cannot be read.</source>
        <translation>Die Musikdatei ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Unable to create a temporary file in the folder of the music file.</source>
        <translation>Im Ordner der Musikdatei kann keine temporäre Datei angelegt werden.</translation>
    </message>
    <message>
        <source>The music file %1 is read-only and cannot be replaced.</source>
        <translation>Die Musikdatei %1 ist schreibgeschützt und kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>Unable to use a work file in the temporary folder.</source>
        <translation>Im temporären Ordner kann keine Arbeitsdatei benutzt werden.</translation>
    </message>
    <message>
        <source>The database is too big to be saved: a music file holds at most 15,000 artists, 15,000 albums and 15,000 songs.</source>
        <translation>Die Datenbank ist zu groß zum Speichern: Eine Musikdatei fasst höchstens 15.000 Interpreten, 15.000 Alben und 15.000 Titel.</translation>
    </message>
    <message>
        <source>The database is too big to be saved: a music file holds at most 65,535 names and titles (one per artist and song, three per album).</source>
        <translation>Die Datenbank ist zu groß zum Speichern: Eine Musikdatei fasst höchstens 65.535 Namen und Titel (je einen für jeden Interpreten und Titel, drei für jedes Album).</translation>
    </message>
    <message>
        <source>There is not enough memory available to sort the songs</source>
        <translation>Zum Sortieren der Titel ist nicht genug Speicher frei</translation>
    </message>
    <message>
        <source>Could not open file for writing.</source>
        <translation>Die Datei konnte nicht zum Schreiben geöffnet werden.</translation>
    </message>
    <message>
        <source>Unable to write to file</source>
        <translation>In die Datei kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>TLocateAudio</name>
    <message>
        <source>&amp;Locate Audio File...</source>
        <translation>Audio&amp;datei zuordnen...</translation>
    </message>
    <message>
        <source>Choose the audio file that holds the song&apos;s sound.</source>
        <translation>Die Audiodatei wählen, die den Ton des Titels enthält.</translation>
    </message>
    <message>
        <source>Audio files (%1);;All files (*)</source>
        <translation>Audiodateien (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Locate Audio File</source>
        <translation>Audiodatei zuordnen</translation>
    </message>
    <message>
        <source>Measuring &quot;%1&quot;...</source>
        <translation>„%1“ wird gemessen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as the song&apos;s sound: %2</source>
        <translation>„%1“ kann nicht als Ton des Titels dienen: %2</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; plays %2, but the song &quot;%3&quot; is %4 long.
Take this file for the song anyway?</source>
        <translation>Die Audiodatei „%1“ spielt %2, der Titel „%3“ ist aber %4 lang.
Diese Datei trotzdem für den Titel nehmen?</translation>
    </message>
</context>
<context>
    <name>TLoudnessMeter</name>
    <message>
        <source>There is not enough memory to measure the loudness of %1.</source>
        <translation>Zum Messen der Lautheit von %1 ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>Measuring the loudness of %1 was cancelled.</source>
        <translation>Das Messen der Lautheit von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The loudness of %1 could not be measured.</source>
        <translation>Die Lautheit von %1 konnte nicht gemessen werden.</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New|Create a new music database.</source>
        <translation>Neu|Eine neue Musikdatenbank anlegen.</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open|Open a music database.</source>
        <translation>Öffnen|Eine Musikdatenbank öffnen.</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>Zusa&amp;mmenführen...</translation>
    </message>
    <message>
        <source>Combine a database with the one currently open.</source>
        <translation>Eine Datenbank mit der geöffneten zusammenführen.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save|Save the music database.</source>
        <translation>Speichern|Die Musikdatenbank speichern.</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the music database with a new name.</source>
        <translation>Die Musikdatenbank unter einem neuen Namen speichern.</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Save the database in dBase format.</source>
        <translation>Die Datenbank im dBase-Format speichern.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Korvander.</source>
        <translation>Korvander beenden.</translation>
    </message>
    <message>
        <source>&amp;New Album</source>
        <translation>&amp;Neues Album</translation>
    </message>
    <message>
        <source>New Album   Ctrl+N|Clear the album fields so that a new album may be entered.</source>
        <translation>Neues Album   Strg+N|Die Albumfelder leeren, damit ein neues Album eingegeben werden kann.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Edit Album</source>
        <translation>Album &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Edit Album   Ctrl+E|Edit the displayed album.</source>
        <translation>Album bearbeiten   Strg+E|Das angezeigte Album bearbeiten.</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>&amp;Delete Album</source>
        <translation>Album &amp;löschen</translation>
    </message>
    <message>
        <source>Remove the currently displayed album from the database.</source>
        <translation>Das angezeigte Album aus der Datenbank entfernen.</translation>
    </message>
    <message>
        <source>&amp;Undo Delete Album</source>
        <translation>&amp;Rückgängig: Album löschen</translation>
    </message>
    <message>
        <source>Bring back the album deleted last.</source>
        <translation>Das zuletzt gelöschte Album zurückholen.</translation>
    </message>
    <message>
        <source>&amp;Read Times from CD</source>
        <translation>Zeiten von &amp;CD lesen</translation>
    </message>
    <message>
        <source>Read CD   Ctrl+R|Read song times from the CD in the CD-ROM drive.</source>
        <translation>CD lesen   Strg+R|Die Titelzeiten von der CD im CD-ROM-Laufwerk lesen.</translation>
    </message>
    <message>
        <source>Read CD</source>
        <translation>CD lesen</translation>
    </message>
    <message>
        <source>Read Songs from &amp;Files...</source>
        <translation>Titel aus &amp;Dateien lesen...</translation>
    </message>
    <message>
        <source>Read Songs from Files|Read the album&apos;s songs from audio files or a cue sheet.</source>
        <translation>Titel aus Dateien lesen|Die Titel des Albums aus Audiodateien oder einer CUE-Datei lesen.</translation>
    </message>
    <message>
        <source>Read Files</source>
        <translation>Dateien lesen</translation>
    </message>
    <message>
        <source>Read Songs from F&amp;older...</source>
        <translation>Titel aus &amp;Ordner lesen...</translation>
    </message>
    <message>
        <source>Read the album&apos;s songs from the audio files and cue sheets in a folder.</source>
        <translation>Die Titel des Albums aus den Audiodateien und CUE-Dateien eines Ordners lesen.</translation>
    </message>
    <message>
        <source>&amp;Insert Song</source>
        <translation>Titel &amp;einfügen</translation>
    </message>
    <message>
        <source>Insert Song   Ctrl+Ins|Insert a song above the currently highlighted song.</source>
        <translation>Titel einfügen   Strg+Einfg|Einen Titel über dem markierten Titel einfügen.</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Dele&amp;te Song</source>
        <translation>Titel en&amp;tfernen</translation>
    </message>
    <message>
        <source>Remove the currently highlighted song from the album.</source>
        <translation>Den markierten Titel aus dem Album entfernen.</translation>
    </message>
    <message>
        <source>&amp;Save Changes</source>
        <translation>Änderungen &amp;speichern</translation>
    </message>
    <message>
        <source>Save Changes   Ctrl+S|Save changes made to the album.</source>
        <translation>Änderungen speichern   Strg+S|Die Änderungen am Album speichern.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cance&amp;l Editing</source>
        <translation>Bearbeitung &amp;abbrechen</translation>
    </message>
    <message>
        <source>Cancel Editing   Ctrl+L|End editing without saving changes.</source>
        <translation>Bearbeitung abbrechen   Strg+L|Die Bearbeitung beenden, ohne die Änderungen zu speichern.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Cassette Insert</source>
        <translation>&amp;Kassettencover</translation>
    </message>
    <message>
        <source>Cassette Insert|Display cassette insert.</source>
        <translation>Kassettencover|Das Kassettencover anzeigen.</translation>
    </message>
    <message>
        <source>Add to Side &amp;1</source>
        <translation>Zu Seite &amp;1 hinzufügen</translation>
    </message>
    <message>
        <source>Add the selected music behind the last song of side 1 of the cassette insert.</source>
        <translation>Die gewählte Musik hinter dem letzten Titel von Seite 1 des Kassettencovers anfügen.</translation>
    </message>
    <message>
        <source>Add to Side &amp;2</source>
        <translation>Zu Seite &amp;2 hinzufügen</translation>
    </message>
    <message>
        <source>Add the selected music behind the last song of side 2 of the cassette insert.</source>
        <translation>Die gewählte Musik hinter dem letzten Titel von Seite 2 des Kassettencovers anfügen.</translation>
    </message>
    <message>
        <source>CD &amp;Player</source>
        <translation>CD-&amp;Player</translation>
    </message>
    <message>
        <source>CD Player|Display the Audio CD player.</source>
        <translation>CD-Player|Den Audio-CD-Player anzeigen.</translation>
    </message>
    <message>
        <source>CD D&amp;evice...</source>
        <translation>CD-&amp;Gerät...</translation>
    </message>
    <message>
        <source>Choose the CD drive or disc image file to play and read.</source>
        <translation>Das CD-Laufwerk oder die CD-Abbilddatei zum Abspielen und Lesen wählen.</translation>
    </message>
    <message>
        <source>Find text in the album, artist, or song list</source>
        <translation>Text in der Alben-, Interpreten- oder Titelliste suchen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Again</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Database Configuration</source>
        <translation>&amp;Datenbank einrichten</translation>
    </message>
    <message>
        <source>Display database configuration.</source>
        <translation>Die Einrichtung der Datenbank anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Help Contents|Display contents of Korvander help.</source>
        <translation>Hilfe-Inhalt|Den Inhalt der Korvander-Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Search for Help on...</source>
        <translation>Hilfe &amp;durchsuchen...</translation>
    </message>
    <message>
        <source>Search for a topic in Korvander help.</source>
        <translation>Ein Thema in der Korvander-Hilfe suchen.</translation>
    </message>
    <message>
        <source>&amp;About Korvander</source>
        <translation>&amp;Über Korvander</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Open one of the music files opened or saved last.</source>
        <translation>Eine der zuletzt geöffneten oder gespeicherten Musikdateien öffnen.</translation>
    </message>
    <message>
        <source>A&amp;lbum</source>
        <translation>A&amp;lbum</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>New|Create a new Korvander file.</source>
        <translation>Neu|Eine neue Korvander-Datei anlegen.</translation>
    </message>
    <message>
        <source>Open|Open an existing Korvander file.</source>
        <translation>Öffnen|Eine vorhandene Korvander-Datei öffnen.</translation>
    </message>
    <message>
        <source>Save|Save the current Korvander file.</source>
        <translation>Speichern|Die aktuelle Korvander-Datei speichern.</translation>
    </message>
    <message>
        <source>Cassette Insert|Display Cassette Insert.</source>
        <translation>Kassettencover|Das Kassettencover anzeigen.</translation>
    </message>
    <message>
        <source>Help Contents|Display the help contents screen.</source>
        <translation>Hilfe-Inhalt|Die Inhaltsseite der Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>New Album   Ctrl+N|Clear the album fields to allow a new album to be entered.</source>
        <translation>Neues Album   Strg+N|Die Albumfelder leeren, um ein neues Album einzugeben.</translation>
    </message>
</context>
<context>
    <name>TMediaPlayerBar</name>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Plays the disc from where it stands.</source>
        <translation>Spielt die CD ab der Stelle, an der sie steht.</translation>
    </message>
    <message>
        <source>P</source>
        <comment>key of Play</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pauses the disc; pressed again, plays on.</source>
        <translation>Hält die CD an; noch einmal gedrückt, spielt sie weiter.</translation>
    </message>
    <message>
        <source>A</source>
        <comment>key of Pause</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stops the disc.</source>
        <translation>Stoppt die CD.</translation>
    </message>
    <message>
        <source>S</source>
        <comment>key of Stop</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>Goes to the next track.</source>
        <translation>Geht zum nächsten Titel.</translation>
    </message>
    <message>
        <source>N</source>
        <comment>key of Next</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Voriger Titel</translation>
    </message>
    <message>
        <source>Goes to the previous track.</source>
        <translation>Geht zum vorigen Titel.</translation>
    </message>
    <message>
        <source>R</source>
        <comment>key of Prev</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
    <message>
        <source>Opens the drive, or closes it again.</source>
        <translation>Öffnet das Laufwerk oder schließt es wieder.</translation>
    </message>
    <message>
        <source>E</source>
        <comment>key of Eject</comment>
        <translation>E</translation>
    </message>
</context>
<context>
    <name>TModelessMessageDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Korvander for Windows</source>
        <translation>Korvander for Windows</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>TReadSongs</name>
    <message>
        <source>%1, track %2</source>
        <translation>%1, Titel %2</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Audio files and cue sheets (*.cue %1);;All files (*)</source>
        <translation>Audiodateien und CUE-Dateien (*.cue %1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Read Songs from Files</source>
        <translation>Titel aus Dateien lesen</translation>
    </message>
    <message>
        <source>Read Songs from Folder</source>
        <translation>Titel aus Ordner lesen</translation>
    </message>
    <message>
        <source>Looking for audio files...</source>
        <translation>Audiodateien werden gesucht...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Read Songs</source>
        <translation>Titel lesen</translation>
    </message>
    <message>
        <source>Reading songs from files</source>
        <translation>Titel werden aus Dateien gelesen</translation>
    </message>
    <message>
        <source>Reading audio files: %1 of %2</source>
        <translation>Audiodateien werden gelesen: %1 von %2</translation>
    </message>
    <message>
        <source>These files are longer than a song can be (546:07) and were left out:
%1</source>
        <translation>Diese Dateien sind länger, als ein Titel sein kann (546:07), und wurden ausgelassen:
%1</translation>
    </message>
    <message>
        <source>No audio files were found.</source>
        <translation>Es wurden keine Audiodateien gefunden.</translation>
    </message>
    <message>
        <source>None of these files could be read as an audio file:
%1</source>
        <translation>Keine dieser Dateien ließ sich als Audiodatei lesen:
%1</translation>
    </message>
    <message>
        <source>An album can hold no more than %1 songs. These %2 songs were not read:
%3</source>
        <translation>Ein Album fasst höchstens %1 Titel. Diese %2 Titel wurden nicht gelesen:
%3</translation>
    </message>
    <message>
        <source>These files could not be read as audio files and were left out:
%1</source>
        <translation>Diese Dateien ließen sich nicht als Audiodateien lesen und wurden ausgelassen:
%1</translation>
    </message>
</context>
<context>
    <name>TRecentFiles</name>
    <message>
        <source>The music file %1 is no longer there. It has been taken off the list of recent files.</source>
        <translation>Die Musikdatei %1 ist nicht mehr vorhanden. Sie wurde aus der Liste der zuletzt geöffneten Dateien entfernt.</translation>
    </message>
</context>
<context>
    <name>TRecordCommands</name>
    <message>
        <source>Which side of the tape do you want to save as an audio file?</source>
        <translation>Welche Seite der Kassette möchten Sie als Audiodatei speichern?</translation>
    </message>
    <message>
        <source>Side &amp;1</source>
        <translation>Seite &amp;1</translation>
    </message>
    <message>
        <source>Side &amp;2</source>
        <translation>Seite &amp;2</translation>
    </message>
    <message>
        <source>There are no songs on side %1 to save.</source>
        <translation>Auf Seite %1 sind keine Titel zum Speichern.</translation>
    </message>
    <message>
        <source>Write silence of its length in its place, so that the side keeps its time?</source>
        <translation>An seiner Stelle Stille seiner Länge schreiben, damit die Seite ihre Zeit behält?</translation>
    </message>
    <message>
        <source>Write silence of their length in their place, so that the side keeps its time?</source>
        <translation>An ihrer Stelle Stille ihrer Länge schreiben, damit die Seite ihre Zeit behält?</translation>
    </message>
    <message>
        <source>Write Silence</source>
        <translation>Stille schreiben</translation>
    </message>
    <message>
        <source>Save the whole side anyway?</source>
        <translation>Die ganze Seite trotzdem speichern?</translation>
    </message>
    <message>
        <source>Save Side %1 as Audio File</source>
        <translation>Seite %1 als Audiodatei speichern</translation>
    </message>
    <message>
        <source>FLAC files (*.flac);;WAV files (*.wav)</source>
        <translation>FLAC-Dateien (*.flac);;WAV-Dateien (*.wav)</translation>
    </message>
    <message>
        <source>Tape</source>
        <translation>Kassette</translation>
    </message>
    <message>
        <source> - side %1</source>
        <translation> - Seite %1</translation>
    </message>
    <message>
        <source>%1 cannot be written: a side is written as a .wav or a .flac file.</source>
        <translation>%1 kann nicht geschrieben werden: Eine Seite wird als .wav- oder .flac-Datei geschrieben.</translation>
    </message>
    <message>
        <source>Measuring the loudness of side %1...</source>
        <translation>Die Lautheit von Seite %1 wird gemessen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Measuring the loudness of side %1: song %2 of %3</source>
        <translation>Die Lautheit von Seite %1 wird gemessen: Titel %2 von %3</translation>
    </message>
    <message>
        <source>Writing side %1 to %2</source>
        <translation>Seite %1 wird in %2 geschrieben</translation>
    </message>
</context>
<context>
    <name>TRecordSideWindow</name>
    <message>
        <source>Songs of the side</source>
        <translation>Titel der Seite</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Audioausgabe</translation>
    </message>
    <message>
        <source>Lead-in in seconds</source>
        <translation>Vorlauf in Sekunden</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Silence before the first song, while the tape&apos;s leader passes the heads.</source>
        <translation>Stille vor dem ersten Titel, während der Vorspann des Bandes an den Köpfen vorbeiläuft.</translation>
    </message>
    <message>
        <source>Loudness in LUFS</source>
        <translation>Lautheit in LUFS</translation>
    </message>
    <message>
        <source> LUFS</source>
        <translation> LUFS</translation>
    </message>
    <message>
        <source>Every song is played at this loudness, so that one level on the deck suits them all.</source>
        <translation>Jeder Titel wird in dieser Lautheit gespielt, damit ein Aufnahmepegel am Deck für alle passt.</translation>
    </message>
    <message>
        <source>&amp;Output:</source>
        <translation>&amp;Ausgabe:</translation>
    </message>
    <message>
        <source>&amp;Lead-in:</source>
        <translation>&amp;Vorlauf:</translation>
    </message>
    <message>
        <source>Lou&amp;dness:</source>
        <translation>&amp;Lautheit:</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Record Side %1</source>
        <translation>Seite %1 aufnehmen</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Keine Audioausgabe</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; by %2</source>
        <translation>„%1“ von %2</translation>
    </message>
    <message>
        <source>%1. %2  (%3)</source>
        <translation>%1. %2  (%3)</translation>
    </message>
    <message>
        <source> - no sound</source>
        <translation> - kein Ton</translation>
    </message>
    <message>
        <source>1 song</source>
        <translation>1 Titel</translation>
    </message>
    <message>
        <source>%1 songs</source>
        <translation>%1 Titel</translation>
    </message>
    <message>
        <source>Side %1: %2, %3 of the %4 a side of the tape holds.</source>
        <translation>Seite %1: %2, %3 der %4, die eine Seite des Bandes fasst.</translation>
    </message>
    <message>
        <source>Side %1: %2, %3.</source>
        <translation>Seite %1: %2, %3.</translation>
    </message>
    <message>
        <source>There are no songs on side %1 to record.</source>
        <translation>Auf Seite %1 sind keine Titel zum Aufnehmen.</translation>
    </message>
    <message>
        <source>There is no sound output to play side %1 on.</source>
        <translation>Für die Wiedergabe von Seite %1 gibt es keine Audioausgabe.</translation>
    </message>
    <message>
        <source>Play silence of its length in its place, so that the side keeps its time?</source>
        <translation>An seiner Stelle Stille seiner Länge spielen, damit die Seite ihre Zeit behält?</translation>
    </message>
    <message>
        <source>Play silence of their length in their place, so that the side keeps its time?</source>
        <translation>An ihrer Stelle Stille ihrer Länge spielen, damit die Seite ihre Zeit behält?</translation>
    </message>
    <message>
        <source>Play Silence</source>
        <translation>Stille spielen</translation>
    </message>
    <message>
        <source>Play the side anyway?</source>
        <translation>Die Seite trotzdem spielen?</translation>
    </message>
    <message>
        <source>Measuring the loudness of side %1...</source>
        <translation>Die Lautheit von Seite %1 wird gemessen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Measuring the loudness of side %1: song %2 of %3, %4</source>
        <translation>Die Lautheit von Seite %1 wird gemessen: Titel %2 von %3, %4</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>There are no songs on side %1.</source>
        <translation>Auf Seite %1 sind keine Titel.</translation>
    </message>
    <message>
        <source>Set the deck to record from the start of the tape, then press Start.</source>
        <translation>Stellen Sie das Deck auf Aufnahme ab dem Anfang des Bandes und drücken Sie dann „Start“.</translation>
    </message>
    <message>
        <source>Start the deck&apos;s recording now: side %1 starts in %2.</source>
        <translation>Starten Sie jetzt die Aufnahme am Deck: Seite %1 beginnt in %2.</translation>
    </message>
    <message>
        <source>Lead-in: %1 of silence while the tape&apos;s leader passes.</source>
        <translation>Vorlauf: %1 Stille, während der Vorspann des Bandes durchläuft.</translation>
    </message>
    <message>
        <source>Pause before song %1 of %2.</source>
        <translation>Pause vor Titel %1 von %2.</translation>
    </message>
    <message>
        <source>Song %1 of %2: %3</source>
        <translation>Titel %1 von %2: %3</translation>
    </message>
    <message>
        <source>Paused. Pause the deck too; Resume plays on from here.</source>
        <translation>Angehalten. Halten Sie auch das Deck an; „Weiter“ spielt von hier an weiter.</translation>
    </message>
    <message>
        <source>Side %1 has been played to its end: stop the deck.</source>
        <translation>Seite %1 ist zu Ende gespielt: Stoppen Sie das Deck.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Gestoppt.</translation>
    </message>
    <message>
        <source>Song: %1 played, %2 to go</source>
        <translation>Titel: %1 gespielt, noch %2</translation>
    </message>
    <message>
        <source>Song: -</source>
        <translation>Titel: -</translation>
    </message>
    <message>
        <source>Side: %1 played, %2 to go</source>
        <translation>Seite: %1 gespielt, noch %2</translation>
    </message>
    <message>
        <source>Side: %1</source>
        <translation>Seite: %1</translation>
    </message>
    <message>
        <source>Side %1 is still playing. Stop it?</source>
        <translation>Seite %1 spielt noch. Wiedergabe stoppen?</translation>
    </message>
</context>
<context>
    <name>TSideCheck</name>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; by %2</source>
        <translation>„%1“ von %2</translation>
    </message>
    <message>
        <source>%1: no sound file is known for it.</source>
        <translation>%1: Für diesen Titel ist keine Tondatei bekannt.</translation>
    </message>
    <message>
        <source>%1: its file %2 was not found.</source>
        <translation>%1: Seine Datei %2 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1: its file %2 cannot be read.</source>
        <translation>%1: Seine Datei %2 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>A song of side %1 has no sound to record:</source>
        <translation>Ein Titel von Seite %1 hat keinen Ton zum Aufnehmen:</translation>
    </message>
    <message>
        <source>%1 songs of side %2 have no sound to record:</source>
        <translation>%1 Titel von Seite %2 haben keinen Ton zum Aufnehmen:</translation>
    </message>
    <message>
        <source>Side %1 plays %2, but a side of this tape holds %3: the last %4 would not be on the tape.</source>
        <translation>Seite %1 spielt %2, eine Seite dieses Bandes fasst aber nur %3: Die letzten %4 kämen nicht aufs Band.</translation>
    </message>
</context>
<context>
    <name>TSideFileCommand</name>
    <message>
        <source>%1 cannot be written: a side is written as a .wav or a .flac file.</source>
        <translation>%1 kann nicht geschrieben werden: Eine Seite wird als .wav- oder .flac-Datei geschrieben.</translation>
    </message>
    <message>
        <source>%1 cannot be written: it is a folder.</source>
        <translation>%1 kann nicht geschrieben werden: Es ist ein Ordner.</translation>
    </message>
    <message>
        <source>No music file was named, and Korvander has not opened one before: name the music file the tape&apos;s songs are in after the options.</source>
        <translation>Es wurde keine Musikdatei genannt, und Korvander hat noch keine geöffnet: Nennen Sie nach den Optionen die Musikdatei, in der die Titel der Kassette stehen.</translation>
    </message>
    <message>
        <source>The songs are looked up in %1, the music file Korvander opened last.
</source>
        <translation>Die Titel werden in %1 gesucht, der Musikdatei, die Korvander zuletzt geöffnet hat.
</translation>
    </message>
    <message>
        <source>The music file %1 was not found.</source>
        <translation>Die Musikdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The music file %1 cannot be opened: %2</source>
        <translation>Die Musikdatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The tape %1 cannot be opened: %2</source>
        <translation>Die Kassette %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>These songs of the tape %1 are not in the music file %2:
  %3</source>
        <translation>Diese Titel der Kassette %1 sind nicht in der Musikdatei %2:
  %3</translation>
    </message>
    <message>
        <source>These songs of the tape %1 were found by a looser match:
  %2
</source>
        <translation>Diese Titel der Kassette %1 wurden nur ungefähr gefunden:
  %2
</translation>
    </message>
    <message>
        <source>Side %1 of the tape %2 has no songs.</source>
        <translation>Seite %1 der Kassette %2 hat keine Titel.</translation>
    </message>
    <message>
        <source>Side %1 of %2 was written to %3: %4, %5.
</source>
        <translation>Seite %1 von %2 wurde in %3 geschrieben: %4, %5.
</translation>
    </message>
    <message>
        <source>1 song</source>
        <translation>1 Titel</translation>
    </message>
    <message>
        <source>%1 songs</source>
        <translation>%1 Titel</translation>
    </message>
</context>
<context>
    <name>TSideFileWriter</name>
    <message>
        <source>%1 cannot be written: a side is written as a .wav or a .flac file.</source>
        <translation>%1 kann nicht geschrieben werden: Eine Seite wird als .wav- oder .flac-Datei geschrieben.</translation>
    </message>
    <message>
        <source>Side %1 has not been prepared.</source>
        <translation>Seite %1 wurde nicht vorbereitet.</translation>
    </message>
    <message>
        <source>Side %1 has already been played in part; it is written from its start.</source>
        <translation>Seite %1 wurde schon zum Teil abgespielt; sie wird von ihrem Anfang an geschrieben.</translation>
    </message>
    <message>
        <source>There is nothing on side %1 to write.</source>
        <translation>Auf Seite %1 ist nichts zu schreiben.</translation>
    </message>
    <message>
        <source>%1 cannot be written: it is a folder.</source>
        <translation>%1 kann nicht geschrieben werden: Es ist ein Ordner.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the file is write-protected.</source>
        <translation>%1 kann nicht geschrieben werden: Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>%1 cannot be written: it is the sound file of %2 on this side.</source>
        <translation>%1 kann nicht geschrieben werden: Es ist die Tondatei von %2 auf dieser Seite.</translation>
    </message>
    <message>
        <source>%1 cannot be written: the folder %2 does not exist.</source>
        <translation>%1 kann nicht geschrieben werden: Den Ordner %2 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Writing %1 was cancelled.</source>
        <translation>Das Schreiben von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>the side ended early.</source>
        <translation>die Seite endete zu früh.</translation>
    </message>
</context>
<context>
    <name>TSidePlayer</name>
    <message>
        <source>Side %1 cannot be played: there is no sound output to play it on.</source>
        <translation>Seite %1 kann nicht gespielt werden: Es gibt keine Audioausgabe dafür.</translation>
    </message>
    <message>
        <source>The sound output stopped while side %1 played.</source>
        <translation>Die Audioausgabe brach ab, während Seite %1 spielte.</translation>
    </message>
</context>
<context>
    <name>TSideStream</name>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; by %2</source>
        <translation>„%1“ von %2</translation>
    </message>
    <message>
        <source>The loudness to record at, %1 LUFS, is not between -60 and 0 LUFS.</source>
        <translation>Die Lautheit für die Aufnahme, %1 LUFS, liegt nicht zwischen -60 und 0 LUFS.</translation>
    </message>
    <message>
        <source>The highest level to record, %1 dBFS, is not between -60 and 0 dBFS.</source>
        <translation>Der höchste Aufnahmepegel, %1 dBFS, liegt nicht zwischen -60 und 0 dBFS.</translation>
    </message>
    <message>
        <source>Preparing side %1 was cancelled.</source>
        <translation>Das Vorbereiten von Seite %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 cannot be recorded: %2</source>
        <translation>%1 kann nicht aufgenommen werden: %2</translation>
    </message>
    <message>
        <source>Side %1 would play for more than a day.</source>
        <translation>Seite %1 würde länger als einen Tag spielen.</translation>
    </message>
    <message>
        <source>%1 cannot be recorded: its file %2 has changed since the side was prepared.</source>
        <translation>%1 kann nicht aufgenommen werden: Seine Datei %2 hat sich geändert, seit die Seite vorbereitet wurde.</translation>
    </message>
    <message>
        <source>Side %1 has not been prepared.</source>
        <translation>Seite %1 wurde nicht vorbereitet.</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>Korvander has no folder of its own for the hand-over between its copies (&quot;%1&quot; is not a folder of yours that only you may enter), so this copy runs on its own.</source>
        <translation>Korvander hat keinen eigenen Ordner für die Übergabe zwischen seinen Kopien („%1“ ist kein Ordner von Ihnen, den nur Sie betreten dürfen); daher läuft diese Kopie für sich allein.</translation>
    </message>
    <message>
        <source>The hand-over socket &quot;%1&quot; belongs to another user; Korvander did not hand it anything.</source>
        <translation>Der Übergabe-Socket „%1“ gehört einem anderen Benutzer; Korvander hat ihm nichts übergeben.</translation>
    </message>
</context>
<context>
    <name>TSongArrangement</name>
    <message>
        <source> has no playing time entered, so it has not been added to the cassette.</source>
        <translation> hat keine eingetragene Spielzeit und wurde daher nicht zur Kassette hinzugefügt.</translation>
    </message>
    <message>
        <source>Some songs have no playing time entered, so they have not been added to the cassette.</source>
        <translation>Einige Titel haben keine eingetragene Spielzeit und wurden daher nicht zur Kassette hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>TSongListPrinter</name>
    <message>
        <source>Song</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Side %1 total</source>
        <translation>Seite %1 gesamt</translation>
    </message>
    <message>
        <source>Tape length </source>
        <translation>Bandlänge </translation>
    </message>
</context>
<context>
    <name>TSongSelector</name>
    <message>
        <source>Sort &amp;Alphabetically</source>
        <translation>&amp;Alphabetisch sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Time</source>
        <translation>Nach &amp;Zeit sortieren</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Songs</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>TSongsGrid</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist (if different)</source>
        <translation>Interpret (falls anders)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Songs of the album</source>
        <translation>Titel des Albums</translation>
    </message>
    <message>
        <source>On Tape</source>
        <translation>Auf Band</translation>
    </message>
    <message>
        <source>Getting the song title can not be used to create a new song</source>
        <translation>Das Lesen des Titelnamens kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Setting the song title can not be used to create a new song</source>
        <translation>Das Setzen des Titelnamens kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Getting the song artist can not be used to create a new song</source>
        <translation>Das Lesen des Interpreten kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Setting the song artist can not be used to create a new song</source>
        <translation>Das Setzen des Interpreten kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Getting the song time can not be used to create a new song</source>
        <translation>Das Lesen der Titelzeit kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Setting the song time can not be used to create a new song</source>
        <translation>Das Setzen der Titelzeit kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Getting the song on tape flag can not be used to create a new song</source>
        <translation>Das Lesen der Band-Markierung kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Setting the song on tape flag can not be used to create a new song</source>
        <translation>Das Setzen der Band-Markierung kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Getting the song source can not be used to create a new song</source>
        <translation>Das Lesen der Audioquelle kann keinen neuen Titel anlegen</translation>
    </message>
    <message>
        <source>Setting the song source can not be used to create a new song</source>
        <translation>Das Setzen der Audioquelle kann keinen neuen Titel anlegen</translation>
    </message>
</context>
<context>
    <name>TSourceIndex</name>
    <message>
        <source>The audio-source index &quot;%1&quot; could not be read: %2
The music file is open; its songs are without their audio files.</source>
        <translation>Der Audioquellen-Index „%1“ konnte nicht gelesen werden: %2
Die Musikdatei ist geöffnet, ihre Titel aber ohne ihre Audiodateien.</translation>
    </message>
    <message>
        <source>the index that could not be read could not be kept as &quot;%1&quot;.</source>
        <translation>der unlesbare Index konnte nicht als „%1“ aufbewahrt werden.</translation>
    </message>
    <message>
        <source>Audio file: %1</source>
        <translation>Audiodatei: %1</translation>
    </message>
    <message>
        <source>Audio file: %1, from %2 to its end</source>
        <translation>Audiodatei: %1, von %2 bis zum Ende</translation>
    </message>
    <message>
        <source>Audio file: %1, from %2 to %3</source>
        <translation>Audiodatei: %1, von %2 bis %3</translation>
    </message>
    <message>
        <source> (the file is no longer there)</source>
        <translation> (die Datei ist nicht mehr vorhanden)</translation>
    </message>
</context>
<context>
    <name>TSourceReader</name>
    <message>
        <source>No sound file is known.</source>
        <translation>Es ist keine Tondatei bekannt.</translation>
    </message>
    <message>
        <source>The file %1 was not found.</source>
        <translation>Die Datei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The part of %1 to be read is empty.</source>
        <translation>Der zu lesende Abschnitt von %1 ist leer.</translation>
    </message>
    <message>
        <source>The sound of the disc image %1 cannot be read: its tracks are in audio files that only give their times. Name the audio file of the song instead.</source>
        <translation>Der Ton des CD-Abbilds %1 kann nicht gelesen werden: Seine Titel liegen in Audiodateien, die nur ihre Zeiten angeben. Nennen Sie stattdessen die Audiodatei des Titels.</translation>
    </message>
    <message>
        <source>%1 is shorter than the part to be read.</source>
        <translation>%1 ist kürzer als der zu lesende Abschnitt.</translation>
    </message>
    <message>
        <source>No sound file is open.</source>
        <translation>Es ist keine Tondatei geöffnet.</translation>
    </message>
    <message>
        <source>The sound of %1 cannot be read: %2</source>
        <translation>Der Ton von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The disc image %1 has no audio track %2.</source>
        <translation>Das CD-Abbild %1 hat keinen Audiotitel %2.</translation>
    </message>
</context>
<context>
    <name>TSplashScreen</name>
    <message>
        <source>Korvander</source>
        <translation>Korvander</translation>
    </message>
    <message>
        <source>The start picture; a click or a key goes on to the program.</source>
        <translation>Das Startbild; ein Klick oder eine Taste führt weiter zum Programm.</translation>
    </message>
    <message>
        <source>Unable to load the picture %1: %2</source>
        <translation>Das Bild %1 kann nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>TTapeCommands</name>
    <message>
        <source>The tape could not be saved to %1: %2</source>
        <translation>Die Kassette konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The tape %1 could not be opened: %2</source>
        <translation>Die Kassette %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The cassette insert has changed. Do you want to save the tape?</source>
        <translation>Das Kassettencover wurde geändert. Möchten Sie die Kassette speichern?</translation>
    </message>
    <message>
        <source>The tape %1 opens without its background picture.

%2</source>
        <translation>Die Kassette %1 wird ohne ihr Hintergrundbild geöffnet.

%2</translation>
    </message>
    <message>
        <source>These songs of the tape are not in the music database. They stay on the tape, greyed, and are saved with it as they are:

</source>
        <translation>Diese Titel der Kassette sind nicht in der Musikdatenbank. Sie bleiben ausgegraut auf der Kassette und werden unverändert mit ihr gespeichert:

</translation>
    </message>
    <message>
        <source>These songs of the tape were found by a looser match:

</source>
        <translation>Diese Titel der Kassette wurden nur ungefähr gefunden:

</translation>
    </message>
    <message>
        <source>Open Tape</source>
        <translation>Kassette öffnen</translation>
    </message>
    <message>
        <source>Save Tape As</source>
        <translation>Kassette speichern unter</translation>
    </message>
    <message>
        <source>Tapes (*.tape);;All files (*)</source>
        <translation>Kassetten (*.tape);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Tapes (*.tape)</source>
        <translation>Kassetten (*.tape)</translation>
    </message>
</context>
<context>
    <name>TTapeSongFinder</name>
    <message>
        <source>its time is now %1, the tape had %2</source>
        <translation>seine Zeit ist jetzt %1, auf der Kassette stand %2</translation>
    </message>
    <message>
        <source>there is no album of that title</source>
        <translation>es gibt kein Album dieses Namens</translation>
    </message>
    <message>
        <source>the album of that title is by another artist and does not hold the song</source>
        <translation>das Album dieses Namens ist von einem anderen Interpreten und enthält den Titel nicht</translation>
    </message>
    <message>
        <source>the albums of that title are by other artists and do not hold the song</source>
        <translation>die Alben dieses Namens sind von anderen Interpreten und enthalten den Titel nicht</translation>
    </message>
    <message>
        <source>track %1 of the album is %2</source>
        <translation>Titel Nr. %1 des Albums ist %2</translation>
    </message>
    <message>
        <source>the album has no track %1</source>
        <translation>das Album hat keinen Titel Nr. %1</translation>
    </message>
    <message>
        <source>; it has the title at track %1, taking %2, where the tape had %3</source>
        <translation>; es hat den Titel als Nr. %1, %2 lang, auf der Kassette waren es %3</translation>
    </message>
    <message>
        <source>found on the album %1</source>
        <translation>auf dem Album %1 gefunden</translation>
    </message>
    <message>
        <source>%1 by the same artist could each be its album renamed</source>
        <translation>jedes der Alben %1 desselben Interpreten könnte sein umbenanntes Album sein</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TTocSheet</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>it is not a text file.</source>
        <translation>sie ist keine Textdatei.</translation>
    </message>
    <message>
        <source>a quotation mark is not closed.</source>
        <translation>ein Anführungszeichen ist nicht geschlossen.</translation>
    </message>
    <message>
        <source>CD_TEXT is not followed by &quot;{&quot;.</source>
        <translation>auf CD_TEXT folgt kein „{“.</translation>
    </message>
    <message>
        <source>a brace stands outside a CD_TEXT block.</source>
        <translation>eine geschweifte Klammer steht außerhalb eines CD_TEXT-Blocks.</translation>
    </message>
    <message>
        <source>the file name after %1 is not in quotes.</source>
        <translation>der Dateiname nach %1 steht nicht in Anführungszeichen.</translation>
    </message>
    <message>
        <source>the sheet has more than 99 tracks, more than a CD holds.</source>
        <translation>die Datei hat mehr als 99 Titel, mehr als auf eine CD passen.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the sheet &quot;%2&quot; was not found.</source>
        <translation>Die in der Datei „%2“ genannte Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>the name of the file &quot;%1&quot; cannot be handed on.</source>
        <translation>der Name der Datei „%1“ kann nicht weitergegeben werden.</translation>
    </message>
    <message>
        <source>%1 names no file.</source>
        <translation>%1 nennt keine Datei.</translation>
    </message>
    <message>
        <source>the line is too long.</source>
        <translation>die Zeile ist zu lang.</translation>
    </message>
    <message>
        <source>the CD_TEXT block that begins here is not closed.</source>
        <translation>der CD_TEXT-Block, der hier beginnt, ist nicht geschlossen.</translation>
    </message>
    <message>
        <source>it has no tracks.</source>
        <translation>sie enthält keine Titel.</translation>
    </message>
</context>
<context>
    <name>TapeFile</name>
    <message>
        <source>it is not a tape file.</source>
        <translation>sie ist keine Kassettendatei.</translation>
    </message>
    <message>
        <source>it was written by a newer version of Korvander.</source>
        <translation>sie wurde von einer neueren Version von Korvander geschrieben.</translation>
    </message>
    <message>
        <source>it is too large to be a tape file.</source>
        <translation>sie ist zu groß für eine Kassettendatei.</translation>
    </message>
    <message>
        <source>%1 ends in a backslash that starts no escape.</source>
        <translation>%1 endet mit einem umgekehrten Schrägstrich, der keine Escape-Folge einleitet.</translation>
    </message>
    <message>
        <source>%1 holds the unknown escape &apos;%2&apos;.</source>
        <translation>%1 enthält die unbekannte Escape-Folge „%2“.</translation>
    </message>
    <message>
        <source>%1 is &apos;%2&apos;, not a number from %3 to %4.</source>
        <translation>%1 ist „%2“, keine Zahl von %3 bis %4.</translation>
    </message>
    <message>
        <source>%1 is &apos;%2&apos;, which is not a font.</source>
        <translation>%1 ist „%2“; das ist keine Schriftart.</translation>
    </message>
    <message>
        <source>%1 has a size of %2 pixels, not one from 1 to %3.</source>
        <translation>%1 hat eine Größe von %2 Pixeln, nicht von 1 bis %3.</translation>
    </message>
    <message>
        <source>%1 has a size of %2 points, not one from 1 to %3.</source>
        <translation>%1 hat eine Größe von %2 Punkt, nicht von 1 bis %3.</translation>
    </message>
    <message>
        <source>%1 needs %2 fields separated by tabs.</source>
        <translation>%1 braucht %2 durch Tabulatoren getrennte Felder.</translation>
    </message>
    <message>
        <source>%1 has the track &apos;%2&apos;, not a number from 1 to 32767.</source>
        <translation>%1 hat die Titelnummer „%2“, keine Zahl von 1 bis 32767.</translation>
    </message>
    <message>
        <source>%1 has the time &apos;%2&apos;, not a number of seconds from 1 to 32767.</source>
        <translation>%1 hat die Zeit „%2“, keine Sekundenzahl von 1 bis 32767.</translation>
    </message>
    <message>
        <source>%1 has the source &apos;%2&apos;, which is not an absolute path, or one followed by #start-end in milliseconds.</source>
        <translation>%1 hat die Quelle „%2“; das ist weder ein absoluter Pfad noch einer mit angehängtem #Anfang-Ende in Millisekunden.</translation>
    </message>
    <message>
        <source>it is not of the form Key=Value.</source>
        <translation>sie hat nicht die Form Schlüssel=Wert.</translation>
    </message>
    <message>
        <source>line %1 holds a NUL byte.</source>
        <translation>Zeile %1 enthält ein NUL-Byte.</translation>
    </message>
    <message>
        <source>line %1 is not UTF-8 text.</source>
        <translation>Zeile %1 ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>its version &apos;%1&apos; is not a version number.</source>
        <translation>ihre Version „%1“ ist keine Versionsnummer.</translation>
    </message>
    <message>
        <source>line %1 is damaged: %2</source>
        <translation>Zeile %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The tape names no picture file.</source>
        <translation>Die Kassette nennt keine Bilddatei.</translation>
    </message>
</context>
<context>
    <name>ViewDrag</name>
    <message>
        <source>You can drag music to the cassette insert button.</source>
        <translation>Sie können Musik auf die Schaltfläche des Kassettencovers ziehen.</translation>
    </message>
</context>
</TS>
