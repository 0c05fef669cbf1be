# Turns one scdoc source into a manual page: each line "%include NAME" is
# replaced by shared/NAME.scd, then scdoc writes the page.
#   cmake -DSCDOC=scdoc -DSOURCE=x.1.scd -DSHARED=dir -DPAGE=x.1 -P render_page.cmake
file(READ ${SOURCE} text)
string(REGEX MATCHALL "%include [a-z-]+" includes "${text}")
foreach(line ${includes})
  string(REPLACE "%include " "" name "${line}")
  if(NOT EXISTS ${SHARED}/${name}.scd)
    message(FATAL_ERROR "${SOURCE}: no shared part ${name}.scd")
  endif()
  file(READ ${SHARED}/${name}.scd part)
  string(REPLACE "${line}\n" "${part}" text "${text}")
endforeach()
set(joined ${PAGE}.scd)
file(WRITE ${joined} "${text}")
execute_process(COMMAND ${SCDOC} INPUT_FILE ${joined} OUTPUT_FILE ${PAGE} RESULT_VARIABLE failed
                ERROR_VARIABLE message)
if(failed)
  file(REMOVE ${PAGE})
  message(FATAL_ERROR "scdoc ${SOURCE}: ${message}")
endif()
