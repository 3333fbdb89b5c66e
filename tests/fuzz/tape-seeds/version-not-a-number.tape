Korvander Tape x
Layout=1
