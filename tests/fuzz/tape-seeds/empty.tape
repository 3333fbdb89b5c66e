Korvander Tape 1
Layout=2
TapeLength=5400
PerSongDelta=0
Background=0
BackgroundLayout=1
SideTotals=1
FrontFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
FrontFlapAlignment=0
EdgeFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
EdgeFlapAlignment=0
Side1Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
Side2Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
