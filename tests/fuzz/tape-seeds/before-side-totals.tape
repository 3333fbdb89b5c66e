Korvander Tape 1
Layout=3
TapeLength=2700
PerSongDelta=9
Background=1
BackgroundLayout=2
FrontFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
FrontFlapAlignment=0
FrontFlapLine=Mix for the car
EdgeFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
EdgeFlapAlignment=0
Side1Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
Side2Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1
Song=Zoo	Bob	Alpha	12	61
Song=Zoo	Bob	Beta	13	75
