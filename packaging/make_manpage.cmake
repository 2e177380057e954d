# Writes brikolt.6 from the program's own --help text, so the two never disagree.
#   cmake -DBRIKOLT=path/to/brikolt -DVERSION=X.Y.Z -DDATA_DIR=/usr/share/games/brikolt -DOUT=brikolt.6 -P make_manpage.cmake
execute_process(COMMAND ${BRIKOLT} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "brikolt --help exited with ${rc}")
endif()
# troff: backslashes doubled, and a line starting with a dot or a quote protected.
string(REPLACE "\\" "\\\\" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUT} ".TH BRIKOLT 6 \"\" \"brikolt ${VERSION}\" \"Games\"
.SH NAME
brikolt \\- a physics puzzle game: wake pinned pieces and land them on their targets
.SH SYNOPSIS
.B brikolt
[\\fIcommand\\fR] [\\fIoptions\\fR]
.SH DESCRIPTION
Each level is a small scene of pieces. A tap on a pinned piece wakes it so it falls; a tap on an
awake piece flings it away. When the move budget is spent, every piece must rest on its target.
With no command the game opens its window at the level stored progress names.
.PP
The text below is the program's own
.BR \\-\\-help .
.PP
.nf
${help}.fi
.SH ENVIRONMENT
.TP
.B BRIKOLT_DATA_DIR
where stored settings, the analytics outboxes and the remote configuration live, when no
.B \\-\\-data\\-dir
is given.
.TP
.B XDG_DATA_HOME
without
.BR BRIKOLT_DATA_DIR ,
the data folder is
.IR $XDG_DATA_HOME/brikolt .
.TP
.B HOME
without either, the data folder is
.IR $HOME/.local/share/brikolt .
.TP
.B BRIKOLT_ASSETS_DIR
a folder holding levels/ and settings/ to read in place of the installed ones.
.TP
.B BRIKOLT_AUDIO_DIR
a folder holding the sounds to play in place of the installed ones.
.SH FILES
.TP
.I ${DATA_DIR}/
the levels, settings and sounds the program reads (found relative to the program itself).
.TP
.I ~/.local/share/brikolt/prefs.db
the stored settings and progress (a damaged one is moved aside and the game starts afresh).
.TP
.I ~/.local/share/brikolt/analytics/
the analytics outboxes, one JSON line a call.
.TP
.I ~/.local/share/brikolt/remote-config.json
the remote configuration last fetched.
.SH EXIT STATUS
.TP
.B 0
the command did what it was asked (a headless run says in its last line whether the level was
completed).
.TP
.B 1
it failed: a level file that does not validate or prove, a file that cannot be read or written,
no window, or output that could not be written to standard output.
.TP
.B 2
the command line was wrong (the usage is printed), or the data folder is in use by another copy
of the game.
.SH SEE ALSO
.BR sqlite3 (1)
.PP
The level file format is described in levels/README.md of the game's source.
")
