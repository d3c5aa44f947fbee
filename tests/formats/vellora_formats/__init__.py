"""Readers and writers of the program's own formats, written from the formats' definitions so
that the checks do not trust the generator's or the program's writers:
  pictures  "V2" data files and "BM" bitmaps, byte by byte and as images
  icons     .ico and .cur files
  sounds    WAVE and MIDI files
  fonts     the name records of a font file
  pe        a PE file's machine, resources and imported libraries
  shortcuts what a Windows shortcut (.lnk), as the setup program makes it, points at
  pages     the scene save files and the options file
  geometry  the screen's places, the command IDs and the data files' names, from
            resources/Assets.h
"""
