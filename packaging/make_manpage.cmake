# Writes brikolt.6 from the program's own --help text, so the two never disagree.
#   cmake -DBRIKOLT=path/to/brikolt -DOUT=brikolt.6 -P make_manpage.cmake
execute_process(COMMAND ${BRIKOLT} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "brikolt --help exited with ${rc}")
endif()
# troff: backslashes doubled, and a line starting with a dot or a quote protected.
string(REPLACE "\\" "\\\\" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUT} ".TH BRIKOLT 6 \"\" \"Brikolt\" \"Games\"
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
where stored settings and the analytics outboxes live.
.TP
.B BRIKOLT_ASSETS_DIR
a folder holding levels/ and settings/ to use in place of the installed ones.
.SH FILES
.TP
.I <prefix>/share/brikolt/
the levels, settings and sounds the program reads.
")
