# Run by cpack on the staged package, before it is packed: each program in
# usr/bin loses the compiler's .comment and .note sections as well as its
# symbols, as Debian's packaging strips executables.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
if(NOT programs)
  message(FATAL_ERROR "CalcStripPrograms: no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_CALC_STRIP} --remove-section=.comment --remove-section=.note
                          ${program} RESULT_VARIABLE failed ERROR_VARIABLE message)
  if(failed)
    message(FATAL_ERROR "strip ${program}: ${message}")
  endif()
endforeach()
