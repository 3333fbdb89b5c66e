Korvander Tape 1
Layout=1
TapeLength=3600
PerSongDelta=-3
Background=2
BackgroundFile=/home/me/Pictures/tab\there=and\\back.png
BackgroundLayout=0
SideTotals=0
FrontFlapFont=Liberation Serif,14,-1,5,700,1,1,0,0,0,0,0,0,0,0,1
FrontFlapAlignment=2
FrontFlapLine=Summer=1994
FrontFlapLine=
FrontFlapLine=tab\there
EdgeFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
EdgeFlapAlignment=1
EdgeFlapLine=Side A \\ Side B
Side1Font=Liberation Mono,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1,Regular
Side2Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
Song=Blue	Joni Mitchell	River	3	244
Song=Blue	Joni Mitchell	A Case of You	7	260
Song=Mix\ttape		Größe \\n	1	32767
Song=Abbey Road	The Beatles	Come Together	1	259
