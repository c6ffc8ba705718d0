# Run by `cmake --install` after the files are in place: a desktop finds a new program, file type and
# icon only through its caches. A staged install (DESTDIR set, as for a package) leaves them alone:
# the system that installs the result refreshes its own.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

set(data "${CMAKE_INSTALL_PREFIX}/${ORBIMAP_DATAROOTDIR}")

function(refresh tool)
  find_program(program ${tool} NO_CACHE)
  if(NOT program)
    message(STATUS "No ${tool}: its cache is not refreshed")
    return()
  endif()
  execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${ARGN} failed: ${result}")
  endif()
endfunction()

refresh(update-mime-database "${data}/mime")
refresh(update-desktop-database -q "${data}/applications")
# -t: a prefix of its own, such as /usr/local, has no index.theme of the hicolor theme.
refresh(gtk-update-icon-cache -q -t -f "${data}/icons/hicolor")
