# cmake -DBUILD_DIR=... -DDPKG_DEB=dpkg-deb [-DLINTIAN=lintian] -P DebianPackage.cmake
#
# Makes the Debian package in a temporary folder and checks that it holds the program (in
# /usr/games, stripped), the assets, the menu entry, the icon, the manual page, the copyright
# file and the changelog, nothing of the build's, that it depends on the SDL libraries and
# describes itself in more than one line, and that lintian finds no error in it.
include(${CMAKE_CURRENT_LIST_DIR}/ScratchFolder.cmake)
scratch_folder(out felquist-deb-test)

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B "${out}" --config "${BUILD_DIR}/CPackConfig.cmake"
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE err)
file(GLOB debs "${out}/*.deb")
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  fail("cpack -G DEB failed (${status}):\n${log}${err}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --contents ${debs} OUTPUT_VARIABLE contents RESULT_VARIABLE status)
foreach(file ./usr/games/felquist ./usr/share/felquist/assets/bg_music.mp3 ./usr/share/applications/felquist.desktop
    ./usr/share/icons/hicolor/scalable/apps/felquist.svg ./usr/share/man/man6/felquist.6.gz
    ./usr/share/doc/felquist/copyright ./usr/share/doc/felquist/changelog.gz)
  string(FIND "${contents}" " ${file}\n" at)
  if(at LESS 0)
    fail("${file} is not in the package:\n${contents}")
  endif()
endforeach()
if(contents MATCHES "contact_sheet_|CMakeFiles|/tests?/|_tests|libfelquist")
  fail("the package holds more than the game:\n${contents}")
endif()
execute_process(COMMAND "${DPKG_DEB}" --field ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2-2.0-0" OR NOT depends MATCHES "libsdl2-mixer")
  fail("the package does not depend on SDL: ${depends}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field ${debs} Description OUTPUT_VARIABLE description)
string(REGEX MATCHALL "\n" description_lines "${description}")
list(LENGTH description_lines description_count)
if(description_count LESS 4)
  fail("the package's description is too short:\n${description}")
endif()

if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --suppress-tags running-with-root-privileges ${debs}
    OUTPUT_VARIABLE report ERROR_VARIABLE report_err)
  if(report MATCHES "(^|\n)E: ")
    fail("lintian finds errors in the package:\n${report}${report_err}")
  endif()
else()
  message(STATUS "no lintian: the package is not checked by it")
endif()

file(REMOVE_RECURSE "${out}")
