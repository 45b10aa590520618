# cmake -DBUILD_DIR=... -DDPKG_DEB=dpkg-deb -P DebianPackage.cmake
#
# Makes the Debian package in a temporary folder and checks that it holds the program,
# the assets, the menu entry and the icon under /usr, and depends on the SDL libraries.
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
foreach(file ./usr/bin/felquist ./usr/share/felquist/assets/bg_music.mp3 ./usr/share/applications/felquist.desktop
    ./usr/share/icons/hicolor/scalable/apps/felquist.svg)
  string(FIND "${contents}" " ${file}\n" at)
  if(at LESS 0)
    fail("${file} is not in the package:\n${contents}")
  endif()
endforeach()
execute_process(COMMAND "${DPKG_DEB}" --field ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2-2.0-0" OR NOT depends MATCHES "libsdl2-mixer")
  fail("the package does not depend on SDL: ${depends}")
endif()

file(REMOVE_RECURSE "${out}")
