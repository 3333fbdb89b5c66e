<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ConnectCommand</name>
    <message>
        <source>Unknown error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertControls</name>
    <message>
        <source>Excess Songs:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadCD</name>
    <message>
        <source>Unable to read CD. Please chack that there is a CD in the drive and that no other application is using it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SongsFill</name>
    <message>
        <source>... and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some texts hold characters that the music database cannot store. They were written in the nearest Latin letters:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Korvander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, built %2, Qt %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlbumEditor</name>
    <message>
        <source>Some songs on this album are also on the cassette insert. If you proceed, they will be removed from the insert.  Do you want to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an album title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter at least one song.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a title for the song.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an artist for the album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a song title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid time for the song, in the format MM:SS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a gap in the songs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAlbumSelector</name>
    <message>
        <source>Albums</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TArtistSelector</name>
    <message>
        <source>Artists</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAssociation</name>
    <message>
        <source>Korvander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music Database for Cassettes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep a music database and print cassette inserts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cassette;tape;mixtape;music;database;insert;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander Database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAudioDecoder</name>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no audio that can be decoded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1 was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read as an audio file (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio of %1 could not be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read any further (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is shorter than the part to be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be decoded (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio file is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio of %1 was asked for in another sample format than it was opened for.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBackgroundBitmapDlg</name>
    <message>
        <source>Unable to load </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.  Please check that it is a PNG, JPEG, BMP or GIF picture and that it is not damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows bitmaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portable pixmaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X bitmaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X pixmaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebP pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen picture as it will lie under the sides of the insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stretch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture repeated at its own size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture once in each band, enlarged as far as it fits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture stretched over each band.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a picture file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[None]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Musical Staff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture printed under the sides: none, the musical staff or a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.  Its path is longer than %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.  The picture is too large (%1 x %2 pixels); pictures of up to %3 pixels a side can be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All pictures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCDAudioDevice</name>
    <message>
        <source>No CD drive was found, or it cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CD image or drive &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CD image &quot;%1&quot; cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened as a CD drive or CD image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; cannot be read: no temporary copy can be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the cue sheet &quot;%2&quot; was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the sheet &quot;%2&quot; was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CD audio device is not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive&apos;s door is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc in the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound of this disc image cannot be played: its tracks are in audio files that only give their times. Only raw .bin images and CD-quality WAVE files (16-bit stereo, 44.1 kHz) can be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc cannot be ejected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCDDeviceDialog</name>
    <message>
        <source>CD Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play and read CDs from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play and read CDs from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CD drives and the disc image to choose from; OK takes the one chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system&apos;s CD drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD drive %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc &amp;image file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chooses a disc image file to play and read as a CD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc image %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc Image File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD images (*.cue *.toc *.nrg *.bin);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CD device could not be stored in the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCDPlayer</name>
    <message>
        <source>Only the track times of this disc image can be shown: its audio files cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander CD Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio output was found. The CD plays on without sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track and playing time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLAYING TIME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While the disc plays, goes back 10 seconds, into the previous track if need be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward 10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While the disc plays, goes forward 10 seconds, into the next track if need be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POWER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the CD player window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD &amp;Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRACKS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOTAL TIME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracks and total time of the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc in the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State of the drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No CD drive was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibrationPage</name>
    <message>
        <source>Korvander calibration page: measured with a ruler, the rulers must be exactly 4 inches and 10 cm long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If they are shorter or longer, turn off &quot;fit to page&quot; or any scaling before printing the insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 cm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCancelDialog</name>
    <message>
        <source>Korvander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop printing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCassetteInsert</name>
    <message>
        <source>Korvander Cassette Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Illegal value in cassette playing time field. Please enter a time as MM:SS (e.g 1:35).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;1. Flaps on Top, Songs Side-by-Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on top; sides next to each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;2. Flaps on Bottom, Songs Side-by-Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on bottom; sides next to each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;3. Flaps on Top, Sides Stacked Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on top; sides stacked vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;4. Flaps on Bottom, Sides Stacked Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cassette Layout|Flaps on bottom; sides stacked vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Optimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize   Ctrl+O|Try to arrange songs so the tape is perfectly filled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Randomize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Randomize   Ctrl+R|Scramble the arrangement of songs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all songs from the cassette insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Tape...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a tape saved before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Tap&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the songs and texts of this tape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Tape &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the songs and texts of this tape under a new name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Setup..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the printer and printer options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;Insert...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Insert   Ctrl+P|Print the cassette insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;Song List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print details about the songs on the cassette insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See the cassette insert as it will be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Song List Previe&amp;w...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See the song list as it will be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Insert to P&amp;DF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the cassette insert to a PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Song List to PD&amp;F...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the song list to a PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Calibration Pa&amp;ge...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print rulers and the outline of the insert, to check that the printer does not scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the cassette insert window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select Background Picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Background Picture   Ctrl+B|Choose a bitmap to print as the background of the insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side &amp;Totals in Headings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print each side&apos;s total time in its heading on the insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Songs on Tape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Songs on Tape|Indicate in the database that these songs are on a tape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tape Length|Enter the length in minutes:seconds of the tape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra seconds per song|Amount to add or subtract from each song&apos;s time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right click to change fonts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front flap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text printed on the front flap of the insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge flap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text printed on the edge of the insert, along the spine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excess songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length of side 1|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length of side 2|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 song, %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 songs, %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every song fits on the tape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 song that does not fit on the tape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 songs that do not fit on the tape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCassetteList</name>
    <message>
        <source>&amp;Remove Highlighted Song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the song and its copies from the insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Song &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the song one place earlier on the tape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Song &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the song one place later on the tape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCassetteSection</name>
    <message>
        <source>&amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TColorNotice</name>
    <message>
        <source>&amp;Do not show this notice again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your display driver handles more than 256 colors. As a </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>result, some of the icons in Korvander might have </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unusual coloration. You can either change your video </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>driver to one that uses only 256 colors, or you can ignore </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the problem.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2025 the Korvander developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TControlGridModel</name>
    <message>
        <source>not checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCueSheet</name>
    <message>
        <source>&quot;%1&quot; cannot be read as a cue sheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cue sheet &quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cue sheets cannot be read: the library libcue is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the cue sheet &quot;%2&quot; was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the cue sheet &quot;%2&quot; cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet &quot;%2&quot; starts at %3, past the end of its file &quot;%4&quot;, which is %5 long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet &quot;%2&quot; starts at %3, not after track %4 (%5).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cue sheet &quot;%1&quot; lays out more than %2 hours of sound with its gaps.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCueText</name>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a text file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quotation mark is not closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILE names no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file name is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file name holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRACK comes before any FILE line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sheet has more than %1 tracks, more than a CD holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a track number from 1 to 99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the track mode &quot;%1&quot; is not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INDEX comes before any TRACK line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an index number from 0 to 99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time (minutes:seconds:frames).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the track has a second INDEX %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INDEX 00 comes after INDEX 01.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 comes before any TRACK line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap of %1 is longer than a CD holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no tracks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track %1 has no INDEX 01.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track %1 has its INDEX 00 after its INDEX 01.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDatabaseFieldDlg</name>
    <message>
        <source>Database Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Field 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Field 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Choice Field 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Choice Field 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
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
        <source>Choices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDocumentCommands</name>
    <message>
        <source>Korvander (*.mus);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander (*.mus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to dBase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBase (*.dbf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are editing an album.  Are you sure you want to discard it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current database has changed. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save file under this name.  Please try another file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save or cancel the album you are editing before merging another database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are editing an album.  Are you sure you want to exit Korvander?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have modified your database.  Do you want to save the changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <source>&amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFinder</name>
    <message>
        <source>Tabbed notebook has more pages than expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save or cancel the album you are editing before searching the lists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No match found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Korvander Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The topics of the help; Enter opens the one chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keywords of the help; the topics of the one chosen are listed below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter opens the topic chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a &amp;word, or choose one from the list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInsertCommands</name>
    <message>
        <source>Go on as it is, or change to the layout with the sides side by side?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Side by Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go on all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander Calibration Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Insert to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Song List to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not start printing the %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>song list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInsertFit</name>
    <message>
        <source>the front flap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the edge flap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>side 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>side 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The insert is %1 inches tall, but the printable area of the page is only %2 inches tall: the bottom of the insert would not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The insert is %1 inches wide, but the printable area of the page is only %2 inches wide: the right of the insert would not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only %1 of the %2 lines of %3 fit in it: the others would not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInsertPrintJob</name>
    <message>
        <source>Printing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander Cassette Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander Song List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInsertPrinter</name>
    <message>
        <source>Side %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKorvandIni</name>
    <message>
        <source>The settings file &quot;%1&quot; is not an ordinary file of at most 4 MB, so it was ignored. Korvander uses its default settings and does not change it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander cannot tell your home folder: HOME is not set, and the password database gives none for you. Your settings would go to &quot;%1&quot; there; for now they are kept only until Korvander ends. Set HOME, or KORVANDER_CONFIG_DIR to the folder they should go to.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKorvanderAlbum</name>
    <message>
        <source>Unable to add album</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKorvanderArtist</name>
    <message>
        <source>Unable to add artist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKorvanderDB</name>
    <message>
        <source>Object passed to %1 is not a %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find Korvlib.dll.  Please check that it is in the current directory or in the path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvlib.dll is missing the %1 function.  You may need a newer version of the DLL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file name is too long: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKorvanderForm</name>
    <message>
        <source>CD Player|Display the Audio CD player.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD Player|There is no CD Audio device installed on your system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKorvanderSelectionNoteBook</name>
    <message>
        <source>Albums, artists and songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albums</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album of the album chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albums of the artist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album of the song</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLibraryMessages</name>
    <message>
        <source>Save the currently loaded database before loading a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the currently loaded database before wiping it out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open database file.  Check file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read database file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need a newer version of Korvander to read the data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is too big to be loaded into memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save your data to this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The combined database would be too big.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The music file is damaged and cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create a temporary file in the folder of the music file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The music file %1 is read-only and cannot be replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to use a work file in the temporary folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is too big to be saved: a music file holds at most 15,000 artists, 15,000 albums and 15,000 songs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is too big to be saved: a music file holds at most 65,535 names and titles (one per artist and song, three per album).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory available to sort the songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open file for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New|Create a new music database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open|Open a music database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combine a database with the one currently open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save|Save the music database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the music database with a new name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the database in dBase format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Korvander.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Album   Ctrl+N|Clear the album fields so that a new album may be entered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Album   Ctrl+E|Edit the displayed album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the currently displayed album from the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo Delete Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring back the album deleted last.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read Times from CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read CD   Ctrl+R|Read song times from the CD in the CD-ROM drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Songs from &amp;Files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Songs from Files|Read the album&apos;s songs from audio files or a cue sheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Songs from F&amp;older...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the album&apos;s songs from the audio files and cue sheets in a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert Song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Song   Ctrl+Ins|Insert a song above the currently highlighted song.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dele&amp;te Song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the currently highlighted song from the album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes   Ctrl+S|Save changes made to the album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cance&amp;l Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Editing   Ctrl+L|End editing without saving changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cassette Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cassette Insert|Display cassette insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Side &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the selected music behind the last song of side 1 of the cassette insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Side &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the selected music behind the last song of side 2 of the cassette insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD &amp;Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD Player|Display the Audio CD player.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD D&amp;evice...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the CD drive or disc image file to play and read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find text in the album, artist, or song list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Database Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display database configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Contents|Display contents of Korvander help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search for Help on...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for a topic in Korvander help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Korvander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open one of the music files opened or saved last.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;lbum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New|Create a new Korvander file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open|Open an existing Korvander file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save|Save the current Korvander file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cassette Insert|Display Cassette Insert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Contents|Display the help contents screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Album   Ctrl+N|Clear the album fields to allow a new album to be entered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMediaPlayerBar</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays the disc from where it stands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <comment>key of Play</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pauses the disc; pressed again, plays on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A</source>
        <comment>key of Pause</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <comment>key of Stop</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goes to the next track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N</source>
        <comment>key of Next</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goes to the previous track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <comment>key of Prev</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the drive, or closes it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E</source>
        <comment>key of Eject</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TModelessMessageDlg</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvander for Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReadSongs</name>
    <message>
        <source>%1, track %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio files and cue sheets (*.cue %1);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Songs from Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Songs from Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for audio files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading songs from files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading audio files: %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files are longer than a song can be (546:07) and were left out:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio files were found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of these files could be read as an audio file:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An album can hold no more than %1 songs. These %2 songs were not read:
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files could not be read as audio files and were left out:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRecentFiles</name>
    <message>
        <source>The music file %1 is no longer there. It has been taken off the list of recent files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>Korvander has no folder of its own for the hand-over between its copies (&quot;%1&quot; is not a folder of yours that only you may enter), so this copy runs on its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hand-over socket &quot;%1&quot; belongs to another user; Korvander did not hand it anything.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSongArrangement</name>
    <message>
        <source> has no playing time entered, so it has not been added to the cassette.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some songs have no playing time entered, so they have not been added to the cassette.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSongListPrinter</name>
    <message>
        <source>Song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side %1 total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tape length </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSongSelector</name>
    <message>
        <source>Sort &amp;Alphabetically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by &amp;Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Songs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSongsGrid</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artist (if different)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Songs of the album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Tape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting the song title can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the song title can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting the song artist can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the song artist can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting the song time can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the song time can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting the song on tape flag can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the song on tape flag can not be used to create a new song</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSplashScreen</name>
    <message>
        <source>Korvander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start picture; a click or a key goes on to the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load the picture %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTapeCommands</name>
    <message>
        <source>The tape could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tape %1 could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These songs of the tape are not in the music database and have been left out:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cassette insert has changed. Do you want to save the tape?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTocSheet</name>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a text file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quotation mark is not closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD_TEXT is not followed by &quot;{&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a brace stands outside a CD_TEXT block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file name after %1 is not in quotes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sheet has more than 99 tracks, more than a CD holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; named in the sheet &quot;%2&quot; was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name of the file &quot;%1&quot; cannot be handed on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the CD_TEXT block that begins here is not closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no tracks.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TapeFile</name>
    <message>
        <source>it is not a tape file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was written by a newer version of Korvander.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is too large to be a tape file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewDrag</name>
    <message>
        <source>You can drag music to the cassette insert button.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
